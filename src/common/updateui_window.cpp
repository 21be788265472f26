#include "private/updateui.h"

// Every given window takes part until windows can say otherwise: the mode
// and shown-on-screen checks need ztWindowBase.
bool ztUpdateUIWindowIsEligible(ztWindowBase* win)
{
    return win != nullptr;
}

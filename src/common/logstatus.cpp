// Status messages of the GUI target.
#include "private/logui.h"

bool ztLogSetStatusText(ztWindow* win, const ztString& text)
{
    // No frame class with a status bar exists yet: status messages are
    // dropped, as for a frame without one.
    ztUnusedVar(win);
    ztUnusedVar(text);
    return false;
}

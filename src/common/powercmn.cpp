// The power-management event.
#include "zt/power.h"

ztIMPLEMENT_DYNAMIC_CLASS(ztPowerEvent, ztEvent)

// The window layer's side of tooltips.
#ifndef ZT_MSW_TOOLTIP_PRIVATE_H
#define ZT_MSW_TOOLTIP_PRIVATE_H

#include "zt/window.h"

// A WM_NOTIFY from the tooltip control to a window with a tooltip: the
// text is asked for when the tip is about to show. Whether it was one.
bool ztMSWHandleToolTipNotify(ztWindow* win, ztLPARAM lParam, ztLRESULT* result);

#endif // ZT_MSW_TOOLTIP_PRIVATE_H

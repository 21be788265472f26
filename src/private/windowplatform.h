// What the platform-independent window base asks of the window system
// beyond the window's own Do... operations; implemented in src/msw.
#ifndef ZT_PRIVATE_WINDOWPLATFORM_H
#define ZT_PRIVATE_WINDOWPLATFORM_H

#include "zt/window.h"

// The system's default GUI font, window-text and button-face colours.
ztVisualAttributes ztPlatformDefaultWindowAttributes();

// Border and edge widths and heights of the system, -1 when not reported.
enum class ztWindowMetric
{
    BorderX,
    BorderY,
    EdgeX,
    EdgeY
};
int ztPlatformWindowMetric(ztWindowMetric metric);

// Drops a window that is going away from the mouse-capture stack.
void ztWindowCaptureForget(ztWindowBase* win);

#endif // ZT_PRIVATE_WINDOWPLATFORM_H

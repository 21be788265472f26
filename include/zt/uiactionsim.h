// ztUIActionSimulator: drives an application through the system's input
// queue (pointer, wheel, keys, text) and captures what a window shows, for
// applications' own tests and scripted tours.
#ifndef ZT_UIACTIONSIM_H
#define ZT_UIACTIONSIM_H

#include "zt/defs.h"
#include "zt/event.h"
#include "zt/gdicmn.h"
#include "zt/image.h"
#include "zt/keycode.h"
#include "zt/string.h"

class ztWindow;

// The modifier keys held around a simulated key stroke; combined with |.
enum ztKeyModifier
{
    ztMOD_NONE = 0x0000,
    ztMOD_ALT = 0x0001,
    ztMOD_CONTROL = 0x0002,
    ztMOD_SHIFT = 0x0004
};

// Every call queues real input, as if the user made it: the events arrive
// once the application's loop runs (see Yield). Coordinates are screen
// coordinates. Calls return false when the system refused the input.
class ZTDLLIMPEXP ztUIActionSimulator
{
public:
    ztUIActionSimulator() {}

    // --- pointer ------------------------------------------------------------
    bool MouseMove(long x, long y);
    bool MouseMove(const ztPoint& point) { return MouseMove(point.x, point.y); }
    bool MouseDown(int button = ztMOUSE_BTN_LEFT);
    bool MouseUp(int button = ztMOUSE_BTN_LEFT);
    bool MouseClick(int button = ztMOUSE_BTN_LEFT);
    bool MouseDblClick(int button = ztMOUSE_BTN_LEFT);
    // Positive rotations turn the wheel away from the user, in notches.
    bool MouseWheel(int notches);
    // Moves the pointer to the centre of win (or to a point of its client
    // area) and clicks there.
    bool ClickOn(const ztWindow* win, int button = ztMOUSE_BTN_LEFT);
    bool ClickAt(const ztWindow* win, const ztPoint& clientPoint, int button = ztMOUSE_BTN_LEFT);

    // --- keyboard -----------------------------------------------------------
    // keycode is a character ('A', '5', ' ') or a ztKeyCode; modifiers is a
    // combination of ztKeyModifier values, pressed before and released after.
    bool KeyDown(int keycode, int modifiers = ztMOD_NONE);
    bool KeyUp(int keycode, int modifiers = ztMOD_NONE);
    bool Char(int keycode, int modifiers = ztMOD_NONE);
    // Types the text as Unicode characters, whatever the keyboard layout.
    bool Text(const ztString& text);

    // --- synchronisation and capture ----------------------------------------
    // Delivers what is queued for the calling thread's windows, including
    // the input just simulated, for about the given time.
    static void Yield(int milliseconds = 50);
    // The client area of win as it is on the screen now; an invalid image
    // when the window has no visible client area.
    static ztImage CaptureClientArea(const ztWindow* win);
    // The whole window, its frame and menu bar included.
    static ztImage CaptureWindow(const ztWindow* win);
};

#endif // ZT_UIACTIONSIM_H

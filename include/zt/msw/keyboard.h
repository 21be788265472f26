// The Win32 keyboard and mouse layer: virtual keys and key codes, the
// translation of a window's input messages into events, and the
// pre-processing of queued messages for dialog navigation.
#ifndef ZT_MSW_KEYBOARD_H
#define ZT_MSW_KEYBOARD_H

#include "zt/keycode.h"
#include "zt/window.h"

struct tagMSG;

class ZTDLLIMPEXP ztMSWKeyboard
{
public:
    // The key code of a virtual key with the flags (lParam) of its key
    // message, and the Unicode character it stands for.
    static int VKToZT(int vk, ztLPARAM lParam = 0, wchar_t* unicode = nullptr);
    // The virtual key of a key code, and whether it is an extended key.
    static int ZTToVK(int keyCode, bool* isExtended = nullptr);
};

// The window procedure's handling of the keyboard, character, mouse,
// wheel, cursor, capture, focus and input-method messages: -1 when the
// message is not one of them, else whether it was processed (and *result
// is the answer to the system).
ZTDLLIMPEXP int ztMSWHandleInputMessage(ztWindow* win, ztUINT message, ztWPARAM wParam,
                                        ztLPARAM lParam, ztLRESULT* result);

// The character event of a WM_CHAR (type ztEVT_CHAR or ztEVT_AFTER_CHAR).
ZTDLLIMPEXP ztKeyEvent ztMSWCreateCharEvent(ztWindow* win, ztEventType type, ztWPARAM wParam,
                                            ztLPARAM lParam);

// Applies a window's cursor at once (after SetCursor), when the pointer is
// over the window or the window has the capture.
ZTDLLIMPEXP void ztMSWApplyWindowCursor(ztWindow* win);

// The message loop's pre-processing of one queued message (the window's
// and its parents' MSWShouldPreProcessMessage, MSWTranslateMessage and
// MSWProcessMessage): -1 when its window is no library window, else
// whether the message was handled and must not be dispatched.
ZTDLLIMPEXP int ztMSWPreProcessMessage(tagMSG* msg);

#endif // ZT_MSW_KEYBOARD_H

// What the files of the Win32 window layer share among themselves.
#ifndef ZT_MSW_WINDOW_PRIVATE_H
#define ZT_MSW_WINDOW_PRIVATE_H

#include "zt/window.h"

#include <windows.h>

#include "zt/msw/winundef.h"

// The run-time class information of the window classes is named like the
// Win32 GetClassInfo macro; the window layer's files see the member.
#ifdef GetClassInfo
#undef GetClassInfo
#endif

// The window whose CreateWindowExW call is in progress, if any.
extern ztWindow* gs_ztWinBeingCreated;

// Signed coordinates of a mouse or move message.
inline int ztGetXLParam(LPARAM lParam)
{
    return static_cast<short>(LOWORD(lParam));
}
inline int ztGetYLParam(LPARAM lParam)
{
    return static_cast<short>(HIWORD(lParam));
}

// The joystick messages of the multimedia API (mmsystem.h, which the
// window layer does not otherwise need), for the first and second joystick.
enum : UINT
{
    ztMM_JOY1MOVE = 0x3a0,
    ztMM_JOY2MOVE = 0x3a1,
    ztMM_JOY1ZMOVE = 0x3a2,
    ztMM_JOY2ZMOVE = 0x3a3,
    ztMM_JOY1BUTTONDOWN = 0x3b5,
    ztMM_JOY2BUTTONDOWN = 0x3b6,
    ztMM_JOY1BUTTONUP = 0x3b7,
    ztMM_JOY2BUTTONUP = 0x3b8
};

// The library key code (and Unicode character) of a virtual key; the
// basic translation, extended by the keyboard layer.
int ztMSWKeyCodeFromVK(WPARAM vk, LPARAM lParam, wchar_t* unicode);

#endif // ZT_MSW_WINDOW_PRIVATE_H

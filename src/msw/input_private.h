// What the files of the Win32 keyboard and mouse layer share.
#ifndef ZT_MSW_INPUT_PRIVATE_H
#define ZT_MSW_INPUT_PRIVATE_H

#include "zt/msw/keyboard.h"

#include <windows.h>
#include "zt/msw/winundef.h"
#ifdef GetClassInfo
#undef GetClassInfo
#endif

// The per-window input flags of ztWindow, for the input layer (a derived
// class may name protected members for any ztWindow through a member
// pointer).
struct ztWindowInputAccess : public ztWindow
{
    static bool& MouseInWindow(ztWindow* win)
    {
        return win->*(&ztWindowInputAccess::m_mouseInWindow);
    }
    static bool& LastKeyDownProcessed(ztWindow* win)
    {
        return win->*(&ztWindowInputAccess::m_lastKeydownProcessed);
    }
};

namespace ztMSWInput
{
// Keyboard messages: whether processed.
bool OnKeyDown(ztWindow* win, UINT message, WPARAM wParam, LPARAM lParam);
bool OnKeyUp(ztWindow* win, WPARAM wParam, LPARAM lParam);
bool OnChar(ztWindow* win, WPARAM wParam, LPARAM lParam);
bool OnSetFocus(ztWindow* win, HWND previous);
bool OnKillFocus(ztWindow* win, HWND next);
void OnStartComposition(ztWindow* win);
void OnEndComposition();

// Mouse messages: whether processed.
bool OnMouseMove(ztWindow* win, int x, int y, WPARAM flags);
bool OnMouseButton(ztWindow* win, UINT message, int x, int y, WPARAM flags);
bool OnMouseWheel(ztWindow* win, int axis, WPARAM wParam, LPARAM lParam);
bool OnMouseLeave(ztWindow* win);
bool OnCaptureChanged(ztWindow* win, HWND gainer);
bool OnSetCursor(ztWindow* win, HWND over, int hitTest);
// The mouse event type of a motion or button message (with its flags,
// which name the extra button), or null for any other message.
const ztEventTypeTag<ztMouseEvent>* MouseEventTypeOf(UINT message, WPARAM flags);

// Initialises a key event as every key event of a window is.
void InitKeyEvent(ztWindow* win, ztKeyEvent& event, WPARAM wParam, LPARAM lParam);
// Initialises a mouse event from a message's client position and flags.
void InitMouseEvent(ztWindow* win, ztMouseEvent& event, int x, int y, WPARAM flags);
} // namespace ztMSWInput

#endif // ZT_MSW_INPUT_PRIVATE_H

// Key, character and focus messages as events; the input-method
// composition counter and the keyboard hook behind the char-hook event.
#include "msw/input_private.h"

#include "zt/app.h"
#include "zt/caret.h"

#include <climits>
#include <cstdlib>

namespace
{
// The composition counter and the window whose composition it counts: a
// composition whose end never arrives (the window lost the focus or went
// away meanwhile) must not keep the keyboard hook switched off for good.
int gs_compositionCount = 0;
HWND gs_composingWindow = nullptr;

HHOOK gs_keyboardHook = nullptr;

bool KeyIsDown(int vk)
{
    return ::GetKeyState(vk) < 0;
}

// The virtual keys for which the system posts a WM_CHAR (or that make no
// character at all and must not make one here either).
bool KeyMakesCharMessage(WPARAM vk)
{
    switch (vk)
    {
    case VK_BACK:
    case VK_TAB:
    case VK_RETURN:
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_CAPITAL:
    case VK_ESCAPE:
    case VK_SPACE:
    case VK_NUMLOCK:
    case VK_SCROLL:
        return true;
    default:
        break;
    }
    return (vk >= 0x60 && vk <= 0x6b) || (vk >= 0x6d && vk <= 0x6f) || (vk >= 0xba && vk <= 0xc0) ||
           (vk >= 0xdb && vk <= 0xde) || vk == 0xe2 || (vk >= 'A' && vk <= 'Z') ||
           (vk >= '0' && vk <= '9');
}

// The key code of a character: itself below 0x80, else its single byte in
// the C library's multibyte encoding, when it has one.
int KeyCodeOfChar(wchar_t ch)
{
    if (ch < 0x80)
        return ch;
    char bytes[MB_LEN_MAX];
    const int length = std::wctomb(bytes, ch);
    std::wctomb(nullptr, 0); // an encoding with shift states starts over
    return length == 1 ? static_cast<unsigned char>(bytes[0]) : 0;
}

void ResetComposition()
{
    gs_compositionCount = 0;
    gs_composingWindow = nullptr;
}

// Whether an input method composes now. A composing window that was
// destroyed meanwhile (its messages no longer reach the library while it
// is being deleted) ends the composition.
bool IsComposing()
{
    if (gs_compositionCount > 0 &&
        (!::IsWindow(gs_composingWindow) || !ztFindWinFromHandle(gs_composingWindow)))
        ResetComposition();
    return gs_compositionCount > 0;
}

// Initialises a key event the way the window's events are, without one.
void InitKeyEventFields(ztWindow* win, ztKeyEvent& event, WPARAM wParam, LPARAM lParam)
{
    event.SetId(win ? static_cast<int>(win->GetId()) : -1);
    event.SetEventObject(win);
    event.SetShiftDown(KeyIsDown(VK_SHIFT));
    event.SetControlDown(KeyIsDown(VK_CONTROL));
    // The context code: Alt was down when the key was pressed.
    event.SetAltDown((lParam & (1 << 29)) != 0);
    event.m_rawCode = static_cast<unsigned int>(wParam);
    event.m_rawFlags = static_cast<unsigned int>(lParam);
    event.SetTimestamp(static_cast<long>(::GetMessageTime()));

    POINT pt;
    if (!::GetCursorPos(&pt))
    {
        const DWORD pos = ::GetMessagePos();
        pt.x = static_cast<short>(LOWORD(pos));
        pt.y = static_cast<short>(HIWORD(pos));
    }
    if (win && win->GetHWND())
        ::ScreenToClient(win->GetHWND(), &pt);
    event.m_x = pt.x;
    event.m_y = pt.y;
}

LRESULT CALLBACK KeyboardHookProc(int code, WPARAM wParam, LPARAM lParam)
{
    // Key-downs only (the top bit marks a release), not mere peeks, and
    // nothing while an input method composes or the mouse is captured.
    const bool keyDown = (lParam & 0x80000000) == 0;
    if (code >= 0 && code != HC_NOREMOVE && keyDown && !IsComposing() && !::GetCapture())
    {
        wchar_t uc = 0;
        const int keyCode = ztMSWKeyboard::VKToZT(static_cast<int>(wParam), lParam, &uc);
        if (keyCode || uc)
        {
            ztWindow* win = ztWindowBase::FindFocus();
            if (!win)
                win = ztGetActiveWindow();
            ztKeyEvent event(ztEVT_CHAR_HOOK);
            InitKeyEventFields(win, event, wParam, lParam);
            event.m_keyCode = keyCode;
            event.m_uniChar = uc;
            bool processed = false;
            if (win)
                processed = win->HandleWindowEvent(event);
            else if (ztAppConsoleBase* app = ztAppConsoleBase::GetInstance())
                processed = app->SafelyProcessEvent(event);
            if (processed && !event.IsNextEventAllowed())
                return 1;
        }
    }
    return ::CallNextHookEx(gs_keyboardHook, code, wParam, lParam);
}
} // namespace

void ztSetKeyboardHook(bool install)
{
    if (install)
    {
        if (!gs_keyboardHook)
            gs_keyboardHook =
                ::SetWindowsHookExW(WH_KEYBOARD, KeyboardHookProc, nullptr, ::GetCurrentThreadId());
    }
    else if (gs_keyboardHook)
    {
        ::UnhookWindowsHookEx(gs_keyboardHook);
        gs_keyboardHook = nullptr;
    }
}

void ztMSWInput::InitKeyEvent(ztWindow* win, ztKeyEvent& event, WPARAM wParam, LPARAM lParam)
{
    InitKeyEventFields(win, event, wParam, lParam);
}

bool ztMSWInput::OnKeyDown(ztWindow* win, UINT message, WPARAM wParam, LPARAM lParam)
{
    ztKeyEvent event(ztEVT_KEY_DOWN);
    InitKeyEvent(win, event, wParam, lParam);
    event.m_keyCode = ztMSWKeyboard::VKToZT(static_cast<int>(wParam), lParam, &event.m_uniChar);
    bool processed = win->HandleWindowEvent(event);
    ztWindowInputAccess::LastKeyDownProcessed(win) = processed;

    if (!processed)
    {
        if (wParam == VK_APPS)
        {
            // The context-menu key acts as a right click at no position.
            ztMouseEvent click(ztEVT_RIGHT_DOWN);
            InitMouseEvent(win, click, -1, -1, 0);
            click.m_x = click.m_y = -1;
            processed = win->HandleWindowEvent(click);
        }
        else if (!KeyMakesCharMessage(wParam))
        {
            // No WM_CHAR follows: the character event is made now. The
            // extended bit is forced so that the cursor keys are not taken
            // for their numeric-pad twins.
            ztKeyEvent charEvent(ztEVT_CHAR);
            InitKeyEvent(win, charEvent, wParam, lParam);
            charEvent.m_keyCode = ztMSWKeyboard::VKToZT(static_cast<int>(wParam),
                                                        lParam | 0x1000000, &charEvent.m_uniChar);
            if (charEvent.m_keyCode)
                processed = win->HandleWindowEvent(charEvent);
        }
    }
    // System keys need the system's own handling too (menus, Alt+F4).
    return message == WM_SYSKEYDOWN ? false : processed;
}

bool ztMSWInput::OnKeyUp(ztWindow* win, WPARAM wParam, LPARAM lParam)
{
    if (wParam == VK_APPS)
    {
        ztMouseEvent click(ztEVT_RIGHT_UP);
        InitMouseEvent(win, click, -1, -1, 0);
        click.m_x = click.m_y = -1;
        return win->HandleWindowEvent(click);
    }
    ztKeyEvent event(ztEVT_KEY_UP);
    InitKeyEvent(win, event, wParam, lParam);
    event.m_keyCode = ztMSWKeyboard::VKToZT(static_cast<int>(wParam), lParam, &event.m_uniChar);
    return win->HandleWindowEvent(event);
}

ztKeyEvent ztMSWCreateCharEvent(ztWindow* win, ztEventType type, ztWPARAM wParam, ztLPARAM lParam)
{
    ztKeyEvent event(type);
    ztMSWInput::InitKeyEvent(win, event, wParam, lParam);
    event.m_uniChar = static_cast<wchar_t>(wParam);
    event.m_keyCode = KeyCodeOfChar(event.m_uniChar);
    // Control and Alt together typing a character is AltGr, not a shortcut.
    if (event.ControlDown() && event.AltDown() && event.m_keyCode >= 0x20 &&
        event.m_keyCode <= 0xff)
    {
        event.SetControlDown(false);
        event.SetAltDown(false);
    }
    return event;
}

bool ztMSWInput::OnChar(ztWindow* win, WPARAM wParam, LPARAM lParam)
{
    // The character of a key-down that a handler processed is swallowed.
    bool& lastProcessed = ztWindowInputAccess::LastKeyDownProcessed(win);
    if (lastProcessed)
    {
        lastProcessed = false;
        return true;
    }
    ztKeyEvent event = ztMSWCreateCharEvent(win, ztEVT_CHAR, wParam, lParam);
    return win->HandleWindowEvent(event);
}

bool ztMSWInput::OnSetFocus(ztWindow* win, HWND previous)
{
    if (win->IsBeingDeleted())
        return false;
    // The containers above learn which child has the focus now.
    ztChildFocusEvent childEvent;
    childEvent.SetId(win->GetId());
    childEvent.SetEventObject(win);
    win->HandleWindowEvent(childEvent);
    if (ztCaret* caret = win->GetCaret())
        caret->OnSetFocus();

    ztFocusEvent event(ztEVT_SET_FOCUS, win->GetId());
    event.SetEventObject(win);
    event.SetWindow(ztFindWinFromHandle(previous));
    return win->HandleWindowEvent(event);
}

bool ztMSWInput::OnKillFocus(ztWindow* win, HWND next)
{
    if (win->GetHWND() == gs_composingWindow)
        ResetComposition();
    if (ztCaret* caret = win->GetCaret())
        caret->OnKillFocus();
    if (win->IsBeingDeleted())
        return false;
    ztFocusEvent event(ztEVT_KILL_FOCUS, win->GetId());
    event.SetEventObject(win);
    event.SetWindow(ztFindWinFromHandle(next));
    return win->HandleWindowEvent(event);
}

void ztMSWInput::OnStartComposition(ztWindow* win)
{
    ++gs_compositionCount;
    gs_composingWindow = win->GetHWND();
}

void ztMSWInput::OnEndComposition()
{
    // An end without a start (or after the reset) does not count.
    if (gs_compositionCount > 0)
        --gs_compositionCount;
    if (gs_compositionCount == 0)
        gs_composingWindow = nullptr;
}

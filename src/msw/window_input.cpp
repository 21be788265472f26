// Keyboard, mouse, focus and capture messages as events: the basic
// translation that the keyboard and navigation layer builds on.
#include "zt/window.h"

#include "msw/window_private.h"

namespace
{
// The library's key codes for the virtual keys that have a character of
// their own; letters and digits keep their code.
struct KeyRow
{
    WPARAM vk;
    int keyCode;
};

const KeyRow kKeyTable[] = {
    {VK_BACK, 8}, {VK_TAB, 9}, {VK_RETURN, 13}, {VK_ESCAPE, 27}, {VK_SPACE, 32}, {VK_DELETE, 127},
};

long MessageTime()
{
    return static_cast<long>(::GetMessageTime());
}

bool IsKeyDown(int vk)
{
    return ::GetKeyState(vk) < 0;
}

// The mouse event type of each button message, in message order from
// WM_LBUTTONDOWN, and the click count it carries.
struct ButtonRow
{
    UINT message;
    const ztEventTypeTag<ztMouseEvent>* type;
    int clicks;
};

const ButtonRow kButtonTable[] = {
    {WM_LBUTTONDOWN, &ztEVT_LEFT_DOWN, 1},       {WM_LBUTTONUP, &ztEVT_LEFT_UP, 0},
    {WM_LBUTTONDBLCLK, &ztEVT_LEFT_DCLICK, 2},   {WM_RBUTTONDOWN, &ztEVT_RIGHT_DOWN, 1},
    {WM_RBUTTONUP, &ztEVT_RIGHT_UP, 0},          {WM_RBUTTONDBLCLK, &ztEVT_RIGHT_DCLICK, 2},
    {WM_MBUTTONDOWN, &ztEVT_MIDDLE_DOWN, 1},     {WM_MBUTTONUP, &ztEVT_MIDDLE_UP, 0},
    {WM_MBUTTONDBLCLK, &ztEVT_MIDDLE_DCLICK, 2},
};
} // namespace

int ztMSWKeyCodeFromVK(WPARAM vk, LPARAM, wchar_t* unicode)
{
    int code = 0;
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z'))
        code = static_cast<int>(vk);
    for (const KeyRow& row : kKeyTable)
    {
        if (row.vk == vk)
            code = row.keyCode;
    }
    if (unicode)
        *unicode = code > 0 && code < 300 ? static_cast<wchar_t>(code) : 0;
    return code;
}

// --- mouse -----------------------------------------------------------------------

void ztWindow::InitMouseEvent(ztMouseEvent& event, int x, int y, ztWPARAM flags)
{
    event.m_x = x;
    event.m_y = y;
    event.SetShiftDown((flags & MK_SHIFT) != 0);
    event.SetControlDown((flags & MK_CONTROL) != 0);
    event.SetAltDown(IsKeyDown(VK_MENU));
    event.m_leftDown = (flags & MK_LBUTTON) != 0;
    event.m_middleDown = (flags & MK_MBUTTON) != 0;
    event.m_rightDown = (flags & MK_RBUTTON) != 0;
    event.m_aux1Down = (flags & MK_XBUTTON1) != 0;
    event.m_aux2Down = (flags & MK_XBUTTON2) != 0;
    event.SetTimestamp(MessageTime());
    event.SetId(GetId());
    event.SetEventObject(this);
}

bool ztWindow::HandleMouseMove(int x, int y, ztWPARAM flags)
{
    if (!m_mouseInWindow)
    {
        // The first motion enters the window; ask for the leave message.
        m_mouseInWindow = true;
        TRACKMOUSEEVENT tme = {};
        tme.cbSize = sizeof(tme);
        tme.dwFlags = TME_LEAVE;
        tme.hwndTrack = m_hWnd;
        ::TrackMouseEvent(&tme);

        ztMouseEvent enter(ztEVT_ENTER_WINDOW);
        InitMouseEvent(enter, x, y, flags);
        HandleWindowEvent(enter);
    }
    ztMouseEvent event(ztEVT_MOTION);
    InitMouseEvent(event, x, y, flags);
    return HandleWindowEvent(event);
}

bool ztWindow::HandleMouseLeave()
{
    if (!m_mouseInWindow)
        return false;
    m_mouseInWindow = false;
    POINT pt = {0, 0};
    ::GetCursorPos(&pt);
    if (m_hWnd)
        ::ScreenToClient(m_hWnd, &pt);
    WPARAM state = 0;
    if (IsKeyDown(VK_SHIFT))
        state |= MK_SHIFT;
    if (IsKeyDown(VK_CONTROL))
        state |= MK_CONTROL;
    ztMouseEvent event(ztEVT_LEAVE_WINDOW);
    InitMouseEvent(event, pt.x, pt.y, state);
    return HandleWindowEvent(event);
}

bool ztWindow::HandleMouseEvent(ztUINT message, int x, int y, ztWPARAM flags)
{
    ztEventType type = ztEVT_NULL;
    int clicks = 0;
    for (const ButtonRow& row : kButtonTable)
    {
        if (row.message == message)
        {
            type = *row.type;
            clicks = row.clicks;
        }
    }
    if (message >= WM_XBUTTONDOWN && message <= WM_XBUTTONDBLCLK)
    {
        const bool first = HIWORD(flags) == XBUTTON1;
        static const int kDelta[] = {0, 1, 2};
        const int which = kDelta[message - WM_XBUTTONDOWN];
        const ztEventType aux1[] = {ztEVT_AUX1_DOWN, ztEVT_AUX1_UP, ztEVT_AUX1_DCLICK};
        const ztEventType aux2[] = {ztEVT_AUX2_DOWN, ztEVT_AUX2_UP, ztEVT_AUX2_DCLICK};
        type = first ? aux1[which] : aux2[which];
        clicks = which == 0 ? 1 : which == 2 ? 2 : 0;
        flags = LOWORD(flags);
    }

    ztMouseEvent event(type);
    InitMouseEvent(event, x, y, flags);
    event.m_clickCount = clicks;
    if (HandleWindowEvent(event))
        return true;

    // A click into a window that takes the focus gives it the focus.
    if (message == WM_LBUTTONDOWN && !IsSubclassed() && AcceptsFocus() && IsShown() && IsEnabled())
        SetFocus();
    return false;
}

bool ztWindow::HandleMouseWheel(int axis, ztWPARAM wParam, ztLPARAM lParam)
{
    static int linesPerRotation = -1;
    if (linesPerRotation == -1)
    {
        UINT lines = 3;
        if (!::SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0))
            lines = 3;
        linesPerRotation = static_cast<int>(lines);
    }

    // Wheel positions come in screen coordinates.
    POINT pt = {ztGetXLParam(lParam), ztGetYLParam(lParam)};
    if (m_hWnd)
        ::ScreenToClient(m_hWnd, &pt);
    ztMouseEvent event(ztEVT_MOUSEWHEEL);
    InitMouseEvent(event, pt.x, pt.y, LOWORD(wParam));
    event.m_wheelRotation = static_cast<short>(HIWORD(wParam));
    event.m_wheelDelta = WHEEL_DELTA;
    event.m_linesPerAction = linesPerRotation;
    event.m_wheelAxis = axis;
    return HandleWindowEvent(event);
}

bool ztWindow::HandleCaptureChanged(ztHWND gainer)
{
    NotifyCaptureLost();
    ztMouseCaptureChangedEvent event(GetId(), ztFindWinFromHandle(gainer));
    event.SetEventObject(this);
    return HandleWindowEvent(event);
}

bool ztWindow::HandleContextMenu(ztHWND source, int x, int y)
{
    // A native sub-window that is no library window (the edit part of a
    // combined control...) falls back to this window, never to nobody.
    ztWindow* target = this;
    if (source && source != m_hWnd)
    {
        if (ztWindow* child = FindItemByHWND(source))
            target = child;
    }
    ztContextMenuEvent event(ztEVT_CONTEXT_MENU, target->GetId(), x, y);
    event.SetEventObject(target);
    return target->HandleWindowEvent(event);
}

// --- keyboard --------------------------------------------------------------------

ztKeyEvent ztWindow::CreateKeyEvent(ztEventType type, ztWPARAM wParam, ztLPARAM lParam) const
{
    ztKeyEvent event(type);
    event.SetId(GetId());
    event.SetEventObject(const_cast<ztWindow*>(this));
    event.SetShiftDown(IsKeyDown(VK_SHIFT));
    event.SetControlDown(IsKeyDown(VK_CONTROL));
    event.SetAltDown((HIWORD(lParam) & KF_ALTDOWN) != 0);
    event.m_rawCode = static_cast<unsigned int>(wParam);
    event.m_rawFlags = static_cast<unsigned int>(lParam);
    event.SetTimestamp(MessageTime());

    const DWORD pos = ::GetMessagePos();
    POINT pt = {ztGetXLParam(pos), ztGetYLParam(pos)};
    if (m_hWnd)
        ::ScreenToClient(m_hWnd, &pt);
    event.m_x = pt.x;
    event.m_y = pt.y;

    if (type == ztEVT_KEY_DOWN || type == ztEVT_KEY_UP)
        event.m_keyCode = ztMSWKeyCodeFromVK(wParam, lParam, &event.m_uniChar);
    return event;
}

bool ztWindow::HandleKeyDown(ztWPARAM wParam, ztLPARAM lParam)
{
    ztKeyEvent event = CreateKeyEvent(ztEVT_KEY_DOWN, wParam, lParam);
    m_lastKeydownProcessed = HandleWindowEvent(event);
    return m_lastKeydownProcessed;
}

bool ztWindow::HandleKeyUp(ztWPARAM wParam, ztLPARAM lParam)
{
    if (wParam == VK_APPS)
    {
        // The context-menu key acts as a right click at no position.
        ztMouseEvent event(ztEVT_RIGHT_UP);
        InitMouseEvent(event, -1, -1, 0);
        return HandleWindowEvent(event);
    }
    ztKeyEvent event = CreateKeyEvent(ztEVT_KEY_UP, wParam, lParam);
    return HandleWindowEvent(event);
}

bool ztWindow::HandleChar(ztWPARAM wParam, ztLPARAM lParam)
{
    // A key-down a handler processed swallows the character it produces.
    if (m_lastKeydownProcessed)
    {
        m_lastKeydownProcessed = false;
        return true;
    }
    ztKeyEvent event = CreateKeyEvent(ztEVT_CHAR, wParam, lParam);
    event.m_uniChar = static_cast<wchar_t>(wParam);
    event.m_keyCode = wParam < 0x80 ? static_cast<int>(wParam) : 0;
    return HandleWindowEvent(event);
}

// --- focus -----------------------------------------------------------------------

bool ztWindow::HandleSetFocus(ztHWND previous)
{
    // The ancestors learn which child has the focus now.
    ztChildFocusEvent childEvent;
    childEvent.SetId(GetId());
    childEvent.SetEventObject(this);
    HandleWindowEvent(childEvent);

    ztFocusEvent event(ztEVT_SET_FOCUS, GetId());
    event.SetEventObject(this);
    event.SetWindow(ztFindWinFromHandle(previous));
    return HandleWindowEvent(event);
}

bool ztWindow::HandleKillFocus(ztHWND next)
{
    ztFocusEvent event(ztEVT_KILL_FOCUS, GetId());
    event.SetEventObject(this);
    event.SetWindow(ztFindWinFromHandle(next));
    return HandleWindowEvent(event);
}

bool ztWindow::HandleShow(bool show)
{
    ztShowEvent event(GetId(), show);
    event.SetEventObject(this);
    return HandleWindowEvent(event);
}

bool ztWindow::HandleDestroy()
{
    // Drop targets come with drag and drop; nothing to revoke until then.
    return false;
}

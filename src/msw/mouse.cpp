// Mouse, wheel, enter and leave, capture and cursor messages as events, and
// the global pointer queries.
#include "msw/input_private.h"

#include "zt/input.h"
#include "zt/msw/gdiobject.h"

namespace
{
// The last mouse event built: the system repeats WM_MOUSEMOVE after a
// click without the pointer moving, which must not become a motion.
struct LastMouseEvent
{
    POINT screen;
    ztEventType type;
};
LastMouseEvent gs_lastMouseEvent = {{-1, -1}, ztEVT_NULL};

// Lines to scroll per wheel notch, asked once.
int gs_wheelLinesPerRotation = -1;

int gs_busyCount = 0;
ztCursor gs_busyCursor;
ztCursor gs_globalCursor;

// The event types of the mouse messages, by offset from WM_MOUSEMOVE; the
// wheel (WM_MOUSEWHEEL) has its own handling.
const ztEventTypeTag<ztMouseEvent>* const kButtonTypes[] = {
    &ztEVT_MOTION,
    &ztEVT_LEFT_DOWN,
    &ztEVT_LEFT_UP,
    &ztEVT_LEFT_DCLICK,
    &ztEVT_RIGHT_DOWN,
    &ztEVT_RIGHT_UP,
    &ztEVT_RIGHT_DCLICK,
    &ztEVT_MIDDLE_DOWN,
    &ztEVT_MIDDLE_UP,
    &ztEVT_MIDDLE_DCLICK,
    nullptr,
    &ztEVT_AUX1_DOWN,
    &ztEVT_AUX1_UP,
    &ztEVT_AUX1_DCLICK,
};
const ztEventTypeTag<ztMouseEvent>* const kAux2Types[] = {&ztEVT_AUX2_DOWN, &ztEVT_AUX2_UP,
                                                          &ztEVT_AUX2_DCLICK};

// The click count a button event carries: 1 for a press, 2 for a double
// click, 0 for a release.
int ClickCountOf(UINT message)
{
    switch (message)
    {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_XBUTTONDOWN:
        return 1;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
    case WM_XBUTTONDBLCLK:
        return 2;
    default:
        return 0;
    }
}

bool KeyIsDown(int vk)
{
    return ::GetKeyState(vk) < 0;
}

POINT CursorPosition()
{
    POINT pt;
    if (!::GetCursorPos(&pt))
    {
        const DWORD pos = ::GetMessagePos();
        pt.x = static_cast<short>(LOWORD(pos));
        pt.y = static_cast<short>(HIWORD(pos));
    }
    return pt;
}

// The MK_ flags of the keys and buttons held now.
WPARAM CurrentMouseFlags()
{
    WPARAM flags = 0;
    if (KeyIsDown(VK_SHIFT))
        flags |= MK_SHIFT;
    if (KeyIsDown(VK_CONTROL))
        flags |= MK_CONTROL;
    if (KeyIsDown(VK_LBUTTON))
        flags |= MK_LBUTTON;
    if (KeyIsDown(VK_MBUTTON))
        flags |= MK_MBUTTON;
    if (KeyIsDown(VK_RBUTTON))
        flags |= MK_RBUTTON;
    if (KeyIsDown(VK_XBUTTON1))
        flags |= MK_XBUTTON1;
    if (KeyIsDown(VK_XBUTTON2))
        flags |= MK_XBUTTON2;
    return flags;
}

// _TrackMouseEvent of the common controls, looked up once.
typedef BOOL(WINAPI* TrackMouseEventFunc)(LPTRACKMOUSEEVENT);

TrackMouseEventFunc TrackMouseEventEntry()
{
    static TrackMouseEventFunc entry = nullptr;
    static bool looked = false;
    if (!looked)
    {
        looked = true;
        HMODULE comctl = ::GetModuleHandleW(L"comctl32.dll");
        if (!comctl)
            comctl = ::LoadLibraryW(L"comctl32.dll");
        if (comctl)
            entry = reinterpret_cast<TrackMouseEventFunc>(
                reinterpret_cast<void*>(::GetProcAddress(comctl, "_TrackMouseEvent")));
    }
    return entry;
}

void RequestLeaveNotification(HWND hwnd)
{
    TRACKMOUSEEVENT tme = {};
    tme.cbSize = sizeof(tme);
    tme.dwFlags = TME_LEAVE;
    tme.hwndTrack = hwnd;
    if (TrackMouseEventFunc track = TrackMouseEventEntry())
        track(&tme);
    else
        ::TrackMouseEvent(&tme);
}

// The pointer is over the window itself or over one of its descendants.
bool IsMouseInWindow(ztWindow* win)
{
    HWND under = ::WindowFromPoint(CursorPosition());
    for (HWND h = under; h; h = ::GetParent(h))
    {
        if (h == win->GetHWND())
            return true;
    }
    return false;
}

bool HasCapture(ztWindow* win)
{
    return win->GetHWND() && ::GetCapture() == win->GetHWND();
}

// The leave event, positioned relative to the window's outer rectangle.
bool GenerateLeaveEvent(ztWindow* win)
{
    ztWindowInputAccess::MouseInWindow(win) = false;
    POINT pt = CursorPosition();
    RECT rect = {0, 0, 0, 0};
    if (win->GetHWND())
        ::GetWindowRect(win->GetHWND(), &rect);
    POINT client = pt;
    if (win->GetHWND())
        ::ScreenToClient(win->GetHWND(), &client);
    ztMouseEvent event(ztEVT_LEAVE_WINDOW);
    ztMSWInput::InitMouseEvent(win, event, client.x, client.y, CurrentMouseFlags());
    event.m_x = pt.x - rect.left;
    event.m_y = pt.y - rect.top;
    return win->HandleWindowEvent(event);
}

// Lets the window under the point choose its cursor again, as the system
// does when the pointer moves. Only this thread's windows are asked (a
// window of another program could keep a synchronous message waiting);
// otherwise fallback, when given, is asked.
void RefreshCursorAt(POINT pt, HWND fallback)
{
    HWND under = ::WindowFromPoint(pt);
    if (!under || ::GetWindowThreadProcessId(under, nullptr) != ::GetCurrentThreadId())
        under = fallback;
    if (!under)
        return;
    const LRESULT hit = ::SendMessageW(under, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y));
    ::SendMessageW(under, WM_SETCURSOR, reinterpret_cast<WPARAM>(under),
                   MAKELPARAM(static_cast<WORD>(hit), WM_MOUSEMOVE));
}

// The cursor a window shows at the pointer, by precedence: the one a
// set-cursor handler chose, else the window's own, else for a top-level
// window the global cursor.
ztCursor ChooseCursor(ztWindow* win)
{
    POINT pt = CursorPosition();
    if (win->GetHWND())
        ::ScreenToClient(win->GetHWND(), &pt);
    ztSetCursorEvent event(pt.x, pt.y);
    event.SetEventType(ztEVT_SET_CURSOR);
    event.SetId(win->GetId());
    event.SetEventObject(win);
    if (win->HandleWindowEvent(event))
    {
        if (event.HasCursor())
            return event.GetCursor();
    }
    else if (win->GetCursor().IsOk())
    {
        return win->GetCursor();
    }
    if (!win->GetParent() && gs_globalCursor.IsOk())
        return gs_globalCursor;
    return ztCursor();
}
} // namespace

namespace
{
// InitMouseEvent for a position whose screen coordinates are known.
void InitMouseEventAt(ztWindow* win, ztMouseEvent& event, int x, int y, WPARAM flags,
                      const POINT& screen)
{
    const ztPoint origin = win->GetClientAreaOrigin();
    event.m_x = x - origin.x;
    event.m_y = y - origin.y;
    event.SetShiftDown((flags & MK_SHIFT) != 0);
    event.SetControlDown((flags & MK_CONTROL) != 0);
    event.SetAltDown(KeyIsDown(VK_MENU));
    event.m_leftDown = (flags & MK_LBUTTON) != 0;
    event.m_middleDown = (flags & MK_MBUTTON) != 0;
    event.m_rightDown = (flags & MK_RBUTTON) != 0;
    event.m_aux1Down = (flags & MK_XBUTTON1) != 0;
    event.m_aux2Down = (flags & MK_XBUTTON2) != 0;
    event.SetTimestamp(static_cast<long>(::GetMessageTime()));
    event.SetId(win->GetId());
    event.SetEventObject(win);

    gs_lastMouseEvent.screen = screen;
    gs_lastMouseEvent.type = event.GetEventType();
}

POINT ToScreen(ztWindow* win, int x, int y)
{
    POINT screen = {x, y};
    if (win->GetHWND())
        ::ClientToScreen(win->GetHWND(), &screen);
    return screen;
}
} // namespace

void ztMSWInput::InitMouseEvent(ztWindow* win, ztMouseEvent& event, int x, int y, WPARAM flags)
{
    InitMouseEventAt(win, event, x, y, flags, ToScreen(win, x, y));
}

bool ztMSWInput::OnMouseMove(ztWindow* win, int x, int y, WPARAM flags)
{
    bool& mouseIn = ztWindowInputAccess::MouseInWindow(win);
    if (!mouseIn)
    {
        // A captured pointer moving outside the window has not entered it.
        if (!HasCapture(win) || IsMouseInWindow(win))
        {
            mouseIn = true;
            RequestLeaveNotification(win->GetHWND());
            ztMouseEvent enter(ztEVT_ENTER_WINDOW);
            InitMouseEventAt(win, enter, x, y, flags, ToScreen(win, x, y));
            win->HandleWindowEvent(enter);
        }
    }
    else if (HasCapture(win) && !IsMouseInWindow(win))
    {
        // No WM_MOUSELEAVE comes while the window has the capture.
        GenerateLeaveEvent(win);
    }

    const POINT screen = ToScreen(win, x, y);
    const ztEventType last = gs_lastMouseEvent.type;
    const bool repeated = (last == ztEVT_LEFT_DOWN || last == ztEVT_RIGHT_DOWN ||
                           last == ztEVT_MIDDLE_DOWN || last == ztEVT_MOTION) &&
                          screen.x == gs_lastMouseEvent.screen.x &&
                          screen.y == gs_lastMouseEvent.screen.y;
    if (repeated)
    {
        gs_lastMouseEvent.type = ztEVT_MOTION;
        return false;
    }

    ztMouseEvent event(ztEVT_MOTION);
    InitMouseEventAt(win, event, x, y, flags, screen);
    return win->HandleWindowEvent(event);
}

const ztEventTypeTag<ztMouseEvent>* ztMSWInput::MouseEventTypeOf(UINT message, WPARAM flags)
{
    const UINT offset = message - WM_MOUSEMOVE;
    if (offset >= sizeof(kButtonTypes) / sizeof(kButtonTypes[0]))
        return nullptr;
    // The high word names the extra button; the held flags cannot, since a
    // released button is no longer held.
    if (message >= WM_XBUTTONDOWN && message <= WM_XBUTTONDBLCLK && (HIWORD(flags) & XBUTTON2))
        return kAux2Types[message - WM_XBUTTONDOWN];
    return kButtonTypes[offset];
}

bool ztMSWInput::OnMouseButton(ztWindow* win, UINT message, int x, int y, WPARAM flags)
{
    const ztEventTypeTag<ztMouseEvent>* type = MouseEventTypeOf(message, flags);
    if (!type)
        return false;
    if (message >= WM_XBUTTONDOWN && message <= WM_XBUTTONDBLCLK)
        flags = LOWORD(flags);

    ztMouseEvent event(*type);
    InitMouseEvent(win, event, x, y, flags);
    event.m_clickCount = ClickCountOf(message);
    if (win->HandleWindowEvent(event))
        return true;

    // A click into a window that takes the focus gives it the focus.
    if (message == WM_LBUTTONDOWN && !win->IsSubclassed() && win->AcceptsFocus() &&
        win->IsShown() && win->IsEnabled())
        win->SetFocus();
    return false;
}

bool ztMSWInput::OnMouseWheel(ztWindow* win, int axis, WPARAM wParam, LPARAM lParam)
{
    if (gs_wheelLinesPerRotation == -1)
    {
        UINT lines = 0;
        gs_wheelLinesPerRotation = ::SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0)
                                       ? static_cast<int>(lines)
                                       : 3;
    }

    // Wheel positions come in screen coordinates.
    POINT pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    if (win->GetHWND())
        ::ScreenToClient(win->GetHWND(), &pt);
    ztMouseEvent event(ztEVT_MOUSEWHEEL);
    InitMouseEvent(win, event, pt.x, pt.y, LOWORD(wParam));
    event.m_wheelRotation = static_cast<short>(HIWORD(wParam));
    event.m_wheelDelta = WHEEL_DELTA;
    event.m_linesPerAction = gs_wheelLinesPerRotation;
    event.m_wheelAxis = axis;
    return win->HandleWindowEvent(event);
}

bool ztMSWInput::OnMouseLeave(ztWindow* win)
{
    if (ztWindowInputAccess::MouseInWindow(win))
        GenerateLeaveEvent(win);
    return false;
}

bool ztMSWInput::OnCaptureChanged(ztWindow* win, HWND gainer)
{
    ztWindowBase::NotifyCaptureLost();
    ztMouseCaptureChangedEvent event(win->GetId(), ztFindWinFromHandle(gainer));
    event.SetEventObject(win);
    return win->HandleWindowEvent(event);
}

bool ztMSWInput::OnSetCursor(ztWindow* win, HWND, int hitTest)
{
    if (ztIsBusy())
    {
        ::SetCursor(ztGetHCURSOR(gs_busyCursor));
        return true;
    }
    // The frame and the scroll bars keep the system's cursors.
    if (hitTest != HTCLIENT)
        return false;
    const ztCursor cursor = ChooseCursor(win);
    if (!cursor.IsOk())
        return false;
    ::SetCursor(ztGetHCURSOR(cursor));
    return true;
}

void ztMSWApplyWindowCursor(ztWindow* win)
{
    if (!win || !win->GetHWND())
        return;
    const POINT pt = CursorPosition();
    if (!win->GetCursor().IsOk())
    {
        // Back to whatever the window under the pointer shows.
        RefreshCursorAt(pt, win->GetHWND());
        return;
    }
    RECT rect;
    if (HasCapture(win) || (::GetWindowRect(win->GetHWND(), &rect) && ::PtInRect(&rect, pt)))
        ::SetCursor(ztGetHCURSOR(win->GetCursor()));
}

// --- the pointer, globally -----------------------------------------------------------

ztPoint ztGetMousePosition()
{
    const POINT pt = CursorPosition();
    return ztPoint(pt.x, pt.y);
}

ztMouseState ztGetMouseState()
{
    ztMouseState state;
    state.SetPosition(ztGetMousePosition());
    state.SetLeftDown(ztGetKeyState(ztK_LBUTTON));
    state.SetMiddleDown(ztGetKeyState(ztK_MBUTTON));
    state.SetRightDown(ztGetKeyState(ztK_RBUTTON));
    state.SetAux1Down(::GetAsyncKeyState(VK_XBUTTON1) < 0);
    state.SetAux2Down(::GetAsyncKeyState(VK_XBUTTON2) < 0);
    state.SetShiftDown(ztGetKeyState(ztK_SHIFT));
    state.SetControlDown(ztGetKeyState(ztK_CONTROL));
    state.SetAltDown(ztGetKeyState(ztK_ALT));
    return state;
}

ztWindow* ztFindWindowAtPoint(const ztPoint& pt)
{
    const POINT point = {pt.x, pt.y};
    return ztGetWindowFromHWND(::WindowFromPoint(point));
}

// --- busy and global cursors ----------------------------------------------------------

void ztBeginBusyCursor(const ztCursor* cursor)
{
    if (gs_busyCount++ == 0)
    {
        gs_busyCursor = cursor && cursor->IsOk() ? *cursor : ztCursor(ztCURSOR_WAIT);
        ::SetCursor(ztGetHCURSOR(gs_busyCursor));
    }
}

void ztEndBusyCursor()
{
    if (gs_busyCount == 0 || --gs_busyCount > 0)
        return;
    gs_busyCursor = ztCursor();
    // The window under the pointer shows its own cursor again.
    RefreshCursorAt(CursorPosition(), nullptr);
}

bool ztIsBusy()
{
    return gs_busyCount > 0;
}

void ztSetCursor(const ztCursor& cursor)
{
    gs_globalCursor = cursor;
    if (cursor.IsOk())
        ::SetCursor(ztGetHCURSOR(cursor));
}

const ztCursor& ztGetGlobalCursor()
{
    return gs_globalCursor;
}

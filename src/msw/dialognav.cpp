// Dialog navigation: queued keyboard messages pre-processed on their way
// to a window, so that Tab, the arrows, Page Up and Page Down move the
// focus between the controls of panels and dialogs and Enter reaches the
// default button.
#include "msw/input_private.h"
#include "msw/ownerdraw.h"

#include "zt/button.h"
#include "zt/msw/evtloop.h"
#include "zt/tooltip.h"
#include "zt/toplevel.h"

namespace
{
bool KeyIsDown(int vk)
{
    return ::GetKeyState(vk) < 0;
}

UINT DialogCodeOf(HWND hwnd, MSG* msg)
{
    if (!hwnd)
        return 0;
    UINT code =
        static_cast<UINT>(::SendMessageW(hwnd, WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(msg)));
    if (code & DLGC_WANTALLKEYS)
        code |= DLGC_WANTTAB | DLGC_WANTARROWS;
    return code;
}

bool IsControlParent(HWND hwnd)
{
    return (::GetWindowLongPtrW(hwnd, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) != 0;
}

bool IsChildWindow(HWND hwnd)
{
    return (::GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_CHILD) != 0;
}

// The focused window and its ancestors up to the first non-child window
// are all enabled and visible.
bool FocusChainIsUsable(HWND focus)
{
    for (HWND h = focus; h; h = ::GetParent(h))
    {
        if (!::IsWindowEnabled(h) || !::IsWindowVisible(h))
            return false;
        if (!IsChildWindow(h))
            break;
    }
    return true;
}

// Some child of win could take the focus from the keyboard on its own.
bool HasFocusableLeafChild(ztWindow* win)
{
    for (auto* node = win->GetChildren().GetFirst(); node; node = node->GetNext())
    {
        ztWindow* child = node->GetData();
        if (child->AcceptsFocusRecursively() && child->IsShown() && child->IsEnabled() &&
            !(child->GetHWND() && IsControlParent(child->GetHWND())))
            return true;
    }
    return false;
}

// The Enter key: the default button of the window's top-level parent (the
// temporary default while one is set) is clicked when it can be; anything
// else is left to the dialog manager.
bool ClickDefaultButton(ztWindow* win, MSG* msg)
{
    auto* tlw = ztDynamicCast(ztGetTopLevelParent(win), ztTopLevelWindowBase);
    ztButton* button = tlw ? ztDynamicCast(tlw->GetDefaultItem(), ztButton) : nullptr;
    if (button && button->IsEnabled())
    {
        button->MSWCommand(BN_CLICKED, 0);
        return true;
    }
    return ::IsDialogMessageW(win->GetHWND(), msg) != 0;
}

// Some window between the focused one and the top-level window wants every
// key, Enter included.
bool AncestorWantsAllKeys(HWND focus, MSG* msg)
{
    for (HWND h = focus ? ::GetParent(focus) : nullptr; h && IsChildWindow(h); h = ::GetParent(h))
    {
        if (DialogCodeOf(h, msg) & DLGC_WANTALLKEYS)
            return true;
    }
    return false;
}

// No navigation: the key is left to the dialog manager.
constexpr int kNoNavigation = -1;

// The navigation flags of a key-down, or kNoNavigation.
int NavigationFlagsOf(WPARAM vk, UINT dlgCode)
{
    const bool control = KeyIsDown(VK_CONTROL);
    const bool wantsArrows = (dlgCode & DLGC_WANTARROWS) != 0;
    switch (vk)
    {
    case VK_TAB:
        if ((dlgCode & DLGC_WANTTAB) && !control)
            return kNoNavigation;
        return ztNavigationKeyEvent::FromTab |
               (KeyIsDown(VK_SHIFT) ? 0 : ztNavigationKeyEvent::IsForward) |
               (control ? ztNavigationKeyEvent::WinChange : 0);
    case VK_LEFT:
    case VK_UP:
        return wantsArrows || control ? kNoNavigation : ztNavigationKeyEvent::IsBackward;
    case VK_RIGHT:
    case VK_DOWN:
        return wantsArrows || control ? kNoNavigation : ztNavigationKeyEvent::IsForward;
    case VK_PRIOR:
    case VK_NEXT:
        if (wantsArrows && !control)
            return kNoNavigation;
        return ztNavigationKeyEvent::WinChange |
               (vk == VK_NEXT ? ztNavigationKeyEvent::IsForward : 0);
    default:
        return kNoNavigation;
    }
}

bool ProcessEnter(ztWindow* win, MSG* msg, HWND focus, UINT dlgCode)
{
    if ((dlgCode & DLGC_DEFPUSHBUTTON) && focus && ztMSWButtonType(focus) == BS_OWNERDRAW)
    {
        // The dialog manager does not click owner-drawn buttons itself.
        ztWindow* button = ztFindWinFromHandle(focus);
        if (button && button->IsEnabled())
        {
            button->MSWCommand(BN_CLICKED, static_cast<unsigned short>(button->GetId()));
            return true;
        }
    }
    else if (!KeyIsDown(VK_CONTROL) &&
             ((dlgCode & DLGC_WANTALLKEYS) || AncestorWantsAllKeys(focus, msg)))
    {
        // The focused control (a multi-line text, say) takes Enter itself.
        return false;
    }
    return ClickDefaultButton(win, msg);
}
} // namespace

bool ztWindow::MSWShouldPreProcessMessage(tagMSG* msg)
{
    switch (msg->message)
    {
    case WM_KEYDOWN:
        // Escape goes to the focused window: dialogs close through their
        // own key handling.
        return msg->wParam != VK_ESCAPE;
    case WM_SYSCHAR:
    {
        // A mnemonic only makes sense where a focusable control could take
        // it and the focused window can be reached at all.
        HWND focus = ::GetFocus();
        if (focus && IsControlParent(focus) && !HasFocusableLeafChild(this))
            return false;
        return FocusChainIsUsable(focus);
    }
    default:
        return true;
    }
}

bool ztWindow::MSWTranslateMessage(tagMSG* msg)
{
    return m_acceleratorTable.Translate(this, msg);
}

bool ztWindow::MSWProcessMessage(tagMSG* msg)
{
    // A move of the pointer is never navigation: the window's tooltip sees
    // it before the dialog manager delivers it. Once: the loop has relayed
    // it already when HasToolTips says so, as it does by default.
    if (msg->message == WM_MOUSEMOVE && m_tooltip && msg->hwnd == GetHWND() && !HasToolTips())
        ztToolTip::RelayEvent(msg);

    if (!GetHWND() || !HasFlag(ztTAB_TRAVERSAL))
        return false;

    if (msg->message == WM_KEYDOWN)
    {
        HWND focus = ::GetFocus();
        const UINT dlgCode = DialogCodeOf(focus, msg);
        if (msg->wParam == VK_RETURN)
            return ProcessEnter(this, msg, focus, dlgCode);

        const int flags = NavigationFlagsOf(msg->wParam, dlgCode);
        if (flags != kNoNavigation)
        {
            ztNavigationKeyEvent event;
            event.SetFlags(flags);
            event.SetEventObject(this);
            event.SetCurrentFocus(ztWindowBase::FindFocus());
            if (HandleWindowEvent(event))
            {
                // The keyboard is in use: show the focus rectangles.
                ::SendMessageW(GetHWND(), WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS),
                               0);
                return true;
            }
        }
    }
    return ::IsDialogMessageW(GetHWND(), msg) != 0;
}

int ztMSWPreProcessMessage(tagMSG* msg)
{
    // The library window of the message: native sub-windows (the parts of
    // a native control) belong to their nearest mapped ancestor.
    HWND hwnd = msg->hwnd;
    ztWindow* win = nullptr;
    while (hwnd && !(win = ztFindWinFromHandle(hwnd)))
    {
        if (!IsChildWindow(hwnd))
            return -1;
        hwnd = ::GetParent(hwnd);
    }
    if (!win)
        return hwnd || !msg->hwnd ? 0 : -1;

    // While a critical window is up, input for the others is discarded; a
    // paint is validated, or it would come back for ever.
    if (ztGUIEventLoop::GetCriticalWindow() && !ztGUIEventLoop::IsChildOfCriticalWindow(win))
    {
        if (msg->message == WM_PAINT)
            ::ValidateRect(msg->hwnd, nullptr);
        return 1;
    }

    if (msg->message == WM_MOUSEMOVE && win->HasToolTips())
        ztToolTip::RelayEvent(msg);

    if (!win->MSWShouldPreProcessMessage(msg))
        return 0;

    // Accelerators first, up to and including the first top-level window.
    for (ztWindow* w = win; w; w = w->GetParent())
    {
        if (w->MSWTranslateMessage(msg))
            return 1;
        if (w->IsTopLevel())
            break;
    }
    // Then navigation, up to and including the first top-level window: a
    // dialog navigates among the controls placed directly on it.
    for (ztWindow* w = win; w; w = w->GetParent())
    {
        if (w->MSWProcessMessage(msg))
            return 1;
        if (w->IsTopLevel())
            break;
    }
    return 0;
}

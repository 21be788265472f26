// Notifications from native child controls: WM_COMMAND, WM_NOTIFY and the
// WM_CTLCOLOR family, routed to the library window of the control.
#include "zt/window.h"

#include "zt/control.h"
#include "zt/menu.h"
#include "zt/tooltip.h"

#include "msw/window_private.h"

#include <commctrl.h>

ztWindow* ztWindow::FindItem(long id) const
{
    for (auto* node = m_children.GetFirst(); node; node = node->GetNext())
    {
        ztWindow* child = node->GetData();
        if (child->GetId() == id)
            return child;
        if (ztWindow* found = child->FindItem(id))
            return found;
    }
    return nullptr;
}

ztWindow* ztWindow::FindItemByHWND(ztHWND hwnd, bool controlsOnly) const
{
    // Controls are the only windows that are not plain ztWindow objects
    // until the control classes exist: with controlsOnly every window other
    // than a plain one matches.
    for (auto* node = m_children.GetFirst(); node; node = node->GetNext())
    {
        ztWindow* child = node->GetData();
        const bool eligible = !controlsOnly || child->GetClassInfo() != ztCLASSINFO(ztWindow);
        if (eligible && (child->GetHWND() == hwnd || child->ContainsHWND(hwnd)))
            return child;
        if (ztWindow* found = child->FindItemByHWND(hwnd, controlsOnly))
            return found;
    }
    return nullptr;
}

bool ztWindow::MSWCommand(unsigned short, unsigned short)
{
    return false;
}

bool ztWindow::HandleCommand(unsigned short id, unsigned short cmd, ztHWND control)
{
    // The choice of a shown popup menu (code 0, no control: a button's
    // click has code 0 too) belongs to the menu. It is forgotten first, so
    // that a handler opening another popup starts afresh.
    if (cmd == 0 && !control && ztCurrentPopupMenu)
    {
        ztMenu* menu = ztCurrentPopupMenu;
        ztCurrentPopupMenu = nullptr;
        return menu->MSWCommand(cmd, id);
    }

    const int signedId = static_cast<short>(id);
    ztWindow* target = control ? ztFindWinFromHandle(control) : nullptr;
    // A native part of a composite control (a radio box's buttons) has no
    // window object of its own: the control that contains it answers.
    if (!target && control)
        target = FindItemByHWND(control, true);
    if (!target)
        target = FindItem(signedId);
    if (target && target != this)
        return target->MSWCommand(cmd, id);
    if (target == this)
        return MSWCommand(cmd, id);

    if (!control)
    {
        // A menu item or an accelerator.
        ztCommandEvent event(ztEVT_COMMAND_MENU_SELECTED, signedId);
        event.SetEventObject(this);
        event.SetInt(signedId);
        return HandleWindowEvent(event);
    }
    return false;
}

bool ztWindow::HandleNotify(ztWPARAM wParam, ztLPARAM lParam, ztLRESULT* result)
{
    const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
    ztWindow* target = header ? ztFindWinFromHandle(header->hwndFrom) : nullptr;
    if (!target)
        target = this;
    return target->MSWOnNotify(static_cast<int>(wParam), lParam, result);
}

bool ztWindow::MSWOnNotify(int, ztLPARAM lParam, ztLRESULT* result)
{
    // The tooltip control asks the tool's window for a text it was not
    // given in advance.
    NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
    if (!header || header->code != TTN_GETDISPINFOW || !HasToolTips() || !GetToolTip())
        return false;
    NMTTDISPINFOW* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
    // The tooltip keeps the text for as long as the tool exists.
    const ztString& tip = GetToolTip()->GetTip();
    info->lpszText = const_cast<wchar_t*>(tip.wc_str());
    info->hinst = nullptr;
    // The control breaks lines at '\n' only when it has a maximum width.
    if (tip.find(L'\n') != ztString::npos)
        ::SendMessageW(header->hwndFrom, TTM_SETMAXTIPWIDTH, 0, ::GetSystemMetrics(SM_CXSCREEN));
    *result = 0;
    return true;
}

bool ztWindow::HandleCtlColor(void* hdc, ztHWND control, ztLRESULT* result)
{
    // A control answers with its own colours; any other child with its own
    // background colour gets its brush.
    ztWindow* child = FindItemByHWND(control);
    if (ztControl* ctl = child ? ztDynamicCast(child, ztControl) : nullptr)
    {
        void* brush = ctl->MSWControlColor(hdc, control);
        if (!brush)
            return false;
        *result = reinterpret_cast<LRESULT>(brush);
        return true;
    }
    if (!child || !child->UseBgCol())
        return false;
    ::SetBkColor(static_cast<HDC>(hdc), child->GetBackgroundColour().GetPixel());
    void* brush = child->MSWGetBgBrushForChild(hdc, child);
    if (!brush)
        return false;
    *result = reinterpret_cast<LRESULT>(brush);
    return true;
}

// Windows the library did not create: dialogs loaded from dialog templates
// in the application's resources, and the native controls inside them,
// wrapped as generic windows that take their attributes from the handle.
#include "zt/window.h"

#include "zt/log.h"
#include "zt/msw/init.h"

#include "msw/window_private.h"

namespace
{
// The dialog procedure of loaded dialogs: the window procedure does all
// the work once the dialog is subclassed, so the dialog manager's defaults
// apply to everything here.
INT_PTR CALLBACK NativeDialogProc(HWND, UINT message, WPARAM, LPARAM)
{
    // TRUE for WM_INITDIALOG: the dialog manager gives the first control
    // the focus.
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

// The identifier of a native control: dialog templates give 16 bits, and
// 0 or -1 (the "static" identifier) name no control in particular.
int ControlId(HWND hwnd)
{
    const int id = static_cast<short>(::GetDlgCtrlID(hwnd));
    return id == 0 || id == -1 ? static_cast<int>(ztID_ANY) : id;
}
} // namespace

bool ztWindow::LoadNativeDialog(ztWindow* parent, int id)
{
    // The resource functions read "#123" as the integer identifier 123.
    return LoadNativeDialog(parent, ztString::Format(L"#%d", id));
}

bool ztWindow::LoadNativeDialog(ztWindow* parent, const ztString& name)
{
    ztCHECK(!m_hWnd, false);
    HWND hwnd = ::CreateDialogParamW(ztGetInstance(), name.wc_str(),
                                     parent ? parent->GetHWND() : nullptr, NativeDialogProc, 0);
    if (!hwnd)
    {
        ztLogSysError(L"Can't load dialog \"%s\" from the resources", name);
        return false;
    }
    CreateBase(parent, ztID_ANY, ztDefaultPosition, ztDefaultSize, 0, name);
    if (parent)
        parent->AddChild(this);
    SubclassWin(hwnd);
    AdoptAttributesFromHWND();
    for (HWND child = ::GetWindow(hwnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        CreateWindowFromHWND(this, child);
    return true;
}

ztWindow* ztWindow::CreateWindowFromHWND(ztWindow* parent, ztHWND hwnd)
{
    ztCHECK(parent && ::IsWindow(hwnd) && !ztFindWinFromHandle(hwnd), nullptr);
    ztWindow* win = new ztWindow;
    win->CreateBase(parent, ControlId(hwnd), ztDefaultPosition, ztDefaultSize, 0, L"control");
    parent->AddChild(win);
    win->SubclassWin(hwnd);
    win->AdoptAttributesFromHWND();
    return win;
}

void ztWindow::AdoptAttributesFromHWND()
{
    if (!m_hWnd)
        return;
    const LONG_PTR style = ::GetWindowLongPtrW(m_hWnd, GWL_STYLE);
    if (style & WS_VSCROLL)
        m_windowStyle |= ztVSCROLL;
    if (style & WS_HSCROLL)
        m_windowStyle |= ztHSCROLL;
    m_isShown = (style & WS_VISIBLE) != 0;
    m_isEnabled = (style & WS_DISABLED) == 0;
}

void ztWindow::SetupColours()
{
    if (GetParent())
        SetBackgroundColour(GetParent()->GetBackgroundColour());
}

bool ztWindow::HasToolTips() const
{
    return GetToolTip() != nullptr;
}

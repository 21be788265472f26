// The Win32 frame: the native menu bar, the menu messages (commands,
// highlight help, opening and closing) and the bars after size changes.
#include "zt/frame.h"

#include "zt/menu.h"
#include "zt/statusbar.h"
#include "zt/toolbar.h"

#include "msw/window_private.h"

ztIMPLEMENT_DYNAMIC_CLASS(ztFrame, ztFrameBase);

namespace
{
// The menu object of a native menu among the bar's menus and submenus.
ztMenu* FindMenuOfHandle(ztMenu* menu, HMENU hmenu)
{
    if (!menu)
        return nullptr;
    // The handle is compared before the items are searched, so the outermost match wins and the
    // recursion goes down only through entries that open a submenu.
    if (menu->GetHMenu() == hmenu)
        return menu;
    for (size_t i = 0; i < menu->GetMenuItemCount(); ++i)
    {
        ztMenuItem* item = menu->FindItemByPosition(i);
        if (item->IsSubMenu())
        {
            if (ztMenu* found = FindMenuOfHandle(item->GetSubMenu(), hmenu))
                return found;
        }
    }
    return nullptr;
}

// Searches the bar's menus in order, each with its nested submenus. Null means that there is no
// bar or that the popup belongs to something else, such as the window's system menu, so callers
// must accept null.
ztMenu* FindMenuOfHandle(ztMenuBar* bar, HMENU hmenu)
{
    if (!bar)
        return nullptr;
    for (size_t i = 0; i < bar->GetMenuCount(); ++i)
    {
        if (ztMenu* found = FindMenuOfHandle(bar->GetMenu(i), hmenu))
            return found;
    }
    return nullptr;
}
} // namespace

ztFrame::~ztFrame()
{
    // The native window must not destroy the bar's menus with itself: they
    // belong to the menu bar object, deleted by the frame base.
    if (m_hWnd)
        ::SetMenu(m_hWnd, nullptr);
}

bool ztFrame::Create(ztWindow* parent, int id, const ztString& title, const ztPoint& pos,
                     const ztSize& size, long style, const ztString& name)
{
    return ztTopLevelWindow::Create(parent, id, title, pos, size, style, name);
}

// Requires a non-null bar, which is dereferenced without a test. Before the native window exists
// only the bookkeeping and the positioning calls run. The bars are placed last because a native
// menu takes height from the client area they are laid out in.
void ztFrame::AttachMenuBar(ztMenuBar* menuBar)
{
    ztFrameBase::AttachMenuBar(menuBar);
    menuBar->Attach(this);
    if (m_hWnd)
    {
        ::SetMenu(m_hWnd, static_cast<HMENU>(menuBar->GetHMenu()));
        ::DrawMenuBar(m_hWnd);
    }
    PositionStatusBar();
    PositionToolBar();
}

// The native menu goes first, while m_frameMenuBar still tells whether there is a bar to take off
// the window.
void ztFrame::DetachMenuBar()
{
    if (m_frameMenuBar && m_hWnd)
        ::SetMenu(m_hWnd, nullptr);
    ztFrameBase::DetachMenuBar();
}

// Asking for the state the frame is already in returns false and does nothing, so the bars are not
// hidden or shown twice in a row.
bool ztFrame::ShowFullScreen(bool show, long style)
{
    if (show == IsFullScreen())
        return false;
    return ztFrameBase::ShowFullScreen(show, style);
}

// The style is both input and output: a toolbar or status bar bit survives only if that bar was
// visible and has been hidden here. With a status bar the program had already hidden, for example,
// ztFULLSCREEN_NOSTATUSBAR is cleared, and DoShowBarsAfterFullScreen, given the reduced style,
// leaves it hidden. The menu bar bit is not cleared, because the restoring code checks for a menu
// bar itself.
void ztFrame::DoHideBarsForFullScreen(long& style)
{
    if (style & ztFULLSCREEN_NOTOOLBAR)
    {
        if (m_frameToolBar && m_frameToolBar->IsShown())
        {
            m_frameToolBar->SetSize(-1, 0);
            m_frameToolBar->Hide();
        }
        else
            style &= ~ztFULLSCREEN_NOTOOLBAR; // not to be shown again
    }
    if ((style & ztFULLSCREEN_NOMENUBAR) && m_hWnd)
        ::SetMenu(m_hWnd, nullptr);
    if (style & ztFULLSCREEN_NOSTATUSBAR)
    {
        if (m_frameStatusBar && m_frameStatusBar->IsShown())
            m_frameStatusBar->Hide();
        else
            style &= ~ztFULLSCREEN_NOSTATUSBAR;
    }
}

// Expects the style as DoHideBarsForFullScreen left it, where a remaining toolbar or status bar
// bit means "hidden by us". Each bar is tested again since it may be gone by now. Positioning
// comes after all of them are back, as each one affects the space left for the others.
void ztFrame::DoShowBarsAfterFullScreen(long style)
{
    if ((style & ztFULLSCREEN_NOTOOLBAR) && m_frameToolBar)
        m_frameToolBar->Show();
    if ((style & ztFULLSCREEN_NOMENUBAR) && m_frameMenuBar && m_hWnd)
        ::SetMenu(m_hWnd, static_cast<HMENU>(m_frameMenuBar->GetHMenu()));
    if ((style & ztFULLSCREEN_NOSTATUSBAR) && m_frameStatusBar)
        m_frameStatusBar->Show();
    PositionStatusBar();
    PositionToolBar();
}

// Takes the wParam of WM_SIZE, which is a kind of change and not a size. Kinds other than the
// three handled here do nothing.
void ztFrame::HandleFrameSize(ztWPARAM type)
{
    switch (type)
    {
    case SIZE_RESTORED:
    case SIZE_MAXIMIZED:
        PositionStatusBar();
        PositionToolBar();
        // Ordinary resizing also arrives as SIZE_RESTORED. The flag limits the loop to the first
        // such message after a minimisation, so child frames are not restored again at every step
        // of a drag.
        if (m_wasIconized)
        {
            m_wasIconized = false;
            for (auto* node = GetChildren().GetFirst(); node; node = node->GetNext())
            {
                // Only child frames follow the parent's state; for other children, such as the
                // bars and controls, the cast gives null.
                if (ztFrame* child = dynamic_cast<ztFrame*>(node->GetData()))
                    child->Iconize(false);
            }
        }
        break;
    case SIZE_MINIMIZED:
        m_wasIconized = true;
        for (auto* node = GetChildren().GetFirst(); node; node = node->GetNext())
        {
            if (ztFrame* child = dynamic_cast<ztFrame*>(node->GetData()))
                child->Iconize(true);
        }
        break;
    }
}

ztLRESULT ztFrame::MSWWindowProc(ztUINT message, ztWPARAM wParam, ztLPARAM lParam)
{
    if (m_isBeingDeleted)
        return ztTopLevelWindow::MSWWindowProc(message, wParam, lParam);

    switch (message)
    {
    case WM_SIZE:
        // The bars first, so that the size event sees the client area
        // they leave.
        HandleFrameSize(wParam);
        break;

    case WM_COMMAND:
        // A menu command comes without a control handle and with code 0
        // (1 is an accelerator).
        // (The choice of a popup menu shown meanwhile is the popup's.)
        if (lParam == 0 && HIWORD(wParam) <= 1 && m_frameMenuBar &&
            !(HIWORD(wParam) == 0 && ztCurrentPopupMenu))
        {
            const int id = static_cast<short>(LOWORD(wParam));
            if (ztMenuItem* item = m_frameMenuBar->FindItem(id))
            {
                ProcessCommand(item);
                return 0;
            }
        }
        break;

    case WM_INITMENUPOPUP:
    {
        ztMenu* menu = FindMenuOfHandle(m_frameMenuBar, reinterpret_cast<HMENU>(wParam));
        ztMenuEvent event(ztEVT_MENU_OPEN, menu ? int(ztID_ANY) : int(ztID_NONE), menu);
        event.SetEventObject(this);
        HandleWindowEvent(event);
        return 0;
    }

    case WM_MENUSELECT:
    {
        const UINT flags = HIWORD(wParam);
        const HMENU hmenu = reinterpret_cast<HMENU>(lParam);
        if (flags == 0xFFFF && !hmenu)
        {
            // The menu was closed.
            ztMenuEvent event(ztEVT_MENU_CLOSE, ztID_NONE, nullptr);
            event.SetEventObject(this);
            HandleWindowEvent(event);
            return 0;
        }
        // A submenu's entry carries its position, not an identifier.
        const int id = (flags & (MF_POPUP | MF_SEPARATOR)) ? static_cast<int>(ztID_NONE)
                                                           : static_cast<short>(LOWORD(wParam));
        ztMenuEvent event(ztEVT_MENU_HIGHLIGHT, id, FindMenuOfHandle(m_frameMenuBar, hmenu));
        event.SetEventObject(this);
        HandleWindowEvent(event);
        return 0;
    }
    }
    return ztTopLevelWindow::MSWWindowProc(message, wParam, lParam);
}

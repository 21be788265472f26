// The platform-independent frame: its bars and their places in the client
// area, status texts, menu help and menu commands.
#include "zt/frame.h"

#include "zt/menu.h"
#include "zt/statusbar.h"
#include "zt/toolbar.h"

ztIMPLEMENT_ABSTRACT_CLASS(ztFrameBase, ztTopLevelWindow);

const wchar_t ztStatusLineNameStr[] = L"status_line";

// clang-format off
ztBEGIN_EVENT_TABLE(ztFrameBase, ztTopLevelWindow)
    ztEVT_CUSTOM(ztEVT_MENU_OPEN, ztID_ANY, ztFrameBase::OnMenuOpen)
    ztEVT_CUSTOM(ztEVT_MENU_CLOSE, ztID_ANY, ztFrameBase::OnMenuClose)
    ztEVT_CUSTOM(ztEVT_MENU_HIGHLIGHT, ztID_ANY, ztFrameBase::OnMenuHighlight)
ztEND_EVENT_TABLE()
// clang-format on

ztFrameBase::ztFrameBase()
    : m_frameMenuBar(nullptr), m_frameStatusBar(nullptr), m_frameToolBar(nullptr),
      m_statusBarPane(0)
{
}

ztFrameBase::~ztFrameBase()
{
    // The bars that are windows are children and go with them; the menu
    // bar is not a window.
    if (m_frameMenuBar)
    {
        // The pointer is copied first because DetachMenuBar() sets the member to null, and the bar
        // must be detached before it is deleted.
        ztMenuBar* bar = m_frameMenuBar;
        DetachMenuBar();
        delete bar;
    }
    // The base class destructors run after this body, so the pointers are cleared here and do not
    // outlive the child windows they refer to.
    m_frameStatusBar = nullptr;
    m_frameToolBar = nullptr;
}

// --- bars ------------------------------------------------------------------------------------

void ztFrameBase::SetMenuBar(ztMenuBar* menuBar)
{
    // Setting the bar already in place changes nothing, which spares it a detach and a new attach.
    if (menuBar == m_frameMenuBar)
        return;
    // The previous bar is detached but not deleted, so whoever replaces it has to dispose of it.
    // With a null argument the frame is simply left without a menu bar.
    DetachMenuBar();
    if (menuBar)
        AttachMenuBar(menuBar);
}

void ztFrameBase::AttachMenuBar(ztMenuBar* menuBar)
{
    m_frameMenuBar = menuBar;
}

void ztFrameBase::DetachMenuBar()
{
    if (m_frameMenuBar)
        m_frameMenuBar->Detach();
    m_frameMenuBar = nullptr;
}

ztStatusBar* ztFrameBase::CreateStatusBar(int number, long style, int id, const ztString& name)
{
    // A frame has one status bar at a time: a second call returns null and leaves the present bar
    // alone. To create another, call SetStatusBar(nullptr) first.
    ztCHECK(!m_frameStatusBar, nullptr);
    // A style of -1 asks for the default style. OnCreateStatusBar() only builds the bar;
    // SetStatusBar() is what makes the frame use it.
    SetStatusBar(
        OnCreateStatusBar(number, style == -1 ? long(ztSTB_DEFAULT_STYLE) : style, id, name));
    return m_frameStatusBar;
}

ztStatusBar* ztFrameBase::OnCreateStatusBar(int number, long style, int id, const ztString& name)
{
    ztStatusBar* bar = new ztStatusBar(this, id, style, name);
    bar->SetFieldsCount(number);
    return bar;
}

void ztFrameBase::SetStatusBar(ztStatusBar* statusBar)
{
    // Whether a bar was there is noted before the pointer changes, because removing one must also
    // trigger a layout to give its strip back to the client area. The old bar is not destroyed
    // here.
    const bool had = m_frameStatusBar != nullptr;
    m_frameStatusBar = statusBar;
    if (statusBar || had)
    {
        PositionStatusBar();
        DoLayout();
    }
}

void ztFrameBase::SetStatusText(const ztString& text, int number)
{
    if (m_frameStatusBar)
        m_frameStatusBar->SetStatusText(text, number);
}

void ztFrameBase::SetStatusWidths(int n, const int* widths)
{
    if (!m_frameStatusBar)
        return;
    m_frameStatusBar->SetStatusWidths(n, widths);
    PositionStatusBar();
}

void ztFrameBase::PushStatusText(const ztString& text, int number)
{
    if (m_frameStatusBar)
        m_frameStatusBar->PushStatusText(text, number);
}

void ztFrameBase::PopStatusText(int number)
{
    if (m_frameStatusBar)
        m_frameStatusBar->PopStatusText(number);
}

ztToolBar* ztFrameBase::CreateToolBar(long style, int id, const ztString& name)
{
    ztCHECK(!m_frameToolBar, nullptr);
    // As with the status bar, creation and installation are separate steps, so a bar made
    // elsewhere can go straight to SetToolBar().
    SetToolBar(OnCreateToolBar(style == -1 ? long(ztTB_DEFAULT_STYLE) : style, id, name));
    return m_frameToolBar;
}

ztToolBar* ztFrameBase::OnCreateToolBar(long style, int id, const ztString& name)
{
    return new ztToolBar(this, id, ztDefaultPosition, ztDefaultSize, style, name);
}

void ztFrameBase::SetToolBar(ztToolBar* toolBar)
{
    const bool had = m_frameToolBar != nullptr;
    m_frameToolBar = toolBar;
    if (toolBar || had)
    {
        // The status bar goes first because PositionToolBar() reads its height to find the space
        // that is left.
        PositionStatusBar();
        PositionToolBar();
        DoLayout();
    }
}

bool ztFrameBase::IsOneOfBars(const ztWindow* win) const
{
    return win && (win == m_frameStatusBar || win == m_frameToolBar);
}

// --- client area ------------------------------------------------------------------------------

ztPoint ztFrameBase::GetClientAreaOrigin() const
{
    // Only a shown tool bar at the top or left moves the origin. A top bar 30 pixels high gives
    // (0, 30); a bottom or right bar leaves (0, 0) and is accounted for in DoGetClientSize().
    ztPoint origin(0, 0);
    if (m_frameToolBar && m_frameToolBar->IsShown() &&
        !m_frameToolBar->HasFlag(ztTB_BOTTOM | ztTB_RIGHT))
    {
        const ztSize size = m_frameToolBar->GetSize();
        if (m_frameToolBar->IsVertical())
            origin.x += size.x;
        else
            origin.y += size.y;
    }
    return origin;
}

void ztFrameBase::DoGetClientSize(int* width, int* height) const
{
    int w = 0, h = 0;
    // The native size is reduced by the bars. For 400x300 with a top tool bar of 30 and a status
    // bar of 20, the origin removes 30 and the status bar 20, which leaves 400x250.
    ztTopLevelWindow::DoGetClientSize(&w, &h);
    const ztPoint origin = GetClientAreaOrigin();
    w -= origin.x;
    h -= origin.y;
    if (m_frameToolBar && m_frameToolBar->IsShown())
    {
        // A top or left bar has already been subtracted through the origin, so only bottom and
        // right bars are subtracted here; otherwise a bar would count twice.
        const ztSize size = m_frameToolBar->GetSize();
        if (m_frameToolBar->HasFlag(ztTB_BOTTOM) && !m_frameToolBar->IsVertical())
            h -= size.y;
        else if (m_frameToolBar->HasFlag(ztTB_RIGHT) && m_frameToolBar->IsVertical())
            w -= size.x;
    }
    if (m_frameStatusBar && m_frameStatusBar->IsShown())
        h -= m_frameStatusBar->GetSize().y;
    // Either pointer may be null. A window smaller than its bars reports 0, not a negative size.
    if (width)
        *width = w < 0 ? 0 : w;
    if (height)
        *height = h < 0 ? 0 : h;
}

void ztFrameBase::DoSetClientSize(int width, int height)
{
    // The bars take their share on top of the requested client area.
    int w = 0, h = 0, fullW = 0, fullH = 0;
    // The difference between the full and the reduced size is what the bars take. If 300 is the
    // full height and 250 the reduced one, a request for 350 sets the native height to 350 + 300 -
    // 250 = 400.
    DoGetClientSize(&w, &h);
    ztTopLevelWindow::DoGetClientSize(&fullW, &fullH);
    ztTopLevelWindow::DoSetClientSize(width + fullW - w, height + fullH - h);
    PositionStatusBar();
    PositionToolBar();
}

void ztFrameBase::PositionStatusBar()
{
    if (!m_frameStatusBar || !m_frameStatusBar->IsShown())
        return;
    // Along the bottom of the whole native client area: under a bottom
    // tool bar, and under a vertical one too.
    int fullW = 0, fullH = 0;
    // The base class version is called on purpose: the frame's own DoGetClientSize() already
    // leaves out the bars and would place this one too high.
    ztTopLevelWindow::DoGetClientSize(&fullW, &fullH);
    // With a full height of 300 and a best height of 20, the bar lies at y = 280.
    const int height = m_frameStatusBar->GetBestSize().y;
    m_frameStatusBar->SetSize(0, fullH - height, fullW, height, ztSIZE_NO_ADJUSTMENTS);
}

void ztFrameBase::PositionToolBar()
{
    if (!m_frameToolBar || !m_frameToolBar->IsShown())
        return;
    int fullW = 0, fullH = 0;
    ztTopLevelWindow::DoGetClientSize(&fullW, &fullH);
    // The status bar's current size is used, so PositionStatusBar() must have run before this for
    // the result to be right.
    int statusH = 0;
    if (m_frameStatusBar && m_frameStatusBar->IsShown())
        statusH = m_frameStatusBar->GetSize().y;
    const ztSize best = m_frameToolBar->GetBestSize();
    if (m_frameToolBar->IsVertical())
    {
        const int x = m_frameToolBar->HasFlag(ztTB_RIGHT) ? fullW - best.x : 0;
        m_frameToolBar->SetSize(x, 0, best.x, fullH - statusH, ztSIZE_NO_ADJUSTMENTS);
    }
    else
    {
        // A bottom tool bar sits directly above the status bar: 300 - 20 - 30 gives y = 250 for a
        // bar 30 high.
        const int y = m_frameToolBar->HasFlag(ztTB_BOTTOM) ? fullH - statusH - best.y : 0;
        m_frameToolBar->SetSize(0, y, fullW, best.y, ztSIZE_NO_ADJUSTMENTS);
    }
}

// --- menus --------------------------------------------------------------------------------------

bool ztFrameBase::ProcessCommand(int id)
{
    ztMenuItem* item = m_frameMenuBar ? m_frameMenuBar->FindItem(id) : nullptr;
    return item && ProcessCommand(item);
}

bool ztFrameBase::ProcessCommand(ztMenuItem* item)
{
    ztCHECK(item, false);
    // A disabled item counts as handled, so the caller does not look further for a taker, but no
    // event is sent.
    if (!item->IsEnabled())
        return true;
    // The check mark changes before the event goes out, so that the handler sees the new state.
    if (item->IsCheckable())
    {
        // A radio item already checked stays so.
        if (!(item->IsRadio() && item->IsChecked()))
            item->Check(!item->IsChecked());
    }
    ztMenu* menu = item->GetMenu();
    ztCHECK(menu, false);
    // The second argument is 1 or 0 for a checkable item and -1 for one that has no check state.
    return menu->SendEvent(item->GetId(), item->IsCheckable() ? item->IsChecked() : -1);
}

void ztFrameBase::ShowMenuHelp(int id)
{
    ztString help;
    if (id != ztID_NONE && id != ztID_SEPARATOR && m_frameMenuBar)
    {
        if (ztMenuItem* item = m_frameMenuBar->FindItem(id))
        {
            if (!item->IsSeparator())
                help = item->GetHelp();
        }
    }
    // Separators and unknown ids give an empty text that is still shown, so the help of the item
    // highlighted before does not linger.
    DoGiveHelp(help, true);
}

void ztFrameBase::DoGiveHelp(const ztString& text, bool show)
{
    // A negative pane number turns menu help off, and a pane the bar does not have is ignored.
    const int pane = m_statusBarPane;
    if (pane < 0 || !m_frameStatusBar || pane >= m_frameStatusBar->GetFieldsCount())
        return;

    if (show)
    {
        // The first help of a menu session saves the pane's text; an empty
        // text is saved as a single NUL, so that "nothing saved" differs.
        if (m_oldStatusText.empty())
        {
            m_oldStatusText = m_frameStatusBar->GetStatusText(pane);
            if (m_oldStatusText.empty())
                m_oldStatusText = ztString(L'\0', 1);
        }
        // The text is remembered so that closing can tell whether the pane still shows it. If
        // "Ready" is followed by help for two items, the saved text stays "Ready" and only the
        // last help is kept here.
        m_lastHelpShown = text;
        m_frameStatusBar->SetStatusText(text, pane);
        return;
    }

    if (m_oldStatusText.empty())
        return;
    // A program that wrote the pane meanwhile keeps its text.
    if (m_frameStatusBar->GetStatusText(pane) == m_lastHelpShown)
    {
        const bool wasEmpty = m_oldStatusText.length() == 1 && m_oldStatusText[0] == L'\0';
        m_frameStatusBar->SetStatusText(wasEmpty ? ztString() : m_oldStatusText, pane);
    }
    // Clearing the saved text ends the session; the next help then saves the pane afresh.
    m_oldStatusText.clear();
    m_lastHelpShown.clear();
}

void ztFrameBase::OnMenuOpen(ztMenuEvent& event)
{
    DoMenuUpdates(event.GetMenu());
}

void ztFrameBase::OnMenuClose(ztMenuEvent&)
{
    DoGiveHelp(ztString(), false);
}

void ztFrameBase::OnMenuHighlight(ztMenuEvent& event)
{
    ShowMenuHelp(event.GetMenuId());
}

void ztFrameBase::DoMenuUpdates(ztMenu* menu)
{
    ztEvtHandler* source = GetEventHandler();
    // Without a menu, as when UpdateWindowUI() calls this, the menus of the whole bar are updated.
    if (menu)
    {
        menu->UpdateUI(source);
        return;
    }
    if (!m_frameMenuBar)
        return;
    for (size_t i = 0; i < m_frameMenuBar->GetMenuCount(); ++i)
        m_frameMenuBar->GetMenu(i)->UpdateUI(source);
}

void ztFrameBase::UpdateWindowUI(long flags)
{
    ztTopLevelWindow::UpdateWindowUI(flags);
    if (m_frameToolBar)
        m_frameToolBar->UpdateWindowUI(flags);
    // Menus are updated when they open; from idle time that would be a
    // pass over every item for nothing.
    if (!(flags & ztUPDATE_UI_FROMIDLE))
        DoMenuUpdates();
}

// Frames: main windows with a menu bar, a tool bar and a status bar in
// their client area, menu help shown in the status bar, and menu
// commands with their update-UI pass.
#ifndef ZT_FRAME_H
#define ZT_FRAME_H

#include "zt/toplevel.h"

class ztMenu;
class ztMenuBar;
class ztMenuItem;
class ztStatusBar;
class ztToolBar;

extern ZTDLLIMPEXP const wchar_t ztStatusLineNameStr[];
extern ZTDLLIMPEXP const wchar_t ztToolBarNameStr[];

class ZTDLLIMPEXP ztFrameBase : public ztTopLevelWindow
{
    ztDECLARE_ABSTRACT_CLASS_NO_COPY(ztFrameBase);

public:
    ztFrameBase();
    ~ztFrameBase() override;

    // --- bars (owned) --------------------------------------------------------
    virtual void SetMenuBar(ztMenuBar* menuBar);
    ztMenuBar* GetMenuBar() const { return m_frameMenuBar; }

    virtual ztStatusBar* CreateStatusBar(int number = 1, long style = -1, int id = 0,
                                         const ztString& name = ztStatusLineNameStr);
    virtual ztStatusBar* OnCreateStatusBar(int number, long style, int id, const ztString& name);
    virtual void SetStatusBar(ztStatusBar* statusBar);
    ztStatusBar* GetStatusBar() const { return m_frameStatusBar; }
    virtual void SetStatusText(const ztString& text, int number = 0);
    virtual void SetStatusWidths(int n, const int* widths);
    void PushStatusText(const ztString& text, int number = 0);
    void PopStatusText(int number = 0);
    // The pane of menu help; negative: no help shown.
    void SetStatusBarPane(int n) { m_statusBarPane = n; }
    int GetStatusBarPane() const { return m_statusBarPane; }

    virtual ztToolBar* CreateToolBar(long style = -1, int id = ztID_ANY,
                                     const ztString& name = ztToolBarNameStr);
    virtual ztToolBar* OnCreateToolBar(long style, int id, const ztString& name);
    virtual void SetToolBar(ztToolBar* toolBar);
    ztToolBar* GetToolBar() const { return m_frameToolBar; }

    bool IsOneOfBars(const ztWindow* win) const override;

    // --- client area ----------------------------------------------------------
    ztPoint GetClientAreaOrigin() const override;
    virtual void PositionStatusBar();
    virtual void PositionToolBar();

    // --- menus ------------------------------------------------------------------
    // The command of a menu item, as if chosen by the user.
    bool ProcessCommand(ztMenuItem* item);
    bool ProcessCommand(int id);
    void ShowMenuHelp(int id);
    virtual void DoGiveHelp(const ztString& text, bool show);
    // Update-UI for the given menu, or every menu of the menu bar.
    void DoMenuUpdates(ztMenu* menu = nullptr);
    void UpdateWindowUI(long flags = ztUPDATE_UI_NONE) override;

    void OnMenuOpen(ztMenuEvent& event);
    void OnMenuClose(ztMenuEvent& event);
    void OnMenuHighlight(ztMenuEvent& event);

protected:
    void DoGetClientSize(int* width, int* height) const override;
    void DoSetClientSize(int width, int height) override;
    // Native attachment of the menu bar.
    virtual void AttachMenuBar(ztMenuBar* menuBar);
    virtual void DetachMenuBar();

    ztMenuBar* m_frameMenuBar;
    ztStatusBar* m_frameStatusBar;
    ztToolBar* m_frameToolBar;
    int m_statusBarPane;
    // The pane's text while menu help covers it; empty when no help is
    // shown (a single NUL stands for an empty saved text).
    ztString m_oldStatusText;
    // The help text last shown, to tell whether the program has written
    // the pane since.
    ztString m_lastHelpShown;

    ztDECLARE_EVENT_TABLE();
};

#include "zt/msw/frame.h"

#endif // ZT_FRAME_H

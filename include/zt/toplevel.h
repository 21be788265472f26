// Top-level windows: the windows the window manager decorates. The base
// holds what every platform shares (the list of top-level windows, default
// size, centring, delayed destruction and exit on the last window, default
// layout); the Win32 class realises styles, show states, icons, focus
// memory, attention, transparency and full screen.
#ifndef ZT_TOPLEVEL_H
#define ZT_TOPLEVEL_H

#include "zt/containr.h"
#include "zt/iconbndl.h"
#include "zt/weakref.h"
#include "zt/window.h"

// Top-level window styles (window style word).
enum
{
    ztCAPTION = 0x20000000,
    ztSYSTEM_MENU = 0x800,
    ztCLOSE_BOX = 0x1000,
    ztMINIMIZE_BOX = 0x400,
    ztMAXIMIZE_BOX = 0x200,
    ztRESIZE_BORDER = 0x40,
    ztSTAY_ON_TOP = 0x8000,
    ztMAXIMIZE = 0x2000,
    ztICONIZE = 0x4000,
    ztMINIMIZE = ztICONIZE,
    ztTINY_CAPTION = 0x80,
    ztFRAME_NO_TASKBAR = 0x2,
    ztFRAME_TOOL_WINDOW = 0x4,
    ztFRAME_FLOAT_ON_PARENT = 0x8,
    ztFRAME_SHAPED = 0x10,
    ztDIALOG_NO_PARENT = 0x20,
    ztDEFAULT_FRAME_STYLE = 0x20401E40,
    ztDEFAULT_DIALOG_STYLE = 0x20001800
};

// Top-level extra styles.
enum
{
    // A window that must not become the parent of a modal dialog.
    ztWS_EX_TRANSIENT = 0x4,
    // Set by the dialog class: the native window comes from a dialog template.
    ztTOPLEVEL_EX_DIALOG = 0x8,
    ztFRAME_EX_METAL = 0x40,
    ztDIALOG_EX_METAL = 0x40,
    ztFRAME_EX_CONTEXTHELP = 0x80,
    ztDIALOG_EX_CONTEXTHELP = 0x80
};

// What ShowFullScreen hides.
enum
{
    ztFULLSCREEN_NOMENUBAR = 0x1,
    ztFULLSCREEN_NOTOOLBAR = 0x2,
    ztFULLSCREEN_NOSTATUSBAR = 0x4,
    ztFULLSCREEN_NOBORDER = 0x8,
    ztFULLSCREEN_NOCAPTION = 0x10,
    ztFULLSCREEN_ALL = 0x1f
};

// RequestUserAttention levels.
enum
{
    ztUSER_ATTENTION_INFO = 1,
    ztUSER_ATTENTION_ERROR = 2
};

extern ZTDLLIMPEXP const wchar_t ztFrameNameStr[];
extern ZTDLLIMPEXP const wchar_t ztDialogNameStr[];

// Top-level windows are control containers: Tab moves among their
// children, and focusing the window focuses a child.
class ZTDLLIMPEXP ztTopLevelWindowBase : public ztNavigationEnabled<ztWindow>
{
    ztDECLARE_ABSTRACT_CLASS_NO_COPY(ztTopLevelWindowBase);

public:
    ztTopLevelWindowBase();
    ~ztTopLevelWindowBase() override;

    bool IsTopLevel() const override { return true; }

    // --- title and states ---------------------------------------------------
    virtual void SetTitle(const ztString& title) { SetLabel(title); }
    virtual ztString GetTitle() const { return GetLabel(); }
    virtual void Maximize(bool maximize = true) = 0;
    virtual void Iconize(bool iconize = true) = 0;
    virtual void Restore() = 0;
    virtual bool IsMaximized() const = 0;
    virtual bool IsIconized() const = 0;
    virtual bool IsAlwaysMaximized() const { return false; }
    virtual bool ShowFullScreen(bool show, long style = ztFULLSCREEN_ALL) = 0;
    virtual bool IsFullScreen() const = 0;
    virtual bool ShowWithoutActivating() { return Show(true); }
    virtual void RequestUserAttention(int flags = ztUSER_ATTENTION_INFO) = 0;
    virtual bool EnableCloseButton(bool enable = true) = 0;

    // --- icons -------------------------------------------------------------
    void SetIcon(const ztIcon& icon) { SetIcons(ztIconBundle(icon)); }
    virtual void SetIcons(const ztIconBundle& icons) { m_icons = icons; }
    ztIcon GetIcon() const { return m_icons.GetIcon(-1); }
    const ztIconBundle& GetIcons() const { return m_icons; }

    // --- default items (weak: the buttons may go first) ---------------------
    ztWindow* SetDefaultItem(ztWindow* win)
    {
        ztWindow* old = m_winDefault;
        m_winDefault = win;
        return old;
    }
    ztWindow* GetDefaultItem() const { return m_winTmpDefault ? m_winTmpDefault : m_winDefault; }
    ztWindow* SetTmpDefaultItem(ztWindow* win)
    {
        ztWindow* old = m_winTmpDefault;
        m_winTmpDefault = win;
        return old;
    }
    ztWindow* GetTmpDefaultItem() const { return m_winTmpDefault; }

    // --- destruction and exit -----------------------------------------------
    // Schedules the deletion for the next idle step; another shown top-level
    // window makes this one disappear at once.
    bool Destroy() override;
    // Whether the application should end once this window is gone.
    virtual bool IsLastBeforeExit() const;
    // Whether this window alone keeps the application running.
    virtual bool ShouldPreventAppExit() const { return true; }

    // --- geometry -----------------------------------------------------------
    // The size a window of unspecified size gets on the primary display.
    static ztSize GetDefaultSize();
    // The default size for a display client area of that size.
    static ztSize GetDefaultSizeFor(const ztSize& displayClient);
    void SetMinSize(const ztSize& minSize) override;
    void SetMaxSize(const ztSize& maxSize) override;

    // --- events -------------------------------------------------------------
    void SendIconizeEvent(bool iconized = true);
    // Sizes the only child to the client area, or lays the sizer out.
    virtual void DoLayout();
    // Whether win is a bar of the frame (menu, tool or status bar).
    virtual bool IsOneOfBars(const ztWindow* win) const
    {
        ztUnusedVar(win);
        return false;
    }

    void OnCloseWindow(ztCloseEvent& event);
    void OnSize(ztSizeEvent& event);

protected:
    void DoCentre(int direction) override;
    // Top-level windows are placed in screen coordinates, whatever their
    // parent's client area.
    void AdjustForParentClientOrigin(int&, int&, int = 0) const override {}
    // The screen position of a top-level window is its outer corner.
    void DoGetScreenPosition(int* x, int* y) const override { DoGetPosition(x, y); }
    // The client area (screen coordinates, task bars excluded) of the
    // display showing win, or of the primary display for null.
    static ztRect GetDisplayClientArea(const ztWindow* win);

    ztIconBundle m_icons;
    ztWeakRef<ztWindow> m_winDefault;
    ztWeakRef<ztWindow> m_winTmpDefault;

    ztDECLARE_EVENT_TABLE();
};

#include "zt/msw/toplevel.h"

#endif // ZT_TOPLEVEL_H

// The Win32 top-level window: native styles, creation of frames and of
// dialogs from a memory template, show states, icons, focus memory,
// attention, transparency, full screen and the display geometry.
#include "zt/toplevel.h"

#include "zt/app.h"
#include "zt/containr.h"
#include "zt/log.h"
#include "zt/module.h"
#include "zt/validate.h"
#include "zt/msw/gdiobject.h"

#include "msw/mswmodule.h"
#include "msw/window_private.h"

#include <vector>

// While a window is hidden, Maximize, Iconize and Restore record the wanted state in m_showState,
// with m_pendingSize for the size to report, and Show turns it into a native command; once it is
// shown, the same calls go straight to the system. Create fills the base data, joins the parent
// and builds either a frame or a dialog, both with the styles of MSWGetStyle. MSWWindowProc keeps
// m_showState in step with minimizing and saves and restores the focused child around
// deactivation. ShowFullScreen stores style, rectangle and maximized state on the way in and puts
// them back on the way out.
ztIMPLEMENT_ABSTRACT_CLASS(ztTopLevelWindowMSW, ztTopLevelWindowBase);
ztIMPLEMENT_DYNAMIC_CLASS(ztTopLevelWindow, ztTopLevelWindowMSW);

namespace
{
// The owner that keeps windows without a task-bar button off the task bar.
const wchar_t kHiddenParentClass[] = L"ztTLWHiddenParent";
HWND s_hiddenParent = nullptr;
// Kept apart from s_hiddenParent so that a retry after a failed CreateWindowW does not register
// the class a second time, which would fail.
bool s_hiddenParentClassRegistered = false;

// Created on first use and then shared. Null means a failure that has been logged; MSWGetParent
// then returns no owner.
HWND HiddenParent()
{
    if (s_hiddenParent)
        return s_hiddenParent;
    HINSTANCE instance = ztMSWGetLibraryModule();
    if (!s_hiddenParentClassRegistered)
    {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = instance;
        wc.lpszClassName = kHiddenParentClass;
        if (!::RegisterClassW(&wc))
        {
            ztLogSysError(L"Failed to register window class \"%s\"", kHiddenParentClass);
            return nullptr;
        }
        s_hiddenParentClassRegistered = true;
    }
    s_hiddenParent = ::CreateWindowW(kHiddenParentClass, L"", 0, 0, 0, 0, 0, nullptr, nullptr,
                                     instance, nullptr);
    if (!s_hiddenParent)
        ztLogSysError(L"Can't create window of class %s", kHiddenParentClass);
    return s_hiddenParent;
}

class ztTLWHiddenParentModule : public ztModule
{
public:
    bool OnInit() override { return true; }
    // The window goes first, since a class cannot be unregistered while a window of it exists.
    // Both statics are reset, so a later start in the same process creates them anew.
    void OnExit() override
    {
        if (s_hiddenParent)
        {
            ::DestroyWindow(s_hiddenParent);
            s_hiddenParent = nullptr;
        }
        if (s_hiddenParentClassRegistered)
        {
            ::UnregisterClassW(kHiddenParentClass, ztMSWGetLibraryModule());
            s_hiddenParentClassRegistered = false;
        }
    }

private:
    ztDECLARE_DYNAMIC_CLASS(ztTLWHiddenParentModule);
};

INT_PTR CALLBACK DialogProcIgnoringAll(HWND, UINT, WPARAM, LPARAM)
{
    // Every message is the library's business (through the subclassed
    // window procedure), none the dialog manager's.
    return 0;
}

// Gives the work area or the full area of the monitor nearest to hwnd; a null hwnd selects the
// primary monitor. If that query fails, a work request tries the system's work area, and the
// desktop window's rectangle is the last resort.
RECT MonitorArea(HWND hwnd, bool work)
{
    HMONITOR monitor = hwnd ? ::MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST)
                            : ::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    if (monitor && ::GetMonitorInfoW(monitor, &info))
        return work ? info.rcWork : info.rcMonitor;
    RECT rc = {};
    if (work && ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rc, 0))
        return rc;
    ::GetWindowRect(::GetDesktopWindow(), &rc);
    return rc;
}

ztRect ToRect(const RECT& rc)
{
    return ztRect(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
}

// Functions of newer systems, looked up once.
template <typename Fn> Fn User32Function(const char* name)
{
    // GetModuleHandleW takes no reference, so there is nothing to free. The result is null where
    // the system lacks the function; callers keep it in a static and test it before use.
    HMODULE user32 = ::GetModuleHandleW(L"user32.dll");
    return user32 ? reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(user32, name)))
                  : nullptr;
}
} // namespace

ztIMPLEMENT_DYNAMIC_CLASS(ztTLWHiddenParentModule, ztModule);

ztRect ztTopLevelWindowBase::GetDisplayClientArea(const ztWindow* win)
{
    return ToRect(MonitorArea(win ? win->GetHWND() : nullptr, true));
}

// --- construction and creation -------------------------------------------------------

ztTopLevelWindowMSW::ztTopLevelWindowMSW()
    : m_showState(ShowState::Normal), m_fsIsShowing(false), m_fsStyle(0), m_fsOldWindowStyle(0),
      m_fsIsMaximized(false), m_menuSystem(nullptr)
{
}

ztTopLevelWindowMSW::~ztTopLevelWindowMSW()
{
    // The system menu belongs to the window and goes with it.
    m_menuSystem = nullptr;
}

bool ztTopLevelWindowMSW::Create(ztWindow* parent, int id, const ztString& title,
                                 const ztPoint& pos, const ztSize& sizeOrig, long style,
                                 const ztString& name)
{
    ztSize size = sizeOrig;
    // The base data get the defaults filled in, while the creation functions below receive
    // sizeOrig, so that they can still tell a -1 from a given size.
    const ztSize defaultSize = GetDefaultSize();
    if (size.x == -1)
        size.x = defaultSize.x;
    if (size.y == -1)
        size.y = defaultSize.y;

    if (!CreateBase(parent, id, pos, size, style, ztDefaultValidator, name))
        return false;
    if (parent)
        parent->AddChild(this);

    const bool ok = HasExtraStyle(ztTOPLEVEL_EX_DIALOG)
                        ? MSWCreateDialogFromTemplate(title, pos, sizeOrig)
                        : MSWCreateFrameWindow(title, pos, sizeOrig);
    if (!ok)
        return false;

    // The close command is greyed rather than left out: WS_SYSMENU may be there because of
    // ztSYSTEM_MENU alone.
    if (!HasFlag(ztCLOSE_BOX))
        EnableCloseButton(false);
    // Keyboard cues (underlined mnemonics, focus rectangles) start hidden,
    // as the system shows them once the keyboard is used.
    ::SendMessageW(m_hWnd, WM_CHANGEUISTATE, MAKEWPARAM(UIS_INITIALIZE, 0), 0);
    // The window is created hidden, so the requested state waits for the first Show. Maximized
    // wins when both flags are given.
    if (HasFlag(ztMAXIMIZE))
        m_showState = ShowState::Maximized;
    else if (HasFlag(ztICONIZE))
        m_showState = ShowState::Iconized;
    InheritAttributes();
    return true;
}

bool ztTopLevelWindowMSW::MSWCreateFrameWindow(const ztString& title, const ztPoint& pos,
                                               const ztSize& size)
{
    unsigned long exStyle = 0;
    const unsigned long style = MSWGetStyle(GetWindowStyleFlag(), &exStyle);
    const ztSize realSize = IsAlwaysMaximized() ? ztDefaultSize : size;
    return MSWCreate(MSWGetRegisteredClassName(), title.wc_str(), pos, realSize, style, exStyle);
}

bool ztTopLevelWindowMSW::MSWCreateDialogFromTemplate(const ztString& title, const ztPoint& pos,
                                                      const ztSize& size)
{
    // A template of no controls: the header, then empty menu, class and
    // title arrays, each a single zero word (DLGTEMPLATE in the Win32 SDK).
    struct alignas(DWORD)
    {
        DLGTEMPLATE header;
        WORD menu;
        WORD windowClass;
        WORD title;
        WORD padding;
    } tmpl = {};
    static_assert(alignof(decltype(tmpl)) >= alignof(DWORD), "templates are DWORD-aligned");

    unsigned long exStyle = 0;
    DWORD style = MSWGetStyle(GetWindowStyleFlag(), &exStyle) | WS_POPUP;
    if (HasFlag(ztCAPTION) || HasFlag(ztRESIZE_BORDER))
        style |= DS_MODALFRAME;
    tmpl.header.style = style;
    tmpl.header.dwExtendedStyle = exStyle;
    tmpl.header.cdit = 0;
    // These are dialog units. The size is replaced below in either case; the position stays when
    // the caller leaves pos.x at -1, because SWP_NOMOVE keeps it.
    tmpl.header.x = 34;
    tmpl.header.y = 22;
    tmpl.header.cx = 144;
    tmpl.header.cy = 75;

    ztWindow* parent = GetParent();
    // A parent on its way out is not used as owner, since destroying an owner destroys the windows
    // it owns.
    HWND hwndParent = parent && !parent->IsBeingDeleted() ? parent->GetHWND() : MSWGetParent();
    HWND hwnd = ::CreateDialogIndirectParamW(ztMSWGetLibraryModule(), &tmpl.header, hwndParent,
                                             DialogProcIgnoringAll, 0);
    if (!hwnd)
    {
        ztLogError(L"Can't create dialog using memory template");
        return false;
    }
    SubclassWin(hwnd);

    if (!HasExtraStyle(ztDIALOG_EX_CONTEXTHELP))
    {
        ztAppBase* app = dynamic_cast<ztAppBase*>(ztAppConsoleBase::GetInstance());
        ztWindow* top = app ? app->GetTopWindow() : nullptr;
        if (top && top->GetHWND())
        {
            const LRESULT icon = ::SendMessageW(top->GetHWND(), WM_GETICON, ICON_BIG, 0);
            if (icon)
                ::SendMessageW(hwnd, WM_SETICON, ICON_BIG, icon);
        }
    }
    ::SetWindowTextW(hwnd, title.wc_str());

    int x, y, w, h;
    MSWGetCreateWindowCoords(pos, size, x, y, w, h);
    if (x == static_cast<int>(CW_USEDEFAULT))
        ::SetWindowPos(hwnd, nullptr, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    else
        ::MoveWindow(hwnd, x, y, w, h, FALSE);
    return true;
}

void ztTopLevelWindowMSW::MSWGetCreateWindowCoords(const ztPoint& pos, const ztSize& size, int& x,
                                                   int& y, int& w, int& h) const
{
    // pos.x alone decides: (-1, 50) becomes CW_USEDEFAULT for both, while (50, -1) becomes (50,
    // 200).
    if (pos.x == -1)
    {
        // The system chooses both coordinates (it ignores y then).
        x = y = static_cast<int>(CW_USEDEFAULT);
    }
    else
    {
        x = pos.x;
        y = pos.y == -1 ? 200 : pos.y;
    }
    const ztSize def = GetDefaultSize();
    // Each size component is filled on its own, so (300, -1) gives width 300 and the default
    // height.
    if (size.x == -1)
    {
        w = def.x;
        h = size.y == -1 ? def.y : size.y;
    }
    else
    {
        w = size.x;
        h = size.y == -1 ? def.y : size.y;
    }
}

unsigned long ztTopLevelWindowMSW::MSWGetStyle(long style, unsigned long* exflags) const
{
    // 1. The common conversion without border or child bits.
    unsigned long ex = 0;
    // Borders are chosen below from the original style, so the common conversion is told there is
    // none. WS_CHILD does not fit a top-level window, and WS_VISIBLE would put it on screen before
    // Show is called.
    unsigned long msflags = ztWindow::MSWGetStyle((style & ~ztBORDER_MASK) | ztBORDER_NONE, &ex) &
                            ~(WS_CHILD | WS_VISIBLE);

    // 2. and 3. The frame around the window.
    if ((style & ztRESIZE_BORDER) && !IsAlwaysMaximized())
    {
        // The first match wins: a resizable window gets no dialog frame even if ztBORDER_RAISED is
        // set too. An always maximized window skips this branch.
        msflags |= WS_THICKFRAME;
    }
    else if (style & (ztBORDER_DOUBLE | ztBORDER_RAISED))
    {
        ex |= WS_EX_DLGMODALFRAME;
    }
    else if (!(style & ztBORDER_NONE))
    {
        msflags |= WS_BORDER;
    }
    else
    {
        // Without WS_POPUP the window would be an overlapped one, which the system gives a caption
        // and border of its own accord.
        msflags |= WS_POPUP;
    }

    // 4. The caption.
    msflags |= (style & ztCAPTION) ? WS_CAPTION : WS_POPUP;

    // 5. The buttons and the initial state.
    const bool contextHelp = HasExtraStyle(ztFRAME_EX_CONTEXTHELP);
    // Windows does not combine the context-help button with the minimize or maximize box, so
    // asking for help drops both.
    if (!contextHelp)
    {
        if (style & ztMINIMIZE_BOX)
            msflags |= WS_MINIMIZEBOX;
        if (style & ztMAXIMIZE_BOX)
            msflags |= WS_MAXIMIZEBOX;
    }
    if (style & (ztSYSTEM_MENU | ztCLOSE_BOX))
        msflags |= WS_SYSMENU;
    if (style & ztICONIZE)
        msflags |= WS_MINIMIZE;
    if (style & ztMAXIMIZE)
        msflags |= WS_MAXIMIZE;
    if (style & ztTINY_CAPTION)
        msflags |= WS_CAPTION;

    // 6. The extended style.
    if (!HasExtraStyle(ztTOPLEVEL_EX_DIALOG))
    {
        long taskbarStyle = style;
        if (style & ztFRAME_TOOL_WINDOW)
        {
            ex |= WS_EX_TOOLWINDOW;
            taskbarStyle |= ztFRAME_NO_TASKBAR;
        }
        // An owned window gets no task-bar button by default. WS_EX_APPWINDOW forces one when
        // there is a parent and nothing asked to stay off the task bar.
        if (!(taskbarStyle & ztFRAME_NO_TASKBAR) && GetParent())
            ex |= WS_EX_APPWINDOW;
    }
    if (contextHelp)
        ex |= WS_EX_CONTEXTHELP;
    if (style & ztSTAY_ON_TOP)
        ex |= WS_EX_TOPMOST;

    if (exflags)
        *exflags = ex;
    return msflags;
}

ztHWND ztTopLevelWindowMSW::MSWGetParent() const
{
    // The parent becomes the owner with ztFRAME_FLOAT_ON_PARENT, which keeps the window above it.
    // If that yields no handle, a frame that must stay off the task bar gets the hidden window; in
    // the remaining cases the result is null.
    HWND owner = nullptr;
    if (HasFlag(ztFRAME_FLOAT_ON_PARENT))
    {
        ztWindow* parent = GetParent();
        if (parent && !parent->IsBeingDeleted())
            owner = parent->GetHWND();
    }
    if (!owner && (HasFlag(ztFRAME_NO_TASKBAR) || HasFlag(ztFRAME_TOOL_WINDOW)) &&
        !HasExtraStyle(ztTOPLEVEL_EX_DIALOG))
        owner = HiddenParent();
    return owner;
}

void ztTopLevelWindowMSW::SetLabel(const ztString& label)
{
    if (m_hWnd)
        ::SetWindowTextW(m_hWnd, label.wc_str());
}

// --- show states -----------------------------------------------------------------------

void ztTopLevelWindowMSW::DoShowWindow(int nShowCmd)
{
    // The size reported while hidden was a prediction; the system's own
    // answer counts from now on.
    m_pendingSize = ztDefaultSize;
    if (m_hWnd)
        ::ShowWindow(m_hWnd, nShowCmd);
}

bool ztTopLevelWindowMSW::Show(bool show)
{
    if (!ztWindowBase::Show(show))
        return false;

    int cmd = SW_HIDE;
    if (show)
    {
        switch (m_showState)
        {
        case ShowState::Maximized:
            cmd = SW_SHOWMAXIMIZED;
            // Used once: the native window remembers being maximized, so a later hide and SW_SHOW
            // bring it back that way.
            m_showState = ShowState::Normal;
            break;
        case ShowState::Iconized:
            // m_showState stays Iconized here; WM_SIZE resets it when the window is restored.
            cmd = SW_MINIMIZE;
            break;
        case ShowState::Normal:
            // SW_SHOWNA leaves the active window alone. It is chosen for a disabled window, which
            // could take no input, and for a tool window.
            cmd = IsEnabled() && !HasFlag(ztFRAME_TOOL_WINDOW) ? SW_SHOW : SW_SHOWNA;
            break;
        }
    }
    else if (m_hWnd && ::IsIconic(m_hWnd))
    {
        // Hidden windows answer IsIconized from m_showState, and the next Show uses it to bring
        // the window back minimized.
        m_showState = ShowState::Iconized;
    }
    DoShowWindow(cmd);

    if (IsFrozen())
    {
        if (show)
            DoFreeze();
        else
            DoThaw();
    }
    return true;
}

bool ztTopLevelWindowMSW::ShowWithoutActivating()
{
    if (!ztWindowBase::Show(true))
        return false;
    DoShowWindow(SW_SHOWNA);
    return true;
}

void ztTopLevelWindowMSW::Raise()
{
    if (m_hWnd)
        ::SetForegroundWindow(m_hWnd);
}

void ztTopLevelWindowMSW::Maximize(bool maximize)
{
    if (IsShown())
    {
        DoShowWindow(maximize ? SW_SHOWMAXIMIZED : SW_RESTORE);
        return;
    }
    if (maximize)
    {
        m_showState = ShowState::Maximized;
        // Until shown, the window reports the size it will have.
        m_pendingSize = GetDisplayClientArea(this).GetSize();
    }
    else if (m_showState == ShowState::Maximized)
    {
        m_showState = ShowState::Normal;
        m_pendingSize = ztDefaultSize;
    }
}

void ztTopLevelWindowMSW::Iconize(bool iconize)
{
    if (IsShown())
    {
        DoShowWindow(iconize ? SW_MINIMIZE : SW_RESTORE);
        return;
    }
    // One pending state is kept, so this replaces an earlier Maximize, while Iconize(false) leaves
    // a pending Maximized alone.
    if (iconize)
        m_showState = ShowState::Iconized;
    else if (m_showState == ShowState::Iconized)
        m_showState = ShowState::Normal;
}

void ztTopLevelWindowMSW::Restore()
{
    if (IsShown())
    {
        DoShowWindow(SW_RESTORE);
        return;
    }
    m_showState = ShowState::Normal;
    m_pendingSize = ztDefaultSize;
}

bool ztTopLevelWindowMSW::IsIconized() const
{
    // While the window is hidden or not yet created, the answer is the recorded state; on screen
    // the system is asked.
    if (!IsShown() || !m_hWnd)
        return m_showState == ShowState::Iconized;
    return ::IsIconic(m_hWnd) != FALSE;
}

bool ztTopLevelWindowMSW::IsMaximized() const
{
    return IsAlwaysMaximized() || (m_hWnd && ::IsZoomed(m_hWnd)) ||
           m_showState == ShowState::Maximized;
}

void ztTopLevelWindowMSW::DoGetSize(int* width, int* height) const
{
    // A minimized window's own rectangle is a small one parked off the screen, so the size it
    // returns to is taken from its placement. Either pointer may be null.
    if (m_hWnd && ::IsIconic(m_hWnd))
    {
        WINDOWPLACEMENT wp = {};
        wp.length = sizeof(wp);
        if (::GetWindowPlacement(m_hWnd, &wp))
        {
            const RECT& rc = wp.rcNormalPosition;
            if (width)
                *width = rc.right - rc.left;
            if (height)
                *height = rc.bottom - rc.top;
            return;
        }
    }
    ztWindow::DoGetSize(width, height);
}

void ztTopLevelWindowMSW::DoGetPosition(int* x, int* y) const
{
    if (m_hWnd && ::IsIconic(m_hWnd))
    {
        WINDOWPLACEMENT wp = {};
        wp.length = sizeof(wp);
        if (::GetWindowPlacement(m_hWnd, &wp))
        {
            // The placement is in work-area coordinates, except for tool
            // windows, whose placement is in screen coordinates.
            POINT pt = {wp.rcNormalPosition.left, wp.rcNormalPosition.top};
            if (!HasFlag(ztFRAME_TOOL_WINDOW))
            {
                const RECT work = MonitorArea(m_hWnd, true);
                const RECT full = MonitorArea(m_hWnd, false);
                // With a task bar 40 pixels high at the top of the screen, work.top - full.top is
                // 40, so a placement y of 100 is reported as 140.
                pt.x += work.left - full.left;
                pt.y += work.top - full.top;
            }
            if (x)
                *x = pt.x;
            if (y)
                *y = pt.y;
            return;
        }
    }
    ztWindow::DoGetPosition(x, y);
}

// --- icons, system menu, attention, transparency ----------------------------------

void ztTopLevelWindowMSW::SetIcons(const ztIconBundle& icons)
{
    ztTopLevelWindowBase::SetIcons(icons);
    if (icons.IsEmpty() || !m_hWnd)
        return;
    const ztIcon small =
        icons.GetIcon(ztSize(::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON)));
    const ztIcon big =
        icons.GetIcon(ztSize(::GetSystemMetrics(SM_CXICON), ::GetSystemMetrics(SM_CYICON)));
    if (small.IsOk())
        ::SendMessageW(m_hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(ztGetHICON(small)));
    if (big.IsOk())
        ::SendMessageW(m_hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(ztGetHICON(big)));
}

void* ztTopLevelWindowMSW::MSWGetSystemMenu() const
{
    // FALSE asks for the window's own copy of the menu, which can be changed without affecting
    // other windows. It is fetched once and kept.
    if (!m_menuSystem && m_hWnd)
        m_menuSystem = ::GetSystemMenu(m_hWnd, FALSE);
    return m_menuSystem;
}

bool ztTopLevelWindowMSW::EnableCloseButton(bool enable)
{
    HMENU menu = static_cast<HMENU>(MSWGetSystemMenu());
    if (!menu)
        return false;
    if (::EnableMenuItem(menu, SC_CLOSE, MF_BYCOMMAND | (enable ? MF_ENABLED : MF_GRAYED)) == -1)
        return false;
    // The caption's button follows the menu only when the frame is redrawn.
    ::DrawMenuBar(m_hWnd);
    return true;
}

void ztTopLevelWindowMSW::RequestUserAttention(int flags)
{
    if (!m_hWnd)
        return;
    typedef BOOL(WINAPI * FlashWindowEx_t)(PFLASHWINFO);
    static const FlashWindowEx_t flashWindowEx = User32Function<FlashWindowEx_t>("FlashWindowEx");
    if (!flashWindowEx)
    {
        ::FlashWindow(m_hWnd, TRUE);
        return;
    }
    FLASHWINFO info = {};
    info.cbSize = sizeof(info);
    info.hwnd = m_hWnd;
    info.dwFlags = FLASHW_ALL;
    // An information request flashes three times and stops. Otherwise FLASHW_TIMERNOFG keeps the
    // flashing up until the window comes to the foreground, and uCount stays zero.
    if (flags & ztUSER_ATTENTION_INFO)
        info.uCount = 3;
    else
        info.dwFlags |= FLASHW_TIMERNOFG;
    flashWindowEx(&info);
}

bool ztTopLevelWindowMSW::CanSetTransparent()
{
    // Layered top-level windows exist from Windows 2000 (NT 5.0) on, the
    // oldest system the library runs on.
    return true;
}

bool ztTopLevelWindowMSW::SetTransparent(unsigned char alpha)
{
    if (!m_hWnd)
        return false;
    typedef BOOL(WINAPI * SetLayered_t)(HWND, COLORREF, BYTE, DWORD);
    static const SetLayered_t setLayered =
        User32Function<SetLayered_t>("SetLayeredWindowAttributes");
    if (!setLayered)
        return false;

    // An alpha of 255 drops the layered style altogether and repaints the window with its frame.
    // For other values the style must be set before the alpha call, which fails on a window that
    // is not layered.
    LONG_PTR ex = ::GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE);
    if (alpha == 255)
    {
        ::SetWindowLongPtrW(m_hWnd, GWL_EXSTYLE, ex & ~static_cast<LONG_PTR>(WS_EX_LAYERED));
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_FRAME);
        return true;
    }
    ::SetWindowLongPtrW(m_hWnd, GWL_EXSTYLE, ex | WS_EX_LAYERED);
    return setLayered(m_hWnd, 0, alpha, LWA_ALPHA) != FALSE;
}

// --- full screen ---------------------------------------------------------------------

bool ztTopLevelWindowMSW::ShowFullScreen(bool show, long style)
{
    // Asking for the current mode changes nothing, so a second call with show set cannot overwrite
    // the saved state with full-screen values.
    if (show == IsFullScreen() || !m_hWnd)
        return true;
    if (show)
    {
        DoHideBarsForFullScreen(style);
        m_fsStyle = style;
        m_fsIsShowing = true;
        m_fsIsMaximized = IsMaximized();
        m_fsOldSize = GetRect();
        m_fsOldWindowStyle = static_cast<long>(::GetWindowLongPtrW(m_hWnd, GWL_STYLE));

        LONG_PTR newStyle = m_fsOldWindowStyle;
        if (style & ztFULLSCREEN_NOBORDER)
            newStyle &= ~static_cast<LONG_PTR>(WS_BORDER | WS_THICKFRAME);
        // WS_CAPTION includes the WS_BORDER bit, so hiding the caption takes the thin border along
        // even without ztFULLSCREEN_NOBORDER.
        if (style & ztFULLSCREEN_NOCAPTION)
            newStyle &= ~static_cast<LONG_PTR>(WS_CAPTION | WS_SYSMENU);
        ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, newStyle);

        // The full monitor area is used, not the work area, so that the task bar is covered.
        const RECT rc = MonitorArea(m_hWnd, false);
        const bool wasHidden = !IsShown();
        // For a hidden window the base call updates the library's record, and SWP_SHOWWINDOW does
        // the native part in the same step as the resize.
        if (wasHidden)
            ztWindowBase::Show(true);
        ::SetWindowPos(m_hWnd, HWND_TOP, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                       SWP_FRAMECHANGED | (wasHidden ? SWP_SHOWWINDOW : 0));

        ztSizeEvent event(rc.right - rc.left, rc.bottom - rc.top, GetId());
        event.SetEventObject(this);
        HandleWindowEvent(event);
        return true;
    }

    m_fsIsShowing = false;
    DoShowBarsAfterFullScreen(m_fsStyle);
    // The maximized state goes first because its ShowWindow call moves the window; the saved
    // rectangle is applied last so that it stands. SWP_FRAMECHANGED there makes the restored style
    // take effect.
    Maximize(m_fsIsMaximized);
    ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, m_fsOldWindowStyle);
    ::SetWindowPos(m_hWnd, HWND_TOP, m_fsOldSize.x, m_fsOldSize.y, m_fsOldSize.width,
                   m_fsOldSize.height, SWP_FRAMECHANGED);
    return true;
}

// --- focus memory and messages -------------------------------------------------------

void ztTopLevelWindowMSW::SaveFocus()
{
    ztWindow* focus = FindFocus();
    m_winLastFocused = focus && ztGetTopLevelParent(focus) == this ? focus : nullptr;
}

void ztTopLevelWindowMSW::RestoreFocus()
{
    ztWindow* focus = FindFocus();
    if (focus && focus != this && ztGetTopLevelParent(focus) == this)
        return; // already on a child
    // The weak reference reads null once the remembered child is destroyed,
    // wherever it had been moved meanwhile.
    ztWindow* target = m_winLastFocused;
    // A child moved to another top-level window is still alive, but focusing it would activate
    // that other window.
    if (target && ztGetTopLevelParent(target) != this)
        target = nullptr;
    if (target)
    {
        target->SetFocus();
        return;
    }
    // The child-focus rule of containers: the first child that takes it.
    ztWindow* last = nullptr;
    // When no child takes the focus, the window itself gets it, so keys still reach it.
    if (!ztSetFocusToChild(this, &last))
        SetFocus();
}

ztLRESULT ztTopLevelWindowMSW::MSWWindowProc(ztUINT message, ztWPARAM wParam, ztLPARAM lParam)
{
    // During destruction the handling below is skipped, so no close event or focus change starts
    // from a window that is going away.
    if (m_isBeingDeleted)
        return ztWindow::MSWWindowProc(message, wParam, lParam);

    switch (message)
    {
    case WM_CLOSE:
        // Closing goes through the close event (which may veto it), never
        // the system's default destruction.
        Close();
        return 0;

    case WM_ACTIVATE:
    {
        const WORD state = LOWORD(wParam);
        const bool minimized = HIWORD(wParam) != 0;
        if (state == WA_INACTIVE)
        {
            // When minimizing, the focus was saved at SC_MINIMIZE; by now it may have left the
            // child, and saving again would overwrite it.
            if (!minimized && !IsIconized())
                SaveFocus();
            return ztWindow::MSWWindowProc(message, wParam, lParam);
        }
        // Activation: the event, then the remembered focus. The system's
        // default would focus the window itself over its children.
        ztLRESULT rc = 0;
        MSWHandleMessage(&rc, message, wParam, lParam);
        if (!minimized)
            RestoreFocus();
        return 0;
    }

    case WM_SYSCOMMAND:
    {
        // The system uses the low four bits for itself, so 0xF022 must compare equal to
        // SC_MINIMIZE, which is 0xF020.
        const UINT command = static_cast<UINT>(wParam & 0xFFF0);
        // System commands start at 0xF000, so smaller values are the program's items. An unhandled
        // one goes on to the default processing.
        if (wParam < 0xF000)
        {
            // Items the program added to the system menu.
            ztCommandEvent event(ztEVT_COMMAND_MENU_SELECTED, static_cast<int>(wParam));
            event.SetEventObject(this);
            if (HandleWindowEvent(event))
                return 0;
        }
        // Saved before the system minimizes the window and the child loses the focus; RestoreFocus
        // runs after the default processing, once the window is back.
        if (command == SC_MINIMIZE)
            SaveFocus();
        const ztLRESULT rc = ztWindow::MSWWindowProc(message, wParam, lParam);
        if (command == SC_RESTORE)
            RestoreFocus();
        return rc;
    }

    case WM_SIZE:
        if (wParam == SIZE_MINIMIZED)
        {
            m_showState = ShowState::Iconized;
        }
        else if ((wParam == SIZE_RESTORED || wParam == SIZE_MAXIMIZED) &&
                 m_showState == ShowState::Iconized && IsShown())
        {
            // Reached when a shown window leaves the iconized state, so ordinary resizing sends no
            // event and a hidden window keeps its pending state for Show.
            m_showState = ShowState::Normal;
            SendIconizeEvent(false);
        }
        break;
    }
    return ztWindow::MSWWindowProc(message, wParam, lParam);
}

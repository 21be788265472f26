// The Win32 window: window classes, creation and destruction, subclassing,
// the handle map, and the simple platform operations of the window base.
#include "zt/window.h"

#include "zt/app.h"
#include "zt/input.h"
#include "zt/log.h"
#include "zt/menu.h"
#include "zt/module.h"
#include "zt/validate.h"
#include "zt/msw/gdiobject.h"

#include "msw/window_private.h"
#include "zt/msw/keyboard.h"

#include "msw/mswmodule.h"
#include "private/gdidata.h"
#include "private/windowplatform.h"

#include <unordered_map>
#include <vector>

// Ties library windows to native handles and carries out their basic operations through Win32.
// Create runs through MSWCreate to SubclassWin, which stores the handle in m_hWnd, enters it in
// the handle map and installs the library's window procedure; AssociateHandle joins that path with
// a handle made elsewhere. Lookups use the map to get from a system handle back to its object, and
// UnsubclassWin undoes the tie before the native window goes. Window classes are registered on
// first use and kept in a list until the module shuts down. Operations on the native window check
// m_hWnd first, as an object can exist without one.
ztIMPLEMENT_DYNAMIC_CLASS(ztWindow, ztWindowBase);

// Set just while MSWCreate runs and null otherwise. It bridges the time in which the handle exists
// but the map has no entry for it yet.
ztWindow* gs_ztWinBeingCreated = nullptr;

// --- the handle map --------------------------------------------------------------

namespace
{
// A function-local static is built at first use, so the map is ready whatever the order of static
// initialisation. With at least 1031 buckets and a load factor of 0.85, some 876 windows fit
// before the first rehash.
std::unordered_map<HWND, ztWindow*>& HandleMap()
{
    static std::unordered_map<HWND, ztWindow*> map = []
    {
        std::unordered_map<HWND, ztWindow*> m(1031);
        m.max_load_factor(0.85f);
        return m;
    }();
    return map;
}
} // namespace

// Looks for exactly this handle, without trying parents. It uses find because operator[] would add
// a null entry for each unknown handle.
ztWindow* ztFindWinFromHandle(ztHWND hwnd)
{
    auto& map = HandleMap();
    auto it = map.find(hwnd);
    return it == map.end() ? nullptr : it->second;
}

void ztAssociateWinWithHandle(ztHWND hwnd, ztWindow* win)
{
    if (!hwnd)
        return;
    // A handle already in the map gets the new owner, with no warning.
    HandleMap()[hwnd] = win;
}

// Removes at most one entry. The fast path needs the window's handle, so UnsubclassWin calls this
// before it clears m_hWnd. The scan covers a window without a handle, or one whose handle is
// mapped to another object.
void ztRemoveHandleAssociation(ztWindow* win)
{
    auto& map = HandleMap();
    // The window's own handle is the usual key: no scan of the whole map.
    if (HWND hwnd = win ? win->GetHWND() : nullptr)
    {
        auto it = map.find(hwnd);
        if (it != map.end() && it->second == win)
        {
            map.erase(it);
            return;
        }
    }
    for (auto it = map.begin(); it != map.end(); ++it)
    {
        if (it->second == win)
        {
            map.erase(it);
            return;
        }
    }
}

ztWindow* ztGetWindowFromHWND(ztHWND hwnd)
{
    if (!hwnd)
        return nullptr;
    if (ztWindow* win = ztFindWinFromHandle(hwnd))
        return win;
    // A part of a composite control that is a sibling of the control (the
    // buttons of a radio box, the text of a spin control) belongs to the
    // control that claims it, not to the common parent.
    if (ztWindow* parent = ztFindWinFromHandle(::GetParent(hwnd)))
    {
        for (auto* node = parent->GetChildren().GetFirst(); node; node = node->GetNext())
        {
            if (node->GetData()->ContainsHWND(hwnd))
                return node->GetData();
        }
    }
    while (hwnd)
    {
        if (ztWindow* win = ztFindWinFromHandle(hwnd))
            return win;
        if (::GetWindow(hwnd, GW_OWNER))
            return nullptr;
        hwnd = ::GetParent(hwnd);
    }
    return nullptr;
}

ztWindow* ztGetActiveWindow()
{
    return ztFindWinFromHandle(::GetActiveWindow());
}

ztWindow* ztWindowBase::DoFindFocus()
{
    // The focus is often in a native part of a control, so this climbs the parents, whereas the
    // active window and the capture are looked up by exact handle.
    return ztGetWindowFromHWND(::GetFocus());
}

ztWindow* ztWindowBase::DoGetCapture()
{
    return ztFindWinFromHandle(::GetCapture());
}

// --- window classes ------------------------------------------------------------

namespace
{
struct RegisteredClass
{
    ztString name;
    ztString nameNR;
};

std::vector<RegisteredClass>& RegisteredClasses()
{
    static std::vector<RegisteredClass> classes;
    return classes;
}

// Unregisters the classes when the library shuts down.
class ztWindowClassesModule : public ztModule
{
public:
    // Nothing is registered at start: GetRegisteredClassName does that when a class is first asked
    // for.
    bool OnInit() override { return true; }
    void OnExit() override { ztWindow::UnregisterWindowClasses(); }

private:
    ztDECLARE_DYNAMIC_CLASS(ztWindowClassesModule);
};
} // namespace

ztIMPLEMENT_DYNAMIC_CLASS(ztWindowClassesModule, ztModule);

// Returns the plain class name and registers it with its "NR" twin if needed. The name is the sole
// key, so the brush and styles count only at the first registration. A null result means that
// registration failed.
const wchar_t* ztWindow::GetRegisteredClassName(const wchar_t* name, int bgBrushCol,
                                                int extraStyles)
{
    ztCHECK(name, nullptr);
    for (const RegisteredClass& rc : RegisteredClasses())
    {
        if (rc.name == name)
            return rc.name.wc_str();
    }

    const ztString plain(name);
    const ztString nr = plain + L"NR";
    HINSTANCE instance = ztMSWGetLibraryModule();

    WNDCLASSW wc = {};
    wc.lpfnWndProc = reinterpret_cast<WNDPROC>(&ztWndProc);
    wc.hInstance = instance;
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    // Win32 accepts a system colour index plus one in place of a brush handle. The one is added
    // because index 0 would otherwise look like no brush at all.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(bgBrushCol + 1));
    wc.style = static_cast<UINT>(extraStyles) | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpszClassName = plain.wc_str();
    if (!::RegisterClassW(&wc))
    {
        ztLogSysError(L"Failed to register window class \"%s\"", plain);
        return nullptr;
    }

    // The twin without CS_HREDRAW | CS_VREDRAW: the system then does not
    // invalidate the whole window on every resize.
    wc.style &= ~(CS_HREDRAW | CS_VREDRAW);
    wc.lpszClassName = nr.wc_str();
    // Both classes exist or neither does. If the twin fails, the plain one is taken back, so a
    // later call doesn't stumble over a class that is registered but missing from the list.
    if (!::RegisterClassW(&wc))
    {
        ztLogSysError(L"Failed to register window class \"%s\"", nr);
        ::UnregisterClassW(plain.wc_str(), instance);
        return nullptr;
    }

    RegisteredClasses().push_back(RegisteredClass{plain, nr});
    return RegisteredClasses().back().name.wc_str();
}

bool ztWindow::IsRegisteredClassName(const ztString& name)
{
    for (const RegisteredClass& rc : RegisteredClasses())
    {
        if (rc.name == name || rc.nameNR == name)
            return true;
    }
    return false;
}

// The system refuses to unregister a class that still has windows, so this belongs after their
// destruction. Clearing the list lets a later request register the classes anew.
void ztWindow::UnregisterWindowClasses()
{
    HINSTANCE instance = ztMSWGetLibraryModule();
    for (const RegisteredClass& rc : RegisteredClasses())
    {
        ::UnregisterClassW(rc.name.wc_str(), instance);
        ::UnregisterClassW(rc.nameNR.wc_str(), instance);
    }
    RegisteredClasses().clear();
}

const wchar_t* ztWindow::MSWGetRegisteredClassName()
{
    return GetRegisteredClassName(L"ztWindow", COLOR_BTNFACE);
}

// --- construction and creation -------------------------------------------------------

ztWindow::ztWindow()
    : m_hWnd(nullptr), m_oldWndProc(nullptr), m_mouseInWindow(false), m_lastKeydownProcessed(false),
      m_xThumbSize(0), m_yThumbSize(0), m_hDWP(nullptr), m_pendingPosition(-1, -1),
      m_pendingSize(-1, -1)
{
}

ztWindow::ztWindow(ztWindow* parent, int winid, const ztPoint& pos, const ztSize& size, long style,
                   const ztString& name)
    : ztWindow()
{
    // The result of Create is dropped here. A caller that has to know about failure uses the
    // default constructor and calls Create itself.
    Create(parent, winid, pos, size, style, name);
}

bool ztWindow::Create(ztWindow* parent, int winid, const ztPoint& pos, const ztSize& size,
                      long style, const ztString& name)
{
    // A plain window always has a parent; top-level windows have their own
    // creation.
    ztCHECK(parent, false);
    if (!CreateBase(parent, winid, pos, size, style, ztDefaultValidator, name))
        return false;
    parent->AddChild(this);

    unsigned long exStyle = 0;
    unsigned long nativeStyle = MSWGetStyle(GetWindowStyleFlag(), &exStyle);
    // The native window starts with the same visibility as the library's own flag, so no separate
    // ShowWindow call is needed.
    if (IsShown())
        nativeStyle |= WS_VISIBLE;
    if (!MSWCreate(MSWGetRegisteredClassName(), nullptr, pos, size, nativeStyle, exStyle))
        return false;
    InheritAttributes();
    return true;
}

// A coordinate of -1 means default: position (-1, 30) with size (100, -1) becomes x 0, y 30, width
// 100, height 20. The parent's client origin is then applied to the position, including a
// defaulted one.
void ztWindow::MSWGetCreateWindowCoords(const ztPoint& pos, const ztSize& size, int& x, int& y,
                                        int& w, int& h) const
{
    x = pos.x == -1 ? 0 : pos.x;
    y = pos.y == -1 ? 0 : pos.y;
    AdjustForParentClientOrigin(x, y);
    w = size.x == -1 ? 20 : size.x;
    h = size.y == -1 ? 20 : size.y;
}

ztHWND ztWindow::MSWGetParent() const
{
    return m_parent ? m_parent->GetHWND() : nullptr;
}

bool ztWindow::MSWCreate(const wchar_t* className, const wchar_t* title, const ztPoint& pos,
                         const ztSize& size, unsigned long style, unsigned long exStyle)
{
    // A window that already has its handle counts as created, so no second native window is made.
    if (m_hWnd)
        return true;
    ztCHECK(className, false);

    int x, y, w, h;
    MSWGetCreateWindowCoords(pos, size, x, y, w, h);
    // For a child window the menu parameter of CreateWindowExW carries the control id. For other
    // windows it would be taken as a real menu handle, so it stays null.
    const HMENU controlId =
        (style & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<INT_PTR>(GetId())) : nullptr;
    ztString realClass(className);
    // Picks the twin class, such as "ztWindowNR" for "ztWindow". Without ztFULL_REPAINT_ON_RESIZE,
    // the class passed in must therefore have a registered twin, or the creation fails.
    if (!HasFlag(ztFULL_REPAINT_ON_RESIZE))
        realClass += L"NR";

    // The first messages (WM_NCCREATE, WM_CREATE...) arrive before
    // CreateWindowExW returns: the window procedure adopts the handle.
    struct BeingCreated
    {
        // The destructor resets the global on each way out, including the failed creation below.
        explicit BeingCreated(ztWindow* win) { gs_ztWinBeingCreated = win; }
        ~BeingCreated() { gs_ztWinBeingCreated = nullptr; }
    } beingCreated(this);

    HWND hwnd =
        ::CreateWindowExW(exStyle, realClass.wc_str(), title ? title : m_windowName.wc_str(), style,
                          x, y, w, h, MSWGetParent(), controlId, ztMSWGetLibraryModule(), nullptr);
    if (!hwnd)
    {
        ztLogSysError(L"Can't create window of class %s", realClass);
        return false;
    }
    SubclassWin(hwnd);
    return true;
}

void ztWindow::SubclassWin(ztHWND hwnd)
{
    if (!::IsWindow(hwnd))
        return;
    m_hWnd = hwnd;
    ztAssociateWinWithHandle(hwnd, this);

    // Pointer-sized storage: a window procedure does not fit 32 bits.
    const LONG_PTR current = ::GetWindowLongPtrW(hwnd, GWLP_WNDPROC);
    // A window of a library class has the right procedure from the start. A null m_oldWndProc
    // records that, and UnsubclassWin then has nothing to restore.
    if (current == reinterpret_cast<LONG_PTR>(&ztWndProc))
    {
        m_oldWndProc = nullptr;
    }
    else
    {
        m_oldWndProc = reinterpret_cast<void*>(
            ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ztWndProc)));
    }

    // Sent last, so that handlers find the handle stored, mapped and subclassed. Adopted handles
    // raise it as well, since they pass through here too.
    ztWindowCreateEvent event;
    event.SetId(GetId());
    event.SetEventObject(this);
    HandleWindowEvent(event);
}

void ztWindow::UnsubclassWin()
{
    HWND hwnd = m_hWnd;
    if (!hwnd)
        return;
    ztRemoveHandleAssociation(this);
    m_hWnd = nullptr;
    // The old procedure goes back only if there was one and the native window still exists. The
    // local copy of the handle is needed because m_hWnd is already null here.
    if (m_oldWndProc && ::IsWindow(hwnd))
    {
        const LONG_PTR current = ::GetWindowLongPtrW(hwnd, GWLP_WNDPROC);
        if (current != reinterpret_cast<LONG_PTR>(m_oldWndProc))
            ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_oldWndProc));
    }
    m_oldWndProc = nullptr;
}

// A previous native window is detached before it is destroyed, so its last messages no longer find
// this object through the map. If the new handle is not a window, SubclassWin returns early and
// the object is left without a handle.
void ztWindow::AssociateHandle(void* handle)
{
    if (m_hWnd)
    {
        HWND old = m_hWnd;
        UnsubclassWin();
        ::DestroyWindow(old);
    }
    SubclassWin(static_cast<HWND>(handle));
}

void ztWindow::DissociateHandle()
{
    // The native window lives on with its former procedure. Destroying it is then up to whoever
    // holds the handle.
    UnsubclassWin();
}

ztWindow::~ztWindow()
{
    SendDestroyEvent();
    ztWindowCaptureForget(this);
    DestroyChildren();
    // The native tool goes while the handle is still valid.
    DoSetToolTip(nullptr);
    // A window made later at the same address must not inherit the hook.
    MSWSetEraseBgHook(nullptr);

    if (m_hWnd)
    {
        // Out of the map before the native destruction: messages sent while
        // DestroyWindow runs get default processing, never this
        // half-destroyed object.
        HWND hwnd = m_hWnd;
        MSWDestroyWindow();
        UnsubclassWin();
        ::DestroyWindow(hwnd);
    }
}

// --- native styles ------------------------------------------------------------------

namespace
{
bool gs_noClipChildren = false;
} // namespace

void ztMSWSetNoClipChildren(bool noClipChildren)
{
    gs_noClipChildren = noClipChildren;
}

unsigned long ztWindow::MSWGetStyle(long flags, unsigned long* exStyle) const
{
    unsigned long style = WS_CHILD;
    if (!gs_noClipChildren || (flags & ztCLIP_CHILDREN))
        style |= WS_CLIPCHILDREN;
    unsigned long ex = 0;
    if (flags & ztVSCROLL)
        style |= WS_VSCROLL;
    if (flags & ztHSCROLL)
        style |= WS_HSCROLL;
    if (flags & ztTRANSPARENT_WINDOW)
        ex |= WS_EX_TRANSPARENT;

    switch (TranslateBorder(GetBorder(flags)))
    {
    case ztBORDER_SIMPLE:
        style |= WS_BORDER;
        break;
    case ztBORDER_RAISED:
        ex |= WS_EX_DLGMODALFRAME;
        break;
    case ztBORDER_SUNKEN:
        style &= ~WS_BORDER;
        ex |= WS_EX_CLIENTEDGE;
        break;
    case ztBORDER_STATIC:
        ex |= WS_EX_STATICEDGE;
        break;
    default:
        break;
    }

    if ((flags & ztTAB_TRAVERSAL) && !IsTopLevel())
        ex |= WS_EX_CONTROLPARENT;
    if (exStyle)
        *exStyle = ex;
    return style;
}

void ztWindow::MSWUpdateStyle(long oldStyle, long oldExStyle)
{
    ztUnusedVar(oldExStyle);
    if (!m_hWnd)
        return;
    unsigned long oldEx = 0, newEx = 0;
    const unsigned long oldNative = MSWGetStyle(oldStyle, &oldEx);
    const unsigned long newNative = MSWGetStyle(GetWindowStyleFlag(), &newEx);

    const LONG_PTR current = ::GetWindowLongPtrW(m_hWnd, GWL_STYLE);
    // Only bits that the old flags produced are replaced. When ztVSCROLL is dropped, WS_VSCROLL
    // goes, while bits such as WS_VISIBLE or WS_DISABLED, set by other calls, remain.
    const LONG_PTR style = (current & ~static_cast<LONG_PTR>(oldNative)) | newNative;
    if (style != current)
        ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, style);

    const LONG_PTR currentEx = ::GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE);
    const LONG_PTR styleEx = (currentEx & ~static_cast<LONG_PTR>(oldEx)) | newEx;
    if (styleEx != currentEx)
        ::SetWindowLongPtrW(m_hWnd, GWL_EXSTYLE, styleEx);

    if (((style ^ current) & 0xcf0000) || styleEx != currentEx)
    {
        ::SetWindowPos(m_hWnd, (styleEx & WS_EX_TOPMOST) ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0,
                       0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

void ztWindow::SetWindowStyleFlag(long style)
{
    // The old flags are read before the base class overwrites them, since MSWUpdateStyle needs
    // them to know which native bits to clear.
    const long old = GetWindowStyleFlag();
    ztWindowBase::SetWindowStyleFlag(style);
    if (style != old)
        MSWUpdateStyle(old, GetExtraStyle());
}

void ztWindow::SetExtraStyle(long exStyle)
{
    const long old = GetExtraStyle();
    ztWindowBase::SetExtraStyle(exStyle);
    if (exStyle != old)
        MSWUpdateStyle(GetWindowStyleFlag(), old);
}

bool ztWindow::IsDoubleBuffered() const
{
    // A composited ancestor paints its descendants through its buffer too, so one hit on the way
    // up is enough. The walk includes the top-level window and ends there.
    for (const ztWindow* win = this; win; win = win->GetParent())
    {
        if (win->m_hWnd && (::GetWindowLongPtrW(win->m_hWnd, GWL_EXSTYLE) & WS_EX_COMPOSITED))
            return true;
        if (win->IsTopLevel())
            break;
    }
    return false;
}

// Changes this window's own bit and no other. IsDoubleBuffered can still return true after
// switching it off, if an ancestor is composited.
void ztWindow::SetDoubleBuffered(bool on)
{
    if (!m_hWnd)
        return;
    LONG_PTR ex = ::GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE);
    ex = on ? (ex | WS_EX_COMPOSITED) : (ex & ~static_cast<LONG_PTR>(WS_EX_COMPOSITED));
    ::SetWindowLongPtrW(m_hWnd, GWL_EXSTYLE, ex);
}

bool ztWindow::Reparent(ztWindowBase* newParent)
{
    if (!ztWindowBase::Reparent(newParent))
        return false;
    if (m_hWnd)
    {
        ztWindow* parent = static_cast<ztWindow*>(newParent);
        ::SetParent(m_hWnd, parent ? parent->GetHWND() : nullptr);
        // Keyboard navigation reaches this window's children only if the containers above carry
        // the bit as well, so it is added to each one below the top-level window. The former
        // parents keep theirs.
        if (::GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE) & WS_EX_CONTROLPARENT)
        {
            for (ztWindow* win = parent; win && !win->IsTopLevel(); win = win->GetParent())
            {
                if (HWND h = win->GetHWND())
                    ::SetWindowLongPtrW(h, GWL_EXSTYLE,
                                        ::GetWindowLongPtrW(h, GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
            }
        }
    }
    return true;
}

// --- label, z-order, visibility, focus --------------------------------------------

void ztWindow::SetLabel(const ztString& label)
{
    if (m_hWnd)
        ::SetWindowTextW(m_hWnd, label.wc_str());
}

ztString ztWindow::GetLabel() const
{
    if (!m_hWnd)
        return ztString();
    const int length = ::GetWindowTextLengthW(m_hWnd);
    if (length <= 0)
        return ztString();
    // One extra element holds the terminator. The system may report a length greater than the text
    // really has, so the string is built from the number of characters actually copied.
    std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1);
    const int got = ::GetWindowTextW(m_hWnd, buffer.data(), length + 1);
    return ztString(buffer.data(), static_cast<size_t>(got > 0 ? got : 0));
}

void ztWindow::Raise()
{
    if (m_hWnd)
        ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void ztWindow::Lower()
{
    // Unlike Raise, this passes SWP_NOACTIVATE, so sending a window to the back doesn't give it
    // the activation.
    if (m_hWnd)
        ::SetWindowPos(m_hWnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

bool ztWindow::Show(bool show)
{
    if (!ztWindowBase::Show(show))
        return false;
    if (!m_hWnd)
        return true;
    // Redrawing is only ever disabled on shown windows. A frozen window
    // that is hidden gets redrawing back first: re-enabling it later, while
    // hidden, would set WS_VISIBLE again, and a Thaw while hidden must not
    // leave it disabled for good.
    if (!show && IsFrozen())
        ::SendMessageW(m_hWnd, WM_SETREDRAW, TRUE, 0);
    ::ShowWindow(m_hWnd, show ? SW_SHOW : SW_HIDE);
    if (show && IsFrozen())
        DoFreeze();
    return true;
}

void ztWindow::SetFocus()
{
    // A failing SetFocus (a window of another thread...) is ignored.
    if (m_hWnd)
        ::SetFocus(m_hWnd);
}

void ztWindow::DoEnable(bool enable)
{
    if (m_hWnd)
        ::EnableWindow(m_hWnd, enable);
}

void ztWindow::DoFreeze()
{
    // The shown test matters because WM_SETREDRAW works through the window's visible state, and
    // turning redraw on for a hidden window could make it count as visible.
    if (m_hWnd && IsShown())
        ::SendMessageW(m_hWnd, WM_SETREDRAW, FALSE, 0);
}

void ztWindow::DoThaw()
{
    if (m_hWnd && IsShown())
    {
        ::SendMessageW(m_hWnd, WM_SETREDRAW, TRUE, 0);
        // Nothing was painted while redraw was off, so the whole window has to be invalidated for
        // the missed changes to appear.
        Refresh(true);
    }
}

void ztWindow::WarpPointer(int x, int y)
{
    if (!m_hWnd)
        return;
    POINT pt = {x, y};
    ::ClientToScreen(m_hWnd, &pt);
    ::SetCursorPos(pt.x, pt.y);
}

void ztWindow::DoCaptureMouse()
{
    if (m_hWnd)
        ::SetCapture(m_hWnd);
}

// The capture belongs to the thread rather than to one handle, so m_hWnd plays no part here.
void ztWindow::DoReleaseMouse()
{
    ::ReleaseCapture();
}

// Either pointer may be null: it is then read as 0 and not written back. Without a native window
// the values come back unchanged.
void ztWindow::DoClientToScreen(int* x, int* y) const
{
    POINT pt = {x ? *x : 0, y ? *y : 0};
    if (m_hWnd)
        ::ClientToScreen(m_hWnd, &pt);
    if (x)
        *x = pt.x;
    if (y)
        *y = pt.y;
}

void ztWindow::DoScreenToClient(int* x, int* y) const
{
    POINT pt = {x ? *x : 0, y ? *y : 0};
    if (m_hWnd)
        ::ScreenToClient(m_hWnd, &pt);
    if (x)
        *x = pt.x;
    if (y)
        *y = pt.y;
}

bool ztWindow::DoPopupMenu(ztMenu* menu, int x, int y)
{
    ztCHECK(menu && m_hWnd && menu->GetHMenu(), false);

    // The commands of the menu go to this window while it is shown.
    struct InvokedBy
    {
        InvokedBy(ztMenu* m, ztWindow* win) : menu(m), previous(m->GetInvokingWindow())
        {
            menu->SetInvokingWindow(win);
        }
        ~InvokedBy() { menu->SetInvokingWindow(previous); }
        ztMenu* menu;
        ztWindow* previous;
    } invokedBy(menu, this);

    menu->UpdateUI();

    POINT pt;
    if (x == -1 && y == -1)
    {
        const ztPoint mouse = ztGetMousePosition();
        pt = POINT{mouse.x, mouse.y};
    }
    else
    {
        pt = POINT{x, y};
        ::ClientToScreen(m_hWnd, &pt);
    }

    // TPM_RECURSE lets a popup open from inside another menu's handling
    // (every 64-bit Windows has it).
    ::TrackPopupMenu(static_cast<HMENU>(menu->GetHMenu()), TPM_RIGHTBUTTON | TPM_RECURSE, pt.x,
                     pt.y, 0, m_hWnd, nullptr);

    // The choice arrives as a posted WM_COMMAND: handle it now, so that it
    // is done before PopupMenu returns and while the menu is still current.
    MSG msg;
    while (::PeekMessageW(&msg, m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE))
    {
        // The quit request is handed out whatever the filter: it goes back
        // for the loop.
        if (msg.message == WM_QUIT)
        {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        ::DispatchMessageW(&msg);
    }
    return true;
}

// --- cursor, font and text metrics ---------------------------------------------------

bool ztWindow::SetCursor(const ztCursor& cursor)
{
    if (!ztWindowBase::SetCursor(cursor))
        return false;
    // Shown at once, not only at the next WM_SETCURSOR.
    ztMSWApplyWindowCursor(this);
    return true;
}

bool ztWindow::SetFont(const ztFont& font)
{
    if (!ztWindowBase::SetFont(font))
        return false;
    if (m_hWnd)
    {
        // The control receives what GetFont returns after the base class took the change, rather
        // than the argument itself. The TRUE in the message asks for an immediate redraw.
        const ztFont effective = GetFont();
        ::SendMessageW(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(ztGetHFONT(effective)), TRUE);
    }
    return true;
}

namespace
{
// A screen device context with the window's font selected, for measuring.
class MeasuringDC
{
public:
    // Holds the context for the length of one measurement. Without a valid font nothing is
    // selected, and the context's default font is measured.
    MeasuringDC(HWND hwnd, const ztFont& font) : m_hwnd(hwnd), m_dc(::GetDC(hwnd)), m_old(nullptr)
    {
        HFONT hfont = font.IsOk() ? ztGetHFONT(font) : nullptr;
        if (m_dc && hfont)
            m_old = ::SelectObject(m_dc, hfont);
    }
    ~MeasuringDC()
    {
        if (!m_dc)
            return;
        // The former font is selected again before the release, so the context doesn't go back to
        // the system with the window's font still in it.
        if (m_old)
            ::SelectObject(m_dc, m_old);
        ::ReleaseDC(m_hwnd, m_dc);
    }
    HDC Get() const { return m_dc; }

private:
    HWND m_hwnd;
    HDC m_dc;
    HGDIOBJ m_old;
};
} // namespace

int ztWindow::GetCharHeight() const
{
    MeasuringDC dc(m_hWnd, GetFont());
    TEXTMETRICW tm = {};
    if (!dc.Get() || !::GetTextMetricsW(dc.Get(), &tm))
        return 0;
    return tm.tmHeight;
}

int ztWindow::GetCharWidth() const
{
    MeasuringDC dc(m_hWnd, GetFont());
    TEXTMETRICW tm = {};
    if (!dc.Get() || !::GetTextMetricsW(dc.Get(), &tm))
        return 0;
    // The average width is raised by one pixel: a font with tmAveCharWidth 6 gives 7. A failed
    // measurement gives 0, not 1.
    return tm.tmAveCharWidth + 1;
}

void ztWindow::DoGetTextExtent(const ztString& string, int* x, int* y, int* descent,
                               int* externalLeading, const ztFont* font) const
{
    // A valid font argument takes precedence over the window's own. If there is no device context,
    // the zeroed structures make every requested output 0. The text is measured as one line, as
    // GetTextExtentPoint32W doesn't break at newlines.
    MeasuringDC dc(m_hWnd, font && font->IsOk() ? *font : GetFont());
    SIZE size = {0, 0};
    TEXTMETRICW tm = {};
    if (dc.Get())
    {
        ::GetTextExtentPoint32W(dc.Get(), string.wc_str(), static_cast<int>(string.length()),
                                &size);
        ::GetTextMetricsW(dc.Get(), &tm);
    }
    if (x)
        *x = size.cx;
    if (y)
        *y = size.cy;
    if (descent)
        *descent = tm.tmDescent;
    if (externalLeading)
        *externalLeading = tm.tmExternalLeading;
}

// --- the system's defaults for the window base ---------------------------------------------

ztVisualAttributes ztPlatformDefaultWindowAttributes()
{
    ztVisualAttributes attrs;
    attrs.font = ztMSWGetDefaultGUIFont();
    const COLORREF fg = ::GetSysColor(COLOR_WINDOWTEXT);
    // This is the same system colour as the class brush in MSWGetRegisteredClassName, so the
    // reported background matches what the system erases with.
    const COLORREF bg = ::GetSysColor(COLOR_BTNFACE);
    attrs.colFg = ztColour(GetRValue(fg), GetGValue(fg), GetBValue(fg));
    attrs.colBg = ztColour(GetRValue(bg), GetGValue(bg), GetBValue(bg));
    return attrs;
}

int ztPlatformWindowMetric(ztWindowMetric metric)
{
    // The enum value is used directly as the index, so the table has to keep the order of
    // ztWindowMetric, and a new metric needs an entry at the matching place.
    static const int kIndex[] = {SM_CXBORDER, SM_CYBORDER, SM_CXEDGE, SM_CYEDGE};
    const int value = ::GetSystemMetrics(kIndex[static_cast<int>(metric)]);
    // GetSystemMetrics returns 0 on failure, so zero is reported as -1, which can't be mistaken
    // for a real width.
    return value > 0 ? value : -1;
}

// Painting and background erasing: WM_PAINT with its BeginPaint/EndPaint
// pair, WM_ERASEBKGND by background style, and the brushes windows offer
// their children.
#include "zt/window.h"

#include "zt/msw/dcclient.h"
#include "zt/msw/gdiobject.h"
#include "zt/stockgdi.h"

#include "msw/window_private.h"

#include <memory>
#include <set>

namespace
{
// The paint state of the window being painted (paints do not nest for one
// window, but a handler may make another window paint synchronously).
struct PaintRecord
{
    const ztWindow* win;
    HDC hdc;
    RECT update;
    HRGN region; // the update region, when it could be read
    PaintRecord* outer;
};

PaintRecord* gs_painting = nullptr;

// The temporary context of an erase event over the handle of
// WM_ERASEBKGND: sized to the client area, with the window's attributes,
// and the handle's own state given back afterwards.
class ztEraseDCImpl : public ztMSWDCImpl
{
public:
    ztEraseDCImpl(ztDC* owner, ztWindow* window, HDC hdc)
        : ztMSWDCImpl(owner, hdc), m_savedState(hdc ? ::SaveDC(hdc) : 0)
    {
        m_window = window;
        InitHandle();
    }
    ~ztEraseDCImpl() override
    {
        if (!m_hDC)
            return;
        SelectOldObjects(m_hDC);
        if (m_savedState)
            ::RestoreDC(m_hDC, m_savedState);
        // The system owns the handle.
        m_hDC = nullptr;
    }
    void DoGetSize(int* width, int* height) const override
    {
        const ztSize size = m_window->GetClientSize();
        if (width)
            *width = size.x;
        if (height)
            *height = size.y;
    }

private:
    int m_savedState;
};

class ztEraseDC : public ztDC
{
public:
    ztEraseDC(ztWindow* window, HDC hdc) : ztDC(nullptr)
    {
        ztEraseDCImpl* impl = new ztEraseDCImpl(this, window, hdc);
        SetImpl(impl);
        impl->InheritAttributes(window);
    }
};

std::set<const ztWindow*>& EraseBgHooks()
{
    static std::set<const ztWindow*> hooks;
    return hooks;
}
} // namespace

void* ztMSWGetPaintHDC(const ztWindow* win, ztRect* update)
{
    for (PaintRecord* rec = gs_painting; rec; rec = rec->outer)
    {
        if (rec->win == win)
        {
            if (update)
                *update =
                    ztRect(rec->update.left, rec->update.top, rec->update.right - rec->update.left,
                           rec->update.bottom - rec->update.top);
            return rec->hdc;
        }
    }
    return nullptr;
}

ztRect ztWindow::GetUpdateClientRect() const
{
    ztRect update;
    ztMSWGetPaintHDC(this, &update);
    return update;
}

namespace
{
const PaintRecord* FindPaintRecord(const ztWindow* win)
{
    for (const PaintRecord* rec = gs_painting; rec; rec = rec->outer)
    {
        if (rec->win == win)
            return rec;
    }
    return nullptr;
}
} // namespace

bool ztWindow::DoIsExposed(int x, int y) const
{
    const PaintRecord* rec = FindPaintRecord(this);
    if (rec && rec->region)
        return ::PtInRegion(rec->region, x, y) != 0;
    return GetUpdateClientRect().Contains(x, y);
}

bool ztWindow::DoIsExposed(int x, int y, int w, int h) const
{
    const PaintRecord* rec = FindPaintRecord(this);
    if (rec && rec->region)
    {
        const RECT rc = {x, y, x + w, y + h};
        return ::RectInRegion(rec->region, &rc) != 0;
    }
    return GetUpdateClientRect().Intersects(ztRect(x, y, w, h));
}

namespace
{
// One paint of a window: entered in the list of paints in progress for
// its duration, with the update region read before the paint validates it,
// and the paint this layer began ended however the handlers leave.
class PaintScope
{
public:
    PaintScope(const ztWindow* win, HWND hwnd) : m_hwnd(hwnd), m_began(false)
    {
        m_record =
            PaintRecord{win, nullptr, RECT{0, 0, 0, 0}, ::CreateRectRgn(0, 0, 0, 0), gs_painting};
        if (m_record.region && ::GetUpdateRgn(hwnd, m_record.region, FALSE) == ERROR)
        {
            ::DeleteObject(m_record.region);
            m_record.region = nullptr;
        }
        gs_painting = &m_record;
    }
    ~PaintScope()
    {
        gs_painting = m_record.outer;
        if (m_began)
            ::EndPaint(m_hwnd, &m_ps);
        if (m_record.region)
            ::DeleteObject(m_record.region);
    }
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;

    // The paint goes into a context that came with the message: all of
    // the client area is to be drawn there.
    void PaintInto(HDC hdc)
    {
        m_record.hdc = hdc;
        ::GetClientRect(m_hwnd, &m_record.update);
        ::SetRectRgn(m_record.region, m_record.update.left, m_record.update.top,
                     m_record.update.right, m_record.update.bottom);
    }
    void BeginPaint()
    {
        m_record.hdc = ::BeginPaint(m_hwnd, &m_ps);
        m_record.update = m_ps.rcPaint;
        m_began = true;
    }
    void ReadUpdateRect() { ::GetUpdateRect(m_hwnd, &m_record.update, FALSE); }

private:
    HWND m_hwnd;
    PaintRecord m_record;
    PAINTSTRUCT m_ps;
    bool m_began;
};
} // namespace

bool ztWindow::HandlePaint(void* hdc)
{
    HDC given = static_cast<HDC>(hdc);
    PaintScope paint(this, m_hWnd);
    // A context that came with the message is the one painted into, for the
    // duration of the handling: paint DCs made by handlers join it.
    std::unique_ptr<ztPaintDCEx> wrapped;
    ztDidCreatePaintDC = false;
    if (given)
    {
        paint.PaintInto(given);
        wrapped.reset(new ztPaintDCEx(this, given));
    }
    else if (!IsSubclassed())
    {
        // The library's own windows: the pair stays here, so that handlers
        // that make no paint DC still find the update rectangle, and the
        // region is validated whatever they do.
        paint.BeginPaint();
    }
    else
    {
        // A native control paints itself unless a handler paints it (the
        // paint DC then begins the paint).
        paint.ReadUpdateRect();
    }

    ztPaintEvent event(GetId());
    event.SetEventObject(this);
    const bool handled = HandleWindowEvent(event);
    const bool processed = handled && ztDidCreatePaintDC;

    ztNcPaintEvent ncEvent(GetId());
    ncEvent.SetEventObject(this);
    HandleWindowEvent(ncEvent);

    // Default processing of a library window would validate the real
    // update region for a paint that went into another context.
    if (given && !IsSubclassed())
        return true;
    return processed;
}

void ztWindow::OnPaint(ztPaintEvent& event)
{
    // A native control asked to paint while a paint DC is open on it
    // paints into that context.
    HDC hdc = IsSubclassed() ? ztPaintDCImpl::FindDCInCache(this) : nullptr;
    if (!hdc)
    {
        event.Skip();
        return;
    }
    MSWDefWindowProc(WM_PAINT, reinterpret_cast<WPARAM>(hdc), 0);
}

void ztWindow::OnSysColourChanged(ztSysColourChangedEvent& event)
{
    ztWindowBase::OnSysColourChanged(event);
    // The library children had their event from the base; the native
    // controls among them also need the message itself. It goes to their
    // own procedure, not through the window procedure, which would send
    // the event a second time.
    for (auto* node = m_children.GetFirst(); node; node = node->GetNext())
    {
        ztWindow* child = node->GetData();
        if (!child->IsTopLevel() && child->IsSubclassed() && child->m_hWnd)
            child->MSWDefWindowProc(WM_SYSCOLORCHANGE, 0, 0);
    }
    // Done: the base's own entry must not run a second time.
    event.Skip(false);
}

void ztWindow::MSWSetEraseBgHook(ztWindow* child)
{
    if (child)
        EraseBgHooks().insert(this);
    else
        EraseBgHooks().erase(this);
}

bool ztWindow::MSWHasEraseBgHook() const
{
    return EraseBgHooks().count(this) != 0;
}

bool ztWindow::HandleEraseBkgnd(void* hdc)
{
    if (IsBeingDeleted())
        return false;
    if (MSWHasEraseBgHook())
        return MSWEraseBgHook(hdc);

    switch (GetBackgroundStyle())
    {
    case ztBG_STYLE_PAINT:
    case ztBG_STYLE_TRANSPARENT:
        // The paint handler draws everything.
        return true;
    case ztBG_STYLE_ERASE:
    case ztBG_STYLE_COLOUR:
    {
        bool handled;
        {
            ztEraseDC dc(this, static_cast<HDC>(hdc));
            ztEraseEvent event(GetId(), &dc);
            event.SetEventObject(this);
            handled = HandleWindowEvent(event);
        }
        return handled || DoEraseBackground(hdc);
    }
    case ztBG_STYLE_SYSTEM:
    default:
        return DoEraseBackground(hdc);
    }
}

bool ztWindow::DoEraseBackground(void* hdc)
{
    HBRUSH brush = static_cast<HBRUSH>(MSWGetBgBrush(hdc));
    if (!brush)
        return false;
    const ztPoint origin = GetClientAreaOrigin();
    const ztSize size = GetClientSize();
    RECT rc = {origin.x, origin.y, origin.x + size.x, origin.y + size.y};
    ::FillRect(static_cast<HDC>(hdc), &rc, brush);
    return true;
}

void* ztWindow::MSWGetBgBrush(void* hdc)
{
    for (ztWindow* win = this; win; win = win->GetParent())
    {
        if (void* brush = win->MSWGetBgBrushForChild(hdc, this))
            return brush;
        if (!win->HasTransparentBackground() || win->IsTopLevel())
            break;
    }
    return nullptr;
}

void* ztWindow::MSWGetBgBrushForChild(void* hdc, ztWindow* child)
{
    if (void* custom = MSWGetCustomBgBrush())
    {
        // Align the pattern with this window even inside the child.
        if (child != this && child->GetHWND())
        {
            POINT pt = {0, 0};
            ::MapWindowPoints(child->GetHWND(), m_hWnd, &pt, 1);
            ::SetBrushOrgEx(static_cast<HDC>(hdc), -pt.x, -pt.y, nullptr);
        }
        return custom;
    }
    if (UseBgCol())
    {
        // The shared lists are made on first need when the application
        // did not make them at start-up.
        if (!ztTheBrushList)
            ztInitializeStockLists();
        if (ztBrush* brush = ztTheBrushList->FindOrCreateBrush(GetBackgroundColour()))
            return ztGetHBRUSH(*brush);
    }
    return nullptr;
}

void ztWindow::Refresh(bool eraseBackground, const ztRect* rect)
{
    if (!m_hWnd)
        return;
    UINT flags = RDW_INVALIDATE | RDW_ALLCHILDREN;
    if (eraseBackground)
        flags |= RDW_ERASE;
    if (rect)
    {
        RECT rc = {rect->x, rect->y, rect->x + rect->width, rect->y + rect->height};
        ::RedrawWindow(m_hWnd, &rc, nullptr, flags);
    }
    else
    {
        ::RedrawWindow(m_hWnd, nullptr, nullptr, flags);
    }
}

void ztWindow::Update()
{
    if (!m_hWnd)
        return;
    ::UpdateWindow(m_hWnd);
    ::GdiFlush();
}

// --- printing the background for children -----------------------------------------

bool ztWindow::MSWHasInheritableBackground() const
{
    return UseBgCol() && InheritsBackgroundColour();
}

bool ztWindow::MSWPrintChild(void* hdc, ztWindow* child)
{
    if (!child || !child->GetHWND())
        return false;
    HBRUSH brush = static_cast<HBRUSH>(MSWGetBgBrushForChild(hdc, child));
    if (!brush)
        return false;
    RECT rc;
    ::GetClientRect(child->GetHWND(), &rc);
    ::FillRect(static_cast<HDC>(hdc), &rc, brush);
    return true;
}

bool ztWindow::HandlePrintClient(void* hdc)
{
    // A window with a background of its own needs nobody's.
    if (!hdc || IsTopLevel() || MSWHasInheritableBackground())
        return false;
    for (ztWindow* win = this; win; win = win->GetParent())
    {
        if (win->MSWPrintChild(hdc, this))
            return true;
        if (win->IsTopLevel() || !win->MSWShouldPropagatePrintChild())
            break;
    }
    return false;
}

// --- the window's own handlers ----------------------------------------------------------

// clang-format off
ztBEGIN_EVENT_TABLE(ztWindow, ztWindowBase)
    ztEVT_CUSTOM(ztEVT_PAINT, ztID_ANY, ztWindow::OnPaint)
    ztEVT_CUSTOM(ztEVT_SYS_COLOUR_CHANGED, ztID_ANY, ztWindow::OnSysColourChanged)
ztEND_EVENT_TABLE()
// clang-format on

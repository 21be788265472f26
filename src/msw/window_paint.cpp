// Painting and background erasing: WM_PAINT with its BeginPaint/EndPaint
// pair, WM_ERASEBKGND by background style, and the brushes windows offer
// their children.
#include "zt/window.h"

#include "zt/msw/gdiobject.h"
#include "zt/stockgdi.h"

#include "msw/window_private.h"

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
    PaintRecord* outer;
};

PaintRecord* gs_painting = nullptr;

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

bool ztWindow::DoIsExposed(int x, int y) const
{
    return GetUpdateClientRect().Contains(x, y);
}

bool ztWindow::DoIsExposed(int x, int y, int w, int h) const
{
    return GetUpdateClientRect().Intersects(ztRect(x, y, w, h));
}

bool ztWindow::HandlePaint()
{
    // Native controls paint themselves.
    if (IsSubclassed())
        return false;

    // The pair stays inside the window procedure: the handlers paint into
    // the device context opened here (the paint device contexts take it
    // from ztMSWGetPaintHDC), and the region is validated whatever they do.
    PAINTSTRUCT ps;
    HDC hdc = ::BeginPaint(m_hWnd, &ps);
    PaintRecord record = {this, hdc, ps.rcPaint, gs_painting};
    gs_painting = &record;

    ztPaintEvent event(GetId());
    event.SetEventObject(this);
    HandleWindowEvent(event);

    ztNcPaintEvent ncEvent(GetId());
    ncEvent.SetEventObject(this);
    HandleWindowEvent(ncEvent);

    gs_painting = record.outer;
    ::EndPaint(m_hWnd, &ps);
    return true;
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
        // Device-context objects are not part of the library yet: the
        // event carries none, and handlers reach the native one through
        // the paint layer.
        ztEraseEvent event(GetId(), nullptr);
        event.SetEventObject(this);
        if (HandleWindowEvent(event))
            return true;
        return DoEraseBackground(hdc);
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

// Sizes and positions of native windows, the deferred positioning of
// children while their parent is resized, size and move messages, and the
// native scroll bars.
#include "zt/window.h"

#include "msw/window_private.h"

#include <algorithm>

// --- reading sizes and positions ---------------------------------------------------

void ztWindow::DoGetSize(int* width, int* height) const
{
    // With neither a pending move nor a native window the size reads as 0 by 0. Either output
    // pointer may be null.
    int w = 0, h = 0;
    // A width of -1 marks that nothing is pending. DoMoveWindow clamps widths to 0 or more before
    // storing them, so a pending width it stores cannot look like the mark.
    if (m_pendingSize.x != -1)
    {
        // The move is still waiting in the parent's batch.
        w = m_pendingSize.x;
        h = m_pendingSize.y;
    }
    else if (m_hWnd)
    {
        RECT rc;
        ::GetWindowRect(m_hWnd, &rc);
        w = rc.right - rc.left;
        h = rc.bottom - rc.top;
    }
    if (width)
        *width = w;
    if (height)
        *height = h;
}

void ztWindow::DoGetClientSize(int* width, int* height) const
{
    // A pending size exists only as an outer rectangle, so the native window is asked how much of
    // it would remain inside its frame. A pending 200 by 100 with a frame of 2 on each side comes
    // back as (2, 2, 198, 98), a client size of 196 by 96.
    int w = 0, h = 0;
    if (m_hWnd)
    {
        RECT rc = {0, 0, 0, 0};
        if (m_pendingSize.x != -1)
        {
            // The client area the pending outer rectangle will have.
            RECT outer = {0, 0, m_pendingSize.x, m_pendingSize.y};
            // With FALSE as wParam the message takes a single RECT, outer on the way in and client
            // on the way out; the rest of the structure is unused.
            NCCALCSIZE_PARAMS params = {};
            params.rgrc[0] = outer;
            ::SendMessageW(m_hWnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&params.rgrc[0]));
            rc = params.rgrc[0];
        }
        else
        {
            ::GetClientRect(m_hWnd, &rc);
        }
        // A window smaller than its own frame can give right below left, which callers must not
        // see as a negative size.
        w = std::max<int>(rc.right - rc.left, 0);
        h = std::max<int>(rc.bottom - rc.top, 0);
    }
    if (width)
        *width = w;
    if (height)
        *height = h;
}

void ztWindow::DoGetPosition(int* x, int* y) const
{
    int px = 0, py = 0;
    if (m_pendingPosition.x != -1)
    {
        px = m_pendingPosition.x;
        py = m_pendingPosition.y;
    }
    else if (m_hWnd)
    {
        RECT rc;
        ::GetWindowRect(m_hWnd, &rc);
        POINT pt = {rc.left, rc.top};
        HWND parent = ::GetParent(m_hWnd);
        // For a top-level window the native GetParent can return its owner, so only real children
        // are converted. A child at screen (150, 120) in a parent whose client area starts at
        // (100, 100) is at (50, 20); a client origin of (0, 10) makes that (50, 10).
        if (!IsTopLevel() && parent)
        {
            ::ScreenToClient(parent, &pt);
            if (m_parent)
            {
                const ztPoint origin = m_parent->GetClientAreaOrigin();
                pt.x -= origin.x;
                pt.y -= origin.y;
            }
        }
        px = pt.x;
        py = pt.y;
    }
    if (x)
        *x = px;
    if (y)
        *y = py;
}

ztSize ztWindow::DoGetBorderSize() const
{
    // The native frames of the border styles, on both sides together.
    switch (TranslateBorder(GetBorder()))
    {
    case ztBORDER_STATIC:
    case ztBORDER_SIMPLE:
        return ztSize(2, 2);
    case ztBORDER_SUNKEN:
        return ztSize(4, 4);
    case ztBORDER_RAISED:
    case ztBORDER_THEME:
        return ztSize(6, 6);
    default:
        return ztSize(0, 0);
    }
}

// --- moving and sizing ----------------------------------------------------------------

void ztWindow::DoSetSize(int x, int y, int width, int height, int sizeFlags)
{
    // These are the batched values when a move is waiting, so a second change within the same
    // batch is compared with the newest request and not with the old native rectangle.
    int curX = 0, curY = 0, curW = 0, curH = 0;
    DoGetPosition(&curX, &curY);
    DoGetSize(&curW, &curH);

    // A -1 dimension keeps the current one, unless it asks for the best.
    const bool sameWidth = width == curW || (width == -1 && !(sizeFlags & ztSIZE_AUTO_WIDTH));
    const bool sameHeight = height == curH || (height == -1 && !(sizeFlags & ztSIZE_AUTO_HEIGHT));
    if (!(sizeFlags & ztSIZE_FORCE) && (x == -1 || x == curX) && (y == -1 || y == curY) &&
        sameWidth && sameHeight)
    {
        // Nothing changes natively here, so the system will send no WM_SIZE and the event has to
        // be made by hand. A dimension of -1 is replaced by the current one before it reaches
        // handlers.
        if (sizeFlags & ztSIZE_FORCE_EVENT)
        {
            ztSizeEvent event(width == -1 ? curW : width, height == -1 ? curH : height, GetId());
            event.SetEventObject(this);
            HandleWindowEvent(event);
        }
        return;
    }

    if (x == -1 && !(sizeFlags & ztSIZE_ALLOW_MINUS_ONE))
        x = curX;
    if (y == -1 && !(sizeFlags & ztSIZE_ALLOW_MINUS_ONE))
        y = curY;
    AdjustForParentClientOrigin(x, y, sizeFlags);

    // Holds the result of GetBestSize between the two dimensions, so that when both are automatic
    // the width's answer is reused for the height. ztDefaultSize means it has not been asked for
    // yet.
    ztSize best = ztDefaultSize;
    if (width == -1)
    {
        if (sizeFlags & ztSIZE_AUTO_WIDTH)
            width = (best = GetBestSize()).x;
        else
            width = curW;
    }
    if (height == -1)
    {
        if (sizeFlags & ztSIZE_AUTO_HEIGHT)
            height = (best == ztDefaultSize ? GetBestSize() : best).y;
        else
            height = curH;
    }
    DoMoveWindow(x, y, width, height);
}

// A child joins the batch its parent has open, if there is one, and is otherwise moved at once. In
// the batched case the native rectangle stays as it was until EndRepositioningChildren, and the
// pending fields answer for it.
void ztWindow::DoMoveWindow(int x, int y, int width, int height)
{
    if (!m_hWnd)
        return;
    // Negative sizes become 0, which also keeps -1 free as the mark for no pending size.
    width = std::max(width, 0);
    height = std::max(height, 0);

    ztWindow* parent = GetParent();
    if (!IsTopLevel() && parent && parent->m_hDWP)
    {
        HDWP batch =
            ::DeferWindowPos(static_cast<HDWP>(parent->m_hDWP), m_hWnd, nullptr, x, y, width,
                             height, SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_NOACTIVATE);
        // DeferWindowPos may return a different handle from the one passed in, so each call must
        // store its result for the next child. On failure the null stored here makes the remaining
        // children move directly.
        parent->m_hDWP = batch;
        if (batch)
        {
            // Sizers read these back before the batch is ended.
            m_pendingPosition = ztPoint(x, y);
            m_pendingSize = ztSize(width, height);
            return;
        }
        // The failed batch is gone with every move in it: move each
        // sibling still waiting directly, so that none is lost.
        for (auto* node = parent->GetChildren().GetFirst(); node; node = node->GetNext())
        {
            ztWindow* sibling = node->GetData();
            if (sibling == this || !sibling->HasPendingPosition() || !sibling->m_hWnd)
                continue;
            ::MoveWindow(sibling->m_hWnd, sibling->m_pendingPosition.x,
                         sibling->m_pendingPosition.y, sibling->m_pendingSize.x,
                         sibling->m_pendingSize.y, sibling->IsShown());
            sibling->MSWEndDeferWindowPos();
        }
    }

    // The marks go first because MoveWindow sends its messages before it returns: a size handler
    // calling DoGetSize would otherwise read an older pending size instead of the new native one.
    MSWEndDeferWindowPos();
    ::MoveWindow(m_hWnd, x, y, width, height, IsShown());
}

// Only forgets the pending values, so that the getters ask the system again. It moves nothing
// itself.
void ztWindow::MSWEndDeferWindowPos()
{
    m_pendingPosition = ztPoint(-1, -1);
    m_pendingSize = ztSize(-1, -1);
}

void ztWindow::DoSetClientSize(int width, int height)
{
    if (!m_hWnd)
        return;
    // Scroll bars may come or go with the new size: a few rounds settle it.
    for (int round = 0; round < 4; ++round)
    {
        // Both rectangles are measured anew in each round, since the previous MoveWindow may have
        // changed how much of the window the frame and scroll bars take.
        RECT client;
        ::GetClientRect(m_hWnd, &client);
        const int cw = client.right - client.left;
        const int ch = client.bottom - client.top;
        // A dimension of -1 counts as already right, so only the requested ones keep the loop
        // going.
        if ((width == -1 || cw == width) && (height == -1 || ch == height))
            break;

        RECT outer;
        ::GetWindowRect(m_hWnd, &outer);
        POINT pt = {outer.left, outer.top};
        HWND parent = ::GetParent(m_hWnd);
        // GetWindowRect answers in screen coordinates, but MoveWindow expects a child's position
        // relative to the parent's client area.
        if (!IsTopLevel() && parent)
            ::ScreenToClient(parent, &pt);
        const int ow = outer.right - outer.left;
        const int oh = outer.bottom - outer.top;
        // The outer size grows by what the client area lacks. With an outer width of 216 around a
        // client width of 200, asking for 300 gives 216 + 300 - 200 = 316.
        const int newW = width == -1 ? ow : ow + width - cw;
        const int newH = height == -1 ? oh : oh + height - ch;
        MSWEndDeferWindowPos();
        ::MoveWindow(m_hWnd, pt.x, pt.y, std::max(newW, 0), std::max(newH, 0), IsShown());
    }
}

// --- deferred positioning of children ----------------------------------------------------

bool ztWindow::BeginRepositioningChildren()
{
    // A batch is already open, so its opener will end it. Only a caller that gets true may call
    // EndRepositioningChildren; a nested caller that ended it too would cut the outer batch short.
    if (m_hDWP)
        return false;
    int nativeChildren = 0;
    for (auto* node = m_children.GetFirst(); node; node = node->GetNext())
    {
        // Top-level children are left out because DoMoveWindow does not put them into the batch.
        if (node->GetData()->m_hWnd && !node->GetData()->IsTopLevel())
            ++nativeChildren;
    }
    // One child moves as fast directly as in a batch.
    if (nativeChildren < 2)
        return false;
    // The count is only a starting capacity: the system enlarges the batch when more windows are
    // added.
    m_hDWP = ::BeginDeferWindowPos(nativeChildren);
    return m_hDWP != nullptr;
}

void ztWindow::EndRepositioningChildren()
{
    HDWP batch = static_cast<HDWP>(m_hDWP);
    // The handle is cleared before the batch is carried out, because EndDeferWindowPos sends size
    // and move messages while it runs. A handler that moves a child then must not add to a batch
    // that is already ending.
    m_hDWP = nullptr;
    if (batch)
        ::EndDeferWindowPos(batch);
    // Runs after the native moves, so the getters switch to real rectangles that are up to date.
    // It also runs when the batch failed and its handle is null.
    for (auto* node = m_children.GetFirst(); node; node = node->GetNext())
        node->GetData()->MSWEndDeferWindowPos();
}

// --- size and move messages ---------------------------------------------------------------

bool ztWindow::HandleMove(int x, int y)
{
    ztMoveEvent event(x, y, ztEVT_MOVE, GetId());
    event.SetEventObject(this);
    return HandleWindowEvent(event);
}

// The client size of the message is ignored. Only the flag decides whether this is an iconize
// event, a maximize event followed by a size event, or a size event alone.
bool ztWindow::HandleSize(int, int, ztWPARAM flag)
{
    switch (flag)
    {
    case SIZE_MINIMIZED:
    {
        // A minimized window has no useful size to lay children out in, so no size event follows.
        ztIconizeEvent event(GetId(), true);
        event.SetEventObject(this);
        return HandleWindowEvent(event);
    }
    case SIZE_MAXIMIZED:
    {
        ztMaximizeEvent event(GetId());
        event.SetEventObject(this);
        // The answer is dropped on purpose: a maximized window has a new size as well, and the
        // size event below decides the return value.
        HandleWindowEvent(event);
        break;
    }
    case SIZE_RESTORED:
        break;
    // The remaining flags report that some other window was maximized or restored, which does not
    // change this one.
    default:
        return false;
    }

    // Opened before the event so that the moves a size handler makes for the children are carried
    // out together.
    const bool batched = BeginRepositioningChildren();
    // The event carries the full window size, not the client size.
    int w = 0, h = 0;
    DoGetSize(&w, &h);
    ztSizeEvent event(w, h, GetId());
    event.SetEventObject(this);
    bool processed = false;
    // An exception must not leave the batch open: later child moves would be collected in it and
    // never shown.
    try
    {
        processed = HandleWindowEvent(event);
    }
    catch (...)
    {
        if (batched)
            EndRepositioningChildren();
        throw;
    }
    if (batched)
        EndRepositioningChildren();
    return processed;
}

// The system fills the structure with its defaults first, so a limit of -1 leaves its field alone.
// False means no field was touched.
bool ztWindow::HandleGetMinMaxInfo(void* info)
{
    MINMAXINFO* mmi = static_cast<MINMAXINFO*>(info);
    bool set = false;
    if (m_minWidth != -1)
    {
        mmi->ptMinTrackSize.x = m_minWidth;
        set = true;
    }
    if (m_minHeight != -1)
    {
        mmi->ptMinTrackSize.y = m_minHeight;
        set = true;
    }
    if (m_maxWidth != -1)
    {
        mmi->ptMaxTrackSize.x = m_maxWidth;
        set = true;
    }
    if (m_maxHeight != -1)
    {
        mmi->ptMaxTrackSize.y = m_maxHeight;
        set = true;
    }
    return set;
}

void ztWindow::HandleSettingChange(ztWPARAM wParam, ztLPARAM lParam)
{
    // The system sends this message to top-level windows only. Library children pass it on in
    // their turn through OnSettingChange, so deeper levels are reached too.
    for (auto* node = m_children.GetFirst(); node; node = node->GetNext())
    {
        ztWindow* child = node->GetData();
        if (!child->IsTopLevel() && child->m_hWnd)
            ::SendMessageW(child->m_hWnd, WM_WININICHANGE, wParam, lParam);
    }
}

// --- scroll bars ------------------------------------------------------------------------

namespace
{
int NativeBar(int orient)
{
    return orient == ztHORIZONTAL ? SB_HORZ : SB_VERT;
}
} // namespace

// The thumb size is stored even without a native window, because GetScrollThumb answers from the
// field and not from the native bar.
void ztWindow::SetScrollbar(int orient, int pos, int thumbVisible, int range, bool refresh)
{
    (orient == ztHORIZONTAL ? m_xThumbSize : m_yThumbSize) = thumbVisible;
    if (!m_hWnd)
        return;
    SCROLLINFO info = {};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    if (range != -1)
    {
        info.nMin = 0;
        // The native maximum is inclusive. A range of 100 with a thumb of 20 gives 0 to 99 with a
        // page of 20, so the last reachable position is 99 - 20 + 1 = 80.
        info.nMax = range - 1;
        info.nPage = static_cast<UINT>(std::max(thumbVisible, 0));
        info.nPos = pos;
    }
    // Without this flag the system hides a bar that has nothing to scroll. A range of -1 leaves
    // the values at zero and so shows a disabled bar.
    if (HasFlag(ztALWAYS_SHOW_SB) || range == -1)
        info.fMask |= SIF_DISABLENOSCROLL;
    ::SetScrollInfo(m_hWnd, NativeBar(orient), &info, refresh);
    ::EnableScrollBar(m_hWnd, NativeBar(orient),
                      range >= thumbVisible && range != -1 ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH);
}

void ztWindow::SetScrollPos(int orient, int pos, bool refresh)
{
    if (!m_hWnd)
        return;
    SCROLLINFO info = {};
    info.cbSize = sizeof(info);
    // Only the position is sent; range and page stay as SetScrollbar left them.
    info.fMask = SIF_POS;
    info.nPos = pos;
    ::SetScrollInfo(m_hWnd, NativeBar(orient), &info, refresh);
}

int ztWindow::GetScrollPos(int orient) const
{
    if (!m_hWnd)
        return 0;
    SCROLLINFO info = {};
    info.cbSize = sizeof(info);
    info.fMask = SIF_POS;
    return ::GetScrollInfo(m_hWnd, NativeBar(orient), &info) ? info.nPos : 0;
}

int ztWindow::GetScrollRange(int orient) const
{
    if (!m_hWnd)
        return 0;
    SCROLLINFO info = {};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE;
    // Undoes the range - 1 of SetScrollbar: a native maximum of 99 reads as 100. A window without
    // that bar makes the call fail and reads as 0.
    return ::GetScrollInfo(m_hWnd, NativeBar(orient), &info) ? info.nMax + 1 : 0;
}

int ztWindow::GetScrollThumb(int orient) const
{
    return orient == ztHORIZONTAL ? m_xThumbSize : m_yThumbSize;
}

void ztWindow::ScrollWindow(int dx, int dy, const ztRect* rect)
{
    if (!m_hWnd)
        return;
    RECT rc;
    if (rect)
    {
        // The same rectangle limits what is scrolled and what is drawn, so pixels outside it stay
        // untouched. Without a rectangle the whole client area scrolls and the child windows move
        // along.
        rc = RECT{rect->x, rect->y, rect->x + rect->width, rect->y + rect->height};
        ::ScrollWindow(m_hWnd, dx, dy, &rc, &rc);
    }
    else
    {
        ::ScrollWindow(m_hWnd, dx, dy, nullptr, nullptr);
    }
}

bool ztWindow::MSWOnScroll(int orientation, unsigned short code, unsigned short pos, ztHWND control)
{
    // The handle is null for the window's own bars and names the control for a separate scroll
    // bar. The child receives its own handle, so this test ends the forwarding there.
    if (control && control != m_hWnd)
    {
        if (ztWindow* child = ztFindWinFromHandle(control))
            return child->MSWOnScroll(orientation, code, pos, control);
    }

    struct CodeRow
    {
        unsigned short code;
        const ztEventTypeTag<ztScrollWinEvent>* type;
    };
    static const CodeRow kCodes[] = {
        {SB_LINEUP, &ztEVT_SCROLLWIN_LINEUP},
        {SB_LINEDOWN, &ztEVT_SCROLLWIN_LINEDOWN},
        {SB_PAGEUP, &ztEVT_SCROLLWIN_PAGEUP},
        {SB_PAGEDOWN, &ztEVT_SCROLLWIN_PAGEDOWN},
        {SB_THUMBPOSITION, &ztEVT_SCROLLWIN_THUMBRELEASE},
        {SB_THUMBTRACK, &ztEVT_SCROLLWIN_THUMBTRACK},
        {SB_TOP, &ztEVT_SCROLLWIN_TOP},
        {SB_BOTTOM, &ztEVT_SCROLLWIN_BOTTOM},
    };
    const CodeRow* row = nullptr;
    for (const CodeRow& r : kCodes)
    {
        if (r.code == code)
            row = &r;
    }
    // SB_ENDSCROLL has no row and is left to default processing.
    if (!row)
        return false;

    // A position of 100000 would arrive here as 34464, its low 16 bits. The value is kept only as
    // a fallback for when the native query below fails.
    int position = pos;
    if (code == SB_THUMBPOSITION || code == SB_THUMBTRACK)
    {
        // The 16-bit position of the message cannot carry large ranges.
        SCROLLINFO info = {};
        info.cbSize = sizeof(info);
        info.fMask = SIF_TRACKPOS;
        if (::GetScrollInfo(m_hWnd, NativeBar(orientation), &info))
            position = info.nTrackPos;
    }
    ztScrollWinEvent event(*row->type, position, orientation);
    event.SetEventObject(this);
    return HandleWindowEvent(event);
}

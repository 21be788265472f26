// The window base's size model: positions and sizes through the platform,
// minimum, maximum, best and virtual sizes, the best-size cache, borders,
// centring and layout through the window's sizer.
#include "zt/window.h"

#include "zt/layout.h"

#include "private/windowplatform.h"
#include "private/windowsizer.h"

#include <algorithm>

namespace
{
ztSize MaxOf(const ztSize& a, const ztSize& b)
{
    // Each direction is compared by itself: (100, 20) and (50, 80) give (100, 80), which is
    // neither of the two.
    return ztSize(std::max(a.x, b.x), std::max(a.y, b.y));
}
} // namespace

// --- positions and sizes -------------------------------------------------------

ztPoint ztWindowBase::GetPosition() const
{
    int x = 0, y = 0;
    DoGetPosition(&x, &y);
    return ztPoint(x, y);
}

ztPoint ztWindowBase::GetScreenPosition() const
{
    int x = 0, y = 0;
    DoGetScreenPosition(&x, &y);
    return ztPoint(x, y);
}

ztSize ztWindowBase::GetSize() const
{
    int w = 0, h = 0;
    DoGetSize(&w, &h);
    return ztSize(w, h);
}

ztSize ztWindowBase::GetClientSize() const
{
    int w = 0, h = 0;
    DoGetClientSize(&w, &h);
    return ztSize(w, h);
}

ztRect ztWindowBase::GetRect() const
{
    return ztRect(GetPosition(), GetSize());
}

ztRect ztWindowBase::GetScreenRect() const
{
    return ztRect(GetScreenPosition(), GetSize());
}

ztRect ztWindowBase::GetClientRect() const
{
    // The origin is asked for rather than taken as (0, 0), as the usable area may start further
    // in.
    return ztRect(GetClientAreaOrigin(), GetClientSize());
}

ztPoint ztWindowBase::ClientToScreen(const ztPoint& pt) const
{
    int x = pt.x, y = pt.y;
    DoClientToScreen(&x, &y);
    return ztPoint(x, y);
}

ztPoint ztWindowBase::ScreenToClient(const ztPoint& pt) const
{
    int x = pt.x, y = pt.y;
    DoScreenToClient(&x, &y);
    return ztPoint(x, y);
}

void ztWindowBase::DoGetScreenPosition(int* x, int* y) const
{
    int sx = 0, sy = 0;
    // The position is found by mapping the client point (0, 0) to the screen. Either result
    // pointer may be null.
    DoClientToScreen(&sx, &sy);
    if (x)
        *x = sx;
    if (y)
        *y = sy;
}

ztSize ztWindowBase::ClientToWindowSize(const ztSize& size) const
{
    // The decoration is measured on the window as it is now. With a window of 200x150 and a client
    // area of 190x120 it is 10x30, so (100, 50) becomes (110, 80). A component of -1 means
    // unspecified and stays -1.
    const ztSize decoration = GetSize() - GetClientSize();
    return ztSize(size.x == -1 ? -1 : size.x + decoration.x,
                  size.y == -1 ? -1 : size.y + decoration.y);
}

ztSize ztWindowBase::WindowToClientSize(const ztSize& size) const
{
    const ztSize decoration = GetSize() - GetClientSize();
    // The reverse of ClientToWindowSize: with the same 10x30 decoration, (110, 80) becomes (100,
    // 50) again.
    return ztSize(size.x == -1 ? -1 : size.x - decoration.x,
                  size.y == -1 ? -1 : size.y - decoration.y);
}

void ztWindowBase::AdjustForParentClientOrigin(int& x, int& y, int sizeFlags) const
{
    if (m_parent && !(sizeFlags & ztSIZE_NO_ADJUSTMENTS))
    {
        // Callers count from the parent's client area: with its origin at (0, 28), a child at (5,
        // 5) goes to (5, 33).
        const ztPoint origin = m_parent->GetClientAreaOrigin();
        x += origin.x;
        y += origin.y;
    }
}

void ztWindowBase::DoCentre(int direction)
{
    // The base centres only within a parent; otherwise the window stays where it is.
    if ((direction & ztCENTRE_ON_SCREEN) || !m_parent)
        return;
    const ztSize parentClient = m_parent->GetClientSize();
    const ztSize size = GetSize();
    const ztPoint pos = GetPosition();
    // An axis not asked for keeps its position. In a parent 400 wide, a window of 100 goes to 150;
    // one larger than its parent gets a negative position and sticks out equally on both sides.
    const int x = (direction & ztHORIZONTAL) ? (parentClient.x - size.x) / 2 : pos.x;
    const int y = (direction & ztVERTICAL) ? (parentClient.y - size.y) / 2 : pos.y;
    DoSetSize(x, y, size.x, size.y, ztSIZE_AUTO);
}

ztHitTest ztWindowBase::DoHitTest(int x, int y) const
{
    const ztSize size = GetSize();
    // The right and bottom edges are outside: with a width of 100, x from 0 to 99 is a hit.
    if (x < 0 || y < 0 || x >= size.x || y >= size.y)
        return ztHT_WINDOW_OUTSIDE;
    return ztHT_WINDOW_INSIDE;
}

// --- minimum, maximum and best sizes --------------------------------------------

void ztWindowBase::SetMinSize(const ztSize& minSize)
{
    // Only stored: the window isn't resized, and the maximum isn't compared as it is in
    // DoSetSizeHints.
    m_minWidth = minSize.x;
    m_minHeight = minSize.y;
}

void ztWindowBase::SetMaxSize(const ztSize& maxSize)
{
    m_maxWidth = maxSize.x;
    m_maxHeight = maxSize.y;
}

void ztWindowBase::DoSetSizeHints(int minW, int minH, int maxW, int maxH, int, int)
{
    // A maximum below its minimum rejects the whole call, the other direction included. A
    // component of -1 sets no limit and can't conflict. The last two parameters are ignored.
    if ((maxW != -1 && minW != -1 && maxW < minW) || (maxH != -1 && minH != -1 && maxH < minH))
        return;
    m_minWidth = minW;
    m_minHeight = minH;
    m_maxWidth = maxW;
    m_maxHeight = maxH;
}

ztSize ztWindowBase::GetBestSize() const
{
    // With a sizer the cache is never read, so the size is worked out again on each call.
    if (!m_windowSizer && m_bestSizeCache.IsFullySpecified())
        return m_bestSizeCache;

    // The default size means there is no best client size to build on. DoGetBestSize then gives
    // the whole window's size, which needs no border added and isn't cached here.
    const ztSize client = DoGetBestClientSize();
    if (client == ztDefaultSize)
        return DoGetBestSize();

    const ztSize best = client + DoGetBorderSize();
    CacheBestSize(best);
    return best;
}

void ztWindowBase::GetBestSize(int* w, int* h) const
{
    const ztSize best = GetBestSize();
    if (w)
        *w = best.x;
    if (h)
        *h = best.y;
}

int ztWindowBase::GetBestWidth(int height) const
{
    const int width = DoGetBestClientWidth(height);
    // A result of -1 means there is no width for this height. The fallback already includes the
    // border, so it is added only to the other result.
    return width == -1 ? GetBestSize().x : width + DoGetBorderSize().x;
}

int ztWindowBase::GetBestHeight(int width) const
{
    const int height = DoGetBestClientHeight(width);
    return height == -1 ? GetBestSize().y : height + DoGetBorderSize().y;
}

void ztWindowBase::InvalidateBestSize()
{
    // Only up to the first top-level window: a change deep inside one
    // dialog leaves unrelated windows their caches.
    for (ztWindowBase* win = this; win; win = win->GetParent())
    {
        // The ancestors are cleared too, since their best sizes may be built from this window's.
        win->m_bestSizeCache = ztDefaultSize;
        if (win->IsTopLevel())
            break;
    }
}

ztSize ztWindowBase::DoGetBestSize() const
{
    // The first source that applies wins: the sizer, no children, constraints, then the children's
    // positions. All but the childless case give a client size, to which the decoration is added
    // at the end.
    ztSize best;
    if (m_windowSizer)
    {
        best = ztWindowSizerMinSize(m_windowSizer);
    }
    else if (m_children.IsEmpty())
    {
        // Without children the minimum size is the answer as it is, with
        // unspecified components made 1 and no decoration added.
        ztSize size = GetMinSize();
        if (size.x == -1)
            size.x = 1;
        if (size.y == -1)
            size.y = 1;
        return size;
    }
    else if (m_constraints)
    {
        // Big enough for every constrained child, as solved now.
        const_cast<ztWindowBase*>(this)->SatisfyConstraints();
        // Solving only sets values in the constraints and moves no window, so asking for the best
        // size doesn't disturb the screen. An edge still unsolved is left out below.
        int maxX = 0, maxY = 0;
        for (auto* node = m_children.GetFirst(); node; node = node->GetNext())
        {
            const ztLayoutConstraints* c = node->GetData()->GetConstraints();
            if (!c)
                continue;
            if (c->right.GetDone())
                maxX = std::max(maxX, c->right.GetValue());
            if (c->bottom.GetDone())
                maxY = std::max(maxY, c->bottom.GetValue());
        }
        best = ztSize(maxX, maxY);
    }
    else
    {
        // The bounding box of the shown children.
        int maxX = 0, maxY = 0;
        for (auto* node = m_children.GetFirst(); node; node = node->GetNext())
        {
            const ztWindow* child = node->GetData();
            // Top-level children have a place of their own on the screen and hidden ones take no
            // room.
            if (child->IsTopLevel() || !child->IsShown())
                continue;
            int x = 0, y = 0, w = 0, h = 0;
            child->GetPosition(&x, &y);
            child->GetSize(&w, &h);
            // A coordinate of -1 is taken as unset. Without this, a child 50 wide would count as
            // reaching only 49.
            if (x == -1)
                x = 0;
            if (y == -1)
                y = 0;
            // The box starts at the client origin, not at the first child: a child at 10 with a
            // width of 50 needs 60, so the margin before it is kept.
            maxX = std::max(maxX, x + w);
            maxY = std::max(maxY, y + h);
        }
        best = ztSize(maxX, maxY);
    }

    // Clamped at zero, so a client area reported larger than the window can't shrink the result.
    const ztSize decoration = GetSize() - GetClientSize();
    return best + ztSize(std::max(decoration.x, 0), std::max(decoration.y, 0));
}

ztSize ztWindowBase::GetEffectiveMinSize() const
{
    ztSize min = GetMinSize();
    // Only the missing components come from the best size: a minimum of (100, -1) with a best size
    // of (80, 40) gives (100, 40). A full minimum saves working out the best size.
    if (!min.IsFullySpecified())
        min.SetDefaults(GetBestSize());
    return min;
}

void ztWindowBase::SetInitialSize(const ztSize& size)
{
    // Must come first, as GetEffectiveMinSize reads the minimum set here and fills in whatever the
    // caller left at -1.
    SetMinSize(size);
    const ztSize best = GetEffectiveMinSize();
    if (best != GetSize())
        DoSetSize(-1, -1, best.x, best.y, ztSIZE_USE_EXISTING);
}

void ztWindowBase::Fit()
{
    if (m_children.IsEmpty())
        return;
    const ztSize best = GetBestSize();
    // The position is passed as -1 with the flag to use the existing one, so only the size
    // changes.
    DoSetSize(-1, -1, best.x, best.y, ztSIZE_USE_EXISTING);
}

void ztWindowBase::FitInside()
{
    if (m_children.IsEmpty())
        return;
    // Only the virtual size follows the contents; the window itself keeps its size.
    SetVirtualSize(GetBestVirtualSize());
}

ztSize ztWindowBase::GetBestVirtualSize() const
{
    return MaxOf(GetClientSize(), GetBestSize());
}

ztSize ztWindowBase::DoGetVirtualSize() const
{
    // The virtual size never falls below the client area: a client area of 300x200 with a stored
    // size of 500x100 gives 500x200.
    return MaxOf(GetClientSize(), ztSize(m_virtualWidth, m_virtualHeight));
}

void ztWindowBase::DoSetVirtualSize(int x, int y)
{
    m_virtualWidth = x;
    m_virtualHeight = y;
}

bool ztWindowBase::HasScrollbar(int orient) const
{
    const ztSize client = GetClientSize();
    // The style alone isn't enough: the stored virtual size must exceed the client area, and an
    // equal size needs no scrollbar. Any orientation other than horizontal is treated as vertical.
    if (orient == ztHORIZONTAL)
        return HasFlag(ztHSCROLL) && client.x < m_virtualWidth;
    return HasFlag(ztVSCROLL) && client.y < m_virtualHeight;
}

// --- borders --------------------------------------------------------------------

ztBorder ztWindowBase::GetBorder(long flags) const
{
    const long border = flags & ztBORDER_MASK;
    // No border bits means the window didn't choose, which is not the same as choosing
    // ztBORDER_NONE.
    if (border == 0)
        return GetDefaultBorder();
    if (border == ztBORDER_THEME)
        return GetDefaultBorderForControl();
    return static_cast<ztBorder>(border);
}

ztSize ztWindowBase::GetWindowBorderSize() const
{
    auto metric = [](ztWindowMetric which, int fallback)
    {
        const int value = ztPlatformWindowMetric(which);
        // A negative metric means the platform has no answer, so the fallback is used.
        return value < 0 ? fallback : value;
    };
    const int borderX = metric(ztWindowMetric::BorderX, 1);
    const int borderY = metric(ztWindowMetric::BorderY, 1);
    const int edgeX = metric(ztWindowMetric::EdgeX, 2);
    const int edgeY = metric(ztWindowMetric::EdgeY, 2);

    // Every width is doubled because a border has two sides. With the fallback values of 1 and 2,
    // a simple border takes 2 in each direction, a sunken one 4 and a themed one 6.
    switch (GetBorder())
    {
    case ztBORDER_STATIC:
    case ztBORDER_SIMPLE:
        return ztSize(2 * borderX, 2 * borderY);
    case ztBORDER_RAISED:
    case ztBORDER_SUNKEN:
        return ztSize(2 * std::max(borderX, edgeX), 2 * std::max(borderY, edgeY));
    case ztBORDER_THEME:
        return ztSize(2 * (edgeX + borderX), 2 * (edgeY + borderY));
    default:
        return ztSize(0, 0);
    }
}

ztSize ztWindowBase::DoGetBorderSize() const
{
    if (GetBorder() == ztBORDER_NONE)
        return ztSize(0, 0);
    // Measured on the window itself, unlike GetWindowBorderSize, which works from the platform's
    // metrics.
    return GetSize() - GetClientSize();
}

// --- layout ---------------------------------------------------------------------

void ztWindowBase::SetSizer(ztSizer* sizer, bool deleteOld)
{
    // Setting the same sizer again must do nothing: the exchange below would get one object as
    // both the old and the new sizer.
    if (sizer == m_windowSizer)
        return;
    ztSizer* old = m_windowSizer;
    // The window already points to the new sizer while the exchange deals with the old one.
    m_windowSizer = sizer;
    ztWindowSizerExchange(this, old, sizer, deleteOld);
    // This is what makes InternalOnSize lay the window out on resizing; removing the sizer turns
    // it off again.
    m_autoLayout = sizer != nullptr;
}

void ztWindowBase::SetSizerAndFit(ztSizer* sizer, bool deleteOld)
{
    SetSizer(sizer, deleteOld);
    if (sizer)
        ztWindowSizerSetSizeHints(sizer, this);
}

bool ztWindowBase::Layout()
{
    if (m_windowSizer)
    {
        // The virtual size is used, so a scrolled window lays out all of its contents and not just
        // the visible part.
        ztWindowSizerLayout(m_windowSizer, DoGetVirtualSize());
    }
    else
    {
        // Solving has to come first: SetConstraintSizes skips a window whose constraints are not
        // satisfied.
        SatisfyConstraints();
        SetConstraintSizes(true);
    }
    return true;
}

bool ztWindowBase::InformFirstDirection(int direction, int size, int availableOtherDir)
{
    return m_windowSizer &&
           ztWindowSizerInformFirstDirection(m_windowSizer, direction, size, availableOtherDir);
}

void ztWindowBase::InternalOnSize(ztSizeEvent& event)
{
    if (m_autoLayout)
        Layout();
    // Laying out doesn't use up the event; other size handlers still get it.
    event.Skip();
}

void ztWindowBase::SendSizeEvent(int flags)
{
    // The event carries the present size, so handlers run as after a resize although nothing has
    // changed.
    ztSizeEvent event(GetSize().x, GetSize().y, GetId());
    event.SetEventObject(this);
    // A posted event waits in the queue and is handled later; otherwise the handlers have run by
    // the time this returns.
    if (flags & ztSEND_EVENT_POST)
        GetEventHandler()->AddPendingEvent(event);
    else
        GetEventHandler()->SafelyProcessEvent(event);
}

void ztWindowBase::SendSizeEventToParent(int flags)
{
    if (m_parent && !m_parent->IsBeingDeleted())
        m_parent->SendSizeEvent(flags);
}

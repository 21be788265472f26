// The constraint solver: one edge or dimension at a time, from the parent,
// a sibling, the window's current geometry or the window's other edges.
#include "zt/layout.h"

#include "zt/window.h"

#include <cstdint>
#include <limits>

ztIMPLEMENT_DYNAMIC_CLASS(ztIndividualLayoutConstraint, ztObject);
ztIMPLEMENT_DYNAMIC_CLASS(ztLayoutConstraints, ztObject);

namespace
{
int ClampToInt(int64_t v)
{
    if (v > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

bool IsHorizontal(ztEdge edge)
{
    return edge == ztLeft || edge == ztRight || edge == ztWidth || edge == ztCentreX ||
           edge == ztCentre;
}

// The four constraints of one direction: the low edge, the high edge, the
// extent and the middle.
struct Axis
{
    ztIndividualLayoutConstraint& lo;
    ztIndividualLayoutConstraint& hi;
    ztIndividualLayoutConstraint& size;
    ztIndividualLayoutConstraint& mid;
};

Axis AxisOf(ztLayoutConstraints& c, ztEdge edge)
{
    if (IsHorizontal(edge))
        return Axis{c.left, c.right, c.width, c.centreX};
    return Axis{c.top, c.bottom, c.height, c.centreY};
}

ztIndividualLayoutConstraint* ConstraintOf(ztLayoutConstraints* c, ztEdge edge)
{
    switch (edge)
    {
    case ztLeft:
        return &c->left;
    case ztTop:
        return &c->top;
    case ztRight:
        return &c->right;
    case ztBottom:
        return &c->bottom;
    case ztWidth:
        return &c->width;
    case ztHeight:
        return &c->height;
    case ztCentreX:
    case ztCentre:
        return &c->centreX;
    case ztCentreY:
        return &c->centreY;
    }
    return nullptr;
}

// An edge of the rectangle (x, y, w, h).
int EdgeOfRect(ztEdge which, int x, int y, int w, int h)
{
    switch (which)
    {
    case ztLeft:
        return x;
    case ztTop:
        return y;
    case ztRight:
        return ClampToInt(int64_t(x) + w);
    case ztBottom:
        return ClampToInt(int64_t(y) + h);
    case ztWidth:
        return w;
    case ztHeight:
        return h;
    case ztCentreX:
    case ztCentre:
        return ClampToInt(int64_t(x) + w / 2);
    case ztCentreY:
        return ClampToInt(int64_t(y) + h / 2);
    }
    return 0;
}

// The margin moves an edge inwards: right, bottom and the dimensions
// shrink by it, the other edges move right or down.
int64_t InwardMargin(ztEdge myEdge, int margin)
{
    switch (myEdge)
    {
    case ztRight:
    case ztBottom:
    case ztWidth:
    case ztHeight:
        return -int64_t(margin);
    default:
        return margin;
    }
}
} // namespace

// --- one constraint -----------------------------------------------------------

ztIndividualLayoutConstraint::ztIndividualLayoutConstraint()
    : m_otherWin(nullptr), m_myEdge(ztTop), m_relationship(ztUnconstrained), m_margin(0),
      m_value(0), m_percent(0), m_otherEdge(ztTop), m_done(false)
{
}

void ztIndividualLayoutConstraint::Set(ztRelationship rel, ztWindowBase* otherW, ztEdge otherE,
                                       int val, int margin)
{
    m_relationship = rel;
    m_otherWin = otherW;
    m_otherEdge = otherE;
    // For a percentage the value is the percent.
    if (rel == ztPercentOf)
        m_percent = val;
    else
        m_value = val;
    m_margin = margin;
    m_done = false;
}

bool ztIndividualLayoutConstraint::ResetIfWin(ztWindowBase* otherW)
{
    if (!otherW || otherW != m_otherWin)
        return false;
    // Without the other window the edge stays where it is.
    m_otherWin = nullptr;
    m_relationship = ztAsIs;
    m_margin = 0;
    m_done = false;
    return true;
}

int ztIndividualLayoutConstraint::GetEdge(ztEdge which, ztWindowBase* thisWin,
                                          ztWindowBase* other) const
{
    int value = -1;
    return EdgeOf(which, thisWin, other, &value) ? value : -1;
}

bool ztIndividualLayoutConstraint::EdgeOf(ztEdge which, ztWindowBase* thisWin, ztWindowBase* other,
                                          int* value) const
{
    if (!thisWin || !other)
        return false;

    ztWindowBase* parent = thisWin->GetParent();
    if (other == parent)
    {
        // The parent as seen from inside: its client area from (0, 0).
        int w = 0, h = 0;
        parent->GetClientSizeConstraint(&w, &h);
        *value = EdgeOfRect(which, 0, 0, w, h);
        return true;
    }

    // Only the window itself and its siblings share its coordinates. The
    // membership test looks at the pointer alone, so a reference left to a
    // window destroyed since is never followed.
    if (other != thisWin && !(parent && parent->GetChildren().Find(static_cast<ztWindow*>(other))))
        return false;

    if (ztLayoutConstraints* theirs = other->GetConstraints())
    {
        const ztIndividualLayoutConstraint* c = ConstraintOf(theirs, which);
        if (!c || !c->GetDone())
            return false;
        *value = c->GetValue();
        return true;
    }

    const ztPoint pos = other->GetPosition();
    const ztSize size = other->GetSize();
    *value = EdgeOfRect(which, pos.x, pos.y, size.x, size.y);
    return true;
}

bool ztIndividualLayoutConstraint::Derive(ztLayoutConstraints* constraints, ztWindowBase*)
{
    // Any two known constraints of the direction give the other two.
    Axis a = AxisOf(*constraints, m_myEdge);
    auto known = [](const ztIndividualLayoutConstraint& c) { return c.GetDone(); };
    const int64_t lo = a.lo.GetValue(), hi = a.hi.GetValue(), size = a.size.GetValue(),
                  mid = a.mid.GetValue();
    int64_t result = 0;
    if (this == &a.lo)
    {
        if (known(a.hi) && known(a.size))
            result = hi - size;
        else if (known(a.mid) && known(a.size))
            result = mid - size / 2;
        else if (known(a.hi) && known(a.mid))
            result = 2 * mid - hi;
        else
            return false;
    }
    else if (this == &a.hi)
    {
        if (known(a.lo) && known(a.size))
            result = lo + size;
        else if (known(a.mid) && known(a.size))
            result = mid - size / 2 + size;
        else if (known(a.lo) && known(a.mid))
            result = 2 * mid - lo;
        else
            return false;
    }
    else if (this == &a.size)
    {
        if (known(a.lo) && known(a.hi))
            result = hi - lo;
        else if (known(a.lo) && known(a.mid))
            result = 2 * (mid - lo);
        else if (known(a.hi) && known(a.mid))
            result = 2 * (hi - mid);
        else
            return false;
    }
    else
    {
        if (known(a.lo) && known(a.size))
            result = lo + size / 2;
        else if (known(a.hi) && known(a.size))
            result = hi - size + size / 2;
        else if (known(a.lo) && known(a.hi))
            result = lo + (hi - lo) / 2;
        else
            return false;
    }
    m_value = ClampToInt(result);
    m_done = true;
    return true;
}

bool ztIndividualLayoutConstraint::SatisfyConstraint(ztLayoutConstraints* constraints,
                                                     ztWindowBase* win)
{
    if (m_done)
        return true;
    ztCHECK(constraints && win, false);

    int edge = 0;
    int64_t result = 0;
    switch (m_relationship)
    {
    case ztAbsolute:
        m_done = true;
        return true;

    case ztAsIs:
        if (m_myEdge == ztLeft || m_myEdge == ztTop || m_myEdge == ztWidth || m_myEdge == ztHeight)
        {
            const ztPoint pos = win->GetPosition();
            const ztSize size = win->GetSize();
            m_value = EdgeOfRect(m_myEdge, pos.x, pos.y, size.x, size.y);
            m_done = true;
            return true;
        }
        return Derive(constraints, win);

    case ztUnconstrained:
        return Derive(constraints, win);

    case ztPercentOf:
    case ztSameAs:
        if (!EdgeOf(m_otherEdge, win, m_otherWin, &edge))
            return false;
        result = m_relationship == ztSameAs ? edge : int64_t(edge) * m_percent / 100;
        result += InwardMargin(m_myEdge, m_margin);
        break;

    case ztLeftOf:
    case ztAbove:
        if (!EdgeOf(m_otherEdge, win, m_otherWin, &edge))
            return false;
        result = int64_t(edge) - m_margin;
        break;

    case ztRightOf:
    case ztBelow:
        if (!EdgeOf(m_otherEdge, win, m_otherWin, &edge))
            return false;
        result = int64_t(edge) + m_margin;
        break;
    }
    m_value = ClampToInt(result);
    m_done = true;
    return true;
}

// --- the eight constraints of a window ------------------------------------------

ztLayoutConstraints::ztLayoutConstraints()
{
    left.SetEdge(ztLeft);
    top.SetEdge(ztTop);
    right.SetEdge(ztRight);
    bottom.SetEdge(ztBottom);
    width.SetEdge(ztWidth);
    height.SetEdge(ztHeight);
    centreX.SetEdge(ztCentreX);
    centreY.SetEdge(ztCentreY);
}

bool ztLayoutConstraints::SatisfyConstraints(ztWindowBase* win, int* noChanges)
{
    // Each newly known value may let another follow from it: repeat until
    // nothing changes (at most eight rounds).
    int changes = 0;
    for (bool changed = true; changed;)
    {
        changed = false;
        ForEach(
            [&](ztIndividualLayoutConstraint& c)
            {
                if (!c.GetDone() && c.SatisfyConstraint(this, win))
                {
                    ++changes;
                    changed = true;
                }
            });
    }
    if (noChanges)
        *noChanges = changes;
    return AreSatisfied();
}

void ztLayoutConstraints::ResetDone()
{
    ForEach([](ztIndividualLayoutConstraint& c) { c.SetDone(false); });
}

// Constraint layout, the older alternative to sizers: each edge and
// dimension of a child window is tied to an edge of its parent or of a
// sibling, or given outright, and the window base solves the ties in
// passes and moves the windows.
#ifndef ZT_LAYOUT_H
#define ZT_LAYOUT_H

#include "zt/defs.h"
#include "zt/object.h"

#include <initializer_list>

class ztWindowBase;
class ztLayoutConstraints;

enum ztEdge
{
    ztLeft,
    ztTop,
    ztRight,
    ztBottom,
    ztWidth,
    ztHeight,
    ztCentre,
    ztCenter = ztCentre,
    ztCentreX,
    ztCentreY
};

enum ztRelationship
{
    // Follows from the other constraints of the window (width from left
    // and right, and so on).
    ztUnconstrained = 0,
    // The window's current position or size (for right, bottom and the
    // centres: follows from the others, as unconstrained).
    ztAsIs,
    // A percentage of the other window's edge.
    ztPercentOf,
    // The other window's top, bottom, left or right edge, less (above, left
    // of) or plus (below, right of) the margin.
    ztAbove,
    ztBelow,
    ztLeftOf,
    ztRightOf,
    // The other window's edge, moved inwards by the margin.
    ztSameAs,
    // The value as given.
    ztAbsolute
};

const int ztLAYOUT_DEFAULT_MARGIN = 0;

// One edge or dimension of a window and what it is tied to. Values are in
// the client coordinates of the window's parent.
class ZTDLLIMPEXP ztIndividualLayoutConstraint : public ztObject
{
    ztDECLARE_DYNAMIC_CLASS(ztIndividualLayoutConstraint);

public:
    ztIndividualLayoutConstraint();

    void Set(ztRelationship rel, ztWindowBase* otherW, ztEdge otherE, int val = 0,
             int margin = ztLAYOUT_DEFAULT_MARGIN);

    void LeftOf(ztWindowBase* sibling, int margin = ztLAYOUT_DEFAULT_MARGIN)
    {
        Set(ztLeftOf, sibling, ztLeft, 0, margin);
    }
    void RightOf(ztWindowBase* sibling, int margin = ztLAYOUT_DEFAULT_MARGIN)
    {
        Set(ztRightOf, sibling, ztRight, 0, margin);
    }
    void Above(ztWindowBase* sibling, int margin = ztLAYOUT_DEFAULT_MARGIN)
    {
        Set(ztAbove, sibling, ztTop, 0, margin);
    }
    void Below(ztWindowBase* sibling, int margin = ztLAYOUT_DEFAULT_MARGIN)
    {
        Set(ztBelow, sibling, ztBottom, 0, margin);
    }
    void SameAs(ztWindowBase* otherW, ztEdge edge, int margin = ztLAYOUT_DEFAULT_MARGIN)
    {
        Set(ztSameAs, otherW, edge, 0, margin);
    }
    void PercentOf(ztWindowBase* otherW, ztEdge edge, int percent)
    {
        Set(ztPercentOf, otherW, edge, 0, 0);
        m_percent = percent;
    }
    void Absolute(int value) { Set(ztAbsolute, nullptr, ztLeft, value, 0); }
    void Unconstrained() { Set(ztUnconstrained, nullptr, ztLeft); }
    void AsIs() { Set(ztAsIs, nullptr, ztLeft); }

    ztWindowBase* GetOtherWindow() const { return m_otherWin; }
    ztEdge GetMyEdge() const { return m_myEdge; }
    void SetEdge(ztEdge which) { m_myEdge = which; }
    void SetValue(int v) { m_value = v; }
    int GetValue() const { return m_value; }
    int GetMargin() const { return m_margin; }
    void SetMargin(int m) { m_margin = m; }
    int GetPercent() const { return m_percent; }
    ztEdge GetOtherEdge() const { return m_otherEdge; }
    bool GetDone() const { return m_done; }
    void SetDone(bool d) { m_done = d; }
    ztRelationship GetRelationship() const { return m_relationship; }
    void SetRelationship(ztRelationship r) { m_relationship = r; }

    // Forgets the other window when it is otherW (which is going away): the
    // constraint becomes as-is. True when it referred to otherW.
    bool ResetIfWin(ztWindowBase* otherW);

    // Computes the value when what it depends on is known, and marks the
    // constraint done; true when it is done. constraints are the window's
    // own, win the window.
    bool SatisfyConstraint(ztLayoutConstraints* constraints, ztWindowBase* win);

    // The value of edge `which` of `other` as seen from thisWin: the
    // parent's edges are in its client coordinates (left and top 0), a
    // window with constraints gives its solved value, one without its
    // current position and size. -1 when not known yet.
    int GetEdge(ztEdge which, ztWindowBase* thisWin, ztWindowBase* other) const;

private:
    friend class ztLayoutConstraints;
    bool EdgeOf(ztEdge which, ztWindowBase* thisWin, ztWindowBase* other, int* value) const;
    bool Derive(ztLayoutConstraints* constraints, ztWindowBase* win);

    ztWindowBase* m_otherWin;
    ztEdge m_myEdge;
    ztRelationship m_relationship;
    int m_margin;
    int m_value;
    int m_percent;
    ztEdge m_otherEdge;
    bool m_done;
};

// The eight constraints of one window. A window is placed once left, top,
// width and height are known.
class ZTDLLIMPEXP ztLayoutConstraints : public ztObject
{
    ztDECLARE_DYNAMIC_CLASS(ztLayoutConstraints);

public:
    ztLayoutConstraints();

    ztIndividualLayoutConstraint left;
    ztIndividualLayoutConstraint top;
    ztIndividualLayoutConstraint right;
    ztIndividualLayoutConstraint bottom;
    ztIndividualLayoutConstraint width;
    ztIndividualLayoutConstraint height;
    ztIndividualLayoutConstraint centreX;
    ztIndividualLayoutConstraint centreY;

    // Satisfies what can be satisfied now; noChanges (when given) gets the
    // number of constraints newly done. True when AreSatisfied().
    bool SatisfyConstraints(ztWindowBase* win, int* noChanges);
    bool AreSatisfied() const
    {
        return left.GetDone() && top.GetDone() && width.GetDone() && height.GetDone();
    }
    // Clears every done mark, for a new solve.
    void ResetDone();
    // Calls f on each of the eight constraints.
    template <typename F> void ForEach(F f)
    {
        for (ztIndividualLayoutConstraint* c :
             {&left, &top, &right, &bottom, &width, &height, &centreX, &centreY})
            f(*c);
    }
};

#endif // ZT_LAYOUT_H

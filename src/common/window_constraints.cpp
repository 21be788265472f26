// The window base's side of constraint layout: owning the constraints,
// the references between constrained windows, the solving passes and
// applying the solved positions and sizes.
#include "zt/window.h"

#include "zt/layout.h"

#include <algorithm>
#include <vector>

namespace
{
// More passes than any sensible chain of dependencies needs; a cycle or an
// edge that can never be known ends the passes earlier, once one pass
// changes nothing.
const int kMaxConstraintPasses = 500;

bool TakesPartInConstraints(const ztWindow* child)
{
    return !child->IsTopLevel() && child->GetConstraints();
}
} // namespace

// --- owning constraints and the references between windows -----------------------

void ztWindowBase::SetConstraints(ztLayoutConstraints* constraints)
{
    if (constraints == m_constraints)
        return;
    if (m_constraints)
    {
        UnsetConstraints(m_constraints);
        delete m_constraints;
    }
    m_constraints = constraints;
    if (!m_constraints)
        return;
    m_constraints->ForEach(
        [this](ztIndividualLayoutConstraint& c)
        {
            ztWindowBase* other = c.GetOtherWindow();
            if (!other || other == this)
                return;
            other->AddConstraintReference(this);
            if (!m_constraintTargets)
                m_constraintTargets = new ztWindowList;
            if (!m_constraintTargets->Find(static_cast<ztWindow*>(other)))
                m_constraintTargets->Append(static_cast<ztWindow*>(other));
        });
}

void ztWindowBase::UnsetConstraints(ztLayoutConstraints* constraints)
{
    ztCHECK_RET(constraints);
    // The windows named when the constraints were set, not those they name
    // now: an edge tied since may name a window that is gone.
    if (!m_constraintTargets)
        return;
    for (auto* node = m_constraintTargets->GetFirst(); node; node = node->GetNext())
        node->GetData()->RemoveConstraintReference(this);
    delete m_constraintTargets;
    m_constraintTargets = nullptr;
}

void ztWindowBase::AddConstraintReference(ztWindowBase* otherWin)
{
    ztCHECK_RET(otherWin);
    if (!m_constraintsInvolvedIn)
        m_constraintsInvolvedIn = new ztWindowList;
    ztWindow* other = static_cast<ztWindow*>(otherWin);
    if (!m_constraintsInvolvedIn->Find(other))
        m_constraintsInvolvedIn->Append(other);
}

void ztWindowBase::RemoveConstraintReference(ztWindowBase* otherWin)
{
    if (m_constraintsInvolvedIn)
        m_constraintsInvolvedIn->DeleteObject(static_cast<ztWindow*>(otherWin));
}

void ztWindowBase::DeleteRelatedConstraints()
{
    if (!m_constraintsInvolvedIn)
        return;
    // The windows whose constraints name this one keep their place.
    for (auto* node = m_constraintsInvolvedIn->GetFirst(); node; node = node->GetNext())
    {
        ztWindow* dependent = node->GetData();
        if (ztLayoutConstraints* theirs = dependent->GetConstraints())
            theirs->ForEach([this](ztIndividualLayoutConstraint& c) { c.ResetIfWin(this); });
        if (dependent->m_constraintTargets)
            dependent->m_constraintTargets->DeleteObject(static_cast<ztWindow*>(this));
    }
    delete m_constraintsInvolvedIn;
    m_constraintsInvolvedIn = nullptr;
}

// --- solving ------------------------------------------------------------------

void ztWindowBase::ResetConstraints()
{
    if (m_constraints)
        m_constraints->ResetDone();
    for (auto* node = m_children.GetFirst(); node; node = node->GetNext())
    {
        if (!node->GetData()->IsTopLevel())
            node->GetData()->ResetConstraints();
    }
}

bool ztWindowBase::SatisfyConstraints()
{
    // A window whose own constraints were solved before (by its parent)
    // solves them again here, since its parent may not lay out now.
    const bool wasSatisfied = m_constraints && m_constraints->AreSatisfied();
    ResetConstraints();
    int noChanges = 0;
    if (wasSatisfied)
    {
        for (int pass = 0; pass < kMaxConstraintPasses; ++pass)
        {
            if (LayoutPhase1(&noChanges) || noChanges == 0)
                break;
        }
    }
    LayoutPhase2(&noChanges);
    return true;
}

bool ztWindowBase::LayoutPhase1(int* noChanges)
{
    int changes = 0;
    const bool satisfied = !m_constraints || m_constraints->SatisfyConstraints(this, &changes);
    if (noChanges)
        *noChanges = changes;
    return satisfied;
}

bool ztWindowBase::LayoutPhase2(int* noChanges)
{
    if (noChanges)
        *noChanges = 0;
    // 1. the children's constraints, 2. each child's own children.
    DoPhase(1);
    DoPhase(2);
    return true;
}

bool ztWindowBase::DoPhase(int phase)
{
    // Children refer to each other in any order: repeat the passes until
    // all are solved or a pass makes no progress.
    std::vector<ztWindow*> succeeded;
    for (int pass = 0; pass < kMaxConstraintPasses; ++pass)
    {
        int changes = 0;
        bool allDone = true;
        for (auto* node = m_children.GetFirst(); node; node = node->GetNext())
        {
            ztWindow* child = node->GetData();
            if (!TakesPartInConstraints(child) ||
                std::find(succeeded.begin(), succeeded.end(), child) != succeeded.end())
                continue;
            int childChanges = 0;
            const bool ok = phase == 1 ? child->LayoutPhase1(&childChanges)
                                       : child->LayoutPhase2(&childChanges);
            changes += childChanges;
            if (ok)
                succeeded.push_back(child);
            else
                allDone = false;
        }
        if (allDone || changes == 0)
            break;
    }
    return true;
}

// --- applying -------------------------------------------------------------------

void ztWindowBase::SetConstraintSizes(bool recurse)
{
    if (m_constraints && m_constraints->AreSatisfied())
    {
        const int x = m_constraints->left.GetValue();
        const int y = m_constraints->top.GetValue();
        if (m_constraints->width.GetRelationship() == ztAsIs &&
            m_constraints->height.GetRelationship() == ztAsIs)
        {
            DoSetSize(x, y, -1, -1, ztSIZE_USE_EXISTING);
        }
        else
        {
            const int w = std::max(m_constraints->width.GetValue(), 1);
            const int h = std::max(m_constraints->height.GetValue(), 1);
            DoSetSize(x, y, w, h, ztSIZE_AUTO);
        }
    }
    if (!recurse)
        return;
    for (auto* node = m_children.GetFirst(); node; node = node->GetNext())
    {
        if (TakesPartInConstraints(node->GetData()))
            node->GetData()->SetConstraintSizes(true);
    }
}

namespace
{
// Gives a constraint a known value; -1 leaves it as it is.
void SetSolved(ztIndividualLayoutConstraint& constraint, int value)
{
    if (value == -1)
        return;
    constraint.SetValue(value);
    constraint.SetDone(true);
}
} // namespace

void ztWindowBase::SetSizeConstraint(int x, int y, int w, int h)
{
    MoveConstraint(x, y);
    if (!m_constraints)
        return;
    SetSolved(m_constraints->width, w);
    SetSolved(m_constraints->height, h);
}

void ztWindowBase::MoveConstraint(int x, int y)
{
    if (!m_constraints)
        return;
    SetSolved(m_constraints->left, x);
    SetSolved(m_constraints->top, y);
}

void ztWindowBase::GetSizeConstraint(int* w, int* h) const
{
    ztSize size = GetSize();
    if (m_constraints && m_constraints->width.GetDone())
        size.x = m_constraints->width.GetValue();
    if (m_constraints && m_constraints->height.GetDone())
        size.y = m_constraints->height.GetValue();
    if (w)
        *w = size.x;
    if (h)
        *h = size.y;
}

void ztWindowBase::GetClientSizeConstraint(int* w, int* h) const
{
    // A solved size is the whole window's: take the decoration off.
    const ztSize client = GetClientSize();
    const ztSize decoration = GetSize() - client;
    ztSize size = client;
    if (m_constraints && m_constraints->width.GetDone())
        size.x = std::max(m_constraints->width.GetValue() - decoration.x, 0);
    if (m_constraints && m_constraints->height.GetDone())
        size.y = std::max(m_constraints->height.GetValue() - decoration.y, 0);
    if (w)
        *w = size.x;
    if (h)
        *h = size.y;
}

void ztWindowBase::GetPositionConstraint(int* x, int* y) const
{
    ztPoint pos = GetPosition();
    if (m_constraints && m_constraints->left.GetDone())
        pos.x = m_constraints->left.GetValue();
    if (m_constraints && m_constraints->top.GetDone())
        pos.y = m_constraints->top.GetValue();
    if (x)
        *x = pos.x;
    if (y)
        *y = pos.y;
}

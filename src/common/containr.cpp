// The control container: which child of a container window gets the focus,
// and where Tab, Shift+Tab and the arrow keys move it; radio groups among
// the children.
#include "zt/containr.h"

#include "zt/radiobut.h"

namespace
{
bool CanTakeKeyboardFocus(const ztWindow* win)
{
    return win->AcceptsFocusFromKeyboard() && win->IsShown() && win->IsEnabled();
}

bool IsFocusCandidate(const ztWindow* container, const ztWindow* child)
{
    return container->IsClientAreaChild(child) && CanTakeKeyboardFocus(child) &&
           !child->IsTopLevel();
}

ztRadioButton* AsRadioButton(ztWindow* win)
{
    return win ? ztDynamicCast(win, ztRadioButton) : nullptr;
}

// A radio button that belongs to a group of several (not ztRB_SINGLE).
ztRadioButton* AsGroupedRadioButton(ztWindow* win)
{
    ztRadioButton* button = AsRadioButton(win);
    return button && !button->HasFlag(ztRB_SINGLE) ? button : nullptr;
}

// The radio button that stands for the group starting at btn when Tab
// reaches it: the one that is on, else btn.
ztRadioButton* TabStopOfGroup(ztRadioButton* btn)
{
    ztRadioButton* selected = ztGetSelectedButtonInGroup(btn);
    return selected ? selected : btn;
}

// The button an arrow key moves to from btn: the neighbour in the
// direction, wrapping at the ends of the group, passing over buttons that
// cannot take the focus. btn itself when no other one can.
ztRadioButton* ArrowTargetInGroup(ztRadioButton* btn, bool forward)
{
    ztRadioButton* candidate = btn;
    for (;;)
    {
        ztRadioButton* next =
            forward ? ztGetNextButtonInGroup(candidate) : ztGetPreviousButtonInGroup(candidate);
        if (!next)
            next = forward ? ztGetFirstButtonInGroup(candidate) : ztGetLastButtonInGroup(candidate);
        candidate = next;
        if (candidate == btn || CanTakeKeyboardFocus(candidate))
            return candidate;
    }
}

// What Tab stops at when its walk reaches child: a radio group is one stop,
// at its first button, standing for the button that is on; the other
// buttons of the group are passed over (null).
ztWindow* TabStopFor(ztWindow* child)
{
    ztRadioButton* radio = AsGroupedRadioButton(child);
    if (!radio)
        return child;
    if (ztGetPreviousButtonInGroup(radio))
        return nullptr;
    return TabStopOfGroup(radio);
}
} // namespace

// --- radio groups ------------------------------------------------------------

ztRadioButton* ztGetPreviousButtonInGroup(ztRadioButton* btn)
{
    if (!btn || btn->HasFlag(ztRB_GROUP) || btn->HasFlag(ztRB_SINGLE))
        return nullptr;
    return AsGroupedRadioButton(btn->GetPrevSibling());
}

ztRadioButton* ztGetNextButtonInGroup(ztRadioButton* btn)
{
    if (!btn || btn->HasFlag(ztRB_SINGLE))
        return nullptr;
    ztRadioButton* next = AsGroupedRadioButton(btn->GetNextSibling());
    return next && !next->HasFlag(ztRB_GROUP) ? next : nullptr;
}

ztRadioButton* ztGetFirstButtonInGroup(ztRadioButton* btn)
{
    while (ztRadioButton* prev = ztGetPreviousButtonInGroup(btn))
        btn = prev;
    return btn;
}

ztRadioButton* ztGetLastButtonInGroup(ztRadioButton* btn)
{
    while (ztRadioButton* next = ztGetNextButtonInGroup(btn))
        btn = next;
    return btn;
}

ztRadioButton* ztGetSelectedButtonInGroup(ztRadioButton* btn)
{
    for (ztRadioButton* b = ztGetFirstButtonInGroup(btn); b; b = ztGetNextButtonInGroup(b))
    {
        if (b->GetValue())
            return b;
    }
    return nullptr;
}

// --- the container ---------------------------------------------------------------

void ztControlContainerBase::SetCanFocus(bool acceptsFocus)
{
    if (acceptsFocus == m_acceptsFocus)
        return;
    m_acceptsFocus = acceptsFocus;
    if (m_winParent)
        m_winParent->SetCanFocus(acceptsFocus);
}

bool ztControlContainerBase::HasAnyFocusableChildren() const
{
    if (!m_winParent)
        return false;
    for (auto* node = m_winParent->GetChildren().GetFirst(); node; node = node->GetNext())
    {
        const ztWindow* child = node->GetData();
        if (m_winParent->IsClientAreaChild(child) && child->AcceptsFocusRecursively() &&
            child->IsShown() && child->IsEnabled())
            return true;
    }
    return false;
}

void ztControlContainerBase::SetLastFocus(ztWindow* win)
{
    if (win == m_winParent)
        return;
    // Remember the direct child of the container on the way up from win.
    while (win && win->GetParent() != m_winParent)
        win = win->GetParent();
    m_winLastFocused = win;
}

void ztControlContainerBase::HandleOnWindowDestroy(ztWindowBase* child)
{
    if (child == m_winLastFocused)
        m_winLastFocused = nullptr;
}

bool ztControlContainerBase::DoSetFocus()
{
    if (m_inSetFocus)
        return true;

    // Nothing to do when the focus is inside the container already.
    for (ztWindow* win = ztWindow::FindFocus(); win; win = win->GetParent())
    {
        if (win == m_winParent)
            return true;
        if (win->IsTopLevel())
            break;
    }

    struct Guard
    {
        bool& flag;
        explicit Guard(bool& f) : flag(f) { flag = true; }
        ~Guard() { flag = false; }
    } guard(m_inSetFocus);
    return SetFocusToChild();
}

bool ztControlContainerBase::SetFocusToChild()
{
    return ztSetFocusToChild(m_winParent, &m_winLastFocused);
}

bool ztSetFocusToChild(ztWindow* win, ztWindow** lastFocused)
{
    ztCHECK(win && lastFocused, false);
    ztWindow*& last = *lastFocused;

    if (last && last->GetParent() == win)
    {
        // Restore the focus to the lowest window of the last focused one's
        // chain that can be seen: a hidden ancestor makes the next shown
        // window above it the candidate.
        ztWindow* candidate = nullptr;
        for (ztWindow* w = last; w; w = w->GetParent())
        {
            if (!w->IsShown())
                candidate = nullptr;
            else if (!candidate)
                candidate = w;
        }
        last = candidate;
        if (candidate)
        {
            candidate->SetFocus();
            return true;
        }
    }
    else if (last)
    {
        last = nullptr;
    }

    for (auto* node = win->GetChildren().GetFirst(); node; node = node->GetNext())
    {
        ztWindow* child = node->GetData();
        if (!IsFocusCandidate(win, child))
            continue;
        // A radio group is entered at its selected button.
        if (ztRadioButton* radio = AsGroupedRadioButton(child))
            child = TabStopOfGroup(radio);
        last = child;
        child->SetFocusFromKbd();
        return true;
    }
    return false;
}

void ztControlContainer::HandleOnFocus(ztFocusEvent& event)
{
    DoSetFocus();
    event.Skip();
}

void ztControlContainer::MoveFocusTo(ztNavigationKeyEvent& event, ztWindow* candidate)
{
    // The candidate may be a container itself: it navigates in, and only
    // when it does not is the focus given to it.
    ztObject* oldObject = event.GetEventObject();
    event.SetEventObject(m_winParent);
    const int level = event.StopPropagation();
    const bool handled = candidate->GetEventHandler()->ProcessEvent(event);
    event.ResumePropagation(level);
    event.SetEventObject(oldObject);
    if (!handled)
    {
        m_winLastFocused = candidate;
        candidate->SetFocusFromKbd();
    }
}

void ztControlContainer::HandleOnNavigationKey(ztNavigationKeyEvent& event)
{
    ztWindow* const container = m_winParent;
    ztWindow* parent = container->IsTopLevel() ? nullptr : container->GetParent();
    const bool goingDown = parent && event.GetEventObject() == parent;
    ztWindowList& children = container->GetChildren();

    // 1. Ctrl+Tab belongs to the one child with pages, if there is one.
    if (event.IsWindowChange() && !goingDown)
    {
        ztWindow* book = nullptr;
        int books = 0;
        for (auto* node = children.GetFirst(); node; node = node->GetNext())
        {
            if (node->GetData()->HasMultiplePages())
            {
                book = node->GetData();
                ++books;
            }
        }
        if (books == 1)
        {
            ztNavigationKeyEvent copy;
            copy.SetFlags(event.GetFlags());
            copy.SetCurrentFocus(event.GetCurrentFocus());
            copy.SetEventObject(container);
            if (book->GetEventHandler()->ProcessEvent(copy))
                return;
        }
    }

    // 2. Nothing to walk: the parent decides.
    if (children.IsEmpty() || event.IsWindowChange())
    {
        if (!goingDown && parent && parent->GetEventHandler()->ProcessEvent(event))
            return;
        event.Skip();
        return;
    }

    // 3. Arrow keys on a radio button move within its group, wrapping at
    // its ends; they never leave it.
    const bool forward = event.GetDirection();
    if (!event.IsFromTab() && !goingDown)
    {
        if (ztRadioButton* radio = AsGroupedRadioButton(m_winLastFocused))
        {
            ztRadioButton* target = ArrowTargetInGroup(radio, forward);
            if (target != radio)
                MoveFocusTo(event, target);
            return;
        }
    }

    // 4. Where the walk starts.
    ztWindowList::Node* start = nullptr;
    ztWindowList::Node* node = nullptr;
    if (goingDown)
    {
        m_winLastFocused = nullptr;
        node = forward ? children.GetFirst() : children.GetLast();
    }
    else
    {
        ztWindow* reference = event.GetCurrentFocus();
        if (!reference)
            reference = m_winLastFocused;
        if (!reference)
            reference = ztWindow::FindFocus();
        // Tab leaves a radio group as a whole: the walk starts from the
        // group's first button so that the rest of it is passed over.
        if (event.IsFromTab())
        {
            if (ztRadioButton* radio = AsGroupedRadioButton(reference))
                reference = ztGetFirstButtonInGroup(radio);
        }
        start = reference ? children.Find(reference) : nullptr;
        if (!start && m_winLastFocused)
            start = children.Find(m_winLastFocused);
        if (!start)
            start = children.GetFirst();
        node = forward ? start->GetNext() : start->GetPrevious();
    }

    bool climbed = false;
    for (;;)
    {
        if (!node)
        {
            // 5. Off the end: without a start node the walk is over.
            if (!start)
                break;
            if (!climbed && !goingDown && parent)
            {
                // Climb: each ancestor below the top navigation domain gets
                // the chance to move the focus beyond this container.
                climbed = true;
                ztWindow* from = container;
                ztWindow* up = parent;
                while (up && !from->IsTopNavigationDomain())
                {
                    event.SetCurrentFocus(from);
                    if (up->GetEventHandler()->ProcessEvent(event))
                        return;
                    from = up;
                    up = up->IsTopLevel() ? nullptr : up->GetParent();
                }
            }
            node = forward ? children.GetFirst() : children.GetLast();
        }
        if (node == start)
            break;

        ztWindow* child = node->GetData();
        ztWindow* candidate = child->IsTopLevel() ? nullptr
                              : event.IsFromTab() ? TabStopFor(child)
                                                  : child;
        if (candidate && CanTakeKeyboardFocus(candidate))
        {
            MoveFocusTo(event, candidate);
            return;
        }
        node = forward ? node->GetNext() : node->GetPrevious();
    }
    event.Skip();
}

// The control container: Tab-key navigation among the children of a
// container window (panels, dialogs, pages) and the memory of the child that
// had the focus last.
#ifndef ZT_CONTAINR_H
#define ZT_CONTAINR_H

#include "zt/window.h"

class ztRadioButton;

class ZTDLLIMPEXP ztControlContainerBase
{
public:
    ztControlContainerBase()
        : m_winParent(nullptr), m_winLastFocused(nullptr), m_acceptsFocus(true), m_inSetFocus(false)
    {
    }
    virtual ~ztControlContainerBase() {}

    void SetContainerWindow(ztWindow* winParent) { m_winParent = winParent; }
    ztWindow* GetContainerWindow() const { return m_winParent; }

    // Whether the container window itself takes the focus.
    void SetCanFocus(bool acceptsFocus);
    bool AcceptsFocus() const { return m_acceptsFocus; }
    // A shown, enabled client-area child that takes the focus exists.
    bool HasAnyFocusableChildren() const;
    // The container takes the focus itself only while no child can.
    void UpdateCanFocusChildren() { SetCanFocus(!HasAnyFocusableChildren()); }

    // Gives the focus to the last focused child or the first one that takes
    // it; true when the focus ended inside the container.
    bool DoSetFocus();
    bool SetFocusToChild();

    void SetLastFocus(ztWindow* win);
    ztWindow* GetLastFocus() const { return m_winLastFocused; }
    void HandleOnWindowDestroy(ztWindowBase* child);

protected:
    ztWindow* m_winParent;
    ztWindow* m_winLastFocused;
    bool m_acceptsFocus;
    bool m_inSetFocus;
};

class ZTDLLIMPEXP ztControlContainer : public ztControlContainerBase
{
public:
    // The rules of Tab traversal.
    void HandleOnNavigationKey(ztNavigationKeyEvent& event);
    void HandleOnFocus(ztFocusEvent& event);

private:
    // Lets the candidate handle the navigation (a nested container moves
    // into itself), else focuses it and remembers it.
    void MoveFocusTo(ztNavigationKeyEvent& event, ztWindow* candidate);
};

// Gives the focus to a child of win, preferring *lastFocused; updates it.
ZTDLLIMPEXP bool ztSetFocusToChild(ztWindow* win, ztWindow** lastFocused);

// Radio groups among siblings: a group starts at a button with ztRB_GROUP
// (or after a sibling that is no radio button) and runs up to the next
// button that starts one, a ztRB_SINGLE button or a sibling that is no
// radio button. A ztRB_SINGLE button belongs to no group: the neighbour
// queries give null for it and the first, last and selected queries the
// button itself (or null when it is off). Null buttons give null.
ZTDLLIMPEXP ztRadioButton* ztGetPreviousButtonInGroup(ztRadioButton* btn);
ZTDLLIMPEXP ztRadioButton* ztGetNextButtonInGroup(ztRadioButton* btn);
ZTDLLIMPEXP ztRadioButton* ztGetFirstButtonInGroup(ztRadioButton* btn);
ZTDLLIMPEXP ztRadioButton* ztGetLastButtonInGroup(ztRadioButton* btn);
// The button of btn's group that is on; null when none is.
ZTDLLIMPEXP ztRadioButton* ztGetSelectedButtonInGroup(ztRadioButton* btn);

// Embeds a control container in a window class and binds its handlers.
template <class W> class ztNavigationEnabled : public W
{
public:
    ztNavigationEnabled()
    {
        m_container.SetContainerWindow(this);
        this->Bind(ztEVT_NAVIGATION_KEY, &ztNavigationEnabled::OnNavigationKey, this);
        this->Bind(ztEVT_SET_FOCUS, &ztNavigationEnabled::OnFocus, this);
        this->Bind(ztEVT_CHILD_FOCUS, &ztNavigationEnabled::OnChildFocus, this);
    }

    bool AcceptsFocus() const override { return m_container.AcceptsFocus(); }
    bool AcceptsFocusRecursively() const override { return true; }
    bool AcceptsFocusFromKeyboard() const override { return true; }

    void AddChild(ztWindowBase* child) override
    {
        W::AddChild(child);
        m_container.UpdateCanFocusChildren();
    }
    void RemoveChild(ztWindowBase* child) override
    {
        m_container.HandleOnWindowDestroy(child);
        W::RemoveChild(child);
        m_container.UpdateCanFocusChildren();
    }
    void SetFocus() override
    {
        if (!m_container.DoSetFocus())
            W::SetFocus();
    }

    ztControlContainer& GetControlContainer() { return m_container; }

private:
    void OnNavigationKey(ztNavigationKeyEvent& event) { m_container.HandleOnNavigationKey(event); }
    void OnFocus(ztFocusEvent& event) { m_container.HandleOnFocus(event); }
    void OnChildFocus(ztChildFocusEvent& event)
    {
        m_container.SetLastFocus(static_cast<ztWindow*>(event.GetEventObject()));
        event.Skip();
    }

    ztControlContainer m_container;
};

#endif // ZT_CONTAINR_H

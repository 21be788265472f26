// Tab navigation through control containers on real windows.
#include "zt/containr.h"

#include "support/window_fixture.h"

namespace
{
// The template adds the container behaviour, child focus and Tab handling, on top of a plain
// window.
typedef ztNavigationEnabled<ztWindow> ztTestPanel;

ztTestPanel* NewPanel(ztWindow* parent)
{
    // The panel is built in two steps, an empty object and then Create, so that ztTAB_TRAVERSAL is
    // there when the window is made.
    ztTestPanel* panel = new ztTestPanel;
    panel->Create(parent, ztID_ANY, ztDefaultPosition, ztDefaultSize, ztTAB_TRAVERSAL);
    return panel;
}

// The focus checks use real windows, so the top window is shown and made active before a test
// moves the focus among its children.
class ContainerTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        top->Show();
        ::SetActiveWindow(top->GetHWND());
    }

    // Tab (or Shift+Tab) as the keyboard layer sends it from the focus.
    static void Tab(bool forward = true)
    {
        // The event goes to the parent of the focused window, since the container and not the
        // child decides who is next. The assertion leaves just this helper, not the test that
        // called it.
        ztWindow* focus = ztWindow::FindFocus();
        ASSERT_NE(focus, nullptr);
        ztNavigationKeyEvent event;
        event.SetDirection(forward);
        event.SetFromTab(true);
        event.SetCurrentFocus(focus);
        event.SetEventObject(focus);
        focus->GetParent()->GetEventHandler()->ProcessEvent(event);
    }
};
} // namespace

TEST_F(ContainerTest, ContainerTakesTheFocusItselfOnlyWithoutFocusableChildren)
{
    ztTestPanel* panel = NewPanel(top.get());
    EXPECT_TRUE(panel->AcceptsFocus());
    ztWindow* child = new ztWindow(panel, ztID_ANY);
    // With a child that can take the focus, the panel no longer wants it for itself, but the
    // keyboard may still enter it on the way to that child.
    EXPECT_FALSE(panel->AcceptsFocus());
    EXPECT_TRUE(panel->AcceptsFocusFromKeyboard());
    child->Hide();
    // The container is told to look at its children again. A hidden child does not count, so the
    // panel is back to taking the focus itself.
    panel->GetControlContainer().UpdateCanFocusChildren();
    EXPECT_TRUE(panel->AcceptsFocus());
    delete child;
    EXPECT_TRUE(panel->AcceptsFocus());
}

TEST_F(ContainerTest, FocusGoesToTheFirstChildThenBackToTheLastFocusedOne)
{
    ztTestPanel* panel = NewPanel(top.get());
    // The disabled child comes first on purpose: the focus has to pass over it and land on a.
    ztWindow* disabled = new ztWindow(panel, ztID_ANY);
    disabled->Disable();
    ztWindow* a = new ztWindow(panel, ztID_ANY);
    ztWindow* b = new ztWindow(panel, ztID_ANY);
    ztWindow* outside = new ztWindow(top.get(), ztID_ANY);

    panel->SetFocus();
    EXPECT_EQ(ztWindow::FindFocus(), a);
    b->SetFocus(); // remembered through the child-focus event
    EXPECT_EQ(panel->GetControlContainer().GetLastFocus(), b);
    outside->SetFocus();
    panel->SetFocus();
    // The panel returns to b, the child that had the focus last, and not to its first child a.
    EXPECT_EQ(ztWindow::FindFocus(), b);

    // A destroyed child is forgotten.
    delete b;
    // The container keeps a plain pointer to the last focused child, which would dangle if it were
    // not cleared here.
    EXPECT_EQ(panel->GetControlContainer().GetLastFocus(), nullptr);
}

TEST_F(ContainerTest, TabCyclesThroughShownEnabledChildren)
{
    // The walk follows the order of creation: a, hidden, b, c.
    ztTestPanel* panel = NewPanel(top.get());
    ztWindow* a = new ztWindow(panel, ztID_ANY);
    ztWindow* hidden = new ztWindow(panel, ztID_ANY);
    hidden->Hide();
    ztWindow* b = new ztWindow(panel, ztID_ANY);
    ztWindow* c = new ztWindow(panel, ztID_ANY);

    a->SetFocus();
    Tab();
    EXPECT_EQ(ztWindow::FindFocus(), b);
    Tab();
    EXPECT_EQ(ztWindow::FindFocus(), c);
    Tab(); // the parent is no container: the walk wraps
    EXPECT_EQ(ztWindow::FindFocus(), a);
    Tab(false);
    // Going backwards from the first child wraps to the last one.
    EXPECT_EQ(ztWindow::FindFocus(), c);
}

TEST_F(ContainerTest, TabFromTheLastChildOfANestedPanelClimbsToItsParent)
{
    // dialog-like container > (panel > p1, p2), after
    ztTestPanel* outer = NewPanel(top.get());
    ztTestPanel* panel = NewPanel(outer);
    ztWindow* p1 = new ztWindow(panel, ztID_ANY);
    ztWindow* p2 = new ztWindow(panel, ztID_ANY);
    ztWindow* after = new ztWindow(outer, ztID_ANY);

    // p2 is the last child of the inner panel, so there is nowhere to go inside it. The walk moves
    // up and takes the panel's next sibling.
    p2->SetFocus();
    Tab();
    EXPECT_EQ(ztWindow::FindFocus(), after);
    // Into the panel from outside: its first child.
    Tab();
    // From the last child of outer the walk wraps to the panel and enters it. It starts at p1
    // although p2 had the focus last, unlike SetFocus on a panel, which returns to the remembered
    // child.
    EXPECT_EQ(ztWindow::FindFocus(), p1);
}

TEST_F(ContainerTest, TabKeyEventsNavigateThroughTheParent)
{
    ztTestPanel* panel = NewPanel(top.get());
    ztWindow* a = new ztWindow(panel, ztID_ANY);
    ztWindow* b = new ztWindow(panel, ztID_ANY);
    a->SetFocus();

    ztKeyEvent tab(ztEVT_KEY_DOWN);
    tab.m_keyCode = 9;
    EXPECT_TRUE(a->HandleAsNavigationKey(tab));
    EXPECT_EQ(ztWindow::FindFocus(), b);
    // With Shift the same key goes the other way, from b back to a.
    tab.SetShiftDown(true);
    EXPECT_TRUE(b->HandleAsNavigationKey(tab));
    EXPECT_EQ(ztWindow::FindFocus(), a);

    ztKeyEvent other(ztEVT_KEY_DOWN);
    other.m_keyCode = 'A';
    // A key that does not navigate is reported as not handled, which leaves it for normal
    // processing.
    EXPECT_FALSE(a->HandleAsNavigationKey(other));
}

TEST_F(ContainerTest, WindowsWantingCharactersAskForEveryKey)
{
    ztWindow* plain = new ztWindow(top.get(), ztID_ANY);
    ztWindow* wants =
        new ztWindow(top.get(), ztID_ANY, ztDefaultPosition, ztDefaultSize, ztWANTS_CHARS);
    // The answers are compared whole, so a plain window must not claim Tab or the arrows, which
    // would stop navigation out of it.
    EXPECT_EQ(::SendMessageW(plain->GetHWND(), WM_GETDLGCODE, 0, 0), DLGC_WANTCHARS);
    EXPECT_EQ(::SendMessageW(wants->GetHWND(), WM_GETDLGCODE, 0, 0),
              DLGC_WANTCHARS | DLGC_WANTALLKEYS | DLGC_WANTTAB | DLGC_WANTARROWS);
}

// Tab navigation through control containers on real windows.
#include "zt/containr.h"

#include "zt/radiobut.h"

#include "support/input_fixture.h"

namespace
{
// A plain window with container navigation added, so the tests exercise that layer without any
// other panel behaviour.
typedef ztNavigationEnabled<ztWindow> ztTestPanel;

ztTestPanel* NewPanel(ztWindow* parent)
{
    ztTestPanel* panel = new ztTestPanel;
    // Created in two steps: the default constructor makes no native window, so Create() must run
    // before the panel is used.
    panel->Create(parent, ztID_ANY, ztDefaultPosition, ztDefaultSize, ztTAB_TRAVERSAL);
    return panel;
}

class ContainerTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The tests move the real focus, so the parent is shown and made active first.
        top->Show();
        ::SetActiveWindow(top->GetHWND());
    }

    // Tab (or Shift+Tab) as the keyboard layer sends it from the focus.
    static void Tab(bool forward = true)
    {
        ztWindow* focus = ztWindow::FindFocus();
        // In a helper, a fatal check returns only from the helper; the calling test goes on, and
        // its own focus checks then report the failure.
        ASSERT_NE(focus, nullptr);
        ztNavigationKeyEvent event;
        event.SetDirection(forward);
        event.SetFromTab(true);
        event.SetCurrentFocus(focus);
        event.SetEventObject(focus);
        // The event goes to the parent of the focused window, because moving among siblings is the
        // container's work. The focus is passed along as the place to start from.
        focus->GetParent()->GetEventHandler()->ProcessEvent(event);
    }
};
} // namespace

TEST_F(ContainerTest, ContainerTakesTheFocusItselfOnlyWithoutFocusableChildren)
{
    ztTestPanel* panel = NewPanel(top.get());
    EXPECT_TRUE(panel->AcceptsFocus());
    ztWindow* child = new ztWindow(panel, ztID_ANY);
    // With a focusable child the panel gives up the focus for itself, yet keyboard navigation may
    // still enter it to reach the child.
    EXPECT_FALSE(panel->AcceptsFocus());
    EXPECT_TRUE(panel->AcceptsFocusFromKeyboard());
    child->Hide();
    // Whether children can take the focus is a stored answer, so it is worked out again here after
    // the child has been hidden.
    panel->GetControlContainer().UpdateCanFocusChildren();
    EXPECT_TRUE(panel->AcceptsFocus());
    delete child;
    EXPECT_TRUE(panel->AcceptsFocus());
}

TEST_F(ContainerTest, FocusGoesToTheFirstChildThenBackToTheLastFocusedOne)
{
    ztTestPanel* panel = NewPanel(top.get());
    ztWindow* disabled = new ztWindow(panel, ztID_ANY);
    disabled->Disable();
    ztWindow* a = new ztWindow(panel, ztID_ANY);
    ztWindow* b = new ztWindow(panel, ztID_ANY);
    ztWindow* outside = new ztWindow(top.get(), ztID_ANY);

    panel->SetFocus();
    // The disabled child comes first in the order but is passed over.
    EXPECT_EQ(ztWindow::FindFocus(), a);
    b->SetFocus(); // remembered through the child-focus event
    EXPECT_EQ(panel->GetControlContainer().GetLastFocus(), b);
    outside->SetFocus();
    panel->SetFocus();
    // The panel returns to the child that had the focus last, b, although a comes earlier.
    EXPECT_EQ(ztWindow::FindFocus(), b);

    // A destroyed child is forgotten.
    delete b;
    // The container keeps a pointer to that child, so destroying the child must clear it.
    EXPECT_EQ(panel->GetControlContainer().GetLastFocus(), nullptr);
}

TEST_F(ContainerTest, TabCyclesThroughShownEnabledChildren)
{
    ztTestPanel* panel = NewPanel(top.get());
    ztWindow* a = new ztWindow(panel, ztID_ANY);
    ztWindow* hidden = new ztWindow(panel, ztID_ANY);
    hidden->Hide();
    ztWindow* b = new ztWindow(panel, ztID_ANY);
    ztWindow* c = new ztWindow(panel, ztID_ANY);

    a->SetFocus();
    Tab();
    // The hidden window between a and b is no stop.
    EXPECT_EQ(ztWindow::FindFocus(), b);
    Tab();
    EXPECT_EQ(ztWindow::FindFocus(), c);
    Tab(); // the parent is no container: the walk wraps
    EXPECT_EQ(ztWindow::FindFocus(), a);
    Tab(false);
    // Backward from the first child wraps to the last one, the mirror of the step before.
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

    p2->SetFocus();
    Tab();
    // The panel has no child after p2, so the event climbs to the outer container, which goes on
    // from the panel itself to its next sibling.
    EXPECT_EQ(ztWindow::FindFocus(), after);
    // Into the panel from outside: its first child.
    Tab();
    // The walk wraps in the outer container, as "after" is its last child, and comes to the panel
    // again. Entry by Tab starts at p1, even though p2 was the last child focused there; this
    // differs from SetFocus() on a panel.
    EXPECT_EQ(ztWindow::FindFocus(), p1);
}

TEST_F(ContainerTest, TabKeyEventsNavigateThroughTheParent)
{
    ztTestPanel* panel = NewPanel(top.get());
    ztWindow* a = new ztWindow(panel, ztID_ANY);
    ztWindow* b = new ztWindow(panel, ztID_ANY);
    a->SetFocus();

    ztKeyEvent tab(ztEVT_KEY_DOWN);
    // 9 is the code of the Tab key.
    tab.m_keyCode = 9;
    EXPECT_TRUE(a->HandleAsNavigationKey(tab));
    EXPECT_EQ(ztWindow::FindFocus(), b);
    tab.SetShiftDown(true);
    // Shift only turns the direction round; the same event object is used again.
    EXPECT_TRUE(b->HandleAsNavigationKey(tab));
    EXPECT_EQ(ztWindow::FindFocus(), a);

    ztKeyEvent other(ztEVT_KEY_DOWN);
    other.m_keyCode = 'A';
    // False tells the caller that the key was not used for navigation and is still to be handled
    // as usual.
    EXPECT_FALSE(a->HandleAsNavigationKey(other));
}

TEST_F(ContainerTest, WindowsWantingCharactersAskForEveryKey)
{
    ztWindow* plain = new ztWindow(top.get(), ztID_ANY);
    ztWindow* wants =
        new ztWindow(top.get(), ztID_ANY, ztDefaultPosition, ztDefaultSize, ztWANTS_CHARS);
    // The whole answer is compared, so a plain window must not ask for Tab or the arrows; that
    // would keep them from navigating.
    EXPECT_EQ(::SendMessageW(plain->GetHWND(), WM_GETDLGCODE, 0, 0), DLGC_WANTCHARS);
    EXPECT_EQ(::SendMessageW(wants->GetHWND(), WM_GETDLGCODE, 0, 0),
              DLGC_WANTCHARS | DLGC_WANTALLKEYS | DLGC_WANTTAB | DLGC_WANTARROWS);
}

// --- radio groups ----------------------------------------------------------------

namespace
{
class RadioNavigationTest : public ContainerTest
{
protected:
    // A radio button named after its label.
    ztRadioButton* Radio(ztWindow* parent, const wchar_t* label, long style = 0)
    {
        // The label is passed a second time as the window name, which is what FocusName() reads.
        return new ztRadioButton(parent, ztID_ANY, label, ztDefaultPosition, ztDefaultSize, style,
                                 ztDefaultValidator, label);
    }
    ztWindow* Plain(ztWindow* parent, const wchar_t* name)
    {
        ztWindow* win = new ztWindow(parent, ztID_ANY);
        win->SetName(name);
        return win;
    }

    // An arrow key as the keyboard layer sends it: no FromTab.
    static void Arrow(bool forward)
    {
        ztWindow* focus = ztWindow::FindFocus();
        ASSERT_NE(focus, nullptr);
        ztNavigationKeyEvent event;
        event.SetDirection(forward);
        // This flag is the only difference from Tab(): without it, a radio button moves the focus
        // inside its group instead of leaving it.
        event.SetFromTab(false);
        event.SetCurrentFocus(focus);
        event.SetEventObject(focus);
        focus->GetParent()->GetEventHandler()->ProcessEvent(event);
    }

    static ztString FocusName()
    {
        ztWindow* focus = ztWindow::FindFocus();
        // A readable text instead of a null access, so a lost focus shows up as a failed
        // comparison.
        return focus ? focus->GetName() : ztString(L"(none)");
    }
};
} // namespace

TEST_F(RadioNavigationTest, GroupHelpersFollowTheSiblingOrder)
{
    ztTestPanel* panel = NewPanel(top.get());
    ztRadioButton* a1 = Radio(panel, L"a1", ztRB_GROUP);
    ztRadioButton* a2 = Radio(panel, L"a2");
    ztRadioButton* a3 = Radio(panel, L"a3");
    ztRadioButton* b1 = Radio(panel, L"b1", ztRB_GROUP);
    ztRadioButton* b2 = Radio(panel, L"b2");
    Plain(panel, L"gap");
    ztRadioButton* c1 = Radio(panel, L"c1"); // a group begun by a non-radio sibling
    ztRadioButton* single = Radio(panel, L"single", ztRB_SINGLE);
    // A ztRB_SINGLE button stands alone and also ends the group before it, so d1 begins a new
    // group without ztRB_GROUP.
    ztRadioButton* d1 = Radio(panel, L"d1");

    struct Case
    {
        ztRadioButton* button;
        ztRadioButton* previous;
        ztRadioButton* next;
        ztRadioButton* first;
        ztRadioButton* last;
    };
    // The neighbours do not wrap: a1 has no previous button and a3 no next one. A button alone is
    // its own first and last, and a null button gives null everywhere.
    const Case cases[] = {
        {a1, nullptr, a2, a1, a3},
        {a2, a1, a3, a1, a3},
        {a3, a2, nullptr, a1, a3},
        {b1, nullptr, b2, b1, b2},
        {b2, b1, nullptr, b1, b2},
        {c1, nullptr, nullptr, c1, c1},
        {single, nullptr, nullptr, single, single},
        {d1, nullptr, nullptr, d1, d1},
        {nullptr, nullptr, nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases)
    {
        // The converted text is a temporary that lives until the end of this statement, which is
        // enough because the trace copies its message.
        SCOPED_TRACE(c.button ? c.button->GetLabel().utf8_str().data() : "null");
        EXPECT_EQ(ztGetPreviousButtonInGroup(c.button), c.previous);
        EXPECT_EQ(ztGetNextButtonInGroup(c.button), c.next);
        EXPECT_EQ(ztGetFirstButtonInGroup(c.button), c.first);
        EXPECT_EQ(ztGetLastButtonInGroup(c.button), c.last);
    }

    EXPECT_EQ(ztGetSelectedButtonInGroup(a3), nullptr);
    a2->SetValue(true);
    // Selecting b1 must not clear a2, since they belong to different groups.
    b1->SetValue(true);
    for (ztRadioButton* member : {a1, a2, a3})
        EXPECT_EQ(ztGetSelectedButtonInGroup(member), a2);
    EXPECT_EQ(ztGetSelectedButtonInGroup(b2), b1);
    EXPECT_EQ(ztGetSelectedButtonInGroup(single), nullptr);
    single->SetValue(true);
    EXPECT_EQ(ztGetSelectedButtonInGroup(single), single);
    // The selected neighbour does not leak into c1's group, which still has no choice.
    EXPECT_EQ(ztGetSelectedButtonInGroup(c1), nullptr);
}

TEST_F(RadioNavigationTest, TabOrderThroughNestedContainersAndRadioGroups)
{
    // outer > first, (inner > n1, n2), a1* a2 a3, mid, b1 b2 [b2 on], single, last
    ztTestPanel* outer = NewPanel(top.get());
    Plain(outer, L"first");
    ztTestPanel* inner = NewPanel(outer);
    inner->SetName(L"inner");
    Plain(inner, L"n1");
    Plain(inner, L"n2");
    Radio(outer, L"a1", ztRB_GROUP);
    Radio(outer, L"a2");
    ztRadioButton* a3 = Radio(outer, L"a3");
    Plain(outer, L"mid");
    Radio(outer, L"b1", ztRB_GROUP);
    Radio(outer, L"b2")->SetValue(true);
    Radio(outer, L"single", ztRB_SINGLE);
    Plain(outer, L"last");

    outer->FindWindow(ztString(L"first"))->SetFocus();
    ASSERT_EQ(FocusName(), L"first");

    // Forward: into the nested panel, out of it, each radio group once at
    // its selected button (the first when none is on), then wrapping.
    const wchar_t* forward[] = {L"n1", L"n2", L"a1", L"mid", L"b2", L"single", L"last", L"first"};
    // Each step starts where the last one ended. From n2 the walk leaves the inner panel and stops
    // at a1, as no button of that group is on; a2 and a3 are skipped. From mid it stops at b2,
    // passing b1, because b2 is selected.
    for (const wchar_t* expected : forward)
    {
        Tab();
        EXPECT_EQ(FocusName(), expected);
    }

    // Backward visits the same stops in reverse; the nested panel is
    // entered at its last child.
    const wchar_t* backward[] = {L"last", L"single", L"b2", L"mid", L"a1", L"n2", L"n1", L"first"};
    for (const wchar_t* expected : backward)
    {
        Tab(false);
        EXPECT_EQ(FocusName(), expected);
    }

    // Without a remembered child, the first focusable one gets the focus;
    // a radio group is entered at its selected button.
    ztWindow* elsewhere = Plain(top.get(), L"elsewhere");
    outer->FindWindow(ztString(L"first"))->Disable();
    inner->Disable();
    a3->SetValue(true);
    // The focus is moved out of the container first, so the call below has to bring it back in.
    elsewhere->SetFocus();
    ztWindow* lastFocused = nullptr;
    EXPECT_TRUE(ztSetFocusToChild(outer, &lastFocused));
    // With "first" and the inner panel disabled, the first candidate is a1; as a3 is selected in
    // its group, a3 gets the focus in its place.
    EXPECT_EQ(FocusName(), L"a3");
    // The pointer was null on entry and is filled in with the child that took the focus.
    EXPECT_EQ(lastFocused, a3);
}

TEST_F(RadioNavigationTest, ArrowsCycleWithinTheGroupAndSkipDisabledButtons)
{
    ztTestPanel* panel = NewPanel(top.get());
    Plain(panel, L"before");
    ztRadioButton* r1 = Radio(panel, L"r1", ztRB_GROUP);
    ztRadioButton* r2 = Radio(panel, L"r2");
    ztRadioButton* r3 = Radio(panel, L"r3");
    ztRadioButton* r4 = Radio(panel, L"r4");
    Plain(panel, L"after");
    r3->Disable();

    r1->SetFocus();
    ASSERT_EQ(FocusName(), L"r1");
    const struct
    {
        bool forward;
        const wchar_t* focus;
    } steps[] = {
        {true, L"r2"},  {true, L"r4"}, // r3 is disabled
        {true, L"r1"},                 // wraps at the end of the group
        {false, L"r4"},                // and at its start
        {false, L"r2"}, {false, L"r1"},
    };
    for (const auto& step : steps)
    {
        Arrow(step.forward);
        EXPECT_EQ(FocusName(), step.focus);
    }
    // A group whose other buttons cannot take the focus keeps it.
    r2->Disable();
    r4->Disable();
    // Only r1 can take the focus now, so the search round the group ends where it began.
    Arrow(true);
    EXPECT_EQ(FocusName(), L"r1");

    // Outside a group, arrows move among the siblings like Tab does.
    ztWindow* before = panel->FindWindow(ztString(L"before"));
    before->SetFocus();
    Arrow(false);
    // "before" is the first child, so going backward wraps to the last one and does not enter the
    // radio group.
    EXPECT_EQ(FocusName(), L"after");
}

namespace
{
// The same traversal from real key presses, through the message loop's
// pre-processing.
class RadioKeyboardTest : public InputTest
{
};
} // namespace

TEST_F(RadioKeyboardTest, TabAndArrowKeysThroughANestedPanelAndARadioGroup)
{
    ztTestPanel* panel = NewPanel(top.get());
    panel->SetSize(0, 0, 300, 200);
    // Rows are 25 apart and the windows 20 high, so they do not overlap: at(1) is (5, 30) and
    // at(2) is (5, 55).
    auto at = [](int i) { return ztPoint(5, 5 + 25 * i); };
    ztWindow* first = new ztWindow(panel, ztID_ANY, at(0), ztSize(50, 20));
    ztTestPanel* inner = NewPanel(panel);
    inner->SetSize(100, 0, 100, 40);
    ztWindow* nested = new ztWindow(inner, ztID_ANY, ztPoint(0, 0), ztSize(50, 20));
    ztRadioButton* r1 =
        new ztRadioButton(panel, ztID_ANY, L"one", at(1), ztSize(80, 20), ztRB_GROUP);
    ztRadioButton* r2 = new ztRadioButton(panel, ztID_ANY, L"two", at(2), ztSize(80, 20));
    ztRadioButton* r3 = new ztRadioButton(panel, ztID_ANY, L"three", at(3), ztSize(80, 20));
    ztWindow* last = new ztWindow(panel, ztID_ANY, at(4), ztSize(50, 20));
    // The choice is made on the middle button, so that entering the group at its selected button
    // differs from entering at its first.
    r2->SetValue(true);

    first->SetFocus();
    Pump();
    ASSERT_EQ(ztWindow::FindFocus(), first);
    // Null stands for the group's selected button. The arrows carry the
    // group's choice along with the focus, as native dialogs do.
    const struct
    {
        WORD vk;
        bool shift;
        ztWindow* focus;
        ztRadioButton* chosen;
    } steps[] = {
        {VK_TAB, false, nested, r2}, {VK_TAB, false, r2, r2},    {VK_DOWN, false, r3, r3},
        {VK_DOWN, false, r1, r1},    {VK_UP, false, r3, r3},     {VK_TAB, false, last, r3},
        {VK_TAB, true, nullptr, r3}, {VK_TAB, true, nested, r3},
    };
    // The steps form one continuous walk, so their order matters. Down from r3 wraps to r1, Up
    // wraps back to r3, and Tab then leaves the group for "last" with r3 still chosen.
    for (const auto& step : steps)
    {
        SCOPED_TRACE(testing::Message() << "step " << (&step - steps));
        if (step.shift)
            LoopPress(step.vk, {VK_SHIFT});
        else
            LoopPress(step.vk, {}, step.vk != VK_TAB);
        // For the null row, Shift+Tab from "last" must land on r3, the current choice. The step
        // after it goes straight to the nested window, passing r2 and r1.
        ztWindow* expected = step.focus ? step.focus : ztGetSelectedButtonInGroup(r1);
        ASSERT_NE(expected, nullptr);
        // Any member of the group gives the same answer, so r1 serves for asking throughout.
        EXPECT_EQ(ztGetSelectedButtonInGroup(r1), step.chosen);
        EXPECT_EQ(ztWindow::FindFocus(), expected);
    }
}

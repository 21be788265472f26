// Check boxes: native styles, the states a click moves through, the value.
#include "zt/checkbox.h"

#include "support/control_fixture.h"
#include "support/painted.h"

TEST_F(ControlTest, CheckBoxStylesOnTheNativeButton)
{
    ztCheckBox* twoState = new ztCheckBox(top.get(), ztID_ANY, L"two");
    EXPECT_EQ(ClassOf(twoState), L"BUTTON");
    // The type is BS_CHECKBOX and not BS_AUTOCHECKBOX: the native control does not change its own
    // mark on a click, so the class has to move the state and set the mark itself. The same holds
    // for BS_3STATE below.
    EXPECT_EQ(StyleOf(twoState) & BS_TYPEMASK, BS_CHECKBOX);
    EXPECT_TRUE(StyleOf(twoState) & WS_TABSTOP);

    ztCheckBox* threeState = new ztCheckBox(top.get(), ztID_ANY, L"three", ztDefaultPosition,
                                            ztDefaultSize, ztCHK_3STATE);
    EXPECT_EQ(StyleOf(threeState) & BS_TYPEMASK, BS_3STATE);

    ztCheckBox* right = new ztCheckBox(top.get(), ztID_ANY, L"right", ztDefaultPosition,
                                       ztDefaultSize, ztCHK_ALIGN_RIGHT);
    EXPECT_TRUE(StyleOf(right) & BS_LEFTTEXT);
}

TEST_F(ControlTest, CheckBoxClickTogglesAndTellsTheParent)
{
    ztCheckBox* box = new ztCheckBox(top.get(), 400, L"&Check");
    ::SendMessageW(box->GetHWND(), BM_CLICK, 0, 0);
    EXPECT_TRUE(box->GetValue());
    // The value kept by the class and the native mark are checked separately, since nothing but
    // the class keeps them in step.
    EXPECT_EQ(::SendMessageW(box->GetHWND(), BM_GETCHECK, 0, 0), BST_CHECKED);
    ::SendMessageW(box->GetHWND(), BM_CLICK, 0, 0);
    EXPECT_FALSE(box->GetValue());
    EXPECT_EQ(::SendMessageW(box->GetHWND(), BM_GETCHECK, 0, 0), BST_UNCHECKED);

    const auto clicks = Of(ztEVT_COMMAND_CHECKBOX_CLICKED);
    ASSERT_EQ(clicks.size(), 2u);
    // Each event carries the state after its click: 1 for the click that checked the box, 0 for
    // the one that cleared it.
    EXPECT_EQ(clicks[0].intValue, 1);
    EXPECT_EQ(clicks[1].intValue, 0);
    EXPECT_EQ(clicks[0].id, 400);
    EXPECT_EQ(clicks[0].object, box);
}

TEST_F(ControlTest, ThreeStateUserCheckBoxCyclesBackToItsFirstState)
{
    // Both styles are needed for a click to reach the third state; the next test leaves the second
    // one out.
    ztCheckBox* box = new ztCheckBox(top.get(), ztID_ANY, L"cycle", ztDefaultPosition,
                                     ztDefaultSize, ztCHK_3STATE | ztCHK_ALLOW_3RD_STATE_FOR_USER);
    for (int i = 0; i < 3; ++i)
        ::SendMessageW(box->GetHWND(), BM_CLICK, 0, 0);
    const auto clicks = Of(ztEVT_COMMAND_CHECKBOX_CLICKED);
    ASSERT_EQ(clicks.size(), 3u);
    // From unchecked, the three clicks give checked, undetermined and unchecked, so the fourth
    // state change below starts over at checked.
    EXPECT_EQ(clicks[0].intValue, ztCHK_CHECKED);
    EXPECT_EQ(clicks[1].intValue, ztCHK_UNDETERMINED);
    EXPECT_EQ(clicks[2].intValue, ztCHK_UNCHECKED);
    EXPECT_EQ(box->Get3StateValue(), ztCHK_UNCHECKED);

    // The double-click code counts as a click as well.
    Command(box, BN_DBLCLK);
    EXPECT_EQ(box->Get3StateValue(), ztCHK_CHECKED);
}

TEST_F(ControlTest, ThreeStateBoxWithoutUserThirdStateOnlyToggles)
{
    ztCheckBox* box = new ztCheckBox(top.get(), ztID_ANY, L"app only", ztDefaultPosition,
                                     ztDefaultSize, ztCHK_3STATE);
    // The program may set the third state even when the user may not reach it.
    box->Set3StateValue(ztCHK_UNDETERMINED);
    EXPECT_EQ(::SendMessageW(box->GetHWND(), BM_GETCHECK, 0, 0), BST_INDETERMINATE);
    ::SendMessageW(box->GetHWND(), BM_CLICK, 0, 0);
    // A click leaves the undetermined state for unchecked, and the next one gives checked. The
    // third state is never entered again by clicking.
    EXPECT_EQ(box->Get3StateValue(), ztCHK_UNCHECKED);
    ::SendMessageW(box->GetHWND(), BM_CLICK, 0, 0);
    EXPECT_EQ(box->Get3StateValue(), ztCHK_CHECKED);

    // A two-state box has no third state to set.
    ztCheckBox* two = new ztCheckBox(top.get(), ztID_ANY, L"two");
    two->Set3StateValue(ztCHK_UNDETERMINED);
    // The request for a third state is dropped and the box stays unchecked.
    EXPECT_EQ(two->Get3StateValue(), ztCHK_UNCHECKED);
    two->SetValue(true);
    EXPECT_TRUE(two->IsChecked());
    // Only the two clicks above sent events; Set3StateValue() and SetValue() change the state
    // silently.
    EXPECT_TRUE(Of(ztEVT_COMMAND_CHECKBOX_CLICKED).size() == 2u);
}

TEST_F(ControlTest, CheckBoxWithItsOwnTextColourIsOwnerDrawnAndShowsItsState)
{
    top->Show();
    Pump();
    ztCheckBox* box = new ztCheckBox(top.get(), 231, L"&Coloured", ztPoint(10, 10), ztSize(120, 24),
                                     ztCHK_3STATE);
    const COLORREF green = RGB(0, 150, 0);
    // The native box has no pixel of this green, so later ones prove that the box draws its own
    // label.
    EXPECT_EQ(ztTestPainted(box).CountOf(green), 0);

    box->SetForegroundColour(ztColour(0, 150, 0));
    EXPECT_EQ(StyleOf(box) & BS_TYPEMASK, BS_OWNERDRAW);
    // Kept for the whole test, as the pictures of the other two states are compared with it.
    const ztTestPainted unchecked(box);
    EXPECT_GT(unchecked.CountOf(green), 0);
    // Nothing is left unpainted.
    EXPECT_LT(unchecked.CountOf(RGB(0, 0, 0)), unchecked.width * unchecked.height / 4);

    // Each state looks different, and a click still moves the state on.
    box->Set3StateValue(ztCHK_UNDETERMINED);
    const ztTestPainted undetermined(box);
    EXPECT_NE(undetermined.pixels, unchecked.pixels);
    ::SendMessageW(box->GetHWND(), BM_CLICK, 0, 0);
    // The box lacks ztCHK_ALLOW_3RD_STATE_FOR_USER, so a click on the undetermined state clears
    // it, exactly as in the native form.
    EXPECT_EQ(box->Get3StateValue(), ztCHK_UNCHECKED);
    box->SetValue(true);
    const ztTestPainted checked(box);
    EXPECT_NE(checked.pixels, unchecked.pixels);
    // All three pictures must differ pairwise, or the user could not tell two of the states apart.
    EXPECT_NE(checked.pixels, undetermined.pixels);

    // Without its own colour it is the native three-state box again.
    box->SetForegroundColour(ztColour());
    EXPECT_EQ(StyleOf(box) & BS_TYPEMASK, BS_3STATE);
    // The box was checked while owner-drawn, so the state has to be handed to the native control
    // when its type changes back.
    EXPECT_EQ(::SendMessageW(box->GetHWND(), BM_GETCHECK, 0, 0), BST_CHECKED);
    top->Hide();
}

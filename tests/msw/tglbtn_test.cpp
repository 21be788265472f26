// Toggle buttons: a push-like native button whose state flips on each click.
#include "zt/tglbtn.h"

#include "support/control_fixture.h"

TEST_F(ControlTest, ToggleButtonFlipsOnEachClick)
{
    ztToggleButton* toggle = new ztToggleButton(top.get(), 410, L"Toggle");
    EXPECT_EQ(ClassOf(toggle), L"BUTTON");
    EXPECT_TRUE(StyleOf(toggle) & BS_PUSHLIKE);
    // BS_CHECKBOX, unlike BS_AUTOCHECKBOX, does not change its own check mark on a click, so the
    // flip has to come from the library.
    EXPECT_EQ(StyleOf(toggle) & BS_TYPEMASK, BS_CHECKBOX);

    ::SendMessageW(toggle->GetHWND(), BM_CLICK, 0, 0);
    EXPECT_TRUE(toggle->GetValue());
    EXPECT_EQ(::SendMessageW(toggle->GetHWND(), BM_GETCHECK, 0, 0), BST_CHECKED);
    // The second of two quick clicks can arrive as a double-click notification; it must flip the
    // state like any other click.
    Command(toggle, BN_DBLCLK);
    EXPECT_FALSE(toggle->GetValue());

    const auto clicks = Of(ztEVT_COMMAND_TOGGLEBUTTON_CLICKED);
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[0].intValue, 1);
    EXPECT_EQ(clicks[1].intValue, 0);
    EXPECT_EQ(clicks[0].object, toggle);

    toggle->SetValue(true);
    EXPECT_EQ(::SendMessageW(toggle->GetHWND(), BM_GETCHECK, 0, 0), BST_CHECKED);
    // Still the two events from the clicks: SetValue changes the native state without sending one.
    EXPECT_EQ(Of(ztEVT_COMMAND_TOGGLEBUTTON_CLICKED).size(), 2u);
}

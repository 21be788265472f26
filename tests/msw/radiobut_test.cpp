// Radio buttons: groups that exclude each other, and the selection event.
#include "zt/radiobut.h"

#include "support/control_fixture.h"

// A group runs from a button with ztRB_GROUP up to the next one with that style, in creation
// order: here a, b and c form one group and `other` starts a second.
TEST_F(ControlTest, RadioButtonsOfAGroupExcludeEachOther)
{
    ztRadioButton* a =
        new ztRadioButton(top.get(), 420, L"A", ztDefaultPosition, ztDefaultSize, ztRB_GROUP);
    ztRadioButton* b = new ztRadioButton(top.get(), 421, L"B");
    ztRadioButton* c = new ztRadioButton(top.get(), 422, L"C");
    ztRadioButton* other = new ztRadioButton(top.get(), 423, L"Other group", ztDefaultPosition,
                                             ztDefaultSize, ztRB_GROUP);
    EXPECT_EQ(ClassOf(a), L"BUTTON");
    // BS_RADIOBUTTON is the type the system does not check by itself on a click, so checking one
    // button and clearing the rest is left to the library.
    EXPECT_EQ(StyleOf(a) & BS_TYPEMASK, BS_RADIOBUTTON);
    EXPECT_TRUE(StyleOf(a) & WS_GROUP);
    EXPECT_FALSE(StyleOf(b) & WS_GROUP);

    a->SetValue(true);
    other->SetValue(true);
    ::SendMessageW(c->GetHWND(), BM_CLICK, 0, 0);
    EXPECT_FALSE(a->GetValue());
    EXPECT_FALSE(b->GetValue());
    EXPECT_TRUE(c->GetValue());
    // The other group keeps its own checked button.
    EXPECT_TRUE(other->GetValue());
    EXPECT_EQ(::SendMessageW(a->GetHWND(), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(::SendMessageW(c->GetHWND(), BM_GETCHECK, 0, 0), BST_CHECKED);

    const auto selected = Of(ztEVT_COMMAND_RADIOBUTTON_SELECTED);
    // Only the click counts: the two SetValue calls above sent no event.
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0].id, 422);
    EXPECT_EQ(selected[0].intValue, 1);
    EXPECT_EQ(selected[0].object, c);

    // A click on the button already on changes nothing.
    ::SendMessageW(c->GetHWND(), BM_CLICK, 0, 0);
    EXPECT_EQ(Of(ztEVT_COMMAND_RADIOBUTTON_SELECTED).size(), 1u);
}

// Radio boxes: one native button per item inside a static box, the
// selection and its event.
#include "zt/radiobox.h"

#include "support/control_fixture.h"

namespace
{
// Builds the item list from literals. The order given here becomes the item index the tests use,
// so "Three" in a list of three is item 2.
ztArrayString Items(std::initializer_list<const wchar_t*> texts)
{
    ztArrayString items;
    for (const wchar_t* text : texts)
        items.Add(text);
    return items;
}

// The native radio buttons the box made, in creation order.
std::vector<HWND> ItemButtons(HWND parent)
{
    // Looks only at direct children of `parent`, which is the top window: the buttons are siblings
    // of the box and not its children.
    std::vector<HWND> buttons;
    for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    {
        // The button type is a value in the low style bits, not a flag, so it is masked out and
        // compared whole. That also skips the box itself, whose type is BS_GROUPBOX.
        if ((::GetWindowLongPtrW(child, GWL_STYLE) & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
            buttons.push_back(child);
    }
    return buttons;
}
} // namespace

TEST_F(ControlTest, RadioBoxMakesOneNativeButtonPerItem)
{
    // The last argument allows two columns, so three items need two rows.
    ztRadioBox* box = new ztRadioBox(top.get(), 430, L"Pick", ztDefaultPosition, ztDefaultSize,
                                     Items({L"One", L"Two", L"Three"}), 2);
    EXPECT_EQ(ClassOf(box), L"BUTTON");
    EXPECT_EQ(StyleOf(box) & BS_TYPEMASK, BS_GROUPBOX);
    // The box itself is no tab stop; the keyboard reaches the group through its checked button.
    EXPECT_FALSE(StyleOf(box) & WS_TABSTOP);
    const std::vector<HWND> buttons = ItemButtons(top->GetHWND());
    ASSERT_EQ(buttons.size(), 3u);
    // The system keeps the tab stop on the checked button of a group.
    EXPECT_TRUE(::GetWindowLongPtrW(buttons[0], GWL_STYLE) & WS_TABSTOP);
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(TextOf(buttons[1]), L"Two");
    EXPECT_TRUE(::GetWindowLongPtrW(buttons[0], GWL_STYLE) & WS_GROUP);
    EXPECT_EQ(box->GetCount(), 3u);
    EXPECT_EQ(box->GetString(2), ztString(L"Three"));
    EXPECT_EQ(box->GetColumnCount(), 2u);
    EXPECT_EQ(box->GetRowCount(), 2u);
    // Nothing was selected by the test: a new box starts with its first item on.
    EXPECT_EQ(box->GetSelection(), 0);
    EXPECT_EQ(::SendMessageW(buttons[0], BM_GETCHECK, 0, 0), BST_CHECKED);

    // The buttons sit inside the box.
    RECT boxRect, itemRect;
    ::GetWindowRect(box->GetHWND(), &boxRect);
    ::GetWindowRect(buttons[2], &itemRect);
    // The last button is the one checked, on all four sides and in screen coordinates.
    EXPECT_GE(itemRect.left, boxRect.left);
    EXPECT_GE(itemRect.top, boxRect.top);
    EXPECT_LE(itemRect.right, boxRect.right);
    EXPECT_LE(itemRect.bottom, boxRect.bottom);
}

TEST_F(ControlTest, RadioBoxClickSelectsAndTellsTheParent)
{
    ztRadioBox* box = new ztRadioBox(top.get(), 431, L"Pick", ztDefaultPosition, ztDefaultSize,
                                     Items({L"One", L"Two", L"Three"}));
    const std::vector<HWND> buttons = ItemButtons(top->GetHWND());
    ASSERT_EQ(buttons.size(), 3u);

    ::SendMessageW(buttons[2], BM_CLICK, 0, 0);
    // The click went to the native button, so the box has to learn of it from the button's
    // notification.
    EXPECT_EQ(box->GetSelection(), 2);
    EXPECT_EQ(box->GetStringSelection(), ztString(L"Three"));
    EXPECT_EQ(::SendMessageW(buttons[0], BM_GETCHECK, 0, 0), BST_UNCHECKED);
    const auto selected = Of(ztEVT_COMMAND_RADIOBOX_SELECTED);
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0].id, 431);
    EXPECT_EQ(selected[0].intValue, 2);
    EXPECT_EQ(selected[0].string, ztString(L"Three"));
    EXPECT_EQ(selected[0].object, box);

    // Clicking the selected item again sends nothing.
    ::SendMessageW(buttons[2], BM_CLICK, 0, 0);
    // The total is still the one event of the first click.
    EXPECT_EQ(Of(ztEVT_COMMAND_RADIOBOX_SELECTED).size(), 1u);

    box->SetSelection(1);
    EXPECT_EQ(::SendMessageW(buttons[1], BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(::SendMessageW(buttons[2], BM_GETCHECK, 0, 0), BST_UNCHECKED);
    // Lower case on purpose: the search ignores case and finds "One", item 0.
    EXPECT_TRUE(box->SetStringSelection(L"one"));
    EXPECT_EQ(box->GetSelection(), 0);

    // With an index, Enable and Show act on a single button and return whether they changed it.
    EXPECT_TRUE(box->Enable(1, false));
    EXPECT_FALSE(::IsWindowEnabled(buttons[1]));
    EXPECT_FALSE(box->IsItemEnabled(1));
    EXPECT_TRUE(box->Show(2, false));
    EXPECT_FALSE(::IsWindowVisible(buttons[2]));
}

TEST_F(ControlTest, RadioBoxDestroysItsButtons)
{
    ztRadioBox* box = new ztRadioBox(top.get(), ztID_ANY, L"Pick", ztDefaultPosition, ztDefaultSize,
                                     Items({L"One", L"Two"}));
    const std::vector<HWND> buttons = ItemButtons(top->GetHWND());
    ASSERT_EQ(buttons.size(), 2u);
    // As siblings of the box, the buttons do not go with its native window; the box has to destroy
    // them itself. The handles were collected beforehand, since they could not be found
    // afterwards.
    delete box;
    EXPECT_FALSE(::IsWindow(buttons[0]));
    EXPECT_FALSE(::IsWindow(buttons[1]));
}

namespace
{
// The height of the font a native window draws with; 0 when the window
// holds no live font.
LONG FontHeightOf(HWND hwnd)
{
    HFONT font = reinterpret_cast<HFONT>(::SendMessageW(hwnd, WM_GETFONT, 0, 0));
    LOGFONTW lf = {};
    if (!font || !::GetObjectW(font, sizeof(lf), &lf))
        return 0;
    return lf.lfHeight;
}
} // namespace

TEST_F(ControlTest, RadioBoxButtonsDrawWithTheBoxFont)
{
    ztRadioBox* box = new ztRadioBox(top.get(), 431, L"Pick", ztDefaultPosition, ztDefaultSize,
                                     Items({L"One", L"Two"}));
    const std::vector<HWND> buttons = ItemButtons(top->GetHWND());
    ASSERT_EQ(buttons.size(), 2u);
    const LONG initial = FontHeightOf(box->GetHWND());
    ASSERT_NE(initial, 0);
    for (HWND button : buttons)
        EXPECT_EQ(FontHeightOf(button), initial);

    const ztSize before = box->GetBestSize();
    box->SetFont(ztFont(16, ztFONTFAMILY_SWISS, ztFONTSTYLE_NORMAL, ztFONTWEIGHT_NORMAL));
    const LONG large = FontHeightOf(box->GetHWND());
    EXPECT_NE(large, initial);
    for (HWND button : buttons)
        EXPECT_EQ(FontHeightOf(button), large);
    EXPECT_GT(box->GetBestSize().y, before.y);

    // Back to the default font, which must stay alive for box and buttons.
    box->SetFont(ztFont());
    EXPECT_EQ(FontHeightOf(box->GetHWND()), initial);
    for (HWND button : buttons)
        EXPECT_EQ(FontHeightOf(button), initial);
}

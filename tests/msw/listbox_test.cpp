// List boxes: native styles, items with client data, single and multiple
// selection, and the events of the native notifications.
#include "zt/listbox.h"

#include "support/control_fixture.h"

namespace
{
ztArrayString Items(std::initializer_list<const wchar_t*> texts)
{
    // The braced list lets a test name its items inside a constructor call; they are added in the
    // order given.
    ztArrayString items;
    for (const wchar_t* text : texts)
        items.Add(text);
    return items;
}
} // namespace

TEST_F(ControlTest, ListBoxStylesOnTheNativeListBox)
{
    ztListBox* plain = new ztListBox(top.get(), ztID_ANY);
    EXPECT_EQ(ClassOf(plain), L"LISTBOX");
    // Without LBS_NOTIFY the native box would send its parent no LBN_SELCHANGE and no LBN_DBLCLK.
    EXPECT_TRUE(StyleOf(plain) & LBS_NOTIFY);
    // Single selection has no style bit of its own: it is the absence of both multiple selection
    // bits.
    EXPECT_FALSE(StyleOf(plain) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL | LBS_SORT));
    EXPECT_TRUE(ExStyleOf(plain) & WS_EX_CLIENTEDGE);

    struct Row
    {
        long style;
        LONG_PTR native;
    };
    const Row rows[] = {
        {ztLB_MULTIPLE, LBS_MULTIPLESEL},
        {ztLB_EXTENDED, LBS_EXTENDEDSEL},
        {ztLB_SORT, LBS_SORT},
        // The system hides a needed-only bar while the items fit.
        {ztLB_ALWAYS_SB, LBS_DISABLENOSCROLL | WS_VSCROLL},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.style);
        ztListBox* box = new ztListBox(top.get(), ztID_ANY, ztDefaultPosition, ztDefaultSize,
                                       ztArrayString(), row.style);
        // Comparing with the whole mask demands all of its bits. The ztLB_ALWAYS_SB row has two,
        // and a plain truth test would pass with just one of them set.
        EXPECT_EQ(StyleOf(box) & row.native, row.native);
    }
    ztListBox* noBar = new ztListBox(top.get(), ztID_ANY, ztDefaultPosition, ztDefaultSize,
                                     ztArrayString(), ztLB_NO_SB);
    EXPECT_FALSE(StyleOf(noBar) & WS_VSCROLL);
}

TEST_F(ControlTest, SortedListBoxKeepsClientDataWithItsItem)
{
    ztListBox* box =
        new ztListBox(top.get(), 600, ztDefaultPosition, ztDefaultSize, ztArrayString(), ztLB_SORT);
    int c = 3, a = 1, b = 2;
    // Added as cherry, apple, banana, the items end up as apple 0, banana 1, cherry 2. Each
    // pointer must follow its item to the sorted index, not stay at the index it was added with.
    box->Append(L"cherry", &c);
    box->Append(L"apple", &a);
    box->Append(L"banana", &b);
    EXPECT_EQ(box->GetString(0), ztString(L"apple"));
    EXPECT_EQ(box->GetString(2), ztString(L"cherry"));
    EXPECT_EQ(box->GetClientData(0), &a);
    EXPECT_EQ(box->GetClientData(1), &b);
    EXPECT_EQ(box->GetClientData(2), &c);
    // The new text still sorts between "apple" and "cherry", so index 1 is right with or without a
    // new sort. The data pointer must survive the change of text.
    box->SetString(1, L"blueberry");
    EXPECT_EQ(box->GetString(1), ztString(L"blueberry"));
    EXPECT_EQ(box->GetClientData(1), &b);
}

TEST_F(ControlTest, ListBoxInsertsAtAPosition)
{
    ztListBox* box = new ztListBox(top.get(), ztID_ANY, ztDefaultPosition, ztDefaultSize,
                                   Items({L"one", L"three"}));
    // Insert returns the index of the new item. The list grows from one, three to one, two, three
    // and then to zero, one, two, three.
    EXPECT_EQ(box->Insert(L"two", 1), 1);
    EXPECT_EQ(box->Insert(L"zero", 0), 0);
    // With four items, 9 is beyond the end: the call is refused and the count below stays at 4.
    EXPECT_EQ(box->Insert(L"past the end", 9), ztNOT_FOUND);
    ASSERT_EQ(box->GetCount(), 4u);
    EXPECT_EQ(box->GetString(0), ztString(L"zero"));
    EXPECT_EQ(box->GetString(2), ztString(L"two"));
    // The search ignores case, so "THREE" finds "three" at its shifted index.
    EXPECT_EQ(box->FindString(L"THREE"), 3);
}

TEST_F(ControlTest, SingleSelectionListBoxSendsOnlyRealChanges)
{
    ztListBox* box = new ztListBox(top.get(), 601);
    int data[3] = {};
    box->Append(L"one", &data[0]);
    box->Append(L"two", &data[1]);
    box->Append(L"three", &data[2]);

    ::SendMessageW(box->GetHWND(), LB_SETCURSEL, 1, 0);
    // LB_SETCURSEL makes the native box select without notifying its parent, so the notification
    // is delivered by hand.
    Command(box, LBN_SELCHANGE);
    // The selection is still 1, so this second notification must add no event.
    Command(box, LBN_SELCHANGE);
    const auto selected = Of(ztEVT_COMMAND_LISTBOX_SELECTED);
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0].id, 601);
    EXPECT_EQ(selected[0].intValue, 1);
    EXPECT_EQ(selected[0].string, ztString(L"two"));
    EXPECT_EQ(selected[0].clientData, &data[1]);
    // extraLong tells selecting (1) from deselecting (0); the multiple selection test below sees
    // both.
    EXPECT_EQ(selected[0].extraLong, 1);
    EXPECT_EQ(box->GetSelection(), 1);
    EXPECT_TRUE(box->IsSelected(1));

    ::SendMessageW(box->GetHWND(), LB_SETCURSEL, 2, 0);
    Command(box, LBN_SELCHANGE);
    // Of returns the events since the start of the test, so the new one is at index 1.
    ASSERT_EQ(Of(ztEVT_COMMAND_LISTBOX_SELECTED).size(), 2u);
    EXPECT_EQ(Of(ztEVT_COMMAND_LISTBOX_SELECTED)[1].intValue, 2);
}

TEST_F(ControlTest, MultipleSelectionListBoxSendsEachChange)
{
    ztListBox* box = new ztListBox(top.get(), 602, ztDefaultPosition, ztDefaultSize,
                                   Items({L"a", L"b", L"c", L"d"}), ztLB_MULTIPLE);
    ::SendMessageW(box->GetHWND(), LB_SETSEL, TRUE, 1);
    // LBN_SELCHANGE names no item, yet the event must name the one that changed.
    Command(box, LBN_SELCHANGE);
    ::SendMessageW(box->GetHWND(), LB_SETSEL, TRUE, 3);
    Command(box, LBN_SELCHANGE);
    ::SendMessageW(box->GetHWND(), LB_SETSEL, FALSE, 1);
    // The selection went from {1} to {1, 3} and now to {3}; the event must report item 1, which is
    // no longer selected.
    Command(box, LBN_SELCHANGE);

    const auto changes = Of(ztEVT_COMMAND_LISTBOX_SELECTED);
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0].intValue, 1);
    EXPECT_EQ(changes[0].extraLong, 1);
    EXPECT_EQ(changes[1].intValue, 3);
    EXPECT_EQ(changes[1].extraLong, 1);
    EXPECT_EQ(changes[2].intValue, 1);
    EXPECT_EQ(changes[2].extraLong, 0);

    ztArrayInt selections;
    EXPECT_EQ(box->GetSelections(selections), 1);
    EXPECT_EQ(selections[0], 3);
    // With multiple selection this adds to the selection: 0 joins 3, which makes two.
    box->SetSelection(0);
    EXPECT_EQ(box->GetSelections(selections), 2);
    box->DeselectAll();
    EXPECT_EQ(box->GetSelections(selections), 0);
}

TEST_F(ControlTest, ListBoxDoubleClickHitsTheItemUnderTheMouse)
{
    // The fixed height leaves room under the three items, so that y = 110 is inside the box but on
    // no item.
    ztListBox* box = new ztListBox(top.get(), 603, ztPoint(10, 10), ztSize(150, 120),
                                   Items({L"first", L"second", L"third"}));
    RECT item;
    ::SendMessageW(box->GetHWND(), LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
    // The item rectangle is in client coordinates, and HitTest takes the same; two pixels inward
    // keeps the point off the edge.
    EXPECT_EQ(box->HitTest(ztPoint(item.left + 2, item.top + 2)), 1);
    EXPECT_EQ(box->HitTest(ztPoint(2, 110)), ztNOT_FOUND);

    // The message position is the cursor's when the last message was taken
    // from the queue.
    POINT pt = {item.left + 2, item.top + 2};
    ::ClientToScreen(box->GetHWND(), &pt);
    ::SetCursorPos(pt.x, pt.y);
    ::PostMessageW(top->GetHWND(), WM_NULL, 0, 0);
    // Until the posted WM_NULL is taken, the recorded message position is the old one, and the
    // double click would be matched to the wrong place.
    Pump();
    Command(box, LBN_DBLCLK);
    const auto clicks = Of(ztEVT_COMMAND_LISTBOX_DOUBLECLICKED);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].intValue, 1);
    EXPECT_EQ(clicks[0].string, ztString(L"second"));

    // Below the last item: no item, no event.
    POINT below = {5, 110};
    ::ClientToScreen(box->GetHWND(), &below);
    ::SetCursorPos(below.x, below.y);
    ::PostMessageW(top->GetHWND(), WM_NULL, 0, 0);
    Pump();
    Command(box, LBN_DBLCLK);
    // The count is still the one event of the first double click.
    EXPECT_EQ(Of(ztEVT_COMMAND_LISTBOX_DOUBLECLICKED).size(), 1u);
}

// Choices: the native drop-down list, items with client data, sorting, and
// the selection events of the drop-down notifications.
#include "zt/choice.h"

#include "support/control_fixture.h"

namespace
{
ztArrayString Items(std::initializer_list<const wchar_t*> texts)
{
    ztArrayString items;
    for (const wchar_t* text : texts)
        items.Add(text);
    return items;
}

// Client data that counts its destructions.
struct CountedData : ztClientData
{
    // The object keeps a pointer to the test's counter, so the counter has to outlive it. The
    // ownership test sees to that by deleting the choice before its local count goes out of scope.
    explicit CountedData(int* deaths) : m_deaths(deaths) {}
    ~CountedData() override { ++*m_deaths; }
    int* m_deaths;
};
} // namespace

TEST_F(ControlTest, ChoiceIsADropDownListWithItsItems)
{
    ztChoice* choice = new ztChoice(top.get(), 500, ztDefaultPosition, ztDefaultSize,
                                    Items({L"beta", L"alpha", L"gamma"}));
    EXPECT_EQ(ClassOf(choice), L"COMBOBOX");
    // The combo box kinds are the values 1 to 3 in the two lowest bits. CBS_DROPDOWNLIST is 3, so
    // the bits are compared as a number; a plain & would be true for the other two kinds as well.
    EXPECT_EQ(StyleOf(choice) & 3, CBS_DROPDOWNLIST);
    EXPECT_FALSE(StyleOf(choice) & CBS_SORT);
    EXPECT_EQ(choice->GetCount(), 3u);
    EXPECT_EQ(::SendMessageW(choice->GetHWND(), CB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(choice->GetString(0), ztString(L"beta"));
    EXPECT_EQ(choice->GetSelection(), ztNOT_FOUND);
    // The search ignores case unless the second argument asks for an exact match, as the next line
    // does.
    EXPECT_EQ(choice->FindString(L"GAMMA"), 2);
    EXPECT_EQ(choice->FindString(L"GAMMA", true), ztNOT_FOUND);
    EXPECT_EQ(choice->FindString(L"delta"), ztNOT_FOUND);

    choice->SetSelection(1);
    EXPECT_EQ(::SendMessageW(choice->GetHWND(), CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(choice->GetStringSelection(), ztString(L"alpha"));
    // The native combo box has no message that replaces an item's text, and deleting the selected
    // item clears the native selection. The checks below therefore make sure that item 1 is still
    // selected after the change.
    choice->SetString(1, L"ALPHA");
    EXPECT_EQ(choice->GetString(1), ztString(L"ALPHA"));
    EXPECT_EQ(choice->GetSelection(), 1);
    EXPECT_GT(choice->GetSize().y, 0);
    // Programmatic changes send nothing.
    EXPECT_TRUE(received.empty());
}

TEST_F(ControlTest, SortedChoiceKeepsClientDataWithItsItem)
{
    ztChoice* choice =
        new ztChoice(top.get(), 501, ztDefaultPosition, ztDefaultSize, ztArrayString(), ztCB_SORT);
    EXPECT_TRUE(StyleOf(choice) & CBS_SORT);
    int pear = 1, apple = 2, fig = 3;
    // Append returns the place the sort gave the item, not the end of the list. "pear" is alone at
    // 0, "apple" goes before it at 0, and "fig" lands between them at 1. Callers need this index
    // to reach the item again.
    EXPECT_EQ(choice->Append(L"pear", &pear), 0);
    EXPECT_EQ(choice->Append(L"apple", &apple), 0);
    EXPECT_EQ(choice->Append(L"fig", &fig), 1);
    EXPECT_EQ(choice->GetStrings().GetCount(), 3u);
    EXPECT_EQ(choice->GetString(0), ztString(L"apple"));
    EXPECT_EQ(choice->GetString(1), ztString(L"fig"));
    EXPECT_EQ(choice->GetString(2), ztString(L"pear"));
    // The pointers have to follow their items through the sort; stored in order of arrival they
    // would read pear, apple, fig.
    EXPECT_EQ(choice->GetClientData(0), &apple);
    EXPECT_EQ(choice->GetClientData(1), &fig);
    EXPECT_EQ(choice->GetClientData(2), &pear);
    // Inserting at a position is not allowed where the control sorts.
    EXPECT_EQ(choice->Insert(L"kiwi", 0), ztNOT_FOUND);
    EXPECT_EQ(choice->GetCount(), 3u);

    // Removing "fig" moves "pear" from 2 to 1, and its data has to move along with it.
    choice->Delete(1);
    EXPECT_EQ(choice->GetString(1), ztString(L"pear"));
    EXPECT_EQ(choice->GetClientData(1), &pear);
}

TEST_F(ControlTest, ChoiceOwnsItsClientObjects)
{
    int deaths = 0;
    ztChoice* choice = new ztChoice(top.get(), 502);
    // The argument's type picks the kind of data: a ztClientData pointer is an object the choice
    // will delete, while the int pointer further down is a plain address it leaves alone.
    choice->Append(L"one", new CountedData(&deaths));
    choice->Append(L"two", new CountedData(&deaths));
    choice->Append(L"three", new CountedData(&deaths));
    EXPECT_TRUE(choice->HasClientObjectData());
    // The other kind of data is refused once objects are held.
    int untyped = 0;
    EXPECT_EQ(choice->Append(L"four", &untyped), ztNOT_FOUND);
    // Asking for plain data while objects are held gives null instead of the object's address.
    EXPECT_EQ(choice->GetClientData(0), nullptr);

    // The count follows each way an object can die. Deleting "one" makes 1, and replacing the
    // object of "two", now at index 0, makes 2. Clear destroys the replacement and the object of
    // "three", which makes 4.
    choice->Delete(0);
    EXPECT_EQ(deaths, 1);
    choice->SetClientObject(0, new CountedData(&deaths));
    EXPECT_EQ(deaths, 2);
    choice->Clear();
    EXPECT_EQ(deaths, 4);
    // Clearing also forgets which kind of data was held, so the list can start again with either
    // kind.
    EXPECT_FALSE(choice->HasClientData());
    choice->Append(L"last", new CountedData(&deaths));
    // The test deletes the choice itself so that the last object's death can be counted while the
    // counter still exists.
    delete choice;
    EXPECT_EQ(deaths, 5);
}

TEST_F(ControlTest, ChoiceSelectionAcceptedFromTheListIsSent)
{
    ztChoice* choice = new ztChoice(top.get(), 503);
    int data[3] = {};
    choice->Append(L"red", &data[0]);
    choice->Append(L"green", &data[1]);
    choice->Append(L"blue", &data[2]);

    // CB_SETCURSEL sends no notification, so it can play the moving highlight. The acceptance then
    // comes as CBN_SELENDOK before CBN_CLOSEUP, and the pair must lead to a single event.
    Command(choice, CBN_DROPDOWN);
    ::SendMessageW(choice->GetHWND(), CB_SETCURSEL, 2, 0);
    Command(choice, CBN_SELENDOK);
    Command(choice, CBN_CLOSEUP);

    const auto selected = Of(ztEVT_COMMAND_CHOICE_SELECTED);
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0].id, 503);
    EXPECT_EQ(selected[0].intValue, 2);
    EXPECT_EQ(selected[0].string, ztString(L"blue"));
    EXPECT_EQ(selected[0].clientData, &data[2]);
    EXPECT_EQ(selected[0].object, choice);
    EXPECT_EQ(choice->GetSelection(), 2);
}

TEST_F(ControlTest, ChoiceClosedWithoutAcceptingKeepsTheOldSelection)
{
    ztChoice* choice = new ztChoice(top.get(), 504, ztDefaultPosition, ztDefaultSize,
                                    Items({L"red", L"green", L"blue"}));
    choice->SetSelection(1);

    // What Escape does: the highlight moves, the list closes, no OK.
    Command(choice, CBN_DROPDOWN);
    ::SendMessageW(choice->GetHWND(), CB_SETCURSEL, 2, 0);
    // While the list is open the two getters differ: GetSelection stays with the last accepted
    // item, and GetCurrentSelection follows the highlight.
    EXPECT_EQ(choice->GetSelection(), 1);
    EXPECT_EQ(choice->GetCurrentSelection(), 2);
    Command(choice, CBN_SELENDCANCEL);
    Command(choice, CBN_CLOSEUP);

    EXPECT_EQ(choice->GetSelection(), 1);
    // The native control was left on 2 by the highlight, so closing has to put 1 back there as
    // well, or the window would show an item that was not chosen.
    EXPECT_EQ(::SendMessageW(choice->GetHWND(), CB_GETCURSEL, 0, 0), 1);
    EXPECT_TRUE(Of(ztEVT_COMMAND_CHOICE_SELECTED).empty());
}

TEST_F(ControlTest, ChoiceDroppedDownAndEscapedKeepsItsSelection)
{
    ztChoice* choice = new ztChoice(top.get(), 505, ztPoint(10, 10), ztSize(120, -1),
                                    Items({L"red", L"green", L"blue"}));
    choice->SetSelection(0);
    Focus(choice);
    // The keyboard as the user works it: open, move down, Escape.
    ::SendMessageW(choice->GetHWND(), WM_KEYDOWN, VK_F4, 0);
    ::SendMessageW(choice->GetHWND(), WM_KEYDOWN, VK_DOWN, 0);
    ::SendMessageW(choice->GetHWND(), WM_KEYDOWN, VK_ESCAPE, 0);
    // Messages that the keys left in the queue are handled before the result is read.
    Pump();
    EXPECT_EQ(choice->GetSelection(), 0);
    EXPECT_TRUE(Of(ztEVT_COMMAND_CHOICE_SELECTED).empty());

    // Open, move down, Enter: the new selection is sent.
    ::SendMessageW(choice->GetHWND(), WM_KEYDOWN, VK_F4, 0);
    ::SendMessageW(choice->GetHWND(), WM_KEYDOWN, VK_DOWN, 0);
    ::SendMessageW(choice->GetHWND(), WM_KEYDOWN, VK_RETURN, 0);
    Pump();
    // The escaped round ended on item 0, so one step down reaches 1. The single event below also
    // shows that the first round sent nothing late.
    EXPECT_EQ(choice->GetSelection(), 1);
    const auto selected = Of(ztEVT_COMMAND_CHOICE_SELECTED);
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0].intValue, 1);
    EXPECT_EQ(selected[0].string, ztString(L"green"));
}

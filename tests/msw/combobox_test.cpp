// Combo boxes: the edit part, the drop-down events, the selection and the
// text events.
#include "zt/combobox.h"
#include "zt/textctrl.h"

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
} // namespace

TEST_F(ControlTest, ComboBoxStylesOnTheNativeComboBox)
{
    // Each row pairs a style passed to the constructor with the native kind it has to produce.
    struct Row
    {
        long style;
        LONG_PTR kind;
    };
    // No style at all gives the same editable drop-down as ztCB_DROPDOWN, so that kind is the
    // default.
    const Row rows[] = {
        {0, CBS_DROPDOWN},
        {ztCB_DROPDOWN, CBS_DROPDOWN},
        {ztCB_SIMPLE, CBS_SIMPLE},
        {ztCB_READONLY, CBS_DROPDOWNLIST},
    };
    for (const Row& row : rows)
    {
        // The loop shares its checks between rows, so the style is added to a failure message to
        // tell which row broke.
        SCOPED_TRACE(row.style);
        ztComboBox* combo = new ztComboBox(top.get(), ztID_ANY, L"", ztDefaultPosition,
                                           ztDefaultSize, Items({L"a"}), row.style);
        EXPECT_EQ(ClassOf(combo), L"COMBOBOX");
        // The kinds are numbers in the two lowest bits, so they are masked and compared whole.
        EXPECT_EQ(StyleOf(combo) & 3, row.kind);
    }
    ztComboBox* sorted = new ztComboBox(top.get(), ztID_ANY, L"", ztDefaultPosition, ztDefaultSize,
                                        Items({L"b", L"a"}), ztCB_SORT);
    EXPECT_TRUE(StyleOf(sorted) & CBS_SORT);
    EXPECT_EQ(sorted->GetString(0), ztString(L"a"));
}

TEST_F(ControlTest, ComboBoxValueAndItsTextEvents)
{
    ztComboBox* combo = new ztComboBox(top.get(), 510, L"Grüße", ztDefaultPosition, ztDefaultSize,
                                       Items({L"one", L"two"}));
    // The text has letters outside ASCII, so a conversion through a narrow encoding on the way to
    // the window could show up here.
    EXPECT_EQ(combo->GetValue(), ztString(L"Grüße"));
    EXPECT_TRUE(Of(ztEVT_COMMAND_TEXT_UPDATED).empty());

    // ChangeValue and SetValue both replace the text, but ChangeValue is silent and SetValue
    // reports the change like an edit.
    combo->ChangeValue(L"quiet");
    EXPECT_EQ(combo->GetValue(), ztString(L"quiet"));
    EXPECT_TRUE(Of(ztEVT_COMMAND_TEXT_UPDATED).empty());

    combo->SetValue(L"loud");
    const auto updates = Of(ztEVT_COMMAND_TEXT_UPDATED);
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].string, ztString(L"loud"));
    EXPECT_EQ(updates[0].id, 510);

    // A change the user typed.
    Command(combo, CBN_EDITCHANGE);
    // The total is two because the event from SetValue is still in the record.
    EXPECT_EQ(Of(ztEVT_COMMAND_TEXT_UPDATED).size(), 2u);
}

TEST_F(ControlTest, ComboBoxDropDownAndSelectionEvents)
{
    ztComboBox* combo = new ztComboBox(top.get(), 511);
    int data[2] = {};
    combo->Append(L"first", &data[0]);
    combo->Append(L"second", &data[1]);

    // The sequence is that of a user opening the list, moving to the second item and accepting it.
    // CB_SETCURSEL itself notifies nobody, so the events below come from the three notifications.
    Command(combo, CBN_DROPDOWN);
    ::SendMessageW(combo->GetHWND(), CB_SETCURSEL, 1, 0);
    Command(combo, CBN_SELENDOK);
    Command(combo, CBN_CLOSEUP);

    // The whole record is counted, not one type, so an extra or doubled event of another kind
    // would fail here too.
    ASSERT_EQ(received.size(), 4u);
    EXPECT_EQ(received[0].type, ztEVT_COMMAND_COMBOBOX_DROPDOWN);
    EXPECT_EQ(received[1].type, ztEVT_COMMAND_COMBOBOX_SELECTED);
    EXPECT_EQ(received[1].intValue, 1);
    EXPECT_EQ(received[1].string, ztString(L"second"));
    EXPECT_EQ(received[1].clientData, &data[1]);
    // One accepted item gives two events, the selection first and then the text change, and both
    // already carry the new string.
    EXPECT_EQ(received[2].type, ztEVT_COMMAND_TEXT_UPDATED);
    EXPECT_EQ(received[2].string, ztString(L"second"));
    EXPECT_EQ(received[3].type, ztEVT_COMMAND_COMBOBOX_CLOSEUP);
    EXPECT_EQ(combo->GetValue(), ztString(L"second"));
    EXPECT_EQ(combo->GetSelection(), 1);
    for (const ReceivedCommand& r : received)
    {
        EXPECT_EQ(r.id, 511);
        EXPECT_EQ(r.object, combo);
    }
}

TEST_F(ControlTest, ReadOnlyComboBoxValueIsTheSelectedString)
{
    ztComboBox* combo = new ztComboBox(top.get(), ztID_ANY, L"two", ztDefaultPosition,
                                       ztDefaultSize, Items({L"one", L"two"}), ztCB_READONLY);
    EXPECT_FALSE(combo->IsEditable());
    // A read-only box has no text of its own to edit, so the initial value "two" has to be looked
    // up among the items and selected.
    EXPECT_EQ(combo->GetSelection(), 1);
    EXPECT_EQ(combo->GetValue(), ztString(L"two"));
}

TEST_F(ControlTest, ComboBoxEditPartSendsEnterWhenAskedFor)
{
    ztComboBox* combo = new ztComboBox(top.get(), 512, L"typed", ztDefaultPosition, ztDefaultSize,
                                       Items({L"one"}), ztTE_PROCESS_ENTER);
    COMBOBOXINFO info = {};
    // GetComboBoxInfo fails unless the structure's size is filled in first.
    info.cbSize = sizeof(info);
    ASSERT_TRUE(::GetComboBoxInfo(combo->GetHWND(), &info));
    // hwndItem is the edit window inside the combo box. It has the focus while the user types, so
    // Enter arrives there and not at the combo box.
    ASSERT_NE(info.hwndItem, nullptr);
    // Dialog keyboard handling asks the focused window this question. Without DLGC_WANTALLKEYS,
    // Enter could go to the dialog's default button before the edit part saw it.
    EXPECT_TRUE(::SendMessageW(info.hwndItem, WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS);
    ::SendMessageW(info.hwndItem, WM_CHAR, L'\r', 0);
    const auto entered = Of(ztEVT_COMMAND_TEXT_ENTER);
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered[0].id, 512);
    EXPECT_EQ(entered[0].string, ztString(L"typed"));
    // The key went to the inner edit window, yet the event has to name the combo box and its id,
    // since that is the control the program knows.
    EXPECT_EQ(entered[0].object, combo);
}

TEST_F(ControlTest, TypingIntoAComboBoxSendsTextUpdated)
{
    ztComboBox* combo =
        new ztComboBox(top.get(), 513, L"", ztDefaultPosition, ztSize(150, -1), Items({L"one"}));
    COMBOBOXINFO info = {};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(::GetComboBoxInfo(combo->GetHWND(), &info));
    Focus(info.hwndItem);
    Type(L"ok");
    // Typed keys come through the message queue, so the test pumps until the text is complete
    // instead of reading it at once.
    ASSERT_TRUE(PumpUntil([&] { return combo->GetValue() == ztString(L"ok"); }));
    const auto updates = Of(ztEVT_COMMAND_TEXT_UPDATED);
    // Each character reports its own change: "o" first, then "ok", which is why the second entry
    // is checked.
    ASSERT_EQ(updates.size(), 2u);
    EXPECT_EQ(updates[1].string, ztString(L"ok"));
    EXPECT_EQ(updates[1].object, combo);
}

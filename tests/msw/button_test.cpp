// Push buttons: native styles, stock labels, clicks delivered to the parent,
// the standard size and the default button.
#include "zt/button.h"
#include "zt/keycode.h"
#include "zt/stockitem.h"
#include "zt/toplevel.h"

#include "support/control_fixture.h"
#include "support/painted.h"

namespace
{
// The standard button size measured independently: 50 by 14 dialog units
// of the default GUI font.
ztSize ExpectedDefaultButtonSize()
{
    // The text has to be measured with the GUI font selected, as a screen DC starts with another
    // font. The old font goes back before the DC is released.
    HDC dc = ::GetDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT));
    SIZE size;
    ::GetTextExtentPoint32W(dc, L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &size);
    ::SelectObject(dc, old);
    ::ReleaseDC(nullptr, dc);
    // The average character width is the 52-letter width divided by 52, rounded to nearest by the
    // (n + 1) / 2 step. With cx = 312 and cy = 13, 312 / 26 = 12 and 13 / 2 = 6, so the width is
    // 50 * 6 / 4 = 75. The height is 14 * 13 / 8 = 22.75, which MulDiv rounds to 23.
    return ztSize(::MulDiv(50, (size.cx / 26 + 1) / 2, 4), ::MulDiv(14, size.cy, 8));
}
} // namespace

TEST_F(ControlTest, ButtonIsANativeButtonWithItsStyles)
{
    ztButton* plain = new ztButton(top.get(), 100, L"&Go");
    EXPECT_EQ(ClassOf(plain), L"BUTTON");
    const LONG_PTR style = StyleOf(plain);
    EXPECT_TRUE(style & WS_CHILD);
    EXPECT_TRUE(style & WS_VISIBLE);
    EXPECT_TRUE(style & WS_TABSTOP);
    EXPECT_TRUE(style & WS_CLIPSIBLINGS);
    EXPECT_FALSE(style & BS_MULTILINE);
    EXPECT_FALSE(style & BS_FLAT);
    EXPECT_FALSE(ExStyleOf(plain) & WS_EX_CLIENTEDGE);
    // The ampersand that marks the mnemonic stays in the native text and in GetLabel(); only
    // GetLabelText() strips it.
    EXPECT_EQ(TextOf(plain->GetHWND()), L"&Go");
    EXPECT_EQ(plain->GetLabel(), ztString(L"&Go"));
    EXPECT_EQ(plain->GetLabelText(), ztString(L"Go"));

    struct Row
    {
        long style;
        LONG_PTR native;
    };
    // Each row pairs a style passed to the constructor with the native bit it must produce.
    // ztBORDER_NONE is the odd one: asking for no border gives BS_FLAT, which the plain button
    // above lacks.
    const Row rows[] = {
        {ztBU_LEFT, BS_LEFT},     {ztBU_RIGHT, BS_RIGHT},   {ztBU_TOP, BS_TOP},
        {ztBU_BOTTOM, BS_BOTTOM}, {ztBORDER_NONE, BS_FLAT},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.style);
        ztButton* button =
            new ztButton(top.get(), ztID_ANY, L"x", ztDefaultPosition, ztDefaultSize, row.style);
        // Masking with the row's own bits ignores the styles that every button carries, such as
        // WS_CHILD.
        EXPECT_EQ(StyleOf(button) & row.native, row.native);
    }
}

TEST_F(ControlTest, ButtonWithALineFeedIsMultiLine)
{
    ztButton* button = new ztButton(top.get(), ztID_ANY, L"two\nlines");
    EXPECT_TRUE(StyleOf(button) & BS_MULTILINE);
    // The multi-line style follows the current label, not the one given at creation, so a new text
    // without a line feed has to clear the bit.
    button->SetLabel(L"one line");
    EXPECT_FALSE(StyleOf(button) & BS_MULTILINE);
    EXPECT_EQ(TextOf(button->GetHWND()), L"one line");
}

TEST_F(ControlTest, ButtonWithStockIdAndNoLabelShowsTheStockLabel)
{
    struct Row
    {
        int id;
        const wchar_t* label;
        const wchar_t* shown;
    };
    // A stock label fills in only for an empty label: ztID_OK with "Fine" keeps "Fine".
    // ztID_REVERT and 4000 get no text at all, so an id without a label to offer must leave the
    // button empty instead of failing.
    const Row rows[] = {
        {ztID_OK, L"", L"OK"},       {ztID_CANCEL, L"", L"Cancel"}, {ztID_CLOSE, L"", L"Close"},
        {ztID_SAVE, L"", L"&Save"},  {ztID_OPEN, L"", L"&Open..."}, {ztID_APPLY, L"", L"&Apply"},
        {ztID_OK, L"Fine", L"Fine"}, {ztID_REVERT, L"", L""},       {4000, L"", L""},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.id);
        ztButton* button = new ztButton(top.get(), row.id, row.label);
        EXPECT_EQ(TextOf(button->GetHWND()), row.shown);
        // GetLabel() must return the stock text as well, not the empty string that was passed in.
        EXPECT_EQ(button->GetLabel(), ztString(row.shown));
    }
}

TEST_F(ControlTest, ButtonClickReachesTheParentThroughPropagation)
{
    // BM_CLICK is sent, not posted, so the native notification has been handled by the time the
    // call returns and no message pumping is needed.
    ztButton* button = new ztButton(top.get(), 123, L"Press");
    ::SendMessageW(button->GetHWND(), BM_CLICK, 0, 0);
    const auto clicks = Of(ztEVT_COMMAND_BUTTON_CLICKED);
    // A fatal check, because the lines below index the first element.
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].id, 123);
    EXPECT_EQ(clicks[0].object, button);
}

TEST_F(ControlTest, ButtonDoubleClickCodeIsFiveAndCodeOneIsNoClick)
{
    ztButton* button = new ztButton(top.get(), 124, L"Press");
    // Pins the native value, so that the code sent below is known to differ from the accelerator
    // code 1.
    EXPECT_EQ(BN_DOUBLECLICKED, 5);
    Command(button, BN_DOUBLECLICKED);
    EXPECT_EQ(Of(ztEVT_COMMAND_BUTTON_CLICKED).size(), 1u);
    // 1 in the high word is what an accelerator sends.
    EXPECT_FALSE(button->MSWCommand(1, 124));
    Command(button, 1);
    // The count is cumulative: the double-click raised it to 1, and code 1 must leave it there.
    EXPECT_EQ(Of(ztEVT_COMMAND_BUTTON_CLICKED).size(), 1u);
}

TEST_F(ControlTest, ButtonDefaultSizeIsFiftyByFourteenDialogUnits)
{
    const ztSize expected = ExpectedDefaultButtonSize();
    EXPECT_EQ(ztButtonBase::GetDefaultSize(), expected);
    // Two zero sizes would also compare equal, so these checks keep the comparison above
    // meaningful.
    EXPECT_GT(expected.x, 0);
    EXPECT_GT(expected.y, 0);

    // A short label still gets the standard size, unless it fits exactly.
    ztButton* button = new ztButton(top.get(), ztID_ANY, L"x");
    EXPECT_GE(button->GetSize().x, expected.x);
    EXPECT_GE(button->GetSize().y, expected.y);
    ztButton* exact =
        new ztButton(top.get(), ztID_ANY, L"x", ztDefaultPosition, ztDefaultSize, ztBU_EXACTFIT);
    // ztBU_EXACTFIT lifts the minimum, so one letter comes out narrower than the standard width.
    EXPECT_LT(exact->GetSize().x, expected.x);
}

namespace
{
bool HasDefaultLook(const ztButton* button)
{
    // The button type is a number in the low bits, not a set of flags, so the whole field is
    // compared. BS_OWNERDRAW is 11 and BS_DEFPUSHBUTTON is 1: testing the single bit would take an
    // owner-drawn button for a default one.
    return (::GetWindowLongPtrW(button->GetHWND(), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
}

// Default buttons belong to a real top-level window: it keeps the default
// item that Enter in a dialog clicks.
class DefaultButtonTest : public ControlTest
{
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        frame =
            new ztTopLevelWindow(nullptr, ztID_ANY, L"defaults", ztPoint(0, 0), ztSize(300, 200));
        // A fatal failure in SetUp makes the framework skip the test body, so the tests can use
        // the frame without checking it.
        ASSERT_NE(frame->GetHWND(), nullptr);
    }
    void TearDown() override
    {
        // The frame goes before the base fixture is torn down, the reverse of SetUp. Deleting it
        // is harmless if it is still null.
        delete frame;
        ControlTest::TearDown();
    }

    ztTopLevelWindow* frame = nullptr;
};
} // namespace

TEST_F(DefaultButtonTest, SetDefaultMakesTheButtonTheDefaultItemAndMovesTheLook)
{
    ztButton* first = new ztButton(frame, 201, L"First");
    ztButton* second = new ztButton(frame, 202, L"Second");

    // SetDefault() returns the item it replaces, which is null for the first default button of a
    // window.
    EXPECT_EQ(first->SetDefault(), nullptr);
    EXPECT_EQ(frame->GetDefaultItem(), first);
    EXPECT_TRUE(HasDefaultLook(first));
    EXPECT_FALSE(HasDefaultLook(second));

    // Two things move together here: the frame's default item and the native style, which the
    // former default has to give up.
    EXPECT_EQ(second->SetDefault(), first);
    EXPECT_EQ(frame->GetDefaultItem(), second);
    EXPECT_FALSE(HasDefaultLook(first));
    EXPECT_TRUE(HasDefaultLook(second));

    // Setting it again keeps the look and reports itself as the previous one.
    EXPECT_EQ(second->SetDefault(), second);
    EXPECT_TRUE(HasDefaultLook(second));
}

TEST_F(DefaultButtonTest, DefaultItemSetElsewhereLosesTheLookToTheButton)
{
    ztButton* button = new ztButton(frame, 203, L"Go");
    ztWindow* plain = new ztWindow(frame, 204);
    frame->SetDefaultItem(plain);
    // The previous default item need not be a button. It is still returned, and the change of look
    // must cope with a window that has none.
    EXPECT_EQ(button->SetDefault(), plain);
    EXPECT_EQ(frame->GetDefaultItem(), button);
    EXPECT_TRUE(HasDefaultLook(button));
}

TEST_F(DefaultButtonTest, DestroyedDefaultButtonLeavesNoDefaultItem)
{
    ztButton* button = new ztButton(frame, 205, L"Gone");
    button->SetDefault();
    delete button;
    // The frame holds a pointer to its default item, so destroying the button has to clear it or
    // the pointer would dangle.
    EXPECT_EQ(frame->GetDefaultItem(), nullptr);
}

TEST_F(ControlTest, ButtonOutsideATopLevelWindowCannotBeTheDefault)
{
    // The test window is a plain window: it keeps no default item.
    ztButton* button = new ztButton(top.get(), 206, L"Lonely");
    // Null here means that there is no window to keep a default item, not that there was no
    // previous one; the style check below tells the two apart.
    EXPECT_EQ(button->SetDefault(), nullptr);
    EXPECT_FALSE(HasDefaultLook(button));
}

TEST_F(DefaultButtonTest, FocusedButtonIsTheTemporaryDefault)
{
    ztButton* permanent = new ztButton(frame, 211, L"OK");
    ztButton* other = new ztButton(frame, 212, L"Other");
    // The focus messages below are sent straight to the control, so the result does not depend on
    // which window really has the keyboard focus.
    permanent->SetDefault();

    ::SendMessageW(other->GetHWND(), WM_SETFOCUS, 0, 0);
    EXPECT_EQ(frame->GetTmpDefaultItem(), other);
    // GetDefaultItem() prefers the temporary item while there is one. The permanent one is only
    // hidden and comes back when the focus leaves.
    EXPECT_EQ(frame->GetDefaultItem(), other);
    EXPECT_TRUE(HasDefaultLook(other));
    EXPECT_FALSE(HasDefaultLook(permanent));

    ::SendMessageW(other->GetHWND(), WM_KILLFOCUS, 0, 0);
    EXPECT_EQ(frame->GetTmpDefaultItem(), nullptr);
    EXPECT_EQ(frame->GetDefaultItem(), permanent);
    EXPECT_FALSE(HasDefaultLook(other));
    EXPECT_TRUE(HasDefaultLook(permanent));
}

TEST_F(DefaultButtonTest, CharHookLetsEnterOnAndSkipsOtherKeys)
{
    ztButton* button = new ztButton(frame, 213, L"Enter");
    struct Row
    {
        int key;
        bool processed;
        bool nextAllowed;
    };
    // Enter is both handled and allowed to go on as a normal key event. The other keys are not
    // handled, and their next event is not marked as allowed.
    const Row rows[] = {{ztK_RETURN, true, true}, {ztK_SPACE, false, false}, {'A', false, false}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.key);
        ztKeyEvent event(ztEVT_CHAR_HOOK);
        event.m_keyCode = row.key;
        event.SetEventObject(button);
        // Stop at the button: only its own answer is under test.
        event.StopPropagation();
        EXPECT_EQ(button->HandleWindowEvent(event), row.processed);
        EXPECT_EQ(event.IsNextEventAllowed(), row.nextAllowed);
    }
}

TEST_F(DefaultButtonTest, ButtonWithItsOwnColoursIsOwnerDrawnInThem)
{
    frame->Show();
    Pump();
    ztButton* button = new ztButton(frame, 221, L"&Colours", ztPoint(10, 10), ztSize(100, 30));
    const COLORREF red = RGB(200, 0, 0), green = RGB(0, 150, 0);
    // A baseline: the native face has no pixel of this exact red, so any found later comes from
    // the button's own drawing.
    EXPECT_EQ(ztTestPainted(button).CountOf(red), 0);

    button->SetBackgroundColour(ztColour(200, 0, 0));
    EXPECT_EQ(StyleOf(button) & BS_TYPEMASK, BS_OWNERDRAW);
    // Most of the face is the background colour.
    EXPECT_GT(ztTestPainted(button).CountOf(red), 100 * 30 / 2);

    button->SetForegroundColour(ztColour(0, 150, 0));
    EXPECT_GT(ztTestPainted(button).CountOf(green), 0);

    // As the default button it keeps drawing itself.
    button->SetDefault();
    // BS_OWNERDRAW and BS_DEFPUSHBUTTON share the type field and cannot both be set, so the
    // default look must not overwrite the owner-drawn type.
    EXPECT_EQ(StyleOf(button) & BS_TYPEMASK, BS_OWNERDRAW);
    EXPECT_GT(ztTestPainted(button).CountOf(red), 100 * 30 / 2);

    // Without colours of its own it is native again, with the default look.
    button->SetBackgroundColour(ztColour());
    button->SetForegroundColour(ztColour());
    // The button became the default while it was owner-drawn, and that has to be remembered for
    // the style it returns to.
    EXPECT_EQ(StyleOf(button) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    EXPECT_EQ(ztTestPainted(button).CountOf(red), 0);

    // An owner-drawn button still clicks.
    button->SetBackgroundColour(ztColour(200, 0, 0));
    int clicks = 0;
    // This button is a child of the frame, so the click is counted there.
    frame->Bind(ztEVT_COMMAND_BUTTON_CLICKED, [&clicks](ztCommandEvent&) { ++clicks; });
    ::SendMessageW(button->GetHWND(), BM_CLICK, 0, 0);
    EXPECT_EQ(clicks, 1);
    frame->Hide();
}

// Push buttons: native styles, stock labels, clicks delivered to the parent,
// the standard size and the default button.
#include "zt/button.h"
#include "zt/stockitem.h"

#include "support/control_fixture.h"

namespace
{
// The standard button size measured independently: 50 by 14 dialog units
// of the default GUI font.
ztSize ExpectedDefaultButtonSize()
{
    // The old font is selected back before the screen's device context is released, since the
    // context is shared.
    HDC dc = ::GetDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT));
    SIZE size;
    ::GetTextExtentPoint32W(dc, L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &size);
    ::SelectObject(dc, old);
    ::ReleaseDC(nullptr, dc);
    // The average letter width is the width of the 52 letters divided by 52 and rounded. With a
    // text 312 wide and 13 high: 312 / 26 + 1 = 13, halved to 6; the button is then 50 * 6 / 4 =
    // 75 wide and 14 * 13 / 8, rounded to 23, high.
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
    EXPECT_EQ(TextOf(plain->GetHWND()), L"&Go");
    EXPECT_EQ(plain->GetLabel(), ztString(L"&Go"));
    // The label keeps the ampersand that marks the shortcut key, while the label text is without
    // it.
    EXPECT_EQ(plain->GetLabelText(), ztString(L"Go"));

    struct Row
    {
        long style;
        LONG_PTR native;
    };
    // Each library style must arrive as its native counterpart; a button without a border is a
    // flat one.
    const Row rows[] = {
        {ztBU_LEFT, BS_LEFT},     {ztBU_RIGHT, BS_RIGHT},   {ztBU_TOP, BS_TOP},
        {ztBU_BOTTOM, BS_BOTTOM}, {ztBORDER_NONE, BS_FLAT},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.style);
        ztButton* button =
            new ztButton(top.get(), ztID_ANY, L"x", ztDefaultPosition, ztDefaultSize, row.style);
        EXPECT_EQ(StyleOf(button) & row.native, row.native);
    }
}

TEST_F(ControlTest, ButtonWithALineFeedIsMultiLine)
{
    ztButton* button = new ztButton(top.get(), ztID_ANY, L"two\nlines");
    EXPECT_TRUE(StyleOf(button) & BS_MULTILINE);
    // Changing the label must work out the style again, or the button would stay multi-line.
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
    // A label given by the caller wins over the stock one, and an id without a stock label leaves
    // the button blank.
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
        EXPECT_EQ(button->GetLabel(), ztString(row.shown));
    }
}

TEST_F(ControlTest, ButtonClickReachesTheParentThroughPropagation)
{
    // The native button answers this message by sending its parent a WM_COMMAND, so the whole way
    // from there to the event is covered. The event still names the button as its object, though
    // the parent receives it.
    ztButton* button = new ztButton(top.get(), 123, L"Press");
    ::SendMessageW(button->GetHWND(), BM_CLICK, 0, 0);
    const auto clicks = Of(ztEVT_COMMAND_BUTTON_CLICKED);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].id, 123);
    EXPECT_EQ(clicks[0].object, button);
}

TEST_F(ControlTest, ButtonDoubleClickCodeIsFiveAndCodeOneIsNoClick)
{
    ztButton* button = new ztButton(top.get(), 124, L"Press");
    EXPECT_EQ(BN_DOUBLECLICKED, 5);
    Command(button, BN_DOUBLECLICKED);
    // A double click counts as one ordinary click. The count must still be 1 at the end, after the
    // code that isn't a click.
    EXPECT_EQ(Of(ztEVT_COMMAND_BUTTON_CLICKED).size(), 1u);
    // 1 in the high word is what an accelerator sends.
    EXPECT_FALSE(button->MSWCommand(1, 124));
    Command(button, 1);
    EXPECT_EQ(Of(ztEVT_COMMAND_BUTTON_CLICKED).size(), 1u);
}

TEST_F(ControlTest, ButtonDefaultSizeIsFiftyByFourteenDialogUnits)
{
    const ztSize expected = ExpectedDefaultButtonSize();
    EXPECT_EQ(ztButtonBase::GetDefaultSize(), expected);
    EXPECT_GT(expected.x, 0);
    EXPECT_GT(expected.y, 0);

    // A short label still gets the standard size, unless it fits exactly.
    ztButton* button = new ztButton(top.get(), ztID_ANY, L"x");
    EXPECT_GE(button->GetSize().x, expected.x);
    EXPECT_GE(button->GetSize().y, expected.y);
    ztButton* exact =
        new ztButton(top.get(), ztID_ANY, L"x", ztDefaultPosition, ztDefaultSize, ztBU_EXACTFIT);
    // Only the width is compared, as an exact fit mainly saves room beside a short label.
    EXPECT_LT(exact->GetSize().x, expected.x);
}

TEST_F(ControlTest, ButtonSetDefaultMovesTheDefaultLook)
{
    ztButton* first = new ztButton(top.get(), 201, L"First");
    ztButton* second = new ztButton(top.get(), 202, L"Second");
    // The button type is a number in the low bits, not a single flag, so it has to be masked out
    // and compared as a whole.
    auto isDefault = [](ztButton* b) { return (StyleOf(b) & BS_TYPEMASK) == BS_DEFPUSHBUTTON; };

    EXPECT_EQ(first->SetDefault(), nullptr);
    EXPECT_TRUE(isDefault(first));
    EXPECT_FALSE(isDefault(second));
    // SetDefault returns the button that was the default before, or null if there was none. The
    // old one must lose its look, or two buttons would seem to be the default.
    EXPECT_EQ(second->SetDefault(), first);
    EXPECT_FALSE(isDefault(first));
    EXPECT_TRUE(isDefault(second));
}

TEST_F(ControlTest, FocusedButtonIsTheTemporaryDefault)
{
    ztButton* permanent = new ztButton(top.get(), 211, L"OK");
    ztButton* other = new ztButton(top.get(), 212, L"Other");
    auto isDefault = [](ztButton* b) { return (StyleOf(b) & BS_TYPEMASK) == BS_DEFPUSHBUTTON; };
    permanent->SetDefault();

    ::SendMessageW(other->GetHWND(), WM_SETFOCUS, 0, 0);
    EXPECT_TRUE(isDefault(other));
    EXPECT_FALSE(isDefault(permanent));
    ::SendMessageW(other->GetHWND(), WM_KILLFOCUS, 0, 0);
    EXPECT_FALSE(isDefault(other));
    // Losing the focus must give the look back to the button chosen with SetDefault, which stayed
    // the permanent default all along.
    EXPECT_TRUE(isDefault(permanent));
}

// The static controls: text, box and line.
#include "zt/radiobox.h"
#include "zt/statbox.h"
#include "zt/statline.h"
#include "zt/stattext.h"

#include "support/control_fixture.h"
#include "support/painted.h"

TEST_F(ControlTest, StaticTextAlignsAndFitsItsLabel)
{
    ztStaticText* left = new ztStaticText(top.get(), ztID_ANY, L"&Name:");
    EXPECT_EQ(ClassOf(left), L"STATIC");
    // The alignment is a number held in the SS_TYPEMASK bits, not a set of flags. SS_LEFT is 0, so
    // a plain & could never find it; the masked value has to be compared.
    EXPECT_EQ(StyleOf(left) & SS_TYPEMASK, SS_LEFT);
    EXPECT_FALSE(StyleOf(left) & WS_TABSTOP);
    EXPECT_EQ(TextOf(left->GetHWND()), L"&Name:");
    // The native window keeps the ampersand that marks the mnemonic, while GetLabelText gives the
    // text without it.
    EXPECT_EQ(left->GetLabelText(), ztString(L"Name:"));

    ztStaticText* centre = new ztStaticText(top.get(), ztID_ANY, L"c", ztDefaultPosition,
                                            ztDefaultSize, ztST_ALIGN_CENTRE);
    EXPECT_EQ(StyleOf(centre) & SS_TYPEMASK, SS_CENTER);
    ztStaticText* right = new ztStaticText(top.get(), ztID_ANY, L"r", ztDefaultPosition,
                                           ztDefaultSize, ztST_ALIGN_RIGHT);
    EXPECT_EQ(StyleOf(right) & SS_TYPEMASK, SS_RIGHT);

    // A longer label grows the control, unless it keeps its size.
    const int before = left->GetSize().x;
    left->SetLabel(L"A much longer label than before");
    // The control was created without ztST_NO_AUTORESIZE, so SetLabel alone has to widen it;
    // nothing here calls SetSize.
    EXPECT_GT(left->GetSize().x, before);
    ztStaticText* fixed = new ztStaticText(top.get(), ztID_ANY, L"x", ztDefaultPosition,
                                           ztDefaultSize, ztST_NO_AUTORESIZE);
    const ztSize fixedSize = fixed->GetSize();
    fixed->SetLabel(L"A much longer label than before");
    EXPECT_EQ(fixed->GetSize(), fixedSize);

    // Two lines are twice as high as one.
    ztStaticText* two = new ztStaticText(top.get(), ztID_ANY, L"one\ntwo");
    ztStaticText* one = new ztStaticText(top.get(), ztID_ANY, L"one");
    // This holds only if the best height is the number of lines times the line height. With a line
    // of 16 and a fixed margin of 2, two lines would give 34 against 36.
    EXPECT_EQ(two->GetBestSize().y, 2 * one->GetBestSize().y);
}

TEST_F(ControlTest, StaticBoxIsAGroupBox)
{
    ztStaticBox* box =
        new ztStaticBox(top.get(), ztID_ANY, L"Group", ztDefaultPosition, ztSize(200, 100));
    EXPECT_EQ(ClassOf(box), L"BUTTON");
    // BS_GROUPBOX shares its bits with other button types, hence the masked comparison.
    EXPECT_EQ(StyleOf(box) & BS_TYPEMASK, BS_GROUPBOX);
    EXPECT_EQ(box->GetSize(), ztSize(200, 100));
    int topBorder = 0, other = 0;
    box->GetBordersForSizer(&topBorder, &other);
    // The top border has to leave room for the title, so at least one line of text.
    EXPECT_GE(topBorder, box->GetCharHeight());
    EXPECT_GT(other, 0);
    EXPECT_FALSE(box->AcceptsFocus());
}

TEST_F(ControlTest, StaticLineIsThinInItsDirection)
{
    ztStaticLine* across =
        new ztStaticLine(top.get(), ztID_ANY, ztDefaultPosition, ztSize(150, -1));
    EXPECT_EQ(ClassOf(across), L"STATIC");
    // SS_SUNKEN lies outside SS_TYPEMASK and is a flag of its own, so a plain bit test is enough
    // here.
    EXPECT_TRUE(StyleOf(across) & SS_SUNKEN);
    // The -1 leaves the height to the control, which fills in the default thickness; the vertical
    // line below does the same with its width.
    EXPECT_EQ(across->GetSize(), ztSize(150, ztStaticLine::GetDefaultSize()));
    ztStaticLine* down =
        new ztStaticLine(top.get(), ztID_ANY, ztDefaultPosition, ztSize(-1, 80), ztLI_VERTICAL);
    EXPECT_TRUE(down->IsVertical());
    EXPECT_EQ(down->GetSize(), ztSize(ztStaticLine::GetDefaultSize(), 80));
}

namespace
{
// The extent of text as the control draws it: with the font the control
// itself holds, on a DC of the control.
SIZE DrawnExtent(HWND hwnd, const wchar_t* text)
{
    // WM_GETFONT answers null while the control draws in the system font. A fresh DC already has
    // that font selected, so the null case selects nothing and still measures correctly.
    HFONT font = reinterpret_cast<HFONT>(::SendMessageW(hwnd, WM_GETFONT, 0, 0));
    HDC dc = ::GetDC(hwnd);
    HGDIOBJ old = font ? ::SelectObject(dc, font) : nullptr;
    SIZE extent = {0, 0};
    ::GetTextExtentPoint32W(dc, text, static_cast<int>(wcslen(text)), &extent);
    // The DC goes back with the font it came with, not with the control's font still selected.
    if (old)
        ::SelectObject(dc, old);
    ::ReleaseDC(hwnd, dc);
    return extent;
}
} // namespace

TEST_F(ControlTest, StaticTextIsAtLeastAsWideAsItsLabelInItsOwnFont)
{
    const ztFont large(14, ztFONTFAMILY_SWISS, ztFONTSTYLE_NORMAL, ztFONTWEIGHT_BOLD);
    struct Row
    {
        const char* what;
        bool parentFont;
        bool fontAfterwards;
        bool fontReset;
    };
    const Row rows[] = {
        {"default font", false, false, false},
        {"font inherited from the parent", true, false, false},
        {"font set after creation", false, true, false},
        {"font set and reset to the default", false, true, true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        ztWindow* parent = new ztWindow(top.get(), ztID_ANY, ztPoint(0, 0), ztSize(300, 200));
        if (row.parentFont)
            parent->SetFont(large);
        for (const wchar_t* label : {L"Name:", L"Slider:", L"Choice:", L"Notes:", L"W"})
        {
            SCOPED_TRACE(ztString(label).utf8_str().data());
            // Created after the parent got its font, so the second row tests what a label takes
            // over at creation.
            ztStaticText* text = new ztStaticText(parent, ztID_ANY, label);
            if (row.fontAfterwards)
            {
                text->SetFont(large);
                if (row.fontReset)
                    text->SetFont(ztFont());
                // Sized explicitly, so the GetSize checks below do not depend on whether SetFont
                // resizes the control.
                text->SetSize(text->GetBestSize());
            }
            const SIZE drawn = DrawnExtent(text->GetHWND(), label);
            EXPECT_GE(text->GetBestSize().x, drawn.cx);
            EXPECT_GE(text->GetBestSize().y, drawn.cy);
            EXPECT_GE(text->GetSize().x, drawn.cx);
            EXPECT_GE(text->GetClientSize().x, drawn.cx);
        }
        delete parent;
    }
}

TEST_F(ControlTest, GroupBoxesPaintTheirInsideWithTheParentBackground)
{
    // With WS_CLIPCHILDREN the parent does not paint beneath its children, so the inside of a box
    // shows the parent's colour only if the box paints it.
    ASSERT_TRUE(StyleOf(top.get()) & WS_CLIPCHILDREN);
    top->Show();
    Pump();
    const ztColour parentColour = top->GetBackgroundColour();
    const COLORREF expected = RGB(parentColour.Red(), parentColour.Green(), parentColour.Blue());
    // ztTestPainted starts from black, so with a black background an unpainted box would pass.
    ASSERT_NE(expected, RGB(0, 0, 0));

    ztArrayString choices;
    choices.Add(L"a");
    choices.Add(L"b");
    ztRadioBox* radio = new ztRadioBox(top.get(), ztID_ANY, L"Radio", ztPoint(10, 10),
                                       ztSize(220, 120), choices, 1, ztRA_SPECIFY_COLS);
    ztStaticBox* box =
        new ztStaticBox(top.get(), ztID_ANY, L"Box", ztPoint(10, 140), ztSize(220, 100));
    Pump();
    for (ztStaticBox* win : {static_cast<ztStaticBox*>(radio), box})
    {
        SCOPED_TRACE(win->GetLabel().utf8_str().data());
        const ztSize size = win->GetClientSize();
        // The point lies away from the title and the frame: in a client area of 220 by 100 it is
        // (165, 66).
        EXPECT_EQ(ztTestPainted(win).At(size.x * 3 / 4, size.y * 2 / 3), expected);
    }

    // A colour of the box's own wins over the parent's.
    box->SetBackgroundColour(ztColour(20, 120, 220));
    EXPECT_EQ(ztTestPainted(box).At(150, 60), RGB(20, 120, 220));

    // A native control inside the frame keeps what it drew, even below the
    // box in the Z order and without WS_CLIPSIBLINGS (as the items of a
    // radio box are), where the system would not clip it away.
    HWND inside = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_BLACKRECT, 30,
                                    170, 60, 30, top->GetHWND(), nullptr, nullptr, nullptr);
    ASSERT_NE(inside, nullptr);
    ::SetWindowPos(inside, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ::RedrawWindow(inside, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    HDC insideDC = ::GetDC(inside);
    const COLORREF drawn = ::GetPixel(insideDC, 10, 15);
    ::ReleaseDC(inside, insideDC);
    // If the control had the box's colour, a box painting over it would go unnoticed.
    ASSERT_NE(drawn, RGB(20, 120, 220));
    // The erase message is sent straight to the box with its own DC, so the pixels can be read
    // before anything else repaints.
    HDC boxDC = ::GetDC(box->GetHWND());
    ::SendMessageW(box->GetHWND(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(boxDC), 0);
    // (40, 45) of the box is (10, 15) of the control.
    EXPECT_EQ(::GetPixel(boxDC, 40, 45), drawn);
    // Outside the control the box keeps its own colour: this point is (160, 200) in the parent,
    // while the control ends before x = 90.
    EXPECT_EQ(::GetPixel(boxDC, 150, 60), RGB(20, 120, 220));
    ::ReleaseDC(box->GetHWND(), boxDC);
    ::DestroyWindow(inside);
    top->Hide();
}

// The shared control machinery: best size, generic notifications, colours,
// labels with mnemonics.
#include "zt/control.h"
#include "zt/stattext.h"

#include "support/control_fixture.h"

namespace
{
// A control with nothing of its own: a bare native window of a class.
class BareControl : public ztControl
{
public:
    // Construction has two steps: Create ties the object to the parent under id 300, then
    // MSWCreateControl makes the native window. The id matters to the notification test below,
    // which sends and expects 300.
    BareControl(ztWindow* parent, const ztSize& size = ztDefaultSize,
                const wchar_t* windowClass = L"STATIC")
    {
        Create(parent, 300, ztDefaultPosition, size);
        created = MSWCreateControl(windowClass, ztString(), ztDefaultPosition, size);
    }
    // Keeps the answer of MSWCreateControl, which a constructor cannot return.
    bool created = false;
};
} // namespace

TEST_F(ControlTest, ControlWithoutChildrenIsHundredByEighty)
{
    BareControl* bare = new BareControl(top.get());
    EXPECT_EQ(bare->GetBestSize(), ztSize(100, 80));
    // No size was asked for, so the actual size has to come from the best size.
    EXPECT_EQ(bare->GetSize(), ztSize(100, 80));
}

// The system refuses a window class nobody registered. The object itself still exists, without a
// handle, so the test deletes it.
TEST_F(ControlTest, ControlOfAnUnknownClassIsNotCreated)
{
    BareControl* bare = new BareControl(top.get(), ztDefaultSize, L"zt no such class");
    EXPECT_FALSE(bare->created);
    EXPECT_EQ(bare->GetHWND(), nullptr);
    delete bare;
}

TEST_F(ControlTest, ControlWithChildrenUsesTheWindowRule)
{
    BareControl* bare = new BareControl(top.get(), ztSize(10, 10));
    ztWindow* child = new ztWindow(bare, ztID_ANY, ztPoint(5, 6), ztSize(30, 20));
    ztUnusedVar(child);
    // Drops a best size that may have been worked out before the child existed.
    bare->InvalidateBestSize();
    const ztSize best = bare->GetBestSize();
    EXPECT_NE(best, ztSize(100, 80));
    // The child starts at (5, 6) and measures 30 by 20, so it reaches 5 + 30 = 35 across and 6 +
    // 20 = 26 down. The check is a lower bound and leaves room for margins.
    EXPECT_GE(best.x, 35);
    EXPECT_GE(best.y, 26);
}

TEST_F(ControlTest, SpinnerSizeComesFromTheScrollBarMetrics)
{
    BareControl* bare = new BareControl(top.get());
    // True asks for the vertical spinner: one scroll bar wide and two arrows high. With metrics of
    // 17 pixels that gives 17 by 34, and 34 by 17 for the horizontal one.
    EXPECT_EQ(bare->GetBestSpinnerSize(true),
              ztSize(::GetSystemMetrics(SM_CXVSCROLL), 2 * ::GetSystemMetrics(SM_CYVSCROLL)));
    EXPECT_EQ(bare->GetBestSpinnerSize(false),
              ztSize(2 * ::GetSystemMetrics(SM_CXHSCROLL), ::GetSystemMetrics(SM_CYHSCROLL)));
}

// The notification goes to the parent, as a native control would send it, and has to come out as a
// command event carrying the child's id and object.
TEST_F(ControlTest, GenericNotificationsBecomeCommandEvents)
{
    BareControl* bare = new BareControl(top.get());
    struct Row
    {
        int code;
        ztEventType type;
    };
    // The codes are negative while the header's field is unsigned, so the cast below wraps them:
    // -2 travels as 0xFFFFFFFE.
    const Row rows[] = {
        {-2, ztEVT_COMMAND_LEFT_CLICK},   {-3, ztEVT_COMMAND_LEFT_DCLICK},
        {-4, ztEVT_COMMAND_ENTER},        {-5, ztEVT_COMMAND_RIGHT_CLICK},
        {-6, ztEVT_COMMAND_RIGHT_DCLICK}, {-7, ztEVT_COMMAND_SET_FOCUS},
        {-8, ztEVT_COMMAND_KILL_FOCUS},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.code);
        // Emptied for each row, so that the count of one below covers this notification alone.
        received.clear();
        NMHDR header = {bare->GetHWND(), 300, static_cast<UINT>(row.code)};
        ::SendMessageW(top->GetHWND(), WM_NOTIFY, 300, reinterpret_cast<LPARAM>(&header));
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(received[0].type, row.type);
        EXPECT_EQ(received[0].id, 300);
        EXPECT_EQ(received[0].object, bare);
    }
    received.clear();
    // A code outside the table must give the result 0 and no event.
    NMHDR other = {bare->GetHWND(), 300, static_cast<UINT>(-100)};
    EXPECT_EQ(::SendMessageW(top->GetHWND(), WM_NOTIFY, 300, reinterpret_cast<LPARAM>(&other)), 0);
    EXPECT_TRUE(received.empty());
}

TEST_F(ControlTest, ControlColourPaintsWithTheControlsColours)
{
    ztStaticText* text = new ztStaticText(top.get(), ztID_ANY, L"coloured");
    HDC dc = ::GetDC(text->GetHWND());

    // Nothing set: the system's default processing.
    EXPECT_EQ(::SendMessageW(top->GetHWND(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                             reinterpret_cast<LPARAM>(text->GetHWND())),
              ::DefWindowProcW(top->GetHWND(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                               reinterpret_cast<LPARAM>(text->GetHWND())));

    text->SetBackgroundColour(ztColour(10, 20, 30));
    text->SetForegroundColour(ztColour(200, 100, 50));
    // The parent answers with the brush for the background and sets both colours in the device
    // context, so all three are checked.
    const HBRUSH brush = reinterpret_cast<HBRUSH>(
        ::SendMessageW(top->GetHWND(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                       reinterpret_cast<LPARAM>(text->GetHWND())));
    ASSERT_NE(brush, nullptr);
    LOGBRUSH lb = {};
    ASSERT_NE(::GetObjectW(brush, sizeof(lb), &lb), 0);
    // The brush list may make palette-relative colours (0x02 in the top byte).
    EXPECT_EQ(lb.lbColor & 0xffffff, RGB(10, 20, 30));
    EXPECT_EQ(::GetBkColor(dc), RGB(10, 20, 30));
    EXPECT_EQ(::GetTextColor(dc), RGB(200, 100, 50));
    ::ReleaseDC(text->GetHWND(), dc);
}

TEST_F(ControlTest, LabelTextDropsMnemonicsAndKeepsLiteralAmpersands)
{
    struct Row
    {
        const wchar_t* label;
        const wchar_t* text;
    };
    // In the second row the doubled ampersand becomes one literal character and the single one
    // before C disappears. A lone ampersand at the end is dropped too.
    const Row rows[] = {
        {L"&File", L"File"},
        {L"Fish && &Chips", L"Fish & Chips"},
        {L"a&", L"a"},
        {L"", L""},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ztControl::GetLabelText(row.label), ztString(row.text)) << row.label;
    EXPECT_EQ(ztControl::EscapeMnemonics(L"R&D"), ztString(L"R&&D"));

    ztStaticText* text = new ztStaticText(top.get(), ztID_ANY, L"");
    text->SetLabelText(L"Salt & Pepper");
    // SetLabelText escapes its argument, so the raw label holds two ampersands and GetLabelText
    // gives the original text back.
    EXPECT_EQ(text->GetLabel(), ztString(L"Salt && Pepper"));
    EXPECT_EQ(text->GetLabelText(), ztString(L"Salt & Pepper"));
}

TEST_F(ControlTest, ControlsWithTheDefaultFontShareOneFontHandle)
{
    // A GDI object per control would run a window with thousands of
    // controls out of the process's handles.
    ztStaticText* first = new ztStaticText(top.get(), ztID_ANY, L"first");
    ztStaticText* second = new ztStaticText(top.get(), ztID_ANY, L"second");
    const HFONT firstFont =
        reinterpret_cast<HFONT>(::SendMessageW(first->GetHWND(), WM_GETFONT, 0, 0));
    // Null would mean the system font, and two nulls would pass the comparison below without any
    // sharing.
    ASSERT_NE(firstFont, nullptr);
    EXPECT_EQ(reinterpret_cast<HFONT>(::SendMessageW(second->GetHWND(), WM_GETFONT, 0, 0)),
              firstFont);
    EXPECT_NE(::GetObjectType(firstFont), 0u) << "the shared handle is alive";
}

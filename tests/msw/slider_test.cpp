// Sliders: the native track bar, the value and range, and the scroll events
// of its notifications.
#include "zt/slider.h"

#include "support/control_fixture.h"
#include "zt/msw/gdiobject.h"

#include <commctrl.h>

namespace
{
// Sends the parent the scroll notification a track bar sends.
void Scroll(ztWindow* parent, ztSlider* slider, WORD code, bool vertical = false)
{
    ::SendMessageW(parent->GetHWND(), vertical ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, 0),
                   reinterpret_cast<LPARAM>(slider->GetHWND()));
}
} // namespace

TEST_F(ControlTest, SliderIsATrackBarWithItsStyles)
{
    ztSlider* slider = new ztSlider(top.get(), 800, 30, 10, 90);
    EXPECT_EQ(ClassOf(slider), L"MSCTLS_TRACKBAR32");
    // TBS_HORZ is 0, so a horizontal bar can be told only by the missing TBS_VERT bit.
    EXPECT_FALSE(StyleOf(slider) & TBS_VERT);
    EXPECT_TRUE(StyleOf(slider) & TBS_NOTICKS);
    EXPECT_EQ(slider->GetValue(), 30);
    EXPECT_EQ(slider->GetMin(), 10);
    EXPECT_EQ(slider->GetMax(), 90);
    // Asking the native window as well shows that the range was passed on to it and not just kept
    // in the wrapper.
    EXPECT_EQ(::SendMessageW(slider->GetHWND(), TBM_GETRANGEMIN, 0, 0), 10);
    EXPECT_EQ(::SendMessageW(slider->GetHWND(), TBM_GETRANGEMAX, 0, 0), 90);

    ztSlider* vertical = new ztSlider(top.get(), ztID_ANY, 0, 0, 10, ztDefaultPosition,
                                      ztDefaultSize, ztSL_VERTICAL | ztSL_AUTOTICKS | ztSL_BOTH);
    EXPECT_TRUE(StyleOf(vertical) & TBS_VERT);
    EXPECT_TRUE(StyleOf(vertical) & TBS_AUTOTICKS);
    EXPECT_TRUE(StyleOf(vertical) & TBS_BOTH);
    EXPECT_GT(vertical->GetSize().y, vertical->GetSize().x);

    // The new range 0..20 no longer holds the value 30, so the value is pulled to the nearer end,
    // 20.
    slider->SetRange(0, 20);
    EXPECT_EQ(slider->GetValue(), 20);
    slider->SetLineSize(3);
    EXPECT_EQ(slider->GetLineSize(), 3);
    slider->SetPageSize(7);
    EXPECT_EQ(slider->GetPageSize(), 7);
}

// An inverse slider mirrors its value to get the native position. In the range 0..10 the value 2
// puts the track bar at 10 - 2 = 8, while GetValue still answers 2.
TEST_F(ControlTest, InverseSliderCountsFromTheOtherEnd)
{
    ztSlider* slider =
        new ztSlider(top.get(), ztID_ANY, 2, 0, 10, ztDefaultPosition, ztDefaultSize, ztSL_INVERSE);
    EXPECT_EQ(slider->GetValue(), 2);
    EXPECT_EQ(::SendMessageW(slider->GetHWND(), TBM_GETPOS, 0, 0), 8);
}

// SendMessageW runs the track bar's own key handling before it returns, and that notifies the
// parent, so the value and the recorded events can be checked at once without a message loop.
TEST_F(ControlTest, SliderKeyboardMoveSendsScrollAndSliderEvents)
{
    ztSlider* slider = new ztSlider(top.get(), 801, 5, 0, 10);
    // The track bar moves and notifies its parent itself.
    ::SendMessageW(slider->GetHWND(), WM_KEYDOWN, VK_RIGHT, 0);
    ::SendMessageW(slider->GetHWND(), WM_KEYUP, VK_RIGHT, 0);
    EXPECT_EQ(slider->GetValue(), 6);

    // The key up may add a closing TB_ENDTRACK notification, so the count is a lower bound. ASSERT
    // stops the test before an index past the end.
    ASSERT_GE(received.size(), 2u);
    EXPECT_EQ(received[0].type, ztEVT_SCROLL_LINEDOWN);
    EXPECT_EQ(received[0].intValue, 6);
    EXPECT_EQ(received[0].extraLong, ztHORIZONTAL);
    EXPECT_EQ(received[1].type, ztEVT_COMMAND_SLIDER_UPDATED);
    EXPECT_EQ(received[1].intValue, 6);
    EXPECT_EQ(received[1].id, 801);
    EXPECT_EQ(received[1].object, slider);
}

// Five notifications are sent by hand. The first TB_THUMBPOSITION follows TB_THUMBTRACK and so
// reports a thumb release; TB_ENDTRACK and the second TB_THUMBPOSITION, which comes with no drag
// running, report a change.
TEST_F(ControlTest, SliderDragEndsInOneThumbRelease)
{
    // TBM_SETPOS moves the thumb without notifying the parent, so the test sends the notification
    // for each new position itself.
    ztSlider* slider = new ztSlider(top.get(), 802, 0, 0, 100);
    ::SendMessageW(slider->GetHWND(), TBM_SETPOS, TRUE, 40);
    Scroll(top.get(), slider, TB_THUMBTRACK);
    ::SendMessageW(slider->GetHWND(), TBM_SETPOS, TRUE, 60);
    Scroll(top.get(), slider, TB_THUMBTRACK);
    Scroll(top.get(), slider, TB_THUMBPOSITION);
    Scroll(top.get(), slider, TB_ENDTRACK);
    // Without a drag, a thumb position is a change.
    Scroll(top.get(), slider, TB_THUMBPOSITION);

    std::vector<ztEventType> scrolls;
    for (const ReceivedCommand& r : received)
    {
        if (r.type != ztEVT_COMMAND_SLIDER_UPDATED)
            scrolls.push_back(r.type);
    }
    const std::vector<ztEventType> expected = {ztEVT_SCROLL_THUMBTRACK, ztEVT_SCROLL_THUMBTRACK,
                                               ztEVT_SCROLL_THUMBRELEASE, ztEVT_SCROLL_CHANGED,
                                               ztEVT_SCROLL_CHANGED};
    EXPECT_EQ(scrolls, expected);
    const auto updates = Of(ztEVT_COMMAND_SLIDER_UPDATED);
    // One update per notification, five in all. The first was sent at position 40, the last after
    // the move to 60.
    ASSERT_EQ(updates.size(), 5u);
    EXPECT_EQ(updates[0].intValue, 40);
    EXPECT_EQ(updates[4].intValue, 60);
}

TEST_F(ControlTest, SliderCodesTable)
{
    ztSlider* slider = new ztSlider(top.get(), 803, 50, 0, 100);
    struct Row
    {
        WORD code;
        ztEventType type;
    };
    const Row rows[] = {
        {TB_LINEUP, ztEVT_SCROLL_LINEUP},    {TB_LINEDOWN, ztEVT_SCROLL_LINEDOWN},
        {TB_PAGEUP, ztEVT_SCROLL_PAGEUP},    {TB_PAGEDOWN, ztEVT_SCROLL_PAGEDOWN},
        {TB_TOP, ztEVT_SCROLL_TOP},          {TB_BOTTOM, ztEVT_SCROLL_BOTTOM},
        {TB_ENDTRACK, ztEVT_SCROLL_CHANGED},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.code);
        received.clear();
        // The notification is sent without moving the thumb, so the event carries the current
        // position, 50, even for TB_TOP and TB_BOTTOM.
        Scroll(top.get(), slider, row.code);
        ASSERT_EQ(received.size(), 2u);
        EXPECT_EQ(received[0].type, row.type);
        EXPECT_EQ(received[0].intValue, 50);
        EXPECT_EQ(received[1].type, ztEVT_COMMAND_SLIDER_UPDATED);
    }
    received.clear();
    // The track bar codes run from 0 to 8 (TB_ENDTRACK); 9 is outside them and must produce
    // neither event.
    Scroll(top.get(), slider, 9);
    EXPECT_TRUE(received.empty());
}

TEST_F(ControlTest, SliderLabelsShowTheEndsAndTheValue)
{
    ztSlider* slider = new ztSlider(top.get(), 804, 30, 0, 100, ztDefaultPosition, ztDefaultSize,
                                    ztSL_HORIZONTAL | ztSL_LABELS);
    // The labels are separate native windows beside the slider, so they are looked for among the
    // children of the parent. The checks below rely on the order found: low end, high end, value.
    std::vector<HWND> labels;
    for (HWND child = ::GetWindow(top->GetHWND(), GW_CHILD); child;
         child = ::GetWindow(child, GW_HWNDNEXT))
    {
        wchar_t name[16] = {};
        ::GetClassNameW(child, name, 16);
        if (_wcsicmp(name, L"STATIC") == 0)
            labels.push_back(child);
    }
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(TextOf(labels[0]), L"0");
    EXPECT_EQ(TextOf(labels[1]), L"100");
    EXPECT_EQ(TextOf(labels[2]), L"30");

    // The end labels flank the track; the value label sits above it.
    RECT track, low, high, value;
    ::GetWindowRect(slider->GetHWND(), &track);
    ::GetWindowRect(labels[0], &low);
    ::GetWindowRect(labels[1], &high);
    ::GetWindowRect(labels[2], &value);
    EXPECT_LE(low.right, track.left);
    EXPECT_GE(high.left, track.right);
    EXPECT_LE(value.bottom, track.top);

    ::SendMessageW(slider->GetHWND(), WM_KEYDOWN, VK_RIGHT, 0);
    ::SendMessageW(slider->GetHWND(), WM_KEYUP, VK_RIGHT, 0);
    // The value label must follow both a native move by key, 30 to 31, and SetValue from code.
    EXPECT_EQ(TextOf(labels[2]), L"31");
    slider->SetValue(77);
    EXPECT_EQ(TextOf(labels[2]), L"77");

    // The labels are children of the parent, not of the slider, so they have to be destroyed along
    // with it; otherwise they would stay on the parent.
    delete slider;
    EXPECT_FALSE(::IsWindow(labels[0]));
}

TEST_F(ControlTest, SliderLabelsDrawWithTheSliderFont)
{
    ztSlider* slider = new ztSlider(top.get(), 805, 30, 0, 100, ztDefaultPosition, ztDefaultSize,
                                    ztSL_HORIZONTAL | ztSL_LABELS);
    slider->SetFont(ztFont(16, ztFONTFAMILY_SWISS, ztFONTSTYLE_NORMAL, ztFONTWEIGHT_NORMAL));
    // The track bar keeps no font of its own: the labels show the slider's.
    HFONT font = ztGetHFONT(slider->GetFont());
    ASSERT_NE(font, nullptr);
    int labels = 0;
    for (HWND child = ::GetWindow(top->GetHWND(), GW_CHILD); child;
         child = ::GetWindow(child, GW_HWNDNEXT))
    {
        wchar_t name[16] = {};
        ::GetClassNameW(child, name, 16);
        if (_wcsicmp(name, L"STATIC") != 0)
            continue;
        ++labels;
        EXPECT_EQ(reinterpret_cast<HFONT>(::SendMessageW(child, WM_GETFONT, 0, 0)), font);
    }
    EXPECT_EQ(labels, 3);
}

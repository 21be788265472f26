// The UI test driver through the real input queue: clicks reach the control
// under the pointer, typed text and modified keys arrive in a text control,
// and a capture shows what a paint handler drew.
#include "zt/uiactionsim.h"

#include "zt/brush.h"
#include "zt/button.h"
#include "zt/dcclient.h"
#include "zt/pen.h"
#include "zt/stockgdi.h"
#include "zt/textctrl.h"

#include "support/input_fixture.h"

#include <vector>

namespace
{
class UIActionSimulatorTest : public WindowTest
{
protected:
    // The base fixture creates top, so it runs first. Simulated keyboard input goes to the
    // foreground window, so top has to be visible and in front before a test sends keys.
    void SetUp() override
    {
        WindowTest::SetUp();
        // This is the outer size. The client area lies inside the frame, so the 400 by 300 fills
        // in the paint handlers below cover it completely.
        top->SetSize(-1, -1, 400, 300);
        ::ShowWindow(top->GetHWND(), SW_SHOW);
        ::SetForegroundWindow(top->GetHWND());
        ztUIActionSimulator::Yield();
    }

    // Yields until cond holds, for at most a few seconds.
    template <typename Cond> static bool YieldUntil(Cond cond)
    {
        // The condition is tested before each yield, so one that already holds costs no waiting.
        // The limit is 100 rounds of 20 ms, about two seconds.
        for (int i = 0; i < 100 && !cond(); ++i)
            ztUIActionSimulator::Yield(20);
        // Asked once more after the loop, so a condition that becomes true during the last yield
        // still counts. It must therefore be free of side effects.
        return cond();
    }

    ztUIActionSimulator sim;
};
} // namespace

TEST_F(UIActionSimulatorTest, ClickReachesTheButtonUnderThePointerOnly)
{
    ztButton* left = new ztButton(top.get(), 101, L"Left", ztPoint(10, 10), ztSize(100, 30));
    ztButton* right = new ztButton(top.get(), 102, L"Right", ztPoint(150, 10), ztSize(100, 30));
    std::vector<int> clicked;
    // The handler sits on the parent and receives the clicks of both buttons; the event id tells
    // them apart.
    top->Bind(ztEVT_COMMAND_BUTTON_CLICKED,
              [&](ztCommandEvent& e) { clicked.push_back(e.GetId()); });
    ztUIActionSimulator::Yield();

    // The click arrives as an event while messages are being processed, so every click is followed
    // by a wait before the list is compared.
    ASSERT_TRUE(sim.ClickOn(right));
    EXPECT_TRUE(YieldUntil([&] { return !clicked.empty(); }));
    // Comparing the whole list also catches a stray click on the other button, which would add
    // 101.
    EXPECT_EQ(clicked, std::vector<int>{102});

    ASSERT_TRUE(sim.ClickOn(left));
    // The list is not cleared between the clicks, so the second one makes its size 2 and the order
    // 102, 101 is checked as well.
    EXPECT_TRUE(YieldUntil([&] { return clicked.size() == 2; }));
    EXPECT_EQ(clicked, (std::vector<int>{102, 101}));
}

TEST_F(UIActionSimulatorTest, TypedTextAndModifiedKeysArriveInTheFocusedTextControl)
{
    ztTextCtrl* text = new ztTextCtrl(top.get(), 103, ztString(), ztPoint(10, 60), ztSize(300, 28));
    ztUIActionSimulator::Yield();
    // Keyboard input follows the focus, which the click gives to the control. The yield after it
    // lets the click be handled before the first character is sent.
    ASSERT_TRUE(sim.ClickOn(text));
    ztUIActionSimulator::Yield();

    // Characters outside the keyboard layout and outside the BMP arrive too.
    const ztString typed = L"Hi \u00fc\u20ac \U0001F600";
    // The last character lies above U+FFFF and takes two UTF-16 units, D83D and DE00, so both
    // halves must arrive in order to make the strings equal.
    ASSERT_TRUE(sim.Text(typed));
    EXPECT_TRUE(YieldUntil([&] { return text->GetValue() == typed; }));
    // Repeats the comparison so that a failure prints both strings, which the wait above cannot
    // do.
    EXPECT_EQ(text->GetValue(), typed);

    // Shift gives the capital letter; Backspace removes one character.
    ASSERT_TRUE(sim.Char('A', ztMOD_SHIFT));
    // Sent without a modifier and expected as a small b, which also shows that Shift was released
    // after the A.
    ASSERT_TRUE(sim.Char('B'));
    const ztString expected = typed + L"Ab";
    EXPECT_TRUE(YieldUntil([&] { return text->GetValue() == expected; }));
    EXPECT_EQ(text->GetValue(), expected);
    ASSERT_TRUE(sim.Char(ztK_BACK));
    EXPECT_TRUE(YieldUntil([&] { return text->GetValue() == typed + L"A"; }));
}

TEST_F(UIActionSimulatorTest, CaptureHasThePixelsOfThePaintedRectangle)
{
    top->Bind(ztEVT_PAINT,
              [&](ztPaintEvent&)
              {
                  ztPaintDC dc(top.get());
                  // Without an outline, the brush colour reaches the very edge of each rectangle,
                  // where the probes below look.
                  dc.SetPen(*ztTRANSPARENT_PEN);
                  dc.SetBrush(ztBrush(ztColour(255, 255, 255)));
                  dc.DrawRectangle(0, 0, 400, 300);
                  dc.SetBrush(ztBrush(ztColour(200, 30, 40)));
                  dc.DrawRectangle(20, 30, 50, 40);
              });
    // The new handler has to run before the capture: Refresh requests the repaint and the yield
    // gives it time to happen.
    top->Refresh();
    ztUIActionSimulator::Yield(100);

    const ztImage image = ztUIActionSimulator::CaptureClientArea(top.get());
    ASSERT_TRUE(image.IsOk());
    EXPECT_EQ(image.GetSize(), top->GetClientSize());
    struct Probe
    {
        int x, y;
        unsigned char r, g, b;
    };
    // The rectangle at 20, 30 with size 50 by 40 covers x 20 to 69 and y 30 to 69. The first row
    // probes its two extreme corners and a point inside; the second row probes one pixel left,
    // right and below, which must still be white.
    const Probe probes[] = {
        {20, 30, 200, 30, 40},   {69, 69, 200, 30, 40},   {45, 50, 200, 30, 40},
        {19, 30, 255, 255, 255}, {70, 50, 255, 255, 255}, {45, 70, 255, 255, 255},
    };
    for (const Probe& p : probes)
    {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        EXPECT_EQ(image.GetRed(p.x, p.y), p.r);
        EXPECT_EQ(image.GetGreen(p.x, p.y), p.g);
        EXPECT_EQ(image.GetBlue(p.x, p.y), p.b);
    }
}

TEST_F(UIActionSimulatorTest, WindowCaptureHasTheClientAreaAtItsClientOrigin)
{
    top->Bind(ztEVT_PAINT,
              [&](ztPaintEvent&)
              {
                  ztPaintDC dc(top.get());
                  dc.SetPen(*ztTRANSPARENT_PEN);
                  dc.SetBrush(ztBrush(ztColour(10, 200, 90)));
                  dc.DrawRectangle(0, 0, 400, 300);
              });
    top->Refresh();
    ztUIActionSimulator::Yield(100);

    const ztImage image = ztUIActionSimulator::CaptureWindow(top.get());
    ASSERT_TRUE(image.IsOk());
    // The full window size, frame included, unlike the client capture, which has the client size.
    EXPECT_EQ(image.GetSize(), top->GetSize());
    // The client origin inside the window, as the system places it.
    RECT outer;
    ASSERT_TRUE(::GetWindowRect(top->GetHWND(), &outer));
    // Client point 0, 0 in screen coordinates minus the window's top left corner gives the client
    // offset inside the image. A window at 100, 100 whose client area starts at 108, 131 gives 8,
    // 31.
    POINT corner = {0, 0};
    ::ClientToScreen(top->GetHWND(), &corner);
    const ztPoint origin(corner.x - outer.left, corner.y - outer.top);
    const ztSize client = top->GetClientSize();
    // The first and the last client pixel; the last is at size minus one. Checking opposite
    // corners catches an image that is shifted in either direction.
    for (const ztPoint& p : {origin, origin + ztPoint(client.x - 1, client.y - 1)})
    {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        EXPECT_EQ(image.GetRed(p.x, p.y), 10);
        EXPECT_EQ(image.GetGreen(p.x, p.y), 200);
        EXPECT_EQ(image.GetBlue(p.x, p.y), 90);
    }
}

TEST_F(UIActionSimulatorTest, UnknownButtonsAndKeysAreRefused)
{
    EXPECT_FALSE(sim.MouseClick(ztMOUSE_BTN_NONE));
    EXPECT_FALSE(sim.Char(ztK_NONE));
    // A null window yields an image that is not Ok, so callers can test the result with IsOk.
    EXPECT_FALSE(ztUIActionSimulator::CaptureClientArea(nullptr).IsOk());
    EXPECT_FALSE(ztUIActionSimulator::CaptureWindow(nullptr).IsOk());
}

TEST(BitmapFromImage, KeepsColoursAndAlphaBothWays)
{
    ztImage image(3, 2);
    image.SetRGB(0, 0, 10, 20, 30);
    image.SetRGB(2, 1, 250, 128, 0);
    // Adds the alpha channel. The loop then sets every pixel to opaque, so the test does not
    // depend on the channel's initial contents.
    image.SetAlpha();
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            image.SetAlpha(x, y, 255);
    // The one transparent pixel. Only its alpha is compared later; the colours are compared at
    // opaque pixels.
    image.SetAlpha(1, 0, 0);

    const ztBitmap bitmap(image);
    ASSERT_TRUE(bitmap.IsOk());
    EXPECT_EQ(bitmap.GetSize(), ztSize(3, 2));
    EXPECT_TRUE(bitmap.HasAlpha());
    const ztImage back = bitmap.ConvertToImage();
    ASSERT_TRUE(back.IsOk());
    ASSERT_TRUE(back.HasAlpha());
    EXPECT_EQ(back.GetRed(0, 0), 10);
    EXPECT_EQ(back.GetGreen(0, 0), 20);
    EXPECT_EQ(back.GetBlue(0, 0), 30);
    EXPECT_EQ(back.GetRed(2, 1), 250);
    EXPECT_EQ(back.GetGreen(2, 1), 128);
    EXPECT_EQ(back.GetAlpha(1, 0), 0);
    EXPECT_EQ(back.GetAlpha(2, 1), 255);
}

TEST(BitmapFromImage, InvalidImageGivesNullBitmap)
{
    // Both directions pass invalidity on: no image gives no bitmap, and no bitmap gives no image.
    EXPECT_FALSE(ztBitmap(ztImage()).IsOk());
    EXPECT_FALSE(ztBitmap().ConvertToImage().IsOk());
}

namespace
{
// The events of the pointer and keyboard calls, seen by a plain window.
class UIActionSimulatorInputTest : public InputTest
{
protected:
    void SetUp() override
    {
        InputTest::SetUp();
        // MouseMove takes screen coordinates, hence the conversion. The pointer then rests inside
        // win, so the clicks and wheel turns of the tests reach it without another move.
        sim.MouseMove(win->ClientToScreen(ztPoint(40, 25)));
        ztUIActionSimulator::Yield();
    }
    template <typename Cond> static bool YieldUntil(Cond cond)
    {
        for (int i = 0; i < 100 && !cond(); ++i)
            ztUIActionSimulator::Yield(20);
        return cond();
    }

    ztUIActionSimulator sim;
};
} // namespace

TEST_F(UIActionSimulatorInputTest, DoubleClickGivesDownUpDoubleClickUp)
{
    std::vector<ztEventType> seen;
    // One handler for three event types writes into one list, which keeps the order in which they
    // arrived.
    for (ztEventType type : {ztEVT_LEFT_DOWN, ztEVT_LEFT_UP, ztEVT_LEFT_DCLICK})
        win->Bind(ztEventTypeTag<ztMouseEvent>(type),
                  [&seen](ztMouseEvent& e)
                  {
                      seen.push_back(e.GetEventType());
                      e.Skip();
                  });
    ASSERT_TRUE(sim.MouseDblClick());
    // Waits for at least four, so that surplus events end the wait too and then fail the exact
    // comparison. Windows reports the second press as a double click in place of another down
    // event.
    EXPECT_TRUE(YieldUntil([&] { return seen.size() >= 4; }));
    const std::vector<ztEventType> expected = {ztEVT_LEFT_DOWN, ztEVT_LEFT_UP, ztEVT_LEFT_DCLICK,
                                               ztEVT_LEFT_UP};
    EXPECT_EQ(seen, expected);
}

TEST_F(UIActionSimulatorInputTest, WheelNotchesGiveSignedRotation)
{
    ztEventRecorder<ztMouseEvent> wheel;
    wheel.Watch(win, ztEVT_MOUSEWHEEL);
    ASSERT_TRUE(sim.MouseWheel(-2));
    ASSERT_TRUE(YieldUntil([&] { return !wheel.events.empty(); }));
    // One notch is 120 units, so two notches backwards arrive as a single event with -240.
    EXPECT_EQ(wheel.events[0].GetWheelRotation(), -240);
    ASSERT_TRUE(sim.MouseWheel(1));
    ASSERT_TRUE(YieldUntil([&] { return wheel.events.size() == 2; }));
    EXPECT_EQ(wheel.events[1].GetWheelRotation(), 120);
}

TEST_F(UIActionSimulatorInputTest, ModifiersAreHeldAroundTheKeyOnly)
{
    ztEventRecorder<ztKeyEvent> downs;
    downs.Watch(win, ztEVT_KEY_DOWN);
    ASSERT_TRUE(sim.Char('K', ztMOD_CONTROL | ztMOD_SHIFT));
    // F5 goes out bare right after the modified key, so its event shows whether Control and Shift
    // were released.
    ASSERT_TRUE(sim.Char(ztK_F5));
    // F5 is sent last, so once its event is here, that of K has been recorded too.
    ASSERT_TRUE(YieldUntil(
        [&]
        {
            for (const ztKeyEvent& e : downs.events)
                if (e.GetKeyCode() == ztK_F5)
                    return true;
            return false;
        }));
    // Control and Shift can produce key down events of their own, so the events are found by key
    // code and not by position. The pointers refer into downs.events and hold only while nothing
    // more is recorded; no yield follows.
    const ztKeyEvent* k = nullptr;
    const ztKeyEvent* f5 = nullptr;
    for (const ztKeyEvent& e : downs.events)
    {
        if (e.GetKeyCode() == 'K')
            k = &e;
        if (e.GetKeyCode() == ztK_F5)
            f5 = &e;
    }
    ASSERT_NE(k, nullptr);
    EXPECT_TRUE(k->ControlDown());
    EXPECT_TRUE(k->ShiftDown());
    EXPECT_FALSE(k->AltDown());
    ASSERT_NE(f5, nullptr);
    EXPECT_FALSE(f5->ControlDown());
    EXPECT_FALSE(f5->ShiftDown());
}

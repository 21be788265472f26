// The pointer driven through the system's input queue: button, double
// click, wheel, enter and leave events with client positions, capture
// lost, the cursor precedence and the global pointer queries.
#include "zt/input.h"

#include "zt/msw/gdiobject.h"
#include "zt/msw/winundef.h"

#include "support/input_fixture.h"

#include <iterator>

namespace
{
// Fixture for tests that inject real pointer input and check what the child `win`, native handle
// `hwnd`, receives. The helpers take screen coordinates, so Inside() and Outside() convert client
// points first. Where a test needs an exact message, it sends it straight to `hwnd` instead of
// moving the pointer.
class MouseTest : public InputTest
{
protected:
    void SetUp() override
    {
        InputTest::SetUp();
        // Parks the pointer off the child, so that a test's first MoveTo(Inside()) is a real
        // entry. The enter counts below rely on it.
        MoveTo(Outside());
    }

    // A point in the top window's client area outside the child.
    POINT Outside() const
    {
        // Far enough out to miss the second child of the capture test too: that one starts at
        // (200, 30) and is 50 by 50, so it ends at (250, 80).
        POINT pt = {300, 250};
        ::ClientToScreen(top->GetHWND(), &pt);
        return pt;
    }
    // A point in the child, and the same in its client coordinates.
    POINT Inside(int x = 40, int y = 25) const
    {
        POINT pt = {x, y};
        ::ClientToScreen(hwnd, &pt);
        return pt;
    }

    // Takes screen coordinates. The pump delivers the messages of the move before returning, so a
    // recorder can be read right after the call.
    static void MoveTo(POINT pt)
    {
        ::SetCursorPos(pt.x, pt.y);
        Pump();
    }
    // Only queues the input; nothing reaches a window until the caller pumps. `data` carries the
    // wheel rotation or the number of the X button.
    static void Mouse(DWORD flags, DWORD data = 0)
    {
        INPUT input = {};
        input.type = INPUT_MOUSE;
        input.mi.dwFlags = flags;
        input.mi.mouseData = data;
        ::SendInput(1, &input, sizeof(input));
    }
    // Both transitions are queued before the one pump, so the press and the release are handled in
    // the same drain.
    static void Click(DWORD down, DWORD up, DWORD data = 0)
    {
        Mouse(down, data);
        Mouse(up, data);
        Pump();
    }

    // Pumps until cond holds, for at most a few seconds of messages.
    template <typename Cond> static bool PumpUntil(Cond cond)
    {
        // The condition is tested before the first wait, so one that already holds costs nothing.
        // Without messages, 300 waits of 10 ms give up after about three seconds.
        for (int i = 0; i < 300 && !cond(); ++i)
        {
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
            Pump();
        }
        // Asked again, since the last pump may have made it true just as the count ran out.
        return cond();
    }
};
} // namespace

TEST_F(MouseTest, ClickGivesButtonEventsInClientCoordinatesAndNoRepeatedMotion)
{
    ztEventRecorder<ztMouseEvent> downs, ups, motions;
    downs.Watch(win, ztEVT_LEFT_DOWN);
    ups.Watch(win, ztEVT_LEFT_UP);
    MoveTo(Inside(40, 25));
    // Watched only now, after the pointer has arrived, so the motion of the move itself is not
    // counted.
    motions.Watch(win, ztEVT_MOTION);

    Click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    ASSERT_EQ(downs.events.size(), 1u);
    EXPECT_EQ(downs.events[0].GetX(), 40);
    EXPECT_EQ(downs.events[0].GetY(), 25);
    EXPECT_EQ(downs.events[0].GetClickCount(), 1);
    // The button state is the one after the transition: down in the press event, up in the release
    // event.
    EXPECT_TRUE(downs.events[0].LeftIsDown());
    EXPECT_EQ(downs.events[0].GetEventObject(), win);
    ASSERT_EQ(ups.events.size(), 1u);
    EXPECT_FALSE(ups.events[0].LeftIsDown());

    // The system's WM_MOUSEMOVE after a press at the same place is no
    // motion.
    ::SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, 25));
    ::SendMessageW(hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(40, 25));
    EXPECT_TRUE(motions.events.empty());
    ::SendMessageW(hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(41, 25));
    // Of the two moves only the second counts: (40, 25) equals the position of the press and is
    // dropped, (41, 25) is one pixel on. MK_LBUTTON in the message makes it a drag.
    ASSERT_EQ(motions.events.size(), 1u);
    EXPECT_TRUE(motions.events[0].Dragging());
}

TEST_F(MouseTest, SecondQuickClickIsADoubleClick)
{
    ztEventRecorder<ztMouseEvent> doubles;
    doubles.Watch(win, ztEVT_LEFT_DCLICK);
    MoveTo(Inside());
    // Both clicks come at the same point and back to back, which keeps them within the system's
    // double-click time and distance. The second press then arrives as the double-click event,
    // with a count of 2.
    Click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    Click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    ASSERT_EQ(doubles.events.size(), 1u);
    EXPECT_EQ(doubles.events[0].GetClickCount(), 2);
}

TEST_F(MouseTest, EveryButtonHasItsEventTypes)
{
    struct Case
    {
        DWORD down, up, data;
        const ztEventTypeTag<ztMouseEvent>* downType;
        const ztEventTypeTag<ztMouseEvent>* upType;
        int button;
    };
    // Both X buttons share the same input flags; only `data`, XBUTTON1 or XBUTTON2, tells them
    // apart. A new button needs a row with matching down and up types.
    const Case cases[] = {
        {MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP, 0, &ztEVT_RIGHT_DOWN, &ztEVT_RIGHT_UP,
         ztMOUSE_BTN_RIGHT},
        {MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP, 0, &ztEVT_MIDDLE_DOWN, &ztEVT_MIDDLE_UP,
         ztMOUSE_BTN_MIDDLE},
        {MOUSEEVENTF_XDOWN, MOUSEEVENTF_XUP, XBUTTON1, &ztEVT_AUX1_DOWN, &ztEVT_AUX1_UP,
         ztMOUSE_BTN_AUX1},
        {MOUSEEVENTF_XDOWN, MOUSEEVENTF_XUP, XBUTTON2, &ztEVT_AUX2_DOWN, &ztEVT_AUX2_UP,
         ztMOUSE_BTN_AUX2},
    };
    // The recorders stay bound until the window goes: they outlive the loop.
    std::vector<ztEventRecorder<ztMouseEvent>> downs(std::size(cases)), ups(std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(c.button);
        downs[i].Watch(win, *c.downType);
        ups[i].Watch(win, *c.upType);
        // Apart, so that the next press is no double click.
        const int apart = 2 * ::GetSystemMetrics(SM_CXDOUBLECLK) + 1;
        // With a double-click width of 4, `apart` is 9 and the presses fall at x = 5, 14, 23 and
        // 32.
        MoveTo(Inside(5 + static_cast<int>(i) * apart, 25));
        Click(c.down, c.up, c.data);
        ASSERT_EQ(downs[i].events.size(), 1u);
        EXPECT_EQ(downs[i].events[0].GetButton(), c.button);
        // ButtonIsDown is asked for the same button as GetButton, so a mix-up of the two X buttons
        // shows in either check.
        EXPECT_TRUE(downs[i].events[0].ButtonIsDown(c.button));
        ASSERT_EQ(ups[i].events.size(), 1u);
        EXPECT_EQ(ups[i].events[0].GetButton(), c.button);
    }
}

TEST_F(MouseTest, WheelReportsRotationDeltaLinesAndAxis)
{
    UINT lines = 0;
    // The number of lines per notch is a user setting, so the expected value is read from the
    // system and not written as a constant.
    ASSERT_TRUE(::SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0));
    ztEventRecorder<ztMouseEvent> wheels;
    wheels.Watch(win, ztEVT_MOUSEWHEEL);
    MoveTo(Inside(30, 20));
    // mouseData is unsigned, so the negative rotation travels as its two's complement: -120
    // becomes 0xFFFFFF88 and must come back as -120.
    Mouse(MOUSEEVENTF_WHEEL, static_cast<DWORD>(-WHEEL_DELTA));
    Pump();
    Mouse(MOUSEEVENTF_HWHEEL, WHEEL_DELTA * 2);
    Pump();
    // One event for each injected input: the double rotation sent to the horizontal wheel is a
    // single event of 240, not two of 120.
    ASSERT_EQ(wheels.events.size(), 2u);
    EXPECT_EQ(wheels.events[0].GetWheelRotation(), -WHEEL_DELTA);
    EXPECT_EQ(wheels.events[0].GetWheelDelta(), WHEEL_DELTA);
    EXPECT_EQ(wheels.events[0].GetLinesPerAction(), static_cast<int>(lines));
    EXPECT_EQ(wheels.events[0].GetWheelAxis(), ztMOUSE_WHEEL_VERTICAL);
    // The position arrives in screen coordinates and leaves in client ones.
    EXPECT_EQ(wheels.events[0].GetX(), 30);
    EXPECT_EQ(wheels.events[0].GetY(), 20);
    EXPECT_EQ(wheels.events[1].GetWheelRotation(), 2 * WHEEL_DELTA);
    EXPECT_EQ(wheels.events[1].GetWheelAxis(), ztMOUSE_WHEEL_HORIZONTAL);
}

TEST_F(MouseTest, EnteringAndLeavingGiveOneEventEach)
{
    ztEventRecorder<ztMouseEvent> enters, leaves;
    enters.Watch(win, ztEVT_ENTER_WINDOW);
    leaves.Watch(win, ztEVT_LEAVE_WINDOW);
    MoveTo(Inside(10, 10));
    MoveTo(Inside(12, 11));
    // The second move stays inside the child and gives no further enter event; the one recorded
    // holds the x of the first move.
    ASSERT_EQ(enters.events.size(), 1u);
    EXPECT_EQ(enters.events[0].GetX(), 10);
    EXPECT_TRUE(leaves.events.empty());

    MoveTo(Outside());
    // The leave need not have arrived when the single pump in MoveTo ends, so the test waits for
    // it.
    ASSERT_TRUE(PumpUntil([&] { return !leaves.events.empty(); }));
    EXPECT_EQ(leaves.events.size(), 1u);
    // Relative to the window's outer rectangle.
    RECT rect;
    ::GetWindowRect(hwnd, &rect);
    // The outside point is read again in screen coordinates and measured from the window
    // rectangle, not from the client origin as in the other events.
    EXPECT_EQ(leaves.events[0].GetX(), Outside().x - rect.left);

    MoveTo(Inside());
    // Coming back after a leave is a new entry, so the count goes from 1 to 2.
    EXPECT_EQ(enters.events.size(), 2u);
}

TEST_F(MouseTest, CapturedPointerLeavingTheWindowGivesTheLeaveAtOnce)
{
    ztEventRecorder<ztMouseEvent> enters, leaves;
    enters.Watch(win, ztEVT_ENTER_WINDOW);
    leaves.Watch(win, ztEVT_LEAVE_WINDOW);
    MoveTo(Inside());
    ASSERT_EQ(enters.events.size(), 1u);
    // With the capture the child keeps receiving mouse messages while the pointer is outside it.
    // That is why the leave is expected without the wait used in the previous test.
    win->CaptureMouse();
    MoveTo(Outside());
    // The captured window still gets the motion, and leaves with it.
    EXPECT_EQ(leaves.events.size(), 1u);
    MoveTo(Outside());
    // Motion that reaches the captured window from outside must not count as entering it again.
    EXPECT_EQ(enters.events.size(), 1u);
    // The capture must not outlast the test, or it would go on steering mouse messages to this
    // window.
    win->ReleaseMouse();
}

TEST_F(MouseTest, CaptureTakenAwayIsReportedLost)
{
    ztEventRecorder<ztMouseCaptureLostEvent> lost;
    ztEventRecorder<ztMouseCaptureChangedEvent> changed;
    lost.Watch(win, ztEVT_MOUSE_CAPTURE_LOST);
    changed.Watch(win, ztEVT_MOUSE_CAPTURE_CHANGED);
    // A second library window to take the capture. It is taken with the native call, without
    // ReleaseMouse on `win`, which is what makes it a loss.
    auto* other = new ztInputTestWindow(top.get(), 9, ztPoint(200, 30), ztSize(50, 50));
    win->CaptureMouse();
    ::SetCapture(other->GetHWND());
    EXPECT_EQ(lost.events.size(), 1u);
    ASSERT_EQ(changed.events.size(), 1u);
    // The event names the window that now holds the capture, so the native handle has been mapped
    // back to its library window.
    EXPECT_EQ(changed.events[0].GetCapturedWindow(), other);
    EXPECT_FALSE(win->HasCapture());
    ::ReleaseCapture();
    // Deleted only after the capture it held is released.
    delete other;
}

TEST_F(MouseTest, PointerQueriesSeeThePointer)
{
    const POINT pt = Inside(15, 16);
    MoveTo(pt);
    EXPECT_EQ(ztGetMousePosition(), ztPoint(pt.x, pt.y));
    EXPECT_EQ(ztFindWindowAtPoint(ztPoint(pt.x, pt.y)), win);
    const POINT out = Outside();
    // No child covers this point, so the search ends at the top-level window.
    EXPECT_EQ(ztFindWindowAtPoint(ztPoint(out.x, out.y)), top.get());

    // The button is held down while the state is queried. The release below must follow, since
    // injected input changes the system's own button state and would carry over into later tests.
    Mouse(MOUSEEVENTF_LEFTDOWN);
    Pump();
    ztMouseState state = ztGetMouseState();
    EXPECT_TRUE(state.LeftIsDown());
    EXPECT_FALSE(state.RightIsDown());
    EXPECT_EQ(state.GetPosition(), ztPoint(pt.x, pt.y));
    EXPECT_TRUE(ztGetKeyState(ztK_LBUTTON));
    Mouse(MOUSEEVENTF_LEFTUP);
    Pump();
    EXPECT_FALSE(ztGetMouseState().LeftIsDown());
}

// --- cursor precedence -------------------------------------------------------------

namespace
{
// Adds cursor checks to the pointer fixture. A test sets up cursors at some level, sends
// WM_SETCURSOR by hand and compares the handle the system then shows with the expected stock one.
class CursorTest : public MouseTest
{
protected:
    // What WM_SETCURSOR over the client area leaves as the cursor.
    static HCURSOR CursorAfterSetCursor(HWND target)
    {
        ::SetCursor(nullptr);
        ::SendMessageW(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target),
                       MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        // The cursor was cleared before the message, so a null result means that nothing handled
        // it, and a leftover cursor cannot pass for an answer.
        return ::GetCursor();
    }
    // The temporary cursor object is gone when this returns, so the handle is good for comparing
    // only. That works because loading a stock cursor again gives the same shared handle.
    static HCURSOR Stock(ztStockCursor id) { return ztGetHCURSOR(ztCursor(id)); }
};
} // namespace

TEST_F(CursorTest, HandlerCursorBeatsTheWindowCursorWhichBeatsTheClassCursor)
{
    MoveTo(Inside());
    const HCURSOR arrow = ::LoadCursorW(nullptr, IDC_ARROW);
    // Neither a handler nor a window cursor is set yet, so the class cursor shows.
    EXPECT_EQ(CursorAfterSetCursor(hwnd), arrow);

    win->SetCursor(ztCursor(ztCURSOR_HAND));
    EXPECT_EQ(CursorAfterSetCursor(hwnd), Stock(ztCURSOR_HAND));

    // The handler stays bound for the rest of the test, while the hand cursor set above remains on
    // the window and is merely outranked.
    win->Bind(ztEVT_SET_CURSOR, [](ztSetCursorEvent& e) { e.SetCursor(ztCursor(ztCURSOR_CROSS)); });
    EXPECT_EQ(CursorAfterSetCursor(hwnd), Stock(ztCURSOR_CROSS));

    // Outside the client area the system's cursors stay.
    ::SetCursor(nullptr);
    ::SendMessageW(hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd),
                   MAKELPARAM(HTBORDER, WM_MOUSEMOVE));
    // Cleared beforehand, so this holds whether the system picks its own cursor or none; the
    // handler's cross is the one result ruled out.
    EXPECT_NE(::GetCursor(), Stock(ztCURSOR_CROSS));
}

TEST_F(CursorTest, GlobalCursorServesTopLevelWindowsAndBusyCursorBeatsAll)
{
    // A child without a cursor of its own leaves the choice to its parent,
    // which as a top-level window without one shows the global cursor.
    ztSetCursor(ztCursor(ztCURSOR_IBEAM));
    EXPECT_EQ(CursorAfterSetCursor(hwnd), Stock(ztCURSOR_IBEAM));
    // The top window's own cursor comes before the global one.
    top->SetCursor(ztCursor(ztCURSOR_SIZENS));
    EXPECT_EQ(CursorAfterSetCursor(hwnd), Stock(ztCURSOR_SIZENS));
    // An empty cursor object removes the setting. With both the global and the top window's cursor
    // gone, the arrow is what remains.
    ztSetCursor(ztCursor());
    top->SetCursor(ztCursor());
    EXPECT_EQ(CursorAfterSetCursor(hwnd), ::LoadCursorW(nullptr, IDC_ARROW));

    win->SetCursor(ztCursor(ztCURSOR_HAND));
    ztBeginBusyCursor();
    // Busy calls nest: after two begins the first end leaves the state busy, and only the second
    // lifts it.
    ztBeginBusyCursor();
    EXPECT_TRUE(ztIsBusy());
    EXPECT_EQ(CursorAfterSetCursor(hwnd), Stock(ztCURSOR_WAIT));
    ztEndBusyCursor();
    EXPECT_TRUE(ztIsBusy());
    ztEndBusyCursor();
    EXPECT_FALSE(ztIsBusy());
    // The window's own cursor was kept during the busy state and counts again afterwards.
    EXPECT_EQ(CursorAfterSetCursor(hwnd), Stock(ztCURSOR_HAND));
}

TEST_F(CursorTest, SetCursorShowsAtOnceOnlyUnderThePointer)
{
    MoveTo(Inside());
    ::SetCursor(nullptr);
    win->SetCursor(ztCursor(ztCURSOR_CROSS));
    EXPECT_EQ(::GetCursor(), Stock(ztCURSOR_CROSS));

    // Move first, clear second: the move can itself set a cursor, which would spoil the null check
    // below.
    MoveTo(Outside());
    ::SetCursor(nullptr);
    win->SetCursor(ztCursor(ztCURSOR_HAND));
    // The new cursor is stored but not shown, since the pointer is elsewhere and the child has no
    // capture.
    EXPECT_EQ(::GetCursor(), nullptr);
    // With the capture the window's cursor shows wherever the pointer is.
    win->CaptureMouse();
    win->SetCursor(ztCursor(ztCURSOR_SIZEWE));
    EXPECT_EQ(::GetCursor(), Stock(ztCURSOR_SIZEWE));
    win->ReleaseMouse();
}

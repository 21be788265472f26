// The window procedure: native messages of the main families come out as
// events with the right fields, and the answers go back to the system.
#include "zt/evtloop.h"
#include "zt/window.h"

#include "zt/msw/gdiobject.h"

#include "support/window_fixture.h"

#include <commctrl.h>

#include <vector>

namespace
{
// Each test drives one child window, mostly by calling SendMessageW on its native handle.
// SendMessageW returns only when the window procedure has finished, so bound handlers have already
// run when the next line checks their results. Handlers keep what they saw in recorders or
// captured locals, and the return value or a structure passed by pointer shows what went back to
// the system. SetUp makes a fresh child with id 7 in the top window for each test. Painting and
// focus tests show the top window first and hide it at the end.
class WndProcTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The start position and size differ from the 5, 6, 140, 70 that the first test sets, so
        // that test causes a real move and a real resize.
        win = new ztWindow(top.get(), 7, ztPoint(10, 10), ztSize(120, 90));
        hwnd = win->GetHWND();
    }

    ztWindow* win = nullptr;
    HWND hwnd = nullptr;
};

// Records the types of the events a window receives.
template <typename Event> struct Recorder
{
    std::vector<Event> events;
    // The bound lambda keeps this, so a Recorder must stay at the same address while its window
    // can still send events to it. Each event is stored as a copy, because the original belongs to
    // the dispatch and is not kept.
    void Watch(ztWindow* w, const ztEventTypeTag<Event>& type, bool handle = false)
    {
        w->Bind(type,
                [this, handle](Event& e)
                {
                    events.push_back(e);
                    // By default the event is skipped, so recording it does not stop other
                    // handlers or default processing. With handle set it counts as processed and
                    // goes no further.
                    e.Skip(!handle);
                });
    }
};

// The casts keep the low 16 bits of each coordinate, so -3 travels as 0xFFFD and the receiver has
// to read it back as a signed value.
LPARAM Coords(int x, int y)
{
    return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
}
} // namespace

TEST_F(WndProcTest, SizeAndMoveEventsCarryTheFullWindowSizeAndPosition)
{
    Recorder<ztSizeEvent> sizes;
    Recorder<ztMoveEvent> moves;
    sizes.Watch(win, ztEVT_SIZE);
    moves.Watch(win, ztEVT_MOVE);
    win->SetSize(5, 6, 140, 70);
    // This must be an ASSERT, because calling back() on an empty vector is undefined. Only the
    // last event is compared, so extra events on the way to the final size do no harm.
    ASSERT_FALSE(sizes.events.empty());
    EXPECT_EQ(sizes.events.back().GetWidth(), 140);
    EXPECT_EQ(sizes.events.back().GetHeight(), 70);
    EXPECT_EQ(sizes.events.back().GetId(), 7);
    EXPECT_EQ(sizes.events.back().GetEventObject(), win);
    ASSERT_FALSE(moves.events.empty());
    EXPECT_EQ(moves.events.back().GetX(), 5);
    EXPECT_EQ(moves.events.back().GetY(), 6);

    // A minimised window reports iconizing, not a size.
    Recorder<ztIconizeEvent> icons;
    icons.Watch(win, ztEVT_ICONIZE);
    // SetSize has already filled the recorder, so the minimise check compares with this count and
    // not with zero.
    const size_t before = sizes.events.size();
    ::SendMessageW(hwnd, WM_SIZE, SIZE_MINIMIZED, 0);
    EXPECT_EQ(icons.events.size(), 1u);
    EXPECT_EQ(sizes.events.size(), before);
}

TEST_F(WndProcTest, PaintHandlersPaintIntoTheOpenedContextAndTheRegionIsValidated)
{
    HDC seen = nullptr;
    ztRect update;
    int paints = 0, ncPaints = 0;
    win->Bind(ztEVT_PAINT,
              [&](ztPaintEvent&)
              {
                  ++paints;
                  // The context has to be fetched inside the handler, since the same call gives
                  // null once painting is over. The second argument receives the rectangle that
                  // needs repainting.
                  seen = static_cast<HDC>(ztMSWGetPaintHDC(win, &update));
              });
    win->Bind(ztEVT_NC_PAINT,
              [&](ztNcPaintEvent& e)
              {
                  ++ncPaints;
                  e.Skip();
              });
    // UpdateWindow has nothing to paint in a hidden window. No messages are pumped after this
    // call, so any area that showing leaves invalid joins the dirty rectangle in a single
    // WM_PAINT. That is why the test expects one paint, and a rectangle that contains the dirty
    // one but need not equal it.
    top->Show();
    // The right and bottom edges are exclusive: 3 to 13 and 4 to 24 make the 10 by 20 rectangle at
    // 3, 4 that is checked below.
    RECT dirty = {3, 4, 13, 24};
    ::InvalidateRect(hwnd, &dirty, FALSE);
    ::UpdateWindow(hwnd);
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(ncPaints, 1);
    EXPECT_NE(seen, nullptr);
    EXPECT_TRUE(update.Contains(ztRect(3, 4, 10, 20)));
    EXPECT_EQ(ztMSWGetPaintHDC(win), nullptr); // only while painting
    RECT rc;
    // FALSE means that no update region is left. If one remained, the system would go on
    // generating WM_PAINT for this window.
    EXPECT_FALSE(::GetUpdateRect(hwnd, &rc, FALSE));
    top->Hide();
}

TEST_F(WndProcTest, EraseFollowsTheBackgroundStyle)
{
    int erases = 0;
    win->Bind(ztEVT_ERASE_BACKGROUND,
              [&](ztEraseEvent& e)
              {
                  ++erases;
                  e.Skip();
              });
    top->Show();
    Pump();
    // Showing and pumping may already have erased the window, so the count restarts before the
    // message that is under test.
    erases = 0;
    HDC dc = ::GetDC(hwnd);
    // The default style asks the handlers, then erases with the window's
    // own colour when it has one (the class brush otherwise).
    ::SendMessageW(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    EXPECT_EQ(erases, 1);
    win->SetBackgroundColour(ztColour(10, 200, 30));
    // The answer 1 tells the system that the background is done. The pixel is then read through
    // the same device context that was passed in the message.
    EXPECT_EQ(::SendMessageW(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0), 1);
    EXPECT_EQ(::GetPixel(dc, 2, 2), RGB(10, 200, 30));

    // A window that paints everything never erases.
    EXPECT_TRUE(win->SetBackgroundStyle(ztBG_STYLE_PAINT));
    erases = 0;
    // The answer is still 1, so the system takes the background as erased, although no handler was
    // asked and the count stays at 0.
    EXPECT_EQ(::SendMessageW(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0), 1);
    EXPECT_EQ(erases, 0);
    ::ReleaseDC(hwnd, dc);
    top->Hide();

    // Transparency can only be chosen before the native window exists.
    EXPECT_FALSE(win->SetBackgroundStyle(ztBG_STYLE_TRANSPARENT));
    // A default-constructed window has no native window yet, so it accepts transparency, while win
    // was refused above. Once transparent, it refuses to go back to the erase style.
    ztWindow unborn;
    EXPECT_TRUE(unborn.SetBackgroundStyle(ztBG_STYLE_TRANSPARENT));
    EXPECT_FALSE(unborn.SetBackgroundStyle(ztBG_STYLE_ERASE));
}

TEST_F(WndProcTest, FocusChangesGiveSetKillAndChildFocusEvents)
{
    ztWindow* other = new ztWindow(top.get(), 8);
    // One recorder watches the window that gains the focus and the other the window that loses it,
    // so a single switch is checked from both sides, each event naming the opposite window.
    Recorder<ztFocusEvent> gained, lost;
    Recorder<ztChildFocusEvent> childFocus;
    gained.Watch(win, ztEVT_SET_FOCUS);
    lost.Watch(other, ztEVT_KILL_FOCUS);
    childFocus.Watch(top.get(), ztEVT_CHILD_FOCUS);
    top->Show();
    ::SetActiveWindow(top->GetHWND());
    // The focus goes to the other window first, so that the later switch to win has a known window
    // to report as the previous owner.
    other->SetFocus();
    win->SetFocus();
    ASSERT_EQ(gained.events.size(), 1u);
    EXPECT_EQ(gained.events[0].GetWindow(), other);
    ASSERT_EQ(lost.events.size(), 1u);
    EXPECT_EQ(lost.events[0].GetWindow(), win);
    // Each of the two SetFocus calls accounts for one event. More are allowed, so only the last
    // one is tied to win.
    ASSERT_GE(childFocus.events.size(), 2u); // propagated to the parent
    EXPECT_EQ(childFocus.events.back().GetEventObject(), win);
    EXPECT_TRUE(win->HasFocus());
    EXPECT_EQ(ztWindow::FindFocus(), win);
    top->Hide();
}

// Sent messages bypass the message loop, so no WM_CHAR is generated from WM_KEYDOWN and the test
// sends it by hand. In the flags, 0x001e0001 holds repeat count 1 in the low word and scan code
// 0x1e above it; the key-up value adds the two top bits, for a key that was down and is being
// released.
TEST_F(WndProcTest, KeysAndCharactersBecomeKeyEvents)
{
    Recorder<ztKeyEvent> downs, ups, chars;
    downs.Watch(win, ztEVT_KEY_DOWN);
    ups.Watch(win, ztEVT_KEY_UP);
    chars.Watch(win, ztEVT_CHAR);

    ::SendMessageW(hwnd, WM_KEYDOWN, 'A', 0x001e0001);
    ::SendMessageW(hwnd, WM_CHAR, L'a', 0x001e0001);
    ::SendMessageW(hwnd, WM_KEYUP, 'A', 0xc01e0001);
    ::SendMessageW(hwnd, WM_KEYDOWN, VK_RETURN, 0x001c0001);
    ASSERT_EQ(downs.events.size(), 2u);
    EXPECT_EQ(downs.events[0].GetKeyCode(), 'A');
    EXPECT_EQ(downs.events[0].GetRawKeyCode(), static_cast<unsigned>('A'));
    EXPECT_EQ(downs.events[0].GetRawKeyFlags(), 0x001e0001u);
    EXPECT_EQ(downs.events[1].GetKeyCode(), 13);
    ASSERT_EQ(chars.events.size(), 1u);
    EXPECT_EQ(chars.events[0].GetUnicodeKey(), L'a');
    EXPECT_EQ(chars.events[0].GetKeyCode(), 'a');
    ASSERT_EQ(ups.events.size(), 1u);
    EXPECT_EQ(ups.events[0].GetKeyCode(), 'A');
}

TEST_F(WndProcTest, AProcessedKeyDownSwallowsItsCharacter)
{
    Recorder<ztKeyEvent> downs, chars, afterChars;
    // Passing true marks the key down as processed. The window has to remember that until the
    // separate WM_CHAR message arrives, and then drop that one character.
    downs.Watch(win, ztEVT_KEY_DOWN, true);
    chars.Watch(win, ztEVT_CHAR);
    afterChars.Watch(win, ztEVT_AFTER_CHAR);
    ::SendMessageW(hwnd, WM_KEYDOWN, 'B', 0x00300001);
    EXPECT_EQ(::SendMessageW(hwnd, WM_CHAR, L'b', 0x00300001), 0);
    EXPECT_TRUE(chars.events.empty());
    // The next character is not swallowed, and default processing follows
    // it with an after-char event.
    ::SendMessageW(hwnd, WM_CHAR, L'c', 0x002e0001);
    ASSERT_EQ(chars.events.size(), 1u);
    // A count of one also shows that the swallowed character gave no after-char event.
    ASSERT_EQ(afterChars.events.size(), 1u);
    EXPECT_EQ(afterChars.events[0].GetUnicodeKey(), L'c');
}

TEST_F(WndProcTest, MouseMessagesBecomeMouseEventsWithEnterFirst)
{
    std::vector<ztEventType> types;
    ztMouseEvent last;
    auto record = [&](ztMouseEvent& e)
    {
        types.push_back(e.GetEventType());
        last = e;
        e.Skip();
    };
    // One lambda serves all eight types, so a single vector keeps the order across them. An event
    // of a type that is not listed here would go unrecorded.
    for (ztEventType t :
         {ztEventType(ztEVT_ENTER_WINDOW), ztEventType(ztEVT_MOTION), ztEventType(ztEVT_LEFT_DOWN),
          ztEventType(ztEVT_LEFT_UP), ztEventType(ztEVT_LEFT_DCLICK), ztEventType(ztEVT_RIGHT_DOWN),
          ztEventType(ztEVT_MIDDLE_UP), ztEventType(ztEVT_AUX2_DOWN)})
        win->Bind(ztEventTypeTag<ztMouseEvent>(t), record);

    ::SendMessageW(hwnd, WM_MOUSEMOVE, 0, Coords(5, 6));
    ::SendMessageW(hwnd, WM_MOUSEMOVE, 0, Coords(6, 6));
    ::SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, Coords(15, 25));
    EXPECT_EQ(last.GetX(), 15);
    EXPECT_EQ(last.GetY(), 25);
    EXPECT_TRUE(last.ShiftDown());
    // The button and modifier states match the MK_ flags in the message, although no real key or
    // button is held down during the test.
    EXPECT_TRUE(last.LeftIsDown());
    EXPECT_EQ(last.GetClickCount(), 1);
    ::SendMessageW(hwnd, WM_LBUTTONUP, 0, Coords(15, 25));
    ::SendMessageW(hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, Coords(15, 25));
    EXPECT_EQ(last.GetClickCount(), 2);
    ::SendMessageW(hwnd, WM_RBUTTONDOWN, MK_RBUTTON | MK_CONTROL, Coords(-3, 4));
    EXPECT_EQ(last.GetX(), -3); // signed coordinates
    EXPECT_TRUE(last.ControlDown());
    ::SendMessageW(hwnd, WM_MBUTTONUP, 0, Coords(1, 1));
    ::SendMessageW(hwnd, WM_XBUTTONDOWN, MAKEWPARAM(0, XBUTTON2), Coords(1, 1));

    // Eight messages give nine events: the first mouse move produces both an enter and a motion
    // event, the second only a motion, as the pointer is already inside.
    const std::vector<ztEventType> expected = {
        ztEVT_ENTER_WINDOW, ztEVT_MOTION,     ztEVT_MOTION,    ztEVT_LEFT_DOWN, ztEVT_LEFT_UP,
        ztEVT_LEFT_DCLICK,  ztEVT_RIGHT_DOWN, ztEVT_MIDDLE_UP, ztEVT_AUX2_DOWN};
    EXPECT_EQ(types, expected);
}

TEST_F(WndProcTest, AnUnhandledLeftClickGivesTheFocus)
{
    top->Show();
    ::SetActiveWindow(top->GetHWND());
    ::SetFocus(top->GetHWND());
    ::SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, Coords(1, 1));
    // The focus was put on the top window before the click and no handler was bound for the
    // button, so the move to this window comes from the default treatment of the click.
    EXPECT_EQ(::GetFocus(), hwnd);
    top->Hide();
}

TEST_F(WndProcTest, WheelPositionsAreConvertedFromScreenCoordinates)
{
    Recorder<ztMouseEvent> wheel;
    wheel.Watch(win, ztEVT_MOUSEWHEEL);
    // Wheel messages carry screen coordinates, unlike the button and move messages above. The
    // point is converted to screen form for sending and must come back as 7, 8 in client form.
    POINT pt = {7, 8};
    ::ClientToScreen(hwnd, &pt);
    ::SendMessageW(hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)),
                   Coords(pt.x, pt.y));
    ASSERT_EQ(wheel.events.size(), 1u);
    // This reference points into the vector, so it must not be used after the next wheel message,
    // whose push_back may move the elements.
    const ztMouseEvent& e = wheel.events[0];
    EXPECT_EQ(e.GetX(), 7);
    EXPECT_EQ(e.GetY(), 8);
    EXPECT_EQ(e.GetWheelRotation(), -WHEEL_DELTA);
    EXPECT_EQ(e.GetWheelDelta(), WHEEL_DELTA);
    EXPECT_EQ(e.GetWheelAxis(), ztMOUSE_WHEEL_VERTICAL);
    UINT lines = 0;
    ::SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    // The expected number is read from the system at run time, because the user can change this
    // setting.
    EXPECT_EQ(e.GetLinesPerAction(), static_cast<int>(lines));

    ::SendMessageW(hwnd, WM_MOUSEHWHEEL, MAKEWPARAM(0, WHEEL_DELTA), Coords(pt.x, pt.y));
    ASSERT_EQ(wheel.events.size(), 2u);
    EXPECT_EQ(wheel.events[1].GetWheelAxis(), ztMOUSE_WHEEL_HORIZONTAL);
}

TEST_F(WndProcTest, CaptureChangesNameTheWindowThatGainsIt)
{
    ztWindow* other = new ztWindow(top.get(), 9);
    Recorder<ztMouseCaptureChangedEvent> changed;
    changed.Watch(win, ztEVT_MOUSE_CAPTURE_CHANGED);
    ::SetCapture(hwnd);
    ::SetCapture(other->GetHWND());
    // Taking the capture sends nothing to win; losing it to the other window does. The final
    // release concerns the other window, which is not watched.
    ASSERT_EQ(changed.events.size(), 1u);
    EXPECT_EQ(changed.events[0].GetCapturedWindow(), other);
    ::ReleaseCapture();
}

namespace
{
// A control-like child that records the commands and notifications routed
// to it.
class CommandChild : public ztWindow
{
public:
    CommandChild(ztWindow* parent, int id) : ztWindow(parent, id) {}
    std::vector<unsigned short> codes;
    std::vector<UINT> notifications;
    bool MSWCommand(unsigned short cmd, unsigned short) override
    {
        codes.push_back(cmd);
        return true;
    }
    // Returning true says that result holds the answer, and the 42 is what the sender of WM_NOTIFY
    // gets back. Only the code is copied, because the header lives in the sender's stack frame.
    bool MSWOnNotify(int, ztLPARAM lParam, ztLRESULT* result) override
    {
        notifications.push_back(reinterpret_cast<NMHDR*>(lParam)->code);
        *result = 42;
        return true;
    }
};
} // namespace

TEST_F(WndProcTest, CommandsAndNotificationsReachTheChildControl)
{
    CommandChild* child = new CommandChild(win, 30);
    ::SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(30, BN_CLICKED),
                   reinterpret_cast<LPARAM>(child->GetHWND()));
    EXPECT_EQ(child->codes, (std::vector<unsigned short>{BN_CLICKED}));

    NMHDR header = {};
    header.hwndFrom = child->GetHWND();
    header.idFrom = 30;
    header.code = NM_CLICK;
    EXPECT_EQ(::SendMessageW(hwnd, WM_NOTIFY, 30, reinterpret_cast<LPARAM>(&header)), 42);
    EXPECT_EQ(child->notifications, (std::vector<UINT>{static_cast<UINT>(NM_CLICK)}));

    // A command without a control goes to the descendant with its id...
    ::SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(30, 1), 0);
    // The low word 30 selects the child by its id and the high word 1 arrives as the code, added
    // after the earlier click.
    EXPECT_EQ(child->codes, (std::vector<unsigned short>{BN_CLICKED, 1}));

    // ...and without one it is a menu command of this window.
    Recorder<ztCommandEvent> menus;
    // No descendant of win has the id ztID_OK, so the command becomes a menu event. Handling it at
    // the top window ends its way there.
    menus.Watch(top.get(), ztEVT_COMMAND_MENU_SELECTED, true);
    ::SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(ztID_OK, 0), 0);
    ASSERT_EQ(menus.events.size(), 1u); // propagated up to the top window
    EXPECT_EQ(menus.events[0].GetId(), ztID_OK);
}

TEST_F(WndProcTest, TooltipTextsAskedForAreTheWindowsTip)
{
    NMTTDISPINFOW info = {};
    info.hdr.hwndFrom = nullptr;
    info.hdr.code = TTN_GETDISPINFOW;
    // Without a tooltip the window has nothing to say.
    EXPECT_FALSE(win->HasToolTips());
    EXPECT_EQ(::SendMessageW(hwnd, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info)), 0);
    EXPECT_EQ(info.lpszText, nullptr);

    win->SetToolTip(L"first line\nsecond line");
    EXPECT_TRUE(win->HasToolTips());
    ::SendMessageW(hwnd, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
    ASSERT_NE(info.lpszText, nullptr);
    EXPECT_STREQ(info.lpszText, L"first line\nsecond line");
    win->UnsetToolTip();
}

TEST_F(WndProcTest, ChildrenWithTheirOwnColourGetABrushForTheirControlColours)
{
    ztWindow* child = new ztWindow(win, ztID_ANY);
    HDC dc = ::GetDC(child->GetHWND());
    child->SetBackgroundColour(ztColour(1, 2, 3));
    // The system sends this message to the parent of a control, with the control's device context
    // and handle, and paints the background with the brush that comes back.
    HBRUSH brush = reinterpret_cast<HBRUSH>(
        ::SendMessageW(hwnd, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                       reinterpret_cast<LPARAM>(child->GetHWND())));
    ASSERT_NE(brush, nullptr);
    LOGBRUSH lb;
    ASSERT_TRUE(::GetObjectW(brush, sizeof(lb), &lb));
    EXPECT_EQ(lb.lbColor & 0xffffff, RGB(1, 2, 3));
    ::ReleaseDC(child->GetHWND(), dc);
}

TEST_F(WndProcTest, ContextMenuFromAForeignSubWindowFallsBackToThisWindow)
{
    // This control is created directly through the system, so no library window stands for its
    // handle and the event has to name win instead.
    HWND foreign =
        ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 5, 5, hwnd, nullptr, nullptr, nullptr);
    Recorder<ztContextMenuEvent> menus;
    menus.Watch(win, ztEVT_CONTEXT_MENU, true);
    ::SendMessageW(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(foreign), Coords(100, 200));
    ASSERT_EQ(menus.events.size(), 1u);
    EXPECT_EQ(menus.events[0].GetEventObject(), win);
    EXPECT_EQ(menus.events[0].GetX(), 100);
    EXPECT_EQ(menus.events[0].GetY(), 200);

    // A library child gets its own event.
    ztWindow* child = new ztWindow(win, 44);
    Recorder<ztContextMenuEvent> childMenus;
    childMenus.Watch(child, ztEVT_CONTEXT_MENU, true);
    ::SendMessageW(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(child->GetHWND()),
                   Coords(-1, -1));
    ASSERT_EQ(childMenus.events.size(), 1u);
    EXPECT_EQ(childMenus.events[0].GetId(), 44);
    // The sent 0xFFFF must be read as -1. Windows uses the position -1, -1 for a context menu
    // asked for from the keyboard.
    EXPECT_EQ(childMenus.events[0].GetX(), -1);
}

TEST_F(WndProcTest, ScrollMessagesBecomeScrollWinEvents)
{
    win->SetWindowStyleFlag(ztVSCROLL);
    win->SetScrollbar(ztVERTICAL, 10, 20, 500);
    EXPECT_EQ(win->GetScrollPos(ztVERTICAL), 10);
    EXPECT_EQ(win->GetScrollRange(ztVERTICAL), 500);
    EXPECT_EQ(win->GetScrollThumb(ztVERTICAL), 20);

    Recorder<ztScrollWinEvent> lines;
    lines.Watch(win, ztEVT_SCROLLWIN_LINEDOWN);
    ::SendMessageW(hwnd, WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    ASSERT_EQ(lines.events.size(), 1u);
    EXPECT_EQ(lines.events[0].GetOrientation(), ztVERTICAL);
    // The method is called directly to see its own result: the end of a scroll is reported as not
    // handled.
    EXPECT_FALSE(win->MSWOnScroll(ztVERTICAL, SB_ENDSCROLL, 0, nullptr));
}

TEST_F(WndProcTest, MinimumAndMaximumSizesBecomeTrackingLimits)
{
    MINMAXINFO info = {};
    EXPECT_EQ(::SendMessageW(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info)), 0);
    win->SetMinSize(ztSize(30, -1));
    win->SetMaxSize(ztSize(-1, 80));
    info = MINMAXINFO{};
    // The preset 5 shows that a component of -1 means no limit: the minimum 30, -1 changes x to 30
    // and leaves y at 5.
    info.ptMinTrackSize.y = 5;
    ::SendMessageW(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, 30);
    EXPECT_EQ(info.ptMinTrackSize.y, 5);
    EXPECT_EQ(info.ptMaxTrackSize.y, 80);
}

namespace
{
// A window whose own native clean-up still produces messages.
class NoisyOnDestroy : public ztWindow
{
public:
    // The handlers are bound after the base constructor has run, so messages from creating the
    // window are not counted. The counter belongs to the caller and can still be read after the
    // window is deleted.
    NoisyOnDestroy(ztWindow* parent, int* events) : ztWindow(parent, ztID_ANY), m_events(events)
    {
        Bind(ztEVT_SIZE, [this](ztSizeEvent&) { ++*m_events; });
        Bind(ztEVT_MOVE, [this](ztMoveEvent&) { ++*m_events; });
    }
    // Both messages are sent while the handle still exists and the handlers are still bound, so
    // only the library's own check for a window under destruction can keep them from being
    // counted.
    void MSWDestroyWindow() override
    {
        ::SendMessageW(GetHWND(), WM_SIZE, SIZE_RESTORED, Coords(5, 5));
        ::SendMessageW(GetHWND(), WM_MOVE, 0, Coords(5, 5));
    }

private:
    int* m_events;
};
} // namespace

TEST_F(WndProcTest, NoEventsReachAWindowThatIsBeingDestroyed)
{
    int events = 0;
    NoisyOnDestroy* noisy = new NoisyOnDestroy(win, &events);
    ::SendMessageW(noisy->GetHWND(), WM_MOVE, 0, Coords(1, 1));
    // This first move proves that the handlers work. Without it, an unchanged count after the
    // delete could also mean that they were never reached.
    EXPECT_EQ(events, 1);
    delete noisy;
    EXPECT_EQ(events, 1);
}

TEST_F(WndProcTest, ExtraMessageHandlersAreOnePerMessage)
{
    // Being static, the counter can be used by a lambda without captures. It is reset by hand
    // because a static keeps its value if the test runs again in the same process.
    static int calls;
    calls = 0;
    auto handler = [](ztWindow*, ztUINT, ztWPARAM, ztLPARAM)
    {
        ++calls;
        return true;
    };
    auto other = [](ztWindow*, ztUINT, ztWPARAM, ztLPARAM) { return false; };
    const int message = WM_APP + 5;
    EXPECT_TRUE(ztWindow::MSWRegisterMessageHandler(message, handler));
    // A second handler for the same message is refused and the first stays in place, as the count
    // of 1 after the next message shows.
    EXPECT_FALSE(ztWindow::MSWRegisterMessageHandler(message, other));
    ::SendMessageW(hwnd, message, 0, 0);
    EXPECT_EQ(calls, 1);
    ztWindow::MSWUnregisterMessageHandler(message, other); // not the registered one
    ::SendMessageW(hwnd, message, 0, 0);
    EXPECT_EQ(calls, 2);
    // The registration is made through static functions and not through win, so it is removed here
    // and does not carry over into later tests.
    ztWindow::MSWUnregisterMessageHandler(message, handler);
    ::SendMessageW(hwnd, message, 0, 0);
    EXPECT_EQ(calls, 2);
}

TEST_F(WndProcTest, CommandEventsPropagateUntilABlockingWindow)
{
    ztWindow* child = new ztWindow(win, 55);
    int reachedWin = 0, reachedTop = 0;
    win->Bind(ztEVT_COMMAND_BUTTON_CLICKED,
              [&](ztCommandEvent& e)
              {
                  ++reachedWin;
                  e.Skip();
              });
    top->Bind(ztEVT_COMMAND_BUTTON_CLICKED, [&](ztCommandEvent&) { ++reachedTop; });
    ztCommandEvent click(ztEVT_COMMAND_BUTTON_CLICKED, 55);
    click.SetEventObject(child);
    // The event climbs from child to win, which skips it, and on to top, which handles it. That
    // last step makes the result true.
    EXPECT_TRUE(child->HandleWindowEvent(click));
    EXPECT_EQ(reachedWin, 1);
    EXPECT_EQ(reachedTop, 1);

    win->SetExtraStyle(ztWS_EX_BLOCK_EVENTS);
    ztCommandEvent blocked(ztEVT_COMMAND_BUTTON_CLICKED, 55);
    blocked.SetEventObject(child);
    // The blocking window still gets the event itself, so its count rises to 2, but nothing passes
    // on to its parent. As win skips the event, nobody has handled it and the result is false.
    EXPECT_FALSE(child->HandleWindowEvent(blocked));
    EXPECT_EQ(reachedWin, 2);
    EXPECT_EQ(reachedTop, 1);
}

TEST_F(WndProcTest, SizingRectanglesAreOfferedAndWrittenBack)
{
    win->Bind(ztEVT_SIZING,
              [](ztSizeEvent& e)
              {
                  int x, y, w, h;
                  e.GetRect(&x, &y, &w, &h);
                  EXPECT_EQ(w, 40);
                  EXPECT_EQ(h, 30);
                  e.SetRect(x, y, 50, h); // a handler may widen the rectangle
              });
    // The rectangle is 50 - 10 = 40 wide and 50 - 20 = 30 high. The handler sets the width to 50,
    // so the right edge comes back as 10 + 50 = 60 while the bottom stays at 50.
    RECT rc = {10, 20, 50, 50};
    EXPECT_EQ(::SendMessageW(hwnd, WM_SIZING, WMSZ_RIGHT, reinterpret_cast<LPARAM>(&rc)), TRUE);
    EXPECT_EQ(rc.right, 60);
    EXPECT_EQ(rc.bottom, 50);
}

TEST_F(WndProcTest, HelpAndHotKeyMessagesBecomeEvents)
{
    Recorder<ztHelpEvent> help;
    help.Watch(win, ztEVT_HELP, true);
    HELPINFO info = {};
    info.cbSize = sizeof(info);
    info.iContextType = HELPINFO_WINDOW;
    info.MousePos = POINT{300, 400};
    ::SendMessageW(hwnd, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
    // The same structure is sent again as a menu item, and now the control id in it becomes the id
    // of the event.
    info.iContextType = HELPINFO_MENUITEM;
    info.iCtrlId = 321;
    ::SendMessageW(hwnd, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
    ASSERT_EQ(help.events.size(), 2u);
    EXPECT_EQ(help.events[0].GetX(), 300);
    EXPECT_EQ(help.events[0].GetOrigin(), ztHelpEvent::Origin_Unknown);
    EXPECT_EQ(help.events[1].GetId(), 321);

    Recorder<ztKeyEvent> hotKeys;
    hotKeys.Watch(win, ztEVT_HOTKEY, true);
    ::SendMessageW(hwnd, WM_HOTKEY, 17, MAKELPARAM(MOD_CONTROL, 'K'));
    ASSERT_EQ(hotKeys.events.size(), 1u);
    // The id comes from the first message parameter; the second holds the modifiers in its low
    // word and the key in its high word.
    EXPECT_EQ(hotKeys.events[0].GetId(), 17);
    EXPECT_EQ(hotKeys.events[0].GetKeyCode(), 'K');
    EXPECT_TRUE(hotKeys.events[0].ControlDown());
}

TEST_F(WndProcTest, TheWindowCursorIsSetOverTheClientArea)
{
    // No cursor has been set yet, so the window does not claim the message. After SetCursor the
    // answer is TRUE, which stops further processing from replacing the cursor.
    EXPECT_EQ(::SendMessageW(hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd),
                             MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
              0);
    win->SetCursor(ztCursor(ztCURSOR_HAND));
    EXPECT_EQ(::SendMessageW(hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd),
                             MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
              TRUE);
    EXPECT_EQ(::GetCursor(), ztGetHCURSOR(win->GetCursor()));
}

TEST_F(WndProcTest, OnlyTheCriticalWindowTreeGetsEventsWhileOneIsSet)
{
    ztWindow* critical = new ztWindow(top.get(), ztID_ANY);
    ztWindow* inside = new ztWindow(critical, ztID_ANY);
    int outsideMoves = 0, insideMoves = 0;
    win->Bind(ztEVT_MOVE, [&](ztMoveEvent&) { ++outsideMoves; });
    inside->Bind(ztEVT_MOVE, [&](ztMoveEvent&) { ++insideMoves; });

    ztGUIEventLoop::SetCriticalWindow(critical);
    ::SendMessageW(hwnd, WM_MOVE, 0, Coords(1, 1));
    ::SendMessageW(inside->GetHWND(), WM_MOVE, 0, Coords(1, 1));
    // The critical window is global to the event loop class, so it is cleared before the checks
    // and cannot silence later tests.
    ztGUIEventLoop::SetCriticalWindow(nullptr);
    EXPECT_EQ(outsideMoves, 0);
    EXPECT_EQ(insideMoves, 1);
    ::SendMessageW(hwnd, WM_MOVE, 0, Coords(1, 1));
    // The count is 1 and not 2: the move sent while the other window was critical was dropped, not
    // kept for later.
    EXPECT_EQ(outsideMoves, 1);
}

// Dialog navigation: keys pressed in a tab-traversal panel go through the
// message loop's pre-processing, which turns Tab, the arrows and Page
// Up/Down into navigation events and Enter into a default-button click.
#include "zt/containr.h"

#include "support/input_fixture.h"

namespace
{
// The parent of the focusable children. Its ztTAB_TRAVERSAL style is what turns keys into
// navigation events here; a later test removes that one bit and the same Tab goes to the child as
// a plain key.
class NavPanel : public ztNavigationEnabled<ztWindow>
{
public:
    explicit NavPanel(ztWindow* parent)
    {
        Create(parent, 20, ztPoint(10, 10), ztSize(300, 200), ztTAB_TRAVERSAL);
    }
};

// An owner-drawn default push button as the dialog manager sees one.
class DefaultButtonWindow : public ztInputTestWindow
{
public:
    DefaultButtonWindow(ztWindow* parent, int id, const ztPoint& pos)
        : ztInputTestWindow(parent, id, pos, ztSize(40, 20))
    {
        ::SetWindowLongPtrW(GetHWND(), GWL_STYLE,
                            ::GetWindowLongPtrW(GetHWND(), GWL_STYLE) | BS_OWNERDRAW);
    }
    // Answers the dialog-code query as a default push button would. The owner-draw style takes the
    // place of the native default-button style, so this reply is how the role becomes known. Other
    // messages go to the base class.
    bool MSWHandleMessage(ztLRESULT* result, ztUINT message, ztWPARAM wParam,
                          ztLPARAM lParam) override
    {
        if (message == WM_GETDLGCODE)
        {
            *result = DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
            return true;
        }
        return ztInputTestWindow::MSWHandleMessage(result, message, wParam, lParam);
    }
    bool MSWCommand(unsigned short cmd, unsigned short) override
    {
        // Each notification is reported as handled, but only real clicks are counted.
        if (cmd == BN_CLICKED)
            ++clicks;
        return true;
    }
    int clicks = 0;
};

class NavigationTest : public InputTest
{
protected:
    void SetUp() override
    {
        InputTest::SetUp();
        panel = new NavPanel(top.get());
        // Creation order is the tab order the tests expect. The children stand side by side at x =
        // 10, 70 and 130, each 50 wide.
        for (int i = 0; i < 3; ++i)
            children[i] =
                new ztInputTestWindow(panel, 30 + i, ztPoint(10 + 60 * i, 10), ztSize(50, 30));
        navigation.Watch(panel, ztEVT_NAVIGATION_KEY);
        children[0]->SetFocus();
        // Drains the messages of creation and focus, so that a test starts with an empty queue.
        LoopPump();
    }

    NavPanel* panel = nullptr;
    ztInputTestWindow* children[3] = {};
    ztEventRecorder<ztNavigationKeyEvent> navigation;
};
} // namespace

TEST_F(NavigationTest, TabMovesForwardAndShiftTabBackInTabOrder)
{
    ASSERT_EQ(ztWindow::FindFocus(), children[0]);
    LoopPress(VK_TAB);
    ASSERT_EQ(navigation.events.size(), 1u);
    EXPECT_TRUE(navigation.events[0].IsFromTab());
    EXPECT_TRUE(navigation.events[0].GetDirection());
    EXPECT_FALSE(navigation.events[0].IsWindowChange());
    // The event is sent from the panel, which does the navigating, and not from the child that had
    // the focus.
    EXPECT_EQ(navigation.events[0].GetEventObject(), panel);
    EXPECT_EQ(ztWindow::FindFocus(), children[1]);

    LoopPress(VK_TAB);
    EXPECT_EQ(ztWindow::FindFocus(), children[2]);

    LoopPress(VK_TAB, {VK_SHIFT});
    ASSERT_EQ(navigation.events.size(), 3u);
    EXPECT_TRUE(navigation.events[2].IsFromTab());
    EXPECT_FALSE(navigation.events[2].GetDirection());
    // The focus has gone from child 0 to 1 to 2 and one step back to 1.
    EXPECT_EQ(ztWindow::FindFocus(), children[1]);
}

TEST_F(NavigationTest, ControlTabAndPageKeysChangeWindow)
{
    struct Case
    {
        WORD vk;
        bool control;
        int flags;
    };
    const Case cases[] = {
        {VK_TAB, true,
         ztNavigationKeyEvent::FromTab | ztNavigationKeyEvent::IsForward |
             ztNavigationKeyEvent::WinChange},
        {VK_NEXT, false, ztNavigationKeyEvent::WinChange | ztNavigationKeyEvent::IsForward},
        {VK_PRIOR, false, ztNavigationKeyEvent::WinChange},
        {VK_NEXT, true, ztNavigationKeyEvent::WinChange | ztNavigationKeyEvent::IsForward},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.vk);
        // The recorder is shared by the cases, so it is emptied to let each one expect exactly one
        // event.
        navigation.events.clear();
        if (c.control)
            LoopPress(c.vk, {VK_CONTROL}, c.vk != VK_TAB);
        else
            LoopPress(c.vk, {}, true);
        ASSERT_EQ(navigation.events.size(), 1u);
        // The whole flag set is compared, so a page key must not claim to come from Tab, and Page
        // Up must lack the forward flag. Page Down gives the same flags with and without Control.
        EXPECT_EQ(navigation.events[0].GetFlags(), c.flags);
    }
}

TEST_F(NavigationTest, ArrowsNavigateUnlessTheControlWantsThem)
{
    LoopPress(VK_RIGHT, {}, true);
    ASSERT_EQ(navigation.events.size(), 1u);
    // Forward alone: an arrow is neither a Tab nor a window change.
    EXPECT_EQ(navigation.events[0].GetFlags(), ztNavigationKeyEvent::IsForward);
    EXPECT_EQ(ztWindow::FindFocus(), children[1]);
    LoopPress(VK_UP, {}, true);
    ASSERT_EQ(navigation.events.size(), 2u);
    EXPECT_EQ(navigation.events[1].GetFlags(), ztNavigationKeyEvent::IsBackward);
    EXPECT_EQ(ztWindow::FindFocus(), children[0]);

    // With Control the arrows are the control's.
    LoopPress(VK_DOWN, {VK_CONTROL}, true);
    // Still the two events from before; the third key press added none.
    EXPECT_EQ(navigation.events.size(), 2u);
}

TEST_F(NavigationTest, ControlThatWantsAllKeysGetsTabAndEnter)
{
    // ztWANTS_CHARS is what sets this child apart from the three of the fixture: it claims the
    // keys that would otherwise navigate.
    auto* editor =
        new ztInputTestWindow(panel, 40, ztPoint(10, 100), ztSize(80, 40), ztWANTS_CHARS);
    ztEventRecorder<ztKeyEvent> downs;
    downs.Watch(editor, ztEVT_KEY_DOWN);
    editor->SetFocus();
    LoopPump();
    LoopPress(VK_TAB);
    LoopPress(VK_RETURN);
    LoopPress(VK_LEFT, {}, true);
    EXPECT_TRUE(navigation.events.empty());
    // Three presses, three key events in the same order, and the focus has not moved.
    ASSERT_EQ(downs.events.size(), 3u);
    EXPECT_EQ(downs.events[0].GetKeyCode(), ztK_TAB);
    EXPECT_EQ(downs.events[1].GetKeyCode(), ztK_RETURN);
    EXPECT_EQ(downs.events[2].GetKeyCode(), ztK_LEFT);
    EXPECT_EQ(ztWindow::FindFocus(), editor);
}

TEST_F(NavigationTest, EscapeIsNotPreProcessed)
{
    ztEventRecorder<ztKeyEvent> downs;
    downs.Watch(children[0], ztEVT_KEY_DOWN);
    LoopPress(VK_ESCAPE);
    ASSERT_EQ(downs.events.size(), 1u);
    EXPECT_EQ(downs.events[0].GetKeyCode(), ztK_ESCAPE);
    // The key reaches the focused child as an ordinary key event and the panel sees no navigation.
    EXPECT_TRUE(navigation.events.empty());
}

TEST_F(NavigationTest, EnterClicksTheFocusedOwnerDrawnDefaultButtonWhenEnabled)
{
    auto* button = new DefaultButtonWindow(panel, 50, ztPoint(200, 100));
    button->SetFocus();
    LoopPump();
    LoopPress(VK_RETURN);
    EXPECT_EQ(button->clicks, 1);

    ::EnableWindow(button->GetHWND(), FALSE);
    // The button is disabled both natively and in the library before the second Enter.
    button->Enable(false);
    LoopPress(VK_RETURN);
    // Still 1: Enter must not click a disabled button.
    EXPECT_EQ(button->clicks, 1);
}

TEST_F(NavigationTest, WindowWithoutTabTraversalDoesNotNavigate)
{
    // Clears one bit and keeps the rest of the style.
    panel->SetWindowStyleFlag(panel->GetWindowStyleFlag() & ~ztTAB_TRAVERSAL);
    ztEventRecorder<ztKeyEvent> downs;
    downs.Watch(children[0], ztEVT_KEY_DOWN);
    LoopPress(VK_TAB);
    EXPECT_TRUE(navigation.events.empty());
    ASSERT_EQ(downs.events.size(), 1u);
    EXPECT_EQ(ztWindow::FindFocus(), children[0]);
}

TEST_F(NavigationTest, InputOutsideTheCriticalWindowIsDiscarded)
{
    ztEventRecorder<ztKeyEvent> downs;
    downs.Watch(children[0], ztEVT_KEY_DOWN);
    // Input is now let through for children[2] only, while the focus is on children[0].
    ztGUIEventLoop::SetCriticalWindow(children[2]);
    LoopPress('K');
    // The critical window is static, shared by every loop, so it has to be reset or later tests
    // would lose their input.
    ztGUIEventLoop::SetCriticalWindow(nullptr);
    EXPECT_TRUE(downs.events.empty());
    EXPECT_TRUE(navigation.events.empty());
    LoopPress('K');
    // One event, not two: the first key was dropped and not merely held back.
    EXPECT_EQ(downs.events.size(), 1u);
}

TEST_F(NavigationTest, MnemonicsArePreProcessedOnlyWhileTheFocusedWindowCanBeReached)
{
    // Built by hand and passed straight to the pre-processing, so the three return values can be
    // told apart: 1 for taken, 0 for not taken, -1 for a window the library does not know.
    MSG msg = {};
    msg.hwnd = children[0]->GetHWND();
    msg.message = WM_SYSCHAR;
    msg.wParam = 'q';
    // Repeat count 1 with bit 29 set, the mark of a key pressed with Alt, together 0x20000001.
    msg.lParam = 1 | (1 << 29);
    // Reachable: the dialog manager of the panel takes the mnemonic.
    EXPECT_EQ(ztMSWPreProcessMessage(&msg), 1);

    // A hidden ancestor of the focused window: not pre-processed at all.
    ::ShowWindow(panel->GetHWND(), SW_HIDE);
    EXPECT_EQ(ztMSWPreProcessMessage(&msg), 0);
    ::ShowWindow(panel->GetHWND(), SW_SHOW);

    // A message for a window that is not the library's is left to the loop.
    HWND native = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                    nullptr, nullptr);
    msg.hwnd = native;
    EXPECT_EQ(ztMSWPreProcessMessage(&msg), -1);
    ::DestroyWindow(native);
}

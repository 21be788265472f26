/*
 * Runs event loops on the test's own thread and checks their exit codes, idle calls, dispatch
 * results, yields and the processor time of a waiting loop. SetUp starts the library; a test then
 * drives a loop through Run or works on one made active by ztEventLoopActivator, and feeds it
 * posted messages, timers or queued events. The native messages share one thread queue, so
 * TearDown empties it once the library is down. What arrives is seen through s_recorded, filled by
 * RecorderProc, for native messages and through CountingHandler for library events.
 */
#include "zt/app.h"
#include "zt/evtloop.h"
#include "zt/init.h"
#include "zt/timer.h"

#include "support/log_capture.h"
#include "support/loop_guard.h"

#include <windows.h>
#include "zt/msw/winundef.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The library with its default application for the lifetime of a test.
class EventLoopTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(ztInitialize()); }
    void TearDown() override
    {
        ztUninitialize();
        // Nothing a test posted may reach the next one.
        MSG msg;
        // A null window takes window messages and thread messages alike. That includes a WM_QUIT
        // still waiting, which would end the next test's loop at once.
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        {
        }
    }

    ztTestLogScope log;
    ztTestLoopWatchdog watchdog;
};

const wchar_t kRecorderClass[] = L"ztTestMessageRecorder";
std::vector<UINT> s_recorded;

LRESULT CALLBACK RecorderProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The rest must go to DefWindowProcW: answering WM_NCCREATE with 0, for instance, would make
    // CreateWindowExW fail.
    if (message == WM_KEYDOWN || message >= WM_USER)
    {
        s_recorded.push_back(message);
        return 0;
    }
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

// A plain native window that records the messages it receives.
class RecorderWindow
{
public:
    RecorderWindow()
    {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = RecorderProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = kRecorderClass;
        ::RegisterClassW(&wc);
        // A message-only window is not shown and receives no broadcasts, so little but the test's
        // own messages reaches it. The class stays registered, so for a later recorder
        // RegisterClassW fails and the existing class is used.
        hwnd = ::CreateWindowExW(0, kRecorderClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                 wc.hInstance, nullptr);
        // The list is global and may still hold what an earlier recorder received.
        s_recorded.clear();
    }
    ~RecorderWindow() { ::DestroyWindow(hwnd); }

    HWND hwnd;
};
} // namespace

TEST_F(EventLoopTest, NestedLoopsReturnTheirOwnExitCodes)
{
    ztTestLoop outer, inner;
    int innerResult = 0;
    ztEventLoopBase* activeInInner = nullptr;
    inner.onIdle = [&]
    {
        activeInInner = ztEventLoopBase::GetActive();
        inner.Exit(5);
        return false;
    };
    // The inner loop runs to its end inside the outer loop's idle call. Exit(5) ends only the
    // inner one, so innerResult is 5 before Exit(7) is reached, and the outer loop is active again
    // in between.
    outer.onIdle = [&]
    {
        innerResult = inner.Run();
        EXPECT_EQ(ztEventLoopBase::GetActive(), &outer);
        outer.Exit(7);
        return false;
    };

    EXPECT_EQ(outer.Run(), 7);
    EXPECT_EQ(innerResult, 5);
    EXPECT_EQ(activeInInner, &inner);
    EXPECT_EQ(ztEventLoopBase::GetActive(), nullptr);
    EXPECT_FALSE(ztTestLoopWatchdog::Fired());
}

TEST_F(EventLoopTest, ExitOfInactiveLoopDoesNothingAndRunningTwiceFails)
{
    ztTestLoop loop, other;
    int secondRun = 0;
    int idleCalls = 0;
    loop.onIdle = [&]
    {
        if (++idleCalls == 1)
        {
            other.Exit(3); // not running: ignored
            // The loop is already inside Run, so this call must come straight back with -1 and
            // leave the running loop as it was.
            secondRun = loop.Run();
            // Wake the loop once more to see that it still runs.
            ::PostMessageW(nullptr, WM_USER + 7, 0, 0);
            return false;
        }
        loop.Exit(1);
        return false;
    };
    // The posted message leads to a second idle call, where Exit(1) sets the result. Had
    // other.Exit(3) reached this loop, it would have ended after one idle call.
    EXPECT_EQ(loop.Run(), 1);
    EXPECT_EQ(secondRun, -1);
    EXPECT_EQ(idleCalls, 2);
}

TEST_F(EventLoopTest, IdleRepeatsWhileMoreIsRequestedAndNoMessageWaits)
{
    ztTestLoop loop;
    int idleCalls = 0;
    loop.onIdle = [&]
    {
        if (++idleCalls == 20)
            loop.Exit(0);
        // No message is posted here, so only this true keeps the idle calls coming. On the
        // twentieth call Exit outweighs it, and the count stays at 20.
        return true;
    };
    EXPECT_EQ(loop.Run(), 0);
    EXPECT_EQ(idleCalls, 20);
    EXPECT_FALSE(ztTestLoopWatchdog::Fired());
}

TEST_F(EventLoopTest, DispatchTimeoutReportsNothingArrived)
{
    ztEventLoop loop;
    ztEventLoopActivator activate(&loop);
    // The three results in turn: -1 when 10 ms pass without a message, 1 when a message was
    // dispatched, 0 when WM_QUIT was met.
    EXPECT_EQ(loop.DispatchTimeout(10), -1);
    ::PostMessageW(nullptr, WM_USER + 1, 0, 0);
    EXPECT_EQ(loop.DispatchTimeout(10), 1);
    ::PostQuitMessage(0);
    EXPECT_EQ(loop.DispatchTimeout(10), 0);
}

TEST_F(EventLoopTest, WakeUpPostsOneMessageAtATime)
{
    ztEventLoop loop;
    loop.WakeUp();
    loop.WakeUp();
    MSG msg;
    int wakeUps = 0;
    // The handle -1 limits the search to messages posted to the thread without a window. The first
    // wake-up is still waiting at the second call, so that call adds nothing.
    while (::PeekMessageW(&msg, reinterpret_cast<HWND>(-1), WM_NULL, WM_NULL, PM_REMOVE))
        ++wakeUps;
    EXPECT_EQ(wakeUps, 1);
}

TEST_F(EventLoopTest, YieldSetsAsideInputAndGivesItBackToItsWindow)
{
    RecorderWindow window;
    ztEventLoop loop;
    ztEventLoopActivator activate(&loop);

    ::PostMessageW(window.hwnd, WM_KEYDOWN, 'A', 0);
    ::PostMessageW(window.hwnd, WM_USER + 2, 0, 0);
    EXPECT_TRUE(loop.YieldFor(ztEVT_CATEGORY_UI));

    // The application message was delivered; the key waits, still addressed
    // to its window.
    EXPECT_EQ(s_recorded, std::vector<UINT>{WM_USER + 2});
    MSG msg;
    // The window filter finds the key only if it came back with its own handle; a key posted to
    // the thread would not match.
    ASSERT_TRUE(::PeekMessageW(&msg, window.hwnd, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, window.hwnd);
    EXPECT_EQ(msg.wParam, static_cast<WPARAM>('A'));
}

TEST_F(EventLoopTest, YieldInsideYieldReturnsFalse)
{
    RecorderWindow window;
    ztEventLoop loop;
    ztEventLoopActivator activate(&loop);
    bool innerResult = true;
    bool insideFlag = false;

    // A message handled during the yield tries to yield again.
    static ztEventLoop* s_loop;
    static bool* s_innerResult;
    static bool* s_inside;
    // A timer callback is a plain function and cannot capture, so it reaches the locals through
    // static pointers. They are good only during this test, hence the callback kills its timer
    // first.
    s_loop = &loop;
    s_innerResult = &innerResult;
    s_inside = &insideFlag;
    ::SetTimer(nullptr, 0, 1,
               [](HWND, UINT, UINT_PTR id, DWORD)
               {
                   ::KillTimer(nullptr, id);
                   *s_inside = s_loop->IsYielding();
                   *s_innerResult = s_loop->Yield();
               });
    ::Sleep(20);
    // After the sleep the timer is due, so this yield dispatches it and the callback runs inside.
    // The flags start with the opposite values, so a callback that did not run would fail the
    // checks.
    EXPECT_TRUE(loop.Yield());
    EXPECT_TRUE(insideFlag);
    EXPECT_FALSE(innerResult);
    EXPECT_FALSE(loop.IsYielding());
}

TEST_F(EventLoopTest, IdleLoopDoesNotSpin)
{
    ztEventLoop loop;
    // Something is pending, but not for a second: the loop must sleep.
    static ztEventLoop* s_loop;
    s_loop = &loop;
    UINT_PTR id =
        ::SetTimer(nullptr, 0, 1000, [](HWND, UINT, UINT_PTR, DWORD) { s_loop->Exit(0); });

    FILETIME created, exited, kernelBefore, userBefore, kernelAfter, userAfter;
    ::GetProcessTimes(::GetCurrentProcess(), &created, &exited, &kernelBefore, &userBefore);
    EXPECT_EQ(loop.Run(), 0);
    ::GetProcessTimes(::GetCurrentProcess(), &created, &exited, &kernelAfter, &userAfter);
    ::KillTimer(nullptr, id);

    auto ticks = [](const FILETIME& ft)
    { return (static_cast<ULONGLONG>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime; };
    // FILETIME counts units of 100 ns, 1e7 to the second. Kernel and user time are added: a
    // spinning loop would use up to a full second here, a sleeping one almost nothing.
    double cpuSeconds = static_cast<double>(ticks(kernelAfter) - ticks(kernelBefore) +
                                            ticks(userAfter) - ticks(userBefore)) /
                        1e7;
    EXPECT_LT(cpuSeconds, 0.25);
    EXPECT_FALSE(ztTestLoopWatchdog::Fired());
}

namespace
{
class CountingHandler : public ztEvtHandler
{
public:
    std::vector<int> types;
    // Overriding ProcessEvent catches events before any handler lookup, so nothing has to be
    // bound.
    bool ProcessEvent(ztEvent& event) override
    {
        types.push_back(event.GetEventType());
        return true;
    }
};
} // namespace

TEST_F(EventLoopTest, YieldDelaysQueuedEventsOfOtherCategories)
{
    ztEventLoop loop;
    ztEventLoopActivator activate(&loop);
    CountingHandler handler;
    handler.QueueEvent(new ztTimerEvent);
    handler.QueueEvent(new ztIdleEvent);

    EXPECT_TRUE(loop.YieldFor(ztEVT_CATEGORY_UI));
    // The timer event was queued first but is not in the UI category, so the idle event overtakes
    // it. The timer event is held, not lost, and the next pass over pending events delivers it.
    EXPECT_EQ(handler.types, std::vector<int>{ztEVT_IDLE});

    ztAppConsoleBase::GetInstance()->ProcessPendingEvents();
    EXPECT_EQ(handler.types, (std::vector<int>{ztEVT_IDLE, ztEVT_TIMER}));
}

TEST_F(EventLoopTest, YieldWithoutPaintingEndsDespiteInvalidWindow)
{
    // The window must be visible and have an area, or no paint message would be produced.
    HWND hwnd = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr,
                                  nullptr, nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    ::InvalidateRect(hwnd, nullptr, TRUE);
    ztEventLoop loop;
    ztEventLoopActivator activate(&loop);
    // The paint message comes back until the window is painted: the yield
    // must give up on it rather than loop for ever.
    EXPECT_TRUE(loop.YieldFor(ztEVT_CATEGORY_USER_INPUT));
    ::DestroyWindow(hwnd);
}

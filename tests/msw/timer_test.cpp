/*
 * Checks timers against a real event loop. An owner object records each timer event and can run a
 * callback from inside it, while the fixture initializes the library and runs the loop for a
 * limited time. A watchdog ends a loop that does not stop by itself, so a missing timer event
 * shows up as a failed check and not as a hang. The last test runs without initializing the
 * library.
 */
#include "zt/init.h"
#include "zt/timer.h"

#include "support/log_capture.h"
#include "support/loop_guard.h"

#include <windows.h>
#include "zt/msw/winundef.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
// Records the timer events it receives.
class TimerOwner : public ztEvtHandler
{
public:
    struct Received
    {
        int id;
        ztTimer* timer;
        ztObject* object;
        // Read while the event is being handled, because by the time the loop has ended a one-shot
        // and a stopped timer look the same.
        bool runningInHandler;
    };
    std::vector<Received> received;
    // Runs after the event is recorded, so the callback already finds the current event counted in
    // received.
    std::function<void()> onTimer;

    bool ProcessEvent(ztEvent& event) override
    {
        if (event.GetEventType() != ztEVT_TIMER)
            return false;
        ztTimerEvent& timerEvent = static_cast<ztTimerEvent&>(event);
        received.push_back({event.GetId(), &timerEvent.GetTimer(), event.GetEventObject(),
                            timerEvent.GetTimer().IsRunning()});
        if (onTimer)
            onTimer();
        return true;
    }
};

// The members are built before SetUp, so the watchdog is already counting when the library comes
// up, and it covers the whole test with its default of 5000 ms.
class TimerTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(ztInitialize()); }
    void TearDown() override { ztUninitialize(); }

    // Runs the loop for about the given time.
    int RunFor(UINT milliseconds)
    {
        // SetTimer takes a plain function pointer, which only a lambda without captures converts
        // to; the static pointer carries the loop to it instead. It serves one run at a time.
        static ztTestLoop* s_loop;
        s_loop = &loop;
        UINT_PTR id = ::SetTimer(nullptr, 0, milliseconds,
                                 [](HWND, UINT, UINT_PTR, DWORD) { s_loop->Exit(0); });
        // Gives 0 when the timer above ended the loop and kWatchdogExitCode when the watchdog did.
        int rc = loop.Run();
        ::KillTimer(nullptr, id);
        return rc;
    }

    ztTestLogScope log;
    ztTestLoopWatchdog watchdog;
    ztTestLoop loop;
};
} // namespace

TEST_F(TimerTest, OneShotFiresOnceAndIsStoppedInItsHandler)
{
    TimerOwner owner;
    ztTimer timer(&owner, 42);
    ASSERT_TRUE(timer.StartOnce(10));
    EXPECT_TRUE(timer.IsRunning());
    EXPECT_TRUE(timer.IsOneShot());

    EXPECT_EQ(RunFor(200), 0);
    ASSERT_EQ(owner.received.size(), 1u);
    EXPECT_EQ(owner.received[0].id, 42);
    EXPECT_EQ(owner.received[0].timer, &timer);
    EXPECT_EQ(owner.received[0].object, &owner);
    // A one-shot timer must be stopped before its event goes out, so that a handler can see it as
    // finished.
    EXPECT_FALSE(owner.received[0].runningInHandler);
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(TimerTest, ContinuousTimerFiresUntilStopped)
{
    TimerOwner owner;
    ztTimer timer(&owner);
    owner.onTimer = [&]
    {
        // The third event stops the timer and leaves the loop with 3, a code that tells this exit
        // from the watchdog's -99.
        if (owner.received.size() == 3)
        {
            timer.Stop();
            loop.Exit(3);
        }
    };
    ASSERT_TRUE(timer.Start(10));
    EXPECT_EQ(loop.Run(), 3);
    ASSERT_EQ(owner.received.size(), 3u);
    EXPECT_TRUE(owner.received[0].runningInHandler);
    EXPECT_FALSE(timer.IsRunning());

    // Stopped means stopped: nothing more arrives.
    RunFor(60);
    EXPECT_EQ(owner.received.size(), 3u);
    EXPECT_FALSE(ztTestLoopWatchdog::Fired());
}

TEST_F(TimerTest, RestartWithMinusOneKeepsTheInterval)
{
    ztTimer timer;
    ASSERT_TRUE(timer.Start(5000));
    EXPECT_EQ(timer.GetInterval(), 5000);
    EXPECT_FALSE(timer.IsOneShot());
    // -1 keeps the interval of 5000 and changes just the mode. The interval is long enough that
    // the timer does not fire during the test.
    ASSERT_TRUE(timer.Start(-1, ztTIMER_ONE_SHOT));
    EXPECT_EQ(timer.GetInterval(), 5000);
    EXPECT_TRUE(timer.IsOneShot());
    EXPECT_TRUE(timer.IsRunning());
    timer.Stop();
    EXPECT_FALSE(timer.IsRunning());
}

TEST_F(TimerTest, OwnerWithoutIdGetsAnAutomaticOne)
{
    TimerOwner owner;
    ztTimer automatic(&owner);
    ztTimer explicitId(&owner, 7);
    // Automatic ids come from a negative range, which keeps them apart from a chosen id such as 7.
    EXPECT_LE(automatic.GetId(), -2000);
    EXPECT_GE(automatic.GetId(), -32000);
    EXPECT_EQ(explicitId.GetId(), 7);
    EXPECT_EQ(automatic.GetOwner(), &owner);
}

TEST_F(TimerTest, NotifyOverrideRunsAndTimerWithoutOwnerSendsNothing)
{
    struct CountingTimer : ztTimer
    {
        int count = 0;
        void Notify() override { ++count; }
    } counting;
    ztTimer silent; // neither owner nor override: must simply do nothing

    ASSERT_TRUE(counting.StartOnce(5));
    ASSERT_TRUE(silent.StartOnce(5));
    RunFor(100);
    EXPECT_EQ(counting.count, 1);
    // With nobody to notify, the one-shot timer must still run out and stop.
    EXPECT_FALSE(silent.IsRunning());
}

TEST_F(TimerTest, StoppedTimerFreesItsTurn)
{
    // Timers stopped and started again many times keep working: the ids
    // of stopped timers are handed out again.
    TimerOwner owner;
    ztTimer timer(&owner);
    for (int i = 0; i < 100; ++i)
    {
        ASSERT_TRUE(timer.Start(5000));
        timer.Stop();
    }
    ASSERT_TRUE(timer.StartOnce(5));
    RunFor(100);
    // Exactly one event, from the last start: none of the hundred stopped runs may deliver a late
    // one.
    EXPECT_EQ(owner.received.size(), 1u);
}

// Uses no fixture, so the library is not initialized: Start has to fail, the getters report -1 or
// null, and Stop has to be harmless on a timer that never ran.
TEST(TimerWithoutApp, EveryOperationDoesNothing)
{
    ztTimer timer;
    EXPECT_FALSE(timer.Start(10));
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_EQ(timer.GetId(), -1);
    EXPECT_EQ(timer.GetInterval(), -1);
    EXPECT_EQ(timer.GetOwner(), nullptr);
    timer.Stop();
}

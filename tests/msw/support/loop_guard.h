// Helpers for tests that run event loops: a watchdog that ends a loop that
// did not end by itself, so that no test can hang.
#ifndef ZT_TESTS_MSW_LOOP_GUARD_H
#define ZT_TESTS_MSW_LOOP_GUARD_H

#include "zt/evtloop.h"

#include <windows.h>
#include "zt/msw/winundef.h"

#include <functional>

// Exit code a loop gets from the watchdog.
constexpr int kWatchdogExitCode = -99;

class ztTestLoopWatchdog
{
public:
    explicit ztTestLoopWatchdog(UINT milliseconds = 5000)
    {
        ms_fired = false;
        m_id = ::SetTimer(nullptr, 0, milliseconds, &OnTimer);
    }
    ~ztTestLoopWatchdog() { ::KillTimer(nullptr, m_id); }
    static bool Fired() { return ms_fired; }

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD)
    {
        ms_fired = true;
        // Every nested loop ends: the active one now, the outer ones as
        // their turn comes (the timer keeps firing).
        if (ztEventLoopBase* loop = ztEventLoopBase::GetActive())
            loop->Exit(kWatchdogExitCode);
    }

    UINT_PTR m_id;
    static inline bool ms_fired = false;
};

// A loop whose idle step is a test's function.
class ztTestLoop : public ztEventLoop
{
public:
    std::function<bool()> onIdle;

    bool ProcessIdle() override { return onIdle ? onIdle() : ztEventLoop::ProcessIdle(); }
};

#endif // ZT_TESTS_MSW_LOOP_GUARD_H

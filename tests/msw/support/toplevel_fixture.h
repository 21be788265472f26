// Top-level window tests: a GUI application brought up around each test,
// queued actions run from a timer inside whatever loop is running, and a
// check that no top-level window outlives its test.
#ifndef ZT_TESTS_MSW_TOPLEVEL_FIXTURE_H
#define ZT_TESTS_MSW_TOPLEVEL_FIXTURE_H

#include "zt/app.h"
#include "zt/init.h"
#include "zt/timer.h"
#include "zt/toplevel.h"

#include "support/log_capture.h"
#include "loop_guard.h"

#include <windows.h>
#include "zt/msw/winundef.h"

#include <gtest/gtest.h>

#include <functional>

// Runs an action once, from the running loop, a few milliseconds from now.
class ztTestLater : public ztTimer
{
public:
    explicit ztTestLater(std::function<void()> action, int milliseconds = 20)
        : m_action(std::move(action))
    {
        StartOnce(milliseconds);
    }
    void Notify() override { m_action(); }

private:
    std::function<void()> m_action;
};

class TopLevelTest : public testing::Test
{
protected:
    void SetUp() override
    {
        new ztApp;
        ASSERT_TRUE(ztInitialize());
        log.Reinstall();
        m_before = ztTopLevelWindows.GetCount();
    }
    void TearDown() override
    {
        App()->DeletePendingObjects();
        EXPECT_EQ(ztTopLevelWindows.GetCount(), m_before);
        ztUninitialize();
        Pump();
    }

    static ztAppBase* App() { return dynamic_cast<ztAppBase*>(ztAppConsoleBase::GetInstance()); }

    static void Pump()
    {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }

    static LONG_PTR StyleOf(const ztWindow* win)
    {
        return ::GetWindowLongPtrW(win->GetHWND(), GWL_STYLE);
    }
    static LONG_PTR ExStyleOf(const ztWindow* win)
    {
        return ::GetWindowLongPtrW(win->GetHWND(), GWL_EXSTYLE);
    }

    ztTestLogScope log;

private:
    size_t m_before = 0;
};

#endif // ZT_TESTS_MSW_TOPLEVEL_FIXTURE_H

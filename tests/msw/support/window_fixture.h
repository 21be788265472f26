// Real native windows for the window tests: a top-level test window made
// of the library's own class, plain children, and a fixture that brings the
// library up and checks that no window outlives a test.
#ifndef ZT_TESTS_MSW_WINDOW_FIXTURE_H
#define ZT_TESTS_MSW_WINDOW_FIXTURE_H

#include "zt/app.h"
#include "zt/init.h"
#include "zt/window.h"

#include "support/log_capture.h"

#include <windows.h>
#include "zt/msw/winundef.h"

#include <gtest/gtest.h>

#include <memory>

// A top-level window for tests: the library's class with an overlapped
// frame, listed among the top-level windows.
class ztTestTopWindow : public ztWindow
{
public:
    explicit ztTestTopWindow(const ztSize& size = ztSize(400, 300))
    {
        CreateBase(nullptr, ztID_ANY, ztPoint(50, 50), ztDefaultSize, 0, L"top");
        MSWCreate(MSWGetRegisteredClassName(), L"zt test", ztPoint(50, 50), size,
                  WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0);
        // Hidden: showing a frame on the test display costs seconds, so
        // only the tests that need one on screen Show() it.
        m_isShown = false;
    }
    bool IsTopLevel() const override { return true; }
};

class WindowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A GUI application, so that idle processing reaches the windows.
        new ztApp;
        ASSERT_TRUE(ztInitialize());
        log.Reinstall();
        m_topLevelBefore = ztTopLevelWindows.GetCount();
        top.reset(new ztTestTopWindow);
        ASSERT_NE(top->GetHWND(), nullptr);
    }
    void TearDown() override
    {
        top.reset();
        EXPECT_EQ(ztTopLevelWindows.GetCount(), m_topLevelBefore);
        ztUninitialize();
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        {
        }
    }

    // Delivers what is queued (paint, posted messages) for the test windows.
    static void Pump()
    {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }

    ztTestLogScope log;
    std::unique_ptr<ztTestTopWindow> top;

private:
    size_t m_topLevelBefore = 0;
};

#endif // ZT_TESTS_MSW_WINDOW_FIXTURE_H

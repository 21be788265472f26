// The less frequent messages of the window procedure: power management,
// joysticks, setting and system-colour changes passed down the tree.
#include "zt/power.h"
#include "zt/window.h"

#include "support/window_fixture.h"

#include <vector>

namespace
{
class MiscMessageTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        win = new ztWindow(top.get(), 9);
        hwnd = win->GetHWND();
    }
    ztWindow* win = nullptr;
    HWND hwnd = nullptr;
};

// Counts the setting changes a window is told of.
class SettingsWatcher : public ztWindow
{
public:
    SettingsWatcher(ztWindow* parent, int* count) : ztWindow(parent, ztID_ANY), m_count(count) {}
    void HandleSettingChange(ztWPARAM wParam, ztLPARAM lParam) override
    {
        ++*m_count;
        ztWindow::HandleSettingChange(wParam, lParam);
    }

private:
    int* m_count;
};

// A native window class that counts the colour changes it is sent.
int gs_nativeColourChanges = 0;
LRESULT CALLBACK CountingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SYSCOLORCHANGE)
        ++gs_nativeColourChanges;
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}
} // namespace

TEST_F(MiscMessageTest, PowerMessagesBecomePowerEventsThatCanRefuseToSuspend)
{
    std::vector<ztEventType> types;
    bool veto = false;
    auto record = [&](ztPowerEvent& e)
    {
        types.push_back(e.GetEventType());
        EXPECT_FALSE(e.IsVetoed());
        EXPECT_EQ(e.GetEventObject(), win);
        if (veto)
            e.Veto();
    };
    for (const ztEventType type :
         {ztEventType(ztEVT_POWER_SUSPENDING), ztEventType(ztEVT_POWER_SUSPEND_CANCEL),
          ztEventType(ztEVT_POWER_SUSPENDED), ztEventType(ztEVT_POWER_RESUME)})
        win->Bind(ztEventTypeTag<ztPowerEvent>(type), record);

    const struct
    {
        WPARAM code;
        ztEventType type;
    } cases[] = {{PBT_APMQUERYSUSPEND, ztEVT_POWER_SUSPENDING},
                 {PBT_APMQUERYSUSPENDFAILED, ztEVT_POWER_SUSPEND_CANCEL},
                 {PBT_APMSUSPEND, ztEVT_POWER_SUSPENDED},
                 {PBT_APMRESUMESUSPEND, ztEVT_POWER_RESUME}};
    for (const auto& c : cases)
    {
        types.clear();
        EXPECT_EQ(::SendMessageW(hwnd, WM_POWERBROADCAST, c.code, 0), TRUE);
        ASSERT_EQ(types.size(), 1u) << c.code;
        EXPECT_EQ(types[0], c.type);
    }
    veto = true;
    EXPECT_EQ(::SendMessageW(hwnd, WM_POWERBROADCAST, PBT_APMQUERYSUSPEND, 0),
              BROADCAST_QUERY_DENY);
    types.clear();
    ::SendMessageW(hwnd, WM_POWERBROADCAST, PBT_APMBATTERYLOW, 0);
    EXPECT_TRUE(types.empty());
}

TEST_F(MiscMessageTest, JoystickMessagesBecomeJoystickEvents)
{
    std::vector<ztJoystickEvent> events;
    for (const ztEventType type :
         {ztEventType(ztEVT_JOY_MOVE), ztEventType(ztEVT_JOY_ZMOVE),
          ztEventType(ztEVT_JOY_BUTTON_DOWN), ztEventType(ztEVT_JOY_BUTTON_UP)})
        win->Bind(ztEventTypeTag<ztJoystickEvent>(type),
                  [&](ztJoystickEvent& e) { events.push_back(e); });

    const struct
    {
        UINT message;
        WPARAM buttons;
        LPARAM position;
        ztEventType type;
        int joystick, state, change, x, y, z;
    } cases[] = {
        // MM_JOY1MOVE, MM_JOY2ZMOVE, MM_JOY2BUTTONDOWN, MM_JOY1BUTTONUP
        {0x3a0, 0x2, MAKELPARAM(1000, 40000), ztEVT_JOY_MOVE, 0, 2, 0, 1000, 40000, 0},
        {0x3a3, 0x0, MAKELPARAM(65535, 0), ztEVT_JOY_ZMOVE, 1, 0, 0, 0, 0, 65535},
        {0x3b6, 0x105, MAKELPARAM(7, 8), ztEVT_JOY_BUTTON_DOWN, 1, 5, 1, 7, 8, 0},
        {0x3b7, 0x800, MAKELPARAM(3, 4), ztEVT_JOY_BUTTON_UP, 0, 0, 8, 3, 4, 0},
    };
    for (const auto& c : cases)
    {
        events.clear();
        ::SendMessageW(hwnd, c.message, c.buttons, c.position);
        ASSERT_EQ(events.size(), 1u) << std::hex << c.message;
        const ztJoystickEvent& e = events[0];
        EXPECT_EQ(e.GetEventType(), c.type);
        EXPECT_EQ(e.GetId(), 9);
        EXPECT_EQ(e.GetJoystick(), c.joystick);
        EXPECT_EQ(e.GetButtonState(), c.state);
        EXPECT_EQ(e.GetButtonChange(), c.change);
        EXPECT_EQ(e.GetPositionX(), c.x);
        EXPECT_EQ(e.GetPositionY(), c.y);
        EXPECT_EQ(e.GetZPosition(), c.z);
    }
}

TEST_F(MiscMessageTest, SettingChangesReachEveryWindowBelowOnce)
{
    int middle = 0, leaf = 0;
    SettingsWatcher* mid = new SettingsWatcher(win, &middle);
    new SettingsWatcher(mid, &leaf);
    ::SendMessageW(hwnd, WM_SETTINGCHANGE, 0, 0);
    EXPECT_EQ(middle, 1);
    EXPECT_EQ(leaf, 1);
}

TEST_F(MiscMessageTest, ColourChangesReachLibraryAndNativeChildrenOnce)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = &CountingProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"ztTestCountingClass";
    ::RegisterClassW(&wc);
    HWND native = ::CreateWindowExW(0, wc.lpszClassName, L"", WS_CHILD, 0, 0, 10, 10, hwnd, nullptr,
                                    wc.hInstance, nullptr);
    ztWindow* wrapped = win->CreateWindowFromHWND(win, native);
    ASSERT_NE(wrapped, nullptr);
    ztWindow* leaf = new ztWindow(win, ztID_ANY);

    int winEvents = 0, leafEvents = 0, wrappedEvents = 0;
    auto counter = [](int& n)
    {
        return [&n](ztSysColourChangedEvent& e)
        {
            ++n;
            e.Skip();
        };
    };
    win->Bind(ztEVT_SYS_COLOUR_CHANGED, counter(winEvents));
    leaf->Bind(ztEVT_SYS_COLOUR_CHANGED, counter(leafEvents));
    wrapped->Bind(ztEVT_SYS_COLOUR_CHANGED, counter(wrappedEvents));
    gs_nativeColourChanges = 0;
    ::SendMessageW(hwnd, WM_SYSCOLORCHANGE, 0, 0);
    EXPECT_EQ(winEvents, 1);
    EXPECT_EQ(leafEvents, 1);
    EXPECT_EQ(wrappedEvents, 1);
    EXPECT_EQ(gs_nativeColourChanges, 1);

    delete wrapped;
    ::UnregisterClassW(wc.lpszClassName, wc.hInstance);
}

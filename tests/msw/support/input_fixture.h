// Real input for the keyboard, mouse and navigation tests: a shown top
// window with a focused child, SendInput helpers, and recorders of the
// events windows receive.
#ifndef ZT_TESTS_MSW_INPUT_FIXTURE_H
#define ZT_TESTS_MSW_INPUT_FIXTURE_H

#include "zt/msw/keyboard.h"
#include "zt/msw/evtloop.h"

#include "window_fixture.h"

#include <vector>

// A plain child window.
class ztInputTestWindow : public ztWindow
{
public:
    ztInputTestWindow(ztWindow* parent, int id, const ztPoint& pos, const ztSize& size,
                      long style = 0)
        : ztWindow(parent, id, pos, size, style)
    {
    }
};

// Records the events of one type a window receives; handled ones stop.
template <typename Event> struct ztEventRecorder
{
    std::vector<Event> events;
    bool handle = false;
    void Watch(ztEvtHandler* w, const ztEventTypeTag<Event>& type)
    {
        w->Bind(type,
                [this](Event& e)
                {
                    events.push_back(e);
                    e.Skip(!handle);
                });
    }
};

class InputTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        top->SetSize(-1, -1, 400, 300);
        ::ShowWindow(top->GetHWND(), SW_SHOW);
        ::SetForegroundWindow(top->GetHWND());
        win = new ztInputTestWindow(top.get(), 7, ztPoint(20, 30), ztSize(150, 100));
        hwnd = win->GetHWND();
        ::SetFocus(hwnd);
        Pump();
        // Nothing held from an earlier test.
        for (WORD vk : {VK_SHIFT, VK_CONTROL, VK_MENU})
            if (::GetAsyncKeyState(vk) < 0)
                Key(vk, false);
        Pump();
    }

    // One key going down or up, as the keyboard would send it.
    static void Key(WORD vk, bool down, bool extended = false)
    {
        INPUT input = {};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = vk;
        input.ki.wScan = static_cast<WORD>(::MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
        input.ki.dwFlags = (down ? 0 : KEYEVENTF_KEYUP) | (extended ? KEYEVENTF_EXTENDEDKEY : 0);
        ::SendInput(1, &input, sizeof(input));
    }
    // Presses and releases a key, with modifier keys held around it.
    static void Type(WORD vk, std::initializer_list<WORD> modifiers, bool extended)
    {
        for (WORD m : modifiers)
            Key(m, true);
        Key(vk, true, extended);
        Key(vk, false, extended);
        for (WORD m : modifiers)
            Key(m, false);
    }
    // Types a key and delivers what the system queued.
    static void Press(WORD vk, std::initializer_list<WORD> modifiers = {}, bool extended = false)
    {
        Type(vk, modifiers, extended);
        Pump();
    }
    // Delivers the queued messages as the main loop does, pre-processing
    // (navigation, accelerators, the keyboard hook) included.
    static void LoopPump()
    {
        ztGUIEventLoop loop;
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            loop.ProcessMessage(&msg);
    }
    // Types a key and delivers it through the main loop.
    static void LoopPress(WORD vk, std::initializer_list<WORD> modifiers = {},
                          bool extended = false)
    {
        Type(vk, modifiers, extended);
        LoopPump();
    }

    ztInputTestWindow* win = nullptr;
    HWND hwnd = nullptr;
};

#endif // ZT_TESTS_MSW_INPUT_FIXTURE_H

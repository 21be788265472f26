// Native controls on a real top-level test window, with a recorder on the
// parent that sees every command event the controls send up to it.
#ifndef ZT_TESTS_MSW_CONTROL_FIXTURE_H
#define ZT_TESTS_MSW_CONTROL_FIXTURE_H

#include "zt/control.h"

#include "window_fixture.h"

#include <string>
#include <vector>

// What one event looked like when it reached the parent.
struct ReceivedCommand
{
    ztEventType type;
    int id;
    int intValue;
    long extraLong;
    ztString string;
    void* clientData;
    ztClientData* clientObject;
    ztObject* object;
};

// Types text as the keyboard would, one Unicode key press per character,
// into the window that has the focus.
inline void Type(const std::wstring& text)
{
    std::vector<INPUT> inputs;
    for (wchar_t ch : text)
    {
        INPUT down = {};
        down.type = INPUT_KEYBOARD;
        down.ki.wScan = ch;
        down.ki.dwFlags = KEYEVENTF_UNICODE;
        INPUT up = down;
        up.ki.dwFlags |= KEYEVENTF_KEYUP;
        inputs.push_back(down);
        inputs.push_back(up);
    }
    ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// Pumps messages until the condition holds (or a bounded number of rounds
// has passed, so a lost input cannot hang the test).
template <typename Condition> bool PumpUntil(Condition condition)
{
    for (int round = 0; round < 200 && !condition(); ++round)
    {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return condition();
}
class ControlTest : public WindowTest
{
protected:
    void SetUp() override;

    // Sends the parent what a native control sends it on a notification.
    LRESULT Command(ztWindow* control, WORD code)
    {
        return ::SendMessageW(top->GetHWND(), WM_COMMAND,
                              MAKEWPARAM(static_cast<WORD>(control->GetId()), code),
                              reinterpret_cast<LPARAM>(control->GetHWND()));
    }

    // The events of one type, in order.
    std::vector<ReceivedCommand> Of(ztEventType type) const
    {
        std::vector<ReceivedCommand> found;
        for (const ReceivedCommand& r : received)
        {
            if (r.type == type)
                found.push_back(r);
        }
        return found;
    }

    static LONG_PTR StyleOf(const ztWindow* win)
    {
        return ::GetWindowLongPtrW(win->GetHWND(), GWL_STYLE);
    }
    static LONG_PTR ExStyleOf(const ztWindow* win)
    {
        return ::GetWindowLongPtrW(win->GetHWND(), GWL_EXSTYLE);
    }
    // The native class name, upper-cased (the system keeps its own case).
    static std::wstring ClassOf(const ztWindow* win)
    {
        wchar_t name[64] = {};
        ::GetClassNameW(win->GetHWND(), name, 64);
        ::CharUpperW(name);
        return name;
    }
    static std::wstring TextOf(HWND hwnd)
    {
        wchar_t text[256] = {};
        ::GetWindowTextW(hwnd, text, 256);
        return text;
    }

    // The window typed into must be in front and focused.
    void Focus(HWND hwnd)
    {
        ::ShowWindow(top->GetHWND(), SW_SHOW);
        ::SetForegroundWindow(top->GetHWND());
        ::SetActiveWindow(top->GetHWND());
        ::SetFocus(hwnd);
        Pump();
    }
    void Focus(ztWindow* win) { Focus(win->GetHWND()); }

    std::vector<ReceivedCommand> received;
};

#endif // ZT_TESTS_MSW_CONTROL_FIXTURE_H

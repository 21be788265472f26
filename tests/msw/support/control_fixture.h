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

    std::vector<ReceivedCommand> received;
};

#endif // ZT_TESTS_MSW_CONTROL_FIXTURE_H

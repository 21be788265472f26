// A queued event delivered by the loop, against a raw Win32 posted message
// taken by GetMessageW and dispatched to a window procedure.
#include "zt/app.h"
#include "zt/evtloop.h"
#include "zt/init.h"

#include <windows.h>
#include "zt/msw/winundef.h"
#include "support/bench_timing.h"

#include <cstdio>

namespace
{
using ztBench::Seconds;
const int kRoundTrips = 200000;

// Each delivered event queues the next one, until the count is reached.
class Relay : public ztEvtHandler
{
public:
    int received = 0;
    // Has to be set before the first event is delivered, as the last delivery calls Exit through
    // it.
    ztEventLoopBase* loop = nullptr;

    bool ProcessEvent(ztEvent& event) override
    {
        if (event.GetEventType() != ztEVT_IDLE)
            return false;
        // The first event comes from ZtRoundTrip and 199999 more from here, so delivery 200000
        // queues nothing and ends the loop.
        if (++received < kRoundTrips)
            QueueEvent(new ztIdleEvent);
        else
            loop->Exit(0);
        return true;
    }
};

double ZtRoundTrip()
{
    Relay relay;
    ztEventLoop loop;
    relay.loop = &loop;
    double start = Seconds();
    relay.QueueEvent(new ztIdleEvent);
    loop.Run();
    return (Seconds() - start) * 1e9 / relay.received;
}

int s_rawReceived = 0;

LRESULT CALLBACK RawProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_USER + 1)
    {
        // PostQuitMessage makes GetMessageW return 0, which ends the loop in RawRoundTrip after
        // the same 200000 deliveries.
        if (++s_rawReceived < kRoundTrips)
            ::PostMessageW(hwnd, WM_USER + 1, 0, 0);
        else
            ::PostQuitMessage(0);
        return 0;
    }
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

double RawRoundTrip()
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = RawProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"ztBenchRaw";
    ::RegisterClassW(&wc);
    // HWND_MESSAGE makes a message-only window, which is not shown and gets no broadcast messages
    // that would add to the timing.
    HWND hwnd = ::CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  wc.hInstance, nullptr);
    double start = Seconds();
    ::PostMessageW(hwnd, WM_USER + 1, 0, 0);
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0)
    {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    // Read before DestroyWindow, so neither creating nor destroying the window is counted.
    double ns = (Seconds() - start) * 1e9 / s_rawReceived;
    ::DestroyWindow(hwnd);
    return ns;
}
} // namespace

int main()
{
    if (!ztInitialize())
        return 1;
    // The raw loop takes its own WM_QUIT off the thread's queue, so none is left over to end the
    // zt loop early.
    double ref = RawRoundTrip();
    double zt = ZtRoundTrip();
    std::printf("queue_event_round_trip: zt=%.1fns ref=%.1fns ratio=%.2f\n", zt, ref, zt / ref);
    ztUninitialize();
    return 0;
}

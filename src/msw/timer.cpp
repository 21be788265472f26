#include "msw/timer.h"

#include "zt/hashmap.h"
#include "zt/log.h"
#include "zt/module.h"
#include "zt/msw/evtloop.h"
#include "msw/mswmodule.h"

#include <exception>

namespace
{
// Native timer ids of running timers. An id is free again once its timer
// has stopped.
typedef ztHashMap<UINT_PTR, ztMSWTimerImpl*> ztTimerMap;

ztTimerMap& TimerMap()
{
    static ztTimerMap map;
    return map;
}

UINT_PTR s_lastTimerId = 0;

// Moves on from the last id only while that is 0 or taken: the first timer gets 1, a second one
// running beside it 2. 0 is never given out, because m_id uses it for "no timer".
UINT_PTR AllocateTimerId(ztMSWTimerImpl* impl)
{
    auto& map = TimerMap();
    while (s_lastTimerId == 0 || map.count(s_lastTimerId))
        ++s_lastTimerId;
    map[s_lastTimerId] = impl;
    return s_lastTimerId;
}

const wchar_t kTimerClassName[] = L"ztTimerHiddenWindow";

LRESULT CALLBACK TimerWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_TIMER)
        return ::DefWindowProcW(hwnd, message, wParam, lParam);

    auto& map = TimerMap();
    auto it = map.find(wParam);
    // KillTimer does not remove a WM_TIMER already queued, so the id of a stopped timer can still
    // arrive here.
    if (it != map.end())
    {
        // Nothing may unwind through the system's frames: the exception
        // continues once DispatchMessageW has returned.
        try
        {
            // The handler may start or stop timers and so change the map: the iterator must not be
            // used after this call.
            it->second->OnFired();
        }
        catch (...)
        {
            ztMSWEventLoopBase::MSWStoreException(std::current_exception());
        }
    }
    return 0;
}
} // namespace

// Owns the hidden window that receives the timer messages.
class ztTimerHiddenWindowModule : public ztModule
{
public:
    bool OnInit() override { return true; }
    void OnExit() override
    {
        // The window goes first, since a class that still has a window cannot be unregistered.
        if (ms_hwnd)
        {
            ::DestroyWindow(ms_hwnd);
            ms_hwnd = nullptr;
        }
        if (ms_className)
        {
            ::UnregisterClassW(ms_className, ztMSWGetLibraryModule());
            ms_className = nullptr;
        }
    }

    static HWND GetHWND();

private:
    static HWND ms_hwnd;
    static const wchar_t* ms_className;

    ztDECLARE_DYNAMIC_CLASS(ztTimerHiddenWindowModule);
};

ztIMPLEMENT_DYNAMIC_CLASS(ztTimerHiddenWindowModule, ztModule)

HWND ztTimerHiddenWindowModule::ms_hwnd = nullptr;
const wchar_t* ztTimerHiddenWindowModule::ms_className = nullptr;

HWND ztTimerHiddenWindowModule::GetHWND()
{
    if (ms_hwnd)
        return ms_hwnd;

    HINSTANCE instance = ztMSWGetLibraryModule();
    if (!ms_className)
    {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = TimerWndProc;
        wc.hInstance = instance;
        wc.lpszClassName = kTimerClassName;
        if (!::RegisterClassW(&wc) && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
            return nullptr;
        ms_className = kTimerClassName;
    }
    ms_hwnd = ::CreateWindowExW(0, kTimerClassName, L"", 0, 0, 0, 0, 0, nullptr, nullptr, instance,
                                nullptr);
    return ms_hwnd;
}

// Stopping takes the pointer out of the map; otherwise a later WM_TIMER would call a destroyed
// object.
ztMSWTimerImpl::~ztMSWTimerImpl()
{
    if (IsRunning())
        Stop();
}

bool ztMSWTimerImpl::Start(int milliseconds, bool oneShot)
{
    if (!ztTimerImpl::Start(milliseconds, oneShot))
        return false;

    HWND hwnd = ztTimerHiddenWindowModule::GetHWND();
    UINT_PTR id = AllocateTimerId(this);
    if (!hwnd || !::SetTimer(hwnd, id, static_cast<UINT>(m_milli), nullptr))
    {
        // A timer that did not start must not stay registered as running.
        TimerMap().erase(id);
        ztLogSysError(L"Couldn't create a timer");
        return false;
    }
    m_id = id;
    return true;
}

// May be called twice: the second call finds m_id at 0 and returns.
void ztMSWTimerImpl::Stop()
{
    if (!m_id)
        return;
    HWND hwnd = ztTimerHiddenWindowModule::GetHWND();
    if (hwnd)
        ::KillTimer(hwnd, m_id);
    TimerMap().erase(m_id);
    m_id = 0;
}

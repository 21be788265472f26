// The Win32 message pump: waiting, dispatching, pre-processing and the
// selective yield.
#include "zt/msw/evtloop.h"
#include "zt/window.h"

#include "zt/app.h"
#include "zt/log.h"
#include "msw/mswmodule.h"

#include <windows.h>
#include "zt/msw/winundef.h"

ztWindow* ztGUIEventLoop::ms_winCritical = nullptr;
ztGUIEventLoop::PreProcessHook ztGUIEventLoop::ms_preProcessHook = nullptr;

namespace
{
std::exception_ptr s_storedException;

// Event categories of native messages while yielding. Messages not listed
// below WM_USER are user-interface messages; from WM_USER on they are
// always delivered.
struct MessageCategoryRange
{
    UINT first;
    UINT last;
    int category;
};

constexpr MessageCategoryRange kMessageCategories[] = {
    {WM_NCMOUSEMOVE, WM_NCMBUTTONDBLCLK, ztEVT_CATEGORY_USER_INPUT},
    {WM_NCXBUTTONDOWN, WM_NCXBUTTONDBLCLK, ztEVT_CATEGORY_USER_INPUT},
    {WM_NCMOUSEHOVER, WM_NCMOUSEHOVER, ztEVT_CATEGORY_USER_INPUT},
    {WM_NCMOUSELEAVE, WM_NCMOUSELEAVE, ztEVT_CATEGORY_USER_INPUT},
    {WM_KEYFIRST, WM_KEYLAST, ztEVT_CATEGORY_USER_INPUT}, // includes WM_UNICHAR
    {WM_HOTKEY, WM_HOTKEY, ztEVT_CATEGORY_USER_INPUT},
    {WM_IME_STARTCOMPOSITION, WM_IME_KEYLAST, ztEVT_CATEGORY_USER_INPUT},
    {WM_IME_SETCONTEXT, WM_IME_KEYUP, ztEVT_CATEGORY_USER_INPUT},
    {WM_COMMAND, WM_COMMAND, ztEVT_CATEGORY_USER_INPUT},
    {WM_SYSCOMMAND, WM_SYSCOMMAND, ztEVT_CATEGORY_USER_INPUT},
    {WM_MOUSEFIRST, WM_MOUSELAST, ztEVT_CATEGORY_USER_INPUT}, // includes the wheels
    {WM_MOUSEHOVER, WM_MOUSEHOVER, ztEVT_CATEGORY_USER_INPUT},
    {WM_MOUSELEAVE, WM_MOUSELEAVE, ztEVT_CATEGORY_USER_INPUT},
    {WM_CUT, WM_UNDO, ztEVT_CATEGORY_USER_INPUT}, // cut, copy, paste, clear, undo
    {WM_TIMER, WM_TIMER, ztEVT_CATEGORY_TIMER},
};

// 0 means "always delivered".
int MessageCategory(UINT message)
{
    if (message >= WM_USER)
        return 0;
    for (const MessageCategoryRange& range : kMessageCategories)
    {
        if (message >= range.first && message <= range.last)
            return range.category;
    }
    return ztEVT_CATEGORY_UI;
}

bool IsChildWindow(HWND hwnd)
{
    return (::GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_CHILD) != 0;
}
} // namespace

struct ztGUIEventLoop::SetAsideMessage
{
    MSG msg;
};

// ---------------------------------------------------------------------------
// ztMSWEventLoopBase

ztMSWEventLoopBase::ztMSWEventLoopBase() {}

bool ztMSWEventLoopBase::Pending() const
{
    MSG msg;
    return ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE) != 0;
}

void ztMSWEventLoopBase::WakeUp()
{
    // One wake-up message is enough: do not add another while one waits.
    MSG msg;
    if (::PeekMessageW(&msg, reinterpret_cast<HWND>(-1), WM_NULL, WM_NULL, PM_NOREMOVE))
        return;
    ::PostMessageW(nullptr, WM_NULL, 0, 0);
}

void ztMSWEventLoopBase::MSWStoreException(std::exception_ptr exception)
{
    // Only the first one is kept: later ones happened while unwinding it.
    if (!s_storedException)
        s_storedException = exception;
}

void ztMSWEventLoopBase::MSWRethrowStoredException()
{
    if (!s_storedException)
        return;
    std::exception_ptr exception = s_storedException;
    s_storedException = nullptr;
    std::rethrow_exception(exception);
}

bool ztMSWEventLoopBase::GetNextMessage(tagMSG* msg)
{
    BOOL rc = ::GetMessageW(msg, nullptr, 0, 0);
    if (rc == -1)
    {
        ztLogSysError(L"GetMessage failed");
        return false;
    }
    return rc != 0;
}

int ztMSWEventLoopBase::GetNextMessageTimeout(tagMSG* msg, unsigned long timeout)
{
    if (!::PeekMessageW(msg, nullptr, 0, 0, PM_REMOVE))
    {
        DWORD rc = ::MsgWaitForMultipleObjects(0, nullptr, FALSE, timeout, QS_ALLINPUT);
        if (rc != WAIT_OBJECT_0)
            return -1;
        // The wait may have ended for a sent message, already handled.
        if (!::PeekMessageW(msg, nullptr, 0, 0, PM_REMOVE))
            return -1;
    }
    return msg->message == WM_QUIT ? 0 : 1;
}

// ---------------------------------------------------------------------------
// ztGUIEventLoop

ztGUIEventLoop::ztGUIEventLoop() {}
ztGUIEventLoop::~ztGUIEventLoop() {}

bool ztGUIEventLoop::Dispatch()
{
    MSG msg;
    if (!GetNextMessage(&msg))
        return false;
    ProcessMessage(&msg);
    return true;
}

int ztGUIEventLoop::DispatchTimeout(unsigned long timeout)
{
    MSG msg;
    int rc = GetNextMessageTimeout(&msg, timeout);
    if (rc != 1)
        return rc;
    ProcessMessage(&msg);
    return 1;
}

bool ztGUIEventLoop::ProcessMessage(tagMSG* msg)
{
    if (!PreProcessMessage(msg))
    {
        ::TranslateMessage(msg);
        ::DispatchMessageW(msg);
    }
    // Back in the library's own frames: an exception a handler threw
    // inside a window procedure continues from here.
    MSWRethrowStoredException();
    return true;
}

bool ztGUIEventLoop::PreProcessMessage(tagMSG* msg)
{
    if (ms_preProcessHook)
    {
        int rc = ms_preProcessHook(msg);
        if (rc >= 0)
            return rc != 0;
    }

    HWND hwnd = msg->hwnd;
    while (hwnd && !ztMSWIsLibraryWindow(hwnd) && IsChildWindow(hwnd))
        hwnd = ::GetParent(hwnd);
    if (!hwnd || ztMSWIsLibraryWindow(hwnd))
        return false;

    // A native modeless dialog: let keyboard navigation work in it.
    return ::IsDialogMessageW(hwnd, msg) != 0;
}

bool ztGUIEventLoop::IsChildOfCriticalWindow(ztWindow* win)
{
    // The critical window itself or any window inside it.
    for (; win; win = win->GetParent())
    {
        if (win == ms_winCritical)
            return true;
    }
    return false;
}

bool ztGUIEventLoop::YieldFor(long eventsToProcess)
{
    // Flushing the log could show a dialog, which would yield again.
    struct YieldScope
    {
        ztGUIEventLoop& loop;
        bool wasInside;
        long previousCategories;
        YieldScope(ztGUIEventLoop& l, long categories)
            : loop(l), wasInside(l.m_isInsideYield),
              previousCategories(l.m_eventsToProcessInsideYield)
        {
            ztLog::Suspend();
            loop.m_isInsideYield = true;
            loop.m_eventsToProcessInsideYield = categories;
        }
        ~YieldScope()
        {
            loop.m_isInsideYield = wasInside;
            loop.m_eventsToProcessInsideYield = previousCategories;
            ztLog::Resume();
        }
    } scope(*this, eventsToProcess);

    ztAppConsoleBase* app = ztAppConsoleBase::GetInstance();
    int paintsInARow = 0;
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE) && msg.message != WM_QUIT)
    {
        // Paint messages come back until the window is painted: a yield that
        // may not paint stops after a run of them so that it ends.
        if (msg.message == WM_PAINT && !(eventsToProcess & ztEVT_CATEGORY_UI))
        {
            if (++paintsInARow > 10)
                break;
        }
        else
        {
            paintsInARow = 0;
        }

        int category = MessageCategory(msg.message);
        if (category == 0 || (eventsToProcess & category))
        {
            if (!(app ? app->Dispatch() : Dispatch()))
                break;
        }
        else
        {
            ::GetMessageW(&msg, nullptr, 0, 0);
            m_setAside.push_back(SetAsideMessage{msg});
        }
    }

    if (app)
        app->ProcessPendingEvents();

    // Give the set-aside messages back, to the window they were meant for;
    // only messages without a window go to the thread queue.
    for (const SetAsideMessage& item : m_setAside)
    {
        const MSG& m = item.msg;
        if (m.hwnd)
            ::PostMessageW(m.hwnd, m.message, m.wParam, m.lParam);
        else
            ::PostThreadMessageW(::GetCurrentThreadId(), m.message, m.wParam, m.lParam);
    }
    m_setAside.clear();
    return true;
}

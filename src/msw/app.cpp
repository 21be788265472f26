// The Win32 GUI application.
#include "zt/msw/app.h"

#include "zt/evtloop.h"
#include "zt/keycode.h"

#include <windows.h>
#include "zt/msw/winundef.h"
#include <commctrl.h>
#include <ole2.h>

#include <exception>

int ztApp::m_nCmdShow = SW_SHOWNORMAL;

ztApp::ztApp() : m_printMode(1), m_oleInitialized(false) {}

ztApp::~ztApp() {}

bool ztApp::Initialize(int& argc_, wchar_t** argv_)
{
    if (!ztAppBase::Initialize(argc_, argv_))
        return false;

    ::InitCommonControls();
    ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    // S_FALSE means OLE was already initialised on this thread: it still
    // needs its matching OleUninitialize.
    HRESULT hr = ::OleInitialize(nullptr);
    m_oleInitialized = SUCCEEDED(hr);
    // Char-hook events (Escape closing a dialog, among others) come from it.
    ztSetKeyboardHook(true);
    return true;
}

void ztApp::CleanUp()
{
    ztAppBase::CleanUp();
    ztSetKeyboardHook(false);
    if (m_oleInitialized)
    {
        ::OleUninitialize();
        m_oleInitialized = false;
    }
}

void ztApp::WakeUpIdle()
{
    // Without a top window (none exists yet, or it is gone) the loop must
    // still wake up: its own thread message does that.
    HWND hwnd = static_cast<HWND>(MSWGetTopWindowHandle());
    if (!hwnd)
    {
        ztAppBase::WakeUpIdle();
        return;
    }

    // One WM_NULL at a time: post only when none is waiting for the window.
    MSG msg;
    if (!::PeekMessageW(&msg, hwnd, 0, 1, PM_NOREMOVE) ||
        ::PeekMessageW(&msg, hwnd, 1, 1, PM_NOREMOVE))
    {
        ::PostMessageW(hwnd, WM_NULL, 0, 0);
    }
}

void* ztApp::MSWGetTopWindowHandle() const
{
    // The native handle of the top window comes from the window layer,
    // which overrides this once windows exist.
    return nullptr;
}

bool ztApp::OnExceptionInMainLoop()
{
    int choice = ::MessageBoxW(
        nullptr,
        L"An unhandled exception occurred. Press \"Abort\" to terminate the program,\r\n\"Retry\" "
        L"to exit the program normally and \"Ignore\" to try to continue.",
        L"Unhandled exception", MB_ABORTRETRYIGNORE | MB_ICONERROR | MB_TASKMODAL);
    switch (choice)
    {
    case IDABORT:
        throw;
    case IDIGNORE:
        return true;
    case IDRETRY:
    default:
        return false;
    }
}

// The Win32 entry function and the program's instance handle.
#include "zt/msw/init.h"

#include "zt/app.h"
#include "zt/init.h"
#include "private/platform.h"

#include <windows.h>
#include "zt/msw/winundef.h"
#include <shellapi.h>

#include <vector>

namespace
{
HINSTANCE s_instance = nullptr;

// The program's arguments, kept for its lifetime as the entry function
// hands them out.
std::vector<std::wstring> s_args;
std::vector<wchar_t*> s_argPointers;

void MakeProcessDpiAware()
{
    HMODULE user32 = ::LoadLibraryW(L"user32.dll");
    if (!user32)
        return;
    typedef BOOL(WINAPI * SetProcessDPIAwareFn)();
    auto fn = reinterpret_cast<SetProcessDPIAwareFn>(
        reinterpret_cast<void*>(::GetProcAddress(user32, "SetProcessDPIAware")));
    if (fn)
        fn();
}

// The common start of the Win32 entry: remembers the instance and splits the
// command line the Windows way.
bool EntryStartCommon(HINSTANCE hInstance, int nCmdShow, int& argc)
{
    s_instance = hInstance;
    ztApp::m_nCmdShow = nCmdShow;

    s_args.clear();
    s_argPointers.clear();
    int count = 0;
    LPWSTR* split = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (split)
    {
        for (int i = 0; i < count; ++i)
            s_args.push_back(split[i]);
        ::LocalFree(split);
    }
    for (std::wstring& arg : s_args)
        s_argPointers.push_back(&arg[0]);
    s_argPointers.push_back(nullptr);
    argc = static_cast<int>(s_args.size());
    return true;
}
} // namespace

void ztPlatformInitInstance()
{
    if (!s_instance)
        s_instance = ::GetModuleHandleW(nullptr);
}

HINSTANCE__* ztGetInstance()
{
    return s_instance;
}

void ztSetInstance(HINSTANCE__* hInstance)
{
    s_instance = hInstance;
}

int ztEntry(HINSTANCE__* hInstance, HINSTANCE__* hPrevInstance, char* cmdLine, int nCmdShow)
{
    ztUnusedVar(hPrevInstance);
    ztUnusedVar(cmdLine);
    MakeProcessDpiAware();

    int argc = 0;
    EntryStartCommon(hInstance, nCmdShow, argc);
    int rc = ztEntry(argc, s_argPointers.data());
    s_args.clear();
    s_argPointers.clear();
    return rc;
}

bool ztEntryStart(HINSTANCE__* hInstance, HINSTANCE__* hPrevInstance, char* cmdLine, int nCmdShow)
{
    ztUnusedVar(hPrevInstance);
    ztUnusedVar(cmdLine);
    int argc = 0;
    EntryStartCommon(hInstance, nCmdShow, argc);
    return ztEntryStart(argc, s_argPointers.data());
}

/*
 * Thin wrappers over the Win32 tick count, key state, debugger output, message box and standard
 * error handle, keeping no state between calls.
 */
#include "private/platform.h"

#include <windows.h>

ztLongLong ztGetMonotonicMillis()
{
    return (ztLongLong)GetTickCount64();
}

bool ztIsHelpKeyDown()
{
    return (GetKeyState(VK_F1) & 0x8000) != 0;
}

void ztPlatformDebugOutput(const wchar_t* text)
{
    ::OutputDebugStringW(text);
}

void ztPlatformMessageBox(const wchar_t* title, const wchar_t* text, ztPlatformIcon icon)
{
    UINT style = MB_OK;
    switch (icon)
    {
    case ztPlatformIcon::Error:
        style |= MB_ICONERROR;
        break;
    case ztPlatformIcon::Warning:
        style |= MB_ICONWARNING;
        break;
    case ztPlatformIcon::Information:
        style |= MB_ICONINFORMATION;
        break;
    }
    ::MessageBoxW(nullptr, text, title, style);
}

bool ztPlatformHasStderr()
{
    HANDLE h = ::GetStdHandle(STD_ERROR_HANDLE);
    // A process without a console can have a null handle here, and a handle of unknown type is not
    // counted either.
    return h != nullptr && h != INVALID_HANDLE_VALUE && ::GetFileType(h) != FILE_TYPE_UNKNOWN;
}

// System error codes and their text, and the safe message box.
#include "zt/log.h"

#include "private/platform.h"

#include <windows.h>
#include "zt/msw/winundef.h"

#include <cwchar>
#include <cwctype>

namespace
{
// The text of the last system error is handed out from one buffer, rewritten
// by each call (the library is single-threaded).
wchar_t s_sysErrorText[1024];
} // namespace

unsigned long ztSysErrorCode()
{
    return ::GetLastError();
}

const wchar_t* ztSysErrorMsg(unsigned long code)
{
    if (code == 0)
        code = ::GetLastError();

    DWORD len =
        ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                         MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), s_sysErrorText, 1024, nullptr);
    if (len == 0)
    {
        std::swprintf(s_sysErrorText, 1024, L"unknown error %lx", code);
        return s_sysErrorText;
    }

    if (len > 1023)
        len = 1023;
    s_sysErrorText[len] = L'\0';
    s_sysErrorText[0] = static_cast<wchar_t>(std::towlower(s_sysErrorText[0]));

    // Cut the final carriage return and line feed. A text of fewer than two
    // characters has no second-to-last character to look at.
    if (len >= 2 && s_sysErrorText[len - 2] == L'\r')
        s_sysErrorText[len - 2] = L'\0';
    return s_sysErrorText;
}

void ztSafeShowMessage(const ztString& title, const ztString& text)
{
    ::MessageBoxW(nullptr, text.c_str(), title.c_str(), MB_OK | MB_ICONSTOP);
}

// The few Win32 services the platform-independent code needs, behind plain
// functions defined in src/msw.
#ifndef ZT_PRIVATE_PLATFORM_H
#define ZT_PRIVATE_PLATFORM_H

enum class ztPlatformIcon
{
    Error,
    Warning,
    Information
};

// The debugger output (OutputDebugStringW).
void ztPlatformDebugOutput(const wchar_t* text);

// A message box without owner window; blocks until it is closed.
void ztPlatformMessageBox(const wchar_t* title, const wchar_t* text, ztPlatformIcon icon);

// Whether the process has a usable standard error handle (a console or a
// redirection); a GUI program started from the shell has none.
bool ztPlatformHasStderr();

// Sets the program's instance handle to the executable's unless one is set.
void ztPlatformInitInstance();

#endif // ZT_PRIVATE_PLATFORM_H

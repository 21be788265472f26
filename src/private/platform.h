// The few services of the operating system that platform-independent code
// needs, implemented in src/msw.
#ifndef ZT_PRIVATE_PLATFORM_H
#define ZT_PRIVATE_PLATFORM_H

#include "zt/defs.h"

// Milliseconds since an arbitrary start; never goes back, whatever happens
// to the wall clock.
ztLongLong ztGetMonotonicMillis();

// Whether the help key (F1) is held down right now.
bool ztIsHelpKeyDown();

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

#endif // ZT_PRIVATE_PLATFORM_H

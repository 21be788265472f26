// The library's own module handle and the windows whose class it registered.
#ifndef ZT_MSW_MSWMODULE_H
#define ZT_MSW_MSWMODULE_H

#include <windows.h>
#include "zt/msw/winundef.h"

// zt.dll itself (not the program's instance).
HMODULE ztMSWGetLibraryModule();

// Whether the window's class was registered by zt.dll.
bool ztMSWIsLibraryWindow(HWND hwnd);

#endif // ZT_MSW_MSWMODULE_H

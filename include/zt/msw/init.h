// The Win32 entry function and the program's instance handle.
#ifndef ZT_MSW_INIT_H
#define ZT_MSW_INIT_H

#include "zt/defs.h"

struct HINSTANCE__;

ZTDLLIMPEXP int ztEntry(HINSTANCE__* hInstance, HINSTANCE__* hPrevInstance, char* cmdLine,
                        int nCmdShow);
ZTDLLIMPEXP bool ztEntryStart(HINSTANCE__* hInstance, HINSTANCE__* hPrevInstance, char* cmdLine,
                              int nCmdShow);

ZTDLLIMPEXP HINSTANCE__* ztGetInstance();
ZTDLLIMPEXP void ztSetInstance(HINSTANCE__* hInstance);

#endif // ZT_MSW_INIT_H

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

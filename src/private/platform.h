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

#endif // ZT_PRIVATE_PLATFORM_H

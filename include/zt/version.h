// The library's version. The build reads the numbers from this file.
#ifndef ZT_VERSION_H
#define ZT_VERSION_H

#include "zt/dlimpexp.h"

#define ztMAJOR_VERSION 0
#define ztMINOR_VERSION 1
#define ztRELEASE_NUMBER 0

#define ztVERSION_STRINGIZE2(x) #x
#define ztVERSION_STRINGIZE(x) ztVERSION_STRINGIZE2(x)
#define ztVERSION_NUMBER_STRING                                                                    \
    ztVERSION_STRINGIZE(ztMAJOR_VERSION) "." ztVERSION_STRINGIZE(                                 \
        ztMINOR_VERSION) "." ztVERSION_STRINGIZE(ztRELEASE_NUMBER)
#define ztVERSION_STRING L"zt " ztVERSION_NUMBER_STRING

// True when the headers in use are at least the given version.
#define ztCHECK_VERSION(major, minor, release)                                                     \
    (ztMAJOR_VERSION > (major) ||                                                                  \
     (ztMAJOR_VERSION == (major) &&                                                                \
      (ztMINOR_VERSION > (minor) ||                                                                \
       (ztMINOR_VERSION == (minor) && ztRELEASE_NUMBER >= (release)))))

// The version of the zt.dll actually loaded, which may be newer than the
// headers an application was compiled with: "zt 0.1.0".
ZTDLLIMPEXP const wchar_t* ztGetLibraryVersionString();

// The loaded library's version numbers; any pointer may be null.
ZTDLLIMPEXP void ztGetLibraryVersion(int* major, int* minor, int* release);

#endif // ZT_VERSION_H

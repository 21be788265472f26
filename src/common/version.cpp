/*
 * Reports the library version, as one string or as separate numbers taken from build-time macros.
 */
#include "zt/version.h"

const wchar_t* ztGetLibraryVersionString()
{
    return ztVERSION_STRING;
}

void ztGetLibraryVersion(int* major, int* minor, int* release)
{
    // Each output is optional: a null pointer skips that number.
    if (major)
        *major = ztMAJOR_VERSION;
    if (minor)
        *minor = ztMINOR_VERSION;
    if (release)
        *release = ztRELEASE_NUMBER;
}

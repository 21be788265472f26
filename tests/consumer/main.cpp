#include <zt/zt.h>

#include <cstdio>
#include <cwchar>

int main()
{
    int major = 0, minor = 0, release = 0;
    ztGetLibraryVersion(&major, &minor, &release);
    std::printf("%ls\n", ztGetLibraryVersionString());
    return major == ztMAJOR_VERSION && minor == ztMINOR_VERSION && release == ztRELEASE_NUMBER ? 0
                                                                                               : 1;
}

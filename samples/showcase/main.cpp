// The showcase of what zt can do. For now the library is its foundation
// only, so it reports the version of the zt.dll it loaded.
#include <zt/zt.h>

#include <cstdio>

int main()
{
    std::printf("%ls\n", ztGetLibraryVersionString());
    return 0;
}

// The global converters.
#include "zt/strconv.h"

#include <new>

namespace
{

// Each global converter lives in static storage that no destructor ever
// touches: static objects of other modules may still convert while the
// library unloads, after ordinary globals would have been destroyed.
template <typename T, int Tag, typename... Args> T& Immortal(Args... args)
{
    alignas(T) static unsigned char storage[sizeof(T)];
    static T* const instance = new (storage) T(args...);
    return *instance;
}

} // namespace

ztMBConv_win32& ztGet_ztConvLibc()
{
    return Immortal<ztMBConv_win32, 0>();
}

ztMBConvStrictUTF8& ztGet_ztConvUTF8()
{
    return Immortal<ztMBConvStrictUTF8, 0>();
}

ztMBConvUTF7& ztGet_ztConvUTF7()
{
    return Immortal<ztMBConvUTF7, 0>();
}

ztCSConv& ztGet_ztConvLocal()
{
    return Immortal<ztCSConv, 0>(ztFONTENCODING_SYSTEM);
}

ztCSConv& ztGet_ztConvISO8859_1()
{
    return Immortal<ztCSConv, 1>(ztFONTENCODING_ISO8859_1);
}

ztMBConvUTF32LE& ztGet_ztConvUTF32LE()
{
    return Immortal<ztMBConvUTF32LE, 0>();
}

ztMBConvUTF32BE& ztGet_ztConvUTF32BE()
{
    return Immortal<ztMBConvUTF32BE, 0>();
}

ztMBConv* ztConvCurrent = &ztConvLibc;
ztMBConv* ztConvFileName = &ztConvLibc;
ztMBConv* ztConvUI = &ztConvLocal;

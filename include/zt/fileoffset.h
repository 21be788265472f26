// File positions and seek origins, shared by the file classes and the byte
// streams.
#ifndef ZT_FILEOFFSET_H
#define ZT_FILEOFFSET_H

#include "zt/defs.h"

#include <cstdint>

// Positions are 64-bit everywhere, so files beyond 4 GiB need no special API.
typedef std::int64_t ztFileOffset;
constexpr ztFileOffset ztInvalidOffset = -1;

enum ztSeekMode
{
    ztFromStart = 0,
    ztFromCurrent = 1,
    ztFromEnd = 2
};

#endif // ZT_FILEOFFSET_H

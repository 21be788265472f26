// Shared by the DIB reader, the DIB writer and the icon code. Private to the
// library. Every multi-byte field of these formats is little-endian.
#ifndef ZT_SRC_COMMON_IMAGBMP_PRIVATE_H
#define ZT_SRC_COMMON_IMAGBMP_PRIVATE_H

#include "zt/image.h"
#include "zt/palette.h"

#include <cstddef>
#include <cstdint>

class ztInputStream;

// Sizes of the fixed parts of the formats.
enum : std::size_t
{
    ztBMP_FILE_HEADER_SIZE = 14,
    ztBMP_INFO_HEADER_SIZE = 40,
    ztICO_DIR_HEADER_SIZE = 6,
    ztICO_DIR_ENTRY_SIZE = 16
};

inline std::uint16_t ztBmpGet16(const unsigned char* p)
{
    return std::uint16_t(p[0] | (p[1] << 8));
}

inline std::uint32_t ztBmpGet32(const unsigned char* p)
{
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}

inline unsigned char* ztBmpPut16(unsigned char* p, unsigned value)
{
    p[0] = (unsigned char)value;
    p[1] = (unsigned char)(value >> 8);
    return p + 2;
}

inline unsigned char* ztBmpPut32(unsigned char* p, std::uint32_t value)
{
    p[0] = (unsigned char)value;
    p[1] = (unsigned char)(value >> 8);
    p[2] = (unsigned char)(value >> 16);
    p[3] = (unsigned char)(value >> 24);
    return p + 4;
}

// Reduces `image` to at most `maxColours` colours for a paletted BMP,
// giving the palette and the reduced copy. Until the colour quantiser is part
// of the library this logs why it cannot and returns false.
bool ztBmpQuantize(const ztImage& image, int maxColours, ztPalette* palette, ztImage* quantised,
                   bool verbose);

// Whether ztBmpQuantize can work; icons are written with 24 bits until it can.
inline bool ztBmpCanQuantize()
{
    return false;
}

// Moves `count` bytes forward: a relative seek where the stream can seek,
// reading and discarding otherwise. False when the stream ran out or failed.
bool ztBmpSkipForward(ztInputStream& stream, std::uint64_t count);

#endif // ZT_SRC_COMMON_IMAGBMP_PRIVATE_H

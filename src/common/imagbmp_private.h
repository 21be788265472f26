// Shared by the DIB reader, the DIB writer and the icon code. Private to the
// library. Every multi-byte field of these formats is little-endian.
#ifndef ZT_SRC_COMMON_IMAGBMP_PRIVATE_H
#define ZT_SRC_COMMON_IMAGBMP_PRIVATE_H

#include "zt/image.h"
#include "zt/palette.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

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

// Copies `pixels` three-byte pixels swapping the first and third byte
// (BGR to RGB and back), four pixels per step through 32-bit words.
inline void ztBmpSwapRedBlue(const unsigned char* src, unsigned char* dst, size_t pixels)
{
    size_t i = 0;
    for (; i + 4 <= pixels; i += 4, src += 12, dst += 12)
    {
        std::uint32_t w0, w1, w2;
        std::memcpy(&w0, src, 4);
        std::memcpy(&w1, src + 4, 4);
        std::memcpy(&w2, src + 8, 4);
        // Bytes, low first: w0 = B0 G0 R0 B1, w1 = G1 R1 B2 G2, w2 = R2 B3 G3 R3.
        const std::uint32_t d0 =
            ((w0 >> 16) & 0xFF) | (w0 & 0xFF00) | ((w0 & 0xFF) << 16) | (((w1 >> 8) & 0xFF) << 24);
        const std::uint32_t d1 =
            (w1 & 0xFF) | ((w0 >> 24) << 8) | ((w2 & 0xFF) << 16) | (w1 & 0xFF000000u);
        const std::uint32_t d2 =
            ((w1 >> 16) & 0xFF) | ((w2 >> 24) << 8) | (w2 & 0xFF0000) | (((w2 >> 8) & 0xFF) << 24);
        std::memcpy(dst, &d0, 4);
        std::memcpy(dst + 4, &d1, 4);
        std::memcpy(dst + 8, &d2, 4);
    }
    for (; i < pixels; ++i, src += 3, dst += 3)
    {
        const unsigned char b = src[0];
        dst[1] = src[1];
        dst[0] = src[2];
        dst[2] = b;
    }
}

// Rows are moved in blocks of about this many bytes: one call per row
// costs more than the copying.
enum : std::size_t
{
    ztBMP_IO_BLOCK = 128 * 1024
};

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

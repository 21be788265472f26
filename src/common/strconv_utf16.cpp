// UTF-16 and UTF-32 in both byte orders.
#include "zt/strconv.h"

#include "common/utf16.h"

namespace
{

enum class ByteOrder
{
    Little,
    Big
};

// Assembles the value from single bytes, so neither the byte order of the machine nor the
// alignment of p matters. The bytes 0x41, 0x00 give 0x0041 as Little and 0x4100 as Big.
template <ByteOrder Order> uint16_t Read16(const unsigned char* p)
{
    return Order == ByteOrder::Little ? static_cast<uint16_t>(p[0] | (p[1] << 8))
                                      : static_cast<uint16_t>((p[0] << 8) | p[1]);
}

template <ByteOrder Order> void Write16(uint16_t v, char* p)
{
    const char lo = static_cast<char>(v & 0xFF), hi = static_cast<char>(v >> 8);
    p[0] = Order == ByteOrder::Little ? lo : hi;
    p[1] = Order == ByteOrder::Little ? hi : lo;
}

// Each byte is widened to uint32_t before the shift; as a plain int, a byte of 0x80 or more
// shifted by 24 would reach the sign bit.
template <ByteOrder Order> uint32_t Read32(const unsigned char* p)
{
    return Order == ByteOrder::Little
               ? static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                     (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24)
               : (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
                     (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]);
}

template <ByteOrder Order> void Write32(uint32_t v, char* p)
{
    for (int i = 0; i < 4; ++i)
    {
        // The shift picks the byte for position i: 0, 8, 16, 24 for Little and 24, 16, 8, 0 for
        // Big.
        const int shift = Order == ByteOrder::Little ? 8 * i : 8 * (3 - i);
        p[i] = static_cast<char>((v >> shift) & 0xFF);
    }
}

// Gives the source length in bytes. For ztNO_LEN it scans unit by unit and includes the
// terminating unit, so a UTF-16 "A" gives 4. An explicit length that ends in the middle of a unit
// is a failure.
size_t UnitLength(const char* src, size_t srcLen, size_t unit)
{
    if (srcLen == ztNO_LEN)
    {
        size_t len = 0;
        for (;;)
        {
            // A unit ends the string only if all its bytes are zero. Looking at single bytes would
            // stop in the middle of ordinary UTF-16 text.
            bool zero = true;
            for (size_t i = 0; i < unit; ++i)
                zero = zero && src[len + i] == 0;
            len += unit;
            if (zero)
                return len;
        }
    }
    return srcLen % unit ? ztCONV_FAILED : srcLen;
}

template <ByteOrder Order>
size_t UTF16ToWChar(wchar_t* dst, size_t dstLen, const char* src, size_t byteLen)
{
    // Passes on the failure of GetLength, which the callers hand over unchecked as byteLen.
    if (byteLen == ztCONV_FAILED)
        return ztCONV_FAILED;
    const size_t units = byteLen / 2;
    if (dst)
    {
        if (units > dstLen)
            return ztCONV_FAILED;
        const unsigned char* p = reinterpret_cast<const unsigned char*>(src);
        // Units are copied one to one, so surrogate pairs stay pairs and are not checked.
        for (size_t i = 0; i < units; ++i, p += 2)
            dst[i] = static_cast<wchar_t>(Read16<Order>(p));
    }
    return units;
}

template <ByteOrder Order>
size_t WCharToUTF16(char* dst, size_t dstLen, const wchar_t* src, size_t srcLen)
{
    size_t units = srcLen;
    if (units == ztNO_LEN)
    {
        units = 0;
        while (src[units])
            ++units;
        // Counts the terminator, so that it is converted like any other unit.
        ++units;
    }
    // Keeps units * 2 from overflowing or being mistaken for ztCONV_FAILED.
    if (units > ztCONV_FAILED / 2 - 1)
        return ztCONV_FAILED;
    if (dst)
    {
        if (units * 2 > dstLen)
            return ztCONV_FAILED;
        for (size_t i = 0; i < units; ++i)
            Write16<Order>(static_cast<uint16_t>(src[i]), dst + 2 * i);
    }
    return units * 2;
}

template <ByteOrder Order>
size_t UTF32ToWChar(wchar_t* dst, size_t dstLen, const char* src, size_t byteLen)
{
    if (byteLen == ztCONV_FAILED)
        return ztCONV_FAILED;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(src);
    size_t count = 0;
    for (size_t i = 0; i < byteLen; i += 4)
    {
        const uint32_t code = Read32<Order>(p + i);
        if (code > 0x10FFFF)
            return ztCONV_FAILED;
        // Code points from 0x10000 up need a surrogate pair: 0x1F600 becomes 0xD83D, 0xDE00 and
        // counts as 2. The output may therefore be longer than the number of source units.
        const size_t n = code < 0x10000 ? 1 : 2;
        if (dst)
        {
            // Written as a subtraction because count never exceeds dstLen here, while count + n
            // could in principle wrap round.
            if (dstLen - count < n)
                return ztCONV_FAILED;
            ztPrivate::EncodeUTF16(code, dst + count);
        }
        count += n;
    }
    return count;
}

template <ByteOrder Order>
size_t WCharToUTF32(char* dst, size_t dstLen, const wchar_t* src, size_t srcLen)
{
    const bool terminated = srcLen == ztNO_LEN;
    const wchar_t* p = src;
    // A null end marks terminated input, where the loop stops after the NUL and not at a position.
    const wchar_t* const end = terminated ? nullptr : src + srcLen;
    size_t count = 0;
    for (;;)
    {
        if (!terminated && p == end)
            break;
        // Has to be read before DecodeUTF16, which moves p past the character. The NUL is still
        // written and counted before the loop ends.
        const bool nul = terminated && *p == L'\0';
        uint32_t code;
        if (!ztPrivate::DecodeUTF16(p, end, &code))
            return ztCONV_FAILED;
        if (dst)
        {
            if (dstLen - count < 4)
                return ztCONV_FAILED;
            Write32<Order>(code, dst + count);
        }
        // A surrogate pair is one code point, so two wide characters can give just 4 bytes.
        count += 4;
        if (nul)
            break;
    }
    return count;
}

} // namespace

size_t ztMBConvUTF16Base::GetLength(const char* src, size_t srcLen)
{
    return UnitLength(src, srcLen, 2);
}

size_t ztMBConvUTF32Base::GetLength(const char* src, size_t srcLen)
{
    return UnitLength(src, srcLen, 4);
}

// One table of the four classes' conversions, so that each class is one line.
#define ZT_DEFINE_UNICODE_CONV(Class, Bits, Order)                                                 \
    size_t Class::ToWChar(wchar_t* dst, size_t dstLen, const char* src, size_t srcLen) const       \
    {                                                                                              \
        ztCHECK(src, ztCONV_FAILED);                                                               \
        return UTF##Bits##ToWChar<ByteOrder::Order>(dst, dstLen, src, GetLength(src, srcLen));     \
    }                                                                                              \
    size_t Class::FromWChar(char* dst, size_t dstLen, const wchar_t* src, size_t srcLen) const     \
    {                                                                                              \
        ztCHECK(src, ztCONV_FAILED);                                                               \
        return WCharToUTF##Bits<ByteOrder::Order>(dst, dstLen, src, srcLen);                       \
    }

// The byte length goes through GetLength first, so the templates see a resolved length or a
// failure. The wide length is passed as it is, and the WCharTo functions handle ztNO_LEN
// themselves.
ZT_DEFINE_UNICODE_CONV(ztMBConvUTF16LE, 16, Little)
ZT_DEFINE_UNICODE_CONV(ztMBConvUTF16BE, 16, Big)
ZT_DEFINE_UNICODE_CONV(ztMBConvUTF32LE, 32, Little)
ZT_DEFINE_UNICODE_CONV(ztMBConvUTF32BE, 32, Big)

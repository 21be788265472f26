// UTF-16 code units of a code point, shared by the converters.
#ifndef ZT_SRC_COMMON_UTF16_H
#define ZT_SRC_COMMON_UTF16_H

#include <cstddef>
#include <cstdint>

namespace ztPrivate
{

// Writes the code point (at most U+10FFFF) as one unit or a surrogate pair;
// returns the number of units.
inline size_t EncodeUTF16(uint32_t code, wchar_t* out)
{
    if (code < 0x10000)
    {
        out[0] = static_cast<wchar_t>(code);
        return 1;
    }
    out[0] = static_cast<wchar_t>(0xD800 + ((code - 0x10000) >> 10));
    out[1] = static_cast<wchar_t>(0xDC00 + (code & 0x3FF));
    return 2;
}

// Reads one code point; an unpaired surrogate gives its own value and false.
inline bool DecodeUTF16(const wchar_t*& p, const wchar_t* end, uint32_t* code)
{
    const uint32_t c = static_cast<uint16_t>(*p++);
    if (c < 0xD800 || c > 0xDFFF)
    {
        *code = c;
        return true;
    }
    if (c < 0xDC00 && p != end)
    {
        const uint32_t low = static_cast<uint16_t>(*p);
        if (low >= 0xDC00 && low <= 0xDFFF)
        {
            ++p;
            *code = ((c - 0xD800) << 10) + (low - 0xDC00) + 0x10000;
            return true;
        }
    }
    *code = c;
    return false;
}

} // namespace ztPrivate

#endif

// UTF-8 (RFC 3629): the strict converter and the two mappings of invalid
// bytes into characters.
#include "zt/strconv.h"

#include "common/utf16.h"

#include <cstring>

using ztPrivate::EncodeUTF16;

namespace
{

// 1. The lead byte of a valid sequence gives its length: 0 marks a byte that
// cannot start one (80-C1, F5-FF).
constexpr unsigned char UTF8Length(unsigned char c)
{
    return c < 0x80 ? 1 : c < 0xC2 ? 0 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : c < 0xF5 ? 4 : 0;
}

// Decodes one strict sequence at p (no further than end, which may be null
// for a NUL-terminated source). Returns the number of bytes read, or 0 when
// the sequence is invalid.
inline size_t DecodeStrict(const unsigned char* p, const unsigned char* end, uint32_t* code)
{
    const unsigned char c = *p;
    const size_t len = UTF8Length(c);
    if (len == 0)
        return 0;
    if (end && static_cast<size_t>(end - p) < len)
        return 0;
    uint32_t value = c & (0x7F >> len);
    for (size_t i = 1; i < len; ++i)
    {
        // Also stops at the NUL of a terminated source.
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | (p[i] & 0x3F);
    }
    // Overlong three- and four-byte forms and values past U+10FFFF.
    if ((len == 3 && value < 0x800) || (len == 4 && (value < 0x10000 || value > 0x10FFFF)))
        return 0;
    *code = value;
    return len;
}

// Writes one code point (up to U+10FFFF) as UTF-8; returns the byte count.
inline size_t EncodeUTF8(uint32_t code, char* out)
{
    if (code < 0x80)
    {
        out[0] = static_cast<char>(code);
        return 1;
    }
    if (code < 0x800)
    {
        out[0] = static_cast<char>(0xC0 | (code >> 6));
        out[1] = static_cast<char>(0x80 | (code & 0x3F));
        return 2;
    }
    if (code < 0x10000)
    {
        out[0] = static_cast<char>(0xE0 | (code >> 12));
        out[1] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (code & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (code >> 18));
    out[1] = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (code & 0x3F));
    return 4;
}

constexpr size_t UTF8Size(uint32_t code)
{
    return code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
}

// Reads one code point of UTF-16 text; an unpaired surrogate is returned as
// itself (the converters write it as its own three-byte value).
inline uint32_t NextCodePoint(const wchar_t*& p, const wchar_t* end)
{
    const uint32_t c = static_cast<uint16_t>(*p++);
    if (c >= 0xD800 && c < 0xDC00 && p != end)
    {
        const uint32_t low = static_cast<uint16_t>(*p);
        if (low >= 0xDC00 && low < 0xE000)
        {
            ++p;
            return ((c - 0xD800) << 10) + (low - 0xDC00) + 0x10000;
        }
    }
    return c;
}

// The number of ASCII bytes from p on (not beyond limit), tested a word at
// a time.
inline size_t AsciiRunLength(const unsigned char* p, const unsigned char* limit)
{
    const unsigned char* q = p;
    while (static_cast<size_t>(limit - q) >= 8)
    {
        uint64_t word;
        std::memcpy(&word, q, 8);
        if (word & 0x8080808080808080ull)
            break;
        q += 8;
    }
    while (q < limit && *q < 0x80)
        ++q;
    return static_cast<size_t>(q - p);
}

template <bool Write>
size_t StrictToWChar(wchar_t* dst, size_t dstLen, const char* src, size_t srcLen)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(src);
    const bool terminated = srcLen == ztNO_LEN;
    const unsigned char* const end = terminated ? nullptr : p + srcLen;
    size_t out = 0;
    for (;;)
    {
        // ASCII runs are the common case: copy them without decoding.
        if (terminated)
        {
            while (*p && *p < 0x80)
            {
                if (Write)
                {
                    if (out == dstLen)
                        return ztCONV_FAILED;
                    dst[out] = static_cast<wchar_t>(*p);
                }
                ++out;
                ++p;
            }
            if (!*p)
            {
                if (Write)
                {
                    if (out == dstLen)
                        return ztCONV_FAILED;
                    dst[out] = L'\0';
                }
                return out + 1;
            }
        }
        else
        {
            const unsigned char* runEnd = end;
            if (Write && static_cast<size_t>(end - p) > dstLen - out)
                runEnd = p + (dstLen - out);
            const size_t run = AsciiRunLength(p, runEnd);
            if (Write)
            {
                wchar_t* d = dst + out;
                for (size_t i = 0; i < run; ++i)
                    d[i] = static_cast<wchar_t>(p[i]);
            }
            out += run;
            p += run;
            if (p == end)
                return out;
            if (*p < 0x80)
            {
                // The ASCII run stopped at the end of the destination.
                return ztCONV_FAILED;
            }
        }

        uint32_t code;
        const size_t len = DecodeStrict(p, end, &code);
        if (!len)
            return ztCONV_FAILED;
        p += len;
        const size_t units = code < 0x10000 ? 1 : 2;
        if (Write)
        {
            if (dstLen - out < units)
                return ztCONV_FAILED;
            EncodeUTF16(code, dst + out);
        }
        out += units;
    }
}

template <bool Write>
size_t StrictFromWChar(char* dst, size_t dstLen, const wchar_t* src, size_t srcLen)
{
    const bool terminated = srcLen == ztNO_LEN;
    if (terminated)
    {
        srcLen = 0;
        while (src[srcLen])
            ++srcLen;
    }
    const wchar_t* p = src;
    const wchar_t* const end = src + srcLen;
    size_t out = 0;
    while (p != end)
    {
        // ASCII runs are the common case: copy them without encoding, as
        // far as both the source and the destination allow.
        {
            const wchar_t* runEnd = end;
            if (Write && static_cast<size_t>(end - p) > dstLen - out)
                runEnd = p + (dstLen - out);
            const wchar_t* q = p;
            if (Write)
            {
                char* d = dst + out;
                while (q != runEnd && static_cast<uint16_t>(*q) < 0x80)
                    *d++ = static_cast<char>(*q++);
            }
            else
            {
                while (q != runEnd && static_cast<uint16_t>(*q) < 0x80)
                    ++q;
            }
            out += static_cast<size_t>(q - p);
            p = q;
            if (p == end)
                break;
        }
        const uint32_t code = NextCodePoint(p, end);
        const size_t len = UTF8Size(code);
        if (Write)
        {
            // Also reached when an ASCII run filled the destination.
            if (dstLen - out < len)
                return ztCONV_FAILED;
            EncodeUTF8(code, dst + out);
        }
        out += len;
    }
    if (terminated)
    {
        if (Write)
        {
            if (out == dstLen)
                return ztCONV_FAILED;
            dst[out] = '\0';
        }
        ++out;
    }
    return out;
}

} // namespace

size_t ztMBConvStrictUTF8::ToWChar(wchar_t* dst, size_t dstLen, const char* src,
                                   size_t srcLen) const
{
    ztCHECK(src, ztCONV_FAILED);
    return dst ? StrictToWChar<true>(dst, dstLen, src, srcLen)
               : StrictToWChar<false>(nullptr, 0, src, srcLen);
}

size_t ztMBConvStrictUTF8::FromWChar(char* dst, size_t dstLen, const wchar_t* src,
                                     size_t srcLen) const
{
    ztCHECK(src, ztCONV_FAILED);
    return dst ? StrictFromWChar<true>(dst, dstLen, src, srcLen)
               : StrictFromWChar<false>(nullptr, 0, src, srcLen);
}

// ztMBConvUTF8 with a mapping of invalid bytes.

namespace
{

// Where the decoder's output goes: it stops when the destination is full,
// and it writes a group of units only when the whole group fits.
struct WideSink
{
    wchar_t* dst;
    size_t dstLen;
    size_t count = 0;

    bool Put(const wchar_t* units, size_t n)
    {
        if (dst)
        {
            if (dstLen - count < n)
                return false;
            std::memcpy(dst + count, units, n * sizeof(wchar_t));
        }
        count += n;
        return true;
    }
};

bool IsOctalDigit(wchar_t c)
{
    return c >= L'0' && c <= L'7';
}

} // namespace

size_t ztMBConvUTF8::ToWChar(wchar_t* dst, size_t dstLen, const char* src, size_t srcLen) const
{
    if (m_options == MAP_INVALID_UTF8_NOT)
        return ztMBConvStrictUTF8::ToWChar(dst, dstLen, src, srcLen);
    ztCHECK(src, ztCONV_FAILED);

    const bool terminated = srcLen == ztNO_LEN;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(src);
    const unsigned char* const end = terminated ? nullptr : p + srcLen;
    auto atEnd = [&](const unsigned char* q) { return terminated ? *q == 0 : q == end; };

    WideSink sink{dst, dstLen};
    while (!atEnd(p))
    {
        const unsigned char lead = *p;
        if (lead < 0x80)
        {
            const wchar_t pair[2] = {static_cast<wchar_t>(lead), static_cast<wchar_t>(lead)};
            const size_t n = (m_options == MAP_INVALID_UTF8_TO_OCTAL && lead == '\\') ? 2 : 1;
            if (!sink.Put(pair, n))
                return sink.count;
            ++p;
            continue;
        }

        // 2. Count the leading 1 bits. A stray continuation byte and the
        // bytes FE and FF, which no form of UTF-8 ever used, are invalid on
        // their own.
        size_t ones = 0;
        while (ones < 8 && (lead & (0x80 >> ones)))
            ++ones;
        const unsigned char* q = p + 1;
        bool valid = ones >= 2 && ones <= 6;
        uint32_t code = 0;
        if (valid)
        {
            code = lead & (0x3F >> (ones - 1));
            for (size_t i = 1; i < ones; ++i, ++q)
            {
                if (atEnd(q) || (*q & 0xC0) != 0x80)
                {
                    valid = false;
                    break;
                }
                code = (code << 6) | (*q & 0x3F);
            }
            static const uint32_t limits[] = {0, 0, 0x7F, 0x7FF, 0xFFFF, 0x1FFFFF, 0x3FFFFFF};
            // Surrogate values are refused too: a pair of them would encode
            // back as one four-byte sequence, not as the bytes read.
            if (valid &&
                (code <= limits[ones] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)))
                valid = false;
            if (valid && m_options == MAP_INVALID_UTF8_TO_PUA && code >= 0x100000 &&
                code <= 0x1000FF)
                valid = false;
        }

        if (valid)
        {
            wchar_t units[2];
            if (!sink.Put(units, EncodeUTF16(code, units)))
                return sink.count;
            p = q;
            continue;
        }

        // 3. Map each invalid byte; the byte that broke the sequence (at q)
        // starts the next one.
        for (; p < q; ++p)
        {
            const unsigned char b = *p;
            wchar_t mapped[4];
            size_t n;
            if (m_options == MAP_INVALID_UTF8_TO_PUA)
            {
                mapped[0] = static_cast<wchar_t>(0xDBC0);
                mapped[1] = static_cast<wchar_t>(0xDC00 + b);
                n = 2;
            }
            else
            {
                mapped[0] = L'\\';
                mapped[1] = static_cast<wchar_t>(L'0' + (b >> 6));
                mapped[2] = static_cast<wchar_t>(L'0' + ((b >> 3) & 7));
                mapped[3] = static_cast<wchar_t>(L'0' + (b & 7));
                n = 4;
            }
            if (!sink.Put(mapped, n))
                return sink.count;
        }
    }
    if (terminated)
    {
        const wchar_t nul = L'\0';
        sink.Put(&nul, 1);
    }
    return sink.count;
}

size_t ztMBConvUTF8::FromWChar(char* dst, size_t dstLen, const wchar_t* src, size_t srcLen) const
{
    if (m_options == MAP_INVALID_UTF8_NOT)
        return ztMBConvStrictUTF8::FromWChar(dst, dstLen, src, srcLen);
    ztCHECK(src, ztCONV_FAILED);

    const bool terminated = srcLen == ztNO_LEN;
    const wchar_t* p = src;
    const wchar_t* const end = terminated ? nullptr : src + srcLen;
    auto atEnd = [&](const wchar_t* q) { return terminated ? *q == 0 : q == end; };
    size_t count = 0;
    auto put = [&](const char* bytes, size_t n)
    {
        if (dst)
        {
            if (dstLen - count < n)
                return false;
            std::memcpy(dst + count, bytes, n);
        }
        count += n;
        return true;
    };

    while (!atEnd(p))
    {
        char bytes[4];
        size_t n;
        if (m_options == MAP_INVALID_UTF8_TO_OCTAL && *p == L'\\')
        {
            // "\\" is one backslash; "\ooo" is the byte it names (only up to
            // \377: a larger value is no byte and is left as text).
            n = 1;
            bytes[0] = '\\';
            if (!atEnd(p + 1) && p[1] == L'\\')
            {
                p += 2;
            }
            else if (!atEnd(p + 1) && IsOctalDigit(p[1]) && !atEnd(p + 2) && IsOctalDigit(p[2]) &&
                     !atEnd(p + 3) && IsOctalDigit(p[3]) && p[1] <= L'3')
            {
                bytes[0] =
                    static_cast<char>(((p[1] - L'0') << 6) | ((p[2] - L'0') << 3) | (p[3] - L'0'));
                p += 4;
            }
            else
            {
                ++p;
            }
        }
        else
        {
            const uint32_t code = NextCodePoint(p, end);
            if (m_options == MAP_INVALID_UTF8_TO_PUA && code >= 0x100000 && code <= 0x1000FF)
            {
                bytes[0] = static_cast<char>(code - 0x100000);
                n = 1;
            }
            else
            {
                n = EncodeUTF8(code, bytes);
            }
        }
        if (!put(bytes, n))
            return ztCONV_FAILED;
    }
    if (terminated && !put("", 1))
        return ztCONV_FAILED;
    return count;
}

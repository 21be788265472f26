// Narrow-text conversion for the string classes.
//
// CONVERTER SEAM: until the character-set converters are part of the
// library, every converter argument is served by the C library's restartable
// multibyte functions in the current locale (what ztMBConvLibc does). To
// switch to the real converters, include "zt/strconv.h" here and make each
// function forward to `conv ? *conv : *ztConvCurrent` (ToWChar, FromWChar,
// GetMBNulLen with the same arguments); nothing else in the string classes
// needs to change.
#include "common/string_conv.h"

#include <cwchar>
#include <cstring>

size_t ztStringConvToWide(const ztMBConv*, wchar_t* dst, size_t dstLen, const char* src,
                          size_t srcLen)
{
    std::mbstate_t state{};
    size_t out = 0;
    size_t i = 0;
    while (i < srcLen)
    {
        wchar_t wc;
        size_t used;
        if (src[i] == '\0')
        {
            // Embedded NULs are characters like any other.
            wc = L'\0';
            used = 1;
            state = std::mbstate_t{};
        }
        else
        {
            used = std::mbrtowc(&wc, src + i, srcLen - i, &state);
            if (used == size_t(-1) || used == size_t(-2) || used == 0)
                return ztStringConvFailed;
        }
        if (dst)
        {
            if (out >= dstLen)
                return ztStringConvFailed;
            dst[out] = wc;
        }
        ++out;
        i += used;
    }
    return out;
}

size_t ztStringConvFromWide(const ztMBConv*, char* dst, size_t dstLen, const wchar_t* src,
                            size_t srcLen)
{
    std::mbstate_t state{};
    size_t out = 0;
    char bytes[16];
    for (size_t i = 0; i < srcLen; ++i)
    {
        size_t n;
        if (src[i] == L'\0')
        {
            bytes[0] = '\0';
            n = 1;
        }
        else
        {
            n = std::wcrtomb(bytes, src[i], &state);
            if (n == size_t(-1))
                return ztStringConvFailed;
        }
        if (dst)
        {
            if (n > dstLen - out || out > dstLen)
                return ztStringConvFailed;
            std::memcpy(dst + out, bytes, n);
        }
        out += n;
    }
    return out;
}

size_t ztStringConvNulLen(const ztMBConv*)
{
    return 1;
}

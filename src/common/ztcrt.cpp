// Low-level text functions.
#include "zt/ztcrt.h"
#include "zt/string.h"

#include "common/string_conv.h"

#include <cerrno>
#include <clocale>
#include <cstring>
#include <cwchar>
#include <cwctype>

// Provides wide-character counterparts of C library text functions: comparison without case,
// number parsing, tokenising, locale selection, conversion and simple stream output. Both number
// parsers get sign and magnitude from one helper and then apply their own range limits. The
// functions on C streams convert between wide and narrow text and leave the actual work to the C
// library. This comparison lowers both characters at each step and stops at the first difference
// or at the common terminator.
int ztCRT_StricmpW(const wchar_t* a, const wchar_t* b)
{
    for (;; ++a, ++b)
    {
        const wint_t la = std::towlower(*a), lb = std::towlower(*b);
        if (la != lb)
            return int(la) - int(lb);
        if (*a == L'\0')
            return 0;
    }
}

// Compares at most n characters and stops at a shared terminator, so neither text is read beyond
// its end. With n of 0 the result is 0.
int ztCRT_StrnicmpW(const wchar_t* a, const wchar_t* b, size_t n)
{
    for (; n; --n, ++a, ++b)
    {
        const wint_t la = std::towlower(*a), lb = std::towlower(*b);
        if (la != lb)
            return la < lb ? -1 : 1;
        if (*a == L'\0')
            break;
    }
    return 0;
}

namespace
{
int DigitValue(wchar_t c)
{
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (c >= L'a' && c <= L'z')
        return c - L'a' + 10;
    if (c >= L'A' && c <= L'Z')
        return c - L'A' + 10;
    // Larger than any permitted base, so the digit loop stops at this character without a separate
    // test.
    return 99;
}

// The common part of both parsers: the magnitude, the sign and the end.
// Returns false on overflow (errno is then ERANGE).
bool ParseMagnitude(const wchar_t* text, wchar_t** end, int base, ztULongLong& magnitude,
                    bool& negative)
{
    magnitude = 0;
    negative = false;
    const wchar_t* p = text;
    if (end)
        *end = const_cast<wchar_t*>(text);
    // An unsupported base yields magnitude 0 with errno set to EINVAL. The result is still true,
    // because false is reserved for overflow.
    if (base != 0 && (base < 2 || base > 36))
    {
        errno = EINVAL;
        return true;
    }
    while (std::iswspace(*p))
        ++p;
    if (*p == L'+' || *p == L'-')
        negative = *p++ == L'-';
    if ((base == 0 || base == 16) && p[0] == L'0' && (p[1] == L'x' || p[1] == L'X'))
    {
        base = 16;
        p += 2;
    }
    else if (base == 0)
        base = 10;

    const wchar_t* digits = p;
    bool overflow = false;
    for (int d; (d = DigitValue(*p)) < base; ++p)
    {
        // Tests before multiplying, as the product could wrap. In base 10 with 1844674407370955161
        // so far, a digit 5 gives exactly the 64-bit maximum and passes, while for 6 the quotient
        // is one lower and the loop stops.
        if (magnitude > (~0ULL - ztULongLong(d)) / ztULongLong(base))
        {
            overflow = true;
            break;
        }
        magnitude = magnitude * ztULongLong(base) + ztULongLong(d);
    }
    if (end && (p != digits || overflow))
        *end = const_cast<wchar_t*>(p);
    if (overflow)
    {
        errno = ERANGE;
        return false;
    }
    return true;
}
} // namespace

// Returns 0 with ERANGE for overflow and for a minus sign, where the C function would return the
// largest value or a wrapped one. errno is not cleared on success, so callers must reset it before
// the call to tell a real 0 from a failure.
ztULongLong ztCRT_StrtoullW(const wchar_t* text, wchar_t** end, int base)
{
    ztULongLong magnitude;
    bool negative;
    if (!ParseMagnitude(text, end, base, magnitude, negative))
        return 0;
    if (negative)
    {
        errno = ERANGE;
        return 0;
    }
    return magnitude;
}

ztLongLong ztCRT_StrtollW(const wchar_t* text, wchar_t** end, int base)
{
    ztULongLong magnitude;
    bool negative;
    if (!ParseMagnitude(text, end, base, magnitude, negative))
        return 0;
    // The magnitude of the smallest 64-bit value, one more than the largest positive one. So
    // "-9223372036854775808" is accepted and the same digits without the sign are out of range.
    const ztULongLong limit = 1ULL << 63;
    if (negative)
    {
        if (magnitude > limit)
        {
            errno = ERANGE;
            return 0;
        }
        // This magnitude has no positive signed counterpart, so the minimum is written out instead
        // of being negated.
        return magnitude == limit ? ztLongLong(-0x7FFFFFFFFFFFFFFFLL - 1) : -ztLongLong(magnitude);
    }
    if (magnitude >= limit)
    {
        errno = ERANGE;
        return 0;
    }
    return ztLongLong(magnitude);
}

// Writes terminators into the caller's text and keeps its position in *save. For ",a,,b" and ","
// the calls give "a", "b" and then nullptr: runs of delimiters count as one and empty tokens do
// not appear.
wchar_t* ztCRT_StrtokW(wchar_t* str, const wchar_t* delims, wchar_t** save)
{
    if (!str)
        str = *save;
    if (!str)
        return nullptr;
    str += std::wcsspn(str, delims);
    if (*str == L'\0')
    {
        *save = str;
        return nullptr;
    }
    wchar_t* token = str;
    str += std::wcscspn(str, delims);
    if (*str != L'\0')
        *str++ = L'\0';
    *save = str;
    return token;
}

const wchar_t* ztSetlocale(int category, const wchar_t* locale)
{
    static ztString s_result;
    const char* result;
    if (locale)
    {
        const ztCharBuffer narrow = ztString(locale).mb_str();
        result = std::setlocale(category, narrow.data() ? narrow.data() : "");
    }
    else
        result = std::setlocale(category, nullptr);
    if (!result)
        return nullptr;
    // The returned pointer refers to this static string, so the next successful call overwrites
    // it. Callers who need the name longer must copy it.
    s_result = ztString(result);
    return s_result.c_str();
}

// Without an output buffer, returns the length needed, not counting the terminator. outLen does
// count it: "hello" with outLen 4 stores "hel" and returns 3.
size_t ztMB2WC(wchar_t* out, const char* in, size_t outLen)
{
    if (!in)
        return size_t(-1);
    const size_t len = ztStringConvToWide(nullptr, nullptr, 0, in, std::strlen(in));
    if (len == ztStringConvFailed || !out)
        return len;
    if (outLen == 0)
        return size_t(-1);
    const size_t room = outLen - 1;
    const size_t n = len <= room ? len : room;
    // Convert what fits: the whole text, or as much as the buffer holds.
    if (len <= room)
        ztStringConvToWide(nullptr, out, len, in, std::strlen(in));
    else
    {
        const ztString s(in);
        std::wmemcpy(out, s.c_str(), n);
    }
    out[n] = L'\0';
    return n;
}

size_t ztWC2MB(char* out, const wchar_t* in, size_t outLen)
{
    if (!in)
        return size_t(-1);
    const size_t inLen = std::wcslen(in);
    const size_t len = ztStringConvFromWide(nullptr, nullptr, 0, in, inLen);
    if (len == ztStringConvFailed || !out)
        return len;
    // Unlike ztMB2WC, text that does not fit is refused, not cut: five bytes need an outLen of at
    // least 6.
    if (outLen == 0 || len > outLen - 1)
        return size_t(-1);
    ztStringConvFromWide(nullptr, out, len, in, inLen);
    out[len] = '\0';
    return len;
}

int ztFputs(const wchar_t* text, FILE* stream)
{
    const ztCharBuffer narrow = ztString(text).mb_str();
    if (!narrow.data())
        return EOF;
    return std::fputs(narrow.data(), stream);
}

wchar_t* ztFgets(wchar_t* buf, int size, FILE* stream)
{
    if (!buf || size <= 0)
        return nullptr;
    ztCharBuffer narrow(size_t(size) * 4);
    // fgets stores at most size - 1 bytes and a terminator. At end of file or on an error, buf
    // stays untouched.
    if (!narrow.data() || !std::fgets(narrow.data(), size, stream))
        return nullptr;
    const ztString s(narrow.data());
    const size_t n = s.length() < size_t(size - 1) ? s.length() : size_t(size - 1);
    std::wmemcpy(buf, s.c_str(), n);
    buf[n] = L'\0';
    return buf;
}

void ztPerror(const wchar_t* text)
{
    const ztCharBuffer narrow = ztString(text).mb_str();
    // perror accepts a null pointer, so after a failed conversion the system's message is still
    // printed, just without the prefix.
    std::perror(narrow.data());
}

int ztPuts(const wchar_t* text)
{
    const ztCharBuffer narrow = ztString(text).mb_str();
    if (!narrow.data())
        return EOF;
    // puts adds a newline, which ztFputs does not.
    return std::puts(narrow.data());
}

// The converter base: each pair of conversions built from the other pair.
#include "zt/strconv.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <memory>
#include <vector>

ztMBConv::~ztMBConv() = default;

namespace
{

// Recognises a terminator of n bytes. All of them must be looked at, because a UTF-16 'A' also
// contains one zero byte.
bool AllZero(const char* p, size_t n)
{
    for (size_t i = 0; i < n; ++i)
    {
        if (p[i])
            return false;
    }
    return true;
}

} // namespace

// Returns the number of wide characters written, or needed when dst is null. With ztNO_LEN the
// count includes the terminator; with an explicit length it covers just the given range. This
// default relies on MB2WC, whose own default calls back here, so a derived class has to override
// at least one of the two or the calls never end.
size_t ztMBConv::ToWChar(wchar_t* dst, size_t dstLen, const char* src, size_t srcLen) const
{
    ztCHECK(src, ztCONV_FAILED);

    if (srcLen == ztNO_LEN)
    {
        // The first call only measures. The result leaves out the terminator, hence the + 1 in the
        // size test, in the second call and in the return value.
        const size_t len = MB2WC(nullptr, src, 0);
        if (len == ztCONV_FAILED)
            return ztCONV_FAILED;
        if (dst)
        {
            if (len + 1 > dstLen || MB2WC(dst, src, len + 1) == ztCONV_FAILED)
                return ztCONV_FAILED;
        }
        return len + 1;
    }

    // 1. The chunks below are NUL-terminated: terminate a copy of a source
    // that is not already. The padding is two NULs so that stepping in
    // NUL-sized units from any offset reaches an all-zero step.
    const size_t nulLen = GetMBNulLen();
    if (nulLen == ztCONV_FAILED)
        return ztCONV_FAILED;
    std::vector<char> copy;
    if (srcLen < nulLen || !AllZero(src + srcLen - nulLen, nulLen))
    {
        copy.assign(src, src + srcLen);
        copy.resize(srcLen + 2 * nulLen, '\0');
        src = copy.data();
    }
    // The end still refers to the caller's length, not to the padded copy, so that the added NULs
    // are not counted as input.
    const char* const srcEnd = src + srcLen;

    // 2. Convert chunk by chunk; an embedded NUL is one character and
    // never ends the conversion.
    size_t count = 0;
    std::vector<wchar_t> tail;
    // Take "ab", NUL, "c" with srcLen 4. The first chunk brings count to 2 and its NUL to 3, then
    // "c" brings it to 4. The next terminator lies at srcEnd, was added by the copy, and ends the
    // loop uncounted.
    for (const char* p = src; p < srcEnd;)
    {
        const size_t len = MB2WC(nullptr, p, 0);
        if (len == ztCONV_FAILED)
            return ztCONV_FAILED;
        const size_t offset = count;
        count += len;
        if (dst && len)
        {
            if (count > dstLen)
                return ztCONV_FAILED;
            // Strictly greater, because MB2WC also writes a terminator after the len characters.
            // That extra NUL stays within dstLen and is overwritten if another chunk follows.
            if (dstLen - offset > len)
            {
                if (MB2WC(dst + offset, p, len + 1) == ztCONV_FAILED)
                    return ztCONV_FAILED;
            }
            else
            {
                // No room for the chunk's terminator: convert aside so that
                // nothing is written past dstLen.
                tail.resize(len + 1);
                if (MB2WC(tail.data(), p, len + 1) == ztCONV_FAILED)
                    return ztCONV_FAILED;
                std::memcpy(dst + offset, tail.data(), len * sizeof(wchar_t));
            }
        }

        // 3. Step over the chunk to its terminator.
        while (!AllZero(p, nulLen))
            p += nulLen;
        // A terminator at or past the end is padding and not part of the source, so it must not be
        // stored or counted.
        if (p >= srcEnd)
            break;
        if (dst)
        {
            if (count + 1 > dstLen)
                return ztCONV_FAILED;
            dst[count] = L'\0';
        }
        ++count;
        p += nulLen;
    }
    return count;
}

// The mirror of ToWChar, built on WC2MB, and the same rule about overriding applies. Sizes are in
// bytes here, and a terminator takes GetMBNulLen() of them.
size_t ztMBConv::FromWChar(char* dst, size_t dstLen, const wchar_t* src, size_t srcLen) const
{
    ztCHECK(src, ztCONV_FAILED);

    const size_t nulLen = GetMBNulLen();
    if (nulLen == ztCONV_FAILED)
        return ztCONV_FAILED;

    if (srcLen == ztNO_LEN)
    {
        const size_t len = WC2MB(nullptr, src, 0);
        if (len == ztCONV_FAILED)
            return ztCONV_FAILED;
        if (dst)
        {
            if (len + nulLen > dstLen || WC2MB(dst, src, len + nulLen) == ztCONV_FAILED)
                return ztCONV_FAILED;
        }
        return len + nulLen;
    }

    std::vector<wchar_t> copy;
    // WC2MB stops at a NUL, so a range without one at its end is copied and terminated. The length
    // test comes first because src[srcLen - 1] would read before the start of an empty range.
    if (srcLen == 0 || src[srcLen - 1] != L'\0')
    {
        copy.assign(src, src + srcLen);
        copy.push_back(L'\0');
        src = copy.data();
    }
    const wchar_t* const srcEnd = src + srcLen;

    size_t count = 0;
    std::vector<char> tail;
    for (const wchar_t* p = src; p < srcEnd;)
    {
        const size_t len = WC2MB(nullptr, p, 0);
        if (len == ztCONV_FAILED)
            return ztCONV_FAILED;
        const wchar_t* const chunkEnd = p + std::wcslen(p);
        // A terminator inside the range is part of the output.
        const bool nulInside = chunkEnd < srcEnd;
        const size_t offset = count;
        // For "ab" with srcLen 2 the NUL lies at srcEnd and adds nothing; with srcLen 3 it lies
        // inside and adds nulLen bytes.
        count += len + (nulInside ? nulLen : 0);
        if (dst)
        {
            if (count > dstLen)
                return ztCONV_FAILED;
            if (dstLen - offset >= len + nulLen)
            {
                if (WC2MB(dst + offset, p, len + nulLen) == ztCONV_FAILED)
                    return ztCONV_FAILED;
            }
            else
            {
                // This branch is reached only by a last chunk whose NUL lies outside the range:
                // with a NUL inside, the check of count against dstLen has already ensured room
                // for it. So copying len bytes without the terminator loses nothing.
                tail.resize(len + nulLen);
                if (WC2MB(tail.data(), p, len + nulLen) == ztCONV_FAILED)
                    return ztCONV_FAILED;
                std::memcpy(dst + offset, tail.data(), len);
            }
        }
        // Steps over the NUL. After an added terminator p ends up one past srcEnd, which is why
        // the loop compares with < and not with !=.
        p = chunkEnd + 1;
    }
    return count;
}

// Turns the terminated form of ToWChar into a count without the terminator. A result of 0 is a
// failure, since even an empty string yields its NUL.
size_t ztMBConv::MB2WC(wchar_t* out, const char* in, size_t outLen) const
{
    const size_t rc = ToWChar(out, outLen, in, ztNO_LEN);
    if (rc == ztCONV_FAILED || rc == 0)
        return ztCONV_FAILED;
    return rc - 1;
}

size_t ztMBConv::WC2MB(char* out, const wchar_t* in, size_t outLen) const
{
    const size_t rc = FromWChar(out, outLen, in, ztNO_LEN);
    const size_t nulLen = GetMBNulLen();
    // A terminated result holds at least the terminator, so anything shorter is refused before the
    // subtraction could wrap round.
    if (rc == ztCONV_FAILED || nulLen == ztCONV_FAILED || rc < nulLen)
        return ztCONV_FAILED;
    return rc - nulLen;
}

// ztMBConvLibc: the C library's restartable conversions.

size_t ztMBConvLibc::MB2WC(wchar_t* out, const char* in, size_t outLen) const
{
    // A fresh state for each call, so that no shift state carries over from one string to the
    // next.
    std::mbstate_t state{};
    const char* p = in;
    return std::mbsrtowcs(out, &p, out ? outLen : 0, &state);
}

size_t ztMBConvLibc::WC2MB(char* out, const wchar_t* in, size_t outLen) const
{
    std::mbstate_t state{};
    const wchar_t* p = in;
    return std::wcsrtombs(out, &p, out ? outLen : 0, &state);
}

// The convenience forms that hand out buffers.

ztWCharBuffer ztMBConv::cMB2WC(const char* in, size_t inLen, size_t* outLen) const
{
    // Cleared before anything can fail, so the caller sees 0 together with an empty buffer.
    if (outLen)
        *outLen = 0;
    if (!in)
        return ztWCharBuffer();
    const size_t len = ToWChar(nullptr, 0, in, inLen);
    if (len == ztCONV_FAILED)
        return ztWCharBuffer();
    ztWCharBuffer buf(len);
    if (!buf.data() || ToWChar(buf.data(), len, in, inLen) == ztCONV_FAILED)
        return ztWCharBuffer();
    // With ztNO_LEN the measured length includes the terminator, which is not part of the reported
    // length. With an explicit length, NULs inside the range do count.
    const size_t chars = inLen == ztNO_LEN ? len - 1 : len;
    buf.SetLength(chars);
    if (outLen)
        *outLen = chars;
    return buf;
}

ztCharBuffer ztMBConv::cWC2MB(const wchar_t* in, size_t inLen, size_t* outLen) const
{
    if (outLen)
        *outLen = 0;
    const size_t nulLen = GetMBNulLen();
    if (!in || nulLen == ztCONV_FAILED)
        return ztCharBuffer();
    const size_t len = FromWChar(nullptr, 0, in, inLen);
    // The second test keeps the sum that sizes the buffer below from wrapping round.
    if (len == ztCONV_FAILED || len > ztCONV_FAILED - nulLen - 1)
        return ztCharBuffer();
    // GetMBNulLen() zero bytes follow the converted ones; the buffer's own
    // terminator is one of them.
    ztCharBuffer buf(len + nulLen - 1);
    if (!buf.data() || FromWChar(buf.data(), len, in, inLen) == ztCONV_FAILED)
        return ztCharBuffer();
    const size_t bytes = inLen == ztNO_LEN ? len - nulLen : len;
    buf.SetLength(bytes);
    if (outLen)
        *outLen = bytes;
    return buf;
}

ztWCharBuffer ztMBConv::cMB2WC(const ztScopedCharBuffer& in) const
{
    return cMB2WC(in.data(), ztNO_LEN, nullptr);
}

ztCharBuffer ztMBConv::cWC2MB(const ztScopedWCharBuffer& in) const
{
    return cWC2MB(in.data(), ztNO_LEN, nullptr);
}

ztWCharBuffer ztSafeConvertMB2ZT(const char* s)
{
    if (!s)
        return ztWCharBuffer();
    const ztMBConvStrictUTF8 utf8;
    const ztMBConv* const convs[] = {&ztConvLibc, &utf8};
    // The order decides the outcome: the first converter that accepts the whole string wins. ISO
    // 8859-1 has a character for each byte value, so it comes last; placed earlier it would hide
    // the others.
    for (const ztMBConv* conv : convs)
    {
        ztWCharBuffer buf = conv->cMB2WC(s);
        if (buf.data())
            return buf;
    }
    return ztConvISO8859_1.cMB2WC(s);
}

ztCharBuffer ztSafeConvertZT2MB(const wchar_t* s)
{
    if (!s)
        return ztCharBuffer();
    {
        // Text that the C library's encoding cannot express falls through to UTF-8, so the
        // encoding of the result depends on the text.
        ztCharBuffer buf = ztConvLibc.cWC2MB(s);
        if (buf.data())
            return buf;
    }
    return ztMBConvUTF8(ztMBConvUTF8::MAP_INVALID_UTF8_TO_OCTAL).cWC2MB(s);
}

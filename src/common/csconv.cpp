// ztCSConv: the converter for a charset name or an encoding number.
#include "zt/strconv.h"

#include "common/strconv_private.h"

#include "zt/string.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace
{

// ISO-8859-1 needs no table: bytes and U+0000-U+00FF are the same numbers.
size_t Latin1ToWChar(wchar_t* dst, size_t dstLen, const char* src, size_t srcLen)
{
    // With ztNO_LEN the terminating NUL is counted and converted too, so "ab" gives 3. With an
    // explicit length exactly that many bytes are taken and no NUL is added.
    const bool terminated = srcLen == ztNO_LEN;
    const size_t len = terminated ? std::strlen(src) + 1 : srcLen;
    if (dst)
    {
        if (len > dstLen)
            return ztCONV_FAILED;
        // Going through unsigned char keeps bytes from 0x80 up positive: 0xE9 becomes U+00E9 and
        // not a sign-extended value.
        for (size_t i = 0; i < len; ++i)
            dst[i] = static_cast<wchar_t>(static_cast<unsigned char>(src[i]));
    }
    return len;
}

// The whole input is checked before the first byte is written, so an unmappable character such as
// U+20AC fails a measuring call (null dst) just as it fails a real one.
size_t Latin1FromWChar(char* dst, size_t dstLen, const wchar_t* src, size_t srcLen)
{
    size_t len = srcLen;
    if (srcLen == ztNO_LEN)
    {
        len = 0;
        while (src[len])
            ++len;
        ++len;
    }
    for (size_t i = 0; i < len; ++i)
    {
        if (static_cast<uint16_t>(src[i]) > 0xFF)
            return ztCONV_FAILED;
    }
    if (dst)
    {
        if (len > dstLen)
            return ztCONV_FAILED;
        for (size_t i = 0; i < len; ++i)
            dst[i] = static_cast<char>(src[i]);
    }
    return len;
}

// A null and an empty name both become null, so a non-null m_name has at least one character. The
// copy comes from malloc and must be released with free, as Clear does.
char* CopyName(const char* name)
{
    if (!name || !*name)
        return nullptr;
    const size_t len = std::strlen(name) + 1;
    char* copy = static_cast<char*>(std::malloc(len));
    if (copy)
        std::memcpy(copy, name, len);
    return copy;
}

} // namespace

namespace
{

// Charset names are ASCII; anything else cannot name a charset.
std::string AsciiName(const ztString& charset)
{
    std::string name;
    for (size_t i = 0; i < charset.length(); ++i)
    {
        const wchar_t c = charset.data()[i];
        // A NUL inside the string also turns into '?'; left as it is, it would end the name early
        // in c_str().
        name += (c > 0 && c < 0x80) ? static_cast<char>(c) : '?';
    }
    return name;
}

} // namespace

ztCSConv::ztCSConv(const ztString& charset) : ztCSConv(AsciiName(charset).c_str()) {}

ztCSConv::ztCSConv(const char* charset)
{
    // The name goes in first because SetEncoding looks at m_name to settle ztFONTENCODING_SYSTEM.
    SetName(charset);
    SetEncoding(ztPrivate::EncodingFromName(charset ? charset : ""));
    CreateConvIfNeeded();
}

ztCSConv::ztCSConv(ztFontEncoding encoding)
{
    // SetEncoding would turn ztFONTENCODING_DEFAULT into ISO-8859-1; mapped here, it asks for the
    // system's encoding instead.
    if (encoding == ztFONTENCODING_DEFAULT || encoding == ztFONTENCODING_MAX)
        encoding = ztFONTENCODING_SYSTEM;
    SetEncoding(encoding);
    CreateConvIfNeeded();
}

ztCSConv::ztCSConv(const ztCSConv& conv) : ztMBConv()
{
    // The copy builds a converter of its own, since each object deletes its m_convReal. The
    // encoding was already settled in conv and needs no SetEncoding.
    SetName(conv.m_name);
    m_encoding = conv.m_encoding;
    CreateConvIfNeeded();
}

ztCSConv& ztCSConv::operator=(const ztCSConv& conv)
{
    // Without this test Clear would free the very name that SetName is about to copy.
    if (this == &conv)
        return *this;
    Clear();
    SetName(conv.m_name);
    m_encoding = conv.m_encoding;
    CreateConvIfNeeded();
    return *this;
}

ztCSConv::~ztCSConv()
{
    Clear();
}

void ztCSConv::Clear()
{
    std::free(m_name);
    m_name = nullptr;
    delete m_convReal;
    m_convReal = nullptr;
}

void ztCSConv::SetName(const char* charset)
{
    // The old pointer is overwritten, not freed; Clear has to run first on an object already in
    // use.
    m_name = CopyName(charset);
}

void ztCSConv::SetEncoding(ztFontEncoding encoding)
{
    switch (encoding)
    {
    case ztFONTENCODING_DEFAULT:
        // US-ASCII is a subset of ISO-8859-1.
        m_encoding = ztFONTENCODING_ISO8859_1;
        break;
    case ztFONTENCODING_SYSTEM:
    case ztFONTENCODING_MAX:
        // A named charset without a definite encoding keeps ztFONTENCODING_SYSTEM as a marker, and
        // DoCreate then works from the name. Without a name the system is asked, and ISO-8859-1
        // stands in if that settles nothing.
        if (m_name)
        {
            m_encoding = ztFONTENCODING_SYSTEM;
        }
        else
        {
            m_encoding = ztPrivate::GetSystemEncoding();
            if (m_encoding == ztFONTENCODING_SYSTEM)
                m_encoding = ztFONTENCODING_ISO8859_1;
        }
        break;
    default:
        m_encoding = encoding;
        break;
    }
}

void ztCSConv::CreateConvIfNeeded()
{
    m_convReal = DoCreate();
}

// The caller owns the result. Null has two meanings: ISO-8859-1, which needs no converter object,
// or no converter found; IsOk tells them apart by m_encoding.
ztMBConv* ztCSConv::DoCreate() const
{
    if (m_encoding == ztFONTENCODING_ISO8859_1)
        return nullptr;

    // 1. The platform's code page.
    {
        ztMBConv_win32* conv = m_name ? new ztMBConv_win32(m_name) : new ztMBConv_win32(m_encoding);
        if (conv->IsOk())
            return conv;
        delete conv;
    }

    // 2. The library's own converters.
    ztFontEncoding encoding = m_encoding;
    if (encoding == ztFONTENCODING_SYSTEM && m_name)
        encoding = ztPrivate::CharsetNameToEncoding(m_name);
    switch (encoding)
    {
    case ztFONTENCODING_UTF7:
        return new ztMBConvUTF7;
    case ztFONTENCODING_UTF8:
        return new ztMBConvUTF8(ztMBConvUTF8::MAP_INVALID_UTF8_NOT);
    case ztFONTENCODING_UTF16BE:
        return new ztMBConvUTF16BE;
    case ztFONTENCODING_UTF16LE:
        return new ztMBConvUTF16LE;
    case ztFONTENCODING_UTF32BE:
        return new ztMBConvUTF32BE;
    case ztFONTENCODING_UTF32LE:
        return new ztMBConvUTF32LE;
    default:
        break;
    }

    // 3. The 8-bit tables.
    ztMBConv_ztwin* conv = m_name ? new ztMBConv_ztwin(m_name) : new ztMBConv_ztwin(encoding);
    if (conv->IsOk())
        return conv;
    delete conv;
    return nullptr;
}

bool ztCSConv::IsOk() const
{
    return m_convReal || m_encoding == ztFONTENCODING_ISO8859_1;
}

size_t ztCSConv::ToWChar(wchar_t* dst, size_t dstLen, const char* src, size_t srcLen) const
{
    ztCHECK(src, ztCONV_FAILED);
    if (m_convReal)
        return m_convReal->ToWChar(dst, dstLen, src, srcLen);
    if (m_encoding == ztFONTENCODING_ISO8859_1)
        return Latin1ToWChar(dst, dstLen, src, srcLen);
    return ztCONV_FAILED;
}

size_t ztCSConv::FromWChar(char* dst, size_t dstLen, const wchar_t* src, size_t srcLen) const
{
    ztCHECK(src, ztCONV_FAILED);
    if (m_convReal)
        return m_convReal->FromWChar(dst, dstLen, src, srcLen);
    if (m_encoding == ztFONTENCODING_ISO8859_1)
        return Latin1FromWChar(dst, dstLen, src, srcLen);
    return ztCONV_FAILED;
}

size_t ztCSConv::GetMBNulLen() const
{
    if (m_convReal)
        return m_convReal->GetMBNulLen();
    // ISO-8859-1 ends a string with one zero byte; an object without any converter reports
    // failure.
    return m_encoding == ztFONTENCODING_ISO8859_1 ? 1 : ztCONV_FAILED;
}

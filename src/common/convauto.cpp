// ztConvAuto: a byte-order mark decides the encoding; without one, UTF-8
// with an 8-bit fallback.
#include "zt/strconv.h"

#include <cstring>

ztFontEncoding ztConvAuto::ms_defaultMBEncoding = ztFONTENCODING_ISO8859_1;

namespace
{

struct BOMBytes
{
    ztBOM bom;
    const char* bytes;
    size_t count;
};

constexpr BOMBytes kBOMs[] = {
    {ztBOM_UTF32BE, "\x00\x00\xFE\xFF", 4}, {ztBOM_UTF32LE, "\xFF\xFE\x00\x00", 4},
    {ztBOM_UTF16BE, "\xFE\xFF", 2},         {ztBOM_UTF16LE, "\xFF\xFE", 2},
    {ztBOM_UTF8, "\xEF\xBB\xBF", 3},
};

// Whether a strict UTF-8 conversion of src failed only because its last
// sequence is cut short, so that more bytes may still complete it.
bool EndsInIncompleteUTF8(const char* src, size_t len)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(src);
    // Step back over at most three continuation bytes to the lead byte.
    size_t start = len;
    size_t back = 0;
    while (start > 0 && back < 3 && (p[start - 1] & 0xC0) == 0x80)
    {
        --start;
        ++back;
    }
    if (start == 0)
        return false;
    --start;
    const unsigned char lead = p[start];
    const size_t need = lead >= 0xC2 && lead <= 0xDF   ? 2
                        : lead >= 0xE0 && lead <= 0xEF ? 3
                        : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                       : 0;
    const size_t have = len - start;
    if (need == 0 || have >= need)
        return false;
    // The second byte already rules out overlong forms and values past
    // U+10FFFF.
    if (have >= 2)
    {
        const unsigned char second = p[start + 1];
        if ((lead == 0xE0 && second < 0xA0) || (lead == 0xF0 && second < 0x90) ||
            (lead == 0xF4 && second > 0x8F))
            return false;
    }
    return start == 0 || ztConvUTF8.ToWChar(nullptr, 0, src, start) != ztCONV_FAILED;
}

} // namespace

ztConvAuto::ztConvAuto(ztFontEncoding enc) : m_encDefault(enc) {}

ztConvAuto::ztConvAuto(const ztConvAuto& other) : ztMBConv(), m_encDefault(other.m_encDefault) {}

ztConvAuto::~ztConvAuto()
{
    DropConverter();
}

void ztConvAuto::DropConverter() const
{
    if (m_ownsConv)
        delete m_conv;
    m_conv = nullptr;
    m_ownsConv = false;
}

void ztConvAuto::SetFallbackEncoding(ztFontEncoding enc)
{
    ms_defaultMBEncoding = enc;
}

const char* ztConvAuto::GetBOMChars(ztBOM bom, size_t* count)
{
    ztCHECK(count, nullptr);
    for (const BOMBytes& b : kBOMs)
    {
        if (b.bom == bom)
        {
            *count = b.count;
            return b.bytes;
        }
    }
    *count = 0;
    return nullptr;
}

ztBOM ztConvAuto::DetectBOM(const char* src, size_t srcLen)
{
    ztCHECK(src || !srcLen, ztBOM_Unknown);
    const unsigned char* p = reinterpret_cast<const unsigned char*>(src);
    switch (srcLen)
    {
    case 0:
        return ztBOM_Unknown;
    case 1:
        return (p[0] == 0x00 || p[0] == 0xFE || p[0] == 0xFF || p[0] == 0xEF) ? ztBOM_Unknown
                                                                              : ztBOM_None;
    case 2:
    case 3:
        if (p[0] == 0x00 && p[1] == 0x00)
        {
            if (srcLen == 2)
                return ztBOM_Unknown;
            return p[2] == 0xFE ? ztBOM_Unknown : ztBOM_None;
        }
        if (p[0] == 0xEF && p[1] == 0xBB)
        {
            if (srcLen == 2)
                return ztBOM_Unknown;
            return p[2] == 0xBF ? ztBOM_UTF8 : ztBOM_None;
        }
        if (p[0] == 0xFE && p[1] == 0xFF)
            return ztBOM_UTF16BE;
        if (p[0] == 0xFF && p[1] == 0xFE)
        {
            if (srcLen == 2)
                return ztBOM_Unknown;
            return p[2] == 0x00 ? ztBOM_Unknown : ztBOM_UTF16LE;
        }
        return ztBOM_None;
    default:
        if (p[0] == 0x00 && p[1] == 0x00 && p[2] == 0xFE && p[3] == 0xFF)
            return ztBOM_UTF32BE;
        if (p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF)
            return ztBOM_UTF8;
        if (p[0] == 0xFE && p[1] == 0xFF)
            return ztBOM_UTF16BE;
        if (p[0] == 0xFF && p[1] == 0xFE)
            return p[2] == 0x00 && p[3] == 0x00 ? ztBOM_UTF32LE : ztBOM_UTF16LE;
        return ztBOM_None;
    }
}

void ztConvAuto::InitFromBOM(ztBOM bomType) const
{
    m_consumedBOM = false;
    switch (bomType)
    {
    case ztBOM_UTF32BE:
        m_conv = new ztMBConvUTF32BE;
        m_ownsConv = true;
        break;
    case ztBOM_UTF32LE:
        m_conv = new ztMBConvUTF32LE;
        m_ownsConv = true;
        break;
    case ztBOM_UTF16BE:
        m_conv = new ztMBConvUTF16BE;
        m_ownsConv = true;
        break;
    case ztBOM_UTF16LE:
        m_conv = new ztMBConvUTF16LE;
        m_ownsConv = true;
        break;
    case ztBOM_UTF8:
        m_conv = &ztConvUTF8;
        m_ownsConv = false;
        break;
    default:
        m_conv = &ztConvUTF8;
        m_ownsConv = false;
        // There is no mark to skip.
        m_consumedBOM = true;
        break;
    }
    m_bomType = bomType;
}

bool ztConvAuto::SkipBOM(const char** src, size_t* len) const
{
    size_t count = 0;
    GetBOMChars(m_bomType, &count);
    if (*len != ztNO_LEN)
    {
        if (*len < count)
            return false;
        *len -= count;
        if (*len == 0)
            return false;
    }
    *src += count;
    return true;
}

size_t ztConvAuto::ToWChar(wchar_t* dst, size_t dstLen, const char* src, size_t srcLen) const
{
    ztCHECK(src, ztCONV_FAILED);

    // 1. Decide once, from the first bytes ever offered.
    if (!m_conv)
    {
        const ztBOM bom = DetectBOM(src, srcLen == ztNO_LEN ? std::strlen(src) : srcLen);
        if (bom == ztBOM_Unknown)
            return ztCONV_FAILED;
        InitFromBOM(bom);
    }

    // 2. Skip the mark until a conversion has consumed it.
    if (!m_consumedBOM && !SkipBOM(&src, &srcLen))
        return ztCONV_FAILED;

    // 3. Convert.
    size_t rc = m_conv->ToWChar(dst, dstLen, src, srcLen);

    // 4. Text without a mark that is not UTF-8 is read in the fallback
    // encoding from now on; a sequence merely cut off at the end of the
    // bytes is not a reason to give up on UTF-8: more bytes may follow.
    if (rc == ztCONV_FAILED && m_bomType == ztBOM_None && m_encDefault != ztFONTENCODING_MAX &&
        m_conv == &ztConvUTF8 && !(srcLen != ztNO_LEN && EndsInIncompleteUTF8(src, srcLen)))
    {
        DropConverter();
        m_conv = new ztCSConv(m_encDefault == ztFONTENCODING_DEFAULT ? ms_defaultMBEncoding
                                                                     : m_encDefault);
        m_ownsConv = true;
        rc = m_conv->ToWChar(dst, dstLen, src, srcLen);
    }

    // 5. Only a real conversion consumes the mark, not a measurement.
    if (rc != ztCONV_FAILED && dst)
        m_consumedBOM = true;
    return rc;
}

size_t ztConvAuto::FromWChar(char* dst, size_t dstLen, const wchar_t* src, size_t srcLen) const
{
    const ztMBConv& conv = m_conv ? *m_conv : static_cast<const ztMBConv&>(ztConvUTF8);
    return conv.FromWChar(dst, dstLen, src, srcLen);
}

size_t ztConvAuto::GetMBNulLen() const
{
    return m_conv ? m_conv->GetMBNulLen() : ztConvUTF8.GetMBNulLen();
}

// ztMBConv_ztwin: an 8-bit encoding through the library's own tables.
#include "zt/strconv.h"

#include "common/strconv_private.h"

#include <cwchar>
#include <cstring>

ztMBConv_ztwin::ztMBConv_ztwin(const char* name)
{
    Init(ztPrivate::CharsetNameToEncoding(name));
}

ztMBConv_ztwin::ztMBConv_ztwin(ztFontEncoding encoding)
{
    Init(encoding);
}

void ztMBConv_ztwin::Init(ztFontEncoding encoding)
{
    // Stored before the early return, because GetMBNulLen() reads it whether or not the tables
    // were set up.
    m_enc = encoding;
    // The Mac encodings have no tables here.
    if (encoding >= ztFONTENCODING_MACMIN && encoding <= ztFONTENCODING_MACMAX)
    {
        m_ok = false;
        return;
    }
    // Both directions must be available for the converter to be usable. If the first Init fails
    // the second is not run, and MB2WC and WC2MB then refuse to work.
    m_ok = m2w.Init(encoding, ztFONTENCODING_UNICODE) &&
           w2m.Init(ztFONTENCODING_UNICODE, encoding, ztCONVERT_STRICT);
}

// One byte gives one character, so the result is simply the length of the input, without the
// terminator. "abc" gives 3 and needs an outLen of at least 4.
size_t ztMBConv_ztwin::MB2WC(wchar_t* out, const char* in, size_t outLen) const
{
    ztCHECK(m_ok && in, ztCONV_FAILED);
    const size_t len = std::strlen(in);
    if (out)
    {
        // Convert writes the terminator too.
        if (outLen <= len || !m2w.Convert(in, out))
            return ztCONV_FAILED;
    }
    else
    {
        // Measuring must still refuse a byte without a character.
        for (const char* p = in; *p; ++p)
        {
            wchar_t wide[2];
            // The byte is wrapped in a string of its own because Convert works on terminated
            // strings; two elements of output hold the character and its NUL.
            const char one[2] = {*p, '\0'};
            if (!m2w.Convert(one, wide))
                return ztCONV_FAILED;
        }
    }
    return len;
}

size_t ztMBConv_ztwin::WC2MB(char* out, const wchar_t* in, size_t outLen) const
{
    ztCHECK(m_ok && in, ztCONV_FAILED);
    const size_t len = std::wcslen(in);
    if (out)
    {
        // The size is tested first, as Convert is not told how much room out has.
        if (outLen <= len || !w2m.Convert(in, out))
            return ztCONV_FAILED;
    }
    else
    {
        // Measuring must still refuse a character without a mapping.
        for (const wchar_t* p = in; *p; ++p)
        {
            char byte[2];
            const wchar_t one[2] = {*p, L'\0'};
            if (!w2m.Convert(one, byte))
                return ztCONV_FAILED;
        }
    }
    return len;
}

size_t ztMBConv_ztwin::GetMBNulLen() const
{
    switch (m_enc)
    {
    case ztFONTENCODING_UTF16BE:
    case ztFONTENCODING_UTF16LE:
        return 2;
    case ztFONTENCODING_UTF32BE:
    case ztFONTENCODING_UTF32LE:
        return 4;
    default:
        return 1;
    }
}

// ztFontMapperBase.
#include "zt/fontmap.h"

#include "common/fontmap_table.h"
#include "common/strconv_private.h"

#include <string>

namespace
{

// The mapper shared by the program, null until the first Get() or Set().
ztFontMapperBase* g_mapper = nullptr;

std::string AsciiOf(const ztString& s)
{
    std::string out;
    for (size_t i = 0; i < s.length(); ++i)
    {
        // Gives one output character per input character. A null inside the string also becomes
        // 0x7F, so it cannot cut the name short at c_str() and let the front part match.
        const wchar_t c = s.data()[i];
        // A character outside ASCII can be in no charset name.
        out += (c > 0 && c < 0x80) ? static_cast<char>(c) : '\x7F';
    }
    return out;
}

} // namespace

ztFontMapperBase::ztFontMapperBase() : m_configRootPath(L"/Zetlan/FontMapper") {}

ztFontMapperBase::~ztFontMapperBase() = default;

ztFontMapperBase* ztFontMapperBase::Get()
{
    if (!g_mapper)
        g_mapper = new ztFontMapperBase;
    return g_mapper;
}

ztFontMapperBase* ztFontMapperBase::Set(ztFontMapperBase* mapper)
{
    // The former mapper is handed back, not deleted; it is null if none existed yet. After
    // Set(nullptr) the next Get() creates a new default one.
    ztFontMapperBase* old = g_mapper;
    g_mapper = mapper;
    return old;
}

ztFontEncoding ztFontMapperBase::CharsetToEncoding(const ztString& charset, bool interactive)
{
    ztUnusedVar(interactive);
    return NonInteractiveCharsetToEncoding(charset);
}

ztFontEncoding ztFontMapperBase::NonInteractiveCharsetToEncoding(const ztString& charset)
{
    return ztPrivate::CharsetNameToEncoding(AsciiOf(charset).c_str());
}

size_t ztFontMapperBase::GetSupportedEncodingsCount()
{
    return ztPrivate::kEncodingRowCount;
}

ztFontEncoding ztFontMapperBase::GetEncoding(size_t n)
{
    if (n >= ztPrivate::kEncodingRowCount)
        return ztFONTENCODING_SYSTEM;
    return ztPrivate::kEncodingRows[n].encoding;
}

ztString ztFontMapperBase::GetEncodingName(ztFontEncoding encoding)
{
    // Must come before the table search, because the table has a row for this encoding and would
    // answer "US-ASCII".
    if (encoding == ztFONTENCODING_DEFAULT)
        return ztString(L"default");
    const ztPrivate::EncodingRow* row = ztPrivate::FindEncodingRow(encoding);
    if (row)
        return ztString::FromAscii(row->names[0]);
    return ztString::Format(L"unknown-%d", static_cast<int>(encoding));
}

ztString ztFontMapperBase::GetEncodingDescription(ztFontEncoding encoding)
{
    if (encoding == ztFONTENCODING_DEFAULT)
        return ztString(L"Default encoding");
    const ztPrivate::EncodingRow* row = ztPrivate::FindEncodingRow(encoding);
    if (row)
        return ztString::FromAscii(row->description);
    return ztString::Format(L"Unknown encoding (%d)", static_cast<int>(encoding));
}

const char* const* ztFontMapperBase::GetAllEncodingNames(ztFontEncoding encoding)
{
    // An unknown encoding gets a list holding only the terminator, so callers can loop without a
    // null test. Both possible results are static data and must not be freed.
    static const char* const empty[] = {nullptr};
    const ztPrivate::EncodingRow* row = ztPrivate::FindEncodingRow(encoding);
    return row ? row->names : empty;
}

ztFontEncoding ztFontMapperBase::GetEncodingFromName(const ztString& name)
{
    // Matches table names only and gives ztFONTENCODING_MAX on failure, whereas
    // CharsetToEncoding() also trims, tries number families and falls back to
    // ztFONTENCODING_SYSTEM.
    return ztPrivate::EncodingFromName(AsciiOf(name).c_str());
}

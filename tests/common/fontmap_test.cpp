// The encoding table and the charset lookup.
#include "zt/fontmap.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(FontMapper, TableRows)
{
    EXPECT_EQ(ztFontMapperBase::GetSupportedEncodingsCount(), 83u);
    EXPECT_EQ(ztFontMapperBase::GetEncoding(0), ztFONTENCODING_ISO8859_1);
    EXPECT_EQ(ztFontMapperBase::GetEncoding(15), ztFONTENCODING_KOI8);
    EXPECT_EQ(ztFontMapperBase::GetEncoding(82), ztFONTENCODING_MACKEYBOARD);
    // Valid rows are 0 to 82; the first index past the end gives ztFONTENCODING_SYSTEM.
    EXPECT_EQ(ztFontMapperBase::GetEncoding(83), ztFONTENCODING_SYSTEM);

    // Every encoding appears once, and the canonical name finds its row.
    for (size_t i = 0; i < ztFontMapperBase::GetSupportedEncodingsCount(); ++i)
    {
        const ztFontEncoding enc = ztFontMapperBase::GetEncoding(i);
        // Compares each row with the ones before it, which covers every pair once.
        for (size_t j = 0; j < i; ++j)
            EXPECT_NE(ztFontMapperBase::GetEncoding(j), enc) << i;
        // The list ends with a null pointer, and its first entry is the canonical name.
        const char* const* names = ztFontMapperBase::GetAllEncodingNames(enc);
        ASSERT_NE(names[0], nullptr);
        EXPECT_EQ(ztFontMapperBase::GetEncodingFromName(ztString::FromAscii(names[0])), enc)
            << names[0];
    }
}

TEST(FontMapper, NamesAndDescriptions)
{
    EXPECT_EQ(ztFontMapperBase::GetEncodingFromName(L"utf8"), ztFONTENCODING_UTF8);
    EXPECT_EQ(ztFontMapperBase::GetEncodingFromName(L"UtF8"), ztFONTENCODING_UTF8);
    EXPECT_EQ(ztFontMapperBase::GetEncodingFromName(L""), ztFONTENCODING_DEFAULT);
    // Three different answers: an empty name means the default, an unknown one gives
    // ztFONTENCODING_MAX, and CharsetToEncoding below reports ztFONTENCODING_SYSTEM.
    EXPECT_EQ(ztFontMapperBase::GetEncodingFromName(L"klingon"), ztFONTENCODING_MAX);

    // CP850 has no row in the table, so the name is made from its number.
    EXPECT_EQ(ztFontMapperBase::GetEncodingName(ztFONTENCODING_CP850), ztString(L"unknown-22"));
    EXPECT_EQ(ztFontMapperBase::GetEncodingName(ztFONTENCODING_DEFAULT), ztString(L"default"));
    EXPECT_EQ(ztFontMapperBase::GetEncodingName(ztFONTENCODING_CP1252), ztString(L"WINDOWS-1252"));
    EXPECT_EQ(ztFontMapperBase::GetEncodingDescription(ztFONTENCODING_DEFAULT),
              ztString(L"Default encoding"));
    EXPECT_EQ(ztFontMapperBase::GetEncodingDescription(ztFONTENCODING_KOI8_U), ztString(L"KOI8-U"));
    EXPECT_EQ(ztFontMapperBase::GetEncodingDescription(static_cast<ztFontEncoding>(41)),
              ztString(L"Unknown encoding (41)"));
    // An encoding without a row gives a list with nothing but the end marker, not a null pointer,
    // so callers can always read the first entry.
    EXPECT_EQ(ztFontMapperBase::GetAllEncodingNames(static_cast<ztFontEncoding>(16))[0], nullptr);
}

TEST(FontMapper, CharsetLookup)
{
    // The ISO prefix is accepted with or without a hyphen, but not with an underscore, and its
    // numbers end at 15. CP and windows work with or without a hyphen. Blanks and quotes around
    // the name are stripped, and case is ignored.
    struct
    {
        const wchar_t* charset;
        ztFontEncoding encoding;
    } const cases[] = {
        {L"iso-8859-7", ztFONTENCODING_ISO8859_7}, {L"CP-1252", ztFONTENCODING_CP1252},
        {L"windows1250", ztFONTENCODING_CP1250},   {L"cp874", ztFONTENCODING_CP874},
        {L"Windows-1361", ztFONTENCODING_CP1361},  {L"ISO_8859-3", ztFONTENCODING_SYSTEM},
        {L"ISO8859-16", ztFONTENCODING_SYSTEM},    {L"iso-8859-15", ztFONTENCODING_ISO8859_15},
        {L"iso8859-9", ztFONTENCODING_ISO8859_9},  {L"  \"utf-8\"  ", ztFONTENCODING_UTF8},
        {L"CP1259", ztFONTENCODING_SYSTEM},        {L"nonsense", ztFONTENCODING_SYSTEM},
    };
    ztFontMapperBase* mapper = ztFontMapperBase::Get();
    for (const auto& c : cases)
        EXPECT_EQ(mapper->CharsetToEncoding(c.charset, false), c.encoding) << c.charset;
    EXPECT_EQ(mapper->GetConfigPath(), ztString(L"/Zetlan/FontMapper"));
}

// ztString's narrow forms go through the converter they are given.
#include "zt/strconv.h"
#include "zt/string.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(StringConversion, ReadsNarrowTextWithTheGivenConverter)
{
    EXPECT_EQ(ztString("\xC3\xA9t\xC3\xA9", ztConvUTF8), ztString(L"\u00E9t\u00E9"));
    EXPECT_EQ(ztString::FromUTF8("\xE2\x82\xAC"), ztString(L"\u20AC"));
    // An explicit length keeps embedded NULs.
    EXPECT_EQ(ztString("a\0b", ztConvUTF8, 3), ztString(L"a\0b", 3));
}

TEST(StringConversion, WritesNarrowTextWithTheGivenConverter)
{
    const ztString text(L"\u00E9\u20AC");
    const ztCharBuffer utf8 = text.utf8_str();
    EXPECT_EQ(std::string(utf8.data(), utf8.length()), "\xC3\xA9\xE2\x82\xAC");
}

TEST(StringConversion, CachedNarrowTextEndsWithTheConvertersWholeTerminator)
{
    const ztString text(L"ab");
    const ztMBConvUTF32LE utf32;
    const char* bytes = text.AsChar(utf32);
    ASSERT_NE(bytes, nullptr);
    // "a", "b" as four-byte units, then a four-byte zero.
    EXPECT_EQ(std::memcmp(bytes, "a\0\0\0b\0\0\0\0\0\0\0", 12), 0);
}

TEST(StringConversion, InvalidUtf8GivesAnEmptyString)
{
    EXPECT_TRUE(ztString::FromUTF8("\xC0\xAF").empty()); // overlong
    EXPECT_TRUE(ztString::FromUTF8("\xFF").empty());
}

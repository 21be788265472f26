// The reference-counted character buffers and the narrow forms of strings.
#include "zt/buffer.h"
#include "zt/string.h"
#include "zt/unichar.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

TEST(CharBuffer, CopiesShareOneBlock)
{
    ztCharBuffer a("shared");
    ztCharBuffer b(a);
    EXPECT_EQ(a.data(), b.data());
    EXPECT_EQ(b.length(), 6u);
    // Gives up only a's share; the block lives on as long as b refers to it.
    a.reset();
    EXPECT_EQ(a.data(), nullptr);
    EXPECT_STREQ(b.data(), "shared");
}

TEST(CharBuffer, CountSurvivesMoreCopiesThanSixteenBits)
{
    ztWCharBuffer original(L"still here");
    {
        // With the original that makes 70001 references, which a 16-bit count would hold as 4465.
        // It would then reach 0 long before the last copy is gone.
        std::vector<ztWCharBuffer> copies(70000, original);
        EXPECT_EQ(copies.back().data(), original.data());
    }
    // A 16-bit count would have wrapped and freed the text in use.
    ztWCharBuffer again(original);
    EXPECT_STREQ(again.data(), L"still here");
}

TEST(CharBuffer, EmptyBuffersShareTheStaticBlock)
{
    ztCharBuffer a, b;
    EXPECT_EQ(a.data(), nullptr);
    EXPECT_EQ(a.length(), 0u);
    a = b;
    // The cast picks the constructor that takes text; a null pointer gives the same empty buffer
    // as no argument.
    ztCharBuffer c(static_cast<const char*>(nullptr));
    EXPECT_EQ(c.data(), nullptr);
}

TEST(CharBuffer, BorrowedTextBecomesOwnedWhenCopiedIntoAnOwningBuffer)
{
    char text[] = "borrowed";
    const ztScopedCharBuffer scoped = ztScopedCharBuffer::CreateNonOwned(text);
    EXPECT_EQ(scoped.data(), text);
    const ztCharBuffer owned(scoped);
    EXPECT_NE(owned.data(), text);
    // Changing the source afterwards proves that owned holds its own copy.
    text[0] = 'X';
    EXPECT_STREQ(owned.data(), "borrowed");
    EXPECT_EQ(owned.length(), 8u);
}

TEST(CharBuffer, OwnedTextIsFreedWithTheLastCopy)
{
    // CreateOwned takes the block over without copying it. After release the test frees it with
    // std::free, so it has to come from malloc.
    char* p = static_cast<char*>(std::malloc(4));
    std::memcpy(p, "abc", 4);
    ztScopedCharBuffer a = ztScopedCharBuffer::CreateOwned(p);
    {
        const ztCharBuffer b(a); // owned already: shared, not copied
        EXPECT_EQ(b.data(), p);
    }
    EXPECT_STREQ(a.data(), "abc");
    char* released = a.release();
    EXPECT_EQ(released, p);
    EXPECT_EQ(a.data(), nullptr);
    std::free(released);
}

TEST(CharBuffer, ExtendUnsharesAndKeepsText)
{
    ztCharBuffer a("ab");
    ztCharBuffer b(a);
    ASSERT_TRUE(b.extend(5));
    EXPECT_NE(a.data(), b.data());
    EXPECT_STREQ(a.data(), "ab");
    EXPECT_EQ(std::memcmp(b.data(), "ab", 2), 0);
    EXPECT_EQ(b.length(), 5u);
    // Room for the terminator would make this size wrap round to 0, so the request must fail.
    EXPECT_FALSE(b.extend(size_t(-1)));
}

TEST(StringNarrow, CacheIsReusedWhileTheLengthStays)
{
    ztString s(L"abc");
    const char* first = s.AsChar();
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first, "abc");
    s = L"xyz";
    const char* second = s.AsChar();
    // The block is reused, so the earlier pointer now reads "xyz" too. A pointer from AsChar keeps
    // its text only until the string changes and is converted again.
    EXPECT_EQ(second, first);
    EXPECT_STREQ(second, "xyz");
    const ztString copy(s);
    EXPECT_STREQ(copy.AsChar(), "xyz");
    EXPECT_NE(copy.AsChar(), second);
}

TEST(StringNarrow, EmbeddedNulsSurviveTheRoundTrip)
{
    const ztString s(L"a\0b", 3);
    const ztCharBuffer narrow = s.mb_str();
    ASSERT_EQ(narrow.length(), 3u);
    EXPECT_EQ(std::memcmp(narrow.data(), "a\0b", 3), 0);
    EXPECT_EQ(ztString(narrow), s);
}

TEST(StringNarrow, UTF8RoundTripAndRejection)
{
    // The last two units are a surrogate pair for U+1F600: 0x10000 + (0x3D << 10) + 0x200. It must
    // come out as one four-byte sequence, not as two of three bytes.
    const ztString s(L"\xE9\x20AC\xD83D\xDE00");
    const ztCharBuffer utf8 = s.utf8_str();
    EXPECT_STREQ(utf8.data(), "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    EXPECT_EQ(ztString::FromUTF8(utf8.data()), s);
    // Invalid input gives an empty string, so the result alone does not tell it from empty input.
    EXPECT_TRUE(ztString::FromUTF8("\xC0\xAF").empty()); // overlong
    EXPECT_TRUE(ztString::FromUTF8("\xE2\x82").empty()); // cut short
}

TEST(UniChar, NarrowBytesInTheCLocale)
{
    EXPECT_EQ(ztUniChar('a').GetValue(), L'a');
    EXPECT_EQ(ztUniChar::ToHi8bit(L'a'), 'a');
    char c = 0;
    EXPECT_TRUE(ztUniChar::GetAsHi8bit(L'z', &c));
    EXPECT_EQ(c, 'z');
    // A unit with no byte in the current locale.
    EXPECT_EQ(ztUniChar::ToHi8bit(0x263A), '?');
    EXPECT_FALSE(ztUniChar(wchar_t(0x263A)).GetAsChar(&c));
    EXPECT_TRUE(ztUniChar(L'x').IsAscii());
}

// The code-page converter over the platform's conversions.
#include "zt/strconv.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cwchar>

TEST(CodePageConv, ConvertsAndRefusesInvalidBytes)
{
    ztMBConv_win32 cp1252(1252u);
    ASSERT_TRUE(cp1252.IsOk());
    EXPECT_EQ(cp1252.GetMBNulLen(), 1u);
    wchar_t w[8];
    // The count includes the terminating null: one unit for 0x80, one for x, one for the end.
    ASSERT_EQ(cp1252.ToWChar(w, 8, "\x80x"), 3u);
    EXPECT_EQ(w[0], 0x20AC);
    char b[8];
    // U+0100 has no byte in 1252 and must not become a best-fit 'A'.
    EXPECT_EQ(cp1252.FromWChar(b, 8, L"\x100"), ztCONV_FAILED);

    ztMBConv_win32 sjis(ztFONTENCODING_CP932);
    ASSERT_TRUE(sjis.IsOk());
    EXPECT_EQ(sjis.GetCodePage(), 932);
    // Four bytes form two double-byte characters; with the null that is 3.
    ASSERT_EQ(sjis.ToWChar(w, 8, "\x93\xfa\x96\x7b"), 3u);
    EXPECT_EQ(w[0], 0x65E5);
    EXPECT_EQ(w[1], 0x672C);
    // A lead byte without its trail byte.
    EXPECT_EQ(sjis.ToWChar(w, 8, "\x93"), ztCONV_FAILED);
}

TEST(CodePageConv, EncodingsWithoutCodePageAreInvalid)
{
    EXPECT_FALSE(ztMBConv_win32(ztFONTENCODING_ISO8859_12).IsOk());
    EXPECT_FALSE(ztMBConv_win32(ztFONTENCODING_UTF16LE).IsOk());
    EXPECT_TRUE(ztMBConv_win32("windows-1251").IsOk());
    EXPECT_EQ(ztMBConv_win32("cp-1250").GetCodePage(), 1250);
}

TEST(CodePageConv, UTF8CodePageUsesTheStrictConverter)
{
    ztMBConv_win32 utf8(65001u);
    wchar_t w[8];
    // C0 80 is an overlong form of U+0000, which strict UTF-8 forbids. C3 A9 is valid and gives
    // one unit plus the null.
    EXPECT_EQ(utf8.ToWChar(w, 8, "\xC0\x80"), ztCONV_FAILED);
    EXPECT_EQ(utf8.ToWChar(w, 8, "\xC3\xA9"), 2u);
}

TEST(CodePageConv, LibcConverterIsTheAnsiCodePage)
{
    // 0 is CP_ACP, which stands for the ANSI code page of the running system.
    EXPECT_EQ(ztConvLibc.GetCodePage(), 0);
    const ztCSConv& local = ztConvLocal;
    wchar_t mine[4], platform[4];
    ASSERT_NE(local.ToWChar(mine, 4, "a\xE9"), ztCONV_FAILED);
    // The platform's own conversion serves as the reference, since the result for the byte E9
    // depends on the system's code page. The 3 units are a, the converted byte and the null.
    ASSERT_EQ(MultiByteToWideChar(CP_ACP, 0, "a\xE9", -1, platform, 4), 3);
    EXPECT_EQ(std::wcscmp(mine, platform), 0);
}

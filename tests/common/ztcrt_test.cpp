// The low-level text functions.
#include "zt/string.h"
#include "zt/ztcrt.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>

TEST(CRT, CaseInsensitiveComparisons)
{
    EXPECT_EQ(ztCRT_StricmpW(L"Hello", L"hELLO"), 0);
    EXPECT_LT(ztCRT_StricmpW(L"abc", L"ABD"), 0);
    // The result is the difference of the lower-case letters, 98 - 97 = 1, and not 98 - 65 = 33.
    EXPECT_EQ(ztCRT_StricmpW(L"b", L"A"), L'b' - L'a');
    EXPECT_GT(ztCRT_StricmpW(L"abc", L"AB"), 0);
    EXPECT_EQ(ztCRT_StrnicmpW(L"abcX", L"ABCy", 3), 0);
    // The fourth pair decides: 'x' - 'y' is -1. With a limit of 3 it is never looked at.
    EXPECT_EQ(ztCRT_StrnicmpW(L"abcX", L"ABCy", 4), -1);
    EXPECT_EQ(ztCRT_StrnicmpW(L"b", L"A", 1), 1);
    EXPECT_EQ(ztCRT_StrnicmpW(L"ab", L"ab", 10), 0);
}

TEST(CRT, TokenizerKeepsItsStateInTheCaller)
{
    // Must be a writable array, because the tokenizer puts terminators into it. Leading, doubled
    // and trailing separators give no empty tokens.
    wchar_t text[] = L",,one,two;;three,";
    wchar_t* save = nullptr;
    const wchar_t* expected[] = {L"one", L"two", L"three"};
    wchar_t* token = ztCRT_StrtokW(text, L",;", &save);
    for (const wchar_t* e : expected)
    {
        ASSERT_NE(token, nullptr);
        EXPECT_STREQ(token, e);
        token = ztCRT_StrtokW(nullptr, L",;", &save);
    }
    EXPECT_EQ(token, nullptr);
    // Asking again after the end keeps giving null.
    EXPECT_EQ(ztCRT_StrtokW(nullptr, L",;", &save), nullptr);
}

TEST(CRT, NulTerminatedConversions)
{
    wchar_t wide[8];
    // Without a buffer the call only measures, and the count leaves out the terminator.
    EXPECT_EQ(ztMB2WC(nullptr, "abc", 0), 3u);
    EXPECT_EQ(ztMB2WC(wide, "abc", 8), 3u);
    EXPECT_STREQ(wide, L"abc");
    char narrow[8];
    EXPECT_EQ(ztWC2MB(nullptr, L"abcd", 0), 4u);
    EXPECT_EQ(ztWC2MB(narrow, L"abcd", 8), 4u);
    EXPECT_STREQ(narrow, "abcd");
    // Ten characters don't fit into eight, which is reported as an error instead of a shortened
    // text.
    EXPECT_EQ(ztWC2MB(narrow, L"abcdefghij", 8), size_t(-1));
}

TEST(CRT, SetlocaleAnswersInWideText)
{
    const wchar_t* current = ztSetlocale(LC_ALL, nullptr);
    ASSERT_NE(current, nullptr);
    // Copied at once, since a later call may overwrite the returned text.
    const ztString saved(current);
    EXPECT_STREQ(ztSetlocale(LC_NUMERIC, L"C"), L"C");
    EXPECT_EQ(ztSetlocale(LC_ALL, L"no such locale at all"), nullptr);
    ztSetlocale(LC_ALL, saved.c_str());
}

TEST(StringEdit, ImpossibleSizesLeaveTheStringAlone)
{
    ztString s(L"ab");
    s.Pad(ztString::npos, L'x');
    EXPECT_EQ(s, L"ab");
    // The new length would wrap round: 2 + (npos - 1) is 0 in size_t, so a plain sum would look
    // small enough.
    s.append(ztString::npos - 1, L'x');
    EXPECT_EQ(s, L"ab");
    EXPECT_TRUE(ztString(L'x', ztString::npos).empty());
    EXPECT_FALSE(s.Alloc(ztString::npos));
    EXPECT_EQ(s, L"ab");
}

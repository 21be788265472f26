// ztString: construction, comparison, search, editing and substrings.
#include "zt/string.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

TEST(String, KeepsEmbeddedNuls)
{
    const wchar_t raw[] = L"a\0b\0c";
    // Length 5 takes in both inner nuls and leaves out the literal's own terminator.
    const ztString s(raw, 5);
    EXPECT_EQ(s.length(), 5u);
    EXPECT_EQ(s[1], L'\0');
    EXPECT_EQ(s.Find(L'c'), 4);
    // 5 + 2 = 7 units, and the appended part starts at index 5 with its nul.
    const ztString t = s + ztString(L"\0x", 2);
    EXPECT_EQ(t.length(), 7u);
    EXPECT_EQ(t.Mid(5), ztString(L"\0x", 2));
    EXPECT_NE(s, ztString(L"a"));
}

TEST(String, ConstructsFromNarrowTextAndCharacters)
{
    EXPECT_EQ(ztString("abc"), L"abc");
    EXPECT_EQ(ztString("abcdef", 3), L"abc");
    EXPECT_EQ(ztString(L'x', 3), L"xxx");
    EXPECT_EQ(ztString('y', 2), L"yy");
    // A null narrow pointer gives an empty string.
    EXPECT_TRUE(ztString(static_cast<const char*>(nullptr)).empty());
    EXPECT_TRUE(ztEmptyString.empty());
}

TEST(String, CompareSignsFollowFirstDifferenceThenLength)
{
    struct Case
    {
        const wchar_t* a;
        const wchar_t* b;
        int sign;
    } cases[] = {
        {L"abc", L"abcd", -1}, {L"b", L"abc", 1},  {L"abc", L"abc", 0},
        {L"", L"a", -1},       {L"\xE9", L"z", 1}, // code units compare unsigned
    };
    for (const Case& c : cases)
    {
        // Only the sign of the result is fixed, so it is reduced to -1, 0 or 1 before the check.
        // 0xE9 is 233 and z is 122, hence the positive sign in the last case.
        const int r = ztString(c.a).compare(c.b);
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
    }
    EXPECT_TRUE(ztString(L"a") < ztString(L"b"));
    EXPECT_TRUE(ztString(L"a") == "a");
    EXPECT_EQ(ztString(L"ABC").CmpNoCase(L"abc"), 0);
    // The nul counts as text here, so the two-unit string is a shorter prefix and sorts first.
    EXPECT_LT(ztString(L"ab").CmpNoCase(ztString(L"ab\0c", 4)), 0);
    EXPECT_TRUE(ztString(L"X").IsSameAs(L'x', false));
    EXPECT_FALSE(ztString(L"X").IsSameAs(L'x', true));
    EXPECT_FALSE(ztString(L"xx").IsSameAs(L'x', false));
}

TEST(String, StartsAndEndsWithGiveTheRest)
{
    ztString rest;
    EXPECT_TRUE(ztString(L"prefix.txt").StartsWith(L"pre", &rest));
    EXPECT_EQ(rest, L"fix.txt");
    EXPECT_TRUE(ztString(L"prefix.txt").EndsWith(L".txt", &rest));
    EXPECT_EQ(rest, L"prefix");
    // A suffix longer than the text must simply fail.
    EXPECT_FALSE(ztString(L"a").EndsWith(L"ba"));
}

// The search goes on after the inserted text. "aaaa" with "aa" to "a" has matches at 0 and 2,
// giving "aa"; rescanning would shrink it further to "a", and "ab" to "abab" would never finish.
// An empty search text replaces nothing and returns 0.
TEST(String, ReplaceCountsAndNeverRescansInsertedText)
{
    struct Case
    {
        const wchar_t* text;
        const wchar_t* from;
        const wchar_t* to;
        bool all;
        size_t count;
        const wchar_t* result;
    } cases[] = {
        {L"aaa", L"a", L"b", false, 1, L"baa"},
        {L"aaa", L"a", L"b", true, 3, L"bbb"},
        {L"aaaa", L"aa", L"a", true, 2, L"aa"},
        {L"abc", L"", L"x", true, 0, L"abc"},
        {L"abab", L"ab", L"abab", true, 2, L"abababab"},
        {L"xyz", L"y", L"", true, 1, L"xz"},
        {L"one two one", L"one", L"1", false, 1, L"1 two one"},
        {L"none", L"q", L"r", true, 0, L"none"},
    };
    for (const Case& c : cases)
    {
        ztString s(c.text);
        EXPECT_EQ(s.Replace(c.from, c.to, c.all), c.count) << c.text;
        EXPECT_EQ(s, c.result) << c.text;
    }
}

TEST(String, SubstringsClampToTheText)
{
    const ztString s(L"key=value=x");
    EXPECT_EQ(s.Mid(4), L"value=x");
    EXPECT_EQ(s.Mid(4, 5), L"value");
    EXPECT_EQ(s.Mid(100), L"");
    EXPECT_EQ(s.Left(3), L"key");
    EXPECT_EQ(s.Right(1), L"x");
    EXPECT_EQ(s.Left(100), s);
    ztString rest;
    EXPECT_EQ(s.BeforeFirst(L'=', &rest), L"key");
    EXPECT_EQ(rest, L"value=x");
    // When the separator is missing, the First and Last variants differ: BeforeFirst returns the
    // whole text and empties rest, while BeforeLast returns an empty string and puts the whole
    // text in rest. AfterFirst and AfterLast follow the same split.
    EXPECT_EQ(s.BeforeFirst(L'#', &rest), s);
    EXPECT_EQ(rest, L"");
    EXPECT_EQ(s.AfterFirst(L'='), L"value=x");
    EXPECT_EQ(s.AfterFirst(L'#'), L"");
    EXPECT_EQ(s.BeforeLast(L'=', &rest), L"key=value");
    EXPECT_EQ(rest, L"x");
    EXPECT_EQ(s.BeforeLast(L'#', &rest), L"");
    EXPECT_EQ(rest, s);
    EXPECT_EQ(s.AfterLast(L'='), L"x");
    EXPECT_EQ(s.AfterLast(L'#'), s);
}

TEST(String, TrimKeepsNonAsciiSpace)
{
    // Trim works on the right end by default. The no-break space is not trimmed, so it also
    // protects the ordinary space before it.
    EXPECT_EQ(ztString(L"x \x00A0").Trim(), L"x \x00A0");
    EXPECT_EQ(ztString(L"\t x ").Trim(false), L"x ");
    EXPECT_EQ(ztString(L"  x  ").Strip(ztString::both), L"x");
    EXPECT_EQ(ztString(L"ab").Pad(2, L'-', false), L"--ab");
    EXPECT_EQ(ztString(L"abcdef").Truncate(3), L"abc");
}

TEST(String, CaseAndClassification)
{
    EXPECT_EQ(ztString(L"hello World").MakeUpper(), L"HELLO WORLD");
    EXPECT_EQ(ztString(L"HeLLo").Lower(), L"hello");
    EXPECT_EQ(ztString(L"hELLO").MakeCapitalized(), L"Hello");
    // IsNumber accepts an empty text and a lone sign, so a true result does not promise that a
    // conversion such as ToLong will succeed.
    EXPECT_TRUE(ztString(L"").IsNumber());
    EXPECT_TRUE(ztString(L"+").IsNumber());
    EXPECT_TRUE(ztString(L"-12").IsNumber());
    EXPECT_FALSE(ztString(L"1.5").IsNumber());
    EXPECT_TRUE(ztString(L"").IsAscii());
    EXPECT_FALSE(ztString(L"\xE9").IsAscii());
    EXPECT_TRUE(ztString(L"abc").IsWord());
    EXPECT_FALSE(ztString(L"ab1").IsWord());
}

TEST(String, NarrowHelpers)
{
    EXPECT_STREQ(ztString(L"caf\xE9!").ToAscii().data(), "caf_!");
    // The comparison reads a C string, so it sees only what comes before the nul.
    EXPECT_STREQ(ztString(L"ab\0cd", 5).ToAscii().data(), "ab");
    // Byte 0xE9 must become unit 0x00E9; sign extension of a signed char would give 0xFFE9.
    EXPECT_EQ(ztString::FromAscii("ab\xE9"), L"ab\xE9");
    EXPECT_EQ(ztString::FromAscii('z'), L"z");
    EXPECT_STREQ(ztString(L"plain").AsChar(), "plain");
}

TEST(String, FormatBasics)
{
    EXPECT_EQ(ztString::Format(L"%d", 42), L"42");
    EXPECT_EQ(ztString::Format(L"%s=%d", ztString(L"k"), 7), L"k=7");
    // %s takes narrow and wide arguments alike, whatever the width of the format text.
    EXPECT_EQ(ztString::Format("%s|%s", "narrow", L"wide"), L"narrow|wide");
    EXPECT_EQ(ztString::Format(L"%.2f", 3.14159), L"3.14");
    // 9.96 rounds to 10.0, four characters, so width 5 adds one leading space.
    EXPECT_EQ(ztString::Format(L"%5.1f%%", 9.96), L" 10.0%");
    ztString s;
    EXPECT_EQ(s.Printf(L"%ls: %d items", L"box", 3), 12);
    EXPECT_EQ(s, L"box: 3 items");
}

TEST(String, TextOfEverySizeSurvivesGrowthAndRelease)
{
    // Crosses every pooled size class and the switch to the system heap.
    std::vector<ztString> strings;
    for (size_t n = 0; n < 700; n += 7)
        strings.emplace_back(wchar_t(L'a' + n % 26), n);
    // Only the strings with an odd index keep their text. If memory still in use were handed out
    // again during the appends below, their content would change and the comparison would show it.
    for (size_t i = 0; i < strings.size(); i += 2)
        strings[i].clear();
    for (size_t i = 0; i < strings.size(); ++i)
    {
        // String i was built with i * 7 units, so its length and letter can be worked out again
        // from the index.
        const size_t n = i * 7;
        if (i % 2)
        {
            ASSERT_EQ(strings[i].length(), n);
            EXPECT_EQ(strings[i], ztString(wchar_t(L'a' + n % 26), n));
        }
        strings[i] += L"tail";
    }
    EXPECT_EQ(strings[1].Right(4), L"tail");
}

TEST(String, SearchFamilyReportsPositionsOrNpos)
{
    // Indexes are a 0, dot 1, b 2, nul 3, c 4, dot 5, d 6; searches must run past the nul to reach
    // the last three.
    const ztString s(L"a.b\0c.d", 7);
    EXPECT_EQ(s.find(L'.'), 1u);
    EXPECT_EQ(s.rfind(L'.'), 5u);
    EXPECT_EQ(s.find(L'\0'), 3u);
    // The start index is inclusive, so starting at 6 misses the dot at 5.
    EXPECT_EQ(s.find(L'.', 6), ztString::npos);
    EXPECT_EQ(s.find(ztString(L"c.d")), 4u);
    EXPECT_EQ(s.find_first_of(L"dc"), 4u);
    EXPECT_EQ(s.find_last_not_of(L'd'), 5u);
    // Find reports failure as -1, whereas the lower-case find returns npos.
    EXPECT_EQ(s.Find(L'x'), -1);
    EXPECT_EQ(s.Find(L'.', true), 5);
    EXPECT_EQ(s.Freq(L'.'), 2);
    EXPECT_TRUE(s.Contains(ztString(L"\0c", 2)));
}

TEST(String, InsertEraseAndShrink)
{
    ztString s(L"held");
    // Goes between "he" and "ld".
    s.insert(2, L"llo wor");
    EXPECT_EQ(s, L"hello world");
    s.erase(5, 6);
    EXPECT_EQ(s, L"hello");
    // A position past the end leaves the string unchanged, where std::wstring would throw.
    s.insert(99, L"ignored");
    EXPECT_EQ(s, L"hello");
    // Makes the capacity far larger than the five units in use, so Shrink has something to give
    // back and must keep the text.
    s.reserve(1000);
    EXPECT_TRUE(s.Shrink());
    EXPECT_EQ(s, L"hello");
    EXPECT_EQ(s.RemoveLast(2), L"hel");
    ztString a(L"x"), b(L"y");
    swap(a, b);
    EXPECT_EQ(a, L"y");
}

TEST(String, FindUnitAtEveryPositionAndOffset)
{
    // Covers every length below 40 with the target at each index, so a search that takes several
    // units at a time is tested at its block edges and in its tail.
    for (size_t len = 0; len < 40; ++len)
    {
        const ztString none(L'a', len);
        EXPECT_EQ(none.Find(L'z'), -1) << len;
        for (size_t at = 0; at < len; ++at)
        {
            ztString s(L'a', len);
            s[at] = L'z';
            EXPECT_EQ(s.Find(L'z'), int(at)) << len << " " << at;
            EXPECT_EQ(s.find(L'z', at), at);
            // For the last index, at + 1 equals the length; that start is allowed and finds
            // nothing.
            EXPECT_EQ(s.find(L'z', at + 1), ztString::npos);
        }
    }
    // Units with the same low or high byte are not matches.
    const ztString bytes =
        ztString(L'b', 9) + ztString(L"\x017A\x7A00\x7A7A\x007A", 4) + ztString(L'b', 9);
    // Nine b units come first, so 0x7A7A is at 9 + 2 = 11. The units at 9 and 10 each share one
    // byte with it and must be passed over.
    EXPECT_EQ(bytes.Find(wchar_t(0x7A7A)), 11);
    EXPECT_EQ(bytes.Find(wchar_t(0x007A)), 12);
}

TEST(String, CompareFindsTheFirstDifferenceAtEveryPosition)
{
    for (size_t len = 1; len < 40; ++len)
        for (size_t at = 0; at < len; ++at)
        {
            const ztString base(L'm', len);
            ztString lower(base), higher(base);
            // Exactly one unit differs, so the result has to come from index at. With 0x8000 a
            // signed 16-bit comparison would give the wrong sign.
            lower[at] = L'a';
            higher[at] = wchar_t(0x8000); // above every signed 16-bit value
            EXPECT_LT(lower.compare(base), 0) << len << " " << at;
            EXPECT_GT(higher.compare(base), 0) << len << " " << at;
            EXPECT_GT(base.compare(lower), 0);
            EXPECT_EQ(base.compare(ztString(base)), 0);
        }
    // With 20 equal units, the length alone decides.
    EXPECT_LT(ztString(L'm', 20).compare(ztString(L'm', 21)), 0);
}

// Wildcard matching.
#include "zt/string.h"

#include <gtest/gtest.h>

TEST(StringMatch, MasksWithStarsAndQuestionMarks)
{
    // Each mask must account for the whole text, which is why "*.txt" rejects "a.txt.bak". For
    // "*a?c" on "abdaxc", the first try takes a, b and then needs c but meets d. The star must
    // then stretch over "abd" so that a, x, c fit.
    struct Case
    {
        const wchar_t* mask;
        const wchar_t* text;
        bool matches;
    } cases[] = {
        {L"*.txt", L"a.txt", true},
        {L"*.txt", L".txt", true},
        {L"*.txt", L"a.txt.bak", false},
        {L"a?c", L"ac", false},
        {L"a?c", L"abc", true},
        {L"*", L"", true},
        {L"", L"", true},
        {L"", L"a", false},
        {L"abc", L"abc", true},
        {L"abc", L"abd", false},
        {L"a*", L"a", true},
        {L"*a?c", L"abdaxc", true}, // needs a retry after a mismatch
        {L"*ab*cd", L"aabxcdcd", true},
        {L"*ab", L"abab", true},
        {L"*a*b", L"aXbYb", true},
        {L"*a*b", L"aXbY", false},
        {L"?*", L"", false},
        {L"*?", L"", true}, // '?' right after a star adds nothing
        {L"a**b", L"ab", true},
        {L"*x", L"yyyyyyyyyy", false},
        {L"*.*", L"archive.tar.gz", true},
        {L"*.gz", L"archive.tar.gz", true},
        {L"*.tar", L"archive.tar.gz", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ztString(c.text).Matches(c.mask), c.matches)
            << "mask " << c.mask << " text " << c.text;
}

TEST(StringMatch, EmbeddedNulsAreOrdinaryUnits)
{
    // The explicit length 3 keeps the nul and the b inside the text. The last check relies on
    // this: mask "a" would match if the text ended at the nul.
    const ztString text(L"a\0b", 3);
    EXPECT_TRUE(text.Matches(ztString(L"a?b")));
    EXPECT_TRUE(text.Matches(ztString(L"*\0b", 3)));
    EXPECT_FALSE(text.Matches(ztString(L"a")));
}

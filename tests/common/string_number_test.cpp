// ztString number parsing and the 64-bit parsers beneath it.
#include "zt/string.h"
#include "zt/ztcrt.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>

// True requires that the whole text is used up. "12abc" returns false yet still stores the 12 read
// so far, while no digits, a value out of range or a base such as 1 or 37 leaves the output alone.
// In base 36, "Zz" is 35 * 36 + 35 = 1295 in either letter case.
TEST(StringNumber, ToLongFollowsTheErrorRules)
{
    struct Case
    {
        const wchar_t* text;
        int base;
        bool ok;
        long stored; // 99 when the output must stay untouched
    } cases[] = {
        {L"42", 10, true, 42},
        {L" 42", 10, true, 42},
        {L"-17", 10, true, -17},
        {L"12abc", 10, false, 12},
        {L"abc", 10, false, 99},
        {L"", 10, false, 99},
        {L"ff", 16, true, 255},
        {L"0x1f", 16, true, 31},
        {L"0x1f", 0, true, 31},
        {L"1010", 2, true, 10},
        {L"z", 36, true, 35},
        {L"Zz", 36, true, 35 * 36 + 35},
        {L"2", 2, false, 99},
        {L"99999999999", 10, false, 99},
        {L"-2147483648", 10, true, -2147483647L - 1},
        {L"12", 1, false, 99},
        {L"12", 37, false, 99},
    };
    for (const Case& c : cases)
    {
        // Reset for each case, so that a leftover 99 proves nothing was stored.
        long v = 99;
        EXPECT_EQ(ztString(c.text).ToLong(&v, c.base), c.ok) << c.text << " base " << c.base;
        EXPECT_EQ(v, c.stored) << c.text << " base " << c.base;
        long cv = 99;
        EXPECT_EQ(ztString(c.text).ToCLong(&cv, c.base), c.ok) << c.text;
        EXPECT_EQ(cv, c.stored) << c.text;
    }
    // A null output pointer gives false even though the text is a valid number.
    EXPECT_FALSE(ztString(L"1").ToLong(nullptr));
}

TEST(StringNumber, ToULongAndInt)
{
    unsigned long u = 0;
    EXPECT_TRUE(ztString(L"4294967295").ToULong(&u));
    EXPECT_EQ(u, 4294967295UL);
    // A new start value, because the successful call above has already changed u and an untouched
    // output could not be told apart.
    u = 7;
    EXPECT_FALSE(ztString(L"4294967296").ToULong(&u));
    EXPECT_EQ(u, 7UL);
    int i = 0;
    EXPECT_TRUE(ztString(L"-5").ToInt(&i));
    EXPECT_EQ(i, -5);
    i = 3;
    // 3000000000 is above the largest 32-bit int, 2147483647, so the call must fail instead of
    // wrapping to a negative number.
    EXPECT_FALSE(ztString(L"3000000000").ToInt(&i));
    EXPECT_EQ(i, 3);
    unsigned int ui = 0;
    EXPECT_TRUE(ztString(L"10").ToUInt(&ui, 16));
    EXPECT_EQ(ui, 16u);
}

// Both ends of the signed 64-bit range are accepted and one step beyond either is refused with the
// output untouched. "0x1F" in base 10 reads the 0, stops at the x and so stores 0 but returns
// false. A lone "+" has no digits and stores nothing.
TEST(StringNumber, ToLongLongHasNoOctalAndChecksRange)
{
    struct Case
    {
        const wchar_t* text;
        int base;
        bool ok;
        long long stored;
    } cases[] = {
        {L"007", 0, true, 7},
        {L"0x1F", 0, true, 31},
        {L"0X1f", 16, true, 31},
        {L"0x1F", 10, false, 0},
        {L"9223372036854775807", 10, true, 9223372036854775807LL},
        {L"-9223372036854775808", 10, true, -9223372036854775807LL - 1},
        {L"9223372036854775808", 10, false, 99},
        {L"-9223372036854775809", 10, false, 99},
        {L"99999999999999999999", 10, false, 99},
        {L"  -zz", 36, true, -(35 * 36 + 35)},
        {L"111", 2, true, 7},
        {L"7fffffffffffffff", 16, true, 0x7fffffffffffffffLL},
        {L"+", 10, false, 99},
    };
    for (const Case& c : cases)
    {
        long long v = 99;
        EXPECT_EQ(ztString(c.text).ToLongLong(&v, c.base), c.ok) << c.text;
        EXPECT_EQ(v, c.stored) << c.text;
    }
    unsigned long long u = 5;
    // A minus sign is refused for unsigned output; the value does not wrap round to a huge number.
    EXPECT_FALSE(ztString(L"-1").ToULongLong(&u));
    EXPECT_EQ(u, 5u);
    EXPECT_TRUE(ztString(L"18446744073709551615").ToULongLong(&u));
    EXPECT_EQ(u, 18446744073709551615ULL);
    EXPECT_FALSE(ztString(L"18446744073709551616").ToULongLong(&u));
    // Sixteen f digits fill all 64 bits, the same value as the decimal limit above.
    EXPECT_TRUE(ztString(L"ffffffffffffffff").ToULongLong(&u, 16));
    EXPECT_EQ(u, 18446744073709551615ULL);
}

TEST(StringNumber, StrtollSetsEndAndErrno)
{
    wchar_t* end = nullptr;
    const wchar_t* text = L"  123xyz";
    errno = 0;
    EXPECT_EQ(ztCRT_StrtollW(text, &end, 10), 123);
    // Two spaces and three digits are consumed, so the end pointer stands on the x.
    EXPECT_EQ(end, text + 5);
    EXPECT_EQ(errno, 0);
    const wchar_t* none = L"xyz";
    EXPECT_EQ(ztCRT_StrtoullW(none, &end, 10), 0u);
    // Without digits the end pointer goes back to the start of the text, which is how a caller
    // tells "no number" from a real 0.
    EXPECT_EQ(end, none);
    // Cleared first, so that ERANGE can only come from the next call. The standard function would
    // negate "-3" into a large unsigned value; this one returns 0 and reports a range error.
    errno = 0;
    EXPECT_EQ(ztCRT_StrtoullW(L"-3", &end, 10), 0u);
    EXPECT_EQ(errno, ERANGE);
}

TEST(StringNumber, ToDoubleAndTheCLocale)
{
    double d = 0;
    EXPECT_TRUE(ztString(L"2.5").ToDouble(&d));
    EXPECT_EQ(d, 2.5);
    d = 9;
    EXPECT_FALSE(ztString(L"x").ToDouble(&d));
    EXPECT_EQ(d, 9);
    EXPECT_FALSE(ztString(L"1.5kg").ToDouble(&d));
    EXPECT_EQ(d, 1.5);
    d = 9;
    // 1e999 is beyond the range of a double, so nothing is stored, unlike "1.5kg", which leaves
    // its 1.5 behind.
    EXPECT_FALSE(ztString(L"1e999").ToDouble(&d));
    EXPECT_EQ(d, 9);
    EXPECT_TRUE(ztString(L" -1e-3").ToCDouble(&d));
    EXPECT_EQ(d, -1e-3);

    // With a comma locale the C variant still reads a point and stops at a comma.
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because the text returned by setlocale may be overwritten by the next setlocale call.
    const std::string saved = old ? old : "C";
    // If neither locale name is installed, the checks inside are skipped and the test still
    // passes.
    if (std::setlocale(LC_NUMERIC, "German_Germany.1252") || std::setlocale(LC_NUMERIC, "de_DE"))
    {
        if (std::localeconv()->decimal_point[0] == ',')
        {
            EXPECT_TRUE(ztString(L"2.25").ToCDouble(&d));
            EXPECT_EQ(d, 2.25);
            EXPECT_FALSE(ztString(L"2,25").ToCDouble(&d));
            EXPECT_EQ(d, 2.0);
            EXPECT_TRUE(ztString(L"2,25").ToDouble(&d));
            EXPECT_EQ(d, 2.25);
            EXPECT_EQ(ztString::FromCDouble(0.5, 1), L"0.5");
        }
        // The locale belongs to the whole process, so it must be put back for later tests. The
        // EXPECT checks above do not leave the function on failure, so this line is still reached.
        std::setlocale(LC_NUMERIC, saved.c_str());
    }
}

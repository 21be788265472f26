// The formatting engine: conversions against Python's % operator and the C
// library, positional arguments, '*' widths, limits and failure results.
#include "zt/string.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cmath>
#include <vector>
#include <cstdarg>
#include <cstdio>
#include <cwchar>
#include <string>

namespace
{
// One row of the conversion table. The kind decides which value is passed: integer for Int and
// Char, real for Double, text for String.
struct FormatCase
{
    enum Kind
    {
        Int,
        Double,
        String,
        Char
    };
    const wchar_t* format;
    Kind kind;
    long long integer;
    double real;
    const wchar_t* text;
    const wchar_t* expected;
};

const FormatCase kFormatCases[] = {
#include "string_format_table.inc"
};

// The C-argument-list path, as a C caller reaches it.
int FormatVa(wchar_t* buf, size_t size, const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    // Gives the length written, size + 1 when the text was cut, or -1 when the format fails. With
    // a size of 0 it gives the length needed.
    const int rc = ztVsnprintf(buf, size, format, args);
    va_end(args);
    return rc;
}

ztString PrintfVa(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    ztString s;
    s.PrintfV(format, args);
    va_end(args);
    return s;
}

// The C library's own wide formatting of one integer or double.
std::wstring CLibrary(const wchar_t* format, const FormatCase& c)
{
    wchar_t buf[1024];
    // Knows only integers and doubles: any kind other than Int is formatted from c.real, so String
    // and Char rows must not be passed here.
    int n = c.kind == FormatCase::Int ? std::swprintf(buf, 1024, format, int(c.integer))
                                      : std::swprintf(buf, 1024, format, c.real);
    // A negative result must not reach the size_t cast, where it would become a huge length. The
    // marker text makes the comparison fail instead.
    return n < 0 ? std::wstring(L"<error>") : std::wstring(buf, size_t(n));
}
} // namespace

TEST(StringFormat, ConversionsMatchPythonAndTheCLibrary)
{
    for (const FormatCase& c : kFormatCases)
    {
        ztString viaArgs;
        wchar_t buf[1024];
        // Stays negative if no case sets it, so the ASSERT_GE below would stop the test.
        int rc = -2;
        switch (c.kind)
        {
        case FormatCase::Int:
            // Each row runs through both entries: Format, which knows the argument types, and the
            // va_list, where the format alone says what to read.
            viaArgs = ztString::Format(c.format, int(c.integer));
            rc = FormatVa(buf, 1024, c.format, int(c.integer));
            EXPECT_EQ(CLibrary(c.format, c), c.expected) << c.format;
            break;
        case FormatCase::Double:
            viaArgs = ztString::Format(c.format, c.real);
            rc = FormatVa(buf, 1024, c.format, c.real);
            EXPECT_EQ(CLibrary(c.format, c), c.expected) << c.format << " " << c.real;
            break;
        case FormatCase::String:
            viaArgs = ztString::Format(c.format, c.text);
            rc = FormatVa(buf, 1024, c.format, c.text);
            break;
        case FormatCase::Char:
            viaArgs = ztString::Format(c.format, wchar_t(c.integer));
            // A variadic call promotes types narrower than int, so the character is passed as an
            // int. Format above gets a real wchar_t instead.
            rc = FormatVa(buf, 1024, c.format, int(c.integer));
            break;
        }
        EXPECT_EQ(viaArgs, c.expected) << c.format << " " << c.integer << " " << c.real;
        // Stops the test before rc is used as a length: -1 cast to size_t would read far past buf.
        ASSERT_GE(rc, 0) << c.format;
        EXPECT_EQ(std::wstring(buf, size_t(rc)), c.expected) << c.format;
    }
}

TEST(StringFormat, AllTextKindsArriveAsWideText)
{
    const ztString str(L"S");
    const ztCharBuffer narrowBuf("N", 1);
    const ztWCharBuffer wideBuf(L"W", 1);
    EXPECT_EQ(ztString::Format(L"%s%s%s%s%s", str, "n", L"w", narrowBuf, wideBuf), L"Snw"
                                                                                   L"NW");
    // Size prefixes and upper-case conversions all mean the same here.
    EXPECT_EQ(ztString::Format(L"%hs%ls%S%hc%lc%C", "a", "b", L"c", 'd', L'e', 'f'), L"abcdef");
    EXPECT_EQ(ztString::Format("%s %c", "narrow format", 'x'), L"narrow format x");
    // A C caller passes narrow text with %hs.
    wchar_t buf[32];
    EXPECT_EQ(FormatVa(buf, 32, L"%hs|%ls|%hc", "n", L"w", 'c'), 5);
    EXPECT_STREQ(buf, L"n|w|c");
}

TEST(StringFormat, StringWidthPrecisionAndNull)
{
    EXPECT_EQ(ztString::Format(L"[%5s][%-5s]", L"ab", L"cd"), L"[   ab][cd   ]");
    EXPECT_EQ(ztString::Format(L"%.2s", L"abcd"), L"ab");
    // A typed variable is needed, since a bare nullptr would not say that the argument is wide
    // text.
    const wchar_t* null = nullptr;
    EXPECT_EQ(ztString::Format(L"%s", null), L"(null)");
    EXPECT_EQ(ztString::Format(L"[%.6s]", null), L"[(null)]");
    // "(null)" has 6 characters and is shown whole or not at all: a precision of 6 keeps it, and 5
    // leaves nothing instead of a cut word.
    EXPECT_EQ(ztString::Format(L"[%.5s]", null), L"[]");
    EXPECT_EQ(ztString::Format(L"[%8s]", null), L"[  (null)]");
    // A precision bounds the read: the text need not be terminated.
    const wchar_t unterminated[3] = {L'x', L'y', L'z'};
    EXPECT_EQ(ztString::Format(L"%.3s", unterminated), L"xyz");
}

TEST(StringFormat, PositionalArguments)
{
    EXPECT_EQ(ztString::Format(L"%2$s %1$s", L"a", L"b"), L"b a");
    EXPECT_EQ(ztString::Format(L"%1$d-%1$d", 5), L"5-5");
    EXPECT_EQ(ztString::Format(L"%2$-4d|%1$s", L"x", 7), L"7   |x");
    ztString s(L"old");
    // Positional and plain conversions cannot be mixed in one format. The call fails and empties
    // the string instead of leaving the old text.
    EXPECT_EQ(s.Printf(L"%1$s %s", L"a", L"b"), -1);
    EXPECT_EQ(s, L"");
    EXPECT_EQ(ztString::Format(L"%d %2$d", 1, 2), L"");
    // A gap in the positions has nothing to read.
    wchar_t buf[16] = L"untouched";
    // The format never names position 2, so its type is unknown and the argument list cannot be
    // stepped past it to reach position 3.
    EXPECT_EQ(FormatVa(buf, 16, L"%3$d %1$d", 1, 2, 3), -1);
    EXPECT_STREQ(buf, L"");
}

TEST(StringFormat, StarWidthAndPrecision)
{
    EXPECT_EQ(ztString::Format(L"[%*d]", 4, 7), L"[   7]");
    // A negative width from the arguments means left alignment in a field of its absolute value,
    // here 4.
    EXPECT_EQ(ztString::Format(L"[%*d]", -4, 7), L"[7   ]");
    // The '-' flag and the negative width cancel each other, so the number is aligned to the right
    // again.
    EXPECT_EQ(ztString::Format(L"[%-*d]", -4, 7), L"[   7]");
    EXPECT_EQ(ztString::Format(L"[%.*f]", 2, 3.14159), L"[3.14]");
    // The stars take their arguments in order, width before precision, and the value follows.
    // "2.500" has 5 characters, so 3 blanks fill the field of 8.
    EXPECT_EQ(ztString::Format(L"[%*.*f]", 8, 3, 2.5), L"[   2.500]");
    // A negative precision from the arguments counts as 0.
    EXPECT_EQ(ztString::Format(L"[%.*f]", -3, 2.75), L"[3]");
    EXPECT_EQ(ztString::Format(L"[%*s]", 3, L"a"), L"[  a]");
}

TEST(StringFormat, LiteralTextAndUnparsedSpecifications)
{
    EXPECT_EQ(ztString::Format(L"100%%"), L"100%");
    // The unknown conversion is copied as it stands and uses up no argument, so %d still gets the
    // 3.
    EXPECT_EQ(ztString::Format(L"%y and %d", 3), L"%y and 3");
    EXPECT_EQ(ztString::Format(L"50%"), L"50%");
    // "hh" is no size of this grammar.
    EXPECT_EQ(ztString::Format(L"%hhd", 1), L"%hhd");
    // Longer than 31 characters: not a specification.
    EXPECT_EQ(ztString::Format(L"%------------------------------5d"),
              L"%------------------------------5d");
}

TEST(StringFormat, SizesAndCounts)
{
    EXPECT_EQ(ztString::Format(L"%lld", -9000000000LL), L"-9000000000");
    EXPECT_EQ(ztString::Format(L"%llx", 0x123456789ABCLL), L"123456789abc");
    EXPECT_EQ(ztString::Format(L"%I64u", 18446744073709551615ULL), L"18446744073709551615");
    // The shift by 40 needs a size_t of 64 bits.
    EXPECT_EQ(ztString::Format(L"%zu", size_t(1) << 40), L"1099511627776");
    EXPECT_EQ(ztString::Format(L"%Iu|%ld", size_t(12), 34L), L"12|34");
    // 65537 is 65536 + 1, and the h size keeps only the low 16 bits, which hold 1.
    EXPECT_EQ(ztString::Format(L"%hd", 65537), L"1");
    EXPECT_EQ(ztString::Format(L"%Lf", 1.5L), L"1.500000");
    int count = -1;
    short shortCount = -1;
    // %n adds no text but stores the number of characters so far: 3 after "abc" and 6 after "abc
    // de". The h form writes through a pointer to short.
    EXPECT_EQ(ztString::Format(L"abc%n de%hn!", &count, &shortCount), L"abc de!");
    EXPECT_EQ(count, 3);
    EXPECT_EQ(shortCount, 6);
}

TEST(StringFormat, LongResultsAreComplete)
{
    const ztString big(L'x', 5000);
    const ztString s = ztString::Format(L"<%s>", big);
    EXPECT_EQ(s.length(), 5002u);
    EXPECT_EQ(s.Mid(1, 5000), big);
    // One conversion longer than any fixed scratch buffer.
    EXPECT_EQ(ztString::Format(L"%.300f", 1e300).length(), 301u + 1u + 300u);
    EXPECT_EQ(ztString::Format(L"%600d", 1).length(), 600u);
    // The digit is followed by 599 blanks of padding, so the bar must come right after a blank.
    EXPECT_EQ(ztString::Format(L"%-600d|", 1).Right(2), L" |");
}

TEST(StringFormat, TruncationAndBufferSizes)
{
    wchar_t buf[8];
    EXPECT_EQ(FormatVa(buf, 8, L"%d", 1234), 4);
    EXPECT_STREQ(buf, L"1234");
    // Full: cut, terminated at the last position, size plus one.
    EXPECT_EQ(FormatVa(buf, 5, L"%s", L"abcdefgh"), 6);
    EXPECT_STREQ(buf, L"abcd");
    // Four characters fit a size of 5 exactly with the terminator, so this is not a cut and the
    // result is the plain length.
    EXPECT_EQ(FormatVa(buf, 5, L"abcd"), 4);
    EXPECT_STREQ(buf, L"abcd");
    // Size 0 writes nothing and gives the length needed.
    buf[0] = L'!';
    EXPECT_EQ(FormatVa(buf, 0, L"%d-%d", 12, 345), 6);
    // With a size of 0 the buffer is never touched, so it may be null. "12-345" has 6 characters.
    EXPECT_EQ(FormatVa(nullptr, 0, L"%d-%d", 12, 345), 6);
    EXPECT_EQ(buf[0], L'!');
    char narrow[4];
    EXPECT_EQ(ztSnprintf(narrow, 4, L"%s", L"abcdef"), 5);
    EXPECT_STREQ(narrow, "abc");
    EXPECT_EQ(ztSnprintf(narrow, 4, L"%d", 12), 2);
    EXPECT_STREQ(narrow, "12");
}

TEST(StringFormat, HugeWidthsAndPrecisionsFail)
{
    ztString s(L"old");
    EXPECT_EQ(s.Printf(L"%2147483647d", 1), -1);
    EXPECT_EQ(s, L"");
    EXPECT_EQ(ztString(L"x").Printf(L"%.2147483647f", 1.0), -1);
    // INT_MIN has no positive counterpart in an int, so taking its absolute value would overflow;
    // the width has to be refused first.
    EXPECT_EQ(ztString(L"x").Printf(L"%*d", INT_MIN, 1), -1);
    EXPECT_EQ(ztString(L"x").Printf(L"%*d", INT_MAX, 1), -1);
    // The limit applies to the precision itself, although the text has only 5 characters and would
    // fit.
    EXPECT_EQ(ztString(L"x").Printf(L"%.*s", INT_MAX - 1, L"short"), -1);
    EXPECT_EQ(ztString(L"x").Printf(L"%99999999999d", 1), -1);
    wchar_t buf[8];
    // A width a little below INT_MAX is refused as well, so the limit is not just a guard against
    // overflow.
    EXPECT_EQ(FormatVa(buf, 8, L"%2147483640d", 1), -1);
}

TEST(StringFormat, ArgumentTypeQuery)
{
    const ztFormatString f(L"%d %s %lld %f %Lf %p %c %hs %n %hn %ln %*d %zu");
    // Positions count arguments from 1, not conversions: %*d takes two, one for the star and one
    // for the value, so 13 conversions use 14 arguments. The last entry, 32768, is the answer for
    // a position with no argument; gaps and mixed formats below give it too.
    const int expected[] = {9, 6, 32, 64, 128, 2, 1, 6, 512, 1024, 2048, 9, 9, 9, 32768};
    for (unsigned n = 1; n <= sizeof expected / sizeof expected[0]; ++n)
        EXPECT_EQ(int(f.GetArgumentType(n)), expected[n - 1]) << n;
    EXPECT_EQ(int(ztFormatString(L"%2$d %1$s").GetArgumentType(1)), 6);
    EXPECT_EQ(int(ztFormatString(L"%2$d").GetArgumentType(1)), 32768);
    EXPECT_EQ(int(ztFormatString(L"%2$d").GetArgumentType(2)), 9);
    EXPECT_EQ(int(ztFormatString(L"%2$d").GetArgumentType(3)), 32768);
    EXPECT_EQ(int(ztFormatString(L"%d %1$d").GetArgumentType(1)), 32768);
}

TEST(StringFormat, FormatConversionUnifiesCharactersAndStrings)
{
    // Only the size letter or the upper case of text conversions goes. %lld keeps its size, and in
    // "%%s" the doubled percent sign is literal text, so the s after it is no conversion.
    EXPECT_STREQ(ztFormatString(L"%hs %ls %S %C %lc %hc %lld %%s").AsWChar(),
                 L"%s %s %s %c %c %c %lld %%s");
    EXPECT_STREQ(ztFormatString(L"%-5.2hs").AsWChar(), L"%-5.2s");
    EXPECT_STREQ(ztFormatString("%d narrow").AsWChar(), L"%d narrow");
}

TEST(StringFormat, VaListEntryPoints)
{
    EXPECT_EQ(PrintfVa(L"%d/%s", 3, L"x"), L"3/x");
    const std::wstring big(3000, L'y');
    EXPECT_EQ(PrintfVa(L"%s", big.c_str()).length(), 3000u);
}

TEST(StringFormat, NumbersToText)
{
    EXPECT_EQ(ztString::FromDouble(1.5, 2), L"1.50");
    EXPECT_EQ(ztString::FromDouble(1.5, -2), L"");
    EXPECT_EQ(ztString::FromDouble(0.25), L"0.25");
    EXPECT_EQ(ztString::FromCDouble(1.5, 2), L"1.50");
    EXPECT_EQ(ztString::FromCDouble(1e20), L"1e+20");
    ztString s;
    s << L"n=" << 42 << L' ' << 2.5;
    EXPECT_EQ(s, L"n=42 2.5");
}

TEST(StringFormat, MismatchedArgumentsAreConvertedNotMisread)
{
    // Release builds report nothing; the value is converted, never misread.
    EXPECT_EQ(ztString::Format(L"%d", 2.75), L"2");
    EXPECT_EQ(ztString::Format(L"%.1f", 3), L"3.0");
    EXPECT_EQ(ztString::Format(L"%lld", 5), L"5");
    // Only the low 32 bits are kept: 5000000000 - 4294967296 = 705032704.
    EXPECT_EQ(ztString::Format(L"%d", 5000000000LL), L"705032704");
    // The number is never taken for an address; it is treated like a null text.
    EXPECT_EQ(ztString::Format(L"%s", 5), L"(null)");
    EXPECT_EQ(ztString::Format(L"%c", 'A'), L"A");
    EXPECT_EQ(ztString::Format(L"%d", 'A'), L"65");
    long long wide = -1;
    // The pointer's type does not match the short that %hn wants, so the store is left out while
    // the text around it is still produced.
    EXPECT_EQ(ztString::Format(L"x%hn", &wide), L"x");
    EXPECT_EQ(wide, -1); // never stored through a pointer of another size
    // Too few arguments: the format cannot be satisfied.
    ztString s;
    EXPECT_EQ(s.Printf(L"%d %d", 1), -1);
}

TEST(StringFormat, IntegerFlagsMatchTheCLibrary)
{
    const wchar_t* specs[] = {L"%#o",    L"%#5o",     L"%#.0o", L"%#08x", L"%-#8x|", L"%+.0d",
                              L"% 05d",  L"%-05d|",   L"%+5u",  L"% x",   L"%.5o",   L"%#X",
                              L"%08.3d", L"%-+8.4d|", L"%hd",   L"%hx",   L"%1d"};
    const long long values[] = {0, 1, -1, 8, 255, -255, 32768, 65536, 2147483647, -2147483647 - 1};
    for (const wchar_t* spec : specs)
        for (long long v : values)
        {
            wchar_t expected[128];
            const int n = std::swprintf(expected, 128, spec, int(v));
            ASSERT_GE(n, 0) << spec;
            // The C library's result for the same int is the reference, so each flag combination
            // is checked against each value without a table of expected texts.
            EXPECT_EQ(ztString::Format(spec, int(v)), ztString(expected, size_t(n)))
                << spec << " " << v;
        }
    const wchar_t* longSpecs[] = {L"%lld", L"%+20lld", L"%-#20llx|", L"%020llo", L"%.25lld"};
    // The smallest value is written as a difference because 9223372036854775808 on its own does
    // not fit a long long.
    const long long longValues[] = {0, -1, 9223372036854775807LL, -9223372036854775807LL - 1};
    for (const wchar_t* spec : longSpecs)
        for (long long v : longValues)
        {
            wchar_t expected[128];
            const int n = std::swprintf(expected, 128, spec, v);
            ASSERT_GE(n, 0) << spec;
            EXPECT_EQ(ztString::Format(spec, v), ztString(expected, size_t(n))) << spec << " " << v;
        }
}

TEST(StringFormat, ArbitraryFormatsNeverBreakTheEngine)
{
    // Deterministic noise over the grammar's alphabet: every result is
    // either -1 or a length that matches the text produced.
    const wchar_t alphabet[] = L"%%%%-+ #0'123456789.*$hlLqIzZ64diouxXeEfgGcCsSpn ab";
    // Leaves out the terminating NUL, which would otherwise be picked at times and end a format
    // early.
    const size_t letters = sizeof alphabet / sizeof alphabet[0] - 1;
    unsigned state = 12345;
    // The fixed seed gives the same formats on every run, so a failure can be repeated. The result
    // comes from the upper bits, because the low bits of such a generator repeat after short
    // cycles.
    auto next = [&state]
    {
        state = state * 1103515245u + 12345u;
        return (state >> 16) & 0x7fff;
    };
    for (int round = 0; round < 20000; ++round)
    {
        wchar_t format[24];
        // Gives 1 to 22 characters, so the text and its terminator fit into the 24 places.
        const size_t len = 1 + next() % 22;
        for (size_t i = 0; i < len; ++i)
            format[i] = alphabet[next() % letters];
        format[len] = L'\0';
        ztString s;
        // The ten arguments are all ints, whatever the format asks for, so many rounds also pass a
        // number to a text, pointer or count conversion.
        const int rc = s.Printf(format, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10);
        if (rc < 0)
            EXPECT_TRUE(s.empty()) << format;
        else
            EXPECT_EQ(size_t(rc), s.length()) << format;
    }
}

TEST(StringFormat, FixedNotationMatchesTheCLibraryForManyValues)
{
    // Exact binary fractions (ties among them), ordinary decimals, large
    // and tiny magnitudes, negative values and negative zero.
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.5,
                                  1.5,
                                  2.5,
                                  0.125,
                                  0.375,
                                  -0.125,
                                  1e-7,
                                  1e15,
                                  123456.5,
                                  0.05,
                                  9.995,
                                  1e19,
                                  2e19,
                                  1e-20,
                                  4503599627370497.0,
                                  0.3,
                                  -2.675,
                                  1.005};
    unsigned state = 2024;
    auto next = [&state]
    {
        state = state * 1664525u + 1013904223u;
        return state;
    };
    for (int i = 0; i < 400; ++i)
    {
        const double mantissa = double(next() % 2000001) - 1000000.0;
        // Gives powers of ten from -7 to 7. Dividing by 7 below mostly yields values with no short
        // decimal or binary form.
        const int scale = int(next() % 15) - 7;
        values.push_back(mantissa * std::pow(10.0, scale) / 7.0);
        // 64ths are exact in binary, so rounding meets true ties: 8 / 64 is 0.125, which lies
        // exactly halfway for %.2f.
        values.push_back(double(next() % 4096) / 64.0); // exact, often ties
    }
    const wchar_t* specs[] = {L"%f",    L"%.0f",    L"%.1f",     L"%.2f",     L"%.3f",
                              L"%.10f", L"%.17f",   L"%12.4f",   L"%-12.2f|", L"%+.2f",
                              L"% .3f", L"%012.3f", L"%+010.1f", L"%-+9.0f|", L"%.18f"};
    for (const wchar_t* spec : specs)
        for (double v : values)
        {
            wchar_t expected[512];
            const int n = std::swprintf(expected, 512, spec, v);
            ASSERT_GE(n, 0);
            EXPECT_EQ(ztString::Format(spec, v), ztString(expected, size_t(n))) << spec << " " << v;
        }
}

TEST(StringFormat, FloatingConversionsFollowTheLocaleDecimalPoint)
{
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, because a later setlocale call may overwrite the text that the returned
    // pointer refers to.
    const std::string saved = old ? old : "C";
    // A null result means that the locale is not installed and nothing was changed, so the test
    // can be skipped without restoring anything.
    if (!std::setlocale(LC_NUMERIC, "German_Germany.1252"))
        GTEST_SKIP() << "no German locale";
    for (const wchar_t* spec : {L"%.2f", L"%f", L"%e", L"%g", L"%.0f"})
    {
        wchar_t expected[64];
        const int n = std::swprintf(expected, 64, spec, 2.5);
        EXPECT_EQ(ztString::Format(spec, 2.5), ztString(expected, size_t(n))) << spec;
    }
    // The loop only shows that both sides agree. This fixed text proves that the comma was really
    // in effect.
    EXPECT_EQ(ztString::Format(L"%.2f", 2.5), L"2,50");
    // The locale belongs to the whole process, and other tests expect a point, as in "1.50". The
    // checks above are EXPECTs, which do not leave the test early, so this line is still reached
    // when one fails.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

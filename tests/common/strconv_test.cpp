// The converters against tables made by Python's codecs, and the length
// conventions every converter keeps.
#include "zt/strconv.h"
#include "zt/string.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{

// Expected text is held as 16-bit units, so a character above U+FFFF takes two entries, a
// surrogate pair.
typedef std::vector<uint16_t> Units;
typedef std::vector<uint8_t> Bytes;

// One row serves both directions: the bytes must decode to the units, and, except for UTF-7, the
// units must encode to exactly these bytes.
struct UnicodeCase
{
    const char* codec;
    Bytes bytes;
    Units units;
};

// One byte string with its expected result in three decoding modes. The strict units mean
// something only when validStrict is set; otherwise strict decoding has to fail.
struct InvalidUTF8Case
{
    Bytes bytes;
    Units pua;
    Units octal;
    bool validStrict;
    Units strict;
};

struct EightBitCase
{
    const char* charset;
    Units chars; // of the bytes 0x80-0xFF; 0 where undefined
};

#include "strconv_cases.inc"

// Returns a new converter per call, so no shift state leaks from one case into the next. A name
// that matches none of the comparisons gets the UTF-32BE converter, so a new codec in the table
// needs its own branch here.
std::unique_ptr<ztMBConv> UnicodeConverter(const std::string& codec)
{
    if (codec == "utf-7")
        return std::make_unique<ztMBConvUTF7>();
    if (codec == "utf-8")
        return std::make_unique<ztMBConvUTF8>();
    if (codec == "utf-16-le")
        return std::make_unique<ztMBConvUTF16LE>();
    if (codec == "utf-16-be")
        return std::make_unique<ztMBConvUTF16BE>();
    if (codec == "utf-32-le")
        return std::make_unique<ztMBConvUTF32LE>();
    return std::make_unique<ztMBConvUTF32BE>();
}

// Converts explicitly sized bytes with a measuring pass and an exactly
// sized destination guarded by a canary; empty optional on failure.
bool Decode(const ztMBConv& conv, const Bytes& bytes, Units* out)
{
    const char* src = reinterpret_cast<const char*>(bytes.data());
    // An empty vector may return a null data pointer, so "" stands in for it and the converter
    // still receives a valid source with length 0.
    const size_t len = conv.ToWChar(nullptr, 0, src ? src : "", bytes.size());
    if (len == ztCONV_FAILED)
        return false;
    // The extra element holds the canary. It also keeps the buffer non-empty when the measured
    // length is 0, so the second call is a real conversion and not another measuring pass with a
    // null destination.
    std::vector<wchar_t> buf(len + 1, L'\x7777');
    const size_t rc = conv.ToWChar(buf.data(), len, src ? src : "", bytes.size());
    EXPECT_EQ(rc, len);
    EXPECT_EQ(buf[len], L'\x7777') << "wrote past the destination";
    out->assign(buf.begin(), buf.begin() + static_cast<std::ptrdiff_t>(len));
    return rc == len;
}

// Mirror of Decode: measure, convert into an exact size, check the canary. On failure the output
// is left as it was, so callers must test the result before reading it.
bool Encode(const ztMBConv& conv, const Units& units, Bytes* out)
{
    std::vector<wchar_t> src(units.begin(), units.end());
    // The NUL lies outside the length passed below and is not converted. It gives an empty input a
    // valid source pointer.
    src.push_back(L'\0');
    const size_t len = conv.FromWChar(nullptr, 0, src.data(), units.size());
    if (len == ztCONV_FAILED)
        return false;
    std::vector<char> buf(len + 1, '\x77');
    const size_t rc = conv.FromWChar(buf.data(), len, src.data(), units.size());
    EXPECT_EQ(rc, len);
    EXPECT_EQ(buf[len], '\x77') << "wrote past the destination";
    out->assign(buf.begin(), buf.begin() + static_cast<std::ptrdiff_t>(len));
    return rc == len;
}

Bytes B(const char* s, size_t n)
{
    return Bytes(s, s + n);
}

// Stops at the first NUL, so bytes containing zeros need the overload with an explicit size.
Bytes B(const char* s)
{
    return B(s, std::strlen(s));
}

Units U(const wchar_t* s)
{
    return Units(s, s + std::wcslen(s));
}

} // namespace

TEST(StrConv, UnicodeCodecsDecodePythonBytes)
{
    for (const UnicodeCase& c : kUnicodeCases)
    {
        const auto conv = UnicodeConverter(c.codec);
        Units units;
        // The pointer difference is the index of the case in the table, which identifies the row
        // when a check fails.
        ASSERT_TRUE(Decode(*conv, c.bytes, &units)) << c.codec << " case " << &c - kUnicodeCases;
        EXPECT_EQ(units, c.units) << c.codec << " case " << &c - kUnicodeCases;
    }
}

TEST(StrConv, UnicodeCodecsEncodeToPythonBytes)
{
    for (const UnicodeCase& c : kUnicodeCases)
    {
        if (std::string(c.codec) == "utf-7")
            continue; // Python encodes more characters directly
        const auto conv = UnicodeConverter(c.codec);
        Bytes bytes;
        ASSERT_TRUE(Encode(*conv, c.units, &bytes)) << c.codec;
        EXPECT_EQ(bytes, c.bytes) << c.codec << " case " << &c - kUnicodeCases;
    }
}

TEST(StrConv, UTF7EncodingRoundTripsAndMatchesTheStandardExamples)
{
    for (const UnicodeCase& c : kUnicodeCases)
    {
        if (std::string(c.codec) != "utf-7")
            continue;
        // Encoder and decoder are separate objects because a UTF-7 converter remembers an open
        // base64 run between calls with explicit lengths.
        ztMBConvUTF7 enc, dec;
        Bytes bytes;
        Units back;
        ASSERT_TRUE(Encode(enc, c.units, &bytes));
        // Close a run left open, as a stream's Flush does.
        char tail[8];
        // The source is just the NUL, given by length 1. The output is whatever closes the run
        // followed by the NUL itself, hence n - 1 bytes are appended.
        const size_t n = enc.FromWChar(tail, sizeof(tail), L"", 1);
        ASSERT_NE(n, ztCONV_FAILED);
        bytes.insert(bytes.end(), tail, tail + n - 1);
        if (c.units.empty())
            continue;
        ASSERT_TRUE(Decode(dec, bytes, &back));
        EXPECT_EQ(back, c.units);
    }

    // These sources are NUL-terminated, so one call also closes any run. In the first, the space
    // is 0x0020: its 16 bits split into 000000, 000010 and 0000 padded to 000000, which are the
    // digits A, C, A. A literal plus sign is written "+-".
    struct
    {
        const wchar_t* text;
        const char* bytes;
    } const examples[] = {
        {L"Hi Mom", "Hi+ACA-Mom"},
        {L"1+1", "1+-1"},
        {L"A\x2262\x0391.", "A+ImIDkQ-."},
    };
    for (const auto& e : examples)
    {
        char buf[64];
        const size_t n = ztConvUTF7.FromWChar(buf, sizeof(buf), e.text);
        ASSERT_NE(n, ztCONV_FAILED);
        EXPECT_EQ(std::string(buf, n - 1), e.bytes);
    }
}

TEST(StrConv, UTF7DecodingEdgeCases)
{
    wchar_t buf[16];
    // The full stop is no base64 digit, so it ends the run without a "-" and is kept as text. The
    // count is four characters plus the NUL.
    EXPECT_EQ(ztConvUTF7.ToWChar(buf, 16, "A+ImIDkQ."), 5u);
    EXPECT_EQ(Units(buf, buf + 4), (Units{L'A', 0x2262, 0x0391, L'.'}));
    EXPECT_EQ(ztConvUTF7.ToWChar(buf, 16, "+-"), 2u);
    EXPECT_EQ(buf[0], L'+');
    // A run that is opened and then cut off by the end of the text fails, as does a byte above
    // 0x7F, which UTF-7 does not have.
    EXPECT_EQ(ztConvUTF7.ToWChar(buf, 16, "a+"), ztCONV_FAILED);
    EXPECT_EQ(ztConvUTF7.ToWChar(buf, 16, "a\x80"), ztCONV_FAILED);
}

TEST(StrConv, UTF7KeepsStateAcrossExplicitlySizedPieces)
{
    ztMBConvUTF7 conv;
    const char text[] = "A+ImIDkQ.";
    Units got;
    // A successful piece carries its shift state into the next one, while a failed call must leave
    // that state alone, since the same bytes are offered again with one more. Two base64 digits
    // hold 12 bits, too few for a 16-bit unit, so the start of the run needs several tries.
    for (size_t i = 0; i < sizeof(text) - 1;)
    {
        // Offer one more byte each time a call could not produce anything.
        size_t len = 1;
        wchar_t buf[8];
        size_t n;
        while ((n = conv.ToWChar(buf, 8, text + i, len)) == ztCONV_FAILED)
        {
            // Stops the growth at the end of the text, where a converter that kept failing would
            // otherwise make the loop read beyond it.
            ASSERT_LT(i + len, sizeof(text) - 1);
            ++len;
        }
        got.insert(got.end(), buf, buf + n);
        i += len;
    }
    EXPECT_EQ(got, (Units{L'A', 0x2262, 0x0391, L'.'}));
}

TEST(StrConv, InvalidUTF8InEveryMode)
{
    const ztMBConvUTF8 strict, pua(ztMBConvUTF8::MAP_INVALID_UTF8_TO_PUA),
        octal(ztMBConvUTF8::MAP_INVALID_UTF8_TO_OCTAL);
    for (const InvalidUTF8Case& c : kInvalidUTF8Cases)
    {
        const size_t index = static_cast<size_t>(&c - kInvalidUTF8Cases);
        Units units;
        EXPECT_EQ(Decode(strict, c.bytes, &units), c.validStrict) << index;
        // Decode leaves units untouched on failure, so there is nothing to compare for input that
        // strict mode rejects.
        if (c.validStrict)
        {
            EXPECT_EQ(units, c.strict) << index;
        }

        struct
        {
            const ztMBConvUTF8& conv;
            const Units& expected;
        } const modes[] = {{pua, c.pua}, {octal, c.octal}};
        // Both mappings must be lossless: encoding the mapped text has to bring back the original
        // bytes, including the invalid ones.
        for (const auto& m : modes)
        {
            ASSERT_TRUE(Decode(m.conv, c.bytes, &units)) << index;
            EXPECT_EQ(units, m.expected) << index;
            Bytes back;
            ASSERT_TRUE(Encode(m.conv, units, &back)) << index;
            EXPECT_EQ(back, c.bytes) << "round trip " << index;
        }
    }
}

TEST(StrConv, StrictUTF8EdgeCases)
{
    Units units;
    // In turn: two overlong forms, a value of 0x110000 just above the Unicode limit, two bytes
    // that UTF-8 never uses, and a continuation byte without a lead byte.
    for (const char* bad : {"\xC0\x80", "\xE0\x80\x80", "\xF4\x90\x80\x80", "\xFE", "\xFF", "\x80"})
        EXPECT_FALSE(Decode(ztConvUTF8, B(bad), &units)) << bad;
    // Strict mode still accepts surrogates encoded as three bytes apiece. They decode to the same
    // pair as the four-byte form of U+10000 below, so two different byte strings give equal units.
    ASSERT_TRUE(Decode(ztConvUTF8, B("\xED\xA0\x80\xED\xB0\x80"), &units));
    EXPECT_EQ(units, (Units{0xD800, 0xDC00}));
    ASSERT_TRUE(Decode(ztConvUTF8, B("\xF0\x90\x80\x80"), &units));
    EXPECT_EQ(units, (Units{0xD800, 0xDC00}));

    Bytes bytes;
    ASSERT_TRUE(Encode(ztConvUTF8, Units{0xFFFF}, &bytes));
    EXPECT_EQ(bytes, B("\xEF\xBF\xBF"));
    // A sequence running past an explicitly sized source.
    EXPECT_FALSE(Decode(ztConvUTF8, B("a\xE2\x82"), &units));
}

TEST(StrConv, MappedUTF8SpecExamples)
{
    const ztMBConvUTF8 pua(ztMBConvUTF8::MAP_INVALID_UTF8_TO_PUA),
        octal(ztMBConvUTF8::MAP_INVALID_UTF8_TO_OCTAL);
    Units units;
    // The literal is split because a hex escape takes every hex digit that follows: "\xE9b" would
    // be read as one escape.
    ASSERT_TRUE(Decode(pua,
                       B("a\xE9"
                         "b"),
                       &units));
    // The byte E9 becomes U+1000E9, that is 0x100000 plus the byte, written as the pair DBC0 DCE9.
    EXPECT_EQ(units, (Units{0x61, 0xDBC0, 0xDCE9, 0x62}));
    // E9 is 351 in octal (3*64 + 5*8 + 1 = 233). The real backslash is doubled so that encoding
    // can tell it from the start of an escape.
    ASSERT_TRUE(Decode(octal, B("a\xE9\\"), &units));
    EXPECT_EQ(units, U(L"a\\351\\\\"));

    // Real input in the range the PUA mode uses is mapped too, so that it
    // cannot be mistaken for a mapped byte.
    ASSERT_TRUE(Decode(pua, B("\xF4\x80\x80\x80"), &units));
    // The input is the valid sequence for U+100000. Its four bytes are mapped one at a time,
    // giving eight units instead of one pair.
    EXPECT_EQ(units, (Units{0xDBC0, 0xDCF4, 0xDBC0, 0xDC80, 0xDBC0, 0xDC80, 0xDBC0, 0xDC80}));

    // An octal escape above \377 names no byte: it stays text.
    Bytes bytes;
    ASSERT_TRUE(Encode(octal, U(L"\\400\\377"), &bytes));
    EXPECT_EQ(bytes, B("\\400\xFF"));
}

TEST(StrConv, MappedUTF8StopsAtAFullDestination)
{
    // In this mode a destination that is too small gives a short count, not ztCONV_FAILED as
    // strict UTF-8 does in the next test.
    const ztMBConvUTF8 octal(ztMBConvUTF8::MAP_INVALID_UTF8_TO_OCTAL);
    wchar_t buf[8];
    std::fill(std::begin(buf), std::end(buf), L'#');
    // "a" fits, the four characters of \351 do not fit into the 3 left.
    EXPECT_EQ(octal.ToWChar(buf, 4, "a\xE9", 2), 1u);
    // The first check shows that no part of the escape was written, the second that the limit of 4
    // was kept although the array is longer.
    EXPECT_EQ(buf[1], L'#');
    EXPECT_EQ(buf[4], L'#');
}

TEST(StrConv, LengthConventions)
{
    // Without a length the source is read up to its NUL, and the NUL is counted: 4. With length 3
    // no NUL is converted or counted. Wide encodings count bytes, so L"abc" with its NUL takes 4*2
    // = 8 in UTF-16 and 4*4 = 16 in UTF-32.
    EXPECT_EQ(ztConvUTF8.ToWChar(nullptr, 0, "abc"), 4u);
    EXPECT_EQ(ztConvUTF8.ToWChar(nullptr, 0, "abc", 3), 3u);
    EXPECT_EQ(ztMBConvUTF16LE().FromWChar(nullptr, 0, L"abc"), 8u);
    EXPECT_EQ(ztMBConvUTF32BE().FromWChar(nullptr, 0, L"abc"), 16u);
    // The MB2WC and WC2MB pair also reads up to the NUL but leaves it out of the result: 3 units
    // here, and 3*2 = 6 bytes below.
    EXPECT_EQ(ztConvUTF8.MB2WC(nullptr, "abc", 0), 3u);
    EXPECT_EQ(ztMBConvUTF16LE().WC2MB(nullptr, L"abc", 0), 6u);

    // A destination too small fails; one exactly large enough succeeds.
    wchar_t w[4];
    EXPECT_EQ(ztConvUTF8.ToWChar(w, 3, "abc"), ztCONV_FAILED);
    EXPECT_EQ(ztConvUTF8.ToWChar(w, 4, "abc"), 4u);
    EXPECT_EQ(w[3], L'\0');

    // Explicit lengths convert NULs inside.
    EXPECT_EQ(ztConvUTF8.ToWChar(w, 4, "a\0b\0", 4), 4u);
    EXPECT_EQ(Units(w, w + 4), (Units{L'a', 0, L'b', 0}));

    // A pair needs two units; a surrogate pair is one UTF-32 value.
    EXPECT_EQ(ztConvUTF8.ToWChar(w, 1, "\xF0\x90\x80\x80", 4), ztCONV_FAILED);
    EXPECT_EQ(ztMBConvUTF32LE().FromWChar(nullptr, 0, L"\xD800\xDC00", 2), 4u);
    // A high surrogate alone has no UTF-32 value. The next two inputs fail as well: one is
    // 0x110000, above the Unicode limit, and the other has 3 bytes, not a whole number of 2-byte
    // units.
    EXPECT_EQ(ztMBConvUTF32LE().FromWChar(nullptr, 0, L"\xD800", 1), ztCONV_FAILED);
    EXPECT_EQ(ztMBConvUTF32LE().ToWChar(nullptr, 0, "\x00\x00\x11\x00", 4), ztCONV_FAILED);
    EXPECT_EQ(ztMBConvUTF16LE().ToWChar(nullptr, 0, "abc", 3), ztCONV_FAILED);
}

// The table converter supplies only the NUL-terminated pair, so it runs the
// generic chunked conversion.
TEST(StrConv, GenericConversionKeepsEmbeddedNulsAndExactSizes)
{
    ztMBConv_ztwin conv(ztFONTENCODING_CP1252);
    ASSERT_TRUE(conv.IsOk());

    const char src[] = "ab\0\0c\x80";
    const size_t srcLen = sizeof(src) - 1; // 6 bytes, not NUL-terminated
    ASSERT_EQ(conv.ToWChar(nullptr, 0, src, srcLen), 6u);
    wchar_t w[7];
    // The array has one element more than the size passed to the converter, so a terminator
    // written after an exact fit would replace the marker.
    std::fill(std::begin(w), std::end(w), L'#');
    ASSERT_EQ(conv.ToWChar(w, 6, src, srcLen), 6u);
    EXPECT_EQ(Units(w, w + 6), (Units{L'a', L'b', 0, 0, L'c', 0x20AC}));
    EXPECT_EQ(w[6], L'#') << "wrote a terminator past the destination";

    // A source ending in its own NUL counts that NUL.
    EXPECT_EQ(conv.ToWChar(nullptr, 0, "ab\0", 3), 3u);

    char b[7];
    std::fill(std::begin(b), std::end(b), '#');
    const wchar_t wsrc[] = L"ab\0\0c\x20AC";
    ASSERT_EQ(conv.FromWChar(nullptr, 0, wsrc, 6), 6u);
    ASSERT_EQ(conv.FromWChar(b, 6, wsrc, 6), 6u);
    // The length is given because the plain constructor would stop at the first NUL and compare
    // just "ab".
    EXPECT_EQ(std::string(b, 6), std::string("ab\0\0c\x80", 6));
    EXPECT_EQ(b[6], '#');
    std::fill(std::begin(b), std::end(b), '#');
    // One byte too few has to fail outright instead of returning a truncated result, and the byte
    // beyond the limit stays untouched.
    EXPECT_EQ(conv.FromWChar(b, 5, wsrc, 6), ztCONV_FAILED);
    EXPECT_EQ(b[5], '#');
}

TEST(StrConv, EightBitTablesMatchPython)
{
    for (const EightBitCase& c : kEightBitCases)
    {
        ztMBConv_ztwin conv(c.charset);
        ASSERT_TRUE(conv.IsOk()) << c.charset;
        for (int b = 0x80; b <= 0xFF; ++b)
        {
            // The byte is followed by a NUL, so a successful conversion returns 2: the character
            // and its terminator.
            const char byte[2] = {static_cast<char>(b), 0};
            wchar_t w[2] = {};
            const size_t rc = conv.ToWChar(w, 2, byte);
            const uint16_t expected = c.chars[static_cast<size_t>(b - 0x80)];
            // A zero marks a byte with no character in this charset. The library's own tables must
            // reject it, not pass it through or replace it.
            if (!expected)
            {
                EXPECT_EQ(rc, ztCONV_FAILED) << c.charset << " byte " << b;
                continue;
            }
            ASSERT_EQ(rc, 2u) << c.charset << " byte " << b;
            EXPECT_EQ(w[0], expected) << c.charset << " byte " << b;
            char back[2] = {};
            // The way back must give the same byte, which also means that no two bytes of the
            // upper half may share a character.
            ASSERT_EQ(conv.FromWChar(back, 2, w), 2u) << c.charset << " byte " << b;
            // Plain char may be signed, in which case 0x80 would compare as -128.
            EXPECT_EQ(static_cast<unsigned char>(back[0]), b) << c.charset;
        }
    }
}

TEST(StrConv, CharsetConverterMatchesPythonWhereDefined)
{
    for (const EightBitCase& c : kEightBitCases)
    {
        // The platform's code pages 28597, 28598 and 21866 follow older
        // editions of ISO-8859-7, ISO-8859-8 and KOI8-U (no euro sign, other
        // quotation marks, no direction marks, KOI8-RU letters); the
        // library's own tables are checked above.
        const std::string charset = c.charset;
        if (charset == "ISO-8859-7" || charset == "ISO-8859-8" || charset == "KOI8-U")
            continue;
        ztCSConv conv(c.charset);
        ASSERT_TRUE(conv.IsOk()) << c.charset;
        for (int b = 0x80; b <= 0xFF; ++b)
        {
            const uint16_t expected = c.chars[static_cast<size_t>(b - 0x80)];
            // Undefined bytes are skipped, since this test makes no demand on what the charset
            // converter does with them.
            if (!expected)
                continue;
            const char byte[2] = {static_cast<char>(b), 0};
            wchar_t w[2] = {};
            EXPECT_EQ(conv.ToWChar(w, 2, byte), 2u) << c.charset << " byte " << b;
            EXPECT_EQ(w[0], expected) << c.charset << " byte " << b;
        }
    }
}

TEST(StrConv, UnmappableCharacterFails)
{
    ztCSConv latin1(ztFONTENCODING_ISO8859_1);
    EXPECT_TRUE(latin1.IsOk());
    char b[4];
    // U+0100 is the first character beyond ISO-8859-1 and must fail, not turn into a similar
    // letter. U+00FF is the last one that fits and returns 2 with its NUL.
    EXPECT_EQ(latin1.FromWChar(b, 4, L"\x100"), ztCONV_FAILED);
    EXPECT_EQ(latin1.FromWChar(b, 4, L"\xFF"), 2u);

    ztMBConv_ztwin koi8(ztFONTENCODING_KOI8);
    // The measuring pass has to report the failure too, so a caller learns of it before allocating
    // anything.
    EXPECT_EQ(koi8.FromWChar(nullptr, 0, L"\x00E9"), ztCONV_FAILED);
    EXPECT_EQ(koi8.FromWChar(b, 4, L"\x00E9"), ztCONV_FAILED);
}

TEST(EncodingConverter, UnmappedCharactersBecomeQuestionMarks)
{
    ztEncodingConverter conv;
    // The converter is reused below; a further Init replaces the pair of encodings and the mode.
    ASSERT_TRUE(conv.Init(ztFONTENCODING_ISO8859_1, ztFONTENCODING_KOI8));
    char out[8];
    // E9 (e acute) has no KOI8-R byte; A0 (no-break space) has 9A.
    EXPECT_FALSE(conv.Convert("a\xE9\xA0", out));
    // A false result does not mean missing output: the whole string is converted, with "?" where
    // no byte exists.
    EXPECT_STREQ(out, "a?\x9A");

    // With substitution, a character missing from the target may become a similar one, E9 to "e",
    // and this counts as success.
    ASSERT_TRUE(conv.Init(ztFONTENCODING_ISO8859_1, ztFONTENCODING_KOI8, ztCONVERT_SUBSTITUTE));
    EXPECT_TRUE(conv.Convert("a\xE9", out));
    EXPECT_STREQ(out, "ae");

    ASSERT_TRUE(conv.Init(ztFONTENCODING_UNICODE, ztFONTENCODING_ISO8859_2, ztCONVERT_SUBSTITUTE));
    // U+0104 is in ISO-8859-2 (A1): the real mapping wins over "A".
    EXPECT_TRUE(conv.Convert(L"\x0104\x201C", out));
    EXPECT_STREQ(out, "\xA1\"");

    ASSERT_TRUE(conv.Init(ztFONTENCODING_CP1252, ztFONTENCODING_UNICODE));
    wchar_t w[4];
    EXPECT_TRUE(conv.Convert("\x80x", w));
    EXPECT_EQ(Units(w, w + 2), (Units{0x20AC, L'x'}));
    // Init can refuse an encoding, so its result has to be checked before Convert is used.
    EXPECT_FALSE(conv.Init(ztFONTENCODING_MACROMAN, ztFONTENCODING_UNICODE));
}

TEST(EncodingConverter, Equivalents)
{
    EXPECT_EQ(ztEncodingConverter::GetPlatformEquivalents(ztFONTENCODING_ISO8859_1),
              ztFontEncodingArray{ztFONTENCODING_CP1252});
    // The list for another platform leaves out the encoding asked about when it does not belong
    // there: CP1251 is absent. GetAllEquivalents below spans platforms and does include its own
    // argument.
    EXPECT_EQ(ztEncodingConverter::GetPlatformEquivalents(ztFONTENCODING_CP1251, ztPLATFORM_UNIX),
              (ztFontEncodingArray{ztFONTENCODING_KOI8, ztFONTENCODING_KOI8_U,
                                   ztFONTENCODING_ISO8859_5}));
    EXPECT_EQ(ztEncodingConverter::GetAllEquivalents(ztFONTENCODING_ISO8859_2),
              (ztFontEncodingArray{ztFONTENCODING_CP1250, ztFONTENCODING_ISO8859_2,
                                   ztFONTENCODING_MACCENTRALEUR}));
}

TEST(ConvAuto, DetectsByteOrderMarks)
{
    // Unknown means that the bytes so far could still grow into a mark, None that this is ruled
    // out. FF FE is the complete UTF-16LE mark but also the first half of the UTF-32LE one, so it
    // stays Unknown: a third byte of 41 settles UTF-16LE, while 00 leaves it open until the
    // fourth. The explicit length is needed because some marks contain zeros.
    struct
    {
        const char* bytes;
        size_t len;
        ztBOM bom;
    } const cases[] = {
        {"", 0, ztBOM_Unknown},
        {"\xFF", 1, ztBOM_Unknown},
        {"A", 1, ztBOM_None},
        {"\x00\x00", 2, ztBOM_Unknown},
        {"\x00\x00\xFE", 3, ztBOM_Unknown},
        {"\x00\x00\x41", 3, ztBOM_None},
        {"\x00\x41", 2, ztBOM_None},
        {"\xEF\xBB", 2, ztBOM_Unknown},
        {"\xEF\xBB\xBF", 3, ztBOM_UTF8},
        {"\xEF\x41", 2, ztBOM_None},
        {"\xFE\xFF", 2, ztBOM_UTF16BE},
        {"\xFF\xFE", 2, ztBOM_Unknown},
        {"\xFF\xFE\x41", 3, ztBOM_UTF16LE},
        {"\xFF\xFE\x00", 3, ztBOM_Unknown},
        {"\x00\x00\xFE\xFF", 4, ztBOM_UTF32BE},
        {"\xFF\xFE\x00\x00", 4, ztBOM_UTF32LE},
        {"\xFF\xFE\x41\x00", 4, ztBOM_UTF16LE},
        {"\xEF\xBB\xBF\x41", 4, ztBOM_UTF8},
        {"abcd", 4, ztBOM_None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ztConvAuto::DetectBOM(c.bytes, c.len), c.bom) << c.len << " " << c.bytes;
}

TEST(ConvAuto, SkipsTheMarkOnceAndKeepsItsChoice)
{
    // Each block uses a new converter, because the choice made by the first real conversion sticks
    // to the object.
    wchar_t w[8];
    {
        ztConvAuto conv;
        // Measuring does not consume the mark.
        EXPECT_EQ(conv.ToWChar(nullptr, 0, "\xEF\xBB\xBF\x41", 4), 1u);
        EXPECT_EQ(conv.ToWChar(w, 8, "\xEF\xBB\xBF\x41", 4), 1u);
        EXPECT_EQ(w[0], L'A');
        EXPECT_EQ(conv.ToWChar(w, 8, "\xEF\xBB\xBF", 3), 1u) << "a later mark is text";
        EXPECT_EQ(w[0], 0xFEFF);
    }
    {
        ztConvAuto conv;
        EXPECT_EQ(conv.ToWChar(w, 8, "\xFF\xFE\x41\x00", 4), 1u);
        EXPECT_EQ(w[0], L'A');
        EXPECT_EQ(conv.GetBOM(), ztBOM_UTF16LE);
        EXPECT_EQ(conv.GetMBNulLen(), 2u);
    }
    {
        ztConvAuto conv;
        // A lone FF may be the start of a mark, so the call fails without settling on an encoding.
        // The caller offers the bytes again with more behind them, and the UTF-32LE mark is then
        // recognised.
        EXPECT_EQ(conv.ToWChar(w, 8, "\xFF", 1), ztCONV_FAILED);
        EXPECT_EQ(conv.ToWChar(w, 8, "\xFF\xFE\x00\x00\x41\x00\x00\x00", 8), 1u);
        EXPECT_EQ(w[0], L'A');
    }
    {
        ztConvAuto conv;
        // E9 followed by "B" is not valid UTF-8, so the converter switches to its fallback,
        // ISO-8859-1, and converts the whole input with it.
        ASSERT_EQ(conv.ToWChar(w, 8,
                               "A\xE9"
                               "B",
                               3),
                  3u);
        EXPECT_EQ(Units(w, w + 3), (Units{L'A', 0xE9, L'B'}));
        // Valid UTF-8 is now read as ISO-8859-1.
        ASSERT_EQ(conv.ToWChar(w, 8, "\xC3\xA9", 2), 2u);
        EXPECT_EQ(Units(w, w + 2), (Units{0xC3, 0xA9}));
        // A copy does not inherit the decision: it starts undetermined and can examine new input
        // from its beginning.
        ztConvAuto fresh(*static_cast<ztConvAuto*>(conv.Clone()));
        EXPECT_EQ(fresh.GetBOM(), ztBOM_Unknown);
    }
}

// A text stream hands over the bytes it has; a UTF-8 sequence cut between
// two reads must not make the converter give up on UTF-8.
TEST(ConvAuto, UTF8ArrivingByteByByteStaysUTF8)
{
    ztConvAuto conv;
    const std::string text = "h\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80!";
    Units got;
    size_t start = 0;
    for (size_t end = 1; end <= text.size(); ++end)
    {
        wchar_t w[4];
        // Offers everything from the last converted byte up to end. On failure start stays put, so
        // the euro sign's E2, then E2 82, then E2 82 AC are tried in turn.
        const size_t n = conv.ToWChar(w, 4, text.data() + start, end - start);
        if (n == ztCONV_FAILED)
            continue;
        got.insert(got.end(), w, w + n);
        // Moves on after success alone; the check after the loop then proves that no bytes were
        // left over.
        start = end;
    }
    EXPECT_EQ(start, text.size());
    EXPECT_EQ(got, (Units{L'h', 0xE9, 0x20AC, 0xD83D, 0xDE00, L'!'}));
}

TEST(ConvAuto, WithoutFallbackInvalidUTF8Fails)
{
    // ztFONTENCODING_MAX as the fallback means having none, so input that is not UTF-8 is an error
    // here and not read as ISO-8859-1.
    ztConvAuto conv(ztFONTENCODING_MAX);
    wchar_t w[4];
    EXPECT_EQ(conv.ToWChar(w, 4, "A\xE9", 2), ztCONV_FAILED);
}

TEST(ConvAuto, BOMChars)
{
    size_t n = 0;
    const char* p = ztConvAuto::GetBOMChars(ztBOM_UTF32LE, &n);
    ASSERT_EQ(n, 4u);
    // This mark ends in two zeros, so its length must come from n and not from a search for a NUL.
    EXPECT_EQ(std::string(p, n), std::string("\xFF\xFE\x00\x00", 4));
    EXPECT_EQ(ztConvAuto::GetBOMChars(ztBOM_None, &n), nullptr);
    EXPECT_EQ(n, 0u);
}

TEST(StrConv, GlobalConvertersByRole)
{
    // The names by role are pointers, so the test compares addresses: it matters which converter
    // object is used, not just how it behaves.
    EXPECT_EQ(ztConvCurrent, &ztConvLibc);
    EXPECT_EQ(ztConvFileName, &ztConvLibc);
    EXPECT_EQ(ztConvUI, &ztConvLocal);
    EXPECT_TRUE(ztConvLocal.IsOk());
    EXPECT_TRUE(ztConvISO8859_1.IsOk());
    wchar_t w[4];
    EXPECT_EQ(ztConvUTF32BE.ToWChar(w, 4, "\x00\x00\x00\x41", 4), 1u);
    EXPECT_EQ(ztConvUTF32LE.ToWChar(w, 4, "\x41\x00\x00\x00", 4), 1u);
}

TEST(StrConv, CharsetConverterPicksUnicodeConverters)
{
    ztCSConv utf16be("UTF-16BE");
    ASSERT_TRUE(utf16be.IsOk());
    wchar_t w[4];
    EXPECT_EQ(utf16be.ToWChar(w, 4, "\x00\x41", 2), 1u);
    EXPECT_EQ(w[0], L'A');
    EXPECT_EQ(utf16be.GetMBNulLen(), 2u);

    // An unknown charset name does not stop construction. IsOk() reports it, and conversions then
    // fail.
    ztCSConv unknown("no-such-charset");
    EXPECT_FALSE(unknown.IsOk());
    EXPECT_EQ(unknown.ToWChar(w, 4, "a"), ztCONV_FAILED);

    ztCSConv copy(utf16be);
    EXPECT_TRUE(copy.IsOk());
    EXPECT_EQ(copy.GetEncoding(), ztFONTENCODING_UTF16BE);
}

TEST(StrConv, BufferFormsMeasureAllocateAndConvert)
{
    // Starts at a value that no call here returns, so a call that failed to set the length would
    // be noticed.
    size_t len = 99;
    ztWCharBuffer w = ztConvUTF8.cMB2WC("a\xC3\xA9", ztNO_LEN, &len);
    ASSERT_NE(w.data(), nullptr);
    EXPECT_EQ(len, 2u);
    EXPECT_EQ(std::wcscmp(w.data(), L"a\xE9"), 0);

    w = ztConvUTF8.cMB2WC("a\0b", 3, &len);
    // The embedded NUL is part of the count, and the buffer still gets a terminator of its own at
    // index 3.
    EXPECT_EQ(len, 3u);
    EXPECT_EQ(w.data()[1], L'\0');
    EXPECT_EQ(w.data()[3], L'\0');

    w = ztConvUTF8.cMB2WC("\xFF", ztNO_LEN, &len);
    EXPECT_EQ(w.data(), nullptr);
    // A failed conversion gives a null buffer and also resets the length, so the 3 from the
    // previous call does not survive.
    EXPECT_EQ(len, 0u);

    ztCharBuffer b = ztMBConvUTF16BE().cWC2MB(L"AB", 2, &len);
    ASSERT_NE(b.data(), nullptr);
    EXPECT_EQ(len, 4u);
    EXPECT_EQ(std::memcmp(b.data(), "\0A\0B\0\0", 6), 0) << "two NUL bytes follow";

    b = ztConvISO8859_1.cWC2MB(L"\x100");
    EXPECT_EQ(b.data(), nullptr);
}

TEST(StrConv, SafeConversionsNeverFail)
{
    // Null input is passed on as a null buffer; for real text the result has to be non-null.
    EXPECT_EQ(ztSafeConvertMB2ZT(nullptr).data(), nullptr);
    EXPECT_EQ(ztSafeConvertZT2MB(nullptr).data(), nullptr);
    const ztWCharBuffer w = ztSafeConvertMB2ZT("plain");
    ASSERT_NE(w.data(), nullptr);
    EXPECT_EQ(std::wcscmp(w.data(), L"plain"), 0);
    // No code page holds U+1F600: it falls back to UTF-8.
    const ztCharBuffer b = ztSafeConvertZT2MB(L"\xD83D\xDE00");
    ASSERT_NE(b.data(), nullptr);
    EXPECT_STREQ(b.data(), "\xF0\x9F\x98\x80");
}

TEST(EncodingConverter, ConvertsStrings)
{
    ztEncodingConverter conv;
    ASSERT_TRUE(conv.Init(ztFONTENCODING_UNICODE, ztFONTENCODING_ISO8859_1, ztCONVERT_SUBSTITUTE));
    // This overload returns the string and no success flag. U+0107 is replaced by "c", while
    // U+4E00 has no substitute and becomes "?".
    EXPECT_EQ(conv.Convert(ztString(L"\x0107x\x4E00")), ztString(L"cx?"));
}

// Whatever destination length a caller gives, no converter writes past it.
TEST(StrConv, NoConverterWritesPastTheDestination)
{
    // The order matters: the check at the end of the test excludes index 3, the octal mode, by
    // number. Insert new converters after it or adjust that index.
    std::vector<std::unique_ptr<ztMBConv>> convs;
    convs.emplace_back(new ztMBConvUTF7);
    convs.emplace_back(new ztMBConvStrictUTF8);
    convs.emplace_back(new ztMBConvUTF8(ztMBConvUTF8::MAP_INVALID_UTF8_TO_PUA));
    convs.emplace_back(new ztMBConvUTF8(ztMBConvUTF8::MAP_INVALID_UTF8_TO_OCTAL));
    convs.emplace_back(new ztMBConvUTF16LE);
    convs.emplace_back(new ztMBConvUTF16BE);
    convs.emplace_back(new ztMBConvUTF32LE);
    convs.emplace_back(new ztMBConvUTF32BE);
    convs.emplace_back(new ztMBConv_ztwin(ztFONTENCODING_CP1252));
    convs.emplace_back(new ztCSConv(ztFONTENCODING_ISO8859_1));
    convs.emplace_back(new ztCSConv("windows-1252"));
    convs.emplace_back(new ztConvAuto);

    // Holds eight characters: a NUL inside, the plus sign and backslash that UTF-7 and the octal
    // mode treat specially, and two characters beyond ASCII. The count leaves out the final NUL.
    const wchar_t text[] = L"a\x00E9\0b+\\ \x00FF";
    const size_t textLen = sizeof(text) / sizeof(text[0]) - 1;
    for (size_t ci = 0; ci < convs.size(); ++ci)
    {
        for (const size_t srcLen : {textLen, ztNO_LEN})
        {
            // Measuring and converting use separate clones, since some converters keep state
            // between calls and an earlier call could change a later result.
            std::unique_ptr<ztMBConv> measure(convs[ci]->Clone());
            const size_t bytes = measure->FromWChar(nullptr, 0, text, srcLen);
            ASSERT_NE(bytes, ztCONV_FAILED) << ci;
            std::vector<char> encoded(bytes + 8, '\x5A');
            // Runs from no room at all, through every short size and the exact one, to one element
            // of spare room. The 8 extra elements of the vector catch writes beyond dstLen.
            for (size_t dstLen = 0; dstLen <= bytes + 1; ++dstLen)
            {
                std::fill(encoded.begin(), encoded.end(), '\x5A');
                std::unique_ptr<ztMBConv> conv(convs[ci]->Clone());
                const size_t rc = conv->FromWChar(encoded.data(), dstLen, text, srcLen);
                for (size_t i = dstLen; i < encoded.size(); ++i)
                    ASSERT_EQ(encoded[i], '\x5A') << ci << " dstLen " << dstLen;
                // For a destination that is too small the return value is left open, because a
                // converter may either fail or stop early. What is checked there is that nothing
                // was written past the limit.
                if (dstLen >= bytes)
                {
                    EXPECT_EQ(rc, bytes) << ci;
                }
            }

            std::unique_ptr<ztMBConv> full(convs[ci]->Clone());
            std::fill(encoded.begin(), encoded.end(), '\0');
            ASSERT_EQ(full->FromWChar(encoded.data(), bytes, text, srcLen), bytes);
            // The way back uses the same length convention as the way out: a NUL-terminated source
            // stays NUL-terminated, a sized one passes its exact byte count.
            const size_t mbLen = srcLen == ztNO_LEN ? ztNO_LEN : bytes;
            std::unique_ptr<ztMBConv> measureBack(convs[ci]->Clone());
            const size_t chars = measureBack->ToWChar(nullptr, 0, encoded.data(), mbLen);
            ASSERT_NE(chars, ztCONV_FAILED) << ci;
            std::vector<wchar_t> decoded(chars + 8, L'\x5A5A');
            for (size_t dstLen = 0; dstLen <= chars + 1; ++dstLen)
            {
                std::fill(decoded.begin(), decoded.end(), L'\x5A5A');
                std::unique_ptr<ztMBConv> conv(convs[ci]->Clone());
                const size_t rc = conv->ToWChar(decoded.data(), dstLen, encoded.data(), mbLen);
                for (size_t i = dstLen; i < decoded.size(); ++i)
                    ASSERT_EQ(decoded[i], L'\x5A5A') << ci << " dstLen " << dstLen;
                if (dstLen >= chars)
                {
                    ASSERT_EQ(rc, chars) << ci;
                }
                // The octal mapping doubles the backslash when decoding; a
                // NUL-terminated source ends at the NUL inside the text.
                if (dstLen >= chars && srcLen != ztNO_LEN && ci != 3)
                {
                    EXPECT_EQ(Units(decoded.begin(), decoded.begin() + textLen),
                              Units(text, text + textLen))
                        << ci;
                }
            }
        }
    }
}

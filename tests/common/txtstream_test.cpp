// Text streams: words, lines and numbers over UTF-8 without a byte-order
// mark, non-ASCII text, surrogate pairs and the three line-end conventions.
#include "zt/mstream.h"
#include "zt/sstream.h"
#include "zt/txtstrm.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The string gets its full size first because CopyTo writes into its buffer.
std::string Contents(const ztMemoryOutputStream& out)
{
    std::string s(out.GetSize(), '\0');
    out.CopyTo(&s[0], s.size());
    return s;
}

// The stream is built over the buffer of data, so data has to be declared, and thereby
// initialised, before mem. Holding the bytes here also keeps them alive when the constructor
// argument was a temporary made from a literal.
struct Source
{
    explicit Source(const std::string& bytes) : data(bytes), mem(data.data(), data.size()) {}
    std::string data;
    ztMemoryInputStream mem;
};

// An empty word is taken as the end of the input, so the result never contains one.
std::vector<ztString> Words(const std::string& bytes, const ztMBConv& conv)
{
    Source src(bytes);
    ztTextInputStream in(src.mem, L" \t", conv);
    std::vector<ztString> words;
    for (ztString w = in.ReadWord(); !w.empty(); w = in.ReadWord())
        words.push_back(w);
    return words;
}

// The loop asks the memory stream for its end, not the text reader, so a last line without a line
// end is collected too.
std::vector<ztString> Lines(const std::string& bytes)
{
    Source src(bytes);
    ztTextInputStream in(src.mem, L" \t", ztConvUTF8);
    std::vector<ztString> lines;
    while (!src.mem.Eof())
        lines.push_back(in.ReadLine());
    return lines;
}

// Exposes the character reader.
class CharReader : public ztTextInputStream
{
public:
    CharReader(ztInputStream& s, const ztMBConv& conv) : ztTextInputStream(s, L" \t", conv) {}
    using ztTextInputStream::NextChar;
    using ztTextInputStream::UngetLast;
};
} // namespace

TEST(TextInput, WordsAcrossSeparatorsAndLineEnds)
{
    typedef std::vector<ztString> W;
    EXPECT_EQ(Words("a b\r\nc", ztConvUTF8), (W{L"a", L"b", L"c"}));
    EXPECT_EQ(Words("  one\ttwo\n\n three\r", ztConvUTF8), (W{L"one", L"two", L"three"}));
    // UTF-8 without a byte-order mark, through the automatic converter too.
    const std::string text = "caf\xC3\xA9 \xE2\x82\xAC"
                             "5 na\xC3\xAFve";
    // The literal above is broken after \xAC because a hex escape takes every hex digit that
    // follows and would swallow the 5.
    const W expected{L"caf\u00e9", L"\u20ac5", L"na\u00efve"};
    EXPECT_EQ(Words(text, ztConvUTF8), expected);
    EXPECT_EQ(Words(text, ztConvAuto()), expected);
}

TEST(TextInput, LinesEndAtLfCrLfAndLoneCr)
{
    typedef std::vector<ztString> L;
    EXPECT_EQ(Lines("x\ry"), (L{L"x", L"y"}));
    // CR LF counts as one line end, but CR CR as two, hence the empty line between "c" and "d".
    EXPECT_EQ(Lines("a\r\nb\nc\r\rd"), (L{L"a", L"b", L"c", L"", L"d"}));
    EXPECT_EQ(Lines("\xC3\xA9t\xC3\xA9\r\n\xE2\x82\xAC"), (L{L"\u00e9t\u00e9", L"\u20ac"}));
}

TEST(TextInput, SurrogatePairComesInBothHalves)
{
    // The four bytes encode U+1F600, too large for a 16-bit wchar_t. Less 0x10000 it is 0xF600,
    // whose upper ten bits 0x3D and lower ten bits 0x200 give 0xD83D and 0xDE00. The reader has to
    // hold the second half until the next call.
    Source src("\xF0\x9F\x98\x80!");
    CharReader in(src.mem, ztConvUTF8);
    EXPECT_EQ(in.NextChar(), wchar_t(0xD83D));
    EXPECT_EQ(in.NextChar(), wchar_t(0xDE00));
    // Giving back the second half alone replays only it.
    in.UngetLast();
    EXPECT_EQ(in.NextChar(), wchar_t(0xDE00));
    EXPECT_EQ(in.NextChar(), L'!');
    EXPECT_EQ(in.NextChar(), ztEOT);

    Source line("a\xF0\x9F\x98\x80"
                "b\n");
    ztTextInputStream lines(line.mem, L" \t", ztConvUTF8);
    EXPECT_EQ(lines.ReadLine(), ztString(L"a\U0001F600b"));
}

TEST(TextInput, Numbers)
{
    Source src("42 -7 ff 3.25 70000 x");
    ztTextInputStream in(src.mem, L" \t", ztConvUTF8);
    EXPECT_EQ(in.Read32(), 42u);
    EXPECT_EQ(in.Read32S(), -7);
    EXPECT_EQ(in.Read16(16), 255u);
    EXPECT_EQ(in.ReadDouble(), 3.25);
    // 70000 does not fit in 16 bits; the expected value wraps to 70000 - 65536 = 4464.
    EXPECT_EQ(in.Read16(), std::uint16_t(70000));
    EXPECT_EQ(in.Read8(), 0u);  // "x" is no number
    EXPECT_EQ(in.Read32(), 0u); // nothing left
}

TEST(TextInput, RawCharsFoldLineEnds)
{
    Source src("a\r\nb\rc");
    ztTextInputStream in(src.mem, L" \t", ztConvUTF8);
    std::string got;
    char c;
    // Six bytes make five characters, because CR LF arrives as a single newline and the lone CR as
    // another.
    for (int i = 0; i < 5; ++i)
    {
        in >> c;
        got.push_back(c);
    }
    EXPECT_EQ(got, "a\nb\nc");
    in >> c;
    // Reading past the end stores a null character in place of the old value.
    EXPECT_EQ(c, 0);
}

TEST(TextOutput, LineEndsByMode)
{
    // The native mode expects the same bytes as the DOS one, since CR LF is the line end of
    // Windows.
    struct Case
    {
        ztEOL mode;
        const char* bytes;
    } cases[] = {
        {ztEOL_DOS, "a\r\nb"},
        {ztEOL_NATIVE, "a\r\nb"},
        {ztEOL_MAC, "a\rb"},
        {ztEOL_UNIX, "a\nb"},
    };
    for (const Case& c : cases)
    {
        ztMemoryOutputStream mem;
        ztTextOutputStream out(mem, c.mode, ztConvUTF8);
        out << L"a\nb";
        EXPECT_EQ(Contents(mem), c.bytes) << c.mode;
    }
}

TEST(TextOutput, TextAndNumbersInUTF8)
{
    ztMemoryOutputStream mem;
    ztTextOutputStream out(mem, ztEOL_UNIX, ztConvUTF8);
    // The casts pick the overload for each width. 4000000000 is above the signed 32-bit maximum of
    // 2147483647, so it would come out negative if it were printed as signed.
    out << L"\u00e9\u20ac " << std::int32_t(-5) << ' ' << std::uint32_t(4000000000u) << ' '
        << std::int16_t(-3) << ' ' << 1.5 << endl;
    // Write8 prints the number as the digits "200", not as one byte, while PutChar sends a
    // character through the converter: 0xE9 becomes C3 A9.
    out.Write8(200);
    out.PutChar(wchar_t(0xE9));
    EXPECT_EQ(Contents(mem), "\xC3\xA9\xE2\x82\xAC -5 4000000000 -3 1.500000\n200\xC3\xA9");
}

TEST(TextStreams, RoundTripThroughAStringStream)
{
    // The inner scope destroys the text stream and then the sink before target is compared.
    ztString target;
    {
        ztStringOutputStream sink(&target);
        ztTextOutputStream out(sink, ztEOL_UNIX, ztConvUTF8);
        out << L"first \u00e9line" << endl << L"second" << endl;
    }
    EXPECT_EQ(target, L"first \u00e9line\nsecond\n");
    ztStringInputStream src(target);
    ztTextInputStream in(src, L" \t", ztConvUTF8);
    EXPECT_EQ(in.ReadLine(), L"first \u00e9line");
    EXPECT_EQ(in.ReadWord(), L"second");
}

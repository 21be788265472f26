// Data streams against byte layouts computed by Python's struct module and
// the platform's 80-bit long double (tests/tools/gen_stream_data.py).
#include "zt/datstrm.h"
#include "zt/mstream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace
{
// The value sits in the low bits, and the first bits / 8 bytes of each array are the ones
// compared.
struct IntCase
{
    unsigned long long value;
    int bits;
    unsigned char le[8];
    unsigned char be[8];
};

// Ten bytes hold one extended-precision number: sign and exponent in two, the mantissa in eight.
struct DoubleCase
{
    double value;
    unsigned char bytes[10];
};

#include "datstream_cases.inc"

// The string is sized first and then filled, so zero bytes in the stream are kept and count
// towards the length.
std::string Contents(const ztMemoryOutputStream& out)
{
    std::string s(out.GetSize(), '\0');
    out.CopyTo(&s[0], s.size());
    return s;
}

// Takes the length explicitly, because binary data may hold zero bytes that would end a C string
// early.
std::string Str(const unsigned char* p, size_t n)
{
    return std::string(reinterpret_cast<const char*>(p), n);
}

// The casts keep the low bits and pick the write of matching width; any width other than 8, 16 or
// 32 is handled as 64.
void WriteInt(ztDataOutputStream& out, unsigned long long v, int bits)
{
    switch (bits)
    {
    case 8:
        out.Write8(std::uint8_t(v));
        break;
    case 16:
        out.Write16(std::uint16_t(v));
        break;
    case 32:
        out.Write32(std::uint32_t(v));
        break;
    default:
        out.Write64(v);
        break;
    }
}

unsigned long long ReadInt(ztDataInputStream& in, int bits)
{
    switch (bits)
    {
    case 8:
        return in.Read8();
    case 16:
        return in.Read16();
    case 32:
        return in.Read32();
    default:
        return in.Read64();
    }
}
} // namespace

TEST(DataStream, IntegersInBothByteOrders)
{
    for (const IntCase& c : kIntCases)
        for (bool be : {false, true})
        {
            SCOPED_TRACE(testing::Message() << std::hex << c.value << " be " << be);
            const std::string expected = Str(be ? c.be : c.le, size_t(c.bits / 8));
            ztMemoryOutputStream mem;
            ztDataOutputStream out(mem);
            out.SetBigEndian(be);
            WriteInt(out, c.value, c.bits);
            EXPECT_EQ(Contents(mem), expected);

            // Reads the expected bytes, not those just written, so a reader and writer sharing the
            // same mistake can't cancel out.
            ztMemoryInputStream src(expected.data(), expected.size());
            ztDataInputStream in(src);
            in.SetBigEndian(be);
            EXPECT_EQ(ReadInt(in, c.bits), c.value);
        }
}

TEST(DataStream, ArrayFormsReorderEachValue)
{
    const std::uint32_t values[] = {0x01020304u, 0xDEADBEEFu, 7u};
    for (bool be : {false, true})
    {
        ztMemoryOutputStream mem;
        ztDataOutputStream out(mem);
        out.SetBigEndian(be);
        out.Write32(values, 3);
        const std::string bytes = Contents(mem);
        ASSERT_EQ(bytes.size(), 12u);
        // The first value has four different bytes, so any wrong order shows. Each value is
        // reordered on its own; the array order stays.
        EXPECT_EQ(bytes.substr(0, 4), be ? "\x01\x02\x03\x04" : "\x04\x03\x02\x01");

        ztMemoryInputStream src(bytes.data(), bytes.size());
        ztDataInputStream in(src);
        in.SetBigEndian(be);
        std::uint32_t back[3] = {};
        in.Read32(back, 3);
        EXPECT_EQ(std::vector<std::uint32_t>(back, back + 3),
                  std::vector<std::uint32_t>(values, values + 3));
    }
    const std::int16_t shorts[] = {-2, 300};
    ztMemoryOutputStream mem;
    ztDataOutputStream out(mem);
    out.SetBigEndian(true);
    out.Write16(shorts, 2);
    // As 16-bit patterns -2 is FFFE and 300 is 012C, high byte first.
    EXPECT_EQ(Contents(mem), std::string("\xFF\xFE\x01\x2C", 4));
}

TEST(DataStream, DoublesAsBigEndianExtendedPrecision)
{
    for (const DoubleCase& c : kDoubleCases)
        for (bool be : {false, true})
        {
            SCOPED_TRACE(testing::Message() << c.value << " be " << be);
            ztMemoryOutputStream mem;
            ztDataOutputStream out(mem);
            out.SetBigEndian(be);
            out.WriteDouble(c.value);
            // The same bytes are expected for both settings: the byte-order switch governs
            // integers and leaves doubles big-endian.
            EXPECT_EQ(Contents(mem), Str(c.bytes, 10));

            ztMemoryInputStream src(c.bytes, 10);
            ztDataInputStream in(src);
            in.SetBigEndian(be);
            // Exact equality is right here, because the 64-bit mantissa holds all 53 bits of a
            // double.
            EXPECT_EQ(in.ReadDouble(), c.value);
        }
}

TEST(DataStream, InfinityAndFloats)
{
    unsigned char bytes[10];
    ztConvertToIeeeExtended(-HUGE_VAL, bytes);
    // The sign bit and fifteen exponent bits are all set, giving FF FF, and the mantissa is zero.
    // The length is passed because of the zero bytes.
    EXPECT_EQ(Str(bytes, 10), std::string("\xFF\xFF\0\0\0\0\0\0\0\0", 10));
    EXPECT_EQ(ztConvertFromIeeeExtended(bytes), -HUGE_VAL);
    // The x87's own infinity sets the integer bit; it reads the same.
    const unsigned char x87inf[10] = {0x7F, 0xFF, 0x80, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(ztConvertFromIeeeExtended(x87inf), HUGE_VAL);

    ztMemoryOutputStream mem;
    ztDataOutputStream out(mem);
    out << 1.5f;
    ztMemoryInputStream src(mem);
    ztDataInputStream in(src);
    float f = 0;
    in >> f;
    // 1.5 is exact in binary, so the way through the stream must return it unchanged.
    EXPECT_EQ(f, 1.5f);
}

TEST(DataStream, StringsWithCount)
{
    ztMemoryOutputStream mem;
    ztDataOutputStream out(mem);
    out.WriteString(L"h\u00e9llo \u20ac");
    EXPECT_EQ(Contents(mem), Str(kStringBytes, sizeof kStringBytes));

    ztMemoryOutputStream empty;
    ztDataOutputStream outEmpty(empty);
    outEmpty << ztString();
    // An empty string is its four-byte count of zero and nothing more.
    EXPECT_EQ(Contents(empty), std::string(4, '\0'));

    // Two strings and a marker byte in a row: reading X at the end shows that each string took
    // exactly its own bytes.
    const std::string data = Str(kStringBytes, sizeof kStringBytes) + std::string(4, '\0') + "X";
    ztMemoryInputStream src(data.data(), data.size());
    ztDataInputStream in(src);
    EXPECT_EQ(in.ReadString(), L"h\u00e9llo \u20ac");
    EXPECT_EQ(in.ReadString(), L"");
    EXPECT_EQ(in.Read8(), 'X');
}

// A hostile count must neither allocate its size nor pass for success.
TEST(DataStream, StringCountBeyondTheDataIsAReadError)
{
    // The count claims 4294967295 bytes where three follow. The literal is split because a, b and
    // c are hex digits and would otherwise join the last escape.
    const std::string data("\xFF\xFF\xFF\xFF"
                           "abc",
                           7);
    ztMemoryInputStream known(data.data(), data.size());
    ztDataInputStream in(known);
    EXPECT_EQ(in.ReadString(), L"");
    EXPECT_EQ(known.GetLastError(), ztSTREAM_READ_ERROR);

    // Of unknown length: read in steps until the data runs out.
    ztMemoryInputStream inner(data.data(), data.size());
    ztWrapperInputStream wrapped(inner);
    struct Unsized : ztWrapperInputStream
    {
        explicit Unsized(ztInputStream& s) : ztWrapperInputStream(s) {}
        // Hides the length the inner stream could report, so the reader can't compare the count
        // with it beforehand.
        ztFileOffset GetLength() const override { return ztInvalidOffset; }
    } unsized(inner);
    ztDataInputStream in2(unsized);
    EXPECT_EQ(in2.ReadString(), L"");
    // The error is looked for on the stream given to the reader, which is the wrapper and not the
    // one inside it.
    EXPECT_EQ(unsized.GetLastError(), ztSTREAM_READ_ERROR);
}

TEST(DataStream, SignedValuesUseTheirBitPatterns)
{
    ztMemoryOutputStream mem;
    ztDataOutputStream out(mem);
    out << std::int8_t(-1) << std::int16_t(-2) << std::int32_t(-3) << std::int64_t(-4);
    // Low byte first without any byte-order call, so that is the default. The sizes 1, 2, 4 and 8
    // add up to 15 bytes.
    EXPECT_EQ(Contents(mem), std::string("\xFF\xFE\xFF\xFD\xFF\xFF\xFF"
                                         "\xFC\xFF\xFF\xFF\xFF\xFF\xFF\xFF",
                                         15));
    ztMemoryInputStream src(mem);
    ztDataInputStream in(src);
    // The stream holds no type marks, so the variables must have the same widths and order as the
    // values written.
    std::int8_t a;
    std::int16_t b;
    std::int32_t c;
    std::int64_t d;
    in >> a >> b >> c >> d;
    EXPECT_EQ(a, -1);
    EXPECT_EQ(b, -2);
    EXPECT_EQ(c, -3);
    EXPECT_EQ(d, -4);
}

// Data streams.
#include "zt/datstrm.h"

#include "streamconv.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
// A string is read in steps of this size, so that a count from a damaged or
// hostile stream costs no more memory than the bytes that really arrive.
constexpr size_t kStringChunk = 65536;

// Works by shifts, so the host's byte order plays no part: bytes 12 34 give 0x1234 big-endian
// (shifts 8 and 0) and 0x3412 little-endian (shifts 0 and 8). At most 8 bytes fit the result.
std::uint64_t DecodeUnsigned(const unsigned char* p, unsigned bytes, bool bigEndian)
{
    std::uint64_t v = 0;
    for (unsigned i = 0; i < bytes; ++i)
    {
        const unsigned shift = 8 * (bigEndian ? bytes - 1 - i : i);
        // Widened before the shift, because a shift by 32 or more is undefined for a 32-bit int.
        v |= std::uint64_t(p[i]) << shift;
    }
    return v;
}

// The inverse of DecodeUnsigned: 0x1234 in 2 bytes gives 12 34 big-endian and 34 12 little-endian.
// Bits above the given width are dropped.
void EncodeUnsigned(std::uint64_t v, unsigned char* p, unsigned bytes, bool bigEndian)
{
    for (unsigned i = 0; i < bytes; ++i)
    {
        const unsigned shift = 8 * (bigEndian ? bytes - 1 - i : i);
        p[i] = static_cast<unsigned char>(v >> shift);
    }
}

// Stores the low `bytes` bytes of v as a native value of that width.
void StoreNative(void* dst, std::uint64_t v, unsigned bytes)
{
    // Narrowing to a typed value first picks the low bytes on either kind of host; copying
    // straight from v would take the high ones on a big-endian machine. memcpy also accepts an
    // unaligned dst.
    switch (bytes)
    {
    case 1:
    {
        const std::uint8_t x = std::uint8_t(v);
        std::memcpy(dst, &x, 1);
        break;
    }
    case 2:
    {
        const std::uint16_t x = std::uint16_t(v);
        std::memcpy(dst, &x, 2);
        break;
    }
    case 4:
    {
        const std::uint32_t x = std::uint32_t(v);
        std::memcpy(dst, &x, 4);
        break;
    }
    default:
        // Any width other than 1, 2 or 4 ends up here and copies 8 bytes, so dst must have room
        // for them.
        std::memcpy(dst, &v, 8);
        break;
    }
}

// Narrow values are zero-extended, signed ones included: an int8 of -1 arrives as 0xFF, and
// EncodeUnsigned writes that same bit pattern out.
std::uint64_t LoadNative(const void* src, unsigned bytes)
{
    switch (bytes)
    {
    case 1:
    {
        std::uint8_t x;
        std::memcpy(&x, src, 1);
        return x;
    }
    case 2:
    {
        std::uint16_t x;
        std::memcpy(&x, src, 2);
        return x;
    }
    case 4:
    {
        std::uint32_t x;
        std::memcpy(&x, src, 4);
        return x;
    }
    default:
    {
        std::uint64_t x;
        std::memcpy(&x, src, 8);
        return x;
    }
    }
}
} // namespace

// ---------------------------------------------------------------------------
// 80-bit extended precision (IEEE 754; the layout of the x87 and of AIFF
// files): sign and 15-bit exponent biased by 16383, then a 64-bit mantissa
// with an explicit integer bit, all big-endian.

void ztConvertToIeeeExtended(double num, unsigned char* bytes)
{
    int sign = 0;
    if (num < 0)
    {
        sign = 0x8000;
        num = -num;
    }
    int expon = 0;
    std::uint32_t hiMant = 0, loMant = 0;
    if (num != 0)
    {
        double fMant = std::frexp(num, &expon);
        // Written as a negated comparison because NaN fails every ordered comparison, so it is
        // caught here along with infinity.
        if (expon > 16384 || !(fMant < 1))
        {
            // Infinity or NaN.
            expon = sign | 0x7FFF;
        }
        else
        {
            // frexp returns a fraction in [0.5, 1), half of the usual 1.x form, so the bias is
            // 16382 and not 16383. It splits 1.0 into 0.5 and exponent 1, and 1 + 16382 gives
            // 0x3FFF.
            expon += 16382;
            if (expon < 0)
            {
                // Denormalised.
                fMant = std::ldexp(fMant, expon);
                expon = 0;
            }
            expon |= sign;
            // Each step moves 32 bits of the fraction above the point and takes them off with
            // floor. For 1.0, 0.5 * 2^32 gives hiMant 0x80000000 and leaves 0 for loMant. A double
            // has 53 significant bits, so 64 hold it exactly.
            fMant = std::ldexp(fMant, 32);
            double fsMant = std::floor(fMant);
            hiMant = std::uint32_t(fsMant);
            fMant = std::ldexp(fMant - fsMant, 32);
            fsMant = std::floor(fMant);
            loMant = std::uint32_t(fsMant);
        }
    }
    else
        expon = 0;

    // 1.0 comes out as 3F FF 80 followed by seven zero bytes.
    bytes[0] = static_cast<unsigned char>(expon >> 8);
    bytes[1] = static_cast<unsigned char>(expon);
    EncodeUnsigned(hiMant, bytes + 2, 4, true);
    EncodeUnsigned(loMant, bytes + 6, 4, true);
}

double ztConvertFromIeeeExtended(const unsigned char* bytes)
{
    int expon = ((bytes[0] & 0x7F) << 8) | bytes[1];
    const std::uint32_t hiMant = std::uint32_t(DecodeUnsigned(bytes + 2, 4, true));
    const std::uint32_t loMant = std::uint32_t(DecodeUnsigned(bytes + 6, 4, true));
    double f;
    if (expon == 0 && hiMant == 0 && loMant == 0)
        f = 0;
    else if (expon == 0x7FFF)
        f = HUGE_VAL;
    else
    {
        expon -= 16383;
        // The integer bit is bit 31 of hiMant, hence the 31; loMant lies 32 bits lower, hence the
        // 63. For a stored 1.0, expon is 0 by now and 0x80000000 * 2^-31 gives 1.
        f = std::ldexp(double(hiMant), expon - 31);
        f += std::ldexp(double(loMant), expon - 63);
    }
    // The sign goes on last, so a stored negative zero stays negative.
    return (bytes[0] & 0x80) ? -f : f;
}

// ---------------------------------------------------------------------------
// ztDataInputStream

ztDataInputStream::ztDataInputStream(ztInputStream& s, const ztMBConv& conv)
    : m_input(&s), m_be_order(false), m_conv(conv.Clone())
{
}

ztDataInputStream::~ztDataInputStream()
{
    // The converter is this object's own clone and is deleted with it; the underlying stream is
    // not owned.
    delete m_conv;
}

void ztDataInputStream::SetConv(const ztMBConv& conv)
{
    delete m_conv;
    m_conv = conv.Clone();
}

// The single integer reads go through here, and this is where m_be_order takes effect for them.
// buf limits bytes to 8.
std::uint64_t ztDataInputStream::ReadUnsigned(unsigned bytes)
{
    unsigned char buf[8];
    m_input->Read(buf, bytes);
    return DecodeUnsigned(buf, bytes, m_be_order);
}

std::uint64_t ztDataInputStream::Read64()
{
    return ReadUnsigned(8);
}

ztULongLong ztDataInputStream::ReadLL()
{
    return ReadUnsigned(8);
}

std::uint32_t ztDataInputStream::Read32()
{
    return std::uint32_t(ReadUnsigned(4));
}

std::uint16_t ztDataInputStream::Read16()
{
    return std::uint16_t(ReadUnsigned(2));
}

std::uint8_t ztDataInputStream::Read8()
{
    return std::uint8_t(ReadUnsigned(1));
}

// A double takes ten bytes in the extended format, whose big-endian layout ignores m_be_order.
double ztDataInputStream::ReadDouble()
{
    unsigned char buf[10];
    m_input->Read(buf, 10);
    return ztConvertFromIeeeExtended(buf);
}

// A float takes the same ten bytes as a double, as WriteFloat puts them there.
float ztDataInputStream::ReadFloat()
{
    return float(ReadDouble());
}

// The format is a 32-bit count of bytes, not characters, and then the bytes without a terminator.
// An empty result may mean an empty string or a failure.
ztString ztDataInputStream::ReadString()
{
    const size_t len = Read32();
    if (!len || !m_input->IsOk())
        return ztString();

    // A count the stream cannot deliver is refused before anything is
    // allocated for it.
    const ztFileOffset length = m_input->GetLength();
    const ztFileOffset pos = m_input->TellI();
    // The test applies only when both length and position are known; otherwise the loop below
    // finds a short stream. pos <= length keeps the subtraction from going negative. With length
    // 100 and pos 40, a count of 61 is refused and 60 passes.
    if (length != ztInvalidOffset && pos != ztInvalidOffset && pos <= length &&
        ztFileOffset(len) > length - pos)
    {
        m_input->Reset(ztSTREAM_READ_ERROR);
        return ztString();
    }

    std::vector<char> bytes;
    while (bytes.size() < len)
    {
        // A count of 150000 is read in steps of 65536, 65536 and 18928, and the buffer grows just
        // before each step.
        const size_t step = std::min(kStringChunk, len - bytes.size());
        const size_t have = bytes.size();
        bytes.resize(have + step);
        const size_t got = m_input->Read(bytes.data() + have, step).LastRead();
        // A string cut short is dropped as a whole and marks the stream as failed, which tells it
        // from an empty one.
        if (got < step)
        {
            m_input->Reset(ztSTREAM_READ_ERROR);
            return ztString();
        }
    }

    ztString text;
    // The bytes are already consumed here, so even after a failed conversion the next read starts
    // behind the string.
    if (!ztStreamBytesToText(*m_conv, bytes.data(), len, &text))
        return ztString();
    return text;
}

void ztDataInputStream::ReadArray(void* buffer, size_t count, unsigned width)
{
    ztCHECK_RET(buffer || !count);
    // Keeps count * width from wrapping round to a small size. width must not be 0; the callers
    // pass 1, 2, 4 or 8.
    ztCHECK_RET(count <= SIZE_MAX / width);
    m_input->Read(buffer, count * width);
    unsigned char* p = static_cast<unsigned char*>(buffer);
    // Converts in place: DecodeUnsigned has taken the whole element into an integer before
    // StoreNative overwrites the same bytes.
    for (size_t i = 0; i < count; ++i, p += width)
        StoreNative(p, DecodeUnsigned(p, width, m_be_order), width);
}

void ztDataInputStream::Read64(std::uint64_t* buffer, size_t size)
{
    ReadArray(buffer, size, 8);
}
// Signed arrays can share ReadArray, since it moves bit patterns and does not look at the sign.
void ztDataInputStream::Read64(std::int64_t* buffer, size_t size)
{
    ReadArray(buffer, size, 8);
}
void ztDataInputStream::ReadLL(ztULongLong* buffer, size_t size)
{
    ReadArray(buffer, size, 8);
}
void ztDataInputStream::ReadLL(ztLongLong* buffer, size_t size)
{
    ReadArray(buffer, size, 8);
}
void ztDataInputStream::Read32(std::uint32_t* buffer, size_t size)
{
    ReadArray(buffer, size, 4);
}
void ztDataInputStream::Read32(std::int32_t* buffer, size_t size)
{
    ReadArray(buffer, size, 4);
}
void ztDataInputStream::Read16(std::uint16_t* buffer, size_t size)
{
    ReadArray(buffer, size, 2);
}
void ztDataInputStream::Read16(std::int16_t* buffer, size_t size)
{
    ReadArray(buffer, size, 2);
}
void ztDataInputStream::Read8(std::uint8_t* buffer, size_t size)
{
    ReadArray(buffer, size, 1);
}
void ztDataInputStream::Read8(std::int8_t* buffer, size_t size)
{
    ReadArray(buffer, size, 1);
}

// Goes one by one because the ten-byte stored value differs in size from a double in memory.
void ztDataInputStream::ReadDouble(double* buffer, size_t size)
{
    for (size_t i = 0; i < size; ++i)
        buffer[i] = ReadDouble();
}

void ztDataInputStream::ReadFloat(float* buffer, size_t size)
{
    for (size_t i = 0; i < size; ++i)
        buffer[i] = ReadFloat();
}

ztDataInputStream& ztDataInputStream::operator>>(ztString& s)
{
    s = ReadString();
    return *this;
}
ztDataInputStream& ztDataInputStream::operator>>(std::int8_t& c)
{
    c = std::int8_t(Read8());
    return *this;
}
ztDataInputStream& ztDataInputStream::operator>>(std::int16_t& i)
{
    i = std::int16_t(Read16());
    return *this;
}
ztDataInputStream& ztDataInputStream::operator>>(std::int32_t& i)
{
    i = std::int32_t(Read32());
    return *this;
}
ztDataInputStream& ztDataInputStream::operator>>(std::uint8_t& c)
{
    c = Read8();
    return *this;
}
ztDataInputStream& ztDataInputStream::operator>>(std::uint16_t& i)
{
    i = Read16();
    return *this;
}
ztDataInputStream& ztDataInputStream::operator>>(std::uint32_t& i)
{
    i = Read32();
    return *this;
}
ztDataInputStream& ztDataInputStream::operator>>(std::uint64_t& i)
{
    i = Read64();
    return *this;
}
ztDataInputStream& ztDataInputStream::operator>>(std::int64_t& i)
{
    i = std::int64_t(Read64());
    return *this;
}
ztDataInputStream& ztDataInputStream::operator>>(double& d)
{
    d = ReadDouble();
    return *this;
}
ztDataInputStream& ztDataInputStream::operator>>(float& f)
{
    f = ReadFloat();
    return *this;
}

// ---------------------------------------------------------------------------
// ztDataOutputStream

ztDataOutputStream::ztDataOutputStream(ztOutputStream& s, const ztMBConv& conv)
    : m_output(&s), m_be_order(false), m_conv(conv.Clone())
{
}

ztDataOutputStream::~ztDataOutputStream()
{
    delete m_conv;
}

void ztDataOutputStream::SetConv(const ztMBConv& conv)
{
    delete m_conv;
    m_conv = conv.Clone();
}

// The counterpart of ReadUnsigned: a reader needs the same m_be_order to get the value back.
void ztDataOutputStream::WriteUnsigned(std::uint64_t value, unsigned bytes)
{
    unsigned char buf[8];
    EncodeUnsigned(value, buf, bytes, m_be_order);
    m_output->Write(buf, bytes);
}

void ztDataOutputStream::Write64(std::uint64_t i)
{
    WriteUnsigned(i, 8);
}
void ztDataOutputStream::WriteLL(ztULongLong ll)
{
    WriteUnsigned(ll, 8);
}
void ztDataOutputStream::Write32(std::uint32_t i)
{
    WriteUnsigned(i, 4);
}
void ztDataOutputStream::Write16(std::uint16_t i)
{
    WriteUnsigned(i, 2);
}
void ztDataOutputStream::Write8(std::uint8_t i)
{
    WriteUnsigned(i, 1);
}

void ztDataOutputStream::WriteDouble(double d)
{
    unsigned char buf[10];
    ztConvertToIeeeExtended(d, buf);
    m_output->Write(buf, 10);
}

// Widening to double loses no precision; the float then takes ten bytes like any double.
void ztDataOutputStream::WriteFloat(float f)
{
    WriteDouble(double(f));
}

// With a UTF-8 converter and little-endian order, "é" is written as 02 00 00 00 C3 A9.
void ztDataOutputStream::WriteString(const ztString& string)
{
    // An unconvertible string is written as count 0; the count stops at the
    // first NUL byte.
    std::string bytes;
    if (!ztStreamTextToBytes(*m_conv, string.wc_str(), string.length(), &bytes))
        bytes.clear();
    const size_t len = std::strlen(bytes.c_str());
    // The count field has 32 bits. A longer string writes nothing at all, neither count nor bytes.
    ztCHECK_RET(len <= 0xFFFFFFFFu);
    Write32(std::uint32_t(len));
    if (len)
        m_output->Write(bytes.data(), len);
}

void ztDataOutputStream::WriteArray(const void* buffer, size_t count, unsigned width)
{
    ztCHECK_RET(buffer || !count);
    ztCHECK_RET(count <= SIZE_MAX / width);
    // The elements are encoded into a separate buffer, as the caller's array is const, and go out
    // in one Write.
    std::vector<unsigned char> bytes(count * width);
    const unsigned char* src = static_cast<const unsigned char*>(buffer);
    for (size_t i = 0; i < count; ++i)
        EncodeUnsigned(LoadNative(src + i * width, width), bytes.data() + i * width, width,
                       m_be_order);
    m_output->Write(bytes.data(), bytes.size());
}

void ztDataOutputStream::Write64(const std::uint64_t* buffer, size_t size)
{
    WriteArray(buffer, size, 8);
}
void ztDataOutputStream::Write64(const std::int64_t* buffer, size_t size)
{
    WriteArray(buffer, size, 8);
}
void ztDataOutputStream::WriteLL(const ztULongLong* buffer, size_t size)
{
    WriteArray(buffer, size, 8);
}
void ztDataOutputStream::WriteLL(const ztLongLong* buffer, size_t size)
{
    WriteArray(buffer, size, 8);
}
void ztDataOutputStream::Write32(const std::uint32_t* buffer, size_t size)
{
    WriteArray(buffer, size, 4);
}
void ztDataOutputStream::Write32(const std::int32_t* buffer, size_t size)
{
    WriteArray(buffer, size, 4);
}
void ztDataOutputStream::Write16(const std::uint16_t* buffer, size_t size)
{
    WriteArray(buffer, size, 2);
}
void ztDataOutputStream::Write16(const std::int16_t* buffer, size_t size)
{
    WriteArray(buffer, size, 2);
}
void ztDataOutputStream::Write8(const std::uint8_t* buffer, size_t size)
{
    WriteArray(buffer, size, 1);
}
void ztDataOutputStream::Write8(const std::int8_t* buffer, size_t size)
{
    WriteArray(buffer, size, 1);
}

void ztDataOutputStream::WriteDouble(const double* buffer, size_t size)
{
    for (size_t i = 0; i < size; ++i)
        WriteDouble(buffer[i]);
}

void ztDataOutputStream::WriteFloat(const float* buffer, size_t size)
{
    for (size_t i = 0; i < size; ++i)
        WriteFloat(buffer[i]);
}

ztDataOutputStream& ztDataOutputStream::operator<<(const ztString& string)
{
    WriteString(string);
    return *this;
}
ztDataOutputStream& ztDataOutputStream::operator<<(const wchar_t* string)
{
    WriteString(string);
    return *this;
}
// The operand's type picks the width, so a reader must extract with a type of the same size. The
// cast keeps the bits: -1 is written as 0xFF.
ztDataOutputStream& ztDataOutputStream::operator<<(std::int8_t c)
{
    Write8(std::uint8_t(c));
    return *this;
}
ztDataOutputStream& ztDataOutputStream::operator<<(std::int16_t i)
{
    Write16(std::uint16_t(i));
    return *this;
}
ztDataOutputStream& ztDataOutputStream::operator<<(std::int32_t i)
{
    Write32(std::uint32_t(i));
    return *this;
}
ztDataOutputStream& ztDataOutputStream::operator<<(std::uint8_t c)
{
    Write8(c);
    return *this;
}
ztDataOutputStream& ztDataOutputStream::operator<<(std::uint16_t i)
{
    Write16(i);
    return *this;
}
ztDataOutputStream& ztDataOutputStream::operator<<(std::uint32_t i)
{
    Write32(i);
    return *this;
}
ztDataOutputStream& ztDataOutputStream::operator<<(std::uint64_t i)
{
    Write64(i);
    return *this;
}
ztDataOutputStream& ztDataOutputStream::operator<<(std::int64_t i)
{
    Write64(std::uint64_t(i));
    return *this;
}
ztDataOutputStream& ztDataOutputStream::operator<<(double d)
{
    WriteDouble(d);
    return *this;
}
// Ten bytes here too, so the value can be read back with either floating-point operator.
ztDataOutputStream& ztDataOutputStream::operator<<(float f)
{
    WriteFloat(f);
    return *this;
}

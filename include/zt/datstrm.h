// Data streams: numbers and strings in a fixed binary layout over a byte
// stream. Integers go in the selected byte order (little-endian unless
// SetBigEndian(true)); doubles always as big-endian 80-bit IEEE 754
// extended precision; strings as a 32-bit byte count and the converted bytes.
#ifndef ZT_DATSTRM_H
#define ZT_DATSTRM_H

#include "zt/strconv.h"
#include "zt/stream.h"
#include "zt/string.h"

#include <cstdint>

// The 10-byte extended-precision form of a double, and back.
ZTDLLIMPEXP void ztConvertToIeeeExtended(double num, unsigned char* bytes);
ZTDLLIMPEXP double ztConvertFromIeeeExtended(const unsigned char* bytes);

// Keeps a pointer to the stream passed in, so that stream must outlive this object. Byte order and
// string converter are settings of the reader; set them as they were when the data was written,
// before the first value that depends on them.
class ZTDLLIMPEXP ztDataInputStream
{
public:
    explicit ztDataInputStream(ztInputStream& s, const ztMBConv& conv = ztConvUTF8);
    ~ztDataInputStream();
    // A copy would share the raw converter pointer and move the position of the same stream, so
    // copying is disabled.
    ztDataInputStream(const ztDataInputStream&) = delete;
    ztDataInputStream& operator=(const ztDataInputStream&) = delete;

    // Shows the state of the underlying stream itself. The Read calls return a bare value with no
    // status, so test this after reading and before trusting a 0.
    bool IsOk() const { return m_input->IsOk(); }
    // Applies to later integer reads. The bytes 12 34 (hex) come out of Read16 as 0x3412 by
    // default and as 0x1234 after SetBigEndian(true).
    void SetBigEndian(bool be_order) { m_be_order = be_order; }
    void SetConv(const ztMBConv& conv);

    std::uint64_t Read64();
    ztULongLong ReadLL();
    std::uint32_t Read32();
    std::uint16_t Read16();
    std::uint8_t Read8();
    // Takes 10 bytes from the stream, not 8, and ignores SetBigEndian. The extended form has a
    // wider exponent and significand than a double, so a finite double survives the round trip.
    double ReadDouble();
    float ReadFloat();
    // An empty string when the stream cannot deliver the bytes announced
    // (then the stream shows a read error).
    ztString ReadString();

    void Read64(std::uint64_t* buffer, size_t size);
    void Read64(std::int64_t* buffer, size_t size);
    void ReadLL(ztULongLong* buffer, size_t size);
    void ReadLL(ztLongLong* buffer, size_t size);
    void Read32(std::uint32_t* buffer, size_t size);
    void Read32(std::int32_t* buffer, size_t size);
    void Read16(std::uint16_t* buffer, size_t size);
    void Read16(std::int16_t* buffer, size_t size);
    void Read8(std::uint8_t* buffer, size_t size);
    void Read8(std::int8_t* buffer, size_t size);
    void ReadDouble(double* buffer, size_t size);
    void ReadFloat(float* buffer, size_t size);

    // Returns a stream reference so that reads can be chained. The operand's type selects the
    // overload and thus the width: changing a variable from int16_t to int32_t changes how much of
    // the stream is consumed.
    ztDataInputStream& operator>>(ztString& s);
    ztDataInputStream& operator>>(std::int8_t& c);
    ztDataInputStream& operator>>(std::int16_t& i);
    ztDataInputStream& operator>>(std::int32_t& i);
    ztDataInputStream& operator>>(std::uint8_t& c);
    ztDataInputStream& operator>>(std::uint16_t& i);
    ztDataInputStream& operator>>(std::uint32_t& i);
    ztDataInputStream& operator>>(std::uint64_t& i);
    ztDataInputStream& operator>>(std::int64_t& i);
    ztDataInputStream& operator>>(double& d);
    ztDataInputStream& operator>>(float& f);

private:
    // The result is a 64-bit value, so bytes may be at most 8.
    std::uint64_t ReadUnsigned(unsigned bytes);
    // The buffer is untyped, so width alone gives the element size; the buffer needs room for
    // count * width bytes, such as 32 for four 8-byte values.
    void ReadArray(void* buffer, size_t count, unsigned width);

    ztInputStream* m_input;
    bool m_be_order;
    ztMBConv* m_conv;
};

// The counterpart of ztDataInputStream: values must be read back in the order, width and byte
// order in which they were written here.
class ZTDLLIMPEXP ztDataOutputStream
{
public:
    explicit ztDataOutputStream(ztOutputStream& s, const ztMBConv& conv = ztConvUTF8);
    ~ztDataOutputStream();
    ztDataOutputStream(const ztDataOutputStream&) = delete;
    ztDataOutputStream& operator=(const ztDataOutputStream&) = delete;

    bool IsOk() const { return m_output->IsOk(); }
    void SetBigEndian(bool be_order) { m_be_order = be_order; }
    void SetConv(const ztMBConv& conv);

    void Write64(std::uint64_t i);
    void WriteLL(ztULongLong ll);
    void Write32(std::uint32_t i);
    void Write16(std::uint16_t i);
    void Write8(std::uint8_t i);
    void WriteDouble(double d);
    void WriteFloat(float f);
    // The count written first is in converted bytes, not characters: with the default UTF-8
    // converter a single U+00E9 is announced as 2.
    void WriteString(const ztString& string);

    void Write64(const std::uint64_t* buffer, size_t size);
    void Write64(const std::int64_t* buffer, size_t size);
    void WriteLL(const ztULongLong* buffer, size_t size);
    void WriteLL(const ztLongLong* buffer, size_t size);
    void Write32(const std::uint32_t* buffer, size_t size);
    void Write32(const std::int32_t* buffer, size_t size);
    void Write16(const std::uint16_t* buffer, size_t size);
    void Write16(const std::int16_t* buffer, size_t size);
    void Write8(const std::uint8_t* buffer, size_t size);
    void Write8(const std::int8_t* buffer, size_t size);
    void WriteDouble(const double* buffer, size_t size);
    void WriteFloat(const float* buffer, size_t size);

    ztDataOutputStream& operator<<(const ztString& string);
    ztDataOutputStream& operator<<(const wchar_t* string);
    // The argument's type fixes the number of bytes written: out << 5 picks the int32_t overload
    // and writes four, so cast a literal that should take fewer.
    ztDataOutputStream& operator<<(std::int8_t c);
    ztDataOutputStream& operator<<(std::int16_t i);
    ztDataOutputStream& operator<<(std::int32_t i);
    ztDataOutputStream& operator<<(std::uint8_t c);
    ztDataOutputStream& operator<<(std::uint16_t i);
    ztDataOutputStream& operator<<(std::uint32_t i);
    ztDataOutputStream& operator<<(std::uint64_t i);
    ztDataOutputStream& operator<<(std::int64_t i);
    ztDataOutputStream& operator<<(double d);
    ztDataOutputStream& operator<<(float f);

private:
    // Since value is 64 bits wide, bytes may be at most 8.
    void WriteUnsigned(std::uint64_t value, unsigned bytes);
    void WriteArray(const void* buffer, size_t count, unsigned width);

    ztOutputStream* m_output;
    bool m_be_order;
    ztMBConv* m_conv;
};

#endif // ZT_DATSTRM_H

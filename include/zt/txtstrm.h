// Text streams: words, numbers and lines over a byte stream, through a
// character-set converter.
#ifndef ZT_TXTSTRM_H
#define ZT_TXTSTRM_H

#include "zt/strconv.h"
#include "zt/stream.h"
#include "zt/string.h"

#include <cstdint>

// What the text input stream's character reader returns at the end.
constexpr wchar_t ztEOT = L'\x04';

enum ztEOL
{
    ztEOL_NATIVE = 0, // DOS on this platform
    ztEOL_UNIX = 1,
    ztEOL_MAC = 2,
    ztEOL_DOS = 3
};

class ZTDLLIMPEXP ztTextInputStream
{
public:
    explicit ztTextInputStream(ztInputStream& s, const ztString& sep = L" \t",
                               const ztMBConv& conv = ztConvAuto());
    ~ztTextInputStream();
    ztTextInputStream(const ztTextInputStream&) = delete;
    ztTextInputStream& operator=(const ztTextInputStream&) = delete;

    const ztInputStream& GetInputStream() const { return m_input; }

    std::uint32_t Read32(int base = 10);
    std::uint16_t Read16(int base = 10);
    std::uint8_t Read8(int base = 10);
    std::int32_t Read32S(int base = 10);
    std::int16_t Read16S(int base = 10);
    std::int8_t Read8S(int base = 10);
    double ReadDouble();
    ztString ReadLine();
    ztString ReadWord();
    // One character, 0 at the end.
    wchar_t GetChar();

    ztString GetStringSeparators() const { return m_separators; }
    void SetStringSeparators(const ztString& c) { m_separators = c; }

    ztTextInputStream& operator>>(ztString& word);
    ztTextInputStream& operator>>(char& c);
    ztTextInputStream& operator>>(wchar_t& wc);
    ztTextInputStream& operator>>(std::int16_t& i);
    ztTextInputStream& operator>>(std::int32_t& i);
    ztTextInputStream& operator>>(std::uint16_t& i);
    ztTextInputStream& operator>>(std::uint32_t& i);
    ztTextInputStream& operator>>(double& i);
    ztTextInputStream& operator>>(float& f);

protected:
    // The next character, or ztEOT. A character outside the basic plane
    // comes as its two surrogates, one per call.
    wchar_t NextChar();
    wchar_t NextNonSeparators();
    bool EatEOL(const wchar_t& c);
    // Gives the last character back to the stream.
    void UngetLast();

    ztInputStream& m_input;
    ztString m_separators;
    // The bytes of the last character read, NUL-terminated.
    char m_lastBytes[10];
    ztMBConv* m_conv;

private:
    bool AtEnd() const { return !m_pendingLow && m_input.Eof(); }

    // The low surrogate still to be returned, and whether the last
    // character returned was such a second half.
    wchar_t m_pendingLow;
    wchar_t m_lastLow;
    bool m_lastWasLow;
};

class ZTDLLIMPEXP ztTextOutputStream
{
public:
    explicit ztTextOutputStream(ztOutputStream& s, ztEOL mode = ztEOL_NATIVE,
                                const ztMBConv& conv = ztConvAuto());
    virtual ~ztTextOutputStream();
    ztTextOutputStream(const ztTextOutputStream&) = delete;
    ztTextOutputStream& operator=(const ztTextOutputStream&) = delete;

    const ztOutputStream& GetOutputStream() const { return m_output; }

    void SetMode(ztEOL mode = ztEOL_NATIVE);
    ztEOL GetMode() const { return m_mode; }

    void Write32(std::uint32_t i);
    void Write16(std::uint16_t i);
    void Write8(std::uint8_t i);
    virtual void WriteDouble(double d);
    virtual void WriteString(const ztString& string);

    ztTextOutputStream& PutChar(wchar_t c);
    // Lets a stateful encoding (UTF-7) close a pending sequence.
    void Flush();

    ztTextOutputStream& operator<<(const ztString& string);
    ztTextOutputStream& operator<<(const wchar_t* string);
    ztTextOutputStream& operator<<(const char* string);
    ztTextOutputStream& operator<<(char c);
    ztTextOutputStream& operator<<(wchar_t wc);
    ztTextOutputStream& operator<<(std::int16_t c);
    ztTextOutputStream& operator<<(std::int32_t c);
    ztTextOutputStream& operator<<(std::uint16_t c);
    ztTextOutputStream& operator<<(std::uint32_t c);
    ztTextOutputStream& operator<<(double f);
    ztTextOutputStream& operator<<(float f);
    ztTextOutputStream& operator<<(ztTextOutputStream& (*func)(ztTextOutputStream&))
    {
        return func(*this);
    }

protected:
    ztOutputStream& m_output;
    ztEOL m_mode;
    ztMBConv* m_conv;
};

// Writes a newline through the stream's line-end translation.
ZTDLLIMPEXP ztTextOutputStream& endl(ztTextOutputStream& stream);

#endif // ZT_TXTSTRM_H

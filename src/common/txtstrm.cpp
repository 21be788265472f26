// Text streams.
#include "zt/txtstrm.h"

#include "streamconv.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

namespace
{
// Bytes gathered for one character before the reader gives up.
constexpr size_t kMaxCharBytes = 9;

bool IsHighSurrogate(wchar_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}
} // namespace

// ---------------------------------------------------------------------------
// ztTextInputStream

ztTextInputStream::ztTextInputStream(ztInputStream& s, const ztString& sep, const ztMBConv& conv)
    : m_input(s), m_separators(sep), m_conv(conv.Clone()), m_pendingLow(0), m_lastLow(0),
      m_lastWasLow(false)
{
    std::memset(m_lastBytes, 0, sizeof m_lastBytes);
}

ztTextInputStream::~ztTextInputStream()
{
    delete m_conv;
}

// Decodes one wchar_t by feeding the converter a growing run of bytes until it accepts them. In
// UTF-8, the byte C3 alone does not convert, but C3 A9 gives U+00E9. The bytes stay in m_lastBytes
// for UngetLast. A character outside the 16-bit range takes two calls: F0 9F 98 80 returns D83D,
// and DE00 waits in m_pendingLow.
wchar_t ztTextInputStream::NextChar()
{
    // The waiting half goes out before any new byte is read, otherwise the two halves of a pair
    // would be separated.
    if (m_pendingLow)
    {
        m_lastLow = m_pendingLow;
        m_pendingLow = 0;
        m_lastWasLow = true;
        return m_lastLow;
    }
    m_lastWasLow = false;
    std::memset(m_lastBytes, 0, sizeof m_lastBytes);
    for (size_t inlen = 0; inlen < kMaxCharBytes; ++inlen)
    {
        const int c = m_input.GetC();
        // LastRead, not the value of c, tells the end of input. Bytes already gathered for an
        // incomplete character are not returned as text.
        if (m_input.LastRead() == 0)
            return ztEOT;
        m_lastBytes[inlen] = char(c);
        wchar_t wbuf[2];
        const size_t n = m_conv->ToWChar(wbuf, 2, m_lastBytes, inlen + 1);
        if (n == 0 || n == ztCONV_FAILED)
            continue;
        // Both halves of a surrogate pair: the second comes with the next call.
        if (n == 2 && IsHighSurrogate(wbuf[0]))
            m_pendingLow = wbuf[1];
        return wbuf[0];
    }
    return ztEOT;
}

// Takes back the result of the latest NextChar. EatEOL needs this after looking one character past
// a carriage return.
void ztTextInputStream::UngetLast()
{
    if (m_lastWasLow)
    {
        // Only the second half was handed out from these bytes: give it back alone.
        m_pendingLow = m_lastLow;
        m_lastWasLow = false;
        return;
    }
    // The first half is being taken back, so its waiting second half must go too, or the next call
    // would return that half alone.
    m_pendingLow = 0;
    const size_t len = std::strlen(m_lastBytes);
    if (len)
        m_input.Ungetch(m_lastBytes, len);
    std::memset(m_lastBytes, 0, sizeof m_lastBytes);
}

wchar_t ztTextInputStream::NextNonSeparators()
{
    for (;;)
    {
        const wchar_t c = NextChar();
        if (c == ztEOT)
            return ztEOT;
        // Line ends are skipped even when they are not among the separators, so a word may be
        // found several lines further on.
        if (c != L'\n' && c != L'\r' && m_separators.find(c) == ztString::npos)
            return c;
    }
}

// Tells whether c ends a line and consumes the rest of that line end. "\r\n" counts as one end,
// and a lone "\r" counts too: the character read after it is handed back.
bool ztTextInputStream::EatEOL(const wchar_t& c)
{
    if (c == L'\n')
        return true;
    if (c == L'\r')
    {
        const wchar_t next = NextChar();
        if (next != L'\n' && next != ztEOT)
            UngetLast();
        return true;
    }
    return false;
}

wchar_t ztTextInputStream::GetChar()
{
    const wchar_t c = NextChar();
    // The end of input becomes 0, the same value that a NUL character in the text gives.
    return c != ztEOT ? c : 0;
}

// The line end is consumed but not returned. An empty line and the end of input both give an empty
// string, so the result alone does not tell them apart.
ztString ztTextInputStream::ReadLine()
{
    ztString line;
    while (!AtEnd())
    {
        const wchar_t c = NextChar();
        if (c == ztEOT || EatEOL(c))
            break;
        line += c;
    }
    return line;
}

ztString ztTextInputStream::ReadWord()
{
    ztString word;
    // A waiting second half is still delivered when the stream itself has nothing more to give.
    if (!m_input.IsOk() && !m_pendingLow)
        return word;
    wchar_t c = NextNonSeparators();
    if (c == ztEOT)
        return word;
    word += c;
    while (!AtEnd())
    {
        c = NextChar();
        if (c == ztEOT)
            break;
        // The separator that ends the word is consumed, so the next read starts after it.
        if (m_separators.find(c) != ztString::npos)
            break;
        if (EatEOL(c))
            break;
        word += c;
    }
    return word;
}

// Parses the next word as a number. Base 0 lets the prefix choose: "0x1F" gives 31 and "010" gives
// 8. A word that does not start with a number gives 0, as the end of input does, and characters
// after the digits are dropped with the word.
std::uint32_t ztTextInputStream::Read32(int base)
{
    ztCHECK(base == 0 || (base >= 2 && base <= 36), 0);
    if (!m_input.IsOk())
        return 0;
    const ztString word = ReadWord();
    if (word.empty())
        return 0;
    return std::uint32_t(std::wcstoul(word.wc_str(), nullptr, base));
}

std::uint16_t ztTextInputStream::Read16(int base)
{
    // Only the low 16 bits are kept: 65537 comes back as 1.
    return std::uint16_t(Read32(base));
}

std::uint8_t ztTextInputStream::Read8(int base)
{
    // Only the low 8 bits are kept: 300 comes back as 44.
    return std::uint8_t(Read32(base));
}

std::int32_t ztTextInputStream::Read32S(int base)
{
    ztCHECK(base == 0 || (base >= 2 && base <= 36), 0);
    if (!m_input.IsOk())
        return 0;
    const ztString word = ReadWord();
    if (word.empty())
        return 0;
    return std::int32_t(std::wcstol(word.wc_str(), nullptr, base));
}

std::int16_t ztTextInputStream::Read16S(int base)
{
    // The value is narrowed without a range check: 40000 comes back as -25536.
    return std::int16_t(Read32S(base));
}

std::int8_t ztTextInputStream::Read8S(int base)
{
    // Narrowed in the same way: 200 comes back as -56.
    return std::int8_t(Read32S(base));
}

double ztTextInputStream::ReadDouble()
{
    if (!m_input.IsOk())
        return 0;
    const ztString word = ReadWord();
    if (word.empty())
        return 0;
    // wcstod takes the decimal point from the current C locale.
    return std::wcstod(word.wc_str(), nullptr);
}

ztTextInputStream& ztTextInputStream::operator>>(ztString& word)
{
    word = ReadWord();
    return *this;
}

ztTextInputStream& ztTextInputStream::operator>>(char& c)
{
    // This reads a raw byte past the converter, unlike the wchar_t version. Both "\r" and "\r\n"
    // arrive as a single '\n'.
    const int b = m_input.GetC();
    if (m_input.LastRead() == 0)
    {
        c = 0;
        return *this;
    }
    c = char(b);
    if (c == '\r')
    {
        const int next = m_input.GetC();
        // At the end of input there is no byte to put back, hence the LastRead test.
        if (m_input.LastRead() && next != '\n')
            m_input.Ungetch(char(next));
        c = '\n';
    }
    return *this;
}

ztTextInputStream& ztTextInputStream::operator>>(wchar_t& wc)
{
    // Line ends are not translated here: '\r' and '\n' arrive as two characters.
    wc = GetChar();
    return *this;
}

ztTextInputStream& ztTextInputStream::operator>>(std::int16_t& i)
{
    i = Read16S();
    return *this;
}

ztTextInputStream& ztTextInputStream::operator>>(std::int32_t& i)
{
    i = Read32S();
    return *this;
}

ztTextInputStream& ztTextInputStream::operator>>(std::uint16_t& i)
{
    i = Read16();
    return *this;
}

ztTextInputStream& ztTextInputStream::operator>>(std::uint32_t& i)
{
    i = Read32();
    return *this;
}

ztTextInputStream& ztTextInputStream::operator>>(double& i)
{
    i = ReadDouble();
    return *this;
}

ztTextInputStream& ztTextInputStream::operator>>(float& f)
{
    f = float(ReadDouble());
    return *this;
}

// ---------------------------------------------------------------------------
// ztTextOutputStream

ztTextOutputStream::ztTextOutputStream(ztOutputStream& s, ztEOL mode, const ztMBConv& conv)
    : m_output(s), m_mode(mode == ztEOL_NATIVE ? ztEOL_DOS : mode), m_conv(conv.Clone())
{
}

ztTextOutputStream::~ztTextOutputStream()
{
    delete m_conv;
}

void ztTextOutputStream::SetMode(ztEOL mode)
{
    // ztEOL_NATIVE is never stored, so WriteString has only the concrete modes to tell apart.
    m_mode = mode == ztEOL_NATIVE ? ztEOL_DOS : mode;
}

// Translates line ends, converts the whole text and writes it with one call; if the conversion
// fails, nothing is written. "a\nb" becomes "a\r\nb" in ztEOL_DOS, stays as it is in ztEOL_UNIX
// and becomes "a\rb" otherwise. A '\r' in the text is copied unchanged, so callers pass '\n' alone
// as the line end.
void ztTextOutputStream::WriteString(const ztString& string)
{
    std::wstring out;
    out.reserve(string.length());
    for (size_t i = 0; i < string.length(); ++i)
    {
        const wchar_t c = string[i];
        if (c != L'\n' || m_mode == ztEOL_UNIX)
            out.push_back(c);
        else if (m_mode == ztEOL_DOS)
            out.append(L"\r\n");
        else
            out.push_back(L'\r');
    }
    std::string bytes;
    if (!ztStreamTextToBytes(*m_conv, out.c_str(), out.length(), &bytes))
    {
        // The text is lost: the stream must say so.
        m_output.Reset(ztSTREAM_WRITE_ERROR);
        return;
    }
    if (!bytes.empty())
        m_output.Write(bytes.data(), bytes.size());
}

ztTextOutputStream& ztTextOutputStream::PutChar(wchar_t c)
{
    WriteString(ztString(&c, 1));
    return *this;
}

void ztTextOutputStream::Flush()
{
    // The call with a null buffer only measures; the second call fills the bytes.
    const size_t len = m_conv->FromWChar(nullptr, 0, L"", ztNO_LEN);
    const size_t nulLen = m_conv->GetMBNulLen();
    if (len == ztCONV_FAILED || nulLen == ztCONV_FAILED || len <= nulLen)
        return;
    std::string bytes(len, '\0');
    if (m_conv->FromWChar(&bytes[0], len, L"", ztNO_LEN) != len)
        return;
    // The terminator is left out: of 4 bytes with a 1-byte terminator, 3 are written. m_output
    // itself is not flushed.
    m_output.Write(bytes.data(), len - nulLen);
}

void ztTextOutputStream::Write32(std::uint32_t i)
{
    // No separator is added, so a caller must write one between numbers that ReadWord is to read
    // back apart.
    WriteString(ztString::Format(L"%u", i));
}

void ztTextOutputStream::Write16(std::uint16_t i)
{
    WriteString(ztString::Format(L"%u", unsigned(i)));
}

void ztTextOutputStream::Write8(std::uint8_t i)
{
    WriteString(ztString::Format(L"%u", unsigned(i)));
}

void ztTextOutputStream::WriteDouble(double d)
{
    // %f keeps six decimals, so 0.0000001 is written as 0.000000.
    WriteString(ztString::Format(L"%f", d));
}

ztTextOutputStream& ztTextOutputStream::operator<<(const ztString& string)
{
    WriteString(string);
    return *this;
}

ztTextOutputStream& ztTextOutputStream::operator<<(const wchar_t* string)
{
    WriteString(string);
    return *this;
}

ztTextOutputStream& ztTextOutputStream::operator<<(const char* string)
{
    // Narrow strings are taken as UTF-8, whereas a single char is widened by its byte value.
    WriteString(ztString::FromUTF8(string));
    return *this;
}

ztTextOutputStream& ztTextOutputStream::operator<<(char c)
{
    // The cast through unsigned char prevents sign extension: the byte E9 becomes U+00E9, not
    // U+FFE9.
    const wchar_t wc = wchar_t(static_cast<unsigned char>(c));
    WriteString(ztString(&wc, 1));
    return *this;
}

ztTextOutputStream& ztTextOutputStream::operator<<(wchar_t wc)
{
    return PutChar(wc);
}

ztTextOutputStream& ztTextOutputStream::operator<<(std::int16_t c)
{
    WriteString(ztString::Format(L"%d", int(c)));
    return *this;
}

ztTextOutputStream& ztTextOutputStream::operator<<(std::int32_t c)
{
    WriteString(ztString::Format(L"%ld", long(c)));
    return *this;
}

ztTextOutputStream& ztTextOutputStream::operator<<(std::uint16_t c)
{
    WriteString(ztString::Format(L"%u", unsigned(c)));
    return *this;
}

ztTextOutputStream& ztTextOutputStream::operator<<(std::uint32_t c)
{
    WriteString(ztString::Format(L"%lu", (unsigned long)c));
    return *this;
}

ztTextOutputStream& ztTextOutputStream::operator<<(double f)
{
    WriteDouble(f);
    return *this;
}

ztTextOutputStream& ztTextOutputStream::operator<<(float f)
{
    WriteDouble(double(f));
    return *this;
}

ztTextOutputStream& endl(ztTextOutputStream& stream)
{
    // The newline goes through the line-end translation. Unlike std::endl, this does not flush.
    return stream.PutChar(L'\n');
}

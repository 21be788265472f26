// ztUniChar: one UTF-16 code unit, with the narrow-byte conversions of the
// C library's current locale.
#ifndef ZT_UNICHAR_H
#define ZT_UNICHAR_H

#include "zt/defs.h"

class ZTDLLIMPEXP ztUniChar
{
public:
    typedef unsigned short value_type;

    ztUniChar() : m_value(0) {}
    // A narrow byte is a character of the current locale, not a code unit.
    ztUniChar(char c) : m_value(FromHi8bit(c)) {}
    ztUniChar(unsigned char c) : m_value(FromHi8bit(char(c))) {}
    ztUniChar(wchar_t c) : m_value(value_type(c)) {}
    ztUniChar(short c) : m_value(value_type(c)) {}
    ztUniChar(unsigned short c) : m_value(c) {}
    ztUniChar(int c) : m_value(value_type(c)) {}
    ztUniChar(unsigned int c) : m_value(value_type(c)) {}
    ztUniChar(long c) : m_value(value_type(c)) {}
    ztUniChar(unsigned long c) : m_value(value_type(c)) {}
    ztUniChar(long long c) : m_value(value_type(c)) {}
    ztUniChar(unsigned long long c) : m_value(value_type(c)) {}

    value_type GetValue() const { return m_value; }
    operator wchar_t() const { return wchar_t(m_value); }

    bool IsAscii() const { return m_value < 0x80; }
    // The byte of the current locale for this unit; false when it has none.
    bool GetAsChar(char* c) const { return GetAsHi8bit(m_value, c); }

    // Byte to unit and back through the current-locale converter; '?' when
    // the conversion fails.
    static value_type FromHi8bit(char c);
    static char ToHi8bit(value_type v);
    static bool GetAsHi8bit(value_type v, char* c);

    ztUniChar& operator=(const ztUniChar&) = default;
    ztUniChar(const ztUniChar&) = default;

private:
    value_type m_value;
};

#endif // ZT_UNICHAR_H

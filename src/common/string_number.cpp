// ztString: number parsing and printing.
#include "zt/string.h"
#include "zt/ztcrt.h"

#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <cwchar>
#include <locale>
#include <sstream>

#include <locale.h>

namespace
{
// The C locale of the run-time library, for the parsers that must ignore the
// current one. Created on first use and kept for the process.
_locale_t CLocale()
{
    static _locale_t s_locale = _create_locale(LC_ALL, "C");
    return s_locale;
}

// The shared steps of every parser: a null output fails, nothing parsed or
// a range error fails without storing, trailing text stores and fails.
template <typename T, typename Parse> bool ParseNumber(const ztString& s, T* val, Parse parse)
{
    if (!val)
        return false;
    const wchar_t* start = s.c_str();
    wchar_t* end = nullptr;
    errno = 0;
    const T value = parse(start, &end);
    if (end == start || errno == ERANGE)
        return false;
    *val = value;
    return end == start + s.length();
}

bool ValidBase(int base)
{
    return base == 0 || (base >= 2 && base <= 36);
}
} // namespace

bool ztString::ToLong(long* val, int base) const
{
    ztCHECK(ValidBase(base), false);
    return ParseNumber(*this, val,
                       [base](const wchar_t* p, wchar_t** e) { return std::wcstol(p, e, base); });
}

bool ztString::ToULong(unsigned long* val, int base) const
{
    ztCHECK(ValidBase(base), false);
    return ParseNumber(*this, val,
                       [base](const wchar_t* p, wchar_t** e) { return std::wcstoul(p, e, base); });
}

bool ztString::ToLongLong(ztLongLong* val, int base) const
{
    ztCHECK(ValidBase(base), false);
    return ParseNumber(
        *this, val, [base](const wchar_t* p, wchar_t** e) { return ztCRT_StrtollW(p, e, base); });
}

bool ztString::ToULongLong(ztULongLong* val, int base) const
{
    ztCHECK(ValidBase(base), false);
    return ParseNumber(
        *this, val, [base](const wchar_t* p, wchar_t** e) { return ztCRT_StrtoullW(p, e, base); });
}

bool ztString::ToInt(int* val, int base) const
{
    ztCHECK(ValidBase(base), false);
    return ParseNumber(*this, val,
                       [base](const wchar_t* p, wchar_t** e)
                       {
                           const long long l = std::wcstoll(p, e, base);
                           if (l < INT_MIN || l > INT_MAX)
                               errno = ERANGE;
                           return int(l);
                       });
}

bool ztString::ToUInt(unsigned int* val, int base) const
{
    ztCHECK(ValidBase(base), false);
    return ParseNumber(*this, val,
                       [base](const wchar_t* p, wchar_t** e)
                       {
                           const unsigned long long l = std::wcstoull(p, e, base);
                           if (l > UINT_MAX)
                               errno = ERANGE;
                           return static_cast<unsigned int>(l);
                       });
}

bool ztString::ToDouble(double* val) const
{
    return ParseNumber(*this, val, [](const wchar_t* p, wchar_t** e) { return std::wcstod(p, e); });
}

bool ztString::ToCLong(long* val, int base) const
{
    ztCHECK(ValidBase(base), false);
    return ParseNumber(*this, val,
                       [base](const wchar_t* p, wchar_t** e)
                       { return _wcstol_l(p, e, base, CLocale()); });
}

bool ztString::ToCULong(unsigned long* val, int base) const
{
    ztCHECK(ValidBase(base), false);
    return ParseNumber(*this, val,
                       [base](const wchar_t* p, wchar_t** e)
                       { return _wcstoul_l(p, e, base, CLocale()); });
}

bool ztString::ToCDouble(double* val) const
{
    // The run-time library has no C-locale wcstod here. The only thing the
    // locale changes is the decimal point, so the C text is translated to
    // the current locale's point (one unit for one, keeping positions) and
    // a literal current-locale point, which C text cannot contain there,
    // is made to stop the parse.
    const char* point = std::localeconv()->decimal_point;
    if (!point || (point[0] == '.' && point[1] == '\0'))
        return ToDouble(val);
    if (point[0] == '\0' || point[1] != '\0')
        return ToDouble(val);
    const wchar_t local = wchar_t(static_cast<unsigned char>(point[0]));
    ztString translated(*this);
    for (wchar_t& c : translated)
    {
        if (c == local)
            c = L'\x1';
        else if (c == L'.')
            c = local;
    }
    return translated.ToDouble(val);
}

ztString ztString::FromDouble(double val, int precision)
{
    if (precision < -1)
        return ztString();
    if (precision == -1)
        return Format(L"%g", val);
    const ztString format = Format(L"%%.%df", precision);
    return Format(format, val);
}

ztString ztString::FromCDouble(double val, int precision)
{
    if (precision < -1)
        return ztString();
    std::ostringstream out;
    out.imbue(std::locale::classic());
    if (precision >= 0)
    {
        out.setf(std::ios::fixed, std::ios::floatfield);
        out.precision(precision);
    }
    out << val;
    const std::string s = out.str();
    return FromAscii(s.data(), s.size());
}

ztString& ztString::operator<<(int i)
{
    return *this << static_cast<long long>(i);
}

ztString& ztString::operator<<(unsigned int i)
{
    return *this << static_cast<unsigned long long>(i);
}

ztString& ztString::operator<<(long i)
{
    return *this << static_cast<long long>(i);
}

ztString& ztString::operator<<(unsigned long i)
{
    return *this << static_cast<unsigned long long>(i);
}

ztString& ztString::operator<<(long long i)
{
    return append(Format(L"%lld", i));
}

ztString& ztString::operator<<(unsigned long long i)
{
    return append(Format(L"%llu", i));
}

ztString& ztString::operator<<(double d)
{
    return append(Format(L"%g", d));
}

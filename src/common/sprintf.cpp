// The library's printf engine: argument values are loaded and each
// specification produced in the order of the format (in one pass, or in
// separate parse, load and produce steps when the format gives positions).
#include "common/sprintf_spec.h"

#include "zt/string.h"

#include <climits>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>

namespace ztPrintf
{
namespace
{
class Output
{
public:
    Output(wchar_t* buf, size_t size) : m_buf(buf), m_room(size ? size - 1 : 0), m_count(0) {}

    bool Write(const wchar_t* text, size_t n)
    {
        if (n > MaxOutput - m_count)
            return false;
        if (m_count < m_room)
        {
            const size_t fit = n < m_room - m_count ? n : m_room - m_count;
            // Most pieces are a few characters: a call costs more than a loop.
            if (fit <= 16)
            {
                wchar_t* dst = m_buf + m_count;
                for (size_t k = 0; k < fit; ++k)
                    dst[k] = text[k];
            }
            else
                std::wmemcpy(m_buf + m_count, text, fit);
        }
        m_count += n;
        return true;
    }
    bool Fill(wchar_t c, size_t n)
    {
        if (n > MaxOutput - m_count)
            return false;
        for (size_t i = 0; i < n && m_count + i < m_room; ++i)
            m_buf[m_count + i] = c;
        m_count += n;
        return true;
    }
    // Room for n characters taken in the buffer, or null when they do not
    // fit (the caller then writes them through Write).
    wchar_t* Claim(size_t n)
    {
        if (m_count > m_room || n > m_room - m_count)
            return nullptr;
        wchar_t* p = m_buf + m_count;
        m_count += n;
        return p;
    }
    // Room left in the buffer (without the terminator).
    size_t Room() const { return m_count < m_room ? m_room - m_count : 0; }
    size_t Count() const { return m_count; }

private:
    wchar_t* m_buf;
    size_t m_room;
    size_t m_count;
};

// Writes the literal text format[from, to) with "%%" turned into '%'.
bool WriteLiteral(Output& out, const wchar_t* format, size_t from, size_t to)
{
    size_t run = from;
    for (size_t i = from; i < to; ++i)
    {
        if (format[i] == L'%' && i + 1 < to && format[i + 1] == L'%')
        {
            if (!out.Write(format + run, i + 1 - run))
                return false;
            ++i;
            run = i + 1;
        }
    }
    return out.Write(format + run, to - run);
}

// Pads text to the width with spaces, on the right when aligned left.
bool WritePadded(Output& out, const wchar_t* text, size_t n, size_t width, bool left)
{
    const size_t pad = width > n ? width - n : 0;
    if (!left && !out.Fill(L' ', pad))
        return false;
    if (!out.Write(text, n))
        return false;
    return !left || out.Fill(L' ', pad);
}

// Appends the decimal digits of a non-negative value.
wchar_t* AppendDecimal(wchar_t* p, long value)
{
    wchar_t digits[24];
    int n = 0;
    do
    {
        digits[n++] = wchar_t(L'0' + value % 10);
        value /= 10;
    } while (value);
    while (n)
        *p++ = digits[--n];
    return p;
}

// Builds the specification for the C library with the resolved width and
// precision (a '*' is replaced by its value).
void BuildCSpec(const Spec& spec, long width, long precision, bool left, wchar_t* out)
{
    wchar_t* p = out;
    *p++ = L'%';
    if (left)
        *p++ = L'-';
    if (spec.plus)
        *p++ = L'+';
    if (spec.space)
        *p++ = L' ';
    if (spec.alt)
        *p++ = L'#';
    if (spec.zero)
        *p++ = L'0';
    if (spec.quote)
        *p++ = L'\'';
    if (width >= 0)
        p = AppendDecimal(p, width);
    if (precision >= 0)
    {
        *p++ = L'.';
        p = AppendDecimal(p, precision);
    }
    switch (spec.type)
    {
    case Arg_Int:
        if (spec.size == Size_Short)
            *p++ = L'h';
        break;
    case Arg_Long:
        *p++ = L'l';
        break;
    case Arg_LongLong:
    case Arg_Size:
        *p++ = L'l';
        *p++ = L'l';
        break;
    case Arg_LongDouble:
        *p++ = L'L';
        break;
    default:
        break;
    }
    *p++ = spec.conversion;
    *p = L'\0';
}

// Formats one number with the C library (its C99-conforming wide printf,
// which gives the same text as its narrow one widened by the current
// locale's converter, without the extra pass). The scratch is sized from
// the library's own answer, capped by what the output can still take, so a
// long conversion is complete and a huge one costs no memory.
template <typename T>
__attribute__((noinline)) bool WriteCNumber(Output& out, const wchar_t* cspec, T value)
{
    wchar_t scratch[512];
    const int needed = __mingw_snwprintf(scratch, 512, cspec, value);
    if (needed < 0)
        return false;
    const size_t len = size_t(needed);
    if (len < 512)
        return out.Write(scratch, len);
    if (len > MaxOutput - out.Count())
        return false;
    const size_t keep = len < out.Room() ? len : out.Room();
    wchar_t* big = static_cast<wchar_t*>(std::malloc((keep + 1) * sizeof(wchar_t)));
    if (!big)
        return false;
    __mingw_snwprintf(big, keep + 1, cspec, value);
    const bool ok = out.Write(big, keep);
    std::free(big);
    // The part that did not fit is counted without being produced.
    return ok && out.Fill(L' ', len - keep);
}

// The number of digits of a value in base 8, 10 or 16 (1 for zero).
size_t DigitCount(unsigned long long value, unsigned base)
{
    if (base == 10)
    {
        static const unsigned long long powers[] = {10ULL,
                                                    100ULL,
                                                    1000ULL,
                                                    10000ULL,
                                                    100000ULL,
                                                    1000000ULL,
                                                    10000000ULL,
                                                    100000000ULL,
                                                    1000000000ULL,
                                                    10000000000ULL,
                                                    100000000000ULL,
                                                    1000000000000ULL,
                                                    10000000000000ULL,
                                                    100000000000000ULL,
                                                    1000000000000000ULL,
                                                    10000000000000000ULL,
                                                    100000000000000000ULL,
                                                    1000000000000000000ULL,
                                                    10000000000000000000ULL};
        size_t n = 1;
        while (n <= 19 && value >= powers[n - 1])
            ++n;
        return n;
    }
    const size_t bits = value ? size_t(64 - __builtin_clzll(value)) : 1;
    return base == 16 ? (bits + 3) / 4 : (bits + 2) / 3;
}

// Writes the count digits of value, most significant first, straight into
// the output when it has room (no intermediate copy), else through a small
// buffer. Decimal digits come two at a time, in 32-bit arithmetic when the
// value allows: the divisions are the conversion's whole cost.
template <typename T> void DecimalDigits(T value, wchar_t* end)
{
    static const char pairs[] = "00010203040506070809101112131415161718192021222324"
                                "25262728293031323334353637383940414243444546474849"
                                "50515253545556575859606162636465666768697071727374"
                                "75767778798081828384858687888990919293949596979899";
    wchar_t* p = end;
    while (value >= 100)
    {
        const unsigned r = unsigned(value % 100) * 2;
        value /= 100;
        p -= 2;
        p[0] = wchar_t(pairs[r]);
        p[1] = wchar_t(pairs[r + 1]);
    }
    if (value >= 10)
    {
        const unsigned r = unsigned(value) * 2;
        p -= 2;
        p[0] = wchar_t(pairs[r]);
        p[1] = wchar_t(pairs[r + 1]);
    }
    else
        *--p = wchar_t(L'0' + unsigned(value));
}

bool WriteDigits(Output& out, unsigned long long value, unsigned base, bool upper, size_t count)
{
    if (count == 0)
        return true;
    wchar_t local[24];
    wchar_t* direct = out.Claim(count);
    wchar_t* end = (direct ? direct : local) + count;
    if (base == 10)
    {
        if (value <= 0xFFFFFFFFULL)
            DecimalDigits(static_cast<unsigned>(value), end);
        else
            DecimalDigits(value, end);
    }
    else
    {
        const wchar_t* symbols = upper ? L"0123456789ABCDEF" : L"0123456789abcdef";
        const unsigned shift = base == 16 ? 4 : 3;
        wchar_t* p = end;
        do
        {
            *--p = symbols[value & (base - 1)];
            value >>= shift;
        } while (value);
    }
    return direct || out.Write(local, count);
}

// Fixed notation ("%f") of a double whose scaled value is exact in 128-bit
// integers: value = m * 2^e, and m * 10^precision * 2^e rounded to an
// integer (ties to even, as the C library's correctly rounded conversion
// does) gives every digit. Handles the frequent case: finite values whose
// scaled result fits in 64 bits, precision at most 17, no '#' or grouping.
// Returns false without writing anything when the value is outside that
// domain, for the C library to format instead.
bool TryWriteFixed(Output& out, const Spec& spec, double value, long width, long precision,
                   bool left, bool* ok)
{
    const long prec = precision < 0 ? 6 : precision;
    if (prec > 17 || spec.alt || spec.quote)
        return false;
    if (prec > 0)
    {
        // A locale with another decimal point is the C library's business.
        const char* point = std::localeconv()->decimal_point;
        if (!point || point[0] != '.' || point[1] != '\0')
            return false;
    }
    unsigned long long bits;
    std::memcpy(&bits, &value, sizeof bits);
    const bool negative = bits >> 63;
    const int biased = int((bits >> 52) & 0x7FF);
    unsigned long long m = bits & ((1ULL << 52) - 1);
    int e;
    if (biased == 0x7FF)
        return false; // infinity and NaN
    if (biased == 0)
    {
        if (m != 0)
            return false; // subnormal: far below any printable digit here
        e = 0;
    }
    else
    {
        m |= 1ULL << 52;
        e = biased - 1075;
        while (!(m & 1))
        {
            m >>= 1;
            ++e;
        }
    }
    static const unsigned long long powers[] = {1ULL,
                                                10ULL,
                                                100ULL,
                                                1000ULL,
                                                10000ULL,
                                                100000ULL,
                                                1000000ULL,
                                                10000000ULL,
                                                100000000ULL,
                                                1000000000ULL,
                                                10000000000ULL,
                                                100000000000ULL,
                                                1000000000000ULL,
                                                10000000000000ULL,
                                                100000000000000ULL,
                                                1000000000000000ULL,
                                                10000000000000000ULL,
                                                100000000000000000ULL};
    const unsigned __int128 scaled = static_cast<unsigned __int128>(m) * powers[prec];
    unsigned __int128 q;
    if (e >= 0)
    {
        if (e > 63 || (scaled >> (127 - e)) != 0)
            return false;
        q = scaled << e;
    }
    else
    {
        if (e < -120)
            return false;
        const int shift = -e;
        q = scaled >> shift;
        const unsigned __int128 rest = scaled - (q << shift);
        const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
        if (rest > half || (rest == half && (q & 1)))
            ++q;
    }
    if (q >> 64)
        return false;
    const unsigned long long all = static_cast<unsigned long long>(q);
    const unsigned long long whole = all / powers[prec];
    const unsigned long long fraction = all % powers[prec];

    wchar_t sign = 0;
    if (negative)
        sign = L'-';
    else if (spec.plus)
        sign = L'+';
    else if (spec.space)
        sign = L' ';
    const size_t wholeDigits = DigitCount(whole, 10);
    const size_t body = (sign ? 1 : 0) + wholeDigits + (prec ? size_t(prec) + 1 : 0);
    const size_t field = width > 0 ? size_t(width) : 0;
    const size_t pad = field > body ? field - body : 0;
    const bool zeroPad = spec.zero && !left;
    *ok = (left || zeroPad || out.Fill(L' ', pad)) && (!sign || out.Write(&sign, 1)) &&
          (!zeroPad || out.Fill(L'0', pad)) && WriteDigits(out, whole, 10, false, wholeDigits) &&
          (!prec ||
           (out.Write(L".", 1) &&
            out.Fill(L'0', size_t(prec) - (fraction ? DigitCount(fraction, 10) : 0)) &&
            (!fraction || WriteDigits(out, fraction, 10, false, DigitCount(fraction, 10))))) &&
          (!left || out.Fill(L' ', pad));
    return true;
}

// An integer conversion with the C library's rules, done here because it
// is the most frequent one: the value is cut to the conversion's type; the
// precision is the minimum number of digits (a zero precision prints no
// digit for 0); '#' adds "0x"/"0X" to a non-zero hexadecimal value and makes
// an octal one start with 0; '+' and ' ' give a sign to signed conversions;
// '0' pads with zeros after the sign and prefix unless a precision is given
// or the field is aligned left. The grouping flag is left to the library.
bool WriteInteger(Output& out, const Spec& spec, long long value, long width, long precision,
                  bool left)
{
    const wchar_t conv = spec.conversion;
    const bool isSigned = conv == L'd' || conv == L'i';
    unsigned long long magnitude;
    bool negative = false;
    switch (spec.type)
    {
    case Arg_Int:
        if (spec.size == Size_Short)
        {
            if (isSigned)
            {
                const short v = short(value);
                negative = v < 0;
                magnitude = negative ? 0ULL - static_cast<unsigned long long>(v)
                                     : static_cast<unsigned long long>(v);
            }
            else
                magnitude = static_cast<unsigned short>(value);
        }
        else if (isSigned)
        {
            const int v = int(value);
            negative = v < 0;
            magnitude = negative ? 0ULL - static_cast<unsigned long long>(v)
                                 : static_cast<unsigned long long>(v);
        }
        else
            magnitude = static_cast<unsigned int>(value);
        break;
    case Arg_Long:
        if (isSigned)
        {
            const long v = long(value);
            negative = v < 0;
            magnitude = negative ? 0ULL - static_cast<unsigned long long>(v)
                                 : static_cast<unsigned long long>(v);
        }
        else
            magnitude = static_cast<unsigned long>(value);
        break;
    default:
        if (isSigned)
        {
            negative = value < 0;
            magnitude = negative ? 0ULL - static_cast<unsigned long long>(value)
                                 : static_cast<unsigned long long>(value);
        }
        else
            magnitude = static_cast<unsigned long long>(value);
        break;
    }

    const unsigned base = conv == L'o' ? 8 : (conv == L'x' || conv == L'X') ? 16 : 10;
    const bool zeroValue = magnitude == 0;
    size_t digitCount = 0;
    if (!(zeroValue && precision == 0))
        digitCount = DigitCount(magnitude, base);
    size_t zeros =
        precision > 0 && size_t(precision) > digitCount ? size_t(precision) - digitCount : 0;
    // As the run-time library does, a zero printed with no digits stays
    // empty under '#' too.
    if (spec.alt && base == 8 && zeros == 0 && digitCount > 0 && !zeroValue)
        zeros = 1;

    wchar_t prefix[3];
    size_t prefixLen = 0;
    if (negative)
        prefix[prefixLen++] = L'-';
    else if (isSigned && spec.plus)
        prefix[prefixLen++] = L'+';
    else if (isSigned && spec.space)
        prefix[prefixLen++] = L' ';
    if (spec.alt && base == 16 && !zeroValue)
    {
        prefix[prefixLen++] = L'0';
        prefix[prefixLen++] = conv;
    }

    const size_t body = prefixLen + zeros + digitCount;
    const size_t field = width > 0 ? size_t(width) : 0;
    const size_t pad = field > body ? field - body : 0;
    if (spec.zero && !left && precision < 0)
    {
        zeros += pad;
        return out.Write(prefix, prefixLen) && out.Fill(L'0', zeros) &&
               WriteDigits(out, magnitude, base, conv == L'X', digitCount);
    }
    if (!left && !out.Fill(L' ', pad))
        return false;
    if (!out.Write(prefix, prefixLen) || !out.Fill(L'0', zeros) ||
        !WriteDigits(out, magnitude, base, conv == L'X', digitCount))
        return false;
    return !left || out.Fill(L' ', pad);
}

bool WriteString(Output& out, const wchar_t* text, size_t len, long precision, size_t width,
                 bool left)
{
    if (precision >= 0 && size_t(precision) < len)
        len = size_t(precision);
    return WritePadded(out, text, len, width, left);
}

// Step 3 for one specification.
bool Produce(Output& out, const wchar_t* format, const Spec& spec, const ArgValue* values)
{
    long width = spec.width;
    long precision = spec.precision;
    bool left = spec.alignLeft;
    if (spec.widthStar)
    {
        const int w = int(values[spec.widthSlot].i);
        // A negative width aligns left (toggling) by its absolute value.
        if (w < 0)
        {
            if (w == INT_MIN)
                return false;
            left = !left;
            width = -w;
        }
        else
            width = w;
        if (width > MaxField)
            return false;
    }
    if (spec.precisionStar)
    {
        const int pr = int(values[spec.precisionSlot].i);
        precision = pr < 0 ? 0 : pr;
        if (precision > MaxField)
            return false;
    }
    const size_t padWidth = width < 0 ? 0 : size_t(width);
    const ArgValue& v = values[spec.slot];

    switch (spec.type)
    {
    case Arg_Int:
    case Arg_Long:
    case Arg_LongLong:
    case Arg_Size:
    {
        if (!spec.quote)
            return WriteInteger(out, spec, v.i, width, precision, left);
        wchar_t cspec[64];
        BuildCSpec(spec, width, precision, left, cspec);
        switch (spec.type)
        {
        case Arg_Int:
            return WriteCNumber(out, cspec, int(v.i));
        case Arg_Long:
            return WriteCNumber(out, cspec, long(v.i));
        default:
            return WriteCNumber(out, cspec, v.i);
        }
    }
    case Arg_Double:
    case Arg_LongDouble:
    case Arg_Pointer:
    {
        bool written;
        if (spec.type == Arg_Double && spec.conversion == L'f' &&
            TryWriteFixed(out, spec, v.d, width, precision, left, &written))
            return written;
        wchar_t cspec[64];
        if (spec.type == Arg_Double && spec.size == Size_None && !spec.widthStar &&
            !spec.precisionStar)
        {
            // The text as written is already what the C library reads.
            const size_t n = spec.end - spec.start;
            for (size_t k = 0; k < n; ++k)
                cspec[k] = format[spec.start + k];
            cspec[n] = L'\0';
        }
        else
            BuildCSpec(spec, width, precision, left, cspec);
        if (spec.type == Arg_Double)
            return WriteCNumber(out, cspec, v.d);
        if (spec.type == Arg_LongDouble)
            return WriteCNumber(out, cspec, v.ld);
        return WriteCNumber(out, cspec, v.p);
    }
    case Arg_NarrowChar:
    case Arg_WideChar:
    {
        const wchar_t c = spec.type == Arg_NarrowChar ? wchar_t(ztUniChar::FromHi8bit(char(v.i)))
                                                      : wchar_t(static_cast<unsigned short>(v.i));
        return WritePadded(out, &c, 1, padWidth, left);
    }
    case Arg_NarrowString:
    case Arg_WideString:
    {
        if (!v.p)
        {
            // Null prints "(null)" unless the precision is too small for it.
            if (precision >= 0 && precision < 6)
                return WritePadded(out, L"", 0, padWidth, left);
            return WritePadded(out, L"(null)", 6, padWidth, left);
        }
        if (spec.type == Arg_WideString)
        {
            const wchar_t* s = static_cast<const wchar_t*>(v.p);
            size_t len;
            if (precision >= 0)
            {
                // Never read beyond the precision: the text need not end.
                len = 0;
                while (len < size_t(precision) && s[len])
                    ++len;
            }
            else
            {
                len = 0;
                while (s[len])
                    ++len;
                if (padWidth == 0)
                    return out.Write(s, len);
            }
            return WriteString(out, s, len, precision, padWidth, left);
        }
        const ztString s(static_cast<const char*>(v.p));
        return WriteString(out, s.c_str(), s.length(), precision, padWidth, left);
    }
    case Arg_IntPtr:
    case Arg_ShortPtr:
    case Arg_LongPtr:
    case Arg_LongLongPtr:
    {
        // The count stored is the one this call reports: within int.
        const int count = int(out.Count());
        void* target = const_cast<void*>(v.p);
        if (!target)
            return true;
        switch (spec.type)
        {
        case Arg_ShortPtr:
            *static_cast<short*>(target) = short(count);
            break;
        case Arg_LongPtr:
            *static_cast<long*>(target) = count;
            break;
        case Arg_LongLongPtr:
            *static_cast<long long*>(target) = count;
            break;
        default:
            *static_cast<int*>(target) = count;
            break;
        }
        return true;
    }
    default:
        return false;
    }
}
} // namespace

namespace
{
// A bare %d, %i, %u or %s.
bool WriteBare(Output& out, wchar_t conversion, const ArgValue& value)
{
    if (conversion == L's')
    {
        const wchar_t* text = static_cast<const wchar_t*>(value.p);
        if (!text)
            return out.Write(L"(null)", 6);
        size_t len = 0;
        while (text[len])
            ++len;
        return out.Write(text, len);
    }
    unsigned magnitude;
    if (conversion == L'u')
        magnitude = static_cast<unsigned>(value.i);
    else
    {
        const int v = int(value.i);
        if (v < 0 && !out.Write(L"-", 1))
            return false;
        magnitude = v < 0 ? 0u - static_cast<unsigned>(v) : static_cast<unsigned>(v);
    }
    return WriteDigits(out, magnitude, 10, false, DigitCount(magnitude, 10));
}

// Formats with positional specifications: every slot is known only after
// the whole format has been read, so parse, load and produce are separate.
// Kept out of line: its tables would make every call's frame large.
__attribute__((noinline)) bool FormatPositional(Output& out, const wchar_t* format, ArgSource& args,
                                                bool normalised)
{
    // 1. Parse.
    Parsed parsed;
    if (!Parse(format, parsed, normalised))
        return false;

    // 2. Load the arguments in slot order.
    ArgValue values[MaxSlots];
    for (size_t s = 0; s < parsed.slotCount; ++s)
        if (!args.Next(parsed.slots[s], values[s]))
            return false;

    // 3. Produce in format order.
    size_t literalFrom = 0;
    for (size_t k = 0; k < parsed.specCount; ++k)
    {
        const Spec& spec = parsed.specs[k];
        if (!WriteLiteral(out, format, literalFrom, spec.start) ||
            !Produce(out, format, spec, values))
            return false;
        literalFrom = spec.end;
    }
    return WriteLiteral(out, format, literalFrom, std::wcslen(format));
}
} // namespace

bool Format(wchar_t* buf, size_t size, const wchar_t* format, ArgSource& args, size_t* needed,
            bool normalised)
{
    *needed = 0;
    if (!format)
        format = L"";

    // Without positions the slots follow the format, so the three steps run
    // as one pass: each specification reads its '*' values and its own
    // value in turn and is produced at once. The first position met (before
    // any plain specification) restarts in the separate steps; one met after
    // a plain specification makes the format invalid.
    Output out(buf, size);
    size_t literalFrom = 0;
    size_t slots = 0;
    // Whether the pending literal text holds a '%' ("%%" or one that began
    // no specification); without one it is copied as it stands.
    bool literalPercent = false;
    auto flushLiteral = [&](size_t to)
    {
        const bool ok = literalPercent ? WriteLiteral(out, format, literalFrom, to)
                                       : out.Write(format + literalFrom, to - literalFrom);
        literalPercent = false;
        return ok;
    };
    size_t i = 0;
    for (; format[i]; ++i)
    {
        if (format[i] != L'%')
            continue;
        if (format[i + 1] == L'%')
        {
            literalPercent = true;
            ++i;
            continue;
        }
        // The most frequent specifications, without flags, width or
        // precision, go straight to the output: %d, %i, %u, %s and their
        // 'l' forms (long is an int here; %ls is wide text in every mode).
        const bool longForm = format[i + 1] == L'l';
        const wchar_t bare = format[i + 1 + (longForm ? 1 : 0)];
        if (bare == L'd' || bare == L'i' || bare == L'u' || bare == L's')
        {
            const ArgType type = bare == L's' ? Arg_WideString : longForm ? Arg_Long : Arg_Int;
            ArgValue value;
            if (++slots > MaxSlots || !flushLiteral(i) || !args.Next(type, value) ||
                !WriteBare(out, bare, value))
                return false;
            literalFrom = i + (longForm ? 3 : 2);
            i = literalFrom - 1;
            continue;
        }
        Spec spec;
        long position;
        const SpecResult r = ParseSpec(format, i, spec, &position, normalised);
        if (r == SpecResult::Invalid)
            return false;
        if (r == SpecResult::Literal)
        {
            literalPercent = true;
            continue;
        }
        if (position)
        {
            if (slots)
                return false;
            args.Rewind();
            out = Output(buf, size);
            if (!FormatPositional(out, format, args, normalised))
                return false;
            *needed = out.Count();
            return true;
        }
        ArgValue values[3];
        size_t slot = 0;
        if (spec.widthStar)
        {
            spec.widthSlot = slot;
            if (!args.Next(Arg_Star, values[slot++]))
                return false;
        }
        if (spec.precisionStar)
        {
            spec.precisionSlot = slot;
            if (!args.Next(Arg_Star, values[slot++]))
                return false;
        }
        spec.slot = slot;
        slots += slot + 1;
        if (slots > MaxSlots || !args.Next(spec.type, values[slot]))
            return false;
        if (!flushLiteral(spec.start) || !Produce(out, format, spec, values))
            return false;
        literalFrom = spec.end;
        i = spec.end - 1;
    }
    if (!flushLiteral(i))
        return false;
    *needed = out.Count();
    return true;
}

int Result(bool ok, wchar_t* buf, size_t size, size_t needed)
{
    if (!ok)
    {
        if (buf && size)
            buf[0] = L'\0';
        return -1;
    }
    if (size == 0)
        return int(needed);
    if (needed >= size)
    {
        buf[size - 1] = L'\0';
        return size >= size_t(INT_MAX) ? -1 : int(size + 1);
    }
    buf[needed] = L'\0';
    return int(needed);
}
} // namespace ztPrintf
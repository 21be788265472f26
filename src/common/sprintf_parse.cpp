// The format parser: conversion specifications, argument slots and the
// argument-type query.
#include "common/sprintf_spec.h"

namespace ztPrintf
{
namespace
{
// Picks the argument slot's type from the letter and size; Arg_None makes ParseSpec call the text
// literal. A size with no case for a letter falls to the default: "%hd" gives Arg_Int, as a short
// is promoted to int in a variadic call. C and S have no case, so they count only after ParseSpec
// has turned them into c and s.
ArgType TypeOf(wchar_t conversion, SizeModifier size)
{
    switch (conversion)
    {
    case L'd':
    case L'i':
    case L'o':
    case L'u':
    case L'x':
    case L'X':
        switch (size)
        {
        case Size_Long:
            return Arg_Long;
        case Size_LongLong:
            return Arg_LongLong;
        case Size_SizeT:
            return Arg_Size;
        default:
            return Arg_Int;
        }
    case L'e':
    case L'E':
    case L'f':
    case L'g':
    case L'G':
        return size == Size_LongLong ? Arg_LongDouble : Arg_Double;
    case L'p':
        return Arg_Pointer;
    case L'c':
        return size == Size_Short ? Arg_NarrowChar : Arg_WideChar;
    case L's':
        return size == Size_Short ? Arg_NarrowString : Arg_WideString;
    case L'n':
        switch (size)
        {
        case Size_Short:
            return Arg_ShortPtr;
        case Size_Long:
            return Arg_LongPtr;
        case Size_LongLong:
            return Arg_LongLongPtr;
        default:
            return Arg_IntPtr;
        }
    default:
        return Arg_None;
    }
}

// Reads digits into *value; false when they overflow the field limit.
bool ReadNumber(const wchar_t*& p, long* value)
{
    // Having no digits is a success with value 0, which is how "%.f" gets precision 0 rather than
    // -1. On success p rests on the first character that is not a digit.
    long v = 0;
    while (*p >= L'0' && *p <= L'9')
    {
        v = v * 10 + (*p - L'0');
        if (v > MaxField)
            return false;
        ++p;
    }
    *value = v;
    return true;
}

} // namespace

// Tries the bare letter first, then reads flags, position, width, precision, size and conversion
// in that order. The caller's Spec arrives uninitialised, so its fields are reset up front; the
// slot numbers stay 0 until Parse assigns them. The terminator matches no conversion, so a
// trailing '%' comes back as Literal.
SpecResult ParseSpec(const wchar_t* format, size_t pos, Spec& spec, long* position, bool normalised)
{
    const wchar_t* p = format + pos + 1;
    spec.start = pos;
    spec.alignLeft = spec.plus = spec.space = spec.alt = spec.zero = spec.quote = false;
    spec.width = -1;
    spec.precision = -1;
    spec.widthStar = spec.precisionStar = false;
    spec.widthSlot = spec.precisionSlot = spec.slot = 0;
    spec.size = Size_None;
    *position = 0;

    // The common case first: a bare conversion letter.
    if ((*p >= L'a' && *p <= L'z') || *p == L'C' || *p == L'S' || *p == L'X' || *p == L'E' ||
        *p == L'G')
    {
        wchar_t c = *p;
        // These four letters are size prefixes and need the full parse below.
        if (c != L'h' && c != L'l' && c != L'q' && c != L'z')
        {
            if (normalised && (c == L'C' || c == L'S'))
                c = c == L'C' ? L'c' : L's';
            spec.conversion = c;
            spec.type = TypeOf(c, Size_None);
            if (spec.type == Arg_None)
                return SpecResult::Literal;
            spec.end = pos + 2;
            return SpecResult::Ok;
        }
    }

    // The second round serves a position: in "%2$-5d" round 0 reads 2 and the '$', then round 1
    // reads the '-' flag and width 5. A leading 0 counts as a flag, so "%05d" has zero set and
    // width 5.
    for (int round = 0; round < 2; ++round)
    {
        for (;; ++p)
        {
            if (*p == L'-')
                spec.alignLeft = true;
            else if (*p == L'+')
                spec.plus = true;
            else if (*p == L' ')
                spec.space = true;
            else if (*p == L'#')
                spec.alt = true;
            else if (*p == L'0')
                spec.zero = true;
            else if (*p == L'\'')
                spec.quote = true;
            else
                break;
        }
        if (*p == L'*')
        {
            spec.widthStar = true;
            ++p;
            break;
        }
        if (*p >= L'1' && *p <= L'9')
        {
            long n;
            if (!ReadNumber(p, &n))
                return SpecResult::Invalid;
            if (*p == L'$')
            {
                // A position, then the flags and width may follow.
                if (round == 1 || *position)
                    return SpecResult::Literal;
                *position = n;
                ++p;
                continue;
            }
            spec.width = n;
        }
        break;
    }

    if (*p == L'.')
    {
        ++p;
        if (*p == L'*')
        {
            spec.precisionStar = true;
            ++p;
        }
        else if (!ReadNumber(p, &spec.precision))
            return SpecResult::Invalid;
    }

    switch (*p)
    {
    case L'h':
        spec.size = Size_Short;
        ++p;
        break;
    case L'l':
        ++p;
        if (*p == L'l')
        {
            spec.size = Size_LongLong;
            ++p;
        }
        else
            spec.size = Size_Long;
        break;
    case L'L':
    case L'q':
        spec.size = Size_LongLong;
        ++p;
        break;
    case L'I':
        ++p;
        // The second test runs only after a '6', so a format ending in "I" is not read past its
        // terminator.
        if (p[0] == L'6' && p[1] == L'4')
        {
            spec.size = Size_LongLong;
            p += 2;
        }
        else
            spec.size = Size_SizeT;
        break;
    case L'z':
    case L'Z':
        spec.size = Size_SizeT;
        ++p;
        break;
    default:
        break;
    }

    spec.conversion = *p;
    // Makes "%hs" and "%S" both a plain s with Arg_WideString; TypeOf would otherwise give
    // Arg_NarrowString for the first and reject the second.
    if (normalised && spec.size != Size_LongLong && spec.size != Size_SizeT)
    {
        if (*p == L'c' || *p == L'C')
        {
            spec.conversion = L'c';
            spec.size = Size_None;
        }
        else if (*p == L's' || *p == L'S')
        {
            spec.conversion = L's';
            spec.size = Size_None;
        }
    }
    spec.type = TypeOf(spec.conversion, spec.size);
    if (spec.type == Arg_None)
        return SpecResult::Literal;
    ++p;
    spec.end = size_t(p - format);
    if (spec.end - spec.start > MaxSpecLength)
        return SpecResult::Literal;
    return SpecResult::Ok;
}

// The counts in out must be zero on entry, because they are only added to; after a false return
// its contents are partial.
bool Parse(const wchar_t* format, Parsed& out, bool normalised, bool allowGaps)
{
    enum
    {
        Unknown,
        Positional,
        Sequential
    } mode = Unknown;
    bool filled[MaxSlots] = {};
    size_t next = 0;

    for (size_t i = 0; format[i]; ++i)
    {
        if (format[i] != L'%')
            continue;
        if (format[i + 1] == L'%')
        {
            ++i;
            continue;
        }
        Spec spec;
        long position;
        const SpecResult r = ParseSpec(format, i, spec, &position, normalised);
        if (r == SpecResult::Invalid)
            return false;
        // Only the '%' is passed over. The text after it is scanned again, so in "%y%d" the second
        // '%' still starts a specification.
        if (r == SpecResult::Literal)
            continue;
        if (out.specCount == MaxSlots)
            return false;

        const size_t stars = size_t(spec.widthStar) + size_t(spec.precisionStar);
        size_t first;
        if (position)
        {
            if (mode == Sequential)
                return false;
            mode = Positional;
            // Star slots come right ahead of the value's own position.
            if (size_t(position) <= stars || size_t(position) > MaxSlots)
                return false;
            // For "%3$*.*f" stars is 2 and first is 0: the width takes slot 0, the precision slot
            // 1 and the value slot 2.
            first = size_t(position) - 1 - stars;
        }
        else
        {
            if (mode == Positional)
                return false;
            mode = Sequential;
            first = next;
        }
        // The value's slot is first + stars, so 63 is the last one accepted.
        if (first + stars >= MaxSlots)
            return false;
        size_t slot = first;
        if (spec.widthStar)
            spec.widthSlot = slot++;
        if (spec.precisionStar)
            spec.precisionSlot = slot++;
        spec.slot = slot;
        for (size_t s = first; s < slot; ++s)
        {
            out.slots[s] = Arg_Star;
            filled[s] = true;
        }
        // A repeated position keeps the value type set first: "%1$d %1$x" has one slot, of
        // Arg_Int, shared by both specifications.
        if (!filled[slot])
        {
            out.slots[slot] = spec.type;
            filled[slot] = true;
        }
        if (slot + 1 > out.slotCount)
            out.slotCount = slot + 1;
        next = slot + 1;
        out.specs[out.specCount++] = spec;
        i = spec.end - 1;
    }
    // Only positions can leave gaps, as in "%1$d %3$d", where slot 1 has no type. A variadic
    // argument cannot be stepped over without knowing its type, so a gap is tolerable only to a
    // caller that reads no arguments.
    for (size_t s = 0; s < out.slotCount; ++s)
    {
        if (filled[s])
            continue;
        if (!allowGaps)
            return false;
        out.slots[s] = Arg_None;
    }
    return true;
}

// The output, counting everything produced even beyond the buffer's end.

namespace
{
// The public types are coarser: long, size_t and star arguments all report as Arg_Int, and a long
// long pointer as Arg_LongIntPtr. Arg_None, left by a gap, becomes Arg_Unknown.
ztFormatString::ArgumentType QueryType(ArgType type)
{
    switch (type)
    {
    case Arg_Int:
    case Arg_Long:
    case Arg_Size:
    case Arg_Star:
        return ztFormatString::Arg_Int;
    case Arg_LongLong:
        return ztFormatString::Arg_LongLongInt;
    case Arg_Double:
        return ztFormatString::Arg_Double;
    case Arg_LongDouble:
        return ztFormatString::Arg_LongDouble;
    case Arg_Pointer:
        return ztFormatString::Arg_Pointer;
    case Arg_NarrowChar:
    case Arg_WideChar:
        return ztFormatString::Arg_Char;
    case Arg_NarrowString:
    case Arg_WideString:
        return ztFormatString::Arg_String;
    case Arg_IntPtr:
        return ztFormatString::Arg_IntPtr;
    case Arg_ShortPtr:
        return ztFormatString::Arg_ShortIntPtr;
    case Arg_LongPtr:
    case Arg_LongLongPtr:
        return ztFormatString::Arg_LongIntPtr;
    default:
        return ztFormatString::Arg_Unknown;
    }
}
} // namespace

ztFormatString::ArgumentType GetArgumentType(const wchar_t* format, unsigned n)
{
    Parsed parsed;
    // Null is caught before parsing, and slotCount means something only after it. The whole format
    // must parse, even beyond slot n. For "%2$s", n = 1 gives Arg_Unknown because of the gap and n
    // = 2 gives Arg_String.
    if (!format || !Parse(format, parsed, false, true) || n == 0 || n > parsed.slotCount)
        return ztFormatString::Arg_Unknown;
    return QueryType(parsed.slots[n - 1]);
}
} // namespace ztPrintf

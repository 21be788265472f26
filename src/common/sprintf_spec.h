// The parsed form of a format: its conversion specifications and argument
// slots, shared by the parser and the engine that produces the output.
#ifndef ZT_SRC_COMMON_SPRINTF_SPEC_H
#define ZT_SRC_COMMON_SPRINTF_SPEC_H

#include "common/sprintf_engine.h"

#include <climits>
#include <cstddef>

namespace ztPrintf
{
// The specification text (from '%' to the conversion) has at most this many
// characters; a longer one is literal text.
const size_t MaxSpecLength = 31;
// Widths and precisions beyond this cannot be produced by any caller (a
// string's buffer is capped below it): the call fails instead of trying.
const long MaxField = INT_MAX / 2;
// The largest output one call may produce: its length must fit the int
// result with room for the size-plus-one truncation signal.
const size_t MaxOutput = size_t(INT_MAX) - 1;

enum SizeModifier
{
    Size_None,
    Size_Short,
    Size_Long,
    Size_LongLong, // ll, L, q, I64
    Size_SizeT     // z, Z, I
};

struct Spec
{
    size_t start; // position of the '%'
    size_t end;   // just after the conversion character
    bool alignLeft, plus, space, alt, zero, quote;
    long width;     // -1: none
    long precision; // -1: none
    bool widthStar, precisionStar;
    size_t widthSlot, precisionSlot, slot;
    SizeModifier size;
    wchar_t conversion;
    ArgType type;
};

struct Parsed
{
    Spec specs[MaxSlots];
    size_t specCount = 0;
    ArgType slots[MaxSlots];
    size_t slotCount = 0;
};

enum class SpecResult
{
    Ok,
    Literal, // does not parse: the '%' is text
    Invalid  // the whole format is invalid
};

// Parses one specification starting at format[pos] == '%'. With normalised
// arguments every character and string conversion (c, C, s, S with or
// without h or l) reads wide text, as if the format had been unified.
SpecResult ParseSpec(const wchar_t* format, size_t pos, Spec& spec, long* position,
                     bool normalised);

// The specifications in format order and the type of every slot. With
// allowGaps (the type query) a slot no specification fills is left as
// Arg_None instead of failing the format.
bool Parse(const wchar_t* format, Parsed& out, bool normalised, bool allowGaps = false);
} // namespace ztPrintf

#endif // ZT_SRC_COMMON_SPRINTF_SPEC_H

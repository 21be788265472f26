// The formatting engine shared by ztVsnprintf, ztString::Printf and the
// normalised variadic calls, and the format parser behind
// ztFormatString::GetArgumentType.
#ifndef ZT_SRC_COMMON_SPRINTF_ENGINE_H
#define ZT_SRC_COMMON_SPRINTF_ENGINE_H

#include "zt/strvararg.h"

#include <cstdarg>
#include <cstddef>

namespace ztPrintf
{
// What one argument slot holds.
enum ArgType
{
    Arg_None,
    Arg_Int,
    Arg_Long,
    Arg_LongLong,
    Arg_Size,
    Arg_Double,
    Arg_LongDouble,
    Arg_Pointer,
    Arg_NarrowChar,
    Arg_WideChar,
    Arg_NarrowString,
    Arg_WideString,
    Arg_IntPtr,
    Arg_ShortPtr,
    Arg_LongPtr,
    Arg_LongLongPtr,
    Arg_Star // a width or precision taken from the arguments
};

// A format may hold at most this many argument slots ('*' counts as one).
const size_t MaxSlots = 64;

// The query answer for a parsed format's slot n (counted from 1).
ztFormatString::ArgumentType GetArgumentType(const wchar_t* format, unsigned n);

union ArgValue
{
    long long i;
    double d;
    long double ld;
    const void* p;
};

// Where the engine gets its argument values from.
class ArgSource
{
public:
    virtual ~ArgSource() = default;
    // Reads the next slot's value as type; false when it cannot be had.
    virtual bool Next(ArgType type, ArgValue& value) = 0;
    // Starts again from the first argument.
    virtual void Rewind() = 0;
};

// Formats into buf (size characters with the terminator; nothing is written
// when size is 0). On success stores the full length of the output in
// *needed (it may exceed what was written) and returns true; false for an
// invalid format or an output that cannot be represented. normalised: the
// arguments come from ztFormatArg, every character and text in wide form.
bool Format(wchar_t* buf, size_t size, const wchar_t* format, ArgSource& args, size_t* needed,
            bool normalised);

// The public result convention for a call of Format.
int Result(bool ok, wchar_t* buf, size_t size, size_t needed);
} // namespace ztPrintf

#endif // ZT_SRC_COMMON_SPRINTF_ENGINE_H

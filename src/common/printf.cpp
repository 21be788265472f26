// The public formatting entry points over the engine: argument sources for
// C argument lists and for normalised arguments, ztVsnprintf and its
// relatives, and formatting into a string.
#include "zt/string.h"

#include "common/sprintf_engine.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

using namespace ztPrintf;

namespace
{
// Arguments of a C variadic call, read with the types the format gives.
class VaListSource : public ArgSource
{
public:
    explicit VaListSource(va_list args)
    {
        va_copy(m_start, args);
        va_copy(m_args, args);
    }
    ~VaListSource() override
    {
        va_end(m_args);
        va_end(m_start);
    }
    VaListSource(const VaListSource&) = delete;
    VaListSource& operator=(const VaListSource&) = delete;

    void Rewind() override
    {
        va_end(m_args);
        va_copy(m_args, m_start);
    }

    bool Next(ArgType type, ArgValue& value) override
    {
        switch (type)
        {
        case Arg_Int:
        case Arg_NarrowChar:
        case Arg_WideChar:
        case Arg_Star:
            value.i = va_arg(m_args, int);
            return true;
        case Arg_Long:
            value.i = va_arg(m_args, long);
            return true;
        case Arg_LongLong:
            value.i = va_arg(m_args, long long);
            return true;
        case Arg_Size:
            value.i = static_cast<long long>(va_arg(m_args, size_t));
            return true;
        case Arg_Double:
            value.d = va_arg(m_args, double);
            return true;
        case Arg_LongDouble:
            value.ld = va_arg(m_args, long double);
            return true;
        default:
            value.p = va_arg(m_args, const void*);
            return true;
        }
    }

private:
    va_list m_start;
    va_list m_args;
};

// Normalised arguments: checked against the format; a mismatch is a
// programming error, reported, and the value converted where it can be.
class ArraySource : public ArgSource
{
public:
    ArraySource(const ztFormatArg* args, size_t count) : m_args(args), m_count(count), m_next(0) {}

    void Rewind() override { m_next = 0; }

    bool Next(ArgType type, ArgValue& value) override
    {
        // A slot without an argument is a format asking for more than given.
        if (m_next >= m_count)
        {
            ztFAIL_MSG("too few arguments for the format");
            return false;
        }
        const ztFormatArg& arg = m_args[m_next++];
        const ztFormatArg::Kind kind = arg.GetKind();
        const bool integral = kind == ztFormatArg::Kind_Int || kind == ztFormatArg::Kind_UInt ||
                              kind == ztFormatArg::Kind_Char;
        const bool floating =
            kind == ztFormatArg::Kind_Double || kind == ztFormatArg::Kind_LongDouble;
        const bool pointer = kind >= ztFormatArg::Kind_WString;
        switch (type)
        {
        case Arg_Int:
        case Arg_Long:
        case Arg_LongLong:
        case Arg_Size:
        case Arg_Star:
        case Arg_NarrowChar:
        case Arg_WideChar:
            if (integral)
                value.i = arg.GetInt();
            else
            {
                Mismatch();
                value.i = floating ? static_cast<long long>(AsLongDouble(arg)) : 0;
            }
            return true;
        case Arg_Double:
        case Arg_LongDouble:
        {
            // The usual case keeps to double arithmetic.
            if (type == Arg_Double && kind == ztFormatArg::Kind_Double)
            {
                value.d = arg.GetDouble();
                return true;
            }
            if (!floating)
                Mismatch();
            const long double ld = floating   ? AsLongDouble(arg)
                                   : integral ? static_cast<long double>(arg.GetInt())
                                              : 0.0L;
            if (type == Arg_Double)
                value.d = static_cast<double>(ld);
            else
                value.ld = ld;
            return true;
        }
        default:
            break;
        }
        if (!pointer)
        {
            Mismatch();
            value.p = nullptr;
            return true;
        }
        value.p = arg.GetPointer();
        switch (type)
        {
        case Arg_NarrowString:
        case Arg_WideString:
            // Every kind of text arrives as a wide pointer.
            if (kind != ztFormatArg::Kind_WString && value.p)
            {
                Mismatch();
                value.p = nullptr;
            }
            return true;
        case Arg_IntPtr:
        case Arg_ShortPtr:
        case Arg_LongPtr:
        case Arg_LongLongPtr:
            // Never store through a pointer to something of another size.
            if (kind != Expected(type))
            {
                Mismatch();
                value.p = nullptr;
            }
            return true;
        default:
            return true;
        }
    }

private:
    static long double AsLongDouble(const ztFormatArg& arg)
    {
        return arg.GetKind() == ztFormatArg::Kind_Double ? arg.GetDouble() : arg.GetLongDouble();
    }
    static ztFormatArg::Kind Expected(ArgType type)
    {
        switch (type)
        {
        case Arg_ShortPtr:
            return ztFormatArg::Kind_ShortPtr;
        case Arg_LongPtr:
            return ztFormatArg::Kind_LongPtr;
        case Arg_LongLongPtr:
            return ztFormatArg::Kind_LongLongPtr;
        default:
            return ztFormatArg::Kind_IntPtr;
        }
    }
    static void Mismatch() { ztFAIL_MSG("format specifier doesn't match argument type"); }

    const ztFormatArg* m_args;
    size_t m_count;
    size_t m_next;
};

// The largest buffer Printf tries: 1024 + 1 characters doubled twenty times,
// the last step whose size (and size plus one) stays within int.
const size_t MaxPrintfBuffer = size_t(1025) << 20;

// Formats into a string: a first attempt in 1024 + 1 characters, then
// (the engine reports the full length) one more in the doubled size that
// fits, or failure when no doubling within the limit would.
int PrintfInto(ztString::Impl& out, const wchar_t* format, bool normalised, ArgSource& source)
{
    wchar_t first[1025];
    size_t needed;
    if (!ztPrintf::Format(first, 1025, format, source, &needed, normalised))
    {
        out.clear();
        return -1;
    }
    if (needed < 1025)
    {
        out.assign(first, needed);
        return int(needed);
    }
    size_t size = 1025;
    while (size <= needed)
    {
        if (size > MaxPrintfBuffer / 2)
        {
            out.clear();
            return -1;
        }
        size *= 2;
    }
    ztString::Impl buf;
    buf.resize(size);
    source.Rewind();
    size_t again;
    if (!ztPrintf::Format(&buf[0], size, format, source, &again, normalised) || again >= size)
    {
        out.clear();
        return -1;
    }
    buf.resize(again);
    out.swap(buf);
    return int(again);
}

// The narrow counterparts: format into a string, convert, copy what fits.
int CopyNarrow(char* buf, size_t size, const ztString& s, int result)
{
    if (result < 0)
    {
        if (buf && size)
            buf[0] = '\0';
        return -1;
    }
    const ztCharBuffer narrow = s.mb_str();
    const size_t len = narrow.length();
    if (size == 0)
        return int(len);
    if (len >= size)
    {
        std::memcpy(buf, narrow.data(), size - 1);
        buf[size - 1] = '\0';
        return size >= size_t(INT_MAX) ? -1 : int(size + 1);
    }
    std::memcpy(buf, narrow.data() ? narrow.data() : "", len);
    buf[len] = '\0';
    return int(len);
}
} // namespace

int ztVsnprintf(wchar_t* buf, size_t size, const ztString& format, va_list args)
{
    ztCHECK(buf || size == 0, -1);
    VaListSource source(args);
    size_t needed;
    const bool ok = ztPrintf::Format(buf, size, format.c_str(), source, &needed, false);
    return ztPrintf::Result(ok, buf, size, needed);
}

int ztVsnprintf(char* buf, size_t size, const ztString& format, va_list args)
{
    ztCHECK(buf || size == 0, -1);
    ztString s;
    const int rc = s.PrintfV(format, args);
    return CopyNarrow(buf, size, s, rc);
}

int ztVsprintf(wchar_t* buf, const ztString& format, va_list args)
{
    ztCHECK(buf, -1);
    return ztVsnprintf(buf, size_t(INT_MAX), format, args);
}

int ztVsprintf(char* buf, const ztString& format, va_list args)
{
    ztCHECK(buf, -1);
    return ztVsnprintf(buf, size_t(INT_MAX), format, args);
}

int ztCRT_VsnprintfW(wchar_t* buf, size_t size, const wchar_t* format, va_list args)
{
    ztCHECK(buf || size == 0, -1);
    VaListSource source(args);
    size_t needed;
    const bool ok = ztPrintf::Format(buf, size, format, source, &needed, false);
    return ztPrintf::Result(ok, buf, size, needed);
}

int ztVsscanf(const char* str, const char* format, va_list args)
{
    return std::vsscanf(str, format, args);
}

int ztVsscanf(const wchar_t* str, const wchar_t* format, va_list args)
{
    return std::vswscanf(str, format, args);
}

int ztDoSnprintfArgs(wchar_t* buf, size_t size, const ztFormatString& format,
                     const ztFormatArg* args, size_t count)
{
    ztCHECK(buf || size == 0, -1);
    ArraySource source(args, count);
    size_t needed;
    const bool ok = ztPrintf::Format(buf, size, format.InputAsWChar(), source, &needed, true);
    return ztPrintf::Result(ok, buf, size, needed);
}

int ztDoSnprintfArgs(char* buf, size_t size, const ztFormatString& format, const ztFormatArg* args,
                     size_t count)
{
    ztCHECK(buf || size == 0, -1);
    ztString s;
    const int rc = s.DoPrintfArgs(format, args, count);
    return CopyNarrow(buf, size, s, rc);
}

int ztString::PrintfV(const ztString& format, va_list args)
{
    VaListSource source(args);
    return PrintfInto(m_impl, format.c_str(), false, source);
}

ztString ztString::FormatV(const ztString& format, va_list args)
{
    ztString s;
    s.PrintfV(format, args);
    return s;
}

int ztString::DoPrintfArgs(const ztFormatString& format, const ztFormatArg* args, size_t count)
{
    // The engine reads the format as given: with normalised arguments it
    // treats every character and string conversion as wide by itself.
    ArraySource source(args, count);
    return PrintfInto(m_impl, format.InputAsWChar(), true, source);
}

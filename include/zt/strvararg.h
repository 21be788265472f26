// The format argument of every formatting call and the normalised form in
// which variadic arguments reach the formatting engine.
#ifndef ZT_STRVARARG_H
#define ZT_STRVARARG_H

#include "zt/defs.h"
#include "zt/buffer.h"
#include "zt/unichar.h"

#include <type_traits>

class ztString;

// Holds a format as it was given (narrow or wide text, or a string) and
// produces the wide form the engine runs on. It lives for one call only.
class ZTDLLIMPEXP ztFormatString
{
public:
    // What the engine reads for one argument slot (a bit mask: a slot accepts
    // every argument whose bits it contains).
    enum ArgumentType
    {
        Arg_Char = 0x0001,
        Arg_Pointer = 0x0002,
        Arg_String = 0x0004 | Arg_Pointer,
        Arg_Int = 0x0008 | Arg_Char,
        Arg_LongLongInt = 0x0020,
        Arg_Double = 0x0040,
        Arg_LongDouble = 0x0080,
        Arg_IntPtr = 0x0200,
        Arg_ShortIntPtr = 0x0400,
        Arg_LongIntPtr = 0x0800,
        Arg_Unknown = 0x8000
    };

    ztFormatString(const char* str) : m_char(str), m_wchar(nullptr), m_ready(nullptr) {}
    ztFormatString(const wchar_t* str) : m_char(nullptr), m_wchar(str), m_ready(nullptr) {}
    ztFormatString(const ztString& str);
    ztFormatString(const ztScopedCharBuffer& str);
    ztFormatString(const ztScopedWCharBuffer& str);

    ztFormatString(const ztFormatString&) = delete;
    ztFormatString& operator=(const ztFormatString&) = delete;

    // The type the engine reads for argument slot n (counted from 1), after
    // the character and string conversions are unified to wide form.
    ArgumentType GetArgumentType(unsigned n) const;

    // The wide format with every character conversion turned into 'c' and
    // every string conversion into 's' (arguments arrive in wide form).
    const wchar_t* AsWChar() const;

    // The format as given, converted to wide text but otherwise untouched.
    const wchar_t* InputAsWChar() const;

private:
    // The format as given; a buffer or string passed in outlives the call
    // this object belongs to, so pointing into it is enough.
    const char* m_char;
    const wchar_t* m_wchar;
    mutable ztWCharBuffer m_input;
    mutable ztWCharBuffer m_converted;
    mutable const wchar_t* m_ready;
};

// One argument of a variadic formatting call after normalisation: integers
// widened to 64 bits, characters turned into wide code units, every kind of
// text into a wide pointer (narrow text converted with the C library's
// converter). Types without a constructor here do not compile as arguments.
class ZTDLLIMPEXP ztFormatArg
{
public:
    enum Kind
    {
        Kind_None,
        Kind_Int,
        Kind_UInt,
        Kind_Char,
        Kind_Double,
        Kind_LongDouble,
        Kind_WString,
        Kind_Pointer,
        Kind_IntPtr,
        Kind_ShortPtr,
        Kind_LongPtr,
        Kind_LongLongPtr
    };

    ztFormatArg() : m_kind(Kind_None) { m_value.i = 0; }
    ~ztFormatArg()
    {
        if (m_converted)
            FreeConverted();
    }
    // Arguments live in one array for one call: never copied.
    ztFormatArg(const ztFormatArg&) = delete;
    ztFormatArg& operator=(const ztFormatArg&) = delete;

    template <typename T, typename std::enable_if<
                              std::is_integral<T>::value || std::is_enum<T>::value, int>::type = 0>
    ztFormatArg(T v)
    {
        typedef typename std::conditional<std::is_enum<T>::value, std::underlying_type<T>,
                                          std::common_type<T>>::type::type Int;
        if (std::is_signed<Int>::value)
        {
            m_kind = Kind_Int;
            m_value.i = static_cast<long long>(static_cast<Int>(v));
        }
        else
        {
            m_kind = Kind_UInt;
            m_value.i =
                static_cast<long long>(static_cast<unsigned long long>(static_cast<Int>(v)));
        }
    }
    ztFormatArg(char c) : m_kind(Kind_Char) { m_value.i = ztUniChar::FromHi8bit(c); }
    ztFormatArg(wchar_t c) : m_kind(Kind_Char) { m_value.i = static_cast<unsigned short>(c); }
    ztFormatArg(const ztUniChar& c) : m_kind(Kind_Char) { m_value.i = c.GetValue(); }
    ztFormatArg(double d) : m_kind(Kind_Double) { m_value.d = d; }
    ztFormatArg(long double d) : m_kind(Kind_LongDouble) { m_value.ld = d; }

    ztFormatArg(const wchar_t* s) : m_kind(Kind_WString) { m_value.ws = s; }
    ztFormatArg(const char* s);
    ztFormatArg(const ztString& s);
    ztFormatArg(const ztScopedCharBuffer& s);
    ztFormatArg(const ztScopedWCharBuffer& s) : m_kind(Kind_WString) { m_value.ws = s.data(); }

    ztFormatArg(int* p) : m_kind(Kind_IntPtr) { m_value.p = p; }
    ztFormatArg(short* p) : m_kind(Kind_ShortPtr) { m_value.p = p; }
    ztFormatArg(long* p) : m_kind(Kind_LongPtr) { m_value.p = p; }
    ztFormatArg(long long* p) : m_kind(Kind_LongLongPtr) { m_value.p = p; }
    ztFormatArg(const void* p) : m_kind(Kind_Pointer) { m_value.p = p; }
    ztFormatArg(std::nullptr_t) : m_kind(Kind_Pointer) { m_value.p = nullptr; }

    Kind GetKind() const { return m_kind; }
    long long GetInt() const { return m_value.i; }
    double GetDouble() const { return m_value.d; }
    long double GetLongDouble() const { return m_value.ld; }
    const wchar_t* GetWString() const { return m_value.ws; }
    const void* GetPointer() const { return m_value.p; }

private:
    void FreeConverted();

    Kind m_kind;
    union
    {
        long long i;
        double d;
        long double ld;
        const wchar_t* ws;
        const void* p;
    } m_value;
    // Narrow text converted for the duration of the call (malloc'd).
    wchar_t* m_converted = nullptr;
};

// Formats into buf (at most size characters with the terminator) from
// normalised arguments; the results are those of ztVsnprintf.
ZTDLLIMPEXP int ztDoSnprintfArgs(wchar_t* buf, size_t size, const ztFormatString& format,
                                 const ztFormatArg* args, size_t count);

#endif // ZT_STRVARARG_H

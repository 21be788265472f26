// ztString: the library's text type (UTF-16 code units with explicit length,
// NUL units allowed), its comparisons, editing, number conversions and
// printf-style formatting.
#ifndef ZT_STRING_H
#define ZT_STRING_H

#include "zt/defs.h"
#include "zt/buffer.h"
#include "zt/strvararg.h"
#include "zt/unichar.h"

#include <cstdarg>
#include <new>
#include <string>
#include <utility>

class ztMBConv;

// Storage for string text: small blocks come from a pool of size classes
// (text is allocated and freed constantly, and the system heap is slow at
// that), large ones from the C library. Every module uses the library's
// one pool, so text may be freed anywhere.
ZTDLLIMPEXP void* ztStringAllocate(size_t bytes);
ZTDLLIMPEXP void ztStringDeallocate(void* p, size_t bytes);

template <typename T> class ztStringAllocator
{
public:
    typedef T value_type;
    ztStringAllocator() noexcept = default;
    template <typename U> ztStringAllocator(const ztStringAllocator<U>&) noexcept {}
    T* allocate(size_t n)
    {
        if (n > size_t(-1) / sizeof(T))
            throw std::bad_alloc();
        void* p = ztStringAllocate(n * sizeof(T));
        if (!p)
            throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, size_t n) noexcept { ztStringDeallocate(p, n * sizeof(T)); }
    template <typename U> bool operator==(const ztStringAllocator<U>&) const noexcept
    {
        return true;
    }
    template <typename U> bool operator!=(const ztStringAllocator<U>&) const noexcept
    {
        return false;
    }
};

class ZTDLLIMPEXP ztString
{
public:
    typedef std::basic_string<wchar_t, std::char_traits<wchar_t>, ztStringAllocator<wchar_t>> Impl;
    typedef wchar_t value_type;
    typedef wchar_t char_type;
    typedef size_t size_type;
    typedef Impl::iterator iterator;
    typedef Impl::const_iterator const_iterator;
    typedef Impl::reverse_iterator reverse_iterator;
    typedef Impl::const_reverse_iterator const_reverse_iterator;

    static const size_t npos = size_t(-1);

    // Bits of Strip's argument.
    enum stripType
    {
        leading = 0x1,
        trailing = 0x2,
        both = 0x3
    };

    // Construction. Narrow text goes through a converter: the given one, or
    // the C library's current-locale converter.
    ztString() : m_convertedToChar(nullptr), m_convertedToCharLen(0) {}
    ztString(const ztString& str);
    ztString(ztString&& str) noexcept
        : m_impl(std::move(str.m_impl)), m_convertedToChar(nullptr), m_convertedToCharLen(0)
    {
    }
    ztString(const ztString& str, size_t pos, size_t n = npos);
    ztString(const wchar_t* psz);
    ztString(const wchar_t* psz, size_t n);
    ztString(const char* psz);
    ztString(const char* psz, size_t n);
    ztString(const char* psz, const ztMBConv& conv);
    ztString(const char* psz, const ztMBConv& conv, size_t n);
    ztString(const unsigned char* psz);
    ztString(const unsigned char* psz, size_t n);
    explicit ztString(ztUniChar ch, size_t n = 1);
    explicit ztString(wchar_t ch, size_t n = 1);
    explicit ztString(char ch, size_t n = 1);
    ztString(size_t n, ztUniChar ch);
    ztString(const std::wstring& str);
    ztString(const ztScopedWCharBuffer& buf);
    ztString(const ztScopedCharBuffer& buf);
    ztString(const ztScopedCharBuffer& buf, const ztMBConv& conv);
    ~ztString()
    {
        if (m_convertedToChar)
            FreeCache();
    }

    ztString& operator=(const ztString& str);
    ztString& operator=(ztString&& str) noexcept;
    ztString& operator=(const wchar_t* psz);
    ztString& operator=(const char* psz);
    ztString& operator=(const unsigned char* psz);
    ztString& operator=(wchar_t ch);
    ztString& operator=(char ch);
    ztString& operator=(ztUniChar ch);
    ztString& operator=(const std::wstring& str);
    ztString& operator=(const ztScopedWCharBuffer& buf);
    ztString& operator=(const ztScopedCharBuffer& buf);

    ztString& assign(const ztString& str);
    ztString& assign(const ztString& str, size_t pos, size_t n);
    ztString& assign(const wchar_t* psz);
    ztString& assign(const wchar_t* psz, size_t n);
    ztString& assign(const char* psz);
    ztString& assign(const char* psz, size_t n);
    ztString& assign(size_t n, wchar_t ch);

    // Narrow-to-wide step shared by every narrow constructor: null text, a
    // zero length or a conversion that yields nothing give the empty string.
    static ztString ConvertStr(const char* psz, size_t len, const ztMBConv& conv);

    // Size and access. Lengths and positions count UTF-16 code units.
    size_t length() const { return m_impl.length(); }
    size_t size() const { return m_impl.size(); }
    size_t Len() const { return m_impl.length(); }
    size_t Length() const { return m_impl.length(); }
    size_t max_size() const { return m_impl.max_size(); }
    size_t capacity() const { return m_impl.capacity(); }
    bool empty() const { return m_impl.empty(); }
    bool IsEmpty() const { return m_impl.empty(); }
    void clear() { m_impl.clear(); }
    void Clear() { m_impl.clear(); }
    void Empty() { m_impl.clear(); }
    void reserve(size_t n);
    bool Alloc(size_t n);
    void resize(size_t n, wchar_t ch = L'\0');
    void swap(ztString& str) noexcept;
    // Reallocates the text to its exact length; true when the length is unchanged.
    bool Shrink();

    const wchar_t* c_str() const { return m_impl.c_str(); }
    const wchar_t* wc_str() const { return m_impl.c_str(); }
    const wchar_t* wx_str() const { return m_impl.c_str(); }
    const wchar_t* t_str() const { return m_impl.c_str(); }
    const wchar_t* data() const { return m_impl.data(); }
    std::wstring ToStdWstring() const { return std::wstring(m_impl.data(), m_impl.length()); }

    wchar_t operator[](size_t n) const { return m_impl[n]; }
    wchar_t& operator[](size_t n) { return m_impl[n]; }
    wchar_t at(size_t n) const { return m_impl.at(n); }
    wchar_t& at(size_t n) { return m_impl.at(n); }
    ztUniChar GetChar(size_t n) const { return m_impl[n]; }
    void SetChar(size_t n, ztUniChar ch) { m_impl[n] = wchar_t(ch); }
    ztUniChar Last() const { return m_impl.empty() ? ztUniChar() : ztUniChar(m_impl.back()); }

    iterator begin() { return m_impl.begin(); }
    iterator end() { return m_impl.end(); }
    const_iterator begin() const { return m_impl.begin(); }
    const_iterator end() const { return m_impl.end(); }
    const_iterator cbegin() const { return m_impl.cbegin(); }
    const_iterator cend() const { return m_impl.cend(); }
    reverse_iterator rbegin() { return m_impl.rbegin(); }
    reverse_iterator rend() { return m_impl.rend(); }
    const_reverse_iterator rbegin() const { return m_impl.rbegin(); }
    const_reverse_iterator rend() const { return m_impl.rend(); }

    // Narrow forms. AsChar and mb_str use the C library's current-locale
    // converter unless given one; AsChar's pointer lives in the string's
    // cache until its next conversion or destruction (null on failure).
    const char* AsChar() const;
    const char* AsChar(const ztMBConv& conv) const;
    ztCharBuffer mb_str() const;
    ztCharBuffer mb_str(const ztMBConv& conv) const;
    ztWCharBuffer wc_buf() const;
    ztCharBuffer utf8_str() const;
    ztCharBuffer ToUTF8() const { return utf8_str(); }
    static ztString FromUTF8(const char* utf8, size_t len = npos);
    // Units below 128 as they are, every other unit as '_'; stops at a NUL unit.
    ztCharBuffer ToAscii() const;
    static ztString FromAscii(const char* ascii);
    static ztString FromAscii(const char* ascii, size_t len);
    static ztString FromAscii(char ascii);

    // Comparison: code units compared as unsigned 16-bit values; only the
    // sign of the result is meaningful.
    int compare(const ztString& str) const;
    int compare(size_t pos, size_t n, const ztString& str) const;
    int compare(size_t pos, size_t n, const ztString& str, size_t pos2, size_t n2) const;
    int compare(const wchar_t* psz) const;
    int compare(size_t pos, size_t n, const wchar_t* psz, size_t n2 = npos) const;
    int compare(const char* psz) const;
    int compare(size_t pos, size_t n, const char* psz, size_t n2 = npos) const;
    int Cmp(const ztString& str) const { return compare(str); }
    int Cmp(const wchar_t* psz) const { return compare(psz); }
    int Cmp(const char* psz) const { return compare(psz); }
    int CmpNoCase(const ztString& str) const;
    bool IsSameAs(const ztString& str, bool caseSensitive = true) const;
    bool IsSameAs(ztUniChar c, bool caseSensitive = true) const;
    bool StartsWith(const ztString& prefix, ztString* rest = nullptr) const;
    bool EndsWith(const ztString& suffix, ztString* rest = nullptr) const;

    // Search (positions or npos; Find gives -1 when there is none).
    size_t find(const ztString& str, size_t pos = 0) const;
    size_t find(const wchar_t* psz, size_t pos, size_t n) const;
    size_t find(const wchar_t* psz, size_t pos = 0) const;
    size_t find(const char* psz, size_t pos = 0) const;
    size_t find(wchar_t ch, size_t pos = 0) const;
    size_t rfind(const ztString& str, size_t pos = npos) const;
    size_t rfind(const wchar_t* psz, size_t pos, size_t n) const;
    size_t rfind(const wchar_t* psz, size_t pos = npos) const;
    size_t rfind(wchar_t ch, size_t pos = npos) const;
    size_t find_first_of(const ztString& set, size_t pos = 0) const;
    size_t find_first_of(const wchar_t* set, size_t pos = 0) const;
    size_t find_first_of(wchar_t ch, size_t pos = 0) const;
    size_t find_last_of(const ztString& set, size_t pos = npos) const;
    size_t find_last_of(const wchar_t* set, size_t pos = npos) const;
    size_t find_last_of(wchar_t ch, size_t pos = npos) const;
    size_t find_first_not_of(const ztString& set, size_t pos = 0) const;
    size_t find_first_not_of(const wchar_t* set, size_t pos = 0) const;
    size_t find_first_not_of(wchar_t ch, size_t pos = 0) const;
    size_t find_last_not_of(const ztString& set, size_t pos = npos) const;
    size_t find_last_not_of(const wchar_t* set, size_t pos = npos) const;
    size_t find_last_not_of(wchar_t ch, size_t pos = npos) const;
    int Find(ztUniChar ch, bool fromEnd = false) const;
    int Find(const ztString& sub) const;
    int Find(const wchar_t* sub) const;
    int Find(const char* sub) const;
    int Freq(ztUniChar ch) const;
    bool Contains(const ztString& str) const { return find(str) != npos; }

    // Replaces old by new (all occurrences, or the first); returns the count.
    size_t Replace(const ztString& strOld, const ztString& strNew, bool replaceAll = true);
    // '*' matches any run, '?' any single unit.
    bool Matches(const ztString& mask) const;

    // Substrings.
    ztString Mid(size_t first, size_t count = npos) const;
    ztString substr(size_t pos = 0, size_t n = npos) const { return Mid(pos, n); }
    ztString SubString(size_t from, size_t to) const;
    ztString Left(size_t count) const;
    ztString Right(size_t count) const;
    ztString BeforeFirst(ztUniChar ch, ztString* rest = nullptr) const;
    ztString AfterFirst(ztUniChar ch) const;
    ztString BeforeLast(ztUniChar ch, ztString* rest = nullptr) const;
    ztString AfterLast(ztUniChar ch) const;

    // Editing.
    ztString& Trim(bool fromRight = true);
    ztString Strip(stripType type = trailing) const;
    ztString& Pad(size_t count, ztUniChar ch = ztUniChar(L' '), bool fromRight = true);
    ztString& Truncate(size_t len);
    ztString& Remove(size_t pos);
    ztString& Remove(size_t pos, size_t len);
    ztString& RemoveLast(size_t n = 1);
    ztString& MakeUpper();
    ztString& MakeLower();
    ztString& MakeCapitalized();
    ztString Upper() const;
    ztString Lower() const;
    ztString Capitalize() const;
    bool IsAscii() const;
    bool IsWord() const;
    bool IsNumber() const;

    ztString& append(const ztString& str);
    ztString& append(const ztString& str, size_t pos, size_t n);
    ztString& append(const wchar_t* psz);
    ztString& append(const wchar_t* psz, size_t n);
    ztString& append(const char* psz);
    ztString& append(const char* psz, size_t n);
    ztString& append(size_t n, wchar_t ch);
    ztString& Append(const ztString& str) { return append(str); }
    ztString& Append(const wchar_t* psz) { return append(psz); }
    ztString& Append(const char* psz) { return append(psz); }
    ztString& Append(ztUniChar ch, size_t count = 1) { return append(count, wchar_t(ch)); }
    ztString& Prepend(const ztString& str) { return insert(0, str); }
    void push_back(wchar_t ch) { append(1, ch); }
    ztString& insert(size_t pos, const ztString& str);
    ztString& insert(size_t pos, const wchar_t* psz);
    ztString& insert(size_t pos, const wchar_t* psz, size_t n);
    ztString& insert(size_t pos, size_t n, wchar_t ch);
    ztString& erase(size_t pos = 0, size_t n = npos);
    ztString& replace(size_t pos, size_t n, const ztString& str);
    ztString& replace(size_t pos, size_t n, const wchar_t* psz, size_t n2);
    ztString& replace(size_t pos, size_t n, size_t count, wchar_t ch);

    ztString& operator+=(const ztString& str) { return append(str); }
    ztString& operator+=(const wchar_t* psz) { return append(psz); }
    ztString& operator+=(const char* psz) { return append(psz); }
    ztString& operator+=(wchar_t ch) { return append(1, ch); }
    ztString& operator+=(char ch);
    ztString& operator+=(ztUniChar ch) { return append(1, wchar_t(ch)); }
    ztString& operator+=(const ztScopedWCharBuffer& buf);
    ztString& operator+=(const ztScopedCharBuffer& buf);
    ztString& operator<<(const ztString& str) { return append(str); }
    ztString& operator<<(const wchar_t* psz) { return append(psz); }
    ztString& operator<<(const char* psz) { return append(psz); }
    ztString& operator<<(wchar_t ch) { return append(1, ch); }
    ztString& operator<<(char ch) { return *this += ch; }
    ztString& operator<<(int i);
    ztString& operator<<(unsigned int i);
    ztString& operator<<(long i);
    ztString& operator<<(unsigned long i);
    ztString& operator<<(long long i);
    ztString& operator<<(unsigned long long i);
    ztString& operator<<(double d);
    ztString& operator<<(float f) { return *this << double(f); }

    // Numbers. False when nothing was parsed or the value is out of range
    // (the output is then untouched), or when characters follow the number
    // (the value is stored). The C variants ignore the current locale.
    bool ToLong(long* val, int base = 10) const;
    bool ToULong(unsigned long* val, int base = 10) const;
    bool ToLongLong(ztLongLong* val, int base = 10) const;
    bool ToULongLong(ztULongLong* val, int base = 10) const;
    bool ToInt(int* val, int base = 10) const;
    bool ToUInt(unsigned int* val, int base = 10) const;
    bool ToDouble(double* val) const;
    bool ToCLong(long* val, int base = 10) const;
    bool ToCULong(unsigned long* val, int base = 10) const;
    bool ToCDouble(double* val) const;
    static ztString FromDouble(double val, int precision = -1);
    static ztString FromCDouble(double val, int precision = -1);

    // Formatting: replace the content (Printf returns the length, or -1 for
    // an invalid format) or build a new string. Arguments are normalised and
    // type-checked: strings of every kind arrive as wide text.
    template <typename... Args> int Printf(const ztFormatString& format, const Args&... args)
    {
        const ztFormatArg normalised[] = {ztFormatArg(args)..., ztFormatArg()};
        return DoPrintfArgs(format, normalised, sizeof...(Args));
    }
    template <typename... Args>
    static ztString Format(const ztFormatString& format, const Args&... args)
    {
        ztString s;
        const ztFormatArg normalised[] = {ztFormatArg(args)..., ztFormatArg()};
        s.DoPrintfArgs(format, normalised, sizeof...(Args));
        return s;
    }
    int PrintfV(const ztString& format, va_list args);
    static ztString FormatV(const ztString& format, va_list args);
    int DoPrintfArgs(const ztFormatString& format, const ztFormatArg* args, size_t count);

private:
    void FreeCache() const;
    const char* DoAsChar(const ztMBConv* conv) const;
    ztCharBuffer DoMbStr(const ztMBConv* conv) const;

    Impl m_impl;
    // The narrow-conversion cache: the last narrow form asked for, ending in
    // as many zero bytes as its converter's terminator has.
    mutable char* m_convertedToChar;
    mutable size_t m_convertedToCharLen;
};

inline ztFormatArg::ztFormatArg(const ztString& s) : m_kind(Kind_WString)
{
    m_value.ws = s.c_str();
}

// The library-wide empty string.
ZTDLLIMPEXP_DATA(const ztString) ztEmptyString;

inline void swap(ztString& a, ztString& b) noexcept
{
    a.swap(b);
}

// Concatenation.
ZTDLLIMPEXP ztString operator+(const ztString& a, const ztString& b);
ZTDLLIMPEXP ztString operator+(ztString&& a, const ztString& b);
ZTDLLIMPEXP ztString operator+(const ztString& a, const wchar_t* b);
ZTDLLIMPEXP ztString operator+(ztString&& a, const wchar_t* b);
ZTDLLIMPEXP ztString operator+(const wchar_t* a, const ztString& b);
ZTDLLIMPEXP ztString operator+(const ztString& a, const char* b);
ZTDLLIMPEXP ztString operator+(const char* a, const ztString& b);
ZTDLLIMPEXP ztString operator+(const ztString& a, wchar_t b);
ZTDLLIMPEXP ztString operator+(wchar_t a, const ztString& b);
ZTDLLIMPEXP ztString operator+(const ztString& a, char b);
ZTDLLIMPEXP ztString operator+(char a, const ztString& b);
ZTDLLIMPEXP ztString operator+(const ztString& a, ztUniChar b);
ZTDLLIMPEXP ztString operator+(ztUniChar a, const ztString& b);

// Relational operators, built on compare.
#define ZT_STRING_RELATIONS(op)                                                                    \
    inline bool operator op(const ztString& a, const ztString& b)                                  \
    {                                                                                              \
        return a.compare(b) op 0;                                                                  \
    }                                                                                              \
    inline bool operator op(const ztString& a, const wchar_t* b)                                   \
    {                                                                                              \
        return a.compare(b) op 0;                                                                  \
    }                                                                                              \
    inline bool operator op(const wchar_t* a, const ztString& b)                                   \
    {                                                                                              \
        return 0 op b.compare(a);                                                                  \
    }                                                                                              \
    inline bool operator op(const ztString& a, const char* b)                                      \
    {                                                                                              \
        return a.compare(b) op 0;                                                                  \
    }                                                                                              \
    inline bool operator op(const char* a, const ztString& b)                                      \
    {                                                                                              \
        return 0 op b.compare(a);                                                                  \
    }
ZT_STRING_RELATIONS(==)
ZT_STRING_RELATIONS(!=)
ZT_STRING_RELATIONS(<)
ZT_STRING_RELATIONS(>)
ZT_STRING_RELATIONS(<=)
ZT_STRING_RELATIONS(>=)
#undef ZT_STRING_RELATIONS

// The formatting engine. size counts characters including the terminator.
// Returns the number of characters written; when the output does not fit it
// is cut and terminated at buf[size - 1] and the result is size + 1 (with a
// size of 0 nothing is written and the result is the length needed); -1 for
// an invalid format or an output that cannot be represented: a width or
// precision above INT_MAX / 2 (or INT_MIN from '*'), or a total length that
// does not fit an int.
ZTDLLIMPEXP int ztVsnprintf(wchar_t* buf, size_t size, const ztString& format, va_list args);
ZTDLLIMPEXP int ztVsnprintf(char* buf, size_t size, const ztString& format, va_list args);
// Unbounded forms: the caller guarantees room for the whole output.
ZTDLLIMPEXP int ztVsprintf(wchar_t* buf, const ztString& format, va_list args);
ZTDLLIMPEXP int ztVsprintf(char* buf, const ztString& format, va_list args);
ZTDLLIMPEXP int ztCRT_VsnprintfW(wchar_t* buf, size_t size, const wchar_t* format, va_list args);
ZTDLLIMPEXP int ztVsscanf(const char* str, const char* format, va_list args);
ZTDLLIMPEXP int ztVsscanf(const wchar_t* str, const wchar_t* format, va_list args);

// Narrow counterparts of the normalised engine entry.
ZTDLLIMPEXP int ztDoSnprintfArgs(char* buf, size_t size, const ztFormatString& format,
                                 const ztFormatArg* args, size_t count);

template <typename Char, typename... Args>
int ztSnprintf(Char* buf, size_t size, const ztFormatString& format, const Args&... args)
{
    const ztFormatArg normalised[] = {ztFormatArg(args)..., ztFormatArg()};
    return ztDoSnprintfArgs(buf, size, format, normalised, sizeof...(Args));
}

#endif // ZT_STRING_H

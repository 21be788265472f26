// ztString: construction, narrow conversion with its cache, and the plain
// container operations.
#include "zt/string.h"

#include "zt/strconv.h"

#include "common/string_conv.h"

#include <cstdlib>
#include <cstring>
#include <utility>

namespace
{
// Narrow text without an explicit converter takes the current-locale one,
// which the conversion seam knows as the null converter.
const ztMBConv* const ztDefaultConv = nullptr;

// Whether add more units fit after have units.
bool FitsAfter(const ztString::Impl& s, size_t have, size_t add)
{
    // The test subtracts because have + add could wrap. It relies on have being a real length,
    // which cannot exceed max_size().
    return add <= s.max_size() - have;
}

// Measures first, then converts into storage of exactly that size. Null, empty and unconvertible
// input all give an empty string, so callers cannot tell a failure from empty text.
ztString ConvertNarrow(const char* psz, size_t len, const ztMBConv* conv)
{
    ztString result;
    if (!psz || len == 0)
        return result;
    const size_t wideLen = ztStringConvToWide(conv, nullptr, 0, psz, len);
    if (wideLen == ztStringConvFailed || wideLen == 0)
        return result;
    result.resize(wideLen);
    // A second count that differs from the first means the text cannot be relied on, so all of it
    // is dropped.
    if (ztStringConvToWide(conv, &result[0], wideLen, psz, len) != wideLen)
        result.clear();
    return result;
}
} // namespace

// Taken by reference (as by the test macros), npos needs its one definition.
const size_t ztString::npos;

// Built before any other static object of the library, which may use it.
__attribute__((init_priority(101))) const ztString ztEmptyString;

// ---------------------------------------------------------------------------
// Construction

ztString::ztString(const ztString& str)
    : m_impl(str.m_impl), m_convertedToChar(nullptr), m_convertedToCharLen(0)
{
}

ztString::ztString(const ztString& str, size_t pos, size_t n) : ztString()
{
    // A start past the end gives an empty string, where std::wstring would throw. A start equal to
    // the length is valid and also gives an empty one.
    if (pos <= str.length())
        m_impl.assign(str.m_impl, pos, n);
}

ztString::ztString(const wchar_t* psz) : ztString()
{
    if (psz)
        m_impl.assign(psz);
}

ztString::ztString(const wchar_t* psz, size_t n) : ztString()
{
    // npos means up to the terminator. Any other count is taken exactly, so NUL characters inside
    // it are kept.
    if (psz)
        m_impl.assign(psz, n == npos ? std::wcslen(psz) : n);
}

ztString::ztString(const char* psz) : ztString()
{
    if (psz)
        assign(psz);
}

ztString::ztString(const char* psz, size_t n) : ztString()
{
    assign(psz, n);
}

ztString::ztString(const char* psz, const ztMBConv& conv) : ztString()
{
    if (psz)
        *this = ConvertNarrow(psz, std::strlen(psz), &conv);
}

ztString::ztString(const char* psz, const ztMBConv& conv, size_t n) : ztString()
{
    if (psz)
        *this = ConvertNarrow(psz, n == npos ? std::strlen(psz) : n, &conv);
}

ztString::ztString(const unsigned char* psz) : ztString(reinterpret_cast<const char*>(psz)) {}

ztString::ztString(const unsigned char* psz, size_t n)
    : ztString(reinterpret_cast<const char*>(psz), n)
{
}

// Repetition counts are checked: an impossible one leaves the string empty.
ztString::ztString(ztUniChar ch, size_t n) : ztString()
{
    append(n, wchar_t(ch));
}

ztString::ztString(wchar_t ch, size_t n) : ztString()
{
    append(n, ch);
}

ztString::ztString(char ch, size_t n) : ztString()
{
    // Plain char may be signed, and a direct cast would then turn a byte such as 0xE9 into a
    // negative value. FromHi8bit is used for single chars throughout.
    append(n, wchar_t(ztUniChar::FromHi8bit(ch)));
}

ztString::ztString(size_t n, ztUniChar ch) : ztString()
{
    append(n, wchar_t(ch));
}

ztString::ztString(const std::wstring& str) : ztString()
{
    // Passing the length keeps embedded NULs, which a bare pointer would cut at.
    m_impl.assign(str.data(), str.length());
}

ztString::ztString(const ztScopedWCharBuffer& buf) : ztString()
{
    if (buf.data())
        m_impl.assign(buf.data(), buf.length());
}

ztString::ztString(const ztScopedCharBuffer& buf) : ztString()
{
    if (buf.data())
        assign(buf.data(), buf.length());
}

ztString::ztString(const ztScopedCharBuffer& buf, const ztMBConv& conv) : ztString()
{
    if (buf.data())
        *this = ConvertNarrow(buf.data(), buf.length(), &conv);
}

void ztString::FreeCache() const
{
    // The block comes from realloc in DoAsChar, hence free. Pointers that AsChar returned earlier
    // are invalid afterwards.
    std::free(m_convertedToChar);
    m_convertedToChar = nullptr;
    m_convertedToCharLen = 0;
}

// ---------------------------------------------------------------------------
// Assignment

ztString& ztString::operator=(const ztString& str)
{
    // Only the text is copied. The narrow cache stays with its own object, which is harmless
    // because DoAsChar converts again on every call and reuses no more than the memory.
    if (&str != this)
        m_impl = str.m_impl;
    return *this;
}

ztString& ztString::operator=(ztString&& str) noexcept
{
    // The source stays usable, but its text is unspecified until it is assigned again.
    m_impl = std::move(str.m_impl);
    return *this;
}

ztString& ztString::operator=(const wchar_t* psz)
{
    return assign(psz);
}

ztString& ztString::operator=(const char* psz)
{
    return assign(psz);
}

ztString& ztString::operator=(const unsigned char* psz)
{
    return assign(reinterpret_cast<const char*>(psz));
}

ztString& ztString::operator=(wchar_t ch)
{
    m_impl.assign(1, ch);
    return *this;
}

ztString& ztString::operator=(char ch)
{
    m_impl.assign(1, wchar_t(ztUniChar::FromHi8bit(ch)));
    return *this;
}

ztString& ztString::operator=(ztUniChar ch)
{
    m_impl.assign(1, wchar_t(ch));
    return *this;
}

ztString& ztString::operator=(const std::wstring& str)
{
    m_impl.assign(str.data(), str.length());
    return *this;
}

ztString& ztString::operator=(const ztScopedWCharBuffer& buf)
{
    // A null buffer empties the string instead of leaving the old text in place.
    if (buf.data())
        m_impl.assign(buf.data(), buf.length());
    else
        m_impl.clear();
    return *this;
}

ztString& ztString::operator=(const ztScopedCharBuffer& buf)
{
    if (buf.data())
        return assign(buf.data(), buf.length());
    m_impl.clear();
    return *this;
}

ztString& ztString::assign(const ztString& str)
{
    return *this = str;
}

ztString& ztString::assign(const ztString& str, size_t pos, size_t n)
{
    // A start past the end clears the string, unlike append, which leaves it alone in that case.
    if (pos > str.length())
        m_impl.clear();
    else
        m_impl.assign(str.m_impl, pos, n);
    return *this;
}

ztString& ztString::assign(const wchar_t* psz)
{
    if (psz)
        m_impl.assign(psz);
    else
        m_impl.clear();
    return *this;
}

ztString& ztString::assign(const wchar_t* psz, size_t n)
{
    if (psz)
        m_impl.assign(psz, n == npos ? std::wcslen(psz) : n);
    else
        m_impl.clear();
    return *this;
}

ztString& ztString::assign(const char* psz)
{
    if (!psz)
    {
        m_impl.clear();
        return *this;
    }
    return assign(psz, std::strlen(psz));
}

ztString& ztString::assign(const char* psz, size_t n)
{
    // npos has to become a real length here, because ConvertNarrow takes the count it is given.
    if (psz && n == npos)
        n = std::strlen(psz);
    // The text is converted into a temporary before this string changes, so psz may point into
    // this string's own narrow cache. If the conversion fails, the swap leaves the string empty,
    // not with its old text.
    ztString converted = ConvertNarrow(psz, n, ztDefaultConv);
    m_impl.swap(converted.m_impl);
    return *this;
}

ztString& ztString::assign(size_t n, wchar_t ch)
{
    // Clearing first lets append check n against the whole limit, and a count that is too large
    // leaves an empty string.
    m_impl.clear();
    return append(n, ch);
}

// ---------------------------------------------------------------------------
// Narrow conversion

ztString ztString::ConvertStr(const char* psz, size_t len, const ztMBConv& conv)
{
    return ConvertNarrow(psz, len, &conv);
}

const char* ztString::AsChar() const
{
    // The result belongs to this string and is overwritten by the next AsChar call, whichever
    // converter that uses. Callers who need to keep it should take mb_str() instead.
    return DoAsChar(ztDefaultConv);
}

const char* ztString::AsChar(const ztMBConv& conv) const
{
    return DoAsChar(&conv);
}

// Returns null when the text cannot be converted or memory runs out, so callers must test the
// result. It is const but writes the cache members, so two threads must not call it on one string
// at the same time.
const char* ztString::DoAsChar(const ztMBConv* c) const
{
    // 1. The narrow length of the whole text, NUL units included.
    const size_t len = ztStringConvFromWide(c, nullptr, 0, m_impl.data(), m_impl.length());
    if (len == ztStringConvFailed)
        return nullptr;
    const size_t nulLen = ztStringConvNulLen(c);
    // The second test keeps len + nulLen from wrapping, which would ask for a block far too small.
    if (nulLen == ztStringConvFailed || len > size_t(-1) - nulLen)
        return nullptr;
    // 2. Reuse the buffer while the length stays the same. It ends in as
    // many zero bytes as the encoding's terminator (2 for UTF-16, 4 for
    // UTF-32), so callers may read it as that encoding's string.
    if (!m_convertedToChar || m_convertedToCharLen != len)
    {
        char* p = static_cast<char*>(std::realloc(m_convertedToChar, len + nulLen));
        // A failed realloc leaves the old block alive. The members still point to it, so it is not
        // leaked.
        if (!p)
            return nullptr;
        m_convertedToChar = p;
        m_convertedToCharLen = len;
    }
    // 3. Terminate and convert.
    std::memset(m_convertedToChar + len, 0, nulLen);
    if (ztStringConvFromWide(c, m_convertedToChar, len, m_impl.data(), m_impl.length()) != len)
        return nullptr;
    return m_convertedToChar;
}

ztCharBuffer ztString::mb_str() const
{
    return DoMbStr(ztDefaultConv);
}

ztCharBuffer ztString::mb_str(const ztMBConv& conv) const
{
    return DoMbStr(&conv);
}

// Takes the same steps as DoAsChar, but into a new buffer handed to the caller, so the string's
// cache is not touched. Every failure gives an empty buffer.
ztCharBuffer ztString::DoMbStr(const ztMBConv* c) const
{
    const size_t len = ztStringConvFromWide(c, nullptr, 0, m_impl.data(), m_impl.length());
    if (len == ztStringConvFailed)
        return ztCharBuffer();
    const size_t nulLen = ztStringConvNulLen(c);
    if (nulLen == ztStringConvFailed || len > size_t(-1) - nulLen)
        return ztCharBuffer();
    // The buffer adds one zero byte; reserve the rest of the terminator.
    ztCharBuffer buf(len + nulLen - 1);
    if (!buf.data())
        return buf;
    if (ztStringConvFromWide(c, buf.data(), len, m_impl.data(), m_impl.length()) != len)
        return ztCharBuffer();
    // The length goes back to the text alone. Two UTF-32 characters take 8 bytes and a 4-byte
    // terminator: the buffer is created with 11, then its length is set to 8.
    buf.SetLength(len);
    return buf;
}

ztWCharBuffer ztString::wc_buf() const
{
    return ztWCharBuffer(m_impl.c_str(), m_impl.length());
}

ztCharBuffer ztString::utf8_str() const
{
    return mb_str(ztConvUTF8);
}

ztString ztString::FromUTF8(const char* utf8, size_t len)
{
    if (!utf8)
        return ztString();
    // The converting constructor would resolve npos as well; any other length is passed on
    // exactly.
    if (len == npos)
        len = std::strlen(utf8);
    // Strict UTF-8: overlong forms, surrogates and cut sequences give "".
    return ztString(utf8, ztConvUTF8, len);
}

ztCharBuffer ztString::ToAscii() const
{
    ztCharBuffer buf(m_impl.length());
    char* out = buf.data();
    if (!out)
        return buf;
    size_t n = 0;
    // The copy ends at the first NUL, whereas mb_str() converts the whole text with its NULs.
    for (; n < m_impl.length() && m_impl[n] != L'\0'; ++n)
    {
        const unsigned short u = static_cast<unsigned short>(m_impl[n]);
        out[n] = u < 0x80 ? char(u) : '_';
    }
    // The buffer was sized for the full text, so its length is cut to what was written.
    buf.SetLength(n);
    return buf;
}

ztString ztString::FromAscii(const char* ascii)
{
    // A null pointer gets length 0, which avoids calling strlen on it.
    return FromAscii(ascii, ascii ? std::strlen(ascii) : 0);
}

ztString ztString::FromAscii(const char* ascii, size_t len)
{
    ztString result;
    if (!ascii)
        return result;
    result.m_impl.reserve(len);
    // len is an upper limit, since a NUL ends the text earlier. No converter is involved: each
    // byte is widened by its unsigned value, so 0xE9 becomes U+00E9.
    for (size_t i = 0; i < len && ascii[i] != '\0'; ++i)
        result.m_impl += wchar_t(static_cast<unsigned char>(ascii[i]));
    return result;
}

ztString ztString::FromAscii(char ascii)
{
    // A NUL passed here gives a string of length 1, while the pointer versions stop at it.
    return ztString(wchar_t(static_cast<unsigned char>(ascii)), 1);
}

// ---------------------------------------------------------------------------
// Storage

void ztString::reserve(size_t n)
{
    // An impossible size is ignored, where std::wstring would throw length_error. This is only a
    // hint, so nothing is reported; Alloc makes the same test and returns the outcome.
    if (n < m_impl.max_size())
        m_impl.reserve(n);
}

bool ztString::Alloc(size_t n)
{
    if (n >= m_impl.max_size())
        return false;
    m_impl.reserve(n);
    return true;
}

void ztString::resize(size_t n, wchar_t ch)
{
    m_impl.resize(n, ch);
}

void ztString::swap(ztString& str) noexcept
{
    // The narrow caches are not exchanged, so a pointer from AsChar still belongs to the object
    // that returned it.
    m_impl.swap(str.m_impl);
}

bool ztString::Shrink()
{
    const size_t len = m_impl.length();
    // The temporary is built from the text alone, without the spare capacity. The swap hands it
    // the old storage, which is freed at the end of the statement, so pointers into the old text
    // become invalid.
    Impl(m_impl.data(), len).swap(m_impl);
    return m_impl.length() == len;
}

// ---------------------------------------------------------------------------
// Appending and inserting

ztString& ztString::append(const ztString& str)
{
    // The length is tested before std::wstring would throw. When the sum is too long, the string
    // is returned unchanged.
    ztCHECK(FitsAfter(m_impl, length(), str.length()), *this);
    m_impl.append(str.m_impl);
    return *this;
}

ztString& ztString::append(const ztString& str, size_t pos, size_t n)
{
    // A start past the end of str appends nothing.
    if (pos <= str.length())
        m_impl.append(str.m_impl, pos, n);
    return *this;
}

ztString& ztString::append(const wchar_t* psz)
{
    if (psz)
        m_impl.append(psz);
    return *this;
}

ztString& ztString::append(const wchar_t* psz, size_t n)
{
    if (!psz)
        return *this;
    // npos must be resolved before the check, which would otherwise reject it as too long.
    if (n == npos)
        n = std::wcslen(psz);
    ztCHECK(FitsAfter(m_impl, length(), n), *this);
    m_impl.append(psz, n);
    return *this;
}

ztString& ztString::append(const char* psz)
{
    // The text is converted on its own first, so narrow text that does not convert appends nothing
    // and leaves this string whole.
    if (psz)
        m_impl.append(ztString(psz).m_impl);
    return *this;
}

ztString& ztString::append(const char* psz, size_t n)
{
    if (psz)
        m_impl.append(ztString(psz, n).m_impl);
    return *this;
}

ztString& ztString::append(size_t n, wchar_t ch)
{
    ztCHECK(FitsAfter(m_impl, length(), n), *this);
    m_impl.append(n, ch);
    return *this;
}

ztString& ztString::operator+=(char ch)
{
    return append(1, wchar_t(ztUniChar::FromHi8bit(ch)));
}

ztString& ztString::operator+=(const ztScopedWCharBuffer& buf)
{
    if (buf.data())
        m_impl.append(buf.data(), buf.length());
    return *this;
}

ztString& ztString::operator+=(const ztScopedCharBuffer& buf)
{
    // A null buffer becomes an empty string, so appending it changes nothing.
    return append(ztString(buf));
}

ztString& ztString::insert(size_t pos, const ztString& str)
{
    ztCHECK(FitsAfter(m_impl, length(), str.length()), *this);
    // A position equal to the length appends; one past it is ignored.
    if (pos <= length())
        m_impl.insert(pos, str.m_impl);
    return *this;
}

ztString& ztString::insert(size_t pos, const wchar_t* psz)
{
    if (psz && pos <= length())
        m_impl.insert(pos, psz);
    return *this;
}

ztString& ztString::insert(size_t pos, const wchar_t* psz, size_t n)
{
    // n must be a real length here: npos is not replaced by the text's length as it is in append.
    if (psz && pos <= length())
        m_impl.insert(pos, psz, n);
    return *this;
}

ztString& ztString::insert(size_t pos, size_t n, wchar_t ch)
{
    ztCHECK(FitsAfter(m_impl, length(), n), *this);
    if (pos <= length())
        m_impl.insert(pos, n, ch);
    return *this;
}

ztString& ztString::erase(size_t pos, size_t n)
{
    // A count that reaches past the end is cut to what is left, so npos erases the whole tail.
    if (pos <= length())
        m_impl.erase(pos, n);
    return *this;
}

ztString& ztString::replace(size_t pos, size_t n, const ztString& str)
{
    // The removed range is cut at the end of the text: in "abcdef", replacing 10 characters from
    // position 4 with "X" gives "abcdX".
    if (pos <= length())
        m_impl.replace(pos, n, str.m_impl);
    return *this;
}

ztString& ztString::replace(size_t pos, size_t n, const wchar_t* psz, size_t n2)
{
    if (psz && pos <= length())
        m_impl.replace(pos, n, psz, n2);
    return *this;
}

ztString& ztString::replace(size_t pos, size_t n, size_t count, wchar_t ch)
{
    if (pos <= length())
        m_impl.replace(pos, n, count, ch);
    return *this;
}

// ---------------------------------------------------------------------------
// Concatenation

ztString operator+(const ztString& a, const ztString& b)
{
    ztString s;
    // Alloc runs first and proves that a.length() is below the limit, so the subtraction after it
    // cannot wrap.
    if (!s.Alloc(a.length()) || b.length() > s.max_size() - a.length())
    {
        ztFAIL_MSG("concatenation too long");
        // When the sum is too long, the result is the left operand alone.
        return a;
    }
    // Room for both parts is taken at once, so the two appends need no further allocation.
    s.reserve(a.length() + b.length());
    s.append(a).append(b);
    return s;
}

ztString operator+(ztString&& a, const ztString& b)
{
    // The left operand is a temporary, so its storage is extended in place. In a chain such as a +
    // b + c, the second step adds to the result of the first.
    a.append(b);
    // A named rvalue reference is an lvalue, so the move is written out to pass the storage on.
    return std::move(a);
}

ztString operator+(const ztString& a, const wchar_t* b)
{
    ztString s(a);
    // A null b appends nothing, and the result equals a.
    s.append(b);
    return s;
}

ztString operator+(ztString&& a, const wchar_t* b)
{
    a.append(b);
    return std::move(a);
}

ztString operator+(const wchar_t* a, const ztString& b)
{
    // A null a starts from an empty string, so the result equals b.
    ztString s(a);
    s.append(b);
    return s;
}

ztString operator+(const ztString& a, const char* b)
{
    ztString s(a);
    // b goes through the default converter. If it does not convert, the result is a alone.
    s.append(b);
    return s;
}

ztString operator+(const char* a, const ztString& b)
{
    ztString s(a);
    s.append(b);
    return s;
}

ztString operator+(const ztString& a, wchar_t b)
{
    ztString s(a);
    s.append(1, b);
    return s;
}

ztString operator+(wchar_t a, const ztString& b)
{
    // The character comes first and the count second; the overload that takes the count first
    // expects a ztUniChar.
    ztString s(a, 1);
    s.append(b);
    return s;
}

ztString operator+(const ztString& a, char b)
{
    ztString s(a);
    // The += for char widens b through FromHi8bit, which append(1, b) would skip.
    s += b;
    return s;
}

ztString operator+(char a, const ztString& b)
{
    ztString s(a, 1);
    s.append(b);
    return s;
}

ztString operator+(const ztString& a, ztUniChar b)
{
    // Both ztUniChar forms go through the wchar_t ones, so they share the same length check.
    return a + wchar_t(b);
}

ztString operator+(ztUniChar a, const ztString& b)
{
    return wchar_t(a) + b;
}

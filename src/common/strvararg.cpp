// ztFormatString and the normalised variadic arguments.
#include "zt/strvararg.h"
#include "zt/string.h"

#include "common/sprintf_engine.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>

namespace
{
bool IsSpecChar(wchar_t c)
{
    return (c >= L'0' && c <= L'9') || c == L'-' || c == L'+' || c == L' ' || c == L'#' ||
           c == L'\'' || c == L'.' || c == L'*' || c == L'$';
}

bool IsSizeChar(wchar_t c)
{
    return c == L'h' || c == L'l' || c == L'L' || c == L'q' || c == L'I' || c == L'z' ||
           c == L'Z' || c == L'6' || c == L'4';
}

// Every argument of a normalised call is wide: any character conversion
// becomes 'c' and any string conversion 's', dropping a lone h or l.
// Returns false when nothing needs to change.
bool NeedsConversion(const wchar_t* f)
{
    // This scan and the one in ConvertFormat split a specification in the same way and must be
    // changed together. Neither character class contains NUL, so the inner loops stop at the end
    // of the text.
    for (const wchar_t* p = f; *p; ++p)
    {
        if (*p != L'%')
            continue;
        // Skips both signs, so that the second one does not start a specification.
        if (p[1] == L'%')
        {
            ++p;
            continue;
        }
        const wchar_t* q = p + 1;
        while (IsSpecChar(*q))
            ++q;
        const wchar_t* size = q;
        while (IsSizeChar(*q))
            ++q;
        const size_t sizeLen = size_t(q - size);
        const wchar_t c = *q;
        if (c == L'C' || c == L'S')
            return true;
        if ((c == L'c' || c == L's') && sizeLen == 1 && (*size == L'h' || *size == L'l'))
            return true;
        // At the end of the text p steps back one unit, so that the loop's increment lands on the
        // terminator and not behind it.
        p = *q ? q : q - 1;
    }
    return false;
}

void ConvertFormat(const wchar_t* f, std::wstring& out)
{
    // Units are only dropped or swapped, never added, so the input length is enough.
    out.reserve(std::wcslen(f));
    for (const wchar_t* p = f; *p; ++p)
    {
        out += *p;
        if (*p != L'%')
            continue;
        if (p[1] == L'%')
        {
            out += *++p;
            continue;
        }
        const wchar_t* q = p + 1;
        while (IsSpecChar(*q))
            ++q;
        const wchar_t* size = q;
        while (IsSizeChar(*q))
            ++q;
        const size_t sizeLen = size_t(q - size);
        const wchar_t c = *q;
        out.append(p + 1, size_t(size - (p + 1)));
        const bool charOrString = c == L'c' || c == L'C' || c == L's' || c == L'S';
        // "%-5hs" becomes "%-5s", while "%ld" keeps its size because d is no character or string
        // conversion.
        const bool dropSize = charOrString && sizeLen == 1 && (*size == L'h' || *size == L'l');
        if (!dropSize)
            out.append(size, sizeLen);
        // An unfinished specification at the end is copied as it stands. Going on would move p
        // past the terminator.
        if (!c)
            break;
        out += charOrString && sizeLen <= 1 ? (c == L'C' ? L'c' : c == L'S' ? L's' : c) : c;
        p = q;
    }
}
} // namespace

// These constructors keep only a pointer into the argument, which must therefore outlive this
// object.
ztFormatString::ztFormatString(const ztString& str)
    : m_char(nullptr), m_wchar(str.c_str()), m_ready(nullptr)
{
}

ztFormatString::ztFormatString(const ztScopedCharBuffer& str)
    : m_char(str.data()), m_wchar(nullptr), m_ready(nullptr)
{
}

ztFormatString::ztFormatString(const ztScopedWCharBuffer& str)
    : m_char(nullptr), m_wchar(str.data()), m_ready(nullptr)
{
}

const wchar_t* ztFormatString::InputAsWChar() const
{
    if (m_wchar)
        return m_wchar;
    if (!m_char)
        return L"";
    // Narrow input is widened on first need and kept in m_input for later calls.
    if (!m_input.data())
    {
        const ztString wide(m_char);
        m_input = ztWCharBuffer(wide.c_str(), wide.length());
    }
    return m_input.data() ? m_input.data() : L"";
}

const wchar_t* ztFormatString::AsWChar() const
{
    if (m_ready)
        return m_ready;
    const wchar_t* input = InputAsWChar();
    // A format that needs no change is returned as the input pointer itself, without a copy.
    if (!NeedsConversion(input))
        return m_ready = input;
    std::wstring converted;
    ConvertFormat(input, converted);
    m_converted = ztWCharBuffer(converted.c_str(), converted.length());
    m_ready = m_converted.data() ? m_converted.data() : L"";
    return m_ready;
}

ztFormatString::ArgumentType ztFormatString::GetArgumentType(unsigned n) const
{
    // Asks about the converted format, so the type reported agrees with the text AsWChar returns.
    return ztPrintf::GetArgumentType(AsWChar(), n);
}

ztFormatArg::ztFormatArg(const char* s) : m_kind(Kind_WString)
{
    // A null s stays null here, which keeps it distinct from empty text.
    m_value.ws = nullptr;
    if (s)
    {
        const ztString wide(s);
        // Text the converter rejects prints as empty, not as "(null)".
        m_value.ws = L"";
        const size_t len = wide.length();
        // The upper bound keeps the byte count below from overflowing. Empty text needs no
        // allocation, and a failed one leaves L"" in place.
        if (len && len < size_t(-1) / sizeof(wchar_t) - 1)
        {
            m_converted = static_cast<wchar_t*>(std::malloc((len + 1) * sizeof(wchar_t)));
            if (m_converted)
            {
                // The extra unit copies the terminator.
                std::wmemcpy(m_converted, wide.c_str(), len + 1);
                m_value.ws = m_converted;
            }
        }
    }
}

ztFormatArg::ztFormatArg(const ztScopedCharBuffer& s) : ztFormatArg(s.data()) {}

void ztFormatArg::FreeConverted()
{
    // Clearing the pointer makes a second call harmless, as free accepts null.
    std::free(m_converted);
    m_converted = nullptr;
}

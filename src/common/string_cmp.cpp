// ztString: comparison, search, replacement, wildcards, substrings, trimming
// and case.
#include "zt/string.h"
#include "zt/ztcrt.h"

#include <cwchar>
#include <cwctype>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace
{
// The sign convention of compare: the first differing unit decides (as an
// unsigned 16-bit value), then the length difference.
int CompareUnits(const wchar_t* a, size_t an, const wchar_t* b, size_t bn)
{
    // Only the common length is scanned; what lies beyond it matters only when every shared unit
    // is equal.
    const size_t n = an < bn ? an : bn;
    size_t i = 0;
#ifdef __SSE2__
    // Eight units per step until a block differs.
    for (; i + 8 <= n; i += 8)
    {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        // Each equal unit sets two of the sixteen mask bits, so 0xFFFF means all eight match. The
        // break leaves i at the start of the differing block, and the scalar loop below then finds
        // the exact unit and decides the sign.
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(x, y)) != 0xFFFF)
            break;
    }
#endif
    for (; i < n; ++i)
        if (a[i] != b[i])
            return static_cast<unsigned short>(a[i]) < static_cast<unsigned short>(b[i]) ? -1 : 1;
    if (an == bn)
        return 0;
    // Only the sign is meaningful; keep it within int for huge strings.
    return an < bn ? -1 : 1;
}

// Clamps (pos, n) to the text, as the standard string's compare does.
void ClampRange(size_t len, size_t& pos, size_t& n)
{
    // pos is clamped first so that len - pos cannot wrap. With len 5, pos 3 and n npos, n becomes
    // 2; with pos 9 the range becomes pos 5, n 0.
    if (pos > len)
        pos = len;
    if (n > len - pos)
        n = len - pos;
}

// The first unit equal to c, or null: eight units per step where SSE2 is
// there (every x86-64 processor), so searching is bound by memory alone.
const wchar_t* FindUnit(const wchar_t* p, size_t n, wchar_t c)
{
#ifdef __SSE2__
    const __m128i needle = _mm_set1_epi16(short(c));
    while (n >= 8)
    {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const int mask = _mm_movemask_epi8(_mm_cmpeq_epi16(block, needle));
        // A matching unit sets two adjacent mask bits, so half the index of the lowest set bit is
        // the unit's index: a match in the fourth unit sets bits 6 and 7, and 6 / 2 gives 3. The
        // zero test must come first because __builtin_ctz is undefined for 0.
        if (mask)
            return p + __builtin_ctz(unsigned(mask)) / 2;
        p += 8;
        n -= 8;
    }
#endif
    // Handles the last zero to seven units, or the whole text where SSE2 is not there.
    for (; n; --n, ++p)
        if (*p == c)
            return p;
    return nullptr;
}

bool IsTrimmedSpace(wchar_t c)
{
    // Only ASCII white space is trimmed: a no-break space is text.
    return static_cast<unsigned short>(c) <= 126 && std::iswspace(c);
}
} // namespace

// ---------------------------------------------------------------------------
// Comparison

int ztString::compare(const ztString& str) const
{
    return CompareUnits(data(), length(), str.data(), str.length());
}

// A pos beyond the text selects an empty range, which equals an empty str and is less than any
// other.
int ztString::compare(size_t pos, size_t n, const ztString& str) const
{
    ClampRange(length(), pos, n);
    return CompareUnits(data() + pos, n, str.data(), str.length());
}

int ztString::compare(size_t pos, size_t n, const ztString& str, size_t pos2, size_t n2) const
{
    ClampRange(length(), pos, n);
    ClampRange(str.length(), pos2, n2);
    return CompareUnits(data() + pos, n, str.data() + pos2, n2);
}

// A null psz compares as empty text. psz ends at its first NUL while this string counts with its
// full length, so a text of 'a', NUL, 'b' is greater than L"a".
int ztString::compare(const wchar_t* psz) const
{
    if (!psz)
        psz = L"";
    return CompareUnits(data(), length(), psz, std::wcslen(psz));
}

int ztString::compare(size_t pos, size_t n, const wchar_t* psz, size_t n2) const
{
    if (!psz)
        psz = L"";
    // npos asks for the whole NUL-terminated text. Any other n2 is used as given, NULs included,
    // and is not clamped, so psz must really hold that many units.
    if (n2 == npos)
        n2 = std::wcslen(psz);
    ClampRange(length(), pos, n);
    return CompareUnits(data() + pos, n, psz, n2);
}

// The narrow text becomes a ztString first, so the order is that of wide units and not of bytes.
int ztString::compare(const char* psz) const
{
    return compare(ztString(psz));
}

int ztString::compare(size_t pos, size_t n, const char* psz, size_t n2) const
{
    const ztString other(psz, n2);
    return compare(pos, n, other);
}

int ztString::CmpNoCase(const ztString& str) const
{
    // Unit by unit over the whole length: the same result as comparing the
    // NUL-separated segments one after the other, the shorter side being
    // less when one ends first.
    const size_t an = length(), bn = str.length();
    const size_t n = an < bn ? an : bn;
    const wchar_t* a = data();
    const wchar_t* b = str.data();
    for (size_t i = 0; i < n; ++i)
    {
        // Identical units need no case mapping, which spares two library calls for most of a
        // similar text.
        if (a[i] == b[i])
            continue;
        // Both sides are folded with the current locale's lower case. As with compare, callers may
        // rely on the sign only: 'B' against 'a' gives 98 - 97 = 1.
        const wint_t la = std::towlower(a[i]), lb = std::towlower(b[i]);
        if (la != lb)
            return int(la) - int(lb);
    }
    if (an == bn)
        return 0;
    return an < bn ? -1 : 1;
}

bool ztString::IsSameAs(const ztString& str, bool caseSensitive) const
{
    // Folding works unit for unit, so texts of different lengths cannot be equal in either mode
    // and the scan is skipped.
    if (length() != str.length())
        return false;
    return caseSensitive ? compare(str) == 0 : CmpNoCase(str) == 0;
}

bool ztString::IsSameAs(ztUniChar c, bool caseSensitive) const
{
    if (length() != 1)
        return false;
    if (caseSensitive)
        return m_impl[0] == wchar_t(c);
    return std::towupper(m_impl[0]) == std::towupper(wchar_t(c));
}

bool ztString::StartsWith(const ztString& prefix, ztString* rest) const
{
    // The length test guards wmemcmp, which reads prefix.length() units from both sides.
    if (prefix.length() > length() || std::wmemcmp(data(), prefix.data(), prefix.length()) != 0)
        return false;
    // rest is written on success only. Mid builds a separate string before the assignment, so rest
    // may even point to this string.
    if (rest)
        *rest = Mid(prefix.length());
    return true;
}

bool ztString::EndsWith(const ztString& suffix, ztString* rest) const
{
    if (suffix.length() > length())
        return false;
    // The earlier length test keeps this subtraction from wrapping. For "photo.png" and ".png",
    // start is 9 - 4 = 5 and rest receives "photo".
    const size_t start = length() - suffix.length();
    if (std::wmemcmp(data() + start, suffix.data(), suffix.length()) != 0)
        return false;
    if (rest)
        *rest = Left(start);
    return true;
}

// ---------------------------------------------------------------------------
// Search

size_t ztString::find(const ztString& str, size_t pos) const
{
    return m_impl.find(str.m_impl, pos);
}

// A null psz is reported as not found, unlike an empty one, which matches at any pos within the
// text.
size_t ztString::find(const wchar_t* psz, size_t pos, size_t n) const
{
    return psz ? m_impl.find(psz, pos, n) : npos;
}

size_t ztString::find(const wchar_t* psz, size_t pos) const
{
    return psz ? m_impl.find(psz, pos) : npos;
}

size_t ztString::find(const char* psz, size_t pos) const
{
    return m_impl.find(ztString(psz).m_impl, pos);
}

size_t ztString::find(wchar_t ch, size_t pos) const
{
    // Keeps length() - pos below from wrapping. The result is counted from the start of the text,
    // not from pos.
    if (pos >= length())
        return npos;
    const wchar_t* p = FindUnit(data() + pos, length() - pos, ch);
    return p ? size_t(p - data()) : npos;
}

size_t ztString::rfind(const ztString& str, size_t pos) const
{
    return m_impl.rfind(str.m_impl, pos);
}

size_t ztString::rfind(const wchar_t* psz, size_t pos, size_t n) const
{
    return psz ? m_impl.rfind(psz, pos, n) : npos;
}

size_t ztString::rfind(const wchar_t* psz, size_t pos) const
{
    return psz ? m_impl.rfind(psz, pos) : npos;
}

size_t ztString::rfind(wchar_t ch, size_t pos) const
{
    return m_impl.rfind(ch, pos);
}

// Defines the three overloads of one set search. A null set gives npos for all four names, also
// for the "not of" pair, where an empty set would instead accept any unit.
#define ZT_STRING_FIND_SET(name)                                                                   \
    size_t ztString::name(const ztString& set, size_t pos) const                                   \
    {                                                                                              \
        return m_impl.name(set.m_impl, pos);                                                       \
    }                                                                                              \
    size_t ztString::name(const wchar_t* set, size_t pos) const                                    \
    {                                                                                              \
        return set ? m_impl.name(set, pos) : npos;                                                 \
    }                                                                                              \
    size_t ztString::name(wchar_t ch, size_t pos) const                                            \
    {                                                                                              \
        return m_impl.name(ch, pos);                                                               \
    }
ZT_STRING_FIND_SET(find_first_of)
ZT_STRING_FIND_SET(find_last_of)
ZT_STRING_FIND_SET(find_first_not_of)
ZT_STRING_FIND_SET(find_last_not_of)
#undef ZT_STRING_FIND_SET

int ztString::Find(ztUniChar ch, bool fromEnd) const
{
    // These wrappers turn npos into -1, so their callers must test for -1 and never compare the
    // result with npos.
    const size_t pos = fromEnd ? rfind(wchar_t(ch)) : find(wchar_t(ch));
    return pos == npos ? -1 : int(pos);
}

int ztString::Find(const ztString& sub) const
{
    const size_t pos = find(sub);
    return pos == npos ? -1 : int(pos);
}

int ztString::Find(const wchar_t* sub) const
{
    const size_t pos = find(sub);
    return pos == npos ? -1 : int(pos);
}

int ztString::Find(const char* sub) const
{
    return Find(ztString(sub));
}

int ztString::Freq(ztUniChar ch) const
{
    int count = 0;
    const wchar_t c = wchar_t(ch);
    for (wchar_t u : m_impl)
        if (u == c)
            ++count;
    return count;
}

// ---------------------------------------------------------------------------
// Replacement

size_t ztString::Replace(const ztString& strOld, const ztString& strNew, bool replaceAll)
{
    const size_t oldLen = strOld.length(), newLen = strNew.length();
    // An empty strOld is found at every position, and the collecting loop below, which advances by
    // oldLen, would never end.
    if (oldLen == 0)
        return 0;

    if (oldLen == 1 && newLen == 1)
    {
        // One unit for one: edit in place.
        const wchar_t from = strOld[0], to = strNew[0];
        size_t count = 0;
        // The search resumes behind the unit just written, so the loop ends even when from and to
        // are equal. Both were copied beforehand, so strOld or strNew may be this very string.
        for (size_t pos = find(from); pos != npos; pos = find(from, pos + 1))
        {
            m_impl[pos] = to;
            ++count;
            if (!replaceAll)
                break;
        }
        return count;
    }

    if (!replaceAll)
    {
        const size_t pos = find(strOld);
        if (pos == npos)
            return 0;
        // The room left is compared with the growth by subtraction, which cannot overflow. A
        // result that would be too long leaves the text untouched and reports 0.
        if (newLen > oldLen && newLen - oldLen > max_size() - length())
            return 0;
        m_impl.replace(pos, oldLen, strNew.m_impl);
        return 1;
    }

    // 1. Collect the non-overlapping occurrences; the text inserted later is
    // never searched.
    std::vector<size_t> positions;
    // Stepping by oldLen keeps matches apart: "aa" in "aaaa" is found at 0 and 2, not at 1.
    for (size_t pos = find(strOld); pos != npos; pos = find(strOld, pos + oldLen))
        positions.push_back(pos);
    const size_t count = positions.size();
    if (count == 0)
        return 0;

    // 2. The final length, checked before anything is reserved.
    size_t finalLen = length();
    // The lengths are unsigned, so growing and shrinking need separate branches to keep each
    // difference from wrapping.
    if (newLen >= oldLen)
    {
        const size_t grow = newLen - oldLen;
        // Dividing the free room avoids the overflow that grow * count could cause. The test of
        // grow comes first because equal lengths would divide by zero.
        if (grow && count > (max_size() - finalLen) / grow)
            return 0;
        finalLen += grow * count;
    }
    else
        finalLen -= (oldLen - newLen) * count;

    // 3. Rebuild in one pass: unchanged runs and the new text in turn.
    Impl result;
    result.reserve(finalLen);
    size_t from = 0;
    // Replacing "-" by "::" in "a-b-c" has positions 1 and 3 and a final length of 5 + 2 = 7. The
    // loop appends "a", "::", "b", "::", and the tail "c" follows after it.
    for (size_t pos : positions)
    {
        result.append(m_impl, from, pos - from);
        result.append(strNew.m_impl);
        from = pos + oldLen;
    }
    result.append(m_impl, from, npos);
    // m_impl stays unchanged until this swap, so strOld and strNew may refer to this string, and
    // an exception during the rebuild leaves the text as it was.
    m_impl.swap(result);
    return count;
}

// ---------------------------------------------------------------------------
// Wildcards

bool ztString::Matches(const ztString& mask) const
{
    const wchar_t* text = data();
    const size_t textLen = length();
    const wchar_t* m = mask.data();
    const size_t maskLen = mask.length();

    // ti and mi are the next unread units of text and mask.
    size_t ti = 0, mi = 0;
    // The last star: where its following literal run starts in the mask and
    // where that run was last found in the text.
    size_t starMask = npos, starText = 0;

    // Only the latest star is ever retried: every run is placed at its leftmost fit, so moving an
    // earlier star could only leave less text. Mask "*b?d" on "bxbcd" first finds "b" at 0, fails
    // on 'd' against the 'b' at 2, then finds "b" at 2 and matches to the end.
    for (;;)
    {
        bool mismatch = false;
        if (mi == maskLen)
        {
            // The mask is used up. Text left over counts as a mismatch, since the last star may
            // still place its run further right.
            if (ti == textLen)
                return true;
            mismatch = true;
        }
        else if (m[mi] == L'*')
        {
            // '*' and '?' right after a star add nothing.
            while (mi < maskLen && (m[mi] == L'*' || m[mi] == L'?'))
                ++mi;
            // A mask that ends in a star accepts whatever text is left.
            if (mi == maskLen)
                return true;
            starMask = mi;
            starText = ti;
        }
        else if (m[mi] == L'?')
        {
            // A later binding of the star leaves even less text: no retry.
            if (ti == textLen)
                return false;
            ++ti;
            ++mi;
            continue;
        }
        else if (ti < textLen && text[ti] == m[mi])
        {
            ++ti;
            ++mi;
            continue;
        }
        else
            mismatch = true;

        if (mismatch)
        {
            // Let the last star swallow one more unit and try again.
            if (starMask == npos)
                return false;
            // Back to the run after the star, one unit further along the text. starText grows with
            // every retry, which is what makes the loop end.
            mi = starMask;
            starText += 1;
        }

        // Find the literal run after the star at or after starText.
        size_t runEnd = mi;
        // mi stands on a literal here, so the run holds at least one unit and ti always moves past
        // the place found.
        while (runEnd < maskLen && m[runEnd] != L'*' && m[runEnd] != L'?')
            ++runEnd;
        if (starText > textLen)
            return false;
        const size_t found = m_impl.find(m + mi, starText, runEnd - mi);
        // If the run does not occur from here on, no later binding of the star can find it either.
        if (found == npos)
            return false;
        // Keeps the place found, so that the next retry starts one unit after it instead of
        // repeating the same match.
        starText = found;
        ti = found + (runEnd - mi);
        mi = runEnd;
    }
}

// ---------------------------------------------------------------------------
// Substrings

ztString ztString::Mid(size_t first, size_t count) const
{
    // A start beyond the end gives empty text rather than an error.
    if (first > length())
        return ztString();
    return ztString(*this, first, count);
}

ztString ztString::SubString(size_t from, size_t to) const
{
    if (to < from)
        return ztString();
    // to is inclusive, hence the + 1: 2 to 4 takes three units. npos is passed on as it is,
    // because npos - 0 + 1 would wrap to 0.
    return Mid(from, to == npos ? npos : to - from + 1);
}

ztString ztString::Left(size_t count) const
{
    return ztString(*this, 0, count);
}

ztString ztString::Right(size_t count) const
{
    // Without this clamp, length() - count would wrap for a count longer than the text.
    if (count > length())
        count = length();
    return ztString(*this, length() - count, count);
}

// Without ch the whole text counts as "before" and rest becomes empty. rest must not be this
// string, since the result is read from the text after rest is written.
ztString ztString::BeforeFirst(ztUniChar ch, ztString* rest) const
{
    const size_t pos = find(wchar_t(ch));
    if (pos == npos)
    {
        if (rest)
            rest->clear();
        return *this;
    }
    if (rest)
        *rest = Mid(pos + 1);
    return Left(pos);
}

// Without ch the result is empty, which complements BeforeFirst returning the whole text.
ztString ztString::AfterFirst(ztUniChar ch) const
{
    const size_t pos = find(wchar_t(ch));
    return pos == npos ? ztString() : Mid(pos + 1);
}

// Splits at the last ch: "a.b.c" at '.' returns "a.b" with "c" in rest. Without ch the whole text
// counts as "after", so the result is empty and rest receives everything; as in BeforeFirst, rest
// must be another string.
ztString ztString::BeforeLast(ztUniChar ch, ztString* rest) const
{
    const size_t pos = rfind(wchar_t(ch));
    if (pos == npos)
    {
        if (rest)
            *rest = *this;
        return ztString();
    }
    if (rest)
        *rest = Mid(pos + 1);
    return Left(pos);
}

// Without ch the whole text is returned, matching what BeforeLast puts into rest.
ztString ztString::AfterLast(ztUniChar ch) const
{
    const size_t pos = rfind(wchar_t(ch));
    return pos == npos ? *this : Mid(pos + 1);
}

// ---------------------------------------------------------------------------
// Trimming, padding, removal

ztString& ztString::Trim(bool fromRight)
{
    if (fromRight)
    {
        // The boundary is found first and erased once, so the remaining text moves at most one
        // time. Text of white space alone ends up empty.
        size_t end = length();
        while (end > 0 && IsTrimmedSpace(m_impl[end - 1]))
            --end;
        m_impl.erase(end);
    }
    else
    {
        size_t start = 0;
        while (start < length() && IsTrimmedSpace(m_impl[start]))
            ++start;
        m_impl.erase(0, start);
    }
    return *this;
}

ztString ztString::Strip(stripType type) const
{
    ztString s(*this);
    // type is tested bit by bit, so a value with both bits set trims both ends.
    if (type & leading)
        s.Trim(false);
    if (type & trailing)
        s.Trim(true);
    return s;
}

// count is the number of units added, not a width to be reached.
ztString& ztString::Pad(size_t count, ztUniChar ch, bool fromRight)
{
    ztCHECK(count <= max_size() - length(), *this);
    // In the other branch, size_t(0) selects the insert overload that takes an index; a plain 0
    // could also be read as an iterator.
    if (fromRight)
        m_impl.append(count, wchar_t(ch));
    else
        m_impl.insert(size_t(0), count, wchar_t(ch));
    return *this;
}

ztString& ztString::Truncate(size_t len)
{
    // Only ever shortens. The test also keeps erase from throwing, which it does for a position
    // past the end.
    if (len < length())
        m_impl.erase(len);
    return *this;
}

ztString& ztString::Remove(size_t pos)
{
    return Truncate(pos);
}

ztString& ztString::Remove(size_t pos, size_t len)
{
    return erase(pos, len);
}

ztString& ztString::RemoveLast(size_t n)
{
    // Removing as many units as there are, or more, empties the text; the test keeps the
    // subtraction from wrapping.
    return Truncate(n >= length() ? 0 : length() - n);
}

// ---------------------------------------------------------------------------
// Case and classification

ztString& ztString::MakeUpper()
{
    // The mapping is one unit for one in the current locale, so the length never changes.
    for (wchar_t& u : m_impl)
        u = wchar_t(std::towupper(u));
    return *this;
}

ztString& ztString::MakeLower()
{
    for (wchar_t& u : m_impl)
        u = wchar_t(std::towlower(u));
    return *this;
}

ztString& ztString::MakeCapitalized()
{
    if (!empty())
    {
        m_impl[0] = wchar_t(std::towupper(m_impl[0]));
        // Everything after the first unit is lowered, whether or not a new word begins: "hELLO
        // wORLD" becomes "Hello world".
        for (size_t i = 1; i < length(); ++i)
            m_impl[i] = wchar_t(std::towlower(m_impl[i]));
    }
    return *this;
}

// Upper, Lower and Capitalize change a temporary copy and leave this string alone.
ztString ztString::Upper() const
{
    return ztString(*this).MakeUpper();
}

ztString ztString::Lower() const
{
    return ztString(*this).MakeLower();
}

ztString ztString::Capitalize() const
{
    return ztString(*this).MakeCapitalized();
}

bool ztString::IsAscii() const
{
    // The cast makes the test unsigned, so high units cannot pass as negative values. Empty text
    // counts as ASCII.
    for (wchar_t u : m_impl)
        if (static_cast<unsigned short>(u) >= 0x80)
            return false;
    return true;
}

bool ztString::IsWord() const
{
    for (wchar_t u : m_impl)
        if (!std::iswalpha(u))
            return false;
    return true;
}

// Looks at the units only and converts nothing, so neither range nor value is checked; empty text
// and a lone sign also give true.
bool ztString::IsNumber() const
{
    size_t i = 0;
    if (!empty() && (m_impl[0] == L'+' || m_impl[0] == L'-'))
        ++i;
    for (; i < length(); ++i)
        if (!std::iswdigit(m_impl[i]))
            return false;
    return true;
}

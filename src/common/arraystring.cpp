/*
 * Implements a growable array of strings in raw memory, plus joining to and splitting from one
 * delimited text. The first m_count slots hold live strings and the rest up to m_capacity are raw,
 * so code here constructs with placement new and destroys by hand. Additions reserve room through
 * Grow or Alloc, which end in Reallocate when the block is too small. With m_autoSort set, Add and
 * Index use the binary search of SortedIndexFor, which relies on the items staying in ascending
 * order. Strings passed by reference may live in the array itself, so they are copied before
 * anything moves.
 */
#include "zt/arraystring.h"

#include "zt/tokenizer.h"

#include <algorithm>
#include <new>
#include <utility>

namespace
{
// The position of str inside [first, first + count), or count when str is
// not one of those elements (it then survives a reallocation).
size_t OffsetIn(const ztString* first, size_t count, const ztString& str)
{
    // std::less gives a total order even for pointers into unrelated objects, where the built-in <
    // promises nothing.
    const ztString* p = &str;
    return std::less<const ztString*>()(p, first) || !std::less<const ztString*>()(p, first + count)
               ? count
               : size_t(p - first);
}
} // namespace

ztArrayString::ztArrayString(size_t count, const wchar_t** strings)
{
    // If the allocation fails the array is left empty; a constructor has no result to report it
    // with.
    if (!Alloc(count))
        return;
    for (size_t i = 0; i < count; i++)
        new (&m_items[m_count++]) ztString(strings[i]);
}

ztArrayString::ztArrayString(size_t count, const ztString* strings)
{
    if (!Alloc(count))
        return;
    for (size_t i = 0; i < count; i++)
        new (&m_items[m_count++]) ztString(strings[i]);
}

ztArrayString::ztArrayString(const ztArrayString& other) : m_autoSort(other.m_autoSort)
{
    if (!Alloc(other.m_count))
        return;
    for (size_t i = 0; i < other.m_count; i++)
        new (&m_items[m_count++]) ztString(other.m_items[i]);
}

ztArrayString::ztArrayString(ztArrayString&& other) noexcept
    : m_capacity(other.m_capacity), m_count(other.m_count), m_items(other.m_items),
      m_autoSort(other.m_autoSort)
{
    // The source must forget the block, or both destructors would free it. It stays usable as an
    // empty array.
    other.m_capacity = other.m_count = 0;
    other.m_items = nullptr;
}

ztArrayString& ztArrayString::operator=(const ztArrayString& other)
{
    if (this != &other)
    {
        // The copy is made before the swap, so if copying throws, this array keeps its contents.
        // The old strings are destroyed with the temporary.
        ztArrayString copy(other);
        swap(copy);
    }
    return *this;
}

ztArrayString& ztArrayString::operator=(ztArrayString&& other) noexcept
{
    if (this != &other)
    {
        // Once this array is empty, the swap leaves the source with no strings and no block. The
        // sort flags change places too.
        Destroy();
        swap(other);
    }
    return *this;
}

ztArrayString::~ztArrayString()
{
    Destroy();
}

void ztArrayString::swap(ztArrayString& other) noexcept
{
    std::swap(m_capacity, other.m_capacity);
    std::swap(m_count, other.m_count);
    std::swap(m_items, other.m_items);
    std::swap(m_autoSort, other.m_autoSort);
}

void ztArrayString::Destroy()
{
    Empty();
    ::operator delete(m_items);
    m_items = nullptr;
    m_capacity = 0;
}

// Moves the strings to a new block of exactly this capacity. On failure it returns false before
// touching the old block, so the array is unchanged. A capacity of 0 is refused, which also
// catches the 0 that ztArrayGrowCapacity returns on overflow.
bool ztArrayString::Reallocate(size_t capacity)
{
    ztCHECK(capacity != 0 && capacity >= m_count, false);
    ztCHECK(ztArraySizeFits(capacity, 0, sizeof(ztString)), false);
    ztString* items =
        static_cast<ztString*>(::operator new(capacity * sizeof(ztString), std::nothrow));
    ztCHECK(items, false);
    for (size_t i = 0; i < m_count; i++)
    {
        // Each old string is destroyed right after its move, because a moved-from string is still
        // a live object and the old block is released as raw memory.
        new (&items[i]) ztString(std::move(m_items[i]));
        m_items[i].~ztString();
    }
    ::operator delete(m_items);
    m_items = items;
    m_capacity = capacity;
    return true;
}

// Ensures room for n more strings, with n counted from m_count. For example, 16 of 16 slots used
// and n = 1 gives a capacity of 16 + 8 = 24.
bool ztArrayString::Grow(size_t n)
{
    if (m_capacity - m_count >= n)
        return true;
    ztCHECK(ztArraySizeFits(m_count, n, sizeof(ztString)), false);
    return Reallocate(ztArrayGrowCapacity(m_capacity, n, sizeof(ztString)));
}

// Bisects the half-open range [lo, hi). On a miss it returns the position where str keeps the
// order: for "c" in {"a", "b", "d"}, mid 1 moves lo to 2, mid 2 moves hi to 2, and the result is
// 2. Among equal strings it may return any of them.
size_t ztArrayString::SortedIndexFor(const ztString& str, bool* found) const
{
    size_t lo = 0, hi = m_count;
    while (lo < hi)
    {
        const size_t mid = lo + (hi - lo) / 2;
        const int result = str.compare(m_items[mid]);
        if (result < 0)
            hi = mid;
        else if (result > 0)
            lo = mid + 1;
        else
        {
            *found = true;
            return mid;
        }
    }
    *found = false;
    return lo;
}

size_t ztArrayString::Add(const ztString& str, size_t copies)
{
    if (m_autoSort)
    {
        bool found;
        const size_t index = SortedIndexFor(str, &found);
        // An equal string already present is no obstacle: the new copies go in front of the one
        // found.
        return Insert(str, index, copies) ? index : size_t(-1);
    }
    ztCHECK(copies != 0, size_t(-1));
    if (m_capacity - m_count < copies)
    {
        // Growing moves the strings: keep the one to add if it is ours.
        if (OffsetIn(m_items, m_count, str) != m_count)
            return Add(ztString(str), copies);
        if (!Grow(copies))
            return size_t(-1);
    }
    const size_t first = m_count;
    for (size_t i = 0; i < copies; i++)
        new (&m_items[m_count++]) ztString(str);
    return first;
}

size_t ztArrayString::Add(ztString&& str)
{
    // Sorting or growing is left to the copying overload. The text is moved into a local first, so
    // it survives even if str is an element of this array.
    if (m_autoSort || m_count == m_capacity)
    {
        const ztString kept(std::move(str));
        return Add(kept, 1);
    }
    new (&m_items[m_count]) ztString(std::move(str));
    return m_count++;
}

bool ztArrayString::Insert(const ztString& str, size_t index, size_t copies)
{
    ztCHECK(index <= m_count && copies != 0, false);
    // Both growing and shifting the tail would move an element of ours, so a copy is taken even
    // when the capacity suffices.
    if (OffsetIn(m_items, m_count, str) != m_count)
        return Insert(ztString(str), index, copies);
    if (!Grow(copies))
        return false;
    // Move the tail up from its end, so that every target slot is raw.
    for (size_t i = m_count; i-- > index;)
    {
        // With 3 strings, index 1 and 2 copies, slot 2 goes to 4 and then slot 1 to 3, leaving
        // slots 1 and 2 raw for the new strings.
        new (&m_items[i + copies]) ztString(std::move(m_items[i]));
        m_items[i].~ztString();
    }
    for (size_t i = 0; i < copies; i++)
        new (&m_items[index + i]) ztString(str);
    m_count += copies;
    return true;
}

bool ztArrayString::RemoveAt(size_t index, size_t count)
{
    // Written as a subtraction because index + count could overflow; the first test keeps m_count
    // - index from wrapping.
    ztCHECK(index < m_count && count <= m_count - index, false);
    for (size_t i = index; i < index + count; i++)
        m_items[i].~ztString();
    // Runs upwards, so each target slot is already raw, either destroyed above or vacated by an
    // earlier step.
    for (size_t i = index + count; i < m_count; i++)
    {
        new (&m_items[i - count]) ztString(std::move(m_items[i]));
        m_items[i].~ztString();
    }
    m_count -= count;
    return true;
}

bool ztArrayString::Remove(const ztString& str)
{
    // Removes one match. A string that is not in the array counts as a failed check, not as a
    // silent no-op.
    const int index = Index(str);
    ztCHECK(index != ztNOT_FOUND, false);
    return RemoveAt(size_t(index));
}

int ztArrayString::Index(const ztString& str, bool caseSensitive, bool fromEnd) const
{
    // The sorted search compares by the sort order, so caseSensitive and fromEnd play no part
    // here.
    if (m_autoSort)
    {
        bool found;
        const size_t index = SortedIndexFor(str, &found);
        return found ? int(index) : int(ztNOT_FOUND);
    }
    const auto matches = [&](const ztString& item)
    {
        // The length test is a cheap way to reject most strings before comparing text.
        return item.length() == str.length() &&
               (caseSensitive ? item.compare(str) == 0 : item.CmpNoCase(str) == 0);
    };
    if (fromEnd)
    {
        for (size_t i = m_count; i-- > 0;)
            if (matches(m_items[i]))
                return int(i);
    }
    else
    {
        for (size_t i = 0; i < m_count; i++)
            if (matches(m_items[i]))
                return int(i);
    }
    return ztNOT_FOUND;
}

// Ascending order is what m_autoSort maintains, so it is allowed on such an array; the reverse
// would break the binary search.
void ztArrayString::Sort(bool reverseOrder)
{
    if (reverseOrder)
    {
        ztCHECK_RET(!m_autoSort);
        std::sort(begin(), end(),
                  [](const ztString& a, const ztString& b) { return a.compare(b) > 0; });
    }
    else
    {
        std::sort(begin(), end(),
                  [](const ztString& a, const ztString& b) { return a.compare(b) < 0; });
    }
}

void ztArrayString::Sort(CompareFunction compare)
{
    // A custom order is refused for an auto-sorted array, since SortedIndexFor compares with
    // ztString::compare. The function must give a consistent ordering, as std::sort requires.
    ztCHECK_RET(!m_autoSort && compare);
    std::sort(begin(), end(),
              [compare](const ztString& a, const ztString& b) { return compare(a, b) < 0; });
}

void ztArrayString::Sort(CompareFunction2 compare)
{
    ztCHECK_RET(!m_autoSort && compare);
    std::sort(begin(), end(), [compare](ztString& a, ztString& b) { return compare(&a, &b) < 0; });
}

// Makes the total capacity at least n, without the extra room that Grow adds.
bool ztArrayString::Alloc(size_t n)
{
    return n <= m_capacity || Reallocate(n);
}

void ztArrayString::Shrink()
{
    if (m_count == 0)
        Destroy();
    else if (m_count < m_capacity)
        Reallocate(m_count);
}

// Extends the array with empty strings; unlike resize, it leaves a longer array as it is.
bool ztArrayString::SetCount(size_t n)
{
    if (n <= m_count)
        return true;
    if (!Alloc(n))
        return false;
    while (m_count < n)
        new (&m_items[m_count++]) ztString();
    return true;
}

bool ztArrayString::resize(size_t n, const ztString& value)
{
    if (n <= m_count)
    {
        while (m_count > n)
            m_items[--m_count].~ztString();
        return true;
    }
    // Growing would move an element of ours away, so the fill value is copied first.
    if (OffsetIn(m_items, m_count, value) != m_count)
        return resize(n, ztString(value));
    if (!Grow(n - m_count))
        return false;
    while (m_count < n)
        new (&m_items[m_count++]) ztString(value);
    return true;
}

// Destroys the strings but keeps the block for reuse; Clear also frees the block.
void ztArrayString::Empty()
{
    for (size_t i = 0; i < m_count; i++)
        m_items[i].~ztString();
    m_count = 0;
}

void ztArrayString::Clear()
{
    Destroy();
}

bool ztArrayString::operator==(const ztArrayString& other) const
{
    if (m_count != other.m_count)
        return false;
    for (size_t i = 0; i < m_count; i++)
        if (!(m_items[i] == other.m_items[i]))
            return false;
    return true;
}

ztSortedArrayString::ztSortedArrayString(const ztArrayString& other) : ztArrayString(true)
{
    // Reserves the space once; each Add then finds its sorted place, so the source may be in any
    // order.
    Alloc(other.GetCount());
    for (const ztString& str : other)
        Add(str);
}

// ----------------------------------------------------------------------------
// Join and split

ztString ztJoin(const ztArrayString& array, wchar_t sep, wchar_t escape)
{
    ztString result;
    ztCHECK(!array.IsEmpty(), result);

    // Reserve the exact length: the separators, the texts and one escape
    // before each separator inside them.
    size_t total = array.GetCount() - 1;
    for (const ztString& str : array)
    {
        size_t length = str.length();
        if (escape)
            length += size_t(std::count(str.begin(), str.end(), sep));
        // Checks for overflow before adding, by comparing against the room left under the largest
        // character count.
        ztCHECK(length <= size_t(-1) / sizeof(wchar_t) - total, ztString());
        total += length;
    }
    result.reserve(total);

    bool first = true;
    for (const ztString& str : array)
    {
        if (!first)
            result += sep;
        first = false;
        // Without an escape, separators inside the texts are written unchanged, so splitting the
        // result can give more items than were joined.
        if (!escape)
        {
            result += str;
            continue;
        }
        for (wchar_t ch : str)
        {
            if (ch == sep)
                result += escape;
            result += ch;
        }
    }
    return result;
}

ztArrayString ztSplit(const ztString& str, wchar_t sep, wchar_t escape)
{
    // Without an escape the tokenizer does the work, with the flag asking it to return empty
    // tokens too.
    if (!escape)
        return ztStringTokenize(str, ztString(sep), ztTOKEN_RET_EMPTY_ALL);

    ztArrayString result;
    ztString token;
    wchar_t previous = 0;
    for (wchar_t ch : str)
    {
        if (ch == sep)
        {
            // The escape becomes the separator. When escape and separator
            // are the same character, a separator that just ended a token
            // (leaving it empty) escapes nothing.
            if (previous == escape && !token.empty())
                token[token.length() - 1] = sep;
            else
            {
                // With ',' as separator and '\' as escape, "a\,b,c" first builds "a\", turns it
                // into "a," at the first comma, then adds "a,b" at the second and "c" at the end.
                result.Add(std::move(token));
                token = ztString();
            }
        }
        else
        {
            token += ch;
        }
        previous = ch;
    }
    // A trailing separator is followed by an empty last item, so "a," gives "a" and an empty
    // string, while empty input gives no items.
    if (!token.empty() || previous == sep)
        result.Add(std::move(token));
    return result;
}

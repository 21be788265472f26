// ztArrayString: a growable array of strings, optionally kept sorted, with
// the join and split helpers.
#ifndef ZT_ARRAYSTRING_H
#define ZT_ARRAYSTRING_H

#include "zt/defs.h"
#include "zt/array.h"
#include "zt/string.h"

class ZTDLLIMPEXP ztArrayString
{
public:
    typedef ztString value_type;
    typedef ztString* iterator;
    typedef const ztString* const_iterator;
    typedef size_t size_type;
    // Sort(): "less than" when negative.
    typedef int (*CompareFunction)(const ztString& first, const ztString& second);
    typedef int (*CompareFunction2)(ztString* first, ztString* second);

    ztArrayString() = default;
    ztArrayString(size_t count, const wchar_t** strings);
    ztArrayString(size_t count, const ztString* strings);
    ztArrayString(const ztArrayString& other);
    ztArrayString(ztArrayString&& other) noexcept;
    ztArrayString& operator=(const ztArrayString& other);
    ztArrayString& operator=(ztArrayString&& other) noexcept;
    ~ztArrayString();

    size_t GetCount() const { return m_count; }
    size_t GetCapacity() const { return m_capacity; }
    bool IsEmpty() const { return m_count == 0; }
    bool IsSorted() const { return m_autoSort; }

    ztString& Item(size_t index)
    {
        ztASSERT_MSG(index < m_count, "string array index out of bounds");
        return m_items[index];
    }
    const ztString& Item(size_t index) const
    {
        ztASSERT_MSG(index < m_count, "string array index out of bounds");
        return m_items[index];
    }
    ztString& operator[](size_t index) { return Item(index); }
    const ztString& operator[](size_t index) const { return Item(index); }
    ztString& Last() { return Item(m_count - 1); }
    const ztString& Last() const { return Item(m_count - 1); }

    // Appends (or, when auto-sorted, inserts in order) n copies; the index
    // of the first one, or size_t(-1) when the array cannot grow.
    size_t Add(const ztString& str, size_t copies = 1);
    size_t Add(ztString&& str);
    bool Insert(const ztString& str, size_t index, size_t copies = 1);
    bool RemoveAt(size_t index, size_t count = 1);
    bool Remove(const ztString& str);
    // ztNOT_FOUND when absent. An auto-sorted array searches by binary
    // search, case-sensitively, whatever the arguments say.
    int Index(const ztString& str, bool caseSensitive = true, bool fromEnd = false) const;

    void Sort(bool reverseOrder = false);
    // Custom orders would break an auto-sorted array: refused there.
    void Sort(CompareFunction compare);
    void Sort(CompareFunction2 compare);

    // Reallocates to exactly n when n exceeds the capacity.
    bool Alloc(size_t n);
    bool reserve(size_t n) { return Alloc(n); }
    void Shrink();
    // Appends empty strings up to n; never lowers the count.
    bool SetCount(size_t n);
    // Lowers the count, or appends copies of value up to n.
    bool resize(size_t n, const ztString& value = ztString());
    // Forgets the strings but keeps the storage.
    void Empty();
    void Clear();

    bool operator==(const ztArrayString& other) const;
    bool operator!=(const ztArrayString& other) const { return !(*this == other); }

    // Standard-library names.
    size_t size() const { return m_count; }
    size_t capacity() const { return m_capacity; }
    bool empty() const { return m_count == 0; }
    void clear() { Clear(); }
    void push_back(const ztString& str) { Add(str); }
    void push_back(ztString&& str) { Add(std::move(str)); }
    void pop_back() { RemoveAt(m_count - 1); }
    ztString& front() { return Item(0); }
    ztString& back() { return Last(); }
    iterator begin() { return m_items; }
    iterator end() { return m_items + m_count; }
    const_iterator begin() const { return m_items; }
    const_iterator end() const { return m_items + m_count; }

    void swap(ztArrayString& other) noexcept;

protected:
    explicit ztArrayString(bool autoSort) : m_autoSort(autoSort) {}

private:
    bool Grow(size_t n);
    bool Reallocate(size_t capacity);
    void Destroy();
    size_t SortedIndexFor(const ztString& str, bool* found) const;

    size_t m_capacity = 0;
    size_t m_count = 0;
    ztString* m_items = nullptr;
    bool m_autoSort = false;
};

// A string array that keeps itself in ascending, case-sensitive order.
class ZTDLLIMPEXP ztSortedArrayString : public ztArrayString
{
public:
    ztSortedArrayString() : ztArrayString(true) {}
    ztSortedArrayString(const ztArrayString& other);
};

// Concatenates the strings with sep between them; with an escape
// character, each sep inside a string is preceded by it.
ZTDLLIMPEXP ztString ztJoin(const ztArrayString& array, wchar_t sep, wchar_t escape);
// Splits at sep; an escaped sep (escape, then sep) stays in the token.
// An escape of 0 splits like ztStringTokenize with empty tokens everywhere.
ZTDLLIMPEXP ztArrayString ztSplit(const ztString& str, wchar_t sep, wchar_t escape);

#endif // ZT_ARRAYSTRING_H

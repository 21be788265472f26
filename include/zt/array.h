// Dynamic arrays: plain arrays of trivially copyable values, sorted arrays
// that insert through a comparison function, and object arrays whose slots
// own heap copies of their elements.
//
// Everything here is a template instantiated in the user's code (header
// only); the growth rule is the one piece of shared logic and lives in the
// library. An array grows 16, 24, 36, 54, ... (by half its capacity) up to
// 8192 slots and doubles beyond, so n appends cost amortised O(1).
#ifndef ZT_ARRAY_H
#define ZT_ARRAY_H

#include "zt/defs.h"

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <type_traits>

// Index results: -1 means "not found".
enum
{
    ztNOT_FOUND = -1
};

// The capacity an array of `capacity` slots must grow to so that `needed`
// more elements fit, or 0 when that many elements of `elementSize` bytes
// cannot be addressed. A request larger than the step is met exactly.
ZTDLLIMPEXP size_t ztArrayGrowCapacity(size_t capacity, size_t needed, size_t elementSize);

// true when count + n elements of elementSize bytes can be addressed.
inline bool ztArraySizeFits(size_t count, size_t n, size_t elementSize)
{
    const size_t limit = (size_t(-1) / 2) / elementSize;
    return count <= limit && n <= limit - count;
}

template <typename T> class ztBaseArray
{
    static_assert(std::is_trivially_copyable<T>::value,
                  "plain arrays hold values that may be moved with memcpy");

public:
    typedef T value_type;
    typedef T* iterator;
    typedef const T* const_iterator;
    typedef size_t size_type;
    // Sort(): qsort-style comparison of two elements given by address.
    typedef int (*CMPFUNC)(T* first, T* second);
    // Sorted arrays: comparison of two element values.
    typedef int (*SCMPFUNC)(T first, T second);

    ztBaseArray() = default;
    ztBaseArray(const ztBaseArray& other) { CopyFrom(other); }
    ztBaseArray(ztBaseArray&& other) noexcept { TakeFrom(other); }
    ztBaseArray& operator=(const ztBaseArray& other)
    {
        if (this != &other)
        {
            ztBaseArray copy(other);
            Swap(copy);
        }
        return *this;
    }
    ztBaseArray& operator=(ztBaseArray&& other) noexcept
    {
        if (this != &other)
        {
            Clear();
            TakeFrom(other);
        }
        return *this;
    }
    ~ztBaseArray() { std::free(m_items); }

    size_t GetCount() const { return m_count; }
    size_t GetCapacity() const { return m_capacity; }
    bool IsEmpty() const { return m_count == 0; }

    T& Item(size_t index)
    {
        ztASSERT_MSG(index < m_count, "array index out of bounds");
        return m_items[index];
    }
    const T& Item(size_t index) const
    {
        ztASSERT_MSG(index < m_count, "array index out of bounds");
        return m_items[index];
    }
    T& operator[](size_t index) { return Item(index); }
    const T& operator[](size_t index) const { return Item(index); }
    T& Last() { return Item(m_count - 1); }
    const T& Last() const { return Item(m_count - 1); }

    // Makes room for n more elements; false (array unchanged) when the
    // memory cannot be had or the size would overflow.
    bool Grow(size_t n = 1)
    {
        if (m_capacity - m_count >= n)
            return true;
        return Realloc(ztArrayGrowCapacity(m_capacity, n, sizeof(T)), n);
    }

    // Appends n copies of value.
    bool Add(T value, size_t n = 1)
    {
        if (n == 1 && m_count < m_capacity)
        {
            m_items[m_count++] = value;
            return true;
        }
        if (n == 0 || !ztArraySizeFits(m_count, n, sizeof(T)) || !Grow(n))
            return false;
        for (size_t i = 0; i < n; i++)
            m_items[m_count + i] = value;
        m_count += n;
        return true;
    }

    bool Insert(T value, size_t index, size_t n = 1)
    {
        ztCHECK(index <= m_count && n != 0, false);
        ztCHECK(ztArraySizeFits(m_count, n, sizeof(T)), false);
        if (!Grow(n))
            return false;
        std::memmove(m_items + index + n, m_items + index, (m_count - index) * sizeof(T));
        for (size_t i = 0; i < n; i++)
            m_items[index + i] = value;
        m_count += n;
        return true;
    }

    bool RemoveAt(size_t index, size_t n = 1)
    {
        ztCHECK(index < m_count && n <= m_count - index, false);
        std::memmove(m_items + index, m_items + index + n, (m_count - index - n) * sizeof(T));
        m_count -= n;
        return true;
    }

    bool Remove(T value)
    {
        const int index = Index(value);
        ztCHECK(index != ztNOT_FOUND, false);
        return RemoveAt(size_t(index));
    }

    int Index(T value, bool fromEnd = false) const
    {
        if (fromEnd)
        {
            for (size_t i = m_count; i-- > 0;)
                if (m_items[i] == value)
                    return int(i);
        }
        else
        {
            for (size_t i = 0; i < m_count; i++)
                if (m_items[i] == value)
                    return int(i);
        }
        return ztNOT_FOUND;
    }

    // Binary search for the slot of value in an array ordered by compare:
    // the slot of an equal element met on the way, else the lower bound.
    size_t IndexForInsert(T value, SCMPFUNC compare) const
    {
        size_t lo = 0, hi = m_count;
        while (lo < hi)
        {
            const size_t mid = lo + (hi - lo) / 2;
            const int result = compare(value, m_items[mid]);
            if (result < 0)
                hi = mid;
            else if (result > 0)
                lo = mid + 1;
            else
                return mid;
        }
        return lo;
    }
    // Inserts value in order; the index used, or ztNOT_FOUND on failure.
    int Add(T value, SCMPFUNC compare)
    {
        const size_t index = IndexForInsert(value, compare);
        return Insert(value, index) ? int(index) : int(ztNOT_FOUND);
    }
    int Index(T value, SCMPFUNC compare) const
    {
        const size_t index = IndexForInsert(value, compare);
        if (index < m_count && compare(value, m_items[index]) == 0)
            return int(index);
        return ztNOT_FOUND;
    }

    void Sort(CMPFUNC compare)
    {
        if (m_count > 1)
            std::qsort(m_items, m_count, sizeof(T),
                       reinterpret_cast<int (*)(const void*, const void*)>(compare));
    }

    // Raises the count to n, filling the new slots with value; never lowers
    // it. false (array unchanged) when the memory cannot be had.
    bool SetCount(size_t n, T value = T())
    {
        if (n > m_capacity && !Realloc(n, 0))
            return false;
        for (size_t i = m_count; i < n; i++)
            m_items[i] = value;
        if (n > m_count)
            m_count = n;
        return true;
    }

    void Shrink()
    {
        if (m_count == 0)
            Clear();
        else if (m_count < m_capacity)
            Realloc(m_count, 0);
    }
    // Forgets the elements but keeps the storage.
    void Empty() { m_count = 0; }
    void Clear()
    {
        std::free(m_items);
        m_items = nullptr;
        m_capacity = m_count = 0;
    }

    void Swap(ztBaseArray& other) noexcept
    {
        std::swap(m_capacity, other.m_capacity);
        std::swap(m_count, other.m_count);
        std::swap(m_items, other.m_items);
    }

    // Range forms.
    template <typename It> bool assign(It first, It last)
    {
        Empty();
        return insert(end(), first, last);
    }
    template <typename It> bool insert(iterator pos, It first, It last)
    {
        const size_t index = size_t(pos - begin());
        ztCHECK(index <= m_count, false);
        const size_t n = size_t(std::distance(first, last));
        if (n == 0)
            return true;
        ztCHECK(ztArraySizeFits(m_count, n, sizeof(T)), false);
        if (!Grow(n))
            return false;
        std::memmove(m_items + index + n, m_items + index, (m_count - index) * sizeof(T));
        for (size_t i = 0; first != last; ++first, ++i)
            m_items[index + i] = *first;
        m_count += n;
        return true;
    }

    // Standard-library names, so the arrays work with algorithms and
    // range-for.
    size_t size() const { return m_count; }
    size_t capacity() const { return m_capacity; }
    bool empty() const { return m_count == 0; }
    void clear() { Clear(); }
    void push_back(T value) { Add(value); }
    void pop_back() { RemoveAt(m_count - 1); }
    bool reserve(size_t n) { return n <= m_capacity || Realloc(n, 0); }
    T& front() { return Item(0); }
    T& back() { return Last(); }
    iterator begin() { return m_items; }
    iterator end() { return m_items + m_count; }
    const_iterator begin() const { return m_items; }
    const_iterator end() const { return m_items + m_count; }
    T* data() { return m_items; }
    const T* data() const { return m_items; }

    bool operator==(const ztBaseArray& other) const
    {
        return m_count == other.m_count &&
               (m_count == 0 || std::memcmp(m_items, other.m_items, m_count * sizeof(T)) == 0);
    }
    bool operator!=(const ztBaseArray& other) const { return !(*this == other); }

private:
    // Reallocates to exactly newCapacity (0 means the size overflowed) so
    // that at least `room` more elements fit; the array is unchanged on
    // failure.
    bool Realloc(size_t newCapacity, size_t room)
    {
        if (newCapacity == 0 || newCapacity < m_count || newCapacity - m_count < room ||
            !ztArraySizeFits(newCapacity, 0, sizeof(T)))
            return false;
        T* items = static_cast<T*>(std::realloc(m_items, newCapacity * sizeof(T)));
        if (!items)
            return false;
        m_items = items;
        m_capacity = newCapacity;
        return true;
    }
    void CopyFrom(const ztBaseArray& other)
    {
        if (other.m_count && Realloc(other.m_count, 0))
        {
            std::memcpy(m_items, other.m_items, other.m_count * sizeof(T));
            m_count = other.m_count;
        }
    }
    void TakeFrom(ztBaseArray& other)
    {
        m_capacity = other.m_capacity;
        m_count = other.m_count;
        m_items = other.m_items;
        other.m_capacity = other.m_count = 0;
        other.m_items = nullptr;
    }

    size_t m_capacity = 0;
    size_t m_count = 0;
    T* m_items = nullptr;
};

typedef ztBaseArray<char> ztBaseArrayChar;
typedef ztBaseArray<short> ztBaseArrayShort;
typedef ztBaseArray<int> ztBaseArrayInt;
typedef ztBaseArray<long> ztBaseArrayLong;
typedef ztBaseArray<size_t> ztBaseArraySizeT;
typedef ztBaseArray<double> ztBaseArrayDouble;
typedef ztBaseArray<void*> ztBaseArrayPtrVoid;

// A typed array: any pointer or plain value type, e.g. ztArray<ztWindow*>.
template <typename T> class ztArray : public ztBaseArray<T>
{
public:
    using ztBaseArray<T>::ztBaseArray;
};

typedef ztArray<char> ztArrayChar;
typedef ztArray<short> ztArrayShort;
typedef ztArray<int> ztArrayInt;
typedef ztArray<long> ztArrayLong;
typedef ztArray<size_t> ztArraySizeT;
typedef ztArray<double> ztArrayDouble;
typedef ztArray<void*> ztArrayPtrVoid;

// An array kept in the order of its comparison function.
template <typename T> class ztSortedArray : private ztBaseArray<T>
{
    typedef ztBaseArray<T> Base;

public:
    typedef typename Base::SCMPFUNC SCMPFUNC;
    typedef typename Base::const_iterator const_iterator;

    explicit ztSortedArray(SCMPFUNC compare) : m_compare(compare) {}

    using Base::begin;
    using Base::Clear;
    using Base::Empty;
    using Base::empty;
    using Base::end;
    using Base::GetCapacity;
    using Base::GetCount;
    using Base::IsEmpty;
    using Base::Shrink;
    using Base::size;

    const T& Item(size_t index) const { return Base::Item(index); }
    const T& operator[](size_t index) const { return Base::Item(index); }
    const T& Last() const { return Base::Last(); }

    // The index the value went to, or ztNOT_FOUND on failure.
    int Add(T value) { return Base::Add(value, m_compare); }
    int Index(T value) const { return Base::Index(value, m_compare); }
    size_t IndexForInsert(T value) const { return Base::IndexForInsert(value, m_compare); }
    bool RemoveAt(size_t index, size_t n = 1) { return Base::RemoveAt(index, n); }
    bool Remove(T value)
    {
        const int index = Index(value);
        return index != ztNOT_FOUND && Base::RemoveAt(size_t(index));
    }

private:
    SCMPFUNC m_compare;
};

// An array whose slots own heap copies of their elements. Declare one per
// element type with ztDECLARE_OBJARRAY.
template <typename T> class ztObjArray
{
public:
    typedef int (*CMPFUNC)(T** first, T** second);

    ztObjArray() = default;
    ztObjArray(const ztObjArray& other) { CopyFrom(other); }
    ztObjArray& operator=(const ztObjArray& other)
    {
        if (this != &other)
        {
            Clear();
            CopyFrom(other);
        }
        return *this;
    }
    ~ztObjArray() { Clear(); }

    size_t GetCount() const { return m_slots.GetCount(); }
    bool IsEmpty() const { return m_slots.IsEmpty(); }
    size_t size() const { return m_slots.GetCount(); }

    T& Item(size_t index) const { return *m_slots.Item(index); }
    T& operator[](size_t index) const { return Item(index); }
    T& Last() const { return *m_slots.Last(); }

    // Appends n copies of item.
    bool Add(const T& item, size_t n = 1)
    {
        if (n == 0 || !m_slots.Grow(n))
            return false;
        for (size_t i = 0; i < n; i++)
            m_slots.Add(new T(item));
        return true;
    }
    // Takes ownership of an object allocated with new.
    bool Add(T* item)
    {
        ztCHECK(item, false);
        return m_slots.Add(item);
    }
    bool Insert(const T& item, size_t index, size_t n = 1)
    {
        ztCHECK(index <= GetCount() && n != 0, false);
        if (!m_slots.Insert(nullptr, index, n))
            return false;
        for (size_t i = 0; i < n; i++)
            m_slots[index + i] = new T(item);
        return true;
    }
    bool Insert(T* item, size_t index)
    {
        ztCHECK(item, false);
        return m_slots.Insert(item, index);
    }

    // Deletes the n objects and removes their slots; refused (nothing
    // deleted) unless the whole range lies inside the array.
    bool RemoveAt(size_t index, size_t n = 1)
    {
        ztCHECK(index < GetCount() && n <= GetCount() - index, false);
        for (size_t i = 0; i < n; i++)
            delete m_slots[index + i];
        return m_slots.RemoveAt(index, n);
    }
    // Removes the slot without deleting its object, which the caller now
    // owns; null for a bad index.
    T* Detach(size_t index)
    {
        ztCHECK(index < GetCount(), nullptr);
        T* item = m_slots[index];
        m_slots.RemoveAt(index);
        return item;
    }

    // Objects are found by address, not by content.
    int Index(const T& item, bool fromEnd = false) const
    {
        return m_slots.Index(const_cast<T*>(&item), fromEnd);
    }

    void Sort(CMPFUNC compare)
    {
        m_slots.Sort(reinterpret_cast<typename ztBaseArray<T*>::CMPFUNC>(compare));
    }

    void Empty()
    {
        for (T* item : m_slots)
            delete item;
        m_slots.Empty();
    }
    void Clear()
    {
        Empty();
        m_slots.Clear();
    }
    void Shrink() { m_slots.Shrink(); }

private:
    void CopyFrom(const ztObjArray& other)
    {
        if (!m_slots.Grow(other.GetCount()))
            return;
        for (const T* item : other.m_slots)
            m_slots.Add(new T(*item));
    }

    ztBaseArray<T*> m_slots;
};

// Declares `name`, an owning array of `T` (for example ztArrayParams).
#define ztDECLARE_OBJARRAY(T, name)                                                                \
    class name : public ztObjArray<T>                                                              \
    {                                                                                              \
    public:                                                                                        \
        using ztObjArray<T>::ztObjArray;                                                           \
    }

#endif // ZT_ARRAY_H

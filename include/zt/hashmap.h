// Hash maps and sets with prime-sized bucket arrays: each bucket is a
// null-terminated singly linked list, a new key goes to the head of its
// bucket, and the table grows to the next prime once it is 85% full.
//
// The containers are templates instantiated in the user's code; the prime
// table and the node-moving helpers are shared and live in the library.
#ifndef ZT_HASHMAP_H
#define ZT_HASHMAP_H

#include "zt/defs.h"
#include "zt/string.h"

#include <cstring>
#include <cwchar>
#include <iterator>
#include <new>
#include <type_traits>
#include <utility>

struct _ztHashTable_NodeBase
{
    _ztHashTable_NodeBase* m_next = nullptr;
};

class ZTDLLIMPEXP _ztHashTableBase2
{
public:
    typedef void (*NodeDtor)(_ztHashTable_NodeBase* node);
    typedef size_t (*BucketFromNode)(const _ztHashTableBase2* table, _ztHashTable_NodeBase* node);
    typedef _ztHashTable_NodeBase* (*ProcessNode)(_ztHashTable_NodeBase* node);

    enum
    {
        ms_primesCount = 31
    };
    static const size_t ms_primes[ms_primesCount];

    // The first prime of the table greater than n, or 0 when there is none.
    static size_t GetNextPrime(size_t n);
    // The last prime of the table smaller than n, or 1 when there is none.
    static size_t GetPreviousPrime(size_t n);

    // Passes every node of srcTable, bucket by bucket, through proc (which
    // returns the node itself to move it, or a new copy) and pushes the
    // result at the head of its bucket in dstTable.
    static void CopyHashTable(_ztHashTable_NodeBase** srcTable, size_t srcBuckets,
                              _ztHashTableBase2* dst, _ztHashTable_NodeBase** dstTable,
                              BucketFromNode bucketOf, ProcessNode proc);
    // Destroys every node of the table and empties every bucket.
    static void DeleteNodes(size_t buckets, _ztHashTable_NodeBase** table, NodeDtor dtor);

    // A zero-filled bucket array, or null when it cannot be had.
    static _ztHashTable_NodeBase** AllocTable(size_t buckets);
    static void FreeTable(_ztHashTable_NodeBase** table);

    static _ztHashTable_NodeBase* DummyProcessNode(_ztHashTable_NodeBase* node) { return node; }
};

// Hash and equality functions.

struct ZTDLLIMPEXP ztStringHash
{
    // Bob Jenkins' one-at-a-time hash. Wide characters count as unsigned
    // 16-bit values, narrow ones are sign-extended.
    static unsigned long stringHash(const wchar_t* text, size_t length);
    static unsigned long stringHash(const char* text, size_t length);
    static unsigned long stringHash(const wchar_t* text)
    {
        return stringHash(text, std::wcslen(text));
    }
    static unsigned long stringHash(const char* text)
    {
        return stringHash(text, std::strlen(text));
    }

    size_t operator()(const wchar_t* text) const { return stringHash(text); }
    size_t operator()(const char* text) const { return stringHash(text); }
    template <typename S>
    auto operator()(const S& text) const -> decltype(size_t(text.length()), size_t())
    {
        return stringHash(text.wc_str(), text.length());
    }
};

struct ztStringEqual
{
    bool operator()(const wchar_t* a, const wchar_t* b) const { return std::wcscmp(a, b) == 0; }
    bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) == 0; }
    // Length first: most unequal keys differ in length.
    template <typename S>
    auto operator()(const S& a, const S& b) const -> decltype(a.length() == b.length(), bool())
    {
        return a.length() == b.length() && a == b;
    }
};

struct ztIntegerHash
{
    template <typename T, typename = typename std::enable_if<std::is_integral<T>::value ||
                                                             std::is_enum<T>::value>::type>
    size_t operator()(T value) const
    {
        return size_t(value);
    }
};

struct ztIntegerEqual
{
    template <typename T> bool operator()(T a, T b) const { return a == b; }
};

struct ztPointerHash
{
    size_t operator()(const void* p) const { return reinterpret_cast<size_t>(p); }
};

struct ztPointerEqual
{
    bool operator()(const void* a, const void* b) const { return a == b; }
};

// The hash and equality used when a declaration does not name them.
template <typename K, typename = void> struct ztHashTraits
{
    typedef ztStringHash hasher;
    typedef ztStringEqual key_equal;
};
template <typename K>
struct ztHashTraits<
    K, typename std::enable_if<std::is_integral<K>::value || std::is_enum<K>::value>::type>
{
    typedef ztIntegerHash hasher;
    typedef ztIntegerEqual key_equal;
};
template <typename K> struct ztHashTraits<K*, void>
{
    typedef ztPointerHash hasher;
    typedef ztPointerEqual key_equal;
};

struct ztHashSelectKey
{
    template <typename K> const K& operator()(const K& key) const { return key; }
    template <typename K, typename V> const K& operator()(const std::pair<const K, V>& v) const
    {
        return v.first;
    }
};

// The shared machinery of maps and sets: Value is what a node holds, Key
// what it is looked up by.
template <typename Value, typename Key, typename Hash, typename Equal>
class ztHashTableImpl : protected _ztHashTableBase2
{
protected:
    struct Node : _ztHashTable_NodeBase
    {
        template <typename... Args>
        explicit Node(Args&&... args) : m_value(std::forward<Args>(args)...)
        {
        }
        Node* Next() const { return static_cast<Node*>(m_next); }
        Value m_value;
    };

    template <typename V, typename Table> class Iterator
    {
    public:
        typedef std::forward_iterator_tag iterator_category;
        typedef V value_type;
        typedef std::ptrdiff_t difference_type;
        typedef V* pointer;
        typedef V& reference;

        Iterator() = default;
        Iterator(Node* node, Table* table, size_t bucket)
            : m_node(node), m_table(table), m_bucket(bucket)
        {
        }
        template <typename V2, typename T2>
        Iterator(const Iterator<V2, T2>& other)
            : m_node(other.m_node), m_table(other.m_table), m_bucket(other.m_bucket)
        {
        }

        V& operator*() const { return m_node->m_value; }
        V* operator->() const { return &m_node->m_value; }
        Iterator& operator++()
        {
            m_node = m_table->NextNode(m_node, m_bucket);
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator old = *this;
            ++*this;
            return old;
        }
        bool operator==(const Iterator& other) const { return m_node == other.m_node; }
        bool operator!=(const Iterator& other) const { return m_node != other.m_node; }

        Node* m_node = nullptr;
        Table* m_table = nullptr;
        size_t m_bucket = 0;
    };

public:
    typedef Key key_type;
    typedef Value value_type;
    typedef Hash hasher;
    typedef Equal key_equal;
    typedef size_t size_type;
    typedef Iterator<Value, ztHashTableImpl> iterator;
    typedef Iterator<const Value, const ztHashTableImpl> const_iterator;

    enum
    {
        DEFAULT_HINT = 100
    };

    explicit ztHashTableImpl(size_t hint = DEFAULT_HINT, const Hash& hash = Hash(),
                             const Equal& equal = Equal())
        : m_hasher(hash), m_equals(equal)
    {
        m_tableBuckets = GetNextPrime(hint);
        if (m_tableBuckets == 0)
            m_tableBuckets = ms_primes[ms_primesCount - 1];
        m_table = AllocTableOrThrow(m_tableBuckets);
    }
    ztHashTableImpl(const ztHashTableImpl& other)
        : m_tableBuckets(other.m_tableBuckets), m_hasher(other.m_hasher), m_equals(other.m_equals)
    {
        m_table = AllocTableOrThrow(m_tableBuckets);
        CopyHashTable(other.m_table, other.m_tableBuckets, this, m_table, BucketOf, CopyNode);
        m_items = other.m_items;
    }
    ztHashTableImpl& operator=(const ztHashTableImpl& other)
    {
        if (this != &other)
        {
            ztHashTableImpl copy(other);
            swap(copy);
        }
        return *this;
    }
    ~ztHashTableImpl()
    {
        clear();
        FreeTable(m_table);
    }

    void swap(ztHashTableImpl& other) noexcept
    {
        std::swap(m_tableBuckets, other.m_tableBuckets);
        std::swap(m_items, other.m_items);
        std::swap(m_table, other.m_table);
        std::swap(m_hasher, other.m_hasher);
        std::swap(m_equals, other.m_equals);
    }

    size_t size() const { return m_items; }
    bool empty() const { return m_items == 0; }
    size_t bucket_count() const { return m_tableBuckets; }
    hasher hash_funct() const { return m_hasher; }
    key_equal key_eq() const { return m_equals; }

    iterator begin() { return MakeIterator<iterator>(this); }
    iterator end() { return iterator(); }
    const_iterator begin() const { return MakeIterator<const_iterator>(this); }
    const_iterator end() const { return const_iterator(); }

    iterator find(const Key& key)
    {
        const size_t bucket = BucketOfKey(key);
        return iterator(FindInBucket(key, bucket), this, bucket);
    }
    const_iterator find(const Key& key) const
    {
        const size_t bucket = BucketOfKey(key);
        return const_iterator(FindInBucket(key, bucket), this, bucket);
    }
    size_t count(const Key& key) const { return FindInBucket(key, BucketOfKey(key)) ? 1 : 0; }

    // Inserts value unless its key is present; the iterator points at the
    // element with that key either way.
    std::pair<iterator, bool> insert(const Value& value)
    {
        const Key& key = ztHashSelectKey()(value);
        size_t bucket = BucketOfKey(key);
        if (Node* node = FindInBucket(key, bucket))
            return std::make_pair(iterator(node, this, bucket), false);
        Node* node = new Node(value);
        return std::make_pair(iterator(node, this, LinkNew(node, bucket)), true);
    }

    size_t erase(const Key& key)
    {
        const size_t bucket = BucketOfKey(key);
        _ztHashTable_NodeBase** link = &m_table[bucket];
        for (Node* node = static_cast<Node*>(*link); node; node = static_cast<Node*>(*link))
        {
            if (m_equals(ztHashSelectKey()(node->m_value), key))
            {
                *link = node->m_next;
                delete node;
                m_items--;
                return 1;
            }
            link = &node->m_next;
        }
        return 0;
    }
    // Erases the element at it and returns the one after it, so that a
    // loop can erase as it walks: `it = map.erase(it)` (or erase(it++)).
    iterator erase(const_iterator it)
    {
        ztCHECK(it.m_node, end());
        iterator next(it.m_node, this, it.m_bucket);
        ++next;
        _ztHashTable_NodeBase** link = &m_table[it.m_bucket];
        while (*link && *link != it.m_node)
            link = &(*link)->m_next;
        ztCHECK(*link, end());
        *link = it.m_node->m_next;
        delete it.m_node;
        m_items--;
        return next;
    }
    iterator erase(iterator it) { return erase(const_iterator(it)); }

    // Deletes every element; the number of buckets stays.
    void clear()
    {
        DeleteNodes(m_tableBuckets, m_table, DeleteNode);
        m_items = 0;
    }

protected:
    template <typename It, typename Table> static It MakeIterator(Table* table)
    {
        for (size_t bucket = 0; bucket < table->m_tableBuckets; bucket++)
            if (table->m_table[bucket])
                return It(static_cast<Node*>(table->m_table[bucket]), table, bucket);
        return It();
    }

    Node* NextNode(Node* node, size_t& bucket) const
    {
        if (node->m_next)
            return node->Next();
        while (++bucket < m_tableBuckets)
            if (m_table[bucket])
                return static_cast<Node*>(m_table[bucket]);
        bucket = 0;
        return nullptr;
    }

    size_t BucketOfKey(const Key& key) const { return size_t(m_hasher(key)) % m_tableBuckets; }

    Node* FindInBucket(const Key& key, size_t bucket) const
    {
        for (Node* node = static_cast<Node*>(m_table[bucket]); node; node = node->Next())
            if (m_equals(ztHashSelectKey()(node->m_value), key))
                return node;
        return nullptr;
    }

    // Links a new node at the head of its bucket and grows the table when
    // the load reaches 0.85; returns the bucket the node ends up in.
    size_t LinkNew(Node* node, size_t bucket)
    {
        node->m_next = m_table[bucket];
        m_table[bucket] = node;
        m_items++;
        if (m_items * 20 >= m_tableBuckets * 17 && GrowTable())
            bucket = BucketOfKey(ztHashSelectKey()(node->m_value));
        return bucket;
    }

    bool GrowTable()
    {
        const size_t buckets = GetNextPrime(m_tableBuckets);
        if (buckets == 0)
            return false;
        _ztHashTable_NodeBase** table = AllocTable(buckets);
        if (!table)
            return false; // a fuller table still works, only slower
        _ztHashTable_NodeBase** old = m_table;
        const size_t oldBuckets = m_tableBuckets;
        m_table = table;
        m_tableBuckets = buckets;
        CopyHashTable(old, oldBuckets, this, m_table, BucketOf, DummyProcessNode);
        FreeTable(old);
        return true;
    }

    static _ztHashTable_NodeBase** AllocTableOrThrow(size_t buckets)
    {
        // Fails like any standard container when memory runs out.
        return new _ztHashTable_NodeBase*[buckets]();
    }
    static size_t BucketOf(const _ztHashTableBase2* table, _ztHashTable_NodeBase* node)
    {
        const ztHashTableImpl* self = static_cast<const ztHashTableImpl*>(table);
        return self->BucketOfKey(ztHashSelectKey()(static_cast<Node*>(node)->m_value));
    }
    static _ztHashTable_NodeBase* CopyNode(_ztHashTable_NodeBase* node)
    {
        return new Node(static_cast<Node*>(node)->m_value);
    }
    static void DeleteNode(_ztHashTable_NodeBase* node) { delete static_cast<Node*>(node); }

    size_t m_tableBuckets = 0;
    size_t m_items = 0;
    _ztHashTable_NodeBase** m_table = nullptr;
    Hash m_hasher;
    Equal m_equals;
};

template <typename K, typename V, typename Hash = typename ztHashTraits<K>::hasher,
          typename Equal = typename ztHashTraits<K>::key_equal>
class ztHashMap : public ztHashTableImpl<std::pair<const K, V>, K, Hash, Equal>
{
    typedef ztHashTableImpl<std::pair<const K, V>, K, Hash, Equal> Base;

public:
    typedef V mapped_type;
    using Base::Base;

    V& operator[](const K& key)
    {
        const size_t bucket = this->BucketOfKey(key);
        if (typename Base::Node* node = this->FindInBucket(key, bucket))
            return node->m_value.second;
        typename Base::Node* node = new typename Base::Node(key, V());
        this->LinkNew(node, bucket);
        return node->m_value.second;
    }
};

template <typename K, typename Hash = typename ztHashTraits<K>::hasher,
          typename Equal = typename ztHashTraits<K>::key_equal>
class ztHashSet : public ztHashTableImpl<K, K, Hash, Equal>
{
    typedef ztHashTableImpl<K, K, Hash, Equal> Base;

public:
    using Base::Base;
};

// Declares a named map or set type; the hint sets the initial number of
// buckets (the next prime above it).
#define ztDECLARE_HASH_MAP(KEY_T, VALUE_T, HASH_T, KEY_EQ_T, CLASSNAME)                            \
    class CLASSNAME : public ztHashMap<KEY_T, VALUE_T, HASH_T, KEY_EQ_T>                           \
    {                                                                                              \
    public:                                                                                        \
        using ztHashMap<KEY_T, VALUE_T, HASH_T, KEY_EQ_T>::ztHashMap;                              \
    }
#define ztDECLARE_HASH_SET(KEY_T, HASH_T, KEY_EQ_T, CLASSNAME)                                     \
    class CLASSNAME : public ztHashSet<KEY_T, HASH_T, KEY_EQ_T>                                    \
    {                                                                                              \
    public:                                                                                        \
        using ztHashSet<KEY_T, HASH_T, KEY_EQ_T>::ztHashSet;                                       \
    }

typedef ztHashMap<long, long> ztLongToLongHashMap;
typedef ztHashMap<void*, void*> ztPointerToPointerHashMap;
typedef ztHashMap<ztString, ztString> ztStringToStringHashMap;
typedef ztHashMap<ztString, long> ztStringToNumHashMap;
typedef ztHashSet<ztString> ztStringHashSet;

#endif // ZT_HASHMAP_H

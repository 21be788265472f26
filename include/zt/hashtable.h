// The keyed hash table: entries are found by a hash the caller computes
// (the integer key itself, or MakeKey of a string key). Each bucket is a
// circular singly linked list whose slot points at its last node, so a
// bucket is searched in insertion order.
#ifndef ZT_HASHTABLE_H
#define ZT_HASHTABLE_H

#include "zt/defs.h"
#include "zt/list.h"
#include "zt/object.h"

class ztHashTableBase;

class ZTDLLIMPEXP ztHashTableBase_Node
{
public:
    ztHashTableBase_Node(long key, void* value, ztHashTableBase* table);
    ztHashTableBase_Node(const wchar_t* key, size_t length, void* value, ztHashTableBase* table);
    // A node still in its table is removed from it (and destroyed) first.
    ~ztHashTableBase_Node();
    ztHashTableBase_Node(const ztHashTableBase_Node&) = delete;
    ztHashTableBase_Node& operator=(const ztHashTableBase_Node&) = delete;

    long GetKeyInteger() const { return m_keyString ? 0 : m_key.number; }
    const wchar_t* GetKeyString() const { return m_keyString ? m_key.text.chars : nullptr; }
    size_t GetKeyStringLength() const { return m_keyString ? m_key.text.length : 0; }
    void* GetData() const { return m_value; }
    void SetData(void* value) { m_value = value; }
    ztHashTableBase* GetTable() const { return m_hashPtr; }

private:
    friend class ztHashTableBase;
    friend class ztHashTable;
    void FreeKey();

    ztHashTableBase_Node* m_next = nullptr;
    union
    {
        long number;
        struct
        {
            wchar_t* chars; // owned copy
            size_t length;
        } text;
    } m_key;
    void* m_value;
    ztHashTableBase* m_hashPtr;
    bool m_keyString; // the node frees its own key, even once detached
};

class ZTDLLIMPEXP ztHashTableBase : public ztObject
{
    ztDECLARE_ABSTRACT_CLASS(ztHashTableBase);

public:
    typedef ztHashTableBase_Node Node;

    ztHashTableBase();
    virtual ~ztHashTableBase();
    ztHashTableBase(const ztHashTableBase&) = delete;
    ztHashTableBase& operator=(const ztHashTableBase&) = delete;

    // Allocates `size` empty buckets (after destroying any table it had).
    bool Create(ztKeyType keyType = ztKEY_INTEGER, size_t size = 1000);
    // Destroys every node; the buckets stay.
    void Clear();
    // Clear(), then frees the buckets.
    void Destroy();

    size_t GetSize() const { return m_size; }
    size_t GetCount() const { return m_count; }
    ztKeyType GetKeyType() const { return m_keyType; }
    // Whether destroying a node also deletes its value (DoDeleteContents).
    void DeleteContents(bool flag) { m_deleteContents = flag; }
    bool GetDeleteContents() const { return m_deleteContents; }

    // The sum of the text's UTF-16 code units, as a signed 32-bit value.
    static long MakeKey(const wchar_t* text, size_t length);
    static long MakeKey(const wchar_t* text);
    template <typename S> static auto MakeKey(const S& text) -> decltype(text.length(), long())
    {
        return MakeKey(text.wc_str(), text.length());
    }

protected:
    // Equal keys may coexist; DoGet finds the earliest.
    void DoPut(long key, long hash, void* value);
    void DoPut(const wchar_t* key, size_t length, long hash, void* value);
    void* DoGet(long key, long hash) const;
    void* DoGet(const wchar_t* key, size_t length, long hash) const;
    // Unlinks and frees the node and returns its value, which it never
    // deletes; null when absent.
    void* DoDelete(long key, long hash);
    void* DoDelete(const wchar_t* key, size_t length, long hash);
    template <typename S, typename = decltype(static_cast<const S*>(nullptr)->wc_str())>
    void DoPut(const S& key, long hash, void* value)
    {
        DoPut(key.wc_str(), key.length(), hash, value);
    }
    template <typename S, typename = decltype(static_cast<const S*>(nullptr)->wc_str())>
    void* DoGet(const S& key, long hash) const
    {
        return DoGet(key.wc_str(), key.length(), hash);
    }
    template <typename S, typename = decltype(static_cast<const S*>(nullptr)->wc_str())>
    void* DoDelete(const S& key, long hash)
    {
        return DoDelete(key.wc_str(), key.length(), hash);
    }

    virtual void DoDeleteContents(Node* node);

    size_t GetBucketCount() const { return m_size; }
    Node* GetBucketLast(size_t bucket) const { return m_table[bucket]; }
    static Node* GetNodeNext(const Node* node) { return node->m_next; }

private:
    friend class ztHashTableBase_Node;
    size_t BucketOf(long hash) const { return size_t(unsigned(hash)) % m_size; }
    void Link(Node* node, long hash);
    Node* FindNode(long key, long hash, Node** previous) const;
    Node* FindNode(const wchar_t* key, size_t length, long hash, Node** previous) const;
    void Unlink(Node* node, Node* previous, size_t bucket);
    void DestroyNode(Node* node);
    void RemoveNode(Node* node);

    size_t m_size = 0;
    size_t m_count = 0;
    Node** m_table = nullptr;
    ztKeyType m_keyType = ztKEY_NONE;
    bool m_deleteContents = false;
};

// The keyed hash table of objects, with a cursor over its entries.
class ZTDLLIMPEXP ztHashTable : public ztHashTableBase
{
    ztDECLARE_DYNAMIC_CLASS(ztHashTable);

public:
    explicit ztHashTable(ztKeyType keyType = ztKEY_INTEGER, size_t size = 1000);
    ~ztHashTable() override;

    void Put(long key, ztObject* value) { DoPut(key, key, value); }
    void Put(long key, long hash, ztObject* value) { DoPut(key, hash, value); }
    void Put(const wchar_t* key, ztObject* value);
    ztObject* Get(long key) const { return static_cast<ztObject*>(DoGet(key, key)); }
    ztObject* Get(long key, long hash) const { return static_cast<ztObject*>(DoGet(key, hash)); }
    ztObject* Get(const wchar_t* key) const;
    ztObject* Delete(long key) { return static_cast<ztObject*>(DoDelete(key, key)); }
    ztObject* Delete(long key, long hash) { return static_cast<ztObject*>(DoDelete(key, hash)); }
    ztObject* Delete(const wchar_t* key);
    template <typename S, typename = decltype(static_cast<const S*>(nullptr)->wc_str())>
    void Put(const S& key, ztObject* value)
    {
        DoPut(key.wc_str(), key.length(), MakeKey(key), value);
    }
    template <typename S, typename = decltype(static_cast<const S*>(nullptr)->wc_str())>
    ztObject* Get(const S& key) const
    {
        return static_cast<ztObject*>(DoGet(key.wc_str(), key.length(), MakeKey(key)));
    }
    template <typename S, typename = decltype(static_cast<const S*>(nullptr)->wc_str())>
    ztObject* Delete(const S& key)
    {
        return static_cast<ztObject*>(DoDelete(key.wc_str(), key.length(), MakeKey(key)));
    }

    // Iteration: BeginFind() resets the cursor; each Next() returns the
    // following node, null at the end (which resets the cursor). The node
    // just returned may be deleted before the next call: the cursor has
    // already moved past it.
    void BeginFind();
    Node* Next();

protected:
    void DoDeleteContents(Node* node) override;

private:
    Node* Successor(Node* node, size_t& bucket) const;

    // The node the next call returns (null: start from the first bucket,
    // or, once started, the end) and its bucket.
    Node* m_curr = nullptr;
    size_t m_currBucket = 0;
    bool m_started = false;
};

#endif // ZT_HASHTABLE_H

#include "zt/hashtable.h"

#include <cwchar>
#include <new>

ztIMPLEMENT_ABSTRACT_CLASS(ztHashTableBase, ztObject)
ztIMPLEMENT_DYNAMIC_CLASS(ztHashTable, ztHashTableBase)

// ----------------------------------------------------------------------------
// ztHashTableBase_Node

ztHashTableBase_Node::ztHashTableBase_Node(long key, void* value, ztHashTableBase* table)
    : m_value(value), m_hashPtr(table), m_keyString(false)
{
    m_key.number = key;
}

ztHashTableBase_Node::ztHashTableBase_Node(const wchar_t* key, size_t length, void* value,
                                           ztHashTableBase* table)
    : m_value(value), m_hashPtr(table), m_keyString(true)
{
    // The node owns a copy, so the caller's buffer may go away. The stored length lets comparisons
    // work without searching for the terminator.
    m_key.text.chars = new wchar_t[length + 1];
    std::wmemcpy(m_key.text.chars, key, length);
    m_key.text.chars[length] = L'\0';
    m_key.text.length = length;
}

ztHashTableBase_Node::~ztHashTableBase_Node()
{
    // Still set only when the node is deleted from outside the table. RemoveNode then unlinks it
    // and may delete its contents.
    if (m_hashPtr)
        m_hashPtr->RemoveNode(this);
    FreeKey();
}

void ztHashTableBase_Node::FreeKey()
{
    // Resetting the flag makes a second call harmless, which is needed because DestroyNode and the
    // destructor both come here.
    if (m_keyString)
    {
        delete[] m_key.text.chars;
        m_keyString = false;
        m_key.number = 0;
    }
}

// ----------------------------------------------------------------------------
// ztHashTableBase

ztHashTableBase::ztHashTableBase() = default;

ztHashTableBase::~ztHashTableBase()
{
    // By now a derived DoDeleteContents is out of reach, so a class that overrides it must call
    // Clear in its own destructor.
    Destroy();
}

bool ztHashTableBase::Create(ztKeyType keyType, size_t size)
{
    // Old entries go even if the new request is then refused. After a failure m_size stays 0, so
    // DoPut stores nothing.
    Destroy();
    ztCHECK(size > 0 && size <= size_t(-1) / 2 / sizeof(Node*), false);
    m_table = new (std::nothrow) Node*[size]();
    ztCHECK(m_table, false);
    m_size = size;
    m_keyType = keyType;
    return true;
}

void ztHashTableBase::DestroyNode(Node* node)
{
    // Detach first, or the node's destructor would call RemoveNode again. The node itself is not
    // freed here: Clear does that, and under RemoveNode its destructor is already running.
    node->m_hashPtr = nullptr;
    node->FreeKey();
    if (m_deleteContents)
        DoDeleteContents(node);
}

void ztHashTableBase::Clear()
{
    for (size_t i = 0; i < m_size; i++)
    {
        Node* last = m_table[i];
        if (!last)
            continue;
        Node* node = last->m_next;
        // The bucket is emptied before its nodes are destroyed, so the table no longer leads to
        // them.
        m_table[i] = nullptr;
        for (;;)
        {
            Node* next = node->m_next;
            DestroyNode(node);
            delete node;
            // A ring has no null end, so the walk stops by identity. The next pointer read from
            // the last node refers to the first, already freed, and must not be followed.
            if (node == last)
                break;
            node = next;
        }
    }
    m_count = 0;
}

void ztHashTableBase::Destroy()
{
    Clear();
    delete[] m_table;
    m_table = nullptr;
    m_size = 0;
}

long ztHashTableBase::MakeKey(const wchar_t* text, size_t length)
{
    // A plain sum ignores order: "ab" and "ba" both give 97 + 98 = 195. Such collisions only
    // lengthen the search, since FindNode compares the text itself.
    uint32_t sum = 0; // wraps like the signed 32-bit sum, without overflow
    for (size_t i = 0; i < length; i++)
        sum += uint16_t(text[i]);
    return long(int32_t(sum));
}

long ztHashTableBase::MakeKey(const wchar_t* text)
{
    return text ? MakeKey(text, std::wcslen(text)) : 0;
}

void ztHashTableBase::Link(Node* node, long hash)
{
    const size_t bucket = BucketOf(hash);
    Node* last = m_table[bucket];
    if (last)
    {
        // With ring A, B and last B, adding C sets C's next to A and B's next to C; C then becomes
        // the last node. Equal keys are not looked for, so a duplicate is kept and the older one
        // is found first.
        node->m_next = last->m_next;
        last->m_next = node;
    }
    else
    {
        node->m_next = node;
    }
    m_table[bucket] = node;
    m_count++;
}

void ztHashTableBase::DoPut(long key, long hash, void* value)
{
    ztCHECK_RET(m_size && m_keyType == ztKEY_INTEGER);
    Link(new Node(key, value, this), hash);
}

void ztHashTableBase::DoPut(const wchar_t* key, size_t length, long hash, void* value)
{
    ztCHECK_RET(m_size && m_keyType == ztKEY_STRING && key);
    Link(new Node(key, length, value, this), hash);
}

ztHashTableBase::Node* ztHashTableBase::FindNode(long key, long hash, Node** previous) const
{
    ztCHECK(m_size && m_keyType == ztKEY_INTEGER, nullptr);
    Node* last = m_table[BucketOf(hash)];
    if (!last)
        return nullptr;
    // The search starts at the first node, whose predecessor in the ring is the last. Unlink needs
    // that predecessor; it is written only on success.
    Node* prev = last;
    Node* node = last->m_next;
    do
    {
        if (node->m_key.number == key)
        {
            *previous = prev;
            return node;
        }
        prev = node;
        node = node->m_next;
    } while (prev != last);
    return nullptr;
}

ztHashTableBase::Node* ztHashTableBase::FindNode(const wchar_t* key, size_t length, long hash,
                                                 Node** previous) const
{
    ztCHECK(m_size && m_keyType == ztKEY_STRING && key, nullptr);
    Node* last = m_table[BucketOf(hash)];
    if (!last)
        return nullptr;
    Node* prev = last;
    Node* node = last->m_next;
    do
    {
        // Comparing lengths first keeps wmemcmp within both buffers.
        if (node->m_key.text.length == length &&
            std::wmemcmp(node->m_key.text.chars, key, length) == 0)
        {
            *previous = prev;
            return node;
        }
        prev = node;
        node = node->m_next;
    } while (prev != last);
    return nullptr;
}

void* ztHashTableBase::DoGet(long key, long hash) const
{
    Node* previous;
    Node* node = FindNode(key, hash, &previous);
    // Null means either no such key or a stored null value.
    return node ? node->m_value : nullptr;
}

void* ztHashTableBase::DoGet(const wchar_t* key, size_t length, long hash) const
{
    Node* previous;
    Node* node = FindNode(key, length, hash, &previous);
    return node ? node->m_value : nullptr;
}

void ztHashTableBase::Unlink(Node* node, Node* previous, size_t bucket)
{
    // A node that is its own predecessor is alone in the ring. Otherwise, if the last node goes,
    // its predecessor becomes the last.
    if (node == previous) // the bucket's only node
        m_table[bucket] = nullptr;
    else
    {
        previous->m_next = node->m_next;
        if (m_table[bucket] == node)
            m_table[bucket] = previous;
    }
    node->m_next = nullptr;
    m_count--;
}

void* ztHashTableBase::DoDelete(long key, long hash)
{
    Node* previous;
    Node* node = FindNode(key, hash, &previous);
    ztCHECK(node, nullptr);
    Unlink(node, previous, BucketOf(hash));
    // The value goes back to the caller and is not deleted, even when m_deleteContents is set.
    void* value = node->m_value;
    node->m_hashPtr = nullptr;
    delete node;
    return value;
}

void* ztHashTableBase::DoDelete(const wchar_t* key, size_t length, long hash)
{
    Node* previous;
    Node* node = FindNode(key, length, hash, &previous);
    ztCHECK(node, nullptr);
    Unlink(node, previous, BucketOf(hash));
    void* value = node->m_value;
    // Already unlinked, so the destructor must not search for the node again.
    node->m_hashPtr = nullptr;
    delete node;
    return value;
}

// Called from the node's destructor. It may scan the whole table, so deleting by key is cheaper. A
// node that is not found is ignored.
void ztHashTableBase::RemoveNode(Node* node)
{
    // The node does not know its bucket: find it through its neighbour.
    for (size_t bucket = 0; bucket < m_size; bucket++)
    {
        Node* last = m_table[bucket];
        if (!last)
            continue;
        Node* prev = last;
        do
        {
            if (prev->m_next == node)
            {
                Unlink(node, prev, bucket);
                DestroyNode(node);
                return;
            }
            prev = prev->m_next;
        } while (prev != last);
    }
}

void ztHashTableBase::DoDeleteContents(Node* node)
{
    ztUnusedVar(node);
}

// ----------------------------------------------------------------------------
// ztHashTable

ztHashTable::ztHashTable(ztKeyType keyType, size_t size)
{
    Create(keyType, size);
}

ztHashTable::~ztHashTable()
{
    // Clear here, while DoDeleteContents still reaches this class.
    Clear();
}

void ztHashTable::Put(const wchar_t* key, ztObject* value)
{
    ztCHECK_RET(key);
    // Measured once, so the hash and the stored key cover the same characters.
    const size_t length = std::wcslen(key);
    DoPut(key, length, MakeKey(key, length), value);
}

ztObject* ztHashTable::Get(const wchar_t* key) const
{
    ztCHECK(key, nullptr);
    const size_t length = std::wcslen(key);
    return static_cast<ztObject*>(DoGet(key, length, MakeKey(key, length)));
}

ztObject* ztHashTable::Delete(const wchar_t* key)
{
    ztCHECK(key, nullptr);
    const size_t length = std::wcslen(key);
    return static_cast<ztObject*>(DoDelete(key, length, MakeKey(key, length)));
}

void ztHashTable::BeginFind()
{
    m_curr = nullptr;
    m_currBucket = 0;
    m_started = false;
}

ztHashTable::Node* ztHashTable::Successor(Node* node, size_t& bucket) const
{
    // Within a bucket: its last node's next wraps round to its first.
    if (node && node != GetBucketLast(bucket))
        return GetNodeNext(node);
    // Reached at the start of a walk or after a bucket's last node. The caller's bucket changes
    // only when a further node is found.
    for (size_t b = node ? bucket + 1 : 0; b < GetBucketCount(); b++)
    {
        if (Node* last = GetBucketLast(b))
        {
            bucket = b;
            return GetNodeNext(last);
        }
    }
    return nullptr;
}

ztHashTable::Node* ztHashTable::Next()
{
    if (!m_started)
    {
        m_started = true;
        m_currBucket = 0;
        m_curr = Successor(nullptr, m_currBucket);
    }
    Node* result = m_curr;
    if (!result)
    {
        // The end is reported once and the walk rewinds, so the following call starts again from
        // the first node.
        BeginFind();
        return nullptr;
    }
    // Stepping ahead before returning lets the caller delete the returned node without breaking
    // the walk.
    m_curr = Successor(result, m_currBucket);
    return result;
}

void ztHashTable::DoDeleteContents(Node* node)
{
    delete static_cast<ztObject*>(node->GetData());
}

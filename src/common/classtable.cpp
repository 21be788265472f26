/*
 * Maps class names to ztClassInfo pointers through hashed buckets, each a circular singly linked
 * list. A bucket stores its last node, whose next is the first, so one pointer gives both ends.
 * Lookup and removal walk a ring from first to last, while a cursor kept in the table enumerates
 * all the nodes across buckets.
 */
#include "private/classtable.h"

#include <cwchar>

ztClassTable::ztClassTable() : m_buckets(), m_count(0), m_cursorNode(nullptr), m_cursorBucket(0) {}

ztClassTable::~ztClassTable()
{
    for (ztClassTableNode* last : m_buckets)
    {
        if (!last)
            continue;
        ztClassTableNode* node = last->next;
        for (;;)
        {
            // Read before the delete, as is the end test, since neither may touch the freed node.
            ztClassTableNode* next = node->next;
            const bool wasLast = node == last;
            delete node;
            if (wasLast)
                break;
            node = next;
        }
    }
}

// The key is the sum of the UTF-16 code units. It is summed unsigned so that
// a long name cannot overflow into a negative bucket index.
size_t ztClassTable::BucketOf(const wchar_t* name, size_t* length)
{
    // Order does not count in a sum: "ab" and "ba" both give 97 + 98 = 195 and share a bucket, so
    // Get must still compare the text.
    size_t sum = 0;
    size_t n = 0;
    for (; name[n]; n++)
        sum += static_cast<unsigned short>(name[n]);
    if (length)
        *length = n;
    return sum % BUCKET_COUNT;
}

// Appends without looking for duplicates, so Get finds the earliest entry of a name. The node
// keeps the name pointer itself, and that string must outlive the entry.
void ztClassTable::Put(const wchar_t* name, ztClassInfo* info)
{
    size_t length = 0;
    const size_t bucket = BucketOf(name, &length);
    ztClassTableNode* node = new ztClassTableNode{name, length, info, nullptr};
    ztClassTableNode*& last = m_buckets[bucket];
    if (last)
    {
        node->next = last->next;
        last->next = node;
    }
    else
    {
        node->next = node;
    }
    last = node;
    m_count++;
}

ztClassInfo* ztClassTable::Get(const wchar_t* name) const
{
    size_t length = 0;
    const ztClassTableNode* last = m_buckets[BucketOf(name, &length)];
    if (!last)
        return nullptr;
    const ztClassTableNode* node = last->next;
    for (;;)
    {
        // Comparing lengths first also keeps wmemcmp from reading past the shorter name.
        if (node->nameLength == length && std::wmemcmp(node->name, name, length) == 0)
            return node->info;
        if (node == last)
            return nullptr;
        node = node->next;
    }
}

bool ztClassTable::Remove(const wchar_t* name, const ztClassInfo* info)
{
    const size_t bucket = BucketOf(name, nullptr);
    ztClassTableNode* last = m_buckets[bucket];
    if (!last)
        return false;
    ztClassTableNode* prev = last;
    ztClassTableNode* node = last->next;
    for (;;)
    {
        // The name only selects the bucket; the entry is identified by its info pointer, so equal
        // names stay distinct.
        if (node->info == info)
        {
            // The walk starts with prev at the last node, so node equals prev only in a ring of
            // one.
            if (node == prev)
                m_buckets[bucket] = nullptr;
            else
            {
                prev->next = node->next;
                if (node == last)
                    m_buckets[bucket] = prev;
            }
            // Keeps the cursor from pointing to freed memory. The bucket index stays, so the next
            // AdvanceCursor begins at the first node of that bucket.
            if (m_cursorNode == node)
                m_cursorNode = nullptr;
            delete node;
            m_count--;
            return true;
        }
        if (node == last)
            return false;
        prev = node;
        node = node->next;
    }
}

void ztClassTable::ResetCursor()
{
    m_cursorNode = nullptr;
    m_cursorBucket = 0;
}

const ztClassTableNode* ztClassTable::AdvanceCursor()
{
    size_t bucket = m_cursorBucket;
    if (m_cursorNode)
    {
        // Past the last node, next would lead back to the first, so the search moves on to the
        // next bucket instead.
        if (m_cursorNode != m_buckets[bucket])
            return m_cursorNode = m_cursorNode->next;
        bucket++;
    }
    for (; bucket < BUCKET_COUNT; bucket++)
    {
        if (m_buckets[bucket])
        {
            m_cursorBucket = bucket;
            return m_cursorNode = m_buckets[bucket]->next;
        }
    }
    // Leaves the cursor at the end: further calls return null until ResetCursor.
    m_cursorBucket = BUCKET_COUNT;
    return m_cursorNode = nullptr;
}

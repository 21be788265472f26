// The by-name table of class records: a chained hash table with a fixed
// number of buckets, each a circular list whose slot points at its last
// node, so lookups and iteration meet entries in insertion order.
#ifndef ZT_PRIVATE_CLASSTABLE_H
#define ZT_PRIVATE_CLASSTABLE_H

#include <cstddef>

class ztClassInfo;

struct ztClassTableNode
{
    const wchar_t* name;
    size_t nameLength;
    ztClassInfo* info;
    ztClassTableNode* next;
};

class ztClassTable
{
public:
    static constexpr size_t BUCKET_COUNT = 1000;

    ztClassTable();
    ~ztClassTable();

    ztClassTable(const ztClassTable&) = delete;
    ztClassTable& operator=(const ztClassTable&) = delete;

    // A duplicate name is appended behind the first one of that name.
    void Put(const wchar_t* name, ztClassInfo* info);
    // The first record of that name (exact, case-sensitive), or null.
    ztClassInfo* Get(const wchar_t* name) const;
    // Removes the node that holds this very record, whatever its name's
    // other entries: a duplicate must not leave a dangling record behind.
    bool Remove(const wchar_t* name, const ztClassInfo* info);
    size_t GetCount() const { return m_count; }

    // The single iteration cursor shared by every iterator.
    void ResetCursor();
    const ztClassTableNode* AdvanceCursor();

    static size_t BucketOf(const wchar_t* name, size_t* length);

private:
    ztClassTableNode* m_buckets[BUCKET_COUNT];
    size_t m_count;
    const ztClassTableNode* m_cursorNode;
    size_t m_cursorBucket;
};

#endif // ZT_PRIVATE_CLASSTABLE_H

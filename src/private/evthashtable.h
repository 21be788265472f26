// The buckets of ztEventHashTable, shared by the code that builds the table
// and the dispatch code that searches it.
#ifndef ZT_PRIVATE_EVTHASHTABLE_H
#define ZT_PRIVATE_EVTHASHTABLE_H

#include "zt/evthandler.h"

#include <vector>

// One bucket: a single event type and its entries in search order.
struct ztEventHashTable::EventTypeTable
{
    ztEventType eventType;
    std::vector<const ztEventTableEntry*> eventEntryTable;
};

// Bucket counts stay far below 2^32, and a 32-bit division is several times
// cheaper than a 64-bit one on the dispatch path.
inline size_t ztBucketOf(ztEventType type, size_t size)
{
    return (unsigned)type % (unsigned)size;
}

#endif // ZT_PRIVATE_EVTHASHTABLE_H

/*
 * The type-independent half of a chained hash table: it chooses bucket counts, moves or copies
 * chains, frees them and hashes strings. Callbacks supply what depends on the node type: finding a
 * bucket, producing the node to link and destroying one. Chains are singly linked and end in null.
 */
#include "zt/hashmap.h"

#include <new>

// Must stay in ascending order: both searches below return the first match they meet.
const size_t _ztHashTableBase2::ms_primes[ms_primesCount] = {
    7,         13,        29,        53,        97,         193,        389,       769,
    1543,      3079,      6151,      12289,     24593,      49157,      98317,     196613,
    393241,    786433,    1572869,   3145739,   6291469,    12582917,   25165843,  50331653,
    100663319, 201326611, 402653189, 805306457, 1610612741, 3221225473, 4294967291};

// Strictly greater, so 53 gives 97. Returns 0 when n is at or beyond the last entry.
size_t _ztHashTableBase2::GetNextPrime(size_t n)
{
    for (size_t prime : ms_primes)
        if (prime > n)
            return prime;
    return 0;
}

// Strictly smaller, so 53 gives 29. The fallback of 1 is still a usable bucket count.
size_t _ztHashTableBase2::GetPreviousPrime(size_t n)
{
    for (size_t i = ms_primesCount; i-- > 0;)
        if (ms_primes[i] < n)
            return ms_primes[i];
    return 1;
}

void _ztHashTableBase2::CopyHashTable(_ztHashTable_NodeBase** srcTable, size_t srcBuckets,
                                      _ztHashTableBase2* dst, _ztHashTable_NodeBase** dstTable,
                                      BucketFromNode bucketOf, ProcessNode proc)
{
    for (size_t i = 0; i < srcBuckets; i++)
    {
        // Read the next link first: moving a node rewrites it.
        for (_ztHashTable_NodeBase* node = srcTable[i]; node;)
        {
            _ztHashTable_NodeBase* next = node->m_next;
            _ztHashTable_NodeBase* copy = proc(node);
            // The bucket is computed against dst, whose size may differ from the source's. Pushing
            // at the head reverses the order of nodes that share a bucket, and srcTable's own
            // heads are left as they were.
            const size_t bucket = bucketOf(dst, copy);
            copy->m_next = dstTable[bucket];
            dstTable[bucket] = copy;
            node = next;
        }
    }
}

void _ztHashTableBase2::DeleteNodes(size_t buckets, _ztHashTable_NodeBase** table, NodeDtor dtor)
{
    for (size_t i = 0; i < buckets; i++)
    {
        for (_ztHashTable_NodeBase* node = table[i]; node;)
        {
            _ztHashTable_NodeBase* next = node->m_next;
            dtor(node);
            node = next;
        }
        table[i] = nullptr;
    }
}

_ztHashTable_NodeBase** _ztHashTableBase2::AllocTable(size_t buckets)
{
    // The bound keeps the byte count from overflowing. Zero buckets, an excessive count and failed
    // allocation all return null; the trailing () makes every chain start empty.
    if (buckets == 0 || buckets > size_t(-1) / 2 / sizeof(_ztHashTable_NodeBase*))
        return nullptr;
    return new (std::nothrow) _ztHashTable_NodeBase*[buckets]();
}

void _ztHashTableBase2::FreeTable(_ztHashTable_NodeBase** table)
{
    delete[] table;
}

namespace
{
template <typename Unit> unsigned long OneAtATime(const Unit* text, size_t length)
{
    uint32_t hash = 0;
    for (size_t i = 0; i < length; i++)
    {
        // Unit's signedness matters: byte 0xE9 read as signed char adds 0xFFFFFFE9, not 0xE9. Sums
        // wrap at 32 bits even where unsigned long is wider.
        hash += uint32_t(text[i]);
        hash += hash << 10; // hash *= 1025
        hash ^= hash >> 6;
    }
    hash += hash << 3; // hash *= 9
    hash ^= hash >> 11;
    hash += hash << 15; // hash *= 32769
    return hash;
}
} // namespace

unsigned long ztStringHash::stringHash(const wchar_t* text, size_t length)
{
    // wchar_t is unsigned 16-bit here, so each unit widens without sign.
    return OneAtATime(reinterpret_cast<const uint16_t*>(text), length);
}

unsigned long ztStringHash::stringHash(const char* text, size_t length)
{
    // Narrow characters are sign-extended, whatever char's signedness.
    return OneAtATime(reinterpret_cast<const signed char*>(text), length);
}

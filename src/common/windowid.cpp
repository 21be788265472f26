// The pool of automatic window identifiers: one count byte per identifier,
// so that acquiring and releasing is constant time; only identifiers
// referenced more than 253 times keep their count in a map.
#include "zt/windowid.h"

#include "zt/log.h"

#include <memory>
#include <unordered_map>

namespace
{
constexpr int kAutoCount = ztID_AUTO_HIGHEST - ztID_AUTO_LOWEST + 1;

// Values of a count byte.
constexpr unsigned char kFree = 0;
constexpr unsigned char kMaxInline = 253;
constexpr unsigned char kInOverflow = 254;
// Handed out by ReserveId but not referenced yet.
constexpr unsigned char kReserved = 255;

struct IdPool
{
    int next = ztID_AUTO_LOWEST;
    unsigned char counts[kAutoCount] = {};
    std::unique_ptr<std::unordered_map<int, int>> overflow;

    int& OverflowEntry(int index)
    {
        if (!overflow)
        {
            overflow.reset(new std::unordered_map<int, int>);
            overflow->max_load_factor(0.85f);
            overflow->rehash(101);
        }
        return (*overflow)[index];
    }

    // A reserved identifier yields 255, which ReserveId reads as taken, since it looks for 0.
    int CountOf(int index) const
    {
        const unsigned char byte = counts[index];
        if (byte != kInOverflow)
            return byte;
        auto it = overflow->find(index);
        return it == overflow->end() ? 0 : it->second;
    }
};

IdPool& Pool()
{
    // Built on first use, so identifiers used during static initialization find it ready.
    static IdPool pool;
    return pool;
}

bool IsAutomatic(int id)
{
    return id >= ztID_AUTO_LOWEST && id <= ztID_AUTO_HIGHEST;
}

void Acquire(int id)
{
    if (!IsAutomatic(id))
        return;
    IdPool& pool = Pool();
    const int index = id - ztID_AUTO_LOWEST;
    unsigned char& byte = pool.counts[index];
    switch (byte)
    {
    case kFree:
        // Never reserved: not counted, so a later ReserveId may hand it out.
        break;
    case kReserved:
        // The first reference replaces the reservation, so the last release frees the identifier.
        byte = 1;
        break;
    case kMaxInline:
        // The 254th reference doesn't fit below the marker values: the map takes over the count
        // and the byte becomes kInOverflow.
        pool.OverflowEntry(index) = kMaxInline + 1;
        byte = kInOverflow;
        break;
    case kInOverflow:
        ++pool.OverflowEntry(index);
        break;
    default:
        ++byte;
        break;
    }
}

void Release(int id)
{
    if (!IsAutomatic(id))
        return;
    IdPool& pool = Pool();
    const int index = id - ztID_AUTO_LOWEST;
    unsigned char& byte = pool.counts[index];
    switch (byte)
    {
    case kFree:
        break;
    case kReserved:
        byte = kFree;
        break;
    case kInOverflow:
    {
        auto it = pool.overflow->find(index);
        // The count stays in the map even when it falls back to 253 or lower. Only at 0 does the
        // entry go and the byte become free.
        if (it == pool.overflow->end() || --it->second > 0)
            break;
        pool.overflow->erase(it);
        byte = kFree;
        if (pool.overflow->empty())
            pool.overflow.reset();
        break;
    }
    default:
        // From 1 this gives 0, which is kFree.
        --byte;
        break;
    }
}
} // namespace

// Returns the first of count consecutive identifiers, or ztID_NONE if count is out of range or no
// free run is long enough.
ztWindowID ztIdManager::ReserveId(int count)
{
    if (count <= 0 || count > kAutoCount)
        return ztID_NONE;
    IdPool& pool = Pool();

    // The fast path hands out blocks in increasing order until the range
    // is used up once; only then are freed identifiers reused.
    if (pool.next + count <= ztID_AUTO_HIGHEST + 1)
    {
        const int first = pool.next;
        for (int i = 0; i < count; ++i)
        {
            unsigned char& byte = pool.counts[first + i - ztID_AUTO_LOWEST];
            if (byte == kFree)
                byte = kReserved;
        }
        pool.next += count;
        return first;
    }

    int run = 0;
    for (int j = 0; j < kAutoCount; ++j)
    {
        // The length of the free stretch ending at j. With count 3 and indices 5 to 7 free after a
        // taken 4, it reaches 3 at j = 7, and firstIndex is 5.
        run = pool.CountOf(j) == 0 ? run + 1 : 0;
        if (run != count)
            continue;
        // The block may reach past next; moving next behind it keeps the fast path from handing it
        // out again.
        if (j + ztID_AUTO_LOWEST >= pool.next)
            pool.next = j + ztID_AUTO_LOWEST + 1;
        const int firstIndex = j - count + 1;
        for (int i = firstIndex; i <= j; ++i)
            pool.counts[i] = kReserved;
        return firstIndex + ztID_AUTO_LOWEST;
    }

    ztLogError(L"Out of window IDs.  Recommend shutting down application.");
    return ztID_NONE;
}

void ztIdManager::UnreserveId(ztWindowID id, int count)
{
    IdPool& pool = Pool();
    for (int i = 0; i < count; ++i)
    {
        const int one = id + i;
        if (!IsAutomatic(one))
            continue;
        unsigned char& byte = pool.counts[one - ztID_AUTO_LOWEST];
        // Identifiers already referenced keep their count and are freed by their last Release.
        if (byte == kReserved)
            byte = kFree;
    }
}

void ztWindowIDRef::Assign(ztWindowID id)
{
    // Without this test, releasing a sole reference would free the identifier, and Acquire doesn't
    // count a free one.
    if (id == m_id)
        return;
    Release(m_id);
    m_id = id;
    Acquire(m_id);
}

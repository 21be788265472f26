// The pool behind ztStringAllocator.
//
// Blocks up to MaxPooled bytes are kept in free lists by size class (16-byte
// steps) and carved from 64 KB chunks; a freed block goes back to its list
// and chunks stay with the process. Larger blocks use malloc. Like all
// library state the pool belongs to the main thread and takes no lock.
#include "zt/string.h"

#include <cstdlib>

namespace
{
const size_t Granularity = 16;
const size_t MaxPooled = 512;
const size_t ClassCount = MaxPooled / Granularity;
const size_t ChunkSize = 64 * 1024;

struct FreeBlock
{
    FreeBlock* next;
};

struct Pool
{
    FreeBlock* lists[ClassCount] = {};
    char* chunk = nullptr;
    size_t chunkLeft = 0;
};

Pool& ThePool()
{
    // Never destroyed: text may be freed by static destructors of any module.
    static Pool* pool = new Pool;
    return *pool;
}

size_t ClassOf(size_t bytes)
{
    return (bytes + Granularity - 1) / Granularity - 1;
}
} // namespace

void* ztStringAllocate(size_t bytes)
{
    if (bytes == 0)
        bytes = 1;
    if (bytes > MaxPooled)
        return std::malloc(bytes);
    Pool& pool = ThePool();
    const size_t cls = ClassOf(bytes);
    if (FreeBlock* block = pool.lists[cls])
    {
        pool.lists[cls] = block->next;
        return block;
    }
    const size_t blockSize = (cls + 1) * Granularity;
    if (pool.chunkLeft < blockSize)
    {
        // The rest of the old chunk is too small for this class; hand it to
        // the smaller classes' lists rather than lose it.
        while (pool.chunkLeft >= Granularity)
        {
            const size_t restClass = ClassOf(pool.chunkLeft + 1) - 1;
            const size_t restSize = (restClass + 1) * Granularity;
            FreeBlock* rest = reinterpret_cast<FreeBlock*>(pool.chunk);
            rest->next = pool.lists[restClass];
            pool.lists[restClass] = rest;
            pool.chunk += restSize;
            pool.chunkLeft -= restSize;
        }
        char* chunk = static_cast<char*>(std::malloc(ChunkSize));
        if (!chunk)
            return nullptr;
        pool.chunk = chunk;
        pool.chunkLeft = ChunkSize;
    }
    void* p = pool.chunk;
    pool.chunk += blockSize;
    pool.chunkLeft -= blockSize;
    return p;
}

void ztStringDeallocate(void* p, size_t bytes)
{
    if (!p)
        return;
    if (bytes == 0)
        bytes = 1;
    if (bytes > MaxPooled)
    {
        std::free(p);
        return;
    }
    Pool& pool = ThePool();
    const size_t cls = ClassOf(bytes);
    FreeBlock* block = static_cast<FreeBlock*>(p);
    block->next = pool.lists[cls];
    pool.lists[cls] = block;
}

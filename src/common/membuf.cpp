// ztMemoryBuffer.
#include "zt/membuf.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

ztMemoryBuffer::ztMemoryBuffer(size_t size) : m_data(nullptr), m_size(0), m_len(0)
{
    if (size)
        SetBufSize(size);
}

// Only the used bytes are copied, so the copy's capacity can differ from the source's.
ztMemoryBuffer::ztMemoryBuffer(const ztMemoryBuffer& other) : m_data(nullptr), m_size(0), m_len(0)
{
    AppendData(other.m_data, other.m_len);
}

ztMemoryBuffer& ztMemoryBuffer::operator=(const ztMemoryBuffer& other)
{
    if (this != &other)
    {
        m_len = 0;
        AppendData(other.m_data, other.m_len);
    }
    return *this;
}

ztMemoryBuffer::~ztMemoryBuffer()
{
    std::free(m_data);
}

// Only ever grows. When realloc fails the old block, its capacity and its contents stay as they
// were.
bool ztMemoryBuffer::SetBufSize(size_t size)
{
    if (size <= m_size)
        return true;
    void* grown = std::realloc(m_data, size);
    if (!grown)
        return false;
    m_data = grown;
    m_size = size;
    return true;
}

// Completes a direct write through GetWriteBuf or GetAppendBuf, neither of which changes the used
// length.
void ztMemoryBuffer::SetDataLen(size_t len)
{
    ztCHECK_RET(len <= m_size);
    m_len = len;
}

bool ztMemoryBuffer::AppendData(const void* data, size_t len)
{
    if (!len)
        return true;
    if (len > SIZE_MAX - m_len)
        return false;
    const size_t needed = m_len + len;
    if (needed > m_size)
    {
        // At least doubling keeps repeated small appends from reallocating each time: 10 bytes
        // into an empty buffer give 64, and one byte more than a full 64 gives 128.
        size_t size = std::max<size_t>(needed, 64);
        if (m_size <= SIZE_MAX / 2)
            size = std::max(size, m_size * 2);
        if (!SetBufSize(size))
            return false;
    }
    std::memmove(static_cast<char*>(m_data) + m_len, data, len);
    m_len = needed;
    return true;
}

void* ztMemoryBuffer::GetWriteBuf(size_t sizeNeeded)
{
    return SetBufSize(sizeNeeded) ? m_data : nullptr;
}

// Grows to exactly the size needed, without AppendData's doubling. The pointer is lost as soon as
// the block is reallocated.
void* ztMemoryBuffer::GetAppendBuf(size_t sizeNeeded)
{
    if (sizeNeeded > SIZE_MAX - m_len || !SetBufSize(m_len + sizeNeeded))
        return nullptr;
    return static_cast<char*>(m_data) + m_len;
}

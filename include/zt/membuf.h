// ztMemoryBuffer: a growable block of bytes with a length of valid data.
// Copies share nothing: each buffer owns its block.
#ifndef ZT_MEMBUF_H
#define ZT_MEMBUF_H

#include "zt/defs.h"

#include <cstddef>

class ZTDLLIMPEXP ztMemoryBuffer
{
public:
    explicit ztMemoryBuffer(size_t size = 0);
    ztMemoryBuffer(const ztMemoryBuffer& other);
    ztMemoryBuffer& operator=(const ztMemoryBuffer& other);
    ~ztMemoryBuffer();

    void* GetData() const { return m_data; }
    size_t GetDataLen() const { return m_len; }
    size_t GetBufSize() const { return m_size; }
    bool IsEmpty() const { return m_len == 0; }

    // Makes room for at least `size` bytes; false when it cannot be had.
    bool SetBufSize(size_t size);
    // Sets the valid length; it cannot pass the block size.
    void SetDataLen(size_t len);
    void Clear() { m_len = 0; }
    // Appends bytes, growing the block geometrically; false (and nothing
    // appended) when memory cannot be had.
    bool AppendData(const void* data, size_t len);
    bool AppendByte(char c) { return AppendData(&c, 1); }

    // Direct access for a writer that fills the block itself.
    void* GetWriteBuf(size_t sizeNeeded);
    void UngetWriteBuf(size_t sizeUsed) { SetDataLen(sizeUsed); }
    void* GetAppendBuf(size_t sizeNeeded);
    void UngetAppendBuf(size_t sizeUsed) { SetDataLen(m_len + sizeUsed); }

    operator const char*() const { return static_cast<const char*>(m_data); }

private:
    void* m_data;
    size_t m_size;
    size_t m_len;
};

#endif // ZT_MEMBUF_H

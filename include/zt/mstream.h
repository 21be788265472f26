// Memory streams: reading a block of bytes in place, and writing into a
// block that grows.
#ifndef ZT_MSTREAM_H
#define ZT_MSTREAM_H

#include "zt/stream.h"

class ztMemoryOutputStream;

class ZTDLLIMPEXP ztMemoryInputStream : public ztInputStream
{
public:
    // Reads the caller's bytes in place; they must outlive the stream.
    ztMemoryInputStream(const void* data, size_t length);
    // Copies the whole contents of the output stream.
    explicit ztMemoryInputStream(const ztMemoryOutputStream& stream);
    // Reads `length` bytes (or the source's length) into a block of its own.
    explicit ztMemoryInputStream(ztInputStream& stream, ztFileOffset length = ztInvalidOffset);
    ~ztMemoryInputStream() override;

    ztFileOffset GetLength() const override { return ztFileOffset(m_length); }
    bool IsSeekable() const override { return true; }
    char Peek() override;
    bool CanRead() const override;

    ztStreamBuffer* GetInputStreamBuffer() const { return m_i_streambuf; }

protected:
    size_t OnSysRead(void* buffer, size_t size) override;
    ztFileOffset OnSysSeek(ztFileOffset pos, ztSeekMode mode) override;
    ztFileOffset OnSysTell() const override;

private:
    void InitFromStream(ztInputStream& stream, ztFileOffset length);

    ztStreamBuffer* m_i_streambuf;
    size_t m_length;

    ztDECLARE_ABSTRACT_CLASS(ztMemoryInputStream);
    ztDECLARE_NO_COPY_CLASS(ztMemoryInputStream);
};

class ZTDLLIMPEXP ztMemoryOutputStream : public ztOutputStream
{
public:
    // Writes into the caller's block of `length` bytes, or into a block of
    // its own for null. The caller's block is never freed or moved: when
    // the data outgrows it, it is copied into a block the stream owns.
    explicit ztMemoryOutputStream(void* data = nullptr, size_t length = 0);
    ~ztMemoryOutputStream() override;

    // Copies at most GetSize() bytes out; returns the number copied.
    size_t CopyTo(void* buffer, size_t length) const;

    ztFileOffset GetLength() const override { return ztFileOffset(m_o_streambuf->GetLastAccess()); }
    bool IsSeekable() const override { return true; }

    ztStreamBuffer* GetOutputStreamBuffer() const { return m_o_streambuf; }

protected:
    size_t OnSysWrite(const void* buffer, size_t size) override;
    ztFileOffset OnSysSeek(ztFileOffset pos, ztSeekMode mode) override;
    ztFileOffset OnSysTell() const override;

private:
    ztStreamBuffer* m_o_streambuf;

    ztDECLARE_DYNAMIC_CLASS(ztMemoryOutputStream);
    ztDECLARE_NO_COPY_CLASS(ztMemoryOutputStream);
};

#endif // ZT_MSTREAM_H

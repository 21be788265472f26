// Byte streams: the input and output bases with their error states, counts,
// positions and push-back, the stream buffer shared by buffered and memory
// streams, and the counting, filter, buffered and wrapper streams.
#ifndef ZT_STREAM_H
#define ZT_STREAM_H

#include "zt/defs.h"
#include "zt/fileoffset.h"
#include "zt/object.h"
#include "zt/string.h"

#include <cstddef>
#include <cstdint>

enum ztStreamError
{
    ztSTREAM_NO_ERROR = 0,
    ztSTREAM_EOF = 1,
    ztSTREAM_WRITE_ERROR = 2,
    ztSTREAM_READ_ERROR = 3
};

enum ztStreamProtocolType
{
    ztSTREAM_PROTOCOL = 0,
    ztSTREAM_MIMETYPE = 1,
    ztSTREAM_ENCODING = 2,
    ztSTREAM_FILEEXT = 3
};

// The result of GetC when no byte was read.
constexpr int ztEOF = -1;

class ztInputStream;
class ztOutputStream;
class ztStreamBuffer;

class ZTDLLIMPEXP ztStreamBase : public ztObject
{
public:
    ztStreamBase() : m_lastcount(0), m_lasterror(ztSTREAM_NO_ERROR) {}
    ~ztStreamBase() override;

    ztStreamError GetLastError() const { return m_lasterror; }
    void Reset(ztStreamError error = ztSTREAM_NO_ERROR) { m_lasterror = error; }

    virtual bool IsOk() const { return GetLastError() == ztSTREAM_NO_ERROR; }
    bool operator!() const { return !IsOk(); }

    virtual size_t GetSize() const;
    virtual ztFileOffset GetLength() const { return ztInvalidOffset; }
    virtual bool IsSeekable() const { return false; }

protected:
    virtual ztFileOffset OnSysSeek(ztFileOffset pos, ztSeekMode mode);
    virtual ztFileOffset OnSysTell() const { return ztInvalidOffset; }

    size_t m_lastcount;
    ztStreamError m_lasterror;

    friend class ztStreamBuffer;

    ztDECLARE_ABSTRACT_CLASS(ztStreamBase);
    ztDECLARE_NO_COPY_CLASS(ztStreamBase);
};

class ZTDLLIMPEXP ztInputStream : public ztStreamBase
{
public:
    ztInputStream();
    ~ztInputStream() override;

    // The next byte without consuming it, or 0 (with the error set) when
    // none could be read.
    virtual char Peek();
    // One byte as 0-255, or ztEOF.
    int GetC();
    virtual ztInputStream& Read(void* buffer, size_t size);
    // Copies everything that remains into the target.
    ztInputStream& Read(ztOutputStream& streamOut);
    ztInputStream& operator>>(ztOutputStream& out) { return Read(out); }

    virtual size_t LastRead() const { return m_lastcount; }
    virtual bool CanRead() const;
    virtual bool Eof() const;

    // Bytes pushed back are read before anything else, the latest first.
    size_t Ungetch(const void* buffer, size_t size);
    bool Ungetch(char c);

    virtual ztFileOffset SeekI(ztFileOffset pos, ztSeekMode mode = ztFromStart);
    virtual ztFileOffset TellI() const;

protected:
    virtual size_t OnSysRead(void* buffer, size_t size) = 0;

    // Moves pushed-back bytes into the buffer; the rest of it is zeroed.
    size_t GetWBack(void* buffer, size_t size);
    // The same without zeroing the part of the buffer left unfilled.
    size_t TakeWBack(void* buffer, size_t size);
    size_t GetWBackLeft() const { return m_wbacksize - m_wbackcur; }
    void DropWBack() { m_wbackcur = m_wbacksize; }

    // The pushed-back bytes live at the end of the block, [m_wbackcur,
    // m_wbacksize): pushing back moves the index down and only grows the
    // block (geometrically) when the room before it is used up.
    char* m_wback;
    size_t m_wbacksize;
    size_t m_wbackcur;

    friend class ztStreamBuffer;

    ztDECLARE_ABSTRACT_CLASS(ztInputStream);
    ztDECLARE_NO_COPY_CLASS(ztInputStream);
};

class ZTDLLIMPEXP ztOutputStream : public ztStreamBase
{
public:
    ztOutputStream() {}
    ~ztOutputStream() override;

    virtual ztOutputStream& Write(const void* buffer, size_t size);
    // Copies all of the source into this stream.
    ztOutputStream& Write(ztInputStream& streamIn);
    ztOutputStream& operator<<(ztInputStream& in) { return Write(in); }
    void PutC(char c) { Write(&c, 1); }

    virtual ztFileOffset SeekO(ztFileOffset pos, ztSeekMode mode = ztFromStart);
    virtual ztFileOffset TellO() const;
    virtual size_t LastWrite() const { return m_lastcount; }
    virtual void Sync() {}
    virtual bool Close() { return true; }

protected:
    virtual size_t OnSysWrite(const void* buffer, size_t size);

    friend class ztStreamBuffer;

    ztDECLARE_ABSTRACT_CLASS(ztOutputStream);
    ztDECLARE_NO_COPY_CLASS(ztOutputStream);
};

// A window of bytes between a stream and its user. An input buffer bound to
// a stream fills from it; an output buffer flushes to it. Without a stream
// (memory streams) the block is the data itself.
class ZTDLLIMPEXP ztStreamBuffer
{
public:
    enum BufMode
    {
        read = 0,
        write = 1,
        read_write = 2
    };

    explicit ztStreamBuffer(BufMode mode);
    ztStreamBuffer(ztStreamBase& stream, BufMode mode);
    // Shares the block of the buffer copied, without owning it.
    ztStreamBuffer(const ztStreamBuffer& buffer);
    ztStreamBuffer& operator=(const ztStreamBuffer&) = delete;
    virtual ~ztStreamBuffer();

    virtual size_t Read(void* buffer, size_t size);
    size_t Read(ztStreamBuffer* target);
    virtual size_t Write(const void* buffer, size_t size);
    size_t Write(ztStreamBuffer* source);

    virtual char Peek();
    virtual char GetChar();
    virtual void PutChar(char c);
    virtual ztFileOffset Tell() const;
    virtual ztFileOffset Seek(ztFileOffset pos, ztSeekMode mode);

    void ResetBuffer();
    void Truncate();
    void SetBufferIO(void* start, void* end, bool takeOwnership = false);
    void SetBufferIO(void* start, size_t len, bool takeOwnership = false);
    void SetBufferIO(size_t bufsize);

    void* GetBufferStart() const { return m_buffer_start; }
    void* GetBufferEnd() const { return m_buffer_end; }
    void* GetBufferPos() const { return m_buffer_pos; }
    size_t GetBufferSize() const { return size_t(m_buffer_end - m_buffer_start); }
    size_t GetIntPosition() const { return size_t(m_buffer_pos - m_buffer_start); }
    void SetIntPosition(size_t pos) { m_buffer_pos = m_buffer_start + pos; }
    size_t GetLastAccess() const { return size_t(m_buffer_end - m_buffer_start); }
    size_t GetBytesLeft() const { return size_t(m_buffer_end - m_buffer_pos); }

    void Fixed(bool fixed) { m_fixed = fixed; }
    void Flushable(bool f) { m_flushable = f; }

    bool FlushBuffer();
    bool FillBuffer();
    size_t GetDataLeft();

    ztStreamBase* GetStream() const { return m_stream; }
    bool HasBuffer() const { return m_buffer_start != m_buffer_end || m_buffer_capacity_end; }
    bool IsFixed() const { return m_fixed; }
    bool IsFlushable() const { return m_flushable; }
    ztInputStream* GetInputStream() const;
    ztOutputStream* GetOutputStream() const;
    BufMode GetMode() const { return m_mode; }

protected:
    void InitBuffer();
    void FreeBuffer();
    void SetError(ztStreamError err);
    // Makes room for `needed` bytes from the start in a growable block.
    bool Reserve(size_t needed);
    size_t Capacity() const
    {
        return m_buffer_capacity_end ? size_t(m_buffer_capacity_end - m_buffer_start)
                                     : GetBufferSize();
    }

    char* m_buffer_start;
    char* m_buffer_end;
    char* m_buffer_pos;
    // The end of the allocated block when it differs from m_buffer_end:
    // input buffers refill to it, growable output blocks grow into it.
    char* m_buffer_capacity_end;

    ztStreamBase* m_stream;
    ztInputStream* m_input;
    ztOutputStream* m_output;

    BufMode m_mode;
    bool m_destroybuf;
    bool m_fixed;
    bool m_flushable;
};

// Counts the bytes written to it and stores none of them.
class ZTDLLIMPEXP ztCountingOutputStream : public ztOutputStream
{
public:
    ztCountingOutputStream();

    ztFileOffset GetLength() const override { return m_lastPos; }

protected:
    size_t OnSysWrite(const void* buffer, size_t size) override;
    ztFileOffset OnSysSeek(ztFileOffset pos, ztSeekMode mode) override;
    ztFileOffset OnSysTell() const override { return m_currentPos; }

    std::int32_t m_currentPos;
    std::uint32_t m_lastPos;

    ztDECLARE_DYNAMIC_CLASS(ztCountingOutputStream);
    ztDECLARE_NO_COPY_CLASS(ztCountingOutputStream);
};

// A stream over a parent stream. Made from a pointer it owns the parent and
// deletes it with itself; made from a reference it never does.
class ZTDLLIMPEXP ztFilterInputStream : public ztInputStream
{
public:
    ztFilterInputStream();
    explicit ztFilterInputStream(ztInputStream& stream);
    explicit ztFilterInputStream(ztInputStream* stream);
    ~ztFilterInputStream() override;

    ztInputStream* GetFilterInputStream() const { return m_parent_i_stream; }

protected:
    ztInputStream* m_parent_i_stream;
    bool m_owns;

    ztDECLARE_ABSTRACT_CLASS(ztFilterInputStream);
    ztDECLARE_NO_COPY_CLASS(ztFilterInputStream);
};

class ZTDLLIMPEXP ztFilterOutputStream : public ztOutputStream
{
public:
    ztFilterOutputStream();
    explicit ztFilterOutputStream(ztOutputStream& stream);
    explicit ztFilterOutputStream(ztOutputStream* stream);
    ~ztFilterOutputStream() override;

    bool Close() override;
    ztOutputStream* GetFilterOutputStream() const { return m_parent_o_stream; }

protected:
    ztOutputStream* m_parent_o_stream;
    bool m_owns;

    ztDECLARE_ABSTRACT_CLASS(ztFilterOutputStream);
    ztDECLARE_NO_COPY_CLASS(ztFilterOutputStream);
};

class ZTDLLIMPEXP ztBufferedInputStream : public ztFilterInputStream
{
public:
    // A null buffer means a new 1024-byte one.
    explicit ztBufferedInputStream(ztInputStream& stream, ztStreamBuffer* buffer = nullptr);
    ztBufferedInputStream(ztInputStream& stream, size_t bufsize);
    explicit ztBufferedInputStream(ztInputStream* stream, ztStreamBuffer* buffer = nullptr);
    ztBufferedInputStream(ztInputStream* stream, size_t bufsize);
    ~ztBufferedInputStream() override;

    char Peek() override;
    ztInputStream& Read(void* buffer, size_t size) override;
    ztFileOffset SeekI(ztFileOffset pos, ztSeekMode mode = ztFromStart) override;
    ztFileOffset TellI() const override;
    bool IsSeekable() const override { return m_parent_i_stream->IsSeekable(); }

    void SetInputStreamBuffer(ztStreamBuffer* buffer);
    ztStreamBuffer* GetInputStreamBuffer() const { return m_i_streambuf; }

protected:
    size_t OnSysRead(void* buffer, size_t size) override;
    ztFileOffset OnSysSeek(ztFileOffset pos, ztSeekMode mode) override;
    ztFileOffset OnSysTell() const override;

    ztStreamBuffer* m_i_streambuf;

private:
    void Init(ztStreamBuffer* buffer, size_t bufsize);

    ztDECLARE_ABSTRACT_CLASS(ztBufferedInputStream);
    ztDECLARE_NO_COPY_CLASS(ztBufferedInputStream);
};

class ZTDLLIMPEXP ztBufferedOutputStream : public ztFilterOutputStream
{
public:
    explicit ztBufferedOutputStream(ztOutputStream& stream, ztStreamBuffer* buffer = nullptr);
    ztBufferedOutputStream(ztOutputStream& stream, size_t bufsize);
    explicit ztBufferedOutputStream(ztOutputStream* stream, ztStreamBuffer* buffer = nullptr);
    ztBufferedOutputStream(ztOutputStream* stream, size_t bufsize);
    ~ztBufferedOutputStream() override;

    ztOutputStream& Write(const void* buffer, size_t size) override;
    ztFileOffset SeekO(ztFileOffset pos, ztSeekMode mode = ztFromStart) override;
    ztFileOffset TellO() const override;
    void Sync() override;
    bool Close() override;
    ztFileOffset GetLength() const override;
    bool IsSeekable() const override { return m_parent_o_stream->IsSeekable(); }

    void SetOutputStreamBuffer(ztStreamBuffer* buffer);
    ztStreamBuffer* GetOutputStreamBuffer() const { return m_o_streambuf; }

protected:
    size_t OnSysWrite(const void* buffer, size_t size) override;
    ztFileOffset OnSysSeek(ztFileOffset pos, ztSeekMode mode) override;
    ztFileOffset OnSysTell() const override;

    ztStreamBuffer* m_o_streambuf;

private:
    void Init(ztStreamBuffer* buffer, size_t bufsize);

    ztDECLARE_ABSTRACT_CLASS(ztBufferedOutputStream);
    ztDECLARE_NO_COPY_CLASS(ztBufferedOutputStream);
};

// Forwards everything to a parent set at construction or later, and takes
// over the parent's last error after each forwarded call.
class ZTDLLIMPEXP ztWrapperInputStream : public ztFilterInputStream
{
public:
    ztWrapperInputStream();
    explicit ztWrapperInputStream(ztInputStream& stream);
    explicit ztWrapperInputStream(ztInputStream* stream);

    ztFileOffset GetLength() const override;
    bool IsSeekable() const override;

protected:
    void InitParentStream(ztInputStream& stream);
    void InitParentStream(ztInputStream* stream);

    size_t OnSysRead(void* buffer, size_t size) override;
    ztFileOffset OnSysSeek(ztFileOffset pos, ztSeekMode mode) override;
    ztFileOffset OnSysTell() const override;

private:
    void SynchronizeLastError() const
    {
        const_cast<ztWrapperInputStream*>(this)->Reset(m_parent_i_stream->GetLastError());
    }

    ztDECLARE_ABSTRACT_CLASS(ztWrapperInputStream);
    ztDECLARE_NO_COPY_CLASS(ztWrapperInputStream);
};

// Factories of filter streams, found by protocol, MIME type, encoding or
// file extension.
class ZTDLLIMPEXP ztFilterClassFactoryBase : public ztObject
{
public:
    // The location without the factory's extension (unchanged when none matches).
    ztString PopExtension(const ztString& location) const;

    // A null-terminated list; empty for a kind the factory does not handle.
    virtual const wchar_t* const*
    GetProtocols(ztStreamProtocolType type = ztSTREAM_PROTOCOL) const = 0;

    bool CanHandle(const ztString& protocol, ztStreamProtocolType type = ztSTREAM_PROTOCOL) const;

protected:
    // Where the first of the factory's extensions that ends `location`
    // begins, or ztString::npos.
    size_t FindExtension(const ztString& location) const;

    ztDECLARE_ABSTRACT_CLASS(ztFilterClassFactoryBase);
};

class ZTDLLIMPEXP ztFilterClassFactory : public ztFilterClassFactoryBase
{
public:
    ~ztFilterClassFactory() override { Remove(); }

    // The reference forms never own the stream; the pointer forms make a
    // filter that deletes it.
    virtual ztFilterInputStream* NewStream(ztInputStream& stream) const = 0;
    virtual ztFilterOutputStream* NewStream(ztOutputStream& stream) const = 0;
    virtual ztFilterInputStream* NewStream(ztInputStream* stream) const = 0;
    virtual ztFilterOutputStream* NewStream(ztOutputStream* stream) const = 0;

    static const ztFilterClassFactory* Find(const ztString& protocol,
                                            ztStreamProtocolType type = ztSTREAM_PROTOCOL);
    static const ztFilterClassFactory* GetFirst();
    const ztFilterClassFactory* GetNext() const { return m_next; }

    // Registers the factory at the head of the list (moving it there when
    // it is already registered); Remove unlinks it.
    void PushFront();
    void Remove();
    bool IsRegistered() const { return m_next != this; }

protected:
    ztFilterClassFactory() : m_next(this) {}

private:
    static ztFilterClassFactory* sm_first;
    ztFilterClassFactory* m_next;

    ztDECLARE_ABSTRACT_CLASS(ztFilterClassFactory);
};

// Registers the library's own filter factories (zlib and gzip) when they
// are not registered yet.
ZTDLLIMPEXP void ztUseFilterClasses();

#endif // ZT_STREAM_H

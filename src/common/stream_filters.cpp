// Streams over other streams: counting, filter, buffered and wrapper streams.
#include "zt/stream.h"

#include <climits>

// Provides output that only counts bytes, and streams that work on top of a parent stream. The
// filter bases hold the parent and decide whether to delete it. The buffered streams put a
// ztStreamBuffer between caller and parent: public calls go to the buffer, while the OnSys methods
// go straight to the parent. The wrapper input stream forwards its calls and brings its error
// state in line with the parent after them. Buffered data must be flushed, or read-ahead given
// back, before the filter base destructor can delete the parent.
ztIMPLEMENT_DYNAMIC_CLASS(ztCountingOutputStream, ztOutputStream);
ztIMPLEMENT_ABSTRACT_CLASS(ztFilterInputStream, ztInputStream);
ztIMPLEMENT_ABSTRACT_CLASS(ztFilterOutputStream, ztOutputStream);
ztIMPLEMENT_ABSTRACT_CLASS(ztBufferedInputStream, ztFilterInputStream);
ztIMPLEMENT_ABSTRACT_CLASS(ztBufferedOutputStream, ztFilterOutputStream);
ztIMPLEMENT_ABSTRACT_CLASS(ztWrapperInputStream, ztFilterInputStream);

namespace
{
constexpr size_t kDefaultBufferSize = 1024;
}

// ---------------------------------------------------------------------------
// ztCountingOutputStream

ztCountingOutputStream::ztCountingOutputStream() : m_currentPos(0), m_lastPos(0) {}

// Stores nothing, but moves the position. m_lastPos is the furthest position reached: write 100
// bytes, seek to 20 and write 10, and the position is 30 while m_lastPos stays 100.
size_t ztCountingOutputStream::OnSysWrite(const void*, size_t size)
{
    const ztFileOffset pos = ztFileOffset(m_currentPos) + ztFileOffset(size);
    // The sum is formed in the wider type before the test. From 2147483640 a write of 7 bytes
    // fits, but one of 8 is refused whole, and Write turns the 0 into a write error.
    if (pos > INT32_MAX)
        return 0;
    m_currentPos = std::int32_t(pos);
    if (std::uint32_t(m_currentPos) > m_lastPos)
        m_lastPos = std::uint32_t(m_currentPos);
    return size;
}

ztFileOffset ztCountingOutputStream::OnSysSeek(ztFileOffset pos, ztSeekMode mode)
{
    ztFileOffset target;
    switch (mode)
    {
    case ztFromStart:
        target = pos;
        break;
    case ztFromCurrent:
        target = m_currentPos + pos;
        break;
    case ztFromEnd:
        target = ztFileOffset(m_lastPos) + pos;
        break;
    default:
        return ztInvalidOffset;
    }
    // A position before the start is as meaningless here as in a file.
    if (target < 0 || target > INT32_MAX)
        return ztInvalidOffset;
    m_currentPos = std::int32_t(target);
    // Seeking past the end moves the end as well, so a later ztFromEnd seek counts from there.
    if (std::uint32_t(m_currentPos) > m_lastPos)
        m_lastPos = std::uint32_t(m_currentPos);
    return m_currentPos;
}

// ---------------------------------------------------------------------------
// Filter streams

ztFilterInputStream::ztFilterInputStream() : m_parent_i_stream(nullptr), m_owns(false) {}

// A parent given by reference stays the caller's; one given by pointer is deleted with this
// stream. The output filter and the wrapper follow the same rule.
ztFilterInputStream::ztFilterInputStream(ztInputStream& stream)
    : m_parent_i_stream(&stream), m_owns(false)
{
}

ztFilterInputStream::ztFilterInputStream(ztInputStream* stream)
    : m_parent_i_stream(stream), m_owns(true)
{
}

ztFilterInputStream::~ztFilterInputStream()
{
    // Runs after the derived destructors, so they can still use the parent. A null parent is
    // harmless to delete.
    if (m_owns)
        delete m_parent_i_stream;
}

ztFilterOutputStream::ztFilterOutputStream() : m_parent_o_stream(nullptr), m_owns(false) {}

ztFilterOutputStream::ztFilterOutputStream(ztOutputStream& stream)
    : m_parent_o_stream(&stream), m_owns(false)
{
}

ztFilterOutputStream::ztFilterOutputStream(ztOutputStream* stream)
    : m_parent_o_stream(stream), m_owns(true)
{
}

ztFilterOutputStream::~ztFilterOutputStream()
{
    if (m_owns)
        delete m_parent_o_stream;
}

// A borrowed parent is left open and the result is true; only an owned one is closed and gives its
// own result.
bool ztFilterOutputStream::Close()
{
    if (m_parent_o_stream && m_owns)
        return m_parent_o_stream->Close();
    return true;
}

// ---------------------------------------------------------------------------
// ztBufferedInputStream

ztBufferedInputStream::ztBufferedInputStream(ztInputStream& stream, ztStreamBuffer* buffer)
    : ztFilterInputStream(stream)
{
    Init(buffer, kDefaultBufferSize);
}

ztBufferedInputStream::ztBufferedInputStream(ztInputStream& stream, size_t bufsize)
    : ztFilterInputStream(stream)
{
    Init(nullptr, bufsize);
}

ztBufferedInputStream::ztBufferedInputStream(ztInputStream* stream, ztStreamBuffer* buffer)
    : ztFilterInputStream(stream)
{
    Init(buffer, kDefaultBufferSize);
}

ztBufferedInputStream::ztBufferedInputStream(ztInputStream* stream, size_t bufsize)
    : ztFilterInputStream(stream)
{
    Init(nullptr, bufsize);
}

// A buffer passed in is taken over and deleted by the destructor; bufsize is used only when none
// is given. The buffer made here is bound to this stream and not to the parent, which is why
// OnSysRead and the other hooks below pass requests on.
void ztBufferedInputStream::Init(ztStreamBuffer* buffer, size_t bufsize)
{
    if (buffer)
        m_i_streambuf = buffer;
    else
    {
        m_i_streambuf = new ztStreamBuffer(*this, ztStreamBuffer::read);
        m_i_streambuf->SetBufferIO(bufsize);
    }
}

ztBufferedInputStream::~ztBufferedInputStream()
{
    // Leave a seekable parent at the logical position, not at the end of
    // what was read ahead.
    const size_t ahead = m_i_streambuf->GetBytesLeft();
    if (ahead && m_parent_i_stream)
        m_parent_i_stream->SeekI(-ztFileOffset(ahead), ztFromCurrent);
    delete m_i_streambuf;
}

void ztBufferedInputStream::SetInputStreamBuffer(ztStreamBuffer* buffer)
{
    // A null buffer is refused and the current one kept, as the other methods use m_i_streambuf
    // without a test.
    ztCHECK_RET(buffer);
    delete m_i_streambuf;
    m_i_streambuf = buffer;
}

char ztBufferedInputStream::Peek()
{
    return m_i_streambuf->Peek();
}

ztInputStream& ztBufferedInputStream::Read(void* buffer, size_t size)
{
    // Clears the error of an earlier call, so an end of file met before does not stick to this
    // read.
    m_lasterror = ztSTREAM_NO_ERROR;
    const size_t fromWBack = TakeWBack(buffer, size);
    size_t fromBuffer = 0;
    // Pushed-back bytes come first; the buffer is asked only for the remainder. For 10 bytes with
    // 3 pushed back, it supplies up to 7, placed after them.
    if (fromWBack < size)
        fromBuffer = m_i_streambuf->Read(static_cast<char*>(buffer) + fromWBack, size - fromWBack);
    m_lastcount = fromWBack + fromBuffer;
    return *this;
}

ztFileOffset ztBufferedInputStream::SeekI(ztFileOffset pos, ztSeekMode mode)
{
    if (m_lasterror == ztSTREAM_EOF)
        m_lasterror = ztSTREAM_NO_ERROR;
    // Pushed-back bytes belong to the old position and must not be read after the move.
    DropWBack();
    return m_i_streambuf->Seek(pos, mode);
}

ztFileOffset ztBufferedInputStream::TellI() const
{
    // The buffer's position is used because the parent may be further on after reading ahead;
    // unread pushed-back bytes are then subtracted.
    const ztFileOffset pos = m_i_streambuf->Tell();
    if (pos == ztInvalidOffset)
        return ztInvalidOffset;
    return pos - ztFileOffset(GetWBackLeft());
}

size_t ztBufferedInputStream::OnSysRead(void* buffer, size_t size)
{
    // May deliver fewer bytes than asked for; the count is passed on as it is.
    const size_t got = m_parent_i_stream->Read(buffer, size).LastRead();
    // A failing parent must not look like the plain end of its data.
    if (m_parent_i_stream->GetLastError() == ztSTREAM_READ_ERROR)
        m_lasterror = ztSTREAM_READ_ERROR;
    return got;
}

ztFileOffset ztBufferedInputStream::OnSysSeek(ztFileOffset pos, ztSeekMode mode)
{
    // Moves the parent alone, without touching the buffer. Callers use SeekI, which goes through
    // the buffer.
    return m_parent_i_stream->SeekI(pos, mode);
}

ztFileOffset ztBufferedInputStream::OnSysTell() const
{
    return m_parent_i_stream->TellI();
}

// ---------------------------------------------------------------------------
// ztBufferedOutputStream

ztBufferedOutputStream::ztBufferedOutputStream(ztOutputStream& stream, ztStreamBuffer* buffer)
    : ztFilterOutputStream(stream)
{
    Init(buffer, kDefaultBufferSize);
}

ztBufferedOutputStream::ztBufferedOutputStream(ztOutputStream& stream, size_t bufsize)
    : ztFilterOutputStream(stream)
{
    Init(nullptr, bufsize);
}

ztBufferedOutputStream::ztBufferedOutputStream(ztOutputStream* stream, ztStreamBuffer* buffer)
    : ztFilterOutputStream(stream)
{
    Init(buffer, kDefaultBufferSize);
}

ztBufferedOutputStream::ztBufferedOutputStream(ztOutputStream* stream, size_t bufsize)
    : ztFilterOutputStream(stream)
{
    Init(nullptr, bufsize);
}

// Follows the same ownership rule as the input side: the buffer in use, given or made here, is
// deleted by the destructor.
void ztBufferedOutputStream::Init(ztStreamBuffer* buffer, size_t bufsize)
{
    if (buffer)
        m_o_streambuf = buffer;
    else
    {
        m_o_streambuf = new ztStreamBuffer(*this, ztStreamBuffer::write);
        m_o_streambuf->SetBufferIO(bufsize);
    }
}

ztBufferedOutputStream::~ztBufferedOutputStream()
{
    // Flushing has to happen here: the buffer is deleted next, and the base destructor may then
    // delete the parent. A failure at this point cannot be reported, so call Close or Sync first
    // if the result matters.
    Sync();
    delete m_o_streambuf;
}

void ztBufferedOutputStream::SetOutputStreamBuffer(ztStreamBuffer* buffer)
{
    ztCHECK_RET(buffer);
    // The old buffer is deleted without a flush, so call Sync before exchanging it if it holds
    // unwritten bytes.
    delete m_o_streambuf;
    m_o_streambuf = buffer;
}

ztOutputStream& ztBufferedOutputStream::Write(const void* buffer, size_t size)
{
    m_lastcount = 0;
    m_o_streambuf->Write(buffer, size);
    return *this;
}

ztFileOffset ztBufferedOutputStream::SeekO(ztFileOffset pos, ztSeekMode mode)
{
    // Bytes still in the buffer belong at the old position, so they are written before the parent
    // moves. The buffer is reset afterwards to start empty at the new one.
    Sync();
    const ztFileOffset result = m_parent_o_stream->SeekO(pos, mode);
    m_o_streambuf->ResetBuffer();
    return result;
}

ztFileOffset ztBufferedOutputStream::TellO() const
{
    const ztFileOffset pos = m_parent_o_stream->TellO();
    if (pos == ztInvalidOffset)
        return ztInvalidOffset;
    // Bytes in the buffer have not reached the parent: with the parent at 4096 and 100 bytes
    // waiting, the position is 4196.
    return pos + ztFileOffset(m_o_streambuf->GetIntPosition());
}

ztFileOffset ztBufferedOutputStream::GetLength() const
{
    const ztFileOffset length = m_parent_o_stream->GetLength();
    if (length == ztInvalidOffset)
        return ztInvalidOffset;
    return length + ztFileOffset(m_o_streambuf->GetIntPosition());
}

void ztBufferedOutputStream::Sync()
{
    // A failed flush is recorded as a write error on this stream, and the parent is synchronized
    // even then.
    if (!m_o_streambuf->FlushBuffer())
        Reset(ztSTREAM_WRITE_ERROR);
    m_parent_o_stream->Sync();
}

bool ztBufferedOutputStream::Close()
{
    // The flush comes first so that its failure shows in the result.
    Sync();
    return IsOk();
}

size_t ztBufferedOutputStream::OnSysWrite(const void* buffer, size_t size)
{
    // Passes on the number of bytes the parent accepted, which may be less than size.
    return m_parent_o_stream->Write(buffer, size).LastWrite();
}

ztFileOffset ztBufferedOutputStream::OnSysSeek(ztFileOffset pos, ztSeekMode mode)
{
    return m_parent_o_stream->SeekO(pos, mode);
}

ztFileOffset ztBufferedOutputStream::OnSysTell() const
{
    return m_parent_o_stream->TellO();
}

// ---------------------------------------------------------------------------
// ztWrapperInputStream

ztWrapperInputStream::ztWrapperInputStream()
{
    // Without a parent the stream starts in the error state, until InitParentStream supplies one.
    m_lasterror = ztSTREAM_READ_ERROR;
}

ztWrapperInputStream::ztWrapperInputStream(ztInputStream& stream) : ztFilterInputStream(stream)
{
    SynchronizeLastError();
}

ztWrapperInputStream::ztWrapperInputStream(ztInputStream* stream) : ztFilterInputStream(stream)
{
    // A null pointer is accepted here and gives the same state as the default constructor.
    if (m_parent_i_stream)
        SynchronizeLastError();
    else
        m_lasterror = ztSTREAM_READ_ERROR;
}

void ztWrapperInputStream::InitParentStream(ztInputStream& stream)
{
    // The parent can be set only once; a second call leaves the first in place.
    ztCHECK_RET(!m_parent_i_stream);
    m_parent_i_stream = &stream;
    m_owns = false;
    SynchronizeLastError();
}

void ztWrapperInputStream::InitParentStream(ztInputStream* stream)
{
    // When the call is refused, ownership is not taken and the stream remains the caller's to
    // delete.
    ztCHECK_RET(!m_parent_i_stream && stream);
    m_parent_i_stream = stream;
    m_owns = true;
    SynchronizeLastError();
}

ztFileOffset ztWrapperInputStream::GetLength() const
{
    ztCHECK(m_parent_i_stream, ztInvalidOffset);
    const ztFileOffset length = m_parent_i_stream->GetLength();
    // Even a query can change the parent's error, so the state is synchronized after this call
    // too.
    SynchronizeLastError();
    return length;
}

bool ztWrapperInputStream::IsSeekable() const
{
    // False without a parent, so the check in OnSysSeek covers a missing parent as well.
    return m_parent_i_stream && m_parent_i_stream->IsSeekable();
}

size_t ztWrapperInputStream::OnSysRead(void* buffer, size_t size)
{
    ztCHECK(m_parent_i_stream, 0);
    const size_t n = m_parent_i_stream->Read(buffer, size).LastRead();
    // Must follow the read, so that an end of file or error met by the parent is seen by the loop
    // in ztInputStream::Read.
    SynchronizeLastError();
    return n;
}

ztFileOffset ztWrapperInputStream::OnSysSeek(ztFileOffset pos, ztSeekMode mode)
{
    ztCHECK(IsSeekable(), ztInvalidOffset);
    const ztFileOffset result = m_parent_i_stream->SeekI(pos, mode);
    SynchronizeLastError();
    return result;
}

ztFileOffset ztWrapperInputStream::OnSysTell() const
{
    ztCHECK(m_parent_i_stream, ztInvalidOffset);
    // This is the parent's logical position, with the parent's own pushed-back bytes already
    // subtracted; TellI of this stream then subtracts those pushed back here.
    const ztFileOffset pos = m_parent_i_stream->TellI();
    SynchronizeLastError();
    return pos;
}

// Memory streams.
#include "zt/mstream.h"

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <cstring>

ztIMPLEMENT_ABSTRACT_CLASS(ztMemoryInputStream, ztInputStream);
ztIMPLEMENT_DYNAMIC_CLASS(ztMemoryOutputStream, ztOutputStream);

namespace
{
// Smallest step, in bytes, by which InitFromStream grows its block.
constexpr size_t kCopyChunk = 4096;
}

// ---------------------------------------------------------------------------
// ztMemoryInputStream

ztMemoryInputStream::ztMemoryInputStream(const void* data, size_t length)
    : m_i_streambuf(new ztStreamBuffer(ztStreamBuffer::read)), m_length(length)
{
    m_i_streambuf->SetBufferIO(const_cast<void*>(data), length, false);
}

// Takes a snapshot: the bytes are copied now, and later writes to the output stream do not show up
// here.
ztMemoryInputStream::ztMemoryInputStream(const ztMemoryOutputStream& stream)
    : m_i_streambuf(new ztStreamBuffer(ztStreamBuffer::read)), m_length(0)
{
    const size_t length = stream.GetSize();
    if (!length)
    {
        // An empty source leaves the stream at its end from the start.
        m_lasterror = ztSTREAM_EOF;
        return;
    }
    char* block = static_cast<char*>(std::malloc(length));
    if (!block)
    {
        m_lasterror = ztSTREAM_READ_ERROR;
        return;
    }
    stream.CopyTo(block, length);
    m_i_streambuf->SetBufferIO(block, length, true);
    m_length = length;
}

ztMemoryInputStream::ztMemoryInputStream(ztInputStream& stream, ztFileOffset length)
    : m_i_streambuf(new ztStreamBuffer(ztStreamBuffer::read)), m_length(0)
{
    InitFromStream(stream, length);
}

// An invalid length means the source is asked for its own; if that is unknown as well, the stream
// stays empty and reports its end.
void ztMemoryInputStream::InitFromStream(ztInputStream& stream, ztFileOffset length)
{
    if (length == ztInvalidOffset)
        length = stream.GetLength();
    if (length == ztInvalidOffset || length < 0)
    {
        m_lasterror = ztSTREAM_EOF;
        return;
    }
    if (!length)
        return;
    // The length may come from outside (a header field): read in steps and
    // grow the block with what actually arrives instead of trusting it.
    char* block = nullptr;
    size_t capacity = 0, got = 0;
    // Limits a 64-bit length to what size_t can hold, so the conversion cannot wrap to a small
    // number.
    const size_t want = std::uint64_t(length) <= SIZE_MAX ? size_t(length) : SIZE_MAX;
    while (got < want)
    {
        if (got == capacity)
        {
            // The capacity doubles from 4096 but never passes the wanted length: for 10000 bytes
            // it goes 4096, 8192, 10000.
            const size_t step = std::max<size_t>(kCopyChunk, capacity);
            const size_t newCapacity = std::min(want, capacity + step);
            char* grown = static_cast<char*>(std::realloc(block, newCapacity));
            // A failed realloc leaves the old block valid, so the bytes read so far are kept and
            // become the stream's contents.
            if (!grown)
                break;
            block = grown;
            capacity = newCapacity;
        }
        const size_t n = stream.Read(block + got, capacity - got).LastRead();
        // Counted before the state is tested, because the read that reaches the end of the source
        // may still have delivered bytes.
        got += n;
        if (!n || !stream.IsOk())
            break;
    }
    if (!got)
    {
        // Nothing arrived, so the buffer is never given the block; free accepts null if none was
        // allocated.
        std::free(block);
        return;
    }
    // Only the bytes received are made readable, even when the block is larger.
    m_i_streambuf->SetBufferIO(block, got, true);
    m_length = got;
}

ztMemoryInputStream::~ztMemoryInputStream()
{
    delete m_i_streambuf;
}

// Returns the next byte without moving the position. With nothing left it sets a read error and
// returns 0, which a real zero byte also gives.
char ztMemoryInputStream::Peek()
{
    if (m_i_streambuf->GetBytesLeft() == 0)
    {
        m_lasterror = ztSTREAM_READ_ERROR;
        return 0;
    }
    return *static_cast<const char*>(m_i_streambuf->GetBufferPos());
}

bool ztMemoryInputStream::CanRead() const
{
    return m_i_streambuf->GetIntPosition() != m_length;
}

// The count is the distance the buffer position moved. With 10 bytes, position 8 and a request for
// 5, it returns 2 and sets the end state; a request for exactly 2 leaves no error, and the
// following read reports the end.
size_t ztMemoryInputStream::OnSysRead(void* buffer, size_t size)
{
    const size_t before = m_i_streambuf->GetIntPosition();
    if (before == m_length)
    {
        m_lasterror = ztSTREAM_EOF;
        return 0;
    }
    m_i_streambuf->Read(buffer, size);
    const size_t got = m_i_streambuf->GetIntPosition() - before;
    // A read cut short by the end of the data says so.
    m_lasterror = got < size ? ztSTREAM_EOF : ztSTREAM_NO_ERROR;
    return got;
}

ztFileOffset ztMemoryInputStream::OnSysSeek(ztFileOffset pos, ztSeekMode mode)
{
    return m_i_streambuf->Seek(pos, mode);
}

ztFileOffset ztMemoryInputStream::OnSysTell() const
{
    return m_i_streambuf->Tell();
}

// ---------------------------------------------------------------------------
// ztMemoryOutputStream

ztMemoryOutputStream::ztMemoryOutputStream(void* data, size_t length)
    : m_o_streambuf(new ztStreamBuffer(ztStreamBuffer::write))
{
    m_o_streambuf->Fixed(false);
    if (data)
        m_o_streambuf->SetBufferIO(data, length, false);
}

ztMemoryOutputStream::~ztMemoryOutputStream()
{
    delete m_o_streambuf;
}

// Returns how far the position moved, so a write the buffer took only in part gives a smaller
// count than size.
size_t ztMemoryOutputStream::OnSysWrite(const void* buffer, size_t size)
{
    const size_t before = m_o_streambuf->GetIntPosition();
    m_o_streambuf->Write(buffer, size);
    return m_o_streambuf->GetIntPosition() - before;
}

ztFileOffset ztMemoryOutputStream::OnSysSeek(ztFileOffset pos, ztSeekMode mode)
{
    return m_o_streambuf->Seek(pos, mode);
}

ztFileOffset ztMemoryOutputStream::OnSysTell() const
{
    return m_o_streambuf->Tell();
}

// Copies from the start of the buffer, whatever the current position, and returns the smaller of
// length and the stream's size.
size_t ztMemoryOutputStream::CopyTo(void* buffer, size_t length) const
{
    ztCHECK(buffer, 0);
    const size_t n = std::min(length, GetSize());
    // memcpy needs valid pointers even for zero bytes, so an empty copy skips it.
    if (n)
        std::memcpy(buffer, m_o_streambuf->GetBufferStart(), n);
    return n;
}

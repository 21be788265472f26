// ztStreamBuffer: the window of bytes behind buffered and memory streams.
#include "zt/stream.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace
{
// Moves bytes between callers and one block of memory, described by its start, end, cursor and
// capacity end. When the buffer is flushable, the block is a cache in front of a stream: reads
// refill it from m_input once it is used up, and writes send it to m_output once it is full.
// Otherwise the block itself is the data, and it can grow if m_fixed is false. With no block, a
// fixed buffer passes reads and writes straight to the stream. Read and Write clear the stream's
// last error on entry and store the byte count on exit, so both describe the latest call.
constexpr size_t kCopyChunk = 4096;
// The first block a growable buffer allocates: small writes then double it
// a few times instead of reallocating for every one.
constexpr size_t kMinGrowth = 256;
} // namespace

// With no stream attached, m_flushable is false: the block is never refilled or flushed, and
// reaching its end is the end of the data.
ztStreamBuffer::ztStreamBuffer(BufMode mode)
    : m_buffer_start(nullptr), m_buffer_end(nullptr), m_buffer_pos(nullptr),
      m_buffer_capacity_end(nullptr), m_stream(nullptr), m_input(nullptr), m_output(nullptr),
      m_mode(mode), m_destroybuf(true), m_fixed(true), m_flushable(false)
{
}

ztStreamBuffer::ztStreamBuffer(ztStreamBase& stream, BufMode mode)
    : m_buffer_start(nullptr), m_buffer_end(nullptr), m_buffer_pos(nullptr),
      m_buffer_capacity_end(nullptr), m_stream(&stream), m_input(nullptr), m_output(nullptr),
      m_mode(mode), m_destroybuf(true), m_fixed(true), m_flushable(true)
{
    // A combined file stream is both kinds: each side is looked up on its own.
    if (mode != write)
        m_input = dynamic_cast<ztInputStream*>(&stream);
    // A mode that is neither read nor write passes both tests and looks up both sides. A failed
    // cast leaves null, which FillBuffer and FlushBuffer answer with false.
    if (mode != read)
        m_output = dynamic_cast<ztOutputStream*>(&stream);
}

// The copy shares the block but does not own it, so only the original frees it. The original must
// outlive the copy and keep the block in place meanwhile. The cursors are separate from here on.
ztStreamBuffer::ztStreamBuffer(const ztStreamBuffer& buffer)
    : m_buffer_start(buffer.m_buffer_start), m_buffer_end(buffer.m_buffer_end),
      m_buffer_pos(buffer.m_buffer_pos), m_buffer_capacity_end(buffer.m_buffer_capacity_end),
      m_stream(buffer.m_stream), m_input(buffer.m_input), m_output(buffer.m_output),
      m_mode(buffer.m_mode), m_destroybuf(false), m_fixed(buffer.m_fixed),
      m_flushable(buffer.m_flushable)
{
}

ztStreamBuffer::~ztStreamBuffer()
{
    // This only releases memory. Output still waiting in the block is not written here, so it must
    // be flushed before destruction.
    FreeBuffer();
}

ztInputStream* ztStreamBuffer::GetInputStream() const
{
    return m_input;
}

ztOutputStream* ztStreamBuffer::GetOutputStream() const
{
    return m_output;
}

void ztStreamBuffer::FreeBuffer()
{
    // m_destroybuf keeps its value here, so a caller that installs another block must set it
    // again.
    if (m_destroybuf)
        std::free(m_buffer_start);
    m_buffer_start = m_buffer_end = m_buffer_pos = m_buffer_capacity_end = nullptr;
}

void ztStreamBuffer::SetError(ztStreamError err)
{
    // The first error wins: a later, more general one does not replace what the stream has already
    // recorded.
    if (m_stream && m_stream->m_lasterror == ztSTREAM_NO_ERROR)
        m_stream->m_lasterror = err;
}

void ztStreamBuffer::InitBuffer()
{
    // A growable output block holds what was written, not what was allocated.
    if (!m_fixed && m_mode == write)
        m_buffer_end = m_buffer_start;
    ResetBuffer();
}

void ztStreamBuffer::ResetBuffer()
{
    if (m_stream)
    {
        m_stream->m_lasterror = ztSTREAM_NO_ERROR;
        m_stream->m_lastcount = 0;
    }
    // A flushable input block holds nothing valid after a reset (its bytes
    // came from before a seek): it is emptied, so that the next read fills
    // it and no seek inside it can return stale bytes.
    if (m_mode == read && m_flushable)
        m_buffer_end = m_buffer_start;
    m_buffer_pos = (m_mode == read && m_flushable) ? m_buffer_end : m_buffer_start;
}

void ztStreamBuffer::SetBufferIO(void* start, void* end, bool takeOwnership)
{
    // The old block must go while m_destroybuf still tells who owns it. For the same reason, start
    // must not lie in a block that this buffer owns.
    FreeBuffer();
    m_buffer_start = static_cast<char*>(start);
    m_buffer_end = static_cast<char*>(end);
    // Capacity is recorded before InitBuffer, which may pull m_buffer_end back. A 100-byte block
    // given to a growable write buffer ends up with size 0 and capacity 100.
    m_buffer_capacity_end = m_buffer_end;
    m_destroybuf = takeOwnership;
    InitBuffer();
}

void ztStreamBuffer::SetBufferIO(void* start, size_t len, bool takeOwnership)
{
    SetBufferIO(start, static_cast<char*>(start) + len, takeOwnership);
}

void ztStreamBuffer::SetBufferIO(size_t bufsize)
{
    char* block = bufsize ? static_cast<char*>(std::malloc(bufsize)) : nullptr;
    // A size of zero and a failed allocation end the same way: the old block is gone and the
    // buffer works without one.
    if (block)
        SetBufferIO(block, block + bufsize, true);
    else
    {
        FreeBuffer();
        m_destroybuf = true;
        ResetBuffer();
    }
}

void ztStreamBuffer::Truncate()
{
    // With the cursor at the end there is nothing behind it to cut off.
    if (m_buffer_pos == m_buffer_end)
        return;
    if (m_buffer_pos == m_buffer_start)
    {
        FreeBuffer();
        m_destroybuf = true;
        return;
    }
    // The capacity shrinks too, so the bytes cut off are not used again. Cutting a 10-byte block
    // at cursor 4 leaves size and capacity 4, and the next growth reallocates.
    m_buffer_end = m_buffer_capacity_end = m_buffer_pos;
}

bool ztStreamBuffer::FillBuffer()
{
    if (!m_input || !m_buffer_start)
        return false;
    // The read overwrites the block from its start, so it must only run when every byte has been
    // consumed. It asks for the full capacity, because m_buffer_end may still be low from an
    // earlier short read.
    const size_t count = m_input->OnSysRead(m_buffer_start, Capacity());
    // On end of data or failure the pointers stay as they were, so the block still counts as used
    // up.
    if (!count)
        return false;
    m_buffer_end = m_buffer_start + count;
    m_buffer_pos = m_buffer_start;
    return true;
}

bool ztStreamBuffer::FlushBuffer()
{
    if (!m_flushable || !m_output)
        return false;
    const size_t pending = GetIntPosition();
    // An empty block is a successful flush, and the stream is not called.
    if (!pending)
        return true;
    const size_t written = m_output->OnSysWrite(m_buffer_start, pending);
    if (written < pending)
        return false;
    // Only the cursor goes back. m_buffer_end stays, because Write measures the free room up to
    // it.
    m_buffer_pos = m_buffer_start;
    return true;
}

size_t ztStreamBuffer::GetDataLeft()
{
    // The refill happens only when the block is used up, so a result of zero means that no more
    // data could be had.
    if (m_buffer_pos == m_buffer_end && m_flushable)
        FillBuffer();
    return GetBytesLeft();
}

bool ztStreamBuffer::Reserve(size_t needed)
{
    const size_t capacity = Capacity();
    if (needed <= capacity)
        return true;
    // The new size is the largest of the request, the minimum and twice the old capacity. From 256
    // bytes, a need of 300 gives 512 and a need of 1000 gives 1000. The doubling is skipped where
    // it would overflow.
    size_t newCapacity = std::max(needed, kMinGrowth);
    if (capacity <= SIZE_MAX / 2)
        newCapacity = std::max(newCapacity, capacity * 2);
    // Size and cursor are kept as offsets, since the old pointers are useless once realloc has
    // moved the block.
    const size_t extent = GetBufferSize();
    const size_t pos = GetIntPosition();
    char* block;
    if (m_destroybuf)
        block = static_cast<char*>(std::realloc(m_buffer_start, newCapacity));
    else
    {
        // The caller's block stays the caller's: never freed, never moved.
        block = static_cast<char*>(std::malloc(newCapacity));
        if (block && extent)
            std::memcpy(block, m_buffer_start, extent);
    }
    // On failure the old block, its contents and its owner are unchanged.
    if (!block)
        return false;
    m_buffer_start = block;
    // The end follows the data, not the allocation: the added room counts as capacity only.
    m_buffer_end = block + extent;
    m_buffer_pos = block + pos;
    m_buffer_capacity_end = block + newCapacity;
    m_destroybuf = true;
    return true;
}

size_t ztStreamBuffer::Read(void* buffer, size_t size)
{
    char* p = static_cast<char*>(buffer);
    if (m_stream)
        m_stream->m_lasterror = ztSTREAM_NO_ERROR;

    size_t done = 0;
    // Without a block the stream is asked once, and a short answer is returned as it is.
    if (!HasBuffer())
        done = m_input ? m_input->OnSysRead(p, size) : 0;
    else
    {
        while (done < size)
        {
            size_t left = GetBytesLeft();
            if (!left)
            {
                // A request at least as large as the block bypasses it: the
                // bytes would only be copied twice.
                if (m_flushable && m_input && size - done >= Capacity())
                {
                    // With 100 bytes left in a 4096-byte block, a request for 10000 first copies
                    // those 100, then reads the other 9900 straight into the caller's memory.
                    const size_t got = m_input->OnSysRead(p + done, size - done);
                    if (!got)
                    {
                        SetError(ztSTREAM_EOF);
                        break;
                    }
                    done += got;
                    continue;
                }
                if (!m_flushable || !FillBuffer())
                {
                    // Running out part way still returns what was copied. Asking for 10 bytes with
                    // 6 left in a memory block returns 6 and sets the end-of-file error.
                    SetError(ztSTREAM_EOF);
                    break;
                }
                left = GetBytesLeft();
            }
            const size_t n = std::min(size - done, left);
            std::memcpy(p + done, m_buffer_pos, n);
            m_buffer_pos += n;
            done += n;
        }
    }
    // The rest of the caller's memory is zeroed, so a short read leaves none of it undefined.
    if (done < size)
        std::memset(p + done, 0, size - done);
    if (m_stream)
        m_stream->m_lastcount = done;
    return done;
}

size_t ztStreamBuffer::Write(const void* buffer, size_t size)
{
    const char* p = static_cast<const char*>(buffer);
    if (m_stream)
        m_stream->m_lasterror = ztSTREAM_NO_ERROR;

    size_t done = 0;
    if (!HasBuffer() && m_fixed)
        done = m_output ? m_output->OnSysWrite(p, size) : 0;
    else if (!m_fixed)
    {
        const size_t pos = GetIntPosition();
        // The first test keeps pos + size from wrapping round to a small number that Reserve would
        // accept.
        if (size <= SIZE_MAX - pos && Reserve(pos + size))
        {
            if (size)
                std::memcpy(m_buffer_pos, p, size);
            m_buffer_pos += size;
            // Overwriting in the middle must not shorten the data: with 10 bytes and the cursor at
            // 2, writing 3 moves the cursor to 5 and leaves the end at 10.
            m_buffer_end = std::max(m_buffer_end, m_buffer_pos);
            done = size;
        }
    }
    else
    {
        while (done < size)
        {
            const size_t wanted = size - done;
            // The direct write needs an empty block, or these bytes would overtake the ones still
            // waiting. With the cursor at 4000 of 4096, a write of 5000 fills 96 bytes, flushes,
            // then sends the other 4904 directly.
            if (m_buffer_pos == m_buffer_start && m_flushable && m_output && wanted >= Capacity())
            {
                const size_t written = m_output->OnSysWrite(p + done, wanted);
                done += written;
                if (written < wanted)
                    SetError(ztSTREAM_WRITE_ERROR);
                break;
            }
            const size_t room = size_t(m_buffer_end - m_buffer_pos);
            const size_t n = std::min(wanted, room);
            if (n)
                std::memcpy(m_buffer_pos, p + done, n);
            m_buffer_pos += n;
            done += n;
            // A block that is exactly full is not flushed yet; the next write does that.
            if (done == size)
                break;
            // A memory block cannot be flushed, so a write that does not fit keeps the part that
            // did and reports an error.
            if (!FlushBuffer())
            {
                SetError(ztSTREAM_WRITE_ERROR);
                break;
            }
        }
    }
    if (m_stream)
        m_stream->m_lastcount = done;
    return done;
}

size_t ztStreamBuffer::Write(ztStreamBuffer* source)
{
    ztCHECK(source, 0);
    char buf[kCopyChunk];
    size_t total = 0;
    for (;;)
    {
        const size_t got = source->Read(buf, sizeof buf);
        if (!got)
            break;
        const size_t written = Write(buf, got);
        total += written;
        if (written < got)
        {
            // These bytes have left the source but were not accepted here, so they go back to its
            // input stream.
            if (ztInputStream* in = source->GetInputStream())
                in->Ungetch(buf + written, got - written);
            break;
        }
    }
    return total;
}

size_t ztStreamBuffer::Read(ztStreamBuffer* target)
{
    ztCHECK(target, 0);
    return target->Write(this);
}

char ztStreamBuffer::GetChar()
{
    // A stream without an input side has nothing to give. Zero is also a valid byte, so the return
    // value alone does not tell success from failure.
    if (!m_input && m_stream)
        return 0;
    char c = 0;
    if (!HasBuffer())
    {
        if (m_input)
            m_input->OnSysRead(&c, 1);
        return c;
    }
    if (!GetDataLeft())
    {
        SetError(ztSTREAM_READ_ERROR);
        return 0;
    }
    c = *m_buffer_pos++;
    if (m_stream)
        m_stream->m_lastcount = 1;
    return c;
}

char ztStreamBuffer::Peek()
{
    if (!HasBuffer())
        return 0;
    // This may refill the block but leaves the cursor alone, so the next GetChar returns the same
    // byte.
    if (!GetDataLeft())
    {
        SetError(ztSTREAM_READ_ERROR);
        return 0;
    }
    return *m_buffer_pos;
}

void ztStreamBuffer::PutChar(char c)
{
    if (!m_output && m_stream)
        return;
    if (!HasBuffer() && m_fixed)
    {
        if (m_output)
            m_output->OnSysWrite(&c, 1);
        return;
    }
    if (!m_fixed)
    {
        Write(&c, 1);
        return;
    }
    // As in Write, the flush waits until a byte finds no room. If it fails, the character is
    // dropped and the error set.
    if (m_buffer_pos == m_buffer_end && !FlushBuffer())
    {
        SetError(ztSTREAM_WRITE_ERROR);
        return;
    }
    *m_buffer_pos++ = c;
    if (m_stream)
        m_stream->m_lastcount = 1;
}

ztFileOffset ztStreamBuffer::Tell() const
{
    ztFileOffset pos = m_stream ? m_stream->OnSysTell() : 0;
    if (pos == ztInvalidOffset)
        return ztInvalidOffset;
    // Pending output lies after the stream's position, so it is added. An input block was read
    // ahead, so its size comes off again: stream at 5000, block of 4096, cursor at 100 gives 1004.
    pos += ztFileOffset(GetIntPosition());
    if (m_mode == read && m_flushable)
        pos -= ztFileOffset(GetBufferSize());
    return pos;
}

ztFileOffset ztStreamBuffer::Seek(ztFileOffset pos, ztSeekMode mode)
{
    const ztFileOffset extent = ztFileOffset(GetBufferSize());
    const ztFileOffset here = ztFileOffset(GetIntPosition());
    if (!m_flushable)
    {
        ztFileOffset target;
        switch (mode)
        {
        case ztFromStart:
            target = pos;
            break;
        case ztFromCurrent:
            target = pos + here;
            break;
        case ztFromEnd:
            target = pos + extent;
            break;
        default:
            return ztInvalidOffset;
        }
        // The position just past the last byte is allowed, and a refused seek leaves the cursor
        // where it was.
        if (target < 0 || target > extent)
            return ztInvalidOffset;
        m_buffer_pos = m_buffer_start + target;
        return target;
    }

    if (!m_stream)
        return ztInvalidOffset;
    if (mode == ztFromCurrent)
    {
        const ztFileOffset target = pos + here;
        // A target inside the block only moves the cursor, and the stream is not asked to seek.
        if (target >= 0 && target <= extent)
        {
            m_buffer_pos = m_buffer_start + target;
            return Tell();
        }
        // After a fill the stream stands at the end of the block, not at the cursor, so the
        // distance is taken from there. With extent 4096 and cursor 100, moving by 5000 gives
        // target 5100 and a stream seek of 1004.
        const ztFileOffset result = m_stream->OnSysSeek(target - extent, ztFromCurrent);
        ResetBuffer();
        return result;
    }
    // Waiting output must be flushed before this, since the reset puts the cursor back to the
    // start of the block.
    const ztFileOffset result = m_stream->OnSysSeek(pos, mode);
    ResetBuffer();
    return result;
}

// The stream bases: errors and counts, reading with push-back, seeking and
// copying between streams.
#include "zt/stream.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

// Implements the shared base behaviour of input and output streams, leaving the transfer of bytes
// to the OnSys hooks of derived classes. Reads drain the push-back block first and then call
// OnSysRead, so Peek, GetC and forward skips, which all go through Read, see pushed-back bytes
// too. Positions are corrected for those unread bytes. The last error and last count are kept in
// the stream, and callers check them after a call, since Read and Write return the stream itself.
ztIMPLEMENT_ABSTRACT_CLASS(ztStreamBase, ztObject);
ztIMPLEMENT_ABSTRACT_CLASS(ztInputStream, ztStreamBase);
ztIMPLEMENT_ABSTRACT_CLASS(ztOutputStream, ztStreamBase);

namespace
{
// Copies between streams and forward skips go through a local array of this size.
constexpr size_t kCopyChunk = 4096;
// The smallest push-back block: a Peek per byte must not allocate per byte.
constexpr size_t kMinWBack = 64;
} // namespace

ztStreamBase::~ztStreamBase() {}

size_t ztStreamBase::GetSize() const
{
    // An unknown length becomes 0, so a result of 0 does not prove the stream is empty; GetLength
    // tells the two apart.
    const ztFileOffset length = GetLength();
    if (length == ztInvalidOffset || length < 0)
        return 0;
    return size_t(length);
}

// A derived class that does not override this refuses to seek.
ztFileOffset ztStreamBase::OnSysSeek(ztFileOffset, ztSeekMode)
{
    return ztInvalidOffset;
}

// ---------------------------------------------------------------------------
// ztInputStream

ztInputStream::ztInputStream() : m_wback(nullptr), m_wbacksize(0), m_wbackcur(0) {}

ztInputStream::~ztInputStream()
{
    std::free(m_wback);
}

bool ztInputStream::CanRead() const
{
    // Only end of file counts here. After a read error this is still true, and Read then stops
    // because OnSysRead delivers nothing.
    return GetLastError() != ztSTREAM_EOF;
}

bool ztInputStream::Eof() const
{
    return GetLastError() == ztSTREAM_EOF;
}

size_t ztInputStream::TakeWBack(void* buffer, size_t size)
{
    // The memcpy is skipped for n == 0 because m_wback is null until the first Ungetch.
    const size_t n = std::min(size, GetWBackLeft());
    if (n)
    {
        std::memcpy(buffer, m_wback + m_wbackcur, n);
        m_wbackcur += n;
    }
    return n;
}

size_t ztInputStream::GetWBack(void* buffer, size_t size)
{
    // Unlike TakeWBack, this fills the rest of the buffer with zeros; the result still counts only
    // the real bytes.
    const size_t n = TakeWBack(buffer, size);
    if (n < size)
        std::memset(static_cast<char*>(buffer) + n, 0, size - n);
    return n;
}

size_t ztInputStream::Ungetch(const void* buffer, size_t size)
{
    // After a read or write error push-back is refused, while at end of file it is allowed and
    // ends that state below.
    if (m_lasterror == ztSTREAM_WRITE_ERROR || m_lasterror == ztSTREAM_READ_ERROR)
        return 0;
    if (!size)
        return 0;
    // Unread bytes sit at the end of the block, from m_wbackcur to m_wbacksize, and new ones go in
    // front of them, so the block pushed last is read first. With 64 bytes, m_wbackcur at 2 and 10
    // more to push, a block of 128 is allocated, the 62 unread bytes move to offset 66 and
    // m_wbackcur ends at 56.
    if (size > m_wbackcur)
    {
        // Not enough room before the unread bytes: move them to the end of a
        // larger block.
        const size_t left = GetWBackLeft();
        // Keeps size + left from wrapping round to a small allocation.
        if (size > SIZE_MAX / 2 - left)
            return 0;
        const size_t need = size + left;
        const size_t newSize = std::max({need, m_wbacksize * 2, kMinWBack});
        char* block = static_cast<char*>(std::malloc(newSize));
        // The old block is still in place here, so a failed allocation loses no unread bytes.
        if (!block)
            return 0;
        if (left)
            std::memcpy(block + newSize - left, m_wback + m_wbackcur, left);
        std::free(m_wback);
        m_wback = block;
        m_wbacksize = newSize;
        m_wbackcur = newSize - left;
    }
    m_wbackcur -= size;
    std::memcpy(m_wback + m_wbackcur, buffer, size);
    if (m_lasterror == ztSTREAM_EOF)
        m_lasterror = ztSTREAM_NO_ERROR;
    return size;
}

bool ztInputStream::Ungetch(char c)
{
    return Ungetch(&c, 1) != 0;
}

int ztInputStream::GetC()
{
    // Unsigned, so that the byte FF comes back as 255 and not as a negative number.
    unsigned char c;
    Read(&c, 1);
    return LastRead() ? int(c) : ztEOF;
}

// Reads one byte and pushes it back, so LastRead changes. A result of 0 can be a real zero byte or
// a failed read; the last error decides.
char ztInputStream::Peek()
{
    char c;
    Read(&c, 1);
    if (m_lasterror == ztSTREAM_NO_ERROR)
    {
        Ungetch(c);
        return c;
    }
    return 0;
}

ztInputStream& ztInputStream::Read(void* buffer, size_t size)
{
    char* p = static_cast<char*>(buffer);
    m_lastcount = 0;
    size_t got = TakeWBack(p, size);
    for (;;)
    {
        size -= got;
        m_lastcount += got;
        p += got;
        if (!size)
            break;
        // Once some bytes are delivered, end of file stops the loop. With none delivered,
        // OnSysRead is tried even if an earlier call left the end-of-file error set.
        if (p != buffer && !CanRead())
            break;
        got = OnSysRead(p, size);
        if (!got)
            break;
    }
    // Bytes not delivered read as 0. Zeroing only them (rather than the whole
    // range up front) gives the same result without touching every byte twice.
    if (size)
        std::memset(p, 0, size);
    return *this;
}

ztInputStream& ztInputStream::Read(ztOutputStream& streamOut)
{
    char buf[kCopyChunk];
    size_t total = 0;
    for (;;)
    {
        const size_t n = Read(buf, sizeof buf).LastRead();
        if (!n)
            break;
        streamOut.Write(buf, n);
        total += streamOut.LastWrite();
        // A short write ends the copy; what remains of that chunk has already been taken from this
        // stream.
        if (streamOut.LastWrite() != n)
            break;
    }
    // Replaces the count of the last chunk with the number of bytes the output accepted.
    m_lastcount = total;
    return *this;
}

ztFileOffset ztInputStream::SeekI(ztFileOffset pos, ztSeekMode mode)
{
    if (m_lasterror == ztSTREAM_EOF)
        m_lasterror = ztSTREAM_NO_ERROR;

    const ztFileOffset current = TellI();
    // A seek to the current position succeeds without OnSysSeek, so it works on streams that
    // cannot seek.
    if ((mode == ztFromStart && pos == current) || (mode == ztFromCurrent && pos == 0))
        return current;
    if (mode == ztFromEnd)
    {
        const ztFileOffset length = GetLength();
        if (length != ztInvalidOffset && length + pos == current)
            return current;
    }

    // Skips forward by reading: 10000 bytes take two chunks of 4096 and one of 1808. Running out
    // of data on the way gives ztInvalidOffset.
    if (!IsSeekable() && mode == ztFromCurrent && pos > 0)
    {
        char buf[kCopyChunk];
        while (pos >= ztFileOffset(kCopyChunk))
        {
            Read(buf, kCopyChunk);
            if (m_lasterror != ztSTREAM_NO_ERROR)
                return ztInvalidOffset;
            pos -= ztFileOffset(LastRead());
        }
        if (pos > 0)
        {
            Read(buf, size_t(pos));
            if (m_lasterror != ztSTREAM_NO_ERROR)
                return ztInvalidOffset;
        }
        return TellI();
    }

    DropWBack();
    return OnSysSeek(pos, mode);
}

ztFileOffset ztInputStream::TellI() const
{
    const ztFileOffset pos = OnSysTell();
    if (pos == ztInvalidOffset)
        return ztInvalidOffset;
    // OnSysTell is past the bytes that were pushed back: at 100 with 3 of them unread, the caller
    // is at 97.
    return pos - ztFileOffset(GetWBackLeft());
}

// ---------------------------------------------------------------------------
// ztOutputStream

ztOutputStream::~ztOutputStream() {}

ztOutputStream& ztOutputStream::Write(const void* buffer, size_t size)
{
    m_lastcount = OnSysWrite(buffer, size);
    // Bytes that went nowhere are a failure the caller must be able to see.
    if (m_lastcount < size && m_lasterror == ztSTREAM_NO_ERROR)
        m_lasterror = ztSTREAM_WRITE_ERROR;
    return *this;
}

// The copy loop is in ztInputStream::Read, so the total is found in streamIn.LastRead().
ztOutputStream& ztOutputStream::Write(ztInputStream& streamIn)
{
    streamIn.Read(*this);
    return *this;
}

ztFileOffset ztOutputStream::SeekO(ztFileOffset pos, ztSeekMode mode)
{
    return OnSysSeek(pos, mode);
}

ztFileOffset ztOutputStream::TellO() const
{
    return OnSysTell();
}

// Accepts nothing, which Write reports as ztSTREAM_WRITE_ERROR for a non-zero size.
size_t ztOutputStream::OnSysWrite(const void*, size_t)
{
    return 0;
}

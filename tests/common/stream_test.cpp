// Stream bases, the stream buffer, and the counting, buffered, memory and
// string streams: reading across buffer boundaries, push-back, peeking,
// seeking and the error states.
#include "zt/mstream.h"
#include "zt/sstream.h"
#include "zt/stream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{

// The i / 251 term keeps the bytes from repeating every 256, as 7 * i alone would. Byte 0 is 0 but
// byte 1024 is (7168 + 4) & 0xFF = 4, so a read that slips by one whole 1024-byte block shows up
// as a mismatch.
std::vector<char> Pattern(size_t n)
{
    std::vector<char> v(n);
    for (size_t i = 0; i < n; ++i)
        v[i] = char((i * 7 + i / 251) & 0xFF);
    return v;
}

// A stream that cannot seek and delivers at most `step` bytes a call, as a
// pipe or a socket does. It records the size of every request.
class TrickleStream : public ztInputStream
{
public:
    TrickleStream(std::vector<char> data, size_t step) : m_data(std::move(data)), m_step(step) {}

    std::vector<size_t> requests;
    size_t position() const { return m_pos; }

protected:
    // A short delivery sets no error. The end is reported only by a call that starts at the end,
    // so a reader has to call again after a short count to learn that the data is over.
    size_t OnSysRead(void* buffer, size_t size) override
    {
        // Recorded before the end check, so a request that finds no data left is listed too.
        requests.push_back(size);
        if (m_pos == m_data.size())
        {
            m_lasterror = ztSTREAM_EOF;
            return 0;
        }
        // The smallest of the three limits wins: with 10 asked for, a step of 3 and 2 bytes left,
        // 2 are delivered.
        const size_t n = std::min({size, m_step, m_data.size() - m_pos});
        std::memcpy(buffer, m_data.data() + m_pos, n);
        m_pos += n;
        return n;
    }
    // This is the raw position in the data. Pushed-back bytes are not known here, which is why
    // TellI can give a smaller number than position().
    ztFileOffset OnSysTell() const override { return ztFileOffset(m_pos); }

private:
    std::vector<char> m_data;
    size_t m_step;
    size_t m_pos = 0;
};

// Stops at the first read that comes back short, so it relies on Read filling the whole chunk
// until the data ends. When the size is a multiple of the chunk, one more read returns 0 and ends
// the loop. The chunk must be above 0, or n < chunk could never hold.
std::vector<char> ReadAllInChunks(ztInputStream& in, size_t chunk)
{
    std::vector<char> out, buf(chunk);
    for (;;)
    {
        in.Read(buf.data(), chunk);
        const size_t n = in.LastRead();
        out.insert(out.end(), buf.begin(), buf.begin() + n);
        if (n < chunk)
            break;
    }
    return out;
}

std::string Bytes(const ztMemoryOutputStream& out)
{
    // A size of 0 works as well: &s[0] then refers to the string's own terminator and CopyTo is
    // given a length of 0.
    std::string s(out.GetSize(), '\0');
    out.CopyTo(&s[0], s.size());
    return s;
}

} // namespace

// Every way of reading gives back exactly the bytes, whatever the sizes of
// the data, of the reads and of the buffer between them.
TEST(StreamRead, SizesAcrossBufferBoundaries)
{
    const size_t sizes[] = {0, 1, 5, 1023, 1024, 1025, 4096, 10000};
    const size_t chunks[] = {1, 7, 1024, 5000};
    for (size_t size : sizes)
        for (size_t chunk : chunks)
        {
            const std::vector<char> data = Pattern(size);
            SCOPED_TRACE(testing::Message() << "size " << size << " chunk " << chunk);

            ztMemoryInputStream mem(data.data(), data.size());
            EXPECT_EQ(ReadAllInChunks(mem, chunk), data);

            ztMemoryInputStream parent(data.data(), data.size());
            ztBufferedInputStream buffered(parent);
            EXPECT_EQ(ReadAllInChunks(buffered, chunk), data);

            // At 3 bytes a call, a chunk of 7 takes at least three calls, so Read has to keep
            // asking after a short delivery instead of passing it on.
            TrickleStream trickle(data, 3);
            EXPECT_EQ(ReadAllInChunks(trickle, chunk), data);

            TrickleStream trickleParent(data, 100);
            // Chunks of 1024 and 5000 are larger than this 64-byte block, so a single read wants
            // more than the block can hold at once.
            ztBufferedInputStream overTrickle(trickleParent, size_t(64));
            EXPECT_EQ(ReadAllInChunks(overTrickle, chunk), data);
            // Holds for each size, because the loop's last read was short. Even 1024 bytes in
            // chunks of 1024 end with a read that gets nothing.
            EXPECT_TRUE(overTrickle.Eof());
        }
}

TEST(StreamRead, ShortReadZeroFillsAndSetsEof)
{
    ztMemoryInputStream in("abcde", 5);
    char buf[8];
    // The filler makes bytes that Read set to zero distinguishable from bytes it never touched.
    std::memset(buf, 'x', sizeof buf);
    in.Read(buf, 8);
    EXPECT_EQ(in.LastRead(), 5u);
    // The expected text needs its explicit length of 8, since a plain literal would be taken only
    // up to its first NUL.
    EXPECT_EQ(std::string(buf, 8), std::string("abcde\0\0\0", 8));
    EXPECT_EQ(in.GetLastError(), ztSTREAM_EOF);
    EXPECT_EQ(in.Read(buf, 8).LastRead(), 0u);
    EXPECT_EQ(in.GetC(), ztEOF);
    EXPECT_FALSE(in.CanRead());
}

TEST(StreamRead, CopiesIntoAnOutputStream)
{
    const std::vector<char> data = Pattern(10000);
    // 10000 bytes at no more than 999 a call need at least 11 calls, so the copy must not take a
    // short read for the end.
    TrickleStream in(data, 999);
    ztMemoryOutputStream out;
    out.Write(in);
    EXPECT_EQ(Bytes(out), std::string(data.begin(), data.end()));
}

TEST(StreamPushBack, LaterRunsComeFirstAndTellDiscountsThem)
{
    TrickleStream in(Pattern(100), 100);
    char buf[10];
    in.Read(buf, 10);
    // Each pushed run goes in front of the earlier ones but keeps its own order, so "ab" and then
    // 'c' come back as c, a, b. The position is 10 read minus 3 pushed back, which is 7.
    EXPECT_EQ(in.Ungetch("ab", 2), 2u);
    EXPECT_TRUE(in.Ungetch('c'));
    EXPECT_EQ(in.TellI(), 7);
    EXPECT_EQ(in.GetC(), 'c');
    EXPECT_EQ(in.GetC(), 'a');
    EXPECT_EQ(in.TellI(), 9);
    EXPECT_EQ(in.GetC(), 'b');
    // With the pushed-back bytes used up, reading goes on in the stream at byte 10, where the
    // first read stopped.
    EXPECT_EQ(in.GetC(), (unsigned char)Pattern(100)[10]);
}

TEST(StreamPushBack, ManyBytesRoundTripInOrder)
{
    // One byte at a time, far past the first block: the block grows and
    // keeps every byte.
    ztMemoryInputStream in("", 0);
    std::string pushed;
    for (int i = 0; i < 5000; ++i)
    {
        const char c = char('a' + i % 26);
        in.Ungetch(c);
        // Inserting at the front mirrors the order expected back: the last byte pushed, 'h' for i
        // = 4999 (4999 % 26 = 7), must be read first.
        pushed.insert(pushed.begin(), c);
    }
    std::string back(5000, '\0');
    in.Read(&back[0], back.size());
    EXPECT_EQ(back, pushed);
}

TEST(StreamPushBack, RefusedAfterAReadError)
{
    ztMemoryInputStream in("abc", 3);
    // Reset puts the stream into the given state without any read having failed.
    in.Reset(ztSTREAM_READ_ERROR);
    EXPECT_EQ(in.Ungetch("x", 1), 0u);
    in.Reset(ztSTREAM_EOF);
    // Push-back is accepted at the end of the data and clears the EOF state, since there is a byte
    // to read again.
    EXPECT_EQ(in.Ungetch("x", 1), 1u);
    EXPECT_EQ(in.GetLastError(), ztSTREAM_NO_ERROR);
}

TEST(StreamPeek, PlainStreamKeepsTheByte)
{
    TrickleStream in(Pattern(10), 10);
    const char first = Pattern(10)[0];
    EXPECT_EQ(in.Peek(), first);
    EXPECT_EQ(in.GetC(), (unsigned char)first);
}

TEST(StreamPeek, BufferedPeekDoesNotSeePushedBackBytes)
{
    ztMemoryInputStream parent("xyz", 3);
    ztBufferedInputStream in(parent);
    in.Ungetch('q');
    // Peek answers from the buffered block, while GetC takes the pushed-back byte first. After a
    // push-back, a peek therefore does not foretell the next GetC.
    EXPECT_EQ(in.Peek(), 'x');
    EXPECT_EQ(in.GetC(), 'q');
}

TEST(StreamPeek, MemoryPeekAtEndIsAReadError)
{
    ztMemoryInputStream in("a", 1);
    EXPECT_EQ(in.Peek(), 'a');
    in.GetC();
    // The 0 could also be a real data byte, so only the error state tells a caller that there was
    // nothing to peek at.
    EXPECT_EQ(in.Peek(), 0);
    EXPECT_EQ(in.GetLastError(), ztSTREAM_READ_ERROR);
}

TEST(StreamSeek, ZeroMoveKeepsPushBackAndRealSeekDropsIt)
{
    ztMemoryInputStream in("abcdef", 6);
    in.GetC();
    in.GetC();
    in.Ungetch('Z');
    // Two bytes read less one pushed back gives 1. A move by zero only reports the position, so
    // the 'Z' stays readable.
    EXPECT_EQ(in.SeekI(0, ztFromCurrent), 1);
    EXPECT_EQ(in.GetC(), 'Z');
    in.Ungetch('Z');
    EXPECT_EQ(in.SeekI(4, ztFromStart), 4);
    EXPECT_EQ(in.GetC(), 'e');
    EXPECT_EQ(in.SeekI(-1, ztFromEnd), 5);
    EXPECT_EQ(in.GetC(), 'f');
    // The data is 6 bytes long, so offset 7 lies past the end and is refused.
    EXPECT_EQ(in.SeekI(7, ztFromStart), ztInvalidOffset);
}

TEST(StreamSeek, ForwardOnNonSeekableReadsInChunks)
{
    // The step is larger than any request here, so each request is met in full and the record
    // shows only how the seek splits the distance.
    TrickleStream in(Pattern(20000), 100000);
    EXPECT_EQ(in.SeekI(10000, ztFromCurrent), 10000);
    // 10000 is skipped as 4096 + 4096 + 1808. The record is compared before GetC, which would add
    // a request of its own.
    EXPECT_EQ(in.requests, (std::vector<size_t>{4096, 4096, 1808}));
    // Byte 10000 is (70000 + 39) & 0xFF = 151, which a signed char holds as -105. GetC gives the
    // unsigned value, so the cast is needed for the two to match.
    EXPECT_EQ(in.GetC(), (unsigned char)Pattern(20000)[10000]);
    // Only 9999 bytes are left after the GetC, so the skip runs out of data and the seek fails.
    EXPECT_EQ(in.SeekI(100000, ztFromCurrent), ztInvalidOffset);
}

TEST(StreamSeek, SeekClearsEof)
{
    ztMemoryInputStream in("ab", 2);
    char buf[4];
    in.Read(buf, 4);
    ASSERT_TRUE(in.Eof());
    EXPECT_EQ(in.SeekI(0), 0);
    EXPECT_TRUE(in.IsOk());
    EXPECT_EQ(in.GetC(), 'a');
}

TEST(BufferedInput, SeeksInsideAndOutsideTheBlock)
{
    const std::vector<char> data = Pattern(5000);
    ztMemoryInputStream parent(data.data(), data.size());
    ztBufferedInputStream in(parent, size_t(1024));
    char buf[10];
    in.Read(buf, 10);
    EXPECT_EQ(in.TellI(), 10);
    // 10 + 100 = 110 still lies in the first 1024 bytes. The GetC after it moves on to 111, so the
    // next seek aims at 3111, well outside that block.
    EXPECT_EQ(in.SeekI(100, ztFromCurrent), 110);
    EXPECT_EQ(in.GetC(), (unsigned char)data[110]);
    EXPECT_EQ(in.SeekI(3000, ztFromCurrent), 3111);
    EXPECT_EQ(in.GetC(), (unsigned char)data[3111]);
    EXPECT_EQ(in.SeekI(-10, ztFromEnd), 4990);
    EXPECT_EQ(in.GetC(), (unsigned char)data[4990]);
    EXPECT_EQ(in.SeekI(2, ztFromStart), 2);
    EXPECT_EQ(in.GetC(), (unsigned char)data[2]);
}

// After a seek the block's old bytes belong to another position: a later
// relative seek must not land in them.
TEST(BufferedInput, RelativeSeekAfterASeekReadsTheRightBytes)
{
    const std::vector<char> data = Pattern(5000);
    ztMemoryInputStream parent(data.data(), data.size());
    ztBufferedInputStream in(parent, size_t(1024));
    char buf[10];
    in.Read(buf, 10);
    EXPECT_EQ(in.SeekI(2000), 2000);
    // The read left the cursor 10 bytes into the old block. Stepping back 5 from there would give
    // byte 5, which is 35, instead of byte 1995, which is 148.
    EXPECT_EQ(in.SeekI(-5, ztFromCurrent), 1995);
    EXPECT_EQ(in.GetC(), (unsigned char)data[1995]);

    ztMemoryInputStream fresh(data.data(), data.size());
    ztBufferedInputStream unread(fresh);
    // Nothing has been read, so the position is 0 and five back would lie before the start.
    EXPECT_EQ(unread.SeekI(-5, ztFromCurrent), ztInvalidOffset);
}

TEST(BufferedInput, DestructionLeavesParentAtLogicalPosition)
{
    const std::vector<char> data = Pattern(5000);
    ztMemoryInputStream parent(data.data(), data.size());
    {
        ztBufferedInputStream in(parent);
        char buf[10];
        in.Read(buf, 10);
        // The first read fetched a whole block of 1024 from the parent although only 10 bytes were
        // asked for. The destructor must move the parent back over the 1014 unread ones.
        EXPECT_EQ(parent.TellI(), 1024);
    }
    EXPECT_EQ(parent.TellI(), 10);
}

TEST(BufferedOutput, WritesReachTheParentAcrossTheBlock)
{
    // The sizes lie below, at and just above the block's 1024 bytes, and far above it.
    const size_t sizes[] = {1, 7, 1023, 1024, 1025, 5000};
    for (size_t size : sizes)
    {
        SCOPED_TRACE(size);
        const std::vector<char> data = Pattern(20000);
        ztMemoryOutputStream parent;
        {
            ztBufferedOutputStream out(parent, size_t(1024));
            for (size_t done = 0; done < data.size(); done += size)
            {
                // The last piece may be shorter: in steps of 7, 2857 writes cover 19999 bytes and
                // one byte remains.
                const size_t n = std::min(size, data.size() - done);
                out.Write(data.data() + done, n);
                EXPECT_EQ(out.LastWrite(), n);
            }
            // The position and the length have to include bytes that still wait in the block and
            // have not reached the parent.
            EXPECT_EQ(out.TellO(), 20000);
            EXPECT_EQ(out.GetLength(), 20000);
        }
        // Compared only after the inner scope has ended, because the destructor passes on what is
        // left in the block. 20000 bytes are 19 full blocks and 544 bytes.
        EXPECT_EQ(Bytes(parent), std::string(data.begin(), data.end()));
    }
}

TEST(BufferedOutput, SeekFlushesFirst)
{
    ztMemoryOutputStream parent;
    ztBufferedOutputStream out(parent);
    out.Write("hello", 5);
    EXPECT_EQ(parent.GetSize(), 0u);
    // The five bytes must reach the parent at offset 0 before its position moves. Written after
    // the move, they would start at offset 1.
    EXPECT_EQ(out.SeekO(1), 1);
    out.Write("E", 1);
    // The stream is still alive here, so Sync has to push the 'E' out before the parent is
    // compared.
    out.Sync();
    EXPECT_EQ(Bytes(parent), "hEllo");
}

TEST(CountingOutput, SeekAndLength)
{
    ztCountingOutputStream out;
    out.Write("0123456789", 10);
    EXPECT_EQ(out.SeekO(0), 0);
    out.Write("abcde", 5);
    // Overwriting five of the ten bytes moves the position but leaves the length, which is the
    // furthest point reached.
    EXPECT_EQ(out.GetLength(), 10);
    EXPECT_EQ(out.TellO(), 5);
    // A seek past the end is accepted and extends the length: 10 + 5 = 15. Going back 20 from
    // there would give -5, which is refused without putting the stream into an error state.
    EXPECT_EQ(out.SeekO(5, ztFromEnd), 15);
    EXPECT_EQ(out.GetLength(), 15);
    EXPECT_EQ(out.SeekO(-20, ztFromCurrent), ztInvalidOffset);
    EXPECT_TRUE(out.IsOk());
}

TEST(MemoryOutput, SmallWritesGrowTheBlock)
{
    ztMemoryOutputStream out;
    std::string expected;
    for (int i = 0; i < 100000; ++i)
    {
        const char c = char(i * 13);
        out.PutC(c);
        expected.push_back(c);
    }
    EXPECT_TRUE(out.IsOk());
    EXPECT_EQ(out.GetLength(), 100000);
    EXPECT_EQ(Bytes(out), expected);
    // A seek stays within what was written.
    EXPECT_EQ(out.SeekO(10), 10);
    // Unlike the counting stream, which grows when a seek passes its end, this one refuses an
    // offset beyond its 100000 bytes.
    EXPECT_EQ(out.SeekO(100001), ztInvalidOffset);
}

TEST(MemoryOutput, CallersBlockIsNeverMovedOrFreed)
{
    char* block = static_cast<char*>(std::malloc(8));
    {
        ztMemoryOutputStream out(block, 8);
        out.Write("abcd", 4);
        EXPECT_EQ(out.GetOutputStreamBuffer()->GetBufferStart(), block);
        // 4 + 12 = 16 bytes do not fit the caller's 8, so the stream has to carry on in a block of
        // its own, with the first four bytes copied over.
        out.Write("efghijklmnop", 12);
        EXPECT_NE(out.GetOutputStreamBuffer()->GetBufferStart(), block);
        EXPECT_EQ(Bytes(out), "abcdefghijklmnop");
    }
    // Still the caller's: it was neither freed nor reallocated.
    EXPECT_EQ(std::string(block, 4), "abcd");
    std::free(block);
}

TEST(MemoryOutput, LostWriteIsAnError)
{
    ztMemoryOutputStream out;
    out.Write("ab", 2);
    // A size that cannot be had: the write is lost, and says so.
    out.Write("x", SIZE_MAX - 1);
    // The total needed, 2 + (SIZE_MAX - 1), wraps round to 0 in size_t, so a check on the plain
    // sum would let the write through and read far beyond "x".
    EXPECT_EQ(out.LastWrite(), 0u);
    EXPECT_EQ(out.GetLastError(), ztSTREAM_WRITE_ERROR);
    EXPECT_EQ(Bytes(out), "ab");
}

TEST(MemoryInput, FromAnotherStreamKeepsWhatArrived)
{
    const std::vector<char> data = Pattern(3000);
    TrickleStream source(data, 500);
    // More was announced than the source has: only what arrived is kept.
    ztMemoryInputStream in(source, 1000000);
    EXPECT_EQ(in.GetLength(), 3000);
    EXPECT_EQ(ReadAllInChunks(in, 4096), data);

    // This source can neither seek nor state its length, and no size is given, so nothing is taken
    // from it and the new stream starts out at EOF.
    TrickleStream unknown(data, 500);
    ztMemoryInputStream empty(unknown);
    EXPECT_EQ(empty.GetLength(), 0);
    EXPECT_EQ(empty.GetLastError(), ztSTREAM_EOF);

    ztMemoryOutputStream out;
    out.Write("copy", 4);
    // The copy starts at the first byte, although the output stream's own position is 4, behind
    // the text.
    ztMemoryInputStream copy(out);
    EXPECT_EQ(copy.GetLength(), 4);
    EXPECT_EQ(copy.GetC(), 'c');
}

TEST(StringInput, ReadsUTF8AndSeeks)
{
    ztStringInputStream in(L"a\u00e9\u20ac");
    // Lengths and offsets count UTF-8 bytes, not characters: 1 for 'a', 2 for U+00E9 and 3 for
    // U+20AC. Offset 1 is therefore the lead byte 0xC3.
    EXPECT_EQ(in.GetLength(), 6);
    char buf[8];
    in.Read(buf, 8);
    EXPECT_EQ(std::string(buf, in.LastRead()), "a\xC3\xA9\xE2\x82\xAC");
    EXPECT_EQ(in.SeekI(1), 1);
    EXPECT_EQ(in.GetC(), 0xC3);
    EXPECT_EQ(in.SeekI(7), ztInvalidOffset);
}

TEST(StringOutput, CharacterSplitAcrossWrites)
{
    ztString target(L"x");
    ztStringOutputStream out(&target);
    // Output is appended to the target's text, so the position starts behind the "x" already
    // there.
    EXPECT_EQ(out.TellO(), 1);
    // The lone lead byte counts as written but is held back until 0xA9 completes the character, so
    // the target does not change yet.
    EXPECT_EQ(out.Write("\xC3", 1).LastWrite(), 1u);
    EXPECT_EQ(target, L"x");
    EXPECT_EQ(out.Write("\xA9", 1).LastWrite(), 1u);
    EXPECT_EQ(target, L"x\u00e9");
    // Complete characters before a cut one are not held back.
    out.Write("ab\xE2\x82", 4);
    EXPECT_EQ(target, L"x\u00e9ab");
    out.Write("\xAC", 1);
    EXPECT_EQ(target, L"x\u00e9ab\u20ac");
    EXPECT_TRUE(out.IsOk());
}

TEST(StringOutput, InvalidBytesAreAnErrorAndLaterWritesStillArrive)
{
    ztStringOutputStream out;
    out.Write("ok", 2);
    out.Write("\xFF", 1);
    // 0xFF cannot occur in UTF-8, so no later byte could complete it, and it is refused instead of
    // held back.
    EXPECT_EQ(out.LastWrite(), 0u);
    EXPECT_EQ(out.GetLastError(), ztSTREAM_WRITE_ERROR);
    out.Reset();
    out.Write("\xC3\xA9", 2);
    EXPECT_TRUE(out.IsOk());
    EXPECT_EQ(out.GetString(), L"ok\u00e9");
}

TEST(WrapperInput, ForwardsAndCopiesTheParentsError)
{
    ztMemoryInputStream parent("ab", 2);
    ztWrapperInputStream in(parent);
    char buf[4];
    in.Read(buf, 4);
    EXPECT_EQ(in.LastRead(), 2u);
    EXPECT_EQ(in.GetLastError(), ztSTREAM_EOF);
    EXPECT_TRUE(in.IsSeekable());
    // The seek goes through to the parent and also ends the EOF state left by the short read, so
    // GetC works again.
    EXPECT_EQ(in.SeekI(1), 1);
    EXPECT_EQ(in.GetC(), 'b');

    // Without a parent the stream is in error from the start, and its queries must still answer.
    ztWrapperInputStream none;
    EXPECT_EQ(none.GetLastError(), ztSTREAM_READ_ERROR);
    EXPECT_FALSE(none.IsSeekable());
}

TEST(StreamBufferOps, TruncateDropAndCopyBetweenBuffers)
{
    ztMemoryOutputStream out;
    out.Write("abcdef", 6);
    ztStreamBuffer* buf = out.GetOutputStreamBuffer();
    out.SeekO(4);
    // Truncate cuts at the current position: at 4 it keeps "abcd", and at 0 it gives up the block
    // as well, so HasBuffer turns false.
    buf->Truncate();
    EXPECT_EQ(out.GetLength(), 4);
    out.SeekO(0);
    buf->Truncate();
    EXPECT_EQ(out.GetLength(), 0);
    EXPECT_FALSE(buf->HasBuffer());

    // Copy from a memory input buffer into a memory output buffer.
    const std::vector<char> data = Pattern(10000);
    ztMemoryInputStream in(data.data(), data.size());
    ztMemoryOutputStream target;
    EXPECT_EQ(target.GetOutputStreamBuffer()->Write(in.GetInputStreamBuffer()), 10000u);
    EXPECT_EQ(Bytes(target), std::string(data.begin(), data.end()));
}

TEST(StringInput, EndsAtTheFirstNul)
{
    const wchar_t text[] = {L'a', L'b', 0, L'c'};
    // The explicit length carries the NUL and the 'c' into the ztString; it is the stream that
    // stops at the NUL.
    ztStringInputStream in(ztString(text, 4));
    EXPECT_EQ(in.GetLength(), 2);
}

TEST(FilterOutput, CloseClosesOnlyAnOwnedParent)
{
    struct ClosingStream : ztOutputStream
    {
        explicit ClosingStream(int* closed) : m_closed(closed) {}
        bool Close() override
        {
            ++*m_closed;
            // Returning false makes a forwarded call visible: the filter's own Close gives true
            // when the parent is left alone.
            return false;
        }
        int* m_closed;
    };
    int closed = 0;
    ClosingStream borrowed(&closed);
    struct Filter : ztFilterOutputStream
    {
        using ztFilterOutputStream::ztFilterOutputStream;
    };
    Filter byRef(borrowed);
    EXPECT_TRUE(byRef.Close());
    EXPECT_EQ(closed, 0);
    // A parent given by pointer is owned, while the one given by reference above is only borrowed.
    Filter owning(new ClosingStream(&closed));
    EXPECT_FALSE(owning.Close());
    EXPECT_EQ(closed, 1);
}

// File streams over ztFile, ztFFile and ztTempFile, in the scratch folder.
#include "zt/wfstream.h"

#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// Falls back from the scratch folder to TEMP and then to the current directory. The files share
// that folder with others, so their names carry a common prefix.
ztString ScratchPath(const wchar_t* name)
{
    const wchar_t* dir = _wgetenv(L"ZT_TEST_SCRATCH");
    if (!dir)
        dir = _wgetenv(L"TEMP");
    return ztString(dir ? dir : L".") + L"\\" + name;
}

// Multiplying by 31 alone would repeat every 256 bytes; adding i / 97 breaks that period, so a
// block read from the wrong offset shows up. For example, byte 0 is 0, but byte 256 is 2 and byte
// 1024 is 10.
std::string Pattern(size_t n)
{
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i)
        s[i] = char(i * 31 + i / 97);
    return s;
}

// A read that delivers nothing ends the loop, and a short one adds only the bytes it delivered.
// The chunk must not be 0, or the result would be empty for any file.
std::string ReadAll(ztInputStream& in, size_t chunk)
{
    std::string out;
    std::vector<char> buf(chunk);
    while (in.Read(buf.data(), chunk).LastRead())
        out.append(buf.data(), in.LastRead());
    return out;
}

// Returns void because the ASSERT macros need it. A fatal failure leaves only this function, and
// the calling test goes on.
void WriteFile(const ztString& name, const std::string& bytes)
{
    ztFileOutputStream out(name);
    ASSERT_TRUE(out.IsOk());
    out.Write(bytes.data(), bytes.size());
    ASSERT_EQ(out.LastWrite(), bytes.size());
    EXPECT_TRUE(out.Close());
}
} // namespace

TEST(FileStream, WritesAndReadsBackAcrossSizes)
{
    const ztString name = ScratchPath(L"wfstream_sizes.bin");
    // Covers the empty file, the sizes around the 1024 bytes the buffered reader fetches at once,
    // and one that needs many rounds.
    const size_t sizes[] = {0, 1, 1023, 1024, 1025, 70000};
    for (size_t size : sizes)
    {
        SCOPED_TRACE(size);
        const std::string data = Pattern(size);
        WriteFile(name, data);
        {
            ztFileInputStream in(name);
            ASSERT_TRUE(in.IsOk());
            EXPECT_TRUE(in.IsSeekable());
            EXPECT_EQ(in.GetLength(), ztFileOffset(size));
            EXPECT_EQ(ReadAll(in, 4096), data);
            EXPECT_TRUE(in.Eof());
        }
        {
            ztFileInputStream raw(name);
            ztBufferedInputStream in(raw);
            // Chunks of 100 do not divide 1024, so some reads straddle two fills of the buffer.
            EXPECT_EQ(ReadAll(in, 100), data);
        }
        {
            ztFFileInputStream in(name);
            ASSERT_TRUE(in.IsOk());
            EXPECT_EQ(ReadAll(in, 999), data);
            EXPECT_TRUE(in.Eof());
        }
    }
    ztRemoveFile(name);
}

TEST(FileStream, BufferedReaderLeavesTheFileAtTheLogicalPosition)
{
    const ztString name = ScratchPath(L"wfstream_buffered.bin");
    const std::string data = Pattern(5000);
    WriteFile(name, data);
    // Opened apart from the stream so that the test can watch the real file position underneath.
    ztFile file(name);
    {
        ztFileInputStream raw(file);
        ztBufferedInputStream in(raw);
        char buf[10];
        in.Read(buf, 10);
        // Ten bytes were asked for, but a whole buffer was fetched.
        EXPECT_EQ(file.Tell(), 1024);
        // A relative seek counts from the reader's position 10, not from the file's 1024, so it
        // lands on 110.
        EXPECT_EQ(in.SeekI(100, ztFromCurrent), 110);
        EXPECT_EQ(in.GetC(), (unsigned char)data[110]);
        EXPECT_EQ(in.SeekI(-1, ztFromEnd), 4999);
        // The cast matters for bytes above 127: this one is 140, which a signed char would turn
        // into -116.
        EXPECT_EQ(in.GetC(), (unsigned char)data[4999]);
        EXPECT_EQ(in.SeekI(10), 10);
    }
    // With both streams gone, the file stands where the reader logically was, and it is still open
    // because the stream only borrowed it.
    EXPECT_EQ(file.Tell(), 10);
    file.Close();
    ztRemoveFile(name);
}

TEST(FileStream, BufferedWriterAndSeeks)
{
    const ztString name = ScratchPath(L"wfstream_bufout.bin");
    {
        ztFileOutputStream raw(name);
        ztBufferedOutputStream out(raw);
        const std::string data = Pattern(3000);
        // 3000 is 428 times 7 plus 4, so the last piece is shortened to 4 bytes.
        for (size_t i = 0; i < data.size(); i += 7)
            out.Write(data.data() + i, std::min<size_t>(7, data.size() - i));
        EXPECT_EQ(out.TellO(), 3000);
        // Bytes still buffered belong at their old offsets, so the seek must not carry them along;
        // only the X may land at offset 1.
        EXPECT_EQ(out.SeekO(1), 1);
        out.PutC('X');
    }
    ztFileInputStream in(name);
    std::string expected = Pattern(3000);
    expected[1] = 'X';
    EXPECT_EQ(ReadAll(in, 4096), expected);
}

TEST(FileStream, MissingFileIsAReadError)
{
    ztTestLogScope log;
    ztFileInputStream in(ScratchPath(L"no such dir\\missing.bin"));
    EXPECT_EQ(in.GetLastError(), ztSTREAM_READ_ERROR);
    EXPECT_FALSE(in.IsOk());
    ztFFileInputStream fin(ScratchPath(L"no such dir\\missing.bin"));
    EXPECT_EQ(fin.GetLastError(), ztSTREAM_READ_ERROR);
    // The directory is missing as well, so even a stream that would create its file has to fail.
    ztFileOutputStream out(ScratchPath(L"no such dir\\out.bin"));
    EXPECT_EQ(out.GetLastError(), ztSTREAM_WRITE_ERROR);
    ztFFileOutputStream fout(ScratchPath(L"no such dir\\out.bin"));
    EXPECT_EQ(fout.GetLastError(), ztSTREAM_WRITE_ERROR);
    // The file classes say why.
    EXPECT_FALSE(log.entries.empty());
}

TEST(FileStream, ReadWriteStreamSharesOneFile)
{
    const ztString name = ScratchPath(L"wfstream_rw.bin");
    WriteFile(name, "0123456789");
    {
        ztFileStream rw(name);
        ASSERT_TRUE(rw.IsOk());
        EXPECT_EQ(rw.SeekO(4), 4);
        rw.Write("ab", 2);
        EXPECT_EQ(rw.SeekI(0), 0);
        char buf[10];
        rw.Read(buf, 10);
        EXPECT_EQ(std::string(buf, 10), "0123ab6789");
    }
    {
        // The "r+b" mode allows reading and writing without truncating, so the bytes from the
        // first half remain.
        ztFFileStream rw(name, L"r+b");
        ASSERT_TRUE(rw.IsOk());
        EXPECT_EQ(rw.SeekO(-1, ztFromEnd), 9);
        rw.Write("Z", 1);
        // C streams need a flush or a seek between a write and a following read.
        rw.Sync();
        EXPECT_EQ(rw.SeekI(8), 8);
        EXPECT_EQ(rw.GetC(), '8');
        EXPECT_EQ(rw.GetC(), 'Z');
    }
    ztRemoveFile(name);
}

TEST(FileStream, CFileStreamsWriteAndSeek)
{
    const ztString name = ScratchPath(L"wfstream_ffile.bin");
    {
        ztFFileOutputStream out(name);
        ASSERT_TRUE(out.IsOk());
        out.Write("hello world", 11);
        EXPECT_EQ(out.TellO(), 11);
        EXPECT_TRUE(out.Close());
    }
    ztFFileInputStream in(name);
    EXPECT_EQ(in.GetLength(), 11);
    EXPECT_EQ(in.SeekI(6), 6);
    EXPECT_EQ(ReadAll(in, 64), "world");
    // The position is 11 after reading to the end, so going back 100 would fall before the start;
    // the seek is refused.
    EXPECT_EQ(in.SeekI(-100, ztFromCurrent), ztInvalidOffset);
}

TEST(TempFileStream, CommitReplacesAndDestructionDiscards)
{
    const ztString name = ScratchPath(L"wfstream_temp.txt");
    WriteFile(name, "old");
    {
        ztTempFileOutputStream out(name);
        ASSERT_TRUE(out.IsOk());
        out.Write("new content", 11);
        EXPECT_EQ(out.GetLength(), 11);
        // Not yet visible.
        ztFileInputStream before(name);
        EXPECT_EQ(ReadAll(before, 64), "old");
    }
    {
        ztFileInputStream after(name);
        // The stream was destroyed without Close, so its text is gone and the old content stays.
        EXPECT_EQ(ReadAll(after, 64), "old");
    }
    {
        ztTempFileOutputStream out(name);
        out.Write("new content", 11);
        // Close is what commits; the check below then finds the new text under the target's name.
        EXPECT_TRUE(out.Close());
    }
    ztFileInputStream committed(name);
    EXPECT_EQ(ReadAll(committed, 64), "new content");
}

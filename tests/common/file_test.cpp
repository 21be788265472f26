/*
 * Runs ztFile, which works on a file descriptor, through opening, creating, reading, writing,
 * seeking and closing, and compares the results with the bytes found on disk. Failed system calls
 * must log a message and leave an error that can be queried, whereas misuse such as a closed file
 * or a null buffer gives zero quietly. The log accumulates within a test, so it is cleared
 * wherever a later step needs to be judged on its own messages.
 */
#include "zt/file.h"

#include "support/file_log.h"
#include "support/log_capture.h"
#include "support/scratch_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <io.h>
#include <string>

namespace
{
class FileTest : public testing::Test
{
protected:
    FileTest() : dir(L"file_test") {}

    ztString Name(const wchar_t* name) const { return ztString((dir / name).c_str()); }

    ScratchDir dir;
    ztTestLogScope log;
};

// Reads into a string sized for the request and shrinks it to what arrived. A read error (-1) and
// end of file (0) both give an empty string, so callers check Eof or the log to tell them apart.
std::string ReadFrom(ztFile& file, size_t count)
{
    std::string out(count, '\0');
    const std::ptrdiff_t got = file.Read(&out[0], count);
    out.resize(got < 0 ? 0 : static_cast<size_t>(got));
    return out;
}
} // namespace

TEST_F(FileTest, OpenModesFollowTheirTable)
{
    struct Case
    {
        ztFile::OpenMode mode;
        bool existsBefore;
        bool opens;
        const char* after; // content after writing "new", "<missing>" if never created
    };
    // The modes differ in whether they create, truncate or refuse. For example, read_write neither
    // creates nor truncates: it starts at offset 0, so writing "new" over "oldold" leaves
    // "newold", while write_append gives "oldoldnew" and write leaves just "new".
    const Case cases[] = {
        {ztFile::write, false, true, "new"},
        {ztFile::write, true, true, "new"},
        {ztFile::read_write, false, false, "<missing>"},
        {ztFile::read_write, true, true, "newold"},
        {ztFile::write_append, false, true, "new"},
        {ztFile::write_append, true, true, "oldoldnew"},
        {ztFile::write_excl, false, true, "new"},
        {ztFile::write_excl, true, false, "oldold"},
    };
    int index = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(index);
        // A separate file per row keeps one row's result from deciding whether the next row's file
        // exists. The increment follows the trace so that both use the same index.
        const ztString name = Name((L"mode" + std::to_wstring(index++)).c_str());
        if (c.existsBefore)
        {
            ASSERT_TRUE(WriteFileForTest(name.c_str(), "oldold"));
        }
        // A row that fails to open leaves a message, which would break the empty-log check of a
        // following row that opens.
        log.entries.clear();
        ztFile file;
        EXPECT_EQ(file.Open(name, c.mode), c.opens);
        EXPECT_EQ(file.IsOpened(), c.opens);
        if (c.opens)
        {
            EXPECT_TRUE(log.entries.empty());
            EXPECT_EQ(file.Write("new", 3), 3u);
            EXPECT_TRUE(file.Close());
        }
        else
        {
            EXPECT_TRUE(IsSysErrorMessage(log, L"can't open file '" + name.ToStdWstring() + L"'"));
            EXPECT_NE(file.GetLastError(), 0);
        }
        // Also checked after a failed open, to show that the refusal neither created nor changed
        // the file.
        EXPECT_EQ(ReadFileForTest(name.c_str()), c.after);
    }
}

TEST_F(FileTest, CreateHonoursOverwrite)
{
    const ztString name = Name(L"created");
    ASSERT_TRUE(WriteFileForTest(name.c_str(), "old"));

    ztFile file;
    EXPECT_FALSE(file.Create(name, false));
    EXPECT_TRUE(IsSysErrorMessage(log, L"can't create file '" + name.ToStdWstring() + L"'"));
    EXPECT_EQ(ReadFileForTest(name.c_str()), "old");

    log.entries.clear();
    // The same object is used again after its failed Create, and overwriting must empty the old
    // content, hence length 0.
    ASSERT_TRUE(file.Create(name, true));
    EXPECT_EQ(file.Length(), 0);
    file.Close();
    EXPECT_EQ(ReadFileForTest(name.c_str()), "");
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(FileTest, ReadsWritesAndSeeks)
{
    const ztString name = Name(L"data");
    ztFile file(name, ztFile::write);
    ASSERT_TRUE(file.IsOpened());
    EXPECT_EQ(file.Write("0123456789", 10), 10u);
    file.Close();

    ASSERT_TRUE(file.Open(name, ztFile::read));
    EXPECT_EQ(file.Length(), 10);
    EXPECT_EQ(file.Tell(), 0);
    EXPECT_FALSE(file.Eof());
    EXPECT_EQ(ReadFrom(file, 4), "0123");
    // Seek returns the new absolute position, here 4 + 2 = 6, unlike ztFFile::Seek, which reports
    // success or failure.
    EXPECT_EQ(file.Seek(2, ztFromCurrent), 6);
    EXPECT_EQ(ReadFrom(file, 2), "67");
    EXPECT_EQ(file.SeekEnd(-3), 7);
    EXPECT_EQ(ReadFrom(file, 100), "789");
    EXPECT_TRUE(file.Eof());
    EXPECT_EQ(ReadFrom(file, 1), "");
    EXPECT_EQ(file.Seek(1), 1);
    // Length leaves the position where it was.
    EXPECT_EQ(file.Length(), 10);
    EXPECT_EQ(file.Tell(), 1);
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(FileTest, SeekToMinusOneFromStartFailsSilently)
{
    ztFile file(Name(L"seek"), ztFile::write);
    file.Write("abc", 3);
    // Offset -1 from the start is refused without a message or a stored error, and the position
    // stays at 3. The next test shows that another seek to before the start, -5 from position 0,
    // does log.
    EXPECT_EQ(file.Seek(-1, ztFromStart), ztInvalidOffset);
    EXPECT_EQ(file.Tell(), 3);
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(file.GetLastError(), 0);
}

TEST_F(FileTest, SeekBeforeStartLogs)
{
    ztFile file(Name(L"seek"), ztFile::write);
    EXPECT_EQ(file.Seek(-5, ztFromCurrent), ztInvalidOffset);
    EXPECT_TRUE(
        IsSysErrorMessage(log, L"can't seek on file descriptor " + std::to_wstring(file.fd())));
}

TEST_F(FileTest, ClosedFileAndNullBufferGiveZeroWithoutMessage)
{
    ztFile closed;
    char buffer[4];
    EXPECT_EQ(closed.Read(buffer, 4), 0);
    EXPECT_EQ(closed.Write("abc", 3), 0u);
    EXPECT_TRUE(closed.Close());

    ztFile open(Name(L"null"), ztFile::write);
    EXPECT_EQ(open.Write(nullptr, 3), 0u);
    // The file is open for writing, where a real read gives -1; getting 0 shows that the null
    // buffer is dealt with before the system is asked.
    EXPECT_EQ(open.Read(nullptr, 3), 0);
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(FileTest, WrongDirectionReadAndWriteLog)
{
    const ztString name = Name(L"direction");
    ztFile writer(name, ztFile::write);
    char buffer[4];
    EXPECT_EQ(writer.Read(buffer, 4), -1);
    EXPECT_TRUE(
        IsSysErrorMessage(log, L"can't read from file descriptor " + std::to_wstring(writer.fd())));
    // The error state outlasts the failed call and stays until ClearLastError.
    EXPECT_TRUE(writer.Error());
    writer.ClearLastError();
    EXPECT_FALSE(writer.Error());
    writer.Close();

    log.entries.clear();
    ztFile reader(name, ztFile::read);
    EXPECT_EQ(reader.Write("abc", 3), 0u);
    EXPECT_TRUE(
        IsSysErrorMessage(log, L"can't write to file descriptor " + std::to_wstring(reader.fd())));
}

TEST_F(FileTest, CloseOfBadDescriptorLogsAndForgetsIt)
{
    // Wraps a descriptor number that the test never opened. Close must drop it even though closing
    // fails, so the second Close has nothing to do and succeeds.
    ztFile file(9999);
    EXPECT_FALSE(file.Close());
    EXPECT_TRUE(IsSysErrorMessage(log, L"can't close file descriptor 9999"));
    EXPECT_FALSE(file.IsOpened());
    EXPECT_TRUE(file.Close());
}

TEST_F(FileTest, EofOnPipeCannotBeDeterminedAndCountsAsEnd)
{
    int fds[2];
    ASSERT_EQ(_pipe(fds, 256, _O_BINARY), 0);
    ztFile reader(fds[0]);
    ztFile writer(fds[1]);
    EXPECT_EQ(reader.GetKind(), ztFILE_KIND_PIPE);
    EXPECT_EQ(writer.Write("x", 1), 1u);
    // One byte is still waiting in the pipe, yet Eof answers true because it cannot find out.
    // Callers must not take true as proof that a pipe is drained.
    EXPECT_TRUE(reader.Eof());
    EXPECT_TRUE(IsSysErrorMessage(log, L"can't determine if the end of file is reached on "
                                       L"descriptor " +
                                           std::to_wstring(fds[0])));

    log.entries.clear();
    EXPECT_EQ(reader.Length(), ztInvalidOffset);
    EXPECT_TRUE(IsSysErrorMessage(log, L"can't find length of file on file descriptor " +
                                           std::to_wstring(fds[0])));
}

TEST_F(FileTest, WriteStringConvertsAndCountsUnconvertibleAsEmpty)
{
    const ztString name = Name(L"text");
    {
        ztFile file(name, ztFile::write);
        EXPECT_TRUE(file.Write(ztString(L"a\u00e9\u20ac"), ztConvUTF8));
        // The euro sign has no Latin-1 form.
        EXPECT_TRUE(file.Write(ztString(L"\u20ac"), ztConvISO8859_1));
        EXPECT_TRUE(file.Write(ztString(L"\u00e9"), ztConvISO8859_1));
    }
    // Six UTF-8 bytes from the first write, none from the euro sign, and one Latin-1 byte from the
    // last: a string that cannot be converted adds nothing, yet its Write still reports success.
    EXPECT_EQ(ReadFileForTest(name.c_str()), "a\xc3\xa9\xe2\x82\xac\xe9");
}

TEST_F(FileTest, FlushCommitsDiskFiles)
{
    const ztString name = Name(L"flush");
    ztFile file(name, ztFile::write);
    EXPECT_EQ(file.GetKind(), ztFILE_KIND_DISK);
    file.Write("abc", 3);
    EXPECT_TRUE(file.Flush());
    // Read back while the writer is still open, so the bytes must be visible without a Close.
    EXPECT_EQ(ReadFileForTest(name.c_str()), "abc");
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(FileTest, AccessAndExists)
{
    const ztString name = Name(L"access");
    EXPECT_FALSE(ztFile::Exists(name));
    EXPECT_FALSE(ztFile::Access(name, ztFile::read));
    ASSERT_TRUE(WriteFileForTest(name.c_str(), "x"));
    EXPECT_TRUE(ztFile::Exists(name));
    EXPECT_TRUE(ztFile::Access(name, ztFile::read_write));
    // With just _S_IREAD the file becomes read-only, so read_write is refused along with write
    // although reading still works.
    ASSERT_EQ(_wchmod(name.c_str(), _S_IREAD), 0);
    EXPECT_TRUE(ztFile::Access(name, ztFile::read));
    EXPECT_FALSE(ztFile::Access(name, ztFile::write));
    EXPECT_FALSE(ztFile::Access(name, ztFile::read_write));
    EXPECT_FALSE(ztFile::Exists(dir.Path().c_str()));
}

TEST_F(FileTest, OwnerOnlyAccessMakesReadOnlyFile)
{
    const ztString name = Name(L"readonly");
    ztFile file;
    // The restricted permission applies to later opens; the descriptor that created the file can
    // still write through it.
    ASSERT_TRUE(file.Create(name, false, ztS_IRUSR));
    EXPECT_EQ(file.Write("abc", 3), 3u);
    file.Close();
    EXPECT_FALSE(ztFile::Access(name, ztFile::write));
    EXPECT_EQ(ReadFileForTest(name.c_str()), "abc");
}

// A sparse file: only the last byte is written, so the test needs no disk
// space to speak of on file systems with holes.
TEST_F(FileTest, OffsetsBeyondFourGiB)
{
    const ztFileOffset far = (ztFileOffset(5) << 30) + 123;
    const ztString name = Name(L"large");
    {
        ztFile file(name, ztFile::write);
        // Seeking past the end does not lengthen the file; the one-byte write does, making the
        // length far + 1.
        ASSERT_EQ(file.Seek(far), far);
        ASSERT_EQ(file.Write("Z", 1), 1u);
        EXPECT_EQ(file.Tell(), far + 1);
        EXPECT_EQ(file.Length(), far + 1);
    }
    ztFile file(name, ztFile::read);
    EXPECT_EQ(file.Length(), far + 1);
    EXPECT_EQ(file.SeekEnd(-1), far);
    EXPECT_EQ(ReadFrom(file, 10), "Z");
    EXPECT_TRUE(file.Eof());
    // From 5368709244 back by 4294967296 gives 1073741948. The low 32 bits of this distance are
    // zero, so a 32-bit offset would not move at all and the next read would find nothing.
    EXPECT_EQ(file.Seek(-(ztFileOffset(1) << 32), ztFromCurrent),
              far + 1 - (ztFileOffset(1) << 32));
    EXPECT_EQ(ReadFrom(file, 1), std::string(1, '\0'));
    EXPECT_TRUE(log.entries.empty());
}

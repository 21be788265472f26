/*
 * Runs ztFFile against real files in a scratch directory, checking return values, stream
 * positions, file contents and the captured log together. A refused system operation must return a
 * failure value and log a message naming the file, while a closed stream or a null buffer must
 * fail without a message. Googletest builds a fresh fixture for each test, so log checks start
 * from that test's own log object.
 */
#include "zt/ffile.h"

#include "support/file_log.h"
#include "support/log_capture.h"
#include "support/scratch_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <io.h>
#include <string>

namespace
{
class FFileTest : public testing::Test
{
protected:
    FFileTest() : dir(L"ffile_test") {}

    ztString Name(const wchar_t* name) const { return ztString((dir / name).c_str()); }

    // Members are destroyed in reverse order, so the log scope ends before the scratch directory
    // is destroyed.
    ScratchDir dir;
    ztTestLogScope log;
};
} // namespace

TEST_F(FFileTest, OpenFailureNamesTheFile)
{
    const ztString name = Name(L"missing");
    ztFFile file;
    EXPECT_FALSE(file.Open(name, L"rb"));
    EXPECT_FALSE(file.IsOpened());
    EXPECT_TRUE(IsSysErrorMessage(log, L"can't open file '" + name.ToStdWstring() + L"'"));
}

TEST_F(FFileTest, ReadsWritesSeeksAndMeasures)
{
    const ztString name = Name(L"data");
    {
        ztFFile file(name, L"wb");
        ASSERT_TRUE(file.IsOpened());
        EXPECT_EQ(file.GetName(), name);
        EXPECT_EQ(file.Write("0123456789", 10), 10u);
        EXPECT_TRUE(file.Flush());
        EXPECT_EQ(file.GetKind(), ztFILE_KIND_DISK);
    }
    ztFFile file(name, L"rb");
    char buffer[16] = {};
    EXPECT_EQ(file.Length(), 10);
    EXPECT_EQ(file.Read(buffer, 4), 4u);
    EXPECT_EQ(std::string(buffer, 4), "0123");
    // Four bytes have been read, so 3 more gives 7; two back from the end of 10 is then 8, which
    // leaves "89".
    EXPECT_TRUE(file.Seek(3, ztFromCurrent));
    EXPECT_EQ(file.Tell(), 7);
    EXPECT_TRUE(file.SeekEnd(-2));
    EXPECT_EQ(file.Read(buffer, 16), 2u);
    EXPECT_EQ(std::string(buffer, 2), "89");
    // A stream reports end of file once a read has run into it: 16 bytes were asked for and 2
    // came, which is not an error.
    EXPECT_TRUE(file.Eof());
    EXPECT_FALSE(file.Error());
    EXPECT_TRUE(file.Close());
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(FFileTest, ReadAllConvertsFromTheCurrentPosition)
{
    const ztString name = Name(L"text");
    ASSERT_TRUE(WriteFileForTest(name.c_str(), "ab\xc3\xa9\xe2\x82\xac"));
    ztFFile file(name, L"rb");
    ztString text;
    ASSERT_TRUE(file.ReadAll(&text, ztConvUTF8));
    EXPECT_EQ(text, ztString(L"ab\u00e9\u20ac"));

    // Skips the 'a', so the six bytes left become six characters: Latin-1 maps one byte to one
    // character where UTF-8 joined two and three.
    ASSERT_TRUE(file.Seek(1));
    ASSERT_TRUE(file.ReadAll(&text, ztConvISO8859_1));
    EXPECT_EQ(text, ztString(L"b\u00c3\u00a9\u00e2\u0082\u00ac"));

    EXPECT_FALSE(file.ReadAll(nullptr));
    ztFFile closed;
    EXPECT_FALSE(closed.ReadAll(&text));
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(FFileTest, WriteStringUsesTheConverter)
{
    const ztString name = Name(L"written");
    {
        // The stream buffers, so it must leave scope and close before the bytes are read back.
        ztFFile file(name, L"wb");
        EXPECT_TRUE(file.Write(ztString(L"\u00e9"), ztConvUTF8));
        EXPECT_TRUE(file.Write(ztString(L"\u00e9"), ztConvISO8859_1));
    }
    EXPECT_EQ(ReadFileForTest(name.c_str()), "\xc3\xa9\xe9");
}

// A read stream over a write-only descriptor: the system refuses the read.
TEST_F(FFileTest, ReadErrorsLog)
{
    const ztString name = Name(L"wronly");
    ASSERT_TRUE(WriteFileForTest(name.c_str(), "abc"));
    const int fd = _wopen(name.c_str(), _O_WRONLY | _O_BINARY);
    ASSERT_NE(fd, -1);
    ztFFile file;
    file.Attach(_fdopen(fd, "rb"), name);
    ASSERT_TRUE(file.IsOpened());
    char buffer[4];
    // A failed read returns 0 just as end of file does; Error tells the two apart.
    EXPECT_EQ(file.Read(buffer, 4), 0u);
    EXPECT_TRUE(file.Error());
    EXPECT_TRUE(IsSysErrorMessage(log, L"Read error on file '" + name.ToStdWstring() + L"'"));

    // Otherwise the message left by Read could satisfy the check on ReadAll.
    log.entries.clear();
    ztString text;
    EXPECT_FALSE(file.ReadAll(&text));
    EXPECT_TRUE(IsSysErrorMessage(log, L"Read error on file '" + name.ToStdWstring() + L"'"));
}

TEST_F(FFileTest, WriteOfReadOnlyStreamLogs)
{
    const ztString name = Name(L"rdonly");
    ASSERT_TRUE(WriteFileForTest(name.c_str(), "abc"));
    ztFFile file(name, L"rb");
    EXPECT_EQ(file.Write("xyz", 3), 0u);
    EXPECT_TRUE(IsSysErrorMessage(log, L"Write error on file '" + name.ToStdWstring() + L"'"));
}

TEST_F(FFileTest, SeekBeforeStartLogs)
{
    const ztString name = Name(L"seek");
    ztFFile file(name, L"wb");
    EXPECT_FALSE(file.Seek(-1));
    EXPECT_TRUE(IsSysErrorMessage(log, L"Seek error on file '" + name.ToStdWstring() + L"'"));
}

TEST_F(FFileTest, ClosedStreamAndNullBufferGiveZero)
{
    ztFFile closed;
    char buffer[4];
    EXPECT_EQ(closed.Read(buffer, 4), 0u);
    EXPECT_EQ(closed.Write("abc", 3), 0u);
    EXPECT_TRUE(closed.Close());
    EXPECT_EQ(closed.Tell(), ztInvalidOffset);
    EXPECT_EQ(closed.Length(), ztInvalidOffset);
    ztFFile open(Name(L"null"), L"wb");
    EXPECT_EQ(open.Write(nullptr, 3), 0u);
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(FFileTest, PositionsBeyondFourGiB)
{
    // This is 6442450951; cut to 32 bits it would be 2147483655. The cast precedes the shift
    // because 6 << 30 overflows an int.
    const ztFileOffset far = (ztFileOffset(6) << 30) + 7;
    ztFFile file(Name(L"large"), L"w+b");
    ASSERT_TRUE(file.Seek(far));
    EXPECT_EQ(file.Tell(), far);
    EXPECT_EQ(file.Write("Q", 1), 1u);
    EXPECT_EQ(file.Length(), far + 1);
    EXPECT_EQ(file.Tell(), far + 1);
    // C requires a repositioning call between a write and a read on an update stream; this one
    // also steps back onto the 'Q'.
    ASSERT_TRUE(file.Seek(-1, ztFromCurrent));
    char c = 0;
    EXPECT_EQ(file.Read(&c, 1), 1u);
    EXPECT_EQ(c, 'Q');
    EXPECT_TRUE(log.entries.empty());
}

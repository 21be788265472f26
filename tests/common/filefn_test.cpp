/*
 * Checks the free functions for files and directories: existence, permissions, copying, renaming,
 * joining, enumeration, working directory and temporary names. Tests prepare the disk with C
 * runtime calls and test helpers, call the zt function, then look at the disk again, so a wrong
 * return value and a wrong effect show up separately. Failed operations are expected to log a
 * message quoting the paths in most cases, while plain queries about missing files stay silent.
 * The working directory and the current file search outlive a single call, so the tests that use
 * them depend on call order.
 */
#include "zt/ffile.h"
#include "zt/file.h"
#include "zt/fileops.h"

#include "support/file_log.h"
#include "support/log_capture.h"
#include "support/scratch_dir.h"

#include <gtest/gtest.h>

#include <direct.h>
#include <fcntl.h>
#include <io.h>
#include <set>
#include <string>
#include <sys/utime.h>
#include <vector>

namespace
{
class FileFnTest : public testing::Test
{
protected:
    FileFnTest() : dir(L"filefn_test") {}

    ztString Name(const wchar_t* name) const { return ztString((dir / name).c_str()); }
    std::wstring Quoted(const ztString& name) const { return L"'" + name.ToStdWstring() + L"'"; }

    ScratchDir dir;
    ztTestLogScope log;
};

// Restores the working directory, which belongs to the whole process, even when an ASSERT leaves
// the test early. With a null buffer _wgetcwd allocates the string itself, so the destructor has
// to free it, after its last use.
class CwdGuard
{
public:
    CwdGuard() : m_saved(_wgetcwd(nullptr, 0)) {}
    ~CwdGuard()
    {
        _wchdir(m_saved);
        std::free(m_saved);
    }

private:
    wchar_t* m_saved;
};
} // namespace

TEST_F(FileFnTest, ExistenceTellsFilesFromDirectories)
{
    ASSERT_TRUE(WriteFileForTest(dir / L"file", "x"));
    ASSERT_EQ(_wmkdir((dir / L"sub").c_str()), 0);
    struct Case
    {
        std::wstring path;
        bool file;
        bool directory;
    };
    const Case cases[] = {
        {dir / L"file", true, false},  {dir / L"sub", false, true},
        {dir / L"sub\\", false, true}, {dir / L"sub\\\\", false, true},
        {dir / L"sub//", false, true}, {dir / L"missing", false, false},
        {L"C:\\", false, true},        {L"\\", false, true},
        {L"", false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.path));
        EXPECT_EQ(ztFileExists(c.path), c.file);
        EXPECT_EQ(ztDirExists(c.path), c.directory);
    }
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(FileFnTest, PermissionsFollowTheFile)
{
    const ztString name = Name(L"perm.bat");
    ASSERT_TRUE(WriteFileForTest(name.c_str(), "@echo off"));
    EXPECT_TRUE(ztIsReadable(name));
    EXPECT_TRUE(ztIsWritable(name));
    EXPECT_TRUE(ztIsExecutable(name));
    ASSERT_EQ(_wchmod(name.c_str(), _S_IREAD), 0);
    EXPECT_TRUE(ztIsReadable(name));
    EXPECT_FALSE(ztIsWritable(name));

    const ztString text = Name(L"plain.txt");
    ASSERT_TRUE(WriteFileForTest(text.c_str(), "x"));
    EXPECT_FALSE(ztIsExecutable(text));
    EXPECT_FALSE(ztIsReadable(Name(L"missing")));
    // An executable extension is not enough; the file must exist.
    EXPECT_FALSE(ztIsExecutable(Name(L"missing.exe")));
}

TEST_F(FileFnTest, CopyHonoursOverwrite)
{
    const ztString src = Name(L"src"), dst = Name(L"dst");
    ASSERT_TRUE(WriteFileForTest(src.c_str(), "source"));
    EXPECT_TRUE(ztCopyFile(src, dst, false));
    EXPECT_EQ(ReadFileForTest(dst.c_str()), "source");

    // Different content makes an unwanted overwrite visible, as the earlier copy had left both
    // files equal.
    ASSERT_TRUE(WriteFileForTest(dst.c_str(), "other"));
    EXPECT_FALSE(ztCopyFile(src, dst, false));
    EXPECT_TRUE(
        IsSysErrorMessage(log, L"Failed to copy the file " + Quoted(src) + L" to " + Quoted(dst)));
    EXPECT_EQ(ReadFileForTest(dst.c_str()), "other");

    log.entries.clear();
    EXPECT_TRUE(ztCopyFile(src, dst, true));
    EXPECT_EQ(ReadFileForTest(dst.c_str()), "source");
    EXPECT_EQ(ReadFileForTest(src.c_str()), "source");
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(FileFnTest, RenameMovesAndRefusesToOverwriteWhenAsked)
{
    const ztString a = Name(L"a"), b = Name(L"b");
    ASSERT_TRUE(WriteFileForTest(a.c_str(), "first"));
    ASSERT_TRUE(WriteFileForTest(b.c_str(), "second"));

    EXPECT_FALSE(ztRenameFile(a, b, false));
    // This refusal comes from the overwrite flag rather than a system error, so the text is
    // compared exactly. The size is asserted first because the next line indexes the entry.
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].msg, L"Failed to rename the file " + Quoted(a) + L" to " + Quoted(b) +
                                      L" because the destination file already exists.");
    EXPECT_EQ(ReadFileForTest(b.c_str()), "second");

    log.entries.clear();
    EXPECT_TRUE(ztRenameFile(a, b, true));
    EXPECT_EQ(ReadFileForTest(b.c_str()), "first");
    EXPECT_FALSE(PathExistsForTest(a.c_str()));

    // The previous rename removed the old name, so going back succeeds even with overwriting
    // forbidden.
    EXPECT_TRUE(ztRenameFile(b, a, false));
    EXPECT_EQ(ReadFileForTest(a.c_str()), "first");
    EXPECT_TRUE(log.entries.empty());

    const ztString missing = Name(L"missing");
    // By now b has been moved back to a, so the missing source is the sole reason to fail.
    EXPECT_FALSE(ztRenameFile(missing, b));
    EXPECT_TRUE(
        IsSysErrorMessage(log, L"File " + Quoted(missing) + L" couldn't be renamed " + Quoted(b)));
}

TEST_F(FileFnTest, RemoveFileLogsFailure)
{
    const ztString name = Name(L"victim");
    ASSERT_TRUE(WriteFileForTest(name.c_str(), "x"));
    EXPECT_TRUE(ztRemoveFile(name));
    EXPECT_FALSE(PathExistsForTest(name.c_str()));
    EXPECT_FALSE(ztRemoveFile(name));
    EXPECT_TRUE(IsSysErrorMessage(log, L"File " + Quoted(name) + L" couldn't be removed"));
}

TEST_F(FileFnTest, ConcatFilesJoinsBothAndReplacesDestination)
{
    std::string big(3000, '\0');
    // 7 and 256 share no factor, so any 256 consecutive bytes hold every byte value. That includes
    // line feed and 0x1A, which a text-mode copy on Windows would expand or take for the end of
    // the file.
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i * 7);
    const ztString one = Name(L"one"), two = Name(L"two"), out = Name(L"out");
    ASSERT_TRUE(WriteFileForTest(one.c_str(), big));
    ASSERT_TRUE(WriteFileForTest(two.c_str(), "tail"));
    ASSERT_TRUE(WriteFileForTest(out.c_str(), "old"));
    EXPECT_TRUE(ztConcatFiles(one, two, out));
    EXPECT_EQ(ReadFileForTest(out.c_str()), big + "tail");
    // The exact listing shows that no working file is left beside the two sources and the result.
    EXPECT_EQ(dir.List(), (std::vector<std::wstring>{L"one", L"out", L"two"}));
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(FileFnTest, ConcatFilesWithMissingSourceLeavesDestination)
{
    const ztString one = Name(L"one"), missing = Name(L"missing"), out = Name(L"out");
    ASSERT_TRUE(WriteFileForTest(one.c_str(), "head"));
    ASSERT_TRUE(WriteFileForTest(out.c_str(), "old"));
    // The first source exists, so the failure comes with the second one; the destination must keep
    // its old content and no partial file may remain.
    EXPECT_FALSE(ztConcatFiles(one, missing, out));
    EXPECT_TRUE(IsSysErrorMessage(log, L"can't open file " + Quoted(missing)));
    EXPECT_EQ(ReadFileForTest(out.c_str()), "old");
    EXPECT_EQ(dir.List(), (std::vector<std::wstring>{L"one", L"out"}));
}

TEST_F(FileFnTest, DirectoriesAreMadeAndRemoved)
{
    const ztString sub = Name(L"sub");
    EXPECT_TRUE(ztMkdir(sub));
    EXPECT_TRUE(ztDirExists(sub));
    EXPECT_FALSE(ztMkdir(sub));
    EXPECT_TRUE(IsSysErrorMessage(log, L"Directory " + Quoted(sub) + L" couldn't be created"));

    log.entries.clear();
    // A directory that still holds a file must not be removed; once the file is gone below, the
    // same call succeeds.
    ASSERT_TRUE(WriteFileForTest(dir / L"sub\\file", "x"));
    EXPECT_FALSE(ztRmdir(sub));
    EXPECT_TRUE(IsSysErrorMessage(log, L"Directory " + Quoted(sub) + L" couldn't be deleted"));
    EXPECT_TRUE(ztDirExists(sub));

    log.entries.clear();
    ASSERT_EQ(_wremove((dir / L"sub\\file").c_str()), 0);
    EXPECT_TRUE(ztRmdir(sub));
    EXPECT_FALSE(ztDirExists(sub));
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(FileFnTest, WorkingDirectoryIsReadAndChanged)
{
    // Destroyed when the test body ends, before the fixture and its scratch directory. Windows
    // does not delete a directory that is a process's current one, so the order matters.
    CwdGuard guard;
    EXPECT_TRUE(ztSetWorkingDirectory(dir.Path()));
    EXPECT_TRUE(ztGetCwd().IsSameAs(dir.Path(), false)) << ztGetCwd().ToStdWstring();
    EXPECT_TRUE(log.entries.empty());

    EXPECT_FALSE(ztSetWorkingDirectory(Name(L"missing")));
    EXPECT_TRUE(IsSysErrorMessage(log, L"Could not set current working directory"));
    // A failed change must leave the earlier directory in force.
    EXPECT_TRUE(ztGetCwd().IsSameAs(dir.Path(), false));
}

TEST_F(FileFnTest, FindEnumeratesMatchesWithTheirDirectory)
{
    for (const wchar_t* name : {L"a.txt", L"b.txt", L"c.dat"})
        ASSERT_TRUE(WriteFileForTest(dir / name, "x"));
    // A directory whose name also matches *.txt, so that the flags alone decide whether it is
    // listed. Flags of 0 give files and directories together.
    ASSERT_EQ(_wmkdir((dir / L"d.txt").c_str()), 0);
    const std::wstring prefix = dir.Path() + L"\\";

    struct Case
    {
        const wchar_t* pattern;
        int flags;
        std::set<std::wstring> names;
    };
    const Case cases[] = {
        {L"*.txt", ztFILE, {L"a.txt", L"b.txt"}},
        {L"*.txt", ztDIR, {L"d.txt"}},
        {L"*.txt", 0, {L"a.txt", L"b.txt", L"d.txt"}},
        {L"*", ztFILE, {L"a.txt", L"b.txt", L"c.dat"}},
        {L"*.none", 0, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pattern);
        std::set<std::wstring> found;
        // ztFindNextFile takes no argument and continues the search begun by ztFindFirstFile, so a
        // second search must not be started inside this loop. An empty name ends it.
        for (ztString name = ztFindFirstFile(prefix + c.pattern, c.flags); !name.empty();
             name = ztFindNextFile())
        {
            // Results carry the directory given in the pattern; the assertion must hold before
            // substr cuts that part off. The set makes the order of discovery irrelevant.
            ASSERT_EQ(name.ToStdWstring().compare(0, prefix.size(), prefix), 0);
            found.insert(name.ToStdWstring().substr(prefix.size()));
        }
        EXPECT_EQ(found, c.names);
        // Asking again after the end must keep giving an empty name.
        EXPECT_TRUE(ztFindNextFile().empty());
    }
    EXPECT_TRUE(log.entries.empty());

    // A pattern without matches, such as *.none above, is silent, but a directory that cannot be
    // searched is logged. Both return an empty name.
    const ztString spec = Name(L"missing\\*");
    EXPECT_TRUE(ztFindFirstFile(spec).empty());
    EXPECT_TRUE(IsSysErrorMessage(log, L"Cannot enumerate files " + Quoted(spec)));
}

TEST_F(FileFnTest, ModificationTimeIsTheFileSystemsOwn)
{
    const ztString name = Name(L"dated");
    ASSERT_TRUE(WriteFileForTest(name.c_str(), "x"));
    _utimbuf times;
    // The access time differs from the modification time, so returning the wrong one would be
    // noticed.
    times.actime = 1000000000;
    times.modtime = 1234567890;
    ASSERT_EQ(_wutime(name.c_str(), &times), 0);
    EXPECT_EQ(ztFileModificationTime(name), 1234567890);
    EXPECT_EQ(ztFileModificationTime(Name(L"missing")), static_cast<time_t>(-1));
}

TEST_F(FileFnTest, FileKindsOfDescriptorsAndStreams)
{
    const ztString name = Name(L"kind");
    ztFFile file(name, L"wb");
    EXPECT_EQ(ztGetFileKind(file.fp()), ztFILE_KIND_DISK);
    EXPECT_EQ(ztGetFileKind(_fileno(file.fp())), ztFILE_KIND_DISK);
    int fds[2];
    ASSERT_EQ(_pipe(fds, 64, _O_BINARY), 0);
    EXPECT_EQ(ztGetFileKind(fds[0]), ztFILE_KIND_PIPE);
    // Asking for the kind leaves the descriptors open, so the test closes both ends itself.
    _close(fds[0]);
    _close(fds[1]);
    EXPECT_EQ(ztGetFileKind(-1), ztFILE_KIND_UNKNOWN);
    EXPECT_EQ(ztGetFileKind(static_cast<FILE*>(nullptr)), ztFILE_KIND_UNKNOWN);
}

TEST_F(FileFnTest, TemporaryNamesAreNewFilesNamedAfterThePrefix)
{
    const std::wstring prefix = dir / L"zap";
    ztString first, second;
    ASSERT_TRUE(ztGetTempFileName(prefix, first));
    // The first call leaves an empty file under its name, so the same prefix must now yield
    // another name.
    ASSERT_TRUE(ztGetTempFileName(prefix, second));
    EXPECT_NE(first, second);
    for (const ztString& name : {first, second})
    {
        EXPECT_EQ(name.ToStdWstring().compare(0, prefix.size(), prefix), 0) << name.ToStdWstring();
        EXPECT_EQ(ReadFileForTest(name.c_str()), "");
    }
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(FileFnTest, TemporaryFileIsOpenedOnTheGivenObject)
{
    ztFile file;
    const ztString name = ztCreateTempFileName(dir / L"tmp", &file);
    ASSERT_FALSE(name.empty());
    ASSERT_TRUE(file.IsOpened());
    EXPECT_EQ(file.Write("data", 4), 4u);
    // The object is opened for both directions: the four bytes just written are read back after
    // returning to the start.
    EXPECT_EQ(file.Seek(0), 0);
    char buffer[4];
    EXPECT_EQ(file.Read(buffer, 4), 4);
    file.Close();
    EXPECT_EQ(ReadFileForTest(name.c_str()), "data");

    ztFFile stream;
    // The flag goes in as a request and comes out as the answer. For a ztFFile it returns false,
    // and the file is still there after Close; the next test shows a ztFile granting the request.
    bool deleteOnClose = true;
    const ztString streamName = ztCreateTempFileName(dir / L"tmp", &stream, &deleteOnClose);
    ASSERT_TRUE(stream.IsOpened());
    EXPECT_FALSE(deleteOnClose);
    EXPECT_EQ(stream.GetName(), streamName);
    EXPECT_EQ(stream.Write("abc", 3), 3u);
    stream.Close();
    EXPECT_EQ(ReadFileForTest(streamName.c_str()), "abc");
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(FileFnTest, TemporaryFileCanGoAtClose)
{
    ztFile file;
    bool deleteOnClose = true;
    const ztString name = ztCreateTempFileName(dir / L"del", &file, &deleteOnClose);
    ASSERT_TRUE(file.IsOpened());
    EXPECT_TRUE(deleteOnClose);
    // The file exists under its name while open and vanishes with Close, so nothing may rely on
    // the name afterwards.
    EXPECT_TRUE(PathExistsForTest(name.c_str()));
    file.Close();
    EXPECT_FALSE(PathExistsForTest(name.c_str()));
}

TEST_F(FileFnTest, TemporaryNameWithoutPrefixDirectoryUsesTheTemporaryDirectory)
{
    const ztString name = ztCreateTempFileName(L"ztt");
    ASSERT_FALSE(name.empty());
    EXPECT_NE(name.ToStdWstring().find(L"\\ztt"), std::wstring::npos) << name.ToStdWstring();
    EXPECT_TRUE(PathExistsForTest(name.c_str()));
    // This file lies outside the scratch directory, so the test has to remove it itself.
    _wremove(name.c_str());
}

TEST_F(FileFnTest, TemporaryNameInMissingDirectoryFails)
{
    ztFile file;
    // The directory part of the prefix is not created on demand; the call returns an empty name
    // and leaves the file object unopened.
    EXPECT_TRUE(ztCreateTempFileName(dir / L"missing\\tmp", &file).empty());
    EXPECT_FALSE(file.IsOpened());
    EXPECT_TRUE(IsSysErrorMessage(log, L"Failed to create a temporary file name"));
}

// Needs neither scratch files nor the log, hence no fixture.
TEST(FileFn, OSDirectoryExists)
{
    const ztString windows = ztGetOSDirectory();
    EXPECT_FALSE(windows.empty());
    EXPECT_TRUE(ztDirExists(windows)) << windows.ToStdWstring();
}

/*
 * Runs the ztFileName operations that reach the disk: making and removing directories, sizes,
 * times, temporary names, existence checks and the current directory. The fixture is built anew
 * for each test; it holds a scratch directory, under which Name() places the paths, and a log
 * scope that records the messages. A test usually prepares files with the support helpers or the C
 * runtime, makes the call, then checks both the disk and the log. Log entries add up within a
 * test, so a test that expects none after a deliberate failure has to clear them first.
 */
#include "zt/ffile.h"
#include "zt/file.h"
#include "zt/filename.h"
#include "zt/fileops.h"

#include "support/file_log.h"
#include "support/log_capture.h"
#include "support/scratch_dir.h"

#include <gtest/gtest.h>

#include <ctime>
#include <direct.h>
#include <sys/utime.h>
#include <string>
#include <vector>

namespace
{
class FileNameFsTest : public testing::Test
{
protected:
    FileNameFsTest() : dir(L"filename_fs_test") {}

    // Gives a full path, so the result doesn't depend on the current directory.
    ztString Name(const wchar_t* name) const { return ztString((dir / name).c_str()); }
    // The expected log messages carry file names in single quotes.
    std::wstring Quoted(const ztString& name) const { return L"'" + name.ToStdWstring() + L"'"; }

    // A small tree: tree\\a.txt, tree\\sub\\b.txt (read-only), tree\\sub\\deep\\.
    void MakeTree(const std::wstring& root)
    {
        // _wmkdir makes one level at a time, so parents come first. A failed ASSERT returns from
        // MakeTree only; the calling test goes on.
        ASSERT_EQ(_wmkdir((dir / root).c_str()), 0);
        ASSERT_EQ(_wmkdir((dir / (root + L"\\sub")).c_str()), 0);
        ASSERT_EQ(_wmkdir((dir / (root + L"\\sub\\deep")).c_str()), 0);
        ASSERT_TRUE(WriteFileForTest(dir / (root + L"\\a.txt"), "a"));
        ASSERT_TRUE(WriteFileForTest(dir / (root + L"\\sub\\b.txt"), "b"));
        // Done after the write, which a read-only file would refuse. Windows normally won't delete
        // such a file either, so recursive removal has to deal with it.
        ASSERT_EQ(_wchmod((dir / (root + L"\\sub\\b.txt")).c_str(), _S_IREAD), 0);
    }

    ScratchDir dir;
    // Declared after dir, so it is destroyed before dir.
    ztTestLogScope log;
};
} // namespace

TEST_F(FileNameFsTest, MkdirFullMakesEveryMissingParent)
{
    const ztString deep = Name(L"one\\two\\three");
    // Without ztPATH_MKDIR_FULL only the last part is made, and its parents one and one\two don't
    // exist yet.
    EXPECT_FALSE(ztFileName::Mkdir(deep));
    EXPECT_TRUE(IsSysErrorMessage(log, L"Directory " + Quoted(deep) + L" couldn't be created"));

    log.entries.clear();
    EXPECT_TRUE(ztFileName::Mkdir(deep, ztS_DIR_DEFAULT, ztPATH_MKDIR_FULL));
    EXPECT_TRUE(ztDirExists(deep));
    // Existing parts are no error.
    EXPECT_TRUE(ztFileName::Mkdir(deep + L"\\four", ztS_DIR_DEFAULT, ztPATH_MKDIR_FULL));
    EXPECT_TRUE(ztDirExists(deep + L"\\four"));
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(FileNameFsTest, MkdirFullOfRelativePathStaysRelative)
{
    // With a null buffer the runtime allocates the result, so it must be freed. The current
    // directory belongs to the whole process and has to be put back.
    wchar_t* saved = _wgetcwd(nullptr, 0);
    ASSERT_EQ(_wchdir(dir.Path().c_str()), 0);
    const bool made = ztFileName::DirName(L"rel\\sub").Mkdir(ztS_DIR_DEFAULT, ztPATH_MKDIR_FULL);
    // Restored before the checks: Windows won't remove a directory while it is the current one.
    _wchdir(saved);
    std::free(saved);
    EXPECT_TRUE(made);
    // Looked up by its full name, so a rel\sub made at the root of the drive wouldn't pass.
    EXPECT_TRUE(ztDirExists(Name(L"rel\\sub")));
}

TEST_F(FileNameFsTest, MkdirFullFailsOnAFileInTheWay)
{
    ASSERT_TRUE(WriteFileForTest(dir / L"file", "x"));
    const ztString below = Name(L"file\\sub");
    EXPECT_FALSE(ztFileName::Mkdir(below, ztS_DIR_DEFAULT, ztPATH_MKDIR_FULL));
    // The message names the part that stopped the walk, file, and not the requested file\sub.
    EXPECT_TRUE(
        IsSysErrorMessage(log, L"Directory " + Quoted(Name(L"file")) + L" couldn't be created"));
}

TEST_F(FileNameFsTest, RmdirFullRemovesEmptySubdirectoriesFirst)
{
    ASSERT_TRUE(ztFileName::Mkdir(Name(L"e\\x\\y"), ztS_DIR_DEFAULT, ztPATH_MKDIR_FULL));
    ASSERT_TRUE(ztFileName::Mkdir(Name(L"e\\z"), ztS_DIR_DEFAULT, ztPATH_MKDIR_FULL));
    // Works from the bottom up: y has to go before x, and x and z before e.
    EXPECT_TRUE(ztFileName::Rmdir(Name(L"e"), ztPATH_RMDIR_FULL));
    EXPECT_FALSE(ztDirExists(Name(L"e")));
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(FileNameFsTest, RmdirFullKeepsDirectoriesWithFiles)
{
    ASSERT_TRUE(ztFileName::Mkdir(Name(L"k\\full"), ztS_DIR_DEFAULT, ztPATH_MKDIR_FULL));
    ASSERT_TRUE(ztFileName::Mkdir(Name(L"k\\empty"), ztS_DIR_DEFAULT, ztPATH_MKDIR_FULL));
    ASSERT_TRUE(WriteFileForTest(dir / L"k\\full\\f", "x"));
    EXPECT_FALSE(ztFileName::Rmdir(Name(L"k"), ztPATH_RMDIR_FULL));
    // The call fails because k\full holds a file and so k has to stay, yet the empty subdirectory
    // is gone: a failed call isn't undone.
    EXPECT_FALSE(ztDirExists(Name(L"k\\empty")));
    EXPECT_EQ(ReadFileForTest(dir / L"k\\full\\f"), "x");
}

TEST_F(FileNameFsTest, RmdirRecursiveRemovesExactlyTheNamedTree)
{
    MakeTree(L"tree");
    MakeTree(L"tree2");
    // tree2 begins with the same letters, so matching by prefix would take it too. The trailing
    // backslash, the read-only file and the empty deep must not get in the way.
    EXPECT_TRUE(ztFileName::Rmdir(Name(L"tree\\"), ztPATH_RMDIR_RECURSIVE));
    EXPECT_FALSE(PathExistsForTest(dir / L"tree"));
    EXPECT_EQ(dir.List(), std::vector<std::wstring>{L"tree2"});
    EXPECT_EQ(ReadFileForTest(dir / L"tree2\\sub\\b.txt"), "b");
    EXPECT_TRUE(log.entries.empty());

    EXPECT_TRUE(ztFileName::DirName(Name(L"tree2")).Rmdir(ztPATH_RMDIR_RECURSIVE));
    EXPECT_TRUE(dir.List().empty());
}

TEST_F(FileNameFsTest, RmdirRecursiveRefusesWildcards)
{
    MakeTree(L"t1");
    MakeTree(L"t2");
    // Windows file searches also treat < and the double quote as wildcards, beside * and ?. Either
    // of t* and t? would match both trees.
    for (const wchar_t* pattern : {L"t*", L"t?", L"t<", L"t\""})
    {
        log.entries.clear();
        const ztString spec = Name(pattern);
        EXPECT_FALSE(ztFileName::Rmdir(spec, ztPATH_RMDIR_RECURSIVE));
        ASSERT_EQ(log.entries.size(), 1u);
        EXPECT_EQ(log.entries[0].msg, L"Directory " + Quoted(spec) + L" couldn't be deleted");
    }
    EXPECT_EQ(dir.List(), (std::vector<std::wstring>{L"t1", L"t2"}));
    EXPECT_EQ(ReadFileForTest(dir / L"t1\\a.txt"), "a");
}

// The roots named here do not exist, so even a faulty check could not
// remove anything; a refusal shows as the message without system text.
TEST_F(FileNameFsTest, RmdirRecursiveRefusesRoots)
{
    // Spellings of a drive, share, device or volume root. Q:\nothing\.. is one as well, since the
    // dots lead back to Q:\, and the empty name is refused along with them.
    const wchar_t* const roots[] = {
        L"Q:\\",
        L"Q:",
        L"Q:/",
        L"Q:\\nothing\\..",
        L"\\\\server\\share",
        L"\\\\server\\share\\",
        L"\\\\?\\Q:\\",
        L"\\\\.\\Q:",
        L"\\\\?\\UNC\\server\\share",
        L"\\\\?\\Volume{01234567-89ab-cdef-0123-456789abcdef}\\",
        L"",
    };
    for (const wchar_t* root : roots)
    {
        SCOPED_TRACE(testing::PrintToString(std::wstring(root)));
        log.entries.clear();
        EXPECT_FALSE(ztFileName::Rmdir(root, ztPATH_RMDIR_RECURSIVE));
        ASSERT_EQ(log.entries.size(), 1u);
        // The name appears as passed in, so Q:/ keeps its forward slash.
        EXPECT_EQ(log.entries[0].msg,
                  L"Directory '" + std::wstring(root) + L"' couldn't be deleted");
    }
}

TEST_F(FileNameFsTest, RmdirRecursiveOfMissingDirectoryReportsTheSystemError)
{
    const ztString missing = Name(L"missing");
    EXPECT_FALSE(ztFileName::Rmdir(missing, ztPATH_RMDIR_RECURSIVE));
    // Unlike a refusal, this failure comes from the system, so its error text is expected.
    EXPECT_TRUE(IsSysErrorMessage(log, L"Directory " + Quoted(missing) + L" couldn't be deleted"));
}

TEST_F(FileNameFsTest, SizesOfFilesOnly)
{
    ASSERT_TRUE(WriteFileForTest(dir / L"sized", std::string(3000, 'x')));
    EXPECT_EQ(ztFileName::GetSize(Name(L"sized")), 3000u);
    const ztFileName sized(Name(L"sized"));
    EXPECT_EQ(sized.GetSize(), 3000u);
    // 3000 / 1024 is 2.93, shown with one decimal.
    EXPECT_EQ(sized.GetHumanReadableSize(), L"2.9 KB");
    EXPECT_EQ(ztFileName::GetSize(Name(L"missing")), ztInvalidSize);
    // A directory gives the same value as a missing file, not 0.
    EXPECT_EQ(ztFileName::GetSize(dir.Path()), ztInvalidSize);
    EXPECT_EQ(ztFileName(Name(L"missing")).GetHumanReadableSize(L"none"), L"none");
}

TEST_F(FileNameFsTest, SizeBeyondFourGiB)
{
    // The low 32 bits of this size are 5, so a size cut to 32 bits would show up as 5. The cast
    // comes before the shift because 4 << 30 overflows an int.
    const ztFileOffset size = (ztFileOffset(4) << 30) + 5;
    {
        ztFile file(Name(L"big"), ztFile::write);
        // One byte written at size - 1 makes the file exactly size bytes long. The block then ends
        // the life of file before the size is read by name.
        ASSERT_EQ(file.Seek(size - 1), size - 1);
        ASSERT_EQ(file.Write("x", 1), 1u);
    }
    EXPECT_EQ(ztFileName::GetSize(Name(L"big")), static_cast<ztULongLong>(size));
}

TEST_F(FileNameFsTest, TouchSetsWholeSecondsOfNow)
{
    const ztString name = Name(L"touched");
    ASSERT_TRUE(WriteFileForTest(name.c_str(), "x"));
    _utimbuf old;
    // Far in the past, so a Touch that did nothing can't pass the range check below.
    old.actime = old.modtime = 1000000000;
    ASSERT_EQ(_wutime(name.c_str(), &old), 0);

    // Two clock readings around the call allow for the second changing in between.
    const time_t before = std::time(nullptr);
    EXPECT_TRUE(ztFileName(name).Touch());
    const time_t after = std::time(nullptr);
    const time_t modified = ztFileModificationTime(name);
    EXPECT_GE(modified, before);
    EXPECT_LE(modified, after);
    EXPECT_TRUE(log.entries.empty());

    const ztString missing = Name(L"missing");
    // Touch doesn't create a missing file.
    EXPECT_FALSE(ztFileName(missing).Touch());
    EXPECT_TRUE(IsSysErrorMessage(log, L"Failed to modify file times for " + Quoted(missing)));
}

TEST_F(FileNameFsTest, ShortcutTargetNeedsLnkExtension)
{
    ASSERT_TRUE(WriteFileForTest(dir / L"plain.txt", "x"));
    ztString target = L"unchanged";
    // The file exists but isn't a .lnk, so the call fails and leaves target alone. The last check
    // has the right extension, in capitals, but no file.
    EXPECT_FALSE(ztFileName().GetShortcutTarget(Name(L"plain.txt"), target));
    EXPECT_EQ(target, L"unchanged");
    EXPECT_FALSE(ztFileName().GetShortcutTarget(Name(L"missing.LNK"), target));
}

TEST_F(FileNameFsTest, TemporaryNamesAreAssigned)
{
    ztFileName name;
    ztFile file;
    // The argument is a directory plus the start of the name. Passing &file also opens the new
    // file.
    name.AssignTempFileName(dir / L"fn", &file);
    ASSERT_TRUE(name.IsOk());
    EXPECT_TRUE(file.IsOpened());
    EXPECT_TRUE(name.FileExists());
    EXPECT_EQ(name.GetPath(ztPATH_GET_VOLUME), dir.Path());
    EXPECT_TRUE(name.GetName().StartsWith(L"fn"));

    const ztString other = ztFileName::CreateTempFileName(dir / L"fn");
    // The first file still exists, so its name can't be given out again.
    EXPECT_NE(other, name.GetFullPath());

    name.AssignTempFileName(dir / L"missing\\fn");
    // name was valid until now: a failed assignment drops the old value.
    EXPECT_FALSE(name.IsOk());
}

TEST_F(FileNameFsTest, ExistenceTellsFilesFromDirectories)
{
    ASSERT_TRUE(WriteFileForTest(dir / L"file.txt", "x"));
    ASSERT_EQ(_wmkdir((dir / L"sub").c_str()), 0);
    EXPECT_TRUE(ztFileName::FileExists(Name(L"file.txt")));
    EXPECT_FALSE(ztFileName::FileExists(Name(L"sub")));
    EXPECT_TRUE(ztFileName::DirExists(Name(L"sub\\\\")));
    EXPECT_FALSE(ztFileName::DirExists(Name(L"file.txt")));
    EXPECT_TRUE(ztFileName::Exists(Name(L"file.txt")));
    EXPECT_TRUE(ztFileName::Exists(Name(L"sub\\")));
    EXPECT_FALSE(ztFileName::Exists(Name(L"missing")));

    const ztFileName file(Name(L"file.txt"));
    EXPECT_TRUE(file.FileExists());
    // The member function asks about the directory part, here the scratch directory, while the
    // static one above tests the whole path and says no.
    EXPECT_TRUE(file.DirExists());
    EXPECT_TRUE(file.Exists());
    EXPECT_FALSE(ztFileName(Name(L"sub\\missing")).FileExists());
    EXPECT_TRUE(ztFileName(Name(L"sub\\missing")).DirExists());
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(FileNameFsTest, SetCwdFailureLogs)
{
    wchar_t* saved = _wgetcwd(nullptr, 0);
    EXPECT_TRUE(ztFileName::DirName(dir.Path()).SetCwd());
    // Compared without case, which Windows paths don't depend on.
    EXPECT_TRUE(ztFileName::GetCwd().IsSameAs(dir.Path(), false));
    EXPECT_FALSE(ztFileName::SetCwd(Name(L"missing")));
    _wchdir(saved);
    std::free(saved);
    EXPECT_TRUE(IsSysErrorMessage(log, L"Could not set current working directory"));
}

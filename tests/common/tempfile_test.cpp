/*
 * Exercises ztTempFile, which gathers writes in a temporary file and puts that file in the
 * target's place on Commit. The tests name a target inside a scratch directory, open a temporary
 * file for it, and then commit, discard or simply let the object go. Contents are read back with C
 * run time helpers, so a check does not lean on the file code under test. Directory listings show
 * whether a temporary file stayed behind, and the log scope of the fixture shows which errors were
 * reported.
 */
#include "zt/file.h"

#include "support/file_log.h"
#include "support/log_capture.h"
#include "support/scratch_dir.h"

#include <gtest/gtest.h>

#include <direct.h>
#include <string>
#include <vector>

namespace
{
class TempFileTest : public testing::Test
{
protected:
    TempFileTest() : dir(L"tempfile_test") {}

    ztString Name(const wchar_t* name) const { return ztString((dir / name).c_str()); }

    // Outlives the objects local to a test body, so a ztTempFile there is destroyed before the
    // directory tree is removed.
    ScratchDir dir;
    ztTestLogScope log;
};
} // namespace

// The target keeps the old content until the commit and has the new one
// right after it: at no step is it missing.
TEST_F(TempFileTest, TargetIsNeverMissing)
{
    const ztString target = Name(L"config.ini");
    ASSERT_TRUE(WriteFileForTest(target.c_str(), "old content"));

    ztTempFile temp;
    ASSERT_TRUE(temp.Open(target));
    EXPECT_EQ(ReadFileForTest(target.c_str()), "old content");
    EXPECT_TRUE(temp.Write("new ", 4));
    EXPECT_EQ(ReadFileForTest(target.c_str()), "old content");
    EXPECT_TRUE(temp.Write(ztString(L"content")));
    // Flushed first because the temporary file is then read by name through a second handle while
    // temp still has it open.
    EXPECT_TRUE(temp.Flush());
    EXPECT_EQ(ReadFileForTest(target.c_str()), "old content");
    EXPECT_EQ(ReadFileForTest(temp.GetTempName().c_str()), "new content");

    EXPECT_TRUE(temp.Commit());
    EXPECT_EQ(ReadFileForTest(target.c_str()), "new content");
    EXPECT_FALSE(temp.IsOpened());
    // The listing holds the target alone, so the commit left no temporary file beside it.
    EXPECT_EQ(dir.List(), std::vector<std::wstring>{L"config.ini"});
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(TempFileTest, CommitCreatesMissingTarget)
{
    const ztString target = Name(L"fresh.txt");
    ztTempFile temp(target);
    ASSERT_TRUE(temp.IsOpened());
    EXPECT_FALSE(PathExistsForTest(target.c_str()));
    EXPECT_TRUE(temp.Write("abc", 3));
    EXPECT_TRUE(temp.Commit());
    EXPECT_EQ(ReadFileForTest(target.c_str()), "abc");
    EXPECT_EQ(dir.List(), std::vector<std::wstring>{L"fresh.txt"});
}

TEST_F(TempFileTest, TemporaryFileLiesBesideTheTarget)
{
    const ztString target = Name(L"settings.dat");
    ztTempFile temp(target);
    const std::wstring tempName = temp.GetTempName().ToStdWstring();
    // For settings.dat the temporary name has to start with the directory and "set".
    const std::wstring prefix = dir.Path() + L"\\set";
    EXPECT_EQ(tempName.compare(0, prefix.size(), prefix), 0) << tempName;
    // No further backslash may follow the prefix, so the file is in the directory itself and not
    // in one below it.
    EXPECT_EQ(tempName.find(L'\\', prefix.size()), std::wstring::npos) << tempName;
    EXPECT_TRUE(PathExistsForTest(tempName));
}

TEST_F(TempFileTest, DiscardAndDestructionLeaveTheTarget)
{
    const ztString target = Name(L"keep.txt");
    ASSERT_TRUE(WriteFileForTest(target.c_str(), "old"));
    {
        ztTempFile temp(target);
        temp.Write("new", 3);
        const ztString tempName = temp.GetTempName();
        temp.Discard();
        EXPECT_FALSE(PathExistsForTest(tempName.c_str()));
    }
    {
        // Neither Commit nor Discard is called here: the destructor alone has to drop the written
        // bytes.
        ztTempFile temp(target);
        temp.Write("newer", 5);
    }
    EXPECT_EQ(ReadFileForTest(target.c_str()), "old");
    EXPECT_EQ(dir.List(), std::vector<std::wstring>{L"keep.txt"});
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(TempFileTest, RelativeTargetIsFixedAtOpen)
{
    // With a null buffer _wgetcwd allocates the result, which is why it is freed below.
    wchar_t* saved = _wgetcwd(nullptr, 0);
    ASSERT_EQ(_wchdir(dir.Path().c_str()), 0);
    ztTempFile temp(L"relative.txt");
    // Changing back before the commit is the point of the test: a relative name resolved only at
    // commit would end up outside the scratch directory. It also lets the directory be removed,
    // since Windows refuses to delete a process's current directory.
    ASSERT_EQ(_wchdir(saved), 0);
    std::free(saved);
    temp.Write("abc", 3);
    EXPECT_TRUE(temp.Commit());
    EXPECT_EQ(temp.GetTargetName(), Name(L"relative.txt"));
    EXPECT_EQ(ReadFileForTest(dir / L"relative.txt"), "abc");
}

TEST_F(TempFileTest, FailedCommitKeepsTheOldTarget)
{
    // A directory in the target's place cannot be replaced by a file.
    const ztString target = Name(L"occupied");
    ASSERT_EQ(_wmkdir(target.c_str()), 0);
    ASSERT_TRUE(WriteFileForTest(dir / L"occupied\\inside", "old"));
    ztTempFile temp(target);
    ASSERT_TRUE(temp.IsOpened());
    temp.Write("new", 3);
    EXPECT_FALSE(temp.Commit());
    EXPECT_TRUE(
        IsSysErrorMessage(log, L"can't commit changes to file '" + target.ToStdWstring() + L"'"));
    EXPECT_EQ(ReadFileForTest(dir / L"occupied\\inside"), "old");
}

TEST_F(TempFileTest, OpenFailsInMissingDirectory)
{
    ztTempFile temp(Name(L"no\\such\\dir\\file"));
    EXPECT_FALSE(temp.IsOpened());
    EXPECT_TRUE(IsSysErrorMessage(log, L"Failed to create a temporary file name"));
    // Commit on an object that never opened reports failure.
    EXPECT_FALSE(temp.Commit());
}

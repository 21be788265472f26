// The file-system members of ztFileName against the Win32 view of the same
// files.
#include "zt/filename.h"
#include "zt/fileops.h"

#include "common/support/scratch_dir.h"
#include "support/file_helpers.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class FileNameMSWTest : public testing::Test
{
protected:
    FileNameMSWTest() : dir(L"filename_msw_test") {}

    ScratchDir dir;
    ztTestLogScope log;
};
} // namespace

TEST_F(FileNameMSWTest, TouchWritesWholeSecondsToBothTimes)
{
    const std::wstring path = dir / L"touched";
    ASSERT_TRUE(WriteFileForTest(path, "x"));
    // The starting time has a fraction of 123 ms, so a Touch that left it alone would fail the
    // whole-second check.
    ASSERT_TRUE(SetWriteTime(path, FileTimeAt(1000000000123LL)));
    FILETIME before;
    GetSystemTimeAsFileTime(&before);
    ASSERT_TRUE(ztFileName(path).Touch());
    FILETIME access, write;
    ASSERT_TRUE(GetTimes(path, &access, &write));
    EXPECT_EQ(Ticks(access), Ticks(write));
    EXPECT_EQ(Ticks(write) % 10000000, 0u);
    // Cutting the fraction can put the written time up to a second before the call. If before is
    // 12.7 s, the file gets 12.0 s, and 13.0 is not less than 12.7.
    EXPECT_GE(Ticks(write) + 10000000, Ticks(before));
}

TEST_F(FileNameMSWTest, TouchOfDirectory)
{
    ASSERT_TRUE(SetWriteTime(dir.Path(), FileTimeAt(1000000000000LL)));
    // Win32 opens a directory for changing its times only with FILE_FLAG_BACKUP_SEMANTICS, so
    // directories are a case of their own.
    EXPECT_TRUE(ztFileName::DirName(dir.Path()).Touch());
    FILETIME access, write;
    ASSERT_TRUE(GetTimes(dir.Path(), &access, &write));
    EXPECT_GT(Ticks(write), Ticks(FileTimeAt(1000000000000LL)));
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(FileNameMSWTest, ShellLinkGivesTargetAndArguments)
{
    // Shell links are COM objects, so COM must be running while the link is made. Only a
    // successful start, S_FALSE included, may be paired with CoUninitialize. That happens before
    // the assertion on made, which leaves the test on failure, so the library calls below run
    // without the COM start made here.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const std::wstring target = dir / L"target.txt";
    ASSERT_TRUE(WriteFileForTest(target, "x"));
    const std::wstring link = dir / L"link.lnk";
    const bool made = MakeShellLink(link, target, L"--flag value");
    if (SUCCEEDED(com))
        CoUninitialize();
    ASSERT_TRUE(made);

    ztString resolved, arguments;
    ASSERT_TRUE(ztFileName().GetShortcutTarget(link, resolved, &arguments));
    EXPECT_TRUE(resolved.IsSameAs(target, false)) << resolved.ToStdWstring();
    EXPECT_EQ(arguments, L"--flag value");

    ztFileName normalized(link);
    normalized.Normalize(ztPATH_NORM_SHORTCUT);
    EXPECT_TRUE(normalized.GetFullPath().IsSameAs(target, false))
        << normalized.GetFullPath().ToStdWstring();
}

// A directory link inside the tree is removed as a link: the directory it
// points to, outside the tree, keeps its files.
TEST_F(FileNameMSWTest, RecursiveRemovalDoesNotFollowLinks)
{
    const std::wstring outside = dir / L"outside";
    const std::wstring tree = dir / L"tree";
    ASSERT_TRUE(CreateDirectoryW(outside.c_str(), nullptr));
    ASSERT_TRUE(WriteFileForTest(outside + L"\\keep.txt", "keep"));
    ASSERT_TRUE(CreateDirectoryW(tree.c_str(), nullptr));
    const std::wstring link = tree + L"\\link";
    // Creating a symbolic link needs a privilege or developer mode on Windows, so a refusal skips
    // the test instead of failing it.
    if (!CreateSymbolicLinkW(link.c_str(), outside.c_str(), SYMBOLIC_LINK_FLAG_DIRECTORY))
        GTEST_SKIP() << "no directory links here (error " << GetLastError() << ")";

    EXPECT_TRUE(ztFileName::Rmdir(tree, ztPATH_RMDIR_RECURSIVE));
    EXPECT_FALSE(PathExistsForTest(tree));
    EXPECT_EQ(ReadFileForTest(outside + L"\\keep.txt"), "keep");
}

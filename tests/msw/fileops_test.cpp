// The free file functions against the Win32 view of the same files.
#include "zt/fileops.h"

#include "common/support/scratch_dir.h"
#include "support/file_helpers.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class FileOpsMSWTest : public testing::Test
{
protected:
    FileOpsMSWTest() : dir(L"fileops_msw_test") {}

    ScratchDir dir;
    ztTestLogScope log;
};
} // namespace

TEST_F(FileOpsMSWTest, ModificationTimeRoundsTowardsThePast)
{
    const std::wstring path = dir / L"dated";
    ASSERT_TRUE(WriteFileForTest(path, "x"));
    struct Case
    {
        long long ms;
        time_t seconds;
    };
    const Case cases[] = {
        {1234567890500LL, 1234567890},
        {0, 0},
        {-1500, -2},
        {(4102444800LL) * 1000 + 999, 4102444800LL},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.ms);
        ASSERT_TRUE(SetWriteTime(path, FileTimeAt(c.ms)));
        EXPECT_EQ(ztFileModificationTime(path), c.seconds);
    }
}

// /dev/shm is another file system than the scratch folder where it exists
// (Wine shows both under Z:), so a plain move between them fails.
TEST_F(FileOpsMSWTest, RenameAcrossVolumesCopiesAndRemoves)
{
    const std::wstring other = L"Z:\\dev\\shm\\zt_rename_" + std::to_wstring(GetCurrentProcessId());
    const std::wstring probe = dir / L"probe";
    ASSERT_TRUE(WriteFileForTest(probe, "p"));
    if (MoveFileExW(probe.c_str(), other.c_str(), 0) || GetLastError() != ERROR_NOT_SAME_DEVICE)
    {
        DeleteFileW(other.c_str());
        GTEST_SKIP() << "no second volume to move to";
    }
    const std::wstring src = dir / L"moved";
    ASSERT_TRUE(WriteFileForTest(src, "content"));
    EXPECT_TRUE(ztRenameFile(src, other));
    EXPECT_FALSE(PathExistsForTest(src));
    EXPECT_EQ(ReadFileForTest(other), "content");
    EXPECT_TRUE(log.entries.empty());
    DeleteFileW(other.c_str());
}

/*
 * Logs through ztLogStream into a memory stream and compares the bytes written. The fixture cases
 * call LogRecord directly with records of a chosen time, which makes the date stamp predictable.
 * The last case makes the stream the active target and uses a macro instead. The timestamp format
 * is global, so the fixture's destructor sets it back to "%X".
 */
#include "zt/log.h"
#include "zt/mstream.h"

#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

namespace
{

std::string Contents(const ztMemoryOutputStream& out)
{
    std::string s(static_cast<size_t>(out.GetLength()), '\0');
    out.CopyTo(&s[0], s.size());
    return s;
}

ztLogRecordInfo RecordAt(time_t t)
{
    ztLogRecordInfo info(__FILE__, __LINE__, __func__, "");
    info.timestamp = t;
    return info;
}

// The time prefix as the formatter makes it, computed independently.
std::string LocalDate(time_t t)
{
    struct tm local;
    localtime_s(&local, &t);
    char buf[64];
    std::strftime(buf, sizeof(buf), "%Y-%m-%d", &local);
    return buf;
}

class LogStreamTest : public testing::Test
{
protected:
    ~LogStreamTest() override { ztLog::SetTimestamp(L"%X"); }
    ztMemoryOutputStream out;
    // Declared after out, whose address it keeps, so it is also destroyed first.
    ztLogStream log{&out};
};

} // namespace

TEST_F(LogStreamTest, WritesOneStampedLinePerMessageWithLevelPrefix)
{
    ztLog::SetTimestamp(L"%Y-%m-%d");
    const time_t t = 1000000000; // 2001-09-09 UTC
    log.LogRecord(ztLOG_Error, L"disk full", RecordAt(t));
    log.LogRecord(ztLOG_Warning, L"low on space", RecordAt(t));
    log.LogRecord(ztLOG_Message, L"done", RecordAt(t));

    // The moment is 01:46:40 UTC, so zones two or more hours behind UTC still have 8 September.
    // The expected date is therefore taken in local time.
    const std::string date = LocalDate(t);
    EXPECT_EQ(Contents(out), date + ": Error: disk full\n" + date + ": Warning: low on space\n" +
                                 date + ": done\n");
}

TEST_F(LogStreamTest, WithoutTimestampFormatOrForDebugNoPrefixIsWritten)
{
    ztLog::DisableTimestamp();
    log.LogRecord(ztLOG_Message, L"plain", RecordAt(0));
    // Debug output goes to the debugger, not to the stream.
    log.LogRecord(ztLOG_Debug, L"hidden", RecordAt(0));
    EXPECT_EQ(Contents(out), "plain\n");
}

TEST_F(LogStreamTest, SystemErrorSuffixReachesTheStream)
{
    ztLog::DisableTimestamp();
    ztLogRecordInfo info = RecordAt(0);
    // The error code travels as extra data in the record and is turned into the suffix when the
    // text is formatted.
    info.StoreValue(ztLOG_KEY_SYS_ERROR_CODE, static_cast<std::uintptr_t>(2));
    log.LogRecord(ztLOG_Error, L"open failed", info);
    const std::string text = Contents(out);
    // rfind from position 0 matches only at the start. The system's own wording after it is left
    // open.
    EXPECT_EQ(text.rfind("Error: open failed (error 2: ", 0), 0u) << text;
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(text.find('\r'), std::string::npos);
}

TEST(LogStream, ActiveStreamTargetGetsMacroMessages)
{
    ztTestLogScope scope;
    ztMemoryOutputStream out;
    delete ztLog::SetActiveTarget(new ztLogStream(&out));
    ztLogWarning(L"value %d out of range", 7);
    // The target points at out, so it is removed and deleted while out still exists.
    delete ztLog::SetActiveTarget(nullptr);
    EXPECT_EQ(Contents(out), "Warning: value 7 out of range\n");
}

/*
 * Sends messages through the log macros or straight into log targets and compares the text and
 * level that come out. LogTest cases hold a ztTestLogScope, whose entries collect what reaches the
 * captured target. Levels, timestamp format, trace masks and the active target are static state of
 * ztLog, so several cases put back what they changed before they end. Others build a target,
 * formatter or message output themselves and read its buffer or a temporary file.
 */
#include "zt/log.h"
#include "zt/msgout.h"

#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cwctype>
#include <string>
#include <vector>

namespace
{
class LogTest : public testing::Test
{
protected:
    ztTestLogScope log;
};

// Counts how often a log argument is evaluated. The test zeroes it first, since it outlives a
// single test.
int s_formatArgumentCalls = 0;
int CountedArgument()
{
    ++s_formatArgumentCalls;
    return 7;
}

std::string ReadAll(FILE* fp)
{
    // The position is at the end after writing, and C also requires a repositioning or flush
    // between writing to a stream and reading from it.
    std::rewind(fp);
    std::string out;
    int c;
    while ((c = std::fgetc(fp)) != EOF)
        out += static_cast<char>(c);
    return out;
}
} // namespace

TEST_F(LogTest, MacrosDeliverLevelAndFormattedText)
{
    ztLogError(L"error %d", 1);
    ztLogWarning(L"warning %s", L"two");
    ztLogMessage(L"message");
    ztLogInfo(L"info");
    // ASSERT and not EXPECT, because the lines below index into entries.
    ASSERT_EQ(log.entries.size(), 4u);
    EXPECT_EQ(log.entries[0].level, ztLOG_Error);
    EXPECT_EQ(log.entries[0].msg, L"error 1");
    EXPECT_EQ(log.entries[1].level, ztLOG_Warning);
    EXPECT_EQ(log.entries[1].msg, L"warning two");
    EXPECT_EQ(log.entries[2].level, ztLOG_Message);
    EXPECT_EQ(log.entries[3].level, ztLOG_Info);
}

TEST_F(LogTest, DisabledLevelIsNotFormatted)
{
    ztLog::SetLogLevel(ztLOG_Warning);
    s_formatArgumentCalls = 0;
    ztLogInfo(L"%d", CountedArgument());
    // The level is checked before the arguments are evaluated, so a disabled message costs no
    // call. An argument with side effects would lose them too.
    EXPECT_EQ(s_formatArgumentCalls, 0);
    EXPECT_TRUE(log.entries.empty());

    ztLogError(L"%d", CountedArgument());
    EXPECT_EQ(s_formatArgumentCalls, 1);
    EXPECT_EQ(log.Messages(), std::vector<std::wstring>{L"7"});
}

TEST_F(LogTest, DisabledLoggingDropsEverything)
{
    {
        // Logging is off for as long as this object lives; the inner block ends it before "kept"
        // is logged.
        ztLogNull noLog;
        ztLogError(L"dropped");
    }
    ztLogError(L"kept");
    EXPECT_EQ(log.Messages(), std::vector<std::wstring>{L"kept"});
}

TEST_F(LogTest, MacroIsSafeInUnbracedIfElse)
{
    bool elseTaken = false;
    // The missing braces are the point: a macro that expanded to a bare if would capture the else,
    // and elseTaken would stay false.
    if (false)
        ztLogError(L"not logged");
    else
        elseTaken = true;
    EXPECT_TRUE(elseTaken);
    EXPECT_TRUE(log.entries.empty());
}

TEST(LogComponents, LevelsFallBackToEnclosingComponent)
{
    // A level covers the component and those below it, divided at the slashes. "zt/a/b/c"
    // therefore finds Warning through "zt/a", while "zt/ab" merely begins with the same letters
    // and gets the global level.
    ztLog::SetComponentLevel(L"zt/a", ztLOG_Warning);
    struct Case
    {
        const wchar_t* component;
        ztLogLevel expected;
    } cases[] = {
        {L"zt/a", ztLOG_Warning}, {L"zt/a/b", ztLOG_Warning}, {L"zt/a/b/c", ztLOG_Warning},
        {L"zt/ab", ztLOG_Max},    {L"zt", ztLOG_Max},         {L"", ztLOG_Max},
        {L"other", ztLOG_Max},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ztLog::GetComponentLevel(c.component), c.expected) << c.component;

    // Info is less severe than the Warning inherited from "zt/a", so it is off there but on for
    // the empty component.
    EXPECT_FALSE(ztLog::IsLevelEnabled(ztLOG_Info, "zt/a/b"));
    EXPECT_TRUE(ztLog::IsLevelEnabled(ztLOG_Error, "zt/a/b"));
    EXPECT_TRUE(ztLog::IsLevelEnabled(ztLOG_Info, ""));

    // The empty component is the global level.
    ztLog::SetComponentLevel(L"", ztLOG_Error);
    EXPECT_EQ(ztLog::GetLogLevel(), ztLOG_Error);
    EXPECT_EQ(ztLog::GetComponentLevel(L"other"), ztLOG_Error);
    // Both levels would outlive this test and silence messages in later ones, so they go back to
    // ztLOG_Max.
    ztLog::SetLogLevel(ztLOG_Max);
    ztLog::SetComponentLevel(L"zt/a", ztLOG_Max);
}

TEST_F(LogTest, RepeatedMessagesAreFolded)
{
    ztLog::SetRepetitionCounting(true);
    // The first message passes at once and the next two are only counted. The notice "2 times"
    // comes out when the different text "other" arrives, and before it.
    ztLogError(L"disk full");
    ztLogError(L"disk full");
    ztLogError(L"disk full");
    ztLogMessage(L"other");
    ztLogWarning(L"again");
    ztLogWarning(L"again");
    // No other message follows the last pair, so its notice stays pending until this flush.
    ztLog::GetActiveTarget()->Flush();

    std::vector<std::wstring> expected = {L"disk full", L"The previous message repeated 2 times.",
                                          L"other", L"again",
                                          L"The previous message repeated once."};
    EXPECT_EQ(log.Messages(), expected);
    ASSERT_EQ(log.entries.size(), 5u);
    // A notice carries the level of the message it repeats, not a fixed one.
    EXPECT_EQ(log.entries[1].level, ztLOG_Error);
    EXPECT_EQ(log.entries[4].level, ztLOG_Warning);
}

TEST_F(LogTest, RepeatCountingOffPassesEveryMessage)
{
    // Counting isn't switched on in this test, so equal messages arrive one by one.
    ztLogError(L"same");
    ztLogError(L"same");
    EXPECT_EQ(log.entries.size(), 2u);
}

TEST_F(LogTest, FormatterPrefixes)
{
    ztLogFormatter formatter;
    ztLogRecordInfo info;
    info.timestamp = 0;
    struct Case
    {
        ztLogLevel level;
        const wchar_t* expected;
    } cases[] = {
        {ztLOG_Error, L"Error: m"}, {ztLOG_Warning, L"Warning: m"},
        {ztLOG_Message, L"m"},      {ztLOG_Info, L"m"},
        {ztLOG_Debug, L"m"},        {ztLOG_Trace, L"m"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::wstring(formatter.Format(c.level, L"m", info).c_str()), c.expected);
}

TEST_F(LogTest, TimeStampPrefixesAllButDebugAndTrace)
{
    ztLog::SetTimestamp(L"[%Y]");
    ztLogFormatter formatter;
    ztLogRecordInfo info;
    // Ten years of 365 days fall two leap days short of 1980; the 30 extra days bring the date to
    // 29 January 1980. No time zone offset can move that into another year.
    info.timestamp = 86400 * 365 * 10 + 86400 * 30; // early 1980, in every time zone
    EXPECT_EQ(std::wstring(formatter.Format(ztLOG_Error, L"m", info).c_str()), L"[1980]: Error: m");
    EXPECT_EQ(std::wstring(formatter.Format(ztLOG_Message, L"m", info).c_str()), L"[1980]: m");
    // Debug and trace texts come out without a stamp even though a format is set.
    EXPECT_EQ(std::wstring(formatter.Format(ztLOG_Debug, L"m", info).c_str()), L"m");
    EXPECT_EQ(std::wstring(formatter.Format(ztLOG_Trace, L"m", info).c_str()), L"m");
}

TEST_F(LogTest, SysErrorAppendsSystemText)
{
    ztLogSysError(2, L"Can't open '%s'", L"x.txt");
    ASSERT_EQ(log.entries.size(), 1u);
    std::wstring expected = L"Can't open 'x.txt' (error 2: ";
    // The system's wording is fetched, not spelled out, so the test doesn't depend on it. The
    // suffix follows the formatted text, with the code in front of the wording.
    expected += ztSysErrorMsg(2);
    expected += L")";
    EXPECT_EQ(log.entries[0].msg, expected);
    EXPECT_EQ(log.entries[0].level, ztLOG_Error);
}

TEST(SysErrorMsg, TextIsLowerCaseWithoutLineEnd)
{
    for (unsigned long code : {2ul, 5ul, 87ul})
    {
        std::wstring text = ztSysErrorMsg(code);
        ASSERT_FALSE(text.empty()) << code;
        // Compares the first character with its own lower-case form, which also holds for
        // characters that have no case.
        EXPECT_EQ(text[0], static_cast<wchar_t>(std::towlower(text[0]))) << code;
        EXPECT_EQ(text.find(L'\r'), std::wstring::npos) << code;
        EXPECT_EQ(text.find(L'\n'), std::wstring::npos) << code;
    }
}

TEST(SysErrorMsg, UnknownCodeIsNamedInHex)
{
    // A code without a system text still gives a usable message, with the number in hex and no 0x
    // prefix.
    EXPECT_EQ(std::wstring(ztSysErrorMsg(0x2badbeefUL)), L"unknown error 2badbeef");
}

TEST_F(LogTest, TraceMasksFilterTraceMessages)
{
    ztLog::AddTraceMask(L"mask");
    ztLog::AddTraceMask(L"mask");
    ztLogTrace(L"mask", L"shown");
    ztLogTrace(L"other", L"hidden");
    // Masks are compared with case, so "Mask" is not covered by "mask".
    ztLogTrace(L"Mask", L"hidden too");
    EXPECT_EQ(log.Messages(), std::vector<std::wstring>{L"shown"});

    // Duplicates stay: one removal leaves the other.
    ztLog::RemoveTraceMask(L"mask");
    EXPECT_TRUE(ztLog::IsAllowedTraceMask(L"mask"));
    ztLog::ClearTraceMasks();
    EXPECT_FALSE(ztLog::IsAllowedTraceMask(L"mask"));
}

TEST(LogRecordInfo, CopiesCarryExtraData)
{
    ztLogRecordInfo info("f.cpp", 3, "fn", "zt");
    info.StoreValue("num", static_cast<std::uintptr_t>(42));
    info.StoreValue("str", ztString(L"text"));
    ztLogRecordInfo copy(info);
    // Changed after the copy was made: the copy must still hold 42, which shows that it has its
    // own values.
    info.StoreValue("num", static_cast<std::uintptr_t>(1));

    std::uintptr_t num = 0;
    ztString str;
    ASSERT_TRUE(copy.GetNumValue("num", &num));
    EXPECT_EQ(num, 42u);
    ASSERT_TRUE(copy.GetStrValue("str", &str));
    EXPECT_EQ(std::wstring(str.c_str()), L"text");
    EXPECT_FALSE(copy.GetNumValue("missing", &num));
    EXPECT_EQ(std::string(copy.component), "zt");
}

TEST(LogStderr, WritesLineAndFlushes)
{
    FILE* fp = std::tmpfile();
    ASSERT_TRUE(fp);
    ztLogStderr target(fp);
    // With a stamp in front, the expected text would depend on the time of the run. The format is
    // global, so it is set back to "%X" below.
    ztLog::DisableTimestamp();
    ztLogRecordInfo info;
    target.LogRecord(ztLOG_Warning, L"careful", info);
    target.LogRecord(ztLOG_Message, L"plain", info);
    ztLog::SetTimestamp(L"%X");
    EXPECT_EQ(ReadAll(fp), "Warning: careful\nplain\n");
    std::fclose(fp);
}

TEST(LogBuffer, CollectsTextUntilFlushed)
{
    ztLogBuffer buffer;
    ztLog::DisableTimestamp();
    ztLogRecordInfo info;
    buffer.LogRecord(ztLOG_Error, L"one", info);
    buffer.LogRecord(ztLOG_Message, L"two", info);
    // Debug records are not collected in the buffer, so two lines are expected from three calls.
    buffer.LogRecord(ztLOG_Debug, L"to the debugger", info);
    ztLog::SetTimestamp(L"%X");
    EXPECT_EQ(std::wstring(buffer.GetBuffer().c_str()), L"Error: one\ntwo\n");
}

TEST_F(LogTest, ChainPassesToBothAndRestoresPrevious)
{
    ztLog* previous = ztLog::GetActiveTarget();
    // Declared before the block so that it outlives the capture writing into it and can be checked
    // once the chain is gone.
    std::vector<ztTestLogEntry> chained;
    {
        ztLogChain chain(new ztTestLogCapture(&chained));
        EXPECT_EQ(ztLog::GetActiveTarget(), &chain);
        EXPECT_EQ(chain.GetOldLog(), previous);
        ztLogError(L"both");
        // Stops forwarding to the old target only. The chain's new target still gets the message,
        // so chained ends with two entries and log with one.
        chain.PassMessages(false);
        ztLogError(L"new only");
    }
    // The chain made itself the active target when it was built, and its destructor puts the
    // previous one back.
    EXPECT_EQ(ztLog::GetActiveTarget(), previous);
    EXPECT_EQ(log.Messages(), std::vector<std::wstring>{L"both"});
    ASSERT_EQ(chained.size(), 2u);
    EXPECT_EQ(chained[0].msg, L"both");
    EXPECT_EQ(chained[1].msg, L"new only");
}

namespace
{
// An interposer that records the texts it sees itself.
class RecordingInterposer : public ztLogInterposer
{
public:
    std::vector<std::wstring> texts;

protected:
    void DoLogText(const ztString& msg) override { texts.push_back(msg.c_str()); }
};

// Records like RecordingInterposer, but on the temporary base, which does not pass messages on to
// the target it replaces.
class RecordingInterposerTemp : public ztLogInterposerTemp
{
public:
    std::vector<std::wstring> texts;

protected:
    void DoLogText(const ztString& msg) override { texts.push_back(msg.c_str()); }
};
} // namespace

TEST_F(LogTest, InterposerAddsOwnOutput)
{
    {
        RecordingInterposer interposer;
        ztLogWarning(L"seen twice");
        // DoLogText receives the formatted text with its level prefix, while the previous target
        // gets the bare message and level.
        EXPECT_EQ(interposer.texts, std::vector<std::wstring>{L"Warning: seen twice"});
    }
    EXPECT_EQ(log.Messages(), std::vector<std::wstring>{L"seen twice"});
}

TEST_F(LogTest, TemporaryInterposerHidesPreviousTarget)
{
    // Kept by hand because the temporary interposer won't restore it; without this pointer the
    // capture could not be made active again.
    ztLog* previous = ztLog::GetActiveTarget();
    {
        RecordingInterposerTemp interposer;
        ztLogMessage(L"only here");
        EXPECT_EQ(interposer.texts, std::vector<std::wstring>{L"only here"});
    }
    EXPECT_TRUE(log.entries.empty());
    // It forgot the previous target, so it could not restore it either.
    EXPECT_EQ(ztLog::SetActiveTarget(previous), nullptr);
}

TEST(MessageOutput, StderrOutputEndsWithLineFeed)
{
    FILE* fp = std::tmpfile();
    ASSERT_TRUE(fp);
    ztMessageOutputStderr out(fp);
    out.Output(L"no end");
    // Already ends with a line feed, so no second one is added. The other two texts gain one each.
    out.Output(L"has end\n");
    out.Printf(L"%d-%s", 4, L"x");
    EXPECT_EQ(ReadAll(fp), "no end\nhas end\n4-x\n");
    std::fclose(fp);
}

TEST_F(LogTest, LogMessageOutputExpandsTabs)
{
    ztMessageOutputLog out;
    out.Output(L"a\tb");
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].level, ztLOG_Message);
    // A tab becomes a fixed run of eight spaces; aligning to a column of eight would give seven
    // after the "a".
    EXPECT_EQ(log.entries[0].msg, L"a        b");
}

TEST_F(LogTest, SettingTargetFlushesPendingRepeat)
{
    ztLog::SetRepetitionCounting(true);
    ztLogError(L"twice");
    ztLogError(L"twice");
    // Replacing the target flushes the old one first: the notice is not lost.
    ztLog* old = ztLog::SetActiveTarget(nullptr);
    EXPECT_EQ(log.Messages(),
              (std::vector<std::wstring>{L"twice", L"The previous message repeated once."}));
    // The capture goes back in place, so the fixture ends with the target it began with.
    ztLog::SetActiveTarget(old);
}

TEST_F(LogTest, NoCreationOnDemandAlsoClearsTraceMasks)
{
    ztLog::AddTraceMask(L"mask");
    ztLog::DontCreateOnDemand();
    // Turning off creation on demand also drops the mask added above.
    EXPECT_EQ(ztLog::GetTraceMasks().size(), 0u);
    // Without a target and without creation on demand, messages vanish.
    ztLog* capture = ztLog::SetActiveTarget(nullptr);
    EXPECT_EQ(ztLog::GetActiveTarget(), nullptr);
    // Creation on demand has to be off while the null target is checked, or the query could make a
    // new target. It is a global switch, so it is turned on again here.
    ztLog::DoCreateOnDemand();
    ztLog::SetActiveTarget(capture);
}

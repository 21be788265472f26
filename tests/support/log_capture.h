// A log target for tests: records every message instead of showing it, so
// that nothing blocks on a message box and tests can check the texts.
#ifndef ZT_TESTS_LOG_CAPTURE_H
#define ZT_TESTS_LOG_CAPTURE_H

#include "zt/log.h"

#include <string>
#include <vector>

struct ztTestLogEntry
{
    ztLogLevel level;
    std::wstring msg;  // the message as the target got it
    std::wstring text; // as formatted
};

// The entries outlive the target: the library may delete the active target
// (start-up and clean-up do).
class ztTestLogCapture : public ztLog
{
public:
    explicit ztTestLogCapture(std::vector<ztTestLogEntry>* sink) : m_sink(sink) {}

protected:
    void DoLogRecord(ztLogLevel level, const ztString& msg, const ztLogRecordInfo& info) override
    {
        m_sink->push_back({level, msg.c_str(), m_formatter->Format(level, msg, info).c_str()});
    }

private:
    std::vector<ztTestLogEntry>* m_sink;
};

// Installs a capture target for the lifetime of a test and removes whatever
// target is active at its end.
class ztTestLogScope
{
public:
    ztTestLogScope()
    {
        delete ztLog::SetActiveTarget(new ztTestLogCapture(&entries));
        ztLog::DisableTimestamp();
    }
    ~ztTestLogScope()
    {
        delete ztLog::SetActiveTarget(nullptr);
        ztLog::SetTimestamp(L"%X");
        ztLog::SetRepetitionCounting(false);
        ztLog::SetLogLevel(ztLOG_Max);
    }
    // Makes the capture active again (after the library deleted it).
    void Reinstall() { delete ztLog::SetActiveTarget(new ztTestLogCapture(&entries)); }

    std::vector<std::wstring> Messages() const
    {
        std::vector<std::wstring> out;
        for (const ztTestLogEntry& e : entries)
            out.push_back(e.msg);
        return out;
    }

    std::vector<ztTestLogEntry> entries;
};

#endif // ZT_TESTS_LOG_CAPTURE_H

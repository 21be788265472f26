// The standard log targets: standard error, buffer, chain and interposers.
#include "zt/log.h"

#include "zt/apptrait.h"
#include "zt/msgout.h"
#include "private/appservices.h"
#include "private/logtext.h"
#include "private/platform.h"

#include <string>

// ---------------------------------------------------------------------------
// ztLogStderr

ztLogStderr::ztLogStderr(FILE* fp) : m_fp(fp ? fp : stderr) {}

void ztLogStderr::DoLogText(const ztString& msg)
{
    std::string text = ztLogNarrowText(msg, ztNarrowFallback::Ascii);
    text += '\n';
    std::fputs(text.c_str(), m_fp);
    std::fflush(m_fp);

    // A GUI program has no standard error to look at: the debugger output
    // is where its messages can still be seen.
    if (m_fp == stderr)
    {
        ztAppTraits* traits = ztAppTraitsIfAny();
        if (traits && !traits->HasStderr())
        {
            ztString line = msg + L"\n";
            ztPlatformDebugOutput(line.c_str());
        }
    }
}

// ---------------------------------------------------------------------------
// ztLogBuffer

void ztLogBuffer::DoLogTextAtLevel(ztLogLevel level, const ztString& msg)
{
    if (level == ztLOG_Debug || level == ztLOG_Trace)
    {
        ztLog::DoLogTextAtLevel(level, msg);
        return;
    }
    m_str += msg;
    m_str += L"\n";
}

void ztLogBuffer::Flush()
{
    ztLog::Flush();
    if (m_str.empty())
        return;
    ztMessageOutputBest out;
    out.Output(m_str);
    m_str = ztString();
}

// ---------------------------------------------------------------------------
// ztLogChain and the interposers

ztLogChain::ztLogChain(ztLog* logger) : m_logNew(logger), m_logOld(nullptr), m_bPassMessages(true)
{
    // Setting the chain active flushes the previous target first.
    m_logOld = ztLog::SetActiveTarget(this);
}

ztLogChain::~ztLogChain()
{
    ztLog::SetActiveTarget(m_logOld);
    if (m_logNew != this)
        delete m_logNew;
}

void ztLogChain::SetLog(ztLog* logger)
{
    if (m_logNew != this)
        delete m_logNew;
    m_logNew = logger;
}

void ztLogChain::Flush()
{
    if (m_logOld)
        m_logOld->Flush();
    if (m_logNew && m_logNew != this)
        m_logNew->Flush();
}

void ztLogChain::DoLogRecord(ztLogLevel level, const ztString& msg, const ztLogRecordInfo& info)
{
    // Repeat counting and the system-error suffix were applied once, on the
    // way into the chain: the targets behind it get the finished record.
    if (m_logOld && m_bPassMessages)
        m_logOld->DoLogRecord(level, msg, info);

    if (m_logNew == this)
        ztLog::DoLogRecord(level, msg, info);
    else if (m_logNew)
        m_logNew->DoLogRecord(level, msg, info);
}

ztLogInterposer::ztLogInterposer() : ztLogChain(this) {}

ztLogInterposerTemp::ztLogInterposerTemp() : ztLogChain(this)
{
    DetachOldLog();
}

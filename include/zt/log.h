// Logging: levels, the record of one message, the formatter, the log target
// base with its process-wide state, the standard targets and the macros
// through which programs and the library log.
#ifndef ZT_LOG_H
#define ZT_LOG_H

#include "zt/arraystring.h"
#include "zt/defs.h"
#include "zt/string.h"

#include <cstdio>
#include <ctime>
#include <utility>
#include <vector>

typedef unsigned long ztLogLevel;

// Lower numbers are more severe.
enum ztLogLevelValues : unsigned long
{
    ztLOG_FatalError = 0,
    ztLOG_Error = 1,
    ztLOG_Warning = 2,
    ztLOG_Message = 3,
    ztLOG_Status = 4,
    ztLOG_Info = 5,
    ztLOG_Debug = 6,
    ztLOG_Trace = 7,
    ztLOG_Max = 10000
};

// The component of the messages logged from this translation unit. The
// library's own messages use "zt"; a program defines it before including
// this header to tag its messages.
#ifndef ztLOG_COMPONENT
#ifdef ZTMAKINGDLL
#define ztLOG_COMPONENT "zt"
#else
#define ztLOG_COMPONENT ""
#endif
#endif

// Keys of the record's extra data used by the library.
#define ztLOG_KEY_SYS_ERROR_CODE "zt.sys_error"
#define ztLOG_KEY_FRAME "zt.frame"

// The context of one message: where it was logged, by which component and
// when, with optional named values created on first use.
class ZTDLLIMPEXP ztLogRecordInfo
{
public:
    ztLogRecordInfo();
    ztLogRecordInfo(const char* filename, int line, const char* func, const char* component);
    ztLogRecordInfo(const ztLogRecordInfo& other);
    ztLogRecordInfo& operator=(const ztLogRecordInfo& other);
    ~ztLogRecordInfo();

    void StoreValue(const char* key, std::uintptr_t value);
    void StoreValue(const char* key, const ztString& value);
    bool GetNumValue(const char* key, std::uintptr_t* value) const;
    bool GetStrValue(const char* key, ztString* value) const;

    const char* filename;
    int line;
    const char* func;
    const char* component;
    time_t timestamp;

private:
    struct ExtraData;
    ExtraData* m_data;
};

// Turns a message and its record into the text a target writes.
class ZTDLLIMPEXP ztLogFormatter
{
public:
    ztLogFormatter() {}
    virtual ~ztLogFormatter() {}

    virtual ztString Format(ztLogLevel level, const ztString& msg,
                            const ztLogRecordInfo& info) const;

protected:
    virtual ztString FormatTime(time_t t) const;
};

// The base of every log target, and the process-wide state of the log.
class ZTDLLIMPEXP ztLog
{
public:
    ztLog();
    virtual ~ztLog();

    virtual void Flush();

    // Entry of every message: fatal errors end the process, everything else
    // goes to the active target.
    static void OnLog(ztLogLevel level, const ztString& msg, const ztLogRecordInfo& info);
    static void OnLog(ztLogLevel level, const ztString& msg, time_t t);

    static ztLog* GetActiveTarget();
    static ztLog* SetActiveTarget(ztLog* target);
    static void DoCreateOnDemand();
    static void DontCreateOnDemand();
    static void FlushActive();
    static void Suspend() { ++ms_suspendCount; }
    static void Resume() { --ms_suspendCount; }

    static bool EnableLogging(bool enable = true)
    {
        bool old = ms_doLog;
        ms_doLog = enable;
        return old;
    }
    static bool IsEnabled() { return ms_doLog; }

    static void SetVerbose(bool verbose = true) { ms_bVerbose = verbose; }
    static bool GetVerbose() { return ms_bVerbose; }
    static void SetLogLevel(ztLogLevel level) { ms_logLevel = level; }
    static ztLogLevel GetLogLevel() { return ms_logLevel; }
    static void SetRepetitionCounting(bool repetCounting = true)
    {
        ms_bRepetCounting = repetCounting;
    }
    static bool GetRepetitionCounting() { return ms_bRepetCounting; }
    static void SetTimestamp(const ztString& format);
    static void DisableTimestamp();
    static ztString GetTimestamp();

    static void SetComponentLevel(const ztString& component, ztLogLevel level);
    static ztLogLevel GetComponentLevel(const ztString& component);

    // The test done by the logging macros before anything is formatted;
    // without component levels it is a pair of comparisons.
    static bool IsLevelEnabled(ztLogLevel level, const char* component)
    {
        if (!ms_doLog)
            return false;
        if (!ms_hasComponentLevels)
            return level <= ms_logLevel;
        return level <= DoGetComponentLevel(component);
    }

    static void AddTraceMask(const ztString& mask);
    static void RemoveTraceMask(const ztString& mask);
    static void ClearTraceMasks();
    static const ztArrayString& GetTraceMasks();
    static bool IsAllowedTraceMask(const ztString& mask);

    static void TimeStamp(ztString* str);
    static void TimeStamp(ztString* str, time_t t);

    // Null installs a default formatter; the caller owns the returned one.
    ztLogFormatter* SetFormatter(ztLogFormatter* formatter);

    // Logs the pending "repeated" notice, if any, and returns the count.
    unsigned LogLastRepeatIfNeeded();

    // Hands a message to this target as the active target would get it.
    void LogRecord(ztLogLevel level, const ztString& msg, const ztLogRecordInfo& info)
    {
        CallDoLogNow(level, msg, info);
    }

protected:
    virtual void DoLogRecord(ztLogLevel level, const ztString& msg, const ztLogRecordInfo& info);
    virtual void DoLogTextAtLevel(ztLogLevel level, const ztString& msg);
    virtual void DoLogText(const ztString& msg);

    // Older entry points, called by the default DoLogRecord for derived
    // classes that still override them; they do nothing here.
    virtual void DoLog(ztLogLevel level, const char* msg, time_t t);
    virtual void DoLog(ztLogLevel level, const wchar_t* msg, time_t t);
    virtual void DoLogString(const char* msg, time_t t);
    virtual void DoLogString(const wchar_t* msg, time_t t);

    ztLogFormatter* m_formatter;

private:
    void CallDoLogNow(ztLogLevel level, const ztString& msg, const ztLogRecordInfo& info);
    static ztLogLevel DoGetComponentLevel(const char* component);

    static bool ms_doLog;
    static ztLogLevel ms_logLevel;
    static bool ms_bVerbose;
    static bool ms_bRepetCounting;
    static bool ms_hasComponentLevels;
    static int ms_suspendCount;

    friend class ztLogChain;
};

// Writes to a C stream, standard error when none is given.
class ZTDLLIMPEXP ztLogStderr : public ztLog
{
public:
    explicit ztLogStderr(FILE* fp = nullptr);

protected:
    void DoLogText(const ztString& msg) override;

private:
    FILE* m_fp;
};

class ztOutputStream;
class ztWindow;

// Writes each message as a narrow line to an output stream it borrows, or
// to standard error through a stream of its own when none is given.
class ZTDLLIMPEXP ztLogStream : public ztLog
{
public:
    explicit ztLogStream(ztOutputStream* ostr = nullptr);
    ~ztLogStream() override;

    ztOutputStream* GetStream() const { return m_ostr; }

protected:
    void DoLogText(const ztString& msg) override;

private:
    ztOutputStream* m_ostr;
    ztOutputStream* m_ownStream;
};

// Collects messages in a string and shows them all together when flushed.
class ZTDLLIMPEXP ztLogBuffer : public ztLog
{
public:
    ztLogBuffer() {}

    const ztString& GetBuffer() const { return m_str; }
    void Flush() override;

protected:
    void DoLogTextAtLevel(ztLogLevel level, const ztString& msg) override;

private:
    ztString m_str;
};

// Passes every message to the previous active target (unless told not to)
// and to a new target; becomes the active target while it lives.
class ZTDLLIMPEXP ztLogChain : public ztLog
{
public:
    explicit ztLogChain(ztLog* logger);
    ~ztLogChain() override;

    void SetLog(ztLog* logger);
    void PassMessages(bool pass) { m_bPassMessages = pass; }
    bool IsPassingMessages() const { return m_bPassMessages; }
    ztLog* GetOldLog() const { return m_logOld; }
    void DetachOldLog() { m_logOld = nullptr; }

    void Flush() override;

protected:
    void DoLogRecord(ztLogLevel level, const ztString& msg, const ztLogRecordInfo& info) override;

private:
    ztLog* m_logNew;
    ztLog* m_logOld;
    bool m_bPassMessages;
};

// A chain whose new target is itself: derived classes add their own output
// and the previous target still sees every message.
class ZTDLLIMPEXP ztLogInterposer : public ztLogChain
{
public:
    ztLogInterposer();
};

// As the interposer, but forgets the previous target: only its own output.
class ZTDLLIMPEXP ztLogInterposerTemp : public ztLogChain
{
public:
    ztLogInterposerTemp();
};

// Switches logging off for the lifetime of a scope.
class ZTDLLIMPEXP ztLogNull
{
public:
    ztLogNull() : m_wasEnabled(ztLog::EnableLogging(false)) {}
    ~ztLogNull() { ztLog::EnableLogging(m_wasEnabled); }

private:
    bool m_wasEnabled;
};

// The front end of the logging macros: holds the level and the call site.
class ZTDLLIMPEXP ztLogger
{
public:
    ztLogger(ztLogLevel level, const char* filename, int line, const char* func,
             const char* component)
        : m_level(level), m_info(filename, line, func, component)
    {
    }

    template <typename... Args> void Log(const ztFormatString& format, Args&&... args)
    {
        DoCallOnLog(ztString::Format(format, std::forward<Args>(args)...));
    }

    // The system-error variants: the code (the last error when omitted) is
    // appended as its text to the message.
    template <typename... Args>
    void LogSysError(long code, const ztFormatString& format, Args&&... args)
    {
        m_info.StoreValue(ztLOG_KEY_SYS_ERROR_CODE, static_cast<std::uintptr_t>(code));
        DoCallOnLog(ztString::Format(format, std::forward<Args>(args)...));
    }
    template <typename... Args> void LogSysError(const ztFormatString& format, Args&&... args)
    {
        LogSysError(static_cast<long>(ztSysErrorCodeForLog()), format, std::forward<Args>(args)...);
    }

    // The status variant with the frame whose status bar gets the text; it
    // is stored as a window so that the GUI target reads back the pointer
    // the compiler converted, whatever the frame class derives from.
    template <typename... Args>
    void LogStatus(ztWindow* frame, const ztFormatString& format, Args&&... args)
    {
        m_info.StoreValue(ztLOG_KEY_FRAME, reinterpret_cast<std::uintptr_t>(frame));
        DoCallOnLog(ztString::Format(format, std::forward<Args>(args)...));
    }
    template <typename... Args> void LogStatus(const ztFormatString& format, Args&&... args)
    {
        DoCallOnLog(ztString::Format(format, std::forward<Args>(args)...));
    }

    // Trace messages are logged only when their mask is allowed.
    template <typename... Args>
    void LogTrace(const ztString& mask, const ztFormatString& format, Args&&... args)
    {
        if (ztLog::IsAllowedTraceMask(mask))
            DoCallOnLog(ztString::Format(format, std::forward<Args>(args)...));
    }

    // Stores a pointer under a key in the record before logging.
    template <typename... Args>
    void DoLogWithPtr(const char* key, const void* ptr, const ztFormatString& format,
                      Args&&... args)
    {
        m_info.StoreValue(key, reinterpret_cast<std::uintptr_t>(ptr));
        DoCallOnLog(ztString::Format(format, std::forward<Args>(args)...));
    }

    void DoCallOnLog(const ztString& msg);

private:
    static unsigned long ztSysErrorCodeForLog();

    ztLogLevel m_level;
    ztLogRecordInfo m_info;
};

// System errors and the safe message box.
ZTDLLIMPEXP unsigned long ztSysErrorCode();
ZTDLLIMPEXP const wchar_t* ztSysErrorMsg(unsigned long code = 0);
ZTDLLIMPEXP void ztSafeShowMessage(const ztString& title, const ztString& text);

// The level test comes first, so a disabled message costs no formatting;
// the loop form keeps the macro safe inside an unbraced if/else.
#define ztDO_LOG_AT(level)                                                                         \
    for (bool ztLogOnce_ = ztLog::IsLevelEnabled(level, ztLOG_COMPONENT); ztLogOnce_;              \
         ztLogOnce_ = false)                                                                       \
    ztLogger(level, __FILE__, __LINE__, __func__, ztLOG_COMPONENT)

#define ztLogFatalError ztDO_LOG_AT(ztLOG_FatalError).Log
#define ztLogError ztDO_LOG_AT(ztLOG_Error).Log
#define ztLogWarning ztDO_LOG_AT(ztLOG_Warning).Log
#define ztLogMessage ztDO_LOG_AT(ztLOG_Message).Log
#define ztLogInfo ztDO_LOG_AT(ztLOG_Info).Log
#define ztLogDebug ztDO_LOG_AT(ztLOG_Debug).Log
#define ztLogTrace ztDO_LOG_AT(ztLOG_Trace).LogTrace
#define ztLogStatus ztDO_LOG_AT(ztLOG_Status).LogStatus
#define ztLogSysError ztDO_LOG_AT(ztLOG_Error).LogSysError
#define ztLogGeneric(level) ztDO_LOG_AT(level).Log

#endif // ZT_LOG_H

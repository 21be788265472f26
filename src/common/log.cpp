// The log front end: process-wide state, filtering by level and component,
// trace masks, time stamps, repeat suppression and the base target.
#include "zt/log.h"

#include "zt/apptrait.h"
#include "zt/msgout.h"
#include "private/appservices.h"
#include "private/logtext.h"
#include "private/platform.h"

#include <cstdlib>
#include <cwchar>
#include <map>
#include "zt/hashmap.h"
#include <string>
#include <vector>

bool ztLog::ms_doLog = true;
ztLogLevel ztLog::ms_logLevel = ztLOG_Max;
bool ztLog::ms_bVerbose = false;
bool ztLog::ms_bRepetCounting = false;
// Turned on by SetComponentLevel once a named component gets a level of its own.
bool ztLog::ms_hasComponentLevels = false;
int ztLog::ms_suspendCount = 0;

namespace
{
// Process-wide state that the header does not need to see. Function-local so
// that targets created during static initialisation find it ready.
struct LogState
{
    ztLog* active = nullptr;
    bool autoCreate = true;
    bool creating = false;
    ztString timestamp = L"%X";
    ztArrayString traceMasks;
    ztHashMap<ztString, ztLogLevel> componentLevels;

    // Repeat suppression: the last message logged and how often it came again.
    bool hasLast = false;
    ztString lastMsg;
    ztLogLevel lastLevel = 0;
    ztLogRecordInfo lastInfo;
    unsigned long repeatCount = 0;
};

LogState& State()
{
    static LogState state;
    return state;
}

// Maps each byte to the character of the same value. Going through unsigned char keeps bytes above
// 127 from being sign-extended; a null pointer gives an empty text.
std::wstring Widen(const char* text)
{
    std::wstring out;
    for (; text && *text; ++text)
        out += static_cast<wchar_t>(static_cast<unsigned char>(*text));
    return out;
}

// The plural rule of untranslated English texts: the singular for one.
const wchar_t* PluralForm(const wchar_t* singular, const wchar_t* plural, unsigned long n)
{
    return n == 1 ? singular : plural;
}

// The target used before an application exists: it shows every text with the
// best message output.
class ztLogDefaultTarget : public ztLog
{
protected:
    void DoLogText(const ztString& msg) override { ztMessageOutputBest().Output(msg); }
};
} // namespace

// ---------------------------------------------------------------------------
// ztLogRecordInfo

struct ztLogRecordInfo::ExtraData
{
    // Numbers and texts are kept apart, so one key may hold a value of each kind.
    std::map<std::string, std::uintptr_t> numValues;
    std::map<std::string, ztString> strValues;
};

// Leaves the time at zero for the caller to fill in, as the OnLog overload taking a time does. The
// constructor with a source position uses the current time.
ztLogRecordInfo::ztLogRecordInfo()
    : filename(""), line(0), func(""), component(""), timestamp(0), m_data(nullptr)
{
}

ztLogRecordInfo::ztLogRecordInfo(const char* filename_, int line_, const char* func_,
                                 const char* component_)
    : filename(filename_), line(line_), func(func_), component(component_),
      timestamp(std::time(nullptr)), m_data(nullptr)
{
}

// The extra data is cloned because each record deletes its own in the destructor.
ztLogRecordInfo::ztLogRecordInfo(const ztLogRecordInfo& other)
    : filename(other.filename), line(other.line), func(other.func), component(other.component),
      timestamp(other.timestamp), m_data(other.m_data ? new ExtraData(*other.m_data) : nullptr)
{
}

ztLogRecordInfo& ztLogRecordInfo::operator=(const ztLogRecordInfo& other)
{
    if (this != &other)
    {
        // Cloned before the old data is deleted, so this record is unchanged if the allocation
        // throws.
        ExtraData* data = other.m_data ? new ExtraData(*other.m_data) : nullptr;
        delete m_data;
        m_data = data;
        filename = other.filename;
        line = other.line;
        func = other.func;
        component = other.component;
        timestamp = other.timestamp;
    }
    return *this;
}

ztLogRecordInfo::~ztLogRecordInfo()
{
    delete m_data;
}

void ztLogRecordInfo::StoreValue(const char* key, std::uintptr_t value)
{
    // Allocated with the first stored value, so a record without extra values needs no allocation.
    if (!m_data)
        m_data = new ExtraData;
    m_data->numValues[key] = value;
}

void ztLogRecordInfo::StoreValue(const char* key, const ztString& value)
{
    if (!m_data)
        m_data = new ExtraData;
    m_data->strValues[key] = value;
}

// The output is written only when the key is found; on false it keeps what the caller put there.
bool ztLogRecordInfo::GetNumValue(const char* key, std::uintptr_t* value) const
{
    if (!m_data)
        return false;
    auto it = m_data->numValues.find(key);
    if (it == m_data->numValues.end())
        return false;
    *value = it->second;
    return true;
}

bool ztLogRecordInfo::GetStrValue(const char* key, ztString* value) const
{
    if (!m_data)
        return false;
    auto it = m_data->strValues.find(key);
    if (it == m_data->strValues.end())
        return false;
    *value = it->second;
    return true;
}

// ---------------------------------------------------------------------------
// ztLogFormatter

ztString ztLogFormatter::Format(ztLogLevel level, const ztString& msg,
                                const ztLogRecordInfo& info) const
{
    ztString prefix;
    // Debug and trace texts get no time. In the C locale with the default format, an error "not
    // found" at 14:05:09 becomes "14:05:09: Error: not found".
    if (level != ztLOG_Debug && level != ztLOG_Trace)
        prefix = FormatTime(info.timestamp);

    if (level == ztLOG_Error)
        prefix += L"Error: ";
    else if (level == ztLOG_Warning)
        prefix += L"Warning: ";

    return prefix + msg;
}

ztString ztLogFormatter::FormatTime(time_t t) const
{
    ztString str;
    ztLog::TimeStamp(&str, t);
    return str;
}

// ---------------------------------------------------------------------------
// ztLog: static operations

void ztLog::OnLog(ztLogLevel level, const ztString& msg, const ztLogRecordInfo& info)
{
    // A fatal error bypasses the active target and ends the process, so messages a target has
    // collected are not flushed first.
    if (level == ztLOG_FatalError)
    {
        ztSafeShowMessage(L"Fatal Error", msg);
        std::abort();
    }

    // With no target the message is dropped. This happens when creation on demand is off, or for a
    // message logged while the target is being created.
    ztLog* target = GetActiveTarget();
    if (target)
        target->CallDoLogNow(level, msg, info);
}

void ztLog::OnLog(ztLogLevel level, const ztString& msg, time_t t)
{
    ztLogRecordInfo info;
    info.timestamp = t;
    OnLog(level, msg, info);
}

// Returns the active target, creating one if allowed and none is set. The result can still be
// null, so callers must check it.
ztLog* ztLog::GetActiveTarget()
{
    LogState& state = State();
    if (state.autoCreate && !state.active && !state.creating)
    {
        // Creating the target may log (a traits object being made, say);
        // the flag keeps that from creating a second one.
        state.creating = true;
        // An application's traits choose the target; before there are any, the default target is
        // used. If the traits return null, the next call tries again.
        ztAppTraits* traits = ztAppTraitsIfAny();
        if (traits)
            state.active = traits->CreateLogTarget();
        else
            state.active = new ztLogDefaultTarget;
        state.creating = false;
    }
    return state.active;
}

// Flushes the old target while it is still active, so that its pending repeat notice goes to it
// and not to the new one. The old target is returned undeleted. After passing null, the next
// message may create a new target unless DontCreateOnDemand was called.
ztLog* ztLog::SetActiveTarget(ztLog* target)
{
    LogState& state = State();
    ztLog* old = state.active;
    if (old)
        old->Flush();
    state.active = target;
    return old;
}

void ztLog::DoCreateOnDemand()
{
    State().autoCreate = true;
}

void ztLog::DontCreateOnDemand()
{
    // An already active target stays in place; only later automatic creation is stopped.
    State().autoCreate = false;
    ClearTraceMasks();
}

void ztLog::FlushActive()
{
    // While logging is suspended, collected messages wait for a flush after the matching resume.
    if (ms_suspendCount != 0)
        return;
    // Read directly rather than through GetActiveTarget, so that flushing never creates a target.
    ztLog* target = State().active;
    if (target)
        target->Flush();
}

void ztLog::SetTimestamp(const ztString& format)
{
    State().timestamp = format;
}

void ztLog::DisableTimestamp()
{
    State().timestamp = ztString();
}

ztString ztLog::GetTimestamp()
{
    return State().timestamp;
}

void ztLog::SetComponentLevel(const ztString& component, ztLogLevel level)
{
    // An empty name stands for the global level, which is also where GetComponentLevel ends its
    // search.
    if (component.empty())
    {
        SetLogLevel(level);
        return;
    }
    State().componentLevels[component] = level;
    ms_hasComponentLevels = true;
}

// The most specific level wins. For "a/b/c" the names tried are "a/b/c", "a/b" and "a", and then
// ms_logLevel is used.
ztLogLevel ztLog::GetComponentLevel(const ztString& component)
{
    const ztHashMap<ztString, ztLogLevel>& levels = State().componentLevels;
    ztString name(component);
    // Each '/'-separated part names a sub-component: fall back to the
    // enclosing component, then to the global level.
    while (!name.empty())
    {
        auto it = levels.find(name);
        if (it != levels.end())
            return it->second;
        // Cuts off the last part. A name without a slash becomes empty, which ends the loop.
        size_t slash = name.ToStdWstring().rfind(L'/');
        name.resize(slash == std::wstring::npos ? 0 : slash);
    }
    return ms_logLevel;
}

ztLogLevel ztLog::DoGetComponentLevel(const char* component)
{
    return GetComponentLevel(ztString(Widen(component).c_str()));
}

void ztLog::AddTraceMask(const ztString& mask)
{
    State().traceMasks.push_back(mask);
}

void ztLog::RemoveTraceMask(const ztString& mask)
{
    State().traceMasks.Remove(mask);
}

void ztLog::ClearTraceMasks()
{
    State().traceMasks.Clear();
}

const ztArrayString& ztLog::GetTraceMasks()
{
    return State().traceMasks;
}

bool ztLog::IsAllowedTraceMask(const ztString& mask)
{
    return State().traceMasks.Index(mask) != -1;
}

void ztLog::TimeStamp(ztString* str)
{
    TimeStamp(str, std::time(nullptr));
}

// Appends to the text instead of replacing it. With an empty format, or a time that cannot be
// converted, the text is left as it was.
void ztLog::TimeStamp(ztString* str, time_t t)
{
    const ztString& format = State().timestamp;
    if (format.empty())
        return;

    wchar_t buf[256];
    struct tm local;
    if (localtime_s(&local, &t) != 0)
        return;
    // wcsftime returns 0 when the result does not fit and leaves the buffer contents unspecified,
    // so the terminator is written explicitly.
    size_t len = std::wcsftime(buf, sizeof(buf) / sizeof(buf[0]), format.c_str(), &local);
    buf[len] = L'\0';
    *str += buf;
    *str += L": ";
}

// ---------------------------------------------------------------------------
// ztLog: the target

ztLog::ztLog() : m_formatter(new ztLogFormatter) {}

ztLog::~ztLog()
{
    LogState& state = State();
    // Repeats still waiting can no longer go through the target: the derived part is already
    // destroyed, so a virtual call would end in the base class. The text goes straight to the
    // debug output.
    if (state.repeatCount != 0)
    {
        ztString text =
            ztString::Format(PluralForm(L"Last repeated message (\"%s\", %lu time) wasn't output",
                                        L"Last repeated message (\"%s\", %lu times) wasn't output",
                                        state.repeatCount),
                             state.lastMsg, state.repeatCount);
        text += L"\n";
        ztPlatformDebugOutput(text.c_str());
    }
    // Keeps State() from holding a pointer to a destroyed target.
    if (state.active == this)
        state.active = nullptr;
    delete m_formatter;
}

void ztLog::Flush()
{
    LogLastRepeatIfNeeded();
}

// The target owns the new formatter, while the caller receives the old one and must delete it.
// Null installs a standard formatter, so m_formatter is never left null.
ztLogFormatter* ztLog::SetFormatter(ztLogFormatter* formatter)
{
    ztLogFormatter* old = m_formatter;
    m_formatter = formatter ? formatter : new ztLogFormatter;
    return old;
}

// Logs a notice for suppressed repeats and returns how many there were, or 0 without logging
// anything.
unsigned ztLog::LogLastRepeatIfNeeded()
{
    LogState& state = State();
    unsigned long count = state.repeatCount;
    if (count == 0)
        return 0;

    ztString notice;
    if (count == 1)
        notice = L"The previous message repeated once.";
    else
        notice = ztString::Format(PluralForm(L"The previous message repeated %lu time.",
                                             L"The previous message repeated %lu times.", count),
                                  count);

    // The state is copied and reset before the notice is logged, so that a nested call from
    // DoLogRecord finds no repeats and cannot report them again. The notice uses the level and
    // record of the message it counts.
    ztLogLevel level = state.lastLevel;
    ztLogRecordInfo info = state.lastInfo;
    state.hasLast = false;
    state.lastMsg = ztString();
    state.repeatCount = 0;
    DoLogRecord(level, notice, info);
    return static_cast<unsigned>(count);
}

// With repeat counting on, the first copy of a message is logged at once and direct repeats are
// only counted. Logging A, A, A, B gives A, then "The previous message repeated 2 times.", then B.
// Only the text is compared, so the same text at another level also counts as a repeat.
void ztLog::CallDoLogNow(ztLogLevel level, const ztString& msg, const ztLogRecordInfo& info)
{
    if (ms_bRepetCounting)
    {
        LogState& state = State();
        // The length first: most different messages differ in it.
        if (state.hasLast && msg.length() == state.lastMsg.length() && msg == state.lastMsg)
        {
            ++state.repeatCount;
            return;
        }
        // Must run before the new message is stored, since the notice needs the level and record
        // of the old one.
        LogLastRepeatIfNeeded();
        state.hasLast = true;
        state.lastMsg = msg;
        state.lastLevel = level;
        state.lastInfo = info;
    }

    std::uintptr_t code;
    if (info.GetNumValue(ztLOG_KEY_SYS_ERROR_CODE, &code))
    {
        // Appends the system's own text for the stored error code, after the repeat check, so the
        // comparison uses the message without this suffix.
        unsigned long err = static_cast<unsigned long>(code);
        DoLogRecord(
            level,
            msg + ztString::Format(L" (error %ld: %s)", static_cast<long>(err), ztSysErrorMsg(err)),
            info);
    }
    else
    {
        DoLogRecord(level, msg, info);
    }
}

// Offers each record to both DoLog overloads and then, formatted, to DoLogTextAtLevel. A target
// that overrides more than one of these sees the same message more than once.
void ztLog::DoLogRecord(ztLogLevel level, const ztString& msg, const ztLogRecordInfo& info)
{
    // The older entry points see a narrow copy, empty when the text has no
    // narrow form in the current C locale.
    std::string narrow = ztLogNarrowText(msg, ztNarrowFallback::Empty);
    // The DoLog overloads get the plain message; only the text passed on below has the time and
    // level prefix.
    DoLog(level, narrow.c_str(), info.timestamp);
    DoLog(level, msg.c_str(), info.timestamp);

    DoLogTextAtLevel(level, m_formatter->Format(level, msg, info));
}

// Debug and trace texts go to the platform's debug output and do not reach DoLogText.
void ztLog::DoLogTextAtLevel(ztLogLevel level, const ztString& msg)
{
    if (level == ztLOG_Debug || level == ztLOG_Trace)
    {
        ztString text = msg + L"\n";
        ztPlatformDebugOutput(text.c_str());
        return;
    }
    DoLogText(msg);
}

// The defaults do nothing, so a derived target overrides only the entry point it needs.
void ztLog::DoLogText(const ztString&) {}
void ztLog::DoLog(ztLogLevel, const char*, time_t) {}
void ztLog::DoLog(ztLogLevel, const wchar_t*, time_t) {}
void ztLog::DoLogString(const char*, time_t) {}
void ztLog::DoLogString(const wchar_t*, time_t) {}

// ---------------------------------------------------------------------------
// ztLogger

void ztLogger::DoCallOnLog(const ztString& msg)
{
    ztLog::OnLog(m_level, msg, m_info);
}

unsigned long ztLogger::ztSysErrorCodeForLog()
{
    return ztSysErrorCode();
}

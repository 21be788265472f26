// The text-control target and the GUI target that collects messages and
// shows them together at flush time.
#include "zt/loggui.h"

#include "zt/app.h"
#include "zt/textctrl.h"
#include "private/logui.h"

// ---------------------------------------------------------------------------
// ztLogTextCtrl

void ztLogTextCtrl::DoLogText(const ztString& msg)
{
    // The text arrives already formatted but without a line end, so one is added to keep messages
    // on separate lines.
    m_text->AppendText(msg + L"\n");
}

// ---------------------------------------------------------------------------
// ztLogGui

ztLogGui::ztLogGui()
{
    Clear();
}

// The three arrays run in parallel, entry i of each describing the same message, so they are
// emptied together along with the flags.
void ztLogGui::Clear()
{
    m_aMessages.Clear();
    m_aSeverity.clear();
    m_aTimes.clear();
    m_bErrors = m_bWarnings = m_bHasMessages = false;
}

// Collects messages for Flush instead of showing them at once. Collected texts do not pass through
// the formatter; their times and levels are stored beside them.
void ztLogGui::DoLogRecord(ztLogLevel level, const ztString& msg, const ztLogRecordInfo& info)
{
    switch (level)
    {
    case ztLOG_Info:
        if (!GetVerbose())
            return;
        // Verbose info is shown as a message.
        [[fallthrough]];
    case ztLOG_Message:
        m_aMessages.Add(msg);
        // Stored as ztLOG_Message even when it came in as verbose info, so the dialog treats both
        // alike.
        m_aSeverity.push_back(ztLOG_Message);
        m_aTimes.push_back(info.timestamp);
        m_bHasMessages = true;
        break;

    case ztLOG_Status:
        // Status texts are shown straight away and do not make Flush open a window.
        DoLogStatus(msg, info);
        break;

    case ztLOG_Error:
        // Errors are shown with the warnings, but decide the title and icon.
        m_bErrors = true;
        [[fallthrough]];
    case ztLOG_Warning:
        // An error falls through to here with m_bErrors set and so does not count as a warning. A
        // warning followed by an error sets both flags, and GetTitle and GetSeverityIcon then let
        // the error win.
        if (!m_bErrors)
            m_bWarnings = true;
        m_aMessages.Add(msg);
        m_aSeverity.push_back(level);
        m_aTimes.push_back(info.timestamp);
        m_bHasMessages = true;
        break;

    case ztLOG_Debug:
    case ztLOG_Trace:
        // The base class sends these to the debug output without collecting them.
        ztLog::DoLogRecord(level, msg, info);
        break;

    default:
        // Fatal errors never get here; unknown levels are not shown.
        break;
    }
}

void ztLogGui::DoLogStatus(const ztString& msg, const ztLogRecordInfo& info)
{
    std::uintptr_t frame = 0;
    ztWindow* target = nullptr;
    // A frame stored in the record takes precedence; a missing or zero value falls back to the top
    // window. Without a GUI application there may be no target, and the text is dropped.
    if (info.GetNumValue(ztLOG_KEY_FRAME, &frame) && frame)
        target = reinterpret_cast<ztWindow*>(frame);
    else if (ztAppBase* app = dynamic_cast<ztAppBase*>(ztAppConsoleBase::GetInstance()))
        target = app->GetTopWindow();
    if (target)
        ztLogSetStatusText(target, msg);
}

ztString ztLogGui::GetTitle() const
{
    // The worst severity collected decides: one error among ten warnings gives "Error".
    const wchar_t* format = m_bErrors     ? L"%s Error"
                            : m_bWarnings ? L"%s Warning"
                                          : L"%s Information";
    ztString appName;
    if (ztAppConsoleBase* app = ztAppConsoleBase::GetInstance())
        appName = app->GetAppDisplayName();
    return ztString::Format(format, appName);
}

ztLogLevel ztLogGui::GetSeverityIcon() const
{
    return m_bErrors ? ztLOG_Error : m_bWarnings ? ztLOG_Warning : ztLOG_Message;
}

void ztLogGui::Flush()
{
    // Any waiting repeat notice is logged first, so it joins this batch and may itself be what
    // sets m_bHasMessages.
    ztLog::Flush();
    if (!m_bHasMessages)
        return;
    m_bHasMessages = false;

    // The notice names the message it counts.
    if (LogLastRepeatIfNeeded() > 0 && m_aMessages.GetCount() >= 2)
    {
        const size_t last = m_aMessages.GetCount() - 1;
        m_aMessages[last] += L" (" + m_aMessages[last - 1] + L")";
    }

    // Both depend on the flags that Clear resets below, so they have to be read before it.
    const ztString title = GetTitle();
    const ztLogLevel severity = GetSeverityIcon();

    // Showing runs a modal loop, whose idle steps must not flush again.
    ztLog::Suspend();
    if (m_aMessages.GetCount() == 1)
    {
        const ztString message = m_aMessages[0];
        // Cleared before the message box opens, so that messages logged while it is up start a new
        // batch and are not wiped afterwards.
        Clear();
        DoShowSingleLogMessage(message, title, severity);
    }
    else
    {
        ztArrayString messages = std::move(m_aMessages);
        std::vector<ztLogLevel> severities = std::move(m_aSeverity);
        std::vector<time_t> times = std::move(m_aTimes);
        // Puts the moved-from arrays back into a known empty state and resets the flags before the
        // dialog runs.
        Clear();
        DoShowMultipleLogMessages(messages, severities, times, title, severity);
    }
    ztLog::Resume();
}

void ztLogGui::DoShowSingleLogMessage(const ztString& message, const ztString& title,
                                      ztLogLevel severity)
{
    ztWindow* parent = nullptr;
    // The cast gives null for a console application or when there is none, and the box is then
    // shown without a parent.
    if (ztAppBase* app = dynamic_cast<ztAppBase*>(ztAppConsoleBase::GetInstance()))
        parent = app->GetTopWindow();
    ztLogShowMessageBox(parent, message, title, severity);
}

void ztLogGui::DoShowMultipleLogMessages(const ztArrayString& messages,
                                         const std::vector<ztLogLevel>& severities,
                                         const std::vector<time_t>& times, const ztString& title,
                                         ztLogLevel severity)
{
    ztWindow* parent = nullptr;
    if (ztAppBase* app = dynamic_cast<ztAppBase*>(ztAppConsoleBase::GetInstance()))
        parent = app->GetTopWindow();
    ztLogDialog dialog(parent, messages, severities, times, title, severity);
    // Returns only when the dialog is closed, so the local arrays in Flush outlive it.
    dialog.ShowModal();
}

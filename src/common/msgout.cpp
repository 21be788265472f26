/*
 * Delivers messages to a C stream, the debugger output, a message box or the log, each through its
 * own Output method. The process-wide current output is created on first use by the application
 * traits and can be exchanged with Set.
 */
#include "zt/msgout.h"

#include "zt/apptrait.h"
#include "zt/log.h"
#include "private/appservices.h"
#include "private/logtext.h"
#include "private/platform.h"

#include <string>

namespace
{
ztMessageOutput* s_messageOutput = nullptr;

// Adds a line feed only where one is missing; an empty string becomes a single line feed.
ztString WithFinalLineFeed(const ztString& str)
{
    ztString text = str;
    if (text.empty() || text.c_str()[text.length() - 1] != L'\n')
        text += L"\n";
    return text;
}

// The traits that answer for the process: the application's, or console
// ones before an application exists.
ztAppTraits& ProcessTraits()
{
    static ztConsoleAppTraits consoleTraits;
    ztAppTraits* traits = ztAppTraitsIfAny();
    return traits ? *traits : consoleTraits;
}
} // namespace

// Without traits this returns null and stores nothing, so a later call tries again once they
// exist.
ztMessageOutput* ztMessageOutput::Get()
{
    if (!s_messageOutput)
    {
        ztAppTraits* traits = ztAppTraitsIfAny();
        if (traits)
            s_messageOutput = traits->CreateMessageOutput();
    }
    return s_messageOutput;
}

// The previous output is handed back, not deleted. After setting null, the next Get asks the
// traits for a new one.
ztMessageOutput* ztMessageOutput::Set(ztMessageOutput* output)
{
    ztMessageOutput* old = s_messageOutput;
    s_messageOutput = output;
    return old;
}

ztMessageOutputStderr::ztMessageOutputStderr(FILE* fp) : m_fp(fp ? fp : stderr) {}

void ztMessageOutputStderr::Output(const ztString& str)
{
    std::string text = ztLogNarrowText(WithFinalLineFeed(str), ztNarrowFallback::Ascii);
    std::fputs(text.c_str(), m_fp);
    std::fflush(m_fp);
}

void ztMessageOutputDebug::Output(const ztString& str)
{
    // The final line feed is added before the loop, so it too becomes a carriage return and line
    // feed.
    ztString expanded = ztLogExpandTabs(WithFinalLineFeed(str));
    std::wstring text;
    for (const wchar_t* p = expanded.c_str(); *p; ++p)
    {
        if (*p == L'\n')
            text += L"\r\n";
        else
            text += *p;
    }
    ztPlatformDebugOutput(text.c_str());
}

// Standard error is used only if the traits allow it and the message box is not preferred;
// otherwise the box is shown.
void ztMessageOutputBest::Output(const ztString& str)
{
    if (!(m_flags & ztMSGOUT_PREFER_MSGBOX))
    {
        ztAppTraits& traits = ProcessTraits();
        if (traits.CanUseStderr())
        {
            traits.WriteToStderr(str + L"\n");
            return;
        }
    }

    ztString title = ztAppDisplayNameOr(L"Message");
    ztPlatformMessageBox(title.c_str(), str.c_str(), ztPlatformIcon::Information);
}

void ztMessageOutputMessageBox::Output(const ztString& str)
{
    ztString title = ztAppDisplayNameOr(L"Zetora");
    ztPlatformMessageBox(title.c_str(), str.c_str(), ztPlatformIcon::Information);
}

void ztMessageOutputLog::Output(const ztString& str)
{
    // Passed as an argument rather than as the format, so percent signs in the message are not
    // interpreted.
    ztLogMessage(L"%s", ztLogExpandTabs(str));
}

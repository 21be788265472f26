// The console and GUI traits: which log target and message output each kind
// of program gets.
#include "zt/apptrait.h"

#include "zt/log.h"
#include "zt/loggui.h"
#include "zt/msgout.h"
#include "private/logtext.h"
#include "private/platform.h"

#include <clocale>
#include <cstdio>

// Sets all categories of the C locale together, which also governs the wcstombs conversion of the
// command line. Returns false when the C library refuses the request; the locale then stays as it
// was.
bool ztAppTraits::SetLocale()
{
    return std::setlocale(LC_ALL, "") != nullptr;
}

namespace
{
// The result reflects fputs alone. The flush follows even after a failed write, and its own result
// is not reported.
bool WriteTextToStderr(const ztString& text)
{
    std::string narrow = ztLogNarrowText(text, ztNarrowFallback::Ascii);
    bool ok = std::fputs(narrow.c_str(), stderr) >= 0;
    std::fflush(stderr);
    return ok;
}
} // namespace

ztLog* ztConsoleAppTraits::CreateLogTarget()
{
    return new ztLogStderr;
}

ztMessageOutput* ztConsoleAppTraits::CreateMessageOutput()
{
    return new ztMessageOutputStderr;
}

bool ztConsoleAppTraits::WriteToStderr(const ztString& text)
{
    return WriteTextToStderr(text);
}

ztLog* ztGUIAppTraits::CreateLogTarget()
{
    return new ztLogGui;
}

ztMessageOutput* ztGUIAppTraits::CreateMessageOutput()
{
    return new ztMessageOutputBest;
}

bool ztGUIAppTraits::HasStderr()
{
    return ztPlatformHasStderr();
}

bool ztGUIAppTraits::CanUseStderr()
{
    // Same answer as HasStderr: if the platform has a stderr, it is taken as usable.
    return ztPlatformHasStderr();
}

bool ztGUIAppTraits::WriteToStderr(const ztString& text)
{
    return WriteTextToStderr(text);
}

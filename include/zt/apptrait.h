// Application traits: the factories and questions through which the
// platform-independent code gets the objects that depend on the kind of
// program (console or GUI).
#ifndef ZT_APPTRAIT_H
#define ZT_APPTRAIT_H

#include "zt/defs.h"
#include "zt/string.h"

class ztEventLoopBase;
class ztLog;
class ztMessageOutput;
class ztTimer;
class ztTimerImpl;

class ZTDLLIMPEXP ztAppTraits
{
public:
    virtual ~ztAppTraits() {}

    virtual ztLog* CreateLogTarget() = 0;
    virtual ztMessageOutput* CreateMessageOutput() = 0;

    // Sets the C library locale of every category to the user's default.
    virtual bool SetLocale();

    // Whether messages written to standard error can be seen.
    virtual bool HasStderr() = 0;

    virtual ztEventLoopBase* CreateEventLoop();
    virtual ztTimerImpl* CreateTimerImpl(ztTimer* timer);

    virtual bool IsUsingUniversalWidgets() const { return false; }
    virtual ztString GetDesktopEnvironment() const { return ztString(); }

    // Around the wait for a synchronously run child process.
    virtual void* BeforeChildWaitLoop() { return nullptr; }
    virtual void AfterChildWaitLoop(void* data) { ztUnusedVar(data); }

    virtual bool CanUseStderr() = 0;
    virtual bool WriteToStderr(const ztString& text) = 0;
};

class ZTDLLIMPEXP ztConsoleAppTraits : public ztAppTraits
{
public:
    ztLog* CreateLogTarget() override;
    ztMessageOutput* CreateMessageOutput() override;
    bool HasStderr() override { return true; }
    bool CanUseStderr() override { return true; }
    bool WriteToStderr(const ztString& text) override;
};

class ZTDLLIMPEXP ztGUIAppTraits : public ztAppTraits
{
public:
    ztLog* CreateLogTarget() override;
    ztMessageOutput* CreateMessageOutput() override;
    bool HasStderr() override;
    bool CanUseStderr() override;
    bool WriteToStderr(const ztString& text) override;
};

#endif // ZT_APPTRAIT_H

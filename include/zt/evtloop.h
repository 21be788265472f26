// Event loops: the platform-independent base, the manual loop that runs
// idle processing, queued events and native dispatching, and the helpers
// that make a loop active for a while.
#ifndef ZT_EVTLOOP_H
#define ZT_EVTLOOP_H

#include "zt/defs.h"
#include "zt/msw/winundef.h"
#include "zt/event.h"

// The loop the platform provides (ztEventLoop) is declared by the Win32
// layer; this header is enough to drive any loop through its base.
class ZTDLLIMPEXP ztEventLoopBase
{
public:
    ztEventLoopBase();
    virtual ~ztEventLoopBase();

    virtual bool IsOk() const { return true; }

    // Runs until Exit; returns the exit code, or -1 when the loop is
    // already running.
    virtual int Run() = 0;
    // Only the active loop can be told to exit.
    virtual void Exit(int rc = 0) = 0;

    // Whether a native message waits.
    virtual bool Pending() const = 0;
    // Dispatches one native message, waiting for one; false on the quit
    // message or an error.
    virtual bool Dispatch() = 0;
    // As Dispatch, waiting at most timeout ms: 1 dispatched, 0 quit, -1 none.
    virtual int DispatchTimeout(unsigned long timeout) = 0;
    // Makes a loop blocked in Dispatch return.
    virtual void WakeUp() = 0;
    virtual void WakeUpIdle() { WakeUp(); }
    // One idle pass; true when some handler asked for more.
    virtual bool ProcessIdle();

    // Processes the waiting messages of the given event categories.
    bool Yield(bool onlyIfNeeded = false);
    virtual bool YieldFor(long eventsToProcess) = 0;
    virtual bool IsYielding() const { return m_isInsideYield; }
    virtual bool IsEventAllowedInsideYield(int category) const
    {
        return (m_eventsToProcessInsideYield & category) != 0;
    }

    bool IsRunning() const { return ms_activeLoop == this; }
    bool IsMain() const;

    static ztEventLoopBase* GetActive() { return ms_activeLoop; }
    static void SetActive(ztEventLoopBase* loop);

protected:
    // Tells the application that this loop is ending.
    virtual void OnExit();
    virtual void OnNextIteration() {}

    bool m_isInsideYield;
    long m_eventsToProcessInsideYield;

private:
    static ztEventLoopBase* ms_activeLoop;

    ztEventLoopBase(const ztEventLoopBase&) = delete;
    ztEventLoopBase& operator=(const ztEventLoopBase&) = delete;
};

// The loop logic shared by the platform loops: idle processing with "more"
// requests, queued events, native dispatching, and the drain on exit.
class ZTDLLIMPEXP ztEventLoopManual : public ztEventLoopBase
{
public:
    ztEventLoopManual();

    int Run() override;
    void Exit(int rc = 0) override;

protected:
    bool ShouldExit() const { return m_shouldExit; }

    int m_exitcode;
    bool m_shouldExit;

private:
    // Queued events, then one native message; false ends the loop.
    bool ProcessEvents();
    // The loop proper: idle, queued events, native messages, until told to
    // exit; then what was produced meanwhile is drained.
    void RunUntilExit();
    void Drain();
};

// Makes a loop the active one for the lifetime of a scope.
class ZTDLLIMPEXP ztEventLoopActivator
{
public:
    explicit ztEventLoopActivator(ztEventLoopBase* loop);
    ~ztEventLoopActivator();

private:
    ztEventLoopBase* m_previous;
};

// The platform's loop classes, ending in ztEventLoop.
#include "zt/msw/evtloop.h"

#endif // ZT_EVTLOOP_H

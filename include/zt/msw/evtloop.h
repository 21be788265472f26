// The Win32 message pump.
#ifndef ZT_MSW_EVTLOOP_H
#define ZT_MSW_EVTLOOP_H

#include "zt/evtloop.h"

#include <exception>
#include <vector>

struct tagMSG;
class ztWindow;

class ZTDLLIMPEXP ztMSWEventLoopBase : public ztEventLoopManual
{
public:
    ztMSWEventLoopBase();

    bool Pending() const override;
    void WakeUp() override;

    virtual bool ProcessMessage(tagMSG* msg) = 0;

    // Exceptions must not unwind through the system's frames: a window
    // procedure stores the exception of a handler here and returns; it is
    // rethrown once DispatchMessageW has returned.
    static void MSWStoreException(std::exception_ptr exception);
    static void MSWRethrowStoredException();

protected:
    // GetMessageW: false on the quit message or an error.
    bool GetNextMessage(tagMSG* msg);
    // 1 got one, 0 quit, -1 none within the timeout.
    int GetNextMessageTimeout(tagMSG* msg, unsigned long timeout);
};

class ZTDLLIMPEXP ztGUIEventLoop : public ztMSWEventLoopBase
{
public:
    ztGUIEventLoop();
    ~ztGUIEventLoop() override;

    bool Dispatch() override;
    int DispatchTimeout(unsigned long timeout) override;
    bool YieldFor(long eventsToProcess) override;

    bool ProcessMessage(tagMSG* msg) override;
    // True when the message was handled (accelerators, dialog navigation,
    // discarded input) and must not be dispatched.
    virtual bool PreProcessMessage(tagMSG* msg);

    // While a critical window is set, input outside it is discarded.
    static void SetCriticalWindow(ztWindow* win) { ms_winCritical = win; }
    static ztWindow* GetCriticalWindow() { return ms_winCritical; }
    static bool IsChildOfCriticalWindow(ztWindow* win);

    // The native window layer answers which window object a handle belongs
    // to and pre-processes messages for it; until it installs its hook,
    // windows whose class the library registered count as the library's.
    // The hook returns -1 for a foreign window, else whether it handled msg.
    typedef int (*PreProcessHook)(tagMSG* msg);
    static void MSWSetPreProcessHook(PreProcessHook hook) { ms_preProcessHook = hook; }

private:
    struct SetAsideMessage;
    std::vector<SetAsideMessage> m_setAside;

    static ztWindow* ms_winCritical;
    static PreProcessHook ms_preProcessHook;
};

class ZTDLLIMPEXP ztEventLoop : public ztGUIEventLoop
{
public:
    ztEventLoop() {}
};

#endif // ZT_MSW_EVTLOOP_H

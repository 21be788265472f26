// The application object: start-up and shutdown hooks, the main loop, idle
// processing, queued-event bookkeeping, deferred deletion and the
// exception hooks, with the console and GUI flavours.
#ifndef ZT_APP_H
#define ZT_APP_H

#include "zt/defs.h"
#include "zt/msw/winundef.h"
#include "zt/evthandler.h"
#include "zt/string.h"

#include <vector>

class ztAppTraits;
class ztEventLoopBase;
class ztIdleEvent;
class ztWindow;
class ztAppConsoleBase;

typedef ztAppConsoleBase* (*ztAppInitializerFunction)();

// The build signature of the library; an application checks its own copy
// against the library's at start-up. Both come from this one definition.
#define ztBUILD_OPTIONS_SIGNATURE                                                                  \
    "2.9.4 (wchar_t,compiler with C++ ABI 1002,zt containers,compatible with 2.8)"

// The program's arguments, readable as strings or as null-terminated arrays
// of wide or narrow C strings (built on demand, freed with the array).
class ZTDLLIMPEXP ztCmdLineArgsArray
{
public:
    ztCmdLineArgsArray() {}
    ~ztCmdLineArgsArray();

    void Init(int argc, wchar_t** argv);
    size_t size() const { return m_args.size(); }
    const ztString& operator[](size_t n) const { return m_args[n]; }
    const std::vector<ztString>& GetArguments() const { return m_args; }

    operator wchar_t**();
    operator char**();

private:
    void FreeArrays();

    std::vector<ztString> m_args;
    std::vector<wchar_t*> m_wide;
    std::vector<char*> m_narrow;

    ztCmdLineArgsArray(const ztCmdLineArgsArray&) = delete;
    ztCmdLineArgsArray& operator=(const ztCmdLineArgsArray&) = delete;
};

class ZTDLLIMPEXP ztAppConsoleBase : public ztAppEventBase
{
public:
    ztAppConsoleBase();
    ~ztAppConsoleBase() override;

    // Start-up and shutdown, in the order the entry function calls them.
    virtual bool Initialize(int& argc, wchar_t** argv);
    virtual bool CallOnInit() { return OnInit(); }
    virtual bool OnInit();
    virtual int OnRun();
    virtual void OnEventLoopEnter(ztEventLoopBase* loop) { ztUnusedVar(loop); }
    virtual int OnExit();
    virtual void OnEventLoopExit(ztEventLoopBase* loop) { ztUnusedVar(loop); }
    virtual void CleanUp();
    virtual void OnFatalException() {}
    virtual void Exit();

    // Exceptions escaping handlers: the loop asks OnExceptionInMainLoop
    // whether to go on (the default rethrows); the entry function calls
    // OnUnhandledException for what escapes OnInit and OnRun.
    virtual void OnUnhandledException() {}

    // The main loop and idle processing.
    virtual bool Pending();
    virtual bool Dispatch();
    virtual int MainLoop();
    virtual void ExitMainLoop();
    void WakeUpIdle() override;
    virtual bool ProcessIdle();
    virtual bool UsesEventLoop() const;

    virtual ztAppTraits* CreateTraits();
    ztAppTraits* GetTraits();

    ztEventLoopBase* GetMainLoop() const { return m_mainLoop; }
    ztEventLoopBase* CreateMainLoop();
    static bool IsMainLoopRunning();
    bool Yield(bool onlyIfNeeded = false);

    // The loop as dispatch sees it.
    bool IsYielding() const override;
    bool IsEventAllowedInsideYield(ztEventCategory category) const override;
    bool HasActiveLoop() const override;
    void ExitActiveLoop() override;

    // Suspending queued-event processing, remembered so that the loop's
    // drain on exit does not wait for events that cannot be delivered.
    void SuspendProcessingOfPendingEvents()
    {
        m_pendingEventsSuspended = true;
        ztAppEventBase::SuspendProcessingOfPendingEvents();
    }
    void ResumeProcessingOfPendingEvents()
    {
        m_pendingEventsSuspended = false;
        ztAppEventBase::ResumeProcessingOfPendingEvents();
    }
    bool IsProcessingPendingEvents() const { return !m_pendingEventsSuspended; }

    // Deferred deletion, done at idle time.
    void ScheduleForDestruction(ztObject* object);
    bool IsScheduledForDestruction(ztObject* object) const;
    void DeletePendingObjects();

    // Names.
    ztString GetAppName() const;
    void SetAppName(const ztString& name) { m_appName = name; }
    ztString GetAppDisplayName() const;
    void SetAppDisplayName(const ztString& name) { m_appDisplayName = name; }
    ztString GetClassName() const { return m_className; }
    void SetClassName(const ztString& name) { m_className = name; }
    const ztString& GetVendorName() const { return m_vendorName; }
    void SetVendorName(const ztString& name) { m_vendorName = name; }
    ztString GetVendorDisplayName() const
    {
        return m_vendorDisplayName.empty() ? m_vendorName : m_vendorDisplayName;
    }
    void SetVendorDisplayName(const ztString& name) { m_vendorDisplayName = name; }

    static bool CheckBuildOptions(const char* signature, const char* componentName);

    // The application object, null when none exists.
    static ztAppConsoleBase* GetInstance()
    {
        return dynamic_cast<ztAppConsoleBase*>(ztAppEventBase::GetInstance());
    }
    static void SetInitializerFunction(ztAppInitializerFunction fn) { ms_appInitFn = fn; }
    static ztAppInitializerFunction GetInitializerFunction() { return ms_appInitFn; }

    int argc;
    ztCmdLineArgsArray argv;

protected:
    ztString m_vendorName;
    ztString m_vendorDisplayName;
    ztString m_appName;
    ztString m_appDisplayName;
    ztString m_className;

    ztAppTraits* m_traits;
    ztEventLoopBase* m_mainLoop;

    bool m_pendingEventsSuspended;

private:
    static ztAppInitializerFunction ms_appInitFn;

    ztAppConsoleBase(const ztAppConsoleBase&) = delete;
    ztAppConsoleBase& operator=(const ztAppConsoleBase&) = delete;
};

class ZTDLLIMPEXP ztAppConsole : public ztAppConsoleBase
{
public:
    ztAppConsole() {}
};

// The application used when the program registered none.
class ZTDLLIMPEXP ztDummyConsoleApp : public ztAppConsole
{
public:
    ztDummyConsoleApp() {}
    int OnRun() override { return 0; }
};

// The objects scheduled for destruction at idle time.
extern ZTDLLIMPEXP std::vector<ztObject*> ztPendingDelete;

// The GUI application: the top window, exit when the last top-level window
// goes, activation.
class ZTDLLIMPEXP ztAppBase : public ztAppConsole
{
public:
    ztAppBase();
    ~ztAppBase() override;

    bool Initialize(int& argc, wchar_t** argv) override;
    virtual bool OnInitGui() { return true; }
    int OnRun() override;
    void CleanUp() override;
    bool ProcessIdle() override;
    bool UsesEventLoop() const override { return true; }
    ztAppTraits* CreateTraits() override;

    virtual bool SafeYield(ztWindow* win, bool onlyIfNeeded);
    virtual bool SafeYieldFor(ztWindow* win, long eventsToProcess);
    virtual bool IsActive() const { return m_isActive; }
    virtual ztWindow* GetTopWindow() const { return m_topWindow; }
    virtual void SetActive(bool isActive, ztWindow* lastFocus);

    void SetTopWindow(ztWindow* win) { m_topWindow = win; }

    enum ExitOnFrameDelete
    {
        Later = -1,
        No,
        Yes
    };
    void SetExitOnFrameDelete(bool flag) { m_exitOnFrameDelete = flag ? Yes : No; }
    bool GetExitOnFrameDelete() const { return m_exitOnFrameDelete == Yes; }

    // Called by a top-level window that has just left the list of
    // top-level windows, with whether the remaining ones let the program
    // end (none left, or none prevents it and all agree to close).
    void OnTopLevelWindowGone(ztWindow* win, bool othersAllowExit);

protected:
    // Sends the idle event down every top-level window's tree; the
    // top-level window layer overrides it. True when more was requested.
    virtual bool SendIdleEventsToTopLevelWindows(ztIdleEvent& event);

    ztWindow* m_topWindow;
    int m_exitOnFrameDelete;
    bool m_useBestVisual;
    bool m_forceTrueColour;
    bool m_isActive;
};

// The process's application object (null when none exists).
#define ztTheApp ztAppConsoleBase::GetInstance()

// Registers the creation function of the application class at static
// initialisation; ztIMPLEMENT_APP also defines the program's entry function.
class ZTDLLIMPEXP ztAppInitializer
{
public:
    explicit ztAppInitializer(ztAppInitializerFunction fn)
    {
        ztAppConsoleBase::SetInitializerFunction(fn);
    }
};

#define ztIMPLEMENT_APP_NO_MAIN(appname)                                                           \
    ztAppConsoleBase* ztCreateApp()                                                                \
    {                                                                                              \
        ztAppConsoleBase::CheckBuildOptions(ztBUILD_OPTIONS_SIGNATURE, "your program");            \
        return new appname;                                                                        \
    }                                                                                              \
    ztAppInitializer ztTheAppInitializer(&ztCreateApp);                                            \
    appname& ztGetApp()                                                                            \
    {                                                                                              \
        return *static_cast<appname*>(ztAppConsoleBase::GetInstance());                            \
    }

#define ztIMPLEMENT_ZTWIN_MAIN_CONSOLE                                                             \
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        return ztEntry(argc, argv);                                                                \
    }

#define ztIMPLEMENT_ZTWIN_MAIN                                                                     \
    extern "C" int __stdcall WinMain(struct HINSTANCE__* hInstance,                                \
                                     struct HINSTANCE__* hPrevInstance, char* cmdLine,             \
                                     int nCmdShow)                                                 \
    {                                                                                              \
        return ztEntry(hInstance, hPrevInstance, cmdLine, nCmdShow);                               \
    }

#define ztIMPLEMENT_APP(appname) ztIMPLEMENT_APP_NO_MAIN(appname) ztIMPLEMENT_ZTWIN_MAIN
#define ztIMPLEMENT_APP_CONSOLE(appname)                                                           \
    ztIMPLEMENT_APP_NO_MAIN(appname) ztIMPLEMENT_ZTWIN_MAIN_CONSOLE

#include "zt/init.h"
#include "zt/msw/app.h"

#endif // ZT_APP_H

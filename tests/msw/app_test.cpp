#include "zt/app.h"
#include "zt/apptrait.h"
#include "zt/evtloop.h"
#include "zt/init.h"
#include "zt/module.h"
#include "zt/msgout.h"
#include "zt/stockgdi.h"
#include "zt/timer.h"

#include "support/log_capture.h"
#include "support/loop_guard.h"

#include <windows.h>
#include "zt/msw/winundef.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <functional>
#include <vector>

namespace
{
// Steps in the order they happened. Tests that enter the library several times clear it between
// the runs.
std::vector<std::string> s_trace;

// What the test application and module do, set by each test.
struct Scenario
{
    bool initResult = true;
    int runResult = 0;
    bool throwInRun = false;
    bool moduleActive = false;
    bool moduleInitResult = true;
    // Called on each idle event with its number (from 1); may request more.
    std::function<void(int, ztIdleEvent&)> onIdle;
    // When set, it replaces runResult as the outcome of OnRun; throwInRun comes before both.
    std::function<int()> onRun;
} s_scenario;

// A module discovered through the class registry. Outside the tests that
// switch it on it takes no part, so other tests' start-ups are unaffected.
class AppTestModule : public ztModule
{
public:
    bool OnInit() override
    {
        // Returning true matters even when inactive, as a false result would abort the start-up of
        // each test.
        if (!s_scenario.moduleActive)
            return true;
        s_trace.push_back("module init");
        return s_scenario.moduleInitResult;
    }
    void OnExit() override
    {
        if (s_scenario.moduleActive)
            s_trace.push_back("module exit");
    }

    ztDECLARE_DYNAMIC_CLASS(AppTestModule);
};
ztIMPLEMENT_DYNAMIC_CLASS(AppTestModule, ztModule)

template <typename Base> class TracingApp : public Base
{
public:
    ~TracingApp() override { s_trace.push_back("destroyed"); }

    bool OnInit() override
    {
        s_trace.push_back("OnInit");
        return s_scenario.initResult;
    }
    int OnRun() override
    {
        s_trace.push_back("OnRun");
        if (s_scenario.throwInRun)
            throw std::runtime_error("from OnRun");
        if (s_scenario.onRun)
            return s_scenario.onRun();
        return s_scenario.runResult;
    }
    int OnExit() override
    {
        s_trace.push_back("OnExit");
        return 0;
    }
    void OnUnhandledException() override { s_trace.push_back("OnUnhandledException"); }
    bool OnExceptionInMainLoop() override
    {
        try
        {
            throw;
        }
        catch (const std::exception& e)
        {
            s_trace.push_back(std::string("OnExceptionInMainLoop: ") + e.what());
        }
        return false;
    }
    bool ProcessEvent(ztEvent& event) override
    {
        if (event.GetEventType() == ztEVT_IDLE && s_scenario.onIdle)
        {
            s_trace.push_back("idle");
            s_scenario.onIdle(++m_idleCount, static_cast<ztIdleEvent&>(event));
            return true;
        }
        return Base::ProcessEvent(event);
    }

private:
    int m_idleCount = 0;
};

typedef TracingApp<ztAppConsole> ConsoleApp;
typedef TracingApp<ztApp> GuiApp;

// The library calls this during start-up and deletes the object at clean-up, which is where
// "destroyed" in the traces comes from.
ztAppConsoleBase* CreateConsoleApp()
{
    return new ConsoleApp;
}
ztAppConsoleBase* CreateGuiApp()
{
    return new GuiApp;
}

class AppTest : public testing::Test
{
protected:
    void SetUp() override
    {
        s_trace.clear();
        s_scenario = Scenario();
        // The console application is the default; tests that need the GUI one replace this before
        // they start the library.
        ztAppConsoleBase::SetInitializerFunction(&CreateConsoleApp);
    }
    void TearDown() override
    {
        ztAppConsoleBase::SetInitializerFunction(nullptr);
        s_scenario = Scenario();
        // Catches a test that started the library and did not balance it with a clean-up.
        EXPECT_EQ(ztAppConsoleBase::GetInstance(), nullptr);
    }

    // Goes through start-up, run and clean-up with a made-up program path. The argument is a
    // writable array because argv takes non-const pointers, and the list ends with null as main's
    // does.
    int Entry()
    {
        wchar_t arg0[] = L"C:\\apps\\my-tool.exe";
        wchar_t* argv[] = {arg0, nullptr};
        int argc = 1;
        return ztEntry(argc, argv);
    }

    ztTestLogScope log;
    // Guards against a loop that never ends; tests can ask through Fired() whether the loop needed
    // its help.
    ztTestLoopWatchdog watchdog;
};

// Records when the loop flushes the active log target.
class FlushTracer : public ztLog
{
public:
    void Flush() override
    {
        // Flushes outside a running loop, for instance at clean-up, would add entries that have
        // nothing to do with idle processing.
        if (ztEventLoopBase::GetActive())
            s_trace.push_back("flush");
    }
};

// Records its destruction; may schedule another object when it goes.
class Doomed : public ztObject
{
public:
    // Keeps the name's pointer, not a copy, so the tests pass literals. The next object is
    // scheduled from the destructor, which needs an application instance to be alive at that
    // moment.
    Doomed(const char* name, Doomed* next = nullptr) : m_name(name), m_next(next) {}
    ~Doomed() override
    {
        s_trace.push_back(std::string("deleted ") + m_name);
        if (m_next)
            ztAppConsoleBase::GetInstance()->ScheduleForDestruction(m_next);
    }

private:
    const char* m_name;
    Doomed* m_next;
};
} // namespace

TEST_F(AppTest, EntryRunsTheLifecycleAndReturnsTheExitCodes)
{
    // A failed OnInit skips both OnRun and OnExit, while an exception from OnRun still lets OnExit
    // run before the hook is called. The exit code is the result of OnRun, here 42, not the 0 from
    // OnExit; both failures give -1.
    struct Case
    {
        const char* name;
        bool initResult;
        bool throwInRun;
        int expectedRc;
        std::vector<std::string> expectedTrace;
    } cases[] = {
        {"run", true, false, 42, {"OnInit", "OnRun", "OnExit", "destroyed"}},
        {"init fails", false, false, -1, {"OnInit", "destroyed"}},
        {"run throws",
         true,
         true,
         -1,
         {"OnInit", "OnRun", "OnExit", "OnUnhandledException", "destroyed"}},
    };
    for (const Case& c : cases)
    {
        s_trace.clear();
        s_scenario.initResult = c.initResult;
        s_scenario.throwInRun = c.throwInRun;
        s_scenario.runResult = 42;
        EXPECT_EQ(Entry(), c.expectedRc) << c.name;
        EXPECT_EQ(s_trace, c.expectedTrace) << c.name;
    }
}

TEST_F(AppTest, WithoutRegisteredClassTheDummyAppReturnsZero)
{
    // With no creation function the library falls back to an application of its own, so no tracing
    // object exists and the trace stays empty.
    ztAppConsoleBase::SetInitializerFunction(nullptr);
    EXPECT_EQ(Entry(), 0);
    EXPECT_TRUE(s_trace.empty());
}

TEST_F(AppTest, NestedInitializeCleansUpOnTheLastUninitialize)
{
    ASSERT_TRUE(ztInitialize());
    ztAppConsoleBase* app = ztAppConsoleBase::GetInstance();
    ASSERT_NE(app, nullptr);
    // The second start only raises the count. The first ztUninitialize below takes it back and
    // must leave the application in place.
    ASSERT_TRUE(ztInitialize());
    EXPECT_EQ(ztAppConsoleBase::GetInstance(), app);
    ztUninitialize();
    EXPECT_EQ(ztAppConsoleBase::GetInstance(), app);
    EXPECT_TRUE(s_trace.empty());
    ztUninitialize();
    EXPECT_EQ(ztAppConsoleBase::GetInstance(), nullptr);
    EXPECT_EQ(s_trace, std::vector<std::string>{"destroyed"});
}

TEST_F(AppTest, ModulesStartBeforeOnInitAndEndAfterTheApplication)
{
    s_scenario.moduleActive = true;
    EXPECT_EQ(Entry(), 0);
    EXPECT_EQ(s_trace, (std::vector<std::string>{"module init", "OnInit", "OnRun", "OnExit",
                                                 "destroyed", "module exit"}));
}

TEST_F(AppTest, FailingModuleAbortsStartUp)
{
    s_scenario.moduleActive = true;
    // After the failure neither OnInit nor OnRun is reached, and the module gets no OnExit because
    // it never started. The application already exists by then, so it is still destroyed.
    s_scenario.moduleInitResult = false;
    EXPECT_EQ(Entry(), -1);
    EXPECT_EQ(s_trace, (std::vector<std::string>{"module init", "destroyed"}));
    EXPECT_EQ(log.Messages(),
              (std::vector<std::wstring>{L"Module \"AppTestModule\" initialization failed",
                                         L"Initialization failed in post init, aborting."}));
}

TEST_F(AppTest, NamesComeFromTheProgramPath)
{
    std::wstring name, displayName;
    // The names are copied out while the application exists, because it is gone once Entry()
    // returns. Capturing by reference is fine, as the locals outlive that call.
    s_scenario.onRun = [&]
    {
        ztAppConsoleBase* app = ztAppConsoleBase::GetInstance();
        name = app->GetAppName().c_str();
        displayName = app->GetAppDisplayName().c_str();
        // A name set by the program is shown as it stands, whereas the one derived from the path
        // gets a capital: "my-tool" becomes "My-tool".
        app->SetAppName(L"named");
        EXPECT_EQ(std::wstring(app->GetAppDisplayName().c_str()), L"named");
        return 0;
    };
    Entry();
    EXPECT_EQ(name, L"my-tool");
    EXPECT_EQ(displayName, L"My-tool");
}

TEST_F(AppTest, BuildSignatureOfAProgramMatchesTheLibrary)
{
    EXPECT_TRUE(ztAppConsoleBase::CheckBuildOptions(ztBUILD_OPTIONS_SIGNATURE, "test"));
    // The mismatch is reported as a fatal error, so logging is switched off for the second call.
    ztLogNull noFatalBox;
    EXPECT_FALSE(ztAppConsoleBase::CheckBuildOptions("1.0 (char)", "test"));
}

TEST_F(AppTest, IdleSendsEventThenFlushesLogThenDeletesScheduledObjects)
{
    s_scenario.onRun = []
    {
        // Installed only now, since start-up replaces the active target. The previous one goes
        // back after the loop, and the call that restores it returns the tracer for deletion.
        ztLog* capture = ztLog::SetActiveTarget(new FlushTracer);
        int rc = ztAppConsoleBase::GetInstance()->MainLoop();
        delete ztLog::SetActiveTarget(capture);
        return rc;
    };
    s_scenario.onIdle = [](int n, ztIdleEvent& event)
    {
        ztAppConsoleBase* app = ztAppConsoleBase::GetInstance();
        if (n == 1)
        {
            Doomed* second = new Doomed("second");
            // Deleting the first object schedules the second while the scheduled objects are being
            // deleted. The trace shows both gone before the next idle event, so the pass has to
            // pick up late additions.
            Doomed* first = new Doomed("first", second);
            app->ScheduleForDestruction(first);
            EXPECT_TRUE(app->IsScheduledForDestruction(first));
            // No message is waiting, so without this request the second idle event, which ends the
            // loop, might not come.
            event.RequestMore();
        }
        else
        {
            app->ExitMainLoop();
        }
    };
    EXPECT_EQ(Entry(), 0);
    EXPECT_EQ(s_trace,
              (std::vector<std::string>{"OnInit", "OnRun", "idle", "flush", "deleted first",
                                        "deleted second", "idle", "flush", "OnExit", "destroyed"}));
}

TEST_F(AppTest, ExceptionFromWindowProcedureReachesTheApplicationHook)
{
    // Throws from the timer notification itself, which runs beneath the system's message dispatch.
    // The exception has to reach OnExceptionInMainLoop instead of being lost there.
    struct ThrowingTimer : ztTimer
    {
        void Notify() override { throw std::runtime_error("from a timer"); }
    };
    s_scenario.onRun = []
    {
        ThrowingTimer timer;
        timer.StartOnce(5);
        return ztAppConsoleBase::GetInstance()->MainLoop();
    };
    EXPECT_EQ(Entry(), 0);
    EXPECT_EQ(s_trace,
              (std::vector<std::string>{"OnInit", "OnRun", "OnExceptionInMainLoop: from a timer",
                                        "OnExit", "destroyed"}));
    // Shows that the hook's false result ended the loop, not the watchdog.
    EXPECT_FALSE(ztTestLoopWatchdog::Fired());
}

TEST_F(AppTest, LastTopLevelWindowEndsTheLoopOnlyWhenExitOnFrameDelete)
{
    ztAppConsoleBase::SetInitializerFunction(&CreateGuiApp);
    for (bool exitOnDelete : {true, false})
    {
        s_trace.clear();
        s_scenario.onRun = [exitOnDelete]
        {
            GuiApp* app = static_cast<GuiApp*>(ztAppConsoleBase::GetInstance());
            if (!exitOnDelete)
                app->SetExitOnFrameDelete(false);
            // The qualified name is needed: a plain OnRun() would call the tracing override, which
            // calls this lambda again without end.
            return app->ztApp::OnRun();
        };
        s_scenario.onIdle = [](int n, ztIdleEvent& event)
        {
            GuiApp* app = static_cast<GuiApp*>(ztAppConsoleBase::GetInstance());
            if (n == 1)
            {
                // Reports the last top-level window as gone, without creating one. With exit on
                // delete this ends the loop with 0; otherwise the loop goes on to the second idle
                // event, which ends it with 5.
                app->OnTopLevelWindowGone(nullptr, true);
                event.RequestMore();
            }
            else
            {
                app->GetMainLoop()->Exit(5);
            }
        };
        EXPECT_EQ(Entry(), exitOnDelete ? 0 : 5) << exitOnDelete;
    }
}

TEST_F(AppTest, QueueingWithoutTopWindowStillWakesTheLoop)
{
    ztAppConsoleBase::SetInitializerFunction(&CreateGuiApp);
    ASSERT_TRUE(ztInitialize());
    MSG msg;
    // Empties the queue first, so that a message found later can only come from queueing the
    // event.
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    {
    }
    ztEventLoop loop;
    // The loop never runs; making it active gives QueueEvent something to wake.
    ztEventLoopActivator activate(&loop);
    ztEvtHandler handler;
    handler.QueueEvent(new ztIdleEvent);
    // The handle -1 limits the search to messages posted to the thread and not to a window.
    // WM_NULL is 0, and a range from 0 to 0 doesn't filter by message number.
    EXPECT_TRUE(::PeekMessageW(&msg, reinterpret_cast<HWND>(-1), WM_NULL, WM_NULL, PM_REMOVE));
    // Nothing processes the queued event, so it is dropped before the handler and the application
    // go away.
    handler.DeletePendingEvents();
    ztUninitialize();
}

TEST_F(AppTest, CleanupFlushesTheActiveTargetBeforeRemovingIt)
{
    ASSERT_TRUE(ztInitialize());
    // Start-up removed the capture target; put it back for the messages
    // that are still pending at clean-up.
    log.Reinstall();
    // Holds back the second, equal warning and only counts it. The summary line appears when the
    // log is flushed, so clean-up must flush while the capture target is still active.
    ztLog::SetRepetitionCounting(true);
    ztLogWarning(L"twice");
    ztLogWarning(L"twice");
    ztUninitialize();
    EXPECT_EQ(log.Messages(),
              (std::vector<std::wstring>{L"twice", L"The previous message repeated once."}));
}

TEST_F(AppTest, NarrowEntryConvertsTheArguments)
{
    std::wstring name;
    s_scenario.onRun = [&]
    {
        name = ztAppConsoleBase::GetInstance()->GetAppName().c_str();
        // Becomes the exit code, so the count of 2 can be checked from outside.
        return ztAppConsoleBase::GetInstance()->argc;
    };
    char arg0[] = "C:\\bin\\narrow-prog.exe";
    char arg1[] = "--flag";
    char* argv[] = {arg0, arg1, nullptr};
    int argc = 2;
    EXPECT_EQ(ztEntry(argc, argv), 2);
    EXPECT_EQ(name, L"narrow-prog");
}

TEST_F(AppTest, TargetAndMessageOutputComeFromTheTraitsOnceStarted)
{
    EXPECT_EQ(ztMessageOutput::Get(), nullptr);
    ASSERT_TRUE(ztInitialize());
    ztLog* target = ztLog::GetActiveTarget();
    // The casts check the concrete classes, which the console application's traits choose.
    EXPECT_NE(dynamic_cast<ztLogStderr*>(target), nullptr);
    EXPECT_NE(dynamic_cast<ztMessageOutputStderr*>(ztMessageOutput::Get()), nullptr);
    ztUninitialize();
    EXPECT_EQ(ztMessageOutput::Get(), nullptr);
}

TEST_F(AppTest, HandlerExceptionInTimerEventEndsTheLoopThroughTheHook)
{
    // Unlike a timer that overrides Notify, this one sends an event to its owner, so the exception
    // comes out of event handling and must reach the same hook.
    struct ThrowingOwner : ztEvtHandler
    {
        bool ProcessEvent(ztEvent& event) override
        {
            if (event.GetEventType() == ztEVT_TIMER)
                throw std::runtime_error("from a handler");
            return false;
        }
    };
    s_scenario.onRun = []
    {
        ThrowingOwner owner;
        ztTimer timer(&owner);
        timer.StartOnce(5);
        return ztAppConsoleBase::GetInstance()->MainLoop();
    };
    EXPECT_EQ(Entry(), 0);
    EXPECT_EQ(s_trace,
              (std::vector<std::string>{"OnInit", "OnRun", "OnExceptionInMainLoop: from a handler",
                                        "OnExit", "destroyed"}));
    EXPECT_FALSE(ztTestLoopWatchdog::Fired());
}

TEST_F(AppTest, Win32EntryTakesTheProcessCommandLineAndInstance)
{
    HINSTANCE instance = ::GetModuleHandleW(nullptr);
    // The command line is passed as null, so the arguments and the name checked below have to come
    // from the process itself. That ties the expected name to the file name of the test program.
    ASSERT_TRUE(ztEntryStart(instance, nullptr, nullptr, SW_SHOWMINNOACTIVE));
    ztAppConsoleBase* app = ztAppConsoleBase::GetInstance();
    ASSERT_NE(app, nullptr);
    EXPECT_GE(app->argc, 1);
    EXPECT_EQ(std::wstring(app->GetAppName().c_str()), L"zt_msw_tests");
    EXPECT_EQ(ztApp::m_nCmdShow, SW_SHOWMINNOACTIVE);
    EXPECT_EQ(ztGetInstance(), instance);
    ztEntryCleanup();
    // A static member outlives the application, so the usual value is put back for other tests.
    ztApp::m_nCmdShow = SW_SHOWNORMAL;
}

TEST_F(AppTest, GuiAppHasTheStockListsWhileItRunsAndReleasesThemAtCleanUp)
{
    ztAppConsoleBase::SetInitializerFunction(&CreateGuiApp);
    bool listsWhileRunning = false;
    s_scenario.onRun = [&listsWhileRunning]
    {
        // Has to be looked at during the run, because the lists are released before Entry()
        // returns.
        listsWhileRunning = ztThePenList && ztTheBrushList && ztTheFontList;
        return 0;
    };
    EXPECT_EQ(Entry(), 0);
    EXPECT_TRUE(listsWhileRunning);
    EXPECT_EQ(ztThePenList, nullptr);
    EXPECT_EQ(ztTheBrushList, nullptr);
    EXPECT_EQ(ztTheFontList, nullptr);
}

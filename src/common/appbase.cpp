// The console application: start-up hooks, the main loop, idle processing,
// the lists of handlers with queued events and deferred deletion.
#include "zt/app.h"

#include "zt/apptrait.h"
#include "zt/evtloop.h"
#include "zt/log.h"
#include "private/appservices.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cwctype>

ztAppInitializerFunction ztAppConsoleBase::ms_appInitFn = nullptr;

// Objects handed to ScheduleForDestruction while a loop was active. The list owns them until
// DeletePendingObjects takes them off and deletes them.
std::vector<ztObject*> ztPendingDelete;

namespace
{
// Erases the first match; an item that is not in the list is ignored.
template <typename T> void RemoveFrom(std::vector<T*>& list, T* item)
{
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end())
        list.erase(it);
}

template <typename T> bool Contains(const std::vector<T*>& list, const T* item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}
} // namespace

// ---------------------------------------------------------------------------
// ztCmdLineArgsArray

ztCmdLineArgsArray::~ztCmdLineArgsArray()
{
    FreeArrays();
}

// Frees the converted arrays first, so pointers obtained from an earlier conversion dangle after
// this call. Copying stops at argc or at the first null entry, and a null argv gives an empty
// list.
void ztCmdLineArgsArray::Init(int argc, wchar_t** argv)
{
    FreeArrays();
    m_args.clear();
    for (int i = 0; i < argc && argv && argv[i]; ++i)
        m_args.push_back(ztString(argv[i]));
}

void ztCmdLineArgsArray::FreeArrays()
{
    for (wchar_t* arg : m_wide)
        delete[] arg;
    for (char* arg : m_narrow)
        delete[] arg;
    m_wide.clear();
    m_narrow.clear();
}

// Builds the array on first use and returns the same one until Init or the destructor frees it.
// The object keeps ownership of the array and its strings.
ztCmdLineArgsArray::operator wchar_t**()
{
    // The closing null entry makes a built array non-empty even without arguments, so an empty
    // vector means it is not built yet.
    if (m_wide.empty())
    {
        for (const ztString& arg : m_args)
        {
            size_t len = arg.length();
            wchar_t* copy = new wchar_t[len + 1];
            std::wmemcpy(copy, arg.c_str(), len + 1);
            m_wide.push_back(copy);
        }
        m_wide.push_back(nullptr);
    }
    return m_wide.data();
}

ztCmdLineArgsArray::operator char**()
{
    if (m_narrow.empty())
    {
        for (const ztString& arg : m_args)
        {
            // With a null target wcstombs just measures: it returns the byte count without the
            // terminator, or -1 when a character cannot be converted in the current locale. Such
            // an argument becomes an empty string, so the later ones keep their index.
            size_t len = std::wcstombs(nullptr, arg.c_str(), 0);
            if (len == static_cast<size_t>(-1))
                len = 0;
            char* copy = new char[len + 1];
            if (len)
                std::wcstombs(copy, arg.c_str(), len + 1);
            copy[len] = '\0';
            m_narrow.push_back(copy);
        }
        m_narrow.push_back(nullptr);
    }
    return m_narrow.data();
}

// ---------------------------------------------------------------------------
// ztAppConsoleBase

ztAppConsoleBase::ztAppConsoleBase()
    : argc(0), m_traits(nullptr), m_mainLoop(nullptr), m_pendingEventsSuspended(false)
{
}

ztAppConsoleBase::~ztAppConsoleBase()
{
    delete m_traits;
}

bool ztAppConsoleBase::Initialize(int& argc_, wchar_t** argv_)
{
    ztUnusedVar(argc_);
    ztUnusedVar(argv_);
    GetTraits()->SetLocale();
    return true;
}

bool ztAppConsoleBase::OnInit()
{
    return true;
}

int ztAppConsoleBase::OnRun()
{
    return MainLoop();
}

int ztAppConsoleBase::OnExit()
{
    return 0;
}

void ztAppConsoleBase::CleanUp()
{
    delete m_mainLoop;
    // Cleared so that a later Exit() takes the std::exit path instead of using a deleted loop.
    m_mainLoop = nullptr;
}

// With a main loop this asks it to stop and returns to the caller; without one it ends the process
// at once.
void ztAppConsoleBase::Exit()
{
    if (m_mainLoop)
        ExitMainLoop();
    else
        std::exit(-1);
}

ztAppTraits* ztAppConsoleBase::CreateTraits()
{
    return new ztConsoleAppTraits;
}

// The traits are created on the first request and kept until the destructor deletes them.
ztAppTraits* ztAppConsoleBase::GetTraits()
{
    if (!m_traits)
        m_traits = CreateTraits();
    return m_traits;
}

ztEventLoopBase* ztAppConsoleBase::CreateMainLoop()
{
    return GetTraits()->CreateEventLoop();
}

bool ztAppConsoleBase::IsMainLoopRunning()
{
    ztAppConsoleBase* app = GetInstance();
    return app && app->m_mainLoop;
}

// Returns the result of Run(), or -1 when CreateMainLoop gives no loop. Calls may nest: each one
// puts its own loop in m_mainLoop for as long as it runs.
int ztAppConsoleBase::MainLoop()
{
    ztEventLoopBase* loop = CreateMainLoop();
    ztEventLoopBase* previous = m_mainLoop;
    m_mainLoop = loop;

    // The destructor does the clean-up, so it happens even if Run() throws. The outer loop is put
    // back before this one is deleted, so m_mainLoop does not point at a dead loop while the
    // delete runs.
    struct Restore
    {
        ztAppConsoleBase& app;
        ztEventLoopBase* previous;
        ztEventLoopBase* loop;
        ~Restore()
        {
            app.m_mainLoop = previous;
            delete loop;
        }
    } restore{*this, previous, loop};

    return loop ? loop->Run() : -1;
}

void ztAppConsoleBase::ExitMainLoop()
{
    if (m_mainLoop && m_mainLoop->IsRunning())
        m_mainLoop->Exit(0);
}

bool ztAppConsoleBase::Pending()
{
    ztEventLoopBase* loop = ztEventLoopBase::GetActive();
    return loop && loop->Pending();
}

bool ztAppConsoleBase::Dispatch()
{
    ztEventLoopBase* loop = ztEventLoopBase::GetActive();
    return loop && loop->Dispatch();
}

void ztAppConsoleBase::WakeUpIdle()
{
    ztEventLoopBase* loop = ztEventLoopBase::GetActive();
    if (loop)
        loop->WakeUp();
}

// Handlers run first, then the log is flushed, and deletion comes last so that objects the
// handlers scheduled go in the same pass. The result tells whether a handler asked for more idle
// time.
bool ztAppConsoleBase::ProcessIdle()
{
    ztIdleEvent event;
    event.SetEventObject(this);
    ProcessEvent(event);
    ztLog::FlushActive();
    DeletePendingObjects();
    return event.MoreRequested();
}

bool ztAppConsoleBase::UsesEventLoop() const
{
    return ztEventLoopBase::GetActive() != nullptr;
}

bool ztAppConsoleBase::Yield(bool onlyIfNeeded)
{
    ztEventLoopBase* loop = ztEventLoopBase::GetActive();
    if (loop)
        return loop->Yield(onlyIfNeeded);

    // Without an active loop a temporary one does the yield; m_mainLoop is left alone, so
    // IsMainLoopRunning does not notice it.
    ztEventLoopBase* temporary = CreateMainLoop();
    if (!temporary)
        return false;
    bool rc = temporary->Yield(onlyIfNeeded);
    delete temporary;
    return rc;
}

// ---------------------------------------------------------------------------
// The loop as dispatch sees it

bool ztAppConsoleBase::IsYielding() const
{
    ztEventLoopBase* loop = ztEventLoopBase::GetActive();
    return loop && loop->IsYielding();
}

bool ztAppConsoleBase::IsEventAllowedInsideYield(ztEventCategory category) const
{
    ztEventLoopBase* loop = ztEventLoopBase::GetActive();
    // Without an active loop there is no yield to restrict events, so every category is allowed.
    return !loop || loop->IsEventAllowedInsideYield(category);
}

bool ztAppConsoleBase::HasActiveLoop() const
{
    return ztEventLoopBase::GetActive() != nullptr;
}

void ztAppConsoleBase::ExitActiveLoop()
{
    ztEventLoopBase* loop = ztEventLoopBase::GetActive();
    if (loop)
        loop->Exit();
}

// ---------------------------------------------------------------------------
// Deferred deletion

void ztAppConsoleBase::ScheduleForDestruction(ztObject* object)
{
    // Without an active loop no idle pass can be expected to delete the object later, so it goes
    // at once. The caller must not touch it after this call.
    if (!UsesEventLoop())
    {
        delete object;
        return;
    }
    // A second request for the same object is dropped, as two entries would delete it twice.
    if (!IsScheduledForDestruction(object))
        ztPendingDelete.push_back(object);
}

bool ztAppConsoleBase::IsScheduledForDestruction(ztObject* object) const
{
    return Contains(ztPendingDelete, object);
}

void ztAppConsoleBase::DeletePendingObjects()
{
    // Deleting an object may schedule or unschedule others: always start
    // again from the current head.
    while (!ztPendingDelete.empty())
    {
        ztObject* object = ztPendingDelete.front();
        // Taken off the list before the delete, so that its destructor, or code called from there,
        // does not find a half-destroyed object still scheduled.
        RemoveFrom(ztPendingDelete, object);
        delete object;
    }
}

// ---------------------------------------------------------------------------
// Names and the build check

ztString ztAppConsoleBase::GetAppName() const
{
    // A name set explicitly wins. With no arguments to derive one from, the empty m_appName is
    // returned.
    if (!m_appName.empty() || argv.size() == 0)
        return m_appName;

    // The program path without directory and extension.
    std::wstring path(argv[0].c_str());
    // Both slash kinds and the drive colon end the directory part: "C:\tools\edit.exe" leaves
    // "edit.exe", and the last dot then cuts it to "edit".
    size_t slash = path.find_last_of(L"\\/:");
    std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
    size_t dot = name.rfind(L'.');
    // A leading dot is part of the name, so ".edit" stays whole, while "edit.tar.gz" becomes
    // "edit.tar".
    if (dot != std::wstring::npos && dot != 0)
        name.resize(dot);
    return ztString(name.c_str());
}

ztString ztAppConsoleBase::GetAppDisplayName() const
{
    if (!m_appDisplayName.empty())
        return m_appDisplayName;
    // An explicit application name is shown as it is; just the name derived from the program path
    // gets a capital, as in "edit" to "Edit".
    if (!m_appName.empty())
        return m_appName;
    ztString name = GetAppName();
    std::wstring text(name.c_str());
    if (!text.empty())
        text[0] = static_cast<wchar_t>(std::towupper(text[0]));
    return ztString(text.c_str());
}

// Needs no application object, so it can run during static initialisation. The signatures must
// match character for character.
bool ztAppConsoleBase::CheckBuildOptions(const char* signature, const char* componentName)
{
    const char* library = ztBUILD_OPTIONS_SIGNATURE;
    if (std::strcmp(signature, library) == 0)
        return true;

    ztLogFatalError(L"Mismatch between the program and library build versions detected.\nThe "
                    L"library used %s,\nand %s used %s.",
                    library, componentName, signature);
    return false;
}

// ---------------------------------------------------------------------------
// Services to the log

ztAppTraits* ztAppTraitsIfAny()
{
    // The log may ask before the application object exists, hence the null result. With an
    // application, this call may be the one that creates the traits.
    ztAppConsoleBase* app = ztAppConsoleBase::GetInstance();
    return app ? app->GetTraits() : nullptr;
}

ztString ztAppDisplayNameOr(const wchar_t* fallback)
{
    ztAppConsoleBase* app = ztAppConsoleBase::GetInstance();
    return app ? app->GetAppDisplayName() : ztString(fallback);
}

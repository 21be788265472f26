// Start-up and shutdown of the library around the application object.
#include "zt/init.h"

#include "zt/app.h"
#include "zt/log.h"
#include "zt/module.h"
#include "zt/msgout.h"
#include "private/platform.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
int s_initCount = 0;

// Arguments converted from narrow text, kept until clean-up.
struct ConvertedArgs
{
    std::vector<std::unique_ptr<wchar_t[]>> storage;
    std::vector<wchar_t*> pointers;
};
ConvertedArgs* s_convertedArgs = nullptr;

void FreeConvertedArgs()
{
    delete s_convertedArgs;
    s_convertedArgs = nullptr;
}

// Converts with the C library's converter; an argument without wide form is
// dropped with a warning.
wchar_t** ConvertArgs(int& argc, char** argv)
{
    FreeConvertedArgs();
    s_convertedArgs = new ConvertedArgs;
    int kept = 0;
    for (int i = 0; i < argc; ++i)
    {
        size_t len = argv[i] ? std::mbstowcs(nullptr, argv[i], 0) : static_cast<size_t>(-1);
        if (len == static_cast<size_t>(-1))
        {
            ztLogWarning(L"Command line argument %d couldn't be converted to Unicode and will be "
                         L"ignored.",
                         i);
            continue;
        }
        std::unique_ptr<wchar_t[]> wide(new wchar_t[len + 1]);
        std::mbstowcs(wide.get(), argv[i], len + 1);
        s_convertedArgs->pointers.push_back(wide.get());
        s_convertedArgs->storage.push_back(std::move(wide));
        ++kept;
    }
    s_convertedArgs->pointers.push_back(nullptr);
    argc = kept;
    return s_convertedArgs->pointers.data();
}

void DestroyApp(ztAppConsoleBase* app)
{
    // The application object stops being the instance as it is destroyed.
    delete app;
}

// The start-up log target is temporary: removing it through SetActiveTarget
// flushes what it holds before it goes.
void DeleteActiveLogTarget()
{
    delete ztLog::SetActiveTarget(nullptr);
}

int EntryReal(int& argc, wchar_t** argv)
{
    if (!ztInitialize(argc, argv))
    {
        DeleteActiveLogTarget();
        return -1;
    }

    struct Uninitialize
    {
        ~Uninitialize() { ztUninitialize(); }
    } uninitialize;

    ztAppConsoleBase* app = ztAppConsoleBase::GetInstance();
    try
    {
        if (!app->CallOnInit())
            return -1;

        struct CallOnExit
        {
            ztAppConsoleBase* app;
            ~CallOnExit() { app->OnExit(); }
        } callOnExit{app};
        return app->OnRun();
    }
    catch (...)
    {
        app->OnUnhandledException();
        return -1;
    }
}
} // namespace

bool ztEntryStart(int& argc, wchar_t** argv)
{
    // 1. Pre-initialisation.
    ztLog::DoCreateOnDemand();
    ztLog::GetActiveTarget();
    ztPlatformInitInstance();

    // 2. The application object.
    ztAppConsoleBase* app = ztAppConsoleBase::GetInstance();
    if (!app)
    {
        ztAppInitializerFunction fn = ztAppConsoleBase::GetInitializerFunction();
        if (fn)
            app = fn();
        if (!app)
            app = new ztDummyConsoleApp;
    }

    // 3. Its own initialisation.
    if (!app->Initialize(argc, argv))
    {
        DestroyApp(app);
        return false;
    }

    // 4. The arguments.
    app->argc = argc;
    app->argv.Init(argc, argv);

    // 5. Post-initialisation: the modules.
    ztModule::RegisterModules();
    if (!ztModule::InitializeModules())
    {
        ztLogError(L"Initialization failed in post init, aborting.");
        app->CleanUp();
        DestroyApp(app);
        return false;
    }

    // 6. The real log target is created on demand through the traits.
    DeleteActiveLogTarget();
    return true;
}

bool ztEntryStart(int& argc, char** argv)
{
    wchar_t** wide = ConvertArgs(argc, argv);
    return ztEntryStart(argc, wide);
}

void ztEntryCleanup()
{
    DeleteActiveLogTarget();

    ztAppConsoleBase* app = ztAppConsoleBase::GetInstance();
    if (app)
    {
        app->CleanUp();
        DestroyApp(app);
    }

    ztModule::CleanUpModules();
    FreeConvertedArgs();
    delete ztMessageOutput::Set(nullptr);

    // Clean-up may have logged and so created a target again.
    DeleteActiveLogTarget();
}

bool ztInitialize(int argc, wchar_t** argv)
{
    if (s_initCount++ > 0)
        return true;
    if (!ztEntryStart(argc, argv))
    {
        // A failed start leaves nothing initialised to be cleaned up later.
        s_initCount = 0;
        return false;
    }
    return true;
}

bool ztInitialize(int argc, char** argv)
{
    if (s_initCount++ > 0)
        return true;
    wchar_t** wide = ConvertArgs(argc, argv);
    if (!ztEntryStart(argc, wide))
    {
        s_initCount = 0;
        return false;
    }
    return true;
}

bool ztInitialize()
{
    return ztInitialize(0, static_cast<wchar_t**>(nullptr));
}

void ztUninitialize()
{
    if (s_initCount == 0)
        return;
    if (--s_initCount == 0)
        ztEntryCleanup();
}

int ztEntry(int& argc, wchar_t** argv)
{
    return EntryReal(argc, argv);
}

int ztEntry(int& argc, char** argv)
{
    wchar_t** wide = ConvertArgs(argc, argv);
    return EntryReal(argc, wide);
}

void ztWakeUpIdle()
{
    ztAppConsoleBase* app = ztAppConsoleBase::GetInstance();
    if (app)
        app->WakeUpIdle();
}

void ztExit()
{
    ztAppConsoleBase* app = ztAppConsoleBase::GetInstance();
    if (app)
        app->Exit();
    else
        std::exit(-1);
}

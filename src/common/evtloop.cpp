// The platform-independent loop logic.
#include "zt/evtloop.h"

#include "zt/app.h"

ztEventLoopBase* ztEventLoopBase::ms_activeLoop = nullptr;

// ---------------------------------------------------------------------------
// ztEventLoopBase

ztEventLoopBase::ztEventLoopBase()
    : m_isInsideYield(false), m_eventsToProcessInsideYield(ztEVT_CATEGORY_ALL)
{
}

ztEventLoopBase::~ztEventLoopBase()
{
    // A loop deleted while still marked active would leave a dangling
    // pointer behind for the next Yield or Exit.
    if (ms_activeLoop == this)
        ms_activeLoop = nullptr;
}

bool ztEventLoopBase::IsMain() const
{
    ztAppConsoleBase* app = ztAppConsoleBase::GetInstance();
    return app && app->GetMainLoop() == this;
}

void ztEventLoopBase::SetActive(ztEventLoopBase* loop)
{
    ms_activeLoop = loop;
    ztAppConsoleBase* app = ztAppConsoleBase::GetInstance();
    if (app)
        app->OnEventLoopEnter(loop);
}

bool ztEventLoopBase::ProcessIdle()
{
    ztAppConsoleBase* app = ztAppConsoleBase::GetInstance();
    return app && app->ProcessIdle();
}

bool ztEventLoopBase::Yield(bool onlyIfNeeded)
{
    ztUnusedVar(onlyIfNeeded);
    // No recursion: the outer yield is still taking messages.
    if (m_isInsideYield)
        return false;
    return YieldFor(ztEVT_CATEGORY_ALL);
}

void ztEventLoopBase::OnExit()
{
    ztAppConsoleBase* app = ztAppConsoleBase::GetInstance();
    if (app)
        app->OnEventLoopExit(this);
}

// ---------------------------------------------------------------------------
// ztEventLoopActivator

ztEventLoopActivator::ztEventLoopActivator(ztEventLoopBase* loop)
    : m_previous(ztEventLoopBase::GetActive())
{
    ztEventLoopBase::SetActive(loop);
}

ztEventLoopActivator::~ztEventLoopActivator()
{
    ztEventLoopBase::SetActive(m_previous);
}

// ---------------------------------------------------------------------------
// ztEventLoopManual

ztEventLoopManual::ztEventLoopManual() : m_exitcode(0), m_shouldExit(false) {}

int ztEventLoopManual::Run()
{
    if (IsRunning())
        return -1;

    ztEventLoopActivator activate(this);
    m_shouldExit = false;

    for (;;)
    {
        try
        {
            RunUntilExit();
            Drain();
            return m_exitcode;
        }
        catch (...)
        {
            ztAppConsoleBase* app = ztAppConsoleBase::GetInstance();
            bool goOn = false;
            try
            {
                goOn = app && app->OnExceptionInMainLoop();
            }
            catch (...)
            {
                OnExit();
                throw;
            }
            if (!goOn)
            {
                OnExit();
                return m_exitcode;
            }
        }
    }
}

void ztEventLoopManual::RunUntilExit()
{
    for (;;)
    {
        OnNextIteration();

        // Idle events go on for as long as a handler asks for more and no
        // native message arrives; then the loop blocks in Dispatch.
        while (!m_shouldExit && !Pending())
        {
            if (!ProcessIdle())
                break;
        }

        if (m_shouldExit)
            return;
        if (!ProcessEvents())
            return;
    }
}

bool ztEventLoopManual::ProcessEvents()
{
    ztAppConsoleBase* app = ztAppConsoleBase::GetInstance();
    if (app)
    {
        app->ProcessPendingEvents();
        if (m_shouldExit)
            return false;
    }
    return Dispatch();
}

void ztEventLoopManual::Drain()
{
    for (;;)
    {
        bool didSomething = false;
        ztAppConsoleBase* app = ztAppConsoleBase::GetInstance();
        // With processing suspended the events stay queued: counting them
        // as work would never end the drain.
        if (app && app->HasPendingEvents() && app->IsProcessingPendingEvents())
        {
            app->ProcessPendingEvents();
            didSomething = true;
        }
        if (Pending())
        {
            Dispatch();
            didSomething = true;
        }
        if (!didSomething)
            return;
    }
}

void ztEventLoopManual::Exit(int rc)
{
    if (!IsRunning())
        return;
    m_exitcode = rc;
    m_shouldExit = true;
    OnExit();
    WakeUp();
}

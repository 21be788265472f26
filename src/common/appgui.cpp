// The GUI application: the top window, the exit-on-frame-delete rule, idle
// events for the top-level windows, safe yields and activation.
#include "zt/app.h"

#include "zt/apptrait.h"
#include "zt/evtloop.h"
#include "zt/window.h"

namespace
{
// The GUI part checks the core it was built with, as a program does.
const bool s_coreMatches = ztAppConsoleBase::CheckBuildOptions(ztBUILD_OPTIONS_SIGNATURE, "ztCore");
} // namespace

ztAppBase::ztAppBase()
    : m_topWindow(nullptr), m_exitOnFrameDelete(Later), m_useBestVisual(false),
      m_forceTrueColour(false), m_isActive(true)
{
}

ztAppBase::~ztAppBase() {}

bool ztAppBase::Initialize(int& argc_, wchar_t** argv_)
{
    if (!ztAppConsole::Initialize(argc_, argv_))
        return false;
    // The stock drawing lists and the standard bitmap handlers join here
    // once the drawing layer exists.
    return OnInitGui();
}

int ztAppBase::OnRun()
{
    // The main loop is about to run: from now on closing the last top-level
    // window ends it, unless the program said otherwise.
    if (m_exitOnFrameDelete == Later)
        m_exitOnFrameDelete = Yes;
    return ztAppConsole::OnRun();
}

void ztAppBase::CleanUp()
{
    DeletePendingObjects();
    ztAppConsole::CleanUp();
}

ztAppTraits* ztAppBase::CreateTraits()
{
    return new ztGUIAppTraits;
}

bool ztAppBase::ProcessIdle()
{
    bool needMore = ztAppConsole::ProcessIdle();
    ztIdleEvent event;
    if (SendIdleEventsToTopLevelWindows(event))
        needMore = true;
    return needMore;
}

bool ztAppBase::SendIdleEventsToTopLevelWindows(ztIdleEvent& event)
{
    // An idle handler may destroy its window: take the next node first.
    bool needMore = false;
    for (auto* node = ztTopLevelWindows.GetFirst(); node;)
    {
        auto* next = node->GetNext();
        if (node->GetData()->SendIdleEvents(event))
            needMore = true;
        node = next;
    }
    return needMore;
}

void ztAppBase::OnTopLevelWindowGone(ztWindow* win, bool othersAllowExit)
{
    if (m_topWindow == win)
        m_topWindow = nullptr;
    if (m_exitOnFrameDelete == Yes && othersAllowExit)
        ExitMainLoop();
}

bool ztAppBase::SafeYield(ztWindow* win, bool onlyIfNeeded)
{
    ztUnusedVar(onlyIfNeeded);
    return SafeYieldFor(win, ztEVT_CATEGORY_ALL);
}

bool ztAppBase::SafeYieldFor(ztWindow* win, long eventsToProcess)
{
    ztUnusedVar(win);
    // Disabling the other top-level windows around the yield belongs to the
    // top-level window layer; without windows there is nothing to disable.
    ztEventLoopBase* loop = ztEventLoopBase::GetActive();
    return loop && loop->YieldFor(eventsToProcess);
}

void ztAppBase::SetActive(bool isActive, ztWindow* lastFocus)
{
    ztUnusedVar(lastFocus);
    if (isActive == m_isActive)
        return;
    m_isActive = isActive;
    ztActivateEvent event(ztEVT_ACTIVATE_APP, isActive);
    event.SetEventObject(this);
    ProcessEvent(event);
}

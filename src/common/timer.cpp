// The timer front end and the platform-independent part of its back end.
#include "zt/timer.h"

#include "zt/app.h"
#include "zt/apptrait.h"

ztIMPLEMENT_DYNAMIC_CLASS(ztTimerEvent, ztEvent)

namespace
{
// Automatic timer ids, counted down from -2000 like automatic window ids;
// they wrap around inside the automatic range.
int NewTimerId()
{
    // The last automatic id is -32000, after which the counter returns to -2000, so 30001 ids are
    // handed out before one repeats.
    static int next = -2000;
    int id = next;
    next = next <= -32000 ? -2000 : next - 1;
    return id;
}
} // namespace

// ---------------------------------------------------------------------------
// ztTimer

void ztTimer::Init()
{
    ztAppConsoleBase* app = ztAppConsoleBase::GetInstance();
    // Without an application object there are no traits to build a back end. The pointer then
    // stays null, and the other methods fall back on false, null or -1 instead of failing.
    m_impl = app ? app->GetTraits()->CreateTimerImpl(this) : nullptr;
}

ztTimer::~ztTimer()
{
    if (m_impl)
    {
        if (m_impl->IsRunning())
            m_impl->Stop();
        delete m_impl;
    }
}

void ztTimer::SetOwner(ztEvtHandler* owner, int timerid)
{
    if (m_impl)
        m_impl->SetOwner(owner, timerid);
}

ztEvtHandler* ztTimer::GetOwner() const
{
    return m_impl ? m_impl->GetOwner() : nullptr;
}

bool ztTimer::Start(int milliseconds, bool oneShot)
{
    return m_impl && m_impl->Start(milliseconds, oneShot);
}

void ztTimer::Stop()
{
    if (m_impl && m_impl->IsRunning())
        m_impl->Stop();
}

void ztTimer::Notify()
{
    // The owner is kept in the back end, so a timer with no back end or no owner drops the tick.
    ztEvtHandler* owner = GetOwner();
    if (!owner)
        return;
    ztTimerEvent event(*this);
    owner->SafelyProcessEvent(event);
}

bool ztTimer::IsRunning() const
{
    return m_impl && m_impl->IsRunning();
}

int ztTimer::GetId() const
{
    return m_impl ? m_impl->GetId() : -1;
}

int ztTimer::GetInterval() const
{
    return m_impl ? m_impl->GetInterval() : -1;
}

bool ztTimer::IsOneShot() const
{
    return m_impl && m_impl->IsOneShot();
}

// ---------------------------------------------------------------------------
// ztTimerImpl

ztTimerImpl::ztTimerImpl(ztTimer* timer)
    : m_timer(*timer), m_owner(nullptr), m_idTimer(-1), m_milli(0), m_oneShot(false)
{
}

void ztTimerImpl::SetOwner(ztEvtHandler* owner, int timerid)
{
    m_owner = owner;
    // An id of -1 asks for an automatic one, and each such call draws a fresh id even if the owner
    // stays the same.
    m_idTimer = timerid == -1 ? NewTimerId() : timerid;
}

bool ztTimerImpl::Start(int milliseconds, bool oneShot)
{
    // The old run ends before the settings change. An interval of -1 keeps the previous one:
    // Start(500) followed by Start(-1) leaves m_milli at 500.
    if (IsRunning())
        Stop();
    if (milliseconds != -1)
        m_milli = milliseconds;
    m_oneShot = oneShot;
    return true;
}

void ztTimerImpl::Notify()
{
    m_timer.Notify();
}

void ztTimerImpl::OnFired()
{
    // A one-shot timer reports "not running" already in its handler.
    if (m_oneShot)
        Stop();
    // This comes after the stop, so a handler that starts the one-shot timer again is not undone
    // here.
    Notify();
}

// Timers: a front end that sends timer events to an owner, over a platform
// back end created by the application's traits.
#ifndef ZT_TIMER_H
#define ZT_TIMER_H

#include "zt/defs.h"
#include "zt/event.h"
#include "zt/evthandler.h"

class ztTimerImpl;

#define ztTIMER_CONTINUOUS false
#define ztTIMER_ONE_SHOT true

class ZTDLLIMPEXP ztTimer : public ztEvtHandler
{
public:
    ztTimer() { Init(); }
    explicit ztTimer(ztEvtHandler* owner, int timerid = -1)
    {
        Init();
        SetOwner(owner, timerid);
    }
    ~ztTimer() override;

    void SetOwner(ztEvtHandler* owner, int timerid = -1);
    ztEvtHandler* GetOwner() const;

    // -1 restarts with the previous interval; a running timer is restarted.
    virtual bool Start(int milliseconds = -1, bool oneShot = ztTIMER_CONTINUOUS);
    bool StartOnce(int milliseconds = -1) { return Start(milliseconds, ztTIMER_ONE_SHOT); }
    virtual void Stop();

    // Sends the timer event to the owner, if there is one.
    virtual void Notify();

    bool IsRunning() const;
    int GetId() const;
    int GetInterval() const;
    bool IsOneShot() const;

private:
    void Init();

    ztTimerImpl* m_impl;

    ztTimer(const ztTimer&) = delete;
    ztTimer& operator=(const ztTimer&) = delete;
};

// The platform side of a timer.
class ZTDLLIMPEXP ztTimerImpl
{
public:
    explicit ztTimerImpl(ztTimer* timer);
    virtual ~ztTimerImpl() {}

    void SetOwner(ztEvtHandler* owner, int timerid);
    ztEvtHandler* GetOwner() const { return m_owner; }
    int GetId() const { return m_idTimer; }
    int GetInterval() const { return m_milli; }
    bool IsOneShot() const { return m_oneShot; }

    // Stops a running timer and stores the settings; the platform class
    // then starts its timer.
    virtual bool Start(int milliseconds = -1, bool oneShot = false);
    virtual void Stop() = 0;
    virtual bool IsRunning() const = 0;

    // Calls the timer's Notify.
    virtual void Notify();

    // What the platform timer calls when it fires.
    void OnFired();

protected:
    ztTimer& m_timer;
    ztEvtHandler* m_owner;
    int m_idTimer;
    int m_milli;
    bool m_oneShot;
};

// The event a timer sends to its owner: the timer id is the event's id.
class ZTDLLIMPEXP ztTimerEvent : public ztEvent
{
    ztDECLARE_EVENT_CLASS(ztTimerEvent);

public:
    ztTimerEvent() : ztEvent(0, ztEVT_TIMER), m_timer(nullptr) {}
    explicit ztTimerEvent(ztTimer& timer) : ztEvent(timer.GetId(), ztEVT_TIMER), m_timer(&timer)
    {
        SetEventObject(timer.GetOwner());
    }

    int GetInterval() const { return m_timer ? m_timer->GetInterval() : -1; }
    ztTimer& GetTimer() const { return *m_timer; }

    ztEventCategory GetEventCategory() const override { return ztEVT_CATEGORY_TIMER; }

private:
    ztTimer* m_timer;
};

#endif // ZT_TIMER_H

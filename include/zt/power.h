// Power management: the event a window receives when the system is about
// to suspend, has suspended, gave up suspending or has resumed.
#ifndef ZT_POWER_H
#define ZT_POWER_H

#include "zt/event.h"

// ztEVT_POWER_SUSPENDING asks whether the system may suspend: a handler
// that calls Veto() refuses it. The other types only inform.
class ZTDLLIMPEXP ztPowerEvent : public ztEvent
{
    ztDECLARE_EVENT_CLASS(ztPowerEvent);

public:
    explicit ztPowerEvent(ztEventType type = ztEVT_NULL, int winid = 0)
        : ztEvent(winid, type), m_veto(false)
    {
    }

    void Veto() { m_veto = true; }
    bool IsVetoed() const { return m_veto; }

private:
    bool m_veto;
};

#endif // ZT_POWER_H

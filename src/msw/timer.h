// The Win32 timer back end: SetTimer on a hidden window of the library.
#ifndef ZT_MSW_TIMER_H
#define ZT_MSW_TIMER_H

#include "zt/timer.h"

#include <windows.h>
#include "zt/msw/winundef.h"

class ztMSWTimerImpl : public ztTimerImpl
{
public:
    explicit ztMSWTimerImpl(ztTimer* timer) : ztTimerImpl(timer), m_id(0) {}
    ~ztMSWTimerImpl() override;

    bool Start(int milliseconds = -1, bool oneShot = false) override;
    void Stop() override;
    bool IsRunning() const override { return m_id != 0; }

private:
    UINT_PTR m_id;
};

#endif // ZT_MSW_TIMER_H

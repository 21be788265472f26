// The objects every Win32 program gets from its traits: the message pump
// and the timer back end.
#include "zt/apptrait.h"

#include "zt/msw/evtloop.h"
#include "msw/timer.h"

ztEventLoopBase* ztAppTraits::CreateEventLoop()
{
    return new ztEventLoop;
}

ztTimerImpl* ztAppTraits::CreateTimerImpl(ztTimer* timer)
{
    return new ztMSWTimerImpl(timer);
}

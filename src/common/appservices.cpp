// The application object's services to the log, until the application
// classes provide them.
#include "private/appservices.h"

#include "zt/apptrait.h"

ztAppTraits* ztAppTraitsIfAny()
{
    return nullptr;
}

ztString ztAppDisplayNameOr(const wchar_t* fallback)
{
    return ztString(fallback);
}

ztEventLoopBase* ztAppTraits::CreateEventLoop()
{
    return nullptr;
}

ztTimerImpl* ztAppTraits::CreateTimerImpl(ztTimer* timer)
{
    ztUnusedVar(timer);
    return nullptr;
}

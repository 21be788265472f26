// The event-type variables. They are all defined in this one unit so that
// they take their numbers in catalogue order, the core types first.
#include "zt/event.h"

ztEventType ztNewEventType()
{
    // A function-local counter, so that types defined by other units during
    // their static initialisation are numbered correctly whatever the order.
    static ztEventType s_lastUsedEventType = ztEVT_FIRST;
    return s_lastUsedEventType++;
}

#define ztEVENT_TYPE(name, eventClass) const ztEventTypeTag<eventClass> name(ztNewEventType());
#define ztEVENT_TYPE_LOCAL(name) static const ztEventType name = ztNewEventType();
#define ztEVENT_TYPE_ALIAS(name, eventClass, of) const ztEventTypeTag<eventClass> name(of);
#include "zt/eventtypes.def"
#undef ztEVENT_TYPE
#undef ztEVENT_TYPE_LOCAL
#undef ztEVENT_TYPE_ALIAS

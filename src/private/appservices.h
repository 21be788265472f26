// What the log and the message outputs need of the application object,
// without depending on the application classes.
#ifndef ZT_PRIVATE_APPSERVICES_H
#define ZT_PRIVATE_APPSERVICES_H

#include "zt/string.h"

class ztAppTraits;

// The traits of the application object, null when none exists.
ztAppTraits* ztAppTraitsIfAny();

// The application's display name, or fallback when no application exists.
ztString ztAppDisplayNameOr(const wchar_t* fallback);

#endif // ZT_PRIVATE_APPSERVICES_H

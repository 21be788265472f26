// Disables every shown top-level window except one for as long as it
// lives (a modal dialog's loop), re-enabling exactly those it disabled.
#ifndef ZT_PRIVATE_WINDOWDISABLER_H
#define ZT_PRIVATE_WINDOWDISABLER_H

#include "zt/weakref.h"
#include "zt/window.h"

#include <vector>

class ztWindowDisabler
{
public:
    explicit ztWindowDisabler(ztWindow* except);
    ~ztWindowDisabler();

    ztWindowDisabler(const ztWindowDisabler&) = delete;
    ztWindowDisabler& operator=(const ztWindowDisabler&) = delete;

private:
    // Weak: a disabled window may be destroyed while the loop runs.
    std::vector<ztWeakRef<ztWindow>> m_disabled;
};

#endif // ZT_PRIVATE_WINDOWDISABLER_H

// The window disabler of modal loops.
#include "private/windowdisabler.h"

ztWindowDisabler::ztWindowDisabler(ztWindow* except)
{
    for (auto* node = ztTopLevelWindows.GetFirst(); node; node = node->GetNext())
    {
        ztWindow* win = node->GetData();
        // Windows that are already disabled are not recorded, so the destructor doesn't enable
        // them.
        if (win == except || !win->IsShown() || !win->IsThisEnabled())
            continue;
        win->Disable();
        m_disabled.emplace_back(win);
    }
}

ztWindowDisabler::~ztWindowDisabler()
{
    for (auto it = m_disabled.rbegin(); it != m_disabled.rend(); ++it)
    {
        // A recorded window may be gone by now; get() then gives null and it is passed over.
        if (ztWindow* win = it->get())
            win->Enable();
    }
}

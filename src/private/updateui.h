// The window side of update-UI throttling.
#ifndef ZT_PRIVATE_UPDATEUI_H
#define ZT_PRIVATE_UPDATEUI_H

class ztWindowBase;

// Whether the window takes part in update passes at all: in the "specified"
// mode it must ask for them with its extra style, and children of windows
// not shown on screen are skipped. The window family provides the answer.
bool ztUpdateUIWindowIsEligible(ztWindowBase* win);

#endif // ZT_PRIVATE_UPDATEUI_H

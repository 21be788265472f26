// The window's side of sizers, kept in one place so that the window base
// builds with or without the sizer classes.
#ifndef ZT_PRIVATE_WINDOWSIZER_H
#define ZT_PRIVATE_WINDOWSIZER_H

#include "zt/gdicmn.h"

class ztSizer;
class ztWindowBase;

// At destruction: detach the window from its containing sizer and delete
// its own sizer.
void ztWindowSizerDetach(ztWindowBase* win);
// SetSizer's exchange: the old sizer forgets the window (and is deleted
// when deleteOld), the new one learns it.
void ztWindowSizerExchange(ztWindowBase* win, ztSizer* oldSizer, ztSizer* newSizer, bool deleteOld);
// The sizer's minimum size, for the best size of a window with a sizer.
ztSize ztWindowSizerMinSize(ztSizer* sizer);
// Lays the sizer out in the given area and tells it the first direction.
void ztWindowSizerLayout(ztSizer* sizer, const ztSize& area);
// The sizer's answer to InformFirstDirection.
bool ztWindowSizerInformFirstDirection(ztSizer* sizer, int direction, int size,
                                       int availableOtherDir);
// SetSizerAndFit's second half: the sizer sets the window's size hints.
void ztWindowSizerSetSizeHints(ztSizer* sizer, ztWindowBase* win);

#endif // ZT_PRIVATE_WINDOWSIZER_H

// The window's calls into its sizers. The sizer classes build on the window
// base; until they are part of the library these calls have nothing to
// reach, and a window never holds a sizer.
#include "private/windowsizer.h"

#include "zt/window.h"

#if __has_include("zt/sizer.h")
#include "zt/sizer.h"
#define ZT_WINDOW_HAS_SIZERS 1
#else
#define ZT_WINDOW_HAS_SIZERS 0
#endif

#if ZT_WINDOW_HAS_SIZERS

void ztWindowSizerDetach(ztWindowBase* win)
{
    if (ztSizer* containing = win->GetContainingSizer())
        containing->Detach(static_cast<ztWindow*>(win));
    if (ztSizer* own = win->GetSizer())
    {
        win->SetSizer(nullptr, false);
        delete own;
    }
}

void ztWindowSizerExchange(ztWindowBase* win, ztSizer* oldSizer, ztSizer* newSizer, bool deleteOld)
{
    if (oldSizer)
    {
        oldSizer->SetContainingWindow(nullptr);
        if (deleteOld)
            delete oldSizer;
    }
    if (newSizer)
        newSizer->SetContainingWindow(static_cast<ztWindow*>(win));
}

ztSize ztWindowSizerMinSize(ztSizer* sizer)
{
    return sizer->GetMinSize();
}

void ztWindowSizerLayout(ztSizer* sizer, const ztSize& area)
{
    // SetDimension lays the items out and then informs the first direction.
    sizer->SetDimension(ztPoint(0, 0), area);
}

bool ztWindowSizerInformFirstDirection(ztSizer* sizer, int direction, int size,
                                       int availableOtherDir)
{
    return sizer->InformFirstDirection(direction, size, availableOtherDir);
}

void ztWindowSizerSetSizeHints(ztSizer* sizer, ztWindowBase* win)
{
    sizer->SetSizeHints(static_cast<ztWindow*>(win));
}

#else

void ztWindowSizerDetach(ztWindowBase*) {}

void ztWindowSizerExchange(ztWindowBase*, ztSizer*, ztSizer*, bool) {}

ztSize ztWindowSizerMinSize(ztSizer*)
{
    return ztSize(0, 0);
}

void ztWindowSizerLayout(ztSizer*, const ztSize&) {}

bool ztWindowSizerInformFirstDirection(ztSizer*, int, int, int)
{
    return false;
}

void ztWindowSizerSetSizeHints(ztSizer*, ztWindowBase*) {}

#endif

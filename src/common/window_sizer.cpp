// The window's calls into its sizers, kept in one place: the sizer classes
// build on the window base, so the window reaches them only through here.
#include "private/windowsizer.h"

#include "zt/window.h"

#include "zt/sizer.h"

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

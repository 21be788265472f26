/*
 * Forwards layout's queries and changes to the window passed in, so sizer code can work through
 * plain functions while the full window type is needed only here. Nothing is cached or checked:
 * each call dereferences its window at once, so the pointer must not be null, and results reflect
 * the window's state at that moment.
 */
#include "sizer_window.h"

#include "zt/sizer.h"
#include "zt/window.h"

namespace ztSizerWindow
{
ztSize GetSize(const ztWindow* window)
{
    return window->GetSize();
}

ztSize GetClientSize(const ztWindow* window)
{
    return window->GetClientSize();
}

ztSize GetEffectiveMinSize(const ztWindow* window)
{
    return window->GetEffectiveMinSize();
}

ztSize GetBestSize(const ztWindow* window)
{
    return window->GetBestSize();
}

ztSize GetMaxSize(const ztWindow* window)
{
    return window->GetMaxSize();
}

ztSize GetMaxClientSize(const ztWindow* window)
{
    return window->GetMaxClientSize();
}

void SetMinSize(ztWindow* window, const ztSize& size)
{
    window->SetMinSize(size);
}

void SetMinClientSize(ztWindow* window, const ztSize& size)
{
    window->SetMinClientSize(size);
}

void SetClientSize(ztWindow* window, const ztSize& size)
{
    window->SetClientSize(size);
}

void SetVirtualSize(ztWindow* window, const ztSize& size)
{
    window->SetVirtualSize(size);
}

ztSize WindowToClientSize(const ztWindow* window, const ztSize& size)
{
    return window->WindowToClientSize(size);
}

ztSize ClientToWindowSize(const ztWindow* window, const ztSize& size)
{
    return window->ClientToWindowSize(size);
}

bool InformFirstDirection(ztWindow* window, int direction, int size, int availableOtherDir)
{
    return window->InformFirstDirection(direction, size, availableOtherDir);
}

void SetBounds(ztWindow* window, const ztRect& rect)
{
    // The flags let a computed -1, such as an x just left of the origin, count as a real
    // coordinate instead of a default marker, and request a size event even when the size is
    // unchanged.
    window->SetSize(rect.x, rect.y, rect.width, rect.height,
                    ztSIZE_ALLOW_MINUS_ONE | ztSIZE_FORCE_EVENT);
}

void SetBoundsAuto(ztWindow* window, const ztRect& rect)
{
    // Neither flag used by SetBounds is passed, so the two setters are not interchangeable.
    window->SetSize(rect.x, rect.y, rect.width, rect.height, ztSIZE_AUTO);
}

int AdjustForLayoutDirection(const ztWindow* window, int x, int width, int widthTotal)
{
    return window->AdjustForLayoutDirection(x, width, widthTotal);
}

bool IsShown(const ztWindow* window)
{
    return window->IsShown();
}

void Show(ztWindow* window, bool show)
{
    window->Show(show);
}

bool IsTopLevel(const ztWindow* window)
{
    return window->IsTopLevel();
}

bool HasChildren(const ztWindow* window)
{
    // Hidden children count too, since visibility is not tested.
    return !window->GetChildren().IsEmpty();
}

int GetId(const ztWindow* window)
{
    return window->GetId();
}

void SetContainingSizer(ztWindow* window, ztSizer* sizer)
{
    window->SetContainingSizer(sizer);
}

void Destroy(ztWindow* window)
{
    // Teardown is left to the window instead of using delete; callers must not use the pointer
    // afterwards.
    window->Destroy();
}

ztPoint ConvertDialogToPixels(const ztWindow* window, const ztPoint& point)
{
    return window->ConvertDialogToPixels(point);
}

bool HasLabel(const ztWindow* window)
{
    // A label of one space still counts as a label.
    return !window->GetLabel().empty();
}

int GetCharHeight(const ztWindow* window)
{
    return window->GetCharHeight();
}
} // namespace ztSizerWindow

#include "sizer_window.h"

#if __has_include("zt/window.h")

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
    window->SetSize(rect.x, rect.y, rect.width, rect.height,
                    ztSIZE_ALLOW_MINUS_ONE | ztSIZE_FORCE_EVENT);
}

void SetBoundsAuto(ztWindow* window, const ztRect& rect)
{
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
    window->Destroy();
}

ztPoint ConvertDialogToPixels(const ztWindow* window, const ztPoint& point)
{
    return window->ConvertDialogToPixels(point);
}

bool HasLabel(const ztWindow* window)
{
    return !window->GetLabel().empty();
}

int GetCharHeight(const ztWindow* window)
{
    return window->GetCharHeight();
}
} // namespace ztSizerWindow

#else // the window family is not part of the build yet: no window items exist

namespace ztSizerWindow
{
ztSize GetSize(const ztWindow*)
{
    return ztSize();
}
ztSize GetClientSize(const ztWindow*)
{
    return ztSize();
}
ztSize GetEffectiveMinSize(const ztWindow*)
{
    return ztSize();
}
ztSize GetBestSize(const ztWindow*)
{
    return ztSize();
}
ztSize GetMaxSize(const ztWindow*)
{
    return ztDefaultSize;
}
ztSize GetMaxClientSize(const ztWindow*)
{
    return ztDefaultSize;
}
void SetMinSize(ztWindow*, const ztSize&) {}
void SetMinClientSize(ztWindow*, const ztSize&) {}
void SetClientSize(ztWindow*, const ztSize&) {}
void SetVirtualSize(ztWindow*, const ztSize&) {}
ztSize WindowToClientSize(const ztWindow*, const ztSize& size)
{
    return size;
}
ztSize ClientToWindowSize(const ztWindow*, const ztSize& size)
{
    return size;
}
bool InformFirstDirection(ztWindow*, int, int, int)
{
    return false;
}
void SetBounds(ztWindow*, const ztRect&) {}
void SetBoundsAuto(ztWindow*, const ztRect&) {}
int AdjustForLayoutDirection(const ztWindow*, int x, int, int)
{
    return x;
}
bool IsShown(const ztWindow*)
{
    return false;
}
void Show(ztWindow*, bool) {}
bool IsTopLevel(const ztWindow*)
{
    return false;
}
bool HasChildren(const ztWindow*)
{
    return false;
}
int GetId(const ztWindow*)
{
    return -3;
}
void SetContainingSizer(ztWindow*, ztSizer*) {}
void Destroy(ztWindow*) {}
ztPoint ConvertDialogToPixels(const ztWindow*, const ztPoint& point)
{
    return point;
}
bool HasLabel(const ztWindow*)
{
    return false;
}
int GetCharHeight(const ztWindow*)
{
    return 0;
}
} // namespace ztSizerWindow

#endif

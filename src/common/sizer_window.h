// The sizers' view of a window: the handful of window operations layout
// needs, in one place so that the arithmetic does not depend on the whole
// window family.
#ifndef ZT_SRC_COMMON_SIZER_WINDOW_H
#define ZT_SRC_COMMON_SIZER_WINDOW_H

#include "zt/gdicmn.h"

class ztSizer;
class ztWindow;

namespace ztSizerWindow
{
// Size model.
ztSize GetSize(const ztWindow* window);
ztSize GetClientSize(const ztWindow* window);
ztSize GetEffectiveMinSize(const ztWindow* window);
ztSize GetBestSize(const ztWindow* window);
ztSize GetMaxSize(const ztWindow* window);
ztSize GetMaxClientSize(const ztWindow* window);
void SetMinSize(ztWindow* window, const ztSize& size);
void SetMinClientSize(ztWindow* window, const ztSize& size);
void SetClientSize(ztWindow* window, const ztSize& size);
void SetVirtualSize(ztWindow* window, const ztSize& size);
ztSize WindowToClientSize(const ztWindow* window, const ztSize& size);
ztSize ClientToWindowSize(const ztWindow* window, const ztSize& size);
bool InformFirstDirection(ztWindow* window, int direction, int size, int availableOtherDir);

// Placement: moves and sizes the window, always sending it a size event.
void SetBounds(ztWindow* window, const ztRect& rect);
// Sizes the window as its own layout (ztSIZE_AUTO), for a static box.
void SetBoundsAuto(ztWindow* window, const ztRect& rect);
int AdjustForLayoutDirection(const ztWindow* window, int x, int width, int widthTotal);

// State and tree.
bool IsShown(const ztWindow* window);
void Show(ztWindow* window, bool show);
bool IsTopLevel(const ztWindow* window);
bool HasChildren(const ztWindow* window);
int GetId(const ztWindow* window);
void SetContainingSizer(ztWindow* window, ztSizer* sizer);
void Destroy(ztWindow* window);

// Text metrics for borders measured in dialog units and label lines.
ztPoint ConvertDialogToPixels(const ztWindow* window, const ztPoint& point);
bool HasLabel(const ztWindow* window);
int GetCharHeight(const ztWindow* window);
} // namespace ztSizerWindow

#endif // ZT_SRC_COMMON_SIZER_WINDOW_H

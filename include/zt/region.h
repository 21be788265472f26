// ztRegion: an area of a device, for clipping. Regions here are
// rectangles in device pixels.
#ifndef ZT_REGION_H
#define ZT_REGION_H

#include "zt/gdicmn.h"
#include "zt/gdiobj.h"

class ZTDLLIMPEXP ztRegion : public ztGDIObject
{
    ztDECLARE_DYNAMIC_CLASS(ztRegion);

public:
    ztRegion() {}
    ztRegion(int x, int y, int width, int height);
    explicit ztRegion(const ztRect& rect);

    // The bounding rectangle; empty for a null region.
    ztRect GetBox() const;
    bool IsEmpty() const { return GetBox().IsEmpty(); }

protected:
    ztObjectRefData* CreateRefData() const override;
    ztObjectRefData* CloneRefData(const ztObjectRefData* data) const override;
};

#endif // ZT_REGION_H

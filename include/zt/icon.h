// ztIcon: a small picture with transparency, for windows and lists.
#ifndef ZT_ICON_H
#define ZT_ICON_H

#include "zt/gdicmn.h"
#include "zt/gdiobj.h"

class ztBitmap;

class ZTDLLIMPEXP ztIcon : public ztGDIObject
{
    ztDECLARE_DYNAMIC_CLASS(ztIcon);

public:
    ztIcon() {}

    // Makes the icon from the bitmap, transparent where its mask is black
    // (opaque everywhere without a mask). False for an invalid bitmap.
    bool CopyFromBitmap(const ztBitmap& bitmap);

    int GetWidth() const;
    int GetHeight() const;
    ztSize GetSize() const { return ztSize(GetWidth(), GetHeight()); }
    int GetDepth() const;

    // A bitmap with the icon's colours and its transparency as the mask.
    ztBitmap ConvertToBitmap() const;

    bool operator==(const ztIcon& other) const { return IsSameAs(other); }
    bool operator!=(const ztIcon& other) const { return !IsSameAs(other); }

protected:
    ztObjectRefData* CloneRefData(const ztObjectRefData* data) const override;
};

extern ZTDLLIMPEXP const ztIcon ztNullIcon;

#endif // ZT_ICON_H

// ztBrush: the fill style of shapes.
#ifndef ZT_BRUSH_H
#define ZT_BRUSH_H

#include "zt/colour.h"
#include "zt/gdiobj.h"

// Describes how shapes are filled: by a colour, a style and, for patterns, a bitmap. The class
// declares no data members of its own; its reference data comes from the CreateRefData() and
// CloneRefData() overrides of the ztGDIObject base. The inline style tests store nothing either
// and work from GetStyle() at each call.
class ztBitmap;

// Apart from the invalid marker, the values are those of the plain zt constants, which lets
// IsHatch() pass a style straight to ztIsHatchStyle().
enum ztBrushStyle
{
    ztBRUSHSTYLE_INVALID = -1,
    ztBRUSHSTYLE_SOLID = ztSOLID,
    ztBRUSHSTYLE_TRANSPARENT = ztTRANSPARENT,
    ztBRUSHSTYLE_STIPPLE_MASK_OPAQUE = ztSTIPPLE_MASK_OPAQUE,
    ztBRUSHSTYLE_STIPPLE_MASK = ztSTIPPLE_MASK,
    ztBRUSHSTYLE_STIPPLE = ztSTIPPLE,
    ztBRUSHSTYLE_BDIAGONAL_HATCH = ztBDIAGONAL_HATCH,
    ztBRUSHSTYLE_CROSSDIAG_HATCH = ztCROSSDIAG_HATCH,
    ztBRUSHSTYLE_FDIAGONAL_HATCH = ztFDIAGONAL_HATCH,
    ztBRUSHSTYLE_CROSS_HATCH = ztCROSS_HATCH,
    ztBRUSHSTYLE_HORIZONTAL_HATCH = ztHORIZONTAL_HATCH,
    ztBRUSHSTYLE_VERTICAL_HATCH = ztVERTICAL_HATCH
};

class ZTDLLIMPEXP ztBrush : public ztGDIObject
{
    ztDECLARE_DYNAMIC_CLASS(ztBrush);

public:
    ztBrush() {}
    ztBrush(const ztColour& colour, ztBrushStyle style = ztBRUSHSTYLE_SOLID);
    // A pattern brush: ztBRUSHSTYLE_STIPPLE, or STIPPLE_MASK_OPAQUE for a
    // monochrome bitmap painted in the text colours.
    explicit ztBrush(const ztBitmap& stipple);

    bool operator==(const ztBrush& other) const;
    bool operator!=(const ztBrush& other) const { return !(*this == other); }

    void SetColour(const ztColour& colour);
    void SetColour(unsigned char red, unsigned char green, unsigned char blue);
    void SetStyle(ztBrushStyle style);
    void SetStipple(const ztBitmap& stipple);

    ztColour GetColour() const;
    ztBrushStyle GetStyle() const;
    const ztBitmap* GetStipple() const;

    bool IsHatch() const { return ztIsHatchStyle(GetStyle()); }
    // An invalid brush is neither transparent nor non-transparent, because IsOk() fails first in
    // both tests; !IsTransparent() is therefore no substitute for IsNonTransparent().
    bool IsTransparent() const { return IsOk() && GetStyle() == ztBRUSHSTYLE_TRANSPARENT; }
    bool IsNonTransparent() const { return IsOk() && GetStyle() != ztBRUSHSTYLE_TRANSPARENT; }

protected:
    ztObjectRefData* CreateRefData() const override;
    ztObjectRefData* CloneRefData(const ztObjectRefData* data) const override;
};

extern ZTDLLIMPEXP const ztBrush ztNullBrush;

#endif // ZT_BRUSH_H

// ztPen: the outline style of lines and shapes.
#ifndef ZT_PEN_H
#define ZT_PEN_H

#include "zt/colour.h"
#include "zt/gdiobj.h"

class ztBitmap;

enum ztPenStyle
{
    ztPENSTYLE_INVALID = -1,
    ztPENSTYLE_SOLID = ztSOLID,
    ztPENSTYLE_DOT = ztDOT,
    ztPENSTYLE_LONG_DASH = ztLONG_DASH,
    ztPENSTYLE_SHORT_DASH = ztSHORT_DASH,
    ztPENSTYLE_DOT_DASH = ztDOT_DASH,
    ztPENSTYLE_USER_DASH = ztUSER_DASH,
    ztPENSTYLE_TRANSPARENT = ztTRANSPARENT,
    ztPENSTYLE_STIPPLE_MASK_OPAQUE = ztSTIPPLE_MASK_OPAQUE,
    ztPENSTYLE_STIPPLE_MASK = ztSTIPPLE_MASK,
    ztPENSTYLE_STIPPLE = ztSTIPPLE,
    ztPENSTYLE_BDIAGONAL_HATCH = ztBDIAGONAL_HATCH,
    ztPENSTYLE_CROSSDIAG_HATCH = ztCROSSDIAG_HATCH,
    ztPENSTYLE_FDIAGONAL_HATCH = ztFDIAGONAL_HATCH,
    ztPENSTYLE_CROSS_HATCH = ztCROSS_HATCH,
    ztPENSTYLE_HORIZONTAL_HATCH = ztHORIZONTAL_HATCH,
    ztPENSTYLE_VERTICAL_HATCH = ztVERTICAL_HATCH
};

enum ztPenJoin
{
    ztJOIN_INVALID = -1,
    ztJOIN_BEVEL = 120,
    ztJOIN_MITER = 121,
    ztJOIN_ROUND = 122
};

enum ztPenCap
{
    ztCAP_INVALID = -1,
    ztCAP_ROUND = 130,
    ztCAP_PROJECTING = 131,
    ztCAP_BUTT = 132
};

// One entry of a user dash pattern: dash and gap lengths alternate, in
// units of the pen width.
typedef int ztDash;

class ZTDLLIMPEXP ztPen : public ztGDIObject
{
    ztDECLARE_DYNAMIC_CLASS(ztPen);

public:
    ztPen() {}
    ztPen(const ztColour& colour, int width = 1, ztPenStyle style = ztPENSTYLE_SOLID);
    // A pen painting with a bitmap pattern (ztPENSTYLE_STIPPLE).
    ztPen(const ztBitmap& stipple, int width);

    bool operator==(const ztPen& other) const;
    bool operator!=(const ztPen& other) const { return !(*this == other); }

    void SetColour(const ztColour& colour);
    void SetColour(unsigned char red, unsigned char green, unsigned char blue);
    void SetWidth(int width);
    void SetStyle(ztPenStyle style);
    void SetJoin(ztPenJoin join);
    void SetCap(ztPenCap cap);
    // Copies count entries and switches to ztPENSTYLE_USER_DASH.
    void SetDashes(int count, const ztDash* dashes);
    void SetStipple(const ztBitmap& stipple);

    // Getters return the invalid value (or an invalid colour, width 0) on a
    // null pen.
    ztColour GetColour() const;
    int GetWidth() const;
    ztPenStyle GetStyle() const;
    ztPenJoin GetJoin() const;
    ztPenCap GetCap() const;
    int GetDashes(const ztDash** dashes) const;
    int GetDashCount() const;
    const ztBitmap* GetStipple() const;

    bool IsTransparent() const { return IsOk() && GetStyle() == ztPENSTYLE_TRANSPARENT; }
    bool IsNonTransparent() const { return IsOk() && GetStyle() != ztPENSTYLE_TRANSPARENT; }

protected:
    ztObjectRefData* CreateRefData() const override;
    ztObjectRefData* CloneRefData(const ztObjectRefData* data) const override;
};

extern ZTDLLIMPEXP const ztPen ztNullPen;

#endif // ZT_PEN_H

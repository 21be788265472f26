// The handles of pens, brushes and palettes, made from their attributes.
#include "private/gdidata.h"

#include "zt/msw/gdiobject.h"

void ztMSWDeleteGDIObject(ztGDIHandle handle)
{
    ::DeleteObject(static_cast<HGDIOBJ>(handle));
}

int ztMSWDisplayDepth()
{
    HDC hdc = ::GetDC(nullptr);
    const int depth = hdc ? ::GetDeviceCaps(hdc, PLANES) * ::GetDeviceCaps(hdc, BITSPIXEL) : 0;
    if (hdc)
        ::ReleaseDC(nullptr, hdc);
    return depth;
}

namespace
{
struct HatchMapping
{
    int style;
    int hatch;
};

const HatchMapping hatchStyles[] = {
    {ztBDIAGONAL_HATCH, HS_BDIAGONAL},   {ztCROSSDIAG_HATCH, HS_DIAGCROSS},
    {ztFDIAGONAL_HATCH, HS_FDIAGONAL},   {ztCROSS_HATCH, HS_CROSS},
    {ztHORIZONTAL_HATCH, HS_HORIZONTAL}, {ztVERTICAL_HATCH, HS_VERTICAL},
};

int HatchOf(int style)
{
    for (const HatchMapping& m : hatchStyles)
        if (m.style == style)
            return m.hatch;
    return HS_CROSS;
}

COLORREF ColourRefOf(const ztColour& colour)
{
    return colour.IsOk() ? colour.GetPixel() : RGB(0, 0, 0);
}

// The brush a pattern style paints with; false when the style needs a
// stipple bitmap that is not there.
bool LogBrushOf(int style, const ztColour& colour, const ztBitmap* stipple, LOGBRUSH* lb)
{
    lb->lbColor = ColourRefOf(colour);
    lb->lbHatch = 0;
    if (ztIsHatchStyle(style))
    {
        lb->lbStyle = BS_HATCHED;
        lb->lbHatch = HatchOf(style);
    }
    else if (style == ztSTIPPLE || style == ztSTIPPLE_MASK || style == ztSTIPPLE_MASK_OPAQUE)
    {
        if (!stipple || !stipple->IsOk())
            return false;
        lb->lbStyle = BS_PATTERN;
        lb->lbHatch = reinterpret_cast<ULONG_PTR>(ztGetHBITMAP(*stipple));
    }
    else if (style == ztTRANSPARENT)
        lb->lbStyle = BS_NULL;
    else
        lb->lbStyle = BS_SOLID;
    return true;
}

struct PenMapping
{
    int style;
    DWORD win32;
};

const PenMapping penStyles[] = {
    {ztSOLID, PS_SOLID},      {ztDOT, PS_DOT},          {ztLONG_DASH, PS_DASH},
    {ztSHORT_DASH, PS_DASH},  {ztDOT_DASH, PS_DASHDOT}, {ztUSER_DASH, PS_USERSTYLE},
    {ztTRANSPARENT, PS_NULL},
};

DWORD PenStyleOf(int style)
{
    for (const PenMapping& m : penStyles)
        if (m.style == style)
            return m.win32;
    // Stipples and hatches draw solid lines with a patterned brush.
    return PS_SOLID;
}
} // namespace

ztGDIHandle ztPenRefData::CreateHandle() const
{
    const DWORD lineStyle = PenStyleOf(style);
    const int code = style;
    const bool patterned = ztIsHatchStyle(code) || code == ztSTIPPLE || code == ztSTIPPLE_MASK ||
                           code == ztSTIPPLE_MASK_OPAQUE;
    const bool defaultShape = join == ztJOIN_ROUND && cap == ztCAP_ROUND;

    // A thin solid, dotted or dashed pen of the usual shape is a cosmetic
    // pen; anything else needs a geometric one.
    if (!patterned && defaultShape && lineStyle != PS_USERSTYLE &&
        (width <= 1 || lineStyle == PS_SOLID || lineStyle == PS_NULL))
        return ::CreatePen(static_cast<int>(lineStyle), width < 0 ? 0 : width, ColourRefOf(colour));

    LOGBRUSH lb;
    if (!LogBrushOf(style, colour, &stipple, &lb))
        return nullptr;

    DWORD shape = PS_GEOMETRIC | lineStyle;
    switch (join)
    {
    case ztJOIN_BEVEL:
        shape |= PS_JOIN_BEVEL;
        break;
    case ztJOIN_MITER:
        shape |= PS_JOIN_MITER;
        break;
    default:
        shape |= PS_JOIN_ROUND;
        break;
    }
    switch (cap)
    {
    case ztCAP_PROJECTING:
        shape |= PS_ENDCAP_SQUARE;
        break;
    case ztCAP_BUTT:
        shape |= PS_ENDCAP_FLAT;
        break;
    default:
        shape |= PS_ENDCAP_ROUND;
        break;
    }

    std::vector<DWORD> userDashes;
    if (lineStyle == PS_USERSTYLE)
    {
        // Dash lengths are in units of the pen width; GDI wants pixels and
        // rejects a pattern of zeros.
        const DWORD unit = width > 1 ? static_cast<DWORD>(width) : 1;
        for (ztDash d : dashes)
            userDashes.push_back(static_cast<DWORD>(d > 0 ? d : 1) * unit);
        if (userDashes.empty())
            userDashes.push_back(unit);
    }
    return ::ExtCreatePen(shape, width < 1 ? 1 : static_cast<DWORD>(width), &lb,
                          static_cast<DWORD>(userDashes.size()),
                          userDashes.empty() ? nullptr : userDashes.data());
}

ztGDIHandle ztBrushRefData::CreateHandle() const
{
    LOGBRUSH lb;
    if (!LogBrushOf(style, colour, &stipple, &lb))
        return nullptr;
    return ::CreateBrushIndirect(&lb);
}

ztGDIHandle ztPaletteRefData::CreateHandle() const
{
    if (entries.empty() || entries.size() > 65535)
        return nullptr;
    // LOGPALETTE ends in a one-entry array: allocate room for all of them.
    std::vector<unsigned char> buffer(sizeof(LOGPALETTE) +
                                      (entries.size() - 1) * sizeof(PALETTEENTRY));
    LOGPALETTE* lp = reinterpret_cast<LOGPALETTE*>(buffer.data());
    lp->palVersion = 0x300;
    lp->palNumEntries = static_cast<WORD>(entries.size());
    for (size_t i = 0; i < entries.size(); i++)
        lp->palPalEntry[i] = {entries[i].red, entries[i].green, entries[i].blue, 0};
    return ::CreatePalette(lp);
}

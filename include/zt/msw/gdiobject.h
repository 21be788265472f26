// Win32 handles of the drawing objects, for the device contexts and the
// rest of the Win32 layer. Each handle stays owned by its object.
#ifndef ZT_MSW_GDIOBJECT_H
#define ZT_MSW_GDIOBJECT_H

#include "zt/bitmap.h"
#include "zt/brush.h"
#include "zt/cursor.h"
#include "zt/font.h"
#include "zt/icon.h"
#include "zt/palette.h"
#include "zt/pen.h"

#include <windows.h>

inline HPEN ztGetHPEN(const ztPen& pen)
{
    return static_cast<HPEN>(pen.GetResourceHandle());
}
inline HBRUSH ztGetHBRUSH(const ztBrush& brush)
{
    return static_cast<HBRUSH>(brush.GetResourceHandle());
}
inline HFONT ztGetHFONT(const ztFont& font)
{
    return static_cast<HFONT>(font.GetResourceHandle());
}
inline HBITMAP ztGetHBITMAP(const ztBitmap& bitmap)
{
    return static_cast<HBITMAP>(bitmap.GetResourceHandle());
}
inline HBITMAP ztGetHBITMAP(const ztMask& mask)
{
    return static_cast<HBITMAP>(mask.GetMaskHandle());
}
inline HICON ztGetHICON(const ztIcon& icon)
{
    return static_cast<HICON>(icon.GetResourceHandle());
}
inline HCURSOR ztGetHCURSOR(const ztCursor& cursor)
{
    return static_cast<HCURSOR>(cursor.GetResourceHandle());
}
inline HPALETTE ztGetHPALETTE(const ztPalette& palette)
{
    return static_cast<HPALETTE>(palette.GetResourceHandle());
}

// The LOGFONT a font's handle is made from (height in pixels of the
// screen); false for a null font. Rotated text starts from it.
ZTDLLIMPEXP bool ztGetLOGFONT(const ztFont& font, LOGFONTW* logFont);
// The attributes of a LOGFONT as a font: the point size from the height,
// family, style, weight, underline, face and character set.
ZTDLLIMPEXP ztFont ztCreateFontFromLOGFONT(const LOGFONTW& logFont);

// Adopts an HBITMAP (taking ownership); its size and depth are read back.
ZTDLLIMPEXP bool ztSetHBITMAP(ztBitmap& bitmap, HBITMAP hbitmap);
// Adopts an HICON (taking ownership); its size is read back.
ZTDLLIMPEXP bool ztSetHICON(ztIcon& icon, HICON hicon);

#endif // ZT_MSW_GDIOBJECT_H

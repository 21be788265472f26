// ztMSWDCImpl: the handle, object selection, palettes, device queries, the
// GDI mapping, clipping, layout direction and world transforms.
#include "zt/msw/dc.h"

#include "msw/dcfuncs.h"
#include "private/dcmath.h"
#include "private/regiondata.h"
#include "zt/app.h"
#include "zt/msw/gdiobject.h"
#include "zt/stockgdi.h"

#include <cmath>

// Wraps a Win32 HDC: pens, brushes, fonts, palettes, mapping, clipping and transforms set on the
// class are passed on to GDI. Selecting an object hands the one it displaced to an m_old member,
// and SelectOldObjects puts those back before the destructor deletes an owned DC. Scale and origin
// setters update the members shared with ztDCImpl first, after which RealizeScaleAndOrigin turns
// them into GDI extents and origins. Entry points that a system may lack are reached through
// ztGetDCFunctions, and their users test the pointers for null. Most setters do nothing to GDI
// while m_hDC is null.
ztIMPLEMENT_ABSTRACT_CLASS(ztMSWDCImpl, ztDCImpl);

namespace
{

// The pen modes of the raster operations, in their order.
const int kPenModes[] = {R2_BLACK,       R2_XORPEN,      R2_NOT,       R2_MERGEPENNOT,
                         R2_MASKPENNOT,  R2_COPYPEN,     R2_MASKPEN,   R2_MASKNOTPEN,
                         R2_NOP,         R2_NOTMERGEPEN, R2_NOTXORPEN, R2_NOTCOPYPEN,
                         R2_MERGENOTPEN, R2_NOTMASKPEN,  R2_MERGEPEN,  R2_WHITE};

// GDI's mapping works best with a large viewport extent: 2^27 - 1.
constexpr int kViewportExtent = 134217727;
// Below this scale the window extent kViewportExtent / s would no longer fit an int. At exactly
// 1/16 it is 16 * 134217727 = 2147483632, just under the int maximum.
constexpr double kSmallScale = 1.0 / 16;

// Prefers a module that is already loaded. One loaded here is never freed, so the addresses taken
// from it stay valid for the life of the process.
HMODULE LoadSystemLibrary(const wchar_t* name)
{
    HMODULE module = GetModuleHandleW(name);
    return module ? module : LoadLibraryW(name);
}

// F is deduced from the field being filled, so the signature comes from ztDCFunctions and nothing
// checks it against the export. A missing module or export gives a null pointer.
template <typename F> void Lookup(F& fn, HMODULE module, const char* name)
{
    fn = module ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)))
                : nullptr;
}

bool g_noAlphaBlend = false;
bool g_noGradientFill = false;
int g_noMaskBlt = 0;

} // namespace

// Looks the exports up once, then builds the offered table afresh on each call from the found one
// and the two switches. A switch flipped at run time therefore takes effect at the next call and
// can be flipped back without a new lookup.
const ztDCFunctions& ztGetDCFunctions()
{
    static ztDCFunctions found;
    static bool looked = false;
    if (!looked)
    {
        // Set before the lookups, so an export that was not found stays null and is not searched
        // for again.
        looked = true;
        HMODULE gdi = LoadSystemLibrary(L"gdi32.dll");
        HMODULE msimg = LoadSystemLibrary(L"msimg32.dll");
        Lookup(found.alphaBlend, msimg, "AlphaBlend");
        Lookup(found.gradientFill, msimg, "GradientFill");
        Lookup(found.getLayout, gdi, "GetLayout");
        Lookup(found.setLayout, gdi, "SetLayout");
        Lookup(found.setGraphicsMode, gdi, "SetGraphicsMode");
        Lookup(found.setWorldTransform, gdi, "SetWorldTransform");
        Lookup(found.getWorldTransform, gdi, "GetWorldTransform");
        Lookup(found.modifyWorldTransform, gdi, "ModifyWorldTransform");
    }
    // One shared table stands behind every returned reference, so a reference that is kept sees
    // the changes a later call makes.
    static ztDCFunctions offered;
    offered = found;
    if (g_noAlphaBlend)
        offered.alphaBlend = nullptr;
    if (g_noGradientFill)
        offered.gradientFill = nullptr;
    return offered;
}

void ztMSWSetNoAlphaBlend(bool noAlphaBlend)
{
    g_noAlphaBlend = noAlphaBlend;
}

void ztMSWSetNoGradientFill(bool noGradientFill)
{
    g_noGradientFill = noGradientFill;
}

void ztMSWSetNoMaskBlt(bool noMaskBlt)
{
    g_noMaskBlt = noMaskBlt ? 1 : 0;
}

bool ztDCNoMaskBlt()
{
    return g_noMaskBlt == 1;
}

// ---------------------------------------------------------------------------
// Construction and the handle

ztMSWDCImpl::ztMSWDCImpl(ztDC* owner, HDC hDC)
    : ztDCImpl(owner), m_bOwnsDC(false), m_hDC(hDC), m_oldBitmap(nullptr), m_oldPen(nullptr),
      m_oldBrush(nullptr), m_oldFont(nullptr), m_oldPalette(nullptr)
{
}

// The original objects go back in before DeleteDC, while the handle is still valid. A DC that is
// not owned is left alive with its earlier objects selected.
ztMSWDCImpl::~ztMSWDCImpl()
{
    if (!m_hDC)
        return;
    SelectOldObjects(m_hDC);
    if (m_bOwnsDC)
        DeleteDC(m_hDC);
    m_hDC = nullptr;
}

// Swaps the handle without releasing the previous one or putting its objects back. ownsDC decides
// whether the destructor calls DeleteDC.
void ztMSWDCImpl::SetHDC(HDC dc, bool ownsDC)
{
    m_hDC = dc;
    m_bOwnsDC = ownsDC;
}

void ztMSWDCImpl::InitHandle()
{
    if (!m_hDC)
        return;
    SetBkMode(m_hDC, TRANSPARENT);
    RealizeScaleAndOrigin();
}

// With a null dc only the wrapper members are dropped, and the m_old handles stay as they are.
void ztMSWDCImpl::SelectOldObjects(HDC dc)
{
    if (dc)
    {
        if (m_oldBitmap)
        {
            SelectObject(dc, m_oldBitmap);
            // Clears the bitmap's note of the DC holding it. ztBitmapSource and DoDrawBitmap read
            // that note to decide whether to borrow a DC or select the bitmap into a new one.
            if (m_selectedBitmap.IsOk())
                m_selectedBitmap.SetSelectedInto(nullptr);
        }
        m_oldBitmap = nullptr;
        if (m_oldPen)
            SelectObject(dc, m_oldPen);
        m_oldPen = nullptr;
        if (m_oldBrush)
            SelectObject(dc, m_oldBrush);
        m_oldBrush = nullptr;
        if (m_oldFont)
            SelectObject(dc, m_oldFont);
        m_oldFont = nullptr;
        if (m_oldPalette)
            SelectPalette(dc, static_cast<HPALETTE>(m_oldPalette), FALSE);
        m_oldPalette = nullptr;
    }
    // The wrappers are let go only after the GDI objects have been deselected, because GDI does
    // not delete a pen or brush that is still selected into a DC.
    m_brush = ztNullBrush;
    m_pen = ztNullPen;
    m_palette = ztNullPalette;
    m_font = ztNullFont;
    m_backgroundBrush = ztNullBrush;
    m_selectedBitmap = ztNullBitmap;
}

// ---------------------------------------------------------------------------
// Object selection

void ztMSWDCImpl::SetPen(const ztPen& pen)
{
    if (pen == m_pen && pen.IsSameAs(m_pen))
        return;
    if (!m_hDC)
        return;
    if (pen.IsOk())
    {
        HGDIOBJ replaced = SelectObject(m_hDC, ztGetHPEN(pen));
        // On failure m_pen keeps its former value, so it still names the pen in the DC and a later
        // call with the same new pen tries again.
        if (!replaced || replaced == HGDI_ERROR)
            return;
        RememberOld(m_oldPen, replaced);
        m_pen = pen;
        return;
    }
    // An invalid pen means going back to the pen the DC had at first. Clearing m_oldPen marks that
    // nothing of ours is selected any more.
    if (m_oldPen)
        SelectObject(m_hDC, m_oldPen);
    m_oldPen = nullptr;
    m_pen = ztNullPen;
}

void ztMSWDCImpl::SetBrush(const ztBrush& brush)
{
    if (brush.IsSameAs(m_brush))
        return;
    if (!m_hDC)
        return;
    if (brush.IsOk())
    {
        // Patterns are anchored at the device origin, so they stay put
        // relative to logical coordinates.
        const ztBitmap* stipple = brush.GetStipple();
        int pw = 0, ph = 0;
        if (stipple && stipple->IsOk())
        {
            pw = stipple->GetWidth();
            ph = stipple->GetHeight();
        }
        else if (brush.IsHatch())
        {
            pw = ph = 8;
        }
        // The origin has to be set before the brush is selected, since GDI applies it to the next
        // brush selected. It is reduced to one pattern cell: a device origin of 19 with an 8-pixel
        // hatch gives 3.
        if (pw > 0 && ph > 0)
            SetBrushOrgEx(m_hDC, m_deviceOriginX % pw, m_deviceOriginY % ph, nullptr);
        HGDIOBJ replaced = SelectObject(m_hDC, ztGetHBRUSH(brush));
        if (!replaced || replaced == HGDI_ERROR)
            return;
        RememberOld(m_oldBrush, replaced);
        m_brush = brush;
        return;
    }
    if (m_oldBrush)
        SelectObject(m_hDC, m_oldBrush);
    m_oldBrush = nullptr;
    m_brush = ztNullBrush;
}

void ztMSWDCImpl::SetFont(const ztFont& font)
{
    if (font.IsSameAs(m_font))
        return;
    if (!m_hDC)
        return;
    if (font.IsOk())
    {
        HGDIOBJ replaced = SelectObject(m_hDC, ztGetHFONT(font));
        if (!replaced || replaced == HGDI_ERROR)
            return;
        RememberOld(m_oldFont, replaced);
        m_font = font;
        return;
    }
    if (m_oldFont)
        SelectObject(m_hDC, m_oldFont);
    m_oldFont = nullptr;
    m_font = ztNullFont;
}

void ztMSWDCImpl::SetBackground(const ztBrush& brush)
{
    m_backgroundBrush = brush;
    // Besides text backgrounds, this colour is what Clear reads back with GetBkColor to fill the
    // surface.
    if (m_hDC && brush.IsOk())
        SetBkColor(m_hDC, brush.GetColour().GetRGB());
}

void ztMSWDCImpl::SetBackgroundMode(int mode)
{
    m_backgroundMode = mode;
}

void ztMSWDCImpl::SetLogicalFunction(ztRasterOperationMode function)
{
    // The mode indexes kPenModes, which has 16 entries, so anything outside 0 to 15 is ignored.
    if (int(function) < 0 || int(function) > 15)
        return;
    m_logicalFunction = function;
    if (m_hDC)
        SetROP2(m_hDC, kPenModes[function]);
}

// ---------------------------------------------------------------------------
// Palettes

void ztMSWDCImpl::SetPalette(const ztPalette& palette)
{
    if (!palette.IsOk())
        return;
    m_palette = palette;
    m_hasCustomPalette = true;
    DoSelectPalette(true);
}

// Puts the DC's former palette back before selecting m_palette, so one custom palette never gets
// remembered as the original of the next. With no valid m_palette the call just restores the
// former one.
void ztMSWDCImpl::DoSelectPalette(bool realize)
{
    if (!m_hDC)
        return;
    if (m_oldPalette)
    {
        SelectPalette(m_hDC, static_cast<HPALETTE>(m_oldPalette), FALSE);
        m_oldPalette = nullptr;
    }
    if (m_palette.IsOk())
    {
        HPALETTE replaced = SelectPalette(m_hDC, ztGetHPALETTE(m_palette), FALSE);
        RememberOld(m_oldPalette, replaced);
        if (realize)
            RealizePalette(m_hDC);
    }
}

void ztMSWDCImpl::InitializePalette()
{
    if (ztDisplayDepth() > 8)
        return;
    // Palettes of windows come with the windows' palette support; until a
    // window offers one, a context keeps the system palette.
    m_hasCustomPalette = false;
}

// ---------------------------------------------------------------------------
// Device queries

ztSize ztMSWDCImpl::GetPPI() const
{
    if (!m_hDC)
        return ztSize(0, 0);
    return ztSize(GetDeviceCaps(m_hDC, LOGPIXELSX), GetDeviceCaps(m_hDC, LOGPIXELSY));
}

int ztMSWDCImpl::GetDepth() const
{
    return m_hDC ? GetDeviceCaps(m_hDC, BITSPIXEL) : 0;
}

void ztMSWDCImpl::GetDeviceSize(int* width, int* height) const
{
    if (width)
        *width = m_hDC ? GetDeviceCaps(m_hDC, HORZRES) : 0;
    if (height)
        *height = m_hDC ? GetDeviceCaps(m_hDC, VERTRES) : 0;
}

void ztMSWDCImpl::DoGetSize(int* width, int* height) const
{
    GetDeviceSize(width, height);
}

void ztMSWDCImpl::DoGetSizeMM(int* width, int* height) const
{
    int w = 0, h = 0;
    DoGetSize(&w, &h);
    if (width)
        *width = 0;
    if (height)
        *height = 0;
    if (!m_hDC)
        return;
    const int hres = GetDeviceCaps(m_hDC, HORZRES), vres = GetDeviceCaps(m_hDC, VERTRES);
    // Scales pixels by the device's ratio of millimetres to pixels: 960 pixels on a device 1920
    // pixels and 508 mm wide give 960 * 508 / 1920 = 254. The product is taken in 64 bits, and a
    // device reporting no pixels leaves 0.
    if (width && hres)
        *width = ztDCClampInt((long long)w * GetDeviceCaps(m_hDC, HORZSIZE) / hres);
    if (height && vres)
        *height = ztDCClampInt((long long)h * GetDeviceCaps(m_hDC, VERTSIZE) / vres);
}

bool ztMSWDCImpl::CanGetTextExtent() const
{
    if (!m_hDC)
        return false;
    const int tech = GetDeviceCaps(m_hDC, TECHNOLOGY);
    return tech == DT_RASDISPLAY || tech == DT_RASPRINTER;
}

// ---------------------------------------------------------------------------
// The GDI mapping: anisotropic, with the effective scale as a ratio of a
// large viewport extent to a window extent.

void ztMSWDCImpl::RealizeScaleAndOrigin()
{
    if (!m_hDC)
        return;
    // Expresses the scale s as device extent over logical extent. For s = 0.5 these are 134217727
    // and 268435454; for s = 1/64 they are 33554432 and 2147483632. The sign goes on the logical
    // extent to flip the axis, and both extents are kept at 1 or more in size because GDI cannot
    // map with a zero extent.
    auto extents = [](double s, int sign, int* device, int* logical)
    {
        if (s < kSmallScale)
        {
            *device = std::max(1, ztDCRound(s * 16 * kViewportExtent));
            *logical = 16 * kViewportExtent * sign;
        }
        else
        {
            *device = kViewportExtent;
            *logical = std::max(1, ztDCRound(kViewportExtent / s)) * sign;
        }
    };
    int devX, devY, logX, logY;
    extents(m_scaleX, m_signX, &devX, &logX);
    extents(m_scaleY, m_signY, &devY, &logY);
    ::SetMapMode(m_hDC, MM_ANISOTROPIC);
    // The extents take effect only under MM_ANISOTROPIC, so the mapping mode has to be set before
    // them.
    SetViewportExtEx(m_hDC, devX, devY, nullptr);
    SetWindowExtEx(m_hDC, logX, logY, nullptr);
    SetViewportOrgEx(m_hDC, m_deviceOriginX, m_deviceOriginY, nullptr);
    SetWindowOrgEx(m_hDC, m_logicalOriginX, m_logicalOriginY, nullptr);
}

void ztMSWDCImpl::SetMapMode(ztMappingMode mode)
{
    m_mappingMode = mode;
    if (mode == ztMM_TEXT)
    {
        m_logicalScaleX = m_logicalScaleY = 1.0;
    }
    else
    {
        if (!m_hDC)
            return;
        const int hsize = GetDeviceCaps(m_hDC, HORZSIZE), vsize = GetDeviceCaps(m_hDC, VERTSIZE);
        if (hsize == 0 || vsize == 0)
            return;
        // Pixels per millimetre, which the factor below turns into pixels per logical unit. With
        // 1920 pixels over 480 mm this is 4, so ztMM_LOMETRIC gets a scale of 0.4.
        const double mmX = double(GetDeviceCaps(m_hDC, HORZRES)) / hsize;
        const double mmY = double(GetDeviceCaps(m_hDC, VERTRES)) / vsize;
        double factor = 1.0;
        switch (mode)
        {
        case ztMM_LOMETRIC:
            factor = 0.1;
            break;
        case ztMM_TWIPS:
            // Millimetres per unit: 25.4 / 1440 for a twip, and 25.4 / 72 for a point below.
            factor = 0.017638888888888888;
            break;
        case ztMM_POINTS:
            factor = 0.3527777777777778;
            break;
        // Other modes keep the factor 1.0, so one logical unit is one millimetre.
        default:
            break;
        }
        // Both axes are checked before either is stored, so a refused scale leaves the pair as it
        // was.
        if (!ztDCIsUsableScale(mmX * factor) || !ztDCIsUsableScale(mmY * factor))
            return;
        m_logicalScaleX = mmX * factor;
        m_logicalScaleY = mmY * factor;
    }
    ComputeScaleAndOrigin();
    RealizeScaleAndOrigin();
}

void ztMSWDCImpl::SetUserScale(double x, double y)
{
    if (x == m_userScaleX && y == m_userScaleY)
        return;
    if (!ztDCIsUsableScale(x) || !ztDCIsUsableScale(y))
        return;
    ztDCImpl::SetUserScale(x, y);
    RealizeScaleAndOrigin();
}

void ztMSWDCImpl::SetLogicalScale(double x, double y)
{
    ztDCImpl::SetLogicalScale(x, y);
}

void ztMSWDCImpl::SetLogicalOrigin(int x, int y)
{
    int oldX = m_logicalOriginX, oldY = m_logicalOriginY;
    ztDCImpl::SetLogicalOrigin(x, y);
    // Compares the stored origin before and after the base call, so GDI is touched only when the
    // base class really changed it.
    if (oldX != m_logicalOriginX || oldY != m_logicalOriginY)
        RealizeScaleAndOrigin();
}

void ztMSWDCImpl::SetDeviceOrigin(int x, int y)
{
    if (x == m_deviceOriginX && y == m_deviceOriginY)
        return;
    ztDCImpl::SetDeviceOrigin(x, y);
    // The device origin enters the GDI mapping only as the viewport origin, so the extents need
    // not be computed again.
    if (m_hDC)
        SetViewportOrgEx(m_hDC, x, y, nullptr);
}

void ztMSWDCImpl::SetDeviceLocalOrigin(int x, int y)
{
    ztDCImpl::SetDeviceLocalOrigin(x, y);
}

void ztMSWDCImpl::SetAxisOrientation(bool xLeftRight, bool yBottomUp)
{
    // Device y grows downwards, so a y axis that runs bottom-up gets the sign -1.
    const int signX = xLeftRight ? 1 : -1, signY = yBottomUp ? -1 : 1;
    if (signX == m_signX && signY == m_signY)
        return;
    ztDCImpl::SetAxisOrientation(xLeftRight, yBottomUp);
    RealizeScaleAndOrigin();
}

// ---------------------------------------------------------------------------
// Clipping

void ztMSWDCImpl::DoSetClippingRegion(int x, int y, int width, int height)
{
    if (!m_hDC)
        return;
    // GDI clip regions are in device units, so the corners are converted first. A flipped axis or
    // a negative size can swap them, which the min and max below put right: x = 10 with width -4
    // at scale 1 spans 6 to 10.
    const int x1 = LogicalToDeviceX(x), y1 = LogicalToDeviceY(y);
    const int x2 = LogicalToDeviceX(ztDCClampInt((long long)x + width));
    const int y2 = LogicalToDeviceY(ztDCClampInt((long long)y + height));
    HRGN rgn =
        CreateRectRgn(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
    if (!rgn)
        return;
    // RGN_AND intersects with the clipping already in force, so repeated calls can only narrow it.
    // The box read back with GetClipBox is in logical units.
    if (ExtSelectClipRgn(m_hDC, rgn, RGN_AND) != ERROR)
    {
        m_clipping = true;
        RECT box;
        GetClipBox(m_hDC, &box);
        m_clipX1 = box.left;
        m_clipY1 = box.top;
        m_clipX2 = box.right;
        m_clipY2 = box.bottom;
    }
    // GDI works on a copy of the region, so this one can be deleted whether or not the selection
    // succeeded.
    DeleteObject(rgn);
}

void ztMSWDCImpl::DoSetDeviceClippingRegion(const ztRegion& region)
{
    if (!m_hDC || !region.IsOk())
        return;
    // This handle belongs to the ztRegion and is not deleted here. It is used as it stands, in
    // device units.
    HRGN rgn = static_cast<HRGN>(region.GetResourceHandle());
    if (rgn && ExtSelectClipRgn(m_hDC, rgn, RGN_AND) != ERROR)
    {
        m_clipping = true;
        RECT box;
        GetClipBox(m_hDC, &box);
        m_clipX1 = box.left;
        m_clipY1 = box.top;
        m_clipX2 = box.right;
        m_clipY2 = box.bottom;
    }
}

void ztMSWDCImpl::DoGetClippingBox(int* x, int* y, int* width, int* height) const
{
    // Clipping that is on with four zero coordinates marks a box that has not been read yet.
    if (m_clipping && m_hDC && m_clipX1 == 0 && m_clipY1 == 0 && m_clipX2 == 0 && m_clipY2 == 0)
    {
        // The box of a paint DC's update region is read on first request.
        auto* self = const_cast<ztMSWDCImpl*>(this);
        RECT box;
        GetClipBox(m_hDC, &box);
        self->m_clipX1 = box.left;
        self->m_clipY1 = box.top;
        self->m_clipX2 = box.right;
        self->m_clipY2 = box.bottom;
        if (!box.left && !box.top && !box.right && !box.bottom)
            self->m_clipping = false;
    }
    ztDCImpl::DoGetClippingBox(x, y, width, height);
}

void ztMSWDCImpl::DestroyClippingRegion()
{
    if (m_hDC)
        SelectClipRgn(m_hDC, nullptr);
    ztDCImpl::DestroyClippingRegion();
}

// ---------------------------------------------------------------------------
// Clearing

void ztMSWDCImpl::Clear()
{
    if (!m_hDC)
        return;
    RECT rect;
    if (m_window)
    {
        GetClientRect(WindowFromDC(m_hDC), &rect);
    }
    else
    {
        if (!m_selectedBitmap.IsOk())
            return;
        // The bitmap's pixels start at the device origin's opposite.
        rect.left = -m_deviceOriginX;
        rect.top = -m_deviceOriginY;
        rect.right = m_selectedBitmap.GetWidth() - m_deviceOriginX;
        rect.bottom = m_selectedBitmap.GetHeight() - m_deviceOriginY;
    }
    // MM_TEXT makes one unit one pixel for the fill, whatever scale is set. With a device origin
    // of 10, a bitmap 100 wide is filled from -10 to 90.
    HBRUSH brush = CreateSolidBrush(GetBkColor(m_hDC));
    ::SetMapMode(m_hDC, MM_TEXT);
    FillRect(m_hDC, &rect, brush);
    DeleteObject(brush);
    // Switching to MM_TEXT discarded the extents, so the scaled mapping has to be set up again
    // before further drawing.
    RealizeScaleAndOrigin();
}

// ---------------------------------------------------------------------------
// Layout direction

ztLayoutDirection ztMSWDCImpl::GetLayoutDirection() const
{
    const ztDCFunctions& fn = ztGetDCFunctions();
    if (!fn.getLayout || !m_hDC)
        return ztLayout_Default;
    return (fn.getLayout(m_hDC) & LAYOUT_RTL) ? ztLayout_RightToLeft : ztLayout_LeftToRight;
}

void ztMSWDCImpl::SetLayoutDirection(ztLayoutDirection dir)
{
    const ztDCFunctions& fn = ztGetDCFunctions();
    if (!fn.setLayout || !fn.getLayout || !m_hDC)
        return;
    if (dir == ztLayout_Default)
    {
        // The application decides when the caller does not; it has no
        // direction of its own yet, so nothing changes.
        return;
    }
    // Only the LAYOUT_RTL bit is changed; the other layout flags are read and written back.
    DWORD layout = fn.getLayout(m_hDC);
    if (dir == ztLayout_RightToLeft)
        layout |= LAYOUT_RTL;
    else
        layout &= ~DWORD(LAYOUT_RTL);
    fn.setLayout(m_hDC, layout);
}

// ---------------------------------------------------------------------------
// World transforms

bool ztMSWDCImpl::CanUseTransformMatrix() const
{
    const ztDCFunctions& fn = ztGetDCFunctions();
    return fn.setGraphicsMode && fn.setWorldTransform && fn.getWorldTransform &&
           fn.modifyWorldTransform;
}

bool ztMSWDCImpl::SetTransformMatrix(const ztAffineMatrix2D& matrix)
{
    if (!CanUseTransformMatrix() || !m_hDC)
        return false;
    if (matrix.IsIdentity())
    {
        ResetTransformMatrix();
        return true;
    }
    const ztDCFunctions& fn = ztGetDCFunctions();
    // SetWorldTransform fails unless the DC is in GM_ADVANCED mode, so the mode is switched first.
    if (!fn.setGraphicsMode(m_hDC, GM_ADVANCED))
        return false;
    ztMatrix2D m;
    ztRealPoint tr;
    matrix.Get(&m, &tr);
    XFORM xform;
    xform.eM11 = FLOAT(m.m_11);
    xform.eM12 = FLOAT(m.m_12);
    xform.eM21 = FLOAT(m.m_21);
    xform.eM22 = FLOAT(m.m_22);
    xform.eDx = FLOAT(tr.x);
    xform.eDy = FLOAT(tr.y);
    return fn.setWorldTransform(m_hDC, &xform) != 0;
}

ztAffineMatrix2D ztMSWDCImpl::GetTransformMatrix() const
{
    ztAffineMatrix2D matrix;
    const ztDCFunctions& fn = ztGetDCFunctions();
    XFORM xform;
    // If the transform cannot be read, the caller gets the default-constructed matrix.
    if (!CanUseTransformMatrix() || !m_hDC || !fn.getWorldTransform(m_hDC, &xform))
        return matrix;
    matrix.Set(ztMatrix2D(xform.eM11, xform.eM12, xform.eM21, xform.eM22),
               ztRealPoint(xform.eDx, xform.eDy));
    return matrix;
}

void ztMSWDCImpl::ResetTransformMatrix()
{
    if (!CanUseTransformMatrix() || !m_hDC)
        return;
    const ztDCFunctions& fn = ztGetDCFunctions();
    // The order matters: GDI refuses to return to GM_COMPATIBLE while the world transform is
    // anything but the identity.
    fn.modifyWorldTransform(m_hDC, nullptr, MWT_IDENTITY);
    fn.setGraphicsMode(m_hDC, GM_COMPATIBLE);
}

void* ztDC::GetHandle() const
{
    // Gives null when there is no implementation or it is not a ztMSWDCImpl.
    const ztMSWDCImpl* impl = m_pimpl ? ztDynamicCast(m_pimpl, ztMSWDCImpl) : nullptr;
    return impl ? impl->GetHDC() : nullptr;
}

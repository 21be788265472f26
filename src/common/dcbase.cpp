// ztDCImpl: state, the coordinate model, the bounding box and attributes.
#include "zt/dc.h"

#include "private/dcmath.h"
#include "zt/stockgdi.h"

// Holds the state common to the contexts and converts between logical and device coordinates. A
// logical position is shifted by the logical origin, given the sign of its axis, multiplied by the
// combined scale and shifted by two device origins; the reverse conversion undoes these steps. The
// combined scale is the product of logical and user scale, so the setters of both end in
// ComputeScaleAndOrigin. Bounding box and clipping box are separate state that the conversions do
// not consult.
ztIMPLEMENT_ABSTRACT_CLASS(ztDCImpl, ztObject);

namespace
{

// Millimetres per twip (25.4 / 1440) and per point (25.4 / 72).
constexpr double kMMPerTwip = 0.017638888888888888;
constexpr double kMMPerPoint = 0.3527777777777778;

// 1920 pixels over 480 mm give 4 pixels per mm. A display that reports no physical size would
// divide by zero, so the ratio falls back to 1.0.
double PixelsPerMM(int pixels, int mm)
{
    return mm > 0 ? double(pixels) / mm : 1.0;
}

} // namespace

ztDCImpl::ztDCImpl(ztDC* owner)
    : m_owner(owner), m_window(nullptr), m_colour(ztColourDisplay()), m_ok(true), m_clipping(false),
      m_isInteractive(false), m_isBBoxValid(false), m_logicalOriginX(0), m_logicalOriginY(0),
      m_deviceOriginX(0), m_deviceOriginY(0), m_deviceLocalOriginX(0), m_deviceLocalOriginY(0),
      m_logicalScaleX(1.0), m_logicalScaleY(1.0), m_userScaleX(1.0), m_userScaleY(1.0),
      m_scaleX(1.0), m_scaleY(1.0), m_signX(1), m_signY(1), m_minX(0), m_minY(0), m_maxX(0),
      m_maxY(0), m_clipX1(0), m_clipY1(0), m_clipX2(0), m_clipY2(0), m_logicalFunction(ztCOPY),
      m_backgroundMode(ztTRANSPARENT), m_mappingMode(ztMM_TEXT), m_textForegroundColour(*ztBLACK),
      m_textBackgroundColour(*ztWHITE), m_hasCustomPalette(false)
{
    // Measured on the display, so the metric mapping modes follow the display's resolution unless
    // a derived class stores other ratios.
    const ztSize pixels = ztGetDisplaySize();
    const ztSize mm = ztGetDisplaySizeMM();
    m_mm_to_pix_x = PixelsPerMM(pixels.x, mm.x);
    m_mm_to_pix_y = PixelsPerMM(pixels.y, mm.y);
}

ztDCImpl::~ztDCImpl() {}

void ztDCImpl::GetSize(int* width, int* height) const
{
    DoGetSize(width, height);
}

// No margins are known here, so the paper is the whole surface starting at 0,0.
ztRect ztDCImpl::GetPaperRect() const
{
    int w = 0, h = 0;
    DoGetSize(&w, &h);
    return ztRect(0, 0, w, h);
}

// A 96 PPI display and a 600 dpi device give 0.16. A dpi of zero or below gives 1, which leaves
// sizes unchanged.
float ztDCImpl::GetFontPointSizeAdjustment(float dpi)
{
    return dpi > 0 ? float(ztGetDisplayPPI().y) / dpi : 1.0f;
}

// ---------------------------------------------------------------------------
// Bounding box

void ztDCImpl::CalcBoundingBox(int x, int y)
{
    // The first point sets all four edges, since growing from the zeros would wrongly pull the
    // origin into the box. After (10,20) and (5,30) the box runs from (5,20) to (10,30).
    if (!m_isBBoxValid)
    {
        m_isBBoxValid = true;
        m_minX = m_maxX = x;
        m_minY = m_maxY = y;
        return;
    }
    if (x < m_minX)
        m_minX = x;
    if (y < m_minY)
        m_minY = y;
    if (x > m_maxX)
        m_maxX = x;
    if (y > m_maxY)
        m_maxY = y;
}

void ztDCImpl::ResetBoundingBox()
{
    // Clearing the flag is what makes the next point start a new box; the zeros only give an empty
    // box defined edges.
    m_isBBoxValid = false;
    m_minX = m_minY = m_maxX = m_maxY = 0;
}

// Same rule as for ztDCImpl, applied to the object's own box, which ztDC::DrawObject later merges
// into the context's.
void ztDrawObject::CalcBoundingBox(int x, int y)
{
    if (!m_isBBoxValid)
    {
        m_isBBoxValid = true;
        m_minX = m_maxX = x;
        m_minY = m_maxY = y;
        return;
    }
    if (x < m_minX)
        m_minX = x;
    if (y < m_minY)
        m_minY = y;
    if (x > m_maxX)
        m_maxX = x;
    if (y > m_maxY)
        m_maxY = y;
}

// ---------------------------------------------------------------------------
// Attributes

void ztDCImpl::InheritAttributes(ztWindow* window)
{
    if (!window)
        return;
    SetFont(window->GetFont());
    const ztColour fg = window->GetForegroundColour();
    const ztColour bg = window->GetBackgroundColour();
    SetTextForeground(fg);
    SetTextBackground(bg);
    // The window's background colour is used twice, behind text and as the brush of the context's
    // background.
    SetBackground(ztBrush(bg));
    SetLayoutDirection(window->GetLayoutDirection());
}

// ---------------------------------------------------------------------------
// Clipping

void ztDCImpl::DoGetClippingBox(int* x, int* y, int* width, int* height) const
{
    if (x)
        *x = m_clipX1;
    if (y)
        *y = m_clipY1;
    // Edges are stored rather than sizes: 10 and 60 give a width of 50. After
    // DestroyClippingRegion all edges are 0, which reads as an empty box.
    if (width)
        *width = m_clipX2 - m_clipX1;
    if (height)
        *height = m_clipY2 - m_clipY1;
}

void ztDCImpl::DestroyClippingRegion()
{
    m_clipping = false;
    m_clipX1 = m_clipY1 = m_clipX2 = m_clipY2 = 0;
}

// ---------------------------------------------------------------------------
// Coordinates. The subtraction and the sign are applied in 64 bits so that
// far-away coordinates saturate instead of wrapping.

int ztDCImpl::DeviceToLogicalX(int x) const
{
    // With device origin 10, scale 2 and logical origin 5, device x 50 becomes (50 - 10) / 2 + 5 =
    // 25. The logical origin is added after the division because it is in logical units.
    const long long d = (long long)x - m_deviceOriginX - m_deviceLocalOriginX;
    return ztDCClampInt((long long)ztDCRound(double(d * m_signX) / m_scaleX) + m_logicalOriginX);
}

int ztDCImpl::DeviceToLogicalY(int y) const
{
    const long long d = (long long)y - m_deviceOriginY - m_deviceLocalOriginY;
    return ztDCClampInt((long long)ztDCRound(double(d * m_signY) / m_scaleY) + m_logicalOriginY);
}

// Converts a length, not a position: origins and sign are left out, so a width stays positive on a
// mirrored axis.
int ztDCImpl::DeviceToLogicalXRel(int x) const
{
    return ztDCRound(double(x) / m_scaleX);
}

int ztDCImpl::DeviceToLogicalYRel(int y) const
{
    return ztDCRound(double(y) / m_scaleY);
}

int ztDCImpl::LogicalToDeviceX(int x) const
{
    // Inverse of DeviceToLogicalX: with the same settings 25 becomes (25 - 5) * 2 + 10 = 50.
    // Rounding can make a round trip differ slightly at other scales.
    const long long d = ((long long)x - m_logicalOriginX) * m_signX;
    return ztDCClampInt((long long)ztDCRound(double(d) * m_scaleX) + m_deviceOriginX +
                        m_deviceLocalOriginX);
}

int ztDCImpl::LogicalToDeviceY(int y) const
{
    const long long d = ((long long)y - m_logicalOriginY) * m_signY;
    return ztDCClampInt((long long)ztDCRound(double(d) * m_scaleY) + m_deviceOriginY +
                        m_deviceLocalOriginY);
}

int ztDCImpl::LogicalToDeviceXRel(int x) const
{
    return ztDCRound(double(x) * m_scaleX);
}

int ztDCImpl::LogicalToDeviceYRel(int y) const
{
    return ztDCRound(double(y) * m_scaleY);
}

// The conversions read only this product, so it must be refreshed whenever either factor changes.
// Origins and signs do not enter it, and calls from their setters leave it as it was.
void ztDCImpl::ComputeScaleAndOrigin()
{
    m_scaleX = m_logicalScaleX * m_userScaleX;
    m_scaleY = m_logicalScaleY * m_userScaleY;
}

void ztDCImpl::SetMapMode(ztMappingMode mode)
{
    // Size of one logical unit in millimetres; 0 stands for modes where one unit is one pixel
    // before the user scale applies.
    double factor;
    switch (mode)
    {
    case ztMM_METRIC:
        factor = 1.0;
        break;
    case ztMM_LOMETRIC:
        factor = 0.1;
        break;
    case ztMM_TWIPS:
        factor = kMMPerTwip;
        break;
    case ztMM_POINTS:
        factor = kMMPerPoint;
        break;
    default:
        factor = 0;
        break;
    }
    // At 4 pixels per mm, ztMM_LOMETRIC gives a scale of 0.4, so 100 units, or 10 mm, cover 40
    // pixels. The user scale still multiplies on top.
    if (factor > 0)
        SetLogicalScale(m_mm_to_pix_x * factor, m_mm_to_pix_y * factor);
    else
        SetLogicalScale(1.0, 1.0);
    m_mappingMode = mode;
}

// A scale of zero, below zero or not finite would make the conversions
// divide by zero; such a request is ignored and the previous scale stays.
void ztDCImpl::SetUserScale(double x, double y)
{
    // Both axes are checked before either is stored, so one bad value cannot leave a half-applied
    // scale.
    if (!ztDCIsUsableScale(x) || !ztDCIsUsableScale(y))
        return;
    m_userScaleX = x;
    m_userScaleY = y;
    ComputeScaleAndOrigin();
}

void ztDCImpl::GetUserScale(double* x, double* y) const
{
    if (x)
        *x = m_userScaleX;
    if (y)
        *y = m_userScaleY;
}

void ztDCImpl::SetLogicalScale(double x, double y)
{
    if (!ztDCIsUsableScale(x) || !ztDCIsUsableScale(y))
        return;
    m_logicalScaleX = x;
    m_logicalScaleY = y;
    ComputeScaleAndOrigin();
}

void ztDCImpl::GetLogicalScale(double* x, double* y) const
{
    if (x)
        *x = m_logicalScaleX;
    if (y)
        *y = m_logicalScaleY;
}

void ztDCImpl::SetLogicalOrigin(int x, int y)
{
    // Stored with the sign in force now; a later SetAxisOrientation does not convert it, so set
    // the orientation first.
    m_logicalOriginX = ztDCClampInt((long long)x * m_signX);
    m_logicalOriginY = ztDCClampInt((long long)y * m_signY);
    ComputeScaleAndOrigin();
}

void ztDCImpl::DoGetLogicalOrigin(int* x, int* y) const
{
    if (x)
        *x = m_logicalOriginX;
    if (y)
        *y = m_logicalOriginY;
}

void ztDCImpl::SetDeviceOrigin(int x, int y)
{
    m_deviceOriginX = x;
    m_deviceOriginY = y;
    ComputeScaleAndOrigin();
}

void ztDCImpl::DoGetDeviceOrigin(int* x, int* y) const
{
    if (x)
        *x = m_deviceOriginX;
    if (y)
        *y = m_deviceOriginY;
}

// A second device offset, added to the one from SetDeviceOrigin in the conversions. Keeping it
// apart lets either change without disturbing the other, and DoGetDeviceOrigin does not report it.
void ztDCImpl::SetDeviceLocalOrigin(int x, int y)
{
    m_deviceLocalOriginX = x;
    m_deviceLocalOriginY = y;
    ComputeScaleAndOrigin();
}

void ztDCImpl::SetAxisOrientation(bool xLeftRight, bool yBottomUp)
{
    m_signX = xLeftRight ? 1 : -1;
    // Device y grows downwards, so an upward axis needs -1: with device origin 100 and scale 1,
    // logical y 10 lands on device y 90.
    m_signY = yBottomUp ? -1 : 1;
    ComputeScaleAndOrigin();
}

ztBitmap& ztDCImpl::GetSelectedBitmap()
{
    // Contexts without a bitmap hand out a null one that nobody shares.
    static ztBitmap s_none;
    // Reset on each call, because the caller gets a writable reference and could have stored a
    // bitmap in it.
    s_none = ztBitmap();
    return s_none;
}

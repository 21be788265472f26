// ztMSWDCImpl: the drawing primitives and gradients.
#include "zt/msw/dc.h"

#include "msw/dcfuncs.h"
#include "private/dcmath.h"
#include "zt/msw/gdiobject.h"
#include "zt/stockgdi.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

// Implements the device context's drawing primitives and gradients on top of GDI. The methods that
// draw check the device handle, turn the library's arguments into GDI coordinates, make the GDI
// call and then pass the covered points to CalcBoundingBox, so the bounding box follows what was
// drawn. Shapes with an interior first expand ZT_BRUSH_ATTRS, which lends the DC text colours for
// opaque stipple masks and restores them on scope exit. Sums that could overflow an int are mostly
// formed in long long and narrowed by ztDCClampInt. The gradients fall back on the generic
// ztDCImpl versions where the fast GDI path isn't available or suitable.
constexpr double kPi = 3.141592653589793;
// Half the span of a cross hair: far beyond any device, within GDI's range.
constexpr int kCrossHairReach = 134217727;

// Brushes with the opaque stipple mask take the text colours, but GDI
// reads text and background the other way round from the library.
class ztBrushAttrsSetter
{
public:
    // Does nothing unless the brush is valid and has the opaque stipple mask style. Otherwise it
    // saves what the three GDI setters return, so the destructor can put the same state back
    // however the drawing method is left.
    ztBrushAttrsSetter(HDC dc, const ztBrush& brush, const ztColour& textFg, const ztColour& textBg,
                       int backgroundMode)
        : m_dc(nullptr)
    {
        if (!brush.IsOk() || brush.GetStyle() != ztBRUSHSTYLE_STIPPLE_MASK_OPAQUE)
            return;
        m_dc = dc;
        m_text = SetTextColor(dc, textBg.GetRGB());
        m_back = SetBkColor(dc, textFg.GetRGB());
        m_mode = SetBkMode(dc, backgroundMode == ztTRANSPARENT ? TRANSPARENT : OPAQUE);
    }
    ~ztBrushAttrsSetter()
    {
        if (!m_dc)
            return;
        SetTextColor(m_dc, m_text);
        SetBkColor(m_dc, m_back);
        SetBkMode(m_dc, m_mode);
    }
    ztBrushAttrsSetter(const ztBrushAttrsSetter&) = delete;
    ztBrushAttrsSetter& operator=(const ztBrushAttrsSetter&) = delete;

private:
    // Null means nothing was changed, and then the destructor restores nothing.
    HDC m_dc;
    COLORREF m_text = 0, m_back = 0;
    int m_mode = 0;
};

// Points moved by an offset, into a copy only when there is one.
class ztOffsetPoints
{
public:
    // Without an offset the caller's array is used directly, so it must outlive this object; that
    // view relies on ztPoint having the layout of POINT. With an offset the moved points live in
    // m_copy. The count becomes a size_t, so callers must rule out negative values first.
    ztOffsetPoints(int n, const ztPoint points[], int dx, int dy)
    {
        static_assert(sizeof(ztPoint) == sizeof(POINT), "ztPoint is laid out as POINT");
        if (dx == 0 && dy == 0)
        {
            m_points = reinterpret_cast<const POINT*>(points);
            return;
        }
        m_copy.resize(size_t(n));
        for (int i = 0; i < n; ++i)
        {
            // The sum is formed in 64 bits because a coordinate near the int limit plus the offset
            // would overflow before it could be clamped.
            m_copy[size_t(i)].x = ztDCClampInt((long long)points[i].x + dx);
            m_copy[size_t(i)].y = ztDCClampInt((long long)points[i].y + dy);
        }
        m_points = m_copy.data();
    }
    const POINT* Get() const { return m_points; }

private:
    std::vector<POINT> m_copy;
    const POINT* m_points = nullptr;
};

} // namespace

// Declares a named local, so it can be used once per scope, and the borrowed colours last until
// that scope ends. It must come after the m_hDC check and before the GDI call that fills.
#define ZT_BRUSH_ATTRS                                                                             \
    ztBrushAttrsSetter brushAttrs(m_hDC, m_brush, m_textForegroundColour, m_textBackgroundColour,  \
                                  m_backgroundMode)

bool ztMSWDCImpl::DoFloodFill(int x, int y, const ztColour& colour, ztFloodFillStyle style)
{
    if (!m_hDC)
        return false;
    // The meaning of the colour depends on the style: a surface fill spreads over pixels that have
    // this colour, a border fill spreads until it meets it.
    const bool ok =
        ExtFloodFill(m_hDC, x, y, colour.GetRGB(),
                     style == ztFLOOD_SURFACE ? FLOODFILLSURFACE : FLOODFILLBORDER) != 0;
    CalcBoundingBox(x, y);
    return ok;
}

bool ztMSWDCImpl::DoGetPixel(int x, int y, ztColour* colour) const
{
    if (!colour || !m_hDC)
        return false;
    const COLORREF c = ::GetPixel(m_hDC, x, y);
    // GDI reports a pixel outside the clipping region this way. The caller's colour is left as it
    // was.
    if (c == CLR_INVALID)
        return false;
    *colour = ztColour(GetRValue(c), GetGValue(c), GetBValue(c), 255);
    return true;
}

void ztMSWDCImpl::DoDrawPoint(int x, int y)
{
    if (!m_hDC)
        return;
    // SetPixel doesn't use the selected pen, so the colour is read from m_pen; without a valid pen
    // the point is white.
    const COLORREF c = m_pen.IsOk() ? m_pen.GetColour().GetRGB() : RGB(255, 255, 255);
    SetPixel(m_hDC, x, y, c);
    CalcBoundingBox(x, y);
}

void ztMSWDCImpl::DoDrawLine(int x1, int y1, int x2, int y2)
{
    if (!m_hDC)
        return;
    // LineTo starts at the DC's current position, so the move has to come first. GDI leaves out
    // the end point itself: a line from 0 to 10 sets pixels 0 to 9.
    MoveToEx(m_hDC, x1, y1, nullptr);
    LineTo(m_hDC, x2, y2);
    CalcBoundingBox(x1, y1);
    CalcBoundingBox(x2, y2);
}

void ztMSWDCImpl::DoCrossHair(int x, int y)
{
    if (!m_hDC)
        return;
    // Any int less or plus the reach fits in 64 bits, so the ends are clamped rather than wrapped
    // to the other side.
    const int x1 = ztDCClampInt((long long)x - kCrossHairReach);
    const int x2 = ztDCClampInt((long long)x + kCrossHairReach);
    const int y1 = ztDCClampInt((long long)y - kCrossHairReach);
    const int y2 = ztDCClampInt((long long)y + kCrossHairReach);
    MoveToEx(m_hDC, x1, y, nullptr);
    LineTo(m_hDC, x2, y);
    MoveToEx(m_hDC, x, y1, nullptr);
    LineTo(m_hDC, x, y2);
    // The whole reach counts as drawn, so one cross hair stretches the bounding box far beyond the
    // visible area.
    CalcBoundingBox(x1, y1);
    CalcBoundingBox(x2, y2);
}

void ztMSWDCImpl::DoDrawLines(int n, const ztPoint points[], int xoffset, int yoffset)
{
    if (!m_hDC || n <= 0 || !points)
        return;
    const ztOffsetPoints pts(n, points, xoffset, yoffset);
    Polyline(m_hDC, pts.Get(), n);
    for (int i = 0; i < n; ++i)
        CalcBoundingBox(pts.Get()[i].x, pts.Get()[i].y);
}

void ztMSWDCImpl::DoDrawPolygon(int n, const ztPoint points[], int xoffset, int yoffset,
                                ztPolygonFillMode fillStyle)
{
    if (!m_hDC || n <= 0 || !points)
        return;
    ZT_BRUSH_ATTRS;
    const ztOffsetPoints pts(n, points, xoffset, yoffset);
    // The fill mode belongs to the DC and outlives the call, so the earlier one is kept and put
    // back right after drawing.
    const int previous = SetPolyFillMode(m_hDC, fillStyle == ztODDEVEN_RULE ? ALTERNATE : WINDING);
    Polygon(m_hDC, pts.Get(), n);
    SetPolyFillMode(m_hDC, previous);
    for (int i = 0; i < n; ++i)
        CalcBoundingBox(pts.Get()[i].x, pts.Get()[i].y);
}

void ztMSWDCImpl::DoDrawPolyPolygon(int n, const int count[], const ztPoint points[], int xoffset,
                                    int yoffset, ztPolygonFillMode fillStyle)
{
    if (!m_hDC || n <= 0 || !count || !points)
        return;
    ZT_BRUSH_ATTRS;
    long long total = 0;
    // The counts are checked before any point is read, as their sum says how long the points array
    // is. A negative count draws nothing, and neither does a sum above INT_MAX, which would not
    // fit the int that ztOffsetPoints takes. Summing in 64 bits keeps the check itself from
    // overflowing.
    for (int i = 0; i < n; ++i)
    {
        if (count[i] < 0)
            return;
        total += count[i];
    }
    if (total > INT_MAX)
        return;
    const ztOffsetPoints pts(int(total), points, xoffset, yoffset);
    const int previous = SetPolyFillMode(m_hDC, fillStyle == ztODDEVEN_RULE ? ALTERNATE : WINDING);
    PolyPolygon(m_hDC, pts.Get(), count, n);
    SetPolyFillMode(m_hDC, previous);
    for (long long i = 0; i < total; ++i)
        CalcBoundingBox(pts.Get()[i].x, pts.Get()[i].y);
}

void ztMSWDCImpl::DoDrawRectangle(int x, int y, int width, int height)
{
    if (!m_hDC)
        return;
    ZT_BRUSH_ATTRS;
    long long x2 = (long long)x + width, y2 = (long long)y + height;
    // Without outline GDI leaves the right and bottom edges out; one more
    // makes the filled area the one an outlined rectangle covers.
    if (m_pen.IsOk() && m_pen.GetStyle() == ztPENSTYLE_TRANSPARENT)
    {
        // With x 10 and width 5 an outlined rectangle gets 15 as its right edge and covers columns
        // 10 to 14. Without outline GDI would stop at 13, so it gets 16.
        ++x2;
        ++y2;
    }
    Rectangle(m_hDC, x, y, ztDCClampInt(x2), ztDCClampInt(y2));
    CalcBoundingBox(x, y);
    // The bounding box uses the size asked for, without the extra unit that only makes up for the
    // missing outline.
    CalcBoundingBox(ztDCClampInt((long long)x + width), ztDCClampInt((long long)y + height));
}

void ztMSWDCImpl::DoDrawRoundedRectangle(int x, int y, int width, int height, double radius)
{
    if (!m_hDC)
        return;
    ZT_BRUSH_ATTRS;
    // A negative radius is a proportion of the smaller side.
    if (radius < 0.0)
        radius = -radius * std::min(width, height);
    long long x2 = (long long)x + width, y2 = (long long)y + height;
    if (m_pen.IsOk() && m_pen.GetStyle() == ztPENSTYLE_TRANSPARENT)
    {
        ++x2;
        ++y2;
    }
    // RoundRect takes the full width and height of the corner ellipse, so a radius of 5 is passed
    // as 10.
    const int corner = ztDCRound(2 * radius);
    RoundRect(m_hDC, x, y, ztDCClampInt(x2), ztDCClampInt(y2), corner, corner);
    CalcBoundingBox(x, y);
    CalcBoundingBox(ztDCClampInt((long long)x + width), ztDCClampInt((long long)y + height));
}

void ztMSWDCImpl::DoDrawEllipse(int x, int y, int width, int height)
{
    if (!m_hDC)
        return;
    ZT_BRUSH_ATTRS;
    // One more on the right and bottom, so that a 1 x 1 ellipse is a point.
    const int x2 = ztDCClampInt((long long)x + width + 1);
    const int y2 = ztDCClampInt((long long)y + height + 1);
    Ellipse(m_hDC, x, y, x2, y2);
    CalcBoundingBox(x, y);
    CalcBoundingBox(x2, y2);
}

void ztMSWDCImpl::DoDrawArc(int x1, int y1, int x2, int y2, int xc, int yc)
{
    if (!m_hDC)
        return;
    const double dx = double(xc) - x1, dy = double(yc) - y1;
    // The radius is the distance from the centre to the start point; the end point only gives a
    // direction. Centre (50, 50) and start (53, 54) give 5, so the circle's box runs from 45 to
    // 55.
    const int r = ztDCRound(std::sqrt(dx * dx + dy * dy));
    if (x1 == x2 && y1 == y2)
    {
        // Equal start and end points mean a full circle. DoDrawEllipse adds the extra unit on the
        // right and bottom, sets the brush colours itself and updates the bounding box, so nothing
        // is left to do here.
        DoDrawEllipse(ztDCClampInt((long long)xc - r), ztDCClampInt((long long)yc - r),
                      ztDCClampInt(2LL * r), ztDCClampInt(2LL * r));
        return;
    }
    const int left = ztDCClampInt((long long)xc - r), top = ztDCClampInt((long long)yc - r);
    const int right = ztDCClampInt((long long)xc + r), bottom = ztDCClampInt((long long)yc + r);
    ZT_BRUSH_ATTRS;
    // A visible brush needs the closed sector with its two radii; without one only the curve is
    // drawn.
    if (m_brush.IsOk() && m_brush.GetStyle() != ztBRUSHSTYLE_TRANSPARENT)
        Pie(m_hDC, left, top, ztDCClampInt((long long)right + 1),
            ztDCClampInt((long long)bottom + 1), x1, y1, x2, y2);
    else
        Arc(m_hDC, left, top, right, bottom, x1, y1, x2, y2);
    CalcBoundingBox(left, top);
    CalcBoundingBox(right, bottom);
}

void ztMSWDCImpl::DoDrawEllipticArc(int x, int y, int w, int h, double sa, double ea)
{
    if (!m_hDC)
        return;
    ZT_BRUSH_ATTRS;
    const double xc = x + w / 2.0, yc = y + h / 2.0;
    const double a1 = sa * kPi / 180, a2 = ea * kPi / 180;
    // GDI takes the ends of an arc as points on rays from the centre, at any distance. Placing
    // them 100 times the size away keeps truncation to whole units from turning the angle
    // noticeably. In a 40 x 20 box at the origin with m_signY 1, angles 0 and 90 give (4020, 10)
    // and (20, -1990). The sine is subtracted because y grows downwards, and m_signY turns it for
    // a flipped axis.
    int rx1 = ztDCTrunc(xc + 100.0 * std::abs(w) * std::cos(a1));
    int ry1 = ztDCTrunc(yc - 100.0 * std::abs(h) * m_signY * std::sin(a1));
    int rx2 = ztDCTrunc(xc + 100.0 * std::abs(w) * std::cos(a2));
    int ry2 = ztDCTrunc(yc - 100.0 * std::abs(h) * m_signY * std::sin(a2));
    // An end angle below the start angle swaps the two rays, so 90 to 0 draws the same arc as 0 to
    // 90.
    if (ea < sa)
    {
        std::swap(rx1, rx2);
        std::swap(ry1, ry2);
    }

    // The filled pie without outline, then only the curved part outlined.
    if (m_brush.IsOk() && m_brush.GetStyle() != ztBRUSHSTYLE_TRANSPARENT)
    {
        // The null pen keeps the pie's straight sides from being outlined. Without an outline the
        // shape comes out one unit smaller, hence the extra unit in the boxes below; with a
        // negative m_signY box and rays move by one in y so that it falls on the other side. The
        // DC's own pen must be back before Arc draws the curve.
        HGDIOBJ previous = SelectObject(m_hDC, GetStockObject(NULL_PEN));
        if (m_signY > 0)
            Pie(m_hDC, x, y, x + w + 1, y + h + 1, rx1, ry1, rx2, ry2);
        else
            Pie(m_hDC, x, y - 1, x + w + 1, y + h, rx1, ry1 - 1, rx2, ry2 - 1);
        SelectObject(m_hDC, previous);
    }
    Arc(m_hDC, x, y, x + w, y + h, rx1, ry1, rx2, ry2);
    CalcBoundingBox(x, y);
    CalcBoundingBox(x + w, y + h);
}

void ztMSWDCImpl::DoDrawCheckMark(int x, int y, int width, int height)
{
    if (!m_hDC)
        return;
    RECT rect = {x, y, x + width, y + height};
    DrawFrameControl(m_hDC, &rect, DFC_MENU, DFCS_MENUCHECK);
    CalcBoundingBox(x, y);
    CalcBoundingBox(x + width, y + height);
}

void ztMSWDCImpl::DoDrawIcon(const ztIcon& icon, int x, int y)
{
    if (!m_hDC || !icon.IsOk())
        return;
    // The icon's own width and height are passed, so it is drawn at that size in logical units.
    DrawIconEx(m_hDC, x, y, ztGetHICON(icon), icon.GetWidth(), icon.GetHeight(), 0, nullptr,
               DI_NORMAL);
    CalcBoundingBox(x, y);
    CalcBoundingBox(x + icon.GetWidth(), y + icon.GetHeight());
}

// GDI draws cubic Bezier curves; the quadratic B-spline's control points
// are turned into theirs.
void ztMSWDCImpl::DoDrawSpline(const ztPointList* list)
{
    if (!m_hDC || !list || list->GetCount() == 0)
        return;
    std::vector<ztPoint> p;
    for (ztPointListNode* node = list->GetFirst(); node; node = node->GetNext())
        p.push_back(*node->GetData());
    // The list was found not empty above, so exactly one point is left here and p[0] exists.
    if (p.size() < 2)
    {
        DoDrawPoint(p[0].x, p[0].y);
        return;
    }

    std::vector<POINT> bez;
    auto add = [&bez](long long x, long long y) {
        bez.push_back(POINT{LONG(ztDCClampInt(x)), LONG(ztDCClampInt(y))});
    };
    auto mid = [](const ztPoint& a, const ztPoint& b)
    {
        return ztPoint(ztDCClampInt(((long long)a.x + b.x) / 2),
                       ztDCClampInt(((long long)a.y + b.y) / 2));
    };
    // PolyBezier needs one start point and three more per curve. These four, three for each
    // further point and the closing three make 3n + 1 for n points: three points give 10, which is
    // three curves. The doubled points put the controls on the curve's ends, so the first piece is
    // a straight line to the first midpoint.
    add(p[0].x, p[0].y);
    add(p[0].x, p[0].y);
    ztPoint m = mid(p[0], p[1]);
    add(m.x, m.y);
    add(m.x, m.y);
    for (size_t i = 2; i < p.size(); ++i)
    {
        const ztPoint& q = p[i - 1];
        const ztPoint m2 = mid(q, p[i]);
        // A quadratic curve from m to m2 with control q equals the cubic whose controls lie two
        // thirds of the way from each end to q. Points (-30, 0), (30, 0), (30, 60) give m (0, 0)
        // and m2 (30, 30), and so the controls (20, 0) and (30, 10).
        add((m.x + 2LL * q.x) / 3, (m.y + 2LL * q.y) / 3);
        add((2LL * q.x + m2.x) / 3, (2LL * q.y + m2.y) / 3);
        add(m2.x, m2.y);
        // The end of this curve is the start of the next, which keeps the pieces joined.
        m = m2;
    }
    // The last midpoint, then the last point twice: a straight end.
    add(m.x, m.y);
    add(p.back().x, p.back().y);
    add(p.back().x, p.back().y);
    PolyBezier(m_hDC, bez.data(), DWORD(bez.size()));
    // A Bezier curve stays within the hull of its control points, so adding them all encloses it,
    // if sometimes with room to spare.
    for (const POINT& pt : bez)
        CalcBoundingBox(pt.x, pt.y);
}

// ---------------------------------------------------------------------------
// Gradients

void ztMSWDCImpl::DoGradientFillLinear(const ztRect& rect, const ztColour& initialColour,
                                       const ztColour& destColour, ztDirection direction)
{
    const ztDCFunctions& fn = ztGetDCFunctions();
    if (m_hDC && fn.gradientFill)
    {
        // GDI runs from the first vertex at the left or top to the second at the right or bottom.
        // West and north therefore swap the colours, not the corners: red to blue towards the west
        // puts blue at the left.
        const bool swap = direction == ztWEST || direction == ztNORTH;
        const ztColour& first = swap ? destColour : initialColour;
        const ztColour& second = swap ? initialColour : destColour;
        TRIVERTEX v[2];
        v[0].x = rect.x;
        v[0].y = rect.y;
        // Vertex channels have 16 bits with the colour in the high byte, so 255 becomes 65280.
        v[0].Red = COLOR16(first.Red() << 8);
        v[0].Green = COLOR16(first.Green() << 8);
        v[0].Blue = COLOR16(first.Blue() << 8);
        v[0].Alpha = 0;
        v[1].x = ztDCClampInt((long long)rect.x + rect.width);
        v[1].y = ztDCClampInt((long long)rect.y + rect.height);
        v[1].Red = COLOR16(second.Red() << 8);
        v[1].Green = COLOR16(second.Green() << 8);
        v[1].Blue = COLOR16(second.Blue() << 8);
        v[1].Alpha = 0;
        GRADIENT_RECT gr = {0, 1};
        const ULONG mode = direction == ztWEST || direction == ztEAST ? GRADIENT_FILL_RECT_H
                                                                      : GRADIENT_FILL_RECT_V;
        // Only a successful call ends here; a failed one, like a missing function or DC, goes on
        // to the generic version below.
        if (fn.gradientFill(m_hDC, v, 2, &gr, 1, mode))
        {
            CalcBoundingBox(rect.x, rect.y);
            CalcBoundingBox(v[1].x, v[1].y);
            return;
        }
    }
    ztDCImpl::DoGradientFillLinear(rect, initialColour, destColour, direction);
}

// The colours of the generic per-point algorithm, computed into a bitmap
// and put on the device in one call instead of one call per pixel.
void ztMSWDCImpl::DoGradientFillConcentric(const ztRect& rect, const ztColour& initialColour,
                                           const ztColour& destColour, const ztPoint& circleCenter)
{
    if (!m_hDC || rect.width <= 0 || rect.height <= 0)
        return;
    // The limit is 67108864 pixels, or 256 MiB at four bytes each. A rectangle of 8192 x 8192 just
    // fits; larger ones use the generic version, which spares this buffer.
    if ((long long)rect.width * rect.height > (1LL << 26))
    {
        ztDCImpl::DoGradientFillConcentric(rect, initialColour, destColour, circleCenter);
        return;
    }
    const int w = rect.width, h = rect.height;
    std::vector<DWORD> pixels(size_t(w) * size_t(h));
    // The halves are whole numbers: a 101 x 61 rectangle has the radius 30.
    const double radius = std::min(double(w / 2), double(h / 2));
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            // x and y count from the rectangle's corner, so circleCenter is relative to it and not
            // to the DC's origin.
            const double d = std::hypot(double(x - circleCenter.x), double(y - circleCenter.y));
            const double g = ztDCConcentricGradient(radius, d);
            const DWORD r = ztDCConcentricChannel(initialColour.Red(), destColour.Red(), g);
            const DWORD gr = ztDCConcentricChannel(initialColour.Green(), destColour.Green(), g);
            const DWORD b = ztDCConcentricChannel(initialColour.Blue(), destColour.Blue(), g);
            // A 32-bit BI_RGB pixel holds blue in the lowest byte, then green, then red: 255, 128,
            // 0 is stored as 0xFF8000. Rows of whole DWORDs need no padding, so the index is
            // simply y * w + x.
            pixels[size_t(y) * size_t(w) + size_t(x)] = (r << 16) | (gr << 8) | b;
        }
    }
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h; // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // Source and destination have the same numbers, but the destination is in logical units, so a
    // scaled DC still stretches. This mode then drops or repeats pixels instead of combining their
    // bits.
    const int previous = SetStretchBltMode(m_hDC, COLORONCOLOR);
    StretchDIBits(m_hDC, rect.x, rect.y, w, h, 0, 0, w, h, pixels.data(), &info, DIB_RGB_COLORS,
                  SRCCOPY);
    SetStretchBltMode(m_hDC, previous);
    CalcBoundingBox(rect.x, rect.y);
    // The last pixel filled is at width - 1 and height - 1 from the corner.
    CalcBoundingBox(rect.x + w - 1, rect.y + h - 1);
}

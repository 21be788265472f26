// Drawing operations of ztDCImpl built on the primitives: check marks,
// point lists, poly-polygons, splines, gradients and stretched blits.
#include "zt/dc.h"

#include "private/dcmath.h"
#include "zt/stockgdi.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace
{

// Copies the points out of the linked list because the drawing primitives take one contiguous
// array. The list must not be null, so callers test it first.
std::vector<ztPoint> PointsOf(const ztPointList* list)
{
    std::vector<ztPoint> points;
    points.reserve(list->GetCount());
    for (ztPointListNode* node = list->GetFirst(); node; node = node->GetNext())
        points.push_back(*node->GetData());
    return points;
}

} // namespace

void ztDCImpl::DoDrawCheckMark(int x, int y, int width, int height)
{
    if (!IsOk())
        return;
    const ztPen previous = m_pen;
    // Stroke width grows with the mark: 20 by 20 gives 41 / 7 = 5.
    SetPen(ztPen(m_textForegroundColour, (width + height + 1) / 7));
    // The strokes meet on the bottom edge at four tenths of the width. Multiplying first matters,
    // as 4 / 10 alone is 0 in integers. A 20 by 20 mark at 0,0 runs (0,10), (8,20), (20,0).
    const int x2 = x + 4 * width / 10, y2 = y + height;
    DoDrawLine(x, y + height / 2, x2, y2);
    DoDrawLine(x2, y2, x + width, y);
    CalcBoundingBox(x, y);
    CalcBoundingBox(x + width, y + height);
    if (previous.IsOk())
        SetPen(previous);
}

void ztDCImpl::DrawLines(const ztPointList* list, int xoffset, int yoffset)
{
    if (!list || list->GetCount() == 0)
        return;
    const std::vector<ztPoint> points = PointsOf(list);
    DoDrawLines(int(points.size()), points.data(), xoffset, yoffset);
}

void ztDCImpl::DrawPolygon(const ztPointList* list, int xoffset, int yoffset,
                           ztPolygonFillMode fillStyle)
{
    if (!list || list->GetCount() == 0)
        return;
    const std::vector<ztPoint> points = PointsOf(list);
    DoDrawPolygon(int(points.size()), points.data(), xoffset, yoffset, fillStyle);
}

void ztDCImpl::DoDrawPolyPolygon(int n, const int count[], const ztPoint points[], int xoffset,
                                 int yoffset, ztPolygonFillMode fillStyle)
{
    if (n <= 0 || !count || !points)
        return;
    // A single polygon needs no joining, so the primitive handles fill and outline together.
    if (n == 1)
    {
        DoDrawPolygon(count[0], points, xoffset, yoffset, fillStyle);
        return;
    }

    // 1. All points, then the first point of each polygon but the last,
    // backwards: the chain returns to the start, so one fill covers all.
    size_t total = 0;
    for (int i = 0; i < n; ++i)
    {
        // A negative count would turn into a huge size_t and send the copy below far past the
        // array.
        if (count[i] < 0)
            return;
        total += size_t(count[i]);
    }
    std::vector<ztPoint> chain(points, points + total);
    // For counts 3, 4, 5 the last polygon starts at 7. The loop steps back to 3 and then 0,
    // appending points 3 and 0, so the chain has 12 + 2 points.
    size_t lastStart = total - size_t(count[n - 1]);
    for (int i = n - 2; i >= 0; --i)
    {
        lastStart -= size_t(count[i]);
        chain.push_back(points[lastStart]);
    }

    // 2. Fill without outline, then outline each polygon on its own.
    const ztPen previous = m_pen;
    // The chain contains joining edges between the polygons, which a visible pen would draw as
    // stray lines.
    SetPen(*ztTRANSPARENT_PEN);
    DoDrawPolygon(int(chain.size()), chain.data(), xoffset, yoffset, fillStyle);
    if (previous.IsOk())
        SetPen(previous);
    size_t start = 0;
    for (int i = 0; i < n; ++i)
    {
        // Reads the caller's array, not the chain, so the joining edges are never outlined.
        DoDrawLines(count[i], points + start, xoffset, yoffset);
        start += size_t(count[i]);
    }
}

// ---------------------------------------------------------------------------
// Splines: a quadratic B-spline flattened by halving each segment until its
// control points lie within 5 units of each other.

namespace
{

// Four control points as x (a) and y (b) pairs, with the number of halvings that led to this
// piece.
struct ztSplineSegment
{
    double a1, b1, a2, b2, a3, b3, a4, b4;
    int depth;
};

// Halvings of one segment at most: 2^16 pieces flatten a curve hundreds of
// thousands of units long to the 5-unit tolerance, and control points much
// farther apart still end in bounded time and memory.
constexpr int kMaxSplineDepth = 16;

class ztSplineFlattener
{
public:
    void AddPoint(double x, double y) { m_points.push_back(ztPoint(ztDCRound(x), ztDCRound(y))); }

    // The stack grows as needed, so far-apart control points (many pending
    // halvings) cannot overrun it; the depth bound keeps it and the output
    // finite.
    void Subdivide(double a1, double b1, double a2, double b2, double a3, double b3, double a4,
                   double b4)
    {
        // The stack is reused between segments, which keeps its allocated memory.
        m_stack.clear();
        m_stack.push_back({a1, b1, a2, b2, a3, b3, a4, b4, 0});
        while (!m_stack.empty())
        {
            const ztSplineSegment s = m_stack.back();
            m_stack.pop_back();
            // The midpoint of the two inner control points is where the piece is split, and it
            // also serves as the point to measure flatness against.
            const double xm = (s.a2 + s.a3) / 2, ym = (s.b2 + s.b3) / 2;
            if ((std::fabs(s.a1 - xm) < 5 && std::fabs(s.b1 - ym) < 5 && std::fabs(xm - s.a4) < 5 &&
                 std::fabs(ym - s.b4) < 5) ||
                s.depth >= kMaxSplineDepth)
            {
                // Only start and middle are emitted. The end is the start of the next piece, and
                // adding it here would duplicate it; DoDrawSpline adds the very last one.
                AddPoint(s.a1, s.b1);
                AddPoint(xm, ym);
                continue;
            }
            // The far half goes on the stack first, so the near half is popped first and the
            // points come out in curve order. That leaves at most one waiting half per level.
            m_stack.push_back({xm, ym, (xm + s.a3) / 2, (ym + s.b3) / 2, (s.a3 + s.a4) / 2,
                               (s.b3 + s.b4) / 2, s.a4, s.b4, s.depth + 1});
            // With x values 0, 5, 15, 20 the midpoint is 10, too far from 0, so the near half
            // becomes 0, 2.5, 7.5, 10 and the far half 10, 12.5, 17.5, 20.
            m_stack.push_back({s.a1, s.b1, (s.a1 + s.a2) / 2, (s.b1 + s.b2) / 2, (s.a2 + xm) / 2,
                               (s.b2 + ym) / 2, xm, ym, s.depth + 1});
        }
    }

    std::vector<ztPoint> m_points;

private:
    std::vector<ztSplineSegment> m_stack;
};

} // namespace

void ztDCImpl::DoDrawSpline(const ztPointList* list)
{
    if (!IsOk() || !list || list->GetCount() == 0)
        return;
    const std::vector<ztPoint> points = PointsOf(list);
    // The code below reads points[1], so a lone point has to leave here.
    if (points.size() == 1)
    {
        // A single control point has no curve; it is drawn as that point.
        DoDrawPoint(points[0].x, points[0].y);
        CalcBoundingBox(points[0].x, points[0].y);
        return;
    }

    ztSplineFlattener out;
    double x1 = points[0].x, y1 = points[0].y;
    double x2 = points[1].x, y2 = points[1].y;
    out.AddPoint(x1, y1);
    // The curved part begins at the middle of the first two control points; the stretch before it
    // is a straight line. With just two points the loop is skipped and the result is that line.
    double cx1 = (x1 + x2) / 2, cy1 = (y1 + y2) / 2;
    double cx2 = (cx1 + x2) / 2, cy2 = (cy1 + y2) / 2;
    // Each further control point adds one curved segment, running from the middle of the previous
    // pair to the middle of the new pair. For (0,0), (100,0), (100,100) it goes from (50,0) to
    // (100,50), with inner points (75,0) and (100,25).
    for (size_t i = 2; i < points.size(); ++i)
    {
        const double x3 = points[i].x, y3 = points[i].y;
        const double cx4 = (x2 + x3) / 2, cy4 = (y2 + y3) / 2;
        const double cx3 = (x2 + cx4) / 2, cy3 = (y2 + cy4) / 2;
        out.Subdivide(cx1, cy1, cx2, cy2, cx3, cy3, cx4, cy4);
        // The end of this segment becomes the start of the next, so neighbouring pieces join
        // without a gap.
        cx1 = cx4;
        cy1 = cy4;
        x2 = x3;
        y2 = y3;
        cx2 = (cx1 + x2) / 2;
        cy2 = (cy1 + y2) / 2;
    }
    // Supplies the end that Subdivide left out, then runs straight to the last control point.
    out.AddPoint(cx1, cy1);
    out.AddPoint(x2, y2);

    // The list holds addresses inside out.m_points, so that vector must not grow or go away while
    // the list is in use.
    ztPointList drawn;
    for (ztPoint& p : out.m_points)
        drawn.Append(&p);
    m_owner->GetImpl()->DrawLines(&drawn, 0, 0);
}

void ztDC::DrawSpline(int x1, int y1, int x2, int y2, int x3, int y3)
{
    const ztPoint points[3] = {ztPoint(x1, y1), ztPoint(x2, y2), ztPoint(x3, y3)};
    DrawSpline(3, points);
}

void ztDC::DrawSpline(int n, const ztPoint points[])
{
    if (n <= 0 || !points)
        return;
    // The list takes pointers to non-const points, so it is built over a local copy that lives
    // until the drawing returns.
    std::vector<ztPoint> copy(points, points + n);
    ztPointList list;
    for (ztPoint& p : copy)
        list.Append(&p);
    m_pimpl->DoDrawSpline(&list);
}

// ---------------------------------------------------------------------------
// Gradients

void ztDCImpl::DoGradientFillLinear(const ztRect& rect, const ztColour& initialColour,
                                    const ztColour& destColour, ztDirection direction)
{
    const ztPen oldPen = m_pen;
    const ztBrush oldBrush = m_brush;

    const int r1 = initialColour.Red(), g1 = initialColour.Green(), b1 = initialColour.Blue();
    const int r2 = destColour.Red(), g2 = destColour.Green(), b2 = destColour.Blue();
    // Paints one band, with pos as the distance still to go. Colour follows the part already
    // covered: over a span of 100, red going from 0 to 200 is 50 at pos 75, and pos 0 gives the
    // destination colour.
    auto paint = [&](long long span, long long pos, int x, int y, int w, int h)
    {
        const long long f = span - pos;
        const ztColour colour((unsigned char)(r1 + (r2 - r1) * f / span),
                              (unsigned char)(g1 + (g2 - g1) * f / span),
                              (unsigned char)(b1 + (b2 - b1) * f / span));
        // Pen and brush share the colour, otherwise the rectangle's outline would show as a line
        // between bands.
        SetPen(ztPen(colour, 1));
        SetBrush(ztBrush(colour));
        DoDrawRectangle(x, y, w, h);
    };

    if (direction == ztEAST || direction == ztWEST)
    {
        const int w = rect.width;
        const int band = std::max(w / 256, 1);
        for (int x = w; x >= band && w > 0;)
        {
            x -= band;
            // x counts down from the width. For ztEAST that is mirrored, so the initial colour
            // starts at the left edge; for ztWEST it starts at the right.
            const int xs = direction == ztEAST ? rect.x + w - x - band : rect.x + x;
            paint(w, x, xs, rect.y, band, rect.height);
        }
    }
    else
    {
        const int h = rect.height;
        const int band = std::max(h / 255, 1);
        for (int y = h; y > 0 && h > 0;)
        {
            // Can drop below 0 on the last band: height 1000 has bands of 3 and ends at y = -2.
            // The colour fraction is then 1002 / 1000, but the excess stays under 1 / 255, so
            // integer division still yields the destination colour.
            y -= band;
            // The last band is cut at the rectangle's edge rather than
            // painting beyond it.
            int top = direction == ztNORTH ? y : h - y - band;
            int height = band;
            // For ztNORTH the excess is above the top edge: top -2 and height 3 become 0 and 1.
            // For the other directions it is below, where top 999 is cut to height 1.
            if (top < 0)
            {
                height += top;
                top = 0;
            }
            if (top + height > h)
                height = h - top;
            paint(h, y, rect.x, rect.y + top, rect.width, height);
        }
    }

    SetPen(oldPen);
    SetBrush(oldBrush);
}

void ztDCImpl::DoGradientFillConcentric(const ztRect& rect, const ztColour& initialColour,
                                        const ztColour& destColour, const ztPoint& circleCenter)
{
    const ztPen oldPen = m_pen;
    const double cx = rect.width / 2, cy = rect.height / 2;
    // Half the shorter side, so the full gradient circle fits the rectangle when centred.
    const double radius = std::min(cx, cy);
    for (int x = 0; x < rect.width; ++x)
    {
        for (int y = 0; y < rect.height; ++y)
        {
            // The centre is measured from the rectangle's own corner, not in context coordinates;
            // rect.x and rect.y are added only when the point is drawn.
            const double d = std::hypot(double(x - circleCenter.x), double(y - circleCenter.y));
            const double g = ztDCConcentricGradient(radius, d);
            const ztColour colour(
                ztDCConcentricChannel(initialColour.Red(), destColour.Red(), g),
                ztDCConcentricChannel(initialColour.Green(), destColour.Green(), g),
                ztDCConcentricChannel(initialColour.Blue(), destColour.Blue(), g));
            // A new pen for each pixel makes the cost grow with the area, so large rectangles are
            // slow.
            SetPen(ztPen(colour, 1));
            DoDrawPoint(rect.x + x, rect.y + y);
        }
    }
    SetPen(oldPen);
}

void ztDC::GradientFillConcentric(const ztRect& rect, const ztColour& initialColour,
                                  const ztColour& destColour)
{
    m_pimpl->DoGradientFillConcentric(rect, initialColour, destColour,
                                      ztPoint(rect.width / 2, rect.height / 2));
}

// ---------------------------------------------------------------------------
// Stretched blits: the generic form scales the user scale so that an
// ordinary blit lands stretched.

bool ztDCImpl::DoStretchBlit(int xdest, int ydest, int dstWidth, int dstHeight, ztDC* source,
                             int xsrc, int ysrc, int srcWidth, int srcHeight,
                             ztRasterOperationMode rop, bool useMask, int xsrcMask, int ysrcMask)
{
    if (dstWidth == 0 || dstHeight == 0 || srcWidth == 0 || srcHeight == 0)
        return false;
    const double ux = m_userScaleX, uy = m_userScaleY;
    // Source size over destination size, so enlarging gives a value below 1. The zero test above
    // protects both this division and the ones by scaleX and scaleY.
    const double scaleX = double(srcWidth) / dstWidth, scaleY = double(srcHeight) / dstHeight;
    // Stretching 50 source units to 100 gives scaleX 0.5 and doubles the user scale. Destination x
    // 30 is passed as 15 and width 100 as 50, which the doubled scale maps back to 30 and 100.
    SetUserScale(ux / scaleX, uy / scaleY);
    const bool ok =
        DoBlit(ztDCTrunc(xdest * scaleX), ztDCTrunc(ydest * scaleY), ztDCTrunc(dstWidth * scaleX),
               ztDCTrunc(dstHeight * scaleY), source, xsrc, ysrc, rop, useMask, xsrcMask, ysrcMask);
    // Must run whether or not the blit succeeded, or later drawing would stay stretched; hence the
    // result is kept in ok first.
    SetUserScale(ux, uy);
    return ok;
}

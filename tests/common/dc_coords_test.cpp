// The platform-free half of the device contexts: the coordinate model on a
// table of scales, origins and axis signs, the bounding box, and the
// operations the base builds on primitives (measured with a recording
// context whose text is 7 units per character and 13 high).
#include "zt/zt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{

// One recorded rectangle, used for both filled rectangles and blits. The brush colour is taken
// when the call arrives, so later SetBrush calls do not alter it; blits carry a default ztColour
// there.
struct DrawnRect
{
    int x, y, w, h;
    ztColour brush;
};

// A context that records what the generic algorithms ask of it.
class RecordingDCImpl : public ztDCImpl
{
public:
    explicit RecordingDCImpl(ztDC* owner) : ztDCImpl(owner) {}

    bool CanDrawBitmap() const override { return false; }
    bool CanGetTextExtent() const override { return true; }
    void DoGetSize(int* w, int* h) const override
    {
        *w = 640;
        *h = 480;
    }
    void DoGetSizeMM(int* w, int* h) const override
    {
        *w = 160;
        *h = 120;
    }
    int GetDepth() const override { return 24; }
    ztSize GetPPI() const override { return ztSize(96, 96); }
    // The setters just store into the base's members. The drawing methods below read m_pen and
    // m_brush back at the moment of a call, which is how a test sees a colour or width the base
    // has since restored.
    void SetFont(const ztFont& font) override { m_font = font; }
    void SetPen(const ztPen& pen) override { m_pen = pen; }
    void SetBrush(const ztBrush& brush) override { m_brush = brush; }
    void SetBackground(const ztBrush& brush) override { m_backgroundBrush = brush; }
    void SetBackgroundMode(int mode) override { m_backgroundMode = mode; }
    void SetPalette(const ztPalette& palette) override { m_palette = palette; }
    void SetLogicalFunction(ztRasterOperationMode f) override { m_logicalFunction = f; }
    int GetCharHeight() const override { return 13; }
    int GetCharWidth() const override { return 7; }
    // Width depends on the character count alone and the font is ignored, so expected values can
    // be worked out by hand: "abc" is 3 * 7 = 21 wide. Any output may be null. The counter goes up
    // once per call, however long the text is, which lets a test tell cached widths from measured
    // ones.
    void DoGetTextExtent(const ztString& text, int* x, int* y, int* descent, int* leading,
                         const ztFont*) const override
    {
        ++measured;
        if (x)
            *x = 7 * int(text.length());
        if (y)
            *y = 13;
        if (descent)
            *descent = 3;
        if (leading)
            *leading = 1;
    }
    void Clear() override {}
    void DoSetClippingRegion(int, int, int, int) override {}
    void DoSetDeviceClippingRegion(const ztRegion&) override {}
    bool DoFloodFill(int, int, const ztColour&, ztFloodFillStyle) override { return false; }
    bool DoGetPixel(int, int, ztColour*) const override { return false; }
    // The pen colour is stored beside the point at the same index, so both vectors must grow
    // together.
    void DoDrawPoint(int x, int y) override
    {
        points.push_back(ztPoint(x, y));
        pointColours.push_back(m_pen.GetColour());
    }
    // A line becomes a vector of four ints, x1, y1, x2, y2, so a test can compare it whole.
    void DoDrawLine(int x1, int y1, int x2, int y2) override
    {
        lines.push_back({x1, y1, x2, y2});
        linePenWidths.push_back(m_pen.GetWidth());
    }
    void DoDrawArc(int, int, int, int, int, int) override {}
    void DoDrawEllipticArc(int, int, int, int, double, double) override {}
    void DoDrawRectangle(int x, int y, int w, int h) override
    {
        rects.push_back({x, y, w, h, m_brush.GetColour()});
    }
    void DoDrawRoundedRectangle(int, int, int, int, double) override {}
    void DoDrawEllipse(int, int, int, int) override {}
    void DoCrossHair(int, int) override {}
    void DoDrawIcon(const ztIcon&, int, int) override {}
    void DoDrawBitmap(const ztBitmap&, int, int, bool) override {}
    void DoDrawText(const ztString& text, int x, int y) override
    {
        texts.push_back(text);
        textPositions.push_back(ztPoint(x, y));
    }
    void DoDrawRotatedText(const ztString&, int, int, double) override {}
    // The user scale is read during the call because StretchBlit changes it only for the length of
    // the blit. The source context and its coordinates are ignored, and the result is true for
    // whatever is passed.
    bool DoBlit(int xdest, int ydest, int w, int h, ztDC*, int, int, ztRasterOperationMode, bool,
                int, int) override
    {
        blits.push_back({xdest, ydest, w, h, ztColour()});
        GetUserScale(&blitScaleX, &blitScaleY);
        return true;
    }
    // The offset is added here, so recorded polylines are in their final logical position.
    void DoDrawLines(int n, const ztPoint pts[], int dx, int dy) override
    {
        polylines.emplace_back();
        for (int i = 0; i < n; ++i)
            polylines.back().push_back(ztPoint(pts[i].x + dx, pts[i].y + dy));
    }
    // Unlike the polylines, polygon points are stored as passed, without the offset. The pen's
    // transparency is noted now because the caller puts its own pen back afterwards.
    void DoDrawPolygon(int n, const ztPoint pts[], int, int, ztPolygonFillMode) override
    {
        polygons.emplace_back(pts, pts + n);
        polygonPenTransparent.push_back(m_pen.IsTransparent());
    }

    // Mutable because DoGetTextExtent is const and still has to count.
    mutable int measured = 0;
    std::vector<ztPoint> points;
    std::vector<ztColour> pointColours;
    std::vector<std::vector<int>> lines;
    std::vector<int> linePenWidths;
    std::vector<DrawnRect> rects;
    std::vector<ztString> texts;
    std::vector<ztPoint> textPositions;
    std::vector<DrawnRect> blits;
    double blitScaleX = 0, blitScaleY = 0;
    std::vector<std::vector<ztPoint>> polylines;
    std::vector<std::vector<ztPoint>> polygons;
    std::vector<bool> polygonPenTransparent;
};

// A context whose implementation is the recorder. The base starts with a null implementation
// because the recorder's constructor needs the owner's address, so it is made and installed in the
// constructor body.
class RecordingDC : public ztDC
{
public:
    RecordingDC() : ztDC(nullptr) { SetImpl(new RecordingDCImpl(this)); }
    // The static cast holds because the constructor installs a RecordingDCImpl; setting another
    // kind of implementation on this object would break it.
    RecordingDCImpl& Rec() { return *static_cast<RecordingDCImpl*>(GetImpl()); }
};

} // namespace

TEST(DCCoords, DefaultStateMapsOneToOne)
{
    RecordingDC dc;
    // Negative values are included because rounding must leave whole numbers alone on both sides
    // of zero.
    for (int x : {-100000, -1, 0, 1, 7, 123456})
    {
        EXPECT_EQ(dc.LogicalToDeviceX(x), x);
        EXPECT_EQ(dc.DeviceToLogicalY(x), x);
    }
    EXPECT_EQ(dc.GetMapMode(), ztMM_TEXT);
    double sx = 0, sy = 0;
    dc.GetUserScale(&sx, &sy);
    EXPECT_EQ(sx, 1.0);
    dc.GetLogicalScale(&sx, &sy);
    EXPECT_EQ(sy, 1.0);
    EXPECT_EQ(dc.GetLogicalFunction(), ztCOPY);
    EXPECT_EQ(dc.GetBackgroundMode(), ztTRANSPARENT);
    EXPECT_EQ(dc.GetTextForeground(), ztColour(0, 0, 0));
    EXPECT_EQ(dc.GetTextBackground(), ztColour(255, 255, 255));
}

// Device = round((logical - logical origin) * scale * sign) + device origin + local origin, and
// the way back inverts it. The stored logical origin already carries the axis sign. With x running
// right to left, origin 3 is stored as -3, so input 10 gives (10 + 3) * -1 + 50 = 37.
TEST(DCCoords, ConversionsFollowScaleOriginAndSign)
{
    struct Case
    {
        double userX, userY;
        int logOrgX, logOrgY, devOrgX, devOrgY, localX, localY;
        bool xLeftRight, yBottomUp;
        int in;
        // Expected results for the single input: to device, to logical, then the two relative
        // conversions of x. The last row shows that rounding comes before the origin is added: (6
        // - 8) * 0.25 = -0.5 becomes -1, plus 10 is 9, where rounding 9.5 would give 10.
        int toDevX, toDevY, toLogX, toLogY, relDevX, relLogX;
    } cases[] = {
        // scale 2: 3 -> 6; 5 / 2 = 2.5 rounds away from zero to 3
        {2, 2, 0, 0, 0, 0, 0, 0, true, false, 3, 6, 6, 2, 2, 6, 2},
        {2, 2, 0, 0, 0, 0, 0, 0, true, false, 5, 10, 10, 3, 3, 10, 3},
        {0.5, 0.5, 0, 0, 0, 0, 0, 0, true, false, -3, -2, -2, -6, -6, -2, -6},
        // origins
        {1, 1, 10, 20, 100, 200, 0, 0, true, false, 15, 105, 195, -75, -165, 15, 15},
        {1, 1, 0, 0, 100, 200, 5, 7, true, false, 0, 105, 207, -105, -207, 0, 0},
        // axis signs: the logical origin is stored multiplied by the sign
        {1, 1, 0, 10, 0, 0, 0, 0, true, true, 4, 4, -14, 4, -14, 4, 4},
        {1, 1, 3, 0, 50, 0, 0, 0, false, false, 10, 37, 10, 37, 10, 10, 10},
        // scale and origin together
        // -0.5 rounds to -1, -1.33 to -1
        {3, 0.25, 2, 8, 10, 10, 0, 0, true, false, 6, 22, 9, 1, -8, 18, 2},
    };
    for (const Case& c : cases)
    {
        RecordingDC dc;
        // The orientation is set before the logical origin, since SetLogicalOrigin multiplies by
        // the sign in force when it is called.
        dc.SetAxisOrientation(c.xLeftRight, c.yBottomUp);
        dc.SetUserScale(c.userX, c.userY);
        dc.SetLogicalOrigin(c.logOrgX, c.logOrgY);
        dc.SetDeviceOrigin(c.devOrgX, c.devOrgY);
        dc.SetDeviceLocalOrigin(c.localX, c.localY);
        SCOPED_TRACE(testing::Message() << "scale " << c.userX << "," << c.userY << " in " << c.in);
        EXPECT_EQ(dc.LogicalToDeviceX(c.in), c.toDevX);
        EXPECT_EQ(dc.LogicalToDeviceY(c.in), c.toDevY);
        EXPECT_EQ(dc.DeviceToLogicalX(c.in), c.toLogX);
        EXPECT_EQ(dc.DeviceToLogicalY(c.in), c.toLogY);
        // Relative conversions are for lengths: they apply the scale but neither origin nor axis
        // sign. In the row with reversed x, 10 stays 10.
        EXPECT_EQ(dc.LogicalToDeviceXRel(c.in), c.relDevX);
        EXPECT_EQ(dc.DeviceToLogicalXRel(c.in), c.relLogX);
    }
}

// With y running bottom up the sign is -1, so the getter returns -10 for the 10 that was set.
// Passing the result of the getter back to the setter would therefore flip it again.
TEST(DCCoords, LogicalOriginIsStoredWithTheSignInForce)
{
    RecordingDC dc;
    dc.SetAxisOrientation(true, true);
    dc.SetLogicalOrigin(0, 10);
    EXPECT_EQ(dc.GetLogicalOrigin(), ztPoint(0, -10));
    long x = 1, y = 1;
    dc.GetLogicalOrigin(&x, &y);
    EXPECT_EQ(y, -10);
    dc.GetLogicalOrigin(nullptr, &y); // a null output is skipped
}

// SetMapMode works through the logical scale. The factor is the size of one logical unit in
// millimetres, times the display's pixels per millimetre: at 4 pixels per millimetre,
// ztMM_LOMETRIC would give 0.4. The expected value comes from the display, not from the recorder's
// 640 by 160 mm.
TEST(DCCoords, MapModesScaleByPixelsPerMillimetre)
{
    const ztSize pixels = ztGetDisplaySize(), mm = ztGetDisplaySizeMM();
    // A display that reports no physical width would make the division below meaningless, so the
    // test stops here.
    ASSERT_GT(mm.x, 0);
    const double perMM = double(pixels.x) / mm.x;
    struct Case
    {
        ztMappingMode mode;
        // Zero marks the mode without a physical unit, whose scale is 1. A twip is 1/1440 inch and
        // a point 1/72 inch, with 25.4 mm to the inch.
        double factor;
    } cases[] = {
        {ztMM_METRIC, 1.0},       {ztMM_LOMETRIC, 0.1}, {ztMM_TWIPS, 25.4 / 1440},
        {ztMM_POINTS, 25.4 / 72}, {ztMM_TEXT, 0},
    };
    for (const Case& c : cases)
    {
        RecordingDC dc;
        dc.SetMapMode(c.mode);
        double sx = 0, sy = 0;
        dc.GetLogicalScale(&sx, &sy);
        EXPECT_NEAR(sx, c.factor ? perMM * c.factor : 1.0, 1e-9) << c.mode;
        EXPECT_EQ(dc.GetMapMode(), c.mode);
    }
}

// A scale has to be finite and above zero. One bad factor rejects the pair: SetUserScale(bad, 1)
// must not set y to 1, so both stay at 2.
TEST(DCCoords, UnusableScalesAreIgnored)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (double bad : {0.0, -1.0, inf, -inf, nan})
    {
        RecordingDC dc;
        dc.SetUserScale(2, 2);
        dc.SetUserScale(bad, 1);
        dc.SetUserScale(1, bad);
        dc.SetLogicalScale(bad, bad);
        double sx = 0, sy = 0;
        dc.GetUserScale(&sx, &sy);
        EXPECT_EQ(sx, 2.0) << bad;
        EXPECT_EQ(sy, 2.0) << bad;
        // GetUserScale would not reveal a change made by SetLogicalScale, but a conversion does: 9
        // / 2 = 4.5 rounds to 5 only if the logical scale is still 1.
        EXPECT_EQ(dc.DeviceToLogicalX(9), 5) << bad;
    }
}

// Results outside the range of int are clamped to its ends. Here 2^30 * 1e6 is about 1e15, far
// more than int can hold, and casting such a double directly would be undefined behaviour.
TEST(DCCoords, FarCoordinatesSaturateInsteadOfWrapping)
{
    RecordingDC dc;
    dc.SetUserScale(1e6, 1e6);
    EXPECT_EQ(dc.LogicalToDeviceX(1 << 30), std::numeric_limits<int>::max());
    EXPECT_EQ(dc.LogicalToDeviceXRel(-(1 << 30)), std::numeric_limits<int>::min());
    RecordingDC dc2;
    dc2.SetDeviceOrigin(std::numeric_limits<int>::max(), 0);
    // The scaled value 10 fits; it is adding the device origin that goes past the maximum, so the
    // sum needs clamping too.
    EXPECT_EQ(dc2.LogicalToDeviceX(10), std::numeric_limits<int>::max());
    dc2.SetLogicalOrigin(std::numeric_limits<int>::min(), 0);
    // The lowest int minus the highest, plus the lowest again, is about -6.4e9, so the inverse
    // conversion has to clamp as well.
    EXPECT_EQ(dc2.DeviceToLogicalX(std::numeric_limits<int>::min()),
              std::numeric_limits<int>::min());
}

// The first point sets all four limits and later ones only widen them. Points (5,7), (-2,20) and
// (3,1) give x from -2 to 5 and y from 1 to 20.
TEST(DCBoundingBox, GrowsFromTheFirstPointAndResets)
{
    RecordingDC dc;
    dc.CalcBoundingBox(5, 7);
    EXPECT_EQ(dc.MinX(), 5);
    EXPECT_EQ(dc.MaxY(), 7);
    dc.CalcBoundingBox(-2, 20);
    dc.CalcBoundingBox(3, 1);
    EXPECT_EQ(dc.MinX(), -2);
    EXPECT_EQ(dc.MaxX(), 5);
    EXPECT_EQ(dc.MinY(), 1);
    EXPECT_EQ(dc.MaxY(), 20);
    dc.ResetBoundingBox();
    // An empty box reports 0 for its limits, the same as a box that holds just the origin.
    EXPECT_EQ(dc.MinX(), 0);
    EXPECT_EQ(dc.MaxY(), 0);
    // Both coordinates are positive on purpose: if the zeros reported after the reset took part in
    // the minimum, MinX would be 0 here.
    dc.CalcBoundingBox(100, 100);
    EXPECT_EQ(dc.MinX(), 100); // the first point after a reset starts anew
}

// Text is split at newlines, the width is that of the widest line and the heights add up. An empty
// line adds the height of the line before it, or the normal 13 when there is none, so "a\n\nb" is
// 3 * 13 = 39 high. The line height stays 0 when no line has text, even though the total is 13 or
// 26.
TEST(DCText, MultiLineExtentCountsEmptyLinesAsThePreviousLine)
{
    RecordingDC dc;
    struct Case
    {
        const wchar_t* text;
        int width, height, heightLine;
    } cases[] = {
        {L"a\n\nb", 7, 39, 13}, {L"", 0, 13, 0},       {L"abc\nde", 21, 26, 13},
        {L"\n", 0, 26, 0},      {L"xy\n", 14, 26, 13},
    };
    for (const Case& c : cases)
    {
        // Starting at -1, which no case expects, shows that the call wrote each output even where
        // the answer is 0.
        int w = -1, h = -1, hl = -1;
        dc.GetMultiLineTextExtent(c.text, &w, &h, &hl);
        EXPECT_EQ(w, c.width) << std::wstring(c.text);
        EXPECT_EQ(h, c.height) << std::wstring(c.text);
        EXPECT_EQ(hl, c.heightLine) << std::wstring(c.text);
    }
}

// Ascent is the height less the descent, 13 - 3 = 10. The leading of 1 reported by the recorder
// comes out as external leading, while internal leading is 0.
TEST(DCText, FontMetricsComeFromTheExtentOfX)
{
    RecordingDC dc;
    int h, a, d, il, el, aw;
    dc.GetFontMetrics(&h, &a, &d, &il, &el, &aw);
    EXPECT_EQ(h, 13);
    EXPECT_EQ(a, 10);
    EXPECT_EQ(d, 3);
    EXPECT_EQ(il, 0);
    EXPECT_EQ(el, 1);
    EXPECT_EQ(aw, 7);
    // Callers may leave out any output, even all six at once.
    dc.GetFontMetrics(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
}

// Entry i is the width of the text up to and including character i, so the array has one entry per
// character and the last is the full width.
TEST(DCText, PartialExtentsAreRunningSumsMeasuredOncePerCharacter)
{
    RecordingDC dc;
    ztArrayInt widths;
    // Empty text is a success with an empty array, not a failure.
    EXPECT_TRUE(dc.GetPartialTextExtents(L"", widths));
    EXPECT_EQ(widths.GetCount(), 0u);

    // The wide character has to come last in the literal: a hex escape takes in every hex digit
    // after it, so a following "a" or "b" would become part of it.
    ASSERT_TRUE(dc.GetPartialTextExtents(L"abab\x4e00", widths));
    ASSERT_EQ(widths.GetCount(), 5u);
    const int expected[] = {7, 14, 21, 28, 35};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(widths[i], expected[i]);

    // 'a' and 'b' are cached; the character above 255 is measured again.
    const int before = dc.Rec().measured;
    ASSERT_TRUE(dc.GetPartialTextExtents(L"ba\x4e00", widths));
    // Three characters cost one measurement, that of the wide one.
    EXPECT_EQ(dc.Rec().measured - before, 1);

    // Another scale empties the cache.
    dc.SetUserScale(2, 2);
    // The count is taken after the scale change, so the two calls expected below are for "a" and
    // "b", which were cached under the old scale.
    const int again = dc.Rec().measured;
    ASSERT_TRUE(dc.GetPartialTextExtents(L"ab", widths));
    EXPECT_EQ(dc.Rec().measured - again, 2);
}

// DrawLabel measures the whole text, places the block in the rectangle, then draws line by line,
// 13 units apart. The accelerator index counts characters of the full text including the newline:
// in "abc\nde" index 4 is "d".
TEST(DCLabel, AlignsLinesAndUnderlinesTheMnemonic)
{
    RecordingDC dc;
    ztRect bounding;
    // Accelerator on the first character of the second line.
    dc.DrawLabel(L"abc\nde", ztNullBitmap, ztRect(10, 20, 100, 50), ztALIGN_RIGHT, 4, &bounding);
    RecordingDCImpl& r = dc.Rec();
    ASSERT_EQ(r.texts.size(), 2u);
    // width 21: x = 10 + 100 - 1 - 21 = 88; the shorter line is pushed right.
    EXPECT_EQ(r.textPositions[0], ztPoint(88, 20));
    // The second line is 14 wide in a block of 21, so it starts 7 further right than the first, at
    // 88 + 7 = 95.
    EXPECT_EQ(r.textPositions[1], ztPoint(95, 33));
    ASSERT_EQ(r.lines.size(), 1u);
    // Under 'd' (95 to 102), two pixels above the bottom of its line (46).
    EXPECT_EQ(r.lines[0], (std::vector<int>{95, 44, 102, 44}));
    EXPECT_EQ(r.linePenWidths[0], 0);
    // The rectangle returned is that of the text, 21 by 26, not the larger one passed in.
    EXPECT_EQ(bounding, ztRect(88, 20, 21, 26));
    // The recorder never touches the bounding box, so these limits come from DrawLabel itself: 46
    // is 20 + 26.
    EXPECT_EQ(dc.MinX(), 88);
    EXPECT_EQ(dc.MaxY(), 46);
}

TEST(DCLabel, CentresBothWays)
{
    RecordingDC dc;
    dc.DrawLabel(L"ab", ztRect(0, 0, 30, 21), ztALIGN_CENTRE);
    // (0 + 30 - 14) / 2 = 8, (0 + 21 - 13) / 2 = 4
    ASSERT_EQ(dc.Rec().textPositions.size(), 1u);
    EXPECT_EQ(dc.Rec().textPositions[0], ztPoint(8, 4));
    // Without an accelerator index there is no underline, hence no line.
    EXPECT_TRUE(dc.Rec().lines.empty());
}

// The strokes meet on the bottom edge, two fifths of the way across: 10 + 8 = 18 and 20 + 14 = 34.
// The first comes from half the height on the left, the second runs to the top right corner. The
// pen gets thicker as the mark grows.
TEST(DCDraw, CheckMarkIsTwoStrokesOfTheTextColour)
{
    RecordingDC dc;
    dc.SetTextForeground(ztColour(1, 2, 3));
    dc.DrawCheckMark(10, 20, 20, 14);
    const auto& r = dc.Rec();
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(r.lines[0], (std::vector<int>{10, 27, 18, 34}));
    EXPECT_EQ(r.lines[1], (std::vector<int>{18, 34, 30, 20}));
    EXPECT_EQ(r.linePenWidths[0], 5); // (20 + 14 + 1) / 7
    // The right edge, 10 + 20, is in the bounding box although the recorder does not add it.
    EXPECT_EQ(dc.MaxX(), 30);
}

// The fill passes the polygons as one point list that goes back through their starting points: 3 +
// 3 + 4 points plus 2 returns make 12. The edges joining the polygons are not sides of them, so
// the fill uses a transparent pen and the outlines follow separately.
TEST(DCDraw, PolyPolygonFillsOneChainAndOutlinesEach)
{
    RecordingDC dc;
    // A visible pen is set first, so that its absence during the fill and its return afterwards
    // can both be observed.
    dc.SetPen(ztPen(ztColour(0, 0, 0)));
    const ztPoint pts[] = {{0, 0},   {10, 0}, {10, 10}, {20, 0},  {30, 0},
                           {30, 10}, {40, 0}, {50, 0},  {50, 10}, {50, 20}};
    const int counts[] = {3, 3, 4};
    dc.DrawPolyPolygon(3, counts, pts, 1, 2);
    const auto& r = dc.Rec();
    ASSERT_EQ(r.polygons.size(), 1u);
    ASSERT_EQ(r.polygons[0].size(), 12u);         // total + n - 1
    // The chain is recorded without the offset, so this is (20,0), while the outline below, with
    // (1,2) added, starts at (21,2).
    EXPECT_EQ(r.polygons[0][10], ztPoint(20, 0)); // first of polygon 1
    EXPECT_EQ(r.polygons[0][11], ztPoint(0, 0));  // then of polygon 0
    EXPECT_TRUE(r.polygonPenTransparent[0]);
    ASSERT_EQ(r.polylines.size(), 3u);
    // An outline has just the points given; no closing point is appended.
    EXPECT_EQ(r.polylines[2].size(), 4u);
    EXPECT_EQ(r.polylines[1][0], ztPoint(21, 2));
    EXPECT_FALSE(dc.GetPen().IsTransparent()); // the pen is back
}

// The curve is flattened into a single polyline. Its ends must be exactly the first and last
// control points, so that a spline joins up with whatever is drawn next to it.
TEST(DCDraw, SplineStartsAndEndsOnItsEndPoints)
{
    RecordingDC dc;
    const ztPoint pts[] = {{0, 0}, {100, 0}, {100, 100}, {200, 100}};
    dc.DrawSpline(4, pts);
    const auto& r = dc.Rec();
    ASSERT_EQ(r.polylines.size(), 1u);
    const auto& line = r.polylines[0];
    // More points than the four controls means the curve was really subdivided.
    ASSERT_GT(line.size(), 4u);
    EXPECT_EQ(line.front(), ztPoint(0, 0));
    EXPECT_EQ(line.back(), ztPoint(200, 100));
    // Flattened: no two successive points more than a subdivision apart.
    for (size_t i = 1; i < line.size(); ++i)
    {
        EXPECT_LE(std::abs(line[i].x - line[i - 1].x), 60);
        EXPECT_LE(std::abs(line[i].y - line[i - 1].y), 60);
    }
}

TEST(DCDraw, SplineGuardsOnePointAndFarPoints)
{
    RecordingDC dc;
    const ztPoint one[] = {{5, 6}};
    // One point makes no curve, so it is drawn as a point and no polyline is produced.
    dc.DrawSpline(1, one);
    ASSERT_EQ(dc.Rec().points.size(), 1u);
    EXPECT_EQ(dc.Rec().points[0], ztPoint(5, 6));
    EXPECT_TRUE(dc.Rec().polylines.empty());

    // Control points far apart need many pending halvings.
    const ztPoint far[] = {{-1000000000, 0}, {1000000000, 1000000000}, {0, -1000000000}};
    dc.DrawSpline(3, far);
    ASSERT_EQ(dc.Rec().polylines.size(), 1u);
    // Even at this distance the end point must be exact, with no rounding left over from the
    // halvings.
    EXPECT_EQ(dc.Rec().polylines[0].back(), ztPoint(0, -1000000000));
}

// There are 256 bands of whole width, 513 / 256 = 2, so band 255 starts at 510 and covers 510 and
// 511. Colours move in 256ths of the difference: the last band is 255 * 255 / 256, truncated to
// 254, just short of the destination colour.
TEST(DCGradient, HorizontalBandsLeaveTheRemainderUnpainted)
{
    RecordingDC dc;
    dc.GradientFillLinear(ztRect(0, 0, 513, 10), ztColour(0, 0, 0), ztColour(255, 255, 255),
                          ztEAST);
    const auto& r = dc.Rec().rects;
    ASSERT_EQ(r.size(), 256u);
    EXPECT_EQ(r.front().x, 0);
    EXPECT_EQ(r.front().w, 2);
    EXPECT_EQ(r.back().x, 510); // the rightmost column 512 stays unpainted
    EXPECT_EQ(r.back().brush, ztColour(254, 254, 254));
    EXPECT_EQ(r.front().brush, ztColour(0, 0, 0));
}

TEST(DCGradient, WestRunsFromTheRight)
{
    RecordingDC dc;
    dc.GradientFillLinear(ztRect(10, 0, 256, 4), ztColour(200, 0, 0), ztColour(0, 0, 100), ztWEST);
    const auto& r = dc.Rec().rects;
    ASSERT_EQ(r.size(), 256u);
    // For west the first band drawn is the rightmost one, so the initial colour lies at x = 265
    // and the bands move left to x = 10.
    EXPECT_EQ(r.front().x, 10 + 255);
    EXPECT_EQ(r.front().brush, ztColour(200, 0, 0)); // -200 / 256 truncates to 0
    EXPECT_EQ(r.back().x, 10);
}

// Vertical bands go on until the height is used up. For 701 the band is 701 / 256 = 2 high, which
// takes 350 full bands and one of height 1, 351 together.
TEST(DCGradient, VerticalBandsStayInsideTheRectangle)
{
    struct Case
    {
        int height;
        ztDirection dir;
        size_t bands;
    } cases[] = {
        {256, ztSOUTH, 256},
        {256, ztNORTH, 256},
        {701, ztSOUTH, 351},
        {701, ztNORTH, 351},
    };
    for (const Case& c : cases)
    {
        RecordingDC dc;
        dc.GradientFillLinear(ztRect(0, 5, 8, c.height), ztColour(0, 0, 0), ztColour(0, 0, 255),
                              c.dir);
        const auto& r = dc.Rec().rects;
        ASSERT_EQ(r.size(), c.bands) << c.height;
        for (const DrawnRect& band : r)
        {
            // This bound matters for north, which fills upwards: an uncut last band of 2 would
            // start at 4, one row above the rectangle.
            EXPECT_GE(band.y, 5);
            // This one matters for south, where an uncut last band would end one row below.
            EXPECT_LE(band.y + band.h, 5 + c.height) << c.height << " " << c.dir;
            EXPECT_GT(band.h, 0);
        }
    }
}

// Every pixel is drawn as a point in its own pen colour, 10 * 10 = 100 of them. The centre is (3 +
// 5, 4 + 5) = (8,9) and the radius 5. The corner (3,4) is about 7.07 away, beyond the radius, so
// it has the pure destination colour.
TEST(DCGradient, ConcentricHasTheInitialColourAtItsCentre)
{
    RecordingDC dc;
    dc.GradientFillConcentric(ztRect(3, 4, 10, 10), ztColour(255, 0, 0), ztColour(0, 0, 255));
    const auto& r = dc.Rec();
    ASSERT_EQ(r.points.size(), 100u);
    for (size_t i = 0; i < r.points.size(); ++i)
    {
        if (r.points[i] == ztPoint(8, 9))
        {
            EXPECT_EQ(r.pointColours[i], ztColour(255, 0, 0));
        }
        if (r.points[i] == ztPoint(3, 4))
        {
            EXPECT_EQ(r.pointColours[i], ztColour(0, 0, 255));
        }
    }

    // Radius 0: everything takes the destination colour, nothing divides
    // by zero.
    RecordingDC thin;
    // Half of width 1 is 0 in integer arithmetic, which gives the zero radius.
    thin.GradientFillConcentric(ztRect(0, 0, 1, 5), ztColour(255, 0, 0), ztColour(0, 0, 255));
    for (const ztColour& c : thin.Rec().pointColours)
        EXPECT_EQ(c, ztColour(0, 0, 255));
}

// Stretching is done by changing the user scale to 50 / 100 = 0.5 for one ordinary blit. The
// destination is divided by the same factor, so (10,20) becomes (20,40) and width 50 becomes 100,
// which lands on the same device pixels.
TEST(DCBlit, StretchedBlitScalesTheUserScale)
{
    RecordingDC dc, src;
    EXPECT_TRUE(dc.StretchBlit(10, 20, 50, 50, &src, 0, 0, 100, 100));
    ASSERT_EQ(dc.Rec().blits.size(), 1u);
    const DrawnRect& b = dc.Rec().blits[0];
    EXPECT_EQ(b.x, 20);
    EXPECT_EQ(b.y, 40);
    EXPECT_EQ(b.w, 100);
    EXPECT_EQ(dc.Rec().blitScaleX, 0.5);
    double sx = 0, sy = 0;
    dc.GetUserScale(&sx, &sy);
    EXPECT_EQ(sx, 1.0); // restored
    // A destination of zero width is refused with false, as it would lead to a scale of 0.
    EXPECT_FALSE(dc.StretchBlit(0, 0, 0, 10, &src, 0, 0, 10, 10));
}

TEST(DCFactory, SetReplacesTheInstalledFactory)
{
    ztDCFactory* native = ztDCFactory::Get();
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(ztDCFactory::Get(), native);
    // Setting null does not leave the library without a factory: the next Get makes one.
    ztDCFactory::Set(nullptr);
    ztDCFactory* again = ztDCFactory::Get(); // made anew on first use
    ASSERT_NE(again, nullptr);
    // A working memory context shows that the new factory can be used, not merely that it is
    // there.
    ztMemoryDC dc;
    EXPECT_TRUE(dc.IsOk());
}

// A compatible memory context needs a native handle from the other context. The recorder has none,
// so the result must report itself as unusable instead of failing later.
TEST(DCFactory, MemoryDCCompatibleWithAnotherPlatformsContextIsNotOk)
{
    RecordingDC other;
    EXPECT_EQ(other.GetHandle(), nullptr);
    ztMemoryDC dc(&other);
    EXPECT_FALSE(dc.IsOk());
    // Null stands for the screen. The cast gives it the type ztDC*, which selects the constructor
    // taking another context.
    ztMemoryDC screen(static_cast<ztDC*>(nullptr));
    EXPECT_TRUE(screen.IsOk());
}

TEST(DCAttributes, CopyAttributesTakesFontColoursAndBackground)
{
    RecordingDC from, to;
    const ztFont font(12, ztFONTFAMILY_SWISS, ztFONTSTYLE_ITALIC, ztFONTWEIGHT_BOLD);
    from.SetFont(font);
    from.SetTextForeground(ztColour(1, 2, 3));
    from.SetTextBackground(ztColour(4, 5, 6));
    from.SetBackground(ztBrush(ztColour(7, 8, 9)));
    // The pen is set on the source so that the last check means something: the target has never
    // had a pen and must still be without one.
    from.SetPen(ztPen(ztColour(10, 11, 12)));
    to.CopyAttributes(from);
    EXPECT_TRUE(to.GetFont().IsSameAs(font));
    EXPECT_EQ(to.GetTextForeground(), ztColour(1, 2, 3));
    EXPECT_EQ(to.GetTextBackground(), ztColour(4, 5, 6));
    EXPECT_EQ(to.GetBackground().GetColour(), ztColour(7, 8, 9));
    EXPECT_FALSE(to.GetPen().IsOk()); // pens are not attributes that travel
}

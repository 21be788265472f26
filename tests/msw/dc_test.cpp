// The GDI device contexts: drawing into memory bitmaps and reading the
// pixels back, with exact expectations where GDI's pixel conventions are
// the contract, and text measured against what the running system reports.
#include "zt/zt.h"
#include "zt/msw/dc.h"
#include "zt/msw/gdiobject.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

// These are COLORREF values, with red in the lowest byte, the form in which Pixels() returns what
// it read.
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kRed = RGB(255, 0, 0);

// A white 24-bit bitmap in a memory DC; Pixels() reads it back through
// GetDIBits with the bitmap briefly out of the DC.
class Canvas
{
public:
    // Members are built in the order of their declaration, so the bitmap exists before the DC
    // selects it and outlives the DC at the end. Clearing to white gives the ink checks a known
    // background instead of whatever a new bitmap holds.
    Canvas(int w, int h) : m_w(w), m_h(h), m_bitmap(w, h, 24), m_dc(m_bitmap)
    {
        m_dc.SetBackground(*ztWHITE_BRUSH);
        m_dc.Clear();
    }

    ztMemoryDC& dc() { return m_dc; }
    // The raw handle lets a test ask GDI what is really selected or set, independently of what the
    // wrapper remembers.
    HDC hdc() { return static_cast<HDC>(m_dc.GetHandle()); }
    int w() const { return m_w; }
    int h() const { return m_h; }

    std::vector<COLORREF> Pixels()
    {
        // GetDIBits requires that the bitmap is not selected into a DC, and selecting an invalid
        // bitmap releases it.
        ztBitmap none;
        m_dc.SelectObject(none);
        // Rows of 32-bit pixels need no padding, so width times height entries hold the picture
        // exactly.
        std::vector<DWORD> bits(size_t(m_w) * size_t(m_h));
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = m_w;
        // A negative height asks for rows from the top down, so that index y * width + x matches
        // the drawing coordinates.
        info.bmiHeader.biHeight = -m_h;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        HDC screen = GetDC(nullptr);
        GetDIBits(screen, ztGetHBITMAP(m_bitmap), 0, UINT(m_h), bits.data(), &info, DIB_RGB_COLORS);
        ReleaseDC(nullptr, screen);
        // The bitmap goes back in, so a test can read pixels and then draw on.
        m_dc.SelectObject(m_bitmap);
        std::vector<COLORREF> out(bits.size());
        // The pixels arrive as 0xRRGGBB while a COLORREF is 0xBBGGRR, so red and blue change
        // places. Red arrives as 0xFF0000 and leaves as 0x0000FF; the unused top byte is dropped.
        for (size_t i = 0; i < bits.size(); ++i)
            out[i] = RGB((bits[i] >> 16) & 0xff, (bits[i] >> 8) & 0xff, bits[i] & 0xff);
        return out;
    }
    // One call reads the whole bitmap, which is fine for these small canvases; loops over many
    // pixels do better with a single Pixels() call.
    COLORREF At(int x, int y) { return Pixels()[size_t(y) * size_t(m_w) + size_t(x)]; }

    // The smallest rectangle holding every pixel that is not white.
    ztRect Inked()
    {
        const std::vector<COLORREF> px = Pixels();
        // The limits start outside the bitmap on the far side, so the first inked pixel sets all
        // four. If x2 is still -1 at the end, there was no ink.
        int x1 = m_w, y1 = m_h, x2 = -1, y2 = -1;
        for (int y = 0; y < m_h; ++y)
            for (int x = 0; x < m_w; ++x)
                if (px[size_t(y) * size_t(m_w) + size_t(x)] != kWhite)
                {
                    x1 = std::min(x1, x);
                    y1 = std::min(y1, y);
                    x2 = std::max(x2, x);
                    y2 = std::max(y2, y);
                }
        // Both limits are inclusive, hence the + 1: ink in columns 2 to 6 gives a width of 5. A
        // blank canvas gives the empty rectangle.
        return x2 < 0 ? ztRect() : ztRect(x1, y1, x2 - x1 + 1, y2 - y1 + 1);
    }
    // The mask drops the colours, so two drawings can be compared by which pixels they cover.
    std::vector<bool> InkMask()
    {
        const std::vector<COLORREF> px = Pixels();
        std::vector<bool> mask(px.size());
        for (size_t i = 0; i < px.size(); ++i)
            mask[i] = px[i] != kWhite;
        return mask;
    }

private:
    int m_w, m_h;
    ztBitmap m_bitmap;
    ztMemoryDC m_dc;
};

// A 32-bit bitmap filled with one premultiplied BGRA value.
ztBitmap AlphaBitmap(int w, int h, DWORD bgra)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    // The section gives direct access to its pixels through bits. That memory belongs to the
    // bitmap handle and lives as long as it does.
    HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    std::fill_n(static_cast<DWORD*>(bits), size_t(w) * size_t(h), bgra);
    ztBitmap bitmap;
    ztSetHBITMAP(bitmap, dib);
    // The fourth byte of a 32-bit pixel is otherwise just padding; this marks it as alpha, so that
    // drawing blends.
    bitmap.UseAlpha();
    return bitmap;
}

// Switches the run-time fallbacks for one test.
class FallbackScope
{
public:
    // The switches are global, so they also act on DCs that the test creates later.
    FallbackScope(bool noMaskBlt, bool noAlphaBlend, bool noGradientFill)
    {
        ztMSWSetNoMaskBlt(noMaskBlt);
        ztMSWSetNoAlphaBlend(noAlphaBlend);
        ztMSWSetNoGradientFill(noGradientFill);
    }
    // The destructor also runs when an assertion leaves the test early, so no fallback leaks into
    // the next one. It turns the switches off rather than restoring earlier values, so these
    // scopes are not meant to be nested.
    ~FallbackScope()
    {
        ztMSWSetNoMaskBlt(false);
        ztMSWSetNoAlphaBlend(false);
        ztMSWSetNoGradientFill(false);
    }
};

// The shift picks the channel of a COLORREF: 0 for red, 8 for green, 16 for blue.
int Channel(COLORREF c, int shift)
{
    return int((c >> shift) & 0xff);
}

} // namespace

TEST(MSWDC, MemoryDCStartsUsableWithStockObjects)
{
    ztBitmap bitmap(4, 4, 24);
    ztMemoryDC dc(bitmap);
    ASSERT_TRUE(dc.IsOk());
    ASSERT_NE(dc.GetHandle(), nullptr);
    EXPECT_EQ(dc.GetSize(), ztSize(4, 4));
    EXPECT_EQ(dc.GetPen().GetColour(), ztColour(0, 0, 0));
    EXPECT_EQ(dc.GetBrush().GetColour(), ztColour(255, 255, 255));
    EXPECT_EQ(bitmap.GetSelectedInto(), &dc);
    // A new GDI context starts with an opaque background mode, so this shows that the wrapper has
    // changed it.
    EXPECT_EQ(GetBkMode(static_cast<HDC>(dc.GetHandle())), TRANSPARENT);

    // A memory DC without a bitmap is usable for measuring, but it has no area and no picture to
    // return.
    ztMemoryDC empty;
    EXPECT_TRUE(empty.IsOk());
    EXPECT_EQ(empty.GetSize(), ztSize(0, 0));
    EXPECT_FALSE(empty.GetAsBitmap().IsOk());

    // The picture of the context is a copy, not the selected bitmap.
    const ztBitmap picture = dc.GetAsBitmap();
    ASSERT_TRUE(picture.IsOk());
    EXPECT_FALSE(picture.IsSameAs(bitmap));
    EXPECT_EQ(picture.GetSize(), ztSize(4, 4));
    EXPECT_EQ(dc.GetHDC(), static_cast<ztHDC>(dc.GetHandle()));
}

TEST(MSWDC, SelectingABitmapUnsharesItAndReleasingUnmarksIt)
{
    ztBitmap original(4, 4, 24);
    // The two objects share one picture until copy is selected. Drawing would then change original
    // as well, so selecting has to give copy a picture of its own.
    ztBitmap copy = original;
    {
        ztMemoryDC dc;
        dc.SelectObject(copy);
        EXPECT_FALSE(copy.IsSameAs(original));
        EXPECT_EQ(copy.GetSelectedInto(), &dc);
        EXPECT_EQ(original.GetSelectedInto(), nullptr);
    }
    // The inner block has destroyed the DC, which must clear the mark; otherwise the bitmap would
    // point to a context that is gone.
    EXPECT_EQ(copy.GetSelectedInto(), nullptr);
}

TEST(MSWDC, InvalidPenRestoresTheOriginalPen)
{
    ztMemoryDC dc;
    HDC hdc = static_cast<HDC>(dc.GetHandle());
    ASSERT_NE(hdc, nullptr);
    // The memory DC selected the stock black pen over the DC's own one.
    const HGDIOBJ first = GetStockObject(BLACK_PEN);
    dc.SetPen(ztPen(ztColour(1, 2, 3), 3));
    EXPECT_NE(GetCurrentObject(hdc, OBJ_PEN), first);
    // Setting an invalid pen takes the old one out of the context. GDI cannot properly delete a
    // pen that is still selected, so something else has to be put in its place.
    dc.SetPen(ztNullPen);
    EXPECT_EQ(GetCurrentObject(hdc, OBJ_PEN), first);
    EXPECT_FALSE(dc.GetPen().IsOk());
}

TEST(MSWDC, ContextCompatibleWithAnotherPlatformsIsNotOk)
{
    ztPrinterDC printer; // no print factory: no device
    EXPECT_FALSE(printer.IsOk());
    // The printer context has no device, and yet the memory DC made to match it has to come out
    // usable.
    ztMemoryDC dc(&printer);
    EXPECT_TRUE(dc.IsOk()) << "a printer DC of this platform is still a Win32 DC";
}

TEST(MSWDC, LineLeavesOutItsEndPoint)
{
    Canvas c(12, 8);
    c.dc().SetPen(ztPen(ztColour(0, 0, 0)));
    // Columns 2 to 7 are drawn and the end point at 8 is not, as GDI does it.
    c.dc().DrawLine(2, 5, 8, 5);
    for (int x = 2; x < 8; ++x)
        EXPECT_EQ(c.At(x, 5), kBlack) << x;
    EXPECT_EQ(c.At(8, 5), kWhite);
    EXPECT_EQ(c.At(1, 5), kWhite);
    EXPECT_EQ(c.dc().MinX(), 2);
    // The bounding box still counts the end point as given, so it reaches 8 although that pixel is
    // blank.
    EXPECT_EQ(c.dc().MaxX(), 8);
}

TEST(MSWDC, PointTakesThePenColour)
{
    Canvas c(4, 4);
    c.dc().SetPen(ztPen(ztColour(10, 200, 30)));
    c.dc().DrawPoint(1, 2);
    EXPECT_EQ(c.At(1, 2), RGB(10, 200, 30));
    EXPECT_EQ(c.At(2, 2), kWhite);
}

TEST(MSWDC, RectangleEdgesAreInsideItsSize)
{
    Canvas c(12, 10);
    c.dc().SetPen(ztPen(ztColour(0, 0, 0)));
    c.dc().SetBrush(ztBrush(ztColour(255, 0, 0)));
    // Five columns from 2 are 2 to 6, and four rows from 3 are 3 to 6, so the last outlined corner
    // is (6, 6).
    c.dc().DrawRectangle(2, 3, 5, 4);
    EXPECT_EQ(c.Inked(), ztRect(2, 3, 5, 4));
    EXPECT_EQ(c.At(2, 3), kBlack);
    EXPECT_EQ(c.At(6, 6), kBlack);
    EXPECT_EQ(c.At(3, 4), kRed);
    // The box takes position plus size, 2 + 5 and 3 + 4, which is one past the last inked pixel.
    EXPECT_EQ(c.dc().MaxX(), 7);
    EXPECT_EQ(c.dc().MaxY(), 7);
}

TEST(MSWDC, PenAndBrushStylesShowInThePixels)
{
    // A wide pen covers rows either side of the line.
    Canvas wide(20, 20);
    wide.dc().SetPen(ztPen(ztColour(0, 0, 0), 3));
    wide.dc().DrawLine(2, 10, 17, 10);
    EXPECT_EQ(wide.At(8, 9), kBlack);
    EXPECT_EQ(wide.At(8, 11), kBlack);
    // A pen of width 3 on row 10 covers rows 9 to 11, so two rows further down is clear.
    EXPECT_EQ(wide.At(8, 13), kWhite);

    // A dashed line has gaps.
    Canvas dashed(60, 4);
    dashed.dc().SetPen(ztPen(ztColour(0, 0, 0), 1, ztPENSTYLE_SHORT_DASH));
    dashed.dc().DrawLine(0, 1, 60, 1);
    const std::vector<COLORREF> row = dashed.Pixels();
    // The canvas is 60 pixels wide, so the entries from 60 up to 120 are row 1, where the line was
    // drawn.
    const auto first = row.begin() + 60, last = row.begin() + 120;
    // The lengths of dashes and gaps are left to GDI, so the counts are loose lower bounds that
    // just rule out a solid or a missing line.
    EXPECT_GT(std::count(first, last, kBlack), 10);
    EXPECT_GT(std::count(first, last, kWhite), 5);

    // A hatch brush paints its colour over the background in a pattern.
    Canvas hatch(16, 16);
    // Without a pen there is no outline to add its own colour to the counts.
    hatch.dc().SetPen(*ztTRANSPARENT_PEN);
    hatch.dc().SetBrush(ztBrush(ztColour(255, 0, 0), ztBRUSHSTYLE_CROSS_HATCH));
    hatch.dc().DrawRectangle(0, 0, 16, 16);
    const std::vector<COLORREF> px = hatch.Pixels();
    // The exact pattern is not part of the test: of the 256 pixels more than 16 must be red and
    // more than 16 still white.
    EXPECT_GT(std::count(px.begin(), px.end(), kRed), 16);
    EXPECT_GT(std::count(px.begin(), px.end(), kWhite), 16);

    // An opaque stipple mask takes the text colours, nothing else.
    const char bits[] = {0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55};
    ztBrush stipple(ztBitmap(bits, 8, 8));
    // No style is given for the brush; it follows from the one-bit bitmap it is made of.
    ASSERT_EQ(stipple.GetStyle(), ztBRUSHSTYLE_STIPPLE_MASK_OPAQUE);
    Canvas st(8, 8);
    st.dc().SetPen(*ztTRANSPARENT_PEN);
    st.dc().SetBrush(stipple);
    st.dc().SetTextForeground(ztColour(255, 0, 0));
    st.dc().SetTextBackground(ztColour(0, 0, 255));
    st.dc().SetBackgroundMode(ztSOLID);
    st.dc().DrawRectangle(0, 0, 8, 8);
    const std::vector<COLORREF> sp = st.Pixels();
    // The counts add up to 64, the whole canvas, so no pixel has a third colour such as the white
    // it was cleared to.
    EXPECT_EQ(std::count(sp.begin(), sp.end(), kRed), 32);
    EXPECT_EQ(std::count(sp.begin(), sp.end(), RGB(0, 0, 255)), 32);
    // The DC's GDI colours are back after the shape.
    EXPECT_EQ(GetBkMode(st.hdc()), TRANSPARENT);
}

TEST(MSWDC, ShapesWithoutOutlineCoverTheSamePixels)
{
    // The shapes are plain function pointers, so the same drawing can run on both canvases under
    // different pens.
    struct Shape
    {
        const char* name;
        void (*draw)(ztDC&);
    } shapes[] = {
        {"rectangle", [](ztDC& dc) { dc.DrawRectangle(3, 2, 11, 9); }},
        {"ellipse", [](ztDC& dc) { dc.DrawEllipse(3, 2, 12, 9); }},
    };
    for (const Shape& s : shapes)
    {
        // One canvas draws the outline in the colour of the fill and the other has no outline. GDI
        // makes a shape without a pen one pixel smaller in each direction, so the wrapper has to
        // add that back for the masks to agree.
        Canvas outlined(24, 20), filled(24, 20);
        outlined.dc().SetPen(ztPen(ztColour(255, 0, 0)));
        outlined.dc().SetBrush(ztBrush(ztColour(255, 0, 0)));
        s.draw(outlined.dc());
        filled.dc().SetPen(*ztTRANSPARENT_PEN);
        filled.dc().SetBrush(ztBrush(ztColour(255, 0, 0)));
        s.draw(filled.dc());
        EXPECT_EQ(outlined.InkMask(), filled.InkMask()) << s.name;
    }
}

// Without a pen GDI fills a rounded rectangle up to, not including, its
// right and bottom edges; one more makes it the outlined size. (Wine's
// RoundRect includes the edges without a pen, so there it comes out one
// pixel larger: the test accepts either.)
TEST(MSWDC, RoundedRectangleWithoutOutlineIsNotSmaller)
{
    Canvas outlined(24, 20), filled(24, 20);
    outlined.dc().SetPen(ztPen(ztColour(255, 0, 0)));
    outlined.dc().SetBrush(ztBrush(ztColour(255, 0, 0)));
    outlined.dc().DrawRoundedRectangle(3, 2, 14, 11, 3);
    filled.dc().SetPen(*ztTRANSPARENT_PEN);
    filled.dc().SetBrush(ztBrush(ztColour(255, 0, 0)));
    filled.dc().DrawRoundedRectangle(3, 2, 14, 11, 3);
    EXPECT_EQ(outlined.Inked(), ztRect(3, 2, 14, 11));
    const ztRect f = filled.Inked();
    EXPECT_EQ(f.GetTopLeft(), ztPoint(3, 2));
    // The limits accept the outlined size of 14 by 11 or one pixel more.
    EXPECT_GE(f.width, 14);
    EXPECT_LE(f.width, 15);
    EXPECT_GE(f.height, 11);
    EXPECT_LE(f.height, 12);
}

TEST(MSWDC, EllipseReachesItsRightAndBottomEdges)
{
    Canvas c(24, 20);
    c.dc().SetBrush(ztBrush(ztColour(0, 0, 0)));
    c.dc().DrawEllipse(4, 4, 10, 6);
    // An ellipse reaches one pixel past its size: 10 by 6 inks 11 by 7. A rectangle stays inside
    // its size, so the two must not share the same arithmetic. The outline comes from the black
    // pen a memory DC starts with.
    EXPECT_EQ(c.Inked(), ztRect(4, 4, 11, 7));

    Canvas dot(6, 6);
    dot.dc().DrawEllipse(2, 2, 1, 1);
    // For the smallest ellipse the exact pixels are left open; the ink just has to stay within the
    // 2 by 2 square at its position.
    const ztRect inked = dot.Inked();
    EXPECT_TRUE(ztRect(2, 2, 2, 2).Contains(inked)) << inked.x << "," << inked.y;
}

TEST(MSWDC, ArcWithEqualEndsIsAFullCircle)
{
    Canvas c(30, 30);
    c.dc().SetBrush(*ztTRANSPARENT_BRUSH);
    // Start and end are the same point (20, 15) around the centre (15, 15). That has to mean a
    // whole turn, not an empty arc.
    c.dc().DrawArc(20, 15, 20, 15, 15, 15);
    // Radius 5: the same pixels as the circle drawn as an ellipse.
    Canvas e(30, 30);
    e.dc().SetBrush(*ztTRANSPARENT_BRUSH);
    // The box starts at 15 - 5 = 10 and is twice the radius wide.
    e.dc().DrawEllipse(10, 10, 10, 10);
    EXPECT_EQ(c.InkMask(), e.InkMask());
    EXPECT_EQ(c.Inked(), ztRect(10, 10, 11, 11));
}

TEST(MSWDC, EllipticArcFillsTheQuarterAndOutlinesTheCurve)
{
    Canvas c(40, 40);
    c.dc().SetPen(ztPen(ztColour(0, 0, 0)));
    c.dc().SetBrush(ztBrush(ztColour(255, 0, 0)));
    // The angles are degrees, counted counter-clockwise from the right, so 0 to 90 is the quarter
    // above and to the right of the centre (20, 20).
    c.dc().DrawEllipticArc(0, 0, 40, 40, 0, 90);
    EXPECT_EQ(c.At(28, 12), kRed);   // inside the upper right quarter
    EXPECT_EQ(c.At(10, 30), kWhite); // the opposite quarter
    // This point is in the upper left quarter, which the arc leaves out.
    EXPECT_EQ(c.At(12, 12), kWhite);
    // The radii are not outlined: the pixel next to the centre on the
    // horizontal radius is filled, not black.
    EXPECT_NE(c.At(30, 19), kBlack);
}

TEST(MSWDC, PolygonAndPolyPolygonFill)
{
    Canvas c(20, 20);
    c.dc().SetPen(*ztTRANSPARENT_PEN);
    c.dc().SetBrush(ztBrush(ztColour(255, 0, 0)));
    const ztPoint square[] = {{0, 0}, {6, 0}, {6, 6}, {0, 6}};
    // The last two arguments shift the points, so the square runs from (2, 2) to (8, 8), with (4,
    // 4) inside and (12, 12) outside.
    c.dc().DrawPolygon(4, square, 2, 2);
    EXPECT_EQ(c.At(4, 4), kRed);
    EXPECT_EQ(c.At(12, 12), kWhite);

    Canvas p(20, 20);
    p.dc().SetPen(*ztTRANSPARENT_PEN);
    p.dc().SetBrush(ztBrush(ztColour(255, 0, 0)));
    const ztPoint two[] = {{0, 0}, {5, 0}, {5, 5}, {0, 5}, {10, 10}, {15, 10}, {15, 15}, {10, 15}};
    // The points of both squares stand in one array, and these counts tell where the first ends.
    // Without the split the outline would run on from one square to the other.
    const int counts[] = {4, 4};
    p.dc().DrawPolyPolygon(2, counts, two);
    EXPECT_EQ(p.At(2, 2), kRed);
    EXPECT_EQ(p.At(12, 12), kRed);
    EXPECT_EQ(p.At(7, 2), kWhite);
}

TEST(MSWDC, TextExtentIsTheSystemsWithOverhangs)
{
    Canvas c(200, 60);
    HDC hdc = c.hdc();
    // Slanted letters can reach outside their cells, which is the case the overhang arithmetic
    // below is for.
    const ztFont italic(14, ztFONTFAMILY_ROMAN, ztFONTSTYLE_ITALIC, ztFONTWEIGHT_NORMAL);
    // At one pixel per unit (measured once per character and remembered)
    // and scaled (measured by the system each time).
    for (double scale : {1.0, 2.0})
    {
        c.dc().SetUserScale(scale, scale);
        for (const ztFont& font : {*ztNORMAL_FONT, italic})
        {
            c.dc().SetFont(font);
            for (const wchar_t* text :
                 {L"Hello", L"f", L"jWf", L"a", L"The quick brown fox", L"\x4e2d\x6587"})
            {
                // The second round repeats the same measurement, so an answer from remembered
                // widths has to equal the first one.
                for (int twice = 0; twice < 2; ++twice)
                {
                    const int n = int(wcslen(text));
                    SIZE size;
                    GetTextExtentPoint32W(hdc, text, n, &size);
                    ABC first, last;
                    // A is the space before a glyph and C the space after it, and a negative value
                    // means that the glyph sticks out on that side.
                    GetCharABCWidthsW(hdc, text[0], text[0], &first);
                    GetCharABCWidthsW(hdc, text[n - 1], text[n - 1], &last);
                    // The system's width leaves overhangs out, so they are added for the first and
                    // the last character. With a width of 40, A of -1 and C of -2 the expected
                    // result is 43.
                    const int expected = size.cx + (first.abcA < 0 ? -first.abcA : 0) +
                                         (last.abcC < 0 ? -last.abcC : 0);
                    int w = 0, h = 0, descent = 0, leading = 0;
                    c.dc().GetTextExtent(text, &w, &h, &descent, &leading);
                    TEXTMETRICW tm;
                    GetTextMetricsW(hdc, &tm);
                    EXPECT_EQ(w, expected) << std::wstring(text) << " scale " << scale;
                    EXPECT_GE(w, size.cx);
                    EXPECT_EQ(h, size.cy);
                    EXPECT_EQ(descent, tm.tmDescent);
                    EXPECT_EQ(leading, tm.tmExternalLeading);
                    EXPECT_EQ(c.dc().GetCharHeight(), tm.tmHeight);
                    EXPECT_EQ(c.dc().GetCharWidth(), tm.tmAveCharWidth);
                }
            }
        }
    }
    // Measuring with another font selects it for the call only.
    c.dc().SetUserScale(1, 1);
    c.dc().SetFont(*ztNORMAL_FONT);
    int withItalic = 0, plain = 0;
    c.dc().GetTextExtent(L"Hello", &withItalic, nullptr, nullptr, nullptr, &italic);
    c.dc().GetTextExtent(L"Hello", &plain, nullptr);
    // The reference value is measured by hand, and the old font goes back in at once. Otherwise
    // the last check would see the test's own font change.
    HGDIOBJ old = SelectObject(hdc, ztGetHFONT(italic));
    SIZE size;
    GetTextExtentPoint32W(hdc, L"Hello", 5, &size);
    SelectObject(hdc, old);
    // The system's figure is a lower bound here, because the wrapper may add overhangs to it.
    EXPECT_GE(withItalic, size.cx);
    EXPECT_EQ(GetCurrentObject(hdc, OBJ_FONT), ztGetHFONT(*ztNORMAL_FONT));
}

TEST(MSWDC, TextIsDrawnInsideItsExtentInTheTextColours)
{
    Canvas c(120, 40);
    c.dc().SetFont(*ztNORMAL_FONT);
    c.dc().SetTextForeground(ztColour(0, 0, 0));
    c.dc().DrawText(L"Wx", 5, 6);
    const ztSize extent = c.dc().GetTextExtent(L"Wx");
    const ztRect inked = c.Inked();
    ASSERT_FALSE(inked.IsEmpty());
    // This holds because the extent includes overhangs; with the plain system width a slanted or
    // wide letter could leave ink outside.
    EXPECT_TRUE(ztRect(5, 6, extent.x, extent.y).Contains(inked));
    EXPECT_EQ(c.dc().MaxX(), 5 + extent.x);
    EXPECT_EQ(c.dc().MaxY(), 6 + extent.y);

    // An opaque background fills the text cell with the text background.
    Canvas o(120, 40);
    o.dc().SetFont(*ztNORMAL_FONT);
    o.dc().SetBackgroundMode(ztSOLID);
    o.dc().SetTextBackground(ztColour(255, 0, 0));
    o.dc().DrawText(L"W", 0, 0);
    // The corner of the cell lies outside the letter, so its colour comes from the background.
    EXPECT_EQ(o.At(0, 0), kRed);
    // The DC's own background mode stays transparent between outputs.
    EXPECT_EQ(GetBkMode(o.hdc()), TRANSPARENT);
}

TEST(MSWDC, RotatedTextTurnsItsBoundingBox)
{
    Canvas c(100, 100);
    c.dc().SetFont(*ztNORMAL_FONT);
    const ztSize extent = c.dc().GetTextExtent(L"Wide");
    c.dc().DrawRotatedText(L"Wide", 30, 80, 90);
    // Turned up by a quarter: the text runs from (30, 80) towards the top.
    EXPECT_EQ(c.dc().MinY(), 80 - extent.x);
    EXPECT_EQ(c.dc().MaxX(), 30 + extent.y);
    const ztRect inked = c.Inked();
    ASSERT_FALSE(inked.IsEmpty());
    EXPECT_GT(inked.height, inked.width);
    // The rectangle is one pixel larger each way, as the turned glyphs need not fall on exactly
    // the same pixels.
    EXPECT_TRUE(ztRect(30, 80 - extent.x, extent.y + 1, extent.x + 1).Contains(inked));
    // The DC's font is untouched.
    EXPECT_TRUE(c.dc().GetFont().IsSameAs(*ztNORMAL_FONT));
}

TEST(MSWDC, PartialExtentsFillEveryEntryOfLongText)
{
    ztMemoryDC dc;
    dc.SetFont(*ztNORMAL_FONT);
    ztArrayInt widths;
    // Empty text is a success with an empty array, not a failure.
    ASSERT_TRUE(dc.GetPartialTextExtents(L"", widths));
    EXPECT_EQ(widths.GetCount(), 0u);

    ASSERT_TRUE(dc.GetPartialTextExtents(L"abc", widths));
    ASSERT_EQ(widths.GetCount(), 3u);
    SIZE size;
    GetTextExtentPoint32W(static_cast<HDC>(dc.GetHandle()), L"abc", 3, &size);
    // The entries are running totals, so the last one is the width of the whole string.
    EXPECT_EQ(widths[2], size.cx);

    // More characters than one system call measures.
    const size_t n = 70000;
    // Since one letter is repeated, entry i must be i + 1 times its width, and the totals can be
    // checked without measuring the long text again.
    const ztString text(n, ztUniChar(L'i'));
    ASSERT_TRUE(dc.GetPartialTextExtents(text, widths));
    ASSERT_EQ(widths.GetCount(), n);
    int one = 0;
    dc.GetTextExtent(L"i", &one, nullptr);
    ASSERT_GT(one, 0);
    EXPECT_EQ(widths[0], one);
    EXPECT_EQ(widths[n - 1], int(n) * one);
    // This is the total after 65536 characters. It would be wrong if a part measured separately
    // started again from zero.
    EXPECT_EQ(widths[65535], 65536 * one);
}

TEST(MSWDC, ClippingLimitsDrawingAndReportsItsBox)
{
    Canvas c(12, 12);
    c.dc().SetClippingRegion(2, 3, 4, 5);
    int x, y, w, h;
    c.dc().GetClippingBox(&x, &y, &w, &h);
    EXPECT_EQ(ztRect(x, y, w, h), ztRect(2, 3, 4, 5));
    c.dc().SetPen(*ztTRANSPARENT_PEN);
    c.dc().SetBrush(*ztBLACK_BRUSH);
    c.dc().DrawRectangle(0, 0, 12, 12);
    EXPECT_EQ(c.Inked(), ztRect(2, 3, 4, 5));

    // A second region intersects with the first.
    c.dc().SetClippingRegion(4, 0, 10, 10);
    c.dc().GetClippingBox(&x, &y, &w, &h);
    // The regions share columns 4 and 5 and rows 3 to 7, which is a box 2 wide and 5 high.
    EXPECT_EQ(ztRect(x, y, w, h), ztRect(4, 3, 2, 5));

    c.dc().DestroyClippingRegion();
    c.dc().GetClippingBox(&x, &y, &w, &h);
    // With no clipping the box is reported as zeros, not as the size of the canvas, so callers
    // have to read zeros as no limit.
    EXPECT_EQ(ztRect(x, y, w, h), ztRect(0, 0, 0, 0));
    c.dc().DrawRectangle(0, 0, 12, 12);
    EXPECT_EQ(c.Inked(), ztRect(0, 0, 12, 12));
}

TEST(MSWDC, MappingAgreesWithTheRealisedGDIMapping)
{
    struct Case
    {
        double sx, sy;
        int lox, loy, dox, doy;
        bool xLeftRight, yBottomUp;
    } cases[] = {
        {1, 1, 0, 0, 0, 0, true, false},        {2, 3, 0, 0, 0, 0, true, false},
        {0.5, 0.25, 4, 8, 10, 20, true, false}, {1, 1, 10, 10, 50, 50, false, true},
        {1.5, 2, -7, 3, 100, 0, true, true},    {0.01, 0.02, 0, 0, 0, 0, true, false},
        {40, 40, 1, 1, 0, 0, true, false},
    };
    const int xs[] = {-1000, -37, -1, 0, 1, 13, 250, 4000};
    for (const Case& c : cases)
    {
        ztMemoryDC dc;
        dc.SetAxisOrientation(c.xLeftRight, c.yBottomUp);
        dc.SetUserScale(c.sx, c.sy);
        dc.SetLogicalOrigin(c.lox, c.loy);
        dc.SetDeviceOrigin(c.dox, c.doy);
        HDC hdc = static_cast<HDC>(dc.GetHandle());
        for (int v : xs)
        {
            POINT pt = {v, v};
            // LPtoDP uses the mapping that was set in GDI, while LogicalToDeviceX is the wrapper's
            // own calculation. If the two drifted apart, shapes would land away from where the
            // program computes them.
            LPtoDP(hdc, &pt, 1);
            // GDI rounds halves its own way: at most one pixel apart.
            EXPECT_NEAR(dc.LogicalToDeviceX(v), pt.x, 1) << c.sx << " " << v;
            EXPECT_NEAR(dc.LogicalToDeviceY(v), pt.y, 1) << c.sy << " " << v;
        }
    }
}

TEST(MSWDC, MapModesUseTheDevicesMillimetres)
{
    ztMemoryDC dc;
    HDC hdc = static_cast<HDC>(dc.GetHandle());
    // The cast matters: dividing two whole numbers would lose the fraction of the pixels per
    // millimetre.
    const double perMM = double(GetDeviceCaps(hdc, HORZRES)) / GetDeviceCaps(hdc, HORZSIZE);
    dc.SetMapMode(ztMM_LOMETRIC);
    double sx = 0, sy = 0;
    dc.GetLogicalScale(&sx, &sy);
    // One unit of this mode is a tenth of a millimetre, so its scale is a tenth of the pixels per
    // millimetre.
    EXPECT_NEAR(sx, perMM / 10, 1e-9);
    // 1000 units are 100 millimetres, and the result is rounded to the nearest pixel rather than
    // cut off.
    EXPECT_EQ(dc.LogicalToDeviceXRel(1000), int(std::lround(1000 * perMM / 10)));
    dc.SetMapMode(ztMM_TEXT);
    dc.GetLogicalScale(&sx, &sy);
    EXPECT_EQ(sx, 1.0);
}

TEST(MSWDC, ScaledDrawingLandsOnDevicePixels)
{
    Canvas c(20, 20);
    c.dc().SetUserScale(2, 2);
    c.dc().SetDeviceOrigin(1, 1);
    c.dc().SetPen(ztPen(ztColour(0, 0, 0), 0)); // one device pixel wide at any scale
    c.dc().SetBrush(*ztBLACK_BRUSH);
    c.dc().DrawRectangle(1, 2, 3, 4);
    // (1, 2) to (4, 6) logical is (3, 5) to (9, 13) on the device.
    EXPECT_EQ(c.Inked(), ztRect(3, 5, 6, 8));
}

TEST(MSWDC, ClearCoversTheBitmapWhateverTheDeviceOrigin)
{
    Canvas c(10, 10);
    c.dc().SetDeviceOrigin(4, 3);
    // With the origin moved to (4, 3), a fill that started at logical zero would leave the first
    // four columns and three rows white.
    c.dc().SetBackground(*ztBLACK_BRUSH);
    c.dc().Clear();
    EXPECT_EQ(c.Inked(), ztRect(0, 0, 10, 10));
    EXPECT_EQ(c.At(9, 9), kBlack);
}

TEST(MSWDC, LinearGradientFallbackPaintsExactBands)
{
    // Only the third switch is on, so the gradient is painted by the wrapper's own code, whose
    // colours can be predicted exactly.
    const FallbackScope scope(false, false, true);
    Canvas c(256, 4);
    c.dc().GradientFillLinear(ztRect(0, 0, 256, 4), ztColour(0, 0, 0), ztColour(255, 255, 255),
                              ztEAST);
    const std::vector<COLORREF> px = c.Pixels();
    // The expected colour is that of the band's far edge. Column 0 gives 255 * 1 / 256 = 0, column
    // 127 gives 127 and column 255 gives 255.
    for (int x = 0; x < 256; ++x)
        EXPECT_EQ(Channel(px[size_t(x)], 0), 255 * (x + 1) / 256) << x;

    // Vertical, the last band cut at the rectangle's edge.
    Canvas v(4, 310);
    // 301 rows do not divide evenly into 256 steps, so bands could run over the edge. The canvas
    // has two spare rows above and seven below, where that would show as ink.
    v.dc().GradientFillLinear(ztRect(0, 2, 4, 301), ztColour(0, 0, 0), ztColour(0, 0, 255),
                              ztNORTH);
    EXPECT_EQ(v.Inked(), ztRect(0, 2, 4, 301));
    Canvas s(4, 310);
    s.dc().GradientFillLinear(ztRect(0, 2, 4, 301), ztColour(0, 0, 0), ztColour(0, 0, 255),
                              ztSOUTH);
    EXPECT_EQ(s.Inked(), ztRect(0, 2, 4, 301));
}

TEST(MSWDC, LinearGradientRunsTowardsItsDirection)
{
    struct Case
    {
        ztDirection dir;
        int x1, y1, x2, y2; // first near the initial colour, then near the destination
    } cases[] = {
        {ztEAST, 0, 10, 99, 10},
        {ztWEST, 99, 10, 0, 10},
        {ztSOUTH, 50, 0, 50, 19},
        {ztNORTH, 50, 19, 50, 0},
    };
    // Both ways of painting run through the same cases, so the fallback cannot turn a direction
    // around unnoticed.
    for (bool fallback : {false, true})
    {
        const FallbackScope scope(false, false, fallback);
        for (const Case& k : cases)
        {
            Canvas c(100, 20);
            c.dc().GradientFillLinear(ztRect(0, 0, 100, 20), ztColour(255, 0, 0),
                                      ztColour(0, 0, 255), k.dir);
            const COLORREF a = c.At(k.x1, k.y1), b = c.At(k.x2, k.y2);
            // The bound of 200 leaves room for the two methods to differ a little in their steps,
            // while a reversed gradient would be far below it.
            EXPECT_GT(Channel(a, 0), 200) << k.dir << " " << fallback;
            EXPECT_GT(Channel(b, 16), 200) << k.dir << " " << fallback;
        }
    }
}

TEST(MSWDC, ConcentricGradientGoesFromTheCentreOutwards)
{
    Canvas c(21, 21);
    c.dc().GradientFillConcentric(ztRect(0, 0, 21, 21), ztColour(255, 0, 0), ztColour(0, 0, 255));
    EXPECT_EQ(c.At(10, 10), kRed);
    // The corners are farther from the centre than the radius of 10, so they take the outer colour
    // unmixed.
    EXPECT_EQ(c.At(0, 0), RGB(0, 0, 255));
    EXPECT_EQ(c.At(20, 20), RGB(0, 0, 255));
    // Half way out: gradient (10 - 5) * 100 / 10 = 50.
    EXPECT_EQ(c.At(15, 10), RGB(127, 0, 127));
}

namespace
{

// An 8 x 8 source: red, its mask opaque (white) on the left half only.
struct MaskedSource
{
    MaskedSource() : bitmap(8, 8, 24)
    {
        {
            ztMemoryDC dc(bitmap);
            // The inner block ends the DC before the bitmap is used further, since GDI allows a
            // bitmap in one memory DC at a time.
            dc.SetBackground(*ztRED_BRUSH);
            dc.Clear();
        }
        ztBitmap mono(8, 8, 1);
        {
            ztMemoryDC dc(mono);
            dc.SetBackground(*ztBLACK_BRUSH);
            dc.Clear();
            dc.SetPen(*ztTRANSPARENT_PEN);
            dc.SetBrush(*ztWHITE_BRUSH);
            // Columns 0 to 3 turn white and the rest stays black; the mask made from this lets the
            // white part through.
            dc.DrawRectangle(0, 0, 4, 8);
        }
        bitmap.SetMask(new ztMask(mono));
    }
    ztBitmap bitmap;
};

} // namespace

TEST(MSWDC, MaskedBlitsKeepTheDestinationWhereTheMaskIsBlack)
{
    for (bool noMaskBlt : {false, true})
    {
        const FallbackScope scope(noMaskBlt, false, false);
        MaskedSource src;
        ztMemoryDC srcDC;
        srcDC.SelectObjectAsSource(src.bitmap);
        Canvas c(12, 10);
        ASSERT_TRUE(c.dc().Blit(2, 1, 8, 8, &srcDC, 0, 0, ztCOPY, true)) << noMaskBlt;
        // The left half of the source, 4 by 8, lands at (2, 1), and the columns to its right stay
        // white.
        EXPECT_EQ(c.Inked(), ztRect(2, 1, 4, 8)) << noMaskBlt;
        EXPECT_EQ(c.At(3, 3), kRed) << noMaskBlt;

        // Drawing the bitmap with its mask does the same.
        srcDC.SelectObjectAsSource(ztNullBitmap);
        Canvas d(12, 10);
        // srcDC has let go of the bitmap before this, because DrawBitmap has to select it into a
        // context of its own.
        d.dc().DrawBitmap(src.bitmap, 2, 1, true);
        EXPECT_EQ(d.Inked(), ztRect(2, 1, 4, 8)) << noMaskBlt;

        // Without the mask the whole bitmap lands.
        Canvas e(12, 10);
        e.dc().DrawBitmap(src.bitmap, 2, 1, false);
        EXPECT_EQ(e.Inked(), ztRect(2, 1, 8, 8)) << noMaskBlt;
    }
}

TEST(MSWDC, BlitsCombineWithTheirRasterOperation)
{
    // Between them the two colours contain all four pairs of source and destination bits, so no
    // two of the sixteen operations give the same result and a mix-up cannot pass.
    const COLORREF S = RGB(0x30, 0x60, 0x90), D = RGB(0xF0, 0x0F, 0x55);
    struct Case
    {
        ztRasterOperationMode rop;
        // The function computes the expected colour bit by bit. For XOR, 0x906030 ^ 0x550FF0 is
        // 0xC56FC0, that is RGB(0xC0, 0x6F, 0xC5).
        unsigned (*f)(unsigned s, unsigned d);
    } cases[] = {
        {ztCLEAR, [](unsigned, unsigned) { return 0u; }},
        {ztXOR, [](unsigned s, unsigned d) { return s ^ d; }},
        {ztINVERT, [](unsigned, unsigned d) { return ~d; }},
        {ztOR_REVERSE, [](unsigned s, unsigned d) { return s | ~d; }},
        {ztAND_REVERSE, [](unsigned s, unsigned d) { return s & ~d; }},
        {ztCOPY, [](unsigned s, unsigned) { return s; }},
        {ztAND, [](unsigned s, unsigned d) { return s & d; }},
        {ztAND_INVERT, [](unsigned s, unsigned d) { return ~s & d; }},
        {ztNO_OP, [](unsigned, unsigned d) { return d; }},
        {ztNOR, [](unsigned s, unsigned d) { return ~(s | d); }},
        {ztEQUIV, [](unsigned s, unsigned d) { return ~(s ^ d); }},
        {ztSRC_INVERT, [](unsigned s, unsigned) { return ~s; }},
        {ztOR_INVERT, [](unsigned s, unsigned d) { return ~s | d; }},
        {ztNAND, [](unsigned s, unsigned d) { return ~(s & d); }},
        {ztOR, [](unsigned s, unsigned d) { return s | d; }},
        {ztSET, [](unsigned, unsigned) { return 0xffffffu; }},
    };
    for (bool masked : {false, true})
    {
        // The same flag drives the mask and the fallback, so the masked round goes through the
        // code that does without MaskBlt.
        const FallbackScope scope(masked, false, false);
        for (const Case& k : cases)
        {
            ztBitmap source(4, 4, 24);
            {
                ztMemoryDC dc(source);
                dc.SetBackground(ztBrush(ztColour(S)));
                dc.Clear();
            }
            ztBitmap mono(4, 4, 1);
            {
                ztMemoryDC dc(mono);
                // The mask is white all over and hides nothing, so masked and unmasked copies have
                // the same expected result.
                dc.SetBackground(*ztWHITE_BRUSH);
                dc.Clear();
            }
            source.SetMask(new ztMask(mono));
            ztMemoryDC srcDC;
            srcDC.SelectObjectAsSource(source);
            Canvas c(4, 4);
            c.dc().SetBackground(ztBrush(ztColour(D)));
            c.dc().Clear();
            ASSERT_TRUE(c.dc().Blit(0, 0, 4, 4, &srcDC, 0, 0, k.rop, masked));
            // Operations with ~ also set the unused top byte, which is cut off before comparing.
            EXPECT_EQ(c.At(1, 1), k.f(S, D) & 0xffffff) << k.rop << " masked " << masked;
        }
    }
    ztMemoryDC a, b;
    // A value that is none of the operations is refused instead of being treated as a copy.
    EXPECT_FALSE(a.Blit(0, 0, 1, 1, &b, 0, 0, ztRasterOperationMode(16)));
}

TEST(MSWDC, StretchedBlitScalesPixels)
{
    ztBitmap source(2, 2, 24);
    {
        ztMemoryDC dc(source);
        dc.SetBackground(*ztWHITE_BRUSH);
        dc.Clear();
        dc.SetPen(ztPen(ztColour(0, 0, 0)));
        dc.DrawPoint(0, 0);
    }
    ztMemoryDC srcDC;
    srcDC.SelectObjectAsSource(source);
    Canvas c(8, 8);
    ASSERT_TRUE(c.dc().StretchBlit(2, 2, 4, 4, &srcDC, 0, 0, 2, 2));
    // Each source pixel becomes a 2 by 2 block, so the single black one at (0, 0) covers (2, 2) to
    // (3, 3).
    EXPECT_EQ(c.Inked(), ztRect(2, 2, 2, 2));
    // A destination without width is reported as a failure.
    EXPECT_FALSE(c.dc().StretchBlit(0, 0, 0, 4, &srcDC, 0, 0, 2, 2));
}

TEST(MSWDC, AlphaBitmapsBlendSourceOverBoth)
{
    // 50% alpha red, premultiplied: (0x80, 0, 0, alpha 0x80).
    const DWORD premultiplied = 0x80800000;
    for (bool fallback : {false, true})
    {
        const FallbackScope scope(false, fallback, false);
        Canvas c(8, 8);
        c.dc().DrawBitmap(AlphaBitmap(4, 4, premultiplied), 2, 2);
        const COLORREF p = c.At(3, 3);
        // This is the share of the white background that remains, rounded: (255 * 127 + 127) / 255
        // = 127. Adding the source's 128 gives 255 for red, while green stays at 127.
        const int keep = (255 * (255 - 0x80) + 127) / 255; // 127
        // The wrapper's own blending must match exactly; the system's AlphaBlend may round
        // differently by one.
        EXPECT_NEAR(Channel(p, 0), std::min(255, keep + 0x80), fallback ? 0 : 1);
        EXPECT_NEAR(Channel(p, 8), keep, fallback ? 0 : 1) << fallback;
        // The 4 by 4 bitmap at (2, 2) covers pixels 2 to 5, so 1 and 6 are just outside it.
        EXPECT_EQ(c.At(1, 1), kWhite);
        EXPECT_EQ(c.At(6, 6), kWhite);
    }
}

TEST(MSWDC, AlphaFallbackSaturatesAndStaysInsideTheSource)
{
    const FallbackScope scope(false, true, false);
    // Not properly premultiplied: 200 over alpha 100 would exceed 255.
    Canvas c(8, 8);
    c.dc().DrawBitmap(AlphaBitmap(4, 4, 0x64C80000), 0, 0);
    // White keeps 155 of its 255 under alpha 100, and 155 + 200 = 355 has to stop at 255. If it
    // wrapped around in a byte, it would come out as 99.
    EXPECT_EQ(Channel(c.At(1, 1), 0), 255);

    // A source rectangle reaching beyond the bitmap leaves the
    // destination there untouched.
    ztBitmap alpha = AlphaBitmap(4, 4, 0xFF000000 | 0x000000);
    ztMemoryDC srcDC;
    srcDC.SelectObjectAsSource(alpha);
    Canvas d(8, 8);
    ASSERT_TRUE(d.dc().Blit(0, 0, 8, 8, &srcDC, 2, 2));
    // Starting at (2, 2) in a bitmap of 4 by 4 leaves 2 by 2 real pixels. They are opaque black,
    // so any pixel blended from outside would show as extra ink.
    EXPECT_EQ(d.Inked(), ztRect(0, 0, 2, 2));
}

TEST(MSWDC, LayoutDirectionAndWorldTransform)
{
    Canvas c(20, 10);
    EXPECT_EQ(c.dc().GetLayoutDirection(), ztLayout_LeftToRight);
    c.dc().SetLayoutDirection(ztLayout_RightToLeft);
    EXPECT_EQ(c.dc().GetLayoutDirection(), ztLayout_RightToLeft);
    // The direction goes back before drawing, because a right-to-left context mirrors the x axis
    // and the pixel check below would look in the wrong place.
    c.dc().SetLayoutDirection(ztLayout_LeftToRight);
    EXPECT_EQ(c.dc().GetLayoutDirection(), ztLayout_LeftToRight);

    ASSERT_TRUE(c.dc().CanUseTransformMatrix());
    ztAffineMatrix2D m;
    m.Translate(5, 2);
    ASSERT_TRUE(c.dc().SetTransformMatrix(m));
    EXPECT_EQ(c.dc().GetTransformMatrix(), m);
    c.dc().SetPen(ztPen(ztColour(0, 0, 0)));
    c.dc().DrawPoint(1, 1);
    // The matrix moves the point (1, 1) by (5, 2), which puts it at (6, 3).
    EXPECT_EQ(c.At(6, 3), kBlack);
    c.dc().ResetTransformMatrix();
    EXPECT_TRUE(c.dc().GetTransformMatrix().IsIdentity());
}

TEST(MSWDC, FloodFillAndPixelReading)
{
    Canvas c(10, 10);
    c.dc().SetPen(ztPen(ztColour(0, 0, 0)));
    c.dc().SetBrush(*ztTRANSPARENT_BRUSH);
    c.dc().DrawRectangle(0, 0, 6, 6);
    c.dc().SetBrush(*ztRED_BRUSH);
    // The fill spreads over connected white pixels from (2, 2) and stops at the black outline, so
    // the white outside it at (8, 8) stays as it was.
    EXPECT_TRUE(c.dc().FloodFill(2, 2, ztColour(255, 255, 255), ztFLOOD_SURFACE));
    EXPECT_EQ(c.At(3, 3), kRed);
    EXPECT_EQ(c.At(8, 8), kWhite);
    ztColour colour;
    EXPECT_TRUE(c.dc().GetPixel(3, 3, &colour));
    EXPECT_EQ(colour, ztColour(255, 0, 0, 255));
    // With nowhere to store the colour the call fails instead of writing through the null pointer.
    EXPECT_FALSE(c.dc().GetPixel(3, 3, nullptr));
}

TEST(MSWDC, ScreenDCCoversTheScreen)
{
    ztScreenDC dc;
    ASSERT_TRUE(dc.IsOk());
    EXPECT_EQ(dc.GetSize(), ztSize(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)));
    EXPECT_GT(dc.GetPPI().x, 0);
    EXPECT_GT(dc.GetDepth(), 0);
    EXPECT_TRUE(dc.CanGetTextExtent());
    HDC hdc = static_cast<HDC>(dc.GetHandle());
    const ztSize mm = dc.GetSizeMM();
    // The expected value multiplies before it divides, since whole-number division first would
    // throw away most of the precision.
    EXPECT_EQ(mm.x, GetSystemMetrics(SM_CXSCREEN) * GetDeviceCaps(hdc, HORZSIZE) /
                        GetDeviceCaps(hdc, HORZRES));
}

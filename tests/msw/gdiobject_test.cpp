// Pens, brushes, fonts, bitmaps, icons, cursors and palettes: attributes,
// copy on write, and the GDI objects their handles are.
#include "zt/zt.h"
#include "zt/msw/gdiobject.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cwchar>

namespace
{
// A memory DC on the screen for reading pixels back.
class MemoryDC
{
public:
    // A DC made from a null handle matches the screen and starts out holding a small default
    // bitmap; the body replaces that with the caller's.
    explicit MemoryDC(HBITMAP bitmap) : m_hdc(CreateCompatibleDC(nullptr))
    {
        // GDI lets a bitmap be selected into one DC at a time, so two of these objects must not
        // hold the same handle at once. That is why the tests below put the drawing step in its
        // own block before they use the bitmap again.
        m_old = SelectObject(m_hdc, bitmap);
    }
    ~MemoryDC()
    {
        // The order matters: the caller's bitmap has to leave the DC first, because GDI will not
        // delete a bitmap that is still selected. The bitmap must therefore outlive this object,
        // which holds when it is declared earlier in the same scope.
        SelectObject(m_hdc, m_old);
        DeleteDC(m_hdc);
    }
    HDC hdc() const { return m_hdc; }
    // The mask drops the high byte so that the result compares directly with an RGB() value. Both
    // coordinates must lie inside the selected bitmap.
    COLORREF Pixel(int x, int y) const { return GetPixel(m_hdc, x, y) & 0xFFFFFF; }

private:
    HDC m_hdc;
    // The bitmap the DC came with, kept so that the destructor can put it back.
    HGDIOBJ m_old;
};
} // namespace

TEST(Pen, AttributesRoundTripAndNullPenIsNotOk)
{
    // The null pen must answer queries without a crash: it reports no handle and the invalid
    // style.
    EXPECT_FALSE(ztNullPen.IsOk());
    EXPECT_EQ(ztNullPen.GetResourceHandle(), nullptr);
    EXPECT_EQ(ztNullPen.GetStyle(), ztPENSTYLE_INVALID);

    ztPen pen(ztColour(10, 20, 30), 3, ztPENSTYLE_DOT);
    EXPECT_TRUE(pen.IsOk());
    EXPECT_EQ(pen.GetColour(), ztColour(10, 20, 30));
    EXPECT_EQ(pen.GetWidth(), 3);
    EXPECT_EQ(pen.GetStyle(), ztPENSTYLE_DOT);
    // Neither join nor cap was given to the constructor, so these two are the defaults.
    EXPECT_EQ(pen.GetJoin(), ztJOIN_ROUND);
    EXPECT_EQ(pen.GetCap(), ztCAP_ROUND);
    pen.SetCap(ztCAP_BUTT);
    pen.SetJoin(ztJOIN_MITER);
    EXPECT_EQ(pen.GetCap(), ztCAP_BUTT);
    EXPECT_EQ(pen.GetJoin(), ztJOIN_MITER);

    const ztDash dashes[] = {2, 5, 1};
    // Setting dashes also switches the style: the pen was dotted until here and reads back as
    // user-dashed below.
    pen.SetDashes(3, dashes);
    const ztDash* got = nullptr;
    EXPECT_EQ(pen.GetDashes(&got), 3);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got[1], 5);
    EXPECT_EQ(pen.GetStyle(), ztPENSTYLE_USER_DASH);
}

TEST(Pen, CopiesShareUntilOneChanges)
{
    ztPen a(ztColour(1, 2, 3), 2);
    ztPen b(a);
    EXPECT_TRUE(a.IsSameAs(b));
    EXPECT_EQ(a, b);
    // Kept so that the check after the change can show that altering b neither replaced nor
    // rebuilt the handle of a.
    HGDIOBJ handle = ztGetHPEN(a);
    EXPECT_EQ(ztGetHPEN(b), handle);

    b.SetWidth(4);
    EXPECT_FALSE(a.IsSameAs(b));
    EXPECT_EQ(a.GetWidth(), 2);
    EXPECT_EQ(b.GetWidth(), 4);
    EXPECT_NE(a, b);
    EXPECT_EQ(ztGetHPEN(a), handle);
    // Equal attributes make equal pens, shared or not.
    EXPECT_EQ(ztPen(ztColour(1, 2, 3), 2), a);
}

TEST(Pen, HandleIsMadeLazilyAndRemadeAfterAChange)
{
    ztPen pen(ztColour(255, 0, 0), 1);
    // Construction only records attributes. The first request for the handle creates the GDI pen,
    // which is what the next lines observe.
    EXPECT_FALSE(pen.IsResourceRealized());
    HPEN first = ztGetHPEN(pen);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(pen.IsResourceRealized());
    EXPECT_EQ(GetObjectType(first), static_cast<DWORD>(OBJ_PEN));

    pen.SetColour(ztColour(0, 0, 255));
    EXPECT_FALSE(pen.IsResourceRealized());
    // GetObjectType gives 0 for a handle that no longer exists. This has to be checked before the
    // pen is asked for its handle again, since GDI may give the new pen the same handle value.
    EXPECT_EQ(GetObjectType(first), 0u) << "the old handle is released";
    LOGPEN lp;
    ASSERT_EQ(GetObjectW(ztGetHPEN(pen), sizeof(lp), &lp), (int)sizeof(lp));
    EXPECT_EQ(lp.lopnColor & 0xFFFFFF, RGB(0, 0, 255));
}

TEST(GDIObject, FreeResourceOnlyDropsHandlesThatCanBeRemade)
{
    ztPen pen(ztColour(1, 2, 3));
    HPEN first = ztGetHPEN(pen);
    pen.FreeResource();
    EXPECT_FALSE(pen.IsResourceRealized());
    EXPECT_EQ(GetObjectType(first), 0u);
    // The attributes survive the release, so the pen can be built again from them.
    EXPECT_TRUE(pen.RealizeResource());
    EXPECT_EQ(GetObjectType(ztGetHPEN(pen)), static_cast<DWORD>(OBJ_PEN));

    // A bitmap's handle holds its pixels: it stays.
    ztBitmap bitmap(2, 2);
    HBITMAP pixels = ztGetHBITMAP(bitmap);
    // This call is expected to leave the bitmap alone: a pen can be rebuilt from its attributes,
    // but pixels drawn on a bitmap would be lost with its handle.
    bitmap.FreeResource();
    EXPECT_EQ(ztGetHBITMAP(bitmap), pixels);
    EXPECT_EQ(GetObjectType(pixels), static_cast<DWORD>(OBJ_BITMAP));
}

// These combinations read back as a plain LOGPEN, including the solid pen of width 5. A wide
// dashed pen needs the extended form, which the next test covers.
TEST(Pen, CosmeticPensCarryStyleWidthAndColour)
{
    struct Case
    {
        ztPenStyle style;
        int width;
        UINT win32;
    } cases[] = {
        {ztPENSTYLE_SOLID, 1, PS_SOLID},      {ztPENSTYLE_SOLID, 5, PS_SOLID},
        {ztPENSTYLE_DOT, 1, PS_DOT},          {ztPENSTYLE_SHORT_DASH, 1, PS_DASH},
        {ztPENSTYLE_DOT_DASH, 1, PS_DASHDOT}, {ztPENSTYLE_TRANSPARENT, 1, PS_NULL},
    };
    for (const Case& c : cases)
    {
        const ztPen pen(ztColour(12, 34, 56), c.width, c.style);
        LOGPEN lp;
        // The returned size is compared with that of LOGPEN, so a pen of another kind stops the
        // test before its fields are misread.
        ASSERT_EQ(GetObjectW(ztGetHPEN(pen), sizeof(lp), &lp), (int)sizeof(lp)) << c.style;
        EXPECT_EQ(lp.lopnStyle, c.win32) << c.style;
        EXPECT_EQ(lp.lopnWidth.x, c.width) << c.style;
        if (c.win32 != PS_NULL) // a null pen has no colour to report
        {
            EXPECT_EQ(lp.lopnColor & 0xFFFFFF, RGB(12, 34, 56)) << c.style;
        }
    }
}

TEST(Pen, GeometricPensCarryCapsJoinsDashesAndPatterns)
{
    ztPen pen(ztColour(1, 2, 3), 4, ztPENSTYLE_SHORT_DASH);
    pen.SetCap(ztCAP_PROJECTING);
    pen.SetJoin(ztJOIN_BEVEL);
    // EXTLOGPEN ends in a variable number of dash entries, so the buffer leaves room for 16 more
    // DWORDs behind the structure. It is reused for each pen read in this test.
    char buffer[sizeof(EXTLOGPEN) + 16 * sizeof(DWORD)];
    EXTLOGPEN* ep = reinterpret_cast<EXTLOGPEN*>(buffer);
    ASSERT_GT(GetObjectW(ztGetHPEN(pen), sizeof(buffer), ep), 0);
    // elpPenStyle packs type, dash style, end cap and join into one value, so each part is masked
    // out before it is compared.
    EXPECT_EQ(ep->elpPenStyle & PS_TYPE_MASK, static_cast<DWORD>(PS_GEOMETRIC));
    EXPECT_EQ(ep->elpPenStyle & PS_STYLE_MASK, static_cast<DWORD>(PS_DASH));
    EXPECT_EQ(ep->elpPenStyle & PS_ENDCAP_MASK, static_cast<DWORD>(PS_ENDCAP_SQUARE));
    EXPECT_EQ(ep->elpPenStyle & PS_JOIN_MASK, static_cast<DWORD>(PS_JOIN_BEVEL));
    EXPECT_EQ(ep->elpWidth, 4u);
    EXPECT_EQ(ep->elpColor & 0xFFFFFF, RGB(1, 2, 3));

    // User dashes are in units of the width.
    const ztDash dashes[] = {1, 2};
    pen.SetDashes(2, dashes);
    ASSERT_GT(GetObjectW(ztGetHPEN(pen), sizeof(buffer), ep), 0);
    EXPECT_EQ(ep->elpPenStyle & PS_STYLE_MASK, static_cast<DWORD>(PS_USERSTYLE));
    // The count is asserted first because the two entries below mean something only if GDI stored
    // both.
    ASSERT_EQ(ep->elpNumEntries, 2u);
    // With a width of 4, the dashes 1 and 2 reach GDI as 4 and 8.
    EXPECT_EQ(ep->elpStyleEntry[0], 4u);
    EXPECT_EQ(ep->elpStyleEntry[1], 8u);

    // A hatched pen carries its pattern in the brush part of the extended structure, not in the
    // line style.
    const ztPen hatch(ztColour(9, 9, 9), 2, ztPENSTYLE_CROSS_HATCH);
    ASSERT_GT(GetObjectW(ztGetHPEN(hatch), sizeof(buffer), ep), 0);
    EXPECT_EQ(ep->elpBrushStyle, static_cast<UINT>(BS_HATCHED));
    EXPECT_EQ(ep->elpHatch, static_cast<ULONG_PTR>(HS_CROSS));
}

TEST(Pen, StippleWithoutBitmapMakesNoHandle)
{
    ztPen pen(ztColour(1, 1, 1), 2, ztPENSTYLE_STIPPLE);
    // The failed request must not stick: once the stipple is set, the same pen is asked again and
    // has to produce a handle.
    EXPECT_EQ(pen.GetResourceHandle(), nullptr);
    pen.SetStipple(ztBitmap(8, 8));
    EXPECT_NE(pen.GetResourceHandle(), nullptr);
}

TEST(Brush, StylesBecomeTheMatchingGdiBrushes)
{
    struct Case
    {
        ztBrushStyle style;
        UINT lbStyle;
        // Compared only in the hatched rows; the zeros in the first two are placeholders.
        ULONG_PTR hatch;
    } cases[] = {
        {ztBRUSHSTYLE_SOLID, BS_SOLID, 0},
        {ztBRUSHSTYLE_TRANSPARENT, BS_NULL, 0},
        {ztBRUSHSTYLE_BDIAGONAL_HATCH, BS_HATCHED, HS_BDIAGONAL},
        {ztBRUSHSTYLE_CROSSDIAG_HATCH, BS_HATCHED, HS_DIAGCROSS},
        {ztBRUSHSTYLE_FDIAGONAL_HATCH, BS_HATCHED, HS_FDIAGONAL},
        {ztBRUSHSTYLE_CROSS_HATCH, BS_HATCHED, HS_CROSS},
        {ztBRUSHSTYLE_HORIZONTAL_HATCH, BS_HATCHED, HS_HORIZONTAL},
        {ztBRUSHSTYLE_VERTICAL_HATCH, BS_HATCHED, HS_VERTICAL},
    };
    for (const Case& c : cases)
    {
        const ztBrush brush(ztColour(200, 100, 50), c.style);
        EXPECT_EQ(brush.GetStyle(), c.style);
        // True for exactly the six hatched rows of the table.
        EXPECT_EQ(brush.IsHatch(), c.lbStyle == BS_HATCHED);
        LOGBRUSH lb;
        ASSERT_EQ(GetObjectW(ztGetHBRUSH(brush), sizeof(lb), &lb), (int)sizeof(lb)) << c.style;
        EXPECT_EQ(lb.lbStyle, c.lbStyle) << c.style;
        // A null brush paints nothing, so its colour is not compared.
        if (c.lbStyle != BS_NULL)
        {
            EXPECT_EQ(lb.lbColor & 0xFFFFFF, RGB(200, 100, 50)) << c.style;
        }
        if (c.lbStyle == BS_HATCHED)
        {
            EXPECT_EQ(lb.lbHatch, c.hatch) << c.style;
        }
    }
}

TEST(Brush, StippleBrushesPaintWithTheirBitmap)
{
    // The depth of the bitmap picks the style: this one has 24 bits and gives a plain stipple,
    // while the monochrome one below gives the opaque mask stipple.
    const ztBitmap colourBits(8, 8, 24);
    const ztBrush colour(colourBits);
    EXPECT_EQ(colour.GetStyle(), ztBRUSHSTYLE_STIPPLE);
    // One bit per row, moving one place each time, makes a diagonal. The cast is needed because
    // 128 does not fit a signed char and braces reject a narrowing conversion.
    const char bits[8] = {1, 2, 4, 8, 16, 32, 64, (char)128};
    const ztBrush mono{ztBitmap(bits, 8, 8)};
    EXPECT_EQ(mono.GetStyle(), ztBRUSHSTYLE_STIPPLE_MASK_OPAQUE);
    LOGBRUSH lb;
    ASSERT_EQ(GetObjectW(ztGetHBRUSH(colour), sizeof(lb), &lb), (int)sizeof(lb));
    EXPECT_EQ(lb.lbStyle, static_cast<UINT>(BS_PATTERN));
    EXPECT_TRUE(colour.GetStipple()->IsSameAs(colourBits));
}

TEST(Brush, CopyOnWriteAndEquality)
{
    ztBrush a(ztColour(1, 2, 3));
    ztBrush b = a;
    // The change separates b from a, so a must still be solid afterwards.
    b.SetStyle(ztBRUSHSTYLE_CROSS_HATCH);
    EXPECT_EQ(a.GetStyle(), ztBRUSHSTYLE_SOLID);
    EXPECT_NE(a, b);
    EXPECT_EQ(a, ztBrush(ztColour(1, 2, 3)));
    EXPECT_NE(a, ztNullBrush);
    // Two brushes without data are equal to each other, while the line above shows that a valid
    // brush differs from the null one.
    EXPECT_EQ(ztBrush(), ztNullBrush);
}

TEST(Font, AttributesRoundTripAndReachTheLogFont)
{
    ztFont font(12, ztFONTFAMILY_SWISS, ztFONTSTYLE_ITALIC, ztFONTWEIGHT_BOLD, true, L"Tahoma");
    EXPECT_EQ(font.GetPointSize(), 12);
    EXPECT_EQ(font.GetFamily(), ztFONTFAMILY_SWISS);
    EXPECT_EQ(font.GetStyle(), ztFONTSTYLE_ITALIC);
    EXPECT_EQ(font.GetWeight(), ztFONTWEIGHT_BOLD);
    EXPECT_TRUE(font.GetUnderlined());
    EXPECT_EQ(font.GetFaceName(), L"Tahoma");

    HDC screen = GetDC(nullptr);
    // Heights in a LOGFONT are in pixels, so the expected values depend on the vertical resolution
    // of the screen and are computed rather than fixed.
    const int ppi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);

    LOGFONTW lf;
    ASSERT_EQ(GetObjectW(ztGetHFONT(font), sizeof(lf), &lf), (int)sizeof(lf));
    // A negative height asks for the character height without internal leading. At 96 pixels per
    // inch, 12 points give 12 * 96 / 72 = 16, so -16; the 20 points set later give 26.67, rounded
    // to -27.
    EXPECT_EQ(lf.lfHeight, -MulDiv(12, ppi, 72));
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_TRUE(lf.lfItalic);
    EXPECT_TRUE(lf.lfUnderline);
    EXPECT_STREQ(lf.lfFaceName, L"Tahoma");
    // The family sits in the high four bits; the low bits hold the pitch and are left out of the
    // comparison.
    EXPECT_EQ(lf.lfPitchAndFamily & 0xF0, FF_SWISS);

    font.SetPointSize(20);
    font.SetWeight(ztFONTWEIGHT_LIGHT);
    font.SetStyle(ztFONTSTYLE_NORMAL);
    font.SetFaceName(L"Courier New");
    // The handle is fetched again because the four setters above changed the attributes; the new
    // font must carry all of them.
    ASSERT_EQ(GetObjectW(ztGetHFONT(font), sizeof(lf), &lf), (int)sizeof(lf));
    EXPECT_EQ(lf.lfHeight, -MulDiv(20, ppi, 72));
    EXPECT_EQ(lf.lfWeight, FW_LIGHT);
    EXPECT_FALSE(lf.lfItalic);
    EXPECT_STREQ(lf.lfFaceName, L"Courier New");
}

TEST(Font, FamiliesAndLogFontsConvertBothWays)
{
    const ztFontFamily families[] = {
        ztFONTFAMILY_DEFAULT, ztFONTFAMILY_DECORATIVE, ztFONTFAMILY_ROMAN,   ztFONTFAMILY_SCRIPT,
        ztFONTFAMILY_SWISS,   ztFONTFAMILY_MODERN,     ztFONTFAMILY_TELETYPE};
    for (ztFontFamily family : families)
    {
        const ztFont font(9, family, ztFONTSTYLE_SLANT, ztFONTWEIGHT_NORMAL, false, L"Arial");
        LOGFONTW lf;
        ASSERT_TRUE(ztGetLOGFONT(font, &lf));
        // The second font is built from the LOGFONT alone, so all seven families need distinct
        // encodings there to come back unchanged. The size goes through pixels and back: at 96
        // pixels per inch, 9 points become 12 pixels and then 9 points again.
        const ztFont back = ztCreateFontFromLOGFONT(lf);
        EXPECT_EQ(back.GetFamily(), family);
        EXPECT_EQ(back.GetPointSize(), 9);
        EXPECT_EQ(back.GetFaceName(), L"Arial");
        EXPECT_EQ(back.GetStyle(), ztFONTSTYLE_ITALIC); // GDI knows no slant
    }
    LOGFONTW lf;
    EXPECT_FALSE(ztGetLOGFONT(ztNullFont, &lf));
}

TEST(Font, EqualityCoversAllSevenAttributesAndCodesAreChecked)
{
    const ztFont a(10, ztFONTFAMILY_ROMAN, ztFONTSTYLE_NORMAL, ztFONTWEIGHT_NORMAL);
    EXPECT_EQ(a, ztFont(10, ztFONTFAMILY_ROMAN, ztFONTSTYLE_NORMAL, ztFONTWEIGHT_NORMAL));
    // Bold, Italic and Underlined return changed fonts and leave a as it was, which is const and
    // is used again in each comparison.
    EXPECT_NE(a, a.Bold());
    EXPECT_NE(a, a.Italic());
    EXPECT_NE(a, a.Underlined());
    ztFont b(a);
    b.SetFaceName(L"Arial");
    EXPECT_NE(a, b);
    EXPECT_EQ(a.GetFaceName(), L"");
    // Starting again from a undoes the face name, so the encoding is the single difference in the
    // next comparison.
    b = a;
    b.SetEncoding(static_cast<ztFontEncoding>(1));
    EXPECT_NE(a, b);
    // 10 points times 1.5 is 15.
    EXPECT_EQ(a.Scaled(1.5f).GetPointSize(), 15);
    // Integer codes outside the enumerations fall back to the defaults.
    const ztFont odd(10, 5, 7, 300);
    EXPECT_EQ(odd.GetFamily(), ztFONTFAMILY_DEFAULT);
    EXPECT_EQ(odd.GetStyle(), ztFONTSTYLE_NORMAL);
    EXPECT_EQ(odd.GetWeight(), ztFONTWEIGHT_NORMAL);
}

TEST(Bitmap, CreationRules)
{
    HDC screen = GetDC(nullptr);
    // A depth of -1 asks for the display's own format, so its expected depth is bits per pixel
    // times colour planes, read from the screen.
    const int displayDepth = GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES);
    ReleaseDC(nullptr, screen);

    struct Case
    {
        int width, height, depth;
        bool ok;
        int expectedDepth;
    } cases[] = {
        {16, 8, -1, true, displayDepth},
        {16, 8, 1, true, 1},
        {16, 8, 24, true, 24},
        {16, 8, 32, true, 32},
        {16, 8, 16, true, 16},
        {16, 8, 7, false, 0},
        {16, 8, 0, false, 0},
        {0, 8, -1, false, 0},
        {16, -1, -1, false, 0},
        {100000, 100000, 32, false, 0}, // 40 GB of pixels: refused, not attempted
        {100000, 100000, -1, false, 0},
        {200000, 200000, 1, false, 0}, // 5 GB even at one bit per pixel
    };
    for (const Case& c : cases)
    {
        ztBitmap bitmap;
        // For the huge cases, 100000 * 100000 is 10,000,000,000, more than a 32-bit int can hold.
        // A size check done in 32 bits could wrap round and let them through.
        EXPECT_EQ(bitmap.Create(c.width, c.height, c.depth), c.ok)
            << c.width << "x" << c.height << "x" << c.depth;
        EXPECT_EQ(bitmap.IsOk(), c.ok);
        if (!c.ok)
        {
            // A refused creation must leave the bitmap empty, with no size and no handle. The
            // remaining checks read the GDI object, so they are skipped.
            EXPECT_EQ(bitmap.GetWidth(), 0);
            EXPECT_EQ(ztGetHBITMAP(bitmap), nullptr);
            continue;
        }
        EXPECT_EQ(bitmap.GetSize(), ztSize(c.width, c.height));
        EXPECT_EQ(bitmap.GetDepth(), c.expectedDepth);
        BITMAP bm;
        ASSERT_EQ(GetObjectW(ztGetHBITMAP(bitmap), sizeof(bm), &bm), (int)sizeof(bm));
        EXPECT_EQ(bm.bmWidth, c.width);
        EXPECT_EQ(bm.bmHeight, c.height);
        // Depth is compared as the product with the planes, in the same way as the display depth
        // above.
        EXPECT_EQ(bm.bmBitsPixel * bm.bmPlanes, c.expectedDepth);
    }
}

TEST(Bitmap, XbmBitsSetTheForegroundLowestBitLeftmost)
{
    // Row 0: pixels 0 and 9 set; row 1: pixel 3.
    const char bits[] = {0x01, 0x02, 0x08, 0x00};
    // Rows are padded to whole bytes, so 10 pixels take two bytes. In row 0, bit 1 of the second
    // byte is pixel 8 + 1 = 9; in row 1, 0x08 is bit 3, so pixel 3.
    const ztBitmap bitmap(bits, 10, 2);
    ASSERT_TRUE(bitmap.IsOk());
    EXPECT_EQ(bitmap.GetDepth(), 1);
    MemoryDC dc(ztGetHBITMAP(bitmap));
    // Set bits come out black and clear bits white.
    EXPECT_EQ(dc.Pixel(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(dc.Pixel(1, 0), RGB(255, 255, 255));
    EXPECT_EQ(dc.Pixel(9, 0), RGB(0, 0, 0));
    EXPECT_EQ(dc.Pixel(3, 1), RGB(0, 0, 0));
    EXPECT_EQ(dc.Pixel(2, 1), RGB(255, 255, 255));
}

TEST(Bitmap, CopyOnWriteCopiesThePixels)
{
    ztBitmap a(4, 4, 24);
    {
        MemoryDC dc(ztGetHBITMAP(a));
        // A white field with one coloured pixel gives the copy something recognisable to carry
        // over.
        PatBlt(dc.hdc(), 0, 0, 4, 4, WHITENESS);
        SetPixel(dc.hdc(), 1, 1, RGB(10, 200, 30));
    }
    ztBitmap b(a);
    EXPECT_EQ(ztGetHBITMAP(a), ztGetHBITMAP(b));
    // The mask is made while b still shares its pixels with a; attaching it is the change that
    // forces the separation. The mask is handed over here and the test does not delete it.
    b.SetMask(new ztMask(b, ztColour(255, 255, 255)));
    ASSERT_NE(ztGetHBITMAP(a), ztGetHBITMAP(b));
    EXPECT_EQ(a.GetMask(), nullptr);
    ASSERT_NE(b.GetMask(), nullptr);
    MemoryDC dc(ztGetHBITMAP(b));
    // The new handle must hold the drawn pixel too, not just a blank bitmap of the same size.
    EXPECT_EQ(dc.Pixel(1, 1), RGB(10, 200, 30));
    EXPECT_EQ(b.GetSize(), ztSize(4, 4));
}

TEST(Bitmap, MaskIsBlackWhereTheColourMatches)
{
    ztBitmap bitmap(3, 1, 24);
    {
        MemoryDC dc(ztGetHBITMAP(bitmap));
        SetPixel(dc.hdc(), 0, 0, RGB(255, 0, 255));
        SetPixel(dc.hdc(), 1, 0, RGB(1, 2, 3));
        SetPixel(dc.hdc(), 2, 0, RGB(255, 0, 255));
    }
    // The outer pixels have the mask colour and the middle one does not, so the expected mask is
    // black, white, black.
    const ztMask mask(bitmap, ztColour(255, 0, 255));
    ASSERT_TRUE(mask.IsOk());
    EXPECT_EQ(mask.GetSize(), ztSize(3, 1));
    MemoryDC dc(ztGetHBITMAP(mask));
    EXPECT_EQ(dc.Pixel(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(dc.Pixel(1, 0), RGB(255, 255, 255));
    EXPECT_EQ(dc.Pixel(2, 0), RGB(0, 0, 0));

    EXPECT_FALSE(ztMask(ztNullBitmap, ztColour(1, 1, 1)).IsOk());
    EXPECT_FALSE(ztMask(bitmap).IsOk()) << "a mask bitmap must be monochrome";
}

TEST(Bitmap, SubBitmapCopiesThePartAndRejectsOutsideRectangles)
{
    ztBitmap bitmap(4, 4, 24);
    {
        MemoryDC dc(ztGetHBITMAP(bitmap));
        PatBlt(dc.hdc(), 0, 0, 4, 4, BLACKNESS);
        SetPixel(dc.hdc(), 2, 3, RGB(0, 255, 0));
    }
    // The rectangle covers columns 1 to 3 and rows 2 to 3. The green pixel at (2, 3) therefore
    // lands at (2 - 1, 3 - 2) = (1, 1) in the part.
    const ztBitmap sub = bitmap.GetSubBitmap(ztRect(1, 2, 3, 2));
    ASSERT_TRUE(sub.IsOk());
    EXPECT_EQ(sub.GetSize(), ztSize(3, 2));
    MemoryDC dc(ztGetHBITMAP(sub));
    EXPECT_EQ(dc.Pixel(1, 1), RGB(0, 255, 0));
    // Starting at 2 with a size of 3 would reach column and row 4, but the last valid one is 3.
    // Partly outside is refused, not clipped; the next line shows that an empty rectangle is
    // refused as well.
    EXPECT_FALSE(bitmap.GetSubBitmap(ztRect(2, 2, 3, 3)).IsOk());
    EXPECT_FALSE(bitmap.GetSubBitmap(ztRect(0, 0, 0, 1)).IsOk());
}

TEST(Bitmap, SelectedIntoMarkTravelsWithTheData)
{
    ztBitmap a(2, 2);
    ztBitmap b(a);
    ztDC* dc = reinterpret_cast<ztDC*>(&b); // any non-null marker will do
    // Unlike the attribute setters, this one does not separate the copies: the mark set through a
    // is visible through b.
    a.SetSelectedInto(dc);
    EXPECT_EQ(b.GetSelectedInto(), dc);
    a.SetSelectedInto(nullptr);
    EXPECT_EQ(b.GetSelectedInto(), nullptr);
    EXPECT_EQ(ztNullBitmap.GetSelectedInto(), nullptr);
}

TEST(Bitmap, AlphaOnlyOnThirtyTwoBits)
{
    ztBitmap deep(2, 2, 32), shallow(2, 2, 24);
    deep.UseAlpha();
    // On a 24-bit bitmap there is no room for an alpha channel, so the request has no effect.
    shallow.UseAlpha();
    EXPECT_TRUE(deep.HasAlpha());
    EXPECT_FALSE(shallow.HasAlpha());
}

TEST(Icon, FromBitmapKeepsSizeAndTransparency)
{
    ztBitmap bitmap(16, 16, 24);
    {
        MemoryDC dc(ztGetHBITMAP(bitmap));
        PatBlt(dc.hdc(), 0, 0, 16, 16, WHITENESS);
        SetPixel(dc.hdc(), 5, 5, RGB(255, 0, 0));
    }
    // White becomes the transparent colour, which leaves the red pixel at (5, 5) as the only
    // opaque one.
    bitmap.SetMask(new ztMask(bitmap, ztColour(255, 255, 255)));

    ztIcon icon;
    ASSERT_TRUE(icon.CopyFromBitmap(bitmap));
    EXPECT_EQ(icon.GetSize(), ztSize(16, 16));
    HICON hicon = ztGetHICON(icon);
    ASSERT_NE(hicon, nullptr);

    ICONINFO info;
    ASSERT_TRUE(GetIconInfo(hicon, &info));
    EXPECT_TRUE(info.fIcon);
    {
        MemoryDC mask(info.hbmMask);
        // The icon's AND mask has the opposite sense to ztMask: white is transparent here, black
        // is transparent there. The conversion has to invert it in each direction, and the checks
        // on the way back below expect the inverse of these.
        EXPECT_EQ(mask.Pixel(0, 0), RGB(255, 255, 255)) << "transparent: AND mask set";
        EXPECT_EQ(mask.Pixel(5, 5), RGB(0, 0, 0));
    }
    // GetIconInfo creates new bitmaps that the caller must delete. The block above ends first so
    // that the mask is no longer selected into a DC.
    DeleteObject(info.hbmMask);
    DeleteObject(info.hbmColor);

    const ztBitmap back = icon.ConvertToBitmap();
    ASSERT_TRUE(back.IsOk());
    ASSERT_NE(back.GetMask(), nullptr);
    MemoryDC colour(ztGetHBITMAP(back));
    EXPECT_EQ(colour.Pixel(5, 5), RGB(255, 0, 0));
    MemoryDC mask(ztGetHBITMAP(*back.GetMask()));
    EXPECT_EQ(mask.Pixel(5, 5), RGB(255, 255, 255));
    EXPECT_EQ(mask.Pixel(0, 0), RGB(0, 0, 0));

    // The icon was valid until here: a failed copy empties it and does not keep the old image.
    EXPECT_FALSE(icon.CopyFromBitmap(ztNullBitmap));
    EXPECT_FALSE(icon.IsOk());
}

TEST(Cursor, StockCursorsAreTheSystemOnes)
{
    const ztCursor arrow(ztCURSOR_ARROW);
    ASSERT_TRUE(arrow.IsOk());
    // The system returns the same shared handle each time a stock cursor is loaded, so handles can
    // be compared directly.
    EXPECT_EQ(ztGetHCURSOR(arrow), LoadCursorW(nullptr, IDC_ARROW));
    EXPECT_EQ(ztGetHCURSOR(ztCursor(ztCURSOR_WAIT)), LoadCursorW(nullptr, IDC_WAIT));
    EXPECT_EQ(ztGetHCURSOR(ztCursor(ztCURSOR_SIZEWE)), LoadCursorW(nullptr, IDC_SIZEWE));
    EXPECT_EQ(arrow.GetStockId(), ztCURSOR_ARROW);
    // A blank cursor is a real cursor that shows nothing, whereas the "none" value and a number
    // outside the enumeration give an invalid object.
    EXPECT_TRUE(ztCursor(ztCURSOR_BLANK).IsOk());
    EXPECT_FALSE(ztCursor(ztCURSOR_NONE).IsOk());
    EXPECT_FALSE(ztCursor(static_cast<ztStockCursor>(99)).IsOk());
    // A released system cursor stays usable by everyone else.
    {
        ztCursor temporary(ztCURSOR_ARROW);
    }
    // Copying fails if the handle has been destroyed, so success shows that the temporary object
    // did not take the shared cursor with it.
    EXPECT_NE(CopyIcon(LoadCursorW(nullptr, IDC_ARROW)), nullptr);
}

TEST(Palette, EntriesAndNearestIndex)
{
    // Three parallel arrays, one per channel: entry 0 is black, entry 1 is red and entry 2 is (10,
    // 200, 30).
    const unsigned char r[] = {0, 255, 10}, g[] = {0, 0, 200}, b[] = {0, 0, 30};
    ztPalette palette(3, r, g, b);
    ASSERT_TRUE(palette.IsOk());
    EXPECT_EQ(palette.GetColoursCount(), 3);
    unsigned char rr, gg, bb;
    ASSERT_TRUE(palette.GetRGB(2, &rr, &gg, &bb));
    EXPECT_EQ(rr, 10);
    EXPECT_EQ(gg, 200);
    EXPECT_EQ(bb, 30);
    // Valid indices run from 0 to 2, so one past the end and a negative index are both refused.
    EXPECT_FALSE(palette.GetRGB(3, &rr, &gg, &bb));
    EXPECT_FALSE(palette.GetRGB(-1, &rr, &gg, &bb));
    // No entry matches exactly: (250, 5, 5) is 5 away from entry 1 in each channel, and (12, 190,
    // 40) is within 10 of entry 2.
    EXPECT_EQ(palette.GetPixel(250, 5, 5), 1);
    EXPECT_EQ(palette.GetPixel(12, 190, 40), 2);
    EXPECT_EQ(ztNullPalette.GetPixel(1, 2, 3), -1);

    HPALETTE hpal = ztGetHPALETTE(palette);
    ASSERT_NE(hpal, nullptr);
    PALETTEENTRY entries[3];
    ASSERT_EQ(GetPaletteEntries(hpal, 0, 3, entries), 3u);
    EXPECT_EQ(entries[1].peRed, 255);
    EXPECT_EQ(entries[2].peGreen, 200);

    EXPECT_FALSE(ztPalette(0, r, g, b).IsOk());
    // The arrays hold just three entries, so a count this large has to be refused before they are
    // read that far.
    EXPECT_FALSE(ztPalette(70000, r, g, b).IsOk());
    EXPECT_FALSE(ztPalette(3, nullptr, g, b).IsOk());
}

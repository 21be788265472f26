// Display queries against the test display (Xvfb, 1280x1024 at 24 bits).
#include "zt/zt.h"

#include <windows.h>

#include <gtest/gtest.h>

TEST(Display, SizeMatchesTheScreen)
{
    EXPECT_EQ(ztGetDisplaySize(), ztSize(1280, 1024));
    int w = 0, h = 0;
    ztDisplaySize(&w, &h);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 1024);
    ztDisplaySize(nullptr, &h); // any output may be skipped
    EXPECT_EQ(h, 1024);
}

TEST(Display, DepthIsTwentyFourBitsOrMore)
{
    EXPECT_GE(ztDisplayDepth(), 24);
    EXPECT_TRUE(ztColourDisplay());
}

TEST(Display, WorkAreaIsTheSystemsAndInsideTheScreen)
{
    // SPI_GETWORKAREA gives the desktop without task bars, straight from the system, as the value
    // the library has to match.
    RECT rc;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &rc, 0));
    const ztRect work = ztGetClientDisplayRect();
    // RECT holds edges while ztRect holds an origin and a size, so the edges are subtracted. Edges
    // 40, 0, 1280, 1024 would become ztRect(40, 0, 1240, 1024).
    EXPECT_EQ(work, ztRect(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top));
    EXPECT_TRUE(ztRect(0, 0, 1280, 1024).Contains(work));
    EXPECT_FALSE(work.IsEmpty());
}

TEST(Display, MillimetresAndPixelsPerInchAgreeWithTheDevice)
{
    // A null window means the whole screen. The context is borrowed, so all four values are read
    // before it is released.
    HDC hdc = GetDC(nullptr);
    const ztSize mm(GetDeviceCaps(hdc, HORZSIZE), GetDeviceCaps(hdc, VERTSIZE));
    const ztSize ppi(GetDeviceCaps(hdc, LOGPIXELSX), GetDeviceCaps(hdc, LOGPIXELSY));
    ReleaseDC(nullptr, hdc);
    EXPECT_EQ(ztGetDisplaySizeMM(), mm);
    EXPECT_GT(mm.x, 0);
    EXPECT_EQ(ztGetDisplayPPI(), ppi);
    EXPECT_GT(ppi.y, 0);
}

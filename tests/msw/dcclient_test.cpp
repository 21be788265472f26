// Contexts on real windows: window and client DCs with the window's
// attributes, and paint DCs inside a real WM_PAINT sharing the context the
// window procedure opened.
#include "zt/zt.h"
#include "zt/msw/dcclient.h"
#include "zt/msw/window.h"

#include "support/window_fixture.h"

namespace
{
// The base set-up runs first and only then is the 120 by 90 child placed at (10, 10) in the
// fixture's top window. Tests reach it through win.
class DCClientTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        win = new ztWindow(top.get(), ztID_ANY, ztPoint(10, 10), ztSize(120, 90));
    }
    ztWindow* win = nullptr;
};
} // namespace

TEST_F(DCClientTest, ClientAndWindowDCsStartWithTheWindowsAttributes)
{
    win->SetForegroundColour(ztColour(10, 20, 30));
    win->SetBackgroundColour(ztColour(200, 210, 220));
    // The colours have to be set before this line, because the test checks what a context takes
    // over when it is constructed.
    ztClientDC dc(win);
    ASSERT_TRUE(dc.IsOk());
    EXPECT_EQ(dc.GetWindow(), win);
    EXPECT_EQ(dc.GetTextForeground(), ztColour(10, 20, 30));
    EXPECT_EQ(dc.GetTextBackground(), ztColour(200, 210, 220));
    EXPECT_EQ(dc.GetBackground().GetColour(), ztColour(200, 210, 220));
    EXPECT_TRUE(dc.GetFont().IsOk());
    EXPECT_EQ(dc.GetSize(), win->GetClientSize());
    // The native context is asked directly, which shows that the attributes reached GDI and are
    // not just remembered by the dc object.
    EXPECT_EQ(GetBkMode(static_cast<HDC>(dc.GetHandle())), TRANSPARENT);
    EXPECT_EQ(GetBkColor(static_cast<HDC>(dc.GetHandle())), RGB(200, 210, 220));

    // A window DC measures the whole window, while the client DC above measured the client area
    // alone.
    ztWindowDC wdc(win);
    ASSERT_TRUE(wdc.IsOk());
    EXPECT_EQ(wdc.GetSize(), win->GetSize());

    // A null window gives a DC that reports itself unusable, so callers can test IsOk.
    ztClientDC none(nullptr);
    EXPECT_FALSE(none.IsOk());
}

TEST_F(DCClientTest, PaintDCsShareThePaintOfTheirWindow)
{
    HDC opened = nullptr, first = nullptr, second = nullptr, cached = nullptr;
    bool created = false, clipped = false;
    ztColour fill(0, 0, 255);
    ztRect box, update;
    // The handler runs for both paints and writes into the locals by reference, so the checks
    // after it see the values of the second paint.
    win->Bind(ztEVT_PAINT,
              [&](ztPaintEvent&)
              {
                  // The context is opened before any ztPaintDC exists, so the ones built below
                  // have to pick it up again. The rectangle stored in update is later compared
                  // with the clipping box.
                  opened = static_cast<HDC>(ztMSWGetPaintHDC(win, &update));
                  // Cleared here so that created reports only what the next construction did.
                  ztDidCreatePaintDC = false;
                  ztPaintDC dc(win);
                  created = ztDidCreatePaintDC;
                  first = static_cast<HDC>(dc.GetHandle());
                  {
                      ztPaintDC again(win);
                      second = static_cast<HDC>(again.GetHandle());
                  }
                  cached = ztPaintDCImpl::FindDCInCache(win);
                  dc.GetClippingBox(box);
                  clipped = true;
                  dc.SetPen(*ztTRANSPARENT_PEN);
                  dc.SetBrush(ztBrush(fill));
                  // The rectangle is larger than the window, so clipping alone decides which
                  // pixels change.
                  dc.DrawRectangle(0, 0, 200, 200);
              });
    top->Show();
    ::UpdateWindow(win->GetHWND()); // the first paint covers everything in blue
    // The handler reads fill by reference, so the second paint uses red without a new binding.
    fill = ztColour(255, 0, 0);
    // A RECT holds edges, so this area is 10 wide and 20 high. The pixel at (5, 5) lies inside and
    // turns red, while (60, 60) lies outside and stays blue.
    RECT dirty = {3, 4, 13, 24};
    ::InvalidateRect(win->GetHWND(), &dirty, FALSE);
    ::UpdateWindow(win->GetHWND());

    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(created);
    EXPECT_EQ(first, opened);
    EXPECT_EQ(second, opened);
    EXPECT_EQ(cached, opened); // the second one leaving keeps the entry
    EXPECT_TRUE(clipped);
    EXPECT_EQ(box, update);
    EXPECT_EQ(ztPaintDCImpl::FindDCInCache(win), nullptr);

    // The paint clipped to the update rectangle.
    ztClientDC dc(win);
    ztColour inside, outside;
    ASSERT_TRUE(dc.GetPixel(5, 5, &inside));
    ASSERT_TRUE(dc.GetPixel(60, 60, &outside));
    EXPECT_EQ(inside, ztColour(255, 0, 0));
    EXPECT_EQ(outside, ztColour(0, 0, 255));
    top->Hide();
}

TEST_F(DCClientTest, PaintDCExRestoresTheStateOfAGivenContext)
{
    HDC hdc = GetDC(win->GetHWND());
    ASSERT_NE(hdc, nullptr);
    {
        ztPaintDCEx dc(win, hdc);
        ASSERT_TRUE(dc.IsOk());
        EXPECT_EQ(dc.GetHandle(), hdc);
        EXPECT_EQ(ztPaintDCImpl::FindDCInCache(win), hdc);
        // The scale moves the context out of MM_TEXT, which gives the destructor a visible state
        // to put back.
        dc.SetUserScale(2, 2);
        EXPECT_EQ(GetMapMode(hdc), MM_ANISOTROPIC);
    }
    EXPECT_EQ(GetMapMode(hdc), MM_TEXT);
    EXPECT_EQ(ztPaintDCImpl::FindDCInCache(win), nullptr);
    // The context came from GetDC and outlives the DC object, so the test still has to release it
    // itself.
    ReleaseDC(win->GetHWND(), hdc);
}

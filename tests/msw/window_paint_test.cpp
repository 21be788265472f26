// Painting and erasing through the window procedure: the context erase
// handlers draw with, when a paint counts as done, paint messages that bring
// their own context, printing backgrounds for children, and themed borders.
#include "zt/dcclient.h"
#include "zt/stockgdi.h"
#include "zt/window.h"

#include "zt/msw/dcclient.h"

#include "support/window_fixture.h"

#include <new>

namespace
{
// A memory context with a bitmap filled with one colour, standing for the
// contexts that other code sends with WM_PAINT or WM_PRINTCLIENT.
class FilledBitmapDC
{
public:
    FilledBitmapDC(int w, int h, COLORREF fill)
    {
        HDC screen = ::GetDC(nullptr);
        m_dc = ::CreateCompatibleDC(screen);
        m_bitmap = ::CreateCompatibleBitmap(screen, w, h);
        ::ReleaseDC(nullptr, screen);
        m_old = ::SelectObject(m_dc, m_bitmap);
        RECT rc = {0, 0, w, h};
        HBRUSH brush = ::CreateSolidBrush(fill);
        ::FillRect(m_dc, &rc, brush);
        ::DeleteObject(brush);
    }
    ~FilledBitmapDC()
    {
        ::SelectObject(m_dc, m_old);
        ::DeleteObject(m_bitmap);
        ::DeleteDC(m_dc);
    }
    HDC Get() const { return m_dc; }
    WPARAM AsParam() const { return reinterpret_cast<WPARAM>(m_dc); }
    COLORREF Pixel(int x, int y) const { return ::GetPixel(m_dc, x, y); }

private:
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_old;
};

constexpr COLORREF kSentinel = RGB(1, 2, 3);

class PaintTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        win = new ztWindow(top.get(), ztID_ANY, ztPoint(10, 10), ztSize(120, 90));
        hwnd = win->GetHWND();
    }

    // A native static control wrapped (subclassed) by a library window.
    ztWindow* NativeStatic()
    {
        HWND hStatic = ::CreateWindowExW(0, L"STATIC", L"native", WS_CHILD | WS_VISIBLE, 0, 0, 60,
                                         20, hwnd, nullptr, nullptr, nullptr);
        return win->CreateWindowFromHWND(win, hStatic);
    }

    ztWindow* win = nullptr;
    HWND hwnd = nullptr;
};
} // namespace

TEST_F(PaintTest, EraseHandlersDrawWithAContextOverTheMessagesHandle)
{
    HDC seen = nullptr;
    ztSize size;
    win->Bind(ztEVT_ERASE_BACKGROUND,
              [&](ztEraseEvent& e)
              {
                  ztDC* dc = e.GetDC();
                  ASSERT_NE(dc, nullptr);
                  seen = static_cast<HDC>(dc->GetHandle());
                  size = dc->GetSize();
                  dc->SetUserScale(2, 2); // the handle's own state comes back
                  dc->SetPen(*ztTRANSPARENT_PEN);
                  dc->SetBrush(ztBrush(ztColour(200, 0, 0)));
                  dc->DrawRectangle(0, 0, 10, 10);
              });
    FilledBitmapDC target(120, 90, kSentinel);
    EXPECT_EQ(::SendMessageW(hwnd, WM_ERASEBKGND, target.AsParam(), 0), 1);
    EXPECT_EQ(seen, target.Get());
    EXPECT_EQ(size, win->GetClientSize());
    EXPECT_EQ(target.Pixel(15, 15), RGB(200, 0, 0)); // drawn at the scale of 2
    EXPECT_EQ(target.Pixel(25, 25), kSentinel);      // and nothing erased
    EXPECT_EQ(::GetMapMode(target.Get()), MM_TEXT);
}

TEST_F(PaintTest, APaintCountsAsDoneOnlyWhenAHandlerMadeAPaintDC)
{
    // A native control paints itself unless a handler painted it.
    ztWindow* native = NativeStatic();
    bool paintWithDC = true;
    bool flagAtStart = true;
    native->Bind(ztEVT_PAINT,
                 [&](ztPaintEvent&)
                 {
                     flagAtStart = ztDidCreatePaintDC;
                     if (!paintWithDC)
                         return; // handled, but nothing painted
                     ztPaintDC dc(native);
                     dc.SetPen(*ztTRANSPARENT_PEN);
                     dc.SetBrush(ztBrush(ztColour(0, 0, 250)));
                     dc.DrawRectangle(0, 0, 100, 100);
                 });
    top->Show();
    ztDidCreatePaintDC = true;
    ::RedrawWindow(native->GetHWND(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_FALSE(flagAtStart);
    HDC dc = ::GetDC(native->GetHWND());
    EXPECT_EQ(::GetPixel(dc, 55, 15), RGB(0, 0, 250));

    paintWithDC = false;
    ::RedrawWindow(native->GetHWND(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_NE(::GetPixel(dc, 55, 15), RGB(0, 0, 250)); // the control painted
    ::ReleaseDC(native->GetHWND(), dc);
    RECT rc;
    EXPECT_FALSE(::GetUpdateRect(native->GetHWND(), &rc, FALSE));
    top->Hide();
}

TEST_F(PaintTest, APaintMessageWithAContextPaintsIntoThatContext)
{
    // A library window: a handler's paint DC joins the given context, and
    // with or without one the window's own update region is left for its
    // real paint.
    HDC painted = nullptr;
    bool makeDC = false;
    win->Bind(ztEVT_PAINT,
              [&](ztPaintEvent& e)
              {
                  e.Skip(!makeDC);
                  if (!makeDC)
                      return;
                  ztPaintDC dc(win);
                  painted = static_cast<HDC>(dc.GetHandle());
              });
    top->Show();
    Pump();
    FilledBitmapDC target(120, 90, kSentinel);
    for (bool withDC : {false, true})
    {
        makeDC = withDC;
        RECT dirty = {1, 1, 5, 5};
        ::InvalidateRect(hwnd, &dirty, FALSE);
        EXPECT_EQ(::SendMessageW(hwnd, WM_PAINT, target.AsParam(), 0), 0);
        RECT rc;
        EXPECT_TRUE(::GetUpdateRect(hwnd, &rc, FALSE)) << withDC;
        ::ValidateRect(hwnd, nullptr);
    }
    EXPECT_EQ(painted, target.Get());
    EXPECT_EQ(ztPaintDCImpl::FindDCInCache(win), nullptr);

    // A native control without a handler of its own paints into it.
    ztWindow* native = NativeStatic();
    FilledBitmapDC nativeTarget(60, 20, kSentinel);
    ::SendMessageW(native->GetHWND(), WM_PAINT, nativeTarget.AsParam(), 0);
    EXPECT_NE(nativeTarget.Pixel(55, 15), kSentinel);
    top->Hide();
}

TEST_F(PaintTest, PrintClientPrintsTheBackgroundOfTheFirstWindowThatHasOne)
{
    // top > win (colour of its own) > middle (none) > child (none).
    ztWindow* middle = new ztWindow(win, ztID_ANY, ztPoint(0, 0), ztSize(80, 60));
    ztWindow* child = new ztWindow(middle, ztID_ANY, ztPoint(0, 0), ztSize(40, 30));
    win->SetOwnBackgroundColour(ztColour(0, 120, 0));
    auto print = [](ztWindow* w)
    {
        FilledBitmapDC target(40, 30, kSentinel);
        ::SendMessageW(w->GetHWND(), WM_PRINTCLIENT, target.AsParam(), PRF_CLIENT);
        return target.Pixel(5, 5);
    };
    EXPECT_EQ(print(child), RGB(0, 120, 0));

    // A window with a colour of its own prints it for itself.
    middle->SetOwnBackgroundColour(ztColour(0, 0, 90));
    EXPECT_EQ(print(child), RGB(0, 0, 90));

    // A window whose children inherit its background needs nobody's.
    child->SetBackgroundColour(ztColour(90, 0, 0));
    EXPECT_EQ(print(child), kSentinel);
}

TEST_F(PaintTest, PrintingStopsAtAWindowThatDoesNotPropagate)
{
    struct Opaque : ztWindow
    {
        Opaque(ztWindow* parent) : ztWindow(parent, ztID_ANY) {}
        bool MSWShouldPropagatePrintChild() override { return false; }
    };
    win->SetOwnBackgroundColour(ztColour(0, 120, 0));
    ztWindow* middle = new Opaque(win);
    ztWindow* child = new ztWindow(middle, ztID_ANY, ztPoint(0, 0), ztSize(40, 30));
    FilledBitmapDC target(40, 30, kSentinel);
    ::SendMessageW(child->GetHWND(), WM_PRINTCLIENT, target.AsParam(), PRF_CLIENT);
    EXPECT_EQ(target.Pixel(5, 5), kSentinel);
}

TEST_F(PaintTest, ThemedBordersAreDrawnInTheNonClientArea)
{
    struct Unthemable : ztWindow
    {
        bool CanApplyThemeBorder() const override { return false; }
    };
    // A window that refuses themed borders gets a sunken edge (created in
    // two steps, so that creation sees the derived class).
    ztWindow* plain = new Unthemable;
    ASSERT_TRUE(plain->Create(win, ztID_ANY, ztPoint(0, 0), ztSize(50, 40), ztBORDER_THEME));
    EXPECT_TRUE(::GetWindowLongPtrW(plain->GetHWND(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);

    ztWindow* themed = new ztWindow(win, ztID_ANY, ztPoint(0, 0), ztSize(50, 40), ztBORDER_THEME);
    if (themed->TranslateBorder(ztBORDER_THEME) != ztBORDER_THEME)
        GTEST_SKIP() << "visual themes are not active";
    HWND h = themed->GetHWND();
    EXPECT_FALSE(::GetWindowLongPtrW(h, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    // The client area lies inside the theme's margins, on every side.
    RECT client, outer;
    ::GetClientRect(h, &client);
    ::MapWindowPoints(h, nullptr, reinterpret_cast<POINT*>(&client), 2);
    ::GetWindowRect(h, &outer);
    EXPECT_GT(client.left, outer.left);
    EXPECT_GT(client.top, outer.top);
    EXPECT_LT(client.right, outer.right);
    EXPECT_LT(client.bottom, outer.bottom);
    // A pending size's client area is computed the same way.
    const ztSize margins(outer.right - outer.left - (client.right - client.left),
                         outer.bottom - outer.top - (client.bottom - client.top));
    RECT proposed = {0, 0, 70, 60};
    ::SendMessageW(h, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&proposed));
    EXPECT_EQ(proposed.right - proposed.left, 70 - margins.x);
    EXPECT_EQ(proposed.bottom - proposed.top, 60 - margins.y);
    EXPECT_EQ(::SendMessageW(h, WM_NCPAINT, 1, 0), 0);
}

TEST_F(PaintTest, AnEraseHookTakesOverErasingUntilItIsRemoved)
{
    struct Hooked : ztWindow
    {
        Hooked(ztWindow* parent) : ztWindow(parent, ztID_ANY) {}
        bool MSWEraseBgHook(void* hdc) override
        {
            seen = static_cast<HDC>(hdc);
            return true;
        }
        HDC seen = nullptr;
    };
    alignas(Hooked) unsigned char storage[sizeof(Hooked)];
    Hooked* hooked = new (storage) Hooked(win);
    int erases = 0;
    hooked->Bind(ztEVT_ERASE_BACKGROUND, [&](ztEraseEvent&) { ++erases; });
    hooked->MSWSetEraseBgHook(win);
    EXPECT_TRUE(hooked->MSWHasEraseBgHook());
    FilledBitmapDC target(20, 20, kSentinel);
    EXPECT_EQ(::SendMessageW(hooked->GetHWND(), WM_ERASEBKGND, target.AsParam(), 0), 1);
    EXPECT_EQ(hooked->seen, target.Get());
    EXPECT_EQ(erases, 0);
    hooked->MSWSetEraseBgHook(nullptr);
    ::SendMessageW(hooked->GetHWND(), WM_ERASEBKGND, target.AsParam(), 0);
    EXPECT_EQ(erases, 1);

    // A window made where a hooked one was destroyed starts without one.
    hooked->MSWSetEraseBgHook(win);
    hooked->~Hooked();
    Hooked* successor = new (storage) Hooked(win);
    EXPECT_FALSE(successor->MSWHasEraseBgHook());
    successor->~Hooked();
}

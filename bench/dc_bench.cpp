// Drawing into a memory bitmap through ztDC against the same GDI calls made
// directly, in one run: lines, filled rectangles and text; and the cost of
// a concentric gradient next to a linear one of the same size. Each figure
// is the best of several runs.
#include "zt/zt.h"
#include "zt/msw/dc.h"
#include "zt/msw/gdiobject.h"
#include "support/bench_timing.h"

#include <windows.h>

#include <cstdio>

namespace
{
// GDI batches its calls: a run counts only once the batch has been flushed.
template <typename F> double BestMilliseconds(F run)
{
    return ztBench::BestMilliseconds(
        [&]
        {
            run();
            GdiFlush();
        });
}

using ztBench::Report;

const int kSize = 512;

// The same bitmap size and depth for both sides.
struct RawCanvas
{
    // The bitmap is made from the screen DC, not the new memory DC: a fresh memory DC holds a 1x1
    // monochrome bitmap, and a bitmap compatible with it would be monochrome too.
    RawCanvas()
    {
        HDC screen = GetDC(nullptr);
        dc = CreateCompatibleDC(screen);
        bitmap = CreateCompatibleBitmap(screen, kSize, kSize);
        ReleaseDC(nullptr, screen);
        old = SelectObject(dc, bitmap);
    }
    // The order matters: a bitmap must not be deleted while it is selected into a DC, so the
    // original object goes back first.
    ~RawCanvas()
    {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ old;
};

void BenchLines()
{
    const int n = 100000;
    ztBitmap bitmap(kSize, kSize);
    ztMemoryDC dc(bitmap);
    dc.SetPen(ztPen(ztColour(10, 20, 30)));
    const double zt = BestMilliseconds(
        [&]
        {
            // The remainders spread the endpoints over the bitmap: i = 1000 gives (488, 344) to
            // (200, 440). The pattern repeats every 512 steps, and the raw loop below uses the
            // same formulas.
            for (int i = 0; i < n; ++i)
                dc.DrawLine(i % kSize, (i * 7) % kSize, (i * 13) % kSize, (i * 3) % kSize);
        });

    RawCanvas raw;
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(10, 20, 30));
    HGDIOBJ oldPen = SelectObject(raw.dc, pen);
    const double ref = BestMilliseconds(
        [&]
        {
            for (int i = 0; i < n; ++i)
            {
                MoveToEx(raw.dc, i % kSize, (i * 7) % kSize, nullptr);
                LineTo(raw.dc, (i * 13) % kSize, (i * 3) % kSize);
            }
        });
    // The pen must leave the DC before it is deleted. raw is destroyed later, at the end of the
    // function, so its DC is still valid here.
    SelectObject(raw.dc, oldPen);
    DeleteObject(pen);
    Report("dc_lines_100000", zt, ref);
}

void BenchRectangles()
{
    const int n = 100000;
    ztBitmap bitmap(kSize, kSize);
    ztMemoryDC dc(bitmap);
    dc.SetPen(ztPen(ztColour(10, 20, 30)));
    dc.SetBrush(ztBrush(ztColour(200, 100, 50)));
    const double zt = BestMilliseconds(
        [&]
        {
            for (int i = 0; i < n; ++i)
                dc.DrawRectangle(i % kSize, (i * 7) % kSize, 1 + i % 40, 1 + (i * 3) % 40);
        });

    RawCanvas raw;
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(10, 20, 30));
    HBRUSH brush = CreateSolidBrush(RGB(200, 100, 50));
    HGDIOBJ oldPen = SelectObject(raw.dc, pen);
    HGDIOBJ oldBrush = SelectObject(raw.dc, brush);
    const double ref = BestMilliseconds(
        [&]
        {
            for (int i = 0; i < n; ++i)
            {
                const int x = i % kSize, y = (i * 7) % kSize;
                // Rectangle takes right and bottom coordinates where DrawRectangle takes a width
                // and height, so the size is added to the corner: i = 45 gives corner (45, 315),
                // size 6 x 16 and the opposite corner (51, 331).
                Rectangle(raw.dc, x, y, x + 1 + i % 40, y + 1 + (i * 3) % 40);
            }
        });
    SelectObject(raw.dc, oldPen);
    SelectObject(raw.dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
    Report("dc_filled_rectangles_100000", zt, ref);
}

void BenchText()
{
    const int n = 10000;
    const wchar_t* text = L"The quick brown fox";
    const int len = int(wcslen(text));
    ztBitmap bitmap(kSize, kSize);
    ztMemoryDC dc(bitmap);
    dc.SetFont(*ztNORMAL_FONT);
    dc.SetTextForeground(ztColour(0, 0, 0));
    const double zt = BestMilliseconds(
        [&]
        {
            for (int i = 0; i < n; ++i)
                dc.DrawText(text, i % kSize, (i * 7) % kSize);
        });

    RawCanvas raw;
    // The handle comes from ztNORMAL_FONT, so it is only selected and later swapped out, not
    // deleted like the pens and brush created above.
    HGDIOBJ oldFont = SelectObject(raw.dc, ztGetHFONT(*ztNORMAL_FONT));
    SetTextColor(raw.dc, RGB(0, 0, 0));
    // GDI's default OPAQUE mode would also fill the background behind each string and add that
    // cost to the reference.
    SetBkMode(raw.dc, TRANSPARENT);
    const double ref = BestMilliseconds(
        [&]
        {
            for (int i = 0; i < n; ++i)
                ExtTextOutW(raw.dc, i % kSize, (i * 7) % kSize, 0, nullptr, text, UINT(len),
                            nullptr);
        });
    SelectObject(raw.dc, oldFont);
    Report("dc_text_10000", zt, ref);
}

void BenchGradients()
{
    ztBitmap bitmap(500, 500);
    ztMemoryDC dc(bitmap);
    const ztRect rect(0, 0, 500, 500);
    // Both fills share the DC, rectangle and colours, so only the kind of gradient differs.
    const double concentric = BestMilliseconds(
        [&] { dc.GradientFillConcentric(rect, ztColour(255, 0, 0), ztColour(0, 0, 255)); });
    const double linear = BestMilliseconds(
        [&] { dc.GradientFillLinear(rect, ztColour(255, 0, 0), ztColour(0, 0, 255), ztSOUTH); });
    // "ref" is the linear gradient: the figure is what the concentric one
    // costs relative to it.
    Report("dc_gradient_concentric_vs_linear_500x500", concentric, linear);
}

} // namespace

int main()
{
    BenchLines();
    BenchRectangles();
    BenchText();
    BenchGradients();
    return 0;
}

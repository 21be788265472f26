// What a window shows once it has painted itself over a black surface
// (what the screen holds where nobody paints).
#ifndef ZT_TESTS_MSW_PAINTED_H
#define ZT_TESTS_MSW_PAINTED_H

#include "zt/window.h"

#include <windows.h>
#include "zt/msw/winundef.h"

#include <algorithm>
#include <vector>

// The client-area pixels, row by row, after a full repaint over black.
struct ztTestPainted
{
    explicit ztTestPainted(ztWindow* win)
    {
        HWND hwnd = win->GetHWND();
        HDC dc = ::GetDC(hwnd);
        RECT client;
        ::GetClientRect(hwnd, &client);
        ::FillRect(dc, &client, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
        ::RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        width = client.right;
        height = client.bottom;
        for (int y = 0; y < height; ++y)
        {
            for (int x = 0; x < width; ++x)
                pixels.push_back(::GetPixel(dc, x, y));
        }
        ::ReleaseDC(hwnd, dc);
    }

    COLORREF At(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
    int CountOf(COLORREF colour) const
    {
        return static_cast<int>(std::count(pixels.begin(), pixels.end(), colour));
    }

    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;
};

#endif // ZT_TESTS_MSW_PAINTED_H

// Display metrics of the primary screen.
#include "zt/gdicmn.h"

#include <windows.h>

namespace
{
// A screen device context for the length of one query.
class ScreenDC
{
public:
    // GetDC with a null window gives a DC for the whole screen. It must go back through ReleaseDC,
    // which the destructor does when the query ends.
    ScreenDC() : m_hdc(::GetDC(nullptr)) {}
    ~ScreenDC()
    {
        if (m_hdc)
            ::ReleaseDC(nullptr, m_hdc);
    }
    // A copy would release the same DC a second time.
    ScreenDC(const ScreenDC&) = delete;
    ScreenDC& operator=(const ScreenDC&) = delete;

    // Without a DC each metric reads as 0, so sizes come out as 0 and ztColourDisplay answers
    // false.
    int Caps(int index) const { return m_hdc ? ::GetDeviceCaps(m_hdc, index) : 0; }

private:
    HDC m_hdc;
};
} // namespace

void ztDisplaySize(int* width, int* height)
{
    const ScreenDC dc;
    if (width)
        *width = dc.Caps(HORZRES);
    if (height)
        *height = dc.Caps(VERTRES);
}

ztSize ztGetDisplaySize()
{
    ztSize size;
    ztDisplaySize(&size.x, &size.y);
    return size;
}

void ztDisplaySizeMM(int* width, int* height)
{
    const ScreenDC dc;
    if (width)
        *width = dc.Caps(HORZSIZE);
    if (height)
        *height = dc.Caps(VERTSIZE);
}

ztSize ztGetDisplaySizeMM()
{
    ztSize size;
    ztDisplaySizeMM(&size.x, &size.y);
    return size;
}

void ztClientDisplayRect(int* x, int* y, int* width, int* height)
{
    RECT rc;
    if (!::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rc, 0))
    {
        // Without a work area the whole screen is the best answer.
        rc.left = rc.top = 0;
        // With left and top at 0, the width and height double as the right and bottom edges.
        ztDisplaySize(reinterpret_cast<int*>(&rc.right), reinterpret_cast<int*>(&rc.bottom));
    }
    if (x)
        *x = rc.left;
    if (y)
        *y = rc.top;
    // The work area need not start at 0: with left 60 and right 1920 the width is 1860.
    if (width)
        *width = rc.right - rc.left;
    if (height)
        *height = rc.bottom - rc.top;
}

ztRect ztGetClientDisplayRect()
{
    ztRect r;
    ztClientDisplayRect(&r.x, &r.y, &r.width, &r.height);
    return r;
}

ztSize ztGetDisplayPPI()
{
    const ScreenDC dc;
    return ztSize(dc.Caps(LOGPIXELSX), dc.Caps(LOGPIXELSY));
}

int ztDisplayDepth()
{
    const ScreenDC dc;
    // Colour depth is planes times bits per plane, so 1 plane of 32 bits gives 32.
    return dc.Caps(PLANES) * dc.Caps(BITSPIXEL);
}

bool ztColourDisplay()
{
    return ztDisplayDepth() > 1;
}

// Bitmaps to and from images through 32-bit top-down DIB sections.
#include "zt/bitmap.h"
#include "zt/image.h"

#include "zt/msw/gdiobject.h"

#include <climits>
#include <cstring>
#include <vector>

namespace
{
// Converts between images, which hold RGB bytes with a separate alpha plane, and bitmaps, whose
// pixels are handled as 32-bit blue, green, red, alpha. Both directions check the size first and
// describe the pixels with the same top-down header, so one running index walks image and bitmap
// alike. Colours are multiplied by alpha on the way in and divided by it on the way out, which
// loses a little precision.
BITMAPINFO TopDownInfo(int width, int height)
{
    BITMAPINFO info;
    std::memset(&info, 0, sizeof(info));
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height puts the top row first, as in the image data; a positive one would turn
    // the picture upside down.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

// The system addresses a DIB with 32-bit sizes.
bool FitsInDIB(int width, int height)
{
    // The product is taken in 64 bits so that it cannot overflow before the test. At 4 bytes a
    // pixel the limit is 536870911 pixels: 32768 by 16383 passes, 32768 by 16384 is one pixel too
    // many.
    return width > 0 && height > 0 && static_cast<long long>(width) * height <= INT_MAX / 4;
}
} // namespace

ztBitmap::ztBitmap(const ztImage& image)
{
    ztCHECK_RET(image.IsOk());
    const int w = image.GetWidth(), h = image.GetHeight();
    ztCHECK_RET(FitsInDIB(w, h));
    BITMAPINFO info = TopDownInfo(w, h);
    void* bits = nullptr;
    HBITMAP hbitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!hbitmap)
        return;

    // Drawing with alpha expects the colours premultiplied.
    const unsigned char* rgb = image.GetData();
    const unsigned char* alpha = image.HasAlpha() ? image.GetAlpha() : nullptr;
    unsigned char* out = static_cast<unsigned char*>(bits);
    const size_t count = static_cast<size_t>(w) * h;
    // Rows of 32-bit pixels need no padding, so the loop ignores row ends. Red 200 with alpha 128
    // is stored as 200 * 128 / 255 = 100.
    for (size_t i = 0; i < count; ++i, rgb += 3, out += 4)
    {
        const unsigned a = alpha ? alpha[i] : 255;
        out[0] = static_cast<unsigned char>(rgb[2] * a / 255);
        out[1] = static_cast<unsigned char>(rgb[1] * a / 255);
        out[2] = static_cast<unsigned char>(rgb[0] * a / 255);
        out[3] = static_cast<unsigned char>(a);
    }
    ::GdiFlush();
    if (!ztSetHBITMAP(*this, hbitmap))
        return;
    // Alpha takes precedence: the image's mask colour is used only when there is no alpha.
    if (alpha)
        UseAlpha(true);
    else if (image.HasMask())
        SetMask(new ztMask(
            *this, ztColour(image.GetMaskRed(), image.GetMaskGreen(), image.GetMaskBlue())));
}

ztImage ztBitmap::ConvertToImage() const
{
    ztCHECK(IsOk(), ztImage());
    const int w = GetWidth(), h = GetHeight();
    ztCHECK(FitsInDIB(w, h), ztImage());
    ztImage image(w, h, false);
    if (!image.IsOk())
        return ztImage();

    BITMAPINFO info = TopDownInfo(w, h);
    const size_t count = static_cast<size_t>(w) * h;
    std::vector<unsigned char> buffer(count * 4);
    unsigned char* pixels = buffer.data();
    HDC hdc = ::CreateCompatibleDC(nullptr);
    // GetDIBits wants the bitmap not selected into any context.
    const int rows = hdc ? ::GetDIBits(hdc, ztGetHBITMAP(*this), 0, static_cast<UINT>(h), pixels,
                                       &info, DIB_RGB_COLORS)
                         : 0;
    if (hdc)
        ::DeleteDC(hdc);
    // GetDIBits returns the number of rows copied, so a short count or 0 means the buffer is
    // incomplete.
    if (rows != h)
        return ztImage();

    const bool withAlpha = HasAlpha();
    if (withAlpha)
        image.SetAlpha();
    unsigned char* rgb = image.GetData();
    unsigned char* alpha = withAlpha ? image.GetAlpha() : nullptr;
    const unsigned char* in = pixels;
    for (size_t i = 0; i < count; ++i, rgb += 3, in += 4)
    {
        const unsigned a = withAlpha ? in[3] : 255;
        // Undo the premultiplication of bitmaps drawn with alpha.
        for (int c = 0; c < 3; ++c)
        {
            const unsigned v = in[2 - c];
            // Alpha 0 is handled apart to avoid dividing by zero. A stored 100 with alpha 128
            // comes back as 199, not the original 200. A colour above its alpha, such as 200 with
            // alpha 100, gives 510 and is capped at 255.
            const unsigned straight = a == 0 ? 0 : (a == 255 ? v : v * 255 / a);
            rgb[c] = static_cast<unsigned char>(straight > 255 ? 255 : straight);
        }
        if (alpha)
            alpha[i] = static_cast<unsigned char>(a);
    }
    return image;
}

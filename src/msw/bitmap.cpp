// Bitmaps and masks as GDI bitmaps.
#include "private/gdidata.h"

#include "zt/msw/gdiobject.h"

#include <climits>
#include <vector>

namespace
{
// A memory device context with one bitmap selected, restored on exit.
class SelectedBitmap
{
public:
    // A bitmap can be selected into only one device context at a time, so this fails for a bitmap
    // in use elsewhere. Users must check IsOk before drawing.
    explicit SelectedBitmap(HBITMAP hbitmap)
        : m_hdc(::CreateCompatibleDC(nullptr)), m_old(nullptr), m_ok(false)
    {
        if (m_hdc)
        {
            m_old = ::SelectObject(m_hdc, hbitmap);
            m_ok = m_old != nullptr && m_old != HGDI_ERROR;
        }
    }
    ~SelectedBitmap()
    {
        // The old bitmap goes back in before the context is deleted. This releases the caller's
        // bitmap, which GDI would not delete while it is selected.
        if (m_ok)
            ::SelectObject(m_hdc, m_old);
        if (m_hdc)
            ::DeleteDC(m_hdc);
    }
    // A copy would restore and delete the same device context twice.
    SelectedBitmap(const SelectedBitmap&) = delete;
    SelectedBitmap& operator=(const SelectedBitmap&) = delete;

    bool IsOk() const { return m_ok; }
    HDC GetHDC() const { return m_hdc; }

private:
    HDC m_hdc;
    HGDIOBJ m_old;
    bool m_ok;
};

// Copies w x h pixels at (x, y) of src to the origin of dst.
bool Blit(HBITMAP dst, HBITMAP src, int x, int y, int w, int h, DWORD rop)
{
    // Both selections end on return, so callers may delete or hand on the bitmaps at once. dst and
    // src must be different bitmaps, since one cannot be in two contexts.
    SelectedBitmap to(dst), from(src);
    return to.IsOk() && from.IsOk() && ::BitBlt(to.GetHDC(), 0, 0, w, h, from.GetHDC(), x, y, rop);
}

HBITMAP CreateMonoBitmap(int width, int height)
{
    // No initial bits are given, so the contents are undefined until something is drawn. The mask
    // functions copy over the full area before keeping the bitmap.
    return ::CreateBitmap(width, height, 1, 1, nullptr);
}

// Rows padded to 32 bits, as DIBs store them; the platform addresses
// bitmaps with 32-bit sizes, so anything larger is refused before asking.
bool FitsInPlatformSize(int width, int height, int depth)
{
    // Computed in 64 bits, as width times depth could overflow an int. Ten pixels at 24 bits are
    // 240 bits, which round up to 8 units of 32 bits, or 32 bytes a row.
    const long long stride = ((static_cast<long long>(width) * depth + 31) / 32) * 4;
    return stride * height <= INT_MAX;
}

// The caller must have checked the size with FitsInPlatformSize, or the image size could be cut
// when stored as a DWORD.
HBITMAP CreateDIB(int width, int height, int depth)
{
    const long long stride = ((static_cast<long long>(width) * depth + 31) / 32) * 4;
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = static_cast<WORD>(depth);
    bi.bmiHeader.biCompression = BI_RGB;
    bi.bmiHeader.biSizeImage = static_cast<DWORD>(stride * height);
    // CreateDIBSection reports the pixel address here. The memory belongs to the bitmap and goes
    // away with it, so the pointer is not kept.
    void* bits = nullptr;
    return ::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
}

// Reads the size and depth of a bitmap into its data block.
bool Describe(ztBitmapRefData* data, HBITMAP hbitmap)
{
    BITMAP bm;
    if (!::GetObjectW(hbitmap, sizeof(bm), &bm))
        return false;
    data->width = bm.bmWidth;
    data->height = bm.bmHeight;
    // Older formats spread a pixel over several planes, so the depth is the product: 1 plane of 32
    // bits gives 32.
    data->depth = bm.bmPlanes * bm.bmBitsPixel;
    return true;
}
} // namespace

// Picks the kind of bitmap by depth: monochrome for 1, a device bitmap for the display's own
// depth, a DIB for 16, 24 or 32. Others, such as 8 on a 32-bit display, fail. data is changed only
// after a bitmap exists.
bool ztMSWCreateBitmap(ztBitmapRefData* data, int width, int height, int depth)
{
    const int displayDepth = ztMSWDisplayDepth();
    if (depth == -1)
        depth = displayDepth;
    if (depth <= 0 || !FitsInPlatformSize(width, height, depth))
        return false;

    HBITMAP hbitmap = nullptr;
    if (depth == 1)
        hbitmap = CreateMonoBitmap(width, height);
    else if (depth == displayDepth)
    {
        // The screen context is needed here: a new memory context holds a monochrome bitmap, and a
        // bitmap compatible with it would be monochrome too.
        HDC screen = ::GetDC(nullptr);
        hbitmap = ::CreateCompatibleBitmap(screen, width, height);
        ::ReleaseDC(nullptr, screen);
    }
    else if (depth == 16 || depth == 24 || depth == 32)
        hbitmap = CreateDIB(width, height, depth);
    if (!hbitmap)
        return false;

    data->AdoptHandle(hbitmap);
    data->width = width;
    data->height = height;
    data->depth = depth;
    return true;
}

bool ztMSWCreateBitmapFromXBM(ztBitmapRefData* data, const char* bits, int width, int height)
{
    // XBM rows are padded to bytes with the leftmost pixel in the lowest
    // bit and set bits in the foreground; GDI's monochrome rows are padded
    // to 16 bits, leftmost pixel highest, and 0 draws in the text colour.
    const size_t xbmStride = (static_cast<size_t>(width) + 7) / 8;
    // The two row lengths can differ: 17 pixels take 3 bytes in XBM but 4 here.
    const size_t gdiStride = ((static_cast<size_t>(width) + 15) / 16) * 2;
    if (gdiStride * static_cast<size_t>(height) > INT_MAX)
        return false;
    // Starting with all bits set leaves the padding bytes, which the loop does not reach, as
    // background.
    std::vector<unsigned char> rows(gdiStride * static_cast<size_t>(height), 0xff);
    for (int y = 0; y < height; y++)
    {
        for (size_t i = 0; i < xbmStride; i++)
        {
            // Mirrors the bits and then inverts them: 0x01, the leftmost pixel set, becomes 0x80
            // and is stored as 0x7F.
            unsigned char in = static_cast<unsigned char>(bits[y * xbmStride + i]), out = 0;
            for (int b = 0; b < 8; b++)
                if (in & (1 << b))
                    out |= static_cast<unsigned char>(0x80 >> b);
            rows[y * gdiStride + i] = static_cast<unsigned char>(~out);
        }
    }
    // CreateBitmap copies the bits, so the vector can go at the end of the function.
    HBITMAP hbitmap = ::CreateBitmap(width, height, 1, 1, rows.data());
    if (!hbitmap)
        return false;
    data->AdoptHandle(hbitmap);
    data->width = width;
    data->height = height;
    data->depth = 1;
    return true;
}

// Makes an independent copy of the pixels at the source's depth, together with alpha flag, palette
// and the matching part of the mask. Returns nullptr if the pixels cannot be copied; otherwise the
// caller gets the new data block and its reference.
ztBitmapRefData* ztMSWCopySubBitmap(const ztBitmapRefData& source, const ztRect& rect)
{
    ztBitmapRefData* copy = new ztBitmapRefData;
    if (!ztMSWCreateBitmap(copy, rect.width, rect.height, source.depth) ||
        !Blit(static_cast<HBITMAP>(copy->GetHandle()), static_cast<HBITMAP>(source.GetHandle()),
              rect.x, rect.y, rect.width, rect.height, SRCCOPY))
    {
        copy->DecRef();
        return nullptr;
    }
    copy->hasAlpha = source.hasAlpha;
    copy->palette = source.palette;
    if (source.mask && source.mask->IsOk())
    {
        // Cut out with the same rectangle, so mask and pixels stay aligned. A failed mask copy
        // does not fail the call: the result then has no mask.
        HBITMAP mask = CreateMonoBitmap(rect.width, rect.height);
        if (mask && Blit(mask, static_cast<HBITMAP>(source.mask->GetMaskHandle()), rect.x, rect.y,
                         rect.width, rect.height, SRCCOPY))
        {
            copy->mask = new ztMask;
            copy->mask->SetMaskHandle(mask, rect.GetSize());
        }
        else if (mask)
            ::DeleteObject(mask);
    }
    return copy;
}

ztBitmapRefData* ztMSWCopyBitmap(const ztBitmapRefData& source)
{
    return ztMSWCopySubBitmap(source, ztRect(0, 0, source.width, source.height));
}

bool ztSetHBITMAP(ztBitmap& bitmap, HBITMAP hbitmap)
{
    // Done before any check, so a failed call leaves the bitmap empty instead of showing its old
    // contents.
    bitmap.UnRef();
    ztCHECK(hbitmap, false);
    ztBitmapRefData* data = new ztBitmapRefData;
    if (!Describe(data, hbitmap))
    {
        data->DecRef();
        return false;
    }
    data->AdoptHandle(hbitmap);
    bitmap.SetRefData(data);
    return true;
}

// Copies the mask's pixels, not its handle, so the two masks can be changed and destroyed
// separately. If the source is invalid or the copy fails, the new mask has no handle and is not
// valid.
ztMask::ztMask(const ztMask& other) : ztObject(), m_handle(nullptr)
{
    if (!other.IsOk())
        return;
    HBITMAP copy = CreateMonoBitmap(other.m_size.x, other.m_size.y);
    if (copy && Blit(copy, static_cast<HBITMAP>(other.m_handle), 0, 0, other.m_size.x,
                     other.m_size.y, SRCCOPY))
        SetMaskHandle(copy, other.m_size);
    else if (copy)
        ::DeleteObject(copy);
}

// Builds a mask with 0 where the bitmap has the given colour and 1 elsewhere. With white as the
// colour, a white pixel converts to 1 and is inverted to 0, while a red one goes from 0 to 1. The
// old mask is dropped first, even if the call then fails.
bool ztMask::Create(const ztBitmap& bitmap, const ztColour& colour)
{
    SetMaskHandle(nullptr, ztSize());
    ztCHECK(bitmap.IsOk() && colour.IsOk(), false);
    const int w = bitmap.GetWidth(), h = bitmap.GetHeight();
    HBITMAP mask = CreateMonoBitmap(w, h);
    if (!mask)
        return false;
    // The inner block ends both selections before the mask is deleted or stored, as GDI does not
    // delete a bitmap that is still selected.
    bool ok = false;
    {
        SelectedBitmap to(mask), from(ztGetHBITMAP(bitmap));
        if (to.IsOk() && from.IsOk())
        {
            // Colour to monochrome gives white where the source has its
            // background colour: that is the transparent part, so invert.
            ::SetBkColor(from.GetHDC(), colour.GetRGB());
            ok = ::BitBlt(to.GetHDC(), 0, 0, w, h, from.GetHDC(), 0, 0, NOTSRCCOPY) != 0;
        }
    }
    if (!ok)
    {
        ::DeleteObject(mask);
        return false;
    }
    SetMaskHandle(mask, ztSize(w, h));
    return true;
}

// Takes the bits over unchanged: a 1 in the bitmap is a 1 in the mask, with no colour comparison.
// Bitmaps of any other depth are refused.
bool ztMask::Create(const ztBitmap& monoBitmap)
{
    SetMaskHandle(nullptr, ztSize());
    ztCHECK(monoBitmap.IsOk() && monoBitmap.GetDepth() == 1, false);
    const int w = monoBitmap.GetWidth(), h = monoBitmap.GetHeight();
    HBITMAP mask = CreateMonoBitmap(w, h);
    if (!mask || !Blit(mask, ztGetHBITMAP(monoBitmap), 0, 0, w, h, SRCCOPY))
    {
        if (mask)
            ::DeleteObject(mask);
        return false;
    }
    SetMaskHandle(mask, ztSize(w, h));
    return true;
}

// Returns a copy, so drawing on the bitmap leaves the mask as it is. For an invalid mask or a
// failed copy the result is an empty bitmap.
ztBitmap ztMask::GetBitmap() const
{
    ztBitmap bitmap;
    if (!IsOk())
        return bitmap;
    HBITMAP copy = CreateMonoBitmap(m_size.x, m_size.y);
    if (copy && Blit(copy, static_cast<HBITMAP>(m_handle), 0, 0, m_size.x, m_size.y, SRCCOPY))
        ztSetHBITMAP(bitmap, copy);
    else if (copy)
        ::DeleteObject(copy);
    return bitmap;
}

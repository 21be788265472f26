// ztMSWDCImpl: blits, bitmaps with masks and alpha, and the caches of
// off-screen objects behind masked blits.
#include "zt/msw/dc.h"

#include "msw/dcfuncs.h"
#include "private/dcmath.h"
#include "zt/dcmemory.h"
#include "zt/module.h"
#include "zt/msw/gdiobject.h"

#include <algorithm>
#include <vector>

namespace
{

// The blit codes of the raster operations, in their order.
const DWORD kBlitCodes[] = {BLACKNESS,  0x00660046, DSTINVERT,  0x00DD0228,  SRCERASE,   SRCCOPY,
                            SRCAND,     0x00220326, 0x00AA0029, NOTSRCERASE, 0x00990066, NOTSRCCOPY,
                            MERGEPAINT, 0x007700E6, SRCPAINT,   WHITENESS};

// The code that leaves the destination as it is.
constexpr DWORD kDestUnchanged = 0x00AA0029;

// Bits per pixel over all colour planes, the key by which both caches match their entries to a DC.
int DeviceDepth(HDC dc)
{
    return GetDeviceCaps(dc, PLANES) * GetDeviceCaps(dc, BITSPIXEL);
}

// The vector holds owning raw pointers, which ClearCache deletes.
std::vector<ztDCCacheEntry*>& BitmapCache()
{
    static std::vector<ztDCCacheEntry*> cache;
    return cache;
}

std::vector<ztDCCacheEntry*>& DCCache()
{
    static std::vector<ztDCCacheEntry*> cache;
    return cache;
}

// A device context in plain device pixels for the length of a scope: the
// masked and alpha paths address bitmaps pixel by pixel.
class ztDCDeviceSpace
{
public:
    // SaveDC runs in the initialiser list, before the mapping changes, so the saved state is the
    // caller's. MM_TEXT with both origins at zero makes logical and device pixels the same.
    explicit ztDCDeviceSpace(HDC dc) : m_dc(dc), m_saved(SaveDC(dc))
    {
        SetMapMode(dc, MM_TEXT);
        SetViewportOrgEx(dc, 0, 0, nullptr);
        SetWindowOrgEx(dc, 0, 0, nullptr);
    }
    ~ztDCDeviceSpace()
    {
        // Goes back to the exact saved level, which also undoes any object selection made in this
        // DC during the scope.
        if (m_saved)
            RestoreDC(m_dc, m_saved);
    }
    ztDCDeviceSpace(const ztDCDeviceSpace&) = delete;
    ztDCDeviceSpace& operator=(const ztDCDeviceSpace&) = delete;

private:
    HDC m_dc;
    int m_saved;
};

// A bitmap selected into a DC for the length of a scope.
class ztSelectBitmap
{
public:
    ztSelectBitmap(HDC dc, HBITMAP bitmap) : m_dc(dc), m_old(SelectObject(dc, bitmap)) {}
    ~ztSelectBitmap()
    {
        if (m_old && m_old != HGDI_ERROR)
            SelectObject(m_dc, m_old);
    }
    // Selection fails, for example, when the bitmap is already selected into another DC, so
    // callers test this before drawing.
    bool Ok() const { return m_old && m_old != HGDI_ERROR; }
    ztSelectBitmap(const ztSelectBitmap&) = delete;
    ztSelectBitmap& operator=(const ztSelectBitmap&) = delete;

private:
    HDC m_dc;
    HGDIOBJ m_old;
};

// A top-down 32-bit DIB section of w x h.
HBITMAP CreateDIB32(HDC dc, int w, int h, DWORD** bits)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = w;
    // A negative height puts the top row first. At 32 bits a row needs no padding, so pixel (x, y)
    // is at index y * w + x.
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* p = nullptr;
    // The pixel memory belongs to the bitmap and goes away with DeleteObject. On failure the
    // handle is null.
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &p, nullptr, 0);
    *bits = static_cast<DWORD*>(p);
    return bitmap;
}

// A temporary DC holding a bitmap as a source: the DC it is selected into
// already when there is one (a bitmap lives in one DC at a time), else a
// new compatible one.
class ztBitmapSource
{
public:
    ztBitmapSource(HDC compatible, const ztBitmap& bitmap) : m_own(nullptr), m_dc(nullptr)
    {
        ztDC* selectedInto = bitmap.GetSelectedInto();
        if (selectedInto && selectedInto->GetHandle())
        {
            // A borrowed DC leaves m_own null, and so the destructor neither deselects its bitmap
            // nor deletes it.
            m_dc = static_cast<HDC>(selectedInto->GetHandle());
            return;
        }
        m_own = CreateCompatibleDC(compatible);
        if (!m_own)
            return;
        m_old = SelectObject(m_own, ztGetHBITMAP(bitmap));
        // m_dc is set only once the bitmap is really selected, so Get() returns null after any
        // failure and callers test for that.
        if (m_old && m_old != HGDI_ERROR)
            m_dc = m_own;
    }
    ~ztBitmapSource()
    {
        if (!m_own)
            return;
        // Deselecting frees the bitmap to be selected into another DC as soon as the scope ends.
        if (m_old && m_old != HGDI_ERROR)
            SelectObject(m_own, m_old);
        DeleteDC(m_own);
    }
    HDC Get() const { return m_dc; }
    ztBitmapSource(const ztBitmapSource&) = delete;
    ztBitmapSource& operator=(const ztBitmapSource&) = delete;

private:
    HDC m_own;
    HDC m_dc;
    HGDIOBJ m_old = nullptr;
};

} // namespace

// ---------------------------------------------------------------------------
// Caches

ztDCCacheEntry::~ztDCCacheEntry()
{
    // Entries from FindBitmapInCache carry a bitmap and those from FindDCInCache a DC, so each
    // handle is tested on its own.
    if (m_bitmap)
        DeleteObject(m_bitmap);
    if (m_dc)
        DeleteDC(m_dc);
}

// Keeps one bitmap per colour depth and replaces it when it is too small. The result may be larger
// than asked for and still holds old pixels, so the caller must fill the part it uses.
ztDCCacheEntry* ztMSWDCImpl::FindBitmapInCache(HDC hdc, int width, int height)
{
    const int depth = DeviceDepth(hdc);
    for (ztDCCacheEntry* entry : BitmapCache())
    {
        if (entry->m_depth != depth)
            continue;
        // The new bitmap takes the requested size, not the larger of both: a cached 100 x 50 asked
        // for 60 x 80 becomes 60 x 80.
        if (entry->m_width < width || entry->m_height < height)
        {
            // Created before the old one is deleted, so a failure leaves the entry usable. The old
            // bitmap must not be selected anywhere at this point, which ztSelectBitmap sees to in
            // the masked blit.
            HBITMAP bigger = CreateCompatibleBitmap(hdc, width, height);
            if (!bigger)
                return nullptr;
            DeleteObject(entry->m_bitmap);
            entry->m_bitmap = bigger;
            entry->m_width = width;
            entry->m_height = height;
        }
        return entry;
    }
    HBITMAP bitmap = CreateCompatibleBitmap(hdc, width, height);
    if (!bitmap)
        return nullptr;
    BitmapCache().push_back(new ztDCCacheEntry(bitmap, width, height, depth));
    return BitmapCache().back();
}

// A masked blit needs two DCs at once, one for the mask and one to work in. Passing the first
// entry as notThis keeps the second call from returning the same DC.
ztDCCacheEntry* ztMSWDCImpl::FindDCInCache(ztDCCacheEntry* notThis, HDC hdc)
{
    const int depth = DeviceDepth(hdc);
    for (ztDCCacheEntry* entry : DCCache())
    {
        if (entry != notThis && entry->m_depth == depth)
            return entry;
    }
    HDC dc = CreateCompatibleDC(hdc);
    if (!dc)
        return nullptr;
    DCCache().push_back(new ztDCCacheEntry(dc, depth));
    return DCCache().back();
}

// Deletes the entries with their GDI handles, so pointers handed out earlier by the two Find
// methods are invalid afterwards.
void ztMSWDCImpl::ClearCache()
{
    for (ztDCCacheEntry* entry : BitmapCache())
        delete entry;
    BitmapCache().clear();
    for (ztDCCacheEntry* entry : DCCache())
        delete entry;
    DCCache().clear();
}

// Empties the caches when the drawing layer shuts down.
class ztDCCacheModule : public ztModule
{
    ztDECLARE_DYNAMIC_CLASS(ztDCCacheModule);

public:
    // Nothing to prepare, as the caches fill on first use.
    bool OnInit() override { return true; }
    void OnExit() override { ztMSWDCImpl::ClearCache(); }
};

ztIMPLEMENT_DYNAMIC_CLASS(ztDCCacheModule, ztModule);

// ---------------------------------------------------------------------------
// The three-step masked blit: the source combined with the destination off
// screen and cut out by the mask, a hole of the mask's shape cut into the
// destination, the two put together. White mask pixels are opaque.

bool ztDCMaskedBlitFallback(HDC dest, int xdest, int ydest, int dstWidth, int dstHeight, HDC src,
                            int xsrc, int ysrc, int srcWidth, int srcHeight,
                            ztDCCacheEntry* maskEntry, int xmask, int ymask, DWORD rop)
{
    // The caller has already selected the mask bitmap into this DC. All coordinates are device
    // pixels, since DoStretchBlit puts both DCs into ztDCDeviceSpace first.
    HDC maskDC = maskEntry->m_dc;
    ztDCCacheEntry* bitmapEntry = ztMSWDCImpl::FindBitmapInCache(dest, dstWidth, dstHeight);
    ztDCCacheEntry* dcEntry = ztMSWDCImpl::FindDCInCache(maskEntry, dest);
    if (!bitmapEntry || !dcEntry)
        return false;
    HDC work = dcEntry->m_dc;
    ztSelectBitmap selectWork(work, bitmapEntry->m_bitmap);
    if (!selectWork.Ok())
        return false;

    // COLORONCOLOR drops surplus rows and columns when shrinking instead of combining them, which
    // would alter colours and mask edges.
    const int oldStretch = SetStretchBltMode(work, COLORONCOLOR);
    const int oldStretchDest = SetStretchBltMode(dest, COLORONCOLOR);
    // The destination is copied in first because rop may combine the source with it, as SRCAND
    // does.
    bool ok =
        BitBlt(work, 0, 0, dstWidth, dstHeight, dest, xdest, ydest, SRCCOPY) &&
        StretchBlt(work, 0, 0, dstWidth, dstHeight, src, xsrc, ysrc, srcWidth, srcHeight, rop);
    if (ok)
    {
        // Blitting a monochrome mask to colour turns its 0 bits into the text colour and its 1
        // bits into the background colour. Here that is black and white, so SRCAND keeps the
        // opaque pixels of the work bitmap and blackens the rest.
        const ztDCTextColoursSetter colours(work, RGB(0, 0, 0), RGB(255, 255, 255));
        ok = StretchBlt(work, 0, 0, dstWidth, dstHeight, maskDC, xmask, ymask, srcWidth, srcHeight,
                        SRCAND);
    }
    if (ok)
    {
        // The colours are swapped, so SRCAND blackens the destination where the mask is opaque and
        // keeps it elsewhere.
        const ztDCTextColoursSetter colours(dest, RGB(255, 255, 255), RGB(0, 0, 0));
        ok = StretchBlt(dest, xdest, ydest, dstWidth, dstHeight, maskDC, xmask, ymask, srcWidth,
                        srcHeight, SRCAND);
    }
    // At any pixel one side is now black, so OR joins them. With SRCCOPY, source 0x00FF00 over
    // destination 0x0000FF gives 0x00FF00 | 0 where opaque and 0 | 0x0000FF where transparent.
    if (ok)
        ok = BitBlt(dest, xdest, ydest, dstWidth, dstHeight, work, 0, 0, SRCPAINT);
    SetStretchBltMode(work, oldStretch);
    SetStretchBltMode(dest, oldStretchDest);
    return ok;
}

// ---------------------------------------------------------------------------
// Alpha

bool ztDCAlphaBlt(HDC dest, int x, int y, int w, int h, int srcX, int srcY, int srcW, int srcH,
                  HDC srcDC, HBITMAP srcBitmap)
{
    // Empty and mirrored sizes are refused, which also keeps the divisions by w and h below valid.
    if (w <= 0 || h <= 0 || srcW <= 0 || srcH <= 0)
        return false;
    const ztDCFunctions& fn = ztGetDCFunctions();
    if (fn.alphaBlend)
    {
        // The constant alpha of 255 adds no fading of its own, so the source's per-pixel alpha
        // alone decides, with colours taken as premultiplied.
        BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        // AlphaBlend fails when, for instance, the source rectangle reaches outside the bitmap.
        // The loop below handles that case by skipping such pixels.
        if (fn.alphaBlend(dest, x, y, w, h, srcDC, srcX, srcY, srcW, srcH, blend))
            return true;
    }

    // Source over destination with premultiplied colours: each channel is
    // dst * (255 - a) / 255 + src, held at 255.
    BITMAP bm;
    if (!GetObjectW(srcBitmap, sizeof(bm), &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0)
        return false;
    // Limits each copy to 2^28 pixels, which is 1 GiB at four bytes each; 16384 x 16384 just
    // passes. The products are taken in 64 bits so they cannot wrap.
    if ((long long)w * h > (1LL << 28) || (long long)bm.bmWidth * bm.bmHeight > (1LL << 28))
        return false;

    DWORD* destBits = nullptr;
    DWORD* srcBits = nullptr;
    HDC work = CreateCompatibleDC(dest);
    HBITMAP destCopy = CreateDIB32(dest, w, h, &destBits);
    HBITMAP srcCopy = CreateDIB32(dest, bm.bmWidth, bm.bmHeight, &srcBits);
    bool ok = work && destCopy && srcCopy;
    if (ok)
    {
        {
            // The inner scope takes srcCopy out of the work DC again before destCopy goes in.
            ztSelectBitmap select(work, srcCopy);
            ok = select.Ok() && BitBlt(work, 0, 0, bm.bmWidth, bm.bmHeight, srcDC, 0, 0, SRCCOPY);
        }
        ztSelectBitmap select(work, destCopy);
        ok = ok && select.Ok() && BitBlt(work, 0, 0, w, h, dest, x, y, SRCCOPY);
        // GDI may still hold the blits in its batch, and they must be finished before the pixel
        // memory is read directly.
        GdiFlush();
        if (ok)
        {
            for (int j = 0; j < h; ++j)
            {
                // Source pixels outside the bitmap leave the destination.
                const long long sy = srcY + (long long)j * srcH / h;
                if (sy < 0 || sy >= bm.bmHeight)
                    continue;
                for (int i = 0; i < w; ++i)
                {
                    // Picks one source column without interpolation: with w = 4 and srcW = 2, i =
                    // 0 to 3 read offsets 0, 0, 1, 1.
                    const long long sx = srcX + (long long)i * srcW / w;
                    if (sx < 0 || sx >= bm.bmWidth)
                        continue;
                    const DWORD s = srcBits[sy * bm.bmWidth + sx];
                    DWORD& d = destBits[(size_t)j * (size_t)w + (size_t)i];
                    const unsigned a = s >> 24;
                    DWORD out = 0;
                    for (int shift = 0; shift <= 16; shift += 8)
                    {
                        const unsigned dc = (d >> shift) & 0xff, sc = (s >> shift) & 0xff;
                        // Adding 127 rounds the division to the nearest value. For dc = 200, a =
                        // 128 and sc = 100 it gives (25400 + 127) / 255 = 100, plus 100 makes 200.
                        // The cap stops a colour larger than its alpha from spilling into the next
                        // channel.
                        const unsigned c = std::min(255u, (dc * (255 - a) + 127) / 255 + sc);
                        out |= DWORD(c) << shift;
                    }
                    // The destination's top byte is kept, as only the three colour channels are
                    // blended.
                    d = out | (d & 0xff000000);
                }
            }
            ok = BitBlt(dest, x, y, w, h, work, 0, 0, SRCCOPY);
        }
    }
    // The selection into the work DC ended with the block above, so the copies can be deleted
    // here. Each handle is tested because any of the three creations may have failed.
    if (destCopy)
        DeleteObject(destCopy);
    if (srcCopy)
        DeleteObject(srcCopy);
    if (work)
        DeleteDC(work);
    return ok;
}

// ---------------------------------------------------------------------------
// Blits

bool ztMSWDCImpl::DoBlit(int xdest, int ydest, int width, int height, ztDC* source, int xsrc,
                         int ysrc, ztRasterOperationMode rop, bool useMask, int xsrcMask,
                         int ysrcMask)
{
    // Equal source and destination sizes lead DoStretchBlit to its branches without stretching.
    return DoStretchBlit(xdest, ydest, width, height, source, xsrc, ysrc, width, height, rop,
                         useMask, xsrcMask, ysrcMask);
}

bool ztMSWDCImpl::DoStretchBlit(int xdest, int ydest, int dstWidth, int dstHeight, ztDC* source,
                                int xsrc, int ysrc, int srcWidth, int srcHeight,
                                ztRasterOperationMode rop, bool useMask, int xsrcMask, int ysrcMask)
{
    if (!m_hDC || !source || dstWidth == 0 || dstHeight == 0 || srcWidth == 0 || srcHeight == 0)
        return false;
    ztMSWDCImpl* src = ztDynamicCast(source->GetImpl(), ztMSWDCImpl);
    if (!src || !src->GetHDC())
        return false;
    // rop indexes the 16 entries of kBlitCodes.
    if (int(rop) < 0 || int(rop) > 15)
        return false;
    HDC srcDC = src->GetHDC();
    const ztBitmap& bmpSrc = src->GetSelectedBitmap();

    // Only -1 for both means that the mask is read at the source position; a single -1 is taken as
    // a coordinate.
    if (xsrcMask == -1 && ysrcMask == -1)
    {
        xsrcMask = xsrc;
        ysrcMask = ysrc;
    }

    // A successful alpha blend ends the call, so rop and the mask have no effect on it. If it
    // fails, the bitmap is drawn by the paths below.
    if (bmpSrc.IsOk() && bmpSrc.HasAlpha())
    {
        if (ztDCAlphaBlt(m_hDC, xdest, ydest, dstWidth, dstHeight, xsrc, ysrc, srcWidth, srcHeight,
                         srcDC, ztGetHBITMAP(bmpSrc)))
        {
            CalcBoundingBox(xdest, ydest);
            CalcBoundingBox(xdest + dstWidth, ydest + dstHeight);
            return true;
        }
    }

    const ztDCTextColoursSetter colours(m_hDC, m_textForegroundColour.GetRGB(),
                                        m_textBackgroundColour.GetRGB());
    const DWORD code = kBlitCodes[rop];
    ztMask* mask = useMask && bmpSrc.IsOk() ? bmpSrc.GetMask() : nullptr;
    bool ok = false;
    if (mask && mask->IsOk())
    {
        HBITMAP hmask = ztGetHBITMAP(*mask);
        // MaskBlt cannot stretch, so differing sizes go straight to the three-step blit.
        if (!ztDCNoMaskBlt() && srcWidth == dstWidth && srcHeight == dstHeight)
        {
            // The mask position is given in device pixels, unlike the other coordinates. MAKEROP4
            // applies code where the mask is 1 and leaves the destination alone where it is 0.
            ok = MaskBlt(m_hDC, xdest, ydest, dstWidth, dstHeight, srcDC, xsrc, ysrc, hmask,
                         src->LogicalToDeviceX(xsrcMask), src->LogicalToDeviceY(ysrcMask),
                         MAKEROP4(code, kDestUnchanged));
        }
        if (!ok)
        {
            // In device pixels on both sides, which is how the mask
            // bitmap is addressed.
            const int dx = LogicalToDeviceX(xdest), dy = LogicalToDeviceY(ydest);
            const int dw = LogicalToDeviceXRel(dstWidth), dh = LogicalToDeviceYRel(dstHeight);
            const int sx = src->LogicalToDeviceX(xsrc), sy = src->LogicalToDeviceY(ysrc);
            const int sw = src->LogicalToDeviceXRel(srcWidth);
            const int sh = src->LogicalToDeviceYRel(srcHeight);
            const int mx = src->LogicalToDeviceX(xsrcMask), my = src->LogicalToDeviceY(ysrcMask);
            ztDCCacheEntry* maskEntry = FindDCInCache(nullptr, m_hDC);
            // Sizes that come out as zero or negative in device pixels, through a tiny scale or a
            // flipped axis, are not drawn on this path.
            if (maskEntry && dw > 0 && dh > 0 && sw > 0 && sh > 0)
            {
                ztSelectBitmap selectMask(maskEntry->m_dc, hmask);
                if (selectMask.Ok())
                {
                    // The positions above are already in device pixels, so the mappings must be
                    // off from here on. If both handles are the same DC it is saved twice and
                    // restored in reverse order, which ends at the first state.
                    const ztDCDeviceSpace destSpace(m_hDC);
                    const ztDCDeviceSpace srcSpace(srcDC);
                    ok = ztDCMaskedBlitFallback(m_hDC, dx, dy, dw, dh, srcDC, sx, sy, sw, sh,
                                                maskEntry, mx, my, code);
                }
            }
        }
    }
    else if (srcWidth == dstWidth && srcHeight == dstHeight)
    {
        ok = BitBlt(m_hDC, xdest, ydest, dstWidth, dstHeight, srcDC, xsrc, ysrc, code);
    }
    else
    {
        const int oldMode = SetStretchBltMode(m_hDC, COLORONCOLOR);
        if (GetDeviceCaps(m_hDC, RASTERCAPS) & RC_STRETCHBLT)
            ok = StretchBlt(m_hDC, xdest, ydest, dstWidth, dstHeight, srcDC, xsrc, ysrc, srcWidth,
                            srcHeight, code);
        // The last resort copies without scaling, at the destination's size.
        if (!ok)
            ok = BitBlt(m_hDC, xdest, ydest, dstWidth, dstHeight, srcDC, xsrc, ysrc, code);
        SetStretchBltMode(m_hDC, oldMode);
    }
    if (ok)
    {
        // Two opposite corners are enough to extend the bounding box. The far one is clamped
        // because the sum may exceed an int.
        CalcBoundingBox(xdest, ydest);
        CalcBoundingBox(ztDCClampInt((long long)xdest + dstWidth),
                        ztDCClampInt((long long)ydest + dstHeight));
    }
    return ok;
}

// ---------------------------------------------------------------------------
// Bitmaps

void ztMSWDCImpl::DoDrawBitmap(const ztBitmap& bitmap, int x, int y, bool useMask)
{
    if (!m_hDC || !bitmap.IsOk())
        return;
    const int w = bitmap.GetWidth(), h = bitmap.GetHeight();

    bool drawn = false;
    if (bitmap.HasAlpha())
    {
        // The source lives only in this block, so the bitmap is deselected again before the masked
        // or plain path needs it.
        const ztBitmapSource source(m_hDC, bitmap);
        drawn = source.Get() &&
                ztDCAlphaBlt(m_hDC, x, y, w, h, 0, 0, w, h, source.Get(), ztGetHBITMAP(bitmap));
    }

    ztMask* mask = useMask ? bitmap.GetMask() : nullptr;
    if (!drawn && mask && mask->IsOk())
    {
        // Covers both masked attempts below, and is put back once they are done.
        const int oldMode = SetStretchBltMode(m_hDC, COLORONCOLOR);
        if (!ztDCNoMaskBlt())
        {
            const ztBitmapSource source(m_hDC, bitmap);
            if (source.Get())
            {
                HPALETTE oldPalette = nullptr;
                const ztPalette* palette = bitmap.GetPalette();
                // A palette matters only on devices of 8 bits per pixel or fewer. It is selected
                // into the source DC for the one blit and then replaced by the former one.
                if (palette && palette->IsOk() && GetDeviceCaps(m_hDC, BITSPIXEL) <= 8)
                    oldPalette = SelectPalette(source.Get(), ztGetHPALETTE(*palette), FALSE);
                drawn = MaskBlt(m_hDC, x, y, w, h, source.Get(), 0, 0, ztGetHBITMAP(*mask), 0, 0,
                                MAKEROP4(SRCCOPY, kDestUnchanged));
                if (oldPalette)
                    SelectPalette(source.Get(), oldPalette, FALSE);
            }
        }
        if (!drawn)
        {
            // The three-step masked blit of a memory DC holding the bitmap
            // (the one it is selected into already, if any).
            if (ztDC* holder = bitmap.GetSelectedInto())
            {
                drawn = m_owner->Blit(x, y, w, h, holder, 0, 0, ztCOPY, true);
            }
            else
            {
                // This works only because the ztBitmapSource of the MaskBlt attempt has already
                // gone out of scope: a bitmap can be selected into one DC at a time.
                ztMemoryDC memDC;
                memDC.SelectObjectAsSource(bitmap);
                drawn = m_owner->Blit(x, y, w, h, &memDC, 0, 0, ztCOPY, true);
                // Takes the bitmap out again, so that it is free for the plain path if this blit
                // failed.
                memDC.SelectObjectAsSource(ztNullBitmap);
            }
        }
        SetStretchBltMode(m_hDC, oldMode);
    }
    // Reached for bitmaps with neither alpha nor a mask in use, and also when those paths failed,
    // in which case the whole rectangle is copied opaque.
    if (!drawn)
    {
        const ztBitmapSource source(m_hDC, bitmap);
        if (source.Get())
        {
            const int oldMode = SetStretchBltMode(m_hDC, COLORONCOLOR);
            // Monochrome bitmaps take the text colours.
            const ztDCTextColoursSetter colours(m_hDC, m_textForegroundColour.GetRGB(),
                                                m_textBackgroundColour.GetRGB());
            BitBlt(m_hDC, x, y, w, h, source.Get(), 0, 0, SRCCOPY);
            SetStretchBltMode(m_hDC, oldMode);
        }
    }
    // The bounding box grows by the bitmap's rectangle whether or not a blit succeeded.
    CalcBoundingBox(x, y);
    CalcBoundingBox(x + w, y + h);
}

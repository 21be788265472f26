// Icons and cursors as HICON and HCURSOR.
#include "private/gdidata.h"

#include "zt/msw/gdiobject.h"

// Icons are user objects, not GDI ones, so they need DestroyIcon instead of DeleteObject.
void ztIconRefData::DestroyHandle(ztGDIHandle handle) const
{
    ::DestroyIcon(static_cast<HICON>(handle));
}

// Cursors loaded from the system are shared and must not be destroyed. The owned flag, given along
// with the handle, separates them from cursors created here.
void ztCursorRefData::DestroyHandle(ztGDIHandle handle) const
{
    if (owned)
        ::DestroyCursor(static_cast<HCURSOR>(handle));
}

namespace
{
// A memory device context with one bitmap selected, restored on exit.
class SelectedBitmap
{
public:
    // If the context cannot be made, m_old stays null and IsOk reports the failure; no exception
    // is thrown.
    explicit SelectedBitmap(HBITMAP hbitmap) : m_hdc(::CreateCompatibleDC(nullptr)), m_old(nullptr)
    {
        if (m_hdc)
            m_old = ::SelectObject(m_hdc, hbitmap);
    }
    // The old bitmap goes back before the context is deleted. Our bitmap is then free to be
    // deleted or selected elsewhere, which GDI refuses while it is still selected.
    ~SelectedBitmap()
    {
        if (IsOk())
            ::SelectObject(m_hdc, m_old);
        if (m_hdc)
            ::DeleteDC(m_hdc);
    }
    // A copy would restore and delete the same context a second time.
    SelectedBitmap(const SelectedBitmap&) = delete;
    SelectedBitmap& operator=(const SelectedBitmap&) = delete;

    // SelectObject reports failure as null or, for regions, as HGDI_ERROR; both are treated as
    // failure.
    bool IsOk() const { return m_hdc && m_old && m_old != HGDI_ERROR; }
    HDC GetHDC() const { return m_hdc; }

private:
    HDC m_hdc;
    HGDIOBJ m_old;
};

// The two bitmaps must differ and must not be selected in another context, since GDI allows a
// bitmap in one context at a time. Both are released again on return.
bool Blit(HBITMAP dst, HBITMAP src, int w, int h, DWORD rop)
{
    SelectedBitmap to(dst), from(src);
    return to.IsOk() && from.IsOk() && ::BitBlt(to.GetHDC(), 0, 0, w, h, from.GetHDC(), 0, 0, rop);
}

// Fills in the size and depth from the icon's bitmaps. GetIconInfo hands out new copies of both
// bitmaps, so they are deleted here even when GetObjectW fails.
bool DescribeIcon(HICON hicon, ztIconRefData* data)
{
    ICONINFO info;
    if (!::GetIconInfo(hicon, &info))
        return false;
    BITMAP bm = {};
    const bool ok = ::GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof(bm), &bm);
    // A colour bitmap has the icon's own height, while a 32 by 64 mask without one describes a 32
    // by 32 icon.
    data->width = bm.bmWidth;
    // A monochrome icon stacks its AND and XOR masks in one bitmap.
    data->height = info.hbmColor ? bm.bmHeight : bm.bmHeight / 2;
    data->depth = bm.bmPlanes * bm.bmBitsPixel;
    if (info.hbmColor)
        ::DeleteObject(info.hbmColor);
    if (info.hbmMask)
        ::DeleteObject(info.hbmMask);
    return ok;
}
} // namespace

// The old icon is dropped before anything can fail, so after a false result this object is empty
// and does not keep its former image.
bool ztIcon::CopyFromBitmap(const ztBitmap& bitmap)
{
    UnRef();
    ztCHECK(bitmap.IsOk(), false);
    const int w = bitmap.GetWidth(), h = bitmap.GetHeight();

    // The icon's AND mask is set where the icon is transparent (the
    // inverse of a ztMask), and its colour bitmap is black there.
    HBITMAP andMask = ::CreateBitmap(w, h, 1, 1, nullptr);
    ztBitmap colour(bitmap);
    // The copy needs pixels of its own, because the masking below blackens part of them and the
    // caller's bitmap must stay as it is.
    colour.AllocExclusive();
    bool ok = andMask && colour.IsOk();
    const ztMask* mask = bitmap.GetMask();
    if (ok && mask && mask->IsOk())
    {
        HBITMAP maskHandle = ztGetHBITMAP(*mask);
        // A ztMask bit is 1 where the bitmap is opaque. NOTSRCCOPY turns that into AND bit 0, and
        // SRCAND keeps the colour there. A mask bit of 0 gives AND bit 1 and a black pixel, which
        // leaves the screen unchanged.
        ok = Blit(andMask, maskHandle, w, h, NOTSRCCOPY) &&
             Blit(ztGetHBITMAP(colour), maskHandle, w, h, SRCAND);
    }
    else if (ok)
    {
        // CreateBitmap without data leaves the bits undefined, so they are zeroed to make every
        // pixel opaque. The block also ends the selection before the mask is used for the icon.
        SelectedBitmap clear(andMask);
        ok = clear.IsOk() && ::PatBlt(clear.GetHDC(), 0, 0, w, h, BLACKNESS);
    }

    HICON hicon = nullptr;
    if (ok)
    {
        ICONINFO info = {};
        info.fIcon = TRUE;
        info.hbmMask = andMask;
        info.hbmColor = ztGetHBITMAP(colour);
        // The system copies both bitmaps into the icon, so the mask can be deleted below and the
        // colour copy can go out of scope.
        hicon = ::CreateIconIndirect(&info);
    }
    if (andMask)
        ::DeleteObject(andMask);
    return hicon && ztSetHICON(*this, hicon);
}

// The icon data takes over the handle before the description is tried, so the caller must not
// destroy it afterwards. A null handle or a failed description leaves the icon empty.
bool ztSetHICON(ztIcon& icon, HICON hicon)
{
    icon.UnRef();
    ztCHECK(hicon, false);
    ztIconRefData* data = new ztIconRefData;
    data->AdoptHandle(hicon);
    if (!DescribeIcon(hicon, data))
    {
        data->DecRef();
        return false;
    }
    icon.SetRefData(data);
    return true;
}

// Duplicates the native icon so that each data object has its own handle to destroy. If the source
// is empty or CopyIcon fails, the result is empty data, not null.
ztObjectRefData* ztIcon::CloneRefData(const ztObjectRefData* data) const
{
    ztIconRefData* copy = new ztIconRefData;
    const ztIconRefData* source = static_cast<const ztIconRefData*>(data);
    if (source->IsOk())
    {
        if (HICON hicon = ::CopyIcon(static_cast<HICON>(source->GetHandle())))
        {
            copy->AdoptHandle(hicon);
            copy->width = source->width;
            copy->height = source->height;
            copy->depth = source->depth;
        }
    }
    return copy;
}

ztBitmap ztIcon::ConvertToBitmap() const
{
    ztBitmap bitmap;
    ICONINFO info;
    if (!IsOk() || !::GetIconInfo(ztGetHICON(*this), &info))
        return bitmap;
    if (info.hbmColor && ztSetHBITMAP(bitmap, info.hbmColor))
    {
        info.hbmColor = nullptr; // now the bitmap's
        const int w = bitmap.GetWidth(), h = bitmap.GetHeight();
        HBITMAP maskHandle = ::CreateBitmap(w, h, 1, 1, nullptr);
        // The inverse of the step in CopyFromBitmap: AND bit 1, transparent, becomes mask bit 0.
        // On success the handle passes to the mask and the mask to the bitmap; otherwise it is
        // deleted here.
        if (maskHandle && Blit(maskHandle, info.hbmMask, w, h, NOTSRCCOPY))
        {
            ztMask* mask = new ztMask;
            mask->SetMaskHandle(maskHandle, ztSize(w, h));
            bitmap.SetMask(mask);
        }
        else if (maskHandle)
            ::DeleteObject(maskHandle);
    }
    // A colour bitmap that was handed over is null by now. The AND mask was only read, so it is
    // still ours to delete.
    if (info.hbmColor)
        ::DeleteObject(info.hbmColor);
    if (info.hbmMask)
        ::DeleteObject(info.hbmMask);
    return bitmap;
}

namespace
{
// The system cursor of each stock cursor; null rows are drawn by zt.
const LPCWSTR stockCursors[ztCURSOR_MAX] = {
    nullptr,        // NONE
    IDC_ARROW,      // ARROW
    IDC_ARROW,      // RIGHT_ARROW
    IDC_CROSS,      // BULLSEYE
    IDC_IBEAM,      // CHAR
    IDC_CROSS,      // CROSS
    IDC_HAND,       // HAND
    IDC_IBEAM,      // IBEAM
    IDC_ARROW,      // LEFT_BUTTON
    IDC_ARROW,      // MAGNIFIER
    IDC_ARROW,      // MIDDLE_BUTTON
    IDC_NO,         // NO_ENTRY
    IDC_ARROW,      // PAINT_BRUSH
    IDC_ARROW,      // PENCIL
    IDC_ARROW,      // POINT_LEFT
    IDC_ARROW,      // POINT_RIGHT
    IDC_HELP,       // QUESTION_ARROW
    IDC_ARROW,      // RIGHT_BUTTON
    IDC_SIZENESW,   // SIZENESW
    IDC_SIZENS,     // SIZENS
    IDC_SIZENWSE,   // SIZENWSE
    IDC_SIZEWE,     // SIZEWE
    IDC_SIZEALL,    // SIZING
    IDC_ARROW,      // SPRAYCAN
    IDC_WAIT,       // WAIT
    IDC_WAIT,       // WATCH
    nullptr,        // BLANK
    IDC_ARROW,      // DEFAULT
    IDC_APPSTARTING // ARROWWAIT
};

HCURSOR CreateBlankCursor()
{
    // AND mask all ones and XOR mask all zeros: every pixel shows the screen.
    const int w = ::GetSystemMetrics(SM_CXCURSOR), h = ::GetSystemMetrics(SM_CYCURSOR);
    // Rows are rounded up to whole bytes: a 32 by 32 cursor takes (32 + 7) / 8 = 4 bytes a row,
    // 128 in all.
    std::vector<unsigned char> andBits(static_cast<size_t>((w + 7) / 8) * h, 0xff);
    std::vector<unsigned char> xorBits(andBits.size(), 0);
    return ::CreateCursor(::GetModuleHandleW(nullptr), 0, 0, w, h, andBits.data(), xorBits.data());
}
} // namespace

ztCursor::ztCursor(ztStockCursor id)
{
    // The range check also guards the index into stockCursors. A rejected id leaves the cursor
    // empty.
    ztCHECK_RET(id > ztCURSOR_NONE && id < ztCURSOR_MAX);
    ztCursorRefData* data = new ztCursorRefData;
    if (id == ztCURSOR_BLANK)
        data->AdoptHandle(CreateBlankCursor(), true);
    else
        data->AdoptHandle(::LoadCursorW(nullptr, stockCursors[id]), false);
    data->stockId = id;
    // If loading or creating failed, the data is released and the cursor stays empty.
    if (data->IsOk())
        m_refData = data;
    else
        data->DecRef();
}

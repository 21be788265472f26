// ztMemoryDCImpl: a DC compatible with another device, drawing into the
// selected bitmap.
#include "zt/msw/dc.h"

#include "zt/dcmemory.h"
#include "zt/msw/gdiobject.h"
#include "zt/stockgdi.h"

// Draws off screen: a context compatible with another device is created first, then a bitmap is
// selected into it as the drawing surface. DoSelect keeps the bitmap that the context started with
// in m_oldBitmap and puts it back before each change, so m_selectedBitmap, the selection mark on
// the bitmap and the real GDI state move together. Size queries and pixel copies rely on
// m_selectedBitmap and give zero or a null bitmap when nothing is selected.
ztIMPLEMENT_ABSTRACT_CLASS(ztMemoryDCImpl, ztMSWDCImpl);

ztMemoryDCImpl::ztMemoryDCImpl(ztDC* owner, ztDC* compatible) : ztMSWDCImpl(owner)
{
    CreateCompatible(compatible);
}

ztMemoryDCImpl::ztMemoryDCImpl(ztDC* owner, ztBitmap& bitmap) : ztMSWDCImpl(owner)
{
    CreateCompatible(nullptr);
    if (m_hDC)
        DoSelect(bitmap);
}

void ztMemoryDCImpl::CreateCompatible(ztDC* dc)
{
    // A null handle makes CreateCompatibleDC match the screen; that is what happens when no
    // context is passed.
    HDC other = nullptr;
    if (dc)
    {
        const ztMSWDCImpl* impl =
            dc->GetImpl() ? ztDynamicCast(dc->GetImpl(), ztMSWDCImpl) : nullptr;
        if (!impl)
            return;
        other = impl->GetHDC();
    }
    HDC hdc = CreateCompatibleDC(other);
    if (!hdc)
        return;
    SetHDC(hdc, true);
    SetBrush(*ztWHITE_BRUSH);
    SetPen(*ztBLACK_PEN);
    InitHandle();
}

void ztMemoryDCImpl::DoSelect(const ztBitmap& bitmap)
{
    if (!m_hDC)
        return;
    // The previous bitmap is freed first, because GDI refuses a bitmap that is still selected in
    // another context. Selecting a null bitmap therefore just deselects.
    if (m_oldBitmap)
    {
        SelectObject(m_hDC, m_oldBitmap);
        if (m_selectedBitmap.IsOk())
            m_selectedBitmap.SetSelectedInto(nullptr);
        m_oldBitmap = nullptr;
    }
    m_selectedBitmap = bitmap;
    HBITMAP handle = m_selectedBitmap.IsOk() ? ztGetHBITMAP(m_selectedBitmap) : nullptr;
    if (!handle)
    {
        m_selectedBitmap = ztNullBitmap;
        return;
    }
    HGDIOBJ replaced = SelectObject(m_hDC, handle);
    if (!replaced || replaced == HGDI_ERROR)
    {
        // A bitmap lives in one DC at a time; this one is elsewhere.
        m_selectedBitmap = ztNullBitmap;
        return;
    }
    m_selectedBitmap.SetSelectedInto(m_owner);
    RememberOld(m_oldBitmap, replaced);
}

void ztMemoryDCImpl::DoGetSize(int* width, int* height) const
{
    const bool has = m_selectedBitmap.IsOk();
    if (width)
        *width = has ? m_selectedBitmap.GetWidth() : 0;
    if (height)
        *height = has ? m_selectedBitmap.GetHeight() : 0;
}

ztBitmap ztMemoryDCImpl::DoGetAsBitmap(const ztRect* subrect) const
{
    if (!m_hDC || !m_selectedBitmap.IsOk())
        return ztNullBitmap;
    const ztRect whole(m_selectedBitmap.GetSize());
    const ztRect area = subrect ? *subrect : whole;
    // The area is not trimmed to fit: x 90 with width 20 on a bitmap 100 wide gives a null bitmap.
    if (area.IsEmpty() || !whole.Contains(area))
        return ztNullBitmap;

    // A copy of the pixels: the selected bitmap itself stays the DC's (and
    // cannot be read while it is selected here).
    ztBitmap copy(area.width, area.height, m_selectedBitmap.GetDepth());
    if (!copy.IsOk())
        return ztNullBitmap;
    HDC work = CreateCompatibleDC(m_hDC);
    if (!work)
        return ztNullBitmap;
    HGDIOBJ old = SelectObject(work, ztGetHBITMAP(copy));
    const int saved = SaveDC(m_hDC);
    ::SetMapMode(m_hDC, MM_TEXT);
    // With MM_TEXT and both origins at zero, the area's coordinates are bitmap pixels whatever
    // scale or origin the caller has set; RestoreDC brings the caller's settings back.
    SetViewportOrgEx(m_hDC, 0, 0, nullptr);
    SetWindowOrgEx(m_hDC, 0, 0, nullptr);
    const bool ok = BitBlt(work, 0, 0, area.width, area.height, m_hDC, area.x, area.y, SRCCOPY);
    RestoreDC(m_hDC, saved);
    // The copy has to leave the work context before that is deleted, so that the caller can select
    // it elsewhere.
    SelectObject(work, old);
    DeleteDC(work);
    return ok ? copy : ztNullBitmap;
}

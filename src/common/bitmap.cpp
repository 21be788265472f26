/*
 * Bitmaps and masks as handles on native Windows pictures, with the pixel work done by the ztMSW
 * functions. A ztBitmap points to a ztBitmapRefData, which owns the picture and its mask and holds
 * the palette. Queries answer zero, false or null when there is no valid data. The setters for
 * alpha, mask and palette call AllocExclusive before they write, and CloneRefData makes the copy
 * this needs.
 */
#include "zt/bitmap.h"

#include "private/gdidata.h"

ztIMPLEMENT_DYNAMIC_CLASS(ztBitmap, ztGDIObject)
ztIMPLEMENT_DYNAMIC_CLASS(ztMask, ztObject)

const ztBitmap ztNullBitmap;

// The cast checks nothing: m_refData must be known to be non-null before a member is reached
// through it.
#define M_BITMAPDATA static_cast<ztBitmapRefData*>(m_refData)

ztBitmapRefData::~ztBitmapRefData()
{
    ztASSERT_MSG(!selectedInto, "bitmap data destroyed while selected into a device context");
    delete mask;
    FreeHandle();
}

ztBitmap::ztBitmap(int width, int height, int depth)
{
    Create(width, height, depth);
}

ztBitmap::ztBitmap(const ztSize& size, int depth)
{
    Create(size.x, size.y, depth);
}

ztBitmap::ztBitmap(const char bits[], int width, int height, int depth)
{
    // XBM data is monochrome by nature.
    ztCHECK_RET(bits && width > 0 && height > 0 && depth == 1);
    ztBitmapRefData* data = new ztBitmapRefData;
    if (ztMSWCreateBitmapFromXBM(data, bits, width, height))
        m_refData = data;
    else
        data->DecRef();
}

bool ztBitmap::Create(int width, int height, int depth)
{
    // The old data goes first, even if the arguments prove bad, so a failed Create leaves an empty
    // bitmap and not the former picture.
    UnRef();
    ztCHECK(width > 0 && height > 0, false);
    ztBitmapRefData* data = new ztBitmapRefData;
    if (!ztMSWCreateBitmap(data, width, height, depth))
    {
        data->DecRef();
        return false;
    }
    m_refData = data;
    return true;
}

ztObjectRefData* ztBitmap::CreateRefData() const
{
    return new ztBitmapRefData;
}

ztObjectRefData* ztBitmap::CloneRefData(const ztObjectRefData* data) const
{
    const ztBitmapRefData* source = static_cast<const ztBitmapRefData*>(data);
    if (!source->IsOk())
        return new ztBitmapRefData;
    ztBitmapRefData* copy = ztMSWCopyBitmap(*source);
    // A failed copy gives empty data, so the result is never null.
    return copy ? copy : new ztBitmapRefData;
}

int ztBitmap::GetWidth() const
{
    return IsOk() ? M_BITMAPDATA->width : 0;
}

int ztBitmap::GetHeight() const
{
    return IsOk() ? M_BITMAPDATA->height : 0;
}

int ztBitmap::GetDepth() const
{
    return IsOk() ? M_BITMAPDATA->depth : 0;
}

bool ztBitmap::HasAlpha() const
{
    return IsOk() && M_BITMAPDATA->hasAlpha;
}

void ztBitmap::UseAlpha(bool use)
{
    ztCHECK_RET(IsOk());
    // Only 32-bit pixels have room for alpha.
    if (use && M_BITMAPDATA->depth != 32)
        return;
    AllocExclusive();
    M_BITMAPDATA->hasAlpha = use;
}

ztMask* ztBitmap::GetMask() const
{
    return IsOk() ? M_BITMAPDATA->mask : nullptr;
}

void ztBitmap::SetMask(ztMask* mask)
{
    // The mask belongs to the bitmap from this call on, so one that cannot be attached is deleted.
    if (!IsOk())
    {
        delete mask;
        return;
    }
    AllocExclusive();
    // Setting the mask already held must not delete it, or the next assignment would store a
    // dangling pointer.
    if (M_BITMAPDATA->mask != mask)
        delete M_BITMAPDATA->mask;
    M_BITMAPDATA->mask = mask;
}

const ztPalette* ztBitmap::GetPalette() const
{
    // The pointer leads into the bitmap's data and is good only as long as that data lives.
    return IsOk() && M_BITMAPDATA->palette.IsOk() ? &M_BITMAPDATA->palette : nullptr;
}

void ztBitmap::SetPalette(const ztPalette& palette)
{
    ztCHECK_RET(IsOk());
    AllocExclusive();
    M_BITMAPDATA->palette = palette;
}

ztBitmap ztBitmap::GetSubBitmap(const ztRect& rect) const
{
    ztBitmap sub;
    // The rectangle must lie wholly inside: in a bitmap 100 wide, x 90 with width 20 gives an
    // empty result, not a clipped one.
    ztCHECK(IsOk() && !rect.IsEmpty() && ztRect(GetSize()).Contains(rect), sub);
    if (ztBitmapRefData* data = ztMSWCopySubBitmap(*M_BITMAPDATA, rect))
        sub.SetRefData(data);
    return sub;
}

ztDC* ztBitmap::GetSelectedInto() const
{
    return m_refData ? M_BITMAPDATA->selectedInto : nullptr;
}

void ztBitmap::SetSelectedInto(ztDC* dc)
{
    // The mark belongs to the pixels, not to this handle on them: no copy.
    if (m_refData)
        M_BITMAPDATA->selectedInto = dc;
}

ztMask::ztMask() : m_handle(nullptr) {}

ztMask::ztMask(const ztBitmap& bitmap, const ztColour& colour) : m_handle(nullptr)
{
    Create(bitmap, colour);
}

ztMask::ztMask(const ztBitmap& monoBitmap) : m_handle(nullptr)
{
    Create(monoBitmap);
}

ztMask::~ztMask()
{
    FreeMaskHandle();
}

void ztMask::SetMaskHandle(ztGDIHandle handle, const ztSize& size)
{
    FreeMaskHandle();
    m_handle = handle;
    m_size = handle ? size : ztSize();
}

void ztMask::FreeMaskHandle()
{
    if (m_handle)
    {
        ztMSWDeleteGDIObject(m_handle);
        // Cleared so that a later call, such as the destructor's, does not delete the handle
        // twice.
        m_handle = nullptr;
        m_size = ztSize();
    }
}

// ztMemoryDC: drawing into a bitmap.
#ifndef ZT_DCMEMORY_H
#define ZT_DCMEMORY_H

#include "zt/dc.h"

class ZTDLLIMPEXP ztMemoryDC : public ztDC
{
    ztDECLARE_DYNAMIC_CLASS(ztMemoryDC);

public:
    // Compatible with the screen, no bitmap selected.
    ztMemoryDC();
    // The bitmap is selected at once (and stops sharing its data).
    explicit ztMemoryDC(ztBitmap& bitmap);
    // Compatible with another context; not ok when that one is not a
    // context of this platform.
    explicit ztMemoryDC(ztDC* dc);

    // Selects the bitmap for drawing into: it stops sharing its data with
    // other bitmaps first. The same bitmap again does nothing.
    void SelectObject(ztBitmap& bitmap);
    // Selects the bitmap only to be read (blitted from): no un-sharing.
    void SelectObjectAsSource(const ztBitmap& bitmap);

    const ztBitmap& GetSelectedBitmap() const { return m_pimpl->GetSelectedBitmap(); }
    ztBitmap& GetSelectedBitmap() { return m_pimpl->GetSelectedBitmap(); }
};

#endif // ZT_DCMEMORY_H

// ztBitmap and ztMask: device-dependent pictures for drawing and blitting.
#ifndef ZT_BITMAP_H
#define ZT_BITMAP_H

#include "zt/colour.h"
#include "zt/gdicmn.h"
#include "zt/gdiobj.h"

class ztBitmap;
class ztDC;
class ztImage;
class ztPalette;

// A monochrome bitmap marking which pixels of a bitmap are drawn: white
// pixels are opaque, black ones transparent.
class ZTDLLIMPEXP ztMask : public ztObject
{
    ztDECLARE_DYNAMIC_CLASS(ztMask);

public:
    ztMask();
    ztMask(const ztMask& other);
    // Transparent where the bitmap has the given colour.
    ztMask(const ztBitmap& bitmap, const ztColour& colour);
    // The monochrome bitmap taken as the mask itself.
    explicit ztMask(const ztBitmap& monoBitmap);
    ~ztMask() override;

    ztMask& operator=(const ztMask&) = delete;

    bool Create(const ztBitmap& bitmap, const ztColour& colour);
    bool Create(const ztBitmap& monoBitmap);

    bool IsOk() const { return m_handle != nullptr; }
    ztSize GetSize() const { return m_size; }
    // The monochrome HBITMAP, owned by the mask.
    ztGDIHandle GetMaskHandle() const { return m_handle; }
    // Makes the mask the owner of a monochrome HBITMAP of the given size.
    void SetMaskHandle(ztGDIHandle handle, const ztSize& size);

    // A bitmap sharing nothing with the mask: a copy of its pixels.
    ztBitmap GetBitmap() const;

private:
    void FreeMaskHandle();

    ztGDIHandle m_handle;
    ztSize m_size;
};

class ZTDLLIMPEXP ztBitmap : public ztGDIObject
{
    ztDECLARE_DYNAMIC_CLASS(ztBitmap);

public:
    ztBitmap() {}
    // A bitmap of undefined contents; depth -1 is the display's.
    ztBitmap(int width, int height, int depth = -1);
    explicit ztBitmap(const ztSize& size, int depth = -1);
    // A monochrome bitmap from XBM data: rows padded to whole bytes, the
    // lowest bit leftmost, set bits drawn in the foreground (text) colour.
    ztBitmap(const char bits[], int width, int height, int depth = 1);
    // A 32-bit bitmap with the image's pixels; its alpha channel is used
    // when drawn, and its mask colour becomes the bitmap's mask.
    explicit ztBitmap(const ztImage& image);

    // The pixels as an image (alpha included when the bitmap uses it);
    // an invalid image for a null bitmap.
    ztImage ConvertToImage() const;

    // Width and height must be positive; the depth is -1 (the display's),
    // 1 (monochrome), the display depth, 16, 24 or 32. On failure the
    // bitmap is left null and false is returned.
    bool Create(int width, int height, int depth = -1);
    bool Create(const ztSize& size, int depth = -1) { return Create(size.x, size.y, depth); }

    int GetWidth() const;
    int GetHeight() const;
    ztSize GetSize() const { return ztSize(GetWidth(), GetHeight()); }
    int GetDepth() const;
    // A 32-bit bitmap whose fourth byte is used as alpha when drawn.
    bool HasAlpha() const;
    void UseAlpha(bool use = true);

    // The mask is owned by the bitmap; a null pointer removes it.
    ztMask* GetMask() const;
    void SetMask(ztMask* mask);

    const ztPalette* GetPalette() const;
    void SetPalette(const ztPalette& palette);

    // A copy of a part of the bitmap (and of its mask); null when the
    // rectangle is not inside the bitmap.
    ztBitmap GetSubBitmap(const ztRect& rect) const;

    // The memory device context the bitmap is selected into, or null. A
    // bitmap selected into a context is not to be changed or released
    // before the context lets it go.
    ztDC* GetSelectedInto() const;
    void SetSelectedInto(ztDC* dc);

    bool operator==(const ztBitmap& other) const { return IsSameAs(other); }
    bool operator!=(const ztBitmap& other) const { return !IsSameAs(other); }

protected:
    ztObjectRefData* CreateRefData() const override;
    ztObjectRefData* CloneRefData(const ztObjectRefData* data) const override;
};

extern ZTDLLIMPEXP const ztBitmap ztNullBitmap;

#endif // ZT_BITMAP_H

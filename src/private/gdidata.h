// Shared data of the drawing objects. The attributes are platform-free;
// CreateHandle and DestroyHandle are the Win32 layer's (src/msw).
#ifndef ZT_PRIVATE_GDIDATA_H
#define ZT_PRIVATE_GDIDATA_H

#include "zt/bitmap.h"
#include "zt/brush.h"
#include "zt/cursor.h"
#include "zt/font.h"
#include "zt/icon.h"
#include "zt/palette.h"
#include "zt/pen.h"

#include <vector>

// DeleteObject for pens, brushes, fonts, bitmaps and palettes.
void ztMSWDeleteGDIObject(ztGDIHandle handle);

// A pen is described by its attributes, and the handle is derived from them through CreateHandle.
// A handle made before an attribute changes still shows the old value, so code that writes these
// fields must drop the handle as well.
class ztPenRefData : public ztGDIRefData
{
public:
    ztPenRefData() = default;
    // The base is default-constructed on purpose: the copy takes the attributes but not the
    // handle. With a shared handle, both destructors would delete the same GDI object. A new
    // attribute must be added here and in SameAttributes, or copies silently lose it.
    ztPenRefData(const ztPenRefData& other)
        : ztGDIRefData(), colour(other.colour), width(other.width), style(other.style),
          join(other.join), cap(other.cap), dashes(other.dashes), stipple(other.stipple)
    {
    }
    // The handle must be freed in this body, not left to the base destructor: by then the object
    // is no longer a pen, and a virtual call could not reach DestroyHandle below.
    ~ztPenRefData() override { FreeHandle(); }

    bool SameAttributes(const ztPenRefData& o) const
    {
        // The handle takes no part, so a pen with a handle equals one without. Dashes compare by
        // length and order: {3, 1} differs from {1, 3}.
        return colour == o.colour && width == o.width && style == o.style && join == o.join &&
               cap == o.cap && dashes == o.dashes && stipple.IsSameAs(o.stipple);
    }

    ztColour colour;
    int width = 1;
    ztPenStyle style = ztPENSTYLE_SOLID;
    ztPenJoin join = ztJOIN_ROUND;
    ztPenCap cap = ztCAP_ROUND;
    std::vector<ztDash> dashes;
    ztBitmap stipple;

protected:
    ztGDIHandle CreateHandle() const override;
    void DestroyHandle(ztGDIHandle handle) const override { ztMSWDeleteGDIObject(handle); }
};

class ztBrushRefData : public ztGDIRefData
{
public:
    ztBrushRefData() = default;
    // As with pens, the copy starts without a handle and has to create its own.
    ztBrushRefData(const ztBrushRefData& other)
        : ztGDIRefData(), colour(other.colour), style(other.style), stipple(other.stipple)
    {
    }
    ~ztBrushRefData() override { FreeHandle(); }

    bool SameAttributes(const ztBrushRefData& o) const
    {
        return colour == o.colour && style == o.style && stipple.IsSameAs(o.stipple);
    }

    ztColour colour;
    ztBrushStyle style = ztBRUSHSTYLE_SOLID;
    ztBitmap stipple;

protected:
    ztGDIHandle CreateHandle() const override;
    void DestroyHandle(ztGDIHandle handle) const override { ztMSWDeleteGDIObject(handle); }
};

class ztFontRefData : public ztGDIRefData
{
public:
    ztFontRefData() = default;
    ztFontRefData(const ztFontRefData& other)
        : ztGDIRefData(), pointSize(other.pointSize), family(other.family), style(other.style),
          weight(other.weight), underlined(other.underlined), face(other.face),
          encoding(other.encoding)
    {
    }
    ~ztFontRefData() override { FreeHandle(); }

    bool SameAttributes(const ztFontRefData& o) const
    {
        // The face is compared as stored, so two names that the system would map to the same font
        // still count as different.
        return pointSize == o.pointSize && family == o.family && style == o.style &&
               weight == o.weight && underlined == o.underlined && face == o.face &&
               encoding == o.encoding;
    }

    int pointSize = 10;
    ztFontFamily family = ztFONTFAMILY_DEFAULT;
    ztFontStyle style = ztFONTSTYLE_NORMAL;
    ztFontWeight weight = ztFONTWEIGHT_NORMAL;
    bool underlined = false;
    ztString face;
    ztFontEncoding encoding = static_cast<ztFontEncoding>(0);

protected:
    ztGDIHandle CreateHandle() const override;
    void DestroyHandle(ztGDIHandle handle) const override { ztMSWDeleteGDIObject(handle); }
};

// Bitmaps hold their pixels in the handle, so it lives as long as the data.
class ztBitmapRefData : public ztGDIRefData
{
public:
    ztBitmapRefData() = default;
    // A memberwise copy would leave two blocks with the same mask pointer and pixel handle.
    // Duplicates go through ztMSWCopyBitmap instead.
    ztBitmapRefData(const ztBitmapRefData&) = delete;
    ~ztBitmapRefData() override;

    bool IsOk() const override { return HasHandle(); }
    bool IsRecreatable() const override { return false; }
    void AdoptHandle(ztGDIHandle handle) { SetHandle(handle); }

    int width = 0;
    int height = 0;
    int depth = 0;
    bool hasAlpha = false;
    ztMask* mask = nullptr;
    ztPalette palette;
    ztDC* selectedInto = nullptr;

protected:
    // Size and depth are not enough to rebuild the pixels, so there is nothing to create here.
    // This goes with IsRecreatable returning false: once freed, the content is gone.
    ztGDIHandle CreateHandle() const override { return nullptr; }
    void DestroyHandle(ztGDIHandle handle) const override { ztMSWDeleteGDIObject(handle); }
};

class ztIconRefData : public ztGDIRefData
{
public:
    ztIconRefData() = default;
    ~ztIconRefData() override { FreeHandle(); }

    bool IsOk() const override { return HasHandle(); }
    bool IsRecreatable() const override { return false; }
    void AdoptHandle(ztGDIHandle handle) { SetHandle(handle); }

    int width = 0;
    int height = 0;
    int depth = 0;

protected:
    ztGDIHandle CreateHandle() const override { return nullptr; }
    void DestroyHandle(ztGDIHandle handle) const override; // DestroyIcon
};

class ztCursorRefData : public ztGDIRefData
{
public:
    ztCursorRefData() = default;
    // DestroyHandle depends on owned, which is still alive in this body because members are
    // destroyed after it.
    ~ztCursorRefData() override { FreeHandle(); }

    bool IsOk() const override { return HasHandle(); }
    bool IsRecreatable() const override { return false; }
    // When an owned cursor is replaced by a system one, owned is still true while the old handle
    // is released, so that one is destroyed; only then does it become false for the new handle.
    // The reverse order would leak the old cursor.
    void AdoptHandle(ztGDIHandle handle, bool ownsHandle)
    {
        SetHandle(handle); // releases the previous one by its own ownership
        owned = ownsHandle;
    }

    ztStockCursor stockId = ztCURSOR_NONE;
    // System cursors are shared by the whole process and never destroyed.
    bool owned = false;

protected:
    ztGDIHandle CreateHandle() const override { return nullptr; }
    void DestroyHandle(ztGDIHandle handle) const override; // DestroyCursor when owned
};

class ztPaletteRefData : public ztGDIRefData
{
public:
    struct Entry
    {
        unsigned char red, green, blue;
    };

    ztPaletteRefData() = default;
    ztPaletteRefData(const ztPaletteRefData& other) : ztGDIRefData(), entries(other.entries) {}
    ~ztPaletteRefData() override { FreeHandle(); }

    // The entries decide validity, so a palette is usable before its handle exists, and one
    // without entries is invalid.
    bool IsOk() const override { return !entries.empty(); }

    std::vector<Entry> entries;

protected:
    ztGDIHandle CreateHandle() const override;
    void DestroyHandle(ztGDIHandle handle) const override { ztMSWDeleteGDIObject(handle); }
};

// The Win32 halves of the value classes that own content.
bool ztMSWCreateBitmap(ztBitmapRefData* data, int width, int height, int depth);
bool ztMSWCreateBitmapFromXBM(ztBitmapRefData* data, const char* bits, int width, int height);
// A new block with a copy of the pixels, mask and palette; null on failure.
ztBitmapRefData* ztMSWCopyBitmap(const ztBitmapRefData& data);
ztBitmapRefData* ztMSWCopySubBitmap(const ztBitmapRefData& data, const ztRect& rect);
int ztMSWDisplayDepth();
// The system's default GUI font: a new one (the source of the stock normal
// font), and a copy of the stock one for everything else.
ztFont ztMSWCreateDefaultGUIFont();
ztFont ztMSWGetDefaultGUIFont();

#endif // ZT_PRIVATE_GDIDATA_H

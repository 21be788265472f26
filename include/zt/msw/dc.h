// ztMSWDCImpl: device contexts on a GDI device context handle, and the
// Win32 kinds (window, client, paint, memory, screen).
#ifndef ZT_MSW_DC_H
#define ZT_MSW_DC_H

#include "zt/dc.h"

#include <windows.h>
#include "zt/msw/winundef.h"

// Names of device-context operations that windows.h takes for its A/W
// forms.
#undef DrawText
#undef GetCharWidth
#undef StartDoc

// A cached off-screen bitmap or memory DC, made for devices of one depth
// (planes times bits per pixel).
class ZTDLLIMPEXP ztDCCacheEntry
{
public:
    ztDCCacheEntry(HBITMAP bitmap, int width, int height, int depth)
        : m_bitmap(bitmap), m_dc(nullptr), m_width(width), m_height(height), m_depth(depth)
    {
    }
    ztDCCacheEntry(HDC dc, int depth)
        : m_bitmap(nullptr), m_dc(dc), m_width(0), m_height(0), m_depth(depth)
    {
    }
    ~ztDCCacheEntry();

    HBITMAP m_bitmap;
    HDC m_dc;
    int m_width;
    int m_height;
    int m_depth;
};

class ZTDLLIMPEXP ztMSWDCImpl : public ztDCImpl
{
    ztDECLARE_ABSTRACT_CLASS(ztMSWDCImpl);

public:
    ztMSWDCImpl(ztDC* owner, HDC hDC);
    ~ztMSWDCImpl() override;

    HDC GetHDC() const { return m_hDC; }
    void SetHDC(HDC dc, bool ownsDC = false);

    bool IsOk() const override { return m_hDC != nullptr; }

    void SetPen(const ztPen& pen) override;
    void SetBrush(const ztBrush& brush) override;
    void SetFont(const ztFont& font) override;
    void SetBackground(const ztBrush& brush) override;
    void SetBackgroundMode(int mode) override;
    void SetPalette(const ztPalette& palette) override;
    void SetLogicalFunction(ztRasterOperationMode function) override;
    void Clear() override;

    ztSize GetPPI() const override;
    void DoGetSize(int* width, int* height) const override;
    void DoGetSizeMM(int* width, int* height) const override;
    int GetDepth() const override;
    bool CanGetTextExtent() const override;
    bool CanDrawBitmap() const override { return true; }

    void DoGetTextExtent(const ztString& text, int* x, int* y, int* descent = nullptr,
                         int* externalLeading = nullptr,
                         const ztFont* font = nullptr) const override;
    void DoGetFontMetrics(int* height, int* ascent, int* descent, int* internalLeading,
                          int* externalLeading, int* averageWidth) const override;
    int GetCharWidth() const override;
    int GetCharHeight() const override;
    bool DoGetPartialTextExtents(const ztString& text, ztArrayInt& widths) const override;

    void DoSetClippingRegion(int x, int y, int width, int height) override;
    void DoSetDeviceClippingRegion(const ztRegion& region) override;
    void DoGetClippingBox(int* x, int* y, int* width, int* height) const override;
    void DestroyClippingRegion() override;

    void SetMapMode(ztMappingMode mode) override;
    void SetUserScale(double x, double y) override;
    void SetLogicalScale(double x, double y) override;
    void SetLogicalOrigin(int x, int y) override;
    void SetDeviceOrigin(int x, int y) override;
    void SetDeviceLocalOrigin(int x, int y) override;
    void SetAxisOrientation(bool xLeftRight, bool yBottomUp) override;
    // Puts the effective scale and the origins into the GDI mapping.
    void RealizeScaleAndOrigin();

    ztLayoutDirection GetLayoutDirection() const override;
    void SetLayoutDirection(ztLayoutDirection dir) override;

    bool CanUseTransformMatrix() const override;
    bool SetTransformMatrix(const ztAffineMatrix2D& matrix) override;
    ztAffineMatrix2D GetTransformMatrix() const override;
    void ResetTransformMatrix() override;

    bool StartDoc(const ztString&) override { return true; }
    void EndDoc() override {}
    void StartPage() override {}
    void EndPage() override {}

    bool DoFloodFill(int x, int y, const ztColour& colour,
                     ztFloodFillStyle style = ztFLOOD_SURFACE) override;
    bool DoGetPixel(int x, int y, ztColour* colour) const override;
    void DoDrawPoint(int x, int y) override;
    void DoDrawLine(int x1, int y1, int x2, int y2) override;
    void DoCrossHair(int x, int y) override;
    void DoDrawArc(int x1, int y1, int x2, int y2, int xc, int yc) override;
    void DoDrawCheckMark(int x, int y, int width, int height) override;
    void DoDrawEllipticArc(int x, int y, int w, int h, double sa, double ea) override;
    void DoDrawRectangle(int x, int y, int width, int height) override;
    void DoDrawRoundedRectangle(int x, int y, int width, int height, double radius) override;
    void DoDrawEllipse(int x, int y, int width, int height) override;
    void DoDrawIcon(const ztIcon& icon, int x, int y) override;
    void DoDrawBitmap(const ztBitmap& bitmap, int x, int y, bool useMask = false) override;
    void DoDrawText(const ztString& text, int x, int y) override;
    void DoDrawRotatedText(const ztString& text, int x, int y, double angle) override;
    void DoDrawLines(int n, const ztPoint points[], int xoffset, int yoffset) override;
    void DoDrawPolygon(int n, const ztPoint points[], int xoffset, int yoffset,
                       ztPolygonFillMode fillStyle = ztODDEVEN_RULE) override;
    void DoDrawPolyPolygon(int n, const int count[], const ztPoint points[], int xoffset,
                           int yoffset, ztPolygonFillMode fillStyle) override;
    void DoDrawSpline(const ztPointList* points) override;
    void DoGradientFillLinear(const ztRect& rect, const ztColour& initialColour,
                              const ztColour& destColour, ztDirection direction) override;
    void DoGradientFillConcentric(const ztRect& rect, const ztColour& initialColour,
                                  const ztColour& destColour, const ztPoint& circleCenter) override;
    bool DoBlit(int xdest, int ydest, int width, int height, ztDC* source, int xsrc, int ysrc,
                ztRasterOperationMode rop = ztCOPY, bool useMask = false, int xsrcMask = -1,
                int ysrcMask = -1) override;
    bool DoStretchBlit(int xdest, int ydest, int dstWidth, int dstHeight, ztDC* source, int xsrc,
                       int ysrc, int srcWidth, int srcHeight, ztRasterOperationMode rop = ztCOPY,
                       bool useMask = false, int xsrcMask = -1, int ysrcMask = -1) override;

    const ztBitmap& GetSelectedBitmap() const override { return m_selectedBitmap; }
    ztBitmap& GetSelectedBitmap() override { return m_selectedBitmap; }

    // Selects back what this object replaced, then forgets its own objects.
    void SelectOldObjects(HDC dc);
    void InitializePalette();
    void DoSelectPalette(bool realize = false);
    void GetDeviceSize(int* width, int* height) const;

    // Off-screen objects for masked blits, reused across blits.
    static ztDCCacheEntry* FindBitmapInCache(HDC hdc, int width, int height);
    static ztDCCacheEntry* FindDCInCache(ztDCCacheEntry* notThis, HDC hdc);
    static void ClearCache();

protected:
    // Only the kinds create implementations.
    explicit ztMSWDCImpl(ztDC* owner) : ztMSWDCImpl(owner, nullptr) {}

    // The first object a selection replaced in the handle is remembered,
    // to be selected back when this object lets the handle go.
    void RememberOld(HGDIOBJ& slot, HGDIOBJ replaced)
    {
        if (!slot && replaced)
            slot = replaced;
    }

    // Every context of a kind starts so: transparent text background, the
    // GDI mapping realised.
    void InitHandle();

    ztBitmap m_selectedBitmap;
    bool m_bOwnsDC;
    HDC m_hDC;
    HGDIOBJ m_oldBitmap;
    HGDIOBJ m_oldPen;
    HGDIOBJ m_oldBrush;
    HGDIOBJ m_oldFont;
    HGDIOBJ m_oldPalette;
};

// Kinds of Win32 implementation.

class ZTDLLIMPEXP ztMemoryDCImpl : public ztMSWDCImpl
{
    ztDECLARE_ABSTRACT_CLASS(ztMemoryDCImpl);

public:
    explicit ztMemoryDCImpl(ztDC* owner, ztDC* compatible = nullptr);
    ztMemoryDCImpl(ztDC* owner, ztBitmap& bitmap);

    void DoSelect(const ztBitmap& bitmap) override;
    void DoGetSize(int* width, int* height) const override;
    ztBitmap DoGetAsBitmap(const ztRect* subrect) const override;

private:
    void CreateCompatible(ztDC* dc);
};

class ZTDLLIMPEXP ztScreenDCImpl : public ztMSWDCImpl
{
    ztDECLARE_ABSTRACT_CLASS(ztScreenDCImpl);

public:
    explicit ztScreenDCImpl(ztDC* owner);
    ~ztScreenDCImpl() override;

    void DoGetSize(int* width, int* height) const override;
};

// The "no-maskblt" drawing option: masked blits and bitmaps take the
// three-step path instead of MaskBlt.
ZTDLLIMPEXP void ztMSWSetNoMaskBlt(bool noMaskBlt);
// Makes alpha drawing use the library's own blend instead of AlphaBlend
// (for systems without msimg32), and gradients their own bands instead of
// GradientFill.
ZTDLLIMPEXP void ztMSWSetNoAlphaBlend(bool noAlphaBlend);
ZTDLLIMPEXP void ztMSWSetNoGradientFill(bool noGradientFill);

#endif // ZT_MSW_DC_H

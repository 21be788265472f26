// Device contexts: the facade ztDC that every drawing goes through, the
// implementation base ztDCImpl with the coordinate model, bounding box and
// the operations built on a few primitives, and the factory that makes an
// implementation for each kind of context.
#ifndef ZT_DC_H
#define ZT_DC_H

#include "zt/affinematrix2d.h"
#include "zt/alignment.h"
#include "zt/array.h"
#include "zt/bitmap.h"
#include "zt/brush.h"
#include "zt/colour.h"
#include "zt/font.h"
#include "zt/gdicmn.h"
#include "zt/icon.h"
#include "zt/list.h"
#include "zt/palette.h"
#include "zt/pen.h"
#include "zt/string.h"
#include "zt/region.h"

#include "zt/window.h"

// Forward declarations are enough because these types are passed by pointer or reference below.
// ztDC is defined further down, but ztDrawObject and ztDCImpl name it first.
class ztClientDC;
class ztDC;
class ztMemoryDC;
class ztPaintDC;
class ztPrintData;
class ztPrinterDC;
class ztScreenDC;
class ztWindowDC;

ztDECLARE_LIST(ztPoint, ztPointList);

// The Win32 device context handle, spelled so that this header does not need
// <windows.h> (the struct STRICT handles are made of).
struct HDC__;
// The same type as HDC when windows.h is used with STRICT, so it can be passed to Win32 calls
// without a cast.
typedef HDC__* ztHDC;

// The raster operations: how a pen or a blit source S combines with the
// destination D.
enum ztRasterOperationMode
{
    // The note beside each name is the resulting bit, not the enumerator's value: ztSET has the
    // value 15 and turns each destination bit to 1. The values follow from the order, so inserting
    // a name in the middle renumbers those after it.
    ztCLEAR,       // 0
    // Applying the same source twice restores the destination: 0xF0 xor 0x3C is 0xCC, and 0xCC xor
    // 0x3C is 0xF0 again.
    ztXOR,         // S xor D
    ztINVERT,      // not D
    // The "not" applies to D alone: S = 1100 and D = 1010 give 1100 or 0101, which is 1101.
    ztOR_REVERSE,  // S or not D
    ztAND_REVERSE, // S and not D
    ztCOPY,        // S
    ztAND,         // S and D
    // Read as (not S) and D: S = 1100 and D = 1010 give 0011 and 1010, which is 0010.
    // ztAND_REVERSE inverts D instead and gives 0100 for the same bits.
    ztAND_INVERT,  // not S and D
    ztNO_OP,       // D
    ztNOR,         // not (S or D)
    ztEQUIV,       // not (S xor D)
    ztSRC_INVERT,  // not S
    ztOR_INVERT,   // not S or D
    ztNAND,        // not (S and D)
    ztOR,          // S or D
    ztSET          // 1
};

enum ztMappingMode
{
    // Numbering starts at 1, so a zero is not a mapping mode.
    ztMM_TEXT = 1,
    ztMM_METRIC,
    ztMM_LOMETRIC,
    // A twip is a twentieth of a point, so 1440 twips make an inch against 72 points.
    ztMM_TWIPS,
    ztMM_POINTS
};

enum ztFloodFillStyle
{
    ztFLOOD_SURFACE = 1,
    ztFLOOD_BORDER
};

enum ztPolygonFillMode
{
    // The two rules differ where a figure overlaps itself. For a square inside another, both
    // traced in the same direction, a ray from the inner one crosses two edges: even, so odd-even
    // leaves a hole, while the winding count is 2, not zero, so the winding rule fills it.
    ztODDEVEN_RULE = 1,
    ztWINDING_RULE
};

// A drawable figure: draws itself on a context and remembers the two
// corners it covers, which the context adds to its bounding box.
class ZTDLLIMPEXP ztDrawObject
{
public:
    // The corners start at 0 with the flag false, which tells "no point yet" from a real corner at
    // the origin. The getters below do not test the flag and return 0 until a point is added.
    ztDrawObject() : m_isBBoxValid(false), m_minX(0), m_minY(0), m_maxX(0), m_maxY(0) {}
    virtual ~ztDrawObject() {}

    // Draws nothing unless overridden. It is const while CalcBoundingBox is not, so an override
    // cannot extend its own box as it draws; the corners have to be computed beforehand.
    virtual void Draw(ztDC&) const {}

    void CalcBoundingBox(int x, int y);
    // Clears only the flag: MinX and the other getters still return the old corners until new
    // points arrive.
    void ResetBoundingBox() { m_isBBoxValid = false; }
    int MinX() const { return m_minX; }
    int MaxX() const { return m_maxX; }
    int MinY() const { return m_minY; }
    int MaxY() const { return m_maxY; }

private:
    // Private and without an accessor, so neither a derived figure nor a context can ask whether
    // the corners mean anything.
    bool m_isBBoxValid;
    int m_minX, m_minY, m_maxX, m_maxY;
};

// The device-independent state and generic algorithms of a context. The
// platform back end supplies the primitives (the pure virtual Do...
// operations) and overrides what its device does better.
class ZTDLLIMPEXP ztDCImpl : public ztObject
{
    ztDECLARE_ABSTRACT_CLASS(ztDCImpl);

public:
    // The owner is the facade this object serves; the two refer to each other, the facade through
    // its m_pimpl.
    explicit ztDCImpl(ztDC* owner);
    ~ztDCImpl() override;

    ztDCImpl(const ztDCImpl&) = delete;
    ztDCImpl& operator=(const ztDCImpl&) = delete;

    ztDC* GetOwner() const { return m_owner; }
    ztWindow* GetWindow() const { return m_window; }

    // Virtual, so a back end may base the answer on more than m_ok. ztDC::IsOk also requires that
    // an implementation exists.
    virtual bool IsOk() const { return m_ok; }
    virtual bool CanDrawBitmap() const = 0;
    virtual bool CanGetTextExtent() const = 0;
    virtual void* GetCairoContext() const { return nullptr; }

    // ztDC::GetSize calls this directly and not the GetSize wrapper below, so an override receives
    // the caller's pointers as they were passed.
    virtual void DoGetSize(int* width, int* height) const = 0;
    void GetSize(int* width, int* height) const;
    virtual void DoGetSizeMM(int* width, int* height) const = 0;
    virtual int GetDepth() const = 0;
    virtual ztSize GetPPI() const = 0;

    // Ignored by default, and the getter then goes on returning ztLayout_Default. A back end that
    // supports mirroring has to override both.
    virtual void SetLayoutDirection(ztLayoutDirection) {}
    virtual ztLayoutDirection GetLayoutDirection() const { return ztLayout_Default; }

    // The document and page calls do nothing by default and StartDoc reports success, so code
    // written for printing can run unchanged on a context that has no pages.
    virtual bool StartDoc(const ztString&) { return true; }
    virtual void EndDoc() {}
    virtual void StartPage() {}
    virtual void EndPage() {}
    virtual void Flush() {}

    // Bounding box, in logical coordinates.
    virtual void CalcBoundingBox(int x, int y);
    // Not virtual, unlike CalcBoundingBox, so a back end that keeps box data of its own is not
    // told of a reset.
    void ResetBoundingBox();
    // Returns the stored corner without looking at m_isBBoxValid.
    int MinX() const { return m_minX; }
    int MaxX() const { return m_maxX; }
    int MinY() const { return m_minY; }
    int MaxY() const { return m_maxY; }

    // Attributes.
    virtual void SetFont(const ztFont& font) = 0;
    // Returns a reference to the member, not a copy. Code that wants to restore the font later
    // must copy it first, because a saved reference would show the new font after SetFont.
    virtual const ztFont& GetFont() const { return m_font; }
    // Pure virtual, while GetPen reads m_pen: an override has to store the pen in m_pen or
    // override the getter too, or the two disagree. The same goes for the font, the brushes, the
    // background mode and the logical function.
    virtual void SetPen(const ztPen& pen) = 0;
    virtual const ztPen& GetPen() const { return m_pen; }
    virtual void SetBrush(const ztBrush& brush) = 0;
    virtual const ztBrush& GetBrush() const { return m_brush; }
    virtual void SetBackground(const ztBrush& brush) = 0;
    virtual const ztBrush& GetBackground() const { return m_backgroundBrush; }
    virtual void SetBackgroundMode(int mode) = 0;
    virtual int GetBackgroundMode() const { return m_backgroundMode; }
    // The two text colour setters only store the value. A back end must apply it when it draws
    // text, or override the setter to pass it to the device at once.
    virtual void SetTextForeground(const ztColour& colour) { m_textForegroundColour = colour; }
    virtual const ztColour& GetTextForeground() const { return m_textForegroundColour; }
    virtual void SetTextBackground(const ztColour& colour) { m_textBackgroundColour = colour; }
    virtual const ztColour& GetTextBackground() const { return m_textBackgroundColour; }
    virtual void SetPalette(const ztPalette& palette) = 0;
    virtual void InheritAttributes(ztWindow* window);
    virtual void SetLogicalFunction(ztRasterOperationMode function) = 0;
    virtual ztRasterOperationMode GetLogicalFunction() const { return m_logicalFunction; }

    // Text.
    virtual int GetCharHeight() const = 0;
    virtual int GetCharWidth() const = 0;
    virtual void DoGetFontMetrics(int* height, int* ascent, int* descent, int* internalLeading,
                                  int* externalLeading, int* averageWidth) const;
    // Default arguments of a virtual method come from the static type of the call, so an override
    // should repeat these same null defaults.
    virtual void DoGetTextExtent(const ztString& text, int* x, int* y, int* descent = nullptr,
                                 int* externalLeading = nullptr,
                                 const ztFont* font = nullptr) const = 0;
    virtual void GetMultiLineTextExtent(const ztString& text, int* width, int* height,
                                        int* heightLine = nullptr,
                                        const ztFont* font = nullptr) const;
    virtual bool DoGetPartialTextExtents(const ztString& text, ztArrayInt& widths) const;

    virtual void Clear() = 0;

    // Clipping.
    virtual void DoSetClippingRegion(int x, int y, int width, int height) = 0;
    virtual void DoSetDeviceClippingRegion(const ztRegion& region) = 0;
    virtual void DoGetClippingBox(int* x, int* y, int* width, int* height) const;
    virtual void DestroyClippingRegion();
    // Not virtual: it is right only as long as the back end keeps m_clipping in step with the
    // region set on the device.
    bool HasClippingRegion() const { return m_clipping; }

    // Coordinates.
    virtual int DeviceToLogicalX(int x) const;
    virtual int DeviceToLogicalY(int y) const;
    virtual int DeviceToLogicalXRel(int x) const;
    virtual int DeviceToLogicalYRel(int y) const;
    // The methods towards the device and those back to logical units form pairs. A class that
    // overrides one must override its counterpart to match, or a position converted there and back
    // would move.
    virtual int LogicalToDeviceX(int x) const;
    virtual int LogicalToDeviceY(int y) const;
    virtual int LogicalToDeviceXRel(int x) const;
    virtual int LogicalToDeviceYRel(int y) const;

    virtual void SetMapMode(ztMappingMode mode);
    virtual ztMappingMode GetMapMode() const { return m_mappingMode; }
    virtual void SetUserScale(double x, double y);
    virtual void GetUserScale(double* x, double* y) const;
    virtual void SetLogicalScale(double x, double y);
    virtual void GetLogicalScale(double* x, double* y) const;
    virtual void SetLogicalOrigin(int x, int y);
    virtual void DoGetLogicalOrigin(int* x, int* y) const;
    virtual void SetDeviceOrigin(int x, int y);
    virtual void DoGetDeviceOrigin(int* x, int* y) const;
    // The transform calls form a group: by default the query says no, the setter refuses with
    // false, the getter returns a default-constructed matrix and the reset does nothing. A back
    // end that supports transforms has to override them together.
    virtual bool CanUseTransformMatrix() const { return false; }
    virtual bool SetTransformMatrix(const ztAffineMatrix2D&) { return false; }
    virtual ztAffineMatrix2D GetTransformMatrix() const { return ztAffineMatrix2D(); }
    virtual void ResetTransformMatrix() {}
    virtual void SetDeviceLocalOrigin(int x, int y);
    virtual void ComputeScaleAndOrigin();
    virtual void SetAxisOrientation(bool xLeftRight, bool yBottomUp);
    // Does nothing by default, so generic code may call it on a context that has no GDI+ drawing.
    virtual void MSWApplyGDIPlusTransform(const ztAffineMatrix2D&) const {}

    // Drawing.
    virtual bool DoFloodFill(int x, int y, const ztColour& colour,
                             ztFloodFillStyle style = ztFLOOD_SURFACE) = 0;
    // Not pure, so a back end without gradients of its own inherits a working version and may
    // override it when the device can do better.
    virtual void DoGradientFillLinear(const ztRect& rect, const ztColour& initialColour,
                                      const ztColour& destColour, ztDirection direction = ztEAST);
    virtual void DoGradientFillConcentric(const ztRect& rect, const ztColour& initialColour,
                                          const ztColour& destColour, const ztPoint& circleCenter);
    virtual bool DoGetPixel(int x, int y, ztColour* colour) const = 0;
    virtual void DoDrawPoint(int x, int y) = 0;
    virtual void DoDrawLine(int x1, int y1, int x2, int y2) = 0;
    virtual void DoDrawArc(int x1, int y1, int x2, int y2, int xc, int yc) = 0;
    virtual void DoDrawCheckMark(int x, int y, int width, int height);
    virtual void DoDrawEllipticArc(int x, int y, int w, int h, double sa, double ea) = 0;
    virtual void DoDrawRectangle(int x, int y, int width, int height) = 0;
    virtual void DoDrawRoundedRectangle(int x, int y, int width, int height, double radius) = 0;
    // Also serves circles: ztDC::DrawCircle turns a centre and radius into the enclosing square
    // and calls this.
    virtual void DoDrawEllipse(int x, int y, int width, int height) = 0;
    virtual void DoCrossHair(int x, int y) = 0;
    virtual void DoDrawIcon(const ztIcon& icon, int x, int y) = 0;
    virtual void DoDrawBitmap(const ztBitmap& bitmap, int x, int y, bool useMask = false) = 0;
    virtual void DoDrawText(const ztString& text, int x, int y) = 0;
    virtual void DoDrawRotatedText(const ztString& text, int x, int y, double angle) = 0;
    // Has one width and height for both sides, so it does not scale. The mask position arrives as
    // -1, -1 when the caller gave none, which an override has to recognise.
    virtual bool DoBlit(int xdest, int ydest, int width, int height, ztDC* source, int xsrc,
                        int ysrc, ztRasterOperationMode rop = ztCOPY, bool useMask = false,
                        int xsrcMask = -1, int ysrcMask = -1) = 0;
    // Takes separate sizes for source and destination. Unlike DoBlit it has a base version, so a
    // back end need not supply it.
    virtual bool DoStretchBlit(int xdest, int ydest, int dstWidth, int dstHeight, ztDC* source,
                               int xsrc, int ysrc, int srcWidth, int srcHeight,
                               ztRasterOperationMode rop = ztCOPY, bool useMask = false,
                               int xsrcMask = -1, int ysrcMask = -1);
    // The default returns the null bitmap, so a caller must check the result before use.
    virtual ztBitmap DoGetAsBitmap(const ztRect*) const { return ztNullBitmap; }
    virtual void DoDrawLines(int n, const ztPoint points[], int xoffset, int yoffset) = 0;
    virtual void DrawLines(const ztPointList* list, int xoffset, int yoffset);
    virtual void DoDrawPolygon(int n, const ztPoint points[], int xoffset, int yoffset,
                               ztPolygonFillMode fillStyle = ztODDEVEN_RULE) = 0;
    // Not virtual and without a default fill style: ztDC::DrawPolygon supplies ztODDEVEN_RULE.
    // Back ends customise DoDrawPolygon, which takes an array.
    void DrawPolygon(const ztPointList* list, int xoffset, int yoffset,
                     ztPolygonFillMode fillStyle);
    // The points of the n polygons lie end to end in one array and count gives the length of each:
    // n = 2 with counts 3 and 4 uses seven points, the second polygon starting at index 3.
    virtual void DoDrawPolyPolygon(int n, const int count[], const ztPoint points[], int xoffset,
                                   int yoffset, ztPolygonFillMode fillStyle);
    virtual void DoDrawSpline(const ztPointList* points);

    // Ignores the bitmap by default; only a context that draws into a bitmap needs to override it.
    virtual void DoSelect(const ztBitmap&) {}
    virtual const ztBitmap& GetSelectedBitmap() const { return ztNullBitmap; }
    // Chosen for calls on a non-const implementation. A class that overrides only the const
    // overload still gets the base result here, so override both.
    virtual ztBitmap& GetSelectedBitmap();

    virtual ztRect GetPaperRect() const;
    // -1 means that no resolution is known; do not use it in arithmetic without a check.
    virtual int GetResolution() const { return -1; }
    // Null by default, and SetGraphicsContext then ignores its argument, so setting a context and
    // getting null back is normal for such a back end.
    virtual void* GetGraphicsContext() const { return nullptr; }
    virtual void SetGraphicsContext(void*) {}

    // The vertical display resolution (pixels per inch) divided by dpi.
    static float GetFontPointSizeAdjustment(float dpi);

protected:
    // The effective horizontal scale, for the width cache of the partial
    // text extents.
    double GetScaleX() const { return m_scaleX; }

    // A plain pointer back to the facade, valid as long as that ztDC exists.
    ztDC* m_owner;
    ztWindow* m_window;

    // Bit-fields have no address and cannot be bound to a bool reference. Writing one also
    // rewrites its neighbours in the same storage unit, so two threads must not set different
    // flags at once.
    bool m_colour : 1;
    bool m_ok : 1;
    bool m_clipping : 1;
    bool m_isInteractive : 1;
    // Tells an empty box from one whose corners happen to be 0; the coordinates below carry no
    // such sign themselves.
    bool m_isBBoxValid : 1;

    // Three origins are kept apart, each with a setter of its own, so changing one leaves the
    // other two as they were.
    int m_logicalOriginX, m_logicalOriginY;
    int m_deviceOriginX, m_deviceOriginY;
    int m_deviceLocalOriginX, m_deviceLocalOriginY;

    // The logical and user factors are stored separately, so GetUserScale and GetLogicalScale can
    // report each on its own; m_scaleX is the effective one handed out by GetScaleX.
    double m_logicalScaleX, m_logicalScaleY;
    double m_userScaleX, m_userScaleY;
    double m_scaleX, m_scaleY;

    int m_signX, m_signY;

    // Device pixels per millimetre on each axis. A device with 96 pixels per inch has 96 / 25.4,
    // about 3.78.
    double m_mm_to_pix_x, m_mm_to_pix_y;

    int m_minX, m_minY, m_maxX, m_maxY;
    // Stored as two corners, whereas the clipping calls pass a position and a size, so code that
    // fills or reads these fields has to convert between the two forms.
    int m_clipX1, m_clipY1, m_clipX2, m_clipY2;

    ztRasterOperationMode m_logicalFunction;
    int m_backgroundMode;
    ztMappingMode m_mappingMode;

    // The drawing tools are held by value, so the context does not depend on the lifetime of the
    // objects passed to the setters.
    ztPen m_pen;
    ztBrush m_brush;
    ztBrush m_backgroundBrush;
    ztColour m_textForegroundColour;
    ztColour m_textBackgroundColour;
    ztFont m_font;
    ztPalette m_palette;
    bool m_hasCustomPalette;
};

// The public device context: a thin owner of its implementation, to which
// every operation is forwarded.
class ZTDLLIMPEXP ztDC : public ztObject
{
    ztDECLARE_ABSTRACT_CLASS(ztDC);

public:
    // Overrides a virtual destructor, so deleting a context through a ztObject or ztDC pointer
    // runs the destructor of its actual kind.
    ~ztDC() override;

    // A copy would hold the same m_pimpl, and that implementation knows just one owner, so copying
    // is disabled.
    ztDC(const ztDC&) = delete;
    ztDC& operator=(const ztDC&) = delete;

    // May return null, because m_pimpl can be null. Use it to reach back-end operations that the
    // facade does not forward.
    ztDCImpl* GetImpl() { return m_pimpl; }
    const ztDCImpl* GetImpl() const { return m_pimpl; }
    ztWindow* GetWindow() const { return m_pimpl ? m_pimpl->GetWindow() : nullptr; }

    // Test this once after making a context. It copes with a missing implementation, while the
    // forwarding calls below, such as CanDrawBitmap, need a non-null m_pimpl.
    bool IsOk() const { return m_pimpl && m_pimpl->IsOk(); }
    bool CanDrawBitmap() const { return m_pimpl->CanDrawBitmap(); }
    bool CanGetTextExtent() const { return m_pimpl->CanGetTextExtent(); }

    void GetSize(int* width, int* height) const { m_pimpl->DoGetSize(width, height); }
    ztSize GetSize() const;
    void GetSizeMM(int* width, int* height) const { m_pimpl->DoGetSizeMM(width, height); }
    ztSize GetSizeMM() const;
    int GetDepth() const { return m_pimpl->GetDepth(); }
    ztSize GetPPI() const { return m_pimpl->GetPPI(); }
    // Virtual in the facade as well as in the implementation, so a kind of context can answer
    // without asking its implementation.
    virtual int GetResolution() const { return m_pimpl->GetResolution(); }
    ztRect GetPaperRect() const { return m_pimpl->GetPaperRect(); }

    void SetLayoutDirection(ztLayoutDirection dir) { m_pimpl->SetLayoutDirection(dir); }
    ztLayoutDirection GetLayoutDirection() const { return m_pimpl->GetLayoutDirection(); }

    // Call order for a job: StartDoc, then StartPage and EndPage around each page, then EndDoc.
    // Stop when StartDoc returns false.
    bool StartDoc(const ztString& message) { return m_pimpl->StartDoc(message); }
    void EndDoc() { m_pimpl->EndDoc(); }
    void StartPage() { m_pimpl->StartPage(); }
    void EndPage() { m_pimpl->EndPage(); }

    // Font, colours, background and layout direction of another context.
    void CopyAttributes(const ztDC& dc);

    void SetFont(const ztFont& font) { m_pimpl->SetFont(font); }
    const ztFont& GetFont() const { return m_pimpl->GetFont(); }
    void SetPen(const ztPen& pen) { m_pimpl->SetPen(pen); }
    // The reference follows later SetPen calls. To draw briefly with another pen, copy this one
    // into a ztPen, set the new pen, draw, and set the copy back.
    const ztPen& GetPen() const { return m_pimpl->GetPen(); }
    void SetBrush(const ztBrush& brush) { m_pimpl->SetBrush(brush); }
    const ztBrush& GetBrush() const { return m_pimpl->GetBrush(); }
    void SetBackground(const ztBrush& brush) { m_pimpl->SetBackground(brush); }
    const ztBrush& GetBackground() const { return m_pimpl->GetBackground(); }
    void SetBackgroundMode(int mode) { m_pimpl->SetBackgroundMode(mode); }
    int GetBackgroundMode() const { return m_pimpl->GetBackgroundMode(); }
    void SetTextForeground(const ztColour& colour) { m_pimpl->SetTextForeground(colour); }
    const ztColour& GetTextForeground() const { return m_pimpl->GetTextForeground(); }
    void SetTextBackground(const ztColour& colour) { m_pimpl->SetTextBackground(colour); }
    const ztColour& GetTextBackground() const { return m_pimpl->GetTextBackground(); }
    void SetPalette(const ztPalette& palette) { m_pimpl->SetPalette(palette); }
    void SetLogicalFunction(ztRasterOperationMode function)
    {
        // Stays in force for later drawing until it is set again. Blit and StretchBlit do not use
        // this setting in the facade: they pass a rop argument of their own.
        m_pimpl->SetLogicalFunction(function);
    }
    ztRasterOperationMode GetLogicalFunction() const { return m_pimpl->GetLogicalFunction(); }

    // Text measurement.
    int GetCharHeight() const { return m_pimpl->GetCharHeight(); }
    int GetCharWidth() const { return m_pimpl->GetCharWidth(); }
    void GetFontMetrics(int* height, int* ascent, int* descent, int* internalLeading,
                        int* externalLeading, int* averageWidth) const
    {
        m_pimpl->DoGetFontMetrics(height, ascent, descent, internalLeading, externalLeading,
                                  averageWidth);
    }
    void GetTextExtent(const ztString& text, int* width, int* height, int* descent = nullptr,
                       int* externalLeading = nullptr, const ztFont* font = nullptr) const
    {
        m_pimpl->DoGetTextExtent(text, width, height, descent, externalLeading, font);
    }
    // Needed because int* and long* do not convert to each other, even where both types are 32
    // bits wide, as on Windows.
    void GetTextExtent(const ztString& text, long* width, long* height, long* descent = nullptr,
                       long* externalLeading = nullptr, const ztFont* font = nullptr) const;
    // Gives width and height only; use a pointer form for the descent, the external leading or a
    // font other than the current one.
    ztSize GetTextExtent(const ztString& text) const;
    void GetMultiLineTextExtent(const ztString& text, int* width, int* height,
                                int* heightLine = nullptr, const ztFont* font = nullptr) const
    {
        m_pimpl->GetMultiLineTextExtent(text, width, height, heightLine, font);
    }
    ztSize GetMultiLineTextExtent(const ztString& text) const;
    bool GetPartialTextExtents(const ztString& text, ztArrayInt& widths) const
    {
        // The result goes into the caller's array; the return value says whether it may be used.
        return m_pimpl->DoGetPartialTextExtents(text, widths);
    }

    void Clear() { m_pimpl->Clear(); }

    // Clipping.
    void SetClippingRegion(int x, int y, int width, int height)
    {
        // The last two arguments are a size, not the opposite corner.
        m_pimpl->DoSetClippingRegion(x, y, width, height);
    }
    void SetClippingRegion(const ztPoint& pt, const ztSize& size)
    {
        m_pimpl->DoSetClippingRegion(pt.x, pt.y, size.x, size.y);
    }
    void SetClippingRegion(const ztRect& rect)
    {
        m_pimpl->DoSetClippingRegion(rect.x, rect.y, rect.width, rect.height);
    }
    void SetDeviceClippingRegion(const ztRegion& region)
    {
        m_pimpl->DoSetDeviceClippingRegion(region);
    }
    void DestroyClippingRegion() { m_pimpl->DestroyClippingRegion(); }
    void GetClippingBox(int* x, int* y, int* width, int* height) const
    {
        m_pimpl->DoGetClippingBox(x, y, width, height);
    }
    void GetClippingBox(long* x, long* y, long* width, long* height) const;
    void GetClippingBox(ztRect& rect) const
    {
        // Writes straight into the fields of rect, so its previous contents are lost.
        m_pimpl->DoGetClippingBox(&rect.x, &rect.y, &rect.width, &rect.height);
    }

    // Coordinates.
    int DeviceToLogicalX(int x) const { return m_pimpl->DeviceToLogicalX(x); }
    int DeviceToLogicalY(int y) const { return m_pimpl->DeviceToLogicalY(y); }
    int DeviceToLogicalXRel(int x) const { return m_pimpl->DeviceToLogicalXRel(x); }
    int DeviceToLogicalYRel(int y) const { return m_pimpl->DeviceToLogicalYRel(y); }
    int LogicalToDeviceX(int x) const { return m_pimpl->LogicalToDeviceX(x); }
    int LogicalToDeviceY(int y) const { return m_pimpl->LogicalToDeviceY(y); }
    int LogicalToDeviceXRel(int x) const { return m_pimpl->LogicalToDeviceXRel(x); }
    int LogicalToDeviceYRel(int y) const { return m_pimpl->LogicalToDeviceYRel(y); }

    void SetMapMode(ztMappingMode mode) { m_pimpl->SetMapMode(mode); }
    ztMappingMode GetMapMode() const { return m_pimpl->GetMapMode(); }
    void SetUserScale(double x, double y) { m_pimpl->SetUserScale(x, y); }
    void GetUserScale(double* x, double* y) const { m_pimpl->GetUserScale(x, y); }
    void SetLogicalScale(double x, double y) { m_pimpl->SetLogicalScale(x, y); }
    void GetLogicalScale(double* x, double* y) const { m_pimpl->GetLogicalScale(x, y); }
    void SetLogicalOrigin(int x, int y) { m_pimpl->SetLogicalOrigin(x, y); }
    void SetLogicalOrigin(const ztPoint& pt) { m_pimpl->SetLogicalOrigin(pt.x, pt.y); }
    void GetLogicalOrigin(int* x, int* y) const { m_pimpl->DoGetLogicalOrigin(x, y); }
    void GetLogicalOrigin(long* x, long* y) const;
    ztPoint GetLogicalOrigin() const;
    void SetDeviceOrigin(int x, int y) { m_pimpl->SetDeviceOrigin(x, y); }
    // Changes only the device origin; the logical origin and the device-local origin have their
    // own setters.
    void SetDeviceOrigin(const ztPoint& pt) { m_pimpl->SetDeviceOrigin(pt.x, pt.y); }
    void GetDeviceOrigin(int* x, int* y) const { m_pimpl->DoGetDeviceOrigin(x, y); }
    void GetDeviceOrigin(long* x, long* y) const;
    ztPoint GetDeviceOrigin() const;
    void SetDeviceLocalOrigin(int x, int y) { m_pimpl->SetDeviceLocalOrigin(x, y); }
    void SetAxisOrientation(bool xLeftRight, bool yBottomUp)
    {
        m_pimpl->SetAxisOrientation(xLeftRight, yBottomUp);
    }

    // Ask this first, or test the result of SetTransformMatrix: an implementation without
    // transforms refuses the matrix, and drawing then goes on untransformed.
    bool CanUseTransformMatrix() const { return m_pimpl->CanUseTransformMatrix(); }
    bool SetTransformMatrix(const ztAffineMatrix2D& matrix)
    {
        return m_pimpl->SetTransformMatrix(matrix);
    }
    ztAffineMatrix2D GetTransformMatrix() const { return m_pimpl->GetTransformMatrix(); }
    void ResetTransformMatrix() { m_pimpl->ResetTransformMatrix(); }

    // Bounding box.
    void CalcBoundingBox(int x, int y) { m_pimpl->CalcBoundingBox(x, y); }
    // Call this before drawing when the box should cover only what follows, because points
    // otherwise add to the box already there.
    void ResetBoundingBox() { m_pimpl->ResetBoundingBox(); }
    int MinX() const { return m_pimpl->MinX(); }
    int MaxX() const { return m_pimpl->MaxX(); }
    int MinY() const { return m_pimpl->MinY(); }
    int MaxY() const { return m_pimpl->MaxY(); }

    // Drawing.
    bool FloodFill(int x, int y, const ztColour& colour, ztFloodFillStyle style = ztFLOOD_SURFACE)
    {
        return m_pimpl->DoFloodFill(x, y, colour, style);
    }
    void GradientFillLinear(const ztRect& rect, const ztColour& initialColour,
                            const ztColour& destColour, ztDirection direction = ztEAST)
    {
        m_pimpl->DoGradientFillLinear(rect, initialColour, destColour, direction);
    }
    void GradientFillConcentric(const ztRect& rect, const ztColour& initialColour,
                                const ztColour& destColour);
    void GradientFillConcentric(const ztRect& rect, const ztColour& initialColour,
                                const ztColour& destColour, const ztPoint& circleCenter)
    {
        m_pimpl->DoGradientFillConcentric(rect, initialColour, destColour, circleCenter);
    }
    bool GetPixel(int x, int y, ztColour* colour) const
    {
        // The colour is returned through the pointer; look at it only when the result is true.
        return m_pimpl->DoGetPixel(x, y, colour);
    }
    void DrawPoint(int x, int y) { m_pimpl->DoDrawPoint(x, y); }
    void DrawPoint(const ztPoint& pt) { m_pimpl->DoDrawPoint(pt.x, pt.y); }
    void DrawLine(int x1, int y1, int x2, int y2) { m_pimpl->DoDrawLine(x1, y1, x2, y2); }
    void DrawLine(const ztPoint& p1, const ztPoint& p2)
    {
        m_pimpl->DoDrawLine(p1.x, p1.y, p2.x, p2.y);
    }
    void CrossHair(int x, int y) { m_pimpl->DoCrossHair(x, y); }
    void DrawArc(int x1, int y1, int x2, int y2, int xc, int yc)
    {
        // The first two points are the ends of the arc and the last is its centre, so the ends
        // should lie at equal distance from it.
        m_pimpl->DoDrawArc(x1, y1, x2, y2, xc, yc);
    }
    void DrawCheckMark(int x, int y, int width, int height)
    {
        m_pimpl->DoDrawCheckMark(x, y, width, height);
    }
    void DrawCheckMark(const ztRect& rect)
    {
        m_pimpl->DoDrawCheckMark(rect.x, rect.y, rect.width, rect.height);
    }
    void DrawEllipticArc(int x, int y, int w, int h, double sa, double ea)
    {
        m_pimpl->DoDrawEllipticArc(x, y, w, h, sa, ea);
    }
    // The offsets let one array be drawn at several places without changing its points.
    void DrawLines(int n, const ztPoint points[], int xoffset = 0, int yoffset = 0)
    {
        m_pimpl->DoDrawLines(n, points, xoffset, yoffset);
    }
    void DrawLines(const ztPointList* list, int xoffset = 0, int yoffset = 0)
    {
        m_pimpl->DrawLines(list, xoffset, yoffset);
    }
    void DrawPolygon(int n, const ztPoint points[], int xoffset = 0, int yoffset = 0,
                     ztPolygonFillMode fillStyle = ztODDEVEN_RULE)
    {
        m_pimpl->DoDrawPolygon(n, points, xoffset, yoffset, fillStyle);
    }
    void DrawPolygon(const ztPointList* list, int xoffset = 0, int yoffset = 0,
                     ztPolygonFillMode fillStyle = ztODDEVEN_RULE)
    {
        m_pimpl->DrawPolygon(list, xoffset, yoffset, fillStyle);
    }
    void DrawPolyPolygon(int n, const int count[], const ztPoint points[], int xoffset = 0,
                         int yoffset = 0, ztPolygonFillMode fillStyle = ztODDEVEN_RULE)
    {
        m_pimpl->DoDrawPolyPolygon(n, count, points, xoffset, yoffset, fillStyle);
    }
    void DrawRectangle(int x, int y, int width, int height)
    {
        m_pimpl->DoDrawRectangle(x, y, width, height);
    }
    void DrawRectangle(const ztPoint& pt, const ztSize& size)
    {
        m_pimpl->DoDrawRectangle(pt.x, pt.y, size.x, size.y);
    }
    void DrawRectangle(const ztRect& rect)
    {
        m_pimpl->DoDrawRectangle(rect.x, rect.y, rect.width, rect.height);
    }
    void DrawRoundedRectangle(int x, int y, int width, int height, double radius)
    {
        m_pimpl->DoDrawRoundedRectangle(x, y, width, height, radius);
    }
    void DrawRoundedRectangle(const ztRect& rect, double radius)
    {
        m_pimpl->DoDrawRoundedRectangle(rect.x, rect.y, rect.width, rect.height, radius);
    }
    void DrawCircle(int x, int y, int radius)
    {
        // Passes the enclosing square, whose corner lies one radius left of and above the centre:
        // centre (50, 40) with radius 10 becomes the box at (40, 30), 20 by 20. A radius of 0
        // gives a box of size 0.
        m_pimpl->DoDrawEllipse(x - radius, y - radius, 2 * radius, 2 * radius);
    }
    void DrawCircle(const ztPoint& pt, int radius) { DrawCircle(pt.x, pt.y, radius); }
    void DrawEllipse(int x, int y, int width, int height)
    {
        m_pimpl->DoDrawEllipse(x, y, width, height);
    }
    void DrawEllipse(const ztRect& rect)
    {
        m_pimpl->DoDrawEllipse(rect.x, rect.y, rect.width, rect.height);
    }
    void DrawIcon(const ztIcon& icon, int x, int y) { m_pimpl->DoDrawIcon(icon, x, y); }
    void DrawBitmap(const ztBitmap& bitmap, int x, int y, bool useMask = false)
    {
        // A mask in the bitmap counts only when useMask is true, which is not the default.
        m_pimpl->DoDrawBitmap(bitmap, x, y, useMask);
    }
    void DrawBitmap(const ztBitmap& bitmap, const ztPoint& pt, bool useMask = false)
    {
        m_pimpl->DoDrawBitmap(bitmap, pt.x, pt.y, useMask);
    }
    void DrawText(const ztString& text, int x, int y) { m_pimpl->DoDrawText(text, x, y); }
    void DrawText(const ztString& text, const ztPoint& pt)
    {
        m_pimpl->DoDrawText(text, pt.x, pt.y);
    }
    void DrawRotatedText(const ztString& text, int x, int y, double angle)
    {
        m_pimpl->DoDrawRotatedText(text, x, y, angle);
    }
    // Multi-line text (and an optional bitmap before it) aligned in a
    // rectangle, the character at indexAccel underlined.
    void DrawLabel(const ztString& text, const ztBitmap& bitmap, const ztRect& rect,
                   int alignment = ztALIGN_LEFT | ztALIGN_TOP, int indexAccel = -1,
                   ztRect* rectBounding = nullptr);
    void DrawLabel(const ztString& text, const ztRect& rect,
                   int alignment = ztALIGN_LEFT | ztALIGN_TOP, int indexAccel = -1)
    {
        // Calls the full form with the null bitmap and no rectBounding; a caller who needs the
        // area covered must use that form itself.
        DrawLabel(text, ztNullBitmap, rect, alignment, indexAccel);
    }
    bool Blit(int xdest, int ydest, int width, int height, ztDC* source, int xsrc, int ysrc,
              ztRasterOperationMode rop = ztCOPY, bool useMask = false, int xsrcMask = -1,
              int ysrcMask = -1)
    {
        // The source is a context, not a bitmap: to copy from a bitmap, select it into a memory
        // context first, or use DrawBitmap.
        return m_pimpl->DoBlit(xdest, ydest, width, height, source, xsrc, ysrc, rop, useMask,
                               xsrcMask, ysrcMask);
    }
    bool StretchBlit(int xdest, int ydest, int dstWidth, int dstHeight, ztDC* source, int xsrc,
                     int ysrc, int srcWidth, int srcHeight, ztRasterOperationMode rop = ztCOPY,
                     bool useMask = false, int xsrcMask = -1, int ysrcMask = -1)
    {
        // The destination size comes before the source position and size. A 50 by 40 source with a
        // destination of 100 by 80 is doubled on both axes.
        return m_pimpl->DoStretchBlit(xdest, ydest, dstWidth, dstHeight, source, xsrc, ysrc,
                                      srcWidth, srcHeight, rop, useMask, xsrcMask, ysrcMask);
    }
    ztBitmap GetAsBitmap(const ztRect* subrect = nullptr) const
    {
        return m_pimpl->DoGetAsBitmap(subrect);
    }
    void DrawSpline(int x1, int y1, int x2, int y2, int x3, int y3);
    void DrawSpline(int n, const ztPoint points[]);
    // The form the implementation understands: DoDrawSpline takes a list and nothing else.
    void DrawSpline(const ztPointList* points) { m_pimpl->DoDrawSpline(points); }

    // Draws the object and adds its two corners to the bounding box.
    void DrawObject(ztDrawObject* drawobject);

    // The platform device context handle; null unless the implementation
    // is the Win32 one.
    void* GetHandle() const;
    // The cast leaves a null handle null, so check the result before a GDI call.
    ztHDC GetHDC() const { return static_cast<ztHDC>(GetHandle()); }
    // Hands out the context's own handle, so ReleaseHDC has nothing to undo. A kind that obtains a
    // handle here must override both, and callers should pair the two calls for its sake.
    virtual void* AcquireHDC() { return GetHandle(); }
    virtual void ReleaseHDC(void*) {}
    virtual void* GetGraphicsContext() const { return m_pimpl->GetGraphicsContext(); }
    virtual void SetGraphicsContext(void* ctx) { m_pimpl->SetGraphicsContext(ctx); }

protected:
    // Protected, so contexts are made through their kinds. The factory needs the owner's address
    // to build an implementation, so a kind can pass null here and call SetImpl from its
    // constructor body.
    explicit ztDC(ztDCImpl* pimpl) : m_pimpl(pimpl) {}

    // Sets the implementation a kind's constructor obtained.
    void SetImpl(ztDCImpl* pimpl) { m_pimpl = pimpl; }

    // SetImpl overwrites this pointer without deleting the old value, so it belongs in
    // construction, while the pointer is still null.
    ztDCImpl* m_pimpl;
};

// Makes the implementation objects of every kind of context; one
// process-wide instance.
class ZTDLLIMPEXP ztDCFactory
{
public:
    ztDCFactory() {}
    // Virtual because Set deletes the installed factory through a ztDCFactory pointer.
    virtual ~ztDCFactory() {}

    // The Create calls return a bare pointer that the owner stores with SetImpl. The owner is
    // still under construction then, so an implementation may keep its address but should not call
    // into it.
    virtual ztDCImpl* CreateWindowDC(ztWindowDC* owner, ztWindow* window) = 0;
    virtual ztDCImpl* CreateClientDC(ztClientDC* owner, ztWindow* window) = 0;
    virtual ztDCImpl* CreatePaintDC(ztPaintDC* owner, ztWindow* window) = 0;
    virtual ztDCImpl* CreateMemoryDC(ztMemoryDC* owner) = 0;
    // Takes the bitmap by non-const reference, as drawing on the context changes it; a const
    // bitmap does not fit this overload.
    virtual ztDCImpl* CreateMemoryDC(ztMemoryDC* owner, ztBitmap& bitmap) = 0;
    virtual ztDCImpl* CreateMemoryDC(ztMemoryDC* owner, ztDC* dc) = 0;
    virtual ztDCImpl* CreateScreenDC(ztScreenDC* owner) = 0;
    virtual ztDCImpl* CreatePrinterDC(ztPrinterDC* owner, const ztPrintData& data) = 0;

    // The installed factory, a ztNativeDCFactory made on first use.
    static ztDCFactory* Get();
    // Deletes the installed factory and installs this one (null: none).
    static void Set(ztDCFactory* factory);

private:
    // Shared by the whole process. Set deletes the old object, so a pointer obtained from Get must
    // not be kept across a call to Set.
    static ztDCFactory* m_factory;
};

// The platform's implementations (the Win32 ones).
class ZTDLLIMPEXP ztNativeDCFactory : public ztDCFactory
{
public:
    // To change one kind of context, derive from this class, override that method alone and
    // install the object with ztDCFactory::Set; the other kinds stay native.
    ztDCImpl* CreateWindowDC(ztWindowDC* owner, ztWindow* window) override;
    ztDCImpl* CreateClientDC(ztClientDC* owner, ztWindow* window) override;
    ztDCImpl* CreatePaintDC(ztPaintDC* owner, ztWindow* window) override;
    // The three overloads share a name. A derived class that overrides just one hides the other
    // two for calls through its own type, though calls through a ztDCFactory pointer still find
    // them.
    ztDCImpl* CreateMemoryDC(ztMemoryDC* owner) override;
    ztDCImpl* CreateMemoryDC(ztMemoryDC* owner, ztBitmap& bitmap) override;
    ztDCImpl* CreateMemoryDC(ztMemoryDC* owner, ztDC* dc) override;
    ztDCImpl* CreateScreenDC(ztScreenDC* owner) override;
    ztDCImpl* CreatePrinterDC(ztPrinterDC* owner, const ztPrintData& data) override;
};

#endif // ZT_DC_H

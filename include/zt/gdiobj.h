// The base of the drawing objects (pens, brushes, fonts, bitmaps, icons,
// cursors, palettes) and the style codes they share.
#ifndef ZT_GDIOBJ_H
#define ZT_GDIOBJ_H

#include "zt/defs.h"
#include "zt/object.h"

// A native drawing-object handle, opaque outside the Win32 layer
// (zt/msw/gdiobject.h gives the typed accessors).
typedef void* ztGDIHandle;

// Pen and brush style codes, shared by both families and by the device
// context's background mode (ztSOLID draws the text background,
// ztTRANSPARENT does not).
enum
{
    ztSOLID = 100,
    ztDOT = 101,
    ztLONG_DASH = 102,
    ztSHORT_DASH = 103,
    ztDOT_DASH = 104,
    ztUSER_DASH = 105,
    ztTRANSPARENT = 106,
    ztSTIPPLE_MASK_OPAQUE = 107,
    ztSTIPPLE_MASK = 108,
    ztSTIPPLE = 110,
    ztBDIAGONAL_HATCH = 111,
    ztCROSSDIAG_HATCH = 112,
    ztFDIAGONAL_HATCH = 113,
    ztCROSS_HATCH = 114,
    ztHORIZONTAL_HATCH = 115,
    ztVERTICAL_HATCH = 116,
    ztFIRST_HATCH = ztBDIAGONAL_HATCH,
    ztLAST_HATCH = ztVERTICAL_HATCH
};

inline bool ztIsHatchStyle(int style)
{
    return style >= ztFIRST_HATCH && style <= ztLAST_HATCH;
}

// Shared data of a drawing object: its attributes (in the derived block)
// and the native handle, made on first request and released with the block.
class ZTDLLIMPEXP ztGDIRefData : public ztObjectRefData
{
public:
    ztGDIRefData() : m_handle(nullptr) {}

    virtual bool IsOk() const { return true; }
    // False for objects whose handle holds their content (bitmaps, icons):
    // those keep it for their whole life.
    virtual bool IsRecreatable() const { return true; }

    // The native object, created from the attributes when first asked for;
    // null when the attributes cannot make one.
    ztGDIHandle GetHandle() const
    {
        if (!m_handle)
            m_handle = CreateHandle();
        return m_handle;
    }
    bool HasHandle() const { return m_handle != nullptr; }
    // Attributes changed (or the object is going): the handle no longer
    // matches them and is released.
    void FreeHandle();

protected:
    ~ztGDIRefData() override;

    virtual ztGDIHandle CreateHandle() const = 0;
    virtual void DestroyHandle(ztGDIHandle handle) const = 0;

    // Adopts a handle made elsewhere (stock and system objects).
    void SetHandle(ztGDIHandle handle)
    {
        FreeHandle();
        m_handle = handle;
    }

private:
    mutable ztGDIHandle m_handle;
};

class ZTDLLIMPEXP ztGDIObject : public ztObject
{
    ztDECLARE_ABSTRACT_CLASS(ztGDIObject);

public:
    ztGDIObject() {}

    // A null object has no data at all; an object may have data and still
    // not be ok (a bitmap whose creation failed).
    bool IsNull() const { return m_refData == nullptr; }
    virtual bool IsOk() const;

    // The native handle (HPEN, HBRUSH, HFONT, HBITMAP, HICON, HCURSOR or
    // HPALETTE), created on first request; null for a null object.
    ztGDIHandle GetResourceHandle() const;
    bool RealizeResource() { return GetResourceHandle() != nullptr; }
    bool IsResourceRealized() const;
    // Releases the handle now, for objects that can make it again from
    // their attributes; the next request makes a new one.
    void FreeResource();

protected:
    ztGDIRefData* GetGDIData() const { return static_cast<ztGDIRefData*>(m_refData); }
};

#endif // ZT_GDIOBJ_H

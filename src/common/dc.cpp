// ztDC and its kinds: each kind gets its implementation from the factory.
#include "zt/dc.h"

#include "zt/dcclient.h"
#include "zt/dcmemory.h"
#include "zt/dcprint.h"
#include "zt/dcscreen.h"
#include "zt/module.h"

// Forwards public drawing-context calls to an implementation object that the installed factory
// creates for each kind of context. A constructor builds its base without an implementation,
// passes itself to the factory and stores the result, and from then on the queries go through
// m_pimpl. The factory is a single static pointer, filled on first use or replaced through Set;
// contexts already built keep the implementation they have. At library exit the cleanup module
// clears this factory and the print factory.
ztIMPLEMENT_ABSTRACT_CLASS(ztDC, ztObject);
ztIMPLEMENT_ABSTRACT_CLASS(ztWindowDC, ztDC);
ztIMPLEMENT_ABSTRACT_CLASS(ztClientDC, ztWindowDC);
ztIMPLEMENT_ABSTRACT_CLASS(ztPaintDC, ztClientDC);
ztIMPLEMENT_DYNAMIC_CLASS(ztMemoryDC, ztDC);
ztIMPLEMENT_DYNAMIC_CLASS(ztScreenDC, ztDC);
ztIMPLEMENT_DYNAMIC_CLASS(ztPrinterDC, ztDC);
ztIMPLEMENT_DYNAMIC_CLASS(ztPrintData, ztObject);

ztDC::~ztDC()
{
    // The context owns its implementation, so an object handed to SetImpl must not be deleted
    // elsewhere.
    delete m_pimpl;
}

ztSize ztDC::GetSize() const
{
    int w = 0, h = 0;
    m_pimpl->DoGetSize(&w, &h);
    return ztSize(w, h);
}

ztSize ztDC::GetSizeMM() const
{
    int w = 0, h = 0;
    m_pimpl->DoGetSizeMM(&w, &h);
    return ztSize(w, h);
}

// Takes over font, text colours, background and layout direction only; pen, brush, scales, origins
// and clipping are not copied.
void ztDC::CopyAttributes(const ztDC& dc)
{
    const ztDCImpl* other = dc.GetImpl();
    SetFont(other->GetFont());
    SetTextForeground(other->GetTextForeground());
    SetTextBackground(other->GetTextBackground());
    SetBackground(other->GetBackground());
    SetLayoutDirection(other->GetLayoutDirection());
}

void ztDC::GetTextExtent(const ztString& text, long* width, long* height, long* descent,
                         long* externalLeading, const ztFont* font) const
{
    // The implementation reports int while this interface hands out long, so the results land in
    // zeroed locals and are widened into whichever outputs the caller asked for.
    int w = 0, h = 0, d = 0, lead = 0;
    m_pimpl->DoGetTextExtent(text, &w, &h, &d, &lead, font);
    if (width)
        *width = w;
    if (height)
        *height = h;
    if (descent)
        *descent = d;
    if (externalLeading)
        *externalLeading = lead;
}

ztSize ztDC::GetTextExtent(const ztString& text) const
{
    int w = 0, h = 0;
    m_pimpl->DoGetTextExtent(text, &w, &h);
    return ztSize(w, h);
}

ztSize ztDC::GetMultiLineTextExtent(const ztString& text) const
{
    int w = 0, h = 0;
    m_pimpl->GetMultiLineTextExtent(text, &w, &h);
    return ztSize(w, h);
}

void ztDC::GetClippingBox(long* x, long* y, long* width, long* height) const
{
    int xx = 0, yy = 0, ww = 0, hh = 0;
    m_pimpl->DoGetClippingBox(&xx, &yy, &ww, &hh);
    if (x)
        *x = xx;
    if (y)
        *y = yy;
    if (width)
        *width = ww;
    if (height)
        *height = hh;
}

void ztDC::GetLogicalOrigin(long* x, long* y) const
{
    int xx = 0, yy = 0;
    m_pimpl->DoGetLogicalOrigin(&xx, &yy);
    if (x)
        *x = xx;
    if (y)
        *y = yy;
}

ztPoint ztDC::GetLogicalOrigin() const
{
    ztPoint pt;
    m_pimpl->DoGetLogicalOrigin(&pt.x, &pt.y);
    return pt;
}

void ztDC::GetDeviceOrigin(long* x, long* y) const
{
    int xx = 0, yy = 0;
    m_pimpl->DoGetDeviceOrigin(&xx, &yy);
    if (x)
        *x = xx;
    if (y)
        *y = yy;
}

ztPoint ztDC::GetDeviceOrigin() const
{
    ztPoint pt;
    m_pimpl->DoGetDeviceOrigin(&pt.x, &pt.y);
    return pt;
}

void ztDC::DrawObject(ztDrawObject* drawobject)
{
    if (!drawobject)
        return;
    drawobject->Draw(*this);
    // Two opposite corners are enough to stretch this context's box over the whole object. They
    // are read after Draw, so bounds collected while drawing count too.
    CalcBoundingBox(drawobject->MinX(), drawobject->MinY());
    CalcBoundingBox(drawobject->MaxX(), drawobject->MaxY());
}

// ---------------------------------------------------------------------------
// The kinds

ztWindowDC::ztWindowDC(ztWindow* window) : ztDC(nullptr)
{
    // The factory takes this object as the owner, which is why the base starts with nullptr and
    // the implementation follows in the body.
    SetImpl(ztDCFactory::Get()->CreateWindowDC(this, window));
}

// Relies on the default base constructor, because ztWindowDC(window) would first create a window
// implementation that the client one then had to replace. ztPaintDC does the same.
ztClientDC::ztClientDC(ztWindow* window)
{
    SetImpl(ztDCFactory::Get()->CreateClientDC(this, window));
}

ztPaintDC::ztPaintDC(ztWindow* window)
{
    SetImpl(ztDCFactory::Get()->CreatePaintDC(this, window));
}

ztMemoryDC::ztMemoryDC() : ztDC(nullptr)
{
    SetImpl(ztDCFactory::Get()->CreateMemoryDC(this));
}

ztMemoryDC::ztMemoryDC(ztBitmap& bitmap) : ztDC(nullptr)
{
    SetImpl(ztDCFactory::Get()->CreateMemoryDC(this, bitmap));
}

ztMemoryDC::ztMemoryDC(ztDC* dc) : ztDC(nullptr)
{
    SetImpl(ztDCFactory::Get()->CreateMemoryDC(this, dc));
}

void ztMemoryDC::SelectObject(ztBitmap& bitmap)
{
    // This test has to come before UnShare: once the bitmap has data of its own it may no longer
    // compare equal to the selected one.
    if (bitmap.IsSameAs(GetSelectedBitmap()))
        return;
    // Drawing writes into the selected bitmap, so it is detached first and other ztBitmap objects
    // sharing the data keep their pixels. A null bitmap has nothing to detach.
    if (bitmap.IsOk())
        bitmap.UnShare();
    m_pimpl->DoSelect(bitmap);
}

// Leaves out the UnShare of SelectObject, so the data may still be shared. Use the context only
// for reading, since drawing would show in the other copies.
void ztMemoryDC::SelectObjectAsSource(const ztBitmap& bitmap)
{
    m_pimpl->DoSelect(bitmap);
}

ztScreenDC::ztScreenDC() : ztDC(nullptr)
{
    SetImpl(ztDCFactory::Get()->CreateScreenDC(this));
}

ztPrinterDC::ztPrinterDC() : ztDC(nullptr)
{
    // The default print data is a temporary that dies at the end of this statement.
    SetImpl(ztDCFactory::Get()->CreatePrinterDC(this, ztPrintData()));
}

ztPrinterDC::ztPrinterDC(const ztPrintData& data) : ztDC(nullptr)
{
    SetImpl(ztDCFactory::Get()->CreatePrinterDC(this, data));
}

// ---------------------------------------------------------------------------
// Factories

ztDCFactory* ztDCFactory::m_factory = nullptr;

// Creates the native factory only if none was installed before the first call, so a custom factory
// should be set before any context is built.
ztDCFactory* ztDCFactory::Get()
{
    if (!m_factory)
        m_factory = new ztNativeDCFactory;
    return m_factory;
}

// Takes ownership of the argument and destroys the factory it replaces. After null, the next Get
// starts over with a native one.
void ztDCFactory::Set(ztDCFactory* factory)
{
    delete m_factory;
    m_factory = factory;
}

ztPrintFactory* ztPrintFactory::m_factory = nullptr;

void ztPrintFactory::SetPrintFactory(ztPrintFactory* factory)
{
    delete m_factory;
    m_factory = factory;
}

// Deletes the installed factories at library shutdown.
class ztDCFactoryCleanupModule : public ztModule
{
    ztDECLARE_DYNAMIC_CLASS(ztDCFactoryCleanupModule);

public:
    bool OnInit() override { return true; }
    void OnExit() override
    {
        // Null both deletes the factory and resets the pointer, so no stale address stays behind.
        ztDCFactory::Set(nullptr);
        ztPrintFactory::SetPrintFactory(nullptr);
    }
};

ztIMPLEMENT_DYNAMIC_CLASS(ztDCFactoryCleanupModule, ztModule);

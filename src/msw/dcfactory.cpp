// ztNativeDCFactory: the Win32 implementations of every kind of context.
#include "zt/msw/dc.h"
#include "zt/msw/dcclient.h"

#include "zt/dcclient.h"
#include "zt/dcmemory.h"
#include "zt/dcprint.h"
#include "zt/dcscreen.h"

namespace
{

// A context with no device: what a kind gets that cannot be made here.
class ztUnusableDCImpl : public ztMSWDCImpl
{
public:
    explicit ztUnusableDCImpl(ztDC* owner) : ztMSWDCImpl(owner, nullptr) {}
};

} // namespace

// Contexts on windows start with the window's font, colours and layout
// direction.
ztDCImpl* ztNativeDCFactory::CreateWindowDC(ztWindowDC* owner, ztWindow* window)
{
    ztDCImpl* impl = new ztWindowDCImpl(owner, window);
    impl->InheritAttributes(window);
    return impl;
}

ztDCImpl* ztNativeDCFactory::CreateClientDC(ztClientDC* owner, ztWindow* window)
{
    ztDCImpl* impl = new ztClientDCImpl(owner, window);
    impl->InheritAttributes(window);
    return impl;
}

ztDCImpl* ztNativeDCFactory::CreatePaintDC(ztPaintDC* owner, ztWindow* window)
{
    ztDCImpl* impl = new ztPaintDCImpl(owner, window);
    impl->InheritAttributes(window);
    return impl;
}

ztDCImpl* ztNativeDCFactory::CreateMemoryDC(ztMemoryDC* owner)
{
    return new ztMemoryDCImpl(owner);
}

ztDCImpl* ztNativeDCFactory::CreateMemoryDC(ztMemoryDC* owner, ztBitmap& bitmap)
{
    if (bitmap.IsOk())
        bitmap.UnShare();
    return new ztMemoryDCImpl(owner, bitmap);
}

ztDCImpl* ztNativeDCFactory::CreateMemoryDC(ztMemoryDC* owner, ztDC* dc)
{
    return new ztMemoryDCImpl(owner, dc);
}

ztDCImpl* ztNativeDCFactory::CreateScreenDC(ztScreenDC* owner)
{
    return new ztScreenDCImpl(owner);
}

ztDCImpl* ztNativeDCFactory::CreatePrinterDC(ztPrinterDC* owner, const ztPrintData& data)
{
    if (ztPrintFactory* print = ztPrintFactory::GetFactory())
        return print->CreatePrinterDCImpl(owner, data);
    return new ztUnusableDCImpl(owner);
}

// Shared data of a region: its rectangle; the Win32 layer makes the HRGN.
#ifndef ZT_PRIVATE_REGIONDATA_H
#define ZT_PRIVATE_REGIONDATA_H

#include "zt/region.h"

class ztRegionRefData : public ztGDIRefData
{
public:
    ztRegionRefData() = default;
    explicit ztRegionRefData(const ztRect& r) : rect(r) {}
    ~ztRegionRefData() override { FreeHandle(); }

    ztRect rect;

protected:
    ztGDIHandle CreateHandle() const override;
    void DestroyHandle(ztGDIHandle handle) const override;
};

#endif // ZT_PRIVATE_REGIONDATA_H

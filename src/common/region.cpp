/*
 * Wraps one rectangle in reference data, so the region's box is simply that rectangle.
 */
#include "zt/region.h"

#include "private/regiondata.h"

ztIMPLEMENT_DYNAMIC_CLASS(ztRegion, ztGDIObject);

ztRegion::ztRegion(int x, int y, int width, int height)
{
    m_refData = new ztRegionRefData(ztRect(x, y, width, height));
}

ztRegion::ztRegion(const ztRect& rect)
{
    m_refData = new ztRegionRefData(rect);
}

ztRect ztRegion::GetBox() const
{
    return m_refData ? static_cast<const ztRegionRefData*>(m_refData)->rect : ztRect();
}

ztObjectRefData* ztRegion::CreateRefData() const
{
    return new ztRegionRefData;
}

ztObjectRefData* ztRegion::CloneRefData(const ztObjectRefData* data) const
{
    // The clone is built from the rectangle alone, just as a newly constructed region would be.
    return new ztRegionRefData(static_cast<const ztRegionRefData*>(data)->rect);
}

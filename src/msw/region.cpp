/*
 * Creates a GDI region from the stored rectangle, passing corners rather than a size, and deletes
 * it.
 */
#include "private/regiondata.h"

#include <windows.h>

ztGDIHandle ztRegionRefData::CreateHandle() const
{
    return CreateRectRgn(rect.x, rect.y, rect.x + rect.width, rect.y + rect.height);
}

void ztRegionRefData::DestroyHandle(ztGDIHandle handle) const
{
    DeleteObject(static_cast<HRGN>(handle));
}

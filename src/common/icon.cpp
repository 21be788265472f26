/*
 * Answers the size, depth and stock id queries of icons and cursors from their reference data; an
 * icon that fails IsOk reports 0, and a cursor without data reports ztCURSOR_NONE.
 */
#include "zt/cursor.h"
#include "zt/icon.h"

#include "private/gdidata.h"

ztIMPLEMENT_DYNAMIC_CLASS(ztIcon, ztGDIObject)
ztIMPLEMENT_DYNAMIC_CLASS(ztCursor, ztGDIObject)

const ztIcon ztNullIcon;
const ztCursor ztNullCursor;

#define M_ICONDATA static_cast<ztIconRefData*>(m_refData)

int ztIcon::GetWidth() const
{
    return IsOk() ? M_ICONDATA->width : 0;
}

int ztIcon::GetHeight() const
{
    return IsOk() ? M_ICONDATA->height : 0;
}

int ztIcon::GetDepth() const
{
    return IsOk() ? M_ICONDATA->depth : 0;
}

ztStockCursor ztCursor::GetStockId() const
{
    return m_refData ? static_cast<ztCursorRefData*>(m_refData)->stockId : ztCURSOR_NONE;
}

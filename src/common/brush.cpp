/*
 * Brush attributes kept in reference-counted data. Each setter first makes the data exclusive,
 * then frees the native handle, then stores the new value. Getters on a brush without data return
 * an invalid style, a default colour or null.
 */
#include "zt/brush.h"

#include "private/gdidata.h"

ztIMPLEMENT_DYNAMIC_CLASS(ztBrush, ztGDIObject)

const ztBrush ztNullBrush;

#define M_BRUSHDATA static_cast<ztBrushRefData*>(m_refData)

ztBrush::ztBrush(const ztColour& colour, ztBrushStyle style)
{
    ztBrushRefData* data = new ztBrushRefData;
    data->colour = colour;
    data->style = style;
    m_refData = data;
}

ztBrush::ztBrush(const ztBitmap& stipple)
{
    ztBrushRefData* data = new ztBrushRefData;
    data->stipple = stipple;
    // Depth 1 selects the mask style; other depths, including the 0 of an invalid bitmap, select
    // the plain stipple style.
    data->style = stipple.GetDepth() == 1 ? ztBRUSHSTYLE_STIPPLE_MASK_OPAQUE : ztBRUSHSTYLE_STIPPLE;
    m_refData = data;
}

ztObjectRefData* ztBrush::CreateRefData() const
{
    return new ztBrushRefData;
}

ztObjectRefData* ztBrush::CloneRefData(const ztObjectRefData* data) const
{
    return new ztBrushRefData(*static_cast<const ztBrushRefData*>(data));
}

bool ztBrush::operator==(const ztBrush& other) const
{
    // This also makes two brushes without data equal.
    if (m_refData == other.m_refData)
        return true;
    if (!m_refData || !other.m_refData)
        return false;
    return M_BRUSHDATA->SameAttributes(*static_cast<const ztBrushRefData*>(other.m_refData));
}

void ztBrush::SetColour(const ztColour& colour)
{
    AllocExclusive();
    // The handle reflects the old colour, so it must go; freeing it before AllocExclusive would
    // hit data other brushes may share.
    M_BRUSHDATA->FreeHandle();
    M_BRUSHDATA->colour = colour;
}

void ztBrush::SetColour(unsigned char red, unsigned char green, unsigned char blue)
{
    SetColour(ztColour(red, green, blue));
}

void ztBrush::SetStyle(ztBrushStyle style)
{
    AllocExclusive();
    M_BRUSHDATA->FreeHandle();
    M_BRUSHDATA->style = style;
}

// Replaces the style too, so a style set earlier is lost and a different one must be set
// afterwards.
void ztBrush::SetStipple(const ztBitmap& stipple)
{
    AllocExclusive();
    M_BRUSHDATA->FreeHandle();
    M_BRUSHDATA->stipple = stipple;
    M_BRUSHDATA->style =
        stipple.GetDepth() == 1 ? ztBRUSHSTYLE_STIPPLE_MASK_OPAQUE : ztBRUSHSTYLE_STIPPLE;
}

ztColour ztBrush::GetColour() const
{
    return m_refData ? M_BRUSHDATA->colour : ztColour();
}

ztBrushStyle ztBrush::GetStyle() const
{
    return m_refData ? M_BRUSHDATA->style : ztBRUSHSTYLE_INVALID;
}

const ztBitmap* ztBrush::GetStipple() const
{
    // Non-null even when no stipple was set; the bitmap itself must be checked.
    return m_refData ? &M_BRUSHDATA->stipple : nullptr;
}

#include "zt/pen.h"

#include "private/gdidata.h"

ztIMPLEMENT_DYNAMIC_CLASS(ztPen, ztGDIObject)

const ztPen ztNullPen;

#define M_PENDATA static_cast<ztPenRefData*>(m_refData)

ztPen::ztPen(const ztColour& colour, int width, ztPenStyle style)
{
    ztPenRefData* data = new ztPenRefData;
    data->colour = colour;
    data->width = width;
    data->style = style;
    m_refData = data;
}

ztPen::ztPen(const ztBitmap& stipple, int width)
{
    ztPenRefData* data = new ztPenRefData;
    data->stipple = stipple;
    data->width = width;
    data->style = ztPENSTYLE_STIPPLE;
    m_refData = data;
}

ztObjectRefData* ztPen::CreateRefData() const
{
    return new ztPenRefData;
}

ztObjectRefData* ztPen::CloneRefData(const ztObjectRefData* data) const
{
    return new ztPenRefData(*static_cast<const ztPenRefData*>(data));
}

bool ztPen::operator==(const ztPen& other) const
{
    // Two pens on the same block, or both without one, are equal at once; if just one has data
    // they differ.
    if (m_refData == other.m_refData)
        return true;
    if (!m_refData || !other.m_refData)
        return false;
    return M_PENDATA->SameAttributes(*static_cast<const ztPenRefData*>(other.m_refData));
}

// Every setter makes the data exclusive and drops the handle made from the
// old attributes.
#define ztPEN_SET(field, value)                                                                    \
    AllocExclusive();                                                                              \
    M_PENDATA->FreeHandle();                                                                       \
    M_PENDATA->field = value

void ztPen::SetColour(const ztColour& colour)
{
    // The macro writes through M_PENDATA straight after AllocExclusive, so that call has to leave
    // data in place. It expands to three statements, so it must not be the body of an unbraced if.
    ztPEN_SET(colour, colour);
}

void ztPen::SetColour(unsigned char red, unsigned char green, unsigned char blue)
{
    SetColour(ztColour(red, green, blue));
}

void ztPen::SetWidth(int width)
{
    ztPEN_SET(width, width);
}

void ztPen::SetStyle(ztPenStyle style)
{
    ztPEN_SET(style, style);
}

void ztPen::SetJoin(ztPenJoin join)
{
    ztPEN_SET(join, join);
}

void ztPen::SetCap(ztPenCap cap)
{
    ztPEN_SET(cap, cap);
}

void ztPen::SetDashes(int count, const ztDash* dashes)
{
    ztCHECK_RET(count >= 0 && (count == 0 || dashes));
    ztPEN_SET(dashes, std::vector<ztDash>(dashes, dashes + count));
    // The block is already exclusive and its handle dropped, so the style can be written directly.
    // This happens for a count of 0 too.
    M_PENDATA->style = ztPENSTYLE_USER_DASH;
}

void ztPen::SetStipple(const ztBitmap& stipple)
{
    ztPEN_SET(stipple, stipple);
    M_PENDATA->style = ztPENSTYLE_STIPPLE;
}

ztColour ztPen::GetColour() const
{
    return m_refData ? M_PENDATA->colour : ztColour();
}

int ztPen::GetWidth() const
{
    return m_refData ? M_PENDATA->width : 0;
}

ztPenStyle ztPen::GetStyle() const
{
    return m_refData ? M_PENDATA->style : ztPENSTYLE_INVALID;
}

ztPenJoin ztPen::GetJoin() const
{
    return m_refData ? M_PENDATA->join : ztJOIN_INVALID;
}

ztPenCap ztPen::GetCap() const
{
    return m_refData ? M_PENDATA->cap : ztCAP_INVALID;
}

int ztPen::GetDashes(const ztDash** dashes) const
{
    // The pointer leads into the pen's own data, so it is good only until the dashes change or the
    // data goes.
    if (dashes)
        *dashes = m_refData && !M_PENDATA->dashes.empty() ? M_PENDATA->dashes.data() : nullptr;
    return GetDashCount();
}

int ztPen::GetDashCount() const
{
    return m_refData ? static_cast<int>(M_PENDATA->dashes.size()) : 0;
}

const ztBitmap* ztPen::GetStipple() const
{
    // Non-null whenever the pen has data, even if no stipple was ever set.
    return m_refData ? &M_PENDATA->stipple : nullptr;
}

/*
 * Draws a separator line with a native STATIC control, fixing its thickness at the default both on
 * creation and in the best size, so only the length varies.
 */
#include "zt/statline.h"

#include "control_private.h"

ztIMPLEMENT_DYNAMIC_CLASS(ztStaticLine, ztControl)

bool ztStaticLine::Create(ztWindow* parent, int id, const ztPoint& pos, const ztSize& size,
                          long style, const ztString& name)
{
    // A line is as thin as every line; only its length is free.
    ztSize lineSize = size;
    if (style & ztLI_VERTICAL)
        lineSize.x = GetDefaultSize();
    else
        lineSize.y = GetDefaultSize();
    if (!ztControl::Create(parent, id, pos, lineSize, style, ztDefaultValidator, name))
        return false;
    return MSWCreateControl(L"STATIC", ztString(), pos, lineSize);
}

unsigned long ztStaticLine::MSWGetStyle(long style, unsigned long* exStyle) const
{
    // The generic border is taken out because SS_SUNKEN already draws the sunken edge that is the
    // visible line; a second border would thicken it.
    const long noBorder = (style & ~ztBORDER_MASK) | ztBORDER_NONE;
    unsigned long msStyle = ztControl::MSWGetStyle(noBorder, exStyle);
    return msStyle | SS_SUNKEN | SS_NOTIFY | WS_CLIPSIBLINGS;
}

ztSize ztStaticLine::DoGetBestSize() const
{
    return IsVertical() ? ztSize(GetDefaultSize(), 100) : ztSize(100, GetDefaultSize());
}

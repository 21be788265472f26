/*
 * Shows a text label in a native STATIC control, measures it to find the best size and, unless
 * told otherwise, resizes the control whenever the label changes.
 */
#include "zt/stattext.h"

#include "control_private.h"
#include "zt/msw/gdiobject.h"

ztIMPLEMENT_DYNAMIC_CLASS(ztStaticText, ztControl)

bool ztStaticText::Create(ztWindow* parent, int id, const ztString& label, const ztPoint& pos,
                          const ztSize& size, long style, const ztString& name)
{
    if (!ztControl::Create(parent, id, pos, size, style, ztDefaultValidator, name))
        return false;
    return MSWCreateControl(L"STATIC", label, pos, size);
}

unsigned long ztStaticText::MSWGetStyle(long style, unsigned long* exStyle) const
{
    unsigned long msStyle = ztControl::MSWGetStyle(style, exStyle);
    if (style & ztST_ALIGN_CENTRE)
        msStyle |= SS_CENTER;
    else if (style & ztST_ALIGN_RIGHT)
        msStyle |= SS_RIGHT;
    else
        msStyle |= SS_LEFT;
    return msStyle;
}

void ztStaticText::SetLabel(const ztString& label)
{
    ztControl::SetLabel(label);
    // The remembered best size belongs to the old text and has to be dropped before GetBestSize is
    // called, or the control would be resized for the previous label. With ztST_NO_AUTORESIZE the
    // size stays.
    InvalidateBestSize();
    if (!HasFlag(ztST_NO_AUTORESIZE))
        SetSize(GetBestSize());
}

ztSize ztStaticText::DoGetBestSize() const
{
    const ztFont font = GetFont();
    const SIZE text =
        ztMSWGetMultiLineTextExtent(font.IsOk() ? ztGetHFONT(font) : nullptr, GetLabelText());
    // An empty label still takes one line's height.
    return ztSize(text.cx, text.cy ? text.cy : GetCharHeight());
}

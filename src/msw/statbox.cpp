#include "zt/statbox.h"

#include "control_private.h"
#include "zt/msw/gdiobject.h"

ztIMPLEMENT_DYNAMIC_CLASS(ztStaticBox, ztControl)

    bool ztStaticBox::Create(ztWindow* parent, int id, const ztString& label, const ztPoint& pos,
                             const ztSize& size, long style, const ztString& name)
{
    if (!ztControl::Create(parent, id, pos, size, style, ztDefaultValidator, name))
        return false;
    return MSWCreateControl(L"BUTTON", label, pos, size);
}

unsigned long ztStaticBox::MSWGetStyle(long style, unsigned long* exStyle) const
{
    const long noBorder = (style & ~ztBORDER_MASK) | ztBORDER_NONE;
    unsigned long msStyle = ztControl::MSWGetStyle(noBorder, exStyle);
    // The box only frames its siblings: it must not clip them away, and
    // the keyboard never stops on the frame itself.
    msStyle &= ~(WS_CLIPCHILDREN | WS_TABSTOP);
    return msStyle | BS_GROUPBOX | WS_CLIPSIBLINGS;
}

void ztStaticBox::GetBordersForSizer(int* borderTop, int* borderOther) const
{
    // The label runs through the top line of the frame.
    const int charHeight = GetCharHeight();
    if (borderTop)
        *borderTop = GetLabel().empty() ? charHeight / 2 : charHeight;
    if (borderOther)
        *borderOther = charHeight / 2;
}

ztSize ztStaticBox::DoGetBestSize() const
{
    const ztFont font = GetFont();
    const SIZE text =
        ztMSWGetMultiLineTextExtent(font.IsOk() ? ztGetHFONT(font) : nullptr, GetLabelText());
    int top = 0, other = 0;
    GetBordersForSizer(&top, &other);
    return ztSize(text.cx + 2 * other + 2 * GetCharWidth(), top + other);
}

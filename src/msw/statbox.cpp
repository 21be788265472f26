#include "zt/statbox.h"

#include "control_private.h"
#include "zt/msw/gdiobject.h"

ztIMPLEMENT_DYNAMIC_CLASS(ztStaticBox, ztControl)

namespace
{
// The part of the box's client area that no visible sibling covers, in
// the box's client coordinates. Siblings below the box in the Z order
// are not clipped away by the system, so they are taken out here.
HRGN InteriorWithoutSiblings(HWND box)
{
    RECT client;
    ::GetClientRect(box, &client);
    HRGN region = ::CreateRectRgnIndirect(&client);
    HWND parent = ::GetParent(box);
    if (!region || !parent)
        return region;
    for (HWND sibling = ::GetWindow(parent, GW_CHILD); sibling;
         sibling = ::GetWindow(sibling, GW_HWNDNEXT))
    {
        if (sibling == box || !::IsWindowVisible(sibling))
            continue;
        RECT rect;
        ::GetWindowRect(sibling, &rect);
        ::MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&rect), 2);
        RECT overlap;
        if (!::IntersectRect(&overlap, &rect, &client))
            continue;
        HRGN hole = ::CreateRectRgnIndirect(&overlap);
        if (hole)
        {
            ::CombineRgn(region, region, hole, RGN_DIFF);
            ::DeleteObject(hole);
        }
    }
    return region;
}
} // namespace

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

bool ztStaticBox::DoEraseBackground(void* hdc)
{
    // The native group box draws its frame and label only, and a parent
    // with WS_CLIPCHILDREN leaves the area under it alone: without this the
    // inside keeps whatever was on the screen. It shows the parent's
    // background unless the box has one of its own.
    HRGN interior = InteriorWithoutSiblings(m_hWnd);
    if (!interior)
        return false;
    ::FillRgn(static_cast<HDC>(hdc), interior, static_cast<HBRUSH>(MSWGetSelfDrawnBgBrush(hdc)));
    ::DeleteObject(interior);
    return true;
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

/*
 * Switches buttons between native kinds and paints labels for controls that draw themselves. A
 * label's place comes from the window style the caller passes in, and the text colour, background
 * mode and any replaced font are put back in the device context afterwards. Brushes come from the
 * shared list or the system, so callers must not delete them.
 */
#include "ownerdraw.h"

#include "zt/brush.h"
#include "zt/stockgdi.h"

#include "control_private.h"
#include "zt/msw/gdiobject.h"

#include <string>

LONG_PTR ztMSWButtonType(HWND hwnd)
{
    return ::GetWindowLongPtrW(hwnd, GWL_STYLE) & BS_TYPEMASK;
}

void ztMSWSetButtonType(HWND hwnd, LONG_PTR type)
{
    // The message replaces the whole low word, so the current bits are merged in. type is not
    // masked and must hold BS_TYPEMASK bits only.
    const LONG_PTR style = ::GetWindowLongPtrW(hwnd, GWL_STYLE);
    // BM_SETSTYLE takes the low word: the button styles.
    ::SendMessageW(hwnd, BM_SETSTYLE, static_cast<WPARAM>(((style & ~BS_TYPEMASK) | type) & 0xffff),
                   TRUE);
}

namespace
{
// Where the label goes, from the native alignment styles.
UINT LabelFormat(LONG_PTR style, bool multiLine)
{
    UINT format = 0;
    // BS_CENTER is both bits together, so it lands in the default case, as does a style with
    // neither bit.
    switch (style & (BS_LEFT | BS_RIGHT))
    {
    case BS_LEFT:
        format |= DT_LEFT;
        break;
    case BS_RIGHT:
        format |= DT_RIGHT;
        break;
    default:
        format |= DT_CENTER;
        break;
    }
    if (multiLine)
        return format | DT_WORDBREAK;
    format |= DT_SINGLELINE;
    switch (style & (BS_TOP | BS_BOTTOM))
    {
    case BS_TOP:
        return format | DT_TOP;
    case BS_BOTTOM:
        return format | DT_BOTTOM;
    default:
        return format | DT_VCENTER;
    }
}
} // namespace

HBRUSH ztMSWBrushOfColour(const ztColour& colour)
{
    if (ztTheBrushList && colour.IsOk())
    {
        if (ztBrush* brush = ztTheBrushList->FindOrCreateBrush(colour))
            return ztGetHBRUSH(*brush);
    }
    return ::GetSysColorBrush(COLOR_BTNFACE);
}

void ztMSWDrawButtonLabel(HDC dc, const ztString& label, const ztFont& font, const ztColour& colour,
                          RECT rect, LONG_PTR style, UINT itemState)
{
    const std::wstring text(label.wc_str(), label.length());
    const int length = static_cast<int>(text.size());
    UINT format = LabelFormat(style, text.find(L'\n') != std::wstring::npos);
    if (itemState & ODS_NOACCEL)
        format |= DT_HIDEPREFIX;

    HGDIOBJ oldFont = font.IsOk() ? ::SelectObject(dc, ztGetHFONT(font)) : nullptr;
    const int oldMode = ::SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColour =
        ::SetTextColor(dc, (itemState & ODS_DISABLED) ? ::GetSysColor(COLOR_GRAYTEXT)
                                                      : ztColourToCOLORREF(colour));
    if (format & DT_WORDBREAK)
    {
        // DT_VCENTER works on single lines only: centre the block by hand.
        RECT needed = rect;
        ::DrawTextW(dc, text.c_str(), length, &needed, format | DT_CALCRECT);
        // In a rectangle from 0 to 40, a block 26 high starts at 14 when bottom-aligned and at 7
        // when centred.
        const int height = needed.bottom - needed.top;
        if ((style & (BS_TOP | BS_BOTTOM)) == BS_BOTTOM)
            rect.top = rect.bottom - height;
        else if ((style & (BS_TOP | BS_BOTTOM)) != BS_TOP)
            rect.top += (rect.bottom - rect.top - height) / 2;
    }
    ::DrawTextW(dc, text.c_str(), length, &rect, format);
    ::SetTextColor(dc, oldColour);
    ::SetBkMode(dc, oldMode);
    // Null when the font was not valid and nothing was selected.
    if (oldFont)
        ::SelectObject(dc, oldFont);
}

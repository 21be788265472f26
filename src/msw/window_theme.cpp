// Themed borders: with visual themes active, a window with the themed
// border has no native edge; its non-client area is the themed background
// of an edit control, drawn by WM_NCCALCSIZE and WM_NCPAINT.
#include "zt/window.h"

#include "msw/uxtheme.h"
#include "msw/window_private.h"

namespace
{
// The edit control's text-field part and its states.
constexpr int kEditTextPart = 1; // EP_EDITTEXT
constexpr int kEditNormal = 1;   // ETS_NORMAL
constexpr int kEditDisabled = 4; // ETS_DISABLED
const wchar_t kEditClass[] = L"EDIT";

// The rectangle inside a themed border of the given outer rectangle: the
// theme's content margins, or one pixel on each side when it cannot tell.
RECT InsideThemedBorder(const ztUxTheme& theme, const RECT& outer)
{
    RECT inner;
    if (!theme.GetBackgroundContentRect(nullptr, kEditTextPart, kEditNormal, outer, &inner))
    {
        inner = outer;
        ::InflateRect(&inner, -1, -1);
    }
    return inner;
}
} // namespace

ztBorder ztWindow::TranslateBorder(ztBorder border) const
{
    if (border != ztBORDER_THEME)
        return border;
    return CanApplyThemeBorder() && ztUxTheme::IsActive() ? ztBORDER_THEME : ztBORDER_SUNKEN;
}

bool ztWindow::MSWHasThemedBorder() const
{
    return m_hWnd && TranslateBorder(GetBorder()) == ztBORDER_THEME;
}

bool ztWindow::HandleNcCalcSize(ztWPARAM wParam, ztLPARAM lParam, ztLRESULT* result)
{
    if (!MSWHasThemedBorder() || !lParam)
        return false;
    // The system first places frame and scroll bars.
    *result = MSWDefWindowProc(WM_NCCALCSIZE, wParam, lParam);
    // With wParam the first rectangle of the parameters is the proposed
    // client area; without it lParam is that rectangle alone.
    RECT* client = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0]
                          : reinterpret_cast<RECT*>(lParam);
    ztUxTheme theme(m_hWnd, kEditClass);
    *client = InsideThemedBorder(theme, *client);
    return true;
}

bool ztWindow::HandleNcPaint(ztWPARAM wParam, ztLPARAM lParam)
{
    if (!MSWHasThemedBorder())
        return false;
    // The frame and the scroll bars first.
    MSWDefWindowProc(WM_NCPAINT, wParam, lParam);

    ztUxTheme theme(m_hWnd, kEditClass);
    HDC hdc = ::GetWindowDC(m_hWnd);
    if (!hdc)
        return true;
    RECT outer;
    ::GetWindowRect(m_hWnd, &outer);
    ::OffsetRect(&outer, -outer.left, -outer.top);

    // Only the border ring: the inside holds scroll bars and client area.
    const RECT inner = InsideThemedBorder(theme, outer);
    ::ExcludeClipRect(hdc, inner.left, inner.top, inner.right, inner.bottom);

    const int state = IsEnabled() ? kEditNormal : kEditDisabled;
    if (theme.IsBackgroundPartiallyTransparent(kEditTextPart, state))
        ztUxTheme::DrawParentBackground(m_hWnd, hdc, &outer);
    if (!theme.DrawBackground(hdc, kEditTextPart, state, outer))
    {
        // No theme after all (it went away meanwhile): a plain frame.
        ::FrameRect(hdc, &outer, ::GetSysColorBrush(COLOR_WINDOWFRAME));
    }
    ::ReleaseDC(m_hWnd, hdc);
    return true;
}

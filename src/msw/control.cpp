#include "zt/control.h"

#include "zt/brush.h"
#include "zt/stockgdi.h"

#include "control_private.h"
#include "mswmodule.h"
#include "ownerdraw.h"
#include "private/gdidata.h"
#include "zt/msw/gdiobject.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

ztIMPLEMENT_ABSTRACT_CLASS(ztControl, ztControlBase)

namespace
{
// The shared solid brush of a colour; none before the GUI start-up made
// the shared brush list.
HBRUSH SolidBrushOf(const ztColour& colour)
{
    return ztTheBrushList ? ztGetHBRUSH(*ztTheBrushList->FindOrCreateBrush(colour)) : nullptr;
}
} // namespace

ztControl::~ztControl() {}

bool ztControl::Create(ztWindow* parent, int id, const ztPoint& pos, const ztSize& size, long style,
                       const ztValidator& validator, const ztString& name)
{
    ztCHECK(parent, false);
    if (!CreateBase(parent, id, pos, size, style, validator, name))
        return false;
    // Done last, so a failed CreateBase leaves no entry among the parent's children.
    parent->AddChild(this);
    return true;
}

bool ztControl::ProcessCommand(ztCommandEvent& event)
{
    return HandleWindowEvent(event);
}

unsigned long ztControl::MSWGetStyle(long style, unsigned long* exStyle) const
{
    unsigned long msStyle = ztControlBase::MSWGetStyle(style, exStyle);
    if (AcceptsFocusFromKeyboard())
        msStyle |= WS_TABSTOP;
    return msStyle;
}

bool ztControl::MSWCreateControl(const wchar_t* windowClass, const ztString& label,
                                 const ztPoint& pos, const ztSize& size)
{
    unsigned long exStyle = 0;
    const unsigned long style = MSWGetStyle(GetWindowStyleFlag(), &exStyle);
    return MSWCreateControl(windowClass, style, pos, size, label, exStyle);
}

bool ztControl::MSWCreateControl(const wchar_t* windowClass, unsigned long style,
                                 const ztPoint& pos, const ztSize& size, const ztString& label,
                                 unsigned long exStyle)
{
    ztCHECK(windowClass, false);
    ztCHECK(!m_hWnd, false);

    if (exStyle == ComputeExStyle)
    {
        exStyle = 0;
        MSWGetStyle(GetWindowStyleFlag(), &exStyle);
    }
    style |= WS_CHILD;
    if (IsShown())
        style |= WS_VISIBLE;

    // The native window needs a real size; the initial size below replaces
    // a default one by the best size.
    int x = pos.x == -1 ? 0 : pos.x;
    int y = pos.y == -1 ? 0 : pos.y;
    const int w = size.x == -1 ? 1 : size.x;
    const int h = size.y == -1 ? 1 : size.y;
    AdjustForParentClientOrigin(x, y);

    HWND hwnd = ::CreateWindowExW(
        exStyle, windowClass, label.wc_str(), style, x, y, w, h, MSWGetParent(),
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(GetId())), ztMSWGetLibraryModule(), nullptr);
    if (!hwnd)
        return false;

    m_labelOrig = label;
    SubclassWin(hwnd);
    InheritAttributes();
    if (!m_hasFont)
    {
        const ztFont font = GetDefaultAttributes().font;
        const bool apply =
            !MSWWantsDefaultFontOnlyWhenDifferent() || !(font == ztMSWGetDefaultGUIFont());
        if (apply && font.IsOk())
        {
            // The native control only borrows the handle: the font must live
            // as long as the control, and the best size must be measured with
            // this very font, not with a fresh default one. It stays a
            // default font (not an explicit one children would inherit).
            m_font = font;
            ::SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(ztGetHFONT(font)), TRUE);
        }
    }
    SetInitialSize(size);
    return true;
}

bool ztControl::SetFont(const ztFont& font)
{
    if (!ztControlBase::SetFont(font))
        return false;
    if (!m_font.IsOk() && m_hWnd)
    {
        // The window layer handed the native control a temporary default
        // font, whose handle is gone already.
        const ztFont fallback = GetDefaultAttributes().font;
        if (fallback.IsOk())
        {
            m_font = fallback;
            ::SendMessageW(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(ztGetHFONT(m_font)), TRUE);
        }
    }
    return true;
}

// --- colours ------------------------------------------------------------------------

ztVisualAttributes ztControl::GetClassDefaultAttributes(ztWindowVariant)
{
    ztVisualAttributes attrs;
    attrs.font = ztMSWGetDefaultGUIFont();
    // Read on each call, so a change of the system colours shows in the next result.
    const COLORREF fg = ::GetSysColor(COLOR_BTNTEXT);
    const COLORREF bg = ::GetSysColor(COLOR_BTNFACE);
    attrs.colFg = ztColour(GetRValue(fg), GetGValue(fg), GetBValue(fg));
    attrs.colBg = ztColour(GetRValue(bg), GetGValue(bg), GetBValue(bg));
    return attrs;
}

void* ztControl::MSWControlColor(void* hdc, ztHWND hwnd)
{
    if (HasTransparentBackground())
        ::SetBkMode(static_cast<HDC>(hdc), TRANSPARENT);
    return DoMSWControlColor(hdc, ztColour(), hwnd);
}

// Tries three sources for the brush in turn: the override colour, the brush of the control that
// owns hwnd, and this control's own background.
void* ztControl::DoMSWControlColor(void* pDC, const ztColour& backgroundOverride, ztHWND hwnd)
{
    HDC hdc = static_cast<HDC>(pDC);
    ztColour colBg = backgroundOverride;
    HBRUSH brush = nullptr;

    if (colBg.IsOk())
    {
        brush = SolidBrushOf(colBg);
    }
    else
    {
        // The window the handle belongs to may be a native part of this
        // control (the edit field of a combo box) or another control.
        ztWindow* owner = ztFindWinFromHandle(hwnd);
        ztControl* control = owner ? ztDynamicCast(owner, ztControl) : nullptr;
        if (!control)
            control = this;
        brush = static_cast<HBRUSH>(control->MSWGetBgBrush(pDC));
        // The text colour below is set only along with a brush, so a custom foreground needs one
        // made from the background even if nobody chose that background.
        if (!brush && UseFgCol())
        {
            colBg = GetBackgroundColour();
            brush = SolidBrushOf(colBg);
        }
    }

    if (brush)
        ::SetTextColor(hdc, ztColourToCOLORREF(GetForegroundColour()));
    if (colBg.IsOk())
        ::SetBkColor(hdc, ztColourToCOLORREF(colBg));
    else if (UseBgCol())
        ::SetBkColor(hdc, ztColourToCOLORREF(GetBackgroundColour()));
    return brush;
}

void* ztControl::MSWGetSelfDrawnBgBrush(void* hdc)
{
    if (void* brush = MSWGetBgBrush(hdc))
        return brush;
    ztWindow* parent = GetParent();
    return ztMSWBrushOfColour(parent ? parent->GetBackgroundColour() : GetBackgroundColour());
}

// --- generic notifications -----------------------------------------------------------

namespace
{
struct GenericNotification
{
    UINT code;
    // An address, so the event type's value is read when a notification arrives and not when this
    // table is set up.
    const ztEventType* type;
};

const GenericNotification genericNotifications[] = {
    {NM_CLICK, &static_cast<const ztEventType&>(ztEVT_COMMAND_LEFT_CLICK)},
    {NM_DBLCLK, &static_cast<const ztEventType&>(ztEVT_COMMAND_LEFT_DCLICK)},
    {NM_RETURN, &static_cast<const ztEventType&>(ztEVT_COMMAND_ENTER)},
    {NM_RCLICK, &static_cast<const ztEventType&>(ztEVT_COMMAND_RIGHT_CLICK)},
    {NM_RDBLCLK, &static_cast<const ztEventType&>(ztEVT_COMMAND_RIGHT_DCLICK)},
    {NM_SETFOCUS, &static_cast<const ztEventType&>(ztEVT_COMMAND_SET_FOCUS)},
    {NM_KILLFOCUS, &static_cast<const ztEventType&>(ztEVT_COMMAND_KILL_FOCUS)},
};
} // namespace

bool ztControl::MSWOnNotify(int idCtrl, ztLPARAM lParam, ztLRESULT* result)
{
    const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
    ztCHECK(header, false);
    for (const GenericNotification& row : genericNotifications)
    {
        if (header->code != row.code)
            continue;
        // The first matching row decides: the handler's answer is returned without asking
        // ztControlBase, and result is left untouched.
        ztCommandEvent event(*row.type, GetId());
        event.SetEventObject(this);
        return HandleWindowEvent(event);
    }
    return ztControlBase::MSWOnNotify(idCtrl, lParam, result);
}

// --- sizes ----------------------------------------------------------------------------

ztSize ztControl::DoGetBestSize() const
{
    if (!GetChildren().IsEmpty())
        return ztControlBase::DoGetBestSize();
    return ztSize(100, 80);
}

ztSize ztControl::GetBestSpinnerSize(bool vertical) const
{
    // Room for two arrows: with 17-pixel scroll bar metrics, a vertical one is 17 by 34 and a
    // horizontal one 34 by 17.
    return vertical
               ? ztSize(::GetSystemMetrics(SM_CXVSCROLL), 2 * ::GetSystemMetrics(SM_CYVSCROLL))
               : ztSize(2 * ::GetSystemMetrics(SM_CXHSCROLL), ::GetSystemMetrics(SM_CYHSCROLL));
}

// --- shared helpers --------------------------------------------------------------------

ztString ztMSWGetWindowText(HWND hwnd)
{
    const int len = ::GetWindowTextLengthW(hwnd);
    if (len <= 0)
        return ztString();
    // One place more than the length for the terminating null; the resize then cuts to what was
    // really copied, or to nothing on failure.
    std::wstring buffer(static_cast<size_t>(len) + 1, L'\0');
    const int got = ::GetWindowTextW(hwnd, &buffer[0], len + 1);
    buffer.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return ztString(buffer.c_str(), buffer.size());
}

// A null font measures with the font already in the screen's device context. The width is that of
// the longest line and the height is tmHeight for each line, empty ones included: "a\n\nb" counts
// three lines and an empty text one.
SIZE ztMSWGetMultiLineTextExtent(HFONT font, const ztString& text)
{
    SIZE total = {0, 0};
    HDC dc = ::GetDC(nullptr);
    if (!dc)
        return total;
    HGDIOBJ old = font ? ::SelectObject(dc, font) : nullptr;
    TEXTMETRICW tm = {};
    ::GetTextMetricsW(dc, &tm);

    size_t start = 0;
    for (;;)
    {
        size_t end = text.find(L'\n', start);
        const size_t stop = end == ztString::npos ? text.length() : end;
        SIZE line = {0, 0};
        if (stop > start)
            ::GetTextExtentPoint32W(dc, text.wc_str() + start, static_cast<int>(stop - start),
                                    &line);
        total.cx = std::max(total.cx, line.cx);
        total.cy += tm.tmHeight;
        if (end == ztString::npos)
            break;
        start = end + 1;
    }

    if (old)
        ::SelectObject(dc, old);
    ::ReleaseDC(nullptr, dc);
    return total;
}

ztString ztMSWToCRLF(const ztString& text)
{
    ztString out;
    const size_t len = text.length();
    for (size_t i = 0; i < len; ++i)
    {
        // Only a bare '\n' gains a '\r', so "a\nb" becomes "a\r\nb" and text already converted
        // stays the same. The test of i comes first to keep from reading before the start.
        if (text[i] == L'\n' && (i == 0 || text[i - 1] != L'\r'))
            out += L'\r';
        out += text[i];
    }
    return out;
}

ztString ztMSWFromCRLF(const ztString& text)
{
    // Rich edit controls end lines with a lone '\r', plain ones with
    // "\r\n": both become '\n'.
    ztString out;
    const size_t len = text.length();
    for (size_t i = 0; i < len; ++i)
    {
        if (text[i] == L'\r')
        {
            out += L'\n';
            // Skips the second half of a pair, so "\r\n" gives one '\n' while "\r\r" gives two.
            if (i + 1 < len && text[i + 1] == L'\n')
                ++i;
            continue;
        }
        out += text[i];
    }
    return out;
}

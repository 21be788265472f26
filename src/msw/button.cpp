#include "zt/button.h"

#include "zt/keycode.h"
#include "zt/stockitem.h"
#include "zt/toplevel.h"

#include "control_private.h"
#include "ownerdraw.h"
#include "private/gdidata.h"
#include "zt/msw/gdiobject.h"

#include <algorithm>

ztIMPLEMENT_ABSTRACT_CLASS(ztButtonBase, ztControl)
ztIMPLEMENT_DYNAMIC_CLASS(ztButton, ztButtonBase)

// clang-format off
ztBEGIN_EVENT_TABLE(ztButton, ztButtonBase)
    ztEVT_CUSTOM(ztEVT_CHAR_HOOK, ztID_ANY, ztButton::OnCharHook)
ztEND_EVENT_TABLE()
// clang-format on

namespace
{
// Stock buttons whose label shows no mnemonic on this platform.
bool StockLabelWithoutMnemonic(int id)
{
    return id == 5001 || id == 5100 || id == 5101;
}

// The top-level window whose default item a button may be; windows
// of other kinds keep no default item.
ztTopLevelWindowBase* DefaultItemOwner(ztWindow* win)
{
    return ztDynamicCast(ztGetTopLevelParent(win), ztTopLevelWindowBase);
}

// Gives a button the default look, or takes it away.
void SetDefaultLook(ztWindow* win, bool on)
{
    ztButton* button = ztDynamicCast(win, ztButton);
    if (!button)
        return;
    HWND hwnd = button->GetHWND();
    if (!hwnd)
        return;
    ztWindow* tlw = ztGetTopLevelParent(button);
    // The dialog manager only learns of the default while the application
    // is active; otherwise it would make the window active itself.
    if (on && tlw && tlw->GetHWND() && ::GetActiveWindow() == tlw->GetHWND())
        ::SendMessageW(tlw->GetHWND(), DM_SETDEFID, static_cast<WPARAM>(button->GetId()), 0);

    const LONG_PTR type = ztMSWButtonType(hwnd);
    if (type == BS_OWNERDRAW)
    {
        ::InvalidateRect(hwnd, nullptr, TRUE);
        return;
    }
    if ((type == BS_DEFPUSHBUTTON) != on)
        ztMSWSetButtonType(hwnd, on ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
}
} // namespace

ztSize ztButtonBase::GetDefaultSize()
{
    static ztSize s_sizeBtn;
    if (s_sizeBtn.x != -1 && s_sizeBtn.x != 0)
        return s_sizeBtn;

    // 50 by 14 dialog units of the default GUI font; the average character
    // width is rounded as the dialog manager does.
    SIZE extent = {0, 0};
    HDC dc = ::GetDC(nullptr);
    if (dc)
    {
        const ztFont font = ztMSWGetDefaultGUIFont();
        HGDIOBJ old = font.IsOk() ? ::SelectObject(dc, ztGetHFONT(font)) : nullptr;
        static const wchar_t letters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
        ::GetTextExtentPoint32W(dc, letters, 52, &extent);
        if (old)
            ::SelectObject(dc, old);
        ::ReleaseDC(nullptr, dc);
    }
    s_sizeBtn = ztSize(::MulDiv(50, (extent.cx / 26 + 1) / 2, 4), ::MulDiv(14, extent.cy, 8));
    return s_sizeBtn;
}

bool ztButton::Create(ztWindow* parent, int id, const ztString& label, const ztPoint& pos,
                      const ztSize& size, long style, const ztValidator& validator,
                      const ztString& name)
{
    ztString text(label);
    if (text.empty() && ztIsStockID(id))
        text = ztGetStockLabel(id, StockLabelWithoutMnemonic(id) ? ztSTOCK_NOFLAGS
                                                                 : ztSTOCK_WITH_MNEMONIC);

    if (!ztControl::Create(parent, id, pos, size, style, validator, name))
        return false;

    unsigned long exStyle = 0;
    unsigned long msStyle = MSWGetStyle(style, &exStyle);
    if (text.find(L'\n') != ztString::npos)
        msStyle |= BS_MULTILINE;
    return MSWCreateControl(L"BUTTON", msStyle, pos, size, text, exStyle);
}

unsigned long ztButton::MSWGetStyle(long style, unsigned long* exStyle) const
{
    // The native button draws its own frame.
    const long noBorder = (style & ~ztBORDER_MASK) | ztBORDER_NONE;
    unsigned long msStyle = ztButtonBase::MSWGetStyle(noBorder, exStyle);
    msStyle |= WS_CLIPSIBLINGS;
    if (style & ztBU_LEFT)
        msStyle |= BS_LEFT;
    if (style & ztBU_RIGHT)
        msStyle |= BS_RIGHT;
    if (style & ztBU_TOP)
        msStyle |= BS_TOP;
    if (style & ztBU_BOTTOM)
        msStyle |= BS_BOTTOM;
    if ((style & ztBORDER_MASK) == ztBORDER_NONE)
        msStyle |= BS_FLAT;
    return msStyle;
}

void ztButton::SetLabel(const ztString& label)
{
    if (m_hWnd)
    {
        const LONG_PTR style = ::GetWindowLongPtrW(m_hWnd, GWL_STYLE);
        const bool multiLine = label.find(L'\n') != ztString::npos;
        const LONG_PTR wanted = multiLine ? (style | BS_MULTILINE) : (style & ~BS_MULTILINE);
        if (wanted != style)
            ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, wanted);
    }
    ztButtonBase::SetLabel(label);
    InvalidateBestSize();
}

bool ztButton::MSWCommand(unsigned short param, unsigned short)
{
    // A command code of 1 comes from an accelerator, not from the button.
    switch (param)
    {
    case BN_CLICKED:
    case BN_DOUBLECLICKED:
    {
        ztCommandEvent event(ztEVT_COMMAND_BUTTON_CLICKED, GetId());
        event.SetEventObject(this);
        return ProcessCommand(event);
    }
    default:
        return false;
    }
}

ztWindow* ztButton::SetDefault()
{
    ztTopLevelWindowBase* tlw = DefaultItemOwner(this);
    ztCHECK(tlw, nullptr);

    ztWindow* previous = tlw->SetDefaultItem(this);
    if (previous != this)
        SetDefaultLook(previous, false);
    SetDefaultLook(this, true);
    return previous;
}

void ztButton::OnCharHook(ztKeyEvent& event)
{
    // Enter belongs to the button even inside a control that would take it
    // (an in-place editor, say); the key still goes on to the button.
    if (event.GetKeyCode() == ztK_RETURN)
        event.DoAllowNextEvent();
    else
        event.Skip();
}

ztLRESULT ztButton::MSWWindowProc(ztUINT message, ztWPARAM wParam, ztLPARAM lParam)
{
    // A focused button is the default while it has the focus; the permanent
    // default gets the look back when the focus leaves.
    if (message == WM_SETFOCUS || message == WM_KILLFOCUS)
    {
        ztTopLevelWindowBase* tlw = DefaultItemOwner(this);
        if (tlw && !tlw->IsBeingDeleted())
        {
            if (message == WM_SETFOCUS)
            {
                ztWindow* previous = tlw->GetDefaultItem();
                tlw->SetTmpDefaultItem(this);
                if (previous != this)
                    SetDefaultLook(previous, false);
                SetDefaultLook(this, true);
            }
            else
            {
                if (tlw->GetTmpDefaultItem() == this)
                    tlw->SetTmpDefaultItem(nullptr);
                ztWindow* permanent = tlw->GetDefaultItem();
                if (permanent != this)
                    SetDefaultLook(this, false);
                SetDefaultLook(permanent, true);
            }
        }
    }
    return ztButtonBase::MSWWindowProc(message, wParam, lParam);
}

// --- owner-drawn buttons -------------------------------------------------------------

namespace
{
bool IsDefaultItem(ztButton* button)
{
    ztTopLevelWindowBase* tlw = DefaultItemOwner(button);
    return tlw && tlw->GetDefaultItem() == button;
}

} // namespace

bool ztButton::SetBackgroundColour(const ztColour& colour)
{
    if (!ztButtonBase::SetBackgroundColour(colour))
        return false;
    MSWUpdateOwnerDrawn();
    Refresh();
    return true;
}

bool ztButton::SetForegroundColour(const ztColour& colour)
{
    if (!ztButtonBase::SetForegroundColour(colour))
        return false;
    MSWUpdateOwnerDrawn();
    Refresh();
    return true;
}

void ztButton::MSWUpdateOwnerDrawn()
{
    if (!m_hWnd)
        return;
    const bool wanted = UseBgCol() || UseFgCol();
    if (wanted == (ztMSWButtonType(m_hWnd) == BS_OWNERDRAW))
        return;
    // The native type bits also carry the default look, which an
    // owner-drawn button paints itself.
    ztMSWSetButtonType(m_hWnd, wanted ? BS_OWNERDRAW
                                      : (IsDefaultItem(this) ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON));
}

bool ztButton::MSWOnDrawItem(int, void* item)
{
    const DRAWITEMSTRUCT* draw = static_cast<const DRAWITEMSTRUCT*>(item);
    if (!draw || draw->CtlType != ODT_BUTTON || draw->hwndItem != m_hWnd)
        return false;

    HDC dc = draw->hDC;
    RECT rect = draw->rcItem;
    const bool pushed = (draw->itemState & ODS_SELECTED) != 0;

    // 1. The default button wears a dark outer frame, as the native one.
    if (IsDefaultItem(this))
    {
        ::FrameRect(dc, &rect, ::GetSysColorBrush(COLOR_WINDOWFRAME));
        ::InflateRect(&rect, -1, -1);
    }

    // 2. The face in the button's background colour, inside a raised or,
    // while pressed, sunken edge.
    ::FillRect(dc, &rect, ztMSWBrushOfColour(GetBackgroundColour()));
    ::DrawEdge(dc, &rect, pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_ADJUST);

    // 3. The label, moved by a pixel while pressed as native buttons do.
    RECT textRect = rect;
    ::InflateRect(&textRect, -2, -2);
    if (pushed)
        ::OffsetRect(&textRect, 1, 1);
    ztMSWDrawButtonLabel(dc, GetLabel(), GetFont(), GetForegroundColour(), textRect,
                         ::GetWindowLongPtrW(m_hWnd, GWL_STYLE), draw->itemState);

    // 4. The focus rectangle inside the edge.
    if ((draw->itemState & ODS_FOCUS) && !(draw->itemState & ODS_NOFOCUSRECT))
    {
        RECT focus = rect;
        ::InflateRect(&focus, -1, -1);
        ::DrawFocusRect(dc, &focus);
    }
    return true;
}

ztSize ztButton::DoGetBestSize() const
{
    const ztFont font = GetFont();
    SIZE extent =
        ztMSWGetMultiLineTextExtent(font.IsOk() ? ztGetHFONT(font) : nullptr, GetLabelText());
    // Room for the native frame and focus rectangle round the text.
    ztSize best(extent.cx + 3 * GetCharWidth(), extent.cy + extent.cy / 2 + 4);
    if (HasFlag(ztBU_NOTEXT))
        best = ztSize(GetCharWidth() * 2, best.y);
    if (!HasFlag(ztBU_EXACTFIT))
    {
        const ztSize standard = GetDefaultSize();
        best.x = std::max(best.x, standard.x);
        best.y = std::max(best.y, standard.y);
    }
    return best;
}

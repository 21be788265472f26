#include "zt/checkbox.h"

#include "control_private.h"
#include "ownerdraw.h"
#include "zt/msw/gdiobject.h"

#include <algorithm>

ztIMPLEMENT_DYNAMIC_CLASS(ztCheckBox, ztControl)

namespace
{
// The width of the native check mark and the gap to its label.
int CheckMarkWidth()
{
    return ::GetSystemMetrics(SM_CXMENUCHECK) + 4;
}

bool IsOwnerDrawnStyle(HWND hwnd)
{
    return ztMSWButtonType(hwnd) == BS_OWNERDRAW;
}
} // namespace

bool ztCheckBox::Create(ztWindow* parent, int id, const ztString& label, const ztPoint& pos,
                        const ztSize& size, long style, const ztValidator& validator,
                        const ztString& name)
{
    // The user's third state needs a three-state box.
    if (style & ztCHK_ALLOW_3RD_STATE_FOR_USER)
        style |= ztCHK_3STATE;
    if (!ztControl::Create(parent, id, pos, size, style, validator, name))
        return false;
    m_state = ztCHK_UNCHECKED;
    return MSWCreateControl(L"BUTTON", label, pos, size);
}

unsigned long ztCheckBox::MSWGetStyle(long style, unsigned long* exStyle) const
{
    const long noBorder = (style & ~ztBORDER_MASK) | ztBORDER_NONE;
    unsigned long msStyle = ztControl::MSWGetStyle(noBorder, exStyle);
    // Not the automatic kinds: the library computes each new state.
    msStyle |= (style & ztCHK_3STATE) ? BS_3STATE : BS_CHECKBOX;
    if (style & ztCHK_ALIGN_RIGHT)
        msStyle |= BS_LEFTTEXT | BS_RIGHT;
    return msStyle;
}

void ztCheckBox::Set3StateValue(ztCheckBoxState state)
{
    ztCHECK_RET(state != ztCHK_UNDETERMINED || Is3State());
    m_state = state;
    if (m_hWnd)
    {
        static const WPARAM native[] = {BST_UNCHECKED, BST_CHECKED, BST_INDETERMINATE};
        ::SendMessageW(m_hWnd, BM_SETCHECK, native[state], 0);
        // An owner-drawn box shows the state it keeps itself.
        if (IsOwnerDrawnStyle(m_hWnd))
            ::InvalidateRect(m_hWnd, nullptr, TRUE);
    }
}

bool ztCheckBox::SetForegroundColour(const ztColour& colour)
{
    if (!ztControl::SetForegroundColour(colour))
        return false;
    MSWUpdateOwnerDrawn();
    Refresh();
    return true;
}

void ztCheckBox::MSWUpdateOwnerDrawn()
{
    if (!m_hWnd)
        return;
    const bool wanted = UseFgCol();
    if (wanted == IsOwnerDrawnStyle(m_hWnd))
        return;
    ztMSWSetButtonType(m_hWnd, wanted ? BS_OWNERDRAW : (Is3State() ? BS_3STATE : BS_CHECKBOX));
    // An owner-drawn button keeps no check state: the native box must be
    // told the state again.
    if (!wanted)
        Set3StateValue(m_state);
}

bool ztCheckBox::MSWOnDrawItem(int, void* item)
{
    const DRAWITEMSTRUCT* draw = static_cast<const DRAWITEMSTRUCT*>(item);
    if (!draw || draw->CtlType != ODT_BUTTON || draw->hwndItem != m_hWnd)
        return false;

    HDC dc = draw->hDC;
    const RECT rect = draw->rcItem;
    const LONG_PTR style = ::GetWindowLongPtrW(m_hWnd, GWL_STYLE);

    // 1. The background the native box would show: its own colour, else
    // the parent's.
    ::FillRect(dc, &rect, static_cast<HBRUSH>(MSWGetSelfDrawnBgBrush(dc)));

    // 2. The mark, vertically centred, on the side away from the label.
    const bool markRight = (style & BS_LEFTTEXT) != 0;
    const int markWidth = ::GetSystemMetrics(SM_CXMENUCHECK);
    const int markHeight = ::GetSystemMetrics(SM_CYMENUCHECK);
    RECT mark;
    mark.left = markRight ? rect.right - markWidth : rect.left;
    mark.right = mark.left + markWidth;
    mark.top = rect.top + (rect.bottom - rect.top - markHeight) / 2;
    mark.bottom = mark.top + markHeight;
    UINT state = DFCS_BUTTONCHECK;
    if (m_state == ztCHK_CHECKED)
        state |= DFCS_CHECKED;
    else if (m_state == ztCHK_UNDETERMINED)
        state = DFCS_BUTTON3STATE | DFCS_CHECKED;
    if (draw->itemState & ODS_DISABLED)
        state |= DFCS_INACTIVE;
    if (draw->itemState & ODS_SELECTED)
        state |= DFCS_PUSHED;
    ::DrawFrameControl(dc, &mark, DFC_BUTTON, state);

    // 3. The label in the box's text colour, left-aligned unless asked
    // otherwise, and the focus rectangle round it.
    const int gap = CheckMarkWidth() - markWidth;
    RECT text = rect;
    if (markRight)
        text.right = mark.left - gap;
    else
        text.left = mark.right + gap;
    const LONG_PTR alignment = (style & (BS_LEFT | BS_RIGHT)) ? style : (style | BS_LEFT);
    ztMSWDrawButtonLabel(dc, GetLabel(), GetFont(), GetForegroundColour(), text, alignment,
                         draw->itemState);
    if ((draw->itemState & ODS_FOCUS) && !(draw->itemState & ODS_NOFOCUSRECT))
        ::DrawFocusRect(dc, &text);
    return true;
}

bool ztCheckBox::MSWCommand(unsigned short param, unsigned short)
{
    if (param != BN_CLICKED && param != BN_DBLCLK)
        return false;

    ztCheckBoxState state;
    // The user's cycle runs 0, 1, 2 and back, as (2 + 1) % 3 is 0. Otherwise a click toggles, and
    // an undetermined state set by the program becomes unchecked.
    if (Is3State() && Is3rdStateAllowedForUser())
        state = static_cast<ztCheckBoxState>((m_state + 1) % 3);
    else
        state = m_state == ztCHK_UNCHECKED ? ztCHK_CHECKED : ztCHK_UNCHECKED;
    Set3StateValue(state);

    ztCommandEvent event(ztEVT_COMMAND_CHECKBOX_CLICKED, GetId());
    event.SetInt(state);
    event.SetEventObject(this);
    ProcessCommand(event);
    return true;
}

ztSize ztCheckBox::DoGetBestSize() const
{
    const ztFont font = GetFont();
    const SIZE text =
        ztMSWGetMultiLineTextExtent(font.IsOk() ? ztGetHFONT(font) : nullptr, GetLabelText());
    const int markHeight = ::GetSystemMetrics(SM_CYMENUCHECK);
    return ztSize(CheckMarkWidth() + text.cx + (text.cx ? GetCharWidth() / 2 : 0),
                  std::max<int>(markHeight, text.cy) + 2);
}

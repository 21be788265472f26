/*
 * Shows a native check box whose mark the library sets itself, so m_state is the real state and
 * Windows only displays it. A click arrives in MSWCommand, which computes the next state, passes
 * it to Set3StateValue to store and show, and then sends the event, so a handler that reads the
 * state sees the new one.
 */
#include "zt/checkbox.h"

#include "control_private.h"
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
    // A two-state box has no way to show the undetermined state, so the call is refused and
    // m_state stays as it was.
    ztCHECK_RET(state != ztCHK_UNDETERMINED || Is3State());
    m_state = state;
    if (m_hWnd)
    {
        // The state is the index, so this order must match the numeric values of ztCheckBoxState.
        static const WPARAM native[] = {BST_UNCHECKED, BST_CHECKED, BST_INDETERMINATE};
        ::SendMessageW(m_hWnd, BM_SETCHECK, native[state], 0);
    }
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

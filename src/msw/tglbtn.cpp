#include "zt/tglbtn.h"

#include "zt/button.h"

#include "control_private.h"
#include "zt/msw/gdiobject.h"

#include <algorithm>

ztIMPLEMENT_DYNAMIC_CLASS(ztToggleButton, ztControl)

bool ztToggleButton::Create(ztWindow* parent, int id, const ztString& label, const ztPoint& pos,
                            const ztSize& size, long style, const ztValidator& validator,
                            const ztString& name)
{
    if (!ztControl::Create(parent, id, pos, size, style, validator, name))
        return false;
    m_state = false;
    return MSWCreateControl(L"BUTTON", label, pos, size);
}

unsigned long ztToggleButton::MSWGetStyle(long style, unsigned long* exStyle) const
{
    // The native button draws its own edge, so the requested border is replaced by none before the
    // base class sees the style.
    const long noBorder = (style & ~ztBORDER_MASK) | ztBORDER_NONE;
    unsigned long msStyle = ztControl::MSWGetStyle(noBorder, exStyle);
    // A push-like check box that the library checks itself.
    return msStyle | BS_CHECKBOX | BS_PUSHLIKE | WS_CLIPSIBLINGS;
}

void ztToggleButton::SetValue(bool value)
{
    m_state = value;
    if (m_hWnd)
        ::SendMessageW(m_hWnd, BM_SETCHECK, value ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool ztToggleButton::MSWCommand(unsigned short param, unsigned short)
{
    if (param != BN_CLICKED && param != BN_DBLCLK)
        return false;
    // Flipped before the event goes out, so the handler sees the new state.
    SetValue(!m_state);
    ztCommandEvent event(ztEVT_COMMAND_TOGGLEBUTTON_CLICKED, GetId());
    event.SetInt(m_state);
    event.SetEventObject(this);
    ProcessCommand(event);
    return true;
}

ztSize ztToggleButton::DoGetBestSize() const
{
    const ztFont font = GetFont();
    const SIZE text =
        ztMSWGetMultiLineTextExtent(font.IsOk() ? ztGetHFONT(font) : nullptr, GetLabelText());
    const ztSize standard = ztButtonBase::GetDefaultSize();
    // A text 16 high asks for 16 + 8 + 4 = 28; the default button size is the lower bound.
    return ztSize(std::max<int>(text.cx + 3 * GetCharWidth(), standard.x),
                  std::max<int>(text.cy + text.cy / 2 + 4, standard.y));
}

#include "zt/radiobut.h"

#include "control_private.h"
#include "zt/containr.h"
#include "zt/msw/gdiobject.h"

#include <algorithm>
#include <vector>

ztIMPLEMENT_DYNAMIC_CLASS(ztRadioButton, ztControl)

bool ztRadioButton::Create(ztWindow* parent, int id, const ztString& label, const ztPoint& pos,
                           const ztSize& size, long style, const ztValidator& validator,
                           const ztString& name)
{
    if (!ztControl::Create(parent, id, pos, size, style, validator, name))
        return false;
    m_isChecked = false;
    return MSWCreateControl(L"BUTTON", label, pos, size);
}

unsigned long ztRadioButton::MSWGetStyle(long style, unsigned long* exStyle) const
{
    const long noBorder = (style & ~ztBORDER_MASK) | ztBORDER_NONE;
    unsigned long msStyle = ztControl::MSWGetStyle(noBorder, exStyle);
    // Not the automatic kind: the library keeps the group exclusive, so
    // that buttons of a group need not be native siblings in order.
    msStyle |= BS_RADIOBUTTON;
    if (style & ztRB_GROUP)
        msStyle |= WS_GROUP;
    return msStyle;
}

void ztRadioButton::SetNativeCheck(bool value)
{
    m_isChecked = value;
    if (m_hWnd)
        ::SendMessageW(m_hWnd, BM_SETCHECK, value ? BST_CHECKED : BST_UNCHECKED, 0);
}

void ztRadioButton::SetValue(bool value)
{
    SetNativeCheck(value);
    if (!value || HasFlag(ztRB_SINGLE) || !GetParent())
        return;

    // The group: the radio buttons among the siblings from the last one
    // that starts a group (ztRB_GROUP) up to the next one that does.
    std::vector<ztRadioButton*> siblings;
    // Each child gets an entry, null when it is not a radio button, so self is an index into the
    // sibling order and a null entry ends the group in both walks below.
    size_t self = 0;
    for (auto node = GetParent()->GetChildren().GetFirst(); node; node = node->GetNext())
    {
        if (node->GetData() == this)
            self = siblings.size();
        siblings.push_back(ztDynamicCast(node->GetData(), ztRadioButton));
    }

    if (!HasFlag(ztRB_GROUP))
    {
        for (size_t i = self; i-- > 0;)
        {
            ztRadioButton* button = siblings[i];
            if (!button || button->HasFlag(ztRB_SINGLE))
                break;
            // Cleared before the ztRB_GROUP test, because the button that starts the group belongs
            // to it. With A (ztRB_GROUP), B, C, D (ztRB_GROUP), checking C clears B and A, and the
            // forward walk stops at D untouched.
            button->SetNativeCheck(false);
            if (button->HasFlag(ztRB_GROUP))
                break;
        }
    }
    for (size_t i = self + 1; i < siblings.size(); ++i)
    {
        ztRadioButton* button = siblings[i];
        if (!button || button->HasFlag(ztRB_GROUP) || button->HasFlag(ztRB_SINGLE))
            break;
        button->SetNativeCheck(false);
    }
}

bool ztRadioButton::MSWCommand(unsigned short param, unsigned short)
{
    if (param != BN_CLICKED)
        return false;
    if (!m_isChecked)
        SelectByUser();
    return true;
}

void ztRadioButton::SelectByUser()
{
    SetValue(true);
    ztCommandEvent event(ztEVT_COMMAND_RADIOBUTTON_SELECTED, GetId());
    event.SetInt(1);
    event.SetEventObject(this);
    ProcessCommand(event);
}

void ztRadioButton::SetFocusFromKbd()
{
    ztControl::SetFocusFromKbd();
    // Only a move within a group that has a choice changes it: Tab enters a
    // group at its selected button, and a group nobody has chosen from yet
    // stays unchosen until the user picks a button.
    if (m_isChecked || HasFlag(ztRB_SINGLE))
        return;
    const ztRadioButton* selected = ztGetSelectedButtonInGroup(this);
    if (selected && selected != this)
        SelectByUser();
}

ztSize ztRadioButton::DoGetBestSize() const
{
    const ztFont font = GetFont();
    const SIZE text =
        ztMSWGetMultiLineTextExtent(font.IsOk() ? ztGetHFONT(font) : nullptr, GetLabelText());
    const int mark = ::GetSystemMetrics(SM_CXMENUCHECK) + 4;
    // The half character separates mark and text, and is dropped for an empty label.
    return ztSize(mark + text.cx + (text.cx ? GetCharWidth() / 2 : 0),
                  std::max<int>(::GetSystemMetrics(SM_CYMENUCHECK), text.cy) + 2);
}

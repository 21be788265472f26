#include "zt/combobox.h"

#include "zt/textctrl.h"

#include "control_private.h"
#include "itemlist.h"

ztIMPLEMENT_DYNAMIC_CLASS(ztComboBox, ztChoice)

    bool ztComboBox::Create(ztWindow* parent, int id, const ztString& value, const ztPoint& pos,
                            const ztSize& size, const ztArrayString& choices, long style,
                            const ztValidator& validator, const ztString& name)
{
    m_suppressTextEvents = 0;
    if (!ztChoice::Create(parent, id, pos, size, choices, style, validator, name))
        return false;
    if (!value.empty())
    {
        if (IsEditable())
            ChangeValue(value);
        else
            SetStringSelection(value);
    }
    return true;
}

unsigned long ztComboBox::MSWGetStyle(long style, unsigned long* exStyle) const
{
    const long noBorder = (style & ~ztBORDER_MASK) | ztBORDER_NONE;
    unsigned long msStyle = ztControlWithItems::MSWGetStyle(noBorder, exStyle);
    msStyle |= WS_VSCROLL | WS_CLIPSIBLINGS | CBS_AUTOHSCROLL;
    if (style & ztCB_READONLY)
        msStyle |= CBS_DROPDOWNLIST;
    else if (style & ztCB_SIMPLE)
        msStyle |= CBS_SIMPLE;
    else
        msStyle |= CBS_DROPDOWN;
    if (style & ztCB_SORT)
        msStyle |= CBS_SORT;
    return msStyle;
}

ztString ztComboBox::GetValue() const
{
    // A read-only box has no edit part: its value is the selected string.
    if (!IsEditable())
        return ztChoice::GetStringSelection();
    return ztMSWGetWindowText(m_hWnd);
}

void ztComboBox::ChangeValue(const ztString& value)
{
    if (!IsEditable())
    {
        const int n = FindString(value);
        if (n != ztNOT_FOUND)
            ztChoice::SetSelection(n);
        return;
    }
    ++m_suppressTextEvents;
    ::SetWindowTextW(m_hWnd, value.wc_str());
    --m_suppressTextEvents;
}

void ztComboBox::SetValue(const ztString& value)
{
    ChangeValue(value);
    SendTextUpdated(GetValue());
}

int ztComboBox::GetSelection() const
{
    return ztChoice::GetSelection();
}

ztString ztComboBox::GetStringSelection() const
{
    return ztChoice::GetStringSelection();
}

void ztComboBox::SetInsertionPoint(long pos)
{
    SetTextSelection(pos, pos);
}

long ztComboBox::GetInsertionPoint() const
{
    long from = 0;
    GetTextSelection(&from, nullptr);
    return from;
}

void ztComboBox::SetTextSelection(long from, long to)
{
    // -1 to -1 selects everything.
    const long last = static_cast<long>(GetValue().length());
    if (from == -1 && to == -1)
    {
        from = 0;
        to = last;
    }
    ::SendMessageW(m_hWnd, CB_SETEDITSEL, 0, MAKELPARAM(from, to == -1 ? last : to));
}

void ztComboBox::GetTextSelection(long* from, long* to) const
{
    DWORD start = 0, end = 0;
    ::SendMessageW(m_hWnd, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start),
                   reinterpret_cast<LPARAM>(&end));
    if (from)
        *from = static_cast<long>(start);
    if (to)
        *to = static_cast<long>(end);
}

void ztComboBox::Popup()
{
    ::SendMessageW(m_hWnd, CB_SHOWDROPDOWN, TRUE, 0);
}

void ztComboBox::Dismiss()
{
    ::SendMessageW(m_hWnd, CB_SHOWDROPDOWN, FALSE, 0);
}

void ztComboBox::SendTextUpdated(const ztString& value)
{
    if (m_suppressTextEvents)
        return;
    ztCommandEvent event(ztEVT_COMMAND_TEXT_UPDATED, GetId());
    event.SetString(value);
    event.SetEventObject(this);
    ProcessCommand(event);
}

bool ztComboBox::MSWCommand(unsigned short param, unsigned short id)
{
    switch (param)
    {
    case CBN_DROPDOWN:
    {
        const int n = GetCurrentSelection();
        m_lastAcceptedSelection = n == -1 ? NoSelectionMarker : n;
        ztCommandEvent event(ztEVT_COMMAND_COMBOBOX_DROPDOWN, GetId());
        event.SetEventObject(this);
        ProcessCommand(event);
        return true;
    }

    case CBN_CLOSEUP:
    {
        ztCommandEvent event(ztEVT_COMMAND_COMBOBOX_CLOSEUP, GetId());
        event.SetEventObject(this);
        ProcessCommand(event);
        return true;
    }

    case CBN_SELENDOK:
    {
        m_lastAcceptedSelection = NoSelectionMarker;
        const int n = GetCurrentSelection();
        // The edit part only shows the new string once the list has
        // closed: put it there now, so that handlers read the new value.
        if (n != ztNOT_FOUND && IsEditable())
            ChangeValue(GetString(n));
        ztCommandEvent event(ztEVT_COMMAND_COMBOBOX_SELECTED, GetId());
        InitCommandEventWithItems(event, n);
        ProcessCommand(event);
        SendTextUpdated(n != ztNOT_FOUND ? GetString(n) : GetValue());
        return true;
    }

    case CBN_EDITCHANGE:
        SendTextUpdated(GetValue());
        return true;

    default:
        return ztChoice::MSWCommand(param, id);
    }
}

ztSize ztComboBox::DoGetBestSize() const
{
    ztSize best = ztChoice::DoGetBestSize();
    if (HasFlag(ztCB_SIMPLE))
        best.y += 5 * GetCharHeight();
    return best;
}

#include "zt/combobox.h"

#include "zt/textctrl.h"

#include "control_private.h"
#include "itemlist.h"

ztIMPLEMENT_DYNAMIC_CLASS(ztComboBox, ztChoice)

// The window procedure of a combo box's edit part: it hands the Enter key
// to the combo box, which finds itself through a window property.
struct ztComboEditHook
{
    static const wchar_t* PropertyName() { return L"ztComboBox"; }

    static LRESULT CALLBACK EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        ztComboBox* combo = static_cast<ztComboBox*>(::GetPropW(hwnd, PropertyName()));
        if (!combo || !combo->m_editOldProc)
            return ::DefWindowProcW(hwnd, message, wParam, lParam);
        const WNDPROC old = reinterpret_cast<WNDPROC>(combo->m_editOldProc);
        switch (message)
        {
        case WM_GETDLGCODE:
            return ::CallWindowProcW(old, hwnd, message, wParam, lParam) | DLGC_WANTALLKEYS;
        case WM_CHAR:
            if (wParam == L'\r' && combo->MSWProcessEditEnter())
                return 0;
            break;
        default:
            break;
        }
        return ::CallWindowProcW(old, hwnd, message, wParam, lParam);
    }

    static void Install(ztComboBox* combo)
    {
        COMBOBOXINFO info = {};
        info.cbSize = sizeof(info);
        if (!::GetComboBoxInfo(combo->GetHWND(), &info) || !info.hwndItem ||
            info.hwndItem == combo->GetHWND())
            return;
        combo->m_editHwnd = info.hwndItem;
        ::SetPropW(info.hwndItem, PropertyName(), combo);
        combo->m_editOldProc = reinterpret_cast<void*>(::SetWindowLongPtrW(
            info.hwndItem, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&EditProc)));
    }

    static void Remove(ztComboBox* combo)
    {
        HWND edit = combo->m_editHwnd;
        if (!edit)
            return;
        if (::IsWindow(edit) && combo->m_editOldProc)
            ::SetWindowLongPtrW(edit, GWLP_WNDPROC,
                                reinterpret_cast<LONG_PTR>(combo->m_editOldProc));
        if (::IsWindow(edit))
            ::RemovePropW(edit, PropertyName());
        combo->m_editHwnd = nullptr;
        combo->m_editOldProc = nullptr;
    }
};

ztComboBox::~ztComboBox()
{
    ztComboEditHook::Remove(this);
}

bool ztComboBox::Create(ztWindow* parent, int id, const ztString& value, const ztPoint& pos,
                        const ztSize& size, const ztArrayString& choices, long style,
                        const ztValidator& validator, const ztString& name)
{
    m_suppressTextEvents = 0;
    if (!ztChoice::Create(parent, id, pos, size, choices, style, validator, name))
        return false;
    if (HasFlag(ztTE_PROCESS_ENTER) && IsEditable())
        ztComboEditHook::Install(this);
    if (!value.empty())
    {
        // ChangeValue rather than SetValue, so that the initial text sends no event.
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
    // Bypasses ztChoice, whose CBS_DROPDOWNLIST has the value 3: combining it with CBS_SIMPLE, 1,
    // or CBS_DROPDOWN, 2, would still give 3.
    unsigned long msStyle = ztControlWithItems::MSWGetStyle(noBorder, exStyle);
    msStyle |= WS_VSCROLL | WS_CLIPSIBLINGS | CBS_AUTOHSCROLL;
    // Read-only wins when both ztCB_READONLY and ztCB_SIMPLE are given.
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
    // A counter and not a flag, so that a nested write does not lift the silence of the outer one.
    ++m_suppressTextEvents;
    ::SetWindowTextW(m_hWnd, value.wc_str());
    --m_suppressTextEvents;
}

void ztComboBox::SetValue(const ztString& value)
{
    ChangeValue(value);
    // The write was silent, so this is the one event. It carries GetValue(), since a read-only box
    // may have kept its old item.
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

// An end of -1 after a real start means the end of the text: in a text of ten characters, 3 and -1
// select 3 to 10.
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

bool ztComboBox::ContainsHWND(ztHWND hwnd) const
{
    // m_editHwnd is null without a hook, and a null handle must not match it.
    return hwnd && hwnd == m_editHwnd;
}

bool ztComboBox::MSWProcessEditEnter()
{
    // The result tells EditProc whether to swallow the key.
    ztCommandEvent event(ztEVT_COMMAND_TEXT_ENTER, GetId());
    event.SetString(GetValue());
    event.SetEventObject(this);
    return ProcessCommand(event);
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
        // Sent after the selection event. The ChangeValue above was silent, so the new text is
        // announced here.
        SendTextUpdated(n != ztNOT_FOUND ? GetString(n) : GetValue());
        return true;
    }

    case CBN_EDITCHANGE:
        SendTextUpdated(GetValue());
        return true;

    default:
        // ztChoice acts only on the three list codes handled above, so other codes end as false.
        return ztChoice::MSWCommand(param, id);
    }
}

ztSize ztComboBox::DoGetBestSize() const
{
    ztSize best = ztChoice::DoGetBestSize();
    // A simple box keeps its list open below the text; this leaves five lines for it.
    if (HasFlag(ztCB_SIMPLE))
        best.y += 5 * GetCharHeight();
    return best;
}

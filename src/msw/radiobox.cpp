/*
 * Shows a set of choices as native radio buttons inside a static box and keeps one of them
 * selected. The buttons are siblings of the box, so showing, enabling, fonts, moves and
 * destruction all have to be passed on to them by hand. Moving the box lays the buttons out in a
 * grid of equal cells, using the same counts and cell size as the best size. A click comes in
 * through MSWCommand, which finds the button by its identifier, updates the selection and then
 * sends the event; a selection made from code sends none.
 */
#include "zt/radiobox.h"

#include "control_private.h"
#include "mswmodule.h"
#include "zt/msw/gdiobject.h"

#include <algorithm>

ztIMPLEMENT_DYNAMIC_CLASS(ztRadioBox, ztStaticBox)

ztRadioBox::ztRadioBox() : m_majorDim(0), m_selectedButton(-1) {}

ztRadioBox::ztRadioBox(ztWindow* parent, int id, const ztString& label, const ztPoint& pos,
                       const ztSize& size, const ztArrayString& choices, int majorDim, long style,
                       const ztValidator& validator, const ztString& name)
    : ztRadioBox()
{
    Create(parent, id, label, pos, size, choices, majorDim, style, validator, name);
}

ztRadioBox::~ztRadioBox()
{
    // Destroying the box would not take the buttons with it, as they belong to the parent. This
    // also clears up after a Create that failed halfway, since the buttons made so far are in
    // m_items.
    for (const Item& item : m_items)
    {
        if (item.hwnd)
            ::DestroyWindow(item.hwnd);
        UnreserveControlId(item.id);
    }
}

bool ztRadioBox::Create(ztWindow* parent, int id, const ztString& label, const ztPoint& pos,
                        const ztSize& size, const ztArrayString& choices, int majorDim, long style,
                        const ztValidator& validator, const ztString& name)
{
    if (!(style & (ztRA_SPECIFY_COLS | ztRA_SPECIFY_ROWS)))
        style |= ztRA_SPECIFY_COLS;
    // The box itself: its best size needs the buttons, so it is sized at
    // the end.
    if (!ztStaticBox::Create(parent, id, label, pos,
                             ztSize(size.x == -1 ? 1 : size.x, size.y == -1 ? 1 : size.y), style,
                             name))
        return false;
    SetValidator(validator);

    const size_t count = choices.GetCount();
    // Without a usable majorDim all choices go along the major dimension: 5 choices give one row
    // of 5 by columns, or one column of 5 by rows.
    m_majorDim = majorDim > 0 ? majorDim : static_cast<int>(std::max<size_t>(count, 1));

    // The buttons are native siblings of the box (children of the parent),
    // so that their notifications reach the parent, which hands them here.
    const HFONT font = GetFont().IsOk() ? ztGetHFONT(GetFont()) : nullptr;
    for (size_t i = 0; i < count; ++i)
    {
        // An item's own flags start true whatever the state of the box, so a button created hidden
        // appears when the box is shown.
        Item item = {nullptr, NewControlId(), true, true};
        DWORD buttonStyle = WS_CHILD | BS_AUTORADIOBUTTON | WS_TABSTOP;
        // Only the first button starts a group, which makes the rest part of it for the arrow keys
        // and for the automatic unchecking.
        if (i == 0)
            buttonStyle |= WS_GROUP;
        if (IsShown())
            buttonStyle |= WS_VISIBLE;
        item.hwnd = ::CreateWindowExW(0, L"BUTTON", choices[i].wc_str(), buttonStyle, 0, 0, 1, 1,
                                      MSWGetParent(),
                                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(item.id)),
                                      ztMSWGetLibraryModule(), nullptr);
        if (!item.hwnd)
        {
            // This item is not in m_items yet, so the destructor would not release its identifier.
            UnreserveControlId(item.id);
            return false;
        }
        if (font)
            ::SendMessageW(item.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        m_items.push_back(item);
    }
    // An empty box keeps -1, because SetSelection accepts existing indexes only.
    if (!m_items.empty())
        SetSelection(0);

    // Must come before SetInitialSize, as the best size now has buttons to count.
    InvalidateBestSize();
    SetInitialSize(size);
    return true;
}

// --- the items -----------------------------------------------------------------------

ztString ztRadioBox::GetString(unsigned int n) const
{
    ztCHECK(n < GetCount(), ztString());
    return ztMSWGetWindowText(m_items[n].hwnd);
}

void ztRadioBox::SetString(unsigned int n, const ztString& label)
{
    ztCHECK_RET(n < GetCount());
    ::SetWindowTextW(m_items[n].hwnd, label.wc_str());
    InvalidateBestSize();
}

int ztRadioBox::FindString(const ztString& s, bool caseSensitive) const
{
    for (unsigned int n = 0; n < GetCount(); ++n)
    {
        // With duplicate labels the first one wins.
        if (GetString(n).IsSameAs(s, caseSensitive))
            return static_cast<int>(n);
    }
    return -1;
}

void ztRadioBox::SetSelection(int n)
{
    // -1 is refused too, so a selection can be changed but not cleared here.
    ztCHECK_RET(n >= 0 && static_cast<unsigned int>(n) < GetCount());
    for (size_t i = 0; i < m_items.size(); ++i)
    {
        ::SendMessageW(m_items[i].hwnd, BM_SETCHECK,
                       static_cast<int>(i) == n ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    m_selectedButton = n;
}

ztString ztRadioBox::GetStringSelection() const
{
    return m_selectedButton >= 0 ? GetString(static_cast<unsigned int>(m_selectedButton))
                                 : ztString();
}

bool ztRadioBox::SetStringSelection(const ztString& s)
{
    const int n = FindString(s);
    // An unknown label leaves the selection as it was.
    if (n < 0)
        return false;
    SetSelection(n);
    return true;
}

bool ztRadioBox::Enable(unsigned int n, bool enable)
{
    ztCHECK(n < GetCount(), false);
    if (m_items[n].enabled == enable)
        return false;
    // The item's own flag is kept apart from the box's state. Enabling an item in a disabled box
    // only records it, and the button follows once the box is enabled.
    m_items[n].enabled = enable;
    ::EnableWindow(m_items[n].hwnd, enable && IsEnabled());
    return true;
}

bool ztRadioBox::IsItemEnabled(unsigned int n) const
{
    ztCHECK(n < GetCount(), false);
    return m_items[n].enabled;
}

bool ztRadioBox::Show(unsigned int n, bool show)
{
    ztCHECK(n < GetCount(), false);
    if (m_items[n].shown == show)
        return false;
    // A hidden item keeps its cell in the grid, because PositionButtons counts hidden items as
    // well.
    m_items[n].shown = show;
    ::ShowWindow(m_items[n].hwnd, show && IsShown() ? SW_SHOWNA : SW_HIDE);
    return true;
}

bool ztRadioBox::IsItemShown(unsigned int n) const
{
    ztCHECK(n < GetCount(), false);
    return m_items[n].shown;
}

bool ztRadioBox::Enable(bool enable)
{
    if (!ztStaticBox::Enable(enable))
        return false;
    // Items disabled one by one stay disabled when the box is enabled again.
    for (const Item& item : m_items)
        ::EnableWindow(item.hwnd, enable && item.enabled);
    return true;
}

bool ztRadioBox::Show(bool show)
{
    if (!ztStaticBox::Show(show))
        return false;
    for (const Item& item : m_items)
        ::ShowWindow(item.hwnd, show && item.shown ? SW_SHOWNA : SW_HIDE);
    return true;
}

bool ztRadioBox::SetFont(const ztFont& font)
{
    if (!ztStaticBox::SetFont(font))
        return false;
    // The buttons borrow the handle of the font the box keeps.
    HFONT hfont = m_font.IsOk() ? ztGetHFONT(m_font) : nullptr;
    for (const Item& item : m_items)
        ::SendMessageW(item.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(hfont), TRUE);
    return true;
}

// --- layout ----------------------------------------------------------------------------

unsigned int ztRadioBox::GetColumnCount() const
{
    const unsigned int count = std::max(1u, GetCount());
    const unsigned int major = static_cast<unsigned int>(std::max(1, m_majorDim));
    // The division rounds up: 5 items with a major dimension of 2 make 2 rows and 3 columns by
    // rows, or 2 columns and 3 rows by columns. The result is at least 1, even for an empty box,
    // so PositionButtons can divide by it.
    return HasFlag(ztRA_SPECIFY_ROWS) ? (count + major - 1) / major : std::min(major, count);
}

unsigned int ztRadioBox::GetRowCount() const
{
    const unsigned int count = std::max(1u, GetCount());
    const unsigned int major = static_cast<unsigned int>(std::max(1, m_majorDim));
    return HasFlag(ztRA_SPECIFY_ROWS) ? std::min(major, count) : (count + major - 1) / major;
}

ztSize ztRadioBox::GetMaxButtonSize() const
{
    const ztFont font = GetFont();
    HFONT hfont = font.IsOk() ? ztGetHFONT(font) : nullptr;
    // Room for the round mark and a small gap, taken from the size of a menu check mark.
    const int mark = ::GetSystemMetrics(SM_CXMENUCHECK) + 4;
    ztSize largest(0, 0);
    for (unsigned int n = 0; n < GetCount(); ++n)
    {
        const SIZE text = ztMSWGetMultiLineTextExtent(hfont, GetString(n));
        largest.x = std::max<int>(largest.x, mark + text.cx + GetCharWidth());
        largest.y =
            std::max<int>(largest.y, std::max<int>(text.cy, ::GetSystemMetrics(SM_CYMENUCHECK)));
    }
    largest.y += 4;
    return largest;
}

ztSize ztRadioBox::DoGetBestSize() const
{
    int top = 0, other = 0;
    GetBordersForSizer(&top, &other);
    const ztSize button = GetMaxButtonSize();
    const ztSize boxLabel = ztStaticBox::DoGetBestSize();
    // A long box label can be wider than the grid. Otherwise 3 items in one column, with cells of
    // 80 by 20, top 15, other 5 and a character width of 8, need 98 by 85.
    const int width = std::max<int>(boxLabel.x, static_cast<int>(GetColumnCount()) * button.x +
                                                    2 * other + GetCharWidth());
    const int height = static_cast<int>(GetRowCount()) * button.y + top + 2 * other;
    return ztSize(width, height);
}

int ztRadioBox::ItemIndexFromId(unsigned short id) const
{
    for (size_t i = 0; i < m_items.size(); ++i)
    {
        // The notification carries the low 16 bits of the identifier.
        if (static_cast<unsigned short>(m_items[i].id) == id)
            return static_cast<int>(i);
    }
    return -1;
}

void ztRadioBox::PositionButtons(int x, int y, int, int)
{
    // The buttons are placed in the parent's coordinates, hence the box's own x and y are added.
    // Its width and height play no part: the grid is not stretched or reflowed.
    int top = 0, other = 0;
    GetBordersForSizer(&top, &other);
    const ztSize button = GetMaxButtonSize();
    const unsigned int columns = GetColumnCount();
    const unsigned int rows = GetRowCount();
    for (unsigned int n = 0; n < GetCount(); ++n)
    {
        // Rows fill first when columns are given, columns when rows are.
        const unsigned int column = HasFlag(ztRA_SPECIFY_ROWS) ? n / rows : n % columns;
        // Item 2 of 5 with a major dimension of 2 goes to column 0, row 1 by columns, and to
        // column 1, row 0 by rows.
        const unsigned int row = HasFlag(ztRA_SPECIFY_ROWS) ? n % rows : n / columns;
        ::MoveWindow(m_items[n].hwnd, x + other + GetCharWidth() / 2 + column * button.x,
                     y + top + row * button.y, button.x, button.y, TRUE);
    }
}

void ztRadioBox::DoMoveWindow(int x, int y, int width, int height)
{
    ztStaticBox::DoMoveWindow(x, y, width, height);
    PositionButtons(x, y, width, height);
}

int ztRadioBox::GetItemFromPoint(const ztPoint& pt) const
{
    for (size_t i = 0; i < m_items.size(); ++i)
    {
        RECT rect;
        ::GetWindowRect(m_items[i].hwnd, &rect);
        // GetWindowRect gives screen coordinates, while pt is compared in the parent's client
        // coordinates.
        POINT corner = {rect.left, rect.top};
        ::ScreenToClient(MSWGetParent(), &corner);
        const int w = rect.right - rect.left, h = rect.bottom - rect.top;
        if (pt.x >= corner.x && pt.x < corner.x + w && pt.y >= corner.y && pt.y < corner.y + h)
            return static_cast<int>(i);
    }
    return -1;
}

void ztRadioBox::SetFocus()
{
    if (m_selectedButton >= 0)
        ::SetFocus(m_items[static_cast<size_t>(m_selectedButton)].hwnd);
    else if (!m_items.empty())
        ::SetFocus(m_items[0].hwnd);
}

// --- notifications ---------------------------------------------------------------------

bool ztRadioBox::ContainsHWND(ztHWND hwnd) const
{
    // The window tree cannot answer this, since the buttons are not children of the box.
    for (const Item& item : m_items)
    {
        if (item.hwnd == hwnd)
            return true;
    }
    return false;
}

bool ztRadioBox::MSWCommand(unsigned short param, unsigned short id)
{
    if (param != BN_CLICKED)
        return false;
    const int n = ItemIndexFromId(id);
    if (n < 0)
        return false;
    // An automatic radio button checks itself before it notifies, so the check is already there
    // for a real choice. A click on the selected button is handled but sends no event.
    if (::SendMessageW(m_items[n].hwnd, BM_GETCHECK, 0, 0) != BST_CHECKED || n == m_selectedButton)
        return true;

    // Done before the event, so that a handler asking for the selection gets the new one.
    SetSelection(n);
    ztCommandEvent event(ztEVT_COMMAND_RADIOBOX_SELECTED, GetId());
    event.SetInt(n);
    event.SetString(GetString(static_cast<unsigned int>(n)));
    event.SetEventObject(this);
    ProcessCommand(event);
    return true;
}

/*
 * Drives a native Win32 list box: the strings and the selection live in the control, and the
 * methods read or change them there by message. What is kept on this side is the last known
 * selection, m_oldSelection for a single-selection box and m_oldSelections for the others.
 * LBN_SELCHANGE only says that something changed, so MSWCommand compares the control with that
 * record to find the item to report. Deletions, clearing and selections made by the program update
 * the record too, since Windows sends no LBN_SELCHANGE for those. Changes to the strings drop the
 * cached best size, which DoGetBestSize measures from the strings.
 */
#include "zt/listbox.h"

#include "control_private.h"
#include "itemlist.h"
#include "zt/msw/gdiobject.h"

#include <algorithm>
#include <vector>

ztIMPLEMENT_DYNAMIC_CLASS(ztListBox, ztControlWithItems)

namespace
{
ztMSWItemList Items(HWND hwnd)
{
    return ztMSWItemList(hwnd, ztMSWListBoxMessages);
}
} // namespace

bool ztListBox::Create(ztWindow* parent, int id, const ztPoint& pos, const ztSize& size,
                       const ztArrayString& choices, long style, const ztValidator& validator,
                       const ztString& name)
{
    if (!ztControl::Create(parent, id, pos, size, style, validator, name))
        return false;
    if (!MSWCreateControl(L"LISTBOX", ztString(), pos, size))
        return false;
    // The strings go in before the size is settled, because a best size computed now depends on
    // the widest string and on the number of items.
    Append(choices);
    InvalidateBestSize();
    SetInitialSize(size);
    return true;
}

unsigned long ztListBox::MSWGetStyle(long style, unsigned long* exStyle) const
{
    // The base class's bits are kept and only added to. ztLB_MULTIPLE wins when ztLB_EXTENDED is
    // given as well.
    unsigned long msStyle = ztControlWithItems::MSWGetStyle(style, exStyle);
    msStyle |= LBS_NOTIFY | LBS_HASSTRINGS;
    if (style & ztLB_MULTIPLE)
        msStyle |= LBS_MULTIPLESEL;
    else if (style & ztLB_EXTENDED)
        msStyle |= LBS_EXTENDEDSEL;
    if (style & ztLB_SORT)
        msStyle |= LBS_SORT;
    if (!(style & ztLB_NO_SB))
        msStyle |= WS_VSCROLL;
    if (style & ztLB_ALWAYS_SB)
        msStyle |= LBS_DISABLENOSCROLL;
    // Without ztLB_INT_HEIGHT the box keeps exactly the height it is given.
    if (!(style & ztLB_INT_HEIGHT))
        msStyle |= LBS_NOINTEGRALHEIGHT;
    return msStyle;
}

unsigned int ztListBox::GetCount() const
{
    return Items(m_hWnd).GetCount();
}

ztString ztListBox::GetString(unsigned int n) const
{
    ztCHECK(n < GetCount(), ztString());
    return Items(m_hWnd).GetString(n);
}

void ztListBox::SetString(unsigned int n, const ztString& s)
{
    ztCHECK_RET(n < GetCount());
    // The state is read before the text is replaced, so that a selection lost in the replacement
    // can be restored afterwards.
    const bool selected = IsSelected(static_cast<int>(n));
    Items(m_hWnd).SetString(n, s);
    if (selected)
        SetSelection(static_cast<int>(n), true);
    InvalidateBestSize();
}

int ztListBox::FindString(const ztString& s, bool caseSensitive) const
{
    return Items(m_hWnd).FindString(s, caseSensitive);
}

int ztListBox::DoInsertOneItem(const ztString& item, unsigned int pos)
{
    // The index the control returns decides, not pos, since a sorted box chooses its own place.
    // With m_oldSelection at 3 and the new item at 1, the remembered item is now 4; a negative
    // result means that nothing was inserted and nothing moves.
    const int n = Items(m_hWnd).Insert(item, pos, IsSorted());
    // Items after the new one moved down.
    if (n >= 0 && m_oldSelection >= n)
        ++m_oldSelection;
    InvalidateBestSize();
    return n;
}

void ztListBox::DoDeleteOneItem(unsigned int n)
{
    Items(m_hWnd).Delete(n);
    // Items after n move up by one: a remembered 5 becomes 4 when item 2 goes. If item 5 itself
    // goes, the record becomes -1, so the item that takes over index 5 can still be reported when
    // the user picks it.
    if (m_oldSelection == static_cast<int>(n))
        m_oldSelection = -1;
    else if (m_oldSelection > static_cast<int>(n))
        --m_oldSelection;
    m_oldSelections.Clear();
    GetSelections(m_oldSelections);
    InvalidateBestSize();
}

void ztListBox::DoClear()
{
    Items(m_hWnd).Clear();
    m_oldSelection = -1;
    m_oldSelections.Clear();
    InvalidateBestSize();
}

// --- the selection -------------------------------------------------------------------

void ztListBox::SetSelection(int n)
{
    if (n == ztNOT_FOUND)
        DeselectAll();
    else
        SetSelection(n, true);
}

// Must be called after creation, with an existing index or ztNOT_FOUND. In a multiple-selection
// box the other items keep their state; in a single-selection box selecting n replaces the former
// choice.
void ztListBox::SetSelection(int n, bool select)
{
    ztCHECK_RET(n == ztNOT_FOUND || (n >= 0 && static_cast<unsigned int>(n) < GetCount()));
    if (HasMultipleSelection())
    {
        ::SendMessageW(m_hWnd, LB_SETSEL, select, n);
        // The set is read back from the control, so the next LBN_SELCHANGE is compared with what
        // is really selected.
        m_oldSelections.Clear();
        GetSelections(m_oldSelections);
    }
    else
    {
        const int target = select ? n : -1;
        // Deselecting an item that is not the selected one must leave the actual selection alone,
        // since the target of -1 would clear it.
        if (!select && GetSelection() != n)
            return;
        Items(m_hWnd).SetSelection(target);
        m_oldSelection = target;
    }
}

int ztListBox::GetSelection() const
{
    ztCHECK(!HasMultipleSelection(), ztNOT_FOUND);
    return Items(m_hWnd).GetSelection();
}

bool ztListBox::IsSelected(int n) const
{
    ztCHECK(n >= 0 && static_cast<unsigned int>(n) < GetCount(), false);
    // LB_GETSEL answers LB_ERR, which is negative, on failure; testing for more than zero makes
    // that count as not selected.
    return ::SendMessageW(m_hWnd, LB_GETSEL, n, 0) > 0;
}

void ztListBox::DeselectAll(int itemToLeaveSelected)
{
    if (!HasMultipleSelection())
    {
        if (itemToLeaveSelected == -1 || GetSelection() != itemToLeaveSelected)
        {
            Items(m_hWnd).SetSelection(-1);
            m_oldSelection = -1;
        }
        return;
    }
    const unsigned int count = GetCount();
    // The items are deselected one at a time, because a single message for the whole box could not
    // spare itemToLeaveSelected. With -1 no index matches and all of them are cleared.
    for (unsigned int n = 0; n < count; ++n)
    {
        if (static_cast<int>(n) != itemToLeaveSelected)
            ::SendMessageW(m_hWnd, LB_SETSEL, FALSE, n);
    }
    m_oldSelections.Clear();
    GetSelections(m_oldSelections);
}

// Replaces the contents of the array and returns how many indices it now holds. It works for both
// kinds of box, the single-selection one giving zero or one index.
int ztListBox::GetSelections(ztArrayInt& selections) const
{
    selections.Clear();
    if (!HasMultipleSelection())
    {
        const int n = GetSelection();
        if (n != ztNOT_FOUND)
            selections.Add(n);
        return static_cast<int>(selections.GetCount());
    }
    const LRESULT count = ::SendMessageW(m_hWnd, LB_GETSELCOUNT, 0, 0);
    if (count <= 0)
        return 0;
    std::vector<int> items(static_cast<size_t>(count));
    const LRESULT got = ::SendMessageW(m_hWnd, LB_GETSELITEMS, static_cast<WPARAM>(count),
                                       reinterpret_cast<LPARAM>(items.data()));
    // Bounded by both counts: an LB_ERR result is negative, so the loop does not run at all.
    for (LRESULT i = 0; i < got && i < count; ++i)
        selections.Add(items[static_cast<size_t>(i)]);
    return static_cast<int>(selections.GetCount());
}

// --- scrolling and hit-testing ---------------------------------------------------------

void ztListBox::SetFirstItem(int n)
{
    ztCHECK_RET(n >= 0 && static_cast<unsigned int>(n) < GetCount());
    ::SendMessageW(m_hWnd, LB_SETTOPINDEX, n, 0);
}

int ztListBox::GetTopItem() const
{
    return static_cast<int>(::SendMessageW(m_hWnd, LB_GETTOPINDEX, 0, 0));
}

void ztListBox::EnsureVisible(int n)
{
    ztCHECK_RET(n >= 0 && static_cast<unsigned int>(n) < GetCount());
    const int top = GetTopItem();
    if (n < top)
    {
        SetFirstItem(n);
        return;
    }
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    const LRESULT itemHeight = ::SendMessageW(m_hWnd, LB_GETITEMHEIGHT, 0, 0);
    // Counts whole lines only, and at least one. With a client height of 100 and items 16 high, 6
    // are visible; with item 0 on top, asking for item 8 makes 8 - 6 + 1 = 3 the top item, which
    // puts 8 on the last full line.
    const int visible =
        itemHeight > 0
            ? std::max<int>(1, (client.bottom - client.top) / static_cast<int>(itemHeight))
            : 1;
    if (n >= top + visible)
        SetFirstItem(n - visible + 1);
}

int ztListBox::HitTest(const ztPoint& point) const
{
    const LRESULT result =
        ::SendMessageW(m_hWnd, LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x, point.y));
    // The high word says that the point is outside every item.
    if (HIWORD(result) != 0)
        return ztNOT_FOUND;
    const int n = LOWORD(result);
    // The index is checked against the count as well, so an empty box never yields item 0.
    return static_cast<unsigned int>(n) < GetCount() ? n : ztNOT_FOUND;
}

// --- notifications -------------------------------------------------------------------

bool ztListBox::SendEvent(ztEventType type, int item, bool selected)
{
    ztCommandEvent event(type, GetId());
    InitCommandEventWithItems(event, item);
    event.SetExtraLong(selected);
    return ProcessCommand(event);
}

bool ztListBox::MSWCommand(unsigned short param, unsigned short)
{
    if (param == LBN_SELCHANGE)
    {
        if (HasMultipleSelection())
        {
            // The item whose state changed: the first newly selected one,
            // else the first one no longer selected.
            ztArrayInt selections;
            // If {1, 2, 3} was selected and one click leaves only {5}, item 5 is reported as
            // selected and the loss of the others is not reported separately. If {1, 2} becomes
            // {1}, the first loop finds nothing and the second reports item 2 as deselected.
            GetSelections(selections);
            int changed = ztNOT_FOUND;
            bool selected = false;
            for (size_t i = 0; i < selections.GetCount() && changed == ztNOT_FOUND; ++i)
            {
                if (m_oldSelections.Index(selections[i]) == ztNOT_FOUND)
                {
                    changed = selections[i];
                    selected = true;
                }
            }
            for (size_t i = 0; i < m_oldSelections.GetCount() && changed == ztNOT_FOUND; ++i)
            {
                if (selections.Index(m_oldSelections[i]) == ztNOT_FOUND)
                    changed = m_oldSelections[i];
            }
            // Stored before the event is sent: a handler that calls SetSelection updates the
            // record itself, and storing later would overwrite it with the older set.
            m_oldSelections = selections;
            if (changed == ztNOT_FOUND)
                return false;
            SendEvent(ztEVT_COMMAND_LISTBOX_SELECTED, changed, selected);
            return true;
        }

        const int n = static_cast<int>(::SendMessageW(m_hWnd, LB_GETCARETINDEX, 0, 0));
        // Picking the item that is already recorded sends no second event.
        if (n < 0 || n == m_oldSelection || !IsSelected(n))
            return false;
        m_oldSelection = n;
        SendEvent(ztEVT_COMMAND_LISTBOX_SELECTED, n, true);
        return true;
    }

    if (param == LBN_DBLCLK)
    {
        // The item under the mouse when the double click happened.
        const DWORD pos = ::GetMessagePos();
        // The words are sign-extended, because screen coordinates are negative on a monitor left
        // of or above the primary one: 0xFF38 means -200, not 65336.
        POINT pt = {static_cast<short>(LOWORD(pos)), static_cast<short>(HIWORD(pos))};
        ::ScreenToClient(m_hWnd, &pt);
        const int n = HitTest(ztPoint(pt.x, pt.y));
        if (n == ztNOT_FOUND)
            return false;
        SendEvent(ztEVT_COMMAND_LISTBOX_DOUBLECLICKED, n, true);
        return true;
    }
    return false;
}

// The width is that of the widest string plus room for three characters and a vertical scroll bar,
// with 100 standing in when no text has any width. For the height, 25 items of 16 pixels count as
// ten lines, 160 plus the edges, and an empty box still gets three lines.
ztSize ztListBox::DoGetBestSize() const
{
    const ztFont font = GetFont();
    HFONT hfont = font.IsOk() ? ztGetHFONT(font) : nullptr;
    int widest = 0;
    const unsigned int count = GetCount();
    for (unsigned int n = 0; n < count; ++n)
        widest = std::max<int>(widest, ztMSWGetMultiLineTextExtent(hfont, GetString(n)).cx);
    if (widest == 0)
        widest = 100;
    widest += 3 * GetCharWidth() + ::GetSystemMetrics(SM_CXVSCROLL);

    // Up to ten lines, at least three.
    const LRESULT itemHeight = m_hWnd ? ::SendMessageW(m_hWnd, LB_GETITEMHEIGHT, 0, 0) : 0;
    const int lineHeight = itemHeight > 0 ? static_cast<int>(itemHeight) : GetCharHeight();
    const int lines = std::max(3, std::min(10, static_cast<int>(count)));
    return ztSize(widest, lines * lineHeight + 2 * ::GetSystemMetrics(SM_CYEDGE));
}

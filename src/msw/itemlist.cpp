/*
 * Runs the strings of a native list box or combo box by sending it messages, whose numbers come
 * from the table the list was built with. No copy of the items is kept, so each call asks the
 * control anew and indexes shift after an insertion or deletion. Failures reported by the control
 * become -1, 0 or an empty string in the methods that return a value. Replacing and case-sensitive
 * searching have no message of their own and are composed from the simpler operations.
 */
#include "itemlist.h"

#include <algorithm>
#include <string>

// The values are matched to the fields of ztMSWItemMessages by position, so both tables must keep
// the order of the struct.
const ztMSWItemMessages ztMSWListBoxMessages = {
    LB_ADDSTRING,  LB_INSERTSTRING,    LB_DELETESTRING, LB_RESETCONTENT, LB_GETCOUNT, LB_GETTEXT,
    LB_GETTEXTLEN, LB_FINDSTRINGEXACT, LB_GETCURSEL,    LB_SETCURSEL,    LB_ERR};

const ztMSWItemMessages ztMSWComboBoxMessages = {
    CB_ADDSTRING, CB_INSERTSTRING, CB_DELETESTRING, CB_RESETCONTENT,
    CB_GETCOUNT,  CB_GETLBTEXT,    CB_GETLBTEXTLEN, CB_FINDSTRINGEXACT,
    CB_GETCURSEL, CB_SETCURSEL,    CB_ERR};

unsigned int ztMSWItemList::GetCount() const
{
    const LRESULT count = ::SendMessageW(m_hwnd, m_msg.getCount, 0, 0);
    return count < 0 ? 0 : static_cast<unsigned int>(count);
}

ztString ztMSWItemList::GetString(unsigned int n) const
{
    const LRESULT len = ::SendMessageW(m_hwnd, m_msg.getTextLen, n, 0);
    if (len == m_msg.error || len <= 0)
        return ztString();
    // The reported length leaves out the terminating null, which the control also writes, hence
    // one more character.
    std::wstring buffer(static_cast<size_t>(len) + 1, L'\0');
    const LRESULT got =
        ::SendMessageW(m_hwnd, m_msg.getText, n, reinterpret_cast<LPARAM>(&buffer[0]));
    if (got == m_msg.error || got < 0)
        return ztString();
    return ztString(buffer.c_str(), std::min<size_t>(static_cast<size_t>(got), buffer.size()));
}

// Only the add message sorts, so a sorted control gets it whatever the position. In an unsorted
// control it appends, which also covers a position past the end. Every negative answer, including
// the one for lack of memory, becomes -1.
int ztMSWItemList::Insert(const ztString& item, unsigned int pos, bool sorted)
{
    const bool append = sorted || pos >= GetCount();
    const LRESULT n =
        append ? ::SendMessageW(m_hwnd, m_msg.addString, 0, reinterpret_cast<LPARAM>(item.wc_str()))
               : ::SendMessageW(m_hwnd, m_msg.insertString, pos,
                                reinterpret_cast<LPARAM>(item.wc_str()));
    return n < 0 ? -1 : static_cast<int>(n);
}

void ztMSWItemList::SetString(unsigned int n, const ztString& text)
{
    // There is no native replacement: delete and insert at the same place
    // (inserting by position does not sort), keeping the selection.
    const bool wasSelected = GetSelection() == static_cast<int>(n);
    ::SendMessageW(m_hwnd, m_msg.deleteString, n, 0);
    ::SendMessageW(m_hwnd, m_msg.insertString, n, reinterpret_cast<LPARAM>(text.wc_str()));
    // Deleting the selected item also loses the selection, which is why it was read beforehand.
    if (wasSelected)
        SetSelection(static_cast<int>(n));
}

void ztMSWItemList::Delete(unsigned int n)
{
    ::SendMessageW(m_hwnd, m_msg.deleteString, n, 0);
}

void ztMSWItemList::Clear()
{
    ::SendMessageW(m_hwnd, m_msg.resetContent, 0, 0);
}

int ztMSWItemList::FindString(const ztString& s, bool caseSensitive) const
{
    // The search starts after the given index and wraps round: -1 starts at
    // the first item.
    const LRESULT first = ::SendMessageW(m_hwnd, m_msg.findStringExact, static_cast<WPARAM>(-1),
                                         reinterpret_cast<LPARAM>(s.wc_str()));
    if (first == m_msg.error || first < 0)
        return -1;
    if (!caseSensitive)
        return static_cast<int>(first);

    // Items before the first native match differ by more than case, so the check can start there.
    // With "abc" at 2 and "ABC" at 5, a search for "ABC" gets 2 from the control, and the loop
    // goes on to 5.
    const unsigned int count = GetCount();
    for (unsigned int n = static_cast<unsigned int>(first); n < count; ++n)
    {
        if (GetString(n) == s)
            return static_cast<int>(n);
    }
    return -1;
}

int ztMSWItemList::GetSelection() const
{
    const LRESULT n = ::SendMessageW(m_hwnd, m_msg.getCurSel, 0, 0);
    return n == m_msg.error || n < 0 ? -1 : static_cast<int>(n);
}

// An index of -1 clears the selection.
void ztMSWItemList::SetSelection(int n)
{
    ::SendMessageW(m_hwnd, m_msg.setCurSel, static_cast<WPARAM>(n), 0);
}

#include "zt/choice.h"

#include "control_private.h"
#include "itemlist.h"
#include "zt/msw/gdiobject.h"

#include <algorithm>

ztIMPLEMENT_DYNAMIC_CLASS(ztChoice, ztControlWithItems)

namespace
{
// The dropped-down list shows this many items before it scrolls.
const int droppedItems = 10;

ztMSWItemList Items(HWND hwnd)
{
    return ztMSWItemList(hwnd, ztMSWComboBoxMessages);
}
} // namespace

bool ztChoice::Create(ztWindow* parent, int id, const ztPoint& pos, const ztSize& size,
                      const ztArrayString& choices, long style, const ztValidator& validator,
                      const ztString& name)
{
    if (!ztControl::Create(parent, id, pos, size, style, validator, name))
        return false;
    m_lastAcceptedSelection = NoSelectionMarker;
    if (!MSWCreateControl(L"COMBOBOX", ztString(), pos, size))
        return false;
    Append(choices);
    // The best size depends on the items.
    InvalidateBestSize();
    // MSWCreateControl already sized the box while it was empty. This second call lets a size left
    // at its default grow to the items just added.
    SetInitialSize(size);
    return true;
}

unsigned long ztChoice::MSWGetStyle(long style, unsigned long* exStyle) const
{
    // The native combo box draws its own frame.
    const long noBorder = (style & ~ztBORDER_MASK) | ztBORDER_NONE;
    unsigned long msStyle = ztControlWithItems::MSWGetStyle(noBorder, exStyle);
    msStyle |= CBS_DROPDOWNLIST | WS_VSCROLL | WS_CLIPSIBLINGS;
    if (style & ztCB_SORT)
        msStyle |= CBS_SORT;
    return msStyle;
}

unsigned int ztChoice::GetCount() const
{
    return Items(m_hWnd).GetCount();
}

ztString ztChoice::GetString(unsigned int n) const
{
    ztCHECK(n < GetCount(), ztString());
    return Items(m_hWnd).GetString(n);
}

void ztChoice::SetString(unsigned int n, const ztString& s)
{
    ztCHECK_RET(n < GetCount());
    Items(m_hWnd).SetString(n, s);
    InvalidateBestSize();
}

int ztChoice::FindString(const ztString& s, bool caseSensitive) const
{
    return Items(m_hWnd).FindString(s, caseSensitive);
}

void ztChoice::SetSelection(int n)
{
    ztCHECK_RET(n == ztNOT_FOUND || (n >= 0 && static_cast<unsigned int>(n) < GetCount()));
    Items(m_hWnd).SetSelection(n);
}

int ztChoice::GetSelection() const
{
    // While the list is down, the selection is the one it was dropped with.
    if (m_lastAcceptedSelection != NoSelectionMarker)
        return m_lastAcceptedSelection;
    return GetCurrentSelection();
}

// Reads the native box directly, so with the list open this follows the highlighted item while
// GetSelection still gives the old one.
int ztChoice::GetCurrentSelection() const
{
    return Items(m_hWnd).GetSelection();
}

int ztChoice::DoInsertOneItem(const ztString& item, unsigned int pos)
{
    const int n = Items(m_hWnd).Insert(item, pos, IsSorted());
    InvalidateBestSize();
    return n;
}

void ztChoice::DoDeleteOneItem(unsigned int n)
{
    Items(m_hWnd).Delete(n);
    InvalidateBestSize();
}

void ztChoice::DoClear()
{
    Items(m_hWnd).Clear();
    // A remembered index would outlive its item, and GetSelection would go on returning it.
    m_lastAcceptedSelection = NoSelectionMarker;
    InvalidateBestSize();
}

bool ztChoice::MSWCommand(unsigned short param, unsigned short)
{
    switch (param)
    {
    case CBN_DROPDOWN:
        m_lastAcceptedSelection = GetCurrentSelection();
        if (m_lastAcceptedSelection == -1)
            m_lastAcceptedSelection = NoSelectionMarker;
        return false;

    case CBN_CLOSEUP:
        // Still remembered: the list was closed without accepting (Escape
        // or a click outside), so the old selection comes back.
        if (m_lastAcceptedSelection != NoSelectionMarker)
        {
            SetSelection(m_lastAcceptedSelection);
            m_lastAcceptedSelection = NoSelectionMarker;
        }
        return false;

    case CBN_SELENDOK:
    {
        // Forget the old selection before the event: GetSelection in a handler then reads the new
        // item, and a later close-up has nothing to restore.
        m_lastAcceptedSelection = NoSelectionMarker;
        ztCommandEvent event(ztEVT_COMMAND_CHOICE_SELECTED, GetId());
        InitCommandEventWithItems(event, GetCurrentSelection());
        ProcessCommand(event);
        return true;
    }

    default:
        return false;
    }
}

ztSize ztChoice::DoGetBestSize() const
{
    // The widest item, plus room for the drop-down arrow.
    const ztFont font = GetFont();
    HFONT hfont = font.IsOk() ? ztGetHFONT(font) : nullptr;
    int widest = 0;
    const unsigned int count = GetCount();
    for (unsigned int n = 0; n < count; ++n)
        widest = std::max<int>(widest, ztMSWGetMultiLineTextExtent(hfont, GetString(n)).cx);
    // An empty list, or one with only empty strings, still gets room for ten characters.
    if (widest == 0)
        widest = 10 * GetCharWidth();

    // Index -1 asks for the height of the closed part, not of a list item; an error comes back
    // negative and falls to the character height.
    int height =
        m_hWnd
            ? static_cast<int>(::SendMessageW(m_hWnd, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0))
            : 0;
    if (height <= 0)
        height = GetCharHeight();
    return ztSize(widest + ::GetSystemMetrics(SM_CXVSCROLL) + 3 * GetCharWidth(),
                  height + 2 * ::GetSystemMetrics(SM_CYEDGE) + 2);
}

void ztChoice::DoMoveWindow(int x, int y, int width, int height)
{
    // The native height of a combo box includes its dropped-down list; the
    // closed part keeps the height the control computes itself.
    if (m_hWnd && (::GetWindowLongPtrW(m_hWnd, GWL_STYLE) & 3) == CBS_SIMPLE)
    {
        // The low two style bits are a number, with simple 1, drop-down 2 and drop-down list 3, so
        // they are compared whole. A simple box keeps its list in view and takes the height as
        // given.
        ztControlWithItems::DoMoveWindow(x, y, width, height);
        return;
    }
    int itemHeight = m_hWnd ? static_cast<int>(::SendMessageW(m_hWnd, CB_GETITEMHEIGHT, 0, 0)) : 0;
    if (itemHeight <= 0)
        itemHeight = GetCharHeight();
    // With a closed height of 24 and items of 16, the native height is 24 + 10 * 16 + 2 = 186.
    ztControlWithItems::DoMoveWindow(x, y, width, height + droppedItems * itemHeight + 2);
}

// The string list inside a native list box or combo box: the two speak the
// same protocol under different message numbers, so one table per kind
// drives the shared code.
#ifndef ZT_MSW_ITEMLIST_H
#define ZT_MSW_ITEMLIST_H

#include "zt/string.h"

#include <windows.h>
#include "zt/msw/winundef.h"

struct ztMSWItemMessages
{
    UINT addString;
    UINT insertString;
    UINT deleteString;
    UINT resetContent;
    UINT getCount;
    UINT getText;
    UINT getTextLen;
    UINT findStringExact;
    UINT getCurSel;
    UINT setCurSel;
    LRESULT error;
};

extern const ztMSWItemMessages ztMSWListBoxMessages;
extern const ztMSWItemMessages ztMSWComboBoxMessages;

class ztMSWItemList
{
public:
    ztMSWItemList(HWND hwnd, const ztMSWItemMessages& messages) : m_hwnd(hwnd), m_msg(messages) {}

    unsigned int GetCount() const;
    ztString GetString(unsigned int n) const;
    // The index the item got (sorted controls choose it), or -1.
    int Insert(const ztString& item, unsigned int pos, bool sorted);
    // Replaces the text of item n in place (also in sorted controls).
    void SetString(unsigned int n, const ztString& text);
    void Delete(unsigned int n);
    void Clear();
    // The native search ignores case: a case-sensitive search checks the
    // candidates it finds.
    int FindString(const ztString& s, bool caseSensitive) const;
    int GetSelection() const;
    void SetSelection(int n);

private:
    HWND m_hwnd;
    const ztMSWItemMessages& m_msg;
};

#endif // ZT_MSW_ITEMLIST_H

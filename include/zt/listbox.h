// List boxes: a scrolling list of strings with single or multiple selection.
#ifndef ZT_LISTBOX_H
#define ZT_LISTBOX_H

#include "zt/array.h"
#include "zt/ctrlsub.h"

enum
{
    ztLB_SORT = 0x0010,
    ztLB_SINGLE = 0x0020,
    ztLB_MULTIPLE = 0x0040,
    ztLB_EXTENDED = 0x0080,
    ztLB_OWNERDRAW = 0x0100,
    ztLB_NEEDED_SB = 0x0000,
    ztLB_ALWAYS_SB = 0x0200,
    ztLB_NO_SB = 0x0400,
    ztLB_INT_HEIGHT = 0x0800,
    ztLB_HSCROLL = ztHSCROLL
};

extern ZTDLLIMPEXP const wchar_t ztListBoxNameStr[];

class ZTDLLIMPEXP ztListBox : public ztControlWithItems
{
    ztDECLARE_DYNAMIC_CLASS_NO_COPY(ztListBox);

public:
    ztListBox() {}
    ztListBox(ztWindow* parent, int id, const ztPoint& pos = ztDefaultPosition,
              const ztSize& size = ztDefaultSize, const ztArrayString& choices = ztArrayString(),
              long style = 0, const ztValidator& validator = ztDefaultValidator,
              const ztString& name = ztListBoxNameStr)
    {
        Create(parent, id, pos, size, choices, style, validator, name);
    }

    bool Create(ztWindow* parent, int id, const ztPoint& pos = ztDefaultPosition,
                const ztSize& size = ztDefaultSize, const ztArrayString& choices = ztArrayString(),
                long style = 0, const ztValidator& validator = ztDefaultValidator,
                const ztString& name = ztListBoxNameStr);

    unsigned int GetCount() const override;
    ztString GetString(unsigned int n) const override;
    void SetString(unsigned int n, const ztString& s) override;
    int FindString(const ztString& s, bool caseSensitive = false) const override;
    bool IsSorted() const override { return HasFlag(ztLB_SORT); }

    // --- the selection -----------------------------------------------------
    bool HasMultipleSelection() const { return HasFlag(ztLB_MULTIPLE | ztLB_EXTENDED); }
    void SetSelection(int n) override;
    void SetSelection(int n, bool select);
    int GetSelection() const override;
    bool IsSelected(int n) const;
    void Deselect(int n) { SetSelection(n, false); }
    void DeselectAll(int itemToLeaveSelected = -1);
    // The selected items in order; returns their count.
    int GetSelections(ztArrayInt& selections) const;

    // --- scrolling and hit-testing -------------------------------------------
    void SetFirstItem(int n);
    int GetTopItem() const;
    void EnsureVisible(int n);
    // The item at a point in client coordinates, or ztNOT_FOUND.
    int HitTest(const ztPoint& point) const;
    int HitTest(int x, int y) const { return HitTest(ztPoint(x, y)); }

    unsigned long MSWGetStyle(long style, unsigned long* exStyle) const override;
    bool MSWCommand(unsigned short param, unsigned short id) override;

protected:
    int DoInsertOneItem(const ztString& item, unsigned int pos) override;
    void DoDeleteOneItem(unsigned int n) override;
    void DoClear() override;
    ztSize DoGetBestSize() const override;
    ztBorder GetDefaultBorder() const override { return ztBORDER_SUNKEN; }

private:
    // Sends the selection or double-click event for item n.
    bool SendEvent(ztEventType type, int item, bool selected);

    // The selection of a multiple-selection box at its last change.
    ztArrayInt m_oldSelections;
    // The single selection at its last change (-1: none).
    int m_oldSelection = -1;
};

#endif // ZT_LISTBOX_H

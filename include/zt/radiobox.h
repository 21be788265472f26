// Radio boxes: a labelled box of radio buttons, one of which is selected.
#ifndef ZT_RADIOBOX_H
#define ZT_RADIOBOX_H

#include "zt/arraystring.h"
#include "zt/statbox.h"

#include <vector>

enum
{
    // The major dimension counts columns (items fill rows first)...
    ztRA_SPECIFY_COLS = ztHORIZONTAL,
    // ...or rows (items fill columns first).
    ztRA_SPECIFY_ROWS = ztVERTICAL
};

extern ZTDLLIMPEXP const wchar_t ztRadioBoxNameStr[];

class ZTDLLIMPEXP ztRadioBox : public ztStaticBox
{
    ztDECLARE_DYNAMIC_CLASS_NO_COPY(ztRadioBox);

public:
    ztRadioBox();
    ztRadioBox(ztWindow* parent, int id, const ztString& label, const ztPoint& pos,
               const ztSize& size, const ztArrayString& choices, int majorDim = 0,
               long style = ztRA_SPECIFY_COLS, const ztValidator& validator = ztDefaultValidator,
               const ztString& name = ztRadioBoxNameStr);
    ~ztRadioBox() override;

    bool Create(ztWindow* parent, int id, const ztString& label, const ztPoint& pos,
                const ztSize& size, const ztArrayString& choices, int majorDim = 0,
                long style = ztRA_SPECIFY_COLS, const ztValidator& validator = ztDefaultValidator,
                const ztString& name = ztRadioBoxNameStr);

    unsigned int GetCount() const { return static_cast<unsigned int>(m_items.size()); }
    ztString GetString(unsigned int n) const;
    void SetString(unsigned int n, const ztString& label);
    int FindString(const ztString& s, bool caseSensitive = false) const;
    void SetSelection(int n);
    int GetSelection() const { return m_selectedButton; }
    ztString GetStringSelection() const;
    bool SetStringSelection(const ztString& s);

    bool Enable(unsigned int n, bool enable = true);
    bool IsItemEnabled(unsigned int n) const;
    bool Show(unsigned int n, bool show = true);
    bool IsItemShown(unsigned int n) const;
    bool Enable(bool enable = true) override;
    bool Show(bool show = true) override;
    // The item buttons take the box's font.
    bool SetFont(const ztFont& font) override;

    unsigned int GetColumnCount() const;
    unsigned int GetRowCount() const;
    // The item at a point in the parent's client coordinates, or -1.
    int GetItemFromPoint(const ztPoint& pt) const;

    bool AcceptsFocus() const override { return true; }
    // The focus goes to the selected button.
    void SetFocus() override;
    bool ContainsHWND(ztHWND hwnd) const override;
    bool MSWCommand(unsigned short param, unsigned short id) override;

protected:
    ztSize DoGetBestSize() const override;
    void DoMoveWindow(int x, int y, int width, int height) override;

private:
    // One native radio button.
    struct Item
    {
        ztHWND hwnd;
        int id;
        bool shown;
        bool enabled;
    };

    // The size of the largest item button.
    ztSize GetMaxButtonSize() const;
    void PositionButtons(int x, int y, int width, int height);
    int ItemIndexFromId(unsigned short id) const;

    std::vector<Item> m_items;
    int m_majorDim;
    int m_selectedButton;
};

#endif // ZT_RADIOBOX_H

// Combo boxes: an edit field with a list of strings to pick from.
#ifndef ZT_COMBOBOX_H
#define ZT_COMBOBOX_H

#include "zt/choice.h"

extern ZTDLLIMPEXP const wchar_t ztComboBoxNameStr[];

class ZTDLLIMPEXP ztComboBox : public ztChoice
{
    ztDECLARE_DYNAMIC_CLASS_NO_COPY(ztComboBox);

public:
    ztComboBox() : m_suppressTextEvents(0), m_editHwnd(nullptr), m_editOldProc(nullptr) {}
    ~ztComboBox() override;
    ztComboBox(ztWindow* parent, int id, const ztString& value = ztString(),
               const ztPoint& pos = ztDefaultPosition, const ztSize& size = ztDefaultSize,
               const ztArrayString& choices = ztArrayString(), long style = 0,
               const ztValidator& validator = ztDefaultValidator,
               const ztString& name = ztComboBoxNameStr)
        : m_suppressTextEvents(0), m_editHwnd(nullptr), m_editOldProc(nullptr)
    {
        Create(parent, id, value, pos, size, choices, style, validator, name);
    }

    bool Create(ztWindow* parent, int id, const ztString& value = ztString(),
                const ztPoint& pos = ztDefaultPosition, const ztSize& size = ztDefaultSize,
                const ztArrayString& choices = ztArrayString(), long style = 0,
                const ztValidator& validator = ztDefaultValidator,
                const ztString& name = ztComboBoxNameStr);

    // --- the text of the edit part ------------------------------------------
    ztString GetValue() const;
    void SetValue(const ztString& value);
    // Like SetValue, without the text event.
    void ChangeValue(const ztString& value);
    bool IsEditable() const { return !HasFlag(ztCB_READONLY); }
    void SetInsertionPoint(long pos);
    long GetInsertionPoint() const;
    void SetTextSelection(long from, long to);
    void GetTextSelection(long* from, long* to) const;

    // The selection of the list; a read-only box also shows its string.
    void SetSelection(int n) override { ztChoice::SetSelection(n); }
    int GetSelection() const override;
    ztString GetStringSelection() const override;

    // --- the list -------------------------------------------------------------
    void Popup();
    void Dismiss();

    unsigned long MSWGetStyle(long style, unsigned long* exStyle) const override;
    bool MSWCommand(unsigned short param, unsigned short id) override;
    bool ContainsHWND(ztHWND hwnd) const override;

    // The Enter key in the edit part (with ztTE_PROCESS_ENTER): true when
    // a handler took it.
    bool MSWProcessEditEnter();

protected:
    ztSize DoGetBestSize() const override;

private:
    void SendTextUpdated(const ztString& value);

    int m_suppressTextEvents;
    // The native edit part, subclassed for the Enter key (null without
    // one).
    ztHWND m_editHwnd;
    void* m_editOldProc;

    friend struct ztComboEditHook;
};

#endif // ZT_COMBOBOX_H

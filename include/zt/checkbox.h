// Check boxes with two or three states.
#ifndef ZT_CHECKBOX_H
#define ZT_CHECKBOX_H

#include "zt/control.h"

// Declares a check box that keeps its state in m_state, as one of three values, next to the native
// control. The getters answer from that field without asking the control, so code that changes the
// visible state has to keep the field in step. SetValue() goes through Set3StateValue(), which
// leaves one path for changes made by the program. Whether the third state exists, and whether a
// click may reach it, are separate style bits.
enum
{
    ztCHK_2STATE = 0x4000,
    ztCHK_3STATE = 0x1000,
    // With ztCHK_3STATE: a click may also set the undetermined state.
    ztCHK_ALLOW_3RD_STATE_FOR_USER = 0x2000,
    // The label on the left of the box.
    ztCHK_ALIGN_RIGHT = 0x0200
};

enum ztCheckBoxState
{
    ztCHK_UNCHECKED,
    ztCHK_CHECKED,
    ztCHK_UNDETERMINED
};

extern ZTDLLIMPEXP const wchar_t ztCheckBoxNameStr[];

class ZTDLLIMPEXP ztCheckBox : public ztControl
{
    ztDECLARE_DYNAMIC_CLASS_NO_COPY(ztCheckBox);

public:
    ztCheckBox() : m_state(ztCHK_UNCHECKED) {}
    // The state is set before the body runs, so Create() and anything it calls find a defined
    // m_state.
    ztCheckBox(ztWindow* parent, int id, const ztString& label,
               const ztPoint& pos = ztDefaultPosition, const ztSize& size = ztDefaultSize,
               long style = 0, const ztValidator& validator = ztDefaultValidator,
               const ztString& name = ztCheckBoxNameStr)
        : m_state(ztCHK_UNCHECKED)
    {
        Create(parent, id, label, pos, size, style, validator, name);
    }

    bool Create(ztWindow* parent, int id, const ztString& label,
                const ztPoint& pos = ztDefaultPosition, const ztSize& size = ztDefaultSize,
                long style = 0, const ztValidator& validator = ztDefaultValidator,
                const ztString& name = ztCheckBoxNameStr);

    void SetValue(bool value) { Set3StateValue(value ? ztCHK_CHECKED : ztCHK_UNCHECKED); }
    // Undetermined counts as true here and in IsChecked(); callers that must tell it from checked
    // need Get3StateValue().
    bool GetValue() const { return m_state != ztCHK_UNCHECKED; }
    bool IsChecked() const { return GetValue(); }
    // The undetermined state needs a three-state box; otherwise it is
    // ignored.
    void Set3StateValue(ztCheckBoxState state);
    ztCheckBoxState Get3StateValue() const { return m_state; }
    bool Is3State() const { return HasFlag(ztCHK_3STATE); }
    bool Is3rdStateAllowedForUser() const { return HasFlag(ztCHK_ALLOW_3RD_STATE_FOR_USER); }

    // A check box with a text colour of its own is drawn by the library:
    // themed native check boxes ignore the text colour.
    bool SetForegroundColour(const ztColour& colour) override;

    unsigned long MSWGetStyle(long style, unsigned long* exStyle) const override;
    bool MSWCommand(unsigned short param, unsigned short id) override;
    // Paints an owner-drawn check box (item is the native DRAWITEMSTRUCT).
    bool MSWOnDrawItem(int id, void* item) override;

protected:
    ztSize DoGetBestSize() const override;

private:
    void MSWUpdateOwnerDrawn();

    ztCheckBoxState m_state;
};

#endif // ZT_CHECKBOX_H

// Toggle buttons: push buttons that stay down until pressed again.
#ifndef ZT_TGLBTN_H
#define ZT_TGLBTN_H

#include "zt/control.h"

// Declares a button with two states over a native control. Construction, directly or through
// Create, sets it up, and m_state holds the up or down state on the C++ side.
extern ZTDLLIMPEXP const wchar_t ztCheckBoxNameStr[];

class ZTDLLIMPEXP ztToggleButton : public ztControl
{
    ztDECLARE_DYNAMIC_CLASS_NO_COPY(ztToggleButton);

public:
    ztToggleButton() : m_state(false) {}
    // The result of Create is dropped here; a caller that must know about failure uses the default
    // constructor and calls Create itself.
    ztToggleButton(ztWindow* parent, int id, const ztString& label,
                   const ztPoint& pos = ztDefaultPosition, const ztSize& size = ztDefaultSize,
                   long style = 0, const ztValidator& validator = ztDefaultValidator,
                   const ztString& name = ztCheckBoxNameStr)
        : m_state(false)
    {
        Create(parent, id, label, pos, size, style, validator, name);
    }

    bool Create(ztWindow* parent, int id, const ztString& label,
                const ztPoint& pos = ztDefaultPosition, const ztSize& size = ztDefaultSize,
                long style = 0, const ztValidator& validator = ztDefaultValidator,
                const ztString& name = ztCheckBoxNameStr);

    void SetValue(bool value);
    // Answers from m_state without asking the native control, so code that changes one must keep
    // the other in step.
    bool GetValue() const { return m_state; }

    unsigned long MSWGetStyle(long style, unsigned long* exStyle) const override;
    bool MSWCommand(unsigned short param, unsigned short id) override;

protected:
    ztSize DoGetBestSize() const override;

private:
    bool m_state;
};

#endif // ZT_TGLBTN_H

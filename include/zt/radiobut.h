// Radio buttons: one of a group of buttons that exclude each other.
#ifndef ZT_RADIOBUT_H
#define ZT_RADIOBUT_H

#include "zt/control.h"

enum
{
    // Starts a new group of radio buttons.
    ztRB_GROUP = 0x0004,
    // A button outside every group.
    ztRB_SINGLE = 0x0008
};

extern ZTDLLIMPEXP const wchar_t ztRadioButtonNameStr[];

class ZTDLLIMPEXP ztRadioButton : public ztControl
{
    ztDECLARE_DYNAMIC_CLASS_NO_COPY(ztRadioButton);

public:
    ztRadioButton() : m_isChecked(false) {}
    ztRadioButton(ztWindow* parent, int id, const ztString& label,
                  const ztPoint& pos = ztDefaultPosition, const ztSize& size = ztDefaultSize,
                  long style = 0, const ztValidator& validator = ztDefaultValidator,
                  const ztString& name = ztRadioButtonNameStr)
        : m_isChecked(false)
    {
        Create(parent, id, label, pos, size, style, validator, name);
    }

    bool Create(ztWindow* parent, int id, const ztString& label,
                const ztPoint& pos = ztDefaultPosition, const ztSize& size = ztDefaultSize,
                long style = 0, const ztValidator& validator = ztDefaultValidator,
                const ztString& name = ztRadioButtonNameStr);

    // Setting a button on sets the others of its group off.
    void SetValue(bool value);
    bool GetValue() const { return m_isChecked; }

    // Arrow keys carry the selection of a group along with the focus.
    void SetFocusFromKbd() override;

    unsigned long MSWGetStyle(long style, unsigned long* exStyle) const override;
    bool MSWCommand(unsigned short param, unsigned short id) override;

protected:
    ztSize DoGetBestSize() const override;

private:
    void SetNativeCheck(bool value);
    // Sets the button on as the user's choice and tells the parent.
    void SelectByUser();

    bool m_isChecked;
};

#endif // ZT_RADIOBUT_H

// Controls: the base of every native control (label with mnemonics, command
// events) and the platform's ztControl.
#ifndef ZT_CONTROL_H
#define ZT_CONTROL_H

#include "zt/string.h"
#include "zt/validate.h"
#include "zt/window.h"

extern ZTDLLIMPEXP const wchar_t ztControlNameStr[];

// Text alignment bits a control may carry in its style (the values of the
// horizontal and vertical alignment flags of the layout engine).
enum
{
    ztCONTROL_ALIGN_CENTRE_HORIZONTAL = 0x0100,
    ztCONTROL_ALIGN_RIGHT = 0x0200,
    ztCONTROL_ALIGN_CENTRE_VERTICAL = 0x0800,
    ztCONTROL_ALIGN_BOTTOM = 0x0400,
    ztCONTROL_ALIGN_MASK = 0x0f00
};

class ZTDLLIMPEXP ztControlBase : public ztWindow
{
    ztDECLARE_ABSTRACT_CLASS_NO_COPY(ztControlBase);

public:
    ztControlBase() {}

    // The label is kept as given, mnemonics ('&') included.
    void SetLabel(const ztString& label) override;
    ztString GetLabel() const override { return m_labelOrig; }
    // The label as shown: mnemonic markers removed, "&&" made "&".
    ztString GetLabelText() const { return GetLabelText(GetLabel()); }
    // Sets a label shown literally (every '&' is escaped).
    void SetLabelText(const ztString& text) { SetLabel(EscapeMnemonics(text)); }

    static ztString GetLabelText(const ztString& label) { return RemoveMnemonics(label); }
    static ztString RemoveMnemonics(const ztString& str);
    static ztString EscapeMnemonics(const ztString& str);

    int GetAlignment() const { return m_windowStyle & ztCONTROL_ALIGN_MASK; }

    // Sends a command event through the control's own handlers.
    void Command(ztCommandEvent& event);

    bool ShouldInheritColours() const override { return false; }

protected:
    // The label passed at creation or to SetLabel, before mnemonics are
    // processed.
    ztString m_labelOrig;
};

#include "zt/msw/control.h"

#endif // ZT_CONTROL_H

// Push buttons.
#ifndef ZT_BUTTON_H
#define ZT_BUTTON_H

#include "zt/control.h"

// Button styles: label alignment, exact fit and no text.
enum
{
    ztBU_EXACTFIT = 0x0001,
    ztBU_NOTEXT = 0x0002,
    ztBU_LEFT = 0x0040,
    ztBU_TOP = 0x0080,
    ztBU_RIGHT = 0x0100,
    ztBU_BOTTOM = 0x0200,
    ztBU_ALIGN_MASK = ztBU_LEFT | ztBU_TOP | ztBU_RIGHT | ztBU_BOTTOM
};

extern ZTDLLIMPEXP const wchar_t ztButtonNameStr[];

class ZTDLLIMPEXP ztButtonBase : public ztControl
{
    ztDECLARE_ABSTRACT_CLASS_NO_COPY(ztButtonBase);

public:
    ztButtonBase() {}

    // The standard push-button size (50 by 14 dialog units of the default
    // GUI font), computed once.
    static ztSize GetDefaultSize();

    // Makes this the default item of its top-level parent (which must be a
    // top-level window) and gives it the default look; returns the previous
    // default item.
    virtual ztWindow* SetDefault() { return nullptr; }
};

class ZTDLLIMPEXP ztButton : public ztButtonBase
{
    ztDECLARE_DYNAMIC_CLASS_NO_COPY(ztButton);

public:
    ztButton() {}
    ztButton(ztWindow* parent, int id, const ztString& label = ztString(),
             const ztPoint& pos = ztDefaultPosition, const ztSize& size = ztDefaultSize,
             long style = 0, const ztValidator& validator = ztDefaultValidator,
             const ztString& name = ztButtonNameStr)
    {
        Create(parent, id, label, pos, size, style, validator, name);
    }

    // An empty label with a stock identifier becomes the stock label.
    bool Create(ztWindow* parent, int id, const ztString& label = ztString(),
                const ztPoint& pos = ztDefaultPosition, const ztSize& size = ztDefaultSize,
                long style = 0, const ztValidator& validator = ztDefaultValidator,
                const ztString& name = ztButtonNameStr);

    void SetLabel(const ztString& label) override;
    ztWindow* SetDefault() override;

    // A button with colours of its own is drawn by the library, since the
    // native one paints with the system's colours.
    bool SetBackgroundColour(const ztColour& colour) override;
    bool SetForegroundColour(const ztColour& colour) override;

    unsigned long MSWGetStyle(long style, unsigned long* exStyle) const override;
    bool MSWCommand(unsigned short param, unsigned short id) override;
    ztLRESULT MSWWindowProc(ztUINT message, ztWPARAM wParam, ztLPARAM lParam) override;
    // Paints an owner-drawn button (item is the native DRAWITEMSTRUCT).
    bool MSWOnDrawItem(int id, void* item) override;

protected:
    ztSize DoGetBestSize() const override;

private:
    void OnCharHook(ztKeyEvent& event);
    // Switches between the native look and the owner-drawn one as the
    // button's colours require.
    void MSWUpdateOwnerDrawn();

    ztDECLARE_EVENT_TABLE();
};

#endif // ZT_BUTTON_H

// The Win32 control: creation of the native control window, the colours it
// is drawn with and the generic common-control notifications.
#ifndef ZT_MSW_CONTROL_H
#define ZT_MSW_CONTROL_H

#include "zt/control.h"

class ZTDLLIMPEXP ztControl : public ztControlBase
{
    ztDECLARE_ABSTRACT_CLASS_NO_COPY(ztControl);

public:
    ztControl() {}
    ~ztControl() override;

    // The library window object; the native window is made by the derived
    // class with MSWCreateControl.
    bool Create(ztWindow* parent, int id, const ztPoint& pos = ztDefaultPosition,
                const ztSize& size = ztDefaultSize, long style = 0,
                const ztValidator& validator = ztDefaultValidator,
                const ztString& name = ztControlNameStr);

    // Hands a command event to the control's own handler chain.
    bool ProcessCommand(ztCommandEvent& event);

    // Going back to the default font (an invalid font) keeps a default font
    // alive for the native control, as creation does.
    bool SetFont(const ztFont& font) override;

    unsigned long MSWGetStyle(long style, unsigned long* exStyle) const override;
    bool MSWOnNotify(int idCtrl, ztLPARAM lParam, ztLRESULT* result) override;

    // The brush (HBRUSH) answering the parent's WM_CTLCOLOR* for hwnd.
    void* MSWControlColor(void* hdc, ztHWND hwnd);

    ztVisualAttributes GetDefaultAttributes() const override
    {
        return GetClassDefaultAttributes(GetWindowVariant());
    }
    static ztVisualAttributes
    GetClassDefaultAttributes(ztWindowVariant variant = ztWINDOW_VARIANT_NORMAL);

    // The size of a native up-down arrow pair.
    ztSize GetBestSpinnerSize(bool vertical) const;

    // An extended style of this value is computed from the window style.
    static const unsigned long ComputeExStyle = static_cast<unsigned long>(-1);

protected:
    bool MSWCreateControl(const wchar_t* windowClass, unsigned long style, const ztPoint& pos,
                          const ztSize& size, const ztString& label = ztString(),
                          unsigned long exStyle = ComputeExStyle);
    bool MSWCreateControl(const wchar_t* windowClass, const ztString& label, const ztPoint& pos,
                          const ztSize& size);

    // The brush for hwnd; backgroundOverride is used when valid.
    virtual void* DoMSWControlColor(void* hdc, const ztColour& backgroundOverride, ztHWND hwnd);
    // The background of a control that draws its own: the brush it has or
    // inherits (MSWGetBgBrush), else its parent's colour, as the native
    // control would show it.
    void* MSWGetSelfDrawnBgBrush(void* hdc);

    ztSize DoGetBestSize() const override;

    // Whether this class takes the class's default font when no font was
    // set: list-like controls take it only when it is not the system's
    // default GUI font already.
    virtual bool MSWWantsDefaultFontOnlyWhenDifferent() const { return false; }
};

#endif // ZT_MSW_CONTROL_H

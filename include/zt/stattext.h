// Static texts: a label that the user cannot change.
#ifndef ZT_STATTEXT_H
#define ZT_STATTEXT_H

#include "zt/control.h"

enum
{
    // The control keeps its size when the label changes.
    ztST_NO_AUTORESIZE = 0x0001,
    // Alignment of the text (the layout engine's horizontal alignment
    // values); left is the default.
    ztST_ALIGN_LEFT = 0x0000,
    ztST_ALIGN_CENTRE = ztCONTROL_ALIGN_CENTRE_HORIZONTAL,
    ztST_ALIGN_RIGHT = ztCONTROL_ALIGN_RIGHT
};

extern ZTDLLIMPEXP const wchar_t ztStaticTextNameStr[];

class ZTDLLIMPEXP ztStaticText : public ztControl
{
    ztDECLARE_DYNAMIC_CLASS_NO_COPY(ztStaticText);

public:
    ztStaticText() {}
    ztStaticText(ztWindow* parent, int id, const ztString& label,
                 const ztPoint& pos = ztDefaultPosition, const ztSize& size = ztDefaultSize,
                 long style = 0, const ztString& name = ztStaticTextNameStr)
    {
        Create(parent, id, label, pos, size, style, name);
    }

    bool Create(ztWindow* parent, int id, const ztString& label,
                const ztPoint& pos = ztDefaultPosition, const ztSize& size = ztDefaultSize,
                long style = 0, const ztString& name = ztStaticTextNameStr);

    // Resizes the control to its new best size unless ztST_NO_AUTORESIZE.
    void SetLabel(const ztString& label) override;
    bool AcceptsFocus() const override { return false; }

    unsigned long MSWGetStyle(long style, unsigned long* exStyle) const override;

protected:
    ztSize DoGetBestSize() const override;
};

#endif // ZT_STATTEXT_H

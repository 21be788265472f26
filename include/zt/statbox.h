// Static boxes: a labelled frame drawn round a group of controls.
#ifndef ZT_STATBOX_H
#define ZT_STATBOX_H

#include "zt/control.h"

extern ZTDLLIMPEXP const wchar_t ztStaticBoxNameStr[];

class ZTDLLIMPEXP ztStaticBox : public ztControl
{
    ztDECLARE_DYNAMIC_CLASS_NO_COPY(ztStaticBox);

public:
    ztStaticBox() {}
    ztStaticBox(ztWindow* parent, int id, const ztString& label,
                const ztPoint& pos = ztDefaultPosition, const ztSize& size = ztDefaultSize,
                long style = 0, const ztString& name = ztStaticBoxNameStr)
    {
        Create(parent, id, label, pos, size, style, name);
    }

    bool Create(ztWindow* parent, int id, const ztString& label,
                const ztPoint& pos = ztDefaultPosition, const ztSize& size = ztDefaultSize,
                long style = 0, const ztString& name = ztStaticBoxNameStr);

    // The room the frame takes: the label's height at the top and a border
    // on the other sides.
    virtual void GetBordersForSizer(int* borderTop, int* borderOther) const;
    bool AcceptsFocus() const override { return false; }

    unsigned long MSWGetStyle(long style, unsigned long* exStyle) const override;

protected:
    ztSize DoGetBestSize() const override;
    // Fills the inside of the frame, around the controls it holds.
    bool DoEraseBackground(void* hdc) override;
};

#endif // ZT_STATBOX_H

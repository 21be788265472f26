// Static lines: a horizontal or vertical separator.
#ifndef ZT_STATLINE_H
#define ZT_STATLINE_H

#include "zt/control.h"

// Declares a separator control whose orientation is held in its window style: construction passes
// the style to Create, and IsVertical later reads it back.
enum
{
    ztLI_HORIZONTAL = ztHORIZONTAL,
    ztLI_VERTICAL = ztVERTICAL
};

extern ZTDLLIMPEXP const wchar_t ztStaticLineNameStr[];

class ZTDLLIMPEXP ztStaticLine : public ztControl
{
    ztDECLARE_DYNAMIC_CLASS_NO_COPY(ztStaticLine);

public:
    // Makes no call to Create, so the caller must do that before using the line as a window.
    ztStaticLine() {}
    ztStaticLine(ztWindow* parent, int id = ztID_ANY, const ztPoint& pos = ztDefaultPosition,
                 const ztSize& size = ztDefaultSize, long style = ztLI_HORIZONTAL,
                 const ztString& name = ztStaticLineNameStr)
    {
        // The bool result is dropped here; callers who must detect failure use the default
        // constructor and then Create.
        Create(parent, id, pos, size, style, name);
    }

    bool Create(ztWindow* parent, int id = ztID_ANY, const ztPoint& pos = ztDefaultPosition,
                const ztSize& size = ztDefaultSize, long style = ztLI_HORIZONTAL,
                const ztString& name = ztStaticLineNameStr);

    // Tests the vertical flag alone, so a style with neither flag counts as horizontal.
    bool IsVertical() const { return HasFlag(ztLI_VERTICAL); }
    // The thickness of every line.
    static int GetDefaultSize() { return 2; }
    bool AcceptsFocus() const override { return false; }

    unsigned long MSWGetStyle(long style, unsigned long* exStyle) const override;

protected:
    ztSize DoGetBestSize() const override;
};

#endif // ZT_STATLINE_H

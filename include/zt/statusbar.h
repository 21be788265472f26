// The status bar: a row of text fields at the bottom of a frame, each
// with a stack of texts (PushStatusText/PopStatusText), on the native
// status-bar control.
#ifndef ZT_STATUSBAR_H
#define ZT_STATUSBAR_H

#include "zt/control.h"

#include <vector>

enum
{
    ztSTB_SIZEGRIP = 0x0010,
    ztSTB_SHOW_TIPS = 0x0020,
    ztSTB_DEFAULT_STYLE = ztSTB_SIZEGRIP | ztSTB_SHOW_TIPS | ztFULL_REPAINT_ON_RESIZE
};

extern ZTDLLIMPEXP const wchar_t ztStatusBarNameStr[];

class ZTDLLIMPEXP ztStatusBar : public ztControl
{
    ztDECLARE_DYNAMIC_CLASS_NO_COPY(ztStatusBar);

public:
    ztStatusBar() {}
    ztStatusBar(ztWindow* parent, int id = ztID_ANY, long style = ztSTB_DEFAULT_STYLE,
                const ztString& name = ztStatusBarNameStr)
    {
        Create(parent, id, style, name);
    }

    bool Create(ztWindow* parent, int id = ztID_ANY, long style = ztSTB_DEFAULT_STYLE,
                const ztString& name = ztStatusBarNameStr);

    // Widths: positive in pixels, negative shares of what is left (-1 and
    // -2: one and two shares). Null widths make the fields equal.
    void SetFieldsCount(int number = 1, const int* widths = nullptr);
    int GetFieldsCount() const { return static_cast<int>(m_fields.size()); }
    void SetStatusWidths(int n, const int* widths);
    int GetStatusWidth(int field) const;

    void SetStatusText(const ztString& text, int field = 0);
    ztString GetStatusText(int field = 0) const;
    void PushStatusText(const ztString& text, int field = 0);
    void PopStatusText(int field = 0);

    // The field's rectangle in the bar's client coordinates.
    bool GetFieldRect(int field, ztRect& rect) const;
    void SetMinHeight(int height) { m_minHeight = height; }

    bool AcceptsFocus() const override { return false; }
    unsigned long MSWGetStyle(long style, unsigned long* exStyle) const override;

protected:
    ztSize DoGetBestSize() const override;
    void DoMoveWindow(int x, int y, int width, int height) override;

private:
    // The native parts from the widths and the bar's width.
    void UpdateFieldWidths();
    void UpdateFieldText(int field);

    struct Field
    {
        int width;
        std::vector<ztString> texts; // the stack: the last one is shown
    };
    std::vector<Field> m_fields;
    int m_minHeight = -1;
};

#endif // ZT_STATUSBAR_H

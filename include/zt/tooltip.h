// Tooltips: the small text a window shows while the pointer rests on it.
#ifndef ZT_TOOLTIP_H
#define ZT_TOOLTIP_H

#include "zt/object.h"
#include "zt/string.h"

class ztWindow;

class ZTDLLIMPEXP ztToolTip : public ztObject
{
    ztDECLARE_ABSTRACT_CLASS(ztToolTip);

public:
    explicit ztToolTip(const ztString& tip) : m_text(tip), m_window(nullptr) {}
    ~ztToolTip() override;

    ztToolTip(const ztToolTip&) = delete;
    ztToolTip& operator=(const ztToolTip&) = delete;

    void SetTip(const ztString& tip);
    const ztString& GetTip() const { return m_text; }

    // The window the tooltip belongs to (set when it is installed).
    void SetWindow(ztWindow* win);
    ztWindow* GetWindow() const { return m_window; }

private:
    ztString m_text;
    ztWindow* m_window;
};

#endif // ZT_TOOLTIP_H

// Tooltips: the small text a window shows while the pointer rests on it.
#ifndef ZT_TOOLTIP_H
#define ZT_TOOLTIP_H

#include "zt/object.h"
#include "zt/string.h"

class ztWindow;
struct tagMSG;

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

    // The message loop shows the tooltip control the pointer's moves (a
    // queued WM_MOUSEMOVE) so that it knows when to pop up.
    static void RelayEvent(tagMSG* msg);
    // The process's tooltip control (HWND), created on first use.
    static void* MSWGetToolTipCtrl();

private:
    ztString m_text;
    ztWindow* m_window;
};

#endif // ZT_TOOLTIP_H

// The Win32 top-level window.
#ifndef ZT_MSW_TOPLEVEL_H
#define ZT_MSW_TOPLEVEL_H

#include "zt/toplevel.h"

class ZTDLLIMPEXP ztTopLevelWindowMSW : public ztTopLevelWindowBase
{
    ztDECLARE_ABSTRACT_CLASS_NO_COPY(ztTopLevelWindowMSW);

public:
    // How the window shows itself the next time it is shown; remembered
    // while it is hidden. Transitions are made in one place (SetShowState
    // and the native size messages).
    enum class ShowState
    {
        Normal,
        Maximized,
        Iconized
    };

    ztTopLevelWindowMSW();
    ~ztTopLevelWindowMSW() override;

    bool Create(ztWindow* parent, int id, const ztString& title,
                const ztPoint& pos = ztDefaultPosition, const ztSize& size = ztDefaultSize,
                long style = ztDEFAULT_FRAME_STYLE, const ztString& name = ztFrameNameStr);

    void SetLabel(const ztString& label) override;
    bool Show(bool show = true) override;
    bool ShowWithoutActivating() override;
    void Raise() override;
    void Maximize(bool maximize = true) override;
    void Iconize(bool iconize = true) override;
    void Restore() override;
    bool IsMaximized() const override;
    bool IsIconized() const override;
    bool ShowFullScreen(bool show, long style = ztFULLSCREEN_ALL) override;
    bool IsFullScreen() const override { return m_fsIsShowing; }
    void SetIcons(const ztIconBundle& icons) override;
    void RequestUserAttention(int flags = ztUSER_ATTENTION_INFO) override;
    bool EnableCloseButton(bool enable = true) override;
    bool CanSetTransparent() override;
    bool SetTransparent(unsigned char alpha) override;

    // The window's system menu (HMENU), taken from the system on first use.
    void* MSWGetSystemMenu() const;
    ztHWND MSWGetParent() const override;
    unsigned long MSWGetStyle(long flags, unsigned long* exStyle) const override;
    void MSWGetCreateWindowCoords(const ztPoint& pos, const ztSize& size, int& x, int& y, int& w,
                                  int& h) const override;
    ztLRESULT MSWWindowProc(ztUINT message, ztWPARAM wParam, ztLPARAM lParam) override;

    // The remembered focus, for the next activation.
    ztWindow* GetLastFocus() const { return m_winLastFocused; }

protected:
    void DoGetSize(int* width, int* height) const override;
    void DoGetPosition(int* x, int* y) const override;

    // The two native creations.
    bool MSWCreateDialogFromTemplate(const ztString& title, const ztPoint& pos, const ztSize& size);
    bool MSWCreateFrameWindow(const ztString& title, const ztPoint& pos, const ztSize& size);
    // ShowWindow with the command, clearing the pending size.
    void DoShowWindow(int nShowCmd);
    void SetShowState(ShowState state) { m_showState = state; }
    // Full screen: the frame hides and shows its bars around these.
    virtual void DoHideBarsForFullScreen(long&) {}
    virtual void DoShowBarsAfterFullScreen(long) {}

    // Focus memory around (de)activation.
    void SaveFocus();
    void RestoreFocus();

    // In the order of the reference layout.
    ShowState m_showState;
    bool m_fsIsShowing;
    long m_fsStyle;
    long m_fsOldWindowStyle;
    bool m_fsIsMaximized;
    ztRect m_fsOldSize;
    ztWeakRef<ztWindow> m_winLastFocused;
    mutable void* m_menuSystem;
};

class ZTDLLIMPEXP ztTopLevelWindow : public ztTopLevelWindowMSW
{
    ztDECLARE_DYNAMIC_CLASS_NO_COPY(ztTopLevelWindow);

public:
    ztTopLevelWindow() {}
    ztTopLevelWindow(ztWindow* parent, int id, const ztString& title,
                     const ztPoint& pos = ztDefaultPosition, const ztSize& size = ztDefaultSize,
                     long style = ztDEFAULT_FRAME_STYLE, const ztString& name = ztFrameNameStr)
    {
        Create(parent, id, title, pos, size, style, name);
    }
};

#endif // ZT_MSW_TOPLEVEL_H

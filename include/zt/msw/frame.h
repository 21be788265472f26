// The Win32 frame: the native menu bar, menu messages and the bars'
// positions at size changes.
#ifndef ZT_MSW_FRAME_H
#define ZT_MSW_FRAME_H

#include "zt/frame.h"

class ZTDLLIMPEXP ztFrame : public ztFrameBase
{
    ztDECLARE_DYNAMIC_CLASS_NO_COPY(ztFrame);

public:
    ztFrame() {}
    ztFrame(ztWindow* parent, int id, const ztString& title, const ztPoint& pos = ztDefaultPosition,
            const ztSize& size = ztDefaultSize, long style = ztDEFAULT_FRAME_STYLE,
            const ztString& name = ztFrameNameStr)
    {
        Create(parent, id, title, pos, size, style, name);
    }
    ~ztFrame() override;

    bool Create(ztWindow* parent, int id, const ztString& title,
                const ztPoint& pos = ztDefaultPosition, const ztSize& size = ztDefaultSize,
                long style = ztDEFAULT_FRAME_STYLE, const ztString& name = ztFrameNameStr);

    ztLRESULT MSWWindowProc(ztUINT message, ztWPARAM wParam, ztLPARAM lParam) override;
    // False when the frame is in that state already.
    bool ShowFullScreen(bool show, long style = ztFULLSCREEN_ALL) override;

protected:
    void AttachMenuBar(ztMenuBar* menuBar) override;
    void DetachMenuBar() override;
    void DoHideBarsForFullScreen(long& style) override;
    void DoShowBarsAfterFullScreen(long style) override;

private:
    // The bars' places after a size change, and child frames following
    // the iconized state.
    void HandleFrameSize(ztWPARAM type);
    bool m_wasIconized = false;
};

#endif // ZT_MSW_FRAME_H

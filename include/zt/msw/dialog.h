// The Win32 dialog: a native dialog window and its modal loop.
#ifndef ZT_MSW_DIALOG_H
#define ZT_MSW_DIALOG_H

#include "zt/dialog.h"

class ztEventLoopBase;

class ZTDLLIMPEXP ztDialog : public ztDialogBase
{
    ztDECLARE_DYNAMIC_CLASS_NO_COPY(ztDialog);

public:
    ztDialog() : m_modalLoop(nullptr), m_sizeGripper(nullptr) {}
    ztDialog(ztWindow* parent, int id, const ztString& title,
             const ztPoint& pos = ztDefaultPosition, const ztSize& size = ztDefaultSize,
             long style = ztDEFAULT_DIALOG_STYLE, const ztString& name = ztDialogNameStr)
        : ztDialog()
    {
        Create(parent, id, title, pos, size, style, name);
    }
    ~ztDialog() override;

    bool Create(ztWindow* parent, int id, const ztString& title,
                const ztPoint& pos = ztDefaultPosition, const ztSize& size = ztDefaultSize,
                long style = ztDEFAULT_DIALOG_STYLE, const ztString& name = ztDialogNameStr);

    bool Show(bool show = true) override;
    int ShowModal() override;
    void EndModal(int retCode) override;
    bool IsModal() const override { return m_modalLoop != nullptr; }

private:
    // The loop of ShowModal while it runs.
    ztEventLoopBase* m_modalLoop;
    // Reserved for the resize gripper of resizable dialogs.
    void* m_sizeGripper;
};

#endif // ZT_MSW_DIALOG_H

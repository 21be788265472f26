// The Win32 dialog: creation from the memory template and the modal loop.
#include "zt/dialog.h"

#include "zt/evtloop.h"

#include "msw/window_private.h"
#include "private/windowdisabler.h"

ztIMPLEMENT_DYNAMIC_CLASS(ztDialog, ztDialogBase);

ztDialog::~ztDialog()
{
    // A dialog deleted while its loop runs must not leave the loop waiting
    // for an EndModal that can no longer come.
    if (m_modalLoop)
        m_modalLoop->Exit(ztID_CANCEL);
}

bool ztDialog::Create(ztWindow* parent, int id, const ztString& title, const ztPoint& pos,
                      const ztSize& size, long style, const ztString& name)
{
    SetExtraStyle(GetExtraStyle() | ztTOPLEVEL_EX_DIALOG);
    // Every dialog navigates among its controls from the keyboard.
    style |= ztTAB_TRAVERSAL;
    if (!ztTopLevelWindow::Create(parent, id, title, pos, size, style, name))
        return false;
    SetExtraStyle(GetExtraStyle() | ztWS_EX_BLOCK_EVENTS);
    return true;
}

bool ztDialog::Show(bool show)
{
    if (show == IsShown())
        return false;

    if (show)
    {
        if (CanDoLayoutAdaptation())
            DoLayoutAdaptation();
        InitDialog();
    }
    else if (m_modalLoop)
    {
        m_modalLoop->Exit();
    }

    ztTopLevelWindow::Show(show);

    if (show && m_hWnd)
    {
        // The layout of a dialog that did not change size since creation
        // would not run otherwise.
        RECT rc;
        ::GetClientRect(m_hWnd, &rc);
        ::SendMessageW(m_hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(rc.right, rc.bottom));
    }
    return true;
}

int ztDialog::ShowModal()
{
    ztCHECK(!IsModal(), GetReturnCode());
    Show(true);
    if (IsShown())
    {
        // EndModal from a handler that ran while showing (InitDialog...)
        // hides the dialog before any loop runs: then there is none.
        ztWeakRef<ztDialog> self(this);
        ztWindowDisabler disabler(this);
        ztEventLoop loop;
        ztEventLoopBase* previous = m_modalLoop;
        m_modalLoop = &loop;
        loop.Run();
        if (!self)
            return ztID_CANCEL; // deleted by a handler while modal
        m_modalLoop = previous;
    }
    return GetReturnCode();
}

void ztDialog::EndModal(int retCode)
{
    SetReturnCode(retCode);
    Hide();
}

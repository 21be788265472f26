// The window's side of the caret: ownership.
#include "zt/caret.h"

#include "zt/window.h"

void ztWindowBase::SetCaret(ztCaret* caret)
{
    if (caret == m_caret)
        return;
    delete m_caret;
    m_caret = caret;
    ztASSERT_MSG(!m_caret || m_caret->GetWindow() == this,
                 "a caret belongs to the window it was created for");
}

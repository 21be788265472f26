// Status messages of the GUI target.
#include "private/logui.h"

#include "zt/frame.h"

bool ztLogSetStatusText(ztWindow* win, const ztString& text)
{
    ztFrame* frame = dynamic_cast<ztFrame*>(win);
    if (!frame || !frame->GetStatusBar())
        return false;
    frame->SetStatusText(text, 0);
    return true;
}

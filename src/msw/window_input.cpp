// Keyboard, mouse, focus and capture messages as events: the window's
// members that the window procedure calls, answered by the input layer.
#include "zt/window.h"

#include "msw/input_private.h"
#include "msw/window_private.h"

int ztMSWKeyCodeFromVK(WPARAM vk, LPARAM lParam, wchar_t* unicode)
{
    return ztMSWKeyboard::VKToZT(static_cast<int>(vk), lParam, unicode);
}

// --- mouse -----------------------------------------------------------------------

void ztWindow::InitMouseEvent(ztMouseEvent& event, int x, int y, ztWPARAM flags)
{
    ztMSWInput::InitMouseEvent(this, event, x, y, flags);
}

bool ztWindow::HandleMouseMove(int x, int y, ztWPARAM flags)
{
    return ztMSWInput::OnMouseMove(this, x, y, flags);
}

bool ztWindow::HandleMouseLeave()
{
    return ztMSWInput::OnMouseLeave(this);
}

bool ztWindow::HandleMouseEvent(ztUINT message, int x, int y, ztWPARAM flags)
{
    return ztMSWInput::OnMouseButton(this, message, x, y, flags);
}

bool ztWindow::HandleMouseWheel(int axis, ztWPARAM wParam, ztLPARAM lParam)
{
    return ztMSWInput::OnMouseWheel(this, axis, wParam, lParam);
}

bool ztWindow::HandleCaptureChanged(ztHWND gainer)
{
    return ztMSWInput::OnCaptureChanged(this, gainer);
}

bool ztWindow::HandleContextMenu(ztHWND source, int x, int y)
{
    // A native sub-window that is no library window (the edit part of a
    // combined control...) falls back to this window, never to nobody.
    ztWindow* target = this;
    if (source && source != m_hWnd)
    {
        if (ztWindow* child = FindItemByHWND(source))
            target = child;
    }
    ztContextMenuEvent event(ztEVT_CONTEXT_MENU, target->GetId(), x, y);
    event.SetEventObject(target);
    return target->HandleWindowEvent(event);
}

// --- keyboard --------------------------------------------------------------------

ztKeyEvent ztWindow::CreateKeyEvent(ztEventType type, ztWPARAM wParam, ztLPARAM lParam) const
{
    ztWindow* self = const_cast<ztWindow*>(this);
    if (type == ztEVT_CHAR || type == ztEVT_AFTER_CHAR)
        return ztMSWCreateCharEvent(self, type, wParam, lParam);
    ztKeyEvent event(type);
    ztMSWInput::InitKeyEvent(self, event, wParam, lParam);
    if (type == ztEVT_KEY_DOWN || type == ztEVT_KEY_UP)
        event.m_keyCode = ztMSWKeyboard::VKToZT(static_cast<int>(wParam), lParam, &event.m_uniChar);
    return event;
}

bool ztWindow::HandleKeyDown(ztWPARAM wParam, ztLPARAM lParam)
{
    return ztMSWInput::OnKeyDown(this, WM_KEYDOWN, wParam, lParam);
}

bool ztWindow::HandleKeyUp(ztWPARAM wParam, ztLPARAM lParam)
{
    return ztMSWInput::OnKeyUp(this, wParam, lParam);
}

bool ztWindow::HandleChar(ztWPARAM wParam, ztLPARAM lParam)
{
    return ztMSWInput::OnChar(this, wParam, lParam);
}

// --- focus -----------------------------------------------------------------------

bool ztWindow::HandleSetFocus(ztHWND previous)
{
    return ztMSWInput::OnSetFocus(this, previous);
}

bool ztWindow::HandleKillFocus(ztHWND next)
{
    return ztMSWInput::OnKillFocus(this, next);
}

bool ztWindow::HandleShow(bool show)
{
    ztShowEvent event(GetId(), show);
    event.SetEventObject(this);
    return HandleWindowEvent(event);
}

bool ztWindow::HandleDestroy()
{
    // Drop targets come with drag and drop; nothing to revoke until then.
    return false;
}

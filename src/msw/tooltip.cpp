// Tooltips on the system's tooltip control: one control for the process,
// one tool per window. The message loop relays the pointer's moves to it,
// and the control asks the window for the text when the tip shows (the
// window's notification handling answers).
#include "zt/tooltip.h"

#include "zt/window.h"

#include "msw/mswmodule.h"

#include <windows.h>
#include "zt/msw/winundef.h"
#include <commctrl.h>

// A ztToolTip ties its text to at most one window. SetWindow takes the tool off the previous
// window before adding it to the new one, SetTip updates the text in place, and the destructor
// detaches through SetWindow. A window without a native handle gets no tool, so SetWindow has to
// be called again once the handle exists.
ztIMPLEMENT_ABSTRACT_CLASS(ztToolTip, ztObject);

namespace
{
HWND gs_toolTipControl = nullptr;

HWND ToolTipControl()
{
    if (!gs_toolTipControl || !::IsWindow(gs_toolTipControl))
    {
        gs_toolTipControl = ::CreateWindowExW(
            WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
            ztMSWGetLibraryModule(), nullptr);
    }
    return gs_toolTipControl;
}

// The tool of a window: the whole window, its text asked for on demand so
// that it is never a copy that could go stale.
TTTOOLINFOW ToolOf(HWND hwnd)
{
    TTTOOLINFOW info = {};
    info.cbSize = sizeof(info);
    info.uFlags = TTF_IDISHWND;
    info.hwnd = hwnd;
    info.uId = reinterpret_cast<UINT_PTR>(hwnd);
    info.lpszText = LPSTR_TEXTCALLBACKW;
    return info;
}

void SendTool(UINT message, HWND hwnd)
{
    TTTOOLINFOW info = ToolOf(hwnd);
    ::SendMessageW(ToolTipControl(), message, 0, reinterpret_cast<LPARAM>(&info));
}
} // namespace

ztToolTip::~ztToolTip()
{
    SetWindow(nullptr);
}

void ztToolTip::SetTip(const ztString& tip)
{
    m_text = tip;
    // A tip on screen shows the new text at once.
    if (m_window && m_window->GetHWND())
        SendTool(TTM_UPDATETIPTEXTW, m_window->GetHWND());
}

void ztToolTip::SetWindow(ztWindow* win)
{
    if (m_window && m_window->GetHWND())
        SendTool(TTM_DELTOOLW, m_window->GetHWND());
    m_window = win;
    if (m_window && m_window->GetHWND())
        SendTool(TTM_ADDTOOLW, m_window->GetHWND());
}

void ztToolTip::RelayEvent(tagMSG* msg)
{
    // Before the first tooltip there is nobody to tell.
    if (gs_toolTipControl && msg)
        ::SendMessageW(gs_toolTipControl, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(msg));
}

void* ztToolTip::MSWGetToolTipCtrl()
{
    return ToolTipControl();
}

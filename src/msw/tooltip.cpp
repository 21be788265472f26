// Tooltips on the system's tooltip control: one control for the process,
// one tool per window. The message loop relays the pointer's moves to it,
// and the control asks the window for the text when the tip shows.
#include "zt/tooltip.h"

#include "zt/window.h"

#include "msw/mswmodule.h"
#include "msw/tooltip_private.h"

#include <windows.h>
#include "zt/msw/winundef.h"
#include <commctrl.h>

ztIMPLEMENT_ABSTRACT_CLASS(ztToolTip, ztObject);

namespace
{
// Wide enough for any line a tip has: with a maximum width the control
// breaks lines at the new-line characters instead of showing them.
constexpr LPARAM kMultiLineTipWidth = 32000;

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

bool ztMSWHandleToolTipNotify(ztWindow* win, ztLPARAM lParam, ztLRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    ztToolTip* tip = win->GetToolTip();
    if (!tip || !header || header->hwndFrom != gs_toolTipControl ||
        header->code != TTN_GETDISPINFOW)
        return false;

    const ztString& text = tip->GetTip();
    if (text.find(L'\n') != ztString::npos)
        ::SendMessageW(gs_toolTipControl, TTM_SETMAXTIPWIDTH, 0, kMultiLineTipWidth);
    // The control copies the text before the window's next message.
    auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
    info->lpszText = const_cast<wchar_t*>(text.wc_str());
    info->hinst = nullptr;
    *result = 0;
    return true;
}

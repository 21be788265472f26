// Tooltips on the system's tooltip control: one control for the process,
// one tool per window, subclassing the window to see the pointer.
#include "zt/tooltip.h"

#include "zt/window.h"

#include "msw/window_private.h"

#include "msw/mswmodule.h"

#include <commctrl.h>

// A ztToolTip ties its text to at most one window. SetWindow takes the tool off the previous
// window before adding it to the new one, SetTip updates the text in place, and the destructor
// detaches through SetWindow. A window without a native handle gets no tool, so SetWindow has to
// be called again once the handle exists.
ztIMPLEMENT_ABSTRACT_CLASS(ztToolTip, ztObject);

namespace
{
HWND ToolTipControl()
{
    static HWND control = nullptr;
    // IsWindow catches a control that has been destroyed meanwhile, and a new one is made.
    if (!control || !::IsWindow(control))
    {
        control = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                    WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                                    ztMSWGetLibraryModule(), nullptr);
    }
    return control;
}

// The window handle is the tool's identity for adding, updating and deleting alike. lpszText
// points into text, so the string must outlive the returned structure.
TTTOOLINFOW ToolOf(HWND hwnd, const ztString& text)
{
    TTTOOLINFOW info = {};
    info.cbSize = sizeof(info);
    info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    info.hwnd = hwnd;
    info.uId = reinterpret_cast<UINT_PTR>(hwnd);
    info.lpszText = const_cast<wchar_t*>(text.wc_str());
    return info;
}
} // namespace

ztToolTip::~ztToolTip()
{
    SetWindow(nullptr);
}

void ztToolTip::SetTip(const ztString& tip)
{
    m_text = tip;
    if (m_window && m_window->GetHWND())
    {
        TTTOOLINFOW info = ToolOf(m_window->GetHWND(), m_text);
        ::SendMessageW(ToolTipControl(), TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
    }
}

void ztToolTip::SetWindow(ztWindow* win)
{
    if (m_window && m_window->GetHWND())
    {
        TTTOOLINFOW info = ToolOf(m_window->GetHWND(), m_text);
        ::SendMessageW(ToolTipControl(), TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    }
    m_window = win;
    if (m_window && m_window->GetHWND())
    {
        TTTOOLINFOW info = ToolOf(m_window->GetHWND(), m_text);
        ::SendMessageW(ToolTipControl(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    }
}

// The Win32 caret: CreateCaret for the focused window, re-made whenever
// the focus comes back, since the system keeps one caret per thread.
#include "zt/caret.h"

#include "zt/window.h"

#include <windows.h>
#include "zt/msw/winundef.h"

ztCaret::~ztCaret()
{
    MSWDestroy();
}

bool ztCaret::Create(ztWindow* window, int width, int height)
{
    ztCHECK(window && width > 0 && height > 0, false);
    MSWDestroy();
    m_window = window;
    m_width = width;
    m_height = height;
    if (m_window->GetHWND() && ::GetFocus() == m_window->GetHWND())
        MSWCreate();
    return true;
}

void ztCaret::Show(bool show)
{
    if (show == m_visible)
        return;
    m_visible = show;
    if (!m_hasNative)
        return;
    HWND hwnd = m_window->GetHWND();
    if (show)
        ::ShowCaret(hwnd);
    else
        ::HideCaret(hwnd);
}

void ztCaret::Move(int x, int y)
{
    m_x = x;
    m_y = y;
    if (m_hasNative)
        ::SetCaretPos(x, y);
}

void ztCaret::GetPosition(int* x, int* y) const
{
    if (x)
        *x = m_x;
    if (y)
        *y = m_y;
}

void ztCaret::SetSize(int width, int height)
{
    ztCHECK_RET(width > 0 && height > 0);
    m_width = width;
    m_height = height;
    // The system cannot resize a caret: a new one replaces it.
    if (m_hasNative)
    {
        MSWDestroy();
        MSWCreate();
    }
}

void ztCaret::GetSize(int* width, int* height) const
{
    if (width)
        *width = m_width;
    if (height)
        *height = m_height;
}

int ztCaret::GetBlinkTime()
{
    return static_cast<int>(::GetCaretBlinkTime());
}

void ztCaret::SetBlinkTime(int milliseconds)
{
    ztCHECK_RET(milliseconds > 0);
    ::SetCaretBlinkTime(static_cast<UINT>(milliseconds));
}

void ztCaret::OnSetFocus()
{
    if (IsOk() && !m_hasNative)
        MSWCreate();
}

void ztCaret::OnKillFocus()
{
    MSWDestroy();
}

void ztCaret::MSWCreate()
{
    HWND hwnd = m_window->GetHWND();
    if (!hwnd || !::CreateCaret(hwnd, nullptr, m_width, m_height))
        return;
    m_hasNative = true;
    ::SetCaretPos(m_x, m_y);
    if (m_visible)
        ::ShowCaret(hwnd);
}

void ztCaret::MSWDestroy()
{
    if (!m_hasNative)
        return;
    m_hasNative = false;
    ::DestroyCaret();
}

// The less frequent messages of the window procedure: sizing and moving
// rectangles, help, hot keys, dropped files, owner drawing, palettes and the
// cursor.
#include "zt/window.h"

#include "zt/msw/gdiobject.h"

#include "msw/input_private.h"
#include "msw/window_private.h"

#include <shellapi.h>

#include <limits>
#include <vector>

namespace
{
// Native rectangles are left-top-right-bottom with right and bottom
// exclusive; events carry position and size.
void ToEventRect(const RECT& rc, int& x, int& y, int& w, int& h)
{
    // A rectangle from 10 to 110 becomes x = 10 with a width of 100, with no extra 1 to add.
    x = rc.left;
    y = rc.top;
    w = rc.right - rc.left;
    h = rc.bottom - rc.top;
}
} // namespace

bool ztWindow::HandleSizingOrMoving(bool sizing, void* rect)
{
    // This is the system's own drag rectangle, in screen coordinates; writing to it changes where
    // the window goes.
    RECT* rc = static_cast<RECT*>(rect);
    int x, y, w, h;
    ToEventRect(*rc, x, y, w, h);
    bool processed;
    if (sizing)
    {
        ztSizeEvent event(w, h, GetId());
        event.SetEventType(ztEVT_SIZING);
        event.SetRect(x, y, w, h);
        event.SetEventObject(this);
        processed = HandleWindowEvent(event);
        // Handlers may have replaced the rectangle in the event, so it is read back before the
        // native one is rebuilt.
        if (processed)
            event.GetRect(&x, &y, &w, &h);
    }
    else
    {
        ztMoveEvent event(x, y, ztEVT_MOVING, GetId());
        event.SetRect(x, y, w, h);
        event.SetEventObject(this);
        processed = HandleWindowEvent(event);
        if (processed)
            event.GetRect(&x, &y, &w, &h);
    }
    // Position and size turn back into exclusive edges: x = 10 and w = 100 give a right edge of
    // 110. An unprocessed event leaves the system's rectangle as it was.
    if (processed)
        *rc = RECT{x, y, x + w, y + h};
    return processed;
}

bool ztWindow::HandleHelp(void* info)
{
    const HELPINFO* help = static_cast<const HELPINFO*>(info);
    if (!help)
        return false;
    if (help->iContextType == HELPINFO_WINDOW)
    {
        ztHelpEvent event(ztEVT_HELP, GetId(), help->MousePos.x, help->MousePos.y,
                          ztHelpEvent::Origin_Unknown);
        event.SetOrigin(ztHelpEvent::Origin_Unknown);
        event.SetEventObject(this);
        HandleWindowEvent(event);
        // Reported as processed whatever the handlers did, because default processing would send
        // the help request on to the parent window.
        return true;
    }
    if (help->iContextType == HELPINFO_MENUITEM)
    {
        // The event takes the id of the menu item instead of the window's, and -1 for both
        // coordinates because no mouse position is passed on.
        ztHelpEvent event(ztEVT_HELP, help->iCtrlId, -1, -1, ztHelpEvent::Origin_Unknown);
        event.SetOrigin(ztHelpEvent::Origin_Unknown);
        event.SetEventObject(this);
        HandleWindowEvent(event);
        return true;
    }
    return false;
}

bool ztWindow::HandleHotKey(ztWPARAM wParam, ztLPARAM lParam)
{
    ztKeyEvent event = CreateKeyEvent(ztEVT_HOTKEY, HIWORD(lParam), 0);
    event.SetId(static_cast<int>(wParam));
    event.m_keyCode = ztMSWKeyCodeFromVK(HIWORD(lParam), 0, &event.m_uniChar);
    // The message itself carries the modifiers in its low word and the virtual key in its high
    // word. They replace the modifier state CreateKeyEvent set, since the keys may have been
    // released by now.
    event.SetShiftDown((LOWORD(lParam) & MOD_SHIFT) != 0);
    event.SetControlDown((LOWORD(lParam) & MOD_CONTROL) != 0);
    event.SetAltDown((LOWORD(lParam) & MOD_ALT) != 0);
    return HandleWindowEvent(event);
}

bool ztWindow::HandleDropFiles(void* hdrop)
{
    HDROP drop = static_cast<HDROP>(hdrop);
    // The index 0xFFFFFFFF asks for the number of files instead of a name.
    const UINT count = ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    // The event counts files in an int, so a larger count is refused, after the drop handle has
    // been released.
    if (count > static_cast<UINT>(std::numeric_limits<int>::max()))
    {
        ::DragFinish(drop);
        return false;
    }
    ztString* files = new ztString[count ? count : 1];
    for (UINT i = 0; i < count; ++i)
    {
        const UINT length = ::DragQueryFileW(drop, i, nullptr, 0);
        // The reported length leaves out the terminating null, which the call still writes: a name
        // of 5 characters needs a buffer of 6.
        std::vector<wchar_t> name(static_cast<size_t>(length) + 1);
        const UINT got = ::DragQueryFileW(drop, i, name.data(), length + 1);
        files[i] = ztString(name.data(), got);
    }
    // The point and the names are taken out before DragFinish, which frees the memory behind the
    // handle; the event then works without it.
    POINT pt = {0, 0};
    ::DragQueryPoint(drop, &pt);
    ::DragFinish(drop);

    ztDropFilesEvent event(ztEVT_DROP_FILES, static_cast<int>(count), files);
    event.SetPosition(pt.x, pt.y);
    event.SetEventObject(this);
    return HandleWindowEvent(event);
}

bool ztWindow::HandleSetCursor(ztHWND hwnd, short hitTest)
{
    return ztMSWInput::OnSetCursor(this, hwnd, hitTest);
}

bool ztWindow::HandlePaletteMessage(bool query, ztHWND changer)
{
    if (query)
    {
        ztQueryNewPaletteEvent event(GetId());
        event.SetEventObject(this);
        // Handling the event is not enough: the system is told yes only if a handler also reports
        // that it realized its palette.
        return HandleWindowEvent(event) && event.GetPaletteRealized();
    }
    ztPaletteChangedEvent event(GetId());
    event.SetEventObject(this);
    // The palette may have been changed by a window of another program, for which no library
    // window is found.
    event.SetChangedWindow(ztFindWinFromHandle(changer));
    return HandleWindowEvent(event);
}

void ztWindow::DragAcceptFiles(bool accept)
{
    if (m_hWnd)
        ::DragAcceptFiles(m_hWnd, accept);
}

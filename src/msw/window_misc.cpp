// The less frequent messages of the window procedure: sizing and moving
// rectangles, help, hot keys, dropped files, owner drawing, palettes, the
// cursor, popup-menu mnemonics, power management and joysticks.
#include "zt/window.h"

#include "zt/menu.h"
#include "zt/power.h"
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
    // With left 10, top 20, right 110 and bottom 70, the event gets position 10, 20 and size 100
    // by 50.
    x = rc.left;
    y = rc.top;
    w = rc.right - rc.left;
    h = rc.bottom - rc.top;
}
} // namespace

// Offers the drag rectangle of a sizing or moving message to the handlers and lets them change it
// in place. The caller's RECT is both input and output: it must not be null, and it is rewritten
// only when a handler processed the event.
bool ztWindow::HandleSizingOrMoving(bool sizing, void* rect)
{
    RECT* rc = static_cast<RECT*>(rect);
    int x, y, w, h;
    ToEventRect(*rc, x, y, w, h);
    bool processed;
    if (sizing)
    {
        // The constructor takes only a size, so the event is retagged as the sizing type and then
        // given the full rectangle, which shows the handler which edge is moving.
        ztSizeEvent event(w, h, GetId());
        event.SetEventType(ztEVT_SIZING);
        event.SetRect(x, y, w, h);
        event.SetEventObject(this);
        processed = HandleWindowEvent(event);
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
    // Converts back to exclusive edges: position 10, 20 with size 100 by 50 gives right 110 and
    // bottom 70. An event nobody processed leaves the system's rectangle untouched.
    if (processed)
        *rc = RECT{x, y, x + w, y + h};
    return processed;
}

// Turns a help request into a help event. Both known context types count as handled whatever the
// handlers answer; a null pointer or another context type returns false.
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
        return true;
    }
    if (help->iContextType == HELPINFO_MENUITEM)
    {
        // The event carries the menu item's identifier instead of the window's, and -1, -1 because
        // the request belongs to an item and not to a point.
        ztHelpEvent event(ztEVT_HELP, help->iCtrlId, -1, -1, ztHelpEvent::Origin_Unknown);
        event.SetOrigin(ztHelpEvent::Origin_Unknown);
        event.SetEventObject(this);
        HandleWindowEvent(event);
        return true;
    }
    return false;
}

// The low word of lParam holds the modifier flags and the high word the virtual key, while wParam
// is the identifier the hot key was registered with.
bool ztWindow::HandleHotKey(ztWPARAM wParam, ztLPARAM lParam)
{
    ztKeyEvent event = CreateKeyEvent(ztEVT_HOTKEY, HIWORD(lParam), 0);
    event.SetId(static_cast<int>(wParam));
    // CreateKeyEvent translates the key only for key down and key up events, so a hot key event
    // needs its code filled in here.
    event.m_keyCode = ztMSWKeyCodeFromVK(HIWORD(lParam), 0, &event.m_uniChar);
    // The modifiers come from the message itself, replacing whatever state CreateKeyEvent gave the
    // event.
    event.SetShiftDown((LOWORD(lParam) & MOD_SHIFT) != 0);
    event.SetControlDown((LOWORD(lParam) & MOD_CONTROL) != 0);
    event.SetAltDown((LOWORD(lParam) & MOD_ALT) != 0);
    return HandleWindowEvent(event);
}

// Copies everything out of the drop handle before sending the event. The handle is released on
// both paths here, so handlers must work from the event's copies.
bool ztWindow::HandleDropFiles(void* hdrop)
{
    HDROP drop = static_cast<HDROP>(hdrop);
    // The index 0xFFFFFFFF asks for the number of files instead of a name.
    const UINT count = ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    // The event takes its count as an int, so a larger number is refused before the cast could
    // turn it negative.
    if (count > static_cast<UINT>(std::numeric_limits<int>::max()))
    {
        ::DragFinish(drop);
        return false;
    }
    ztString* files = new ztString[count ? count : 1];
    for (UINT i = 0; i < count; ++i)
    {
        // The length excludes the terminating null: a name of 8 characters needs a buffer of 9.
        const UINT length = ::DragQueryFileW(drop, i, nullptr, 0);
        std::vector<wchar_t> name(static_cast<size_t>(length) + 1);
        const UINT got = ::DragQueryFileW(drop, i, name.data(), length + 1);
        files[i] = ztString(name.data(), got);
    }
    // The drop point has to be read before DragFinish, which frees the memory behind the handle.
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
        // Handling the event is not enough: the handler must also have marked the palette as
        // realized for the query to be answered with true.
        return HandleWindowEvent(event) && event.GetPaletteRealized();
    }
    ztPaletteChangedEvent event(GetId());
    event.SetEventObject(this);
    event.SetChangedWindow(ztFindWinFromHandle(changer));
    return HandleWindowEvent(event);
}

void ztWindow::DragAcceptFiles(bool accept)
{
    if (m_hWnd)
        ::DragAcceptFiles(m_hWnd, accept);
}

bool ztWindow::HandleMenuChar(ztWPARAM wParam, ztLPARAM lParam, ztLRESULT* result)
{
    // Only the popup menus the library shows: the system handles the rest.
    if (HIWORD(wParam) != MF_POPUP || !ztCurrentPopupMenu)
        return false;
    // A position of -1 means that the menu has no item for the character, and *result is then left
    // alone. Otherwise the low word of the result names the item and the high word tells the
    // system to execute it.
    const int pos = ztCurrentPopupMenu->HandleMenuChar(LOWORD(wParam), lParam);
    if (pos == -1)
        return false;
    *result = MAKELRESULT(pos, MNC_EXECUTE);
    return true;
}

// Maps the power broadcast code to an event type through a table. Codes not in the table return
// false, and *result is written only when a handler processed the event.
bool ztWindow::HandlePower(ztWPARAM wParam, ztLRESULT* result)
{
    struct PowerRow
    {
        WPARAM code;
        // The tag's address is stored, so its value is read when the event is built and not when
        // the table is set up.
        const ztEventTypeTag<ztPowerEvent>* type;
    };
    static const PowerRow kPowerEvents[] = {
        {PBT_APMQUERYSUSPEND, &ztEVT_POWER_SUSPENDING},
        {PBT_APMQUERYSUSPENDFAILED, &ztEVT_POWER_SUSPEND_CANCEL},
        {PBT_APMSUSPEND, &ztEVT_POWER_SUSPENDED},
        {PBT_APMRESUMESUSPEND, &ztEVT_POWER_RESUME},
    };
    for (const PowerRow& row : kPowerEvents)
    {
        if (row.code != wParam)
            continue;
        ztPowerEvent event(*row.type, GetId());
        event.SetEventObject(this);
        // A veto counts only if the handler also processed the event; when it skips the event, the
        // function returns before looking at the veto.
        if (!HandleWindowEvent(event))
            return false;
        *result = event.IsVetoed() ? BROADCAST_QUERY_DENY : TRUE;
        return true;
    }
    return false;
}

// The table gives the event type and the zero-based joystick number for each message. As an
// example of the button masks, a wParam of 0x0201 yields 1 for the buttons held and 2 for those
// changed, taken from bits 8 to 11.
bool ztWindow::HandleJoystick(ztUINT message, ztWPARAM wParam, ztLPARAM lParam)
{
    // The messages come in pairs, for the first and the second joystick.
    struct JoystickRow
    {
        UINT message;
        const ztEventTypeTag<ztJoystickEvent>* type;
        int joystick;
    };
    static const JoystickRow kJoystickEvents[] = {
        {ztMM_JOY1MOVE, &ztEVT_JOY_MOVE, 0},
        {ztMM_JOY2MOVE, &ztEVT_JOY_MOVE, 1},
        {ztMM_JOY1ZMOVE, &ztEVT_JOY_ZMOVE, 0},
        {ztMM_JOY2ZMOVE, &ztEVT_JOY_ZMOVE, 1},
        {ztMM_JOY1BUTTONDOWN, &ztEVT_JOY_BUTTON_DOWN, 0},
        {ztMM_JOY2BUTTONDOWN, &ztEVT_JOY_BUTTON_DOWN, 1},
        {ztMM_JOY1BUTTONUP, &ztEVT_JOY_BUTTON_UP, 0},
        {ztMM_JOY2BUTTONUP, &ztEVT_JOY_BUTTON_UP, 1},
    };
    for (const JoystickRow& row : kJoystickEvents)
    {
        if (row.message != message)
            continue;
        // The buttons held are the low four bits, those that changed the
        // four above them (JOY_BUTTON1 to 4, JOY_BUTTON1CHG to 4CHG).
        ztJoystickEvent event(*row.type, static_cast<int>(wParam & 0xf), row.joystick,
                              static_cast<int>((wParam >> 8) & 0xf));
        // A z move carries one coordinate in the low word; the other messages pack x in the low
        // word and y in the high word.
        if (*row.type == ztEVT_JOY_ZMOVE)
            event.SetZPosition(LOWORD(lParam));
        else
            event.SetPosition(LOWORD(lParam), HIWORD(lParam));
        event.SetId(GetId());
        event.SetEventObject(this);
        return HandleWindowEvent(event);
    }
    return false;
}

// The window procedure: from a native handle to its window object, and the
// table that turns each native message into the window's handling of it.
#include "zt/window.h"

#include "zt/app.h"
#include "zt/evtloop.h"

#include "msw/window_private.h"
#include "zt/msw/keyboard.h"

#include <exception>
#include <map>

namespace
{
// One row per message: the handling answers whether the message was
// processed and sets the result it returns to the system.
typedef bool (*MessageHandling)(ztWindow* win, WPARAM wParam, LPARAM lParam, LRESULT* result);

// The order of the rows does not matter. If a message had two, HandlingIndex would keep the later
// one.
struct MessageRow
{
    UINT message;
    MessageHandling handling;
};

bool OnCreate(ztWindow* win, WPARAM, LPARAM lParam, LRESULT* result)
{
    // A control parent's children take part in dialog navigation only when
    // every ancestor up to the top-level window is a control parent too.
    const CREATESTRUCTW* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    if (cs && (cs->dwExStyle & WS_EX_CONTROLPARENT))
    {
        for (ztWindow* parent = win->GetParent(); parent && !parent->IsTopLevel();
             parent = parent->GetParent())
        {
            // The bit is added to the existing extended style, so the other style bits of the
            // ancestor survive.
            if (HWND h = parent->GetHWND())
                ::SetWindowLongPtrW(h, GWL_EXSTYLE,
                                    ::GetWindowLongPtrW(h, GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
        }
    }
    *result = 0;
    // Processed with a result of 0 lets the creation go on; -1 would make CreateWindowExW fail.
    return true;
}

bool OnDestroy(ztWindow* win, WPARAM, LPARAM, LRESULT*)
{
    win->HandleDestroy();
    // Not reported as processed, so that the default or the original procedure of a native control
    // can do its own clean-up.
    return false;
}

bool OnMove(ztWindow* win, WPARAM, LPARAM lParam, LRESULT*)
{
    // Coordinates must keep their sign, because a monitor left of the primary one has negative
    // positions: a low word of 0xFFF6 is -10, not 65526.
    return win->HandleMove(ztGetXLParam(lParam), ztGetYLParam(lParam));
}

bool OnSize(ztWindow* win, WPARAM wParam, LPARAM lParam, LRESULT*)
{
    return win->HandleSize(LOWORD(lParam), HIWORD(lParam), wParam);
}

bool OnActivate(ztWindow* win, WPARAM wParam, LPARAM, LRESULT*)
{
    // The high word only says whether the window is minimized, so it has to be cut off before the
    // comparison. Activation by mouse and by other means count alike.
    const WORD state = LOWORD(wParam);
    ztActivateEvent event(ztEVT_ACTIVATE, state == WA_ACTIVE || state == WA_CLICKACTIVE,
                          win->GetId());
    event.SetEventObject(win);
    return win->HandleWindowEvent(event);
}

bool OnSetFocus(ztWindow* win, WPARAM wParam, LPARAM, LRESULT*)
{
    // The handle is that of the window losing the focus, and may be null.
    return win->HandleSetFocus(reinterpret_cast<HWND>(wParam));
}

bool OnKillFocus(ztWindow* win, WPARAM wParam, LPARAM, LRESULT*)
{
    // Here the handle is that of the window gaining the focus, and may be null.
    return win->HandleKillFocus(reinterpret_cast<HWND>(wParam));
}

bool OnPaint(ztWindow* win, WPARAM wParam, LPARAM, LRESULT*)
{
    return win->HandlePaint(reinterpret_cast<void*>(wParam));
}

bool OnClose(ztWindow*, WPARAM, LPARAM, LRESULT* result)
{
    // Default processing would destroy the native window behind the
    // object's back; closing is the business of top-level windows.
    *result = 1;
    return true;
}

bool OnQueryEndSession(ztWindow*, WPARAM, LPARAM lParam, LRESULT* result)
{
    ztAppConsoleBase* app = ztAppConsoleBase::GetInstance();
    // Without an application object there is nobody to ask, and default processing agrees to the
    // end of the session.
    if (!app)
        return false;
    ztCloseEvent event(ztEVT_QUERY_END_SESSION, ztID_ANY);
    event.SetEventObject(app);
    event.SetCanVeto(true);
    // The logoff flag is the top bit of the low 32. The cast drops the upper half of a 64-bit
    // parameter before the test; a parameter of 0 means shutdown or restart.
    event.SetLoggingOff((static_cast<DWORD>(lParam) & ENDSESSION_LOGOFF) != 0);
    const bool processed = app->SafelyProcessEvent(event);
    *result = !event.GetVeto();
    return processed;
}

bool OnEndSession(ztWindow* win, WPARAM wParam, LPARAM lParam, LRESULT*)
{
    ztAppConsoleBase* app = ztAppConsoleBase::GetInstance();
    ztAppBase* guiApp = dynamic_cast<ztAppBase*>(app);
    // A zero wParam means the session goes on after all. Each top-level window gets this message,
    // so only the one for the application's top window makes an event, which reaches the
    // application once. The cast gives null for a console application.
    if (!wParam || !guiApp || guiApp->GetTopWindow() != win)
        return false;
    ztCloseEvent event(ztEVT_END_SESSION, ztID_ANY);
    event.SetEventObject(app);
    // The decision was made at WM_QUERYENDSESSION, so handlers can only save their state now.
    event.SetCanVeto(false);
    event.SetLoggingOff((static_cast<DWORD>(lParam) & ENDSESSION_LOGOFF) != 0);
    return app->SafelyProcessEvent(event);
}

bool OnEraseBkgnd(ztWindow* win, WPARAM wParam, LPARAM, LRESULT* result)
{
    // When nothing was erased, default processing gets the message and can use the brush of the
    // window class. A result of 1 tells the system that the background is done.
    if (!win->HandleEraseBkgnd(reinterpret_cast<void*>(wParam)))
        return false;
    *result = 1;
    return true;
}

bool OnSysColorChange(ztWindow* win, WPARAM, LPARAM, LRESULT*)
{
    ztSysColourChangedEvent event;
    event.SetEventObject(win);
    win->HandleWindowEvent(event);
    // Native controls must also see the message to renew their own colours, so it goes on whatever
    // the handlers did.
    return false;
}

bool OnShowWindow(ztWindow* win, WPARAM wParam, LPARAM, LRESULT*)
{
    // The parameter is nonzero when the window is about to be shown and zero when it is about to
    // be hidden.
    return win->HandleShow(wParam != 0);
}

bool OnSettingChange(ztWindow* win, WPARAM wParam, LPARAM lParam, LRESULT*)
{
    win->HandleSettingChange(wParam, lParam);
    // HandleSettingChange only informs the children; this window still needs its default
    // processing.
    return false;
}

bool OnActivateApp(ztWindow*, WPARAM wParam, LPARAM, LRESULT*)
{
    // With a console application, or none at all, the cast gives null and nobody is told.
    if (ztAppBase* app = dynamic_cast<ztAppBase*>(ztAppConsoleBase::GetInstance()))
        app->SetActive(wParam != 0, nullptr);
    return false;
}

bool OnGetMinMaxInfo(ztWindow* win, WPARAM, LPARAM lParam, LRESULT* result)
{
    *result = 0;
    // If no limit is set this answers false, and default processing leaves the system's own values
    // in place.
    return win->HandleGetMinMaxInfo(reinterpret_cast<void*>(lParam));
}

bool OnNotify(ztWindow* win, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    return win->HandleNotify(wParam, lParam, result);
}

bool OnContextMenu(ztWindow* win, WPARAM wParam, LPARAM lParam, LRESULT*)
{
    // A menu opened from the keyboard arrives as (-1, -1). Reading the words as signed keeps that
    // recognisable, where unsigned words would give (65535, 65535).
    return win->HandleContextMenu(reinterpret_cast<HWND>(wParam), ztGetXLParam(lParam),
                                  ztGetYLParam(lParam));
}

bool OnDisplayChange(ztWindow* win, WPARAM, LPARAM, LRESULT*)
{
    ztDisplayChangedEvent event;
    event.SetEventObject(win);
    return win->HandleWindowEvent(event);
}

bool OnGetDlgCode(ztWindow* win, WPARAM, LPARAM, LRESULT* result)
{
    const bool wantsAll = win->HasFlag(ztWANTS_CHARS);
    // A native control knows best which keys it needs, so its own answer stands unless
    // ztWANTS_CHARS asks for everything.
    if (win->IsSubclassed() && !wantsAll)
        return false;
    *result = wantsAll ? (DLGC_WANTCHARS | DLGC_WANTALLKEYS | DLGC_WANTTAB | DLGC_WANTARROWS)
                       : DLGC_WANTCHARS;
    // In a dialog, Tab and the arrow keys move the focus unless the window asks for them here.
    // Without ztWANTS_CHARS only characters are claimed, so navigation goes on working.
    return true;
}

bool OnKeyDown(ztWindow* win, WPARAM wParam, LPARAM lParam, LRESULT*)
{
    return win->HandleKeyDown(wParam, lParam);
}

bool OnSysKeyDown(ztWindow* win, WPARAM wParam, LPARAM lParam, LRESULT*)
{
    // The system needs its own handling of Alt combinations (menus,
    // Alt+F4): never processed here.
    win->HandleKeyDown(wParam, lParam);
    return false;
}

bool OnKeyUp(ztWindow* win, WPARAM wParam, LPARAM lParam, LRESULT*)
{
    return win->HandleKeyUp(wParam, lParam);
}

bool OnChar(ztWindow* win, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    *result = 0;
    return win->HandleChar(wParam, lParam);
}

bool OnInitDialog(ztWindow* win, WPARAM, LPARAM, LRESULT* result)
{
    ztInitDialogEvent event(win->GetId());
    event.SetEventObject(win);
    *result = FALSE;
    // A processed FALSE tells the system not to set the focus to the first control, which leaves
    // that choice to the handler. Unprocessed, the default applies.
    return win->HandleWindowEvent(event);
}

bool OnCommand(ztWindow* win, WPARAM wParam, LPARAM lParam, LRESULT*)
{
    // The low word is the id and the high word the notification code. The handle is null for menu
    // items and accelerators, which is how HandleCommand tells them from controls.
    return win->HandleCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
}

bool OnHScroll(ztWindow* win, WPARAM wParam, LPARAM lParam, LRESULT*)
{
    // The low word is the scroll code and the high word a 16-bit position. The handle is null when
    // the window's own bar was used.
    return win->MSWOnScroll(ztHORIZONTAL, LOWORD(wParam), HIWORD(wParam),
                            reinterpret_cast<HWND>(lParam));
}

bool OnVScroll(ztWindow* win, WPARAM wParam, LPARAM lParam, LRESULT*)
{
    return win->MSWOnScroll(ztVERTICAL, LOWORD(wParam), HIWORD(wParam),
                            reinterpret_cast<HWND>(lParam));
}

bool OnCtlColor(ztWindow* win, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // All the WM_CTLCOLOR messages pass the device context and the control in the same places, so
    // one handling serves every such row. The result is the brush to use.
    return win->HandleCtlColor(reinterpret_cast<void*>(wParam), reinterpret_cast<HWND>(lParam),
                               result);
}

bool OnMouseMove(ztWindow* win, WPARAM wParam, LPARAM lParam, LRESULT*)
{
    return win->HandleMouseMove(ztGetXLParam(lParam), ztGetYLParam(lParam), wParam);
}

// The functions in the table are not told which message they were called for, so each button
// message gets its own instance with the number built in.
template <UINT Message> bool OnMouseButton(ztWindow* win, WPARAM wParam, LPARAM lParam, LRESULT*)
{
    return win->HandleMouseEvent(Message, ztGetXLParam(lParam), ztGetYLParam(lParam), wParam);
}

bool OnMouseWheel(ztWindow* win, WPARAM wParam, LPARAM lParam, LRESULT*)
{
    // The parameters go on undecoded. Unlike the other mouse messages, the wheel messages carry
    // screen coordinates.
    return win->HandleMouseWheel(ztMOUSE_WHEEL_VERTICAL, wParam, lParam);
}

bool OnMouseHWheel(ztWindow* win, WPARAM wParam, LPARAM lParam, LRESULT*)
{
    return win->HandleMouseWheel(ztMOUSE_WHEEL_HORIZONTAL, wParam, lParam);
}

bool OnCaptureChanged(ztWindow* win, WPARAM, LPARAM lParam, LRESULT*)
{
    // The handle is that of the window gaining the capture, and is null when the capture is simply
    // released.
    return win->HandleCaptureChanged(reinterpret_cast<HWND>(lParam));
}

bool OnEnterSizeMove(ztWindow* win, WPARAM, LPARAM, LRESULT*)
{
    // The message brings no position, so the event carries zeros and handlers must not read them
    // as coordinates.
    ztMoveEvent event(0, 0, ztEVT_MOVE_START, win->GetId());
    event.SetEventObject(win);
    return win->HandleWindowEvent(event);
}

bool OnExitSizeMove(ztWindow* win, WPARAM, LPARAM, LRESULT*)
{
    ztMoveEvent event(0, 0, ztEVT_MOVE_END, win->GetId());
    event.SetEventObject(win);
    return win->HandleWindowEvent(event);
}

bool OnMouseLeave(ztWindow* win, WPARAM, LPARAM, LRESULT*)
{
    win->HandleMouseLeave();
    // The window is only informed; native controls need the message too, for instance to end their
    // highlighting.
    return false;
}

// The input-method messages: the input layer counts compositions.
template <UINT Message> bool OnInput(ztWindow* win, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // Only a positive answer counts as processed; zero and negative ones both lead to default
    // processing.
    return ztMSWHandleInputMessage(win, Message, wParam, lParam, result) > 0;
}

template <int Index> bool OnClipboard(ztWindow* win, WPARAM, LPARAM, LRESULT*)
{
    // Index 0 is cut, 1 is copy and anything else is paste. If no handler processes the event, a
    // native control still carries out the operation itself.
    const ztEventType type = Index == 0   ? ztEventType(ztEVT_COMMAND_TEXT_CUT)
                             : Index == 1 ? ztEventType(ztEVT_COMMAND_TEXT_COPY)
                                          : ztEventType(ztEVT_COMMAND_TEXT_PASTE);
    ztClipboardTextEvent event(type, win->GetId());
    event.SetEventObject(win);
    return win->HandleWindowEvent(event);
}

bool OnSetCursor(ztWindow* win, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // Hit-test codes can be negative, such as HTERROR with -2, so the low word is narrowed to a
    // signed type.
    if (!win->HandleSetCursor(reinterpret_cast<HWND>(wParam), static_cast<short>(LOWORD(lParam))))
        return false;
    *result = TRUE;
    // TRUE ends the search for a cursor; default processing would otherwise ask the parent and
    // then set the class cursor.
    return true;
}

template <bool Sizing> bool OnSizingOrMoving(ztWindow* win, WPARAM, LPARAM lParam, LRESULT* result)
{
    *result = TRUE;
    // The result is set in advance but used only if a handler processed the event, in which case
    // the rectangle has been rewritten in place.
    return win->HandleSizingOrMoving(Sizing, reinterpret_cast<void*>(lParam));
}

bool OnHelp(ztWindow* win, WPARAM, LPARAM lParam, LRESULT* result)
{
    *result = 0;
    return win->HandleHelp(reinterpret_cast<void*>(lParam));
}

bool OnHotKey(ztWindow* win, WPARAM wParam, LPARAM lParam, LRESULT*)
{
    return win->HandleHotKey(wParam, lParam);
}

bool OnDropFiles(ztWindow* win, WPARAM wParam, LPARAM, LRESULT*)
{
    // The parameter is a drop handle, which HandleDropFiles has to release on each path.
    return win->HandleDropFiles(reinterpret_cast<void*>(wParam));
}

bool OnDrawItem(ztWindow* win, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    *result = TRUE;
    // The first parameter is the control's id, 0 for a menu, and the second points to the system's
    // description of the item to draw.
    return win->MSWOnDrawItem(static_cast<int>(wParam), reinterpret_cast<void*>(lParam));
}

bool OnMeasureItem(ztWindow* win, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    *result = TRUE;
    // The structure is filled in place, so the system reads the item's size from it after a
    // processed answer.
    return win->MSWOnMeasureItem(static_cast<int>(wParam), reinterpret_cast<void*>(lParam));
}

template <bool Query> bool OnPalette(ztWindow* win, WPARAM wParam, LPARAM, LRESULT* result)
{
    *result = Query ? TRUE : 0;
    // When a palette has changed, the parameter is the window that changed it. The query message
    // has no such window, and HandlePaletteMessage does not look at the handle then.
    return win->HandlePaletteMessage(Query, reinterpret_cast<HWND>(wParam));
}

bool OnNcCalcSize(ztWindow* win, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    return win->HandleNcCalcSize(wParam, lParam, result);
}

bool OnNcPaint(ztWindow* win, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    *result = 0;
    return win->HandleNcPaint(wParam, lParam);
}

bool OnMenuChar(ztWindow* win, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    return win->HandleMenuChar(wParam, lParam, result);
}

bool OnPowerBroadcast(ztWindow* win, WPARAM wParam, LPARAM, LRESULT* result)
{
    return win->HandlePower(wParam, result);
}

bool OnPrintClient(ztWindow* win, WPARAM wParam, LPARAM, LRESULT*)
{
    return win->HandlePrintClient(reinterpret_cast<void*>(wParam));
}

template <UINT Message> bool OnJoystick(ztWindow* win, WPARAM wParam, LPARAM lParam, LRESULT*)
{
    return win->HandleJoystick(Message, wParam, lParam);
}

const MessageRow kMessageTable[] = {
    {WM_CREATE, OnCreate},
    {WM_DESTROY, OnDestroy},
    {WM_MOVE, OnMove},
    {WM_SIZE, OnSize},
    {WM_ACTIVATE, OnActivate},
    {WM_SETFOCUS, OnSetFocus},
    {WM_KILLFOCUS, OnKillFocus},
    {WM_PAINT, OnPaint},
    {WM_CLOSE, OnClose},
    {WM_QUERYENDSESSION, OnQueryEndSession},
    {WM_ERASEBKGND, OnEraseBkgnd},
    {WM_SYSCOLORCHANGE, OnSysColorChange},
    {WM_ENDSESSION, OnEndSession},
    {WM_SHOWWINDOW, OnShowWindow},
    {WM_SETTINGCHANGE, OnSettingChange},
    {WM_ACTIVATEAPP, OnActivateApp},
    {WM_GETMINMAXINFO, OnGetMinMaxInfo},
    {WM_NOTIFY, OnNotify},
    {WM_CONTEXTMENU, OnContextMenu},
    {WM_DISPLAYCHANGE, OnDisplayChange},
    {WM_GETDLGCODE, OnGetDlgCode},
    {WM_KEYDOWN, OnKeyDown},
    {WM_KEYUP, OnKeyUp},
    {WM_CHAR, OnChar},
    {WM_SYSKEYDOWN, OnSysKeyDown},
    {WM_SYSKEYUP, OnKeyUp},
    {WM_SYSCHAR, OnChar},
    {WM_IME_STARTCOMPOSITION, OnInput<WM_IME_STARTCOMPOSITION>},
    {WM_IME_ENDCOMPOSITION, OnInput<WM_IME_ENDCOMPOSITION>},
    {WM_INITDIALOG, OnInitDialog},
    {WM_COMMAND, OnCommand},
    {WM_HSCROLL, OnHScroll},
    {WM_VSCROLL, OnVScroll},
    {WM_CTLCOLORMSGBOX, OnCtlColor},
    {WM_CTLCOLOREDIT, OnCtlColor},
    {WM_CTLCOLORLISTBOX, OnCtlColor},
    {WM_CTLCOLORBTN, OnCtlColor},
    {WM_CTLCOLORDLG, OnCtlColor},
    {WM_CTLCOLORSCROLLBAR, OnCtlColor},
    {WM_CTLCOLORSTATIC, OnCtlColor},
    {WM_MOUSEMOVE, OnMouseMove},
    {WM_LBUTTONDOWN, OnMouseButton<WM_LBUTTONDOWN>},
    {WM_LBUTTONUP, OnMouseButton<WM_LBUTTONUP>},
    {WM_LBUTTONDBLCLK, OnMouseButton<WM_LBUTTONDBLCLK>},
    {WM_RBUTTONDOWN, OnMouseButton<WM_RBUTTONDOWN>},
    {WM_RBUTTONUP, OnMouseButton<WM_RBUTTONUP>},
    {WM_RBUTTONDBLCLK, OnMouseButton<WM_RBUTTONDBLCLK>},
    {WM_MBUTTONDOWN, OnMouseButton<WM_MBUTTONDOWN>},
    {WM_MBUTTONUP, OnMouseButton<WM_MBUTTONUP>},
    {WM_MBUTTONDBLCLK, OnMouseButton<WM_MBUTTONDBLCLK>},
    {WM_XBUTTONDOWN, OnMouseButton<WM_XBUTTONDOWN>},
    {WM_XBUTTONUP, OnMouseButton<WM_XBUTTONUP>},
    {WM_XBUTTONDBLCLK, OnMouseButton<WM_XBUTTONDBLCLK>},
    {WM_MOUSEWHEEL, OnMouseWheel},
    {WM_MOUSEHWHEEL, OnMouseHWheel},
    {WM_CAPTURECHANGED, OnCaptureChanged},
    {WM_ENTERSIZEMOVE, OnEnterSizeMove},
    {WM_EXITSIZEMOVE, OnExitSizeMove},
    {WM_MOUSELEAVE, OnMouseLeave},
    {WM_SETCURSOR, OnSetCursor},
    {WM_SIZING, OnSizingOrMoving<true>},
    {WM_MOVING, OnSizingOrMoving<false>},
    {WM_HELP, OnHelp},
    {WM_HOTKEY, OnHotKey},
    {WM_DROPFILES, OnDropFiles},
    {WM_DRAWITEM, OnDrawItem},
    {WM_MEASUREITEM, OnMeasureItem},
    {WM_QUERYNEWPALETTE, OnPalette<true>},
    {WM_PALETTECHANGED, OnPalette<false>},
    {WM_CUT, OnClipboard<0>},
    {WM_COPY, OnClipboard<1>},
    {WM_PASTE, OnClipboard<2>},
    {WM_NCCALCSIZE, OnNcCalcSize},
    {WM_NCPAINT, OnNcPaint},
    {WM_MENUCHAR, OnMenuChar},
    {WM_POWERBROADCAST, OnPowerBroadcast},
    {WM_PRINTCLIENT, OnPrintClient},
    {ztMM_JOY1MOVE, OnJoystick<ztMM_JOY1MOVE>},
    {ztMM_JOY2MOVE, OnJoystick<ztMM_JOY2MOVE>},
    {ztMM_JOY1ZMOVE, OnJoystick<ztMM_JOY1ZMOVE>},
    {ztMM_JOY2ZMOVE, OnJoystick<ztMM_JOY2ZMOVE>},
    {ztMM_JOY1BUTTONDOWN, OnJoystick<ztMM_JOY1BUTTONDOWN>},
    {ztMM_JOY2BUTTONDOWN, OnJoystick<ztMM_JOY2BUTTONDOWN>},
    {ztMM_JOY1BUTTONUP, OnJoystick<ztMM_JOY1BUTTONUP>},
    {ztMM_JOY2BUTTONUP, OnJoystick<ztMM_JOY2BUTTONUP>},
};

// Every message of the table is below this: a direct index then finds the
// handling of a message in constant time.
constexpr UINT kIndexedMessages = 0x400;

const MessageHandling* HandlingIndex()
{
    // Entries without a row stay null, which MSWHandleMessage reads as having no handling. A row
    // numbered 0x400 or higher would be written past the end, so the limit has to grow before such
    // a message is added.
    static MessageHandling index[kIndexedMessages] = {};
    static bool built = false;
    if (!built)
    {
        // The table is copied on the first message only; afterwards a lookup is a single array
        // access.
        for (const MessageRow& row : kMessageTable)
            index[row.message] = row.handling;
        built = true;
    }
    return index;
}

std::map<int, ztWindowMessageHandler>& ExtraHandlers()
{
    // Created on first use, so that handlers can be registered while static objects of other files
    // are still being set up.
    static std::map<int, ztWindowMessageHandler> handlers;
    return handlers;
}
} // namespace

bool ztWindow::MSWRegisterMessageHandler(int message, ztWindowMessageHandler handler)
{
    // The first handler of a message stays: a second registration for the same number changes
    // nothing and returns false.
    return ExtraHandlers().emplace(message, handler).second;
}

void ztWindow::MSWUnregisterMessageHandler(int message, ztWindowMessageHandler handler)
{
    auto it = ExtraHandlers().find(message);
    // Comparing the handler keeps a caller whose registration was refused from removing the one
    // that is in place.
    if (it != ExtraHandlers().end() && it->second == handler)
        ExtraHandlers().erase(it);
}

bool ztWindow::MSWHandleMessage(ztLRESULT* result, ztUINT message, ztWPARAM wParam, ztLPARAM lParam)
{
    *result = 0;
    // Messages from WM_USER (0x400) upwards skip the table, so private and registered messages go
    // straight to the extra handlers.
    if (message < kIndexedMessages)
    {
        // A row of the table settles the message even when it answers false: the extra handlers
        // are asked only about messages without a row.
        if (MessageHandling handling = HandlingIndex()[message])
        {
            // A handling that sets no result leaves this at 0, so it only needs to write one when
            // the system expects something else.
            LRESULT rc = 0;
            const bool processed = handling(this, wParam, lParam, &rc);
            *result = rc;
            return processed;
        }
    }
    if (!ExtraHandlers().empty())
    {
        auto it = ExtraHandlers().find(static_cast<int>(message));
        // The extra handler is not given the result, so a message it processes returns 0 to the
        // system.
        if (it != ExtraHandlers().end())
            return it->second(this, message, wParam, lParam);
    }
    return false;
}

ztLRESULT ztWindow::MSWWindowProc(ztUINT message, ztWPARAM wParam, ztLPARAM lParam)
{
    // Messages that arrive while the window is being destroyed (from its
    // children's destruction, DestroyWindow itself...) must not become
    // events of a half-destroyed object.
    if (m_isBeingDeleted)
        return MSWDefWindowProc(message, wParam, lParam);
    // The result is used only for a processed message. Otherwise the default procedure decides
    // both what happens and what is returned.
    ztLRESULT result = 0;
    if (MSWHandleMessage(&result, message, wParam, lParam))
        return result;
    return MSWDefWindowProc(message, wParam, lParam);
}

ztLRESULT ztWindow::MSWDefWindowProc(ztUINT message, ztWPARAM wParam, ztLPARAM lParam)
{
    // A subclassed native control continues in its original procedure. CallWindowProcW is needed
    // because the stored value may be a conversion handle rather than a plain function address.
    const LRESULT rc = m_oldWndProc ? ::CallWindowProcW(reinterpret_cast<WNDPROC>(m_oldWndProc),
                                                        m_hWnd, message, wParam, lParam)
                                    : ::DefWindowProcW(m_hWnd, message, wParam, lParam);
    // Sent after default processing, so a handler sees the effect of the character, such as the
    // new text of an edit control. No event is sent if the handle is gone by then.
    if (message == WM_CHAR && m_hWnd)
    {
        ztKeyEvent event = CreateKeyEvent(ztEVT_AFTER_CHAR, wParam, lParam);
        HandleWindowEvent(event);
    }
    return rc;
}

ztLRESULT __stdcall ztWndProc(ztHWND hwnd, ztUINT message, ztWPARAM wParam, ztLPARAM lParam)
{
    ztWindow* win = ztFindWinFromHandle(hwnd);
    if (!win)
    {
        // A handle without an object while nothing is being created does not belong to the
        // library, so it gets the system's default.
        if (!gs_ztWinBeingCreated)
            return ::DefWindowProcW(hwnd, message, wParam, lParam);
        // The creation hand-over: the first messages arrive before
        // CreateWindowExW has returned the handle.
        win = gs_ztWinBeingCreated;
        // Cleared at once, so that a message for some other unknown handle during the creation is
        // not bound to this object as well.
        gs_ztWinBeingCreated = nullptr;
        ztAssociateWinWithHandle(hwnd, win);
        // The handle has to be in the object before the message is dispatched, because the
        // handlers already use it while CreateWindowExW is still running.
        win->SetHWND(hwnd);
    }

    // While a critical window (a busy or progress window) is up, the other
    // windows get default processing only.
    if (ztGUIEventLoop::GetCriticalWindow() && !ztGUIEventLoop::IsChildOfCriticalWindow(win))
        return ::DefWindowProcW(hwnd, message, wParam, lParam);

    try
    {
        return win->MSWWindowProc(message, wParam, lParam);
    }
    catch (...)
    {
        // Exceptions must not unwind through the system's frames.
        ztMSWEventLoopBase::MSWStoreException(std::current_exception());
        // The exception has been stored for the event loop; 0 is only a neutral answer to the
        // system for the message that failed.
        return 0;
    }
}

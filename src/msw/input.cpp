// The input messages of a window, one row each, and the module that
// connects the input layer to the message loop.
#include "msw/input_private.h"

#include "zt/input.h"
#include "zt/module.h"
#include "zt/msw/evtloop.h"

namespace
{
// A row's handling: whether the message was processed; *result is the
// answer to the system.
typedef int (*InputHandling)(ztWindow* win, WPARAM wParam, LPARAM lParam, LRESULT* result);

// Pairs a message with its handler. The order of rows has no effect, because lookups go through
// InputIndex; if a message were listed twice, the later row would win.
struct InputRow
{
    UINT message;
    InputHandling handling;
};

// Client positions are signed: with the mouse captured, or left of the window, the low word may be
// 0xFFF6, which must become -10 and not 65526.
int MouseX(LPARAM lParam)
{
    return static_cast<short>(LOWORD(lParam));
}

int MouseY(LPARAM lParam)
{
    return static_cast<short>(HIWORD(lParam));
}

// The handler signature has no room for the message number, so it is fixed as a template argument.
// One body thus serves both key-down messages and still tells the input layer which one came.
template <UINT Message> int KeyDown(ztWindow* win, WPARAM wParam, LPARAM lParam, LRESULT*)
{
    return ztMSWInput::OnKeyDown(win, Message, wParam, lParam);
}

int KeyUp(ztWindow* win, WPARAM wParam, LPARAM lParam, LRESULT*)
{
    return ztMSWInput::OnKeyUp(win, wParam, lParam);
}

int Char(ztWindow* win, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    *result = 0;
    return ztMSWInput::OnChar(win, wParam, lParam);
}

// For WM_SETFOCUS wParam is the window that lost the focus, for WM_KILLFOCUS the one that gains
// it. Either may be null.
int SetFocus(ztWindow* win, WPARAM wParam, LPARAM, LRESULT*)
{
    return ztMSWInput::OnSetFocus(win, reinterpret_cast<HWND>(wParam));
}

int KillFocus(ztWindow* win, WPARAM wParam, LPARAM, LRESULT*)
{
    return ztMSWInput::OnKillFocus(win, reinterpret_cast<HWND>(wParam));
}

// The input layer is only notified. Returning false leaves the message unprocessed, so that the
// system's own composition handling can go on; EndComposition does the same.
int StartComposition(ztWindow* win, WPARAM, LPARAM, LRESULT*)
{
    ztMSWInput::OnStartComposition(win);
    return false;
}

int EndComposition(ztWindow*, WPARAM, LPARAM, LRESULT*)
{
    ztMSWInput::OnEndComposition();
    return false;
}

int MouseMove(ztWindow* win, WPARAM wParam, LPARAM lParam, LRESULT*)
{
    return ztMSWInput::OnMouseMove(win, MouseX(lParam), MouseY(lParam), wParam);
}

template <UINT Message> int MouseButton(ztWindow* win, WPARAM wParam, LPARAM lParam, LRESULT*)
{
    return ztMSWInput::OnMouseButton(win, Message, MouseX(lParam), MouseY(lParam), wParam);
}

template <int Axis> int MouseWheel(ztWindow* win, WPARAM wParam, LPARAM lParam, LRESULT*)
{
    return ztMSWInput::OnMouseWheel(win, Axis, wParam, lParam);
}

int MouseLeave(ztWindow* win, WPARAM, LPARAM, LRESULT*)
{
    return ztMSWInput::OnMouseLeave(win);
}

// lParam is the window gaining the capture, null when it is merely released.
int CaptureChanged(ztWindow* win, WPARAM, LPARAM lParam, LRESULT*)
{
    return ztMSWInput::OnCaptureChanged(win, reinterpret_cast<HWND>(lParam));
}

// The answer TRUE tells the system that the cursor is set and stops further processing. The
// hit-test code is sign-extended because some codes are negative, such as HTERROR, which is -2.
int SetCursor(ztWindow* win, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (!ztMSWInput::OnSetCursor(win, reinterpret_cast<HWND>(wParam),
                                 static_cast<short>(LOWORD(lParam))))
        return false;
    *result = TRUE;
    return true;
}

// A new message needs just a row here, as long as its number is below kIndexedMessages; InputIndex
// writes to the array without checking. The template rows must name the same message twice.
const InputRow kInputTable[] = {
    {WM_KEYDOWN, KeyDown<WM_KEYDOWN>},
    {WM_SYSKEYDOWN, KeyDown<WM_SYSKEYDOWN>},
    {WM_KEYUP, KeyUp},
    {WM_SYSKEYUP, KeyUp},
    {WM_CHAR, Char},
    {WM_SYSCHAR, Char},
    {WM_SETFOCUS, SetFocus},
    {WM_KILLFOCUS, KillFocus},
    {WM_IME_STARTCOMPOSITION, StartComposition},
    {WM_IME_ENDCOMPOSITION, EndComposition},
    {WM_SETCURSOR, SetCursor},
    {WM_MOUSEMOVE, MouseMove},
    {WM_LBUTTONDOWN, MouseButton<WM_LBUTTONDOWN>},
    {WM_LBUTTONUP, MouseButton<WM_LBUTTONUP>},
    {WM_LBUTTONDBLCLK, MouseButton<WM_LBUTTONDBLCLK>},
    {WM_RBUTTONDOWN, MouseButton<WM_RBUTTONDOWN>},
    {WM_RBUTTONUP, MouseButton<WM_RBUTTONUP>},
    {WM_RBUTTONDBLCLK, MouseButton<WM_RBUTTONDBLCLK>},
    {WM_MBUTTONDOWN, MouseButton<WM_MBUTTONDOWN>},
    {WM_MBUTTONUP, MouseButton<WM_MBUTTONUP>},
    {WM_MBUTTONDBLCLK, MouseButton<WM_MBUTTONDBLCLK>},
    {WM_XBUTTONDOWN, MouseButton<WM_XBUTTONDOWN>},
    {WM_XBUTTONUP, MouseButton<WM_XBUTTONUP>},
    {WM_XBUTTONDBLCLK, MouseButton<WM_XBUTTONDBLCLK>},
    {WM_MOUSEWHEEL, MouseWheel<ztMOUSE_WHEEL_VERTICAL>},
    {WM_MOUSEHWHEEL, MouseWheel<ztMOUSE_WHEEL_HORIZONTAL>},
    {WM_MOUSELEAVE, MouseLeave},
    {WM_CAPTURECHANGED, CaptureChanged},
};

// Connects dialog navigation to the message loop while the library runs.
class ztInputModule : public ztModule
{
public:
    bool OnInit() override
    {
        ztGUIEventLoop::MSWSetPreProcessHook(&ztMSWPreProcessMessage);
        return true;
    }
    // Undoes OnInit first, so the message loop no longer calls into the input layer, then turns
    // the keyboard hook off and sets an empty cursor.
    void OnExit() override
    {
        ztGUIEventLoop::MSWSetPreProcessHook(nullptr);
        ztSetKeyboardHook(false);
        ztSetCursor(ztCursor());
    }

private:
    ztDECLARE_DYNAMIC_CLASS(ztInputModule);
};
} // namespace

ztIMPLEMENT_DYNAMIC_CLASS(ztInputModule, ztModule);

namespace
{
// Every input message is below this: a direct index finds a message's
// row in constant time, which matters for the stream of mouse motions.
constexpr UINT kIndexedMessages = 0x400;

// Spreads the table over an array on the first call and returns that same array afterwards. Static
// storage starts zeroed, so a null entry means that no row handles the message.
const InputHandling* InputIndex()
{
    static InputHandling index[kIndexedMessages] = {};
    static bool built = false;
    if (!built)
    {
        for (const InputRow& row : kInputTable)
            index[row.message] = row.handling;
        built = true;
    }
    return index;
}
} // namespace

// There are three answers: -1 when no handler exists, 0 when one ran but did not process the
// message, and 1 when it did. With -1 *result is left untouched, so the caller may read it only
// after the other two.
int ztMSWHandleInputMessage(ztWindow* win, ztUINT message, ztWPARAM wParam, ztLPARAM lParam,
                            ztLRESULT* result)
{
    if (message >= kIndexedMessages)
        return -1;
    InputHandling handling = InputIndex()[message];
    if (!handling)
        return -1;
    // Most handlers ignore their result argument, so the answer starts at 0. SetCursor, for one,
    // changes it to TRUE.
    LRESULT rc = 0;
    const int processed = handling(win, wParam, lParam, &rc);
    *result = rc;
    return processed;
}

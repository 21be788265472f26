// Simulated user input through SendInput, and client-area capture.
#include "zt/uiactionsim.h"

#include "zt/bitmap.h"
#include "zt/evtloop.h"
#include "zt/window.h"

#include "zt/msw/gdiobject.h"
#include "zt/msw/keyboard.h"
#include "zt/msw/winundef.h"

#include <vector>

namespace
{
// Simulates user input by building INPUT records and handing them to SendInput, and copies window
// pixels into images through GDI. Button and modifier tables translate library codes into Win32
// ones; the mouse and key methods fill a vector from them and pass it to Send, which reports
// success only if the system took the whole batch. Simulated input is merely queued, so a caller
// that wants its effects runs Yield, which pumps messages for a while. Capturing is separate: both
// capture methods obtain a device context and leave its release to Capture.
struct ButtonFlags
{
    int button;
    DWORD down;
    DWORD up;
    DWORD data;
};

// Both AUX buttons share the X flags and differ just in the data word, XBUTTON1 or XBUTTON2. The
// other rows keep data at 0, because mouseData has no meaning for their events.
const ButtonFlags kButtons[] = {
    {ztMOUSE_BTN_LEFT, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, 0},
    {ztMOUSE_BTN_MIDDLE, MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP, 0},
    {ztMOUSE_BTN_RIGHT, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP, 0},
    {ztMOUSE_BTN_AUX1, MOUSEEVENTF_XDOWN, MOUSEEVENTF_XUP, XBUTTON1},
    {ztMOUSE_BTN_AUX2, MOUSEEVENTF_XDOWN, MOUSEEVENTF_XUP, XBUTTON2},
};

// The result points into the static table, so it stays valid and is never freed. An unknown button
// gives null, which the callers turn into a false return before any input is sent.
const ButtonFlags* FindButton(int button)
{
    for (const ButtonFlags& row : kButtons)
        if (row.button == button)
            return &row;
    return nullptr;
}

struct ModifierKey
{
    int modifier;
    WORD vk;
};

const ModifierKey kModifiers[] = {
    {ztMOD_CONTROL, VK_CONTROL},
    {ztMOD_SHIFT, VK_SHIFT},
    {ztMOD_ALT, VK_MENU},
};

// SendInput inserts the batch as one uninterrupted series, so real input from the user can't fall
// between its events. A smaller count than requested means some or all events were refused, and
// the result is false. An empty batch counts as success without a system call.
bool Send(std::vector<INPUT>& inputs)
{
    if (inputs.empty())
        return true;
    const UINT sent = ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    return sent == inputs.size();
}

INPUT MouseInput(DWORD flags, DWORD data = 0)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    input.mi.mouseData = data;
    return input;
}

// The scan code is filled in beside the virtual key for receivers that look at it. The extended
// flag separates keys that share a virtual key: VK_LEFT with it is the arrow key, without it the 4
// key of the numeric pad.
INPUT VirtualKey(WORD vk, bool down, bool extended)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.wScan = static_cast<WORD>(::MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = (down ? 0 : KEYEVENTF_KEYUP) | (extended ? KEYEVENTF_EXTENDEDKEY : 0);
    return input;
}

// With KEYEVENTF_UNICODE the character travels in wScan and wVk has to stay 0, as the zeroed
// structure leaves it. The result doesn't depend on the keyboard layout.
INPUT UnicodeUnit(wchar_t unit, bool down)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wScan = unit;
    input.ki.dwFlags = KEYEVENTF_UNICODE | (down ? 0 : KEYEVENTF_KEYUP);
    return input;
}

void AddModifiers(std::vector<INPUT>& inputs, int modifiers, bool down)
{
    for (const ModifierKey& m : kModifiers)
        if (modifiers & m.modifier)
            inputs.push_back(VirtualKey(m.vk, down, false));
}

// The key strokes of keycode with its modifiers: down, up or both.
bool SendKey(int keycode, int modifiers, bool down, bool up)
{
    ztCHECK(keycode > 0, false);
    bool extended = false;
    const int vk = ztMSWKeyboard::ZTToVK(keycode, &extended);
    // Both checks come before any input is built, so a key without a virtual key code never leaves
    // its modifiers pressed on their own.
    ztCHECK(vk != 0, false);
    std::vector<INPUT> inputs;
    // Modifiers enclose the key: with both down and up set, Ctrl+A becomes Ctrl down, A down, A
    // up, Ctrl up. Releasing Ctrl before A would change what the receiver sees at the key release.
    if (down)
    {
        AddModifiers(inputs, modifiers, true);
        inputs.push_back(VirtualKey(static_cast<WORD>(vk), true, extended));
    }
    if (up)
    {
        inputs.push_back(VirtualKey(static_cast<WORD>(vk), false, extended));
        AddModifiers(inputs, modifiers, false);
    }
    return Send(inputs);
}

// Copies the origin's width x height pixels of the window's device context
// (released here) into an image.
ztImage Capture(HWND hwnd, HDC source, int width, int height)
{
    ztImage image;
    if (!source)
        return image;
    ztBitmap bitmap;
    // An empty area creates no bitmap, so target stays null and the empty image is returned, but
    // control still reaches ReleaseDC.
    if (width > 0 && height > 0)
        bitmap.Create(width, height, 24);
    HDC target = bitmap.IsOk() ? ::CreateCompatibleDC(source) : nullptr;
    if (target)
    {
        // The old object goes back before the context is deleted and before ConvertToImage runs,
        // since GDI can't read out a bitmap's bits reliably while it is selected into a device
        // context.
        HGDIOBJ old = ::SelectObject(target, ztGetHBITMAP(bitmap));
        const bool copied = ::BitBlt(target, 0, 0, width, height, source, 0, 0, SRCCOPY) != 0;
        ::SelectObject(target, old);
        ::DeleteDC(target);
        if (copied)
            image = bitmap.ConvertToImage();
    }
    ::ReleaseDC(hwnd, source);
    return image;
}

void PumpQueuedMessages()
{
    // An active event loop does the pumping itself. The manual loop below serves the case where
    // none is running.
    if (ztEventLoopBase* loop = ztEventLoopBase::GetActive())
    {
        loop->Yield();
        return;
    }
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        // A result of 1 ends the handling of this message, so it is neither translated nor
        // dispatched.
        if (ztMSWPreProcessMessage(&msg) == 1)
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}
} // namespace

bool ztUIActionSimulator::MouseMove(long x, long y)
{
    return ::SetCursorPos(static_cast<int>(x), static_cast<int>(y)) != 0;
}

bool ztUIActionSimulator::MouseDown(int button)
{
    const ButtonFlags* row = FindButton(button);
    ztCHECK(row, false);
    std::vector<INPUT> inputs = {MouseInput(row->down, row->data)};
    return Send(inputs);
}

bool ztUIActionSimulator::MouseUp(int button)
{
    const ButtonFlags* row = FindButton(button);
    ztCHECK(row, false);
    std::vector<INPUT> inputs = {MouseInput(row->up, row->data)};
    return Send(inputs);
}

bool ztUIActionSimulator::MouseClick(int button)
{
    const ButtonFlags* row = FindButton(button);
    ztCHECK(row, false);
    std::vector<INPUT> inputs = {MouseInput(row->down, row->data), MouseInput(row->up, row->data)};
    return Send(inputs);
}

// The system recognises the second press as a double click by its time and position, so all four
// events go in one batch without a move between them.
bool ztUIActionSimulator::MouseDblClick(int button)
{
    const ButtonFlags* row = FindButton(button);
    ztCHECK(row, false);
    std::vector<INPUT> inputs = {MouseInput(row->down, row->data), MouseInput(row->up, row->data),
                                 MouseInput(row->down, row->data), MouseInput(row->up, row->data)};
    return Send(inputs);
}

bool ztUIActionSimulator::MouseWheel(int notches)
{
    // The amount is signed although the field is a DWORD: -1 notch gives -120, stored as
    // 0xFFFFFF88, and the receiver reads it back as negative.
    std::vector<INPUT> inputs = {
        MouseInput(MOUSEEVENTF_WHEEL, static_cast<DWORD>(notches * WHEEL_DELTA))};
    return Send(inputs);
}

bool ztUIActionSimulator::ClickOn(const ztWindow* win, int button)
{
    ztCHECK(win, false);
    // The centre is in client coordinates with integer division: a client area of 101 x 40 gives
    // the point (50, 20), which ClickAt converts to the screen.
    const ztSize size = win->GetClientSize();
    return ClickAt(win, ztPoint(size.x / 2, size.y / 2), button);
}

bool ztUIActionSimulator::ClickAt(const ztWindow* win, const ztPoint& clientPoint, int button)
{
    ztCHECK(win, false);
    // If the pointer can't be moved, no click is sent, as it would land on whatever lies under the
    // old position.
    return MouseMove(win->ClientToScreen(clientPoint)) && MouseClick(button);
}

bool ztUIActionSimulator::KeyDown(int keycode, int modifiers)
{
    // The modifiers stay pressed after this call. KeyUp with the same modifiers is needed to
    // release them.
    return SendKey(keycode, modifiers, true, false);
}

bool ztUIActionSimulator::KeyUp(int keycode, int modifiers)
{
    return SendKey(keycode, modifiers, false, true);
}

bool ztUIActionSimulator::Char(int keycode, int modifiers)
{
    return SendKey(keycode, modifiers, true, true);
}

bool ztUIActionSimulator::Text(const ztString& text)
{
    std::vector<INPUT> inputs;
    for (size_t i = 0; i < text.length(); ++i)
    {
        // Each UTF-16 unit gets its own press and release, so "ab" yields four events. A character
        // outside the basic plane goes out as its two surrogates, one after the other.
        inputs.push_back(UnicodeUnit(text[i], true));
        inputs.push_back(UnicodeUnit(text[i], false));
    }
    return Send(inputs);
}

void ztUIActionSimulator::Yield(int milliseconds)
{
    const DWORD start = ::GetTickCount();
    do
    {
        // The body runs at least once, even for zero or negative times. Each wait ends after 5 ms
        // at the latest, and the unsigned subtraction survives a wrap of the tick count: from
        // 0xFFFFFFF0 to 0x10 gives 32 ms. The last pump handles what arrived during the final
        // wait.
        PumpQueuedMessages();
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    } while (static_cast<int>(::GetTickCount() - start) < milliseconds);
    PumpQueuedMessages();
}

ztImage ztUIActionSimulator::CaptureClientArea(const ztWindow* win)
{
    ztCHECK(win, ztImage());
    HWND hwnd = static_cast<HWND>(win->GetHandle());
    RECT rc;
    if (!hwnd || !::GetClientRect(hwnd, &rc))
        return ztImage();
    // A client rectangle starts at (0, 0), so right and bottom already are the width and height.
    return Capture(hwnd, ::GetDC(hwnd), rc.right, rc.bottom);
}

ztImage ztUIActionSimulator::CaptureWindow(const ztWindow* win)
{
    ztCHECK(win, ztImage());
    HWND hwnd = static_cast<HWND>(win->GetHandle());
    RECT rc;
    if (!hwnd || !::GetWindowRect(hwnd, &rc))
        return ztImage();
    // GetWindowRect gives screen coordinates, hence the subtraction: left 100 and right 500 make
    // 400 pixels. GetWindowDC has its origin at the window's outer corner, so frame and title bar
    // are included.
    return Capture(hwnd, ::GetWindowDC(hwnd), rc.right - rc.left, rc.bottom - rc.top);
}

// The mouse-capture stack and dialog units of the window base.
#include "zt/window.h"

#include "private/windowplatform.h"

#include <vector>

namespace
{
// One state shared by all windows: the current holder, and earlier holders waiting on the stack
// with the newest last. While changing is set, NotifyCaptureLost does nothing.
struct CaptureState
{
    ztWindow* current = nullptr;
    std::vector<ztWindow*> stack;
    bool changing = false;
};

CaptureState& Capture()
{
    static CaptureState state;
    return state;
}

// Clears the capture-changing flag however the scope ends.
struct ChangingCapture
{
    ChangingCapture() { Capture().changing = true; }
    ~ChangingCapture() { Capture().changing = false; }
};

void NotifyLost(ztWindow* win)
{
    ztMouseCaptureLostEvent event(win->GetId());
    event.SetEventObject(win);
    win->GetEventHandler()->ProcessEvent(event);
}
} // namespace

void ztWindowBase::CaptureMouse()
{
    CaptureState& state = Capture();
    // Handing the capture over can itself raise a loss notice; the guard keeps that from emptying
    // the stack.
    ChangingCapture changing;
    if (ztWindow* holder = GetCapture())
    {
        holder->DoReleaseMouse();
        // The old holder waits for its turn: if A holds the mouse and B captures it, A goes on the
        // stack and gets the mouse back when B releases it.
        state.stack.push_back(holder);
    }
    DoCaptureMouse();
    state.current = static_cast<ztWindow*>(this);
}

void ztWindowBase::ReleaseMouse()
{
    CaptureState& state = Capture();
    ChangingCapture changing;
    DoReleaseMouse();
    state.current = nullptr;
    if (!state.stack.empty())
    {
        ztWindow* previous = state.stack.back();
        state.stack.pop_back();
        previous->DoCaptureMouse();
        state.current = previous;
    }
}

void ztWindowBase::NotifyCaptureLost()
{
    CaptureState& state = Capture();
    if (state.changing)
        return;
    if (ztWindow* current = state.current)
    {
        // Cleared before the event is sent, so a handler that captures the mouse again does not
        // have its new state overwritten.
        state.current = nullptr;
        NotifyLost(current);
    }
    while (!state.stack.empty())
    {
        ztWindow* win = state.stack.back();
        // Popped first, so the handler runs with this window already off the stack.
        state.stack.pop_back();
        NotifyLost(win);
    }
}

ztWindow* ztWindowBase::GetCapture()
{
    return DoGetCapture();
}

bool ztWindowBase::HasCapture() const
{
    return GetCapture() == this;
}

// A window that is destroyed must not stay on the stack.
void ztWindowCaptureForget(ztWindowBase* win)
{
    CaptureState& state = Capture();
    if (state.current == win)
        state.current = nullptr;
    // Runs backwards because erasing shifts the later entries, and goes through the whole stack
    // since a window may be on it more than once.
    for (size_t i = state.stack.size(); i-- > 0;)
    {
        if (state.stack[i] == win)
            state.stack.erase(state.stack.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// --- dialog units -----------------------------------------------------------------

namespace
{
ztSize MeasureDialogBase(const ztWindowBase* win)
{
    static const wchar_t kLetters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    int width = 0, height = 0;
    win->GetTextExtent(kLetters, &width, &height);
    // Average width of the 52 letters, rounded: 390 pixels give 15 per pair, then (15 + 1) / 2 =
    // 8.
    return ztSize((width / 26 + 1) / 2, height);
}

// Halves away from zero, through 64 bits so that no product overflows.
// A base of 0 or less (no usable measurement) gives -1, never a division
// by zero.
int ScaleRounded(int value, int mul, int div, int base)
{
    // A value of -1 passes through unchanged, so an unspecified coordinate stays unspecified.
    if (value == -1 || base <= 0)
        return -1;
    const long long num = static_cast<long long>(value) * mul;
    // Integer division cuts toward zero, hence half the divisor is added with the sign of the
    // product: 5 * 7 / 4 gives 37 / 4 = 9, and -5 gives -9.
    const long long q = (num >= 0 ? num + div / 2 : num - div / 2) / div;
    return static_cast<int>(q);
}
} // namespace

ztSize ztWindowBase::GetDlgUnitBase() const
{
    const ztWindow* top = ztGetTopLevelParent(const_cast<ztWindowBase*>(this));
    if (!top)
        return ztSize(-1, -1);

    // A top-level window with its own font is measured on each call; the cache below is shared by
    // those without one.
    if (top->m_font.IsOk())
    {
        const ztSize base = MeasureDialogBase(top);
        return base.x > 0 && base.y > 0 ? base : ztSize(-1, -1);
    }

    // A failed measurement is not cached: a later call may succeed.
    static ztSize cached(-1, -1);
    if (cached.x <= 0 || cached.y <= 0)
    {
        const ztSize base = MeasureDialogBase(top);
        if (base.x <= 0 || base.y <= 0)
            return ztSize(-1, -1);
        cached = base;
    }
    return cached;
}

ztPoint ztWindowBase::ConvertDialogToPixels(const ztPoint& pt) const
{
    const ztSize base = GetDlgUnitBase();
    // Four horizontal units make one base width and eight vertical units one base height. With a
    // base of 7 by 16, (50, 14) becomes (88, 28).
    return ztPoint(ScaleRounded(pt.x, base.x, 4, base.x), ScaleRounded(pt.y, base.y, 8, base.y));
}

ztSize ztWindowBase::ConvertDialogToPixels(const ztSize& sz) const
{
    const ztPoint pt = ConvertDialogToPixels(ztPoint(sz.x, sz.y));
    return ztSize(pt.x, pt.y);
}

ztPoint ztWindowBase::ConvertPixelsToDialog(const ztPoint& pt) const
{
    const ztSize base = GetDlgUnitBase();
    // The inverse, with the base as divisor: (88, 28) goes back to (50, 14).
    return ztPoint(ScaleRounded(pt.x, 4, base.x, base.x), ScaleRounded(pt.y, 8, base.y, base.y));
}

ztSize ztWindowBase::ConvertPixelsToDialog(const ztSize& sz) const
{
    const ztPoint pt = ConvertPixelsToDialog(ztPoint(sz.x, sz.y));
    return ztSize(pt.x, pt.y);
}

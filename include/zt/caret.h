// The caret: the blinking text cursor of a window. The system has one
// caret per thread, so the native caret exists only while the window has
// the focus; the window tells its caret when the focus comes and goes.
#ifndef ZT_CARET_H
#define ZT_CARET_H

#include "zt/defs.h"
#include "zt/gdicmn.h"

class ztWindow;

class ZTDLLIMPEXP ztCaret
{
public:
    ztCaret() {}
    ztCaret(ztWindow* window, int width, int height) { Create(window, width, height); }
    ztCaret(ztWindow* window, const ztSize& size) { Create(window, size.x, size.y); }
    ~ztCaret();

    ztCaret(const ztCaret&) = delete;
    ztCaret& operator=(const ztCaret&) = delete;

    bool Create(ztWindow* window, int width, int height);
    bool Create(ztWindow* window, const ztSize& size) { return Create(window, size.x, size.y); }
    bool IsOk() const { return m_window != nullptr && m_width > 0 && m_height > 0; }

    // Hidden at first; shown, it blinks while the window has the focus.
    bool IsVisible() const { return m_visible; }
    void Show(bool show = true);
    void Hide() { Show(false); }

    // Position in the window's client coordinates.
    void Move(int x, int y);
    void Move(const ztPoint& pt) { Move(pt.x, pt.y); }
    void GetPosition(int* x, int* y) const;
    ztPoint GetPosition() const { return ztPoint(m_x, m_y); }

    void SetSize(int width, int height);
    void SetSize(const ztSize& size) { SetSize(size.x, size.y); }
    void GetSize(int* width, int* height) const;
    ztSize GetSize() const { return ztSize(m_width, m_height); }

    ztWindow* GetWindow() const { return m_window; }

    // The blink period of every caret, in milliseconds.
    static int GetBlinkTime();
    static void SetBlinkTime(int milliseconds);

    // From the window's focus handling.
    void OnSetFocus();
    void OnKillFocus();

private:
    // The native caret of the focused window: made, placed and shown.
    void MSWCreate();
    void MSWDestroy();

    ztWindow* m_window = nullptr;
    int m_x = 0;
    int m_y = 0;
    int m_width = 0;
    int m_height = 0;
    bool m_visible = false;
    bool m_hasNative = false;
};

#endif // ZT_CARET_H

// The state of the pointing device and the keyboard at this moment (not at
// the time of an event), the window under a point, and the cursors that
// take precedence over every window's own: the busy cursor and the global
// cursor.
#ifndef ZT_INPUT_H
#define ZT_INPUT_H

#include "zt/cursor.h"
#include "zt/event.h"
#include "zt/gdicmn.h"

class ztWindow;

// The pointer position in screen coordinates, the buttons held and the
// modifier keys held.
class ZTDLLIMPEXP ztMouseState : public ztKeyboardState
{
public:
    ztMouseState()
        : m_x(0), m_y(0), m_leftDown(false), m_middleDown(false), m_rightDown(false),
          m_aux1Down(false), m_aux2Down(false)
    {
    }

    int GetX() const { return m_x; }
    int GetY() const { return m_y; }
    ztPoint GetPosition() const { return ztPoint(m_x, m_y); }
    void SetPosition(const ztPoint& pt)
    {
        m_x = pt.x;
        m_y = pt.y;
    }

    bool LeftIsDown() const { return m_leftDown; }
    bool MiddleIsDown() const { return m_middleDown; }
    bool RightIsDown() const { return m_rightDown; }
    bool Aux1IsDown() const { return m_aux1Down; }
    bool Aux2IsDown() const { return m_aux2Down; }
    // For a ztMouseButton; ztMOUSE_BTN_ANY asks whether any is down.
    bool ButtonIsDown(int button) const;

    void SetLeftDown(bool down) { m_leftDown = down; }
    void SetMiddleDown(bool down) { m_middleDown = down; }
    void SetRightDown(bool down) { m_rightDown = down; }
    void SetAux1Down(bool down) { m_aux1Down = down; }
    void SetAux2Down(bool down) { m_aux2Down = down; }

private:
    int m_x;
    int m_y;
    bool m_leftDown;
    bool m_middleDown;
    bool m_rightDown;
    bool m_aux1Down;
    bool m_aux2Down;
};

ZTDLLIMPEXP ztMouseState ztGetMouseState();
// The pointer position in screen coordinates.
ZTDLLIMPEXP ztPoint ztGetMousePosition();
// The library window under a point in screen coordinates, or null.
ZTDLLIMPEXP ztWindow* ztFindWindowAtPoint(const ztPoint& pt);

// While busy (calls nest), every library window shows the busy cursor.
ZTDLLIMPEXP void ztBeginBusyCursor(const ztCursor* cursor = nullptr);
ZTDLLIMPEXP void ztEndBusyCursor();
ZTDLLIMPEXP bool ztIsBusy();

// The cursor a top-level window shows where neither a handler nor the
// window itself chose one; a null cursor clears it.
ZTDLLIMPEXP void ztSetCursor(const ztCursor& cursor);
ZTDLLIMPEXP const ztCursor& ztGetGlobalCursor();

#endif // ZT_INPUT_H

// The pointer state's button query.
#include "zt/input.h"

// The "any" value is true when at least one of the five buttons is down; a value not listed here
// reads as not pressed.
bool ztMouseState::ButtonIsDown(int button) const
{
    switch (button)
    {
    case ztMOUSE_BTN_LEFT:
        return m_leftDown;
    case ztMOUSE_BTN_MIDDLE:
        return m_middleDown;
    case ztMOUSE_BTN_RIGHT:
        return m_rightDown;
    case ztMOUSE_BTN_AUX1:
        return m_aux1Down;
    case ztMOUSE_BTN_AUX2:
        return m_aux2Down;
    case ztMOUSE_BTN_ANY:
        return m_leftDown || m_middleDown || m_rightDown || m_aux1Down || m_aux2Down;
    default:
        return false;
    }
}

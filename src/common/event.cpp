#include "zt/event.h"

#include "private/platform.h"
#include "private/updateui.h"

// The records of the core event classes, one row each: class, recorded base.
#define ztCORE_EVENT_CLASSES(X)                                                                    \
    X(ztCommandEvent, ztEvent)                                                                     \
    X(ztNotifyEvent, ztCommandEvent)                                                               \
    X(ztScrollEvent, ztCommandEvent)                                                               \
    X(ztScrollWinEvent, ztEvent)                                                                   \
    X(ztMouseEvent, ztEvent)                                                                       \
    X(ztKeyEvent, ztEvent)                                                                         \
    X(ztSizeEvent, ztEvent)                                                                        \
    X(ztMoveEvent, ztEvent)                                                                        \
    X(ztPaintEvent, ztEvent)                                                                       \
    X(ztNcPaintEvent, ztEvent)                                                                     \
    X(ztEraseEvent, ztEvent)                                                                       \
    X(ztFocusEvent, ztEvent)                                                                       \
    X(ztChildFocusEvent, ztCommandEvent)                                                           \
    X(ztCloseEvent, ztEvent)                                                                       \
    X(ztShowEvent, ztEvent)                                                                        \
    X(ztIconizeEvent, ztEvent)                                                                     \
    X(ztMaximizeEvent, ztEvent)                                                                    \
    X(ztActivateEvent, ztEvent)                                                                    \
    X(ztMenuEvent, ztEvent)                                                                        \
    X(ztJoystickEvent, ztEvent)                                                                    \
    X(ztDropFilesEvent, ztEvent)                                                                   \
    X(ztInitDialogEvent, ztEvent)                                                                  \
    X(ztSysColourChangedEvent, ztEvent)                                                            \
    X(ztDisplayChangedEvent, ztEvent)                                                              \
    X(ztMouseCaptureLostEvent, ztEvent)                                                            \
    X(ztSetCursorEvent, ztEvent)                                                                   \
    X(ztUpdateUIEvent, ztCommandEvent)                                                             \
    X(ztNavigationKeyEvent, ztEvent)                                                               \
    X(ztPaletteChangedEvent, ztEvent)                                                              \
    X(ztQueryNewPaletteEvent, ztEvent)                                                             \
    X(ztWindowCreateEvent, ztEvent)                                                                \
    X(ztWindowDestroyEvent, ztEvent)                                                               \
    X(ztHelpEvent, ztCommandEvent)                                                                 \
    X(ztContextMenuEvent, ztCommandEvent)                                                          \
    X(ztMouseCaptureChangedEvent, ztEvent)                                                         \
    X(ztClipboardTextEvent, ztCommandEvent)                                                        \
    X(ztIdleEvent, ztEvent)                                                                        \
    X(ztThreadEvent, ztEvent)

ztIMPLEMENT_ABSTRACT_CLASS(ztEvent, ztObject)
#define ztIMPLEMENT_EVENT_CLASS(name, base) ztIMPLEMENT_DYNAMIC_CLASS(name, base)
ztCORE_EVENT_CLASSES(ztIMPLEMENT_EVENT_CLASS)
#undef ztIMPLEMENT_EVENT_CLASS

ztIdleMode ztIdleEvent::sm_idleMode = ztIDLE_PROCESS_ALL;
ztUpdateUIMode ztUpdateUIEvent::sm_updateMode = ztUPDATE_UI_PROCESS_ALL;
long ztUpdateUIEvent::sm_updateInterval = 0;
ztLongLong ztUpdateUIEvent::sm_lastUpdate = 0;

// ---------------------------------------------------------------------------
// ztEvent

ztEvent::ztEvent(int winid, ztEventType commandType)
    : m_eventObject(nullptr), m_eventType(commandType), m_timeStamp(0), m_id(winid),
      m_callbackUserData(nullptr), m_handlerToProcessOnlyIn(nullptr),
      m_propagationLevel(ztEVENT_PROPAGATE_NONE), m_skipped(false), m_isCommandEvent(false),
      m_wasProcessed(false)
{
}

// The handler restriction and the processed flag start afresh, because they describe the dispatch
// of the original. A copy that is queued and delivered later is therefore offered to the filters
// again, even if the original has been through them.
ztEvent::ztEvent(const ztEvent& other)
    : ztObject(other), m_eventObject(other.m_eventObject), m_eventType(other.m_eventType),
      m_timeStamp(other.m_timeStamp), m_id(other.m_id),
      m_callbackUserData(other.m_callbackUserData), m_handlerToProcessOnlyIn(nullptr),
      m_propagationLevel(other.m_propagationLevel), m_skipped(other.m_skipped),
      m_isCommandEvent(other.m_isCommandEvent), m_wasProcessed(false)
{
}

// Unlike the copy constructor, this leaves m_wasProcessed alone: the target keeps its own answer
// to whether it has been dispatched.
ztEvent& ztEvent::operator=(const ztEvent& other)
{
    if (this != &other)
    {
        ztObject::operator=(other);
        m_eventObject = other.m_eventObject;
        m_eventType = other.m_eventType;
        m_timeStamp = other.m_timeStamp;
        m_id = other.m_id;
        m_callbackUserData = other.m_callbackUserData;
        // A restriction taken over from the other event could name a handler that has no part in
        // this event's dispatch.
        m_handlerToProcessOnlyIn = nullptr;
        m_propagationLevel = other.m_propagationLevel;
        m_skipped = other.m_skipped;
        m_isCommandEvent = other.m_isCommandEvent;
    }
    return *this;
}

// ---------------------------------------------------------------------------
// Command events

ztCommandEvent::ztCommandEvent(ztEventType commandType, int winid)
    : ztEvent(winid, commandType), m_commandInt(0), m_extraLong(0), m_clientData(nullptr),
      m_clientObject(nullptr)
{
    // Both values replace what the ztEvent constructor has just set, so they have to be assigned
    // in the body; the members belong to the base and cannot appear in this initialiser list.
    m_isCommandEvent = true;
    m_propagationLevel = ztEVENT_PROPAGATE_MAX;
}

ztString ztCommandEvent::GetString() const
{
    // The current value of a text control is read from the control itself
    // once text controls exist; until then the stored string is all there is.
    return m_cmdString;
}

// Orientation and position travel in the general command fields, so no extra members have to be
// copied along with a scroll event.
ztScrollEvent::ztScrollEvent(ztEventType commandType, int winid, int pos, int orient)
    : ztCommandEvent(commandType, winid)
{
    m_extraLong = orient;
    m_commandInt = pos;
}

// ---------------------------------------------------------------------------
// Mouse events

ztMouseEvent::ztMouseEvent(ztEventType mouseType)
    : ztEvent(0, mouseType), m_leftDown(false), m_middleDown(false), m_rightDown(false),
      m_aux1Down(false), m_aux2Down(false), m_x(0), m_y(0), m_clickCount(-1), m_wheelAxis(0),
      m_wheelRotation(0), m_wheelDelta(0), m_linesPerAction(0)
{
}

namespace
{
// The types of each button's transitions, indexed by button number - 1.
struct ztMouseButtonTypes
{
    // References rather than values: the event types get their numbers during the static
    // initialisation of another unit, and a copy made here could be taken before that. Through a
    // reference the number is read when a query runs.
    const ztEventTypeTag<ztMouseEvent>& down;
    const ztEventTypeTag<ztMouseEvent>& up;
    const ztEventTypeTag<ztMouseEvent>& dclick;
};

// The row order must follow the button numbers, since row b - 1 is used for button b. A new button
// needs its row at the matching place, and the upper limit in ztIsRealButton and the loops has to
// move with it.
const ztMouseButtonTypes s_buttonTypes[] = {
    {ztEVT_LEFT_DOWN, ztEVT_LEFT_UP, ztEVT_LEFT_DCLICK},
    {ztEVT_MIDDLE_DOWN, ztEVT_MIDDLE_UP, ztEVT_MIDDLE_DCLICK},
    {ztEVT_RIGHT_DOWN, ztEVT_RIGHT_UP, ztEVT_RIGHT_DCLICK},
    {ztEVT_AUX1_DOWN, ztEVT_AUX1_UP, ztEVT_AUX1_DCLICK},
    {ztEVT_AUX2_DOWN, ztEVT_AUX2_UP, ztEVT_AUX2_DCLICK},
};

// Guards the table index. Any number outside the range counts as "whichever button" for the
// callers, not as an error.
bool ztIsRealButton(int but)
{
    return but >= ztMOUSE_BTN_LEFT && but <= ztMOUSE_BTN_AUX2;
}

// Whether type is one of the given transitions of button but (every button
// when but is not a real one).
bool ztMatchesButton(ztEventType type, int but, bool down, bool up, bool dclick)
{
    // For button 2 both limits are 2 and only row 1 is looked at; for a number outside the range
    // the loop runs over the whole table.
    const int first = ztIsRealButton(but) ? but : ztMOUSE_BTN_LEFT;
    const int last = ztIsRealButton(but) ? but : ztMOUSE_BTN_AUX2;
    for (int b = first; b <= last; b++)
    {
        const ztMouseButtonTypes& t = s_buttonTypes[b - 1];
        if ((down && type == t.down) || (up && type == t.up) || (dclick && type == t.dclick))
            return true;
    }
    return false;
}
} // namespace

// Asks whether this event is a press, not whether the button is held, which is what ButtonIsDown
// tells. A double click has its own type and does not count as a press here.
bool ztMouseEvent::ButtonDown(int but) const
{
    return ztMatchesButton(m_eventType, but, true, false, false);
}

bool ztMouseEvent::ButtonUp(int but) const
{
    return ztMatchesButton(m_eventType, but, false, true, false);
}

bool ztMouseEvent::ButtonDClick(int but) const
{
    return ztMatchesButton(m_eventType, but, false, false, true);
}

// True for a press, release or double click of the button, so motion and wheel events give false.
bool ztMouseEvent::Button(int but) const
{
    return ztMatchesButton(m_eventType, but, true, true, true);
}

// Tries the real buttons one by one. Each call must pass a real number, because Button would
// otherwise match the transitions of every button and the first try would succeed.
int ztMouseEvent::GetButton() const
{
    for (int b = ztMOUSE_BTN_LEFT; b <= ztMOUSE_BTN_AUX2; b++)
    {
        if (Button(b))
            return b;
    }
    return ztMOUSE_BTN_NONE;
}

// Reads the state stored with the event, whatever its type: during a drag the left button can be
// down although the event is a motion.
bool ztMouseEvent::ButtonIsDown(int but) const
{
    switch (but)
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
    default:
        // A number that names no single button asks whether at least one is held.
        return m_leftDown || m_middleDown || m_rightDown || m_aux1Down || m_aux2Down;
    }
}

void ztMouseEvent::Assign(const ztMouseEvent& other)
{
    // Goes through the base operator so that the handler restriction is reset here as in any other
    // event assignment.
    ztEvent::operator=(other);
    // The cast selects the keyboard base, so that only the modifier part is assigned and not the
    // whole mouse event.
    static_cast<ztKeyboardState&>(*this) = other;
    m_x = other.m_x;
    m_y = other.m_y;
    m_leftDown = other.m_leftDown;
    m_middleDown = other.m_middleDown;
    m_rightDown = other.m_rightDown;
    m_aux1Down = other.m_aux1Down;
    m_aux2Down = other.m_aux2Down;
    m_wheelAxis = other.m_wheelAxis;
    m_wheelRotation = other.m_wheelRotation;
    m_wheelDelta = other.m_wheelDelta;
    m_linesPerAction = other.m_linesPerAction;
}

// ---------------------------------------------------------------------------
// Key events

ztKeyEvent::ztKeyEvent(ztEventType keyType)
    : ztEvent(0, keyType), m_x(0), m_y(0), m_keyCode(0), m_uniChar(0), m_rawCode(0), m_rawFlags(0),
      m_allowNext(false)
{
    // Char-hook events travel up to the top-level window like commands.
    if (keyType == ztEVT_CHAR_HOOK)
        m_propagationLevel = ztEVENT_PROPAGATE_MAX;
}

// m_allowNext is not taken from the other event: a permission given while handling the original
// does not pass to its copy.
ztKeyEvent::ztKeyEvent(const ztKeyEvent& other)
    : ztEvent(other), ztKeyboardState(other), m_x(other.m_x), m_y(other.m_y),
      m_keyCode(other.m_keyCode), m_uniChar(other.m_uniChar), m_rawCode(other.m_rawCode),
      m_rawFlags(other.m_rawFlags), m_allowNext(false)
{
}

ztKeyEvent& ztKeyEvent::operator=(const ztKeyEvent& other)
{
    if (this != &other)
    {
        ztEvent::operator=(other);
        ztKeyboardState::operator=(other);
        m_x = other.m_x;
        m_y = other.m_y;
        m_keyCode = other.m_keyCode;
        m_uniChar = other.m_uniChar;
        m_rawCode = other.m_rawCode;
        m_rawFlags = other.m_rawFlags;
        // Cleared for the same reason as in the copy constructor, even if it was set in the target
        // before.
        m_allowNext = false;
    }
    return *this;
}

namespace
{
// One key with its category. The category is tested as a bit mask, so a caller may ask for several
// at once.
struct ztKeyCategoryRow
{
    int keyCode;
    int category;
};

// Key codes as the accelerator key names number them.
const ztKeyCategoryRow s_keyCategories[] = {
    {314, ztKEY_CATEGORY_ARROW},  // LEFT
    {315, ztKEY_CATEGORY_ARROW},  // UP
    {316, ztKEY_CATEGORY_ARROW},  // RIGHT
    {317, ztKEY_CATEGORY_ARROW},  // DOWN
    {376, ztKEY_CATEGORY_ARROW},  // KP_LEFT
    {377, ztKEY_CATEGORY_ARROW},  // KP_UP
    {378, ztKEY_CATEGORY_ARROW},  // KP_RIGHT
    {379, ztKEY_CATEGORY_ARROW},  // KP_DOWN
    {312, ztKEY_CATEGORY_PAGING}, // END
    {367, ztKEY_CATEGORY_PAGING}, // PAGEDOWN
    {380, ztKEY_CATEGORY_PAGING}, // KP_PAGEUP
    {381, ztKEY_CATEGORY_PAGING}, // KP_PAGEDOWN
    {313, ztKEY_CATEGORY_JUMP},   // HOME
    {366, ztKEY_CATEGORY_JUMP},   // PAGEUP
    {375, ztKEY_CATEGORY_JUMP},   // KP_HOME
    {382, ztKEY_CATEGORY_JUMP},   // KP_END
    {9, ztKEY_CATEGORY_TAB},      // TAB
    {369, ztKEY_CATEGORY_TAB},    // KP_TAB
    {8, ztKEY_CATEGORY_CUT},      // BACK
    {127, ztKEY_CATEGORY_CUT},    // DELETE
    {385, ztKEY_CATEGORY_CUT},    // KP_DELETE
};
} // namespace

// The first row with the key code decides, so a key belongs to one category only. For code 314 a
// mask that includes ztKEY_CATEGORY_ARROW gives true, however many other bits it has. A key
// without a row is in no category, whatever the mask.
bool ztKeyEvent::IsKeyInCategory(int category) const
{
    for (const ztKeyCategoryRow& row : s_keyCategories)
    {
        if (row.keyCode == m_keyCode)
            return (row.category & category) != 0;
    }
    return false;
}

// ---------------------------------------------------------------------------
// Window state events

void ztSizeEvent::GetRect(int* x, int* y, int* width, int* height) const
{
    // Each pointer may be null, so a caller can ask for just the values it needs.
    if (x)
        *x = m_rectX;
    if (y)
        *y = m_rectY;
    if (width)
        *width = m_rectWidth;
    if (height)
        *height = m_rectHeight;
}

void ztSizeEvent::SetRect(int x, int y, int width, int height)
{
    m_rectX = x;
    m_rectY = y;
    m_rectWidth = width;
    m_rectHeight = height;
}

void ztMoveEvent::GetRect(int* x, int* y, int* width, int* height) const
{
    if (x)
        *x = m_rectX;
    if (y)
        *y = m_rectY;
    if (width)
        *width = m_rectWidth;
    if (height)
        *height = m_rectHeight;
}

void ztMoveEvent::SetRect(int x, int y, int width, int height)
{
    m_rectX = x;
    m_rectY = y;
    m_rectWidth = width;
    m_rectHeight = height;
}

// Takes over the array, it does not copy it: files must come from new[], must hold at least
// noFiles strings, and must not be freed by the caller.
ztDropFilesEvent::ztDropFilesEvent(ztEventType type, int noFiles, ztString* files)
    : ztEvent(0, type), m_noFiles(noFiles), m_x(0), m_y(0), m_files(files)
{
}

ztDropFilesEvent::ztDropFilesEvent(const ztDropFilesEvent& other)
    : ztEvent(other), m_noFiles(other.m_noFiles), m_x(other.m_x), m_y(other.m_y), m_files(nullptr)
{
    // Each event owns its array, so a queued copy outlives the original.
    if (other.m_files && m_noFiles > 0)
    {
        // Reached only with an array and a positive count; otherwise m_files stays null, which the
        // destructor accepts.
        m_files = new ztString[m_noFiles];
        for (int n = 0; n < m_noFiles; n++)
            m_files[n] = other.m_files[n];
    }
}

ztDropFilesEvent::~ztDropFilesEvent()
{
    delete[] m_files;
}

// ---------------------------------------------------------------------------
// Help, update-UI

ztHelpEvent::Origin ztHelpEvent::GuessOrigin(Origin origin)
{
    // Only an unknown origin is guessed; one that the caller states is kept. The guess reads the
    // key state at this moment, so it has to be made while the help request is being handled,
    // before the key is released.
    if (origin != Origin_Unknown)
        return origin;
    return ztIsHelpKeyDown() ? Origin_Keyboard : Origin_HelpButton;
}

ztUpdateUIEvent::ztUpdateUIEvent(int commandId)
    : ztCommandEvent(ztEVT_UPDATE_UI, commandId), m_checked(false), m_enabled(false),
      m_shown(false), m_setEnabled(false), m_setShown(false), m_setText(false), m_setChecked(false)
{
}

// The tests go from the window to the interval: an ineligible window is refused even when the
// interval is 0. The call changes nothing, so many windows can be checked against the same last
// update within one pass.
bool ztUpdateUIEvent::CanUpdate(ztWindowBase* win)
{
    ztCHECK(win, false);
    if (!ztUpdateUIWindowIsEligible(win))
        return false;
    if (sm_updateInterval == -1)
        return false;
    if (sm_updateInterval == 0)
        return true;
    // The comparison is strict. With an interval of 200 and a last update at 1000, the answer is
    // still false at 1200 and true from 1201 on.
    return ztGetMonotonicMillis() > sm_lastUpdate + sm_updateInterval;
}

// Restarts the interval after a pass. With an interval of 0 or -1 the time plays no part in
// CanUpdate, so it is left as it was.
void ztUpdateUIEvent::ResetUpdateTime()
{
    if (sm_updateInterval > 0)
    {
        const ztLongLong now = ztGetMonotonicMillis();
        // Calls made before the interval is over do not move the time; otherwise frequent calls
        // would keep putting off the next update.
        if (now > sm_lastUpdate + sm_updateInterval)
            sm_lastUpdate = now;
    }
}

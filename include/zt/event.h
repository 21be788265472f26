// Events: the numbering of event types, the base class ztEvent with its
// dispatch flags, and the core event classes.
#ifndef ZT_EVENT_H
#define ZT_EVENT_H

#include "zt/cursor.h"
#include "zt/defs.h"
#include "zt/object.h"
#include "zt/string.h"

// Gives each event a type number, a class and the flags that dispatch keeps while handlers run.
// Type numbers are declared by including one catalogue several times under different macros, each
// tied to the class its handlers receive. A sender fills in an event and hands it over; handlers
// answer by writing back into the same object (skip, veto, chosen cursor, new control state), and
// the sender then reads those answers. Propagation is a counter in the base class, which two scope
// guards lower and put back. Concrete classes get their clone from a shared macro, so copying must
// be right for each of them.
class ztClientData;
class ztCursor;
class ztDC;
class ztEvtHandler;
class ztMenu;
class ztWindow;
class ztWindowBase;

// ---------------------------------------------------------------------------
// Event types

typedef int ztEventType;

// The gap leaves 2000 numbers, 10000 to 11999, below the user range. The counter behind
// ztNewEventType starts at the lower bound, so hand-picked numbers belong at ztEVT_USER_FIRST or
// above, where the first 2000 generated types cannot collide with them.
enum
{
    ztEVT_FIRST = 10000,
    ztEVT_USER_FIRST = 12000
};

// Window identifiers that dispatch needs before the window family exists.
enum
{
    ztID_ANY = -1
};

// Each call returns a new, process-wide unique type, counting from
// ztEVT_FIRST. Types are numbered during static initialisation, so code
// compares with the named constants, never with numbers.
ZTDLLIMPEXP ztEventType ztNewEventType();

// An event type that remembers its event class, so that typed Bind can check
// the handler's parameter at compile time. Converts to and from ztEventType.
template <typename T> class ztEventTypeTag
{
public:
    // Templates read the class from here. The tag does nothing else with T, so a forward
    // declaration of the event class is enough to declare a tag for it.
    typedef T EventClass;

    // Deliberately usable as an implicit conversion, so a plain number can be passed where a tag
    // is expected.
    ztEventTypeTag(ztEventType type) : m_type(type) {}

    // A reference, so that static tables can hold on to the variable and
    // read its number only once it has been assigned.
    operator const ztEventType&() const { return m_type; }

private:
    // The conversion operator hands out a reference to this very field. Whoever keeps that
    // reference depends on the tag staying alive, so tags belong in static storage and not in
    // temporaries or locals.
    ztEventType m_type;
};

// Every event class that has a type in the catalogue, including those defined
// by later components.
#define ztEVENT_TYPE(name, eventClass) class eventClass;
// Expands to nothing, so local types in the catalogue get no forward declaration in this pass and
// no exported variable in the next one.
#define ztEVENT_TYPE_LOCAL(name)
#define ztEVENT_TYPE_ALIAS(name, eventClass, of) class eventClass;
#include "zt/eventtypes.def"
#undef ztEVENT_TYPE
#undef ztEVENT_TYPE_LOCAL
#undef ztEVENT_TYPE_ALIAS

// Second pass over the same catalogue. The extern matters because a const variable at namespace
// scope otherwise has internal linkage, and each source file would then get its own copy with its
// own number.
#define ztEVENT_TYPE(name, eventClass) extern ZTDLLIMPEXP const ztEventTypeTag<eventClass> name;
#define ztEVENT_TYPE_LOCAL(name)
// An alias is declared exactly like an ordinary type; the third argument, the type it stands for,
// plays no part in the declaration.
#define ztEVENT_TYPE_ALIAS(name, eventClass, of)                                                   \
    extern ZTDLLIMPEXP const ztEventTypeTag<eventClass> name;
#include "zt/eventtypes.def"
#undef ztEVENT_TYPE
#undef ztEVENT_TYPE_LOCAL
#undef ztEVENT_TYPE_ALIAS

// Declares and defines event types of application code.
#define ztDECLARE_EVENT(name, eventClass) extern const ztEventTypeTag<eventClass> name
// Each expansion draws a fresh number, so a given name must be defined in exactly one source file.
// The variable is const, which is why ztDECLARE_EVENT has to be visible first if other files are
// to link to it.
#define ztDEFINE_EVENT(name, eventClass) const ztEventTypeTag<eventClass> name(ztNewEventType())

// ---------------------------------------------------------------------------
// The base event

// What kind of source an event comes from; a yielding loop lets only some
// categories through.
enum ztEventCategory
{
    // The five basic categories are separate bits, so a set of them is a plain OR and a test is a
    // plain AND. A new category needs the next free bit, 32, and must also be added to
    // ztEVT_CATEGORY_ALL.
    ztEVT_CATEGORY_UI = 1,
    ztEVT_CATEGORY_USER_INPUT = 2,
    ztEVT_CATEGORY_SOCKET = 4,
    ztEVT_CATEGORY_TIMER = 8,
    ztEVT_CATEGORY_THREAD = 16,

    // 1 | 2 = 3: what comes from the windowing system, without sockets, timers and threads.
    ztEVT_CATEGORY_NATIVE_EVENTS = ztEVT_CATEGORY_UI | ztEVT_CATEGORY_USER_INPUT,
    // 1 | 2 | 4 | 8 | 16 = 31.
    ztEVT_CATEGORY_ALL = ztEVT_CATEGORY_UI | ztEVT_CATEGORY_USER_INPUT | ztEVT_CATEGORY_SOCKET |
                         ztEVT_CATEGORY_TIMER | ztEVT_CATEGORY_THREAD
};

// The two ends of the propagation counter. The upper one is the largest 32-bit signed int, in
// practice no limit, since each step up takes off just one; adding to it would overflow.
enum ztEventPropagation
{
    ztEVENT_PROPAGATE_NONE = 0,
    ztEVENT_PROPAGATE_MAX = 2147483647
};

// Base of every event class here. It keeps plain pointers and declares no destructor of its own,
// so the event object, the user data and the handler it points to belong to someone else and must
// outlive their use through the event, including use through its clones.
class ZTDLLIMPEXP ztEvent : public ztObject
{
    ztDECLARE_ABSTRACT_CLASS(ztEvent);

public:
    // The window identifier comes first here, while ztCommandEvent and many other derived classes
    // take the type first. Both are ints underneath, so swapped arguments compile without
    // complaint.
    ztEvent(int winid = 0, ztEventType commandType = ztEVT_NULL);
    // A copy (and so every clone) starts unprocessed and outside any chain
    // walk, so the global filters see it again.
    ztEvent(const ztEvent& other);
    ztEvent& operator=(const ztEvent& other);

    // Concrete classes get this from ztDECLARE_EVENT_CLASS. A class derived from a concrete event
    // that leaves the macro out inherits its base's version, and its clones are then cut down to
    // that base and lose the added fields.
    virtual ztEvent* Clone() const = 0;
    // The default for classes that do not override it. Input, command and thread events do, so a
    // loop that lets only some categories through can tell them apart.
    virtual ztEventCategory GetEventCategory() const { return ztEVT_CATEGORY_UI; }

    void SetEventType(ztEventType type) { m_eventType = type; }
    ztEventType GetEventType() const { return m_eventType; }
    ztObject* GetEventObject() const { return m_eventObject; }
    void SetEventObject(ztObject* obj) { m_eventObject = obj; }
    long GetTimestamp() const { return m_timeStamp; }
    void SetTimestamp(long timeStamp = 0) { m_timeStamp = (int)timeStamp; }
    int GetId() const { return m_id; }
    void SetId(int id) { m_id = id; }

    // The user data of the table entry or binding that is being called.
    ztObject* GetEventUserData() const { return m_callbackUserData; }

    // Only records the handler's wish; nothing happens until the dispatching code reads
    // GetSkipped. The last call wins, so Skip(false) takes back an earlier Skip().
    void Skip(bool skip = true) { m_skipped = skip; }
    bool GetSkipped() const { return m_skipped; }
    bool IsCommandEvent() const { return m_isCommandEvent; }

    bool ShouldPropagate() const { return m_propagationLevel > 0; }
    // Returns the previous level because it is lost otherwise: the caller must keep it and give it
    // to ResumePropagation. ztPropagationDisabler does this for a scope.
    int StopPropagation()
    {
        const int level = m_propagationLevel;
        m_propagationLevel = ztEVENT_PROPAGATE_NONE;
        return level;
    }
    // Overwrites the level instead of adding to it, so pass exactly what StopPropagation returned.
    void ResumePropagation(int propagationLevel) { m_propagationLevel = propagationLevel; }

    // Dispatch state (used by ztEvtHandler).
    void ShouldProcessOnlyIn(ztEvtHandler* handler) { m_handlerToProcessOnlyIn = handler; }
    ztEvtHandler* GetHandlerToProcessOnlyIn() const { return m_handlerToProcessOnlyIn; }
    // Clearing the pointer lifts the restriction set by ShouldProcessOnlyIn; null means that no
    // single handler is singled out.
    void DidntHonourProcessOnlyIn() { m_handlerToProcessOnlyIn = nullptr; }
    // A test that also sets. The first call on an event returns false and marks it, and later
    // calls return true, so exactly one caller gets to do the once-per-event work. Do not call it
    // merely to look, for instance from logging, because that uses up the first answer.
    bool WasProcessed()
    {
        if (m_wasProcessed)
            return true;
        m_wasProcessed = true;
        return false;
    }
    void SetCallbackUserData(ztObject* data) { m_callbackUserData = data; }
    int GetPropagationLevel() const { return m_propagationLevel; }

protected:
    ztObject* m_eventObject;
    ztEventType m_eventType;
    int m_timeStamp;
    int m_id;
    // Belongs to the call in progress, not to the event: it is replaced for each table entry or
    // binding, so a handler should read it during its own call.
    ztObject* m_callbackUserData;
    ztEvtHandler* m_handlerToProcessOnlyIn;
    // How many more steps up the event may take. Zero or less means none, as ShouldPropagate tests
    // for a positive value.
    int m_propagationLevel;
    bool m_skipped;
    bool m_isCommandEvent;
    bool m_wasProcessed;

    // ztPropagateOnce changes the protected level directly, since the public methods can only zero
    // it or overwrite it.
    friend class ztPropagationDisabler;
    friend class ztPropagateOnce;
};

// Stops an event's propagation for a scope and resumes it at the end.
class ZTDLLIMPEXP ztPropagationDisabler
{
public:
    explicit ztPropagationDisabler(ztEvent& event) : m_event(event)
    {
        m_propagationLevelOld = m_event.StopPropagation();
    }
    // Puts back the level saved at the start, whatever was done to it in between, and runs on
    // early returns and exceptions too. The event must outlive the guard, which holds only a
    // reference.
    ~ztPropagationDisabler() { m_event.ResumePropagation(m_propagationLevelOld); }

    // A copy would restore the level a second time, possibly after the event has gone.
    ztPropagationDisabler(const ztPropagationDisabler&) = delete;
    ztPropagationDisabler& operator=(const ztPropagationDisabler&) = delete;

private:
    ztEvent& m_event;
    int m_propagationLevelOld;
};

// Lowers an event's propagation level by one for a scope.
class ZTDLLIMPEXP ztPropagateOnce
{
public:
    explicit ztPropagateOnce(ztEvent& event) : m_event(event)
    {
        // Has to come before the decrement, while the level is still the caller's. With a level of
        // 1 the scope sees 0, so ShouldPropagate is false inside it and the event goes no further
        // than this one step; the destructor brings it back to 1.
        ztASSERT_MSG(m_event.m_propagationLevel > 0, "the event no longer propagates");
        m_event.m_propagationLevel--;
    }
    // Undoes the decrement by counting, not from a saved value. Nested guards therefore unwind in
    // step: 3, 2, 1 on the way in and 2, 3 on the way out.
    ~ztPropagateOnce() { m_event.m_propagationLevel++; }

    ztPropagateOnce(const ztPropagateOnce&) = delete;
    ztPropagateOnce& operator=(const ztPropagateOnce&) = delete;

private:
    ztEvent& m_event;
};

// The concrete event classes: run-time class information, creation by name
// and the clone that copies through the copy constructor.
#define ztDECLARE_EVENT_CLASS(name)                                                                \
    ztDECLARE_DYNAMIC_CLASS(name);                                                                 \
                                                                                                   \
public:                                                                                            \
    ztEvent* Clone() const override                                                                \
    {                                                                                              \
        return new name(*this);                                                                    \
    }

// ---------------------------------------------------------------------------
// Command events

class ZTDLLIMPEXP ztCommandEvent : public ztEvent
{
    ztDECLARE_EVENT_CLASS(ztCommandEvent);

public:
    // Type first, identifier second, the reverse of the ztEvent constructor.
    ztCommandEvent(ztEventType commandType = ztEVT_NULL, int winid = 0);

    ztEventCategory GetEventCategory() const override { return ztEVT_CATEGORY_USER_INPUT; }

    // The current value of a text control for text-updated events, otherwise
    // the command string.
    ztString GetString() const;
    void SetString(const ztString& s) { m_cmdString = s; }

    // Client data and client object are two separate fields. Setting one leaves the other as it
    // was, and neither setter frees the value it replaces.
    void SetClientData(void* clientData) { m_clientData = clientData; }
    void* GetClientData() const { return m_clientData; }
    void SetClientObject(ztClientData* clientObject) { m_clientObject = clientObject; }
    ztClientData* GetClientObject() const { return m_clientObject; }

    // Selection, checked state and plain integer are three readings of one field, and SetInt
    // changes all of them. After SetInt(3) the selection is 3 and IsChecked is true; after
    // SetInt(0) the selection is the first item and IsChecked is false.
    int GetSelection() const { return m_commandInt; }
    bool IsChecked() const { return m_commandInt != 0; }
    // Reads the extra long, not the integer, so the sender tells selection from deselection
    // through SetExtraLong with a non-zero or zero value.
    bool IsSelection() const { return m_extraLong != 0; }
    // Stored as an int. On Windows a long has the same 32 bits, so no value is cut.
    void SetExtraLong(long extraLong) { m_extraLong = (int)extraLong; }
    long GetExtraLong() const { return m_extraLong; }
    void SetInt(int i) { m_commandInt = i; }
    int GetInt() const { return m_commandInt; }

protected:
    ztString m_cmdString;
    int m_commandInt;
    int m_extraLong;
    void* m_clientData;
    ztClientData* m_clientObject;
};

// A command event a handler may veto (the vetoing code then abandons the
// operation it announced).
class ZTDLLIMPEXP ztNotifyEvent : public ztCommandEvent
{
    ztDECLARE_EVENT_CLASS(ztNotifyEvent);

public:
    // Starts out allowed, so an event that no handler touches lets the operation go ahead.
    ztNotifyEvent(ztEventType commandType = ztEVT_NULL, int winid = 0)
        : ztCommandEvent(commandType, winid), m_bAllow(true)
    {
    }

    // Only sets the flag. The sender must ask IsAllowed after dispatch, and with several handlers
    // the last Veto or Allow decides.
    void Veto() { m_bAllow = false; }
    void Allow() { m_bAllow = true; }
    bool IsAllowed() const { return m_bAllow; }

private:
    bool m_bAllow;
};

// Adds no fields of its own: the position lives in the command integer and the orientation in the
// extra long. SetInt and SetPosition therefore overwrite each other, as do SetExtraLong and
// SetOrientation.
class ZTDLLIMPEXP ztScrollEvent : public ztCommandEvent
{
    ztDECLARE_EVENT_CLASS(ztScrollEvent);

public:
    ztScrollEvent(ztEventType commandType = ztEVT_NULL, int winid = 0, int pos = 0, int orient = 0);

    int GetOrientation() const { return m_extraLong; }
    int GetPosition() const { return m_commandInt; }
    void SetOrientation(int orient) { m_extraLong = orient; }
    void SetPosition(int pos) { m_commandInt = pos; }
};

// Looks like ztScrollEvent but is not a command event, hence its own two fields of the same names.
// Code that handles both cannot go through a ztCommandEvent pointer.
class ZTDLLIMPEXP ztScrollWinEvent : public ztEvent
{
    ztDECLARE_EVENT_CLASS(ztScrollWinEvent);

public:
    // Takes no window identifier and passes 0 to the base, so a sender that wants one must call
    // SetId.
    ztScrollWinEvent(ztEventType commandType = ztEVT_NULL, int pos = 0, int orient = 0)
        : ztEvent(0, commandType), m_commandInt(pos), m_extraLong(orient)
    {
    }

    int GetOrientation() const { return m_extraLong; }
    int GetPosition() const { return m_commandInt; }
    void SetOrientation(int orient) { m_extraLong = orient; }
    void SetPosition(int pos) { m_commandInt = pos; }

protected:
    int m_commandInt;
    int m_extraLong;
};

// ---------------------------------------------------------------------------
// Input events

// Mouse buttons as numbered by the button queries.
enum ztMouseButton
{
    ztMOUSE_BTN_ANY = -1,
    ztMOUSE_BTN_NONE = 0,
    ztMOUSE_BTN_LEFT = 1,
    ztMOUSE_BTN_MIDDLE = 2,
    ztMOUSE_BTN_RIGHT = 3,
    ztMOUSE_BTN_AUX1 = 4,
    ztMOUSE_BTN_AUX2 = 5,
    // One past the last button, 6, for use as a loop bound or array size; it is not a button
    // itself.
    ztMOUSE_BTN_MAX
};

enum ztMouseWheelAxis
{
    ztMOUSE_WHEEL_VERTICAL = 0,
    ztMOUSE_WHEEL_HORIZONTAL = 1
};

// The modifier keys held while an input event happened.
class ZTDLLIMPEXP ztKeyboardState
{
public:
    ztKeyboardState()
        : m_controlDown(false), m_shiftDown(false), m_altDown(false), m_metaDown(false)
    {
    }

    bool ControlDown() const { return m_controlDown; }
    bool ShiftDown() const { return m_shiftDown; }
    bool AltDown() const { return m_altDown; }
    bool MetaDown() const { return m_metaDown; }
    bool HasAnyModifiers() const { return m_controlDown || m_shiftDown || m_altDown || m_metaDown; }

    void SetControlDown(bool down) { m_controlDown = down; }
    void SetShiftDown(bool down) { m_shiftDown = down; }
    void SetAltDown(bool down) { m_altDown = down; }
    void SetMetaDown(bool down) { m_metaDown = down; }

    // Public, so the code that builds an event can fill them in directly as well as through the
    // setters.
    bool m_controlDown;
    bool m_shiftDown;
    bool m_altDown;
    bool m_metaDown;
};

// The modifier keys come in through a second base, so the same object can be passed wherever a
// ztKeyboardState is expected. Clones copy both bases.
class ZTDLLIMPEXP ztMouseEvent : public ztEvent, public ztKeyboardState
{
    ztDECLARE_EVENT_CLASS(ztMouseEvent);

public:
    ztMouseEvent(ztEventType mouseType = ztEVT_NULL);

    ztEventCategory GetEventCategory() const override { return ztEVT_CATEGORY_USER_INPUT; }

    // Button numbers are those of ztMouseButton; any other value asks about
    // every button.
    bool ButtonDown(int but = ztMOUSE_BTN_ANY) const;
    // Asks whether this event is the release of a button, whereas ButtonIsDown asks about the
    // state of the buttons at the time of the event.
    bool ButtonUp(int but = ztMOUSE_BTN_ANY) const;
    bool ButtonDClick(int but = ztMOUSE_BTN_ANY) const;
    bool Button(int but) const;
    int GetButton() const;
    bool IsButton() const { return Button(ztMOUSE_BTN_ANY); }

    bool LeftDown() const { return m_eventType == ztEVT_LEFT_DOWN; }
    bool LeftUp() const { return m_eventType == ztEVT_LEFT_UP; }
    bool LeftDClick() const { return m_eventType == ztEVT_LEFT_DCLICK; }
    bool MiddleDown() const { return m_eventType == ztEVT_MIDDLE_DOWN; }
    bool MiddleUp() const { return m_eventType == ztEVT_MIDDLE_UP; }
    bool MiddleDClick() const { return m_eventType == ztEVT_MIDDLE_DCLICK; }
    bool RightDown() const { return m_eventType == ztEVT_RIGHT_DOWN; }
    bool RightUp() const { return m_eventType == ztEVT_RIGHT_UP; }
    bool RightDClick() const { return m_eventType == ztEVT_RIGHT_DCLICK; }
    // Together with Dragging this splits motion events in two: for each motion exactly one of them
    // is true, depending on whether any button is held. For other event types both are false.
    bool Moving() const { return m_eventType == ztEVT_MOTION && !ButtonIsDown(ztMOUSE_BTN_ANY); }
    bool Dragging() const { return m_eventType == ztEVT_MOTION && ButtonIsDown(ztMOUSE_BTN_ANY); }
    bool Entering() const { return m_eventType == ztEVT_ENTER_WINDOW; }
    bool Leaving() const { return m_eventType == ztEVT_LEAVE_WINDOW; }

    // Whether a button is held (not whether this event is about it).
    bool ButtonIsDown(int but) const;
    bool LeftIsDown() const { return m_leftDown; }
    bool MiddleIsDown() const { return m_middleDown; }
    bool RightIsDown() const { return m_rightDown; }
    bool Aux1IsDown() const { return m_aux1Down; }
    bool Aux2IsDown() const { return m_aux2Down; }

    int GetX() const { return m_x; }
    int GetY() const { return m_y; }
    // Either pointer may be null when the caller wants just one coordinate.
    void GetPosition(int* x, int* y) const
    {
        if (x)
            *x = m_x;
        if (y)
            *y = m_y;
    }
    int GetClickCount() const { return m_clickCount; }
    int GetWheelRotation() const { return m_wheelRotation; }
    int GetWheelDelta() const { return m_wheelDelta; }
    int GetLinesPerAction() const { return m_linesPerAction; }
    // The field is a plain int and the cast checks nothing, so whoever fills in m_wheelAxis must
    // store one of the ztMouseWheelAxis values.
    ztMouseWheelAxis GetWheelAxis() const { return (ztMouseWheelAxis)m_wheelAxis; }

    // Copies the event state but not the click count.
    void Assign(const ztMouseEvent& other);

    bool m_leftDown;
    bool m_middleDown;
    bool m_rightDown;
    bool m_aux1Down;
    bool m_aux2Down;
    int m_x;
    int m_y;
    int m_clickCount;
    int m_wheelAxis;
    int m_wheelRotation;
    int m_wheelDelta;
    int m_linesPerAction;
};

// Groups of keys that IsKeyInCategory asks about.
enum ztKeyCategoryFlags
{
    ztKEY_CATEGORY_ARROW = 1,
    ztKEY_CATEGORY_PAGING = 2,
    ztKEY_CATEGORY_JUMP = 4,
    ztKEY_CATEGORY_TAB = 8,
    ztKEY_CATEGORY_CUT = 16,
    // 1 | 2 | 4 = 7. Tab (8) and cut (16) are left out and have to be added to the mask
    // explicitly.
    ztKEY_CATEGORY_NAVIGATION = ztKEY_CATEGORY_ARROW | ztKEY_CATEGORY_PAGING | ztKEY_CATEGORY_JUMP
};

class ZTDLLIMPEXP ztKeyEvent : public ztEvent, public ztKeyboardState
{
    ztDECLARE_EVENT_CLASS(ztKeyEvent);

public:
    ztKeyEvent(ztEventType keyType = ztEVT_NULL);
    // The copy never inherits permission for the next event.
    ztKeyEvent(const ztKeyEvent& other);
    ztKeyEvent& operator=(const ztKeyEvent& other);

    ztEventCategory GetEventCategory() const override { return ztEVT_CATEGORY_USER_INPUT; }

    int GetKeyCode() const { return m_keyCode; }
    // On Windows a wchar_t is a single UTF-16 unit, so a character above U+FFFF does not fit into
    // one event.
    wchar_t GetUnicodeKey() const { return m_uniChar; }
    unsigned int GetRawKeyCode() const { return m_rawCode; }
    unsigned int GetRawKeyFlags() const { return m_rawFlags; }
    int GetX() const { return m_x; }
    int GetY() const { return m_y; }
    void GetPosition(int* x, int* y) const
    {
        if (x)
            *x = m_x;
        if (y)
            *y = m_y;
    }

    bool IsKeyInCategory(int category) const;

    // A char-hook handler lets the key go on to generate its usual events.
    void DoAllowNextEvent() { m_allowNext = true; }
    bool IsNextEventAllowed() const { return m_allowNext; }

    int m_x;
    int m_y;
    int m_keyCode;
    wchar_t m_uniChar;
    unsigned int m_rawCode;
    unsigned int m_rawFlags;

private:
    // Private, unlike the other fields, so that permission is given through DoAllowNextEvent.
    // There is no setter to withdraw it.
    bool m_allowNext;
};

// A question to the handlers: the sender supplies the position, a handler may store a cursor, and
// the sender then checks HasCursor before using GetCursor.
class ZTDLLIMPEXP ztSetCursorEvent : public ztEvent
{
    ztDECLARE_EVENT_CLASS(ztSetCursorEvent);

public:
    ztSetCursorEvent(int x = 0, int y = 0) : ztEvent(0, ztEVT_NULL), m_x(x), m_y(y) {}

    int GetX() const { return m_x; }
    int GetY() const { return m_y; }

    // The cursor a handler chose for the position; none by default.
    void SetCursor(const ztCursor& cursor) { m_cursor = cursor; }
    const ztCursor& GetCursor() const { return m_cursor; }
    // Derived from the cursor itself, with no separate flag, so setting an invalid cursor counts
    // as having chosen none.
    bool HasCursor() const { return m_cursor.IsOk(); }

private:
    int m_x;
    int m_y;
    ztCursor m_cursor;
};

class ZTDLLIMPEXP ztNavigationKeyEvent : public ztEvent
{
    ztDECLARE_EVENT_CLASS(ztNavigationKeyEvent);

public:
    enum ztNavigationKeyEventFlags
    {
        // Zero, so it is merely the absence of IsForward. Testing for it with & gives false every
        // time; use GetDirection.
        IsBackward = 0x0000,
        IsForward = 0x0001,
        WinChange = 0x0002,
        FromTab = 0x0004
    };

    // Starts as a forward Tab press: 1 | 4 = 5, with no window change and no focus window.
    ztNavigationKeyEvent()
        : ztEvent(0, ztEVT_NAVIGATION_KEY), m_flags(IsForward | FromTab), m_focus(nullptr)
    {
    }

    bool GetDirection() const { return (m_flags & IsForward) != 0; }
    void SetDirection(bool forward) { SetFlag(IsForward, forward); }
    bool IsWindowChange() const { return (m_flags & WinChange) != 0; }
    void SetWindowChange(bool change) { SetFlag(WinChange, change); }
    bool IsFromTab() const { return (m_flags & FromTab) != 0; }
    void SetFromTab(bool fromTab) { SetFlag(FromTab, fromTab); }
    // Replaces all bits at once, while the setters above change one and keep the rest. From 5,
    // SetWindowChange(true) gives 7 and SetDirection(false) then gives 6.
    void SetFlags(long flags) { m_flags = (int)flags; }
    int GetFlags() const { return m_flags; }

    ztWindow* GetCurrentFocus() const { return m_focus; }
    void SetCurrentFocus(ztWindow* win) { m_focus = win; }

private:
    // ORs the bit in or masks it out, so repeating a call with the same value changes nothing.
    void SetFlag(int flag, bool on) { m_flags = on ? (m_flags | flag) : (m_flags & ~flag); }

    int m_flags;
    ztWindow* m_focus;
};

// ---------------------------------------------------------------------------
// Window state events

class ZTDLLIMPEXP ztSizeEvent : public ztEvent
{
    ztDECLARE_EVENT_CLASS(ztSizeEvent);

public:
    // The size and the rectangle are independent. The rectangle stays all zero until SetRect, and
    // SetSize does not update it.
    ztSizeEvent(int width = 0, int height = 0, int winid = 0)
        : ztEvent(winid, ztEVT_SIZE), m_width(width), m_height(height), m_rectX(0), m_rectY(0),
          m_rectWidth(0), m_rectHeight(0)
    {
    }

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    void SetSize(int width, int height)
    {
        m_width = width;
        m_height = height;
    }
    void GetRect(int* x, int* y, int* width, int* height) const;
    void SetRect(int x, int y, int width, int height);

private:
    int m_width;
    int m_height;
    int m_rectX;
    int m_rectY;
    int m_rectWidth;
    int m_rectHeight;
};

class ZTDLLIMPEXP ztMoveEvent : public ztEvent
{
    ztDECLARE_EVENT_CLASS(ztMoveEvent);

public:
    // Unlike ztSizeEvent the type is a parameter and defaults to the null type, so the sender must
    // name the one it means. The rectangle again starts at zero and does not follow SetPosition.
    ztMoveEvent(int x = 0, int y = 0, ztEventType type = ztEVT_NULL, int winid = 0)
        : ztEvent(winid, type), m_x(x), m_y(y), m_rectX(0), m_rectY(0), m_rectWidth(0),
          m_rectHeight(0)
    {
    }

    int GetX() const { return m_x; }
    int GetY() const { return m_y; }
    void SetPosition(int x, int y)
    {
        m_x = x;
        m_y = y;
    }
    void GetRect(int* x, int* y, int* width, int* height) const;
    void SetRect(int x, int y, int width, int height);

private:
    int m_x;
    int m_y;
    int m_rectX;
    int m_rectY;
    int m_rectWidth;
    int m_rectHeight;
};

class ZTDLLIMPEXP ztPaintEvent : public ztEvent
{
    ztDECLARE_EVENT_CLASS(ztPaintEvent);

public:
    ztPaintEvent(int winid = 0) : ztEvent(winid, ztEVT_PAINT) {}
};

class ZTDLLIMPEXP ztNcPaintEvent : public ztEvent
{
    ztDECLARE_EVENT_CLASS(ztNcPaintEvent);

public:
    ztNcPaintEvent(int winid = 0) : ztEvent(winid, ztEVT_NC_PAINT) {}
};

class ZTDLLIMPEXP ztEraseEvent : public ztEvent
{
    ztDECLARE_EVENT_CLASS(ztEraseEvent);

public:
    // The device context is borrowed: the event does not delete it, and a clone holds the same
    // pointer. It is null unless the sender passes one, so handlers should check GetDC first.
    ztEraseEvent(int winid = 0, ztDC* dc = nullptr)
        : ztEvent(winid, ztEVT_ERASE_BACKGROUND), m_dc(dc)
    {
    }

    ztDC* GetDC() const { return m_dc; }

private:
    ztDC* m_dc;
};

class ZTDLLIMPEXP ztFocusEvent : public ztEvent
{
    ztDECLARE_EVENT_CLASS(ztFocusEvent);

public:
    ztFocusEvent(ztEventType type = ztEVT_NULL, int winid = 0)
        : ztEvent(winid, type), m_win(nullptr)
    {
    }

    // The window losing focus for a set-focus event, gaining it for a
    // kill-focus event; may be null.
    ztWindow* GetWindow() const { return m_win; }
    void SetWindow(ztWindow* win) { m_win = win; }

private:
    ztWindow* m_win;
};

// Sent up the tree when a child gets focus; the child is the event object.
class ZTDLLIMPEXP ztChildFocusEvent : public ztCommandEvent
{
    ztDECLARE_EVENT_CLASS(ztChildFocusEvent);

public:
    // Sets only the type. The child itself has to be attached by the sender with SetEventObject.
    ztChildFocusEvent() : ztCommandEvent(ztEVT_CHILD_FOCUS) {}
};

class ZTDLLIMPEXP ztCloseEvent : public ztEvent
{
    ztDECLARE_EVENT_CLASS(ztCloseEvent);

public:
    // Reports logging off and allows a veto until told otherwise. A sender closing a window for
    // another reason must call SetLoggingOff(false), and one that will not accept a refusal
    // SetCanVeto(false), before dispatch.
    ztCloseEvent(ztEventType type = ztEVT_NULL, int winid = 0)
        : ztEvent(winid, type), m_loggingOff(true), m_veto(false), m_canVeto(true)
    {
    }

    void SetLoggingOff(bool logOff) { m_loggingOff = logOff; }
    bool GetLoggingOff() const { return m_loggingOff; }

    // Only a close that can be vetoed is vetoed.
    void Veto(bool veto = true)
    {
        ztCHECK_RET(m_canVeto);
        m_veto = veto;
    }
    void SetCanVeto(bool canVeto) { m_canVeto = canVeto; }
    bool CanVeto() const { return m_canVeto; }
    // Checks both flags, so a veto stored earlier stops counting once SetCanVeto(false) is called.
    bool GetVeto() const { return m_canVeto && m_veto; }

private:
    bool m_loggingOff;
    bool m_veto;
    bool m_canVeto;
};

class ZTDLLIMPEXP ztShowEvent : public ztEvent
{
    ztDECLARE_EVENT_CLASS(ztShowEvent);

public:
    // Defaults to hidden, whereas ztIconizeEvent and ztActivateEvent default to true; pass the
    // state explicitly to avoid mixing them up.
    ztShowEvent(int winid = 0, bool show = false) : ztEvent(winid, ztEVT_SHOW), m_show(show) {}

    void SetShow(bool show) { m_show = show; }
    bool IsShown() const { return m_show; }

private:
    bool m_show;
};

class ZTDLLIMPEXP ztIconizeEvent : public ztEvent
{
    ztDECLARE_EVENT_CLASS(ztIconizeEvent);

public:
    ztIconizeEvent(int winid = 0, bool iconized = true)
        : ztEvent(winid, ztEVT_ICONIZE), m_iconized(iconized)
    {
    }

    bool IsIconized() const { return m_iconized; }

private:
    bool m_iconized;
};

class ZTDLLIMPEXP ztMaximizeEvent : public ztEvent
{
    ztDECLARE_EVENT_CLASS(ztMaximizeEvent);

public:
    ztMaximizeEvent(int winid = 0) : ztEvent(winid, ztEVT_MAXIMIZE) {}
};

class ZTDLLIMPEXP ztActivateEvent : public ztEvent
{
    ztDECLARE_EVENT_CLASS(ztActivateEvent);

public:
    ztActivateEvent(ztEventType type = ztEVT_NULL, bool active = true, int winid = 0)
        : ztEvent(winid, type), m_active(active)
    {
    }

    bool GetActive() const { return m_active; }

private:
    bool m_active;
};

class ZTDLLIMPEXP ztMenuEvent : public ztEvent
{
    ztDECLARE_EVENT_CLASS(ztMenuEvent);

public:
    // The identifier goes to the base and is also copied into m_menuId. A later SetId changes only
    // the base's copy, so GetMenuId keeps the value given here. The menu pointer is not owned and
    // may be null.
    ztMenuEvent(ztEventType type = ztEVT_NULL, int winid = 0, ztMenu* menu = nullptr)
        : ztEvent(winid, type), m_menuId(winid), m_menu(menu)
    {
    }

    int GetMenuId() const { return m_menuId; }
    ztMenu* GetMenu() const { return m_menu; }

private:
    int m_menuId;
    ztMenu* m_menu;
};

class ZTDLLIMPEXP ztJoystickEvent : public ztEvent
{
    ztDECLARE_EVENT_CLASS(ztJoystickEvent);

public:
    // The order is button state, joystick, then changed button. All are ints, so the compiler does
    // not catch a mix-up. Positions start at 0 and are filled in through the setters.
    ztJoystickEvent(ztEventType type = ztEVT_NULL, int state = 0, int joystick = 0, int change = 0)
        : ztEvent(0, type), m_posX(0), m_posY(0), m_zPosition(0), m_buttonChange(change),
          m_buttonState(state), m_joyStick(joystick)
    {
    }

    int GetPositionX() const { return m_posX; }
    int GetPositionY() const { return m_posY; }
    int GetZPosition() const { return m_zPosition; }
    int GetButtonState() const { return m_buttonState; }
    int GetButtonChange() const { return m_buttonChange; }
    int GetJoystick() const { return m_joyStick; }
    void SetPosition(int x, int y)
    {
        m_posX = x;
        m_posY = y;
    }
    void SetZPosition(int zPos) { m_zPosition = zPos; }
    void SetButtonState(int state) { m_buttonState = state; }
    void SetButtonChange(int change) { m_buttonChange = change; }
    void SetJoystick(int stick) { m_joyStick = stick; }

    // Depends on the event type alone; buttons held during a move show up in GetButtonState
    // without making this true.
    bool IsButton() const
    {
        return m_eventType == ztEVT_JOY_BUTTON_DOWN || m_eventType == ztEVT_JOY_BUTTON_UP;
    }
    bool IsMove() const { return m_eventType == ztEVT_JOY_MOVE; }
    bool IsZMove() const { return m_eventType == ztEVT_JOY_ZMOVE; }

private:
    int m_posX;
    int m_posY;
    int m_zPosition;
    int m_buttonChange;
    int m_buttonState;
    int m_joyStick;
};

class ZTDLLIMPEXP ztDropFilesEvent : public ztEvent
{
    ztDECLARE_EVENT_CLASS(ztDropFilesEvent);

public:
    // Takes ownership of the array, which was allocated with new[].
    ztDropFilesEvent(ztEventType type = ztEVT_NULL, int noFiles = 0, ztString* files = nullptr);
    // Needed because Clone copies through it: the default copy would share the array pointer, and
    // two destructors would then delete the same array.
    ztDropFilesEvent(const ztDropFilesEvent& other);
    ~ztDropFilesEvent() override;
    // Deleted because the default assignment would leak the old array and share the new one.
    ztDropFilesEvent& operator=(const ztDropFilesEvent&) = delete;

    int GetNumberOfFiles() const { return m_noFiles; }
    // Points into the event, with GetNumberOfFiles entries, and is null when no array was given.
    // It dies with the event, so a handler that needs the names later must copy them.
    ztString* GetFiles() const { return m_files; }
    int GetX() const { return m_x; }
    int GetY() const { return m_y; }
    void SetPosition(int x, int y)
    {
        m_x = x;
        m_y = y;
    }

private:
    int m_noFiles;
    int m_x;
    int m_y;
    ztString* m_files;
};

class ZTDLLIMPEXP ztInitDialogEvent : public ztEvent
{
    ztDECLARE_EVENT_CLASS(ztInitDialogEvent);

public:
    ztInitDialogEvent(int winid = 0) : ztEvent(winid, ztEVT_INIT_DIALOG) {}
};

class ZTDLLIMPEXP ztSysColourChangedEvent : public ztEvent
{
    ztDECLARE_EVENT_CLASS(ztSysColourChangedEvent);

public:
    ztSysColourChangedEvent() : ztEvent(0, ztEVT_SYS_COLOUR_CHANGED) {}
};

class ZTDLLIMPEXP ztDisplayChangedEvent : public ztEvent
{
    ztDECLARE_EVENT_CLASS(ztDisplayChangedEvent);

public:
    ztDisplayChangedEvent() : ztEvent(0, ztEVT_DISPLAY_CHANGED) {}
};

class ZTDLLIMPEXP ztMouseCaptureLostEvent : public ztEvent
{
    ztDECLARE_EVENT_CLASS(ztMouseCaptureLostEvent);

public:
    ztMouseCaptureLostEvent(int winid = 0) : ztEvent(winid, ztEVT_MOUSE_CAPTURE_LOST) {}
};

class ZTDLLIMPEXP ztMouseCaptureChangedEvent : public ztEvent
{
    ztDECLARE_EVENT_CLASS(ztMouseCaptureChangedEvent);

public:
    // The window that took the capture, not the one that lost it; null when the sender names none.
    ztMouseCaptureChangedEvent(int winid = 0, ztWindow* gainedCapture = nullptr)
        : ztEvent(winid, ztEVT_MOUSE_CAPTURE_CHANGED), m_gainedCapture(gainedCapture)
    {
    }

    ztWindow* GetCapturedWindow() const { return m_gainedCapture; }

private:
    ztWindow* m_gainedCapture;
};

class ZTDLLIMPEXP ztPaletteChangedEvent : public ztEvent
{
    ztDECLARE_EVENT_CLASS(ztPaletteChangedEvent);

public:
    ztPaletteChangedEvent(int winid = 0)
        : ztEvent(winid, ztEVT_PALETTE_CHANGED), m_changedWindow(nullptr)
    {
    }

    void SetChangedWindow(ztWindow* win) { m_changedWindow = win; }
    ztWindow* GetChangedWindow() const { return m_changedWindow; }

private:
    ztWindow* m_changedWindow;
};

class ZTDLLIMPEXP ztQueryNewPaletteEvent : public ztEvent
{
    ztDECLARE_EVENT_CLASS(ztQueryNewPaletteEvent);

public:
    // Begins as not realized. A handler that realizes its palette reports it with
    // SetPaletteRealized(true), and the sender reads the answer after dispatch.
    ztQueryNewPaletteEvent(int winid = 0)
        : ztEvent(winid, ztEVT_QUERY_NEW_PALETTE), m_paletteRealized(false)
    {
    }

    void SetPaletteRealized(bool realized) { m_paletteRealized = realized; }
    bool GetPaletteRealized() const { return m_paletteRealized; }

private:
    bool m_paletteRealized;
};

// Window creation and destruction carry the command-event fields, but their
// class records name ztEvent as base.
class ZTDLLIMPEXP ztWindowCreateEvent : public ztCommandEvent
{
    ztDECLARE_EVENT_CLASS(ztWindowCreateEvent);

public:
    ztWindowCreateEvent() : ztCommandEvent(ztEVT_CREATE) {}
};

class ZTDLLIMPEXP ztWindowDestroyEvent : public ztCommandEvent
{
    ztDECLARE_EVENT_CLASS(ztWindowDestroyEvent);

public:
    ztWindowDestroyEvent() : ztCommandEvent(ztEVT_DESTROY) {}
};

class ZTDLLIMPEXP ztHelpEvent : public ztCommandEvent
{
    ztDECLARE_EVENT_CLASS(ztHelpEvent);

public:
    enum Origin
    {
        Origin_Unknown = 0,
        Origin_Keyboard = 1,
        Origin_HelpButton = 2
    };

    // The origin goes through GuessOrigin while the event is being built, so a guess reflects the
    // keyboard at that moment. The function is static and can therefore run before the object is
    // complete. Without coordinates the position reads -1, -1.
    ztHelpEvent(ztEventType type = ztEVT_NULL, int winid = 0, int x = -1, int y = -1,
                Origin origin = Origin_Unknown)
        : ztCommandEvent(type, winid), m_x(x), m_y(y), m_origin(GuessOrigin(origin))
    {
    }

    int GetX() const { return m_x; }
    int GetY() const { return m_y; }
    void SetPosition(int x, int y)
    {
        m_x = x;
        m_y = y;
    }
    const ztString& GetLink() const { return m_link; }
    void SetLink(const ztString& link) { m_link = link; }
    const ztString& GetTarget() const { return m_target; }
    void SetTarget(const ztString& target) { m_target = target; }
    Origin GetOrigin() const { return (Origin)m_origin; }
    // Stores the value as given; Origin_Unknown passed here is not guessed at, unlike in the
    // constructor.
    void SetOrigin(Origin origin) { m_origin = origin; }

    // An unknown origin is taken to be the keyboard when F1 is down.
    static Origin GuessOrigin(Origin origin);

private:
    int m_x;
    int m_y;
    ztString m_target;
    ztString m_link;
    int m_origin;
};

class ZTDLLIMPEXP ztContextMenuEvent : public ztCommandEvent
{
    ztDECLARE_EVENT_CLASS(ztContextMenuEvent);

public:
    ztContextMenuEvent(ztEventType type = ztEVT_NULL, int winid = 0, int x = -1, int y = -1)
        : ztCommandEvent(type, winid), m_x(x), m_y(y)
    {
    }

    int GetX() const { return m_x; }
    int GetY() const { return m_y; }
    void SetPosition(int x, int y)
    {
        m_x = x;
        m_y = y;
    }

private:
    int m_x;
    int m_y;
};

class ZTDLLIMPEXP ztClipboardTextEvent : public ztCommandEvent
{
    ztDECLARE_EVENT_CLASS(ztClipboardTextEvent);

public:
    ztClipboardTextEvent(ztEventType type = ztEVT_NULL, int winid = 0) : ztCommandEvent(type, winid)
    {
    }
};

// ---------------------------------------------------------------------------
// Idle, update-UI and thread events

enum ztIdleMode
{
    ztIDLE_PROCESS_ALL = 0,
    ztIDLE_PROCESS_SPECIFIED = 1
};

class ZTDLLIMPEXP ztIdleEvent : public ztEvent
{
    ztDECLARE_EVENT_CLASS(ztIdleEvent);

public:
    // Each idle event starts with no request, so a handler with work left must call RequestMore
    // again on every one it receives.
    ztIdleEvent() : ztEvent(0, ztEVT_IDLE), m_requestMore(false) {}

    void RequestMore(bool needMore = true) { m_requestMore = needMore; }
    bool MoreRequested() const { return m_requestMore; }

    // The mode is static: one setting for all idle events of the process, not for this event.
    static void SetMode(ztIdleMode mode) { sm_idleMode = mode; }
    static ztIdleMode GetMode() { return sm_idleMode; }

    static ztIdleMode sm_idleMode;

private:
    bool m_requestMore;
};

enum ztUpdateUIMode
{
    ztUPDATE_UI_PROCESS_ALL = 0,
    ztUPDATE_UI_PROCESS_SPECIFIED = 1
};

class ZTDLLIMPEXP ztUpdateUIEvent : public ztCommandEvent
{
    ztDECLARE_EVENT_CLASS(ztUpdateUIEvent);

public:
    ztUpdateUIEvent(int commandId = 0);

    // Each value comes with a GetSet flag telling whether a handler supplied it. Test the flag
    // first, because the value alone cannot tell an answer from the initial state.
    bool GetChecked() const { return m_checked; }
    bool GetEnabled() const { return m_enabled; }
    bool GetShown() const { return m_shown; }
    ztString GetText() const { return m_text; }
    bool GetSetText() const { return m_setText; }
    bool GetSetChecked() const { return m_setChecked; }
    bool GetSetEnabled() const { return m_setEnabled; }
    bool GetSetShown() const { return m_setShown; }

    // Records the value and the fact that it was given. Check(false) therefore means "uncheck",
    // which differs from not calling it at all, where the control is to be left as it is. Enable,
    // Show and SetText work the same way.
    void Check(bool check)
    {
        m_checked = check;
        m_setChecked = true;
    }
    void Enable(bool enable)
    {
        m_enabled = enable;
        m_setEnabled = true;
    }
    void Show(bool show)
    {
        m_shown = show;
        m_setShown = true;
    }
    void SetText(const ztString& text)
    {
        m_text = text;
        m_setText = true;
    }

    // Throttling of update passes: interval 0 updates always, -1 never, a
    // positive interval at most once per that many milliseconds.
    static void SetUpdateInterval(long updateInterval) { sm_updateInterval = updateInterval; }
    static long GetUpdateInterval() { return sm_updateInterval; }
    static bool CanUpdate(ztWindowBase* win);
    static void ResetUpdateTime();
    static void SetMode(ztUpdateUIMode mode) { sm_updateMode = mode; }
    static ztUpdateUIMode GetMode() { return sm_updateMode; }

    static ztUpdateUIMode sm_updateMode;
    static long sm_updateInterval;
    // The monotonic tick count of the last update pass, so that a change of
    // the wall clock cannot stop updates.
    static ztLongLong sm_lastUpdate;

private:
    bool m_checked;
    bool m_enabled;
    bool m_shown;
    bool m_setEnabled;
    bool m_setShown;
    bool m_setText;
    bool m_setChecked;
    ztString m_text;
};

// Carries a string and two integers like a command event but derives from ztEvent, so it has
// fields of its own and cannot be handled through a ztCommandEvent pointer.
class ZTDLLIMPEXP ztThreadEvent : public ztEvent
{
    ztDECLARE_EVENT_CLASS(ztThreadEvent);

public:
    ztThreadEvent(ztEventType eventType = ztEVT_THREAD, int id = 0)
        : ztEvent(id, eventType), m_extraLong(0), m_commandInt(0)
    {
    }

    // Puts these events in their own category, so that a yielding loop can hold them back while it
    // lets user input through.
    ztEventCategory GetEventCategory() const override { return ztEVT_CATEGORY_THREAD; }

    long GetExtraLong() const { return m_extraLong; }
    int GetInt() const { return m_commandInt; }
    ztString GetString() const { return m_cmdString; }
    void SetExtraLong(long extraLong) { m_extraLong = (int)extraLong; }
    void SetInt(int intCommand) { m_commandInt = intCommand; }
    void SetString(const ztString& string) { m_cmdString = string; }

private:
    ztString m_cmdString;
    int m_extraLong;
    int m_commandInt;
};

#endif // ZT_EVENT_H

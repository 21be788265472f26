/*
 * Checks event objects on their own: they are built directly and asked for their state, and none
 * is dispatched to a handler. The type numbers are compared with a catalogue generated from
 * eventtypes.def, then come the class records, copying, propagation and the accessors that compute
 * something. Two pieces of process-wide state are involved: the counter behind ztNewEventType,
 * which moves on with each call, and the static update interval and time of ztUpdateUIEvent, which
 * their test saves and puts back.
 */
#include "zt/event.h"
#include "zt/window.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

// ---------------------------------------------------------------------------
// Event types

namespace
{
// One entry of the generated table. It holds addresses, so the numbers are read when a test runs,
// not when the table is built.
struct CatalogueRow
{
    const char* name;
    const ztEventType* value; // null for types private to the library
    // Set for a second name of an existing type, which takes no number of its own.
    const ztEventType* aliasOf;
};

// Builds the table by giving the three macros a meaning and including the definition file inside
// the initialiser. Each entry of that file becomes one row, in file order, and the numbering test
// depends on that order. The vector is made on the first call and kept.
const std::vector<CatalogueRow>& Catalogue()
{
// The name is turned into a string for failure messages. The cast to a const reference lets the
// address be taken whether the name is a plain ztEventType or an object that converts to a
// reference to one.
#define ztEVENT_TYPE(name, eventClass) {#name, &static_cast<const ztEventType&>(name), nullptr},
#define ztEVENT_TYPE_LOCAL(name) {#name, nullptr, nullptr},
#define ztEVENT_TYPE_ALIAS(name, eventClass, of)                                                   \
    {#name, &static_cast<const ztEventType&>(name), &static_cast<const ztEventType&>(of)},
    static const std::vector<CatalogueRow> rows = {
#include "zt/eventtypes.def"
    };
#undef ztEVENT_TYPE
#undef ztEVENT_TYPE_LOCAL
#undef ztEVENT_TYPE_ALIAS
    return rows;
}
} // namespace

// Walks the catalogue with the number each row should have. An alias must equal its target and
// uses up no number. A private type cannot be checked but still uses one, so skipping it would put
// every later row off by one.
TEST(EventType, CatalogueIsNumberedInOrderFromTheFirstType)
{
    EXPECT_EQ(ztEVT_FIRST, 10000);
    EXPECT_EQ(ztEVT_USER_FIRST, 12000);
    EXPECT_EQ(ztEVT_NULL, ztEVT_FIRST);

    ztEventType expected = ztEVT_FIRST;
    std::set<ztEventType> seen;
    size_t count = 0;
    for (const CatalogueRow& row : Catalogue())
    {
        if (row.aliasOf)
        {
            EXPECT_EQ(*row.value, *row.aliasOf) << row.name;
            continue;
        }
        if (row.value)
        {
            EXPECT_EQ(*row.value, expected) << row.name;
            // Insert reports false for a value already present, so two names with one number are
            // caught here unless they are declared as aliases.
            EXPECT_TRUE(seen.insert(*row.value).second) << row.name;
        }
        expected++;
        count++;
    }
    // 117 named core types, two private to the spin controls, 270 of other units.
    EXPECT_EQ(count, 389u);
    // Types made at run time must start after the 389 of the catalogue, at 10389 or later. The
    // test asks for "at least" because other tests may already have drawn numbers.
    EXPECT_GE(ztNewEventType(), expected);
}

TEST(EventType, SpinControlTypesTakeTheirPlaceInTheCoreSequence)
{
    // The difference between 17 and 20 leaves 18 and 19 for the types that lie between these two.
    // Moving an entry in the definition file would shift the numbers and show up here.
    EXPECT_EQ(ztEVT_COMMAND_TOOL_ENTER - ztEVT_NULL, 17);
    EXPECT_EQ(ztEVT_COMMAND_TOOL_DROPDOWN_CLICKED - ztEVT_NULL, 20);
    // The spin names are aliases, so a handler for one also matches the scroll event of the same
    // number.
    EXPECT_EQ(ztEVT_SPIN_UP, ztEVT_SCROLL_LINEUP);
    EXPECT_EQ(ztEVT_SPIN_DOWN, ztEVT_SCROLL_LINEDOWN);
    EXPECT_EQ(ztEVT_SPIN, ztEVT_SCROLL_THUMBTRACK);
}

TEST(EventType, NewTypesAreUnique)
{
    const ztEventType a = ztNewEventType();
    const ztEventType b = ztNewEventType();
    // Numbers are handed out one after another, so this holds as long as nothing else asks for one
    // between the two calls.
    EXPECT_EQ(b, a + 1);
}

// ---------------------------------------------------------------------------
// Class records of the core events

TEST(EventClasses, CoreEventsAreCreatableByNameWithTheirRecordedBase)
{
    // The base is the one written in the class record, which is what IsKindOf follows. The table
    // checks that record rather than the C++ inheritance.
    struct Row
    {
        const wchar_t* name;
        const wchar_t* base;
    };
    const Row rows[] = {
        {L"ztCommandEvent", L"ztEvent"},
        {L"ztNotifyEvent", L"ztCommandEvent"},
        {L"ztScrollEvent", L"ztCommandEvent"},
        {L"ztScrollWinEvent", L"ztEvent"},
        {L"ztMouseEvent", L"ztEvent"},
        {L"ztKeyEvent", L"ztEvent"},
        {L"ztSizeEvent", L"ztEvent"},
        {L"ztMoveEvent", L"ztEvent"},
        {L"ztPaintEvent", L"ztEvent"},
        {L"ztNcPaintEvent", L"ztEvent"},
        {L"ztEraseEvent", L"ztEvent"},
        {L"ztFocusEvent", L"ztEvent"},
        {L"ztChildFocusEvent", L"ztCommandEvent"},
        {L"ztCloseEvent", L"ztEvent"},
        {L"ztShowEvent", L"ztEvent"},
        {L"ztIconizeEvent", L"ztEvent"},
        {L"ztMaximizeEvent", L"ztEvent"},
        {L"ztActivateEvent", L"ztEvent"},
        {L"ztMenuEvent", L"ztEvent"},
        {L"ztJoystickEvent", L"ztEvent"},
        {L"ztDropFilesEvent", L"ztEvent"},
        {L"ztInitDialogEvent", L"ztEvent"},
        {L"ztSysColourChangedEvent", L"ztEvent"},
        {L"ztDisplayChangedEvent", L"ztEvent"},
        {L"ztMouseCaptureLostEvent", L"ztEvent"},
        {L"ztSetCursorEvent", L"ztEvent"},
        {L"ztUpdateUIEvent", L"ztCommandEvent"},
        {L"ztNavigationKeyEvent", L"ztEvent"},
        {L"ztPaletteChangedEvent", L"ztEvent"},
        {L"ztQueryNewPaletteEvent", L"ztEvent"},
        {L"ztWindowCreateEvent", L"ztEvent"},
        {L"ztWindowDestroyEvent", L"ztEvent"},
        {L"ztHelpEvent", L"ztCommandEvent"},
        {L"ztContextMenuEvent", L"ztCommandEvent"},
        {L"ztMouseCaptureChangedEvent", L"ztEvent"},
        {L"ztClipboardTextEvent", L"ztCommandEvent"},
        {L"ztIdleEvent", L"ztEvent"},
        {L"ztThreadEvent", L"ztEvent"},
    };
    for (const Row& row : rows)
    {
        ztClassInfo* info = ztClassInfo::FindClass(row.name);
        // An assertion, because info is dereferenced on the next line and a missing class would
        // crash the whole run.
        ASSERT_NE(info, nullptr) << row.name;
        EXPECT_STREQ(info->GetBaseClassName1(), row.base);
        std::unique_ptr<ztObject> obj(ztCreateDynamicObject(row.name));
        ASSERT_NE(obj, nullptr);
        // The object must point to the very record found by name, not just to one with an equal
        // name.
        EXPECT_EQ(obj->GetClassInfo(), info);
        EXPECT_TRUE(obj->IsKindOf(ztCLASSINFO(ztEvent)));
    }
    // The common base has a record but cannot be created by name.
    EXPECT_FALSE(ztCLASSINFO(ztEvent)->IsDynamic());
    // Its recorded base is ztEvent, so code that tests for command events by class record does not
    // take it for one.
    EXPECT_FALSE(ztCLASSINFO(ztWindowCreateEvent)->IsKindOf(ztCLASSINFO(ztCommandEvent)));
}

// A default-constructed event already has its type where the class has a default. The command,
// close and set-cursor events have none and stay at ztEVT_NULL until a type is passed to them.
TEST(EventClasses, DefaultTypes)
{
    EXPECT_EQ(ztSizeEvent().GetEventType(), ztEVT_SIZE);
    EXPECT_EQ(ztPaintEvent().GetEventType(), ztEVT_PAINT);
    EXPECT_EQ(ztNcPaintEvent().GetEventType(), ztEVT_NC_PAINT);
    EXPECT_EQ(ztEraseEvent().GetEventType(), ztEVT_ERASE_BACKGROUND);
    EXPECT_EQ(ztChildFocusEvent().GetEventType(), ztEVT_CHILD_FOCUS);
    EXPECT_EQ(ztShowEvent().GetEventType(), ztEVT_SHOW);
    EXPECT_EQ(ztIconizeEvent().GetEventType(), ztEVT_ICONIZE);
    EXPECT_EQ(ztMaximizeEvent().GetEventType(), ztEVT_MAXIMIZE);
    EXPECT_EQ(ztUpdateUIEvent().GetEventType(), ztEVT_UPDATE_UI);
    EXPECT_EQ(ztNavigationKeyEvent().GetEventType(), ztEVT_NAVIGATION_KEY);
    EXPECT_EQ(ztPaletteChangedEvent().GetEventType(), ztEVT_PALETTE_CHANGED);
    EXPECT_EQ(ztQueryNewPaletteEvent().GetEventType(), ztEVT_QUERY_NEW_PALETTE);
    EXPECT_EQ(ztMouseCaptureChangedEvent().GetEventType(), ztEVT_MOUSE_CAPTURE_CHANGED);
    EXPECT_EQ(ztIdleEvent().GetEventType(), ztEVT_IDLE);
    EXPECT_EQ(ztThreadEvent().GetEventType(), ztEVT_THREAD);
    EXPECT_EQ(ztWindowCreateEvent().GetEventType(), ztEVT_CREATE);
    EXPECT_EQ(ztWindowDestroyEvent().GetEventType(), ztEVT_DESTROY);
    EXPECT_EQ(ztCommandEvent().GetEventType(), ztEVT_NULL);
    EXPECT_EQ(ztCloseEvent().GetEventType(), ztEVT_NULL);
    EXPECT_EQ(ztSetCursorEvent().GetEventType(), ztEVT_NULL);

    // -1 cannot be confused with a real number of clicks.
    EXPECT_EQ(ztMouseEvent().GetClickCount(), -1);
    EXPECT_TRUE(ztIconizeEvent().IsIconized());
    EXPECT_TRUE(ztActivateEvent().GetActive());
    // 5 has the bits 1 and 4 set, and two of the three queries below answer true.
    EXPECT_EQ(ztNavigationKeyEvent().GetFlags(), 5);
    EXPECT_TRUE(ztNavigationKeyEvent().GetDirection());
    EXPECT_TRUE(ztNavigationKeyEvent().IsFromTab());
    EXPECT_FALSE(ztNavigationKeyEvent().IsWindowChange());
    EXPECT_EQ(ztHelpEvent().GetX(), -1);
    EXPECT_EQ(ztContextMenuEvent().GetY(), -1);
}

TEST(EventClasses, Categories)
{
    EXPECT_EQ(ztSizeEvent().GetEventCategory(), ztEVT_CATEGORY_UI);
    // The category does not depend on the type number: this event still has ztEVT_NULL and counts
    // as user input.
    EXPECT_EQ(ztCommandEvent().GetEventCategory(), ztEVT_CATEGORY_USER_INPUT);
    EXPECT_EQ(ztMouseEvent().GetEventCategory(), ztEVT_CATEGORY_USER_INPUT);
    EXPECT_EQ(ztKeyEvent().GetEventCategory(), ztEVT_CATEGORY_USER_INPUT);
    EXPECT_EQ(ztThreadEvent().GetEventCategory(), ztEVT_CATEGORY_THREAD);
}

// ---------------------------------------------------------------------------
// Copying and propagation

TEST(EventCopy, CopyAndCloneKeepFieldsButStartUnprocessed)
{
    // The event keeps plain pointers to these objects. The copy is expected to hold the same
    // addresses, so neither object is duplicated.
    ztObject source;
    ztObject userData;
    ztCommandEvent original(ztEVT_COMMAND_BUTTON_CLICKED, 42);
    original.SetEventObject(&source);
    original.SetTimestamp(77);
    original.SetCallbackUserData(&userData);
    original.SetString(L"text");
    original.SetInt(3);
    original.SetExtraLong(9);
    original.Skip();
    original.StopPropagation();
    // A level of 5 is neither the default nor 0, so finding it in the copy proves that it was
    // copied and not set afresh.
    original.ResumePropagation(5);
    // The cast address serves as a non-null marker. It is compared but never used as a handler in
    // this test.
    original.ShouldProcessOnlyIn(reinterpret_cast<ztEvtHandler*>(&source));
    // WasProcessed is a query with a side effect: it returns the old flag and sets it. The first
    // call therefore gives false and the one at the end of the test gives true.
    EXPECT_FALSE(original.WasProcessed()); // sets the flag

    std::unique_ptr<ztEvent> clone(original.Clone());
    // A dynamic cast, because Clone returns the base type and the copy must still be a full
    // ztCommandEvent.
    auto* copy = dynamic_cast<ztCommandEvent*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetEventType(), ztEVT_COMMAND_BUTTON_CLICKED);
    EXPECT_EQ(copy->GetId(), 42);
    EXPECT_EQ(copy->GetEventObject(), &source);
    EXPECT_EQ(copy->GetTimestamp(), 77);
    EXPECT_EQ(copy->GetEventUserData(), &userData);
    EXPECT_EQ(copy->GetString(), ztString(L"text"));
    EXPECT_EQ(copy->GetInt(), 3);
    EXPECT_EQ(copy->GetExtraLong(), 9);
    EXPECT_TRUE(copy->GetSkipped());
    EXPECT_TRUE(copy->IsCommandEvent());
    EXPECT_EQ(copy->GetPropagationLevel(), 5);
    // The restriction to one handler and the processed flag belong to one pass through the
    // handlers, so a copy starts without them.
    EXPECT_EQ(copy->GetHandlerToProcessOnlyIn(), nullptr);
    EXPECT_FALSE(copy->WasProcessed());
    // The source is unaffected.
    EXPECT_TRUE(original.WasProcessed());
}

// Assignment takes over the fields and drops the handler restriction as copying does, but the
// target keeps its own processed flag. Event a was never marked, so the true at the end can only
// be b's.
TEST(EventCopy, AssignmentClearsOnlyInButKeepsWasProcessed)
{
    ztCommandEvent a(ztEVT_COMMAND_MENU_SELECTED, 1);
    ztCommandEvent b(ztEVT_COMMAND_BUTTON_CLICKED, 2);
    b.WasProcessed();
    b.ShouldProcessOnlyIn(reinterpret_cast<ztEvtHandler*>(&a));
    b = a;
    EXPECT_EQ(b.GetId(), 1);
    EXPECT_EQ(b.GetEventType(), ztEVT_COMMAND_MENU_SELECTED);
    EXPECT_EQ(b.GetHandlerToProcessOnlyIn(), nullptr);
    EXPECT_TRUE(b.WasProcessed());
}

// Permission for the next event belongs to the one key event that was given it. Copy constructor,
// Clone and assignment each have to drop it, and all three are tried since they can be written
// separately.
TEST(EventCopy, KeyEventCopyNeverAllowsTheNextEvent)
{
    ztKeyEvent key(ztEVT_CHAR_HOOK);
    key.m_keyCode = 65;
    key.DoAllowNextEvent();
    ztKeyEvent copy(key);
    EXPECT_EQ(copy.GetKeyCode(), 65);
    EXPECT_FALSE(copy.IsNextEventAllowed());
    std::unique_ptr<ztEvent> clone(key.Clone());
    EXPECT_FALSE(static_cast<ztKeyEvent*>(clone.get())->IsNextEventAllowed());
    ztKeyEvent assigned;
    assigned = key;
    EXPECT_FALSE(assigned.IsNextEventAllowed());
    // The copies must not take the permission away from the original either.
    EXPECT_TRUE(key.IsNextEventAllowed());
}

TEST(EventCopy, DroppedFilesAreCopiedWithTheEvent)
{
    // The clone is declared outside the block so that it outlives its source. Had it merely shared
    // the file array, the reads after the block would reach strings of an event that no longer
    // exists.
    std::unique_ptr<ztEvent> clone;
    {
        // The array is allocated with new[] and handed to the event; the test does not free it.
        ztDropFilesEvent event(ztEVT_DROP_FILES, 2, new ztString[2]{L"a.txt", L"b.txt"});
        clone.reset(event.Clone());
    }
    auto* copy = static_cast<ztDropFilesEvent*>(clone.get());
    ASSERT_EQ(copy->GetNumberOfFiles(), 2);
    EXPECT_EQ(copy->GetFiles()[1], ztString(L"b.txt"));
}

// The propagation level is chosen at construction. Command events start with the largest int, in
// effect no limit. For key events the type decides: ztEVT_CHAR_HOOK goes up to the parents,
// ztEVT_KEY_DOWN does not.
TEST(EventPropagation, CommandsAndCharHookPropagateOthersDoNot)
{
    EXPECT_TRUE(ztCommandEvent(ztEVT_COMMAND_BUTTON_CLICKED).ShouldPropagate());
    EXPECT_EQ(ztCommandEvent().GetPropagationLevel(), 2147483647);
    EXPECT_FALSE(ztMouseEvent(ztEVT_LEFT_DOWN).ShouldPropagate());
    EXPECT_TRUE(ztKeyEvent(ztEVT_CHAR_HOOK).ShouldPropagate());
    EXPECT_FALSE(ztKeyEvent(ztEVT_KEY_DOWN).ShouldPropagate());
    EXPECT_FALSE(ztSizeEvent().ShouldPropagate());
}

TEST(EventPropagation, StopResumeAndScopedHelpers)
{
    ztCommandEvent event;
    // StopPropagation returns the level it replaces, and the caller has to keep it to be able to
    // resume.
    const int old = event.StopPropagation();
    EXPECT_EQ(old, 2147483647);
    EXPECT_FALSE(event.ShouldPropagate());
    event.ResumePropagation(old);
    EXPECT_TRUE(event.ShouldPropagate());
    {
        // Stops propagation for the length of the block, and its destructor brings back the former
        // level.
        ztPropagationDisabler disabler(event);
        EXPECT_FALSE(event.ShouldPropagate());
    }
    EXPECT_EQ(event.GetPropagationLevel(), 2147483647);
    event.ResumePropagation(1);
    {
        // Lowers the level by one while it exists, as for one step to a parent: 1 becomes 0 inside
        // the block and is 1 again after it.
        ztPropagateOnce once(event);
        EXPECT_EQ(event.GetPropagationLevel(), 0);
    }
    EXPECT_EQ(event.GetPropagationLevel(), 1);
}

// ---------------------------------------------------------------------------
// Accessors with logic

TEST(MouseEvent, ButtonQueries)
{
    // Expected answers for one event type. Button 0 means that no button is involved, as with
    // motion, the wheel and entering a window.
    struct Row
    {
        const ztEventType& type;
        int button;
        bool down, up, dclick;
    };
    const Row rows[] = {
        {ztEVT_LEFT_DOWN, 1, true, false, false},    {ztEVT_LEFT_UP, 1, false, true, false},
        {ztEVT_LEFT_DCLICK, 1, false, false, true},  {ztEVT_MIDDLE_DOWN, 2, true, false, false},
        {ztEVT_MIDDLE_UP, 2, false, true, false},    {ztEVT_MIDDLE_DCLICK, 2, false, false, true},
        {ztEVT_RIGHT_DOWN, 3, true, false, false},   {ztEVT_RIGHT_UP, 3, false, true, false},
        {ztEVT_RIGHT_DCLICK, 3, false, false, true}, {ztEVT_AUX1_DOWN, 4, true, false, false},
        {ztEVT_AUX1_UP, 4, false, true, false},      {ztEVT_AUX1_DCLICK, 4, false, false, true},
        {ztEVT_AUX2_DOWN, 5, true, false, false},    {ztEVT_AUX2_UP, 5, false, true, false},
        {ztEVT_AUX2_DCLICK, 5, false, false, true},  {ztEVT_MOTION, 0, false, false, false},
        {ztEVT_MOUSEWHEEL, 0, false, false, false},  {ztEVT_ENTER_WINDOW, 0, false, false, false},
    };
    for (const Row& row : rows)
    {
        ztMouseEvent event(row.type);
        // Shows the offset from the first type on failure, which is easier to find in the
        // catalogue than the full number.
        SCOPED_TRACE(row.type - ztEVT_NULL);
        EXPECT_EQ(event.GetButton(), row.button);
        EXPECT_EQ(event.ButtonDown(), row.down);
        EXPECT_EQ(event.ButtonUp(), row.up);
        EXPECT_EQ(event.ButtonDClick(), row.dclick);
        EXPECT_EQ(event.IsButton(), row.button != 0);
        for (int b = 1; b <= 5; b++)
        {
            // Button(b) is true for a press, a release or a double click of that button, while
            // ButtonDown(b) wants the press alone. A double click of button 1 thus answers true to
            // the first and false to the second.
            EXPECT_EQ(event.Button(b), b == row.button);
            EXPECT_EQ(event.ButtonDown(b), row.down && b == row.button);
        }
    }
}

// Assign takes over the type, position, buttons, modifiers and wheel data, but leaves the target's
// click count alone: it stays -1 although the source has 2.
TEST(MouseEvent, AssignCopiesStateButNotTheClickCount)
{
    ztMouseEvent source(ztEVT_LEFT_DCLICK);
    source.m_x = 10;
    source.m_y = 20;
    source.m_leftDown = true;
    source.m_aux2Down = true;
    source.m_controlDown = true;
    source.m_wheelRotation = 120;
    source.m_wheelDelta = 120;
    source.m_linesPerAction = 3;
    source.m_wheelAxis = ztMOUSE_WHEEL_HORIZONTAL;
    source.m_clickCount = 2;

    ztMouseEvent target(ztEVT_MOTION);
    target.Assign(source);
    EXPECT_EQ(target.GetEventType(), ztEVT_LEFT_DCLICK);
    EXPECT_EQ(target.GetX(), 10);
    EXPECT_EQ(target.GetY(), 20);
    EXPECT_TRUE(target.LeftIsDown());
    EXPECT_TRUE(target.Aux2IsDown());
    EXPECT_TRUE(target.ControlDown());
    EXPECT_EQ(target.GetWheelRotation(), 120);
    EXPECT_EQ(target.GetLinesPerAction(), 3);
    EXPECT_EQ(target.GetWheelAxis(), ztMOUSE_WHEEL_HORIZONTAL);
    EXPECT_EQ(target.GetClickCount(), -1);
}

// Categories are single bits, so a caller can ask for several at once. A key here belongs to one
// category or to none, which is written as 0.
TEST(KeyEvent, KeyCategories)
{
    struct Row
    {
        int keyCode;
        int category;
    };
    const Row rows[] = {
        {314, 1}, {315, 1}, {316, 1}, {317, 1},  {376, 1},  {377, 1}, {378, 1}, {379, 1},
        {312, 2}, {367, 2}, {380, 2}, {381, 2},  {313, 4},  {366, 4}, {375, 4}, {382, 4},
        {9, 8},   {369, 8}, {8, 16},  {127, 16}, {385, 16}, {65, 0},  {13, 0},  {0, 0},
    };
    for (const Row& row : rows)
    {
        ztKeyEvent event(ztEVT_KEY_DOWN);
        event.m_keyCode = row.keyCode;
        // Goes through 1, 2, 4, 8 and 16, so a key that wrongly falls into a second category is
        // noticed too.
        for (int bit = 1; bit <= 16; bit <<= 1)
            EXPECT_EQ(event.IsKeyInCategory(bit), bit == row.category) << row.keyCode << " " << bit;
        // 31 is all five bits together. One match is enough, so the answer is true for any key
        // that has a category.
        EXPECT_EQ(event.IsKeyInCategory(31), row.category != 0);
    }
}

TEST(UpdateUIEvent, IntervalThrottlesOnTheMonotonicClock)
{
    // A window object without a native window: shown, parentless.
    ztWindow window;
    ztWindowBase* win = &window;
    // Interval and last update are static and shared by the whole process, so they are saved here
    // and restored at the end. The checks between are EXPECTs, which carry on after a failure, so
    // the restoring lines are still reached.
    const long savedInterval = ztUpdateUIEvent::GetUpdateInterval();
    const ztLongLong savedLast = ztUpdateUIEvent::sm_lastUpdate;

    // Without a window there is nothing to update, whatever the interval is.
    EXPECT_FALSE(ztUpdateUIEvent::CanUpdate(nullptr));
    // Zero means no throttling, and -1 switches the updates off.
    ztUpdateUIEvent::SetUpdateInterval(0);
    EXPECT_TRUE(ztUpdateUIEvent::CanUpdate(win));
    ztUpdateUIEvent::SetUpdateInterval(-1);
    EXPECT_FALSE(ztUpdateUIEvent::CanUpdate(win));

    // An interval of about twelve days: the last pass lies far in the past,
    // then the reset makes it now.
    ztUpdateUIEvent::SetUpdateInterval(1L << 30);
    // 2^40 ms before zero on the clock, so the time gone by is greater than the interval of 2^30
    // ms and an update is due.
    ztUpdateUIEvent::sm_lastUpdate = -(1LL << 40);
    EXPECT_TRUE(ztUpdateUIEvent::CanUpdate(win));
    ztUpdateUIEvent::ResetUpdateTime();
    EXPECT_GT(ztUpdateUIEvent::sm_lastUpdate, -(1LL << 40));
    // Just after the reset hardly any time has passed, so the same interval now holds the update
    // back.
    EXPECT_FALSE(ztUpdateUIEvent::CanUpdate(win));

    ztUpdateUIEvent::SetUpdateInterval(savedInterval);
    ztUpdateUIEvent::sm_lastUpdate = savedLast;
}

// A setter stores the value and also notes that it was called, so the receiver can tell "set to
// false" from "not mentioned".
TEST(UpdateUIEvent, SettersRecordWhatWasSet)
{
    ztUpdateUIEvent event(7);
    EXPECT_FALSE(event.GetSetChecked() || event.GetSetEnabled() || event.GetSetShown() ||
                 event.GetSetText());
    event.Check(true);
    // False is used on purpose: the value reads false while the note that it was set reads true.
    event.Enable(false);
    event.SetText(L"Open");
    EXPECT_TRUE(event.GetSetChecked());
    EXPECT_TRUE(event.GetChecked());
    EXPECT_TRUE(event.GetSetEnabled());
    EXPECT_FALSE(event.GetEnabled());
    // Nothing touched the shown state, so it must stay unmarked although its neighbours were set.
    EXPECT_FALSE(event.GetSetShown());
    EXPECT_EQ(event.GetText(), ztString(L"Open"));
    EXPECT_EQ(event.GetId(), 7);
}

// A known origin is returned unchanged. An unknown one is worked out from the state of the F1 key:
// not held down means the help button.
TEST(HelpEvent, KnownOriginsAreKept)
{
    EXPECT_EQ(ztHelpEvent::GuessOrigin(ztHelpEvent::Origin_Keyboard), ztHelpEvent::Origin_Keyboard);
    EXPECT_EQ(ztHelpEvent::GuessOrigin(ztHelpEvent::Origin_HelpButton),
              ztHelpEvent::Origin_HelpButton);
    // Nobody holds F1 down during the tests.
    EXPECT_EQ(ztHelpEvent::GuessOrigin(ztHelpEvent::Origin_Unknown),
              ztHelpEvent::Origin_HelpButton);
    // The default constructor settles the origin as well, so a receiver does not find
    // Origin_Unknown here.
    EXPECT_EQ(ztHelpEvent().GetOrigin(), ztHelpEvent::Origin_HelpButton);
}

TEST(VetoableEvents, VetoOnlyWhenAllowed)
{
    ztCloseEvent close(ztEVT_CLOSE_WINDOW);
    EXPECT_TRUE(close.CanVeto());
    EXPECT_TRUE(close.GetLoggingOff());
    close.Veto();
    EXPECT_TRUE(close.GetVeto());

    ztCloseEvent forced(ztEVT_END_SESSION);
    // The permission is taken away before Veto is called; the veto then has no effect and GetVeto
    // stays false.
    forced.SetCanVeto(false);
    forced.Veto();
    EXPECT_FALSE(forced.GetVeto());

    // Notify events have no such permission step: they start out allowed, and the latest of Veto
    // and Allow counts.
    ztNotifyEvent notify(ztEVT_COMMAND_BUTTON_CLICKED);
    EXPECT_TRUE(notify.IsAllowed());
    notify.Veto();
    EXPECT_FALSE(notify.IsAllowed());
    notify.Allow();
    EXPECT_TRUE(notify.IsAllowed());
}

// The constructor takes type, id, position and orientation. The position is also what GetInt
// returns and the orientation what GetExtraLong returns, so code that knows just the command event
// can read both.
TEST(ScrollEvent, PositionAndOrientationLiveInTheCommandFields)
{
    ztScrollEvent event(ztEVT_SCROLL_THUMBTRACK, 3, 40, 8);
    EXPECT_EQ(event.GetPosition(), 40);
    EXPECT_EQ(event.GetInt(), 40);
    EXPECT_EQ(event.GetOrientation(), 8);
    EXPECT_EQ(event.GetExtraLong(), 8);
    // Being a command event, a scroll event goes up to the parents by default.
    EXPECT_TRUE(event.ShouldPropagate());
}

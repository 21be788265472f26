/*
 * Prepares a control test so that the events its controls send can be checked afterwards. SetUp
 * extends the window fixture's own set-up, makes the shared GDI objects and empties the record,
 * then binds one recording lambda to the top window for a list of command and scroll event types.
 * A test acts on a control, the event travels up to the parent, and its fields are appended to
 * received in order of arrival.
 */
#include "control_fixture.h"

#include "zt/event.h"
#include "zt/stockgdi.h"

void ControlTest::SetUp()
{
    WindowTest::SetUp();
    // The shared brushes the control colours come from (made by the GUI
    // start-up of a real application).
    ztInitializeStockLists();
    received.clear();
    // The lambda holds a pointer to the fixture, so the top window must not send events after the
    // fixture is gone.
    auto record = [this](ztCommandEvent& event)
    {
        received.push_back({event.GetEventType(), event.GetId(), event.GetInt(),
                            event.GetExtraLong(), event.GetString(), event.GetClientData(),
                            event.GetClientObject(), event.GetEventObject()});
    };
    // Every command event the controls send, seen on the parent only
    // because command events propagate.
    const ztEventTypeTag<ztCommandEvent>* commandTypes[] = {
        &ztEVT_COMMAND_BUTTON_CLICKED,
        &ztEVT_COMMAND_CHECKBOX_CLICKED,
        &ztEVT_COMMAND_CHOICE_SELECTED,
        &ztEVT_COMMAND_LISTBOX_SELECTED,
        &ztEVT_COMMAND_LISTBOX_DOUBLECLICKED,
        &ztEVT_COMMAND_SLIDER_UPDATED,
        &ztEVT_COMMAND_RADIOBOX_SELECTED,
        &ztEVT_COMMAND_RADIOBUTTON_SELECTED,
        &ztEVT_COMMAND_COMBOBOX_SELECTED,
        &ztEVT_COMMAND_COMBOBOX_DROPDOWN,
        &ztEVT_COMMAND_COMBOBOX_CLOSEUP,
        &ztEVT_COMMAND_TEXT_UPDATED,
        &ztEVT_COMMAND_TEXT_ENTER,
        &ztEVT_COMMAND_TEXT_MAXLEN,
        &ztEVT_COMMAND_TOGGLEBUTTON_CLICKED,
        &ztEVT_COMMAND_LEFT_CLICK,
        &ztEVT_COMMAND_LEFT_DCLICK,
        &ztEVT_COMMAND_RIGHT_CLICK,
        &ztEVT_COMMAND_RIGHT_DCLICK,
        &ztEVT_COMMAND_SET_FOCUS,
        &ztEVT_COMMAND_KILL_FOCUS,
        &ztEVT_COMMAND_ENTER,
    };
    for (const auto* type : commandTypes)
        top->Bind(*type, record);
    const ztEventTypeTag<ztScrollEvent>* scrollTypes[] = {
        &ztEVT_SCROLL_TOP,        &ztEVT_SCROLL_BOTTOM,       &ztEVT_SCROLL_LINEUP,
        &ztEVT_SCROLL_LINEDOWN,   &ztEVT_SCROLL_PAGEUP,       &ztEVT_SCROLL_PAGEDOWN,
        &ztEVT_SCROLL_THUMBTRACK, &ztEVT_SCROLL_THUMBRELEASE, &ztEVT_SCROLL_CHANGED,
    };
    // A scroll event is passed on as a command event, so both kinds share one list and a test can
    // check their relative order.
    for (const auto* type : scrollTypes)
        top->Bind(*type, [record](ztScrollEvent& event) { record(event); });
}

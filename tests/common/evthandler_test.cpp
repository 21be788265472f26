/*
 * Drives the event dispatch of ztEvtHandler end to end and compares what ran, and in which order,
 * with fixed expectations. Handlers, filters and an application double append a line to one shared
 * log or raise counters as an event passes them, and each leaves the event skipped or not, which
 * decides whether the walk goes on. The Dispatch fixture empties the log before each test and runs
 * without an application object; WithApp adds one, so queues, propagation and exceptions can be
 * exercised. Connection records are checked from the sink's side, because they must vanish
 * whichever end is destroyed first.
 */
#include "zt/evthandler.h"
#include "zt/weakref.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
// Shared by all handlers and filters below, so one vector shows the interleaving of different
// objects. The fixture clears it per test; a test that dispatches in a loop has to clear it itself
// between rounds.
std::vector<std::string> g_log;

void Log(const std::string& what)
{
    g_log.push_back(what);
}

// Records every step of the walk and skips, so that the whole order shows.
class LoggingFilter : public ztEventFilter
{
public:
    // Event_Skip lets the walk go on. 0 ends it with ProcessEvent returning false, 1 ends it with
    // true.
    int result = Event_Skip;
    int FilterEvent(ztEvent&) override
    {
        Log("filter");
        return result;
    }
};

class BaseHandler : public ztEvtHandler
{
public:
    // Skips, so that a base class entry never hides the steps that come after it in the expected
    // order.
    void OnBaseCommand(ztCommandEvent& event)
    {
        Log("base-static");
        event.Skip();
    }

    ztDECLARE_EVENT_TABLE();
};

// Static entries in the test executable against types exported by the DLL.
class OrderHandler : public BaseHandler
{
public:
    // Logs the id as well, so that two table entries matching one event show up as two identical
    // lines: id 100 gives "static:100" twice.
    void OnCommand(ztCommandEvent& event)
    {
        Log("static:" + std::to_string(event.GetId()));
        event.Skip();
    }
    void OnRange(ztCommandEvent& event)
    {
        Log("range");
        event.Skip();
    }
    // The name tells which handler of a chain ran. With skip set to false the event counts as
    // handled and the walk stops here.
    void OnDynamic(ztCommandEvent& event)
    {
        Log(name + "-dynamic");
        event.Skip(skip);
    }
    // Does not skip, unlike the command methods, so a size event is handled here and ProcessEvent
    // returns true.
    void OnSize(ztSizeEvent&) { Log("size"); }
    // Takes the base event type, so ztEventHandler can connect it to any event type.
    void OnAny(ztEvent& event)
    {
        Log("any");
        event.Skip();
    }

    std::string name = "h";
    bool skip = true;

protected:
    // Logs before calling the base version, and passes its result on unchanged, so the hook
    // records the walk without altering it.
    bool TryBefore(ztEvent& event) override
    {
        Log(name + "-before");
        return ztEvtHandler::TryBefore(event);
    }
    // The line must be written before the base call: that call carries the event along the chain,
    // and "h-after" has to precede "next-after".
    bool TryAfter(ztEvent& event) override
    {
        Log(name + "-after");
        return ztEvtHandler::TryAfter(event);
    }

    ztDECLARE_EVENT_TABLE();
};

enum
{
    // Lies outside the range below, so a button event with this id meets the two button entries
    // but not the range entry.
    ID_ONE = 100,
    ID_RANGE_FIRST = 200,
    ID_RANGE_LAST = 210
};

// clang-format off
ztBEGIN_EVENT_TABLE(BaseHandler, ztEvtHandler)
    ztEVT_BUTTON(ztID_ANY, BaseHandler::OnBaseCommand)
ztEND_EVENT_TABLE()
// clang-format on

// clang-format off
ztBEGIN_EVENT_TABLE(OrderHandler, BaseHandler)
    ztEVT_BUTTON(ztID_ANY, OrderHandler::OnCommand)
    ztEVT_BUTTON(ID_ONE, OrderHandler::OnCommand)
    ztEVT_COMMAND_RANGE(ID_RANGE_FIRST, ID_RANGE_LAST, ztEVT_COMMAND_BUTTON_CLICKED,
    OrderHandler::OnRange)
    ztEVT_CUSTOM(ztEVT_SIZE, ztID_ANY, OrderHandler::OnSize)
ztEND_EVENT_TABLE()
// clang-format on

class Dispatch : public ::testing::Test
{
protected:
    void SetUp() override { g_log.clear(); }
};

} // namespace

// Covers the full walk with every step skipping: filter, TryBefore, bindings from newest to
// oldest, the class's static entries, those of its base, the next handler's own tables, then
// TryAfter along the chain. The next handler's TryAfter is not run during its turn in the middle,
// only at the end.
TEST_F(Dispatch, EveryMechanismInOrder)
{
    LoggingFilter filter;
    ztEvtHandler::AddFilter(&filter);

    OrderHandler handler;
    OrderHandler next;
    next.name = "next";
    // The two directions of the link are set by separate calls, one on each handler.
    handler.SetNextHandler(&next);
    next.SetPreviousHandler(&handler);
    handler.Bind(ztEVT_COMMAND_BUTTON_CLICKED, &OrderHandler::OnDynamic, &handler);
    handler.Bind(ztEVT_COMMAND_BUTTON_CLICKED,
                 [](ztCommandEvent& event)
                 {
                     Log("lambda");
                     event.Skip();
                 });

    ztCommandEvent event(ztEVT_COMMAND_BUTTON_CLICKED, ID_ONE);
    // False because every step skipped, which is also what makes the walk reach its last stage.
    EXPECT_FALSE(handler.ProcessEvent(event));
    // The filter is a local registered by address, so it has to be taken off the list before it
    // goes out of scope.
    ztEvtHandler::RemoveFilter(&filter);

    const std::vector<std::string> expected = {
        "filter",      "h-before",
        "lambda",      // bound last, runs first
        "h-dynamic",   //
        "static:100",  // the class's own entries in table order
        "static:100",  //
        "base-static", // then the base class's
        "next-before", // the chain: only the next handler's own tables
        "static:100",  //
        "static:100",  //
        "base-static", //
        "h-after",     // nothing processed it: TryAfter along the chain
        "next-after",
    };
    EXPECT_EQ(g_log, expected);
}

// With a result other than Event_Skip not even TryBefore of the handler runs: the log holds the
// filter's line alone, and the return value is the filter's 0 or 1 as a bool.
TEST_F(Dispatch, FiltersDecideAloneWhenTheyDoNotSkip)
{
    OrderHandler handler;
    LoggingFilter filter;
    ztEvtHandler::AddFilter(&filter);
    for (int result : {0, 1})
    {
        g_log.clear();
        filter.result = result;
        // A new event per round, since a filter does not see the same event object a second time.
        ztCommandEvent event(ztEVT_COMMAND_BUTTON_CLICKED, ID_ONE);
        EXPECT_EQ(handler.ProcessEvent(event), result == 1);
        EXPECT_EQ(g_log, std::vector<std::string>{"filter"});
    }
    ztEvtHandler::RemoveFilter(&filter);
}

// The "already filtered" state belongs to the event object, not to the handler: passing it to a
// second handler leaves the count at 1, while a clone starts afresh and raises it to 2.
TEST_F(Dispatch, FiltersSeeAnEventOnceButAClonedEventAgain)
{
    ztEvtHandler first, second;
    LoggingFilter filter;
    ztEvtHandler::AddFilter(&filter);
    ztCommandEvent event(ztEVT_COMMAND_BUTTON_CLICKED);
    first.ProcessEvent(event);
    second.ProcessEvent(event);
    EXPECT_EQ(g_log.size(), 1u);
    std::unique_ptr<ztEvent> clone(event.Clone());
    second.ProcessEvent(*clone);
    EXPECT_EQ(g_log.size(), 2u);
    ztEvtHandler::RemoveFilter(&filter);
}

// The binding does not skip, so neither the static entries nor TryAfter appear in the log.
TEST_F(Dispatch, HandledEventStopsTheWalk)
{
    OrderHandler handler;
    handler.skip = false;
    handler.Bind(ztEVT_COMMAND_BUTTON_CLICKED, &OrderHandler::OnDynamic, &handler);
    ztCommandEvent event(ztEVT_COMMAND_BUTTON_CLICKED, ID_ONE);
    EXPECT_TRUE(handler.ProcessEvent(event));
    EXPECT_EQ(g_log, (std::vector<std::string>{"h-before", "h-dynamic"}));
}

TEST_F(Dispatch, IdsAndRangesOfStaticEntries)
{
    struct Row
    {
        int id;
        std::vector<std::string> expected;
    };
    // Id 100 matches the any-id entry and its own, hence two lines. Id 7 matches only the any-id
    // entry. 200 and 210 are the inclusive ends of the range, and 211 is just past it, so "range"
    // is missing there.
    const Row rows[] = {
        {ID_ONE, {"static:100", "static:100", "base-static"}},
        {7, {"static:7", "base-static"}},
        {ID_RANGE_FIRST, {"static:200", "range", "base-static"}},
        {ID_RANGE_LAST, {"static:210", "range", "base-static"}},
        {ID_RANGE_LAST + 1, {"static:211", "base-static"}},
    };
    for (const Row& row : rows)
    {
        OrderHandler handler;
        g_log.clear();
        ztCommandEvent event(ztEVT_COMMAND_BUTTON_CLICKED, row.id);
        handler.ProcessEvent(event);
        // All entries skip, so each row's lines are framed by TryBefore at the start and TryAfter
        // at the end.
        std::vector<std::string> expected = {"h-before"};
        expected.insert(expected.end(), row.expected.begin(), row.expected.end());
        expected.push_back("h-after");
        EXPECT_EQ(g_log, expected) << row.id;
    }
}

// One binding is for id 5 alone, the other for 10 to 12 with both ends included. Of the seven ids
// sent, 5, 10 and 12 hit, which gives 3.
TEST_F(Dispatch, DynamicIdsAndRanges)
{
    ztEvtHandler handler;
    int hits = 0;
    auto count = [&hits](ztCommandEvent&) { hits++; };
    handler.Bind(ztEVT_COMMAND_MENU_SELECTED, count, 5);
    handler.Bind(ztEVT_COMMAND_MENU_SELECTED, count, 10, 12);
    for (int id : {4, 5, 6, 9, 10, 12, 13})
    {
        ztCommandEvent event(ztEVT_COMMAND_MENU_SELECTED, id);
        handler.ProcessEvent(event);
    }
    EXPECT_EQ(hits, 3);
}

// Disabling switches off the handler's own bindings and tables, not its place in the chain:
// "h-before" is still logged, "h-dynamic" is not, and the next handler gets the event and handles
// it. TryAfter is absent because the event was handled.
TEST_F(Dispatch, DisabledHandlerStillPassesEventsOn)
{
    OrderHandler handler;
    OrderHandler next;
    next.name = "next";
    next.skip = false;
    handler.SetNextHandler(&next);
    next.SetPreviousHandler(&handler);
    next.Bind(ztEVT_COMMAND_BUTTON_CLICKED, &OrderHandler::OnDynamic, &next);
    handler.Bind(ztEVT_COMMAND_BUTTON_CLICKED, &OrderHandler::OnDynamic, &handler);
    handler.SetEvtHandlerEnabled(false);
    ztCommandEvent event(ztEVT_COMMAND_BUTTON_CLICKED, 1);
    EXPECT_TRUE(handler.ProcessEvent(event));
    EXPECT_EQ(g_log, (std::vector<std::string>{"h-before", "next-before", "next-dynamic"}));
}

TEST_F(Dispatch, StaticTableHashGrowsForManyTypes)
{
    // Eighty types that collide in 31 buckets all stay reachable.
    class ManyTypes : public ztEvtHandler
    {
    public:
        // Leaves the event unskipped, so ProcessEvent returns true for every type. It runs on the
        // sink passed to Connect, not on the handler that received the event, which is why the
        // list is read from the sink.
        void On(ztEvent& event) { seen.push_back(event.GetEventType()); }
        std::vector<ztEventType> seen;
    };
    ztEvtHandler handler;
    ManyTypes sink;
    for (ztEventType type = ztEVT_NULL + 1; type <= ztEVT_NULL + 80; type++)
        handler.Connect(type, ztEventHandler(ManyTypes::On), nullptr, &sink);
    for (ztEventType type = ztEVT_NULL + 1; type <= ztEVT_NULL + 80; type++)
    {
        ztCommandEvent event(type);
        EXPECT_TRUE(handler.ProcessEvent(event));
    }
    EXPECT_EQ(sink.seen.size(), 80u);
}

// The size entry handles the event, so "h-after" does not follow.
TEST_F(Dispatch, SizeEventReachesItsStaticEntry)
{
    OrderHandler handler;
    ztSizeEvent event(10, 20);
    EXPECT_TRUE(handler.ProcessEvent(event));
    EXPECT_EQ(g_log, (std::vector<std::string>{"h-before", "size"}));
}

// ---------------------------------------------------------------------------
// Binding forms

namespace
{
int g_freeCalls = 0;
void FreeHandler(ztCommandEvent&)
{
    g_freeCalls++;
}

// Methods of a class that is not an event handler.
class PlainListener
{
public:
    // Does not skip, so a binding older than this one is not reached.
    void OnCommand(ztCommandEvent& event) { ids.push_back(event.GetId()); }
    std::vector<int> ids;
};
} // namespace

// The newest binding runs first: the lambda skips, the listener handles, and the free function is
// not reached until the listener has been unbound. The second event therefore brings lambdaCalls
// to 2 and g_freeCalls to 1.
TEST_F(Dispatch, BindAndUnbindEveryForm)
{
    ztEvtHandler handler;
    PlainListener listener;
    int lambdaCalls = 0;
    // Kept in a variable because Bind and Unbind must be given the same functor object.
    auto lambda = [&lambdaCalls](ztCommandEvent& event)
    {
        lambdaCalls++;
        event.Skip();
    };
    handler.Bind(ztEVT_COMMAND_BUTTON_CLICKED, FreeHandler);
    handler.Bind(ztEVT_COMMAND_BUTTON_CLICKED, &PlainListener::OnCommand, &listener);
    handler.Bind(ztEVT_COMMAND_BUTTON_CLICKED, lambda);

    // The counter is a global, so it is reset here rather than trusted to be 0 when the test is
    // repeated in one process.
    g_freeCalls = 0;
    ztCommandEvent event(ztEVT_COMMAND_BUTTON_CLICKED, 3);
    EXPECT_TRUE(handler.ProcessEvent(event));
    EXPECT_EQ(lambdaCalls, 1);
    EXPECT_EQ(listener.ids, std::vector<int>{3});
    EXPECT_EQ(g_freeCalls, 0);

    EXPECT_TRUE(handler.Unbind(ztEVT_COMMAND_BUTTON_CLICKED, &PlainListener::OnCommand, &listener));
    // The first call removed the single matching binding, so a repeat finds nothing and reports
    // false.
    EXPECT_FALSE(
        handler.Unbind(ztEVT_COMMAND_BUTTON_CLICKED, &PlainListener::OnCommand, &listener));
    handler.ProcessEvent(event);
    EXPECT_EQ(lambdaCalls, 2);
    EXPECT_EQ(g_freeCalls, 1);

    EXPECT_TRUE(handler.Unbind(ztEVT_COMMAND_BUTTON_CLICKED, lambda));
    EXPECT_TRUE(handler.Unbind(ztEVT_COMMAND_BUTTON_CLICKED, FreeHandler));
    EXPECT_FALSE(handler.ProcessEvent(event));
    EXPECT_EQ(g_freeCalls, 1);
}

// With any id, the null type and no method or sink, each call removes one binding, whatever it is.
// Two bindings take two calls, and the third returns false.
TEST_F(Dispatch, UntypedDisconnectMatchesAnyMethodSinkOrType)
{
    OrderHandler sink;
    ztEvtHandler source;
    source.Connect(ztEVT_COMMAND_BUTTON_CLICKED, ztEventHandler(OrderHandler::OnAny), nullptr,
                   &sink);
    source.Connect(ztEVT_COMMAND_MENU_SELECTED, ztEventHandler(OrderHandler::OnAny), nullptr,
                   &sink);
    EXPECT_TRUE(source.Disconnect(ztID_ANY, ztEVT_NULL));
    EXPECT_TRUE(source.Disconnect(ztID_ANY, ztEVT_NULL));
    EXPECT_FALSE(source.Disconnect(ztID_ANY, ztEVT_NULL));
    // The sink lists one record per source connected to it. With the last binding gone the record
    // must be gone too.
    EXPECT_EQ(sink.GetFirst(), nullptr);
}

// The button binding was made last, so it is the one removed. The menu event then still logs "any"
// and the button event logs nothing, which leaves one line.
TEST_F(Dispatch, UnbindWithNullTypeTakesTheNewestBindingOfAnyType)
{
    ztEvtHandler handler;
    OrderHandler sink;
    handler.Connect(ztEVT_COMMAND_MENU_SELECTED, ztEventHandler(OrderHandler::OnAny), nullptr,
                    &sink);
    handler.Connect(ztEVT_COMMAND_BUTTON_CLICKED, ztEventHandler(OrderHandler::OnAny), nullptr,
                    &sink);
    EXPECT_TRUE(handler.Disconnect(ztID_ANY, ztEVT_NULL, ztEventHandler(OrderHandler::OnAny)));
    ztCommandEvent menu(ztEVT_COMMAND_MENU_SELECTED, 1);
    ztCommandEvent button(ztEVT_COMMAND_BUTTON_CLICKED, 1);
    handler.ProcessEvent(menu);
    handler.ProcessEvent(button);
    EXPECT_EQ(g_log, std::vector<std::string>{"any"});
}

// ---------------------------------------------------------------------------
// Sinks, connection records and changes during dispatch

namespace
{
// A sink that counts its calls and can run a piece of code in the middle of a dispatch, which lets
// a test change or destroy bindings while the walk is standing on them.
class SinkHandler : public ztEvtHandler
{
public:
    // Forwards, so that typed Bind and untyped Connect share one counter.
    void OnCommand(ztCommandEvent& event) { OnAny(event); }
    void OnAny(ztEvent& event)
    {
        calls++;
        if (action)
            action();
        event.Skip(skip);
    }
    int calls = 0;
    bool skip = true;
    // Empty by default and tested before the call. Tests set it for one dispatch and clear it
    // again before the next.
    std::function<void()> action;
};

// The number of bindings from source to sink, taken as the reference count of the sink's record
// for that source; 0 when there is no record.
int ConnectionCount(const ztEvtHandler& sink, const ztEvtHandler* source)
{
    ztEventConnectionRef* ref = ztFindEventConnection(sink, source);
    return ref ? ref->GetRefCount() : 0;
}
} // namespace

// Two bindings of one source share a single record with count 2. Each successful Unbind lowers it
// by one, a failed one leaves it alone, and at 0 the record leaves the sink's list.
TEST_F(Dispatch, ConnectionRecordsCountBindingsPerSource)
{
    ztEvtHandler source;
    SinkHandler sink;
    source.Bind(ztEVT_COMMAND_BUTTON_CLICKED, &SinkHandler::OnCommand, &sink);
    source.Bind(ztEVT_COMMAND_MENU_SELECTED, &SinkHandler::OnCommand, &sink);
    EXPECT_EQ(ConnectionCount(sink, &source), 2);

    // A functor that matches nothing changes nothing.
    PlainListener other;
    EXPECT_FALSE(source.Unbind(ztEVT_COMMAND_BUTTON_CLICKED, &PlainListener::OnCommand, &other));
    EXPECT_EQ(ConnectionCount(sink, &source), 2);

    EXPECT_TRUE(source.Unbind(ztEVT_COMMAND_BUTTON_CLICKED, &SinkHandler::OnCommand, &sink));
    EXPECT_EQ(ConnectionCount(sink, &source), 1);
    EXPECT_TRUE(source.Unbind(ztEVT_COMMAND_MENU_SELECTED, &SinkHandler::OnCommand, &sink));
    EXPECT_EQ(sink.GetFirst(), nullptr);
}

// The sink handles the event while it lives, so the false after its deletion shows that the
// source's binding was removed and not called.
TEST_F(Dispatch, DestroyedSinkTakesItsBindingsAlong)
{
    ztEvtHandler source;
    auto* sink = new SinkHandler;
    sink->skip = false;
    source.Bind(ztEVT_COMMAND_BUTTON_CLICKED, &SinkHandler::OnCommand, sink);
    ztCommandEvent event(ztEVT_COMMAND_BUTTON_CLICKED);
    EXPECT_TRUE(source.ProcessEvent(event));
    delete sink;
    EXPECT_FALSE(source.ProcessEvent(event));
}

TEST_F(Dispatch, DestroyedSourceLeavesTheSinkClean)
{
    SinkHandler sink;
    {
        ztEvtHandler source;
        source.Bind(ztEVT_COMMAND_BUTTON_CLICKED, &SinkHandler::OnCommand, &sink);
        // Tracks the source alongside the connection. Declared after the source, it is destroyed
        // first, at the end of the block.
        ztWeakRef<ztEvtHandler> weak(&source);
        EXPECT_EQ(ConnectionCount(sink, &source), 1);
    }
    EXPECT_EQ(sink.GetFirst(), nullptr);
}

TEST_F(Dispatch, HandlerMayUnbindItselfDuringDispatch)
{
    ztEvtHandler handler;
    int calls = 0;
    std::function<void(ztCommandEvent&)> self;
    // Captures self by reference while it is still empty; it is assigned below, before the first
    // dispatch, so the lambda unbinds the very function object that was bound.
    auto once = [&](ztCommandEvent& event)
    {
        calls++;
        EXPECT_TRUE(handler.Unbind(ztEVT_COMMAND_BUTTON_CLICKED, self));
        event.Skip();
    };
    self = once;
    handler.Bind(ztEVT_COMMAND_BUTTON_CLICKED, self);
    ztCommandEvent event(ztEVT_COMMAND_BUTTON_CLICKED);
    handler.ProcessEvent(event);
    // The binding removed itself during the first event, so this one finds nothing and calls stays
    // 1.
    handler.ProcessEvent(event);
    EXPECT_EQ(calls, 1);
}

// The newer binding runs first and removes the older one, which is the entry the walk would take
// next. The walk must notice this and not call it.
TEST_F(Dispatch, UnbindingTheNextEntryDuringDispatchSkipsIt)
{
    ztEvtHandler handler;
    SinkHandler earlier, later;
    handler.Bind(ztEVT_COMMAND_BUTTON_CLICKED, &SinkHandler::OnCommand, &earlier);
    handler.Bind(ztEVT_COMMAND_BUTTON_CLICKED, &SinkHandler::OnCommand, &later);
    later.action = [&] {
        EXPECT_TRUE(
            handler.Unbind(ztEVT_COMMAND_BUTTON_CLICKED, &SinkHandler::OnCommand, &earlier));
    };
    ztCommandEvent event(ztEVT_COMMAND_BUTTON_CLICKED);
    EXPECT_FALSE(handler.ProcessEvent(event));
    EXPECT_EQ(later.calls, 1);
    EXPECT_EQ(earlier.calls, 0);
    EXPECT_EQ(earlier.GetFirst(), nullptr);
    // Must be cleared: on a second run the Unbind inside it would find nothing and fail its own
    // expectation.
    later.action = nullptr;
    handler.ProcessEvent(event);
    EXPECT_EQ(later.calls, 2);
    EXPECT_EQ(earlier.calls, 0);
}

// As above, but the next entry's sink is deleted outright. Its binding goes with it, and the walk
// continues past the gap without calling the dead object.
TEST_F(Dispatch, DestroyingASinkDuringDispatchIsSafe)
{
    ztEvtHandler handler;
    auto* doomed = new SinkHandler;
    SinkHandler killer;
    handler.Bind(ztEVT_COMMAND_BUTTON_CLICKED, &SinkHandler::OnCommand, doomed);
    handler.Bind(ztEVT_COMMAND_BUTTON_CLICKED, &SinkHandler::OnCommand, &killer);
    killer.action = [&]
    {
        delete doomed;
        // Lets the test verify after the dispatch that the action really ran.
        doomed = nullptr;
    };
    ztCommandEvent event(ztEVT_COMMAND_BUTTON_CLICKED);
    EXPECT_FALSE(handler.ProcessEvent(event));
    EXPECT_EQ(doomed, nullptr);
    killer.action = nullptr;
    handler.ProcessEvent(event);
    EXPECT_EQ(killer.calls, 2);
}

TEST_F(Dispatch, HandlerMayDestroyItsOwnSourceDuringDispatch)
{
    auto* handler = new ztEvtHandler;
    SinkHandler older;
    int calls = 0;
    handler->Bind(ztEVT_COMMAND_BUTTON_CLICKED, &SinkHandler::OnCommand, &older);
    handler->Bind(ztEVT_COMMAND_BUTTON_CLICKED,
                  [&](ztCommandEvent& event)
                  {
                      calls++;
                      delete handler;
                      event.Skip(); // the older binding must not run on a dead handler
                  });
    ztCommandEvent event(ztEVT_COMMAND_BUTTON_CLICKED);
    ztEvtHandler* const target = handler;
    // Searches the bindings alone. The lambda skips after deleting the handler, and ProcessEvent
    // would carry a skipped event on to that handler's static tables and chain.
    target->SearchDynamicEventTable(event);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(older.calls, 0);
    // Destroying the source during its own dispatch must still remove the connection record from
    // the sink.
    EXPECT_EQ(older.GetFirst(), nullptr);

    // Handled, the event ends the walk without anything of the handler
    // being touched again.
    handler = new ztEvtHandler;
    handler->Bind(ztEVT_COMMAND_BUTTON_CLICKED,
                  [&](ztCommandEvent&)
                  {
                      calls++;
                      delete handler;
                  });
    EXPECT_TRUE(handler->ProcessEvent(event));
    EXPECT_EQ(calls, 2);
}

TEST_F(Dispatch, BindingsForOtherTypesDoNotDisturbDispatch)
{
    ztEvtHandler handler;
    PlainListener listener;
    // Reserved before the loop, so it differs from each of the 200 types bound there.
    const ztEventType base = ztNewEventType();
    for (int n = 0; n < 200; n++)
        handler.Bind(ztNewEventType(), &PlainListener::OnCommand, &listener, n);
    // One of the 200 other bindings also has id 5, yet only this one may answer the event, so ids
    // holds a single 5.
    handler.Bind(base, &PlainListener::OnCommand, &listener);
    ztCommandEvent event(base, 5);
    EXPECT_TRUE(handler.ProcessEvent(event));
    EXPECT_EQ(listener.ids, std::vector<int>{5});
}

// The binding owns the user data: the handler method receives the same pointer that was passed to
// Bind, and the object is deleted exactly once, when the handler is destroyed at the end of the
// block.
TEST_F(Dispatch, UserDataReachesTheHandlerAndIsOwned)
{
    // Static because a local class cannot use automatic variables of the enclosing function; reset
    // below because it keeps its value between runs.
    static int deleted;
    deleted = 0;
    class Data : public ztObject
    {
    public:
        ~Data() override { deleted++; }
    };
    Data* data = new Data;
    ztObject* seen = nullptr;
    {
        ztEvtHandler handler;
        handler.Bind(
            ztEVT_COMMAND_BUTTON_CLICKED,
            [&seen](ztCommandEvent& event) { seen = event.GetEventUserData(); }, ztID_ANY, ztID_ANY,
            data);
        ztCommandEvent event(ztEVT_COMMAND_BUTTON_CLICKED);
        handler.ProcessEvent(event);
    }
    EXPECT_EQ(seen, data);
    EXPECT_EQ(deleted, 1);
}

// ---------------------------------------------------------------------------
// Chains, blocker, weak references, client data

TEST_F(Dispatch, UnlinkAndRemoveFromChain)
{
    ztEvtHandler a, b, c;
    a.SetNextHandler(&b);
    b.SetPreviousHandler(&a);
    b.SetNextHandler(&c);
    c.SetPreviousHandler(&b);
    // Returns the head of the chain after the removal. Taking out the middle keeps the head and
    // joins its neighbours to each other.
    EXPECT_EQ(ztRemoveHandlerFromChain(&a, &b), &a);
    EXPECT_EQ(a.GetNextHandler(), &c);
    EXPECT_EQ(c.GetPreviousHandler(), &a);
    EXPECT_TRUE(b.IsUnlinked());
    // Removing the head itself makes the next handler the new head.
    EXPECT_EQ(ztRemoveHandlerFromChain(&a, &a), &c);
    EXPECT_TRUE(a.IsUnlinked());
    EXPECT_TRUE(c.IsUnlinked());
    // A handler that is not in the chain changes nothing, and the given head comes back.
    EXPECT_EQ(ztRemoveHandlerFromChain(&c, &b), &c);
}

TEST_F(Dispatch, BlockerSwallowsOnlyBlockedTypes)
{
    SinkHandler target;
    target.skip = false;
    target.Bind(ztEVT_COMMAND_BUTTON_CLICKED, &SinkHandler::OnCommand, &target);
    target.Bind(ztEVT_COMMAND_MENU_SELECTED, &SinkHandler::OnCommand, &target);

    ztEventBlocker blocker(nullptr);
    blocker.SetNextHandler(&target);
    target.SetPreviousHandler(&blocker);

    ztCommandEvent button(ztEVT_COMMAND_BUTTON_CLICKED);
    ztCommandEvent menu(ztEVT_COMMAND_MENU_SELECTED);
    // Without a window nothing is blocked.
    EXPECT_TRUE(blocker.ProcessEvent(button));
    EXPECT_EQ(target.calls, 1);

    blocker.Block(ztEVT_COMMAND_BUTTON_CLICKED);
    ztCommandEvent button2(ztEVT_COMMAND_BUTTON_CLICKED);
    // A blocked event is reported as processed, so nobody else acts on it, but the target's count
    // stays at 1.
    EXPECT_TRUE(blocker.ProcessEvent(button2));
    EXPECT_EQ(target.calls, 1);
    EXPECT_TRUE(blocker.ProcessEvent(menu));
    EXPECT_EQ(target.calls, 2);

    // After this the menu event, which still reached the target a moment ago, is swallowed as
    // well.
    blocker.Block(-1);
    ztCommandEvent menu2(ztEVT_COMMAND_MENU_SELECTED);
    EXPECT_TRUE(blocker.ProcessEvent(menu2));
    EXPECT_EQ(target.calls, 2);
    // Takes the target out of the chain before the two locals are destroyed, the blocker first.
    target.Unlink();
}

TEST_F(Dispatch, WeakReferenceToAHandlerGoesNull)
{
    auto* handler = new ztEvtHandler;
    ztWeakRef<ztEvtHandler> weak(handler);
    EXPECT_EQ(weak.get(), handler);
    delete handler;
    EXPECT_EQ(weak.get(), nullptr);
}

// Setting the same object again must not delete it, setting another one deletes the old, and the
// handler's destructor deletes the last: the count goes 0, 1, 2.
TEST_F(Dispatch, HandlerClientDataFollowsTheContainerRules)
{
    static int deleted;
    deleted = 0;
    class Data : public ztClientData
    {
    public:
        ~Data() override { deleted++; }
    };
    {
        ztEvtHandler handler;
        Data* first = new Data;
        handler.SetClientObject(first);
        handler.SetClientObject(first);
        EXPECT_EQ(deleted, 0);
        handler.SetClientObject(new Data);
        EXPECT_EQ(deleted, 1);
    }
    EXPECT_EQ(deleted, 2);
}

// ---------------------------------------------------------------------------
// With an application object: queues, propagation to the application,
// the handler-call point and exceptions

namespace
{
// An application double whose answers are plain fields that a test sets, and whose hooks count
// their calls. Constructing one is enough for handlers to find it as the application object.
class TestApp : public ztAppEventBase
{
public:
    // Has to call the base version, since that is what invokes the handler method. The override is
    // const, so its counter is mutable.
    void HandleEvent(ztEvtHandler* handler, ztEventFunction func, ztEvent& event) const override
    {
        wrappedCalls++;
        ztAppEventBase::HandleEvent(handler, func, event);
    }
    // The result decides what follows a caught exception: true carries on, false leads to
    // ExitActiveLoop.
    bool OnExceptionInMainLoop() override
    {
        exceptions++;
        return continueAfterException;
    }
    // Reports a running loop although the tests run none; they empty the queues themselves with
    // ProcessPendingEvents.
    bool HasActiveLoop() const override { return true; }
    bool IsYielding() const override { return yielding; }
    // The categories are bits, and an event passes when its category shares one with the allowed
    // set.
    bool IsEventAllowedInsideYield(ztEventCategory category) const override
    {
        return (category & allowedInsideYield) != 0;
    }
    void ExitActiveLoop() override { exitRequests++; }
    void WakeUpIdle() override { wakeUps++; }

    void OnAnyCommand(ztCommandEvent& event)
    {
        Log("app:" + std::to_string(event.GetId()));
        event.Skip();
    }
    // Does not skip, so an idle event that got this far would show in both the log and the return
    // value.
    void OnIdle(ztIdleEvent&) { Log("app-idle"); }

    mutable int wrappedCalls = 0;
    int exceptions = 0;
    int exitRequests = 0;
    int wakeUps = 0;
    bool continueAfterException = true;
    bool yielding = false;
    int allowedInsideYield = ztEVT_CATEGORY_ALL;
};

// Counts its living instances to expose leaked or doubly owned queued events.
class CountedEvent : public ztCommandEvent
{
public:
    static int alive;
    CountedEvent(ztEventType type, int id) : ztCommandEvent(type, id) { alive++; }
    // Copies have to be counted too: otherwise destroying one would push alive below the true
    // number.
    CountedEvent(const CountedEvent& other) : ztCommandEvent(other) { alive++; }
    ~CountedEvent() override { alive--; }
    // Without this override a queued copy would not be a CountedEvent and would escape the count.
    ztEvent* Clone() const override { return new CountedEvent(*this); }
};
int CountedEvent::alive = 0;

class WithApp : public Dispatch
{
protected:
    void SetUp() override
    {
        Dispatch::SetUp();
        CountedEvent::alive = 0;
        app.reset(new TestApp);
    }
    void TearDown() override
    {
        // The application goes first, then the count is checked, so anything it still held is
        // freed by then. Handlers local to the test body are already destroyed.
        app.reset();
        EXPECT_EQ(CountedEvent::alive, 0);
    }
    std::unique_ptr<TestApp> app;
};
} // namespace

TEST_F(WithApp, UnhandledCommandReachesTheApplicationButIdleDoesNot)
{
    app->Bind(ztEVT_COMMAND_BUTTON_CLICKED, &TestApp::OnAnyCommand, app.get());
    app->Bind(ztEVT_IDLE, &TestApp::OnIdle, app.get());
    OrderHandler handler;
    ztCommandEvent event(ztEVT_COMMAND_BUTTON_CLICKED, 3);
    EXPECT_FALSE(handler.ProcessEvent(event));
    // Only the last line matters here, as the handler's own steps come before it.
    EXPECT_EQ(g_log.back(), "app:3");
    g_log.clear();
    ztIdleEvent idle;
    EXPECT_FALSE(handler.ProcessEvent(idle));
    EXPECT_EQ(g_log, (std::vector<std::string>{"h-before", "h-after"}));
}

// A method connected in the untyped form is called through HandleEvent, while a typed Bind calls
// it directly. The sink is reached both times, but wrappedCalls stays at 1.
TEST_F(WithApp, PlainMethodsGoThroughTheApplicationHook)
{
    SinkHandler sink;
    ztEvtHandler source;
    source.Connect(ztEVT_COMMAND_BUTTON_CLICKED, ztEventHandler(SinkHandler::OnAny), nullptr,
                   &sink);
    source.Bind(ztEVT_COMMAND_MENU_SELECTED, &SinkHandler::OnCommand, &sink);
    ztCommandEvent button(ztEVT_COMMAND_BUTTON_CLICKED);
    ztCommandEvent menu(ztEVT_COMMAND_MENU_SELECTED);
    source.ProcessEvent(button);
    EXPECT_EQ(app->wrappedCalls, 1);
    source.ProcessEvent(menu);
    EXPECT_EQ(app->wrappedCalls, 1);
    EXPECT_EQ(sink.calls, 2);
}

TEST_F(WithApp, QueuedEventsArriveInOrderIncludingThoseQueuedMeanwhile)
{
    ztEvtHandler handler;
    handler.Bind(ztEVT_COMMAND_BUTTON_CLICKED,
                 [&handler](ztCommandEvent& event)
                 {
                     Log("event:" + std::to_string(event.GetId()));
                     if (event.GetId() == 1)
                         handler.QueueEvent(new CountedEvent(ztEVT_COMMAND_BUTTON_CLICKED, 3));
                 });
    // QueueEvent takes ownership of the event, so nothing here deletes it.
    handler.QueueEvent(new CountedEvent(ztEVT_COMMAND_BUTTON_CLICKED, 1));
    // Queues a clone. The temporary dies at the end of this statement, which is why alive is 2
    // below and not 3.
    handler.AddPendingEvent(CountedEvent(ztEVT_COMMAND_BUTTON_CLICKED, 2));
    EXPECT_EQ(CountedEvent::alive, 2);
    EXPECT_TRUE(app->HasPendingEvents());
    EXPECT_EQ(app->wakeUps, 2);
    g_log.clear();
    // Event 3 is queued while event 1 is being handled and is still delivered in this same pass,
    // behind event 2.
    app->ProcessPendingEvents();
    EXPECT_EQ(g_log, (std::vector<std::string>{"event:1", "event:2", "event:3"}));
    EXPECT_FALSE(app->HasPendingEvents());
    EXPECT_EQ(CountedEvent::alive, 0);
}

// The order is by handler, then by event: second was queued first, so its events 1 and 3 are both
// delivered before first gets its 2.
TEST_F(WithApp, HandlersAreServedInOrderOfFirstQueueing)
{
    ztEvtHandler first, second;
    auto logId = [](ztCommandEvent& event) { Log(std::to_string(event.GetId())); };
    first.Bind(ztEVT_COMMAND_BUTTON_CLICKED, logId);
    second.Bind(ztEVT_COMMAND_BUTTON_CLICKED, logId);
    second.QueueEvent(new CountedEvent(ztEVT_COMMAND_BUTTON_CLICKED, 1));
    first.QueueEvent(new CountedEvent(ztEVT_COMMAND_BUTTON_CLICKED, 2));
    second.QueueEvent(new CountedEvent(ztEVT_COMMAND_BUTTON_CLICKED, 3));
    app->ProcessPendingEvents();
    EXPECT_EQ(g_log, (std::vector<std::string>{"1", "3", "2"}));
}

// The queue holds a clone, which has not been filtered yet, so the filter runs once for the direct
// call and once for the queued copy.
TEST_F(WithApp, QueuedCopyIsFilteredAgain)
{
    LoggingFilter filter;
    ztEvtHandler handler;
    ztEvtHandler::AddFilter(&filter);
    CountedEvent event(ztEVT_COMMAND_BUTTON_CLICKED, 8);
    handler.ProcessEvent(event);
    handler.AddPendingEvent(event);
    app->ProcessPendingEvents();
    ztEvtHandler::RemoveFilter(&filter);
    EXPECT_EQ(g_log, (std::vector<std::string>{"filter", "filter"}));
}

// The command is queued ahead of the size event but is not allowed during the yield. It must
// neither block the size event behind it nor be lost: it stays queued and arrives in the next
// pass.
TEST_F(WithApp, YieldDeliversOnlyAllowedCategoriesAndDelaysTheRest)
{
    ztEvtHandler handler;
    handler.Bind(ztEVT_COMMAND_BUTTON_CLICKED, [](ztCommandEvent&) { Log("command"); });
    handler.Bind(ztEVT_SIZE, [](ztSizeEvent&) { Log("size"); });
    handler.QueueEvent(new CountedEvent(ztEVT_COMMAND_BUTTON_CLICKED, 1));
    handler.QueueEvent(new ztSizeEvent);

    app->yielding = true;
    app->allowedInsideYield = ztEVT_CATEGORY_UI;
    app->ProcessPendingEvents();
    EXPECT_EQ(g_log, std::vector<std::string>{"size"});
    // The delayed handler is back on the main list for the next pass.
    EXPECT_TRUE(app->HasPendingEvents());

    app->yielding = false;
    app->ProcessPendingEvents();
    EXPECT_EQ(g_log, (std::vector<std::string>{"size", "command"}));
    EXPECT_FALSE(app->HasPendingEvents());
}

TEST_F(WithApp, SuspendedProcessingKeepsEventsUntilResumed)
{
    int calls = 0;
    ztEvtHandler handler;
    handler.Bind(ztEVT_COMMAND_BUTTON_CLICKED, [&calls](ztCommandEvent&) { calls++; });
    handler.QueueEvent(new CountedEvent(ztEVT_COMMAND_BUTTON_CLICKED, 1));
    app->SuspendProcessingOfPendingEvents();
    app->ProcessPendingEvents();
    EXPECT_EQ(calls, 0);
    app->ResumeProcessingOfPendingEvents();
    app->ProcessPendingEvents();
    EXPECT_EQ(calls, 1);
}

// Clearing a handler's queue frees its events and leaves the application nothing pending. A
// destroyed handler takes its own events along but not those of others, so one of two remains
// until the application deletes all. A null event is ignored.
TEST_F(WithApp, DeletedAndDestroyedQueuesFreeTheirEvents)
{
    ztEvtHandler kept;
    kept.QueueEvent(new CountedEvent(ztEVT_COMMAND_BUTTON_CLICKED, 1));
    kept.DeletePendingEvents();
    EXPECT_EQ(CountedEvent::alive, 0);
    EXPECT_FALSE(app->HasPendingEvents());
    {
        ztEvtHandler doomed;
        doomed.QueueEvent(new CountedEvent(ztEVT_COMMAND_BUTTON_CLICKED, 1));
        kept.QueueEvent(new CountedEvent(ztEVT_COMMAND_BUTTON_CLICKED, 2));
    }
    EXPECT_EQ(CountedEvent::alive, 1);
    EXPECT_TRUE(app->HasPendingEvents());
    app->DeletePendingEvents();
    EXPECT_EQ(CountedEvent::alive, 0);
    EXPECT_FALSE(app->HasPendingEvents());
    kept.QueueEvent(nullptr);
    EXPECT_FALSE(app->HasPendingEvents());
}

TEST_F(WithApp, HandlerDestroyedByItsOwnQueuedEventIsNotTouched)
{
    auto* handler = new ztEvtHandler;
    // Captures the pointer by value, as the lambda deletes the handler it is bound to. Event 2 is
    // then freed with the handler's queue instead of being delivered.
    handler->Bind(ztEVT_COMMAND_BUTTON_CLICKED, [handler](ztCommandEvent&) { delete handler; });
    handler->QueueEvent(new CountedEvent(ztEVT_COMMAND_BUTTON_CLICKED, 1));
    handler->QueueEvent(new CountedEvent(ztEVT_COMMAND_BUTTON_CLICKED, 2));
    app->ProcessPendingEvents();
    EXPECT_EQ(CountedEvent::alive, 0);
    EXPECT_FALSE(app->HasPendingEvents());
}

// A throwing handler makes the call return false after asking the application once. The loop is
// told to exit only when the application answers that it does not want to continue.
TEST_F(WithApp, ExceptionsFromHandlersAreCaughtBySafelyProcessEvent)
{
    ztEvtHandler handler;
    handler.Bind(ztEVT_COMMAND_BUTTON_CLICKED,
                 [](ztCommandEvent&) { throw std::runtime_error("handler failed"); });
    ztCommandEvent event(ztEVT_COMMAND_BUTTON_CLICKED);
    EXPECT_FALSE(handler.SafelyProcessEvent(event));
    EXPECT_EQ(app->exceptions, 1);
    EXPECT_EQ(app->exitRequests, 0);

    app->continueAfterException = false;
    ztCommandEvent again(ztEVT_COMMAND_BUTTON_CLICKED);
    EXPECT_FALSE(handler.SafelyProcessEvent(again));
    EXPECT_EQ(app->exitRequests, 1);
}

// Uses the plain fixture, as WithApp would create an application. With nowhere to register the
// queue, QueueEvent deletes the event it was given at once, and SafelyProcessEvent still catches
// the exception and returns false.
TEST_F(Dispatch, WithoutApplicationQueueingDeletesTheEvent)
{
    // Reset by hand, because only WithApp's SetUp does this.
    CountedEvent::alive = 0;
    ztEvtHandler handler;
    handler.QueueEvent(new CountedEvent(ztEVT_COMMAND_BUTTON_CLICKED, 1));
    EXPECT_EQ(CountedEvent::alive, 0);
    EXPECT_FALSE(handler.HasPendingEvents());

    handler.Bind(ztEVT_COMMAND_BUTTON_CLICKED,
                 [](ztCommandEvent&) { throw std::runtime_error("handler failed"); });
    ztCommandEvent event(ztEVT_COMMAND_BUTTON_CLICKED);
    EXPECT_FALSE(handler.SafelyProcessEvent(event));
}

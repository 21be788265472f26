// Event handlers: static event tables, run-time binding of functions,
// methods and functors, the dispatch of ProcessEvent, handler chains, global
// filters and the queues of pending events.
#ifndef ZT_EVTHANDLER_H
#define ZT_EVTHANDLER_H

#include "zt/clntdata.h"
#include "zt/event.h"
#include "zt/object.h"
#include "zt/tracker.h"

#include <cstring>
#include <type_traits>
#include <typeinfo>

class ztEvtHandler;
class ztEventHashTable;
class ztWindow;
struct ztDynamicEventTable;
struct ztPendingEventList;

typedef void (ztEvtHandler::*ztEventFunction)(ztEvent&);
typedef ztEventFunction ztObjectEventFunction;

// ---------------------------------------------------------------------------
// Functors: the callable part of a table entry or binding

class ZTDLLIMPEXP ztEventFunctor
{
public:
    virtual ~ztEventFunctor();

    // handler is the handler whose table holds the entry; functors tied to an
    // object of their own call that object instead.
    virtual void operator()(ztEvtHandler* handler, ztEvent& event) = 0;

    // Whether this functor is the one other describes (other's null parts
    // match anything); used by unbinding.
    virtual bool IsMatching(const ztEventFunctor& other) const = 0;

    // The handler the functor is tied to (its sink), or null.
    virtual ztEvtHandler* GetEvtHandler() const { return nullptr; }

    // The method, when the functor wraps a plain ztEvtHandler method.
    virtual ztEventFunction GetEvtMethod() const { return nullptr; }

protected:
    // Functor classes are compared by type name, not by type_info identity,
    // so that the same class instantiated in the executable and in the DLL
    // compares equal.
    static bool IsSameFunctorClass(const ztEventFunctor& a, const ztEventFunctor& b)
    {
        return std::strcmp(typeid(a).name(), typeid(b).name()) == 0;
    }
};

class ZTDLLIMPEXP ztObjectEventFunctor : public ztEventFunctor
{
public:
    ztObjectEventFunctor(ztObjectEventFunction method, ztEvtHandler* handler)
        : m_handler(handler), m_method(method)
    {
    }

    void operator()(ztEvtHandler* handler, ztEvent& event) override;
    bool IsMatching(const ztEventFunctor& other) const override;
    ztEvtHandler* GetEvtHandler() const override { return m_handler; }
    ztEventFunction GetEvtMethod() const override { return m_method; }

private:
    ztEvtHandler* m_handler;
    ztEventFunction m_method;
};

namespace ztPrivate
{
// The event class a type stands for: plain ztEventType values (types made
// with ztNewEventType and kept as integers) stand for any event.
template <typename Tag> struct EventClassOf
{
    typedef ztEvent type;
    static constexpr bool typed = false;
};
template <typename T> struct EventClassOf<ztEventTypeTag<T>>
{
    typedef T type;
    static constexpr bool typed = true;
};

template <typename Tag, typename EventArg> constexpr bool AcceptsEvent()
{
    return !EventClassOf<Tag>::typed ||
           std::is_base_of<EventArg, typename EventClassOf<Tag>::type>::value;
}

template <typename T> ztEvtHandler* AsEvtHandler(T* obj)
{
    if constexpr (std::is_base_of<ztEvtHandler, T>::value)
        return obj;
    else
        return nullptr;
}
} // namespace ztPrivate

// A method of any class, bound to an object (or, for handler classes, to the
// handler whose table holds the entry when no object is given).
template <typename EventTag, typename Class, typename EventArg, typename EventHandler>
class ztEventFunctorMethod : public ztEventFunctor
{
public:
    typedef void (Class::*Method)(EventArg&);

    ztEventFunctorMethod(Method method, EventHandler* handler)
        : m_handler(handler), m_method(method)
    {
        static_assert(ztPrivate::AcceptsEvent<EventTag, EventArg>(),
                      "the handler's parameter must be the event class of the type or a base");
    }

    void operator()(ztEvtHandler* handler, ztEvent& event) override
    {
        Class* realHandler = m_handler;
        if constexpr (std::is_base_of<ztEvtHandler, Class>::value)
        {
            if (!realHandler)
                realHandler = static_cast<Class*>(handler);
        }
        if (!realHandler)
            return;
        (realHandler->*m_method)(static_cast<EventArg&>(event));
    }

    bool IsMatching(const ztEventFunctor& other) const override
    {
        if (!IsSameFunctorClass(*this, other))
            return false;
        const auto& that = static_cast<const ztEventFunctorMethod&>(other);
        return (m_method == that.m_method || !that.m_method) &&
               (m_handler == that.m_handler || !that.m_handler);
    }

    ztEvtHandler* GetEvtHandler() const override { return ztPrivate::AsEvtHandler(m_handler); }

    ztEventFunction GetEvtMethod() const override
    {
        if constexpr (std::is_same<Class, ztEvtHandler>::value &&
                      std::is_same<EventArg, ztEvent>::value)
            return m_method;
        else
            return nullptr;
    }

private:
    EventHandler* m_handler;
    Method m_method;
};

// A free function.
template <typename EventTag, typename EventArg> class ztEventFunctorFunction : public ztEventFunctor
{
public:
    typedef void (*Function)(EventArg&);

    explicit ztEventFunctorFunction(Function function) : m_function(function)
    {
        static_assert(ztPrivate::AcceptsEvent<EventTag, EventArg>(),
                      "the handler's parameter must be the event class of the type or a base");
    }

    void operator()(ztEvtHandler*, ztEvent& event) override
    {
        m_function(static_cast<EventArg&>(event));
    }

    bool IsMatching(const ztEventFunctor& other) const override
    {
        if (!IsSameFunctorClass(*this, other))
            return false;
        const auto& that = static_cast<const ztEventFunctorFunction&>(other);
        return m_function == that.m_function || !that.m_function;
    }

private:
    Function m_function;
};

// A function object or lambda, called with the type's event class. Copies
// are bound, so unbinding matches by the address of the object that was
// given to Bind.
template <typename EventTag, typename Functor> class ztEventFunctorFunctor : public ztEventFunctor
{
public:
    typedef typename ztPrivate::EventClassOf<EventTag>::type EventArg;

    explicit ztEventFunctorFunctor(const Functor& functor)
        : m_functor(functor), m_functorAddress(&functor)
    {
    }

    void operator()(ztEvtHandler*, ztEvent& event) override
    {
        m_functor(static_cast<EventArg&>(event));
    }

    bool IsMatching(const ztEventFunctor& other) const override
    {
        if (!IsSameFunctorClass(*this, other))
            return false;
        return m_functorAddress ==
               static_cast<const ztEventFunctorFunctor&>(other).m_functorAddress;
    }

private:
    Functor m_functor;
    const void* m_functorAddress;
};

// ---------------------------------------------------------------------------
// Table entries

struct ZTDLLIMPEXP ztEventTableEntryBase
{
    ztEventTableEntryBase(int winid, int idLast, ztEventFunctor* fn, ztObject* data)
        : m_id(winid), m_lastId(idLast), m_fn(fn), m_callbackUserData(data)
    {
    }

    // First accepted id (ztID_ANY accepts all) and last id of a range (-1:
    // exactly m_id).
    int m_id;
    int m_lastId;
    ztEventFunctor* m_fn;
    ztObject* m_callbackUserData;
};

// An entry of a static table. The type is held by reference: event types
// receive their numbers during static initialisation, possibly after the
// table itself was filled.
struct ZTDLLIMPEXP ztEventTableEntry : public ztEventTableEntryBase
{
    ztEventTableEntry(const ztEventType& evType, int winid, int idLast, ztEventFunctor* fn,
                      ztObject* data)
        : ztEventTableEntryBase(winid, idLast, fn, data), m_eventType(evType)
    {
    }
    ~ztEventTableEntry();

    ztEventTableEntry(const ztEventTableEntry&) = delete;
    ztEventTableEntry& operator=(const ztEventTableEntry&) = delete;

    const ztEventType& m_eventType;
};

// An entry bound at run time.
struct ZTDLLIMPEXP ztDynamicEventTableEntry : public ztEventTableEntryBase
{
    ztDynamicEventTableEntry(ztEventType evType, int winid, int idLast, ztEventFunctor* fn,
                             ztObject* data)
        : ztEventTableEntryBase(winid, idLast, fn, data), m_eventType(evType)
    {
    }

    ztEventType m_eventType;
};

// A class's static table: its own entries (ending with a null functor) and
// its base class's table.
struct ZTDLLIMPEXP ztEventTable
{
    const ztEventTable* baseTable;
    const ztEventTableEntry* entries;
};

// The per-class index of the static tables by event type: one type per
// bucket, collisions resolved by growing, built at the first event.
class ZTDLLIMPEXP ztEventHashTable
{
public:
    explicit ztEventHashTable(const ztEventTable& table);
    ~ztEventHashTable();

    ztEventHashTable(const ztEventHashTable&) = delete;
    ztEventHashTable& operator=(const ztEventHashTable&) = delete;

    bool HandleEvent(ztEvent& event, ztEvtHandler* self);

    void Clear();
    static void ClearAll();

    struct EventTypeTable;

private:
    void InitHashTable();
    void AddEntry(const ztEventTableEntry& entry);
    void GrowEventTypeTable();

    const ztEventTable& m_table;
    bool m_rebuildHash;
    size_t m_size;
    EventTypeTable** m_eventTypeTable;
    ztEventHashTable* m_previous;
    ztEventHashTable* m_next;

    static ztEventHashTable* sm_first;
};

// ---------------------------------------------------------------------------
// Global filters

class ZTDLLIMPEXP ztEventFilter
{
public:
    enum
    {
        Event_Skip = -1,
        Event_Ignore = 0,
        Event_Processed = 1
    };

    ztEventFilter() : m_next(nullptr) {}
    virtual ~ztEventFilter();

    // Event_Skip to go on, Event_Ignore to drop the event, Event_Processed to
    // end processing as if handled.
    virtual int FilterEvent(ztEvent& event) = 0;

private:
    friend class ztEvtHandler;
    ztEventFilter* m_next;
};

// ---------------------------------------------------------------------------
// The event handler

class ZTDLLIMPEXP ztEvtHandler : public ztObject, public ztTrackable
{
    ztDECLARE_DYNAMIC_CLASS_NO_COPY(ztEvtHandler);

public:
    ztEvtHandler();
    ~ztEvtHandler() override;

    // Chains (windows push handlers on themselves through these).
    ztEvtHandler* GetNextHandler() const { return m_nextHandler; }
    ztEvtHandler* GetPreviousHandler() const { return m_previousHandler; }
    virtual void SetNextHandler(ztEvtHandler* handler) { m_nextHandler = handler; }
    virtual void SetPreviousHandler(ztEvtHandler* handler) { m_previousHandler = handler; }
    void Unlink();
    bool IsUnlinked() const { return !m_previousHandler && !m_nextHandler; }

    // A disabled handler skips its own tables but still passes events on.
    void SetEvtHandlerEnabled(bool enabled) { m_enabled = enabled; }
    bool GetEvtHandlerEnabled() const { return m_enabled; }

    static void AddFilter(ztEventFilter* filter);
    static void RemoveFilter(ztEventFilter* filter);

    // True if some handler processed the event and did not skip it.
    virtual bool ProcessEvent(ztEvent& event);
    // ProcessEvent with exceptions from handlers caught.
    bool SafelyProcessEvent(ztEvent& event);
    // This handler and its chain, without filters and propagation.
    bool ProcessEventLocally(ztEvent& event);

    // Takes ownership of the event.
    virtual void QueueEvent(ztEvent* event);
    virtual void AddPendingEvent(const ztEvent& event);
    // Delivers one queued event.
    void ProcessPendingEvents();
    void DeletePendingEvents();
    bool HasPendingEvents() const;

    virtual bool SearchEventTable(ztEventTable& table, ztEvent& event);
    bool SearchDynamicEventTable(ztEvent& event);

    static bool ProcessEventIfMatchesId(const ztEventTableEntryBase& tableEntry,
                                        ztEvtHandler* handler, ztEvent& event);

    // Run-time binding. Bound later runs earlier; every form ends in DoBind.
    template <typename EventTag, typename EventArg>
    void Bind(const EventTag& eventType, void (*function)(EventArg&), int winid = ztID_ANY,
              int lastId = ztID_ANY, ztObject* userData = nullptr)
    {
        DoBind(winid, lastId, eventType, new ztEventFunctorFunction<EventTag, EventArg>(function),
               userData);
    }

    template <typename EventTag, typename Functor>
    void Bind(const EventTag& eventType, const Functor& functor, int winid = ztID_ANY,
              int lastId = ztID_ANY, ztObject* userData = nullptr)
    {
        DoBind(winid, lastId, eventType, new ztEventFunctorFunctor<EventTag, Functor>(functor),
               userData);
    }

    template <typename EventTag, typename Class, typename EventArg, typename EventHandler>
    void Bind(const EventTag& eventType, void (Class::*method)(EventArg&), EventHandler* handler,
              int winid = ztID_ANY, int lastId = ztID_ANY, ztObject* userData = nullptr)
    {
        DoBind(winid, lastId, eventType,
               new ztEventFunctorMethod<EventTag, Class, EventArg, EventHandler>(method, handler),
               userData);
    }

    template <typename EventTag, typename EventArg>
    bool Unbind(const EventTag& eventType, void (*function)(EventArg&), int winid = ztID_ANY,
                int lastId = ztID_ANY, ztObject* userData = nullptr)
    {
        return DoUnbind(winid, lastId, eventType,
                        ztEventFunctorFunction<EventTag, EventArg>(function), userData);
    }

    template <typename EventTag, typename Functor>
    bool Unbind(const EventTag& eventType, const Functor& functor, int winid = ztID_ANY,
                int lastId = ztID_ANY, ztObject* userData = nullptr)
    {
        return DoUnbind(winid, lastId, eventType, ztEventFunctorFunctor<EventTag, Functor>(functor),
                        userData);
    }

    template <typename EventTag, typename Class, typename EventArg, typename EventHandler>
    bool Unbind(const EventTag& eventType, void (Class::*method)(EventArg&), EventHandler* handler,
                int winid = ztID_ANY, int lastId = ztID_ANY, ztObject* userData = nullptr)
    {
        return DoUnbind(
            winid, lastId, eventType,
            ztEventFunctorMethod<EventTag, Class, EventArg, EventHandler>(method, handler),
            userData);
    }

    // The untyped pair: a ztEvtHandler method and an optional sink. On
    // disconnection a null method matches any method, a null sink any sink
    // and ztEVT_NULL any type.
    void Connect(int winid, int lastId, ztEventType eventType, ztObjectEventFunction func,
                 ztObject* userData = nullptr, ztEvtHandler* eventSink = nullptr)
    {
        DoBind(winid, lastId, eventType, new ztObjectEventFunctor(func, eventSink), userData);
    }
    void Connect(int winid, ztEventType eventType, ztObjectEventFunction func,
                 ztObject* userData = nullptr, ztEvtHandler* eventSink = nullptr)
    {
        Connect(winid, ztID_ANY, eventType, func, userData, eventSink);
    }
    void Connect(ztEventType eventType, ztObjectEventFunction func, ztObject* userData = nullptr,
                 ztEvtHandler* eventSink = nullptr)
    {
        Connect(ztID_ANY, ztID_ANY, eventType, func, userData, eventSink);
    }
    bool Disconnect(int winid, int lastId, ztEventType eventType,
                    ztObjectEventFunction func = nullptr, ztObject* userData = nullptr,
                    ztEvtHandler* eventSink = nullptr)
    {
        return DoUnbind(winid, lastId, eventType, ztObjectEventFunctor(func, eventSink), userData);
    }
    bool Disconnect(int winid = ztID_ANY, ztEventType eventType = ztEVT_NULL,
                    ztObjectEventFunction func = nullptr, ztObject* userData = nullptr,
                    ztEvtHandler* eventSink = nullptr)
    {
        return Disconnect(winid, ztID_ANY, eventType, func, userData, eventSink);
    }
    bool Disconnect(ztEventType eventType, ztObjectEventFunction func, ztObject* userData = nullptr,
                    ztEvtHandler* eventSink = nullptr)
    {
        return Disconnect(ztID_ANY, ztID_ANY, eventType, func, userData, eventSink);
    }

    // Takes ownership of the functor and the user data.
    void DoBind(int winid, int lastId, ztEventType eventType, ztEventFunctor* func,
                ztObject* userData = nullptr);
    bool DoUnbind(int winid, int lastId, ztEventType eventType, const ztEventFunctor& func,
                  ztObject* userData = nullptr);

    // Called by the connection record when a sink of some of this handler's
    // bindings dies: those bindings go with it.
    void OnSinkDestroyed(ztEvtHandler* sink);

    void SetClientObject(ztClientData* data) { DoSetClientObject(data); }
    ztClientData* GetClientObject() const { return DoGetClientObject(); }
    void SetClientData(void* data) { DoSetClientData(data); }
    void* GetClientData() const { return DoGetClientData(); }

protected:
    // Tried before the handler's own tables; windows try their validator.
    virtual bool TryBefore(ztEvent& event);
    // Tried when nothing in this handler or its chain processed the event:
    // windows pass propagating events to their parent.
    virtual bool TryAfter(ztEvent& event);
    virtual bool TryValidator(ztEvent& event);
    virtual bool TryParent(ztEvent& event);

    virtual const ztEventTable* GetEventTable() const;
    virtual ztEventHashTable& GetEventHashTable() const;

    virtual void DoSetClientObject(ztClientData* data);
    virtual ztClientData* DoGetClientObject() const;
    virtual void DoSetClientData(void* data);
    virtual void* DoGetClientData() const;

    bool TryHereOnly(ztEvent& event);
    bool DoTryChain(ztEvent& event);
    bool DoTryApp(ztEvent& event);

    static const ztEventTable sm_eventTable;
    static ztEventHashTable sm_eventHashTable;

    ztEvtHandler* m_nextHandler;
    ztEvtHandler* m_previousHandler;
    ztDynamicEventTable* m_dynamicEvents;
    ztPendingEventList* m_pendingEvents;
    bool m_enabled;
    union
    {
        ztClientData* m_clientObject;
        void* m_clientData;
    };
    ztClientDataType m_clientDataType;

private:
    static const ztEventTableEntry sm_eventTableEntries[];
    static ztEventFilter* ms_filterList;

    friend class ztEventHashTable;
    friend class ztAppEventBase;
};

// Records, in the sink's tracker list, that a source handler has bindings
// whose functors are tied to the sink, and how many.
class ZTDLLIMPEXP ztEventConnectionRef : public ztTrackerNode
{
public:
    ztEventConnectionRef(ztEvtHandler* src, ztEvtHandler* sink)
        : m_src(src), m_sink(sink), m_refCount(1)
    {
    }

    void OnObjectDestroy() override;
    ztEventConnectionRef* ToEventConnection() override { return this; }

    ztEvtHandler* GetSource() const { return m_src; }
    ztEvtHandler* GetSink() const { return m_sink; }
    int GetRefCount() const { return m_refCount; }
    void IncRef() { m_refCount++; }
    int DecRef() { return --m_refCount; }

private:
    ztEvtHandler* m_src;
    ztEvtHandler* m_sink;
    int m_refCount;
};

// The connection record in trackable's list whose source is src, or null.
ZTDLLIMPEXP ztEventConnectionRef* ztFindEventConnection(const ztTrackable& sink,
                                                        const ztEvtHandler* src);

// Removes handler from the chain that starts at top and returns the chain's
// new top: the operation behind removing a handler pushed on a window.
ZTDLLIMPEXP ztEvtHandler* ztRemoveHandlerFromChain(ztEvtHandler* top, ztEvtHandler* handler);

// ---------------------------------------------------------------------------
// The application side of dispatch

// The part of the application object that dispatch relies on: the global
// filter every event passes first, the single point through which handler
// calls go, and the lists of handlers with pending events. The application
// class derives from it; at most one exists at a time.
class ZTDLLIMPEXP ztAppEventBase : public ztEvtHandler, public ztEventFilter
{
public:
    ztAppEventBase();
    ~ztAppEventBase() override;

    static ztAppEventBase* GetInstance() { return ms_appInstance; }

    int FilterEvent(ztEvent& event) override;

    void CallEventHandler(ztEvtHandler* handler, ztEventFunctor& functor, ztEvent& event) const;
    // Every call of a plain handler method goes through here.
    virtual void HandleEvent(ztEvtHandler* handler, ztEventFunction func, ztEvent& event) const;

    // Decides, after an exception escaped a handler, whether the loop goes
    // on (true). The default rethrows the current exception.
    virtual bool OnExceptionInMainLoop();

    void AppendPendingEventHandler(ztEvtHandler* toAppend);
    void RemovePendingEventHandler(ztEvtHandler* toRemove);
    void DelayPendingEventHandler(ztEvtHandler* toDelay);
    void ProcessPendingEvents();
    bool HasPendingEvents() const;
    void DeletePendingEvents();
    void SuspendProcessingOfPendingEvents() { m_doPendingEventProcessing = false; }
    void ResumeProcessingOfPendingEvents() { m_doPendingEventProcessing = true; }

    // Hooks of the event loop: whether the active loop is yielding and which
    // categories it lets through, waking a sleeping loop, and stopping it.
    virtual bool IsYielding() const { return false; }
    virtual bool IsEventAllowedInsideYield(ztEventCategory category) const;
    virtual void WakeUpIdle() {}
    virtual bool HasActiveLoop() const { return false; }
    virtual void ExitActiveLoop() {}

private:
    struct PendingHandlers;
    PendingHandlers* m_pending;
    bool m_doPendingEventProcessing;

    static ztAppEventBase* ms_appInstance;
};

// ---------------------------------------------------------------------------
// Event blocker

// Swallows events of the blocked types sent to a window while it lives on
// the window's handler stack.
class ZTDLLIMPEXP ztEventBlocker : public ztEvtHandler
{
public:
    // -1 blocks every type. A null window makes a blocker that blocks nothing.
    ztEventBlocker(ztWindow* win, ztEventType type = -1);
    ~ztEventBlocker() override;

    void Block(ztEventType type);

    bool ProcessEvent(ztEvent& event) override;

private:
    ztEventType* m_eventsToBlock;
    size_t m_count;
    size_t m_capacity;
    ztWindow* m_window;
};

// ---------------------------------------------------------------------------
// Static event tables

// Inside the class declaration.
#define ztDECLARE_EVENT_TABLE()                                                                    \
private:                                                                                           \
    static const ztEventTableEntry sm_eventTableEntries[];                                         \
                                                                                                   \
protected:                                                                                         \
    static const ztEventTable sm_eventTable;                                                       \
    const ztEventTable* GetEventTable() const override;                                            \
    static ztEventHashTable sm_eventHashTable;                                                     \
    ztEventHashTable& GetEventHashTable() const override

// In one source file: ztBEGIN_EVENT_TABLE, the entries, ztEND_EVENT_TABLE.
// Entries name handlers qualified (MyFrame::OnQuit).
#define ztBEGIN_EVENT_TABLE(theClass, baseClass)                                                   \
    const ztEventTable theClass::sm_eventTable = {&baseClass::sm_eventTable,                       \
                                                  &theClass::sm_eventTableEntries[0]};             \
    const ztEventTable* theClass::GetEventTable() const                                            \
    {                                                                                              \
        return &theClass::sm_eventTable;                                                           \
    }                                                                                              \
    ztEventHashTable theClass::sm_eventHashTable(theClass::sm_eventTable);                         \
    ztEventHashTable& theClass::GetEventHashTable() const                                          \
    {                                                                                              \
        return theClass::sm_eventHashTable;                                                        \
    }                                                                                              \
    const ztEventTableEntry theClass::sm_eventTableEntries[] = {

#define ztEND_EVENT_TABLE()                                                                        \
    ztEventTableEntry(ztEVT_NULL, 0, 0, nullptr, nullptr)                                          \
    }                                                                                              \
    ;

// The functor of a static entry: the handler class comes from the method.
template <typename EventTag, typename Class, typename EventArg>
ztEventFunctor* ztNewEventTableFunctor(const EventTag&, void (Class::*method)(EventArg&))
{
    return new ztEventFunctorMethod<EventTag, Class, EventArg, Class>(method, nullptr);
}

#define ztDECLARE_EVENT_TABLE_ENTRY(type, winid, idLast, fn, obj)                                  \
    ztEventTableEntry(type, winid, idLast, ztNewEventTableFunctor(type, &fn), obj),

// A type and an id or id range.
#define ztEVT_CUSTOM(type, winid, func) ztDECLARE_EVENT_TABLE_ENTRY(type, winid, -1, func, nullptr)
#define ztEVT_CUSTOM_RANGE(type, id1, id2, func)                                                   \
    ztDECLARE_EVENT_TABLE_ENTRY(type, id1, id2, func, nullptr)
#define ztEVT_COMMAND(winid, type, func) ztEVT_CUSTOM(type, winid, func)
#define ztEVT_COMMAND_RANGE(id1, id2, type, func) ztEVT_CUSTOM_RANGE(type, id1, id2, func)

// Shorthands for frequent entries. (Types whose own names would collide
// with a shorthand have none: ztEVT_CUSTOM serves them.)
#define ztEVT_BUTTON(winid, func) ztEVT_COMMAND(winid, ztEVT_COMMAND_BUTTON_CLICKED, func)
#define ztEVT_MENU(winid, func) ztEVT_COMMAND(winid, ztEVT_COMMAND_MENU_SELECTED, func)
#define ztEVT_MENU_RANGE(id1, id2, func)                                                           \
    ztEVT_COMMAND_RANGE(id1, id2, ztEVT_COMMAND_MENU_SELECTED, func)
#define ztEVT_UPDATE_UI_RANGE(id1, id2, func) ztEVT_CUSTOM_RANGE(ztEVT_UPDATE_UI, id1, id2, func)
#define ztEVT_CLOSE(func) ztEVT_CUSTOM(ztEVT_CLOSE_WINDOW, ztID_ANY, func)

#endif // ZT_EVTHANDLER_H

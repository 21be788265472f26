#include "zt/evthandler.h"

#include "private/evthashtable.h"
#include "private/handlerstack.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <vector>

ztIMPLEMENT_DYNAMIC_CLASS(ztEvtHandler, ztObject)

const ztEventTable ztEvtHandler::sm_eventTable = {nullptr, &ztEvtHandler::sm_eventTableEntries[0]};
const ztEventTableEntry ztEvtHandler::sm_eventTableEntries[] = {
    ztEventTableEntry(ztEVT_NULL, 0, 0, nullptr, nullptr)};
ztEventHashTable ztEvtHandler::sm_eventHashTable(ztEvtHandler::sm_eventTable);

ztEventFilter* ztEvtHandler::ms_filterList = nullptr;
// Null by constant initialisation, so it is in place before the constructor of a static hash table
// in any unit runs.
ztEventHashTable* ztEventHashTable::sm_first = nullptr;
ztAppEventBase* ztAppEventBase::ms_appInstance = nullptr;

// ---------------------------------------------------------------------------
// Functors and entries

ztEventFunctor::~ztEventFunctor() {}

void ztObjectEventFunctor::operator()(ztEvtHandler* handler, ztEvent& event)
{
    // A functor bound without a handler of its own calls the method on the handler that is
    // dispatching.
    ztEvtHandler* realHandler = m_handler ? m_handler : handler;
    (realHandler->*m_method)(event);
}

// The argument is a pattern: a null method or handler in it matches anything. The test is
// therefore one-sided, and the stored functor has to be the object it is called on.
bool ztObjectEventFunctor::IsMatching(const ztEventFunctor& other) const
{
    // The static_cast below depends on this test.
    if (!IsSameFunctorClass(*this, other))
        return false;
    const auto& that = static_cast<const ztObjectEventFunctor&>(other);
    return (m_method == that.m_method || !that.m_method) &&
           (m_handler == that.m_handler || !that.m_handler);
}

// A static entry owns its functor and user data. Dynamic entries are released through
// ztDynamicEventTable::Free instead.
ztEventTableEntry::~ztEventTableEntry()
{
    delete m_fn;
    delete m_callbackUserData;
}

ztEventFilter::~ztEventFilter() {}

// ---------------------------------------------------------------------------
// The dynamic table.
//
// Bindings are grouped by event type, so that dispatch looks at the
// bindings of the event's own type only, however many others there are.
// Within a group they are kept in bind order and walked newest first; a
// sequence number keeps the newest-first order across groups for unbinding
// with ztEVT_NULL. Entries removed while a walk is under way are only marked
// dead and freed after the outermost walk, so that a handler may unbind
// anything, or destroy a sink, without the walk touching freed memory.

struct ztDynamicEventTable
{
    // One binding. The entry is owned by the table; dead means it is unbound but still allocated
    // because a walk may be using it.
    struct Slot
    {
        ztDynamicEventTableEntry* entry;
        unsigned sequence;
        bool dead;
    };

    // Groups are only ever appended, even when their last binding goes, so a group's number stays
    // valid as long as the table. References to a group do not: adding a type can reallocate the
    // vector.
    struct Group
    {
        ztEventType type;
        std::vector<Slot> slots;
    };

    std::vector<Group> groups;
    // Open addressing from type to group index; size is a power of two.
    std::vector<int> index;
    unsigned nextSequence = 0;
    int walkDepth = 0;
    bool needsSweep = false;
    // Set when the handler died during a walk of its own table: the walk
    // frees the table when it ends.
    bool orphaned = false;

    static size_t HashOf(ztEventType type, size_t mask)
    {
        // The unsigned product wraps, and the shift brings higher bits into the range of the mask.
        // Type 1 with 8 places gives 20737779 & 7, so place 3.
        return (size_t)(((unsigned)type * 2654435761u) >> 7) & mask;
    }

    // Probes place by place until it meets the type or a free place. The loop ends because
    // FindOrAddGroup keeps at least half of the index free.
    int FindGroup(ztEventType type) const
    {
        // Before the first binding there is no place to probe, and size() - 1 would wrap around.
        if (index.empty())
            return -1;
        const size_t mask = index.size() - 1;
        for (size_t i = HashOf(type, mask);; i = (i + 1) & mask)
        {
            const int g = index[i];
            if (g < 0)
                return -1;
            if (groups[g].type == type)
                return g;
        }
    }

    // Builds the index anew from the groups. The size must be a power of two for the mask to work
    // and larger than the number of groups, or the search for a free place would not end.
    void Reindex(size_t size)
    {
        index.assign(size, -1);
        const size_t mask = size - 1;
        for (size_t g = 0; g < groups.size(); g++)
        {
            size_t i = HashOf(groups[g].type, mask);
            while (index[i] >= 0)
                i = (i + 1) & mask;
            index[i] = (int)g;
        }
    }

    int FindOrAddGroup(ztEventType type)
    {
        const int found = FindGroup(type);
        if (found >= 0)
            return found;
        // Added before the index is touched, so that a rebuild already includes the new group.
        groups.push_back(Group{type, {}});
        // Keeps the index at most half full: it starts with 8 places, and the fifth group makes 10
        // > 8 and doubles it to 16.
        if (groups.size() * 2 > index.size())
            Reindex(std::max<size_t>(8, index.size() * 2));
        else
        {
            const size_t mask = index.size() - 1;
            size_t i = HashOf(type, mask);
            while (index[i] >= 0)
                i = (i + 1) & mask;
            index[i] = (int)groups.size() - 1;
        }
        return (int)groups.size() - 1;
    }

    // The table takes over the entry. Sequence numbers are drawn from one counter for all groups,
    // which is what makes bindings of different types comparable by age.
    void Add(ztDynamicEventTableEntry* entry)
    {
        groups[FindOrAddGroup(entry->m_eventType)].slots.push_back(
            Slot{entry, nextSequence++, false});
    }

    static void Free(ztDynamicEventTableEntry* entry)
    {
        delete entry->m_callbackUserData;
        delete entry->m_fn;
        delete entry;
    }

    // Removes a slot now, or marks it for the sweep while a walk is active.
    void Remove(Group& group, size_t pos)
    {
        if (walkDepth > 0)
        {
            group.slots[pos].dead = true;
            needsSweep = true;
            return;
        }
        // The slot is taken out before the entry is freed, so the vector never holds a pointer to
        // freed memory.
        ztDynamicEventTableEntry* entry = group.slots[pos].entry;
        group.slots.erase(group.slots.begin() + pos);
        Free(entry);
    }

    // Must run only when no walk is active, as it frees entries and shifts the slots that a walk
    // addresses by position.
    void Sweep()
    {
        needsSweep = false;
        for (Group& group : groups)
        {
            // Stable, because the order of the live slots is their bind order. A partition also
            // keeps the dead slots intact at the end, where std::remove_if would leave unspecified
            // values and their entries could not be freed.
            auto dead = std::stable_partition(group.slots.begin(), group.slots.end(),
                                              [](const Slot& s) { return !s.dead; });
            for (auto it = dead; it != group.slots.end(); ++it)
                Free(it->entry);
            group.slots.erase(dead, group.slots.end());
        }
    }

    ~ztDynamicEventTable()
    {
        for (Group& group : groups)
            for (Slot& slot : group.slots)
                Free(slot.entry);
    }
};

namespace
{
// Keeps a dynamic table's walk counted, also when a handler throws.
class ztDynamicWalk
{
public:
    explicit ztDynamicWalk(ztDynamicEventTable& table) : m_table(table) { m_table.walkDepth++; }
    ~ztDynamicWalk()
    {
        if (--m_table.walkDepth > 0)
            return;
        if (m_table.orphaned)
            delete &m_table;
        else if (m_table.needsSweep)
            m_table.Sweep();
    }

    ztDynamicWalk(const ztDynamicWalk&) = delete;
    ztDynamicWalk& operator=(const ztDynamicWalk&) = delete;

private:
    ztDynamicEventTable& m_table;
};
} // namespace

// Owns the events in it, oldest at the front. During a yield one may be taken out of the middle.
struct ztPendingEventList
{
    std::deque<ztEvent*> events;
};

// ---------------------------------------------------------------------------
// Construction and destruction

ztEvtHandler::ztEvtHandler()
    : m_nextHandler(nullptr), m_previousHandler(nullptr), m_dynamicEvents(nullptr),
      m_pendingEvents(nullptr), m_enabled(true), m_clientData(nullptr),
      m_clientDataType(ztClientData_None)
{
}

ztEvtHandler::~ztEvtHandler()
{
    Unlink();

    if (m_dynamicEvents)
    {
        for (ztDynamicEventTable::Group& group : m_dynamicEvents->groups)
        {
            for (ztDynamicEventTable::Slot& slot : group.slots)
            {
                if (slot.dead)
                    continue;
                ztEvtHandler* sink = slot.entry->m_fn->GetEvtHandler();
                if (sink && sink != this)
                {
                    if (ztEventConnectionRef* ref = ztFindEventConnection(*sink, this))
                    {
                        sink->RemoveNode(ref);
                        delete ref;
                    }
                }
            }
        }
        if (m_dynamicEvents->walkDepth > 0)
        {
            // Destroyed from one of its own handlers: the walk under way must
            // neither call further entries nor find its table freed.
            for (ztDynamicEventTable::Group& group : m_dynamicEvents->groups)
                for (ztDynamicEventTable::Slot& slot : group.slots)
                    slot.dead = true;
            m_dynamicEvents->orphaned = true;
        }
        else
        {
            delete m_dynamicEvents;
        }
        m_dynamicEvents = nullptr;
    }

    if (ztAppEventBase* app = ztAppEventBase::GetInstance())
        app->RemovePendingEventHandler(this);
    if (m_pendingEvents)
    {
        for (ztEvent* event : m_pendingEvents->events)
            delete event;
        delete m_pendingEvents;
        m_pendingEvents = nullptr;
    }

    if (m_clientDataType == ztClientData_Object)
        delete m_clientObject;

    // Last: connection records remove their sources' bindings to us, and weak
    // references go null.
    NotifyDestroyed();
}

// ---------------------------------------------------------------------------
// Chains and filters

void ztEvtHandler::Unlink()
{
    // Joins the neighbours to each other before the own links are cleared: from A, B, C, unlinking
    // B leaves A and C linked both ways.
    if (m_previousHandler)
        m_previousHandler->SetNextHandler(m_nextHandler);
    if (m_nextHandler)
        m_nextHandler->SetPreviousHandler(m_previousHandler);
    m_nextHandler = nullptr;
    m_previousHandler = nullptr;
}

// Returns the top of the chain after the removal, which the caller must store, as it differs when
// the top itself is removed. A handler that is not in the chain is left untouched.
ztEvtHandler* ztRemoveHandlerFromChain(ztEvtHandler* top, ztEvtHandler* handler)
{
    ztCHECK(top && handler, top);
    for (ztEvtHandler* h = top; h; h = h->GetNextHandler())
    {
        if (h == handler)
        {
            // Read before Unlink, which clears the next pointer.
            ztEvtHandler* newTop = handler == top ? handler->GetNextHandler() : top;
            handler->Unlink();
            return newTop;
        }
    }
    return top;
}

// Puts the filter in front, so the newest is asked first. The list runs through the filters
// themselves and does not own them: each must be removed before it is destroyed, and must not be
// added twice, as it would then link to itself.
void ztEvtHandler::AddFilter(ztEventFilter* filter)
{
    ztCHECK_RET(filter);
    filter->m_next = ms_filterList;
    ms_filterList = filter;
}

void ztEvtHandler::RemoveFilter(ztEventFilter* filter)
{
    // Follows the address of each link rather than the filter, so removing the first one needs no
    // special case. An unlisted filter changes nothing.
    for (ztEventFilter** link = &ms_filterList; *link; link = &(*link)->m_next)
    {
        if (*link == filter)
        {
            *link = filter->m_next;
            filter->m_next = nullptr;
            return;
        }
    }
}

// ---------------------------------------------------------------------------
// Dispatch

bool ztEvtHandler::ProcessEvent(ztEvent& event)
{
    // Filters see each event object once, however far it travels.
    if (!event.WasProcessed())
    {
        for (ztEventFilter* filter = ms_filterList; filter;)
        {
            // Fetched beforehand, so that a filter can remove itself while it is being asked.
            ztEventFilter* next = filter->m_next;
            const int rc = filter->FilterEvent(event);
            // Event_Skip passes on to the next filter. Event_Ignore ends the dispatch as not
            // processed, and any other result ends it as processed.
            if (rc != ztEventFilter::Event_Skip)
                return rc != ztEventFilter::Event_Ignore;
            filter = next;
        }
    }

    // A handler called from the chain walk looks no further than itself: going on to the chain or
    // the application is left to the handler that started the walk.
    if (event.GetHandlerToProcessOnlyIn() == this)
        return TryBefore(event) || TryHereOnly(event);

    // Local success with the event still skipped is the case where DoTryChain ended early. The
    // search stops, but the caller is told false.
    if (ProcessEventLocally(event))
        return !event.GetSkipped();

    return TryAfter(event);
}

bool ztEvtHandler::ProcessEventLocally(ztEvent& event)
{
    return TryBefore(event) || TryHereOnly(event) || DoTryChain(event);
}

bool ztEvtHandler::TryHereOnly(ztEvent& event)
{
    // A disabled handler only loses its own tables; the event still goes on along the chain.
    if (!m_enabled)
        return false;
    // Run-time bindings come before the static table and can therefore override it.
    if (m_dynamicEvents && SearchDynamicEventTable(event))
        return true;
    return GetEventHashTable().HandleEvent(event, this);
}

bool ztEvtHandler::DoTryChain(ztEvent& event)
{
    for (ztEvtHandler* h = GetNextHandler(); h; h = h->GetNextHandler())
    {
        // Saved and put back around each call, since this walk may itself take place inside a
        // restricted dispatch.
        ztEvtHandler* const remembered = event.GetHandlerToProcessOnlyIn();
        event.ShouldProcessOnlyIn(h);
        const bool processed = h->ProcessEvent(event);
        const bool honoured = event.GetHandlerToProcessOnlyIn() == h;
        event.ShouldProcessOnlyIn(remembered);
        if (processed)
        {
            // ProcessEvent returns the inverse of the skipped flag, so a flag left set would turn
            // this success into false.
            event.Skip(false);
            return true;
        }
        if (!honoured)
        {
            // h passed the event on by itself: the walk is over, but the event
            // does not count as processed.
            event.Skip();
            return true;
        }
    }
    return false;
}

bool ztEvtHandler::DoTryApp(ztEvent& event)
{
    ztAppEventBase* app = ztAppEventBase::GetInstance();
    // The test against this keeps the application from sending an event to itself without end.
    // Idle events are not passed on to it.
    if (app && app != this && event.GetEventType() != ztEVT_IDLE)
        return app->ProcessEvent(event);
    return false;
}

bool ztEvtHandler::TryBefore(ztEvent& event)
{
    return TryValidator(event);
}

bool ztEvtHandler::TryValidator(ztEvent&)
{
    return false;
}

bool ztEvtHandler::TryAfter(ztEvent& event)
{
    // Runs to the last handler of the chain first, so that TryParent is asked once and not by
    // every handler on the way.
    if (GetNextHandler())
        return GetNextHandler()->TryAfter(event);
    return TryParent(event);
}

bool ztEvtHandler::TryParent(ztEvent& event)
{
    return DoTryApp(event);
}

// Keeps an exception from leaving the call if the application deals with it. A true answer from
// OnExceptionInMainLoop lets the loop go on; false ends the active loop. Without an application,
// the exception is swallowed and the result is false.
bool ztEvtHandler::SafelyProcessEvent(ztEvent& event)
{
    try
    {
        return ProcessEvent(event);
    }
    catch (...)
    {
        ztAppEventBase* app = ztAppEventBase::GetInstance();
        const bool hadLoop = app && app->HasActiveLoop();
        try
        {
            if (app && app->OnExceptionInMainLoop())
                return false;
        }
        catch (...)
        {
            // The hook has thrown, as its default does. The loop is told to end before the
            // exception travels on.
            if (hadLoop)
                app->ExitActiveLoop();
            throw;
        }
        if (hadLoop)
            app->ExitActiveLoop();
        return false;
    }
}

bool ztEvtHandler::ProcessEventIfMatchesId(const ztEventTableEntryBase& entry,
                                           ztEvtHandler* handler, ztEvent& event)
{
    if (entry.m_id != ztID_ANY)
    {
        const int id = event.GetId();
        // A last id of -1 stands for a single id. An entry for 100 to 110 takes 100 and 110 and
        // refuses 111.
        if (entry.m_lastId == -1 ? id != entry.m_id : (id < entry.m_id || id > entry.m_lastId))
            return false;
    }

    // Cleared before each call, so a handler has to skip the event itself to pass it on; a skip by
    // an earlier handler does not count for this one.
    event.Skip(false);
    event.SetCallbackUserData(entry.m_callbackUserData);

    // Goes through the application when there is one, so that all handler calls pass a single
    // point.
    if (ztAppEventBase* app = ztAppEventBase::GetInstance())
        app->CallEventHandler(handler, *entry.m_fn, event);
    else
        (*entry.m_fn)(handler, event);

    return !event.GetSkipped();
}

bool ztEvtHandler::SearchDynamicEventTable(ztEvent& event)
{
    ztDynamicEventTable* table = m_dynamicEvents;
    const int g = table->FindGroup(event.GetEventType());
    if (g < 0)
        return false;

    ztDynamicWalk walk(*table);
    // By index, newest first: bindings added meanwhile land behind the walk,
    // removed ones stay in place marked dead until the walk is over.
    for (size_t i = table->groups[g].slots.size(); i-- > 0;)
    {
        // Copied, because a handler that binds something can reallocate the slots or the groups.
        // The entry itself stays allocated until the walk ends.
        const ztDynamicEventTable::Slot slot = table->groups[g].slots[i];
        if (slot.dead)
            continue;
        ztEvtHandler* handler = slot.entry->m_fn->GetEvtHandler();
        if (!handler)
            handler = this;
        if (ProcessEventIfMatchesId(*slot.entry, handler, event))
            return true;
    }
    return false;
}

// Runs through this one table in written order; it does not follow a link to the table of a base
// class.
bool ztEvtHandler::SearchEventTable(ztEventTable& table, ztEvent& event)
{
    const ztEventType type = event.GetEventType();
    for (const ztEventTableEntry* entry = table.entries; entry->m_fn; entry++)
    {
        if (entry->m_eventType == type && ProcessEventIfMatchesId(*entry, this, event))
            return true;
    }
    return false;
}

// Here rather than with the table's construction, so that the lookup is
// inlined into dispatch.
bool ztEventHashTable::HandleEvent(ztEvent& event, ztEvtHandler* self)
{
    if (m_rebuildHash)
    {
        InitHashTable();
        m_rebuildHash = false;
    }
    if (!m_eventTypeTable)
        return false;

    const ztEventType type = event.GetEventType();
    const EventTypeTable* bucket = m_eventTypeTable[ztBucketOf(type, m_size)];
    if (!bucket || bucket->eventType != type)
        return false;

    for (const ztEventTableEntry* entry : bucket->eventEntryTable)
    {
        if (ztEvtHandler::ProcessEventIfMatchesId(*entry, self, event))
            return true;
    }
    return false;
}

const ztEventTable* ztEvtHandler::GetEventTable() const
{
    return &ztEvtHandler::sm_eventTable;
}

ztEventHashTable& ztEvtHandler::GetEventHashTable() const
{
    return ztEvtHandler::sm_eventHashTable;
}

// ---------------------------------------------------------------------------
// Binding

ztEventConnectionRef* ztFindEventConnection(const ztTrackable& sink, const ztEvtHandler* src)
{
    // The sink's list can hold other kinds of nodes, for which ToEventConnection gives null.
    // DoBind makes one record per source, so the first match is the only one.
    for (ztTrackerNode* node = sink.GetFirst(); node; node = node->GetNextNode())
    {
        ztEventConnectionRef* ref = node->ToEventConnection();
        if (ref && ref->GetSource() == src)
            return ref;
    }
    return nullptr;
}

// Has the source drop its bindings to the dying sink. The record deletes itself last and must not
// be used afterwards.
void ztEventConnectionRef::OnObjectDestroy()
{
    m_src->OnSinkDestroyed(m_sink);
    delete this;
}

// Takes over func and userData, which are freed with the binding.
void ztEvtHandler::DoBind(int winid, int lastId, ztEventType eventType, ztEventFunctor* func,
                          ztObject* userData)
{
    if (!m_dynamicEvents)
        m_dynamicEvents = new ztDynamicEventTable;
    m_dynamicEvents->Add(new ztDynamicEventTableEntry(eventType, winid, lastId, func, userData));

    ztEvtHandler* sink = func->GetEvtHandler();
    // A binding to this handler itself needs no record, as table and sink end together.
    if (!sink || sink == this)
        return;
    // Several bindings to one sink share a record and are counted in it, so that unbinding one
    // leaves the others tracked.
    if (ztEventConnectionRef* ref = ztFindEventConnection(*sink, this))
        ref->IncRef();
    else
        sink->AddNode(new ztEventConnectionRef(this, sink));
}

// Removes one binding per call. If a function was bound twice, the newer binding goes first and
// the older one stays active.
bool ztEvtHandler::DoUnbind(int winid, int lastId, ztEventType eventType,
                            const ztEventFunctor& func, ztObject* userData)
{
    ztDynamicEventTable* table = m_dynamicEvents;
    if (!table)
        return false;

    // The newest live entry that matches, across every group for ztEVT_NULL.
    int bestGroup = -1;
    size_t bestPos = 0;
    for (size_t g = 0; g < table->groups.size(); g++)
    {
        const ztDynamicEventTable::Group& group = table->groups[g];
        if (eventType != ztEVT_NULL && group.type != eventType)
            continue;
        for (size_t i = group.slots.size(); i-- > 0;)
        {
            const ztDynamicEventTable::Slot& slot = group.slots[i];
            const ztDynamicEventTableEntry& entry = *slot.entry;
            // The first id must be equal, while ztID_ANY as last id and null as user data accept
            // whatever the entry has.
            if (slot.dead || entry.m_id != winid ||
                (lastId != ztID_ANY && entry.m_lastId != lastId) || !entry.m_fn->IsMatching(func) ||
                (userData && entry.m_callbackUserData != userData))
                continue;
            // If the newest match has sequence 4 in one group and 7 in another, the one with 7 is
            // taken.
            if (bestGroup < 0 || slot.sequence > table->groups[bestGroup].slots[bestPos].sequence)
            {
                bestGroup = (int)g;
                bestPos = i;
            }
            break; // older entries of this group cannot be newer than this one
        }
    }
    if (bestGroup < 0)
        return false;

    ztDynamicEventTable::Group& group = table->groups[bestGroup];
    // Read before Remove, which may free the entry at once.
    ztEvtHandler* sink = group.slots[bestPos].entry->m_fn->GetEvtHandler();
    table->Remove(group, bestPos);

    if (sink && sink != this)
    {
        if (ztEventConnectionRef* ref = ztFindEventConnection(*sink, this))
        {
            // The record goes with the last binding between the two; before that the sink still
            // needs it.
            if (ref->DecRef() == 0)
            {
                sink->RemoveNode(ref);
                delete ref;
            }
        }
    }
    return true;
}

// Leaves the sink's record alone, since OnObjectDestroy, which calls this, deletes it.
void ztEvtHandler::OnSinkDestroyed(ztEvtHandler* sink)
{
    ztDynamicEventTable* table = m_dynamicEvents;
    if (!table)
        return;
    for (ztDynamicEventTable::Group& group : table->groups)
    {
        // Backwards, because outside a walk Remove erases the slot and shifts the later ones.
        for (size_t i = group.slots.size(); i-- > 0;)
        {
            if (!group.slots[i].dead && group.slots[i].entry->m_fn->GetEvtHandler() == sink)
                table->Remove(group, i);
        }
    }
}

// ---------------------------------------------------------------------------
// Client data

void ztEvtHandler::DoSetClientObject(ztClientData* data)
{
    // Setting the object already held must not delete what is then stored.
    if (m_clientDataType == ztClientData_Object && m_clientObject != data)
        delete m_clientObject;
    m_clientObject = data;
    m_clientDataType = ztClientData_Object;
}

ztClientData* ztEvtHandler::DoGetClientObject() const
{
    return m_clientObject;
}

void ztEvtHandler::DoSetClientData(void* data)
{
    m_clientData = data;
    m_clientDataType = ztClientData_Void;
}

void* ztEvtHandler::DoGetClientData() const
{
    return m_clientData;
}

// ---------------------------------------------------------------------------
// Pending events

void ztEvtHandler::QueueEvent(ztEvent* event)
{
    // The event is owned by the queue from here on, so it must come from new and must not be used
    // by the caller afterwards.
    if (!event)
        return;
    ztAppEventBase* app = ztAppEventBase::GetInstance();
    if (!app)
    {
        // Nothing would ever deliver it.
        delete event;
        return;
    }
    if (!m_pendingEvents)
        m_pendingEvents = new ztPendingEventList;
    // Queued before the handler is listed, because the application drops a listed handler that has
    // no events. The wake-up comes last, when there is something to find.
    m_pendingEvents->events.push_back(event);
    app->AppendPendingEventHandler(this);
    app->WakeUpIdle();
}

void ztEvtHandler::AddPendingEvent(const ztEvent& event)
{
    // Queues a clone, so the caller keeps its event and may create it on the stack.
    QueueEvent(event.Clone());
}

bool ztEvtHandler::HasPendingEvents() const
{
    return m_pendingEvents && !m_pendingEvents->events.empty();
}

// Delivers one event per call; the application calls again as long as the handler is listed.
void ztEvtHandler::ProcessPendingEvents()
{
    ztAppEventBase* app = ztAppEventBase::GetInstance();
    if (!app || !HasPendingEvents())
        return;

    std::deque<ztEvent*>& events = m_pendingEvents->events;
    auto it = events.begin();
    if (app->IsYielding())
    {
        // During a yield the first allowed event is taken, even if it overtakes older ones that
        // have to wait.
        while (it != events.end() && !app->IsEventAllowedInsideYield((*it)->GetEventCategory()))
            ++it;
        if (it == events.end())
        {
            // Moved to the delayed list, or the application's loop would keep coming back to a
            // handler that can deliver nothing.
            app->DelayPendingEventHandler(this);
            return;
        }
    }

    // Off the list before delivery, so a nested loop cannot deliver it again.
    std::unique_ptr<ztEvent> event(*it);
    events.erase(it);
    // Done before delivery, since the handler may no longer exist afterwards.
    if (events.empty())
        app->RemovePendingEventHandler(this);

    // The handler may be destroyed by the call: nothing of it is touched after.
    ProcessEvent(*event);
}

void ztEvtHandler::DeletePendingEvents()
{
    if (m_pendingEvents)
    {
        for (ztEvent* event : m_pendingEvents->events)
            delete event;
        delete m_pendingEvents;
        m_pendingEvents = nullptr;
    }
    if (ztAppEventBase* app = ztAppEventBase::GetInstance())
        app->RemovePendingEventHandler(this);
}

// ---------------------------------------------------------------------------
// The application side

struct ztAppEventBase::PendingHandlers
{
    // Handlers waiting to be drained, front first. The lists do not own them; a handler takes
    // itself off both in its destructor.
    std::vector<ztEvtHandler*> main;
    // Handlers set aside during a yield; they rejoin the main list at the end of the run.
    std::vector<ztEvtHandler*> delayed;

    static bool Contains(const std::vector<ztEvtHandler*>& list, ztEvtHandler* h)
    {
        return std::find(list.begin(), list.end(), h) != list.end();
    }
    static void Erase(std::vector<ztEvtHandler*>& list, ztEvtHandler* h)
    {
        list.erase(std::remove(list.begin(), list.end(), h), list.end());
    }
};

ztAppEventBase::ztAppEventBase() : m_pending(new PendingHandlers), m_doPendingEventProcessing(true)
{
    ztASSERT_MSG(!ms_appInstance, "only one application object may exist");
    ms_appInstance = this;
    // The application is a filter too, so an override of FilterEvent sees events before any
    // handler.
    AddFilter(this);
}

ztAppEventBase::~ztAppEventBase()
{
    RemoveFilter(this);
    // Cleared before m_pending is deleted: the ztEvtHandler destructor runs next and would
    // otherwise call into the deleted lists.
    if (ms_appInstance == this)
        ms_appInstance = nullptr;
    delete m_pending;
}

int ztAppEventBase::FilterEvent(ztEvent&)
{
    return Event_Skip;
}

void ztAppEventBase::CallEventHandler(ztEvtHandler* handler, ztEventFunctor& functor,
                                      ztEvent& event) const
{
    // A functor that can name its method is called through HandleEvent, so an override of that can
    // wrap the call; others are invoked directly.
    if (ztEventFunction method = functor.GetEvtMethod())
        HandleEvent(handler, method, event);
    else
        functor(handler, event);
}

void ztAppEventBase::HandleEvent(ztEvtHandler* handler, ztEventFunction func, ztEvent& event) const
{
    (handler->*func)(event);
}

bool ztAppEventBase::OnExceptionInMainLoop()
{
    // Throws the current exception again, so this may only be called from within a catch block;
    // elsewhere it ends the program.
    throw;
}

bool ztAppEventBase::IsEventAllowedInsideYield(ztEventCategory) const
{
    return true;
}

void ztAppEventBase::AppendPendingEventHandler(ztEvtHandler* toAppend)
{
    if (!PendingHandlers::Contains(m_pending->main, toAppend))
        m_pending->main.push_back(toAppend);
}

void ztAppEventBase::RemovePendingEventHandler(ztEvtHandler* toRemove)
{
    PendingHandlers::Erase(m_pending->main, toRemove);
    PendingHandlers::Erase(m_pending->delayed, toRemove);
}

void ztAppEventBase::DelayPendingEventHandler(ztEvtHandler* toDelay)
{
    PendingHandlers::Erase(m_pending->main, toDelay);
    if (!PendingHandlers::Contains(m_pending->delayed, toDelay))
        m_pending->delayed.push_back(toDelay);
}

bool ztAppEventBase::HasPendingEvents() const
{
    return !m_pending->main.empty();
}

void ztAppEventBase::ProcessPendingEvents()
{
    // A filled delayed list means that a run further up the stack has set handlers aside, so a
    // nested call leaves the work to it.
    if (!m_doPendingEventProcessing || !m_pending->delayed.empty() || m_pending->main.empty())
        return;

    // Each handler leaves the list with its last event, so one handler's
    // events go out in order before the next handler's.
    while (!m_pending->main.empty())
    {
        // Taken from the front anew each time, because delivering an event can add, remove or
        // destroy handlers.
        ztEvtHandler* handler = m_pending->main.front();
        if (!handler->HasPendingEvents())
        {
            // A handler listed without events would otherwise be polled forever.
            RemovePendingEventHandler(handler);
            continue;
        }
        handler->ProcessPendingEvents();
        // A handler may have switched processing off; remaining events stay queued.
        if (!m_doPendingEventProcessing)
            break;
    }

    if (!m_pending->delayed.empty())
    {
        // Put back only after the loop, which would otherwise meet them again at once and never
        // finish.
        m_pending->main.insert(m_pending->main.end(), m_pending->delayed.begin(),
                               m_pending->delayed.end());
        m_pending->delayed.clear();
    }
}

void ztAppEventBase::DeletePendingEvents()
{
    if (!m_pending->delayed.empty())
        return;
    // Copied: each handler takes itself off the list.
    const std::vector<ztEvtHandler*> handlers = m_pending->main;
    for (ztEvtHandler* handler : handlers)
        handler->DeletePendingEvents();
    m_pending->main.clear();
}

// ---------------------------------------------------------------------------
// Event blocker

ztEventBlocker::ztEventBlocker(ztWindow* win, ztEventType type)
    : m_eventsToBlock(nullptr), m_count(0), m_capacity(0), m_window(win)
{
    // Without a window nothing is pushed, and the destructor has nothing to remove.
    if (!win)
        return;
    // Recorded before the push, so the type is blocked from the first event on.
    Block(type);
    ztPushEventHandlerOnWindow(win, this);
}

ztEventBlocker::~ztEventBlocker()
{
    // Other handlers may have been pushed on top meanwhile: remove this one
    // wherever it is, not whatever happens to be on top.
    if (m_window)
        ztRemoveEventHandlerFromWindow(m_window, this);
    delete[] m_eventsToBlock;
}

void ztEventBlocker::Block(ztEventType type)
{
    if (m_count == m_capacity)
    {
        // Capacity goes 4, 8, 16 and so on, which keeps repeated calls from copying the list each
        // time.
        const size_t capacity = m_capacity ? m_capacity * 2 : 4;
        ztEventType* grown = new ztEventType[capacity];
        std::copy(m_eventsToBlock, m_eventsToBlock + m_count, grown);
        delete[] m_eventsToBlock;
        m_eventsToBlock = grown;
        m_capacity = capacity;
    }
    m_eventsToBlock[m_count++] = type;
}

// A blocked event is reported as processed, which stops it before filters, bindings or the window
// see it. A stored type of -1 blocks every event.
bool ztEventBlocker::ProcessEvent(ztEvent& event)
{
    for (size_t n = 0; n < m_count; n++)
    {
        if (m_eventsToBlock[n] == -1 || m_eventsToBlock[n] == event.GetEventType())
            return true;
    }
    // Not blocked: the event goes on down the stack to the window.
    return ztEvtHandler::ProcessEvent(event);
}

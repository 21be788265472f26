/*
 * Event lookup by type: the first HandleEvent walks a class's chain of event tables and sorts the
 * entries into buckets, and later events go straight to the bucket for their type. A bucket holds
 * a single type; a clash makes the bucket array grow rather than chain. Live hash tables form a
 * doubly linked list from sm_first, which lets ClearAll release their memory together.
 */
#include "zt/evthandler.h"

#include <vector>

// One bucket: a single event type and its entries in search order.
struct ztEventHashTable::EventTypeTable
{
    // Compared on lookup because the index alone is ambiguous: with 31 buckets, types 5 and 36
    // both map to 5.
    ztEventType eventType;
    std::vector<const ztEventTableEntry*> eventEntryTable;
};

static const size_t ztEVENT_HASH_SIZE = 31;

ztEventHashTable::ztEventHashTable(const ztEventTable& table)
    : m_table(table), m_rebuildHash(true), m_size(ztEVENT_HASH_SIZE), m_eventTypeTable(nullptr),
      m_previous(nullptr), m_next(sm_first)
{
    if (m_next)
        m_next->m_previous = this;
    sm_first = this;
}

ztEventHashTable::~ztEventHashTable()
{
    if (m_next)
        m_next->m_previous = m_previous;
    if (m_previous)
        m_previous->m_next = m_next;
    if (sm_first == this)
        sm_first = m_next;
    Clear();
}

// Frees the buckets but not the entries, which belong to the event tables. The size is zeroed last
// because the loop needs it; a later lookup stops at the null array before it could divide by
// zero.
void ztEventHashTable::Clear()
{
    if (m_eventTypeTable)
    {
        for (size_t i = 0; i < m_size; i++)
            delete m_eventTypeTable[i];
        delete[] m_eventTypeTable;
        m_eventTypeTable = nullptr;
    }
    m_size = 0;
}

void ztEventHashTable::ClearAll()
{
    for (ztEventHashTable* table = sm_first; table; table = table->m_next)
        table->Clear();
}

// A class's own entries come before its base's; within one table they keep
// their order.
void ztEventHashTable::InitHashTable()
{
    if (m_size == 0)
        return;
    m_eventTypeTable = new EventTypeTable*[m_size]();
    for (const ztEventTable* table = &m_table; table; table = table->baseTable)
    {
        // A null m_fn ends a table, so every table needs such a closing entry.
        for (const ztEventTableEntry* entry = table->entries; entry->m_fn; entry++)
            AddEntry(*entry);
    }
    for (size_t i = 0; i < m_size; i++)
    {
        if (m_eventTypeTable[i])
            m_eventTypeTable[i]->eventEntryTable.shrink_to_fit();
    }
}

void ztEventHashTable::AddEntry(const ztEventTableEntry& entry)
{
    const ztEventType type = entry.m_eventType;
    for (;;)
    {
        // The cast keeps the index in range for negative types. The reference points into the
        // array that growing deletes, so the slot is looked up again after each growth.
        EventTypeTable*& bucket = m_eventTypeTable[(unsigned)type % m_size];
        if (bucket && bucket->eventType != type)
        {
            GrowEventTypeTable();
            continue;
        }
        if (!bucket)
            bucket = new EventTypeTable{type, {}};
        bucket->eventEntryTable.push_back(&entry);
        return;
    }
}

// Doubles (plus one) the bucket count until every type has a bucket of its own.
void ztEventHashTable::GrowEventTypeTable()
{
    const size_t oldSize = m_size;
    size_t newSize = oldSize;
    for (;;)
    {
        newSize = newSize * 2 + 1;
        EventTypeTable** grown = new EventTypeTable*[newSize]();
        bool fits = true;
        // Trial placement: the old array stays intact until all buckets fit. Types 5 and 36 part
        // at 63 slots; 0 and 1953 clash there too and part at 127, in slots 0 and 48.
        for (size_t i = 0; i < oldSize && fits; i++)
        {
            EventTypeTable* bucket = m_eventTypeTable[i];
            if (!bucket)
                continue;
            EventTypeTable*& slot = grown[(unsigned)bucket->eventType % newSize];
            if (slot)
                fits = false;
            else
                slot = bucket;
        }
        if (fits)
        {
            delete[] m_eventTypeTable;
            m_eventTypeTable = grown;
            m_size = newSize;
            return;
        }
        delete[] grown;
    }
}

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
    const EventTypeTable* bucket = m_eventTypeTable[(unsigned)type % m_size];
    if (!bucket || bucket->eventType != type)
        return false;

    for (const ztEventTableEntry* entry : bucket->eventEntryTable)
    {
        if (ztEvtHandler::ProcessEventIfMatchesId(*entry, self, event))
            return true;
    }
    return false;
}

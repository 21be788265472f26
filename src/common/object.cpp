/*
 * Provides run-time class records, creation of objects by class name, and reference-counted data
 * shared between objects. Each record links itself into a global list and enters its name in a
 * global table when constructed, and leaves both when destroyed. Lookups, kind tests and dynamic
 * casts work from these records. Objects share a data block through Ref and get one of their own
 * through AllocExclusive before changing it.
 */
#include "zt/object.h"

#include "zt/string.h"

#include "private/classtable.h"

#include <cwchar>

// Both pointers are set before any constructor runs, so records that are static objects in other
// files can register in any order.
ztClassInfo* ztClassInfo::sm_first = nullptr;
ztClassTable* ztClassInfo::sm_classTable = nullptr;

// The root records the size of one table pointer plus one data pointer and
// has neither constructor nor bases.
ztClassInfo ztObject::ms_classInfo(L"ztObject", nullptr, nullptr, (int)sizeof(ztObject), nullptr);

ztClassInfo* ztObject::GetClassInfo() const
{
    return &ztObject::ms_classInfo;
}

// ---------------------------------------------------------------------------
// Class records

ztClassInfo::ztClassInfo(const wchar_t* className, const ztClassInfo* baseInfo1,
                         const ztClassInfo* baseInfo2, int size, ztObjectConstructorFn ctor)
    : m_className(className), m_objectSize(size), m_objectConstructor(ctor), m_baseInfo1(baseInfo1),
      m_baseInfo2(baseInfo2), m_next(sm_first)
{
    // The member initializer has already saved the old head in m_next, so the newest record comes
    // first.
    sm_first = this;
    Register();
}

ztClassInfo::~ztClassInfo()
{
    // Walking the links rather than the records lets the first record be removed like any other.
    for (ztClassInfo** link = &sm_first; *link; link = &(*link)->m_next)
    {
        if (*link == this)
        {
            *link = m_next;
            break;
        }
    }
    Unregister();
}

void ztClassInfo::Register()
{
    // A record without a name cannot be looked up; it stays in the list only.
    if (!m_className)
        return;

    ztClassTable* table = sm_classTable ? sm_classTable : new ztClassTable;
    table->Put(m_className, this);
    // True only when this call made the table itself; otherwise the work is done.
    if (table != sm_classTable)
    {
        if (!sm_classTable)
        {
            sm_classTable = table;
        }
        else
        {
            // A nested registration created the table meanwhile: use that one.
            delete table;
            // The shared table exists by now, so this second call puts the record there and goes
            // no deeper.
            Register();
        }
    }
}

void ztClassInfo::Unregister()
{
    if (!sm_classTable || !m_className)
        return;
    sm_classTable->Remove(m_className, this);
    // The last named record to leave takes the table with it; a later registration would create a
    // new one.
    if (sm_classTable->GetCount() == 0)
    {
        delete sm_classTable;
        sm_classTable = nullptr;
    }
}

static bool ztSameClassName(const wchar_t* a, const wchar_t* b)
{
    return a && b && std::wcslen(a) == std::wcslen(b) && std::wcscmp(a, b) == 0;
}

// The list is searched only while there is no table; once one exists, its answer is final.
ztClassInfo* ztClassInfo::FindClass(const wchar_t* className)
{
    ztCHECK(className, nullptr);
    if (sm_classTable)
        return sm_classTable->Get(className);
    for (ztClassInfo* info = sm_first; info; info = info->m_next)
    {
        if (ztSameClassName(info->m_className, className))
            return info;
    }
    return nullptr;
}

ztClassInfo* ztClassInfo::FindClass(const ztString& className)
{
    return FindClass(className.wc_str());
}

// A class counts as its own kind. Otherwise both base chains are searched recursively up to the
// records without bases.
bool ztClassInfo::IsKindOf(const ztClassInfo* info) const
{
    if (!info)
        return false;
    if (info == this)
        return true;
    if (m_baseInfo1 && m_baseInfo1->IsKindOf(info))
        return true;
    return m_baseInfo2 && m_baseInfo2->IsKindOf(info);
}

// The cursor lives in the table, not in the iterator, so only one walk can run at a time: starting
// a second resets the first.
ztClassInfo::const_iterator ztClassInfo::begin_classinfo()
{
    if (!sm_classTable)
        return end_classinfo();
    sm_classTable->ResetCursor();
    return const_iterator(sm_classTable->AdvanceCursor(), sm_classTable);
}

ztClassInfo::const_iterator ztClassInfo::end_classinfo()
{
    return const_iterator();
}

// The end iterator gives null here rather than being invalid to dereference.
const ztClassInfo* ztClassInfo::const_iterator::operator*() const
{
    return m_node ? static_cast<const ztClassTableNode*>(m_node)->info : nullptr;
}

ztClassInfo::const_iterator& ztClassInfo::const_iterator::operator++()
{
    m_node = m_table ? m_table->AdvanceCursor() : nullptr;
    return *this;
}

// The returned copy keeps the old node, but the table's shared cursor has moved on for both.
const ztClassInfo::const_iterator ztClassInfo::const_iterator::operator++(int)
{
    const_iterator before = *this;
    ++*this;
    return before;
}

// Gives null for a name no record has.
ztObject* ztCreateDynamicObject(const wchar_t* className)
{
    ztClassInfo* info = ztClassInfo::FindClass(className);
    return info ? info->CreateObject() : nullptr;
}

ztObject* ztCreateDynamicObject(const ztString& className)
{
    return ztCreateDynamicObject(className.wc_str());
}

ztObject* ztCheckDynamicCast(ztObject* obj, ztClassInfo* info)
{
    if (!obj || !info)
        return nullptr;
    return obj->IsKindOf(info) ? obj : nullptr;
}

// ---------------------------------------------------------------------------
// Shared data

ztRefCounter::~ztRefCounter() {}

// Deletes the block when the last share goes, so it must come from new, and the caller must not
// touch it afterwards.
void ztRefCounter::DecRef()
{
    if (--m_count == 0)
        delete this;
}

ztObject::~ztObject()
{
    UnRef();
}

bool ztObject::IsKindOf(const ztClassInfo* info) const
{
    const ztClassInfo* mine = GetClassInfo();
    return mine && info && mine->IsKindOf(info);
}

// Takes over the caller's share: the count is not raised here, yet UnRef will lower it later.
void ztObject::SetRefData(ztObjectRefData* data)
{
    if (data == m_refData)
        return;
    UnRef();
    m_refData = data;
}

void ztObject::Ref(const ztObject& other)
{
    // Already sharing the same block, or both without one; this also covers an object passed to
    // itself.
    if (m_refData == other.m_refData)
        return;
    // Take the new share before dropping the old one: other may live inside
    // the block this object is about to release.
    ztObjectRefData* data = other.m_refData;
    if (data)
        data->IncRef();
    UnRef();
    m_refData = data;
}

void ztObject::UnRef()
{
    if (m_refData)
    {
        ztObjectRefData* data = m_refData;
        // Cleared first, so that this object no longer points to the block while DecRef may be
        // deleting it.
        m_refData = nullptr;
        data->DecRef();
    }
}

// Call before changing shared data. Without a block one is created, a block held by this object
// alone is kept, and one with a count of 2 or more is cloned.
void ztObject::AllocExclusive()
{
    if (!m_refData)
    {
        m_refData = CreateRefData();
    }
    else if (m_refData->GetRefCount() > 1)
    {
        // Other objects still hold the block, so it survives our UnRef.
        const ztObjectRefData* shared = m_refData;
        UnRef();
        m_refData = CloneRefData(shared);
    }
}

// The base has no data to create or clone. A class that relies on AllocExclusive must override
// both functions, or it is left without a block.
ztObjectRefData* ztObject::CreateRefData() const
{
    return nullptr;
}

ztObjectRefData* ztObject::CloneRefData(const ztObjectRefData*) const
{
    return nullptr;
}

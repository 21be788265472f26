// The root of zt's class hierarchy: run-time class records, dynamic creation
// by name, checked casts and reference-counted shared data with copy on write.
#ifndef ZT_OBJECT_H
#define ZT_OBJECT_H

#include "zt/defs.h"

class ztObject;
class ztClassInfo;
class ztClassTable;
class ztString;

typedef ztObject* (*ztObjectConstructorFn)();

// One static record per class that declares run-time information. Records
// link themselves into a global list and a by-name table while the module
// that holds them is initialised, and leave both when it is unloaded.
class ZTDLLIMPEXP ztClassInfo
{
public:
    ztClassInfo(const wchar_t* className, const ztClassInfo* baseInfo1,
                const ztClassInfo* baseInfo2, int size, ztObjectConstructorFn ctor);
    ~ztClassInfo();

    ztClassInfo(const ztClassInfo&) = delete;
    ztClassInfo& operator=(const ztClassInfo&) = delete;

    ztObject* CreateObject() const
    {
        return m_objectConstructor ? (*m_objectConstructor)() : nullptr;
    }
    bool IsDynamic() const { return m_objectConstructor != nullptr; }

    const wchar_t* GetClassName() const { return m_className; }
    const wchar_t* GetBaseClassName1() const
    {
        return m_baseInfo1 ? m_baseInfo1->GetClassName() : nullptr;
    }
    const wchar_t* GetBaseClassName2() const
    {
        return m_baseInfo2 ? m_baseInfo2->GetClassName() : nullptr;
    }
    const ztClassInfo* GetBaseClass1() const { return m_baseInfo1; }
    const ztClassInfo* GetBaseClass2() const { return m_baseInfo2; }
    int GetSize() const { return m_objectSize; }
    ztObjectConstructorFn GetConstructor() const { return m_objectConstructor; }

    // The global list of every record, most recently initialised first.
    static const ztClassInfo* GetFirst() { return sm_first; }
    const ztClassInfo* GetNext() const { return m_next; }

    static ztClassInfo* FindClass(const wchar_t* className);
    static ztClassInfo* FindClass(const ztString& className);

    // True if info is this record or one of its bases, searched depth first
    // (first base before second base).
    bool IsKindOf(const ztClassInfo* info) const;

    // Iteration over the class table. The table has a single cursor: every
    // iterator advances that cursor, so only one walk may be active.
    class ZTDLLIMPEXP const_iterator
    {
    public:
        const_iterator() : m_node(nullptr), m_table(nullptr) {}
        const_iterator(const void* node, ztClassTable* table) : m_node(node), m_table(table) {}

        const ztClassInfo* operator*() const;
        const_iterator& operator++();
        const const_iterator operator++(int);

        bool operator==(const const_iterator& other) const { return m_node == other.m_node; }
        bool operator!=(const const_iterator& other) const { return m_node != other.m_node; }

    private:
        const void* m_node;
        ztClassTable* m_table;
    };

    static const_iterator begin_classinfo();
    static const_iterator end_classinfo();

    void Register();
    void Unregister();

    static ztClassInfo* sm_first;
    static ztClassTable* sm_classTable;

private:
    const wchar_t* m_className;
    int m_objectSize;
    ztObjectConstructorFn m_objectConstructor;
    const ztClassInfo* m_baseInfo1;
    const ztClassInfo* m_baseInfo2;
    ztClassInfo* m_next;
};

ZTDLLIMPEXP ztObject* ztCreateDynamicObject(const wchar_t* className);
ZTDLLIMPEXP ztObject* ztCreateDynamicObject(const ztString& className);

// Declaration and implementation of run-time class information. A class
// declares with ztDECLARE_DYNAMIC_CLASS (creatable by name: needs a default
// constructor) or ztDECLARE_ABSTRACT_CLASS, and implements with the
// matching ztIMPLEMENT_* macro in exactly one source file.
#define ztCLASSINFO(name) (&name::ms_classInfo)
#define ztCLASS_NAME_TEXT(quoted) L##quoted

#define ztDECLARE_ABSTRACT_CLASS(name)                                                             \
public:                                                                                            \
    static ztClassInfo ms_classInfo;                                                               \
    virtual ztClassInfo* GetClassInfo() const

#define ztDECLARE_DYNAMIC_CLASS(name)                                                              \
    ztDECLARE_ABSTRACT_CLASS(name);                                                                \
    static ztObject* ztCreateObject()

#define ztDECLARE_CLASS(name) ztDECLARE_DYNAMIC_CLASS(name)

#define ztDECLARE_NO_COPY_CLASS(name)                                                              \
private:                                                                                           \
    name(const name&) = delete;                                                                    \
    name& operator=(const name&) = delete

#define ztDECLARE_DYNAMIC_CLASS_NO_COPY(name)                                                      \
    ztDECLARE_NO_COPY_CLASS(name);                                                                 \
    ztDECLARE_DYNAMIC_CLASS(name)

#define ztDECLARE_ABSTRACT_CLASS_NO_COPY(name)                                                     \
    ztDECLARE_NO_COPY_CLASS(name);                                                                 \
    ztDECLARE_ABSTRACT_CLASS(name)

#define ztIMPLEMENT_CLASS_COMMON(name, base1, base2, ctor)                                         \
    ztClassInfo name::ms_classInfo(ztCLASS_NAME_TEXT(#name), base1, base2, (int)sizeof(name),      \
                                   ctor);                                                          \
    ztClassInfo* name::GetClassInfo() const                                                        \
    {                                                                                              \
        return &name::ms_classInfo;                                                                \
    }

#define ztIMPLEMENT_DYNAMIC_CLASS(name, basename)                                                  \
    ztObject* name::ztCreateObject()                                                               \
    {                                                                                              \
        return new name;                                                                           \
    }                                                                                              \
    ztIMPLEMENT_CLASS_COMMON(name, ztCLASSINFO(basename), nullptr, name::ztCreateObject)

#define ztIMPLEMENT_DYNAMIC_CLASS2(name, basename1, basename2)                                     \
    ztObject* name::ztCreateObject()                                                               \
    {                                                                                              \
        return new name;                                                                           \
    }                                                                                              \
    ztIMPLEMENT_CLASS_COMMON(name, ztCLASSINFO(basename1), ztCLASSINFO(basename2),                 \
                             name::ztCreateObject)

#define ztIMPLEMENT_ABSTRACT_CLASS(name, basename)                                                 \
    ztIMPLEMENT_CLASS_COMMON(name, ztCLASSINFO(basename), nullptr, nullptr)

#define ztIMPLEMENT_ABSTRACT_CLASS2(name, basename1, basename2)                                    \
    ztIMPLEMENT_CLASS_COMMON(name, ztCLASSINFO(basename1), ztCLASSINFO(basename2), nullptr)

#define ztIMPLEMENT_CLASS(name, basename) ztIMPLEMENT_ABSTRACT_CLASS(name, basename)
#define ztIMPLEMENT_CLASS2(name, basename1, basename2)                                             \
    ztIMPLEMENT_ABSTRACT_CLASS2(name, basename1, basename2)

// Shared data. A block starts with one reference; the last DecRef deletes it.
// Counts are plain integers: zt is single-threaded.
class ZTDLLIMPEXP ztRefCounter
{
public:
    ztRefCounter() : m_count(1) {}

    int GetRefCount() const { return m_count; }
    void IncRef() { m_count++; }
    void DecRef();

protected:
    // Blocks are deleted only by their last DecRef.
    virtual ~ztRefCounter();

private:
    int m_count;
};

typedef ztRefCounter ztObjectRefData;

class ZTDLLIMPEXP ztObject
{
public:
    static ztClassInfo ms_classInfo;
    virtual ztClassInfo* GetClassInfo() const;

    ztObject() : m_refData(nullptr) {}
    virtual ~ztObject();

    // Copies share the data block: one pointer copy and one increment.
    ztObject(const ztObject& other) : m_refData(other.m_refData)
    {
        if (m_refData)
            m_refData->IncRef();
    }
    ztObject& operator=(const ztObject& other)
    {
        if (this != &other)
            Ref(other);
        return *this;
    }

    bool IsKindOf(const ztClassInfo* info) const;

    ztObjectRefData* GetRefData() const { return m_refData; }
    // Drops the current share and adopts data without touching its count.
    void SetRefData(ztObjectRefData* data);

    void Ref(const ztObject& other);
    void UnRef();
    void UnShare() { AllocExclusive(); }

    bool IsSameAs(const ztObject& other) const { return m_refData == other.m_refData; }

    // Makes the data exclusively this object's; every modifying member of a
    // class with shared data calls it first.
    void AllocExclusive();

protected:
    virtual ztObjectRefData* CreateRefData() const;
    virtual ztObjectRefData* CloneRefData(const ztObjectRefData* data) const;

    ztObjectRefData* m_refData;
};

// The checked downcast: obj if its class is info or derives from it, else null.
ZTDLLIMPEXP ztObject* ztCheckDynamicCast(ztObject* obj, ztClassInfo* info);

#define ztDynamicCast(obj, className)                                                              \
    static_cast<className*>(ztCheckDynamicCast(                                                    \
        const_cast<ztObject*>(static_cast<const ztObject*>(obj)), ztCLASSINFO(className)))

#define ztIsKindOf(obj, className) (obj)->IsKindOf(ztCLASSINFO(className))

#endif // ZT_OBJECT_H

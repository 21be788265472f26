// Weak references: pointers to a trackable object that read null once the
// object has been destroyed.
#ifndef ZT_WEAKREF_H
#define ZT_WEAKREF_H

#include "zt/tracker.h"

// The tracking core: a tracker node holding the typed pointer and the
// object's ztTrackable part, found by a static conversion.
template <class T> class ztWeakRefStatic : public ztTrackerNode
{
public:
    ztWeakRefStatic() : m_pobj(nullptr), m_ptbase(nullptr) {}
    ~ztWeakRefStatic() override { Release(); }

    ztWeakRefStatic(const ztWeakRefStatic&) = delete;
    ztWeakRefStatic& operator=(const ztWeakRefStatic&) = delete;

    void Release()
    {
        if (m_pobj)
        {
            m_ptbase->RemoveNode(this);
            m_pobj = nullptr;
            m_ptbase = nullptr;
        }
    }

    // The list is being emptied by the dying object: just forget it.
    void OnObjectDestroy() override
    {
        m_pobj = nullptr;
        m_ptbase = nullptr;
    }

protected:
    void Assign(T* obj)
    {
        if (obj == m_pobj)
            return;
        Release();
        if (obj)
        {
            m_ptbase = static_cast<ztTrackable*>(obj);
            m_ptbase->AddNode(this);
            m_pobj = obj;
        }
    }

    T* m_pobj;
    ztTrackable* m_ptbase;
};

template <class T> class ztWeakRefImpl : public ztWeakRefStatic<T>
{
};

template <class T> class ztWeakRef : public ztWeakRefImpl<T>
{
public:
    typedef T element_type;

    ztWeakRef() {}
    ztWeakRef(T* obj) { this->Assign(obj); }
    ztWeakRef(const ztWeakRef& other) : ztWeakRefImpl<T>() { this->Assign(other.get()); }

    ztWeakRef& operator=(T* obj)
    {
        this->Assign(obj);
        return *this;
    }
    ztWeakRef& operator=(const ztWeakRef& other)
    {
        if (this != &other)
            this->Assign(other.get());
        return *this;
    }

    T* get() const { return this->m_pobj; }
    operator T*() const { return this->m_pobj; }
    T* operator->() const
    {
        ztASSERT_MSG(this->m_pobj, "dereferencing a weak reference to a destroyed object");
        return this->m_pobj;
    }
    T& operator*() const
    {
        ztASSERT_MSG(this->m_pobj, "dereferencing a weak reference to a destroyed object");
        return *this->m_pobj;
    }

    bool operator==(const ztWeakRef& other) const { return this->m_pobj == other.m_pobj; }
    bool operator!=(const ztWeakRef& other) const { return this->m_pobj != other.m_pobj; }
    bool operator==(const T* obj) const { return this->m_pobj == obj; }
    bool operator!=(const T* obj) const { return this->m_pobj != obj; }
};

#endif // ZT_WEAKREF_H

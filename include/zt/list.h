// Doubly linked lists whose nodes may carry an integer or a string key.
// A list either owns its data (destroy set: deleting a node deletes its
// data through the node's DeleteData) or only points at it.
#ifndef ZT_LIST_H
#define ZT_LIST_H

#include "zt/defs.h"
#include "zt/object.h"

#include <cstddef>

class ztListBase;

enum ztKeyType
{
    ztKEY_NONE = 0,
    ztKEY_INTEGER = 1,
    ztKEY_STRING = 2
};

// A key as passed to Append and Find: none, an integer or a string. The
// string is only borrowed for the duration of the call.
class ZTDLLIMPEXP ztListKey
{
public:
    ztListKey() = default;
    ztListKey(long number) : m_keyType(ztKEY_INTEGER), m_number(number) {}
    ztListKey(const wchar_t* text);
    ztListKey(const wchar_t* text, size_t length)
        : m_keyType(ztKEY_STRING), m_text(text), m_length(length)
    {
    }
    template <typename S, typename = decltype(static_cast<const S*>(nullptr)->wc_str())>
    ztListKey(const S& text) : ztListKey(text.wc_str(), text.length())
    {
    }

    ztKeyType GetKeyType() const { return m_keyType; }
    long GetNumber() const { return m_number; }
    const wchar_t* GetString() const { return m_text; }
    size_t GetStringLength() const { return m_length; }

private:
    ztKeyType m_keyType = ztKEY_NONE;
    long m_number = 0;
    const wchar_t* m_text = nullptr;
    size_t m_length = 0;
};

extern ZTDLLIMPEXP const ztListKey ztDefaultListKey;

class ZTDLLIMPEXP ztNodeBase
{
public:
    ztNodeBase(ztListBase* list = nullptr, ztNodeBase* previous = nullptr,
               ztNodeBase* next = nullptr, void* data = nullptr,
               const ztListKey& key = ztDefaultListKey);
    // A node still in its list is detached first; a string key is freed.
    virtual ~ztNodeBase();
    ztNodeBase(const ztNodeBase&) = delete;
    ztNodeBase& operator=(const ztNodeBase&) = delete;

    ztKeyType GetKeyType() const { return m_keyType; }
    long GetKeyInteger() const { return m_keyType == ztKEY_INTEGER ? m_key.number : 0; }
    // The key text (NUL-terminated), or null when the key is not a string.
    const wchar_t* GetKeyString() const
    {
        return m_keyType == ztKEY_STRING ? m_key.text.chars : nullptr;
    }
    size_t GetKeyStringLength() const { return m_keyType == ztKEY_STRING ? m_key.text.length : 0; }
    bool KeyEquals(const ztListKey& key) const;

    void* GetData() const { return m_data; }
    void SetData(void* data) { m_data = data; }
    ztNodeBase* GetNext() const { return m_next; }
    ztNodeBase* GetPrevious() const { return m_previous; }
    ztListBase* GetList() const { return m_list; }

    // The number of nodes before this one, or -1 for a detached node.
    int IndexOf() const;

protected:
    // Deletes the data when the list owns it; the base owns nothing.
    virtual void DeleteData() {}

private:
    friend class ztListBase;

    union Key
    {
        long number;
        struct
        {
            wchar_t* chars; // owned copy
            size_t length;
        } text;
    } m_key;
    void* m_data;
    ztNodeBase* m_next;
    ztNodeBase* m_previous;
    ztListBase* m_list;
    // Kept in the node as well so that a detached node can still free its
    // string key.
    ztKeyType m_keyType;
};

typedef int (*ztSortCompareFunction)(const void* first, const void* second);
typedef void (*ztListIterateFunction)(void* data);
typedef int (*ztListTestFunction)(void* data);

class ZTDLLIMPEXP ztListBase : public ztObject
{
    ztDECLARE_ABSTRACT_CLASS(ztListBase);

public:
    explicit ztListBase(ztKeyType keyType = ztKEY_NONE);
    virtual ~ztListBase();
    ztListBase(const ztListBase&) = delete;
    ztListBase& operator=(const ztListBase&) = delete;

    size_t GetCount() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }
    ztKeyType GetKeyType() const { return m_keyType; }
    // Whether deleting a node also deletes its data.
    void DeleteContents(bool destroy) { m_destroy = destroy; }
    bool GetDeleteContents() const { return m_destroy; }

    ztNodeBase* GetFirst() const { return m_first; }
    ztNodeBase* GetLast() const { return m_last; }

    // Keyless lists only: null on a keyed list.
    ztNodeBase* Append(void* data);
    // Accepted when the list has this key type, or none yet and is empty.
    ztNodeBase* Append(long key, void* data);
    ztNodeBase* Append(const ztListKey& key, void* data);
    // Keyless lists only: before `position`, or at the head when it is null.
    ztNodeBase* Insert(ztNodeBase* position, void* data);
    ztNodeBase* Insert(void* data) { return Insert(nullptr, data); }

    ztNodeBase* Item(size_t index) const;
    ztNodeBase* Find(const ztListKey& key) const;
    ztNodeBase* Find(const void* data) const;
    int IndexOf(const void* data) const;

    // Unlinks a node of this list without deleting it; the caller owns it.
    ztNodeBase* DetachNode(ztNodeBase* node);
    bool DeleteNode(ztNodeBase* node);
    bool DeleteObject(const void* data);
    // Deletes from `first` up to, not including, `last` (null: the end).
    void DeleteNodes(ztNodeBase* first, ztNodeBase* last);
    void Clear();

    // Sorts the data pointers; compare receives pointers to two of them.
    // Keys stay with their nodes.
    void Sort(ztSortCompareFunction compare);
    void Reverse();
    void ForEach(ztListIterateFunction function) const;
    void* FirstThat(ztListTestFunction function) const;
    void* LastThat(ztListTestFunction function) const;

protected:
    virtual ztNodeBase* CreateNode(ztNodeBase* previous, ztNodeBase* next, void* data,
                                   const ztListKey& key = ztDefaultListKey) = 0;
    // Appends the entries of other, sharing its data pointers (a copy never
    // deletes data it only shares).
    void DoCopy(const ztListBase& other);

private:
    friend class ztNodeBase;
    ztNodeBase* AppendCommon(ztNodeBase* node);
    void Unlink(ztNodeBase* node);

    size_t m_count = 0;
    bool m_destroy = false;
    ztNodeBase* m_first = nullptr;
    ztNodeBase* m_last = nullptr;
    ztKeyType m_keyType;
};

// Typed lists: `ztDECLARE_LIST(ztWindow, ztWindowList)` declares a list of
// ztWindow pointers whose nodes delete their data as ztWindow when the list
// owns it.
template <typename T> class ztTypedListNode : public ztNodeBase
{
public:
    using ztNodeBase::ztNodeBase;
    T* GetData() const { return static_cast<T*>(ztNodeBase::GetData()); }
    void SetData(T* data) { ztNodeBase::SetData(data); }
    ztTypedListNode* GetNext() const
    {
        return static_cast<ztTypedListNode*>(ztNodeBase::GetNext());
    }
    ztTypedListNode* GetPrevious() const
    {
        return static_cast<ztTypedListNode*>(ztNodeBase::GetPrevious());
    }

protected:
    void DeleteData() override { delete GetData(); }
};

template <typename T, typename NodeT = ztTypedListNode<T>> class ztTypedList : public ztListBase
{
public:
    typedef NodeT Node;
    typedef int (*CompareFunction)(T** first, T** second);

    explicit ztTypedList(ztKeyType keyType = ztKEY_NONE) : ztListBase(keyType) {}
    ztTypedList(const ztTypedList& other) : ztListBase(other.GetKeyType()) { DoCopy(other); }
    ztTypedList& operator=(const ztTypedList& other)
    {
        if (this != &other)
        {
            Clear();
            DoCopy(other);
        }
        return *this;
    }

    Node* GetFirst() const { return static_cast<Node*>(ztListBase::GetFirst()); }
    Node* GetLast() const { return static_cast<Node*>(ztListBase::GetLast()); }
    Node* Item(size_t index) const { return static_cast<Node*>(ztListBase::Item(index)); }
    T* operator[](size_t index) const
    {
        Node* node = Item(index);
        return node ? node->GetData() : nullptr;
    }
    Node* Append(T* data) { return static_cast<Node*>(ztListBase::Append(data)); }
    Node* Append(long key, T* data) { return static_cast<Node*>(ztListBase::Append(key, data)); }
    Node* Append(const ztListKey& key, T* data)
    {
        return static_cast<Node*>(ztListBase::Append(key, data));
    }
    Node* Insert(T* data) { return static_cast<Node*>(ztListBase::Insert(data)); }
    Node* Insert(Node* position, T* data)
    {
        return static_cast<Node*>(ztListBase::Insert(position, data));
    }
    Node* Find(const ztListKey& key) const { return static_cast<Node*>(ztListBase::Find(key)); }
    Node* Find(const T* data) const { return static_cast<Node*>(ztListBase::Find(data)); }
    Node* DetachNode(Node* node) { return static_cast<Node*>(ztListBase::DetachNode(node)); }
    void Sort(CompareFunction compare)
    {
        ztListBase::Sort(reinterpret_cast<ztSortCompareFunction>(compare));
    }

protected:
    ztNodeBase* CreateNode(ztNodeBase* previous, ztNodeBase* next, void* data,
                           const ztListKey& key = ztDefaultListKey) override
    {
        return new Node(this, previous, next, data, key);
    }
};

// Nodes of object lists delete their data as a ztObject, through its
// virtual destructor.
class ZTDLLIMPEXP ztObjectListNode : public ztTypedListNode<ztObject>
{
public:
    using ztTypedListNode<ztObject>::ztTypedListNode;

protected:
    void DeleteData() override;
};

class ZTDLLIMPEXP ztObjectList : public ztTypedList<ztObject, ztObjectListNode>
{
public:
    using ztTypedList<ztObject, ztObjectListNode>::ztTypedList;
};

class ZTDLLIMPEXP ztList : public ztObjectList
{
    ztDECLARE_DYNAMIC_CLASS(ztList);

public:
    using ztObjectList::ztObjectList;
};

// Nodes of string lists hold a heap copy of a wide C string.
class ZTDLLIMPEXP ztStringListNode : public ztTypedListNode<wchar_t>
{
public:
    using ztTypedListNode<wchar_t>::ztTypedListNode;

protected:
    void DeleteData() override;
};

// A keyless list of owned wide C strings.
class ZTDLLIMPEXP ztStringList : public ztTypedList<wchar_t, ztStringListNode>
{
    ztDECLARE_DYNAMIC_CLASS(ztStringList);

public:
    ztStringList();
    ztStringList(const ztStringList& other);
    ztStringList& operator=(const ztStringList& other);

    // Append or prepend a new copy of text (null is stored as "").
    ztStringListNode* Add(const wchar_t* text);
    ztStringListNode* Prepend(const wchar_t* text);
    // Deletes the first node whose text equals `text`.
    bool Delete(const wchar_t* text);
    // true if a node holds this very pointer or an equal text.
    bool Member(const wchar_t* text) const;
    // Orders the texts by wcscmp.
    void Sort();
    // A new array (delete[] it) of the texts, or of new copies of them
    // (each to be delete[]d too) when `copies` is set; null when empty.
    wchar_t** ListToArray(bool copies = false) const;

private:
    void CopyTextsFrom(const ztStringList& other);
};

#define ztDECLARE_LIST(T, name)                                                                    \
    typedef ztTypedListNode<T> name##Node;                                                         \
    class name : public ztTypedList<T>                                                             \
    {                                                                                              \
    public:                                                                                        \
        using ztTypedList<T>::ztTypedList;                                                         \
    }

#endif // ZT_LIST_H

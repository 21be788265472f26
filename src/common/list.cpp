#include "zt/list.h"

#include <cstdlib>
#include <cwchar>
#include <new>

const ztListKey ztDefaultListKey;

ztIMPLEMENT_ABSTRACT_CLASS(ztListBase, ztObject)
ztIMPLEMENT_DYNAMIC_CLASS(ztList, ztListBase)
ztIMPLEMENT_DYNAMIC_CLASS(ztStringList, ztListBase)

ztListKey::ztListKey(const wchar_t* text)
    : m_keyType(ztKEY_STRING), m_text(text ? text : L""), m_length(text ? std::wcslen(text) : 0)
{
}

// ----------------------------------------------------------------------------
// ztNodeBase

ztNodeBase::ztNodeBase(ztListBase* list, ztNodeBase* previous, ztNodeBase* next, void* data,
                       const ztListKey& key)
    : m_data(data), m_next(next), m_previous(previous), m_list(list), m_keyType(key.GetKeyType())
{
    // m_keyType tells which part of m_key is in use; KeyEquals and the destructor depend on it.
    switch (m_keyType)
    {
    case ztKEY_NONE:
        m_key.number = 0;
        break;
    case ztKEY_INTEGER:
        m_key.number = key.GetNumber();
        break;
    case ztKEY_STRING:
    {
        const size_t length = key.GetStringLength();
        // The node owns this copy, so the caller's text need not outlive the call. A key of length
        // 3 takes 4 wide characters, the last for the terminator.
        m_key.text.chars = new wchar_t[length + 1];
        std::wmemcpy(m_key.text.chars, key.GetString(), length);
        m_key.text.chars[length] = L'\0';
        m_key.text.length = length;
        break;
    }
    }
    // Only the neighbours change here. The list's m_first, m_last and m_count are left to
    // AppendCommon and Insert.
    if (previous)
        previous->m_next = this;
    if (next)
        next->m_previous = this;
}

ztNodeBase::~ztNodeBase()
{
    // A node deleted directly takes itself out of its list. DeleteNode detaches before deleting,
    // so m_list is null by then and nothing is unlinked twice.
    if (m_list)
        m_list->DetachNode(this);
    if (m_keyType == ztKEY_STRING)
        delete[] m_key.text.chars;
}

// Keys of different types never match, while two keys of type ztKEY_NONE always do.
bool ztNodeBase::KeyEquals(const ztListKey& key) const
{
    if (key.GetKeyType() != m_keyType)
        return false;
    switch (m_keyType)
    {
    case ztKEY_NONE:
        return true;
    case ztKEY_INTEGER:
        return m_key.number == key.GetNumber();
    case ztKEY_STRING:
        // With the lengths known to be equal, wmemcmp stays inside both texts, and a key with an
        // embedded null is still compared in full.
        return m_key.text.length == key.GetStringLength() &&
               std::wmemcmp(m_key.text.chars, key.GetString(), m_key.text.length) == 0;
    }
    return false;
}

int ztNodeBase::IndexOf() const
{
    ztCHECK(m_list, -1);
    int index = 0;
    for (const ztNodeBase* node = m_previous; node; node = node->m_previous)
        index++;
    return index;
}

// ----------------------------------------------------------------------------
// ztListBase

ztListBase::ztListBase(ztKeyType keyType) : m_keyType(keyType) {}

ztListBase::~ztListBase()
{
    Clear();
}

// Finishes an append for a node already linked after the old last node. CreateNode must get m_last
// before this changes it.
ztNodeBase* ztListBase::AppendCommon(ztNodeBase* node)
{
    if (!m_first)
        m_first = node;
    m_last = node;
    m_count++;
    return node;
}

ztNodeBase* ztListBase::Append(void* data)
{
    // A list that has become keyed refuses nodes without a key, so the two kinds do not mix.
    ztCHECK(m_keyType == ztKEY_NONE, nullptr);
    return AppendCommon(CreateNode(m_last, nullptr, data));
}

ztNodeBase* ztListBase::Append(long key, void* data)
{
    return Append(ztListKey(key), data);
}

ztNodeBase* ztListBase::Append(const ztListKey& key, void* data)
{
    ztCHECK(key.GetKeyType() != ztKEY_NONE, nullptr);
    // The first keyed append to an empty, unkeyed list fixes its key type, and later ones must
    // match it. Clear does not reset m_keyType, so an emptied list keeps its type.
    ztCHECK(m_keyType == key.GetKeyType() || (m_keyType == ztKEY_NONE && m_count == 0), nullptr);
    m_keyType = key.GetKeyType();
    return AppendCommon(CreateNode(m_last, nullptr, data, key));
}

// Puts the node before position, or at the front when position is null. Inserting B at C in the
// list A, C gives A, B, C.
ztNodeBase* ztListBase::Insert(ztNodeBase* position, void* data)
{
    ztCHECK(m_keyType == ztKEY_NONE, nullptr);
    ztCHECK(!position || position->m_list == this, nullptr);

    ztNodeBase* previous = position ? position->m_previous : nullptr;
    ztNodeBase* next = position ? position : m_first;
    ztNodeBase* node = CreateNode(previous, next, data);
    // Must be tested before m_first changes: only in a list that was empty does the new node also
    // become the last.
    if (!m_first)
        m_last = node;
    if (!previous)
        m_first = node;
    m_count++;
    return node;
}

ztNodeBase* ztListBase::Item(size_t index) const
{
    // The test sees the index before it is decremented: for index 2 it sees 2, 1 and 0, so the
    // third node is returned. An index past the end runs out of nodes.
    for (ztNodeBase* node = m_first; node; node = node->m_next)
        if (index-- == 0)
            return node;
    return nullptr;
}

ztNodeBase* ztListBase::Find(const ztListKey& key) const
{
    ztCHECK(key.GetKeyType() == m_keyType, nullptr);
    for (ztNodeBase* node = m_first; node; node = node->m_next)
        if (node->KeyEquals(key))
            return node;
    return nullptr;
}

// Compares the pointers, not what they point to, and returns the first match.
ztNodeBase* ztListBase::Find(const void* data) const
{
    for (ztNodeBase* node = m_first; node; node = node->m_next)
        if (node->m_data == data)
            return node;
    return nullptr;
}

int ztListBase::IndexOf(const void* data) const
{
    ztNodeBase* node = Find(data);
    return node ? node->IndexOf() : -1;
}

// The node must belong to this list, which DetachNode checks. A missing neighbour means the node
// was at that end, so m_first or m_last moves instead.
void ztListBase::Unlink(ztNodeBase* node)
{
    if (node->m_previous)
        node->m_previous->m_next = node->m_next;
    else
        m_first = node->m_next;
    if (node->m_next)
        node->m_next->m_previous = node->m_previous;
    else
        m_last = node->m_previous;
    node->m_next = node->m_previous = nullptr;
    node->m_list = nullptr;
    m_count--;
}

// Neither the node nor its data is deleted; the caller gets the node back unlinked.
ztNodeBase* ztListBase::DetachNode(ztNodeBase* node)
{
    ztCHECK(node && node->m_list == this, nullptr);
    Unlink(node);
    return node;
}

bool ztListBase::DeleteNode(ztNodeBase* node)
{
    ztCHECK(DetachNode(node), false);
    if (m_destroy)
        node->DeleteData();
    delete node;
    return true;
}

bool ztListBase::DeleteObject(const void* data)
{
    ztNodeBase* node = Find(data);
    return node && DeleteNode(node);
}

// Deletes from first up to, but not including, last; a null last means through the end. In A, B,
// C, D the range from B to D leaves A and D.
void ztListBase::DeleteNodes(ztNodeBase* first, ztNodeBase* last)
{
    ztCHECK_RET(first && first->m_list == this);
    for (ztNodeBase* node = first; node && node != last;)
    {
        // Must be read first, because detaching clears the node's links and the node is then
        // deleted.
        ztNodeBase* next = node->m_next;
        DeleteNode(node);
        node = next;
    }
}

void ztListBase::Clear()
{
    for (ztNodeBase* node = m_first; node;)
    {
        ztNodeBase* next = node->m_next;
        DeleteNode(node);
        node = next;
    }
    m_first = m_last = nullptr;
    m_count = 0;
}

// Sorts the data pointers in a temporary array and writes them back. The nodes stay in place, so a
// node pointer held by a caller may show other data afterwards.
void ztListBase::Sort(ztSortCompareFunction compare)
{
    ztCHECK_RET(compare && m_count > 1);
    // Keeps the byte count passed to malloc from overflowing.
    ztCHECK_RET(m_count <= size_t(-1) / sizeof(void*));
    void** items = static_cast<void**>(std::malloc(m_count * sizeof(void*)));
    ztCHECK_RET(items);
    size_t i = 0;
    for (ztNodeBase* node = m_first; node; node = node->m_next)
        items[i++] = node->m_data;
    std::qsort(items, m_count, sizeof(void*), compare);
    i = 0;
    for (ztNodeBase* node = m_first; node; node = node->m_next)
        node->m_data = items[i++];
    std::free(items);
}

void ztListBase::Reverse()
{
    for (ztNodeBase* node = m_first; node;)
    {
        // Saved because m_next is overwritten just below; the walk still follows the old
        // direction.
        ztNodeBase* next = node->m_next;
        node->m_next = node->m_previous;
        node->m_previous = next;
        node = next;
    }
    ztNodeBase* first = m_first;
    m_first = m_last;
    m_last = first;
}

// The callback must not delete the node being visited, since its m_next is read after the call.
void ztListBase::ForEach(ztListIterateFunction function) const
{
    for (ztNodeBase* node = m_first; node; node = node->m_next)
        function(node->m_data);
}

void* ztListBase::FirstThat(ztListTestFunction function) const
{
    for (ztNodeBase* node = m_first; node; node = node->m_next)
        if (function(node->m_data))
            return node->m_data;
    return nullptr;
}

void* ztListBase::LastThat(ztListTestFunction function) const
{
    for (ztNodeBase* node = m_last; node; node = node->m_previous)
        if (function(node->m_data))
            return node->m_data;
    return nullptr;
}

// Creates new nodes with their own keys but shares the data pointers. Nodes already in this list
// are not removed first.
void ztListBase::DoCopy(const ztListBase& other)
{
    m_keyType = other.m_keyType;
    m_destroy = false; // the data stay the original's
    for (ztNodeBase* node = other.m_first; node; node = node->m_next)
    {
        ztListKey key;
        if (node->m_keyType == ztKEY_INTEGER)
            key = ztListKey(node->m_key.number);
        else if (node->m_keyType == ztKEY_STRING)
            key = ztListKey(node->m_key.text.chars, node->m_key.text.length);
        AppendCommon(CreateNode(m_last, nullptr, node->m_data, key));
    }
}

// ----------------------------------------------------------------------------
// Object and string lists

void ztObjectListNode::DeleteData()
{
    delete GetData();
}

namespace
{
// The caller must free the result with delete[]. Null becomes an empty string, so texts stored
// through Add are never null.
wchar_t* CopyText(const wchar_t* text)
{
    if (!text)
        text = L"";
    const size_t length = std::wcslen(text);
    wchar_t* copy = new wchar_t[length + 1];
    std::wmemcpy(copy, text, length + 1);
    return copy;
}

ztStringListNode* NextOf(const ztStringListNode* node)
{
    return static_cast<ztStringListNode*>(node->GetNext());
}

// qsort passes pointers to array elements, which are themselves text pointers, hence the extra
// dereference.
int CompareTexts(const void* first, const void* second)
{
    return std::wcscmp(*static_cast<wchar_t* const*>(first), *static_cast<wchar_t* const*>(second));
}
} // namespace

void ztStringListNode::DeleteData()
{
    delete[] GetData();
}

ztStringList::ztStringList()
{
    // Add stores its own copies, so they have to be freed with their nodes.
    DeleteContents(true);
}

// Copies the texts instead of sharing them as DoCopy does: two owning lists with the same pointers
// would free them twice.
ztStringList::ztStringList(const ztStringList& other) : ztTypedList(ztKEY_NONE)
{
    DeleteContents(true);
    CopyTextsFrom(other);
}

ztStringList& ztStringList::operator=(const ztStringList& other)
{
    // Without this test, self-assignment would clear the texts before copying them.
    if (this != &other)
    {
        Clear();
        CopyTextsFrom(other);
    }
    return *this;
}

void ztStringList::CopyTextsFrom(const ztStringList& other)
{
    for (ztStringListNode* node = other.GetFirst(); node; node = NextOf(node))
        Add(node->GetData());
}

ztStringListNode* ztStringList::Add(const wchar_t* text)
{
    return Append(CopyText(text));
}

ztStringListNode* ztStringList::Prepend(const wchar_t* text)
{
    return Insert(CopyText(text));
}

// Removes only the first equal text; later duplicates stay.
bool ztStringList::Delete(const wchar_t* text)
{
    ztCHECK(text, false);
    for (ztStringListNode* node = GetFirst(); node; node = NextOf(node))
        if (std::wcscmp(node->GetData(), text) == 0)
            return DeleteNode(node);
    return false;
}

bool ztStringList::Member(const wchar_t* text) const
{
    ztCHECK(text, false);
    for (ztStringListNode* node = GetFirst(); node; node = NextOf(node))
        if (node->GetData() == text || std::wcscmp(node->GetData(), text) == 0)
            return true;
    return false;
}

void ztStringList::Sort()
{
    ztListBase::Sort(CompareTexts);
}

// The caller frees the array with delete[], and each text too if copies is true. Otherwise the
// texts still belong to the list and last only as long as their nodes. An empty list gives null.
wchar_t** ztStringList::ListToArray(bool copies) const
{
    ztCHECK(!IsEmpty(), nullptr);
    wchar_t** texts = new wchar_t*[GetCount()];
    size_t i = 0;
    for (ztStringListNode* node = GetFirst(); node; node = NextOf(node))
        texts[i++] = copies ? CopyText(node->GetData()) : node->GetData();
    return texts;
}

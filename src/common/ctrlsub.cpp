#include "zt/ctrlsub.h"

ztIMPLEMENT_ABSTRACT_CLASS(ztControlWithItems, ztControl)

ztControlWithItems::ztControlWithItems() : m_clientDataItemsType(ztClientData_None) {}

ztControlWithItems::~ztControlWithItems()
{
    // Works from m_itemsData alone, without asking the derived control, which is already destroyed
    // by now.
    FreeAllClientObjects();
}

ztArrayString ztControlWithItems::GetStrings() const
{
    ztArrayString strings;
    const unsigned int count = GetCount();
    for (unsigned int n = 0; n < count; ++n)
        strings.Add(GetString(n));
    return strings;
}

int ztControlWithItems::FindString(const ztString& s, bool caseSensitive) const
{
    const unsigned int count = GetCount();
    for (unsigned int n = 0; n < count; ++n)
    {
        if (GetString(n).IsSameAs(s, caseSensitive))
            return static_cast<int>(n);
    }
    return ztNOT_FOUND;
}

bool ztControlWithItems::AcceptClientDataType(ztClientDataType type)
{
    // Items without data fit either kind and leave it open. Deleting the last item does not reset
    // the kind.
    if (type == ztClientData_None)
        return true;
    if (m_clientDataItemsType == ztClientData_None)
    {
        m_clientDataItemsType = type;
        return true;
    }
    return m_clientDataItemsType == type;
}

int ztControlWithItems::DoAppend(const ztString& item, ztClientDataType type, void* data)
{
    return DoInsert(item, GetCount(), type, data);
}

int ztControlWithItems::DoInsert(const ztString& item, unsigned int pos, ztClientDataType type,
                                 void* data)
{
    // Only appending is allowed in a sorted control: the control decides
    // where the item goes.
    ztCHECK(pos <= GetCount(), ztNOT_FOUND);
    ztCHECK(pos == GetCount() || !IsSorted(), ztNOT_FOUND);
    // Objects and untyped pointers never mix: the kind says how to free them.
    ztCHECK(AcceptClientDataType(type), ztNOT_FOUND);

    // A sorted control may choose another place than pos: an item appended at 3 may land at 1, and
    // its data must then go into slot 1.
    const int n = DoInsertOneItem(item, pos);
    if (n < 0)
        return ztNOT_FOUND;
    m_itemsData.insert(m_itemsData.begin() + n, data);
    return n;
}

int ztControlWithItems::Append(const ztArrayString& items)
{
    // An empty array yields ztNOT_FOUND; otherwise the result is that of the last item.
    int n = ztNOT_FOUND;
    for (size_t i = 0; i < items.GetCount(); ++i)
        n = Append(items[i]);
    return n;
}

void ztControlWithItems::Set(const ztArrayString& items)
{
    Clear();
    Append(items);
}

void ztControlWithItems::FreeClientObject(unsigned int n)
{
    if (m_clientDataItemsType == ztClientData_Object && n < m_itemsData.size())
    {
        delete static_cast<ztClientData*>(m_itemsData[n]);
        // Null in the slot keeps a later call from deleting the object again.
        m_itemsData[n] = nullptr;
    }
}

void ztControlWithItems::FreeAllClientObjects()
{
    for (unsigned int n = 0; n < m_itemsData.size(); ++n)
        FreeClientObject(n);
}

void ztControlWithItems::Delete(unsigned int n)
{
    ztCHECK_RET(n < GetCount());
    // The object is freed before its slot goes, since the slot holds the pointer needed for it.
    FreeClientObject(n);
    if (n < m_itemsData.size())
        m_itemsData.erase(m_itemsData.begin() + n);
    DoDeleteOneItem(n);
}

void ztControlWithItems::Clear()
{
    // Freeing comes first: it needs the pointers and the kind, and with the kind already reset the
    // objects would leak.
    FreeAllClientObjects();
    m_itemsData.clear();
    m_clientDataItemsType = ztClientData_None;
    DoClear();
}

void ztControlWithItems::SetClientData(unsigned int n, void* data)
{
    ztCHECK_RET(n < m_itemsData.size());
    ztCHECK_RET(AcceptClientDataType(ztClientData_Void));
    m_itemsData[n] = data;
}

void* ztControlWithItems::GetClientData(unsigned int n) const
{
    ztCHECK(n < m_itemsData.size(), nullptr);
    ztCHECK(m_clientDataItemsType == ztClientData_Void, nullptr);
    return m_itemsData[n];
}

void ztControlWithItems::SetClientObject(unsigned int n, ztClientData* data)
{
    ztCHECK_RET(n < m_itemsData.size());
    ztCHECK_RET(AcceptClientDataType(ztClientData_Object));
    // Setting the same object again must not free it, or the slot would hold a dangling pointer.
    if (m_itemsData[n] == data)
        return;
    FreeClientObject(n);
    m_itemsData[n] = data;
}

ztClientData* ztControlWithItems::GetClientObject(unsigned int n) const
{
    ztCHECK(n < m_itemsData.size(), nullptr);
    ztCHECK(m_clientDataItemsType == ztClientData_Object, nullptr);
    return static_cast<ztClientData*>(m_itemsData[n]);
}

bool ztControlWithItems::SetStringSelection(const ztString& s)
{
    const int n = FindString(s);
    if (n == ztNOT_FOUND)
        return false;
    SetSelection(n);
    return true;
}

ztString ztControlWithItems::GetStringSelection() const
{
    const int n = GetSelection();
    return n >= 0 && static_cast<unsigned int>(n) < GetCount() ? GetString(n) : ztString();
}

void ztControlWithItems::InitCommandEventWithItems(ztCommandEvent& event, int n)
{
    event.SetInt(n);
    event.SetEventObject(this);
    // Without a valid item the event carries just the index and the sender.
    if (n < 0 || static_cast<unsigned int>(n) >= GetCount())
        return;
    event.SetString(GetString(n));
    if (m_clientDataItemsType == ztClientData_Object)
        event.SetClientObject(static_cast<ztClientData*>(m_itemsData[n]));
    else if (m_clientDataItemsType == ztClientData_Void)
        event.SetClientData(m_itemsData[n]);
}

// Controls holding a list of strings (choices, combo boxes, list boxes):
// the items, their client data and the selection.
#ifndef ZT_CTRLSUB_H
#define ZT_CTRLSUB_H

#include "zt/array.h"
#include "zt/arraystring.h"
#include "zt/clntdata.h"
#include "zt/control.h"

#include <vector>

class ZTDLLIMPEXP ztControlWithItems : public ztControl
{
    ztDECLARE_ABSTRACT_CLASS_NO_COPY(ztControlWithItems);

public:
    ztControlWithItems();
    ~ztControlWithItems() override;

    // --- the items ---------------------------------------------------------
    virtual unsigned int GetCount() const = 0;
    bool IsEmpty() const { return GetCount() == 0; }
    virtual ztString GetString(unsigned int n) const = 0;
    ztArrayString GetStrings() const;
    virtual void SetString(unsigned int n, const ztString& s) = 0;
    // The index of the first item equal to s, or ztNOT_FOUND.
    virtual int FindString(const ztString& s, bool caseSensitive = false) const;

    // Each returns the index the (last) item got, or ztNOT_FOUND.
    int Append(const ztString& item) { return DoAppend(item, ztClientData_None, nullptr); }
    int Append(const ztString& item, void* clientData)
    {
        return DoAppend(item, ztClientData_Void, clientData);
    }
    int Append(const ztString& item, ztClientData* clientData)
    {
        return DoAppend(item, ztClientData_Object, clientData);
    }
    int Append(const ztArrayString& items);
    // Not allowed in a sorted control, where the order is the control's.
    int Insert(const ztString& item, unsigned int pos)
    {
        return DoInsert(item, pos, ztClientData_None, nullptr);
    }
    int Insert(const ztString& item, unsigned int pos, void* clientData)
    {
        return DoInsert(item, pos, ztClientData_Void, clientData);
    }
    int Insert(const ztString& item, unsigned int pos, ztClientData* clientData)
    {
        return DoInsert(item, pos, ztClientData_Object, clientData);
    }
    // Replaces every item.
    void Set(const ztArrayString& items);
    void Delete(unsigned int n);
    void Clear();

    // --- client data -------------------------------------------------------
    // A control holds client data of one kind: the first item given data
    // fixes it. Client objects are owned and deleted with their item.
    void SetClientData(unsigned int n, void* data);
    void* GetClientData(unsigned int n) const;
    void SetClientObject(unsigned int n, ztClientData* data);
    ztClientData* GetClientObject(unsigned int n) const;
    ztClientDataType GetClientDataType() const { return m_clientDataItemsType; }
    bool HasClientData() const { return m_clientDataItemsType != ztClientData_None; }
    bool HasClientObjectData() const { return m_clientDataItemsType == ztClientData_Object; }
    bool HasClientUntypedData() const { return m_clientDataItemsType == ztClientData_Void; }

    // --- the selection -----------------------------------------------------
    virtual void SetSelection(int n) = 0;
    virtual int GetSelection() const = 0;
    virtual bool SetStringSelection(const ztString& s);
    virtual ztString GetStringSelection() const;
    void Select(int n) { SetSelection(n); }

    virtual bool IsSorted() const { return false; }

protected:
    // The native operations of each control class.
    virtual int DoInsertOneItem(const ztString& item, unsigned int pos) = 0;
    virtual void DoDeleteOneItem(unsigned int n) = 0;
    virtual void DoClear() = 0;

    // Fills a command event with the selection index n, and its string and
    // client data when n is an item.
    void InitCommandEventWithItems(ztCommandEvent& event, int n);

private:
    int DoAppend(const ztString& item, ztClientDataType type, void* data);
    int DoInsert(const ztString& item, unsigned int pos, ztClientDataType type, void* data);
    bool AcceptClientDataType(ztClientDataType type);
    void FreeClientObject(unsigned int n);
    void FreeAllClientObjects();

    ztClientDataType m_clientDataItemsType;
    // The client data of each item, in the control's order (the index a
    // sorted control gives a new item is where its data goes).
    std::vector<void*> m_itemsData;
};

#endif // ZT_CTRLSUB_H

// User data attached to objects: an owned ztClientData object or an untyped
// pointer that is never freed.
#ifndef ZT_CLNTDATA_H
#define ZT_CLNTDATA_H

#include "zt/defs.h"
#include "zt/string.h"

// What a client-data slot holds, and so how it is freed.
enum ztClientDataType
{
    ztClientData_None = 0,
    ztClientData_Object = 1,
    ztClientData_Void = 2
};

class ZTDLLIMPEXP ztClientData
{
public:
    ztClientData() {}
    virtual ~ztClientData();
};

class ZTDLLIMPEXP ztStringClientData : public ztClientData
{
public:
    ztStringClientData() {}
    ztStringClientData(const ztString& data) : m_data(data) {}

    void SetData(const ztString& data) { m_data = data; }
    const ztString& GetData() const { return m_data; }

private:
    ztString m_data;
};

class ZTDLLIMPEXP ztClientDataContainer
{
public:
    ztClientDataContainer();
    virtual ~ztClientDataContainer();

    ztClientDataContainer(const ztClientDataContainer&) = delete;
    ztClientDataContainer& operator=(const ztClientDataContainer&) = delete;

    void SetClientObject(ztClientData* data) { DoSetClientObject(data); }
    ztClientData* GetClientObject() const { return DoGetClientObject(); }
    void SetClientData(void* data) { DoSetClientData(data); }
    void* GetClientData() const { return DoGetClientData(); }

    ztClientDataType GetClientDataType() const { return m_clientDataType; }

protected:
    virtual void DoSetClientObject(ztClientData* data);
    virtual ztClientData* DoGetClientObject() const;
    virtual void DoSetClientData(void* data);
    virtual void* DoGetClientData() const;

    // The slot is shared by both kinds; the kind only says how to free it.
    union
    {
        ztClientData* m_clientObject;
        void* m_clientData;
    };
    ztClientDataType m_clientDataType;
};

#endif // ZT_CLNTDATA_H

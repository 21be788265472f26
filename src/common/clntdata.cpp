/*
 * Stores one client value for its owner, either an untyped pointer or a ztClientData object. The
 * type tag records which was set last, and the destructor deletes only an object.
 */
#include "zt/clntdata.h"

ztClientData::~ztClientData() {}

ztClientDataContainer::ztClientDataContainer()
    : m_clientData(nullptr), m_clientDataType(ztClientData_None)
{
}

ztClientDataContainer::~ztClientDataContainer()
{
    if (m_clientDataType == ztClientData_Object)
        delete m_clientObject;
}

void ztClientDataContainer::DoSetClientObject(ztClientData* data)
{
    // Setting the object already held must not delete what is then stored.
    if (m_clientDataType == ztClientData_Object && m_clientObject != data)
        delete m_clientObject;
    m_clientObject = data;
    m_clientDataType = ztClientData_Object;
}

ztClientData* ztClientDataContainer::DoGetClientObject() const
{
    // The tag is not consulted, so the caller must know that an object was stored.
    return m_clientObject;
}

void ztClientDataContainer::DoSetClientData(void* data)
{
    m_clientData = data;
    m_clientDataType = ztClientData_Void;
}

void* ztClientDataContainer::DoGetClientData() const
{
    return m_clientData;
}

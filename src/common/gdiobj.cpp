#include "zt/gdiobj.h"

ztIMPLEMENT_ABSTRACT_CLASS(ztGDIObject, ztObject)

ztGDIRefData::~ztGDIRefData()
{
    // Derived blocks release their handle in their own destructor, while
    // their DestroyHandle is still theirs; this only checks they did.
    ztASSERT_MSG(!m_handle, "drawing object data destroyed with its handle still held");
}

void ztGDIRefData::FreeHandle()
{
    if (m_handle)
    {
        DestroyHandle(m_handle);
        m_handle = nullptr;
    }
}

bool ztGDIObject::IsOk() const
{
    return m_refData && GetGDIData()->IsOk();
}

ztGDIHandle ztGDIObject::GetResourceHandle() const
{
    return IsOk() ? GetGDIData()->GetHandle() : nullptr;
}

bool ztGDIObject::IsResourceRealized() const
{
    return m_refData && GetGDIData()->HasHandle();
}

void ztGDIObject::FreeResource()
{
    if (m_refData && GetGDIData()->IsRecreatable())
        GetGDIData()->FreeHandle();
}

// The registry of filter class factories.
#include "zt/stream.h"

// Keeps filter factories in a singly linked list and finds the first one that handles a given
// protocol or file extension. Find walks the list from GetFirst and asks CanHandle, which compares
// against the null-terminated arrays from GetProtocols. PushFront puts a factory ahead of those
// already linked, so it wins when several match.
ztIMPLEMENT_ABSTRACT_CLASS(ztFilterClassFactoryBase, ztObject);
ztIMPLEMENT_ABSTRACT_CLASS(ztFilterClassFactory, ztFilterClassFactoryBase);

// Constant initialization: a factory pushed while static objects are being constructed is not
// wiped out later.
ztFilterClassFactory* ztFilterClassFactory::sm_first = nullptr;

// Returns where the extension starts: for "archive.tar.gz" and a listed ".gz" this is 11, and
// PopExtension leaves "archive.tar". The first match in the array wins, not the longest.
size_t ztFilterClassFactoryBase::FindExtension(const ztString& location) const
{
    for (const wchar_t* const* p = GetProtocols(ztSTREAM_FILEEXT); p && *p; ++p)
    {
        const ztString ext(*p);
        if (location.length() >= ext.length() && location.EndsWith(ext))
            return location.length() - ext.length();
    }
    return ztString::npos;
}

ztString ztFilterClassFactoryBase::PopExtension(const ztString& location) const
{
    const size_t pos = FindExtension(location);
    return pos == ztString::npos ? location : location.substr(0, pos);
}

bool ztFilterClassFactoryBase::CanHandle(const ztString& protocol, ztStreamProtocolType type) const
{
    // For file extensions the text may be a whole file name, as only its end is compared; other
    // types need an exact match.
    if (type == ztSTREAM_FILEEXT)
        return FindExtension(protocol) != ztString::npos;
    for (const wchar_t* const* p = GetProtocols(type); p && *p; ++p)
        if (protocol == *p)
            return true;
    return false;
}

const ztFilterClassFactory* ztFilterClassFactory::GetFirst()
{
    // Runs again on the next call if the list is still empty.
    if (!sm_first)
        ztUseFilterClasses();
    return sm_first;
}

const ztFilterClassFactory* ztFilterClassFactory::Find(const ztString& protocol,
                                                       ztStreamProtocolType type)
{
    for (const ztFilterClassFactory* f = GetFirst(); f; f = f->GetNext())
        if (f->CanHandle(protocol, type))
            return f;
    return nullptr;
}

void ztFilterClassFactory::PushFront()
{
    // Unlinking first keeps a factory from being in the list twice, which would corrupt the chain.
    Remove();
    m_next = sm_first;
    sm_first = this;
}

void ztFilterClassFactory::Remove()
{
    // Pointing to itself marks a factory as not linked. Null cannot serve, since it is the m_next
    // of the last one in the list.
    if (m_next == this)
        return;
    // Walking the links rather than the factories lets the head be removed in the same way as the
    // others.
    ztFilterClassFactory** link = &sm_first;
    while (*link && *link != this)
        link = &(*link)->m_next;
    if (*link)
        *link = m_next;
    m_next = this;
}

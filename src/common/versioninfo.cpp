// ztVersionInfo.
#include "zt/versioninfo.h"

ztString ztVersionInfo::GetVersionString() const
{
    ztString s;
    // A micro number of zero is left out: 3.2.1 prints in full, while 3.2.0 prints as 3.2.
    if (m_micro)
        s.Printf(L"%s %d.%d.%d", m_name, m_major, m_minor, m_micro);
    else
        s.Printf(L"%s %d.%d", m_name, m_major, m_minor);
    return s;
}

ztString ztVersionInfo::ToString() const
{
    return HasDescription() ? m_description : GetVersionString();
}

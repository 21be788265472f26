// ztVersionInfo: the name and version numbers of a library.
#ifndef ZT_VERSIONINFO_H
#define ZT_VERSIONINFO_H

#include "zt/defs.h"
#include "zt/string.h"

// Holds a library's name, three version numbers and two optional texts; the constructor fills them
// and the accessors only read them.
class ZTDLLIMPEXP ztVersionInfo
{
public:
    // Every parameter has a default and the constructor is not explicit, so a bare ztString
    // converts to an object with version 0.0.0.
    ztVersionInfo(const ztString& name = ztString(), int major = 0, int minor = 0, int micro = 0,
                  const ztString& description = ztString(), const ztString& copyright = ztString())
        : m_name(name), m_description(description), m_copyright(copyright), m_major(major),
          m_minor(minor), m_micro(micro)
    {
    }

    const ztString& GetName() const { return m_name; }
    int GetMajor() const { return m_major; }
    int GetMinor() const { return m_minor; }
    int GetMicro() const { return m_micro; }
    // "name major.minor.micro", the micro number only when it is not 0.
    ztString ToString() const;
    ztString GetVersionString() const;
    // Empty text counts as absent, so passing an empty description is the same as leaving it out.
    bool HasDescription() const { return !m_description.empty(); }
    const ztString& GetDescription() const { return m_description; }
    bool HasCopyright() const { return !m_copyright.empty(); }
    const ztString& GetCopyright() const { return m_copyright; }

private:
    ztString m_name;
    ztString m_description;
    ztString m_copyright;
    int m_major;
    int m_minor;
    int m_micro;
};

#endif // ZT_VERSIONINFO_H

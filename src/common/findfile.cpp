// ztFindFirstFile and ztFindNextFile: one wildcard enumeration at a time,
// returning names with the directory part of the specification.
#include "zt/fileops.h"

#include "zt/log.h"
#include "private/fileplatform.h"

namespace
{
struct FindState
{
    ztString dir; // with its trailing separator, or empty
    int flags = 0;
};

FindState& State()
{
    static FindState state;
    return state;
}

bool Wanted(const ztFilePlatform::FoundEntry& entry)
{
    if (entry.name == L"." || entry.name == L"..")
        return false;
    const int flags = State().flags;
    return entry.isDir ? (flags & ztDIR) != 0 : (flags & ztFILE) != 0;
}

ztString NextWanted(bool found, ztFilePlatform::FoundEntry& entry)
{
    while (found && !Wanted(entry))
        found = ztFilePlatform::FindNext(&entry);
    if (!found)
        return ztString();
    return State().dir + entry.name;
}
} // namespace

ztString ztFindFirstFile(const ztString& spec, int flags)
{
    FindState& state = State();
    const size_t sep = spec.find_last_of(L"\\/:");
    state.dir = sep == ztString::npos ? ztString() : spec.substr(0, sep + 1);
    state.flags = (flags & (ztFILE | ztDIR)) ? flags : (ztFILE | ztDIR);

    ztFilePlatform::FoundEntry entry;
    const bool found = ztFilePlatform::FindFirst(spec, &entry);
    if (!found)
    {
        // No match at all is an empty result, not an error.
        const unsigned long code = ztFilePlatform::LastSysError();
        if (!ztFilePlatform::IsNoMatchError(code))
            ztLogSysError(code, L"Cannot enumerate files '%s'", spec);
        return ztString();
    }
    return NextWanted(found, entry);
}

ztString ztFindNextFile()
{
    ztFilePlatform::FoundEntry entry;
    return NextWanted(ztFilePlatform::FindNext(&entry), entry);
}

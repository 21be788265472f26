// The file-system operations of ztFileName: directories made and removed
// whole, times, sizes, shortcuts and temporary names.
#include "zt/filename.h"

#include "zt/ffile.h"
#include "zt/file.h"
#include "zt/fileops.h"
#include "zt/log.h"
#include "private/fileplatform.h"

namespace
{
bool IsSeparator(wchar_t ch)
{
    return ch == L'\\' || ch == L'/';
}

// FindFirstFile treats '<', '>' and '"' as wildcards too.
bool HasWildcard(const ztString& path)
{
    return path.find_first_of(L"*?<>\"") != ztString::npos;
}

// The device prefixes "\\\\?\\" and "\\\\.\\" (and "\\\\?\\UNC\\") only say
// how to read the rest; the root test looks at what follows them.
ztString WithoutDevicePrefix(const ztString& path)
{
    if (path.length() >= 4 && IsSeparator(path[0]) && IsSeparator(path[1]) &&
        (path[2] == L'?' || path[2] == L'.') && IsSeparator(path[3]))
    {
        ztString rest = path.substr(4);
        if (rest.length() >= 4 && rest.Left(3).IsSameAs(L"UNC", false) && IsSeparator(rest[3]))
            return L"\\\\" + rest.substr(4);
        // A volume GUID is a volume of its own: keep the form SplitVolume knows.
        if (rest.Left(7).IsSameAs(L"Volume{", false))
            return path;
        return rest;
    }
    return path;
}

// A recursive removal may name a directory, never a whole volume: not a
// drive ("C:", "C:\\"), the root of the current drive, a share
// ("\\\\server\\share") or a volume. Dots are resolved first, so "C:\\a\\.."
// is a root too.
bool IsRoot(const ztString& path)
{
    ztFileName name = ztFileName::DirName(WithoutDevicePrefix(path));
    name.Normalize(ztPATH_NORM_DOTS | ztPATH_NORM_ABSOLUTE);
    const ztString volume = name.GetVolume();
    const bool isShare = volume.length() > 1 && !volume.StartsWith(L"Volume{");
    return name.GetDirCount() == 0 || (isShare && name.GetDirCount() == 1);
}

bool RemoveTree(const ztString& dir)
{
    ztString path = dir;
    if (path.length() > 1 && IsSeparator(path.Last()))
        path.RemoveLast();
    if (path.empty() || HasWildcard(path) || IsRoot(path))
    {
        // Refused before asking the system: there is no system error.
        ztLogError(L"Directory '%s' couldn't be deleted", dir);
        return false;
    }
    if (!ztFilePlatform::RemoveTree(path))
    {
        ztLogSysError(ztFilePlatform::LastSysError(), L"Directory '%s' couldn't be deleted", dir);
        return false;
    }
    return true;
}

// Empty subdirectories go first, depth first; the names are collected
// before descending because one enumeration runs at a time.
void RemoveEmptySubdirectories(const ztString& dir)
{
    ztString base = dir;
    if (!base.empty() && !IsSeparator(base.Last()))
        base += L'\\';
    ztArrayString subdirs;
    for (ztString sub = ztFindFirstFile(base + L"*", ztDIR); !sub.empty(); sub = ztFindNextFile())
        subdirs.Add(sub);
    for (const ztString& sub : subdirs)
        ztFileName::Rmdir(sub, ztPATH_RMDIR_FULL);
}

ztLongLong WholeSecondsNow()
{
    const ztLongLong now = ztFilePlatform::NowMillis();
    return now - now % 1000;
}
} // namespace

bool ztFileName::Mkdir(int perm, int flags) const
{
    return Mkdir(GetPath(ztPATH_GET_VOLUME), perm, flags);
}

bool ztFileName::Mkdir(const ztString& dir, int perm, int flags)
{
    if (!(flags & ztPATH_MKDIR_FULL))
        return ztMkdir(dir, perm);

    // Each prefix of the path, volume first, is made when it is missing.
    const ztFileName full = DirName(dir);
    for (size_t count = 1; count <= full.GetDirCount(); ++count)
    {
        ztFileName prefix = full;
        while (prefix.GetDirCount() > count)
            prefix.RemoveLastDir();
        const ztString path = prefix.GetPath(ztPATH_GET_VOLUME);
        if (!ztDirExists(path) && !ztMkdir(path, perm))
            return false;
    }
    return true;
}

bool ztFileName::Rmdir(int flags) const
{
    return Rmdir(GetPath(ztPATH_GET_VOLUME), flags);
}

bool ztFileName::Rmdir(const ztString& dir, int flags)
{
    if (flags & ztPATH_RMDIR_RECURSIVE)
        return RemoveTree(dir);
    if (flags & ztPATH_RMDIR_FULL)
        RemoveEmptySubdirectories(dir);
    return ztRmdir(dir);
}

bool ztFileName::Touch() const
{
    const ztLongLong now = WholeSecondsNow();
    const ztString path = GetFullPath();
    if (!ztFilePlatform::SetTimes(path, &now, &now, nullptr))
    {
        ztLogSysError(ztFilePlatform::LastSysError(), L"Failed to modify file times for '%s'",
                      path);
        return false;
    }
    return true;
}

ztULongLong ztFileName::GetSize(const ztString& file)
{
    ztULongLong size;
    if (!ztFilePlatform::GetSize(file, &size))
        return ztInvalidSize;
    return size;
}

ztULongLong ztFileName::GetSize() const
{
    return GetSize(GetFullPath());
}

ztString ztFileName::GetHumanReadableSize(const ztString& nullsize, int precision,
                                          ztSizeConvention conv) const
{
    return GetHumanReadableSize(GetSize(), nullsize, precision, conv);
}

bool ztFileName::GetShortcutTarget(const ztString& shortcutPath, ztString& targetFilename,
                                   ztString* arguments) const
{
    const ztFileName link(shortcutPath);
    if (!link.GetExt().IsSameAs(L"lnk", false))
        return false;
    return ztFilePlatform::ResolveShortcut(shortcutPath, &targetFilename, arguments);
}

ztString ztFileName::CreateTempFileName(const ztString& prefix, ztFile* fileTemp)
{
    return ztCreateTempFileName(prefix, fileTemp);
}

ztString ztFileName::CreateTempFileName(const ztString& prefix, ztFFile* fileTemp)
{
    return ztCreateTempFileName(prefix, fileTemp);
}

void ztFileName::AssignTempFileName(const ztString& prefix)
{
    AssignTempFileName(prefix, static_cast<ztFile*>(nullptr));
}

void ztFileName::AssignTempFileName(const ztString& prefix, ztFile* fileTemp)
{
    const ztString name = ztCreateTempFileName(prefix, fileTemp);
    if (name.empty())
        Clear();
    else
        Assign(name);
}

void ztFileName::AssignTempFileName(const ztString& prefix, ztFFile* fileTemp)
{
    const ztString name = ztCreateTempFileName(prefix, fileTemp);
    if (name.empty())
        Clear();
    else
        Assign(name);
}

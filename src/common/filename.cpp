// ztFileName: splitting path strings and writing them back.
#include "zt/filename.h"

#include "common/filename_private.h"

namespace
{

// The characters '/' and '\\' end a directory for the extension rule in
// every format: a leading-dot name is a hidden file, not an extension.
bool IsAnySlash(wchar_t c)
{
    return c == L'/' || c == L'\\';
}

// The format must already have gone through GetFormat, because ztPATH_NATIVE does not compare
// equal to ztPATH_DOS. The third character must not be a separator, so "\\\a" is no UNC path.
bool IsUNCPath(const ztString& path, ztPathFormat format)
{
    return format == ztPATH_DOS && path.length() >= 4 &&
           ztFileName::IsPathSeparator(path[0], format) &&
           ztFileName::IsPathSeparator(path[1], format) &&
           !ztFileName::IsPathSeparator(path[2], format);
}

// 6. The text a volume adds in front of a path.
ztString VolumeString(const ztString& volume, ztPathFormat format)
{
    // Undoes SplitVolume: "C" gives "C:", "srv" gives "\\srv", and "Volume{guid}" gets its "\\?\"
    // back. Unix and Mac formats drop the volume.
    if (volume.empty())
        return ztString();
    format = ztFileName::GetFormat(format);
    if (format == ztPATH_DOS)
    {
        if (volume.length() > 1)
        {
            // The test wants a separator at index 48, which the stored volume lacks, so one is
            // added for the check but not returned.
            const ztString unique = L"\\\\?\\" + volume;
            if (ztFileName::IsMSWUniqueVolumeNamePath(unique + L"\\", format))
                return unique;
            return L"\\\\" + volume;
        }
        return volume + L":";
    }
    if (format == ztPATH_VMS)
        return volume + L":";
    return ztString();
}

} // namespace

// Path syntax.

ztPathFormat ztFileName::GetFormat(ztPathFormat format)
{
    // Native means DOS throughout this class. Code that compares a format with ztPATH_DOS has to
    // call this first.
    return format == ztPATH_NATIVE ? ztPATH_DOS : format;
}

ztString ztFileName::GetForbiddenChars(ztPathFormat format)
{
    switch (format)
    {
    case ztPATH_UNIX:
    case ztPATH_VMS:
        return ztString(L"*?");
    case ztPATH_MAC:
        return ztString();
    default:
        return ztString(L"*?\\/:\"<>|");
    }
}

ztString ztFileName::GetVolumeSeparator(ztPathFormat format)
{
    format = GetFormat(format);
    return format == ztPATH_DOS || format == ztPATH_VMS ? ztString(L":") : ztString();
}

ztString ztFileName::GetPathSeparators(ztPathFormat format)
{
    switch (GetFormat(format))
    {
    case ztPATH_UNIX:
        return ztString(L"/");
    case ztPATH_MAC:
        return ztString(L":");
    case ztPATH_VMS:
        return ztString(L".");
    default:
        // The backslash first: it is the one written.
        return ztString(L"\\/");
    }
}

wchar_t ztFileName::GetPathSeparator(ztPathFormat format)
{
    return GetPathSeparators(format)[0];
}

// Gives the character that closes the directory part, which differs from the separator only on
// VMS: in "[a.b]c" the dot separates directories and the bracket ends them.
ztString ztFileName::GetPathTerminators(ztPathFormat format)
{
    return GetFormat(format) == ztPATH_VMS ? ztString(L"]") : GetPathSeparators(format);
}

bool ztFileName::IsCaseSensitive(ztPathFormat format)
{
    return format == ztPATH_UNIX;
}

bool ztFileName::IsPathSeparator(wchar_t ch, ztPathFormat format)
{
    return ch != L'\0' && GetPathSeparators(format).find(ch) != ztString::npos;
}

bool ztFileName::IsMSWUniqueVolumeNamePath(const ztString& path, ztPathFormat format)
{
    // "\\?\Volume{" takes 11 characters, the GUID 36 and "}" one, which puts the following
    // backslash at index 48.
    return GetFormat(format) == ztPATH_DOS && path.length() > 48 &&
           path.StartsWith(L"\\\\?\\Volume{") && path[48] == L'\\';
}

ztString ztFileName::GetVolumeString(wchar_t drive, int flags)
{
    ztString vol(drive);
    vol += L':';
    if (flags & ztPATH_GET_SEPARATOR)
        vol += L'\\';
    return vol;
}

// The same three characters are refused whatever the format, so "a/b" is rejected rather than
// split into two directories.
bool ztFileName::IsValidDirComponent(const ztString& dir)
{
    return !dir.empty() && dir.find_first_of(L":\\/") == ztString::npos;
}

// 2. Splitting off the volume.
void ztFileName::SplitVolume(const ztString& fullpathWithVolume, ztString* volume, ztString* path,
                             ztPathFormat format)
{
    format = GetFormat(format);
    // Works on a copy, since the two special forms are first rewritten into the drive form
    // "volume:\path" and then share the colon split below.
    ztString fullpath = fullpathWithVolume;

    if (IsMSWUniqueVolumeNamePath(fullpath, format))
    {
        // \\?\Volume{guid}\path: the Volume{guid} part is the volume.
        fullpath[48] = L':';
        // "\\?\Volume{guid}\x" turns into "Volume{guid}:\x" once the first four characters are
        // gone.
        fullpath.insert(49, L"\\");
        fullpath.erase(0, 4);
    }
    else if (IsUNCPath(fullpath, format))
    {
        // \\server\share: the server is the volume.
        fullpath.erase(0, 2);
        // "srv\share\f" becomes "srv:\share\f", so the volume is "srv" and the share stays in the
        // path as its first directory.
        const size_t posFirstSlash = fullpath.find_first_of(GetPathTerminators(format));
        if (posFirstSlash != ztString::npos)
        {
            fullpath[posFirstSlash] = L':';
            fullpath.insert(posFirstSlash + 1, L"\\");
        }
    }

    if (format == ztPATH_DOS || format == ztPATH_VMS)
    {
        // A colon at index 0 has no volume name before it and stays in the path.
        const size_t posColon = fullpath.find_first_of(GetVolumeSeparator(format));
        if (posColon != ztString::npos && posColon != 0)
        {
            if (volume)
                *volume = fullpath.Left(posColon);
            fullpath.erase(0, posColon + 1);
        }
        else if (volume)
        {
            volume->clear();
        }
    }
    else if (volume)
    {
        volume->clear();
    }

    if (path)
        *path = fullpath;
}

// 3. Splitting a whole path.
void ztFileName::SplitPath(const ztString& fullpathWithVolume, ztString* volume, ztString* path,
                           ztString* name, ztString* ext, bool* hasExt, ztPathFormat format)
{
    // For "C:\a.b\c.txt" the volume is "C" and the rest "\a.b\c.txt", with its last slash at 4 and
    // last dot at 6. That gives path "\a.b", name "c" and extension "txt". Null output pointers
    // are skipped.
    format = GetFormat(format);
    ztString fullpath;
    SplitVolume(fullpathWithVolume, volume, &fullpath, format);

    size_t posLastDot = fullpath.find_last_of(L'.');
    const size_t posLastSlash = fullpath.find_last_of(GetPathTerminators(format));
    if (posLastDot != ztString::npos)
    {
        // A dot before the last slash belongs to a directory. Dropping it also keeps posLastDot -
        // nameStart below from wrapping around. Index 0 is tested first so that posLastDot - 1 is
        // valid.
        const bool dirDot = posLastSlash != ztString::npos && posLastDot < posLastSlash;
        if (posLastDot == 0 || IsAnySlash(fullpath[posLastDot - 1]) ||
            (format == ztPATH_VMS && fullpath[posLastDot - 1] == L']') || dirDot)
            posLastDot = ztString::npos;
    }

    if (path)
    {
        if (posLastSlash == ztString::npos)
        {
            path->clear();
        }
        else
        {
            // The root keeps its one separator.
            const size_t len = (posLastSlash == 0 && format != ztPATH_MAC) ? 1 : posLastSlash;
            *path = fullpath.Left(len);
            // "[a.b]c" arrives here as "[a.b"; without the bracket, SetPath can split it at the
            // dots.
            if (format == ztPATH_VMS && !path->empty() && (*path)[0] == L'[')
                path->erase(0, 1);
        }
    }

    const size_t nameStart = posLastSlash == ztString::npos ? 0 : posLastSlash + 1;
    if (name)
    {
        const size_t count = posLastDot == ztString::npos ? ztString::npos : posLastDot - nameStart;
        *name = fullpath.Mid(nameStart, count);
    }
    if (ext)
    {
        if (posLastDot == ztString::npos)
            ext->clear();
        else
            *ext = fullpath.Mid(posLastDot + 1);
    }
    // Tells "name." from "name": the extension is empty in both, but only the first has a dot to
    // write back.
    if (hasExt)
        *hasExt = posLastDot != ztString::npos;
}

// Leaves the volume in the path: "C:\a\b.c" gives "C:\a", "b" and "c". A caller that passes no
// path does not learn the volume.
void ztFileName::SplitPath(const ztString& fullpath, ztString* path, ztString* name, ztString* ext,
                           ztPathFormat format)
{
    ztString volume;
    SplitPath(fullpath, &volume, path, name, ext, nullptr, format);
    if (path)
        path->Prepend(VolumeString(volume, format));
}

// The string is rebuilt from its parsed parts, so separators can change: "a/b.c" comes back as
// "a\b".
ztString ztFileName::StripExtension(const ztString& fullpath)
{
    ztFileName fn(fullpath);
    fn.ClearExt();
    return fn.GetFullPath();
}

// 4. Directories from a path string.
void ztFileName::SetPath(const ztString& pathOrig, ztPathFormat format)
{
    // An empty path clears the directories but leaves m_volume as it was; so does a path that
    // names no volume.
    m_dirs.Clear();
    if (pathOrig.empty())
    {
        m_relative = true;
        return;
    }
    format = GetFormat(format);

    ztString volume, path;
    SplitVolume(pathOrig, &volume, &path, format);
    if (!volume.empty())
    {
        // Final only when nothing follows the volume, as in "C:". Otherwise the first character of
        // the path decides below, and "C:a" ends up relative.
        m_relative = false;
        SetVolume(volume);
    }
    if (path.empty())
        return;

    const wchar_t leading = path[0];
    switch (format)
    {
    case ztPATH_MAC:
        // Mac reverses the usual rule: ":a:b" is relative and "a:b" absolute. The leading colon is
        // removed so that the loop does not read it as a parent directory.
        m_relative = leading == L':';
        if (m_relative)
            path.erase(0, 1);
        break;
    case ztPATH_VMS:
        m_relative = false;
        break;
    case ztPATH_UNIX:
        m_relative = leading != L'/';
        break;
    default:
        m_relative = !IsPathSeparator(leading, format);
        break;
    }

    // An empty piece between two separators means the parent on Mac ("::")
    // and nothing elsewhere; what follows the last separator is not a
    // directory at all when it is empty.
    const ztString separators = GetPathSeparators(format);
    // In DOS format "\a\\b\" yields the pieces "", "a", "", "b" and "", of which only a and b are
    // stored.
    size_t start = 0;
    for (;;)
    {
        const size_t sep = path.find_first_of(separators, start);
        const ztString piece =
            path.Mid(start, sep == ztString::npos ? ztString::npos : sep - start);
        const bool last = sep == ztString::npos;
        if (!piece.empty())
            m_dirs.Add(piece);
        else if (!last && format == ztPATH_MAC)
            m_dirs.Add(ztString(L".."));
        if (last)
            break;
        start = sep + 1;
    }
}

// 5. Assignment.
void ztFileName::Assign(const ztString& volume, const ztString& path, const ztString& name,
                        const ztString& ext, bool hasExt, ztPathFormat format)
{
    // The volume is already split off here, so a double separator, as in the path left from
    // "C:\\a\b", is not a server name. Dropping one keeps SetPath from taking "a" as the volume.
    if (IsUNCPath(path, GetFormat(format)))
        SetPath(path.Mid(1), format);
    else
        SetPath(path, format);
    // Set after SetPath, which may store a volume of its own; the argument has the last word.
    m_volume = volume;
    m_ext = ext;
    m_name = name;
    m_hasExt = hasExt;
}

void ztFileName::Assign(const ztString& fullpath, ztPathFormat format)
{
    ztString volume, path, name, ext;
    bool hasExt = false;
    SplitPath(fullpath, &volume, &path, &name, &ext, &hasExt, format);
    Assign(volume, path, name, ext, hasExt, format);
}

void ztFileName::Assign(const ztString& fullpathOrig, const ztString& fullname, ztPathFormat format)
{
    ztString fullpath = fullpathOrig;
    // Without a closing separator, the last directory of "C:\a" would be split off as a file name
    // and lost.
    if (!fullpath.empty() && !IsAnySlash(fullpath.Last()))
        fullpath += GetPathSeparator(format);

    ztString volume, path, name, ext;
    bool hasExt = false;
    // Any volume or directory inside fullname is discarded; only its name and extension are used.
    SplitPath(fullname, nullptr, nullptr, &name, &ext, &hasExt, format);
    SplitPath(fullpath, &volume, &path, nullptr, nullptr, nullptr, format);
    Assign(volume, path, name, ext, hasExt, format);
}

// An empty ext means no extension at all, so a name with a trailing dot cannot be given through
// this overload.
void ztFileName::Assign(const ztString& pathOrig, const ztString& name, const ztString& ext,
                        ztPathFormat format)
{
    ztString volume, path;
    SplitVolume(pathOrig, &volume, &path, format);
    Assign(volume, path, name, ext, !ext.empty(), format);
}

// The empty file name sends the whole string into the directory list, even when it has no closing
// separator.
void ztFileName::AssignDir(const ztString& dir, ztPathFormat format)
{
    Assign(dir, ztString(), format);
}

void ztFileName::AssignCwd(const ztString& volume)
{
    AssignDir(GetCwd(volume));
}

void ztFileName::AssignHomeDir()
{
    AssignDir(GetHomeDir());
}

// Leaves the state for which IsOk returns false.
void ztFileName::Clear()
{
    m_volume.clear();
    m_dirs.Clear();
    m_name.clear();
    m_ext.clear();
    m_relative = true;
    m_hasExt = false;
}

ztFileName ztFileName::FileName(const ztString& file, ztPathFormat format)
{
    return ztFileName(file, format);
}

ztFileName ztFileName::DirName(const ztString& dir, ztPathFormat format)
{
    ztFileName fn;
    fn.AssignDir(dir, format);
    return fn;
}

bool ztFileName::IsOk() const
{
    // The volume is not considered: a volume alone does not make the name valid, while a bare root
    // does, because it is not relative.
    return !(m_dirs.empty() && m_name.empty() && m_ext.empty() && !m_hasExt && m_relative);
}

void ztFileName::SetFullName(const ztString& fullname)
{
    // Replaces name, extension and the dot flag together; directories and volume of this object
    // stay, and those in fullname are ignored.
    SplitPath(fullname, nullptr, nullptr, &m_name, &m_ext, &m_hasExt);
}

ztString ztFileName::GetFullName() const
{
    ztString fullname = m_name;
    // The flag decides, not the extension text, so "a." keeps its dot.
    if (m_hasExt)
    {
        fullname += L'.';
        fullname += m_ext;
    }
    return fullname;
}

// Components.

bool ztFileName::AppendDir(const ztString& dir)
{
    if (!IsValidDirComponent(dir))
        return false;
    m_dirs.Add(dir);
    return true;
}

// A component that InsertDir refuses is dropped without notice, since its result is not passed on.
void ztFileName::PrependDir(const ztString& dir)
{
    InsertDir(0, dir);
}

bool ztFileName::InsertDir(size_t before, const ztString& dir)
{
    // A position equal to the count is allowed and appends.
    if (!IsValidDirComponent(dir) || before > m_dirs.size())
        return false;
    return m_dirs.Insert(dir, before);
}

void ztFileName::RemoveDir(size_t pos)
{
    if (pos < m_dirs.size())
        m_dirs.RemoveAt(pos);
}

// 7. Writing the path back.
ztString ztFileName::GetPath(int flags, ztPathFormat format) const
{
    format = GetFormat(format);
    ztString fullpath;
    // Volume "C", root and directories a and b give "C:\a\b", or "C:\a\b\" with
    // ztPATH_GET_SEPARATOR.
    if (flags & ztPATH_GET_VOLUME)
        fullpath += VolumeString(m_volume, format);

    switch (format)
    {
    case ztPATH_MAC:
        if (m_relative)
            fullpath += L':';
        break;
    case ztPATH_DOS:
        if (!m_relative)
            fullpath += L'\\';
        break;
    case ztPATH_VMS:
        // The closing bracket already ends the directory part on VMS.
        flags &= ~ztPATH_GET_SEPARATOR;
        break;
    default:
        if (!m_relative)
            fullpath += L'/';
        break;
    }

    // A root keeps its separator whatever the flags, and a relative name without directories gets
    // none, which lets GetFullPath append the file name directly.
    if (m_dirs.empty())
        return fullpath;

    if (format == ztPATH_VMS)
        fullpath += L'[';
    const wchar_t sep = GetPathSeparator(format);
    for (size_t i = 0; i < m_dirs.size(); ++i)
    {
        const ztString& dir = m_dirs[i];
        // Skipped together with its separator, because an extra colon would read as a parent. For
        // "..", only the separator is written, so a, ".." and b give "a::b".
        if (format == ztPATH_MAC && dir == L".")
            continue;
        // ".." is the empty piece of "::" on Mac and "[-]" territory on VMS.
        if (!((format == ztPATH_MAC || format == ztPATH_VMS) && dir == L".."))
            fullpath += dir;
        if (i + 1 < m_dirs.size() || (flags & ztPATH_GET_SEPARATOR))
            fullpath += sep;
    }
    if (format == ztPATH_VMS)
        fullpath += L']';
    return fullpath;
}

ztString ztFileName::GetFullPath(ztPathFormat format) const
{
    // The separator flag is required, or the last directory and the file name would run together.
    return GetPath(ztPATH_GET_VOLUME | ztPATH_GET_SEPARATOR, format) + GetFullName();
}

// 8. Absolute or not.
bool ztFileName::IsAbsolute(ztPathFormat format) const
{
    // A home reference such as "~bob" counts as absolute, but only when the caller passes the Unix
    // format explicitly.
    if (format == ztPATH_UNIX && !m_dirs.empty() && m_dirs[0].StartsWith(L"~"))
        return true;
    if (m_relative)
        return false;
    // Unix and Mac have no volume separator, so not being relative is enough. DOS and VMS need a
    // volume as well: "\a" fails and "C:\a" passes.
    if (GetVolumeSeparator(format).empty())
        return true;
    return HasVolume();
}

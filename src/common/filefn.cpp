// Free helpers on path strings, wildcards, search paths and file-dialog
// filters.
#include "zt/filefn.h"

#include "zt/filename.h"

#include "common/filename_private.h"

#include <cctype>
#include <cwctype>

namespace
{

bool IsSlash(wchar_t c)
{
    return c == L'/' || c == L'\\';
}

bool IsDriveLetter(wchar_t c)
{
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
}

// Cuts the buffer in place at its last dot. Index 0 is not examined, so ".rc" stays whole, and a
// null buffer is left alone.
template <typename T> void StripExtensionOf(T* buffer)
{
    if (!buffer)
        return;
    size_t len = 0;
    while (buffer[len])
        ++len;
    // The comparison runs before the decrement, so the body sees len - 1 down to 1. For "a.b" it
    // tests index 2, then cuts at 1; lengths 0 and 1 skip the body.
    for (size_t i = len; i-- > 1;)
    {
        if (buffer[i] == T('.'))
        {
            buffer[i] = T(0);
            return;
        }
    }
}

// Lower-cases as well, so "C:\Dir" becomes "c:/dir" and Unix2Dos cannot bring the old case back. A
// null pointer ends the loop at once.
template <typename T> void Dos2Unix(T* s)
{
    for (; s && *s; ++s)
    {
        // The narrow branch casts through unsigned char because tolower is undefined for negative
        // values other than EOF, which a plain char can hold.
        if (*s == T('\\'))
            *s = T('/');
        else if (sizeof(T) == 1)
            *s = static_cast<T>(std::tolower(static_cast<unsigned char>(*s)));
        else
            *s = static_cast<T>(std::towlower(static_cast<wint_t>(*s)));
    }
}

template <typename T> void Unix2Dos(T* s)
{
    for (; s && *s; ++s)
    {
        if (*s == T('/'))
            *s = T('\\');
    }
}

// Replaces value at the start of path when it ends at a separator there.
bool ContractLeading(ztString& path, const ztString& value, const ztString& replacement)
{
    // ztContractPath has already turned the path's slashes into backslashes; the value needs the
    // same change or the prefix comparison would miss.
    ztString v = value;
    for (wchar_t& c : v)
    {
        if (c == L'/')
            c = L'\\';
    }
    // "C:\data\" is compared as "C:\data", so the directory itself matches too. The length test
    // keeps a lone "\" from becoming empty.
    while (v.length() > 1 && IsSlash(v.Last()))
        v.RemoveLast();
    if (v.empty() || !path.StartsWith(v))
        return false;
    // The prefix must end at a component boundary: "C:\dat" must not match the start of
    // "C:\data\x".
    if (path.length() > v.length() && !IsSlash(path[v.length()]))
        return false;
    path.replace(0, v.length(), replacement);
    return true;
}

} // namespace

// A leading separator is enough, with or without a drive. ztFileName::IsAbsolute differs: in DOS
// format it refuses "\a" for want of a volume.
bool ztIsAbsolutePath(const ztString& filename)
{
    if (filename.empty())
        return false;
    return IsSlash(filename[0]) ||
           (filename.length() >= 2 && IsDriveLetter(filename[0]) && filename[1] == L':');
}

ztString ztPathOnly(const ztString& path)
{
    if (path.empty())
        return ztString();
    const size_t i = path.find_last_of(L"/\\");
    if (i != ztString::npos)
        return i == 0 ? path.Left(1) : path.Left(i);
    // "C:x" names a file in the current directory of drive C, so its directory is written "C:.".
    if (path.length() >= 2 && IsDriveLetter(path[0]) && path[1] == L':')
        return path.Left(2) + L".";
    return ztString();
}

ztString ztFileNameFromPath(const ztString& path)
{
    return ztFileName(path).GetFullName();
}

void ztSplitPath(const ztString& fileName, ztString* path, ztString* name, ztString* ext)
{
    ztFileName::SplitPath(fileName, path, name, ext);
}

void ztStripExtension(char* buffer)
{
    StripExtensionOf(buffer);
}

void ztStripExtension(wchar_t* buffer)
{
    StripExtensionOf(buffer);
}

void ztStripExtension(ztString& buffer)
{
    buffer = ztFileName::StripExtension(buffer);
}

void ztDos2UnixFilename(wchar_t* s)
{
    Dos2Unix(s);
}

void ztDos2UnixFilename(char* s)
{
    Dos2Unix(s);
}

void ztUnix2DosFilename(wchar_t* s)
{
    Unix2Dos(s);
}

void ztUnix2DosFilename(char* s)
{
    Unix2Dos(s);
}

bool ztEndsWithPathSeparator(const ztString& filename)
{
    return !filename.empty() && IsSlash(filename.Last());
}

// 18. Wildcards.
bool ztIsWild(const ztString& pattern)
{
    // '[' and '{' count as wild here, although ztMatchWild compares them as ordinary characters.
    for (size_t i = 0; i < pattern.length(); ++i)
    {
        switch (pattern[i])
        {
        case L'\\':
            ++i; // the next character is ordinary
            break;
        case L'*':
        case L'?':
        case L'[':
        case L'{':
            return true;
        default:
            break;
        }
    }
    return false;
}

// Matches in one loop without recursion: p and t walk the pattern and the text, and a mismatch
// sends both back to the latest '*'. With "*ab" against "aab", 'b' fails at text index 1, the star
// takes the first 'a', and "ab" then matches the rest.
bool ztMatchWild(const ztString& pattern, const ztString& text, bool dot_special)
{
    // Empty text matches an empty pattern and nothing else, not even "*".
    if (text.empty())
        return pattern.empty();
    // Holds even when the pattern itself begins with a dot.
    if (dot_special && text[0] == L'.')
        return false;

    const size_t pl = pattern.length(), tl = text.length();
    size_t p = 0, t = 0;
    size_t starP = ztString::npos, starT = 0;
    for (;;)
    {
        if (p < pl)
        {
            const wchar_t c = pattern[p];
            if (c == L'*')
            {
                // Remembering one star is enough: the text before it was already matched at its
                // earliest position, so retrying an older star could gain nothing.
                starP = ++p;
                starT = t;
                continue;
            }
            if (c == L'\\' && p + 1 == pl)
                return false; // a pattern ending in a backslash never matches
            if (t < tl)
            {
                if (c == L'?')
                {
                    ++p;
                    ++t;
                    continue;
                }
                // The trailing-backslash test above guarantees that p + 1 is a valid index here.
                if (c == L'\\' ? pattern[p + 1] == text[t] : c == text[t])
                {
                    p += c == L'\\' ? 2 : 1;
                    ++t;
                    continue;
                }
            }
        }
        else if (t == tl)
        {
            return true;
        }
        // Mismatch: let the latest '*' swallow one more character.
        if (starP == ztString::npos || starT >= tl)
            return false;
        // starT grows by one on each retry and the match fails once it has reached tl, so the loop
        // ends.
        p = starP;
        t = ++starT;
    }
}

// 21. The legacy rewriters.
ztString ztRealPath(const ztString& pathIn)
{
    if (pathIn.empty())
        return ztString();
    // The work is purely textual; the disk is not consulted. "C:/a/./b/../c/" gives prefix "C:\"
    // and parts a and c, and comes back as "C:\a\c\".
    ztString path = pathIn;
    for (wchar_t& c : path)
    {
        if (c == L'/')
            c = L'\\';
    }

    ztString prefix;
    if (path.length() >= 2 && IsDriveLetter(path[0]) && path[1] == L':')
    {
        prefix = path.Left(2);
        path.erase(0, 2);
    }
    // The leading separators (one for the root, two for a UNC name) stay.
    size_t lead = 0;
    while (lead < path.length() && lead < 2 && path[lead] == L'\\')
        ++lead;
    prefix += path.Left(lead);
    // Comparing with lead keeps the root's own separator from counting as a trailing one.
    const bool trailing = path.length() > lead && path.Last() == L'\\';

    ztArrayString parts;
    size_t start = lead;
    while (start <= path.length())
    {
        size_t end = path.find(L'\\', start);
        if (end == ztString::npos)
            end = path.length();
        const ztString part = path.Mid(start, end - start);
        if (part == L"..")
        {
            // With no ordinary name left to cancel, ".." is kept, so "..\..\a" survives unchanged.
            if (!parts.empty() && parts.Last() != L"..")
                parts.RemoveAt(parts.size() - 1);
            else
                parts.Add(part);
        }
        else if (!part.empty() && part != L".")
        {
            parts.Add(part);
        }
        start = end + 1;
    }

    ztString result = prefix;
    for (size_t i = 0; i < parts.size(); ++i)
    {
        if (i)
            result += L'\\';
        result += parts[i];
    }
    if (trailing && !parts.empty())
        result += L'\\';
    // Parts that cancel out completely, as in "a\..", give "\", so input that is not empty never
    // yields an empty result.
    if (result.empty())
        return ztString(L"\\");
    if (result.length() == 2 && result[1] == L':')
        result += L'\\';
    return result;
}

ztString ztExpandPath(const ztString& pathIn)
{
    ztString path = pathIn;
    const wchar_t* ws = L" \t\r\n";
    const size_t first = path.find_first_not_of(ws);
    // Blank input has to leave here, before npos enters the length arithmetic below.
    if (first == ztString::npos)
        return ztString();
    path = path.Mid(first, path.find_last_not_of(ws) - first + 1);

    // Backslashes are separators here: only "\$" escapes.
    ztString expanded;
    for (size_t i = 0; i < path.length(); ++i)
    {
        if (path[i] == L'\\' && i + 1 < path.length() && path[i + 1] == L'$')
        {
            expanded += L"\\$";
            // Steps over the '$' that was just copied with its backslash; otherwise it would be
            // written twice.
            ++i;
        }
        else if (path[i] == L'%')
        {
            // Only the $ forms are references in this function.
            expanded += L"\\%";
        }
        else
        {
            expanded += path[i];
        }
    }
    expanded = ztPrivate::ExpandEnvVars(expanded);

    // Tested after the variables are expanded, so a value that begins with '~' is resolved too.
    // For "~bob\x", end is 4 and the user name is "bob"; a bare "~" passes an empty name. If no
    // home is found, the text stays as it is.
    if (!expanded.empty() && expanded[0] == L'~')
    {
        size_t end = expanded.find_first_of(L"/\\");
        if (end == ztString::npos)
            end = expanded.length();
        const ztString home = ztPrivate::GetUserHomeDir(expanded.Mid(1, end - 1));
        if (!home.empty())
            expanded.replace(0, end, home);
    }
    return ztRealPath(expanded);
}

ztString ztContractPath(const ztString& pathIn, const ztString& envname, const ztString& user)
{
    if (pathIn.empty())
        return ztString();
    ztString path = pathIn;
    for (wchar_t& c : path)
    {
        if (c == L'/')
            c = L'\\';
    }
    ztString value;
    // With DATA set to "C:\data", "C:/data/x" becomes "${DATA}\x". The variable goes before the
    // home directory, so it wins when both would match.
    if (!envname.empty() && ztPrivate::GetEnv(envname, &value) && !value.empty())
        ContractLeading(path, value, L"${" + envname + L"}");
    const ztString home = ztPrivate::GetUserHomeDir(user);
    if (!home.empty())
        ContractLeading(path, home, ztString(L"~"));
    return path;
}

ztString ztCopyAbsolutePath(const ztString& path)
{
    if (path.empty())
        return ztString();
    if (ztIsAbsolutePath(path))
        return path;
    ztString cwd = ztFileName::GetCwd();
    // A root such as "C:\" already ends in a separator and must not get a second one.
    if (!ztEndsWithPathSeparator(cwd))
        cwd += L'\\';
    return cwd + path;
}

// 19. File-dialog filters.
int ztParseCommonDialogsFilter(const ztString& filterStr, ztArrayString& descriptions,
                               ztArrayString& filters)
{
    // Each pass adds one entry to both arrays, so they stay the same length and index i pairs
    // them. "Text|*.txt|All|*.*" gives two pairs. An empty string still gives one pair of empty
    // strings and the result 1.
    descriptions.Clear();
    filters.Clear();

    ztString str = filterStr;
    for (;;)
    {
        size_t pos = str.find(L'|');
        if (pos == ztString::npos)
        {
            // A lone piece is a pattern without a description.
            descriptions.Add(ztString());
            filters.Add(str);
            break;
        }
        descriptions.Add(str.Left(pos));
        str = str.Mid(pos + 1);
        pos = str.find(L'|');
        if (pos == ztString::npos)
        {
            filters.Add(str);
            break;
        }
        filters.Add(str.Left(pos));
        str = str.Mid(pos + 1);
        // A closing '|' ends the list here instead of producing one more empty pair.
        if (str.empty())
            break;
    }

    for (size_t i = 0; i < descriptions.size(); ++i)
    {
        if (descriptions[i].empty() && !filters[i].empty())
            descriptions[i] = ztString::Format(L"Files (%s)", filters[i].c_str());
    }
    return static_cast<int>(filters.size());
}

// 20. Search paths.
bool ztPathList::Add(const ztString& path)
{
    if (path.empty())
        return false;
    // The added separator makes the last component a directory. Without it, "C:\lib" would be
    // parsed as a file "lib" and GetPath would return "C:\".
    ztFileName fn(path + ztFileName::GetPathSeparator());
    if (!fn.Normalize(ztPATH_NORM_TILDE | ztPATH_NORM_LONG | ztPATH_NORM_ENV_VARS))
        return false;
    const ztString toadd = fn.GetPath(ztPATH_GET_VOLUME);
    // A duplicate is not stored again, yet the call still returns true. The base class is named
    // because a plain Add would call this method again without end.
    if (Index(toadd) == ztNOT_FOUND)
        ztArrayString::Add(toadd);
    return true;
}

void ztPathList::Add(const ztArrayString& paths)
{
    for (const ztString& path : paths)
        Add(path);
}

// The result says whether the variable exists, not whether a directory was added; pieces that Add
// refuses are passed over.
bool ztPathList::AddEnvList(const ztString& envVariable)
{
    ztString value;
    if (!ztPrivate::GetEnv(envVariable, &value))
        return false;
    const wchar_t sep = ztPrivate::GetPathListSeparator();
    size_t start = 0;
    while (start <= value.length())
    {
        size_t end = value.find(sep, start);
        if (end == ztString::npos)
            end = value.length();
        const ztString piece = value.Mid(start, end - start);
        if (!piece.empty())
            Add(piece);
        start = end + 1;
    }
    return true;
}

// Adds the directory that holds the file. A bare file name has no directory, so Add gets an empty
// string and returns false.
bool ztPathList::EnsureFileAccessible(const ztString& path)
{
    return Add(ztFileName(path).GetPath(ztPATH_GET_VOLUME));
}

ztString ztPathList::FindValidPath(const ztString& file) const
{
    ztFileName fn(file);
    if (!fn.Normalize(ztPATH_NORM_TILDE | ztPATH_NORM_LONG | ztPATH_NORM_ENV_VARS))
        return ztString();
    // An absolute name is cut down to its last component and looked for in the listed directories;
    // a relative one keeps its subdirectories. The first directory that has the file wins.
    const ztString strFile = fn.IsAbsolute() ? fn.GetFullName() : fn.GetFullPath();
    for (const ztString& dir : *this)
    {
        ztString candidate = dir;
        if (!ztEndsWithPathSeparator(candidate))
            candidate += ztFileName::GetPathSeparator();
        candidate += strFile;
        if (ztFileName::FileExists(candidate))
            return candidate;
    }
    return ztString();
}

ztString ztPathList::FindAbsoluteValidPath(const ztString& file) const
{
    const ztString f = FindValidPath(file);
    // Entries may be relative, since Add does not ask Normalize for absolute paths, so a hit may
    // still need the current directory in front.
    if (f.empty() || ztIsAbsolutePath(f))
        return f;
    ztString cwd = ztFileName::GetCwd();
    if (!ztEndsWithPathSeparator(cwd))
        cwd += L'\\';
    return cwd + f;
}

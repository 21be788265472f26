// ztFileName: normalisation, relative paths, comparisons and the questions
// that go to the file system.
#include "zt/filename.h"

#include "common/filename_private.h"

namespace
{

// Replaces a leading occurrence of value in path when it ends at a
// separator (or the end): "/home/al" is no prefix of "/home/alice/f".
bool ReplaceLeadingPath(ztString& path, const ztString& value, const ztString& replacement,
                        ztPathFormat format)
{
    // An empty value must stop here: with len 0, value[len - 1] below would index before the start
    // of the string.
    if (value.empty() || !path.StartsWith(value))
        return false;
    const size_t len = value.length();
    // The order of the tests matters, since the length test keeps path[len] from being read when
    // value is the whole path. With value "/home/al", the path "/home/al/f" has a separator at
    // index 8 and matches, while "/home/alice/f" has an 'i' there and does not. A value that ends
    // in a separator carries its own boundary.
    const bool atSeparator = len == path.length() ||
                             ztFileName::IsPathSeparator(path[len], format) ||
                             ztFileName::IsPathSeparator(value[len - 1], format);
    if (!atSeparator)
        return false;
    path.replace(0, len, replacement);
    return true;
}

} // namespace

// 9. Normalisation.
bool ztFileName::Normalize(int flags, const ztString& cwd, ztPathFormat format)
{
    // 1. Environment variables.
    if (flags & ztPATH_NORM_ENV_VARS)
    {
        // Expansion works on the whole path text because a variable may hold a volume or several
        // directories. Assign() then splits the result again, which is why the directories are
        // fetched only after this step.
        const ztString pathOrig = GetFullPath(format);
        const ztString path = ztPrivate::ExpandEnvVars(pathOrig);
        if (path != pathOrig)
            Assign(path, format);
    }

    // 2. The base of a relative path.
    ztArrayString dirs = GetDirs();
    // Stays unset unless step 2 or 3 finds a base. Step 4 relies on IsOk() to tell the two cases
    // apart.
    ztFileName curDir;
    if ((flags & ztPATH_NORM_ABSOLUTE) && !IsAbsolute(format))
    {
        if (cwd.empty())
            curDir.AssignCwd(GetVolume());
        else
            curDir.AssignDir(cwd);
    }

    // 3. "~" and "~user".
    if ((flags & ztPATH_NORM_TILDE) && GetFormat(format) == ztPATH_UNIX && m_relative &&
        !dirs.empty() && dirs[0].StartsWith(L"~"))
    {
        // Mid(1) drops the tilde, so "~bob" asks for "bob" and a plain "~" asks for the empty
        // name, the current user. When no home is known, the component stays as an ordinary
        // directory name.
        const ztString home = ztPrivate::GetUserHomeDir(dirs[0].Mid(1));
        if (!home.empty())
        {
            // Replaces the working directory that step 2 may have put here, since a path under a
            // home directory does not depend on it.
            curDir.AssignDir(home);
            dirs.RemoveAt(0);
        }
    }

    // 4. Put the base in front.
    if (curDir.IsOk())
    {
        // The volume is borrowed from the base only when the path has none of its own.
        if (!HasVolume())
            SetVolume(curDir.GetVolume());
        // The path turns absolute only if the base is absolute. With a relative base it stays
        // relative, and step 5 then keeps its leading "..".
        if (m_relative)
        {
            ztArrayString combined = curDir.GetDirs();
            for (const ztString& dir : dirs)
                combined.Add(dir);
            dirs = combined;
            if (!curDir.m_relative)
                m_relative = false;
        }
    }

    // 5. Rebuild the directories, resolving "." and "..".
    m_dirs.Clear();
    // m_dirs serves as a stack. Relative "a/../../b" pushes "a", pops it, keeps the second ".."
    // because nothing is left to cancel, and ends as "../b". Absolute "/../b" becomes "/b", as
    // nothing lies above the root.
    for (const ztString& dir : dirs)
    {
        if (flags & ztPATH_NORM_DOTS)
        {
            if (dir == L".")
                continue;
            if (dir == L"..")
            {
                // A ".." kept at the start of a relative path has nothing to
                // cancel: the next one stays too.
                if (!m_dirs.empty() && m_dirs.Last() != L"..")
                {
                    m_dirs.RemoveAt(m_dirs.size() - 1);
                    continue;
                }
                if (!m_relative)
                    continue;
            }
        }
        m_dirs.Add(dir);
    }

    // 6. A shell link stands for its target.
    if (flags & ztPATH_NORM_SHORTCUT)
    {
        ztString target;
        if (GetShortcutTarget(GetFullPath(format), target))
        {
            m_relative = false;
            Assign(target);
        }
    }

    // 7. The long form.
    if ((flags & ztPATH_NORM_LONG) && GetFormat(format) == ztPATH_DOS)
        Assign(GetLongPath());

    // 8. Case.
    if ((flags & ztPATH_NORM_CASE) && !IsCaseSensitive(format))
    {
        // Runs last so that names brought in by the link target or the long form are lowered too.
        m_volume.MakeLower();
        m_name.MakeLower();
        m_ext.MakeLower();
        for (ztString& dir : m_dirs)
            dir.MakeLower();
    }
    return true;
}

// 10. Relative to a base directory.
bool ztFileName::MakeRelativeTo(const ztString& pathBase, ztPathFormat format)
{
    ztFileName fnBase = DirName(pathBase.empty() ? GetCwd() : pathBase, format);
    const ztString cwd = GetCwd();
    // The work is done on a copy, so a false return leaves this object as it was.
    ztFileName self = *this;
    self.Normalize(ztPATH_NORM_ALL, cwd, format);
    fnBase.Normalize(ztPATH_NORM_ALL, cwd, format);

    const bool withCase = IsCaseSensitive(format);
    // No chain of ".." leads from one volume to another, so differing volumes end the attempt.
    if (!self.GetVolume().IsSameAs(fnBase.GetVolume(), withCase))
        return false;
    *this = self;
    m_volume.clear();

    // Drops the shared leading directories from both sides; each directory left in the base then
    // costs one "..". For "/a/b/c.txt" against "/a/d/e", "a" goes, "d" and "e" remain, and the
    // result is "../../b/c.txt".
    while (!m_dirs.empty() && !fnBase.m_dirs.empty() &&
           m_dirs[0].IsSameAs(fnBase.m_dirs[0], withCase))
    {
        m_dirs.RemoveAt(0);
        fnBase.m_dirs.RemoveAt(0);
    }
    for (size_t i = 0; i < fnBase.m_dirs.size(); ++i)
        m_dirs.Insert(ztString(L".."), 0);

    // A name that is the base itself reads "." rather than nothing.
    if ((format == ztPATH_UNIX || format == ztPATH_DOS) && m_dirs.empty() && m_name.empty() &&
        m_ext.empty())
        m_dirs.Add(ztString(L"."));

    m_relative = true;
    return true;
}

// 11. The same file.
bool ztFileName::SameAs(const ztFileName& filepath, ztPathFormat format) const
{
    // Both sides are normalised as copies against one working directory, and the resulting text is
    // compared. This object and filepath stay unchanged.
    ztFileName fn1(*this), fn2(filepath);
    const ztString cwd = GetCwd();
    fn1.Normalize(0xFF, cwd, format);
    fn2.Normalize(0xFF, cwd, format);
    return fn1.GetFullPath() == fn2.GetFullPath();
}

// 12. Contracting the value of a variable or the home directory.
bool ztFileName::ReplaceEnvVariable(const ztString& envname, const ztString& replacementFmtString,
                                    ztPathFormat format)
{
    ztString value;
    // An empty value is refused like an unset variable, since there would be nothing to look for
    // in the path.
    if (envname.empty() || !ztPrivate::GetEnv(envname, &value) || value.empty())
        return false;
    ztString path = GetPath(ztPATH_GET_VOLUME, format);
    ztString replacement = replacementFmtString;
    // "%s" in the format stands for the variable's name, so "$%s" with HOME gives "$HOME".
    replacement.Replace(L"%s", envname);
    // The result is not passed on: true from this method means that the variable had a value, not
    // that the path began with it.
    ReplaceLeadingPath(path, value, replacement, format);
    Assign(path, GetFullName(), format);
    return true;
}

bool ztFileName::ReplaceHomeDir(ztPathFormat format)
{
    const ztString home = GetHomeDir();
    if (home.empty())
        return false;
    ztString path = GetPath(ztPATH_GET_VOLUME, format);
    ReplaceLeadingPath(path, home, ztString(L"~"), format);
    Assign(path, GetFullName(), format);
    return true;
}

// 14. Sizes for people.
ztString ztFileName::GetHumanReadableSize(ztULongLong size, const ztString& nullsize, int precision,
                                          ztSizeConvention conv)
{
    if (size == 0 || size == ztInvalidSize)
        return nullsize;
    // The convention picks both divisor and suffix. With precision 1, 1536 bytes read "1.5 KiB"
    // under ztSIZE_CONV_IEC, while 1500 bytes under ztSIZE_CONV_SI read "1.5 KB".
    const double k = conv == ztSIZE_CONV_SI ? 1000.0 : 1024.0;
    const wchar_t* infix = conv == ztSIZE_CONV_IEC ? L"i" : L"";
    const double value = static_cast<double>(size);
    // Below one unit the count is exact, so it is printed as an integer and precision plays no
    // part.
    if (value < k)
        return ztString::Format(L"%llu B", static_cast<unsigned long long>(size));
    if (value < k * k)
        return ztString::Format(L"%.*f K%sB", precision, value / k, infix);
    if (value < k * k * k)
        return ztString::Format(L"%.*f M%sB", precision, value / (k * k), infix);
    if (value < k * k * k * k)
        return ztString::Format(L"%.*f G%sB", precision, value / (k * k * k), infix);
    return ztString::Format(L"%.*f T%sB", precision, value / (k * k * k * k), infix);
}

// The file system.

bool ztFileName::FileExists(const ztString& file)
{
    return ztFileExists(file);
}

// Trailing separators do not count, except those of a root.
bool ztFileName::DirExists(const ztString& dir)
{
    return ztDirExists(dir);
}

bool ztFileName::Exists(const ztString& path)
{
    return ztFileExists(path) || ztDirExists(path);
}

// 16. The current directory, of another drive too.
ztString ztFileName::GetCwd(const ztString& volume)
{
    if (volume.empty())
        return ztPrivate::GetCurrentDir();
    const ztString saved = ztPrivate::GetCurrentDir();
    ztString cwd;
    // A bare "D:" selects the directory that Windows remembers for that drive, so it is entered,
    // read back and left again. If the drive cannot be entered, the caller gets the unchanged
    // current directory.
    if (ztPrivate::SetCurrentDir(volume + L":"))
    {
        cwd = ztPrivate::GetCurrentDir();
        ztPrivate::SetCurrentDir(saved);
    }
    else
    {
        cwd = saved;
    }
    return cwd;
}

bool ztFileName::SetCwd(const ztString& cwd)
{
    return ztSetWorkingDirectory(cwd);
}

ztString ztFileName::GetHomeDir()
{
    return ztPrivate::GetUserHomeDir(ztString());
}

// 15. The temporary directory.
ztString ztFileName::GetTempDir()
{
    // The first variable that names an existing directory wins; an unset, empty or stale one
    // passes the turn to the next.
    for (const wchar_t* var : {L"TMPDIR", L"TMP", L"TEMP"})
    {
        ztString dir;
        if (!ztPrivate::GetEnv(var, &dir) || dir.empty() || !ztPrivate::PathIsDir(dir))
            continue;
        while (!dir.empty() && IsPathSeparator(dir.Last()))
            dir.RemoveLast();
        // A value made only of separators was trimmed to nothing, so the root is put back.
        if (dir.empty())
            dir = L"\\";
        return dir;
    }
    ztString dir = ztPrivate::GetPlatformTempDir();
    return dir.empty() ? ztString(L".") : dir;
}

ztString ztFileName::GetLongPath() const
{
    return ztPrivate::GetLongPathForm(GetFullPath());
}

ztString ztFileName::GetShortPath() const
{
    return ztPrivate::GetShortPathForm(GetFullPath());
}

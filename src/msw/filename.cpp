// The platform answers of the file-name code: environment, directories,
// attributes and the long and short forms of paths.
#include "common/filename_private.h"

#include <windows.h>

#include <vector>

namespace
{

// Calls a Win32 function of the "buffer, size -> needed length" family,
// growing the buffer until the answer fits.
template <typename F> ztString FetchString(F fetch)
{
    // MAX_PATH characters plus the terminator fit at once, so the usual path needs a single call.
    std::vector<wchar_t> buf(MAX_PATH + 1);
    for (int attempt = 0; attempt < 4; ++attempt)
    {
        // On success these functions return the length without the terminator; when the buffer is
        // too small, they return the size needed with it. Hence only n below the buffer size is an
        // answer. A value of 300 characters returns 301 against 261, the buffer grows to 302, and
        // the next call returns 300.
        const DWORD n = fetch(buf.data(), static_cast<DWORD>(buf.size()));
        if (n == 0)
            return ztString();
        if (n < buf.size())
            return ztString(buf.data(), n);
        // The value can grow between two calls, so the new size is tried in the loop and not taken
        // as final. After four attempts the result is empty, the same as for a failure.
        buf.resize(static_cast<size_t>(n) + 1);
    }
    return ztString();
}

DWORD Attributes(const ztString& path)
{
    return path.empty() ? INVALID_FILE_ATTRIBUTES : ::GetFileAttributesW(path.c_str());
}

} // namespace

bool ztPrivate::GetEnv(const ztString& name, ztString* value)
{
    if (name.empty())
        return false;
    ::SetLastError(ERROR_SUCCESS);
    // An empty result can mean an unset variable or one set to nothing. The last error, cleared
    // beforehand, tells them apart: only ERROR_ENVVAR_NOT_FOUND counts as unset, and a variable
    // set to nothing returns true with an empty value.
    const ztString result =
        FetchString([&](wchar_t* buf, DWORD size)
                    { return ::GetEnvironmentVariableW(name.c_str(), buf, size); });
    if (result.empty() && ::GetLastError() == ERROR_ENVVAR_NOT_FOUND)
        return false;
    if (value)
        *value = result;
    return true;
}

ztString ztPrivate::GetCurrentDir()
{
    return FetchString([](wchar_t* buf, DWORD size) { return ::GetCurrentDirectoryW(size, buf); });
}

bool ztPrivate::SetCurrentDir(const ztString& dir)
{
    return !dir.empty() && ::SetCurrentDirectoryW(dir.c_str()) != 0;
}

ztString ztPrivate::GetUserHomeDir(const ztString& user)
{
    if (!user.empty())
    {
        // Only the current user's home is known here.
        const ztString me = FetchString(
            [](wchar_t* buf, DWORD size)
            {
                // GetUserNameW reports through n and counts the terminator even on success. The
                // lambda turns that into the convention FetchString expects: the needed size if
                // the buffer was short, 0 for other failures, otherwise the length without the
                // terminator.
                DWORD n = size;
                if (!::GetUserNameW(buf, &n))
                    return n > size ? n : DWORD(0);
                return n ? n - 1 : DWORD(0);
            });
        // User names are compared without regard to case.
        if (!me.IsSameAs(user, false))
            return ztString();
    }
    ztString home;
    if (GetEnv(L"HOME", &home) && !home.empty())
        return home;
    if (GetEnv(L"USERPROFILE", &home) && !home.empty())
        return home;
    ztString drive, path;
    // Both halves are needed, as HOMEPATH carries no drive: "C:" and "\Users\me" give
    // "C:\Users\me".
    if (GetEnv(L"HOMEDRIVE", &drive) && GetEnv(L"HOMEPATH", &path))
        return drive + path;
    return ztString();
}

ztString ztPrivate::GetPlatformTempDir()
{
    return FetchString([](wchar_t* buf, DWORD size) { return ::GetTempPathW(size, buf); });
}

bool ztPrivate::PathIsFile(const ztString& path)
{
    const DWORD attr = Attributes(path);
    return attr != INVALID_FILE_ATTRIBUTES && !(attr & FILE_ATTRIBUTE_DIRECTORY);
}

bool ztPrivate::PathIsDir(const ztString& path)
{
    // Works on a copy with trailing separators stripped: "C:\dir\\" becomes "C:\dir", while "C:\\"
    // stops at "C:\" and a lone "\" stays.
    ztString dir = path;
    // "C:\" must keep its separator; "C:\dir\" works without.
    while (dir.length() > 1 && (dir.Last() == L'\\' || dir.Last() == L'/') &&
           !(dir.length() == 3 && dir[1] == L':'))
        dir.RemoveLast();
    const DWORD attr = Attributes(dir);
    return attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_DIRECTORY);
}

ztString ztPrivate::GetLongPathForm(const ztString& path)
{
    if (path.empty())
        return path;
    const ztString result = FetchString([&](wchar_t* buf, DWORD size)
                                        { return ::GetLongPathNameW(path.c_str(), buf, size); });
    // The lookup fails for a path that doesn't exist, among other cases; the caller then gets the
    // path back unchanged.
    return result.empty() ? path : result;
}

ztString ztPrivate::GetShortPathForm(const ztString& path)
{
    if (path.empty())
        return path;
    const ztString result = FetchString([&](wchar_t* buf, DWORD size)
                                        { return ::GetShortPathNameW(path.c_str(), buf, size); });
    return result.empty() ? path : result;
}

wchar_t ztPrivate::GetPathListSeparator()
{
    return L';';
}

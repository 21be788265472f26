// Win32 views of files for the file tests: file times and shell links made
// without the library.
#ifndef ZT_TESTS_MSW_SUPPORT_FILE_HELPERS_H
#define ZT_TESTS_MSW_SUPPORT_FILE_HELPERS_H

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include <string>

// 100 ns units since 1601 for a time given in ms since 1970.
inline FILETIME FileTimeAt(long long msSince1970)
{
    ULARGE_INTEGER value;
    // One millisecond is 10000 ticks, and the constant moves the start from 1970 back to 1601: 0
    // gives 116444736000000000, and 1000 gives 10000000 more.
    value.QuadPart = static_cast<ULONGLONG>(msSince1970 * 10000 + 116444736000000000LL);
    FILETIME ft;
    ft.dwLowDateTime = value.LowPart;
    ft.dwHighDateTime = value.HighPart;
    return ft;
}

// Joins the two halves into one number, so that times can be compared and subtracted; it undoes
// the split in FileTimeAt.
inline ULONGLONG Ticks(const FILETIME& ft)
{
    ULARGE_INTEGER value;
    value.LowPart = ft.dwLowDateTime;
    value.HighPart = ft.dwHighDateTime;
    return value.QuadPart;
}

inline bool SetWriteTime(const std::wstring& path, const FILETIME& ft)
{
    // FILE_FLAG_BACKUP_SEMANTICS lets CreateFileW open a directory too, so the path may name a
    // folder.
    HANDLE h = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    // The null arguments leave the creation and access times as they are.
    const BOOL ok = SetFileTime(h, nullptr, nullptr, &ft);
    CloseHandle(h);
    return ok != 0;
}

// Writes the two results only on success; on false they keep what the caller had in them.
inline bool GetTimes(const std::wstring& path, FILETIME* access, FILETIME* write)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data))
        return false;
    *access = data.ftLastAccessTime;
    *write = data.ftLastWriteTime;
    return true;
}

// Needs COM initialized on the calling thread; otherwise no link object can be created and the
// result is false.
inline bool MakeShellLink(const std::wstring& link, const std::wstring& target, const wchar_t* args)
{
    IShellLinkW* shellLink = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&shellLink))))
        return false;
    bool ok =
        SUCCEEDED(shellLink->SetPath(target.c_str())) && SUCCEEDED(shellLink->SetArguments(args));
    IPersistFile* file = nullptr;
    // Each step runs only if the ones before it succeeded, so after an early failure file is still
    // null and its release is skipped.
    ok = ok &&
         SUCCEEDED(shellLink->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)));
    ok = ok && SUCCEEDED(file->Save(link.c_str(), TRUE));
    if (file)
        file->Release();
    shellLink->Release();
    return ok;
}

#endif // ZT_TESTS_MSW_SUPPORT_FILE_HELPERS_H

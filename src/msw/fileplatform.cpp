// The Win32 answers of the file classes and file-system functions.
#include "private/fileplatform.h"

#include <windows.h>

#include <cerrno>
#include <cstdlib>
#include <io.h>
#include <vector>

namespace
{
// Nearest system error for each errno value the descriptor and stream
// functions set without an operating-system code of their own.
struct ErrnoMapping
{
    int err;
    DWORD code;
};
// Consulted by SysErrorFromCrt only when the runtime kept no system code of its own.
constexpr ErrnoMapping kErrnoCodes[] = {
    {ENOENT, ERROR_FILE_NOT_FOUND},    {EACCES, ERROR_ACCESS_DENIED},
    {EBADF, ERROR_INVALID_HANDLE},     {EEXIST, ERROR_FILE_EXISTS},
    {EINVAL, ERROR_INVALID_PARAMETER}, {EMFILE, ERROR_TOO_MANY_OPEN_FILES},
    {ENOSPC, ERROR_DISK_FULL},         {ESPIPE, ERROR_SEEK_ON_DEVICE},
    {EPIPE, ERROR_BROKEN_PIPE},        {ENOMEM, ERROR_NOT_ENOUGH_MEMORY},
    {EXDEV, ERROR_NOT_SAME_DEVICE},    {ENOTEMPTY, ERROR_DIR_NOT_EMPTY},
    {EROFS, ERROR_WRITE_PROTECT},      {EISDIR, ERROR_DIRECTORY},
};

struct FileTypeMapping
{
    DWORD type;
    ztFileKind kind;
};
constexpr FileTypeMapping kFileTypes[] = {
    {FILE_TYPE_DISK, ztFILE_KIND_DISK},
    {FILE_TYPE_CHAR, ztFILE_KIND_TERMINAL},
    {FILE_TYPE_PIPE, ztFILE_KIND_PIPE},
};

ztFileKind KindOfHandle(HANDLE handle)
{
    // _get_osfhandle gives INVALID_HANDLE_VALUE for a descriptor that isn't open, so that case
    // ends here as unknown.
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr)
        return ztFILE_KIND_UNKNOWN;
    const DWORD type = ::GetFileType(handle);
    for (const FileTypeMapping& row : kFileTypes)
        if (row.type == type)
            return row.kind;
    return ztFILE_KIND_UNKNOWN;
}

// Calls a Win32 function of the "buffer, size -> length" family, growing the
// buffer until the answer fits.
template <typename F> bool FetchString(F fetch, ztString* out)
{
    // A result equal to or above the buffer size is the size needed, terminator included; one
    // below it is the length of the answer. False leaves *out as it was, whether the call failed
    // or four attempts were not enough.
    std::vector<wchar_t> buf(MAX_PATH + 1);
    for (int attempt = 0; attempt < 4; ++attempt)
    {
        const DWORD n = fetch(buf.data(), static_cast<DWORD>(buf.size()));
        if (n == 0)
            return false;
        if (n < buf.size())
        {
            *out = ztString(buf.data(), n);
            return true;
        }
        buf.resize(static_cast<size_t>(n) + 1);
    }
    return false;
}

// FILETIME counts 100 ns since 1601; the library counts ms since 1970.
constexpr ztLongLong kEpochDifference = 116444736000000000LL;

// Ticks are first moved to the 1970 epoch, then divided by 10000 to give milliseconds. Plain
// division would round negative values towards zero: one tick before 1970 would become 0, but here
// (1 + 9999) / 10000 makes it -1, and 10001 ticks before make it -2.
ztLongLong MillisFromFileTime(const FILETIME& ft)
{
    ULARGE_INTEGER value;
    value.LowPart = ft.dwLowDateTime;
    value.HighPart = ft.dwHighDateTime;
    const ztLongLong ticks = static_cast<ztLongLong>(value.QuadPart) - kEpochDifference;
    // Round towards minus infinity, so times before 1970 stay ordered.
    return ticks >= 0 ? ticks / 10000 : -((-ticks + 9999) / 10000);
}

bool FileTimeFromMillis(ztLongLong ms, FILETIME* ft)
{
    // The limits keep ms * 10000 + kEpochDifference between 0 and the largest signed 64-bit value,
    // so the arithmetic below can't overflow. kMin is -11644473600000, the start of 1601, which
    // converts to a FILETIME of exactly 0.
    constexpr ztLongLong kMin = -kEpochDifference / 10000;
    constexpr ztLongLong kMax = (0x7FFFFFFFFFFFFFFFLL - kEpochDifference) / 10000;
    if (ms < kMin || ms > kMax)
        return false;
    ULARGE_INTEGER value;
    value.QuadPart = static_cast<ULONGLONG>(ms * 10000 + kEpochDifference);
    ft->dwLowDateTime = value.LowPart;
    ft->dwHighDateTime = value.HighPart;
    return true;
}

bool IsDotOrDotDot(const wchar_t* name)
{
    return name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0'));
}

// The one search that FindFirst and FindNext share: starting a new search ends the one before.
// INVALID_HANDLE_VALUE means that none is open.
HANDLE s_findHandle = INVALID_HANDLE_VALUE;

void CloseFind()
{
    if (s_findHandle != INVALID_HANDLE_VALUE)
        ::FindClose(s_findHandle);
    // Resetting the handle makes a second call harmless, and lets FindNext see that the search is
    // over.
    s_findHandle = INVALID_HANDLE_VALUE;
}
} // namespace

unsigned long ztFilePlatform::SysErrorFromCrt(int err)
{
    // The system code is more exact than errno, so it wins over the table. It may stem from an
    // earlier call, which is why ResetCrtSysError has to run before the operation whose error is
    // wanted.
    const unsigned long kept = _doserrno;
    if (kept != 0)
        return kept;
    for (const ErrnoMapping& row : kErrnoCodes)
        if (row.err == err)
            return row.code;
    return ERROR_INVALID_FUNCTION;
}

void ztFilePlatform::ResetCrtSysError()
{
    _doserrno = 0;
    errno = 0;
}

unsigned long ztFilePlatform::LastSysError()
{
    return ::GetLastError();
}

ztFilePlatform::PathKind ztFilePlatform::GetPathKind(const ztString& path)
{
    if (path.empty())
        return PathKind::Missing;
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    // INVALID_FILE_ATTRIBUTES has all bits set and would pass the directory test below, so it must
    // be ruled out first.
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return PathKind::Missing;
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? PathKind::Directory : PathKind::File;
}

ztFileKind ztFilePlatform::GetDescriptorKind(int fd)
{
    if (fd < 0)
        return ztFILE_KIND_UNKNOWN;
    return KindOfHandle(reinterpret_cast<HANDLE>(_get_osfhandle(fd)));
}

ztFileKind ztFilePlatform::GetStreamKind(FILE* fp)
{
    // _fileno gives a negative number for a stream without a file, which GetDescriptorKind answers
    // as unknown.
    return fp ? GetDescriptorKind(_fileno(fp)) : ztFILE_KIND_UNKNOWN;
}

bool ztFilePlatform::Copy(const ztString& src, const ztString& dst, bool overwrite)
{
    // The last parameter of CopyFileW means "fail if the target exists", the opposite of
    // overwrite.
    return ::CopyFileW(src.c_str(), dst.c_str(), overwrite ? FALSE : TRUE) != 0;
}

bool ztFilePlatform::Move(const ztString& src, const ztString& dst, bool replace)
{
    // Without MOVEFILE_COPY_ALLOWED a move across volumes fails instead of
    // becoming a copy that could leave the target half written.
    DWORD flags = MOVEFILE_WRITE_THROUGH;
    // Without this flag an existing target makes the move fail.
    if (replace)
        flags |= MOVEFILE_REPLACE_EXISTING;
    return ::MoveFileExW(src.c_str(), dst.c_str(), flags) != 0;
}

bool ztFilePlatform::Remove(const ztString& file)
{
    return ::DeleteFileW(file.c_str()) != 0;
}

bool ztFilePlatform::MakeDir(const ztString& dir)
{
    return ::CreateDirectoryW(dir.c_str(), nullptr) != 0;
}

bool ztFilePlatform::RemoveDir(const ztString& dir)
{
    return ::RemoveDirectoryW(dir.c_str()) != 0;
}

// Deletes depth first, since RemoveDirectoryW takes only empty directories. The first failure ends
// the walk, and whatever was deleted by then stays deleted. On failure the last error tells the
// caller why.
bool ztFilePlatform::RemoveTree(const ztString& dir)
{
    const DWORD self = ::GetFileAttributesW(dir.c_str());
    if (self == INVALID_FILE_ATTRIBUTES)
        return false;
    if (!(self & FILE_ATTRIBUTE_DIRECTORY))
    {
        ::SetLastError(ERROR_DIRECTORY);
        return false;
    }
    // A link named as the tree goes alone: its target is someone else's.
    if (self & FILE_ATTRIBUTE_REPARSE_POINT)
        return ::RemoveDirectoryW(dir.c_str()) != 0;

    WIN32_FIND_DATAW data;
    const ztString pattern = dir + L"\\*";
    HANDLE find = ::FindFirstFileW(pattern.c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return false;
    bool ok = true;
    do
    {
        // In a do-while loop, continue goes on to the condition, so the next entry is still
        // fetched. Without this test "." would recurse into the same directory and ".." would
        // climb out of the tree.
        if (IsDotOrDotDot(data.cFileName))
            continue;
        const ztString child = dir + L"\\" + data.cFileName;
        const DWORD attributes = data.dwFileAttributes;
        // DeleteFileW refuses read-only files, so the attribute goes first. If clearing it fails,
        // the deletion reports the error.
        if (attributes & FILE_ATTRIBUTE_READONLY)
            ::SetFileAttributesW(child.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
        // The recursive call checks the child for a reparse point itself, so a link to a directory
        // inside the tree is removed without being entered.
        if (attributes & FILE_ATTRIBUTE_DIRECTORY)
            ok = RemoveTree(child);
        else
            ok = ::DeleteFileW(child.c_str()) != 0;
    } while (ok && ::FindNextFileW(find, &data));
    // Saved before FindClose, which could replace the error, and set again below.
    const DWORD error = ok ? ERROR_SUCCESS : ::GetLastError();
    ::FindClose(find);
    if (!ok)
    {
        ::SetLastError(error);
        return false;
    }
    return ::RemoveDirectoryW(dir.c_str()) != 0;
}

bool ztFilePlatform::GetCwd(ztString* dir)
{
    return FetchString([](wchar_t* buf, DWORD size) { return ::GetCurrentDirectoryW(size, buf); },
                       dir);
}

bool ztFilePlatform::SetCwd(const ztString& dir)
{
    return ::SetCurrentDirectoryW(dir.c_str()) != 0;
}

ztString ztFilePlatform::GetOSDir()
{
    ztString dir;
    // The result needn't be checked: on failure dir stays empty, and that is what the caller gets.
    FetchString([](wchar_t* buf, DWORD size) { return ::GetWindowsDirectoryW(buf, size); }, &dir);
    return dir;
}

ztString ztFilePlatform::MakeUniqueFile(const ztString& dir, const ztString& prefix)
{
    wchar_t buf[MAX_PATH + 1];
    // With 0 as the number, GetTempFileNameW looks for an unused name and creates an empty file
    // under it. The name is thus already taken on return, and the file is the caller's to delete.
    // Only the first three characters of the prefix are used.
    if (!::GetTempFileNameW(dir.c_str(), prefix.c_str(), 0, buf))
        return ztString();
    return ztString(buf);
}

// A null pointer skips that time. On failure none of the outputs is written.
bool ztFilePlatform::GetTimes(const ztString& path, ztLongLong* access, ztLongLong* modification,
                              ztLongLong* creation)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data))
        return false;
    if (access)
        *access = MillisFromFileTime(data.ftLastAccessTime);
    if (modification)
        *modification = MillisFromFileTime(data.ftLastWriteTime);
    if (creation)
        *creation = MillisFromFileTime(data.ftCreationTime);
    return true;
}

bool ztFilePlatform::SetTimes(const ztString& path, const ztLongLong* access,
                              const ztLongLong* modification, const ztLongLong* creation)
{
    FILETIME ftAccess, ftModification, ftCreation;
    // All given times are converted before the file is opened, so one out of range leaves the file
    // untouched.
    if ((access && !FileTimeFromMillis(*access, &ftAccess)) ||
        (modification && !FileTimeFromMillis(*modification, &ftModification)) ||
        (creation && !FileTimeFromMillis(*creation, &ftCreation)))
    {
        ::SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    // Backup semantics let the handle open a directory too.
    HANDLE handle = ::CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    // SetFileTime takes creation, access and modification in that order, unlike this function's
    // parameters. A null pointer leaves that time as it is.
    const BOOL ok =
        ::SetFileTime(handle, creation ? &ftCreation : nullptr, access ? &ftAccess : nullptr,
                      modification ? &ftModification : nullptr);
    // CloseHandle could overwrite the error of SetFileTime.
    const DWORD error = ::GetLastError();
    ::CloseHandle(handle);
    ::SetLastError(error);
    return ok != 0;
}

ztLongLong ztFilePlatform::NowMillis()
{
    FILETIME now;
    ::GetSystemTimeAsFileTime(&now);
    return MillisFromFileTime(now);
}

bool ztFilePlatform::GetSize(const ztString& path, ztULongLong* size)
{
    // Asking only for attribute access and sharing everything lets the size be read while others
    // have the file open. Without backup semantics a directory can't be opened, so it returns
    // false.
    HANDLE handle = ::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER value;
    const BOOL ok = ::GetFileSizeEx(handle, &value);
    ::CloseHandle(handle);
    if (!ok)
        return false;
    *size = static_cast<ztULongLong>(value.QuadPart);
    return true;
}

bool ztFilePlatform::FindFirst(const ztString& spec, FoundEntry* entry)
{
    // The previous search may have been left before its end, and its handle would leak if it were
    // overwritten.
    CloseFind();
    WIN32_FIND_DATAW data;
    s_findHandle = ::FindFirstFileW(spec.c_str(), &data);
    if (s_findHandle == INVALID_HANDLE_VALUE)
        return false;
    // "." and ".." are passed on like other entries; filtering them is up to the caller.
    entry->name = data.cFileName;
    entry->isDir = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    return true;
}

bool ztFilePlatform::FindNext(FoundEntry* entry)
{
    if (s_findHandle == INVALID_HANDLE_VALUE)
        return false;
    WIN32_FIND_DATAW data;
    // Failure of any kind closes the search, so further calls return false until the next
    // FindFirst.
    if (!::FindNextFileW(s_findHandle, &data))
    {
        CloseFind();
        return false;
    }
    entry->name = data.cFileName;
    entry->isDir = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    return true;
}

bool ztFilePlatform::IsNoMatchError(unsigned long code)
{
    // FindFirstFileW reports the first code when nothing matches, FindNextFileW the second after
    // the last entry. Other codes, such as a missing directory, are real errors.
    return code == ERROR_FILE_NOT_FOUND || code == ERROR_NO_MORE_FILES;
}

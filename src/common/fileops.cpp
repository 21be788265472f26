// The free file-system functions: existence, permissions, copying, renaming,
// removing, concatenating, directories and the working directory.
#include "zt/fileops.h"

#include "zt/file.h"
#include "zt/log.h"
#include "private/fileplatform.h"

#include <io.h>

namespace
{
bool IsSeparator(wchar_t ch)
{
    return ch == L'\\' || ch == L'/';
}

// "\\\\?\\Volume{GUID}\\": 49 characters with the final backslash.
bool IsUniqueVolumeRoot(const ztString& dir)
{
    return dir.length() == 49 && dir.compare(0, 11, L"\\\\?\\Volume{") == 0 && dir[48] == L'\\';
}

// The directory name with its trailing separators removed, except where
// they are the name: a lone separator, a drive root and a volume root.
ztString StripTrailingSeparators(const ztString& dir)
{
    if (IsUniqueVolumeRoot(dir))
        return dir;
    size_t len = dir.length();
    while (len > 1 && IsSeparator(dir[len - 1]))
    {
        if (len == 3 && dir[1] == L':')
            break;
        --len;
    }
    return dir.substr(0, len);
}
} // namespace

bool ztFileExists(const ztString& filename)
{
    return ztFilePlatform::GetPathKind(filename) == ztFilePlatform::PathKind::File;
}

bool ztDirExists(const ztString& dir)
{
    return ztFilePlatform::GetPathKind(StripTrailingSeparators(dir)) ==
           ztFilePlatform::PathKind::Directory;
}

bool ztIsReadable(const ztString& path)
{
    return _waccess(path.c_str(), 04) == 0;
}

bool ztIsWritable(const ztString& path)
{
    return _waccess(path.c_str(), 02) == 0;
}

bool ztIsExecutable(const ztString& path)
{
    // Windows has no execute permission bit: a file runs when its extension
    // says it is a program.
    static const wchar_t* const kProgramExtensions[] = {L".exe", L".com", L".bat", L".cmd"};
    if (!ztFileExists(path) || !ztIsReadable(path))
        return false;
    for (const wchar_t* ext : kProgramExtensions)
    {
        const ztString suffix(ext);
        if (path.length() > suffix.length() && path.Right(suffix.length()).IsSameAs(suffix, false))
            return true;
    }
    return false;
}

bool ztCopyFile(const ztString& src, const ztString& dst, bool overwrite)
{
    if (!ztFilePlatform::Copy(src, dst, overwrite))
    {
        ztLogSysError(ztFilePlatform::LastSysError(), L"Failed to copy the file '%s' to '%s'", src,
                      dst);
        return false;
    }
    return true;
}

bool ztRenameFile(const ztString& src, const ztString& dst, bool overwrite)
{
    if (!overwrite && ztFileExists(dst))
    {
        // Nothing failed in the system: the caller's condition did.
        ztLogError(L"Failed to rename the file '%s' to '%s' because the destination file already "
                   L"exists.",
                   src, dst);
        return false;
    }
    if (ztFilePlatform::Move(src, dst, overwrite))
        return true;
    // Another volume, most often: copy, then drop the source.
    if (ztFilePlatform::Copy(src, dst, overwrite))
    {
        ztRemoveFile(src);
        return true;
    }
    ztLogSysError(ztFilePlatform::LastSysError(), L"File '%s' couldn't be renamed '%s'", src, dst);
    return false;
}

bool ztRemoveFile(const ztString& file)
{
    if (!ztFilePlatform::Remove(file))
    {
        ztLogSysError(ztFilePlatform::LastSysError(), L"File '%s' couldn't be removed", file);
        return false;
    }
    return true;
}

bool ztConcatFiles(const ztString& file1, const ztString& file2, const ztString& dst)
{
    ztFile in1, in2;
    ztTempFile out;
    if (!in1.Open(file1) || !in2.Open(file2) || !out.Open(dst))
        return false;

    // Any failure returns before Commit: the temporary file is discarded and
    // dst keeps its old content.
    char buffer[1024];
    for (ztFile* in : {&in1, &in2})
    {
        for (;;)
        {
            const std::ptrdiff_t got = in->Read(buffer, sizeof buffer);
            if (got < 0)
                return false;
            if (got == 0)
                break;
            if (!out.Write(buffer, static_cast<size_t>(got)))
                return false;
        }
    }
    return out.Commit();
}

bool ztMkdir(const ztString& dir, int perm)
{
    // Windows directories carry no permission bits.
    ztUnusedVar(perm);
    if (!ztFilePlatform::MakeDir(dir))
    {
        ztLogSysError(ztFilePlatform::LastSysError(), L"Directory '%s' couldn't be created", dir);
        return false;
    }
    return true;
}

bool ztRmdir(const ztString& dir, int flags)
{
    ztUnusedVar(flags);
    if (!ztFilePlatform::RemoveDir(dir))
    {
        ztLogSysError(ztFilePlatform::LastSysError(), L"Directory '%s' couldn't be deleted", dir);
        return false;
    }
    return true;
}

ztString ztGetCwd()
{
    ztString dir;
    if (!ztFilePlatform::GetCwd(&dir))
    {
        ztLogSysError(ztFilePlatform::LastSysError(), L"Failed to get the working directory");
        return ztString();
    }
    return dir;
}

bool ztSetWorkingDirectory(const ztString& dir)
{
    if (!ztFilePlatform::SetCwd(dir))
    {
        ztLogSysError(ztFilePlatform::LastSysError(), L"Could not set current working directory");
        return false;
    }
    return true;
}

ztString ztGetOSDirectory()
{
    return ztFilePlatform::GetOSDir();
}

time_t ztFileModificationTime(const ztString& filename)
{
    ztLongLong modification;
    if (!ztFilePlatform::GetTimes(filename, nullptr, &modification, nullptr))
        return static_cast<time_t>(-1);
    // Seconds, rounded towards minus infinity like the millisecond value.
    return static_cast<time_t>(modification >= 0 ? modification / 1000
                                                 : -((-modification + 999) / 1000));
}

ztFileKind ztGetFileKind(int fd)
{
    return ztFilePlatform::GetDescriptorKind(fd);
}

ztFileKind ztGetFileKind(FILE* fp)
{
    return ztFilePlatform::GetStreamKind(fp);
}

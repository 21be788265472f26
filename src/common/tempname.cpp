// Unique temporary files: the platform makes the name (and the empty file),
// then the file is opened on the caller's object.
#include "zt/fileops.h"

#include "zt/ffile.h"
#include "zt/file.h"
#include "zt/filename.h"
#include "zt/log.h"
#include "private/fileplatform.h"

#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

namespace
{
// Splits prefix into the directory (the temporary directory when it has
// none) and the start of the name.
ztString MakeTempName(const ztString& prefix)
{
    const ztFileName split(prefix);
    ztString dir = split.GetPath(ztPATH_GET_VOLUME);
    const ztString name = split.GetFullName();
    if (dir.empty())
        dir = ztFileName::GetTempDir();

    const ztString path = ztFilePlatform::MakeUniqueFile(dir, name);
    if (path.empty())
        ztLogSysError(ztFilePlatform::LastSysError(), L"Failed to create a temporary file name");
    return path;
}

// The file was just made by the platform; opening it must not make it
// readable by others.
int OpenTempDescriptor(const ztString& path, bool deleteOnClose)
{
    int flags = _O_RDWR | _O_CREAT | _O_BINARY;
    if (deleteOnClose)
        flags |= _O_TEMPORARY;
    ztFilePlatform::ResetCrtSysError();
    return _wopen(path.c_str(), flags, _S_IREAD | _S_IWRITE);
}

void DropFailedTempFile(const ztString& path, unsigned long code)
{
    ztFilePlatform::Remove(path);
    ztLogSysError(code, L"Failed to open temporary file.");
}
} // namespace

ztString ztCreateTempFileName(const ztString& prefix, ztFile* fileTemp, bool* deleteOnClose)
{
    const ztString path = MakeTempName(prefix);
    if (path.empty() || !fileTemp || fileTemp->IsOpened())
        return path;

    const bool wantDelete = deleteOnClose && *deleteOnClose;
    const int fd = OpenTempDescriptor(path, wantDelete);
    if (fd == -1)
    {
        DropFailedTempFile(path, ztFilePlatform::SysErrorFromCrt(errno));
        return ztString();
    }
    fileTemp->Attach(fd);
    return path;
}

ztString ztCreateTempFileName(const ztString& prefix, ztFFile* fileTemp, bool* deleteOnClose)
{
    const ztString path = MakeTempName(prefix);
    if (path.empty() || !fileTemp || fileTemp->IsOpened())
        return path;

    // A C stream cannot ask for removal at close: the caller removes it.
    if (deleteOnClose)
        *deleteOnClose = false;
    ztFilePlatform::ResetCrtSysError();
    FILE* fp = _wfopen(path.c_str(), L"w+b");
    if (!fp)
    {
        DropFailedTempFile(path, ztFilePlatform::SysErrorFromCrt(errno));
        return ztString();
    }
    fileTemp->Attach(fp, path);
    return path;
}

bool ztGetTempFileName(const ztString& prefix, ztString& buf)
{
    buf = ztCreateTempFileName(prefix, static_cast<ztFile*>(nullptr));
    return !buf.empty();
}

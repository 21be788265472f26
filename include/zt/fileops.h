// Free file-system operations: existence and permission tests, copying,
// renaming, removing and concatenating files, directories, the working
// directory, wildcard enumeration and temporary file names.
#ifndef ZT_FILEOPS_H
#define ZT_FILEOPS_H

#include "zt/defs.h"
#include "zt/string.h"

#include <cstdio>
#include <ctime>

class ztFile;
class ztFFile;

// The permission bits of the access arguments, in their POSIX values.
enum ztPosixPermissions
{
    ztS_IRUSR = 00400,
    ztS_IWUSR = 00200,
    ztS_IXUSR = 00100,
    ztS_IRGRP = 00040,
    ztS_IWGRP = 00020,
    ztS_IXGRP = 00010,
    ztS_IROTH = 00004,
    ztS_IWOTH = 00002,
    ztS_IXOTH = 00001,

    ztPOSIX_USER_READ = ztS_IRUSR,
    ztPOSIX_USER_WRITE = ztS_IWUSR,
    ztPOSIX_USER_EXECUTE = ztS_IXUSR,

    // Files get read and write for everybody, directories execute too.
    ztS_DEFAULT = 0666,
    ztS_DIR_DEFAULT = 0777
};

// What a descriptor or C stream refers to.
enum ztFileKind
{
    ztFILE_KIND_UNKNOWN = 0,
    ztFILE_KIND_DISK = 1,
    ztFILE_KIND_TERMINAL = 2,
    ztFILE_KIND_PIPE = 3
};

// Flags of ztFindFirstFile: which entries to return (both when none given).
enum
{
    ztFILE = 1,
    ztDIR = 2
};

ZTDLLIMPEXP bool ztFileExists(const ztString& filename);
// Trailing separators are ignored, except those of "\\", "X:\\" and of a
// unique volume name.
ZTDLLIMPEXP bool ztDirExists(const ztString& dir);

ZTDLLIMPEXP bool ztIsReadable(const ztString& path);
ZTDLLIMPEXP bool ztIsWritable(const ztString& path);
ZTDLLIMPEXP bool ztIsExecutable(const ztString& path);

ZTDLLIMPEXP bool ztCopyFile(const ztString& src, const ztString& dst, bool overwrite = true);
// Falls back to copying and removing the source when the file cannot be
// moved (another volume, for example).
ZTDLLIMPEXP bool ztRenameFile(const ztString& src, const ztString& dst, bool overwrite = true);
ZTDLLIMPEXP bool ztRemoveFile(const ztString& file);
// Writes file1 followed by file2 to dst; dst is replaced only when both were
// copied whole.
ZTDLLIMPEXP bool ztConcatFiles(const ztString& file1, const ztString& file2, const ztString& dst);

ZTDLLIMPEXP bool ztMkdir(const ztString& dir, int perm = ztS_DIR_DEFAULT);
// Removes an empty directory; flags are reserved and must be 0.
ZTDLLIMPEXP bool ztRmdir(const ztString& dir, int flags = 0);

ZTDLLIMPEXP ztString ztGetCwd();
ZTDLLIMPEXP bool ztSetWorkingDirectory(const ztString& dir);
// The Windows directory.
ZTDLLIMPEXP ztString ztGetOSDirectory();

// The first and the following names matching a wildcard specification
// ("dir\\*.txt"), with the directory part of the specification; empty when
// there are no more. One enumeration is active at a time.
ZTDLLIMPEXP ztString ztFindFirstFile(const ztString& spec, int flags = 0);
ZTDLLIMPEXP ztString ztFindNextFile();

// Seconds since 1970, or (time_t)-1 when the time cannot be read.
ZTDLLIMPEXP time_t ztFileModificationTime(const ztString& filename);

ZTDLLIMPEXP ztFileKind ztGetFileKind(int fd);
ZTDLLIMPEXP ztFileKind ztGetFileKind(FILE* fp);

// A new unique empty file whose name starts with the name part of prefix,
// in the directory part of prefix or the temporary directory. With a closed
// file object the file is also opened on it, read-write and for the owner
// only; *deleteOnClose asks for removal at close and tells whether it will
// happen. The name, or empty on failure.
ZTDLLIMPEXP ztString ztCreateTempFileName(const ztString& prefix, ztFile* fileTemp = nullptr,
                                          bool* deleteOnClose = nullptr);
ZTDLLIMPEXP ztString ztCreateTempFileName(const ztString& prefix, ztFFile* fileTemp,
                                          bool* deleteOnClose = nullptr);
// The same without an open file: true with the name in buf.
ZTDLLIMPEXP bool ztGetTempFileName(const ztString& prefix, ztString& buf);

#endif // ZT_FILEOPS_H

// What the file classes and file-system functions ask the platform
// (implemented in src/msw). Paths are passed as given; nothing here logs.
#ifndef ZT_PRIVATE_FILEPLATFORM_H
#define ZT_PRIVATE_FILEPLATFORM_H

#include "zt/defs.h"
#include "zt/fileops.h"
#include "zt/string.h"

#include <cstdio>

namespace ztFilePlatform
{

// The system error code for the log after a failed C run-time call that
// set errno to err: the operating system's own code when the run time kept
// it, otherwise the nearest code for err.
unsigned long SysErrorFromCrt(int err);
// Forgets the operating system code kept by the run time, so that the next
// SysErrorFromCrt reflects only the calls after it.
void ResetCrtSysError();
// The last error of the platform's own calls.
unsigned long LastSysError();

enum class PathKind
{
    Missing,
    File,
    Directory
};
PathKind GetPathKind(const ztString& path);

ztFileKind GetDescriptorKind(int fd);
ztFileKind GetStreamKind(FILE* fp);

bool Copy(const ztString& src, const ztString& dst, bool overwrite);
// Moves within a volume only; replacing an existing target is one atomic
// step, so the target is never missing.
bool Move(const ztString& src, const ztString& dst, bool replace);
bool Remove(const ztString& file);
bool MakeDir(const ztString& dir);
bool RemoveDir(const ztString& dir);
// Removes the directory and everything below it. Links below it are
// removed, never followed.
bool RemoveTree(const ztString& dir);

bool GetCwd(ztString* dir);
bool SetCwd(const ztString& dir);
ztString GetOSDir();
// Makes a new unique empty file in dir whose name starts with up to the
// first three characters of prefix; empty on failure.
ztString MakeUniqueFile(const ztString& dir, const ztString& prefix);

// The three times of a file or directory, in milliseconds since 1970 UTC;
// a null pointer is neither read nor set.
bool GetTimes(const ztString& path, ztLongLong* access, ztLongLong* modification,
              ztLongLong* creation);
bool SetTimes(const ztString& path, const ztLongLong* access, const ztLongLong* modification,
              const ztLongLong* creation);
ztLongLong NowMillis();
// The size of a file, false when it cannot be opened or measured.
bool GetSize(const ztString& path, ztULongLong* size);

// A shell link's target and arguments.
bool ResolveShortcut(const ztString& path, ztString* target, ztString* arguments);

// One wildcard enumeration of a directory at a time.
struct FoundEntry
{
    ztString name;
    bool isDir;
};
bool FindFirst(const ztString& spec, FoundEntry* entry);
bool FindNext(FoundEntry* entry);
// Whether a failed FindFirst only found no match (an empty result).
bool IsNoMatchError(unsigned long code);

} // namespace ztFilePlatform

#endif // ZT_PRIVATE_FILEPLATFORM_H

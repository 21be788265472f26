// Free helpers on path strings, wildcard matching, search paths and the
// filter strings of file dialogs.
#ifndef ZT_FILEFN_H
#define ZT_FILEFN_H

#include "zt/arraystring.h"
#include "zt/defs.h"
#include "zt/string.h"

ZTDLLIMPEXP bool ztIsAbsolutePath(const ztString& filename);
// The directory part ("/" for "/file", "c:." for "c:file"), or empty.
ZTDLLIMPEXP ztString ztPathOnly(const ztString& path);
ZTDLLIMPEXP ztString ztFileNameFromPath(const ztString& path);
ZTDLLIMPEXP void ztSplitPath(const ztString& fileName, ztString* path, ztString* name,
                             ztString* ext);
// Cut at the last '.' (one at position 0 excepted).
ZTDLLIMPEXP void ztStripExtension(char* buffer);
ZTDLLIMPEXP void ztStripExtension(wchar_t* buffer);
ZTDLLIMPEXP void ztStripExtension(ztString& buffer);
// '\\' to '/' with every other character lower-cased, and '/' to '\\'.
ZTDLLIMPEXP void ztDos2UnixFilename(wchar_t* s);
ZTDLLIMPEXP void ztDos2UnixFilename(char* s);
ZTDLLIMPEXP void ztUnix2DosFilename(wchar_t* s);
ZTDLLIMPEXP void ztUnix2DosFilename(char* s);
ZTDLLIMPEXP bool ztEndsWithPathSeparator(const ztString& filename);

// '*', '?', '[' or '{' not escaped by a backslash.
ZTDLLIMPEXP bool ztIsWild(const ztString& pattern);
ZTDLLIMPEXP bool ztMatchWild(const ztString& pattern, const ztString& text,
                             bool dot_special = true);

// The legacy path rewriters, returning new strings: '/' becomes '\\' and
// "." and "name\\.." components go; environment variables ($NAME, ${NAME},
// $(NAME)) and a leading "~" or "~user" are expanded; the value of a
// variable and the home directory at the start of a path are contracted.
ZTDLLIMPEXP ztString ztRealPath(const ztString& path);
ZTDLLIMPEXP ztString ztExpandPath(const ztString& path);
ZTDLLIMPEXP ztString ztContractPath(const ztString& path, const ztString& envname = ztString(),
                                    const ztString& user = ztString());
ZTDLLIMPEXP ztString ztCopyAbsolutePath(const ztString& path);

// Splits "description|pattern|..." into its pairs; the number of patterns.
ZTDLLIMPEXP int ztParseCommonDialogsFilter(const ztString& filterStr, ztArrayString& descriptions,
                                           ztArrayString& filters);

// Directories searched in order for files.
class ZTDLLIMPEXP ztPathList : public ztArrayString
{
public:
    ztPathList() = default;
    explicit ztPathList(const ztArrayString& paths) { Add(paths); }

    // Normalised, and only when not already there.
    bool Add(const ztString& path);
    void Add(const ztArrayString& paths);
    // The directories of an environment variable such as PATH.
    bool AddEnvList(const ztString& envVariable);
    bool EnsureFileAccessible(const ztString& path);

    // The first directory + file that exists, or empty.
    ztString FindValidPath(const ztString& filename) const;
    ztString FindAbsoluteValidPath(const ztString& filename) const;
};

#endif // ZT_FILEFN_H

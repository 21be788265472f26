// What the file-name code asks the platform (implemented in src/msw), and
// the environment expansion it shares with the legacy path helpers.
#ifndef ZT_SRC_COMMON_FILENAME_PRIVATE_H
#define ZT_SRC_COMMON_FILENAME_PRIVATE_H

#include "zt/string.h"

namespace ztPrivate
{

// The value of an environment variable; false when it is not set.
bool GetEnv(const ztString& name, ztString* value);
ztString GetCurrentDir();
bool SetCurrentDir(const ztString& dir);
// The home directory of a user (the current one for an empty name), or
// empty when unknown.
ztString GetUserHomeDir(const ztString& user);
// The platform's temporary directory, as it gives it.
ztString GetPlatformTempDir();
bool PathIsFile(const ztString& path);
bool PathIsDir(const ztString& path);
// The long and short forms of an existing path; the path itself otherwise.
ztString GetLongPathForm(const ztString& path);
ztString GetShortPathForm(const ztString& path);
// The separator of lists of paths in variables such as PATH.
wchar_t GetPathListSeparator();

// $NAME, ${NAME}, $(NAME) and %NAME% references replaced by the
// variables' values; unset ones stay as written; a backslash before '$' or
// '%' makes it literal.
ztString ExpandEnvVars(const ztString& text);

} // namespace ztPrivate

#endif

// What the converters share internally, and what they ask the platform.
#ifndef ZT_SRC_COMMON_STRCONV_PRIVATE_H
#define ZT_SRC_COMMON_STRCONV_PRIVATE_H

#include "zt/fontenc.h"

namespace ztPrivate
{

// The number of the first table row having the name (ignoring case), or
// ztFONTENCODING_MAX.
ztFontEncoding EncodingFromName(const char* name);

// The charset lookup without remembered choices: table names, then the
// ISO-8859-n and WINDOWS-/CP-n forms; ztFONTENCODING_SYSTEM when unknown.
ztFontEncoding CharsetNameToEncoding(const char* charset);

// Platform (src/msw): the code page when it is valid and installed, else -1.
int CheckCodePage(int codepage);

// Platform (src/msw): the encoding of the system's narrow text, or
// ztFONTENCODING_SYSTEM when it has no number of its own.
ztFontEncoding GetSystemEncoding();

} // namespace ztPrivate

#endif

// Conversions between text and bytes through a stream's own converter copy.
// The converter is called directly with explicit lengths, so embedded NULs
// and the converter's own state are handled the same way everywhere.
#ifndef ZT_SRC_COMMON_STREAMCONV_H
#define ZT_SRC_COMMON_STREAMCONV_H

#include "zt/strconv.h"
#include "zt/string.h"

#include <string>

// The bytes of `text`; false (and nothing stored) when it does not convert.
bool ztStreamTextToBytes(const ztMBConv& conv, const wchar_t* text, size_t len, std::string* out);
// Appends the text of `bytes` to `out`; false (and nothing appended) when
// they do not convert.
bool ztStreamBytesToText(const ztMBConv& conv, const char* bytes, size_t len, ztString* out);

#endif // ZT_SRC_COMMON_STREAMCONV_H

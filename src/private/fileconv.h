// Text to bytes and back for the file classes, through the caller's
// converter itself.
#ifndef ZT_PRIVATE_FILECONV_H
#define ZT_PRIVATE_FILECONV_H

#include "zt/strconv.h"
#include "zt/string.h"

#include <string>

namespace ztFileText
{
// The bytes of text; empty when the text has no form in conv.
std::string Encode(const ztString& text, const ztMBConv& conv);
// The text of the bytes; empty when they are not valid in conv.
ztString Decode(const char* bytes, size_t count, const ztMBConv& conv);
} // namespace ztFileText

#endif // ZT_PRIVATE_FILECONV_H

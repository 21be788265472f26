// The one seam through which the string classes reach a narrow-text
// converter. Every narrow conversion of ztString, ztUniChar, ztFormatString
// and the formatting engine goes through these three functions; a null
// converter means the C library's current-locale converter.
//
// The conventions are those of ztMBConv::ToWChar/FromWChar with an explicit
// source length: exactly srcLen units are converted (NULs included), no
// terminator is added or counted, a null dst asks for the length only, and
// failure (or a dst too small) is ztStringConvFailed.
#ifndef ZT_SRC_COMMON_STRING_CONV_H
#define ZT_SRC_COMMON_STRING_CONV_H

#include <cstddef>

class ztMBConv;

const size_t ztStringConvFailed = size_t(-1);

size_t ztStringConvToWide(const ztMBConv* conv, wchar_t* dst, size_t dstLen, const char* src,
                          size_t srcLen);
size_t ztStringConvFromWide(const ztMBConv* conv, char* dst, size_t dstLen, const wchar_t* src,
                            size_t srcLen);
// The number of zero bytes that end a narrow string of this converter.
size_t ztStringConvNulLen(const ztMBConv* conv);

#endif // ZT_SRC_COMMON_STRING_CONV_H

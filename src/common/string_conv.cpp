// Narrow-text conversion for the string classes: every converter argument
// is served by the library's character-set converters, and a null converter
// means the current-locale one (ztConvCurrent).
#include "common/string_conv.h"

#include "zt/strconv.h"

namespace
{

const ztMBConv& Resolve(const ztMBConv* conv)
{
    return conv ? *conv : *ztConvCurrent;
}

// ztMBConv reports failure as ztCONV_FAILED; the string classes test for
// their own constant, which must stay the same value.
static_assert(ztStringConvFailed == ztCONV_FAILED, "conversion failure values differ");

} // namespace

size_t ztStringConvToWide(const ztMBConv* conv, wchar_t* dst, size_t dstLen, const char* src,
                          size_t srcLen)
{
    if (srcLen == 0)
        return 0;
    return Resolve(conv).ToWChar(dst, dstLen, src, srcLen);
}

size_t ztStringConvFromWide(const ztMBConv* conv, char* dst, size_t dstLen, const wchar_t* src,
                            size_t srcLen)
{
    if (srcLen == 0)
        return 0;
    return Resolve(conv).FromWChar(dst, dstLen, src, srcLen);
}

size_t ztStringConvNulLen(const ztMBConv* conv)
{
    return Resolve(conv).GetMBNulLen();
}

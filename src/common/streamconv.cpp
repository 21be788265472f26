// Text and bytes through a stream's converter.
#include "streamconv.h"

#include "zt/buffer.h"

// Converts between wide text and bytes in two passes: a call with a null target measures, a second
// fills a buffer of that size, and a differing count is a failure. The result reaches the caller's
// string only after both passes agree.
bool ztStreamTextToBytes(const ztMBConv& conv, const wchar_t* text, size_t len, std::string* out)
{
    out->clear();
    if (!len)
        return true;
    const size_t n = conv.FromWChar(nullptr, 0, text, len);
    if (n == ztCONV_FAILED)
        return false;
    std::string bytes(n, '\0');
    if (n && conv.FromWChar(&bytes[0], n, text, len) != n)
        return false;
    out->swap(bytes);
    return true;
}

bool ztStreamBytesToText(const ztMBConv& conv, const char* bytes, size_t len, ztString* out)
{
    if (!len)
        return true;
    const size_t wlen = conv.ToWChar(nullptr, 0, bytes, len);
    if (wlen == ztCONV_FAILED)
        return false;
    // Bytes that yield no characters are a success that appends nothing.
    if (!wlen)
        return true;
    ztWCharBuffer text(wlen);
    if (!text.data() || conv.ToWChar(text.data(), wlen, bytes, len) != wlen)
        return false;
    out->append(text.data(), wlen);
    return true;
}

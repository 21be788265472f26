// Conversions of the file classes. They call the converter directly: an
// explicit length keeps NUL characters and adds no terminator.
#include "private/fileconv.h"

std::string ztFileText::Encode(const ztString& text, const ztMBConv& conv)
{
    if (text.empty())
        return std::string();
    const size_t size = conv.FromWChar(nullptr, 0, text.data(), text.length());
    if (size == ztCONV_FAILED || size == 0)
        return std::string();
    std::string bytes(size, '\0');
    if (conv.FromWChar(&bytes[0], size, text.data(), text.length()) != size)
        return std::string();
    return bytes;
}

ztString ztFileText::Decode(const char* bytes, size_t count, const ztMBConv& conv)
{
    if (!bytes || count == 0)
        return ztString();
    const size_t length = conv.ToWChar(nullptr, 0, bytes, count);
    if (length == ztCONV_FAILED || length == 0)
        return ztString();
    std::wstring text(length, L'\0');
    if (conv.ToWChar(&text[0], length, bytes, count) != length)
        return ztString();
    return ztString(text);
}

/*
 * Prepares log text for its outputs, narrowing wide text to the C locale's multibyte encoding,
 * with a choice of fallback, and replacing tabs by spaces.
 */
#include "private/logtext.h"

#include <cstdlib>

std::string ztLogNarrowText(const ztString& text, ztNarrowFallback fallback)
{
    const wchar_t* wide = text.c_str();
    size_t len = std::wcstombs(nullptr, wide, 0);
    if (len != static_cast<size_t>(-1))
    {
        std::string out(len, '\0');
        // The extra one lets wcstombs write its terminator over the string's own at out[len].
        std::wcstombs(&out[0], wide, len + 1);
        return out;
    }
    if (fallback == ztNarrowFallback::Empty)
        return std::string();

    std::string out;
    for (; *wide; ++wide)
        out += *wide < 0x80 ? static_cast<char>(*wide) : '?';
    return out;
}

// Each tab becomes eight spaces whatever its column; tab stops are not computed.
ztString ztLogExpandTabs(const ztString& text)
{
    std::wstring out;
    for (const wchar_t* p = text.c_str(); *p; ++p)
    {
        if (*p == L'\t')
            out += L"        ";
        else
            out += *p;
    }
    return ztString(out.c_str());
}

// Expansion of environment variable references in text.
#include "common/filename_private.h"

#include <cwctype>

// Works in one pass from left to right and does not rescan a value it has inserted, so a value
// that itself holds $X stays as it is. With HOME set to /u, $(HOME)/a becomes /u/a; with HOME
// unset the text comes out as written.
ztString ztPrivate::ExpandEnvVars(const ztString& text)
{
    ztString out;
    const size_t len = text.length();
    for (size_t i = 0; i < len;)
    {
        const wchar_t c = text[i];
        // A backslash escapes only these two characters; before anything else it is copied, so
        // C:\dir keeps its backslash.
        if (c == L'\\' && i + 1 < len && (text[i + 1] == L'$' || text[i + 1] == L'%'))
        {
            out += text[i + 1];
            i += 2;
            continue;
        }
        if (c != L'$' && c != L'%')
        {
            out += c;
            ++i;
            continue;
        }

        // 1. The opening and what closes it.
        size_t start = i + 1;
        wchar_t close = 0;
        if (c == L'%')
            close = L'%';
        else if (start < len && (text[start] == L'(' || text[start] == L'{'))
        {
            close = text[start] == L'(' ? L')' : L'}';
            ++start;
        }
        // 2. The name.
        size_t end = start;
        while (end < len && (std::iswalnum(text[end]) || text[end] == L'_'))
            ++end;
        const ztString name = text.Mid(start, end - start);

        // 3. The value, or the reference as written.
        ztString value;
        const bool set = !name.empty() && GetEnv(name, &value);
        if (set)
            out += value;
        else
            out += text.Mid(i, end - i);
        // 4. The closing character.
        if (close && end < len && text[end] == close)
        {
            // A value replaces the whole reference, closing character included. %% has no name, so
            // both characters are copied.
            if (!set)
                out += close;
            ++end;
        }
        i = end > i ? end : i + 1;
    }
    return out;
}

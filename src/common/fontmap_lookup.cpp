// Lookups of encodings by name.
#include "common/strconv_private.h"

#include "common/fontmap_table.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{

bool EqualNoCase(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b)
    {
        // The casts are needed because toupper() is undefined for negative char values.
        if (std::toupper(static_cast<unsigned char>(*a)) !=
            std::toupper(static_cast<unsigned char>(*b)))
            return false;
    }
    // The loop ends when either string does, so this is true only if both ended together: "CP125"
    // does not equal "CP1250".
    return *a == *b;
}

// Reads a whole decimal number; -1 when the text is not one.
long ReadNumber(const std::string& text)
{
    // Nine digits at most keep the value within a 32-bit long, as 999999999 is below 2147483647.
    if (text.empty() || text.size() > 9)
        return -1;
    for (char c : text)
    {
        // Signs and spaces are refused here although strtol() would take them, so -1 can only mean
        // failure.
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return -1;
    }
    return std::strtol(text.c_str(), nullptr, 10);
}

// "8859-n" with n from 1 to 15, or -1.
int ReadISO8859(const std::string& text)
{
    if (text.compare(0, 5, "8859-") != 0)
        return -1;
    const long n = ReadNumber(text.substr(5));
    // "8859-15" gives 15, while "8859-16" gives -1.
    return n >= 1 && n <= 15 ? static_cast<int>(n) : -1;
}

// The text after a prefix and an optional hyphen, or false.
bool AfterPrefix(const std::string& text, const char* prefix, std::string* rest)
{
    const size_t len = std::strlen(prefix);
    if (text.compare(0, len, prefix) != 0)
        return false;
    // One hyphen at most is skipped: after the prefix "CP", both "CP1251" and "CP-1251" leave
    // "1251". When the prefix is absent, *rest keeps its old value.
    size_t pos = len;
    if (pos < text.size() && text[pos] == '-')
        ++pos;
    *rest = text.substr(pos);
    return true;
}

} // namespace

ztFontEncoding ztPrivate::EncodingFromName(const char* name)
{
    if (!name)
        return ztFONTENCODING_MAX;
    for (const EncodingRow& row : kEncodingRows)
    {
        for (const char* const* n = row.names; *n; ++n)
        {
            if (EqualNoCase(*n, name))
                return row.encoding;
        }
    }
    return ztFONTENCODING_MAX;
}

ztFontEncoding ztPrivate::CharsetNameToEncoding(const char* charset)
{
    if (!charset)
        return ztFONTENCODING_SYSTEM;

    // 2. Trim white space and one pair of enclosing quotes.
    std::string cs(charset);
    const char* ws = " \t\r\n\v\f";
    const size_t first = cs.find_first_not_of(ws);
    cs = first == std::string::npos ? std::string() : cs.substr(first);
    // For an empty string find_last_not_of() returns npos, and npos + 1 wraps to 0, so the erase
    // is still valid.
    cs.erase(cs.find_last_not_of(ws) + 1);
    if (cs.size() >= 2 && cs.front() == '"' && cs.back() == '"')
        cs = cs.substr(1, cs.size() - 2);

    // 3. The table's names.
    const ztFontEncoding byName = EncodingFromName(cs.c_str());
    // The table is asked first; the number families below serve spellings it lacks, such as
    // "WINDOWS1251" without a hyphen.
    if (byName != ztFONTENCODING_MAX)
        return byName;

    // 4. The ISO-8859-n and WINDOWS-n / CP-n families.
    for (char& c : cs)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::string rest;
    int iso = -1;
    if (AfterPrefix(cs, "ISO", &rest))
        iso = ReadISO8859(rest);
    else
        iso = ReadISO8859(cs);
    // The number is cast directly, so the enumeration must give ISO-8859-n the value n.
    if (iso != -1)
        return static_cast<ztFontEncoding>(iso);

    if (AfterPrefix(cs, "WINDOWS", &rest) || AfterPrefix(cs, "CP", &rest))
    {
        const long cp = ReadNumber(rest);
        // Counts on nine consecutive enumerators: 1251 becomes ztFONTENCODING_CP1250 + 1. The code
        // pages in the switch are mapped one by one instead.
        if (cp >= 1250 && cp <= 1258)
            return static_cast<ztFontEncoding>(ztFONTENCODING_CP1250 + (cp - 1250));
        switch (cp)
        {
        case 1361:
            return ztFONTENCODING_CP1361;
        case 866:
            return ztFONTENCODING_CP866;
        case 874:
            return ztFONTENCODING_CP874;
        case 932:
            return ztFONTENCODING_CP932;
        case 936:
            return ztFONTENCODING_CP936;
        case 949:
            return ztFONTENCODING_CP949;
        case 950:
            return ztFONTENCODING_CP950;
        default:
            break;
        }
    }
    return ztFONTENCODING_SYSTEM;
}

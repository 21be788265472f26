/*
 * Converts single characters between a byte and a wide character, with '?' standing in when the
 * conversion does not give exactly one unit.
 */
#include "zt/unichar.h"

#include "common/string_conv.h"

ztUniChar::value_type ztUniChar::FromHi8bit(char c)
{
    wchar_t wc;
    if (ztStringConvToWide(nullptr, &wc, 1, &c, 1) != 1)
        return L'?';
    return value_type(wc);
}

char ztUniChar::ToHi8bit(value_type v)
{
    char c;
    if (!GetAsHi8bit(v, &c))
        return '?';
    return c;
}

bool ztUniChar::GetAsHi8bit(value_type v, char* c)
{
    const wchar_t wc = wchar_t(v);
    char out;
    if (ztStringConvFromWide(nullptr, &out, 1, &wc, 1) != 1)
        return false;
    // A null c only asks whether the character fits.
    if (c)
        *c = out;
    return true;
}

// The text forms of ztColour: parsing and formatting.
#include "zt/colour.h"
#include "zt/colourdb.h"

#include <climits>
#include <cmath>
#include <string>

namespace
{
// A cursor over the text that mirrors the scanf directives the CSS forms
// are described with: blanks in the pattern skip any white space, %d reads
// a signed decimal number (here saturating at the int range instead of the
// undefined behaviour of scanf on overflow).
class Scanner
{
public:
    Scanner(const wchar_t* p, const wchar_t* end) : m_p(p), m_end(end) {}

    const wchar_t* Pos() const { return m_p; }

    void SkipBlanks()
    {
        while (m_p != m_end && IsBlank(*m_p))
            ++m_p;
    }
    bool Literal(wchar_t c)
    {
        if (m_p == m_end || *m_p != c)
            return false;
        ++m_p;
        return true;
    }
    bool Int(int* value)
    {
        SkipBlanks();
        const wchar_t* p = m_p;
        bool negative = false;
        if (p != m_end && (*p == L'+' || *p == L'-'))
            negative = *p++ == L'-';
        if (p == m_end || *p < L'0' || *p > L'9')
            return false;
        long long v = 0;
        for (; p != m_end && *p >= L'0' && *p <= L'9'; ++p)
        {
            if (v <= INT_MAX)
                v = v * 10 + (*p - L'0');
        }
        if (negative)
            v = -v;
        *value = v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
        m_p = p;
        return true;
    }

    static bool IsBlank(wchar_t c)
    {
        return c == L' ' || c == L'\t' || c == L'\n' || c == L'\v' || c == L'\f' || c == L'\r';
    }

private:
    const wchar_t* m_p;
    const wchar_t* m_end;
};

// "( %d , %d , %d": the part the two CSS forms share; false on the first
// directive that fails.
bool ScanChannels(Scanner& s, int* rgb)
{
    if (!s.Literal(L'('))
        return false;
    for (int i = 0; i < 3; i++)
    {
        if (i > 0)
        {
            s.SkipBlanks();
            if (!s.Literal(L','))
                return false;
        }
        if (!s.Int(&rgb[i]))
            return false;
    }
    return true;
}

unsigned char ClampChannel(int v)
{
    return static_cast<unsigned char>(v < 0 ? 0 : v > 255 ? 255 : v);
}

int HexDigit(wchar_t c)
{
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    if (c >= L'A' && c <= L'F')
        return c - L'A' + 10;
    return -1;
}

bool StartsWithRGB(const std::wstring& s)
{
    return s.size() >= 3 && (s[0] == L'r' || s[0] == L'R') && (s[1] == L'g' || s[1] == L'G') &&
           (s[2] == L'b' || s[2] == L'B');
}
} // namespace

bool ztColourBase::FromString(const ztString& text)
{
    const std::wstring& s = text.ToStdWstring();
    if (StartsWithRGB(s))
    {
        int rgb[3];
        unsigned char alpha = ztALPHA_OPAQUE;
        const bool hasAlpha = s.size() > 3 && (s[3] == L'a' || s[3] == L'A');
        Scanner scan(s.data() + (hasAlpha ? 4 : 3), s.data() + s.size());
        if (!ScanChannels(scan, rgb))
            return false;
        if (hasAlpha)
        {
            // ", %c..." takes every remaining character: at least one, and
            // it must be an alpha value followed by the closing parenthesis.
            scan.SkipBlanks();
            if (!scan.Literal(L','))
                return false;
            scan.SkipBlanks();
            std::wstring rest(scan.Pos(), s.data() + s.size());
            if (rest.empty() || rest.back() != L')')
                return false;
            rest.pop_back();
            while (!rest.empty() && Scanner::IsBlank(rest.back()))
                rest.pop_back();
            // A NaN alpha would make the conversion below undefined.
            double a;
            if (!ztString(rest).ToCDouble(&a) || std::isnan(a))
                return false;
            const double scaled = std::floor(a * 255.0 + 0.5);
            alpha = static_cast<unsigned char>(scaled <= 0 ? 0 : scaled >= 255 ? 255 : scaled);
        }
        // The closing parenthesis of the plain form is matched after the
        // last conversion, so its absence is tolerated, as scanf does.
        InitRGBA(ClampChannel(rgb[0]), ClampChannel(rgb[1]), ClampChannel(rgb[2]), alpha);
        return true;
    }

    if (s.size() == 7 && s[0] == L'#')
    {
        // Exactly six hexadecimal digits: no sign, blank or "0x" prefix.
        unsigned long value = 0;
        for (size_t i = 1; i < 7; i++)
        {
            const int d = HexDigit(s[i]);
            if (d < 0)
                return false;
            value = value * 16 + static_cast<unsigned long>(d);
        }
        InitRGBA(static_cast<ChannelType>(value >> 16), static_cast<ChannelType>(value >> 8),
                 static_cast<ChannelType>(value), ztALPHA_OPAQUE);
        return true;
    }

    if (ztTheColourDatabase)
    {
        const ztColour found = ztTheColourDatabase->Find(text);
        if (found.IsOk())
        {
            InitRGBA(found.Red(), found.Green(), found.Blue(), ztALPHA_OPAQUE);
            return true;
        }
    }
    // Whether this call made a colour, not whether the colour was already
    // valid before it.
    return false;
}

ztString ztColourBase::GetAsString(long flags) const
{
    // The invalid colour has no text form (its zero channels are no colour).
    if (!IsOk())
        return ztString();
    const bool opaque = Alpha() == ztALPHA_OPAQUE;
    if ((flags & ztCOLOUR_STRING_NAME) && opaque && ztTheColourDatabase)
    {
        ztString name =
            ztTheColourDatabase->FindName(ztColour(Red(), Green(), Blue(), ztALPHA_OPAQUE));
        if (!name.empty())
            return name.Lower();
    }
    const std::wstring r = std::to_wstring(Red()), g = std::to_wstring(Green()),
                       b = std::to_wstring(Blue());
    if (flags & ztCOLOUR_STRING_CSS)
    {
        if (opaque)
            return ztString(L"rgb(" + r + L", " + g + L", " + b + L")");
        // alpha / 255 with three decimals: alpha * 1000 / 255 is never
        // exactly halfway, so rounding half up matches printf's "%.3f".
        const int thousandths = (Alpha() * 2000 + 255) / 510;
        std::wstring fraction = std::to_wstring(thousandths % 1000);
        fraction.insert(0, 3 - fraction.size(), L'0');
        return ztString(L"rgba(" + r + L", " + g + L", " + b + L", " +
                        std::to_wstring(thousandths / 1000) + L"." + fraction + L")");
    }
    if (flags & ztCOLOUR_STRING_HTML)
    {
        static const wchar_t digits[] = L"0123456789ABCDEF";
        const ChannelType channels[] = {Red(), Green(), Blue()};
        std::wstring html = L"#";
        for (ChannelType c : channels)
        {
            html += digits[c >> 4];
            html += digits[c & 15];
        }
        return ztString(html);
    }
    return ztString();
}

// ztMSWDCImpl: text measurement and output.
#include "zt/msw/dc.h"

#include "private/dcmath.h"
#include "zt/msw/gdiobject.h"
#include "zt/stockgdi.h"

#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace
{

constexpr double kPi = 3.141592653589793;

// The font of one measurement selected for its length.
class ztSelectFontForCall
{
public:
    ztSelectFontForCall(HDC dc, const ztFont* font) : m_dc(dc), m_previous(nullptr)
    {
        if (font && font->IsOk())
            m_previous = SelectObject(dc, ztGetHFONT(*font));
    }
    ~ztSelectFontForCall()
    {
        if (m_previous && m_previous != HGDI_ERROR)
            SelectObject(m_dc, m_previous);
    }
    ztSelectFontForCall(const ztSelectFontForCall&) = delete;
    ztSelectFontForCall& operator=(const ztSelectFontForCall&) = delete;

private:
    HDC m_dc;
    HGDIOBJ m_previous;
};

// How many characters one GetTextExtentExPoint call takes, and the largest
// extent it is asked to fit, on this system.
struct ztTextCallLimits
{
    int chars;
    int maxExtent;
};

const ztTextCallLimits& TextCallLimits()
{
    static const ztTextCallLimits limits = []
    {
        OSVERSIONINFOW info = {};
        info.dwOSVersionInfoSize = sizeof(info);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
        const bool nt = !GetVersionExW(&info) || info.dwPlatformId == VER_PLATFORM_WIN32_NT;
#pragma GCC diagnostic pop
        return nt ? ztTextCallLimits{65535, 2147483647} : ztTextCallLimits{8192, 32767};
    }();
    return limits;
}

// Advance widths and overhangs of the characters below 256 in the font last
// measured, read from the system once per character: drawing text extends
// the bounding box by its extent, and measuring every output again would
// cost as much as drawing it. Only used where the sum of the advances is
// exactly what GetTextExtentPoint32 reports: a display device, one device
// pixel per logical unit, no world transform.
class ztTextWidthCache
{
public:
    bool Measure(HDC dc, const ztString& text, SIZE* size, int* overhang)
    {
        // A handle value can come back for another font once the first is
        // deleted: the font's description is part of the key.
        HGDIOBJ font = GetCurrentObject(dc, OBJ_FONT);
        LOGFONTW lf;
        if (!font || !GetObjectW(font, sizeof(lf), &lf) || GetTextCharacterExtra(dc) != 0)
            return false;
        const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
        if (font != m_font || dpi != m_dpi || std::memcmp(&lf, &m_logFont, sizeof(lf)) != 0)
        {
            m_logFont = lf;
            TEXTMETRICW tm;
            if (!GetTextMetricsW(dc, &tm))
                return false;
            m_font = font;
            m_dpi = dpi;
            m_height = tm.tmHeight;
            std::fill(std::begin(m_known), std::end(m_known), false);
        }
        long long width = 0;
        for (size_t i = 0; i < text.length(); ++i)
        {
            const wchar_t c = text[i];
            if (c >= 256 || (!m_known[c] && !Learn(dc, c)))
                return false;
            width += m_abc[c].abcA + int(m_abc[c].abcB) + m_abc[c].abcC;
        }
        const ABC& first = m_abc[text[0]];
        const ABC& last = m_abc[text[text.length() - 1]];
        *overhang = (first.abcA < 0 ? -first.abcA : 0) + (last.abcC < 0 ? -last.abcC : 0);
        size->cx = LONG(std::min<long long>(width, INT_MAX));
        size->cy = m_height;
        return true;
    }

private:
    bool Learn(HDC dc, wchar_t c)
    {
        ABC abc;
        if (!GetCharABCWidthsW(dc, c, c, &abc))
            return false;
        // The advance is what the extent sums; checked against it once.
        SIZE one;
        if (!GetTextExtentPoint32W(dc, &c, 1, &one) ||
            one.cx != abc.abcA + int(abc.abcB) + abc.abcC)
            return false;
        m_abc[c] = abc;
        m_known[c] = true;
        return true;
    }

    HGDIOBJ m_font = nullptr;
    LOGFONTW m_logFont = {};
    int m_dpi = 0;
    int m_height = 0;
    ABC m_abc[256] = {};
    bool m_known[256] = {};
};

ztTextWidthCache& TextWidthCache()
{
    static ztTextWidthCache cache;
    return cache;
}

} // namespace

void ztMSWDCImpl::DoGetTextExtent(const ztString& text, int* x, int* y, int* descent,
                                  int* externalLeading, const ztFont* font) const
{
    if (!m_hDC)
    {
        if (x)
            *x = 0;
        if (y)
            *y = 0;
        if (descent)
            *descent = 0;
        if (externalLeading)
            *externalLeading = 0;
        return;
    }
    ztSelectFontForCall selectFont(m_hDC, font);

    SIZE size = {0, 0};
    const int len = int(std::min<size_t>(text.length(), INT_MAX));
    int overhang = 0;
    if (len > 0 && m_scaleX == 1.0 && m_scaleY == 1.0 &&
        GetDeviceCaps(m_hDC, TECHNOLOGY) == DT_RASDISPLAY &&
        GetGraphicsMode(m_hDC) == GM_COMPATIBLE &&
        TextWidthCache().Measure(m_hDC, text, &size, &overhang))
    {
        if (x)
            *x = ztDCClampInt((long long)size.cx + overhang);
        if (y)
            *y = size.cy;
        if (descent || externalLeading)
        {
            TEXTMETRICW tm = {};
            GetTextMetricsW(m_hDC, &tm);
            if (descent)
                *descent = tm.tmDescent;
            if (externalLeading)
                *externalLeading = tm.tmExternalLeading;
        }
        return;
    }
    GetTextExtentPoint32W(m_hDC, text.c_str(), len, &size);

    // Glyphs that reach out of their cell (italics) make the text wider
    // than its advance: the overhang left of the first character and right
    // of the last are added, whichever sign GDI reports them with.
    if (len > 0)
    {
        ABC first = {}, last = {};
        const UINT c0 = text[0], cn = text[size_t(len) - 1];
        if (GetCharABCWidthsW(m_hDC, c0, c0, &first))
        {
            last = first;
            if (len > 1 && !GetCharABCWidthsW(m_hDC, cn, cn, &last))
                last = ABC{};
            if (first.abcA < 0)
                size.cx += std::abs(first.abcA);
            if (last.abcC < 0)
                size.cx += std::abs(last.abcC);
        }
    }
    if (x)
        *x = size.cx;
    if (y)
        *y = size.cy;
    if (descent || externalLeading)
    {
        TEXTMETRICW tm = {};
        GetTextMetricsW(m_hDC, &tm);
        if (descent)
            *descent = tm.tmDescent;
        if (externalLeading)
            *externalLeading = tm.tmExternalLeading;
    }
}

void ztMSWDCImpl::DoGetFontMetrics(int* height, int* ascent, int* descent, int* internalLeading,
                                   int* externalLeading, int* averageWidth) const
{
    TEXTMETRICW tm = {};
    if (m_hDC)
        GetTextMetricsW(m_hDC, &tm);
    if (height)
        *height = tm.tmHeight;
    if (ascent)
        *ascent = tm.tmAscent;
    if (descent)
        *descent = tm.tmDescent;
    if (internalLeading)
        *internalLeading = tm.tmInternalLeading;
    if (externalLeading)
        *externalLeading = tm.tmExternalLeading;
    if (averageWidth)
        *averageWidth = tm.tmAveCharWidth;
}

int ztMSWDCImpl::GetCharWidth() const
{
    int w = 0;
    DoGetFontMetrics(nullptr, nullptr, nullptr, nullptr, nullptr, &w);
    return w;
}

int ztMSWDCImpl::GetCharHeight() const
{
    int h = 0;
    DoGetFontMetrics(&h, nullptr, nullptr, nullptr, nullptr, nullptr);
    return h;
}

// The system measures a limited number of characters per call; longer
// text is measured in chunks, each continuing from the previous sum, so
// every entry is filled.
bool ztMSWDCImpl::DoGetPartialTextExtents(const ztString& text, ztArrayInt& widths) const
{
    widths.Clear();
    if (text.empty())
        return true;
    if (!m_hDC)
        return false;
    const size_t len = text.length();
    if (!widths.Add(0, len))
        return false;
    const ztTextCallLimits& limits = TextCallLimits();
    std::vector<int> chunk(size_t(limits.chars));
    long long base = 0;
    for (size_t start = 0; start < len;)
    {
        const int n = int(std::min<size_t>(len - start, size_t(limits.chars)));
        int fit = 0;
        SIZE size = {0, 0};
        if (!GetTextExtentExPointW(m_hDC, text.c_str() + start, n, limits.maxExtent, &fit,
                                   chunk.data(), &size))
            return false;
        for (int i = 0; i < n; ++i)
            widths[start + size_t(i)] = ztDCClampInt(base + chunk[size_t(i)]);
        base += chunk[size_t(n) - 1];
        start += size_t(n);
    }
    return true;
}

void ztMSWDCImpl::DoDrawText(const ztString& text, int x, int y)
{
    if (!m_hDC)
        return;
    if (text.find(L'\n') != ztString::npos)
    {
        m_owner->DrawLabel(text, ztNullBitmap, ztRect(x, y, 0, 0), 0, -1);
        return;
    }
    // The DC's own colours and mode come back afterwards; most outputs find
    // them equal already and need no restoring.
    const COLORREF textColour =
        m_textForegroundColour.IsOk() ? m_textForegroundColour.GetRGB() : GetTextColor(m_hDC);
    const COLORREF backColour =
        m_textBackgroundColour.IsOk() ? m_textBackgroundColour.GetRGB() : GetBkColor(m_hDC);
    const int mode = m_backgroundMode == ztTRANSPARENT ? TRANSPARENT : OPAQUE;
    const COLORREF oldText = SetTextColor(m_hDC, textColour);
    const COLORREF oldBack = SetBkColor(m_hDC, backColour);
    const int oldMode = SetBkMode(m_hDC, mode);
    const UINT len = UINT(std::min<size_t>(text.length(), INT_MAX));
    ExtTextOutW(m_hDC, x, y, 0, nullptr, text.c_str(), len, nullptr);
    if (oldMode != mode)
        SetBkMode(m_hDC, oldMode);
    if (oldText != textColour)
        SetTextColor(m_hDC, oldText);
    if (oldBack != backColour)
        SetBkColor(m_hDC, oldBack);

    int w = 0, h = 0;
    DoGetTextExtent(text, &w, &h);
    CalcBoundingBox(x, y);
    CalcBoundingBox(ztDCClampInt((long long)x + w), ztDCClampInt((long long)y + h));
}

void ztMSWDCImpl::DoDrawRotatedText(const ztString& text, int x, int y, double angle)
{
    if (!m_hDC)
        return;
    if (angle == 0.0 && m_font.IsOk())
    {
        DoDrawText(text, x, y);
        return;
    }
    LOGFONTW lf;
    const ztFont& base = m_font.IsOk() ? m_font : *ztSWISS_FONT;
    if (!ztGetLOGFONT(base, &lf))
        return;
    lf.lfEscapement = lf.lfOrientation = ztDCTrunc(angle * 10);
    HFONT rotated = CreateFontIndirectW(&lf);
    if (!rotated)
        return;
    HGDIOBJ previous = SelectObject(m_hDC, rotated);
    const COLORREF oldText = SetTextColor(m_hDC, m_textForegroundColour.GetRGB());
    const COLORREF oldBack = SetBkColor(m_hDC, m_textBackgroundColour.GetRGB());
    const int oldMode = SetBkMode(m_hDC, m_backgroundMode == ztTRANSPARENT ? TRANSPARENT : OPAQUE);
    const UINT len = UINT(std::min<size_t>(text.length(), INT_MAX));
    ExtTextOutW(m_hDC, x, y, 0, nullptr, text.c_str(), len, nullptr);
    SetBkMode(m_hDC, oldMode);
    SetTextColor(m_hDC, oldText);
    SetBkColor(m_hDC, oldBack);
    SelectObject(m_hDC, previous);
    DeleteObject(rotated);

    // The four corners of the turned extent.
    int w = 0, h = 0;
    DoGetTextExtent(text, &w, &h);
    const double rad = angle * kPi / 180;
    const int wc = ztDCTrunc(w * std::cos(rad)), ws = ztDCTrunc(w * std::sin(rad));
    const int hc = ztDCTrunc(h * std::cos(rad)), hs = ztDCTrunc(h * std::sin(rad));
    CalcBoundingBox(x, y);
    CalcBoundingBox(x + wc, y - ws);
    CalcBoundingBox(x + hs, y + hc);
    CalcBoundingBox(x + hs + wc, y + hc - ws);
}

// ztMSWDCImpl: text measurement and output.
#include "zt/msw/dc.h"

#include "private/dcmath.h"
#include "zt/msw/gdiobject.h"
#include "zt/stockgdi.h"

#include <cmath>
#include <cstdlib>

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
    const COLORREF oldText = m_textForegroundColour.IsOk()
                                 ? SetTextColor(m_hDC, m_textForegroundColour.GetRGB())
                                 : GetTextColor(m_hDC);
    const COLORREF oldBack = m_textBackgroundColour.IsOk()
                                 ? SetBkColor(m_hDC, m_textBackgroundColour.GetRGB())
                                 : GetBkColor(m_hDC);
    const int oldMode = SetBkMode(m_hDC, m_backgroundMode == ztTRANSPARENT ? TRANSPARENT : OPAQUE);
    const UINT len = UINT(std::min<size_t>(text.length(), INT_MAX));
    ExtTextOutW(m_hDC, x, y, 0, nullptr, text.c_str(), len, nullptr);
    SetBkMode(m_hDC, oldMode);
    SetTextColor(m_hDC, oldText);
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

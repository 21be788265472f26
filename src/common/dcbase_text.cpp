// Text operations built on measuring one line: font metrics, multi-line and
// partial extents, labels with an underlined mnemonic.
#include "zt/dc.h"

#include <algorithm>
#include <vector>

namespace
{

// Widths of the characters below 256 in one font at one horizontal scale,
// shared by every context: laying out text measures each character once.
struct ztDCWidthCache
{
    ztFont font;
    double scaleX = 0;
    // An entry of 0 means "not measured yet". The widths hold only for the font and scaleX stored
    // beside them, so the three fields have to change together.
    std::vector<int> widths;
};

ztDCWidthCache& WidthCache()
{
    static ztDCWidthCache cache;
    return cache;
}

} // namespace

void ztDCImpl::DoGetFontMetrics(int* height, int* ascent, int* descent, int* internalLeading,
                                int* externalLeading, int* averageWidth) const
{
    int w = 0, h = 0, d = 0, lead = 0;
    DoGetTextExtent(L"x", &w, &h, &d, &lead);
    if (height)
        *height = h;
    if (ascent)
        *ascent = h - d;
    if (descent)
        *descent = d;
    if (internalLeading)
        *internalLeading = 0;
    if (externalLeading)
        *externalLeading = lead;
    if (averageWidth)
        *averageWidth = w;
}

// Splits the text at newlines and measures the lines one by one: the width is the widest line, the
// height the sum of all lines. A trailing newline counts as one more empty line, so "a\n" is two
// lines high. Each output pointer may be null.
void ztDCImpl::GetMultiLineTextExtent(const ztString& text, int* width, int* height,
                                      int* heightLine, const ztFont* font) const
{
    int widthMax = 0, heightTotal = 0, heightLineDefault = 0, lastHeight = 0;
    ztString line;
    const size_t len = text.length();
    for (size_t i = 0;; ++i)
    {
        // The loop takes one step past the last character, so the final line is measured by the
        // same code as a line ended by a newline.
        const bool atEnd = i == len;
        if (!atEnd && text[i] != L'\n')
        {
            line += text[i];
            continue;
        }
        if (!line.empty())
        {
            int w = 0, h = 0;
            DoGetTextExtent(line, &w, &h, nullptr, nullptr, font);
            widthMax = std::max(widthMax, w);
            lastHeight = h;
            heightTotal += h;
        }
        else
        {
            // An empty line has no extent of its own. It takes the height of the last measured
            // line, or that of "W" if none came before, and the value is then kept for later empty
            // lines.
            if (heightLineDefault == 0)
            {
                heightLineDefault = lastHeight;
                if (heightLineDefault == 0)
                    DoGetTextExtent(L"W", nullptr, &heightLineDefault, nullptr, nullptr, font);
            }
            heightTotal += heightLineDefault;
        }
        if (atEnd)
            break;
        line.clear();
    }
    if (width)
        *width = widthMax;
    if (height)
        *height = heightTotal;
    if (heightLine)
        *heightLine = lastHeight;
}

// Fills widths with running totals: character widths 5, 7 and 6 give 5, 12, 18. Characters are
// measured singly and summed, so spacing that depends on neighbouring characters is not reflected.
// Returns false as soon as an element cannot be added.
bool ztDCImpl::DoGetPartialTextExtents(const ztString& text, ztArrayInt& widths) const
{
    ztDCWidthCache& cache = WidthCache();
    const bool fresh = cache.widths.empty();
    if (fresh)
        cache.widths.assign(256, 0);
    // Another font or horizontal scale makes every stored width stale, so all are zeroed before
    // the new key is recorded.
    if (fresh || cache.scaleX != m_scaleX || !cache.font.IsSameAs(m_font))
    {
        std::fill(cache.widths.begin(), cache.widths.end(), 0);
        cache.font = m_font;
        cache.scaleX = m_scaleX;
    }

    widths.Clear();
    int sum = 0;
    for (size_t i = 0; i < text.length(); ++i)
    {
        const wchar_t c = text[i];
        int w = c < 256 ? cache.widths[c] : 0;
        // Reached for codes of 256 and up, for characters not yet cached, and again for those
        // whose real width is 0.
        if (w == 0)
        {
            DoGetTextExtent(ztString(c), &w, nullptr);
            if (c < 256)
                cache.widths[c] = w;
        }
        sum += w;
        if (!widths.Add(sum))
            return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Labels

void ztDC::DrawLabel(const ztString& text, const ztBitmap& bitmap, const ztRect& rect,
                     int alignment, int indexAccel, ztRect* rectBounding)
{
    int widthText = 0, heightText = 0, heightLine = 0;
    GetMultiLineTextExtent(text, &widthText, &heightText, &heightLine);

    const bool hasBitmap = bitmap.IsOk();
    int width = widthText + (hasBitmap ? bitmap.GetWidth() : 0);
    const int height = hasBitmap ? bitmap.GetHeight() : heightText;

    int x;
    // Right is tested before centre and wins if both bits are set. Centring works on doubled
    // coordinates: x 10, width 100 and a block of 30 give (20 + 100 - 30) / 2 = 45.
    if (alignment & ztALIGN_RIGHT)
        x = rect.x + rect.width - 1 - width;
    else if (alignment & ztALIGN_CENTRE_HORIZONTAL)
        x = (2 * rect.x + rect.width - width) / 2;
    else
        x = rect.x;
    int y;
    if (alignment & ztALIGN_BOTTOM)
        y = rect.y + rect.height - 1 - height;
    else if (alignment & ztALIGN_CENTRE_VERTICAL)
        y = (2 * rect.y + rect.height - height) / 2;
    else
        y = rect.y;
    const int x0 = x, y0 = y, width0 = width;

    if (hasBitmap)
    {
        DrawBitmap(bitmap, x, y, true);
        const int offset = bitmap.GetWidth() + 4;
        x += offset;
        width -= offset;
        // Centres the text against the bitmap: heights 32 and 16 move it down by 8. Text taller
        // than the bitmap gives a negative shift and starts above it.
        y += (height - heightText) / 2;
    }

    // The underline ends are first measured from the line start; the line's
    // own start is added once the line is drawn.
    int startUnderline = 0, endUnderline = 0, yUnderline = 0;
    bool underlinePending = false;
    ztString line;
    const size_t len = text.length();
    for (size_t i = 0;; ++i)
    {
        const bool atEnd = i == len;
        if (atEnd || text[i] == L'\n')
        {
            int xs = x;
            if (!line.empty())
            {
                if (alignment & (ztALIGN_RIGHT | ztALIGN_CENTRE_HORIZONTAL))
                {
                    int widthLine = 0;
                    GetTextExtent(line, &widthLine, nullptr);
                    if (alignment & ztALIGN_RIGHT)
                        xs += width - widthLine;
                    else
                        xs += (width - widthLine) / 2;
                }
                DrawText(line, xs, y);
            }
            y += heightLine;
            // Only the line holding the mnemonic matches here, because y has just advanced by the
            // same heightLine that was added to form yUnderline.
            if (underlinePending && y == yUnderline)
            {
                startUnderline += xs;
                endUnderline += xs;
                underlinePending = false;
            }
            if (atEnd)
                break;
            line.clear();
            continue;
        }
        // The text before and after adding the mnemonic is measured, and the difference is the
        // underline's span. An index that is negative, past the end or on a newline never gets
        // here, so both ends stay 0 and nothing is underlined.
        if (int(i) == indexAccel)
        {
            GetTextExtent(line, &startUnderline, nullptr);
            line += text[i];
            GetTextExtent(line, &endUnderline, nullptr);
            yUnderline = y + heightLine;
            underlinePending = true;
        }
        else
        {
            line += text[i];
        }
    }

    if (startUnderline != endUnderline)
    {
        // The context's own pen is put back after the underline is drawn, so the caller's drawing
        // state is unchanged.
        const ztPen previous = GetPen();
        SetPen(ztPen(GetTextForeground(), 0));
        DrawLine(startUnderline, yUnderline - 2, endUnderline, yUnderline - 2);
        SetPen(previous);
    }

    // The rectangle covers the text alone: x is already past the bitmap, and y stands below the
    // last line, hence the step back by heightText.
    if (rectBounding)
        *rectBounding = ztRect(x, y - heightText, widthText, heightText);
    CalcBoundingBox(x0, y0);
    CalcBoundingBox(x0 + width0, y0 + height);
}

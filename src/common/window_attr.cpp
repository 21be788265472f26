// The window base's attributes: colours, font, cursor, their inheritance by
// children, window variants and the background style.
#include "zt/window.h"

#include "private/windowplatform.h"

#include <cmath>

ztVisualAttributes ztWindowBase::GetClassDefaultAttributes(ztWindowVariant)
{
    return ztPlatformDefaultWindowAttributes();
}

bool ztWindowBase::SetBackgroundColour(const ztColour& colour)
{
    // False means that nothing changed, which the SetOwn methods use to decide whether to touch
    // the inherit flag.
    if (colour == m_backgroundColour)
        return false;
    // An invalid colour resets the window to its default and drops both flags. Theming stays on
    // only while neither colour is set.
    m_hasBgCol = colour.IsOk();
    m_inheritBgCol = m_hasBgCol;
    m_backgroundColour = colour;
    SetThemeEnabled(!m_hasBgCol && !m_foregroundColour.IsOk());
    return true;
}

bool ztWindowBase::SetForegroundColour(const ztColour& colour)
{
    if (colour == m_foregroundColour)
        return false;
    m_hasFgCol = colour.IsOk();
    m_inheritFgCol = m_hasFgCol;
    m_foregroundColour = colour;
    SetThemeEnabled(!m_hasFgCol && !m_backgroundColour.IsOk());
    return true;
}

void ztWindowBase::SetOwnBackgroundColour(const ztColour& colour)
{
    // The setter turns the inherit flag on for a valid colour, so it can only be cleared
    // afterwards.
    if (SetBackgroundColour(colour))
        m_inheritBgCol = false;
}

void ztWindowBase::SetOwnForegroundColour(const ztColour& colour)
{
    if (SetForegroundColour(colour))
        m_inheritFgCol = false;
}

ztColour ztWindowBase::GetBackgroundColour() const
{
    // The window's own colour comes first, then its default attributes, then those of the class.
    if (m_backgroundColour.IsOk())
        return m_backgroundColour;
    const ztColour fallback = GetDefaultAttributes().colBg;
    return fallback.IsOk() ? fallback : GetClassDefaultAttributes().colBg;
}

ztColour ztWindowBase::GetForegroundColour() const
{
    if (m_hasFgCol || m_foregroundColour.IsOk())
        return m_foregroundColour;
    const ztColour fallback = GetDefaultAttributes().colFg;
    return fallback.IsOk() ? fallback : GetClassDefaultAttributes().colFg;
}

bool ztWindowBase::SetFont(const ztFont& font)
{
    if (font == m_font)
        return false;
    m_font = font;
    m_hasFont = font.IsOk();
    m_inheritFont = m_hasFont;
    // Text takes a different amount of room in another font, so the cached best size no longer
    // holds.
    InvalidateBestSize();
    return true;
}

void ztWindowBase::SetOwnFont(const ztFont& font)
{
    if (SetFont(font))
        m_inheritFont = false;
}

ztFont ztWindowBase::GetFont() const
{
    if (m_font.IsOk())
        return m_font;
    const ztFont fallback = GetDefaultAttributes().font;
    return fallback.IsOk() ? fallback : GetClassDefaultAttributes().font;
}

bool ztWindowBase::SetCursor(const ztCursor& cursor)
{
    if (m_cursor.IsSameAs(cursor))
        return false;
    m_cursor = cursor;
    return true;
}

void ztWindowBase::InheritAttributes()
{
    ztWindow* parent = GetParent();
    if (!parent)
        return;
    // Takes only what the parent lets through and this window has not set itself. The setters mark
    // the value as inheritable here too, so it can travel on to grandchildren. The background is
    // not taken over.
    if (parent->m_inheritFont && !m_hasFont)
        SetFont(parent->GetFont());
    if (ShouldInheritColours() && parent->m_inheritFgCol && !m_hasFgCol)
        SetForegroundColour(parent->GetForegroundColour());
}

void ztWindowBase::SetWindowVariant(ztWindowVariant variant)
{
    if (variant == m_windowVariant)
        return;
    // Stored before the hook runs, so a repeated request for the same variant scales the font only
    // once.
    m_windowVariant = variant;
    DoSetWindowVariant(variant);
}

void ztWindowBase::DoSetWindowVariant(ztWindowVariant variant)
{
    double factor = 1.0;
    switch (variant)
    {
    case ztWINDOW_VARIANT_SMALL:
        factor = 3.0 / 4.0;
        break;
    case ztWINDOW_VARIANT_MINI:
        factor = 2.0 / 3.0;
        break;
    case ztWINDOW_VARIANT_LARGE:
        factor = 5.0 / 4.0;
        break;
    default:
        break;
    }
    ztFont font = GetFont();
    // Rounds to the nearest whole point: 10 becomes 8 for small (7.5), 7 for mini (6.67) and 13
    // for large (12.5).
    font.SetPointSize(static_cast<int>(std::lround(font.GetPointSize() * factor)));
    // Going through SetFont also drops the cached best size and marks the font as set.
    SetFont(font);
}

bool ztWindowBase::SetBackgroundStyle(ztBackgroundStyle style)
{
    if (style == m_backgroundStyle)
        return true;
    // Transparency is final once chosen, and it can only be chosen before the native window
    // exists. False means the style was refused; asking for the current style succeeds.
    if (m_backgroundStyle == ztBG_STYLE_TRANSPARENT)
        return false;
    if (style == ztBG_STYLE_TRANSPARENT && GetHandle())
        return false;
    m_backgroundStyle = style;
    return true;
}

bool ztWindowBase::IsTransparentBackgroundSupported(ztString* reason) const
{
    // The explanation is optional, so a null pointer is accepted.
    if (reason)
        *reason = L"This platform does not support background transparency.";
    return false;
}

ztSize ztWindowBase::GetTextExtent(const ztString& string) const
{
    int w = 0, h = 0;
    DoGetTextExtent(string, &w, &h);
    return ztSize(w, h);
}

void ztWindowBase::ClearBackground()
{
    // Filling needs a client device context; until device contexts exist
    // the native background erase does the same work.
    Refresh(true);
}

#include "zt/font.h"

#include "private/gdidata.h"

ztIMPLEMENT_DYNAMIC_CLASS(ztFont, ztGDIObject)

const ztFont ztNullFont;

#define M_FONTDATA static_cast<ztFontRefData*>(m_refData)

// Codes outside their enumeration fall back to the defaults rather than
// reaching the platform as nonsense.
static ztFontFamily ValidFamily(int family)
{
    // The upper bound is exclusive: ztFONTFAMILY_MAX itself falls back to the default.
    return family >= ztFONTFAMILY_DEFAULT && family < ztFONTFAMILY_MAX
               ? static_cast<ztFontFamily>(family)
               : ztFONTFAMILY_DEFAULT;
}

static ztFontStyle ValidStyle(int style)
{
    return style == ztFONTSTYLE_ITALIC || style == ztFONTSTYLE_SLANT
               ? static_cast<ztFontStyle>(style)
               : ztFONTSTYLE_NORMAL;
}

static ztFontWeight ValidWeight(int weight)
{
    return weight == ztFONTWEIGHT_LIGHT || weight == ztFONTWEIGHT_BOLD
               ? static_cast<ztFontWeight>(weight)
               : ztFONTWEIGHT_NORMAL;
}

ztFont::ztFont(int pointSize, ztFontFamily family, ztFontStyle style, ztFontWeight weight,
               bool underlined, const ztString& face, ztFontEncoding encoding)
    : ztFont(pointSize, static_cast<int>(family), static_cast<int>(style), static_cast<int>(weight),
             underlined, face, encoding)
{
}

// The int version does the real work; the one taking enumerations casts and delegates to it, so
// both get the same validation. Point size, face and encoding are stored unchecked.
ztFont::ztFont(int pointSize, int family, int style, int weight, bool underlined,
               const ztString& face, ztFontEncoding encoding)
{
    ztFontRefData* data = new ztFontRefData;
    data->pointSize = pointSize;
    data->family = ValidFamily(family);
    data->style = ValidStyle(style);
    data->weight = ValidWeight(weight);
    data->underlined = underlined;
    data->face = face;
    data->encoding = encoding;
    m_refData = data;
}

ztObjectRefData* ztFont::CreateRefData() const
{
    return new ztFontRefData;
}

ztObjectRefData* ztFont::CloneRefData(const ztObjectRefData* data) const
{
    // The static_cast relies on the data being a ztFontRefData, the type that CreateRefData() and
    // the constructor make.
    return new ztFontRefData(*static_cast<const ztFontRefData*>(data));
}

bool ztFont::operator==(const ztFont& other) const
{
    // Equal pointers cover shared data and also two fonts without data, which compare equal. After
    // this test a single null means the fonts differ.
    if (m_refData == other.m_refData)
        return true;
    if (!m_refData || !other.m_refData)
        return false;
    return M_FONTDATA->SameAttributes(*static_cast<const ztFontRefData*>(other.m_refData));
}

int ztFont::GetPointSize() const
{
    return m_refData ? M_FONTDATA->pointSize : 0;
}

ztFontFamily ztFont::GetFamily() const
{
    return m_refData ? M_FONTDATA->family : ztFONTFAMILY_DEFAULT;
}

ztFontStyle ztFont::GetStyle() const
{
    return m_refData ? M_FONTDATA->style : ztFONTSTYLE_NORMAL;
}

ztFontWeight ztFont::GetWeight() const
{
    return m_refData ? M_FONTDATA->weight : ztFONTWEIGHT_NORMAL;
}

bool ztFont::GetUnderlined() const
{
    return m_refData && M_FONTDATA->underlined;
}

ztString ztFont::GetFaceName() const
{
    return m_refData ? M_FONTDATA->face : ztString();
}

ztFontEncoding ztFont::GetEncoding() const
{
    return m_refData ? M_FONTDATA->encoding : static_cast<ztFontEncoding>(0);
}

// The order counts: the data must exist and be this font's own before the handle is freed and the
// field written. The macro expands to several statements, so it must not be the body of an if or
// loop without braces.
#define ztFONT_SET(field, value)                                                                   \
    AllocExclusive();                                                                              \
    M_FONTDATA->FreeHandle();                                                                      \
    M_FONTDATA->field = value

void ztFont::SetPointSize(int pointSize)
{
    ztFONT_SET(pointSize, pointSize);
}

void ztFont::SetFamily(ztFontFamily family)
{
    ztFONT_SET(family, ValidFamily(family));
}

void ztFont::SetStyle(ztFontStyle style)
{
    ztFONT_SET(style, ValidStyle(style));
}

void ztFont::SetWeight(ztFontWeight weight)
{
    ztFONT_SET(weight, ValidWeight(weight));
}

void ztFont::SetUnderlined(bool underlined)
{
    ztFONT_SET(underlined, underlined);
}

bool ztFont::SetFaceName(const ztString& face)
{
    // The name is stored without being looked up, so the result is true for any face.
    ztFONT_SET(face, face);
    return true;
}

void ztFont::SetEncoding(ztFontEncoding encoding)
{
    ztFONT_SET(encoding, encoding);
}

ztFont ztFont::Bold() const
{
    ztFont font(*this);
    font.SetWeight(ztFONTWEIGHT_BOLD);
    return font;
}

ztFont ztFont::Italic() const
{
    ztFont font(*this);
    font.SetStyle(ztFONTSTYLE_ITALIC);
    return font;
}

ztFont ztFont::Underlined() const
{
    ztFont font(*this);
    font.SetUnderlined(true);
    return font;
}

ztFont ztFont::Scaled(float factor) const
{
    ztFont font(*this);
    // Adding one half before truncation rounds positive sizes to the nearest integer: 10 scaled by
    // 1.25 gives 12.5, then 13, and 10 scaled by 1.2 gives 12.
    font.SetPointSize(static_cast<int>(GetPointSize() * factor + 0.5f));
    return font;
}

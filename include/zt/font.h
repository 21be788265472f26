// ztFont: the typeface, size and style of text.
#ifndef ZT_FONT_H
#define ZT_FONT_H

#include "zt/gdiobj.h"
#include "zt/string.h"

// The encoding numbers are those of zt/fontenc.h; 0 is the default.
enum ztFontEncoding : int;

// The codes run without gaps from 70 to 76, so ztFONTFAMILY_MAX is 77; ztFONTFAMILY_UNKNOWN shares
// that value and lies outside the range of real families.
enum ztFontFamily
{
    ztFONTFAMILY_DEFAULT = 70,
    ztFONTFAMILY_DECORATIVE = 71,
    ztFONTFAMILY_ROMAN = 72,
    ztFONTFAMILY_SCRIPT = 73,
    ztFONTFAMILY_SWISS = 74,
    ztFONTFAMILY_MODERN = 75,
    ztFONTFAMILY_TELETYPE = 76,
    ztFONTFAMILY_MAX,
    ztFONTFAMILY_UNKNOWN = ztFONTFAMILY_MAX
};

// Styles and weights share one number range: 91 and 92, skipped here, are the light and bold
// weights. A loop from NORMAL to MAX would therefore meet codes that are no style.
enum ztFontStyle
{
    ztFONTSTYLE_NORMAL = 90,
    ztFONTSTYLE_ITALIC = 93,
    ztFONTSTYLE_SLANT = 94,
    ztFONTSTYLE_MAX
};

// ztFONTWEIGHT_MAX comes out as 93, the same number as ztFONTSTYLE_ITALIC, so a bare integer does
// not tell which enum it belongs to.
enum ztFontWeight
{
    ztFONTWEIGHT_NORMAL = 90,
    ztFONTWEIGHT_LIGHT = 91,
    ztFONTWEIGHT_BOLD = 92,
    ztFONTWEIGHT_MAX
};

// The short names of the same codes.
enum
{
    ztDEFAULT = ztFONTFAMILY_DEFAULT,
    ztDECORATIVE = ztFONTFAMILY_DECORATIVE,
    ztROMAN = ztFONTFAMILY_ROMAN,
    ztSCRIPT = ztFONTFAMILY_SCRIPT,
    ztSWISS = ztFONTFAMILY_SWISS,
    ztMODERN = ztFONTFAMILY_MODERN,
    ztTELETYPE = ztFONTFAMILY_TELETYPE,
    // Serves as weight too, since both normal codes are 90.
    ztNORMAL = ztFONTSTYLE_NORMAL,
    ztLIGHT = ztFONTWEIGHT_LIGHT,
    ztBOLD = ztFONTWEIGHT_BOLD,
    ztITALIC = ztFONTSTYLE_ITALIC,
    ztSLANT = ztFONTSTYLE_SLANT
};

class ZTDLLIMPEXP ztFont : public ztGDIObject
{
    ztDECLARE_DYNAMIC_CLASS(ztFont);

public:
    ztFont() {}
    // Chosen only when all three codes have their enum types; ztFont(12, ztSWISS, ztNORMAL,
    // ztBOLD) takes the integer overload, as the short names belong to another enum.
    ztFont(int pointSize, ztFontFamily family, ztFontStyle style, ztFontWeight weight,
           bool underlined = false, const ztString& face = ztString(),
           ztFontEncoding encoding = static_cast<ztFontEncoding>(0));
    // The integer codes, as the stock lists and resources pass them.
    ztFont(int pointSize, int family, int style, int weight, bool underlined = false,
           const ztString& face = ztString(),
           ztFontEncoding encoding = static_cast<ztFontEncoding>(0));

    bool operator==(const ztFont& other) const;
    bool operator!=(const ztFont& other) const { return !(*this == other); }

    // Getters return 0, the default codes and an empty face on a null font.
    int GetPointSize() const;
    ztFontFamily GetFamily() const;
    ztFontStyle GetStyle() const;
    ztFontWeight GetWeight() const;
    bool GetUnderlined() const;
    ztString GetFaceName() const;
    ztFontEncoding GetEncoding() const;

    // A native handle is built from the attributes, so one made before a change no longer matches
    // and has to be released.
    void SetPointSize(int pointSize);
    void SetFamily(ztFontFamily family);
    void SetStyle(ztFontStyle style);
    void SetWeight(ztFontWeight weight);
    void SetUnderlined(bool underlined);
    bool SetFaceName(const ztString& face);
    void SetEncoding(ztFontEncoding encoding);

    ztFont Bold() const;
    ztFont Italic() const;
    ztFont Underlined() const;
    ztFont Scaled(float factor) const;

protected:
    // GetGDIData() casts the block unchecked, so it must derive from ztGDIRefData.
    ztObjectRefData* CreateRefData() const override;
    ztObjectRefData* CloneRefData(const ztObjectRefData* data) const override;
};

extern ZTDLLIMPEXP const ztFont ztNullFont;

#endif // ZT_FONT_H

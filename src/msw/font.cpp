// Fonts as LOGFONTs: the handle of a ztFont and fonts read from the system.
#include "private/gdidata.h"

#include "zt/msw/gdiobject.h"
#include "zt/stockgdi.h"

#include <cwchar>

namespace
{
// Used for both directions between points and pixels, so a size survives the round trip. The
// result is above 0, as ztCreateFontFromLOGFONT divides by it.
int ScreenPixelsPerInchY()
{
    HDC hdc = ::GetDC(nullptr);
    const int ppi = hdc ? ::GetDeviceCaps(hdc, LOGPIXELSY) : 96;
    if (hdc)
        ::ReleaseDC(nullptr, hdc);
    return ppi > 0 ? ppi : 96;
}

struct FamilyMapping
{
    ztFontFamily family;
    BYTE pitchAndFamily;
};

// MODERN and TELETYPE share FF_MODERN and differ only in the pitch; ztCreateFontFromLOGFONT tells
// them apart by FIXED_PITCH, so the two rows must keep different pitches.
const FamilyMapping families[] = {
    {ztFONTFAMILY_DEFAULT, FF_DONTCARE | DEFAULT_PITCH},
    {ztFONTFAMILY_DECORATIVE, FF_DECORATIVE | DEFAULT_PITCH},
    {ztFONTFAMILY_ROMAN, FF_ROMAN | VARIABLE_PITCH},
    {ztFONTFAMILY_SCRIPT, FF_SCRIPT | DEFAULT_PITCH},
    {ztFONTFAMILY_SWISS, FF_SWISS | VARIABLE_PITCH},
    {ztFONTFAMILY_MODERN, FF_MODERN | DEFAULT_PITCH},
    {ztFONTFAMILY_TELETYPE, FF_MODERN | FIXED_PITCH},
};

// Encodings with a Windows character set of their own: ISO-8859-1 is the
// ANSI set, the Windows code pages 1250-1258 are encodings 31-39.
BYTE CharSetOf(ztFontEncoding encoding)
{
    const int e = static_cast<int>(encoding);
    if (e == 1)
        return ANSI_CHARSET;
    if (e >= 31 && e <= 39)
    {
        CHARSETINFO info;
        const UINT codePage = 1250 + (e - 31);
        // For this flag TranslateCharsetInfo takes the code page itself in the pointer argument,
        // not an address. Encoding 32, for example, gives code page 1251 and so the Russian
        // character set.
        if (::TranslateCharsetInfo(reinterpret_cast<DWORD*>(static_cast<ULONG_PTR>(codePage)),
                                   &info, TCI_SRCCODEPAGE))
            return static_cast<BYTE>(info.ciCharset);
    }
    return DEFAULT_CHARSET;
}

ztFontEncoding EncodingOf(BYTE charSet)
{
    // Tested first, so the ANSI set maps to encoding 1 and not to 33 by way of code page 1252.
    if (charSet == ANSI_CHARSET)
        return static_cast<ztFontEncoding>(1);
    CHARSETINFO info;
    // The reverse of CharSetOf. Sets whose code page lies outside 1250-1258, such as Shift-JIS
    // with 932, give encoding 0, as does DEFAULT_CHARSET.
    if (charSet != DEFAULT_CHARSET &&
        ::TranslateCharsetInfo(reinterpret_cast<DWORD*>(static_cast<ULONG_PTR>(charSet)), &info,
                               TCI_SRCCHARSET) &&
        info.ciACP >= 1250 && info.ciACP <= 1258)
        return static_cast<ztFontEncoding>(31 + (info.ciACP - 1250));
    return static_cast<ztFontEncoding>(0);
}

void FillLogFont(const ztFontRefData& data, LOGFONTW* lf)
{
    *lf = LOGFONTW();
    // A point is 1/72 inch, and the minus sign asks for character height without internal leading.
    // At 96 pixels per inch, 10 points become 13.33, rounded to -13; reading that back gives 9.75,
    // rounded to 10.
    lf->lfHeight = -::MulDiv(data.pointSize, ScreenPixelsPerInchY(), 72);
    lf->lfWeight = data.weight == ztFONTWEIGHT_BOLD    ? FW_BOLD
                   : data.weight == ztFONTWEIGHT_LIGHT ? FW_LIGHT
                                                       : FW_NORMAL;
    // Any style other than normal becomes italic, since LOGFONT has just this one flag.
    lf->lfItalic = data.style != ztFONTSTYLE_NORMAL;
    lf->lfUnderline = data.underlined;
    lf->lfCharSet = CharSetOf(data.encoding);
    lf->lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf->lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf->lfQuality = DEFAULT_QUALITY;
    // Stays in force for a family that has no row in the table.
    lf->lfPitchAndFamily = FF_DONTCARE | DEFAULT_PITCH;
    for (const FamilyMapping& m : families)
        if (m.family == data.family)
            lf->lfPitchAndFamily = m.pitchAndFamily;
    // LF_FACESIZE counts the terminator; a longer face is cut, as GDI would.
    const size_t length = std::min<size_t>(data.face.length(), LF_FACESIZE - 1);
    std::wmemcpy(lf->lfFaceName, data.face.wc_str(), length);
    lf->lfFaceName[length] = L'\0';
}
} // namespace

ztGDIHandle ztFontRefData::CreateHandle() const
{
    LOGFONTW lf;
    FillLogFont(*this, &lf);
    // Each call creates a new GDI font, which its owner has to delete; null means that creation
    // failed.
    return ::CreateFontIndirectW(&lf);
}

bool ztGetLOGFONT(const ztFont& font, LOGFONTW* logFont)
{
    ztCHECK(font.IsOk() && logFont, false);
    // The cast relies on the data of a valid ztFont being a ztFontRefData.
    FillLogFont(*static_cast<const ztFontRefData*>(font.GetRefData()), logFont);
    return true;
}

ztFont ztCreateFontFromLOGFONT(const LOGFONTW& lf)
{
    // A negative height is the character height, a positive one the cell
    // height including internal leading; both are read as the size.
    const int pixels = lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
    // Height 0 asks GDI for its default size and holds no number to convert, so 10 points stand
    // in.
    const int pointSize = pixels ? ::MulDiv(pixels, 72, ScreenPixelsPerInchY()) : 10;

    ztFontFamily family = ztFONTFAMILY_DEFAULT;
    // The family sits in the high four bits and the pitch in the low ones. FF_DONTCARE and unknown
    // values keep the default family.
    switch (lf.lfPitchAndFamily & 0xF0)
    {
    case FF_DECORATIVE:
        family = ztFONTFAMILY_DECORATIVE;
        break;
    case FF_ROMAN:
        family = ztFONTFAMILY_ROMAN;
        break;
    case FF_SCRIPT:
        family = ztFONTFAMILY_SCRIPT;
        break;
    case FF_SWISS:
        family = ztFONTFAMILY_SWISS;
        break;
    case FF_MODERN:
        family = (lf.lfPitchAndFamily & FIXED_PITCH) ? ztFONTFAMILY_TELETYPE : ztFONTFAMILY_MODERN;
        break;
    }
    // Three weights cover the whole scale: 600 and up is bold, 1 to 300 light, the rest normal.
    // FW_DONTCARE is 0 and would pass as light without its own test.
    const ztFontWeight weight = lf.lfWeight >= FW_SEMIBOLD ? ztFONTWEIGHT_BOLD
                                : lf.lfWeight != FW_DONTCARE && lf.lfWeight <= FW_LIGHT
                                    ? ztFONTWEIGHT_LIGHT
                                    : ztFONTWEIGHT_NORMAL;
    // The length is bounded because a name that fills the array may lack a terminator.
    const size_t faceLength = wcsnlen(lf.lfFaceName, LF_FACESIZE);
    return ztFont(pointSize, family, lf.lfItalic ? ztFONTSTYLE_ITALIC : ztFONTSTYLE_NORMAL, weight,
                  lf.lfUnderline != 0, ztString(lf.lfFaceName, faceLength),
                  EncodingOf(lf.lfCharSet));
}

ztFont ztMSWCreateDefaultGUIFont()
{
    LOGFONTW lf;
    HGDIOBJ stock = ::GetStockObject(DEFAULT_GUI_FONT);
    if (!stock || !::GetObjectW(stock, sizeof(lf), &lf))
        return ztFont(8, ztFONTFAMILY_SWISS, ztFONTSTYLE_NORMAL, ztFONTWEIGHT_NORMAL);
    return ztCreateFontFromLOGFONT(lf);
}

ztFont ztMSWGetDefaultGUIFont()
{
    // Every control asks for the default font: hand out copies of the one
    // stock font, so they share one handle instead of each spending a GDI
    // object of a process's limited supply.
    const ztFont* stock = ztStockGDI::instance().GetFont(ztStockGDI::FONT_NORMAL);
    return stock ? *stock : ztMSWCreateDefaultGUIFont();
}

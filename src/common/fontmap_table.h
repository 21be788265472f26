// The table of encodings: numbers, descriptions, names and code pages.
#ifndef ZT_SRC_COMMON_FONTMAP_TABLE_H
#define ZT_SRC_COMMON_FONTMAP_TABLE_H

#include "zt/fontenc.h"

#include <cstddef>

namespace ztPrivate
{

// One row ties an encoding number to its texts and its Windows code page. The rows are constant
// data that the font mapper reads by position and that the lookups search from the top, so if two
// rows shared a number or a name, the earlier one would win.
struct EncodingRow
{
    // The key for FindEncodingRow(). It is not the row's position: the row for MacRoman has number
    // 49 but is the forty-fourth in the table, so an index passed to GetEncoding() must not be
    // mixed up with an encoding number.
    ztFontEncoding encoding;
    // Kept as plain ASCII, since the font mapper converts it with FromAscii().
    const char* description; // English; translated when shown
    // Room for nine names and the terminator. Searches run until the null pointer, so a row that
    // filled all ten places with names would send them past the end of the array. Names are
    // compared without regard to case, and the first one is what GetEncodingName() reports, so
    // putting a new alias in front changes the reported name.
    const char* names[10];   // the canonical name first, null-terminated
    // Not a unique key: ISO-8859-11 and CP 874 both carry 874, so a code page alone does not lead
    // back to one encoding. The UTF-16 and UTF-32 rows hold -1.
    int codepage;            // the Windows code page, or -1
};

// Builds a row in which one string is both the description and the only name. ZT_MAC_ROW(49,
// "MacRoman", 10000) yields encoding 49, description "MacRoman", the name list "MacRoman" plus
// terminator, and code page 10000. The encoding is given as a bare number and cast, so the
// compiler does not check that it matches an enumerator. The macro is undefined again after the
// table to keep it out of the files that include this header.
#define ZT_MAC_ROW(n, name, cp)                                                                    \
    {                                                                                              \
        static_cast<ztFontEncoding>(n), name, {name, nullptr}, cp                                  \
    }

// clang-format off
constexpr EncodingRow kEncodingRows[] = {
    {ztFONTENCODING_ISO8859_1, "Western European (ISO-8859-1)", {"ISO-8859-1", "ISO8859-1", "iso88591", "8859-1", "iso_8859_1", nullptr}, 28591},
    {ztFONTENCODING_ISO8859_2, "Central European (ISO-8859-2)", {"ISO-8859-2", "ISO8859-2", "iso88592", "8859-2", nullptr}, 28592},
    {ztFONTENCODING_ISO8859_3, "Esperanto (ISO-8859-3)", {"ISO-8859-3", "ISO8859-3", "iso88593", "8859-3", nullptr}, 28593},
    {ztFONTENCODING_ISO8859_4, "Baltic (old) (ISO-8859-4)", {"ISO-8859-4", "ISO8859-4", "iso88594", "8859-4", nullptr}, 28594},
    {ztFONTENCODING_ISO8859_5, "Cyrillic (ISO-8859-5)", {"ISO-8859-5", "ISO8859-5", "iso88595", "8859-5", nullptr}, 28595},
    {ztFONTENCODING_ISO8859_6, "Arabic (ISO-8859-6)", {"ISO-8859-6", "ISO8859-6", "iso88596", "8859-6", nullptr}, 28596},
    {ztFONTENCODING_ISO8859_7, "Greek (ISO-8859-7)", {"ISO-8859-7", "ISO8859-7", "iso88597", "8859-7", nullptr}, 28597},
    {ztFONTENCODING_ISO8859_8, "Hebrew (ISO-8859-8)", {"ISO-8859-8", "ISO8859-8", "iso88598", "8859-8", nullptr}, 28598},
    {ztFONTENCODING_ISO8859_9, "Turkish (ISO-8859-9)", {"ISO-8859-9", "ISO8859-9", "iso88599", "8859-9", nullptr}, 28599},
    {ztFONTENCODING_ISO8859_10, "Nordic (ISO-8859-10)", {"ISO-8859-10", "ISO8859-10", "iso885910", "8859-10", nullptr}, 28600},
    {ztFONTENCODING_ISO8859_11, "Thai (ISO-8859-11)", {"ISO-8859-11", "ISO8859-11", "iso885911", "8859-11", nullptr}, 874},
    {ztFONTENCODING_ISO8859_12, "Indian (ISO-8859-12)", {"ISO-8859-12", "ISO8859-12", "iso885912", "8859-12", nullptr}, -1},
    {ztFONTENCODING_ISO8859_13, "Baltic (ISO-8859-13)", {"ISO-8859-13", "ISO8859-13", "iso885913", "8859-13", nullptr}, 28603},
    {ztFONTENCODING_ISO8859_14, "Celtic (ISO-8859-14)", {"ISO-8859-14", "ISO8859-14", "iso885914", "8859-14", nullptr}, -1},
    {ztFONTENCODING_ISO8859_15, "Western European with Euro (ISO-8859-15)", {"ISO-8859-15", "ISO8859-15", "iso885915", "8859-15", nullptr}, 28605},
    {ztFONTENCODING_KOI8, "KOI8-R", {"KOI8-R", "KOI8-RU", nullptr}, 20866},
    {ztFONTENCODING_KOI8_U, "KOI8-U", {"KOI8-U", nullptr}, 21866},
    {ztFONTENCODING_CP866, "Windows/DOS OEM Cyrillic (CP 866)", {"WINDOWS-866", "CP866", nullptr}, 866},
    {ztFONTENCODING_CP874, "Windows Thai (CP 874)", {"WINDOWS-874", "CP874", "MS874", "IBM-874", nullptr}, 874},
    {ztFONTENCODING_CP932, "Windows Japanese (CP 932) or Shift-JIS", {"WINDOWS-932", "CP932", "MS932", "IBM-932", "SJIS", "SHIFT-JIS", "SHIFT_JIS", nullptr}, 932},
    {ztFONTENCODING_CP936, "Windows Chinese Simplified (CP 936) or GB-2312", {"WINDOWS-936", "CP936", "MS936", "IBM-936", "GB2312", "gbk", "GBK", nullptr}, 936},
    {ztFONTENCODING_CP949, "Windows Korean (CP 949)", {"WINDOWS-949", "CP949", "MS949", "IBM-949", "EUC-KR", "eucKR", "euc_kr", nullptr}, 949},
    {ztFONTENCODING_CP950, "Windows Chinese Traditional (CP 950) or Big-5", {"WINDOWS-950", "CP950", "MS950", "IBM-950", "BIG5", "BIG-5", "BIG-FIVE", nullptr}, 950},
    {ztFONTENCODING_CP1250, "Windows Central European (CP 1250)", {"WINDOWS-1250", "CP1250", "MS1250", "IBM-1250", nullptr}, 1250},
    {ztFONTENCODING_CP1251, "Windows Cyrillic (CP 1251)", {"WINDOWS-1251", "CP1251", "MS1251", "IBM-1251", nullptr}, 1251},
    {ztFONTENCODING_CP1252, "Windows Western European (CP 1252)", {"WINDOWS-1252", "CP1252", "MS1252", "IBM-1252", nullptr}, 1252},
    {ztFONTENCODING_CP1253, "Windows Greek (CP 1253)", {"WINDOWS-1253", "CP1253", "MS1253", "IBM-1253", nullptr}, 1253},
    {ztFONTENCODING_CP1254, "Windows Turkish (CP 1254)", {"WINDOWS-1254", "CP1254", "MS1254", "IBM-1254", nullptr}, 1254},
    {ztFONTENCODING_CP1255, "Windows Hebrew (CP 1255)", {"WINDOWS-1255", "CP1255", "MS1255", "IBM-1255", nullptr}, 1255},
    {ztFONTENCODING_CP1256, "Windows Arabic (CP 1256)", {"WINDOWS-1256", "CP1256", "MS1256", "IBM-1256", nullptr}, 1256},
    {ztFONTENCODING_CP1257, "Windows Baltic (CP 1257)", {"WINDOWS-1257", "CP1257", "MS1257", "IBM-1257", nullptr}, 1257},
    {ztFONTENCODING_CP1258, "Windows Vietnamese (CP 1258)", {"WINDOWS-1258", "CP1258", "MS1258", "IBM-1258", nullptr}, -1},
    {ztFONTENCODING_CP1361, "Windows Johab (CP 1361)", {"WINDOWS-1361", "CP1361", "MS1361", "IBM-1361", "JOHAB", nullptr}, -1},
    {ztFONTENCODING_CP437, "Windows/DOS OEM (CP 437)", {"WINDOWS-437", "CP437", "MS437", "IBM-437", nullptr}, 437},
    {ztFONTENCODING_UTF7, "Unicode 7 bit (UTF-7)", {"UTF-7", "UTF7", nullptr}, 65000},
    {ztFONTENCODING_UTF8, "Unicode 8 bit (UTF-8)", {"UTF-8", "UTF8", nullptr}, 65001},
    {ztFONTENCODING_UTF16BE, "Unicode 16 bit Big Endian (UTF-16BE)", {"UTF-16BE", "UTF16BE", "UCS-2BE", "UCS2BE", nullptr}, -1},
    {ztFONTENCODING_UTF16LE, "Unicode 16 bit (UTF-16)", {"UTF-16LE", "UTF16LE", "UCS-2LE", "UTF-16", "UTF16", "UCS-2", "UCS2", nullptr}, -1},
    {ztFONTENCODING_UTF32BE, "Unicode 32 bit Big Endian (UTF-32BE)", {"UTF-32BE", "UTF32BE", "UCS-4BE", "UCS4BE", nullptr}, -1},
    {ztFONTENCODING_UTF32LE, "Unicode 32 bit (UTF-32)", {"UTF-32LE", "UTF32LE", "UCS-4LE", "UCS4LE", "UTF-32", "UTF32", "UCS-4", "UCS4", nullptr}, -1},
    {ztFONTENCODING_EUC_JP, "Extended Unix Codepage for Japanese (EUC-JP)", {"EUC-JP", "eucJP", "euc_jp", "IBM-eucJP", nullptr}, 20932},
    {ztFONTENCODING_DEFAULT, "US-ASCII", {"US-ASCII", "ASCII", "C", "POSIX", "ANSI_X3.4-1968", "646", "roman8", "", nullptr}, -1},
    {ztFONTENCODING_ISO2022_JP, "ISO-2022-JP", {"ISO-2022-JP", nullptr}, 50222},
    ZT_MAC_ROW(49, "MacRoman", 10000),
    ZT_MAC_ROW(50, "MacJapanese", 10001),
    ZT_MAC_ROW(51, "MacChineseTrad", 10002),
    ZT_MAC_ROW(52, "MacKorean", 10003),
    ZT_MAC_ROW(53, "MacArabic", 10004),
    ZT_MAC_ROW(54, "MacHebrew", 10005),
    ZT_MAC_ROW(55, "MacGreek", 10006),
    ZT_MAC_ROW(56, "MacCyrillic", 10007),
    ZT_MAC_ROW(57, "MacDevanagari", -1),
    ZT_MAC_ROW(58, "MacGurmukhi", -1),
    ZT_MAC_ROW(59, "MacGujarati", -1),
    ZT_MAC_ROW(60, "MacOriya", -1),
    ZT_MAC_ROW(61, "MacBengali", -1),
    ZT_MAC_ROW(62, "MacTamil", -1),
    ZT_MAC_ROW(63, "MacTelugu", -1),
    ZT_MAC_ROW(64, "MacKannada", -1),
    ZT_MAC_ROW(65, "MacMalayalam", -1),
    ZT_MAC_ROW(66, "MacSinhalese", -1),
    ZT_MAC_ROW(67, "MacBurmese", -1),
    ZT_MAC_ROW(68, "MacKhmer", -1),
    ZT_MAC_ROW(69, "MacThai", 10021),
    ZT_MAC_ROW(70, "MacLaotian", -1),
    ZT_MAC_ROW(71, "MacGeorgian", -1),
    ZT_MAC_ROW(72, "MacArmenian", -1),
    ZT_MAC_ROW(73, "MacChineseSimp", 10008),
    ZT_MAC_ROW(74, "MacTibetan", -1),
    ZT_MAC_ROW(75, "MacMongolian", -1),
    ZT_MAC_ROW(76, "MacEthiopic", -1),
    ZT_MAC_ROW(77, "MacCentralEurRoman", 10029),
    ZT_MAC_ROW(78, "MacVietnamese", -1),
    ZT_MAC_ROW(79, "MacExtArabic", -1),
    ZT_MAC_ROW(80, "MacSymbol", -1),
    ZT_MAC_ROW(81, "MacDingbats", -1),
    ZT_MAC_ROW(82, "MacTurkish", -1),
    ZT_MAC_ROW(83, "MacCroatian", 10082),
    ZT_MAC_ROW(84, "MacIcelandic", 10079),
    ZT_MAC_ROW(85, "MacRomanian", 10009),
    ZT_MAC_ROW(86, "MacCeltic", -1),
    ZT_MAC_ROW(87, "MacGaelic", -1),
    ZT_MAC_ROW(88, "MacKeyboardGlyphs", -1),
};
// clang-format on

#undef ZT_MAC_ROW

// Derived from the array itself, so it follows the table when rows are added. It is the bound that
// GetEncoding() checks an index against and the number that GetSupportedEncodingsCount() reports.
constexpr size_t kEncodingRowCount = sizeof(kEncodingRows) / sizeof(kEncodingRows[0]);
// Stops the build when a row is dropped or added by accident: 43 rows are written out and 40 come
// from the macro, for numbers 49 to 88. A deliberate change to the table has to change this number
// and its message too.
static_assert(kEncodingRowCount == 83, "the encoding table has 83 rows");

// The row of an encoding number, or null.
inline const EncodingRow* FindEncodingRow(int encoding)
{
    // The loop variable must stay a reference. The function returns its address, and with a copy
    // that address would be dead on return, while the table's rows last as long as the program.
    for (const EncodingRow& row : kEncodingRows)
    {
        if (row.encoding == encoding)
            return &row;
    }
    // Null is an ordinary answer here, for instance for ztFONTENCODING_CP850, so callers test the
    // pointer before using the row.
    return nullptr;
}

// The code page of an encoding number according to the table (the DOS code
// pages of 22-24 have no row of their own), or -1. Whether the platform has
// it installed is a separate question.
inline int EncodingTableCodePage(int encoding)
{
    // These three encodings must be answered before the table is searched: with no row to find,
    // they would otherwise end up as -1. Adding rows for them would also change the encoding count
    // and the list that the font mapper offers.
    switch (encoding)
    {
    case ztFONTENCODING_CP850:
        return 850;
    case ztFONTENCODING_CP852:
        return 852;
    case ztFONTENCODING_CP855:
        return 855;
    default:
        break;
    }
    // Every other number goes through the table: ztFONTENCODING_ISO8859_2 gives 28592 and number
    // 49 gives 10000.
    const EncodingRow* row = FindEncodingRow(encoding);
    // The result -1 has two sources, a number without a row and a row without a code page such as
    // ztFONTENCODING_UTF16LE. A caller that needs to tell them apart has to call FindEncodingRow()
    // itself.
    return row ? row->codepage : -1;
}

} // namespace ztPrivate

#endif

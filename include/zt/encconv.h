// Table-driven conversion between 8-bit encodings and UTF-16.
#ifndef ZT_ENCCONV_H
#define ZT_ENCCONV_H

#include "zt/defs.h"
#include "zt/fontenc.h"

#include <vector>

class ztString;

enum
{
    ztCONVERT_STRICT = 0,
    ztCONVERT_SUBSTITUTE = 1
};

enum
{
    ztPLATFORM_CURRENT = -1,
    ztPLATFORM_UNIX = 0,
    ztPLATFORM_WINDOWS,
    ztPLATFORM_OS2,
    ztPLATFORM_MAC
};

typedef std::vector<ztFontEncoding> ztFontEncodingArray;

class ZTDLLIMPEXP ztEncodingConverter
{
public:
    ztEncodingConverter() = default;
    ztEncodingConverter(const ztEncodingConverter& other);
    ztEncodingConverter& operator=(const ztEncodingConverter& other);
    ~ztEncodingConverter();

    // False when either encoding has no table. Encoding 46 (UTF-16LE)
    // stands for wide text.
    bool Init(ztFontEncoding input_enc, ztFontEncoding output_enc, int method = ztCONVERT_STRICT);

    // Each converts a NUL-terminated source into a destination at least as
    // long (terminated too) and is true when every character had a mapping;
    // one without becomes '?'.
    bool Convert(const char* input, char* output) const;
    bool Convert(const char* input, wchar_t* output) const;
    bool Convert(const wchar_t* input, char* output) const;
    bool Convert(const wchar_t* input, wchar_t* output) const;
    bool Convert(char* str) const { return Convert(str, str); }
    bool Convert(wchar_t* str) const { return Convert(str, str); }
    // The converted string (characters without a mapping become '?').
    ztString Convert(const ztString& input) const;

    static ztFontEncodingArray GetPlatformEquivalents(ztFontEncoding enc,
                                                      int platform = ztPLATFORM_CURRENT);
    static ztFontEncodingArray GetAllEquivalents(ztFontEncoding enc);

    // Whether an 8-bit encoding has a table here.
    static bool HasTable(ztFontEncoding enc);

private:
    template <typename In, typename Out> bool DoConvert(const In* input, Out* output) const;

    uint16_t* m_Table = nullptr;
    size_t m_TableSize = 0;
    bool m_UnicodeOutput = false;
    bool m_UnicodeInput = false;
    bool m_JustCopy = false;
};

#endif // ZT_ENCCONV_H

// ztFontMapperBase: the table of encodings with their names and
// descriptions, and the lookup of charset names.
#ifndef ZT_FONTMAP_H
#define ZT_FONTMAP_H

#include "zt/defs.h"
#include "zt/fontenc.h"
#include "zt/string.h"

class ZTDLLIMPEXP ztFontMapperBase
{
public:
    ztFontMapperBase();
    virtual ~ztFontMapperBase();

    // The process-wide mapper, created on first use. Set installs another
    // (for instance one that asks the user) and returns the previous one.
    static ztFontMapperBase* Get();
    static ztFontMapperBase* Set(ztFontMapperBase* mapper);

    // The encoding of a charset name; the base class never asks the user.
    virtual ztFontEncoding CharsetToEncoding(const ztString& charset, bool interactive = true);
    ztFontEncoding NonInteractiveCharsetToEncoding(const ztString& charset);

    // The rows of the encoding table.
    static size_t GetSupportedEncodingsCount();
    static ztFontEncoding GetEncoding(size_t n);
    static ztString GetEncodingName(ztFontEncoding encoding);
    static ztString GetEncodingDescription(ztFontEncoding encoding);
    // The row's names, null-terminated; an empty list for an unknown number.
    static const char* const* GetAllEncodingNames(ztFontEncoding encoding);
    static ztFontEncoding GetEncodingFromName(const ztString& name);

    // Where remembered charset choices live in the configuration.
    void SetConfigPath(const ztString& prefix) { m_configRootPath = prefix; }
    const ztString& GetConfigPath() const { return m_configRootPath; }

private:
    ztString m_configRootPath;
};

#endif // ZT_FONTMAP_H

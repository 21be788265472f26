// ztImageHandler: one image file format, as the handler registry of ztImage
// knows it (name, extensions, MIME type, bitmap type), with the reading and
// writing that ztImage::LoadFile and SaveFile delegate to.
#ifndef ZT_IMAGEHANDLER_H
#define ZT_IMAGEHANDLER_H

#include "zt/arraystring.h"
#include "zt/defs.h"
#include "zt/image.h"
#include "zt/object.h"
#include "zt/string.h"

class ztInputStream;
class ztOutputStream;

// Units of the "ResolutionUnit" option.
enum ztImageResolution
{
    ztIMAGE_RESOLUTION_NONE = 0,
    ztIMAGE_RESOLUTION_INCHES = 1,
    ztIMAGE_RESOLUTION_CM = 2
};

#define ztIMAGE_OPTION_RESOLUTION L"Resolution"
#define ztIMAGE_OPTION_RESOLUTIONX L"ResolutionX"
#define ztIMAGE_OPTION_RESOLUTIONY L"ResolutionY"
#define ztIMAGE_OPTION_RESOLUTIONUNIT L"ResolutionUnit"

class ZTDLLIMPEXP ztImageHandler : public ztObject
{
public:
    ztImageHandler() {}

    // Reads image `index` (-1: the format's default) into `image`; messages
    // are logged only when verbose.
    virtual bool LoadFile(ztImage* image, ztInputStream& stream, bool verbose = true,
                          int index = -1);
    virtual bool SaveFile(ztImage* image, ztOutputStream& stream, bool verbose = true);

    // The number of images in the stream (0 when it cannot seek), and
    // whether this handler reads it; both leave the position unchanged.
    int GetImageCount(ztInputStream& stream);
    bool CanRead(ztInputStream& stream);
    bool CanRead(const ztString& name);

    void SetName(const ztString& name) { m_name = name; }
    void SetExtension(const ztString& ext) { m_extension = ext; }
    void SetAltExtensions(const ztArrayString& exts) { m_altExtensions = exts; }
    void SetMimeType(const ztString& mimeType) { m_mime = mimeType; }
    void SetType(ztBitmapType type) { m_type = type; }
    const ztString& GetName() const { return m_name; }
    const ztString& GetExtension() const { return m_extension; }
    const ztArrayString& GetAltExtensions() const { return m_altExtensions; }
    const ztString& GetMimeType() const { return m_mime; }
    ztBitmapType GetType() const { return m_type; }

    // The resolution options of `image` and their unit, or
    // ztIMAGE_RESOLUTION_NONE (outputs 0) without them.
    static int GetResolutionFromOptions(const ztImage& image, int* x, int* y);

protected:
    virtual int DoGetImageCount(ztInputStream& stream);
    virtual bool DoCanRead(ztInputStream& stream) = 0;

    ztString m_name;
    ztString m_extension;
    ztArrayString m_altExtensions;
    ztString m_mime;
    ztBitmapType m_type = ztBITMAP_TYPE_INVALID;

    ztDECLARE_ABSTRACT_CLASS(ztImageHandler);
};

// Registers every handler this build has beyond the BMP one, in the order
// type detection tries them.
ZTDLLIMPEXP void ztInitAllImageHandlers();

#endif // ZT_IMAGEHANDLER_H

// ztImage loading and saving. Files and streams are read and written by the
// format handlers of the handler registry; the registry is still empty in
// this build (no handler, no file streams yet), so every entry point reports
// the missing handler exactly as it will for an unregistered format and
// fails without touching the image.
#include "zt/image.h"

#include "common/image_data.h"

#include "zt/stream.h"

namespace
{

bool IsResourceType(ztBitmapType type)
{
    return type == ztBITMAP_TYPE_BMP_RESOURCE || type == ztBITMAP_TYPE_ICO_RESOURCE;
}

void WarnNoHandler(ztBitmapType type)
{
    ztImageLogWarning(ztString::Format(L"No image handler for type %d defined.", int(type)));
}

void WarnNoHandler(const ztString& mimeType)
{
    ztImageLogWarning(ztString::Format(L"No image handler for type %s defined.", mimeType.c_str()));
}

} // namespace

bool ztImage::LoadFile(ztInputStream& stream, ztBitmapType type, int index)
{
    ztUnusedVar(index);
    AllocExclusive();
    if (type == ztBITMAP_TYPE_ANY)
    {
        // Detection asks every handler and rewinds between them.
        if (!stream.IsSeekable())
        {
            ztImageLogError(
                L"Can't automatically determine the image format for non-seekable input.");
            return false;
        }
        // No registered handler recognises the data.
        ztImageLogWarning(L"Unknown image data format.");
        return false;
    }
    WarnNoHandler(type);
    return false;
}

bool ztImage::LoadFile(ztInputStream& stream, const ztString& mimeType, int index)
{
    ztUnusedVar(stream);
    ztUnusedVar(index);
    AllocExclusive();
    WarnNoHandler(mimeType);
    return false;
}

bool ztImage::LoadFile(const ztString& name, ztBitmapType type, int index)
{
    ztUnusedVar(index);
    if (IsResourceType(type))
    {
        // Resources are converted through device-independent bitmaps, which
        // this build does not have yet.
        ztImageLogError(ztString::Format(type == ztBITMAP_TYPE_BMP_RESOURCE
                                             ? L"Failed to load bitmap \"%s\" from resources."
                                             : L"Failed to load icon \"%s\" from resources.",
                                         name.c_str()));
        return false;
    }
    AllocExclusive();
    if (type == ztBITMAP_TYPE_ANY)
        ztImageLogWarning(L"Unknown image data format.");
    else
        WarnNoHandler(type);
    ztImageLogError(ztString::Format(L"Failed to load image from file \"%s\".", name.c_str()));
    return false;
}

bool ztImage::LoadFile(const ztString& name, const ztString& mimeType, int index)
{
    ztUnusedVar(index);
    AllocExclusive();
    WarnNoHandler(mimeType);
    ztImageLogError(ztString::Format(L"Failed to load image from file \"%s\".", name.c_str()));
    return false;
}

bool ztImage::SaveFile(ztOutputStream& stream, ztBitmapType type) const
{
    ztUnusedVar(stream);
    ztCHECK(IsOk(), false);
    WarnNoHandler(type);
    return false;
}

bool ztImage::SaveFile(ztOutputStream& stream, const ztString& mimeType) const
{
    ztUnusedVar(stream);
    ztCHECK(IsOk(), false);
    WarnNoHandler(mimeType);
    return false;
}

bool ztImage::SaveFile(const ztString& name, ztBitmapType type) const
{
    ztCHECK(IsOk(), false);
    // Handlers read the target name from the options; saving records it
    // even though the pixels are unchanged.
    const_cast<ztImage*>(this)->SetOption(ztIMAGE_OPTION_FILENAME, name);
    WarnNoHandler(type);
    return false;
}

bool ztImage::SaveFile(const ztString& name, const ztString& mimeType) const
{
    ztCHECK(IsOk(), false);
    const_cast<ztImage*>(this)->SetOption(ztIMAGE_OPTION_FILENAME, name);
    WarnNoHandler(mimeType);
    return false;
}

bool ztImage::SaveFile(const ztString& name) const
{
    ztCHECK(IsOk(), false);
    // No handler knows any extension yet.
    ztImageLogError(
        ztString::Format(L"Can't save image to file '%s': unknown extension.", name.c_str()));
    return false;
}

bool ztImage::CanRead(const ztString& name)
{
    ztUnusedVar(name);
    return false;
}

bool ztImage::CanRead(ztInputStream& stream)
{
    ztUnusedVar(stream);
    return false;
}

int ztImage::GetImageCount(const ztString& name, ztBitmapType type)
{
    ztUnusedVar(name);
    if (type == ztBITMAP_TYPE_ANY)
        ztImageLogWarning(L"No handler found for image type.");
    else
        WarnNoHandler(type);
    return 0;
}

int ztImage::GetImageCount(ztInputStream& stream, ztBitmapType type)
{
    ztUnusedVar(stream);
    return GetImageCount(ztString(), type);
}

ztString ztImage::GetImageExtWildcard()
{
    // "(" + list + ")|" + list, the list joining every handler's extensions.
    const ztString list;
    return L"(" + list + L")|" + list;
}

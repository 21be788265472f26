// ztImage loading and saving through the format handlers of the handler
// registry. Files are read through a buffered file stream; they are written
// to a new version beside the target that replaces it only once the whole
// image is out, so a failed save never damages an existing file.
#include "zt/image.h"

#include "common/image_data.h"

#include "zt/imagehandler.h"
#include "zt/stream.h"
#include "zt/wfstream.h"

namespace
{

// Tells apart the types that name a resource rather than a file, so that LoadFile can turn them
// away before it opens anything.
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

// A size limit from an option; 0 (unset) when absent or not positive.
int LimitOption(const ztImage& image, const wchar_t* name)
{
    // Negative values end up as 0 as well, so the callers can use the result directly as a flag
    // for "there is a limit".
    const int value = image.HasOption(name) ? image.GetOptionInt(name) : 0;
    return value > 0 ? value : 0;
}

// Halves both dimensions together, never below 1, until each is within its
// limit (0: no limit).
ztSize LimitedSize(ztSize size, int maxWidth, int maxHeight)
{
    // Both sides are halved in each round, even if only one is too large, to keep the proportions
    // roughly. With a width limit of 200 and no height limit, 1000 x 300 goes through 500 x 150
    // and 250 x 75 to 125 x 37. The result can thus be well below the limit. A side that has
    // reached 1 stays there while the other goes on shrinking.
    while (((maxWidth && size.x > maxWidth) || (maxHeight && size.y > maxHeight)) &&
           (size.x > 1 || size.y > 1))
    {
        size.x = size.x > 1 ? size.x / 2 : 1;
        size.y = size.y > 1 ? size.y / 2 : 1;
    }
    return size;
}

// Loads with one handler, applying the size limits; a failure leaves a
// seekable stream where it was.
bool LoadWithHandler(ztImage& image, ztImageHandler& handler, ztInputStream& stream, int index)
{
    // Read the limits first: the handler starts from a fresh image.
    const int maxWidth = LimitOption(image, ztIMAGE_OPTION_MAX_WIDTH);
    const int maxHeight = LimitOption(image, ztIMAGE_OPTION_MAX_HEIGHT);
    // Remembered before the handler reads anything. For a stream that can't seek it holds
    // ztInvalidOffset, which turns restore into a no-op.
    const ztFileOffset start = stream.IsSeekable() ? stream.TellI() : ztInvalidOffset;
    const auto restore = [&]
    {
        if (start != ztInvalidOffset)
        {
            stream.Reset();
            stream.SeekI(start);
        }
    };
    if (!handler.LoadFile(&image, stream, true, index))
    {
        // Automatic detection depends on this: after a failed load it goes on to the next handler,
        // which has to find the data from its beginning.
        restore();
        return false;
    }
    if (maxWidth || maxHeight)
    {
        const ztSize loaded = image.GetSize();
        const ztSize limited = LimitedSize(loaded, maxWidth, maxHeight);
        if (limited != loaded)
        {
            // A size the handler has already recorded wins over the loaded one, since the handler
            // may itself have delivered a reduced image. Both values must be read before the
            // assignment of the scaled image below, which replaces the record holding the options.
            const int originalWidth = image.HasOption(ztIMAGE_OPTION_ORIGINAL_WIDTH)
                                          ? image.GetOptionInt(ztIMAGE_OPTION_ORIGINAL_WIDTH)
                                          : loaded.x;
            const int originalHeight = image.HasOption(ztIMAGE_OPTION_ORIGINAL_HEIGHT)
                                           ? image.GetOptionInt(ztIMAGE_OPTION_ORIGINAL_HEIGHT)
                                           : loaded.y;
            // The limited size is smaller on both sides unless one side was already 1, so high
            // quality normally means box averaging here.
            const ztImage scaled = image.Scale(limited.x, limited.y, ztIMAGE_QUALITY_HIGH);
            if (!scaled.IsOk())
            {
                ztImageLogError(L"Failed to scale the image down to its size limits.");
                // The full-size image is dropped rather than handed back, so a caller that set
                // limits doesn't receive an image exceeding them.
                image.Destroy();
                restore();
                return false;
            }
            image = scaled;
            // Set again because the scaled image is a new one with options of its own; they let
            // the caller learn the size from before the reduction.
            image.SetOption(ztIMAGE_OPTION_ORIGINAL_WIDTH, originalWidth);
            image.SetOption(ztIMAGE_OPTION_ORIGINAL_HEIGHT, originalHeight);
        }
    }
    // Comes last, so that the type lands on the final image whether or not it was replaced by a
    // scaled one.
    image.SetType(handler.GetType());
    return true;
}

bool SaveWithHandler(const ztImage& image, ztImageHandler& handler, ztOutputStream& stream)
{
    // Handlers take a non-const image, and the type is recorded on success, so saving through a
    // const image still changes its record, though not through this function's own handling of the
    // pixels.
    ztImage& target = const_cast<ztImage&>(image);
    if (!handler.SaveFile(&target, stream, true))
        return false;
    // The type records the format the pixels were last written in.
    target.SetType(handler.GetType());
    return true;
}

// Writes through a buffer to a new version of `name`, committed only when
// the handler succeeded and every byte reached the file.
bool SaveToNamedFile(const ztImage& image, ztImageHandler& handler, const ztString& name)
{
    // The stream writes to a temporary version, so the file called name stays as it is until
    // Commit. Each path after a successful opening ends in either Discard or Commit.
    ztTempFileOutputStream file(name);
    if (!file.IsOk())
        return false;
    bool ok;
    {
        // The inner scope ends the buffer's life before the file is committed or discarded, so no
        // buffered bytes can be written after that.
        ztBufferedOutputStream buffered(file);
        ok = SaveWithHandler(image, handler, buffered);
        // Flushes before the states are checked. A full disk, for instance, may show up only when
        // the last buffered bytes are written, and checking earlier would miss it.
        buffered.Sync();
        ok = ok && buffered.IsOk() && file.IsOk();
    }
    if (!ok)
    {
        file.Discard();
        return false;
    }
    return file.Commit();
}

} // namespace

bool ztImage::LoadFile(ztInputStream& stream, ztBitmapType type, int index)
{
    // Gives this image a record of its own before a handler fills it, so other images sharing the
    // old record keep their pixels.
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
        for (ztImageHandler* handler : GetHandlers())
            if (handler->CanRead(stream) && LoadWithHandler(*this, *handler, stream, index))
                return true;
        ztImageLogWarning(L"Unknown image data format.");
        return false;
    }
    ztImageHandler* handler = FindHandler(type);
    if (!handler)
    {
        WarnNoHandler(type);
        return false;
    }
    // The check needs a stream that can be rewound. For other streams the handler the caller chose
    // is tried directly, and its load decides.
    if (stream.IsSeekable() && !handler->CanRead(stream))
    {
        ztImageLogError(ztString::Format(L"This is not a %s.", handler->GetName().c_str()));
        return false;
    }
    return LoadWithHandler(*this, *handler, stream, index);
}

// Follows the same steps as the overload taking a type, but the handler is looked up by MIME type
// and there is no automatic detection.
bool ztImage::LoadFile(ztInputStream& stream, const ztString& mimeType, int index)
{
    AllocExclusive();
    ztImageHandler* handler = FindHandlerMime(mimeType);
    if (!handler)
    {
        WarnNoHandler(mimeType);
        return false;
    }
    if (stream.IsSeekable() && !handler->CanRead(stream))
    {
        ztImageLogError(ztString::Format(L"Image is not of type %s.", mimeType.c_str()));
        return false;
    }
    return LoadWithHandler(*this, *handler, stream, index);
}

bool ztImage::LoadFile(const ztString& name, ztBitmapType type, int index)
{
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
    ztFFileInputStream file(name, L"rb");
    bool ok = false;
    if (file.IsOk())
    {
        // The buffer lives in a smaller scope than the file it reads from, so it is gone before
        // the file closes.
        ztBufferedInputStream stream(file);
        ok = LoadFile(stream, type, index);
    }
    // Logged in addition to any message from the stream overload: that one gives the reason, this
    // one the file name.
    if (!ok)
        ztImageLogError(ztString::Format(L"Failed to load image from file \"%s\".", name.c_str()));
    return ok;
}

bool ztImage::LoadFile(const ztString& name, const ztString& mimeType, int index)
{
    ztFFileInputStream file(name, L"rb");
    bool ok = false;
    if (file.IsOk())
    {
        ztBufferedInputStream stream(file);
        ok = LoadFile(stream, mimeType, index);
    }
    if (!ok)
        ztImageLogError(ztString::Format(L"Failed to load image from file \"%s\".", name.c_str()));
    return ok;
}

bool ztImage::SaveFile(ztOutputStream& stream, ztBitmapType type) const
{
    ztCHECK(IsOk(), false);
    ztImageHandler* handler = FindHandler(type);
    if (!handler)
    {
        WarnNoHandler(type);
        return false;
    }
    return SaveWithHandler(*this, *handler, stream);
}

bool ztImage::SaveFile(ztOutputStream& stream, const ztString& mimeType) const
{
    ztCHECK(IsOk(), false);
    ztImageHandler* handler = FindHandlerMime(mimeType);
    if (!handler)
    {
        WarnNoHandler(mimeType);
        return false;
    }
    return SaveWithHandler(*this, *handler, stream);
}

bool ztImage::SaveFile(const ztString& name, ztBitmapType type) const
{
    ztCHECK(IsOk(), false);
    // Handlers read the target name from the options; saving records it
    // even though the pixels are unchanged.
    const_cast<ztImage*>(this)->SetOption(ztIMAGE_OPTION_FILENAME, name);
    ztImageHandler* handler = FindHandler(type);
    if (!handler)
    {
        WarnNoHandler(type);
        return false;
    }
    return SaveToNamedFile(*this, *handler, name);
}

bool ztImage::SaveFile(const ztString& name, const ztString& mimeType) const
{
    ztCHECK(IsOk(), false);
    // Recorded ahead of the write, as in the overload taking a type, because the handler reads it
    // while saving.
    const_cast<ztImage*>(this)->SetOption(ztIMAGE_OPTION_FILENAME, name);
    ztImageHandler* handler = FindHandlerMime(mimeType);
    if (!handler)
    {
        WarnNoHandler(mimeType);
        return false;
    }
    return SaveToNamedFile(*this, *handler, name);
}

bool ztImage::SaveFile(const ztString& name) const
{
    ztCHECK(IsOk(), false);
    const size_t dot = name.rfind(L'.');
    // Takes what follows the last dot, so "photo.old.png" gives "png". A name without a dot is
    // used whole as the extension. The handler found only supplies the type; the overload taking a
    // type does the saving.
    const ztString extension = dot == ztString::npos ? name : name.substr(dot + 1);
    ztImageHandler* handler = FindHandler(extension, ztBITMAP_TYPE_ANY);
    if (!handler)
    {
        ztImageLogError(
            ztString::Format(L"Can't save image to file '%s': unknown extension.", name.c_str()));
        return false;
    }
    return SaveFile(name, handler->GetType());
}

bool ztImage::CanRead(const ztString& name)
{
    ztFFileInputStream file(name, L"rb");
    if (!file.IsOk())
    {
        ztImageLogError(
            ztString::Format(L"Failed to check format of image file \"%s\".", name.c_str()));
        return false;
    }
    ztBufferedInputStream stream(file);
    return CanRead(stream);
}

bool ztImage::CanRead(ztInputStream& stream)
{
    // The first handler that accepts the data settles the answer. Unlike the overload taking a
    // name, this one logs nothing itself when none does.
    for (ztImageHandler* handler : GetHandlers())
        if (handler->CanRead(stream))
            return true;
    return false;
}

int ztImage::GetImageCount(const ztString& name, ztBitmapType type)
{
    ztFFileInputStream file(name, L"rb");
    if (!file.IsOk())
        return 0;
    ztBufferedInputStream stream(file);
    return GetImageCount(stream, type);
}

int ztImage::GetImageCount(ztInputStream& stream, ztBitmapType type)
{
    if (type == ztBITMAP_TYPE_ANY)
    {
        // The first handler that recognises the data also does the counting, so the handlers'
        // order matters if several would accept it.
        for (ztImageHandler* handler : GetHandlers())
            if (handler->CanRead(stream))
                return handler->GetImageCount(stream);
        ztImageLogWarning(L"No handler found for image type.");
        return 0;
    }
    ztImageHandler* handler = FindHandler(type);
    if (!handler)
    {
        WarnNoHandler(type);
        return 0;
    }
    // Checked before counting, so that a handler isn't asked to count images in data it doesn't
    // recognise. A mismatch gives 0, the same result as an unreadable file.
    if (!handler->CanRead(stream))
    {
        ztImageLogError(ztString::Format(L"Image file is not of type %d.", int(type)));
        return 0;
    }
    return handler->GetImageCount(stream);
}

ztString ztImage::GetImageExtWildcard()
{
    // "(" + list + ")|" + list, the list joining every handler's extensions.
    ztString list;
    for (ztImageHandler* handler : GetHandlers())
    {
        // The separator goes between handlers, not before the first; alternative extensions follow
        // a main one and so can bring their own. Handlers for "bmp" and for "jpg" with the
        // alternative "jpeg" give "(*.bmp;*.jpg;*.jpeg)|*.bmp;*.jpg;*.jpeg".
        if (!list.empty())
            list += L";";
        list += L"*." + handler->GetExtension();
        for (size_t i = 0; i < handler->GetAltExtensions().GetCount(); ++i)
            list += L";*." + handler->GetAltExtensions()[i];
    }
    return L"(" + list + L")|" + list;
}

// The image handler base class and the process-wide handler registry, with
// the module that registers the BMP handler at start-up and deletes every
// handler at shutdown.
#include "zt/imagehandler.h"

#include "common/image_data.h"

#include "zt/imagbmp.h"
#include "zt/module.h"
#include "zt/wfstream.h"

#include <algorithm>

ztIMPLEMENT_ABSTRACT_CLASS(ztImageHandler, ztObject)

namespace
{

std::vector<ztImageHandler*>& Handlers()
{
    static std::vector<ztImageHandler*> handlers;
    return handlers;
}

// Runs `probe` with the stream's position restored afterwards; `failed` is
// the answer when the stream cannot seek or the position cannot be restored.
template <typename Result, typename Probe>
Result WithPositionRestored(ztInputStream& stream, Result failed, Probe probe)
{
    if (!stream.IsSeekable())
        return failed;
    const ztFileOffset position = stream.TellI();
    if (position == ztInvalidOffset)
        return failed;
    const Result result = probe();
    // A probe may have read to the end; the error must not stick.
    stream.Reset();
    if (stream.SeekI(position) == ztInvalidOffset)
        return failed;
    return result;
}

} // namespace

bool ztImageHandler::LoadFile(ztImage*, ztInputStream&, bool, int)
{
    return false;
}

bool ztImageHandler::SaveFile(ztImage*, ztOutputStream&, bool)
{
    return false;
}

int ztImageHandler::DoGetImageCount(ztInputStream&)
{
    return 1;
}

int ztImageHandler::GetImageCount(ztInputStream& stream)
{
    // A stream that cannot seek gives 0, even for a handler whose DoGetImageCount would answer 1.
    return WithPositionRestored(stream, 0, [&] { return DoGetImageCount(stream); });
}

bool ztImageHandler::CanRead(ztInputStream& stream)
{
    return WithPositionRestored(stream, false, [&] { return DoCanRead(stream); });
}

bool ztImageHandler::CanRead(const ztString& name)
{
    ztFFileInputStream stream(name, L"rb");
    if (!stream.IsOk())
    {
        ztImageLogError(
            ztString::Format(L"Failed to check format of image file \"%s\".", name.c_str()));
        return false;
    }
    return CanRead(stream);
}

int ztImageHandler::GetResolutionFromOptions(const ztImage& image, int* x, int* y)
{
    ztCHECK(x && y, ztIMAGE_RESOLUTION_NONE);
    // The separate values count only as a pair: with X set but not Y, the single resolution option
    // is tried next, and then none.
    if (image.HasOption(ztIMAGE_OPTION_RESOLUTIONX) && image.HasOption(ztIMAGE_OPTION_RESOLUTIONY))
    {
        *x = image.GetOptionInt(ztIMAGE_OPTION_RESOLUTIONX);
        *y = image.GetOptionInt(ztIMAGE_OPTION_RESOLUTIONY);
    }
    else if (image.HasOption(ztIMAGE_OPTION_RESOLUTION))
    {
        *x = *y = image.GetOptionInt(ztIMAGE_OPTION_RESOLUTION);
    }
    else
    {
        *x = *y = 0;
        return ztIMAGE_RESOLUTION_NONE;
    }
    const int unit = image.GetOptionInt(ztIMAGE_OPTION_RESOLUTIONUNIT);
    // A unit of 0 is reported as inches, so ztIMAGE_RESOLUTION_NONE is left to mean that no
    // resolution was found.
    return unit ? unit : ztIMAGE_RESOLUTION_INCHES;
}

// ---------------------------------------------------------------------------
// The registry

const std::vector<ztImageHandler*>& ztImage::GetHandlers()
{
    return Handlers();
}

void ztImage::AddHandler(ztImageHandler* handler)
{
    ztCHECK_RET(handler);
    // One handler per type: a second one is deleted here, so the caller must not use its pointer
    // after the call.
    if (FindHandler(handler->GetType()))
        delete handler;
    else
        Handlers().push_back(handler);
}

void ztImage::InsertHandler(ztImageHandler* handler)
{
    ztCHECK_RET(handler);
    // The front position makes this handler win over later ones that match the same extension or
    // MIME type. A handler whose type is already registered is deleted, not moved forward.
    if (FindHandler(handler->GetType()))
        delete handler;
    else
        Handlers().insert(Handlers().begin(), handler);
}

bool ztImage::RemoveHandler(const ztString& name)
{
    ztImageHandler* handler = FindHandler(name);
    if (!handler)
        return false;
    std::vector<ztImageHandler*>& list = Handlers();
    // The search cannot come back empty, because the handler was just found in this same list.
    // Pointers to it obtained earlier dangle after the delete.
    list.erase(std::find(list.begin(), list.end(), handler));
    delete handler;
    return true;
}

ztImageHandler* ztImage::FindHandler(const ztString& name)
{
    for (ztImageHandler* handler : Handlers())
        if (handler->GetName() == name)
            return handler;
    return nullptr;
}

ztImageHandler* ztImage::FindHandler(const ztString& extension, ztBitmapType type)
{
    for (ztImageHandler* handler : Handlers())
    {
        // ztBITMAP_TYPE_ANY switches the type filter off, leaving the extension alone to decide.
        if (type != ztBITMAP_TYPE_ANY && handler->GetType() != type)
            continue;
        if (handler->GetExtension() == extension ||
            handler->GetAltExtensions().Index(extension, false) != -1)
            return handler;
    }
    return nullptr;
}

ztImageHandler* ztImage::FindHandler(ztBitmapType type)
{
    for (ztImageHandler* handler : Handlers())
        if (handler->GetType() == type)
            return handler;
    return nullptr;
}

ztImageHandler* ztImage::FindHandlerMime(const ztString& mimeType)
{
    for (ztImageHandler* handler : Handlers())
        if (handler->GetMimeType().IsSameAs(mimeType, false))
            return handler;
    return nullptr;
}

void ztImage::InitStandardHandlers()
{
    AddHandler(new ztBMPHandler);
}

void ztImage::CleanUpHandlers()
{
    std::vector<ztImageHandler*> list;
    // Emptying the registry before the first delete means that no lookup can return a handler
    // already destroyed. Handlers can be added again afterwards.
    list.swap(Handlers());
    for (ztImageHandler* handler : list)
        delete handler;
}

void ztInitAllImageHandlers()
{
    // One row per format this build reads; the ANI handler joins once its
    // decoder exists, and the formats of the external libraries before ICO.
    ztImage::AddHandler(new ztICOHandler);
    ztImage::AddHandler(new ztCURHandler);
}

// ---------------------------------------------------------------------------

class ztImageModule : public ztModule
{
public:
    bool OnInit() override
    {
        ztImage::InitStandardHandlers();
        return true;
    }
    // ztEntryCleanup destroys the application object before it cleans up the modules, so handler
    // destructors must not rely on the application.
    void OnExit() override { ztImage::CleanUpHandlers(); }

    ztDECLARE_DYNAMIC_CLASS(ztImageModule);
};

ztIMPLEMENT_DYNAMIC_CLASS(ztImageModule, ztModule)

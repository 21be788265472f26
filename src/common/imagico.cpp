// The Windows bitmap handler family's identities, and icon and cursor
// files: a directory of entries (ICONDIR / ICONDIRENTRY in Microsoft's
// documentation), each a DIB twice as high as its image, holding the colour
// image and then its 1-bit transparency mask. Cursors store their hot spot
// where icons store planes and bit count.
#include "zt/imagbmp.h"

#include "common/image_data.h"
#include "common/imagbmp_private.h"

#include "zt/stream.h"

#include <vector>

ztIMPLEMENT_DYNAMIC_CLASS(ztBMPHandler, ztImageHandler)
ztIMPLEMENT_DYNAMIC_CLASS(ztICOHandler, ztBMPHandler)
ztIMPLEMENT_DYNAMIC_CLASS(ztCURHandler, ztICOHandler)
ztIMPLEMENT_DYNAMIC_CLASS(ztANIHandler, ztCURHandler)

namespace
{

// The identity of each handler of the family: one row per format.
struct HandlerIdentity
{
    const wchar_t* name;
    const wchar_t* extension;
    const wchar_t* mime;
    ztBitmapType type;
};

const HandlerIdentity bmpIdentity = {L"Windows bitmap file", L"bmp", L"image/x-bmp",
                                     ztBITMAP_TYPE_BMP};
const HandlerIdentity icoIdentity = {L"Windows icon file", L"ico", L"image/x-ico",
                                     ztBITMAP_TYPE_ICO};
const HandlerIdentity curIdentity = {L"Windows cursor file", L"cur", L"image/x-cur",
                                     ztBITMAP_TYPE_CUR};
const HandlerIdentity aniIdentity = {L"Windows animated cursor file", L"ani", L"image/x-ani",
                                     ztBITMAP_TYPE_ANI};

void Identify(ztImageHandler& handler, const HandlerIdentity& id)
{
    handler.SetName(id.name);
    handler.SetExtension(id.extension);
    handler.SetMimeType(id.mime);
    handler.SetType(id.type);
}

enum : std::uint16_t
{
    RESOURCE_ICON = 1,
    RESOURCE_CURSOR = 2
};

struct IconDirectory
{
    std::uint16_t reserved = 0;
    std::uint16_t type = 0;
    std::uint16_t count = 0;
};

bool ReadDirectory(ztInputStream& stream, IconDirectory* dir)
{
    unsigned char raw[ztICO_DIR_HEADER_SIZE];
    stream.Read(raw, sizeof raw);
    if (stream.LastRead() != sizeof raw)
        return false;
    dir->reserved = ztBmpGet16(raw);
    dir->type = ztBmpGet16(raw + 2);
    dir->count = ztBmpGet16(raw + 4);
    return true;
}

bool Rewind(ztInputStream& stream)
{
    return !stream.IsSeekable() || stream.SeekI(0) != ztInvalidOffset;
}

std::uint16_t ResourceTypeOf(const ztImageHandler& handler)
{
    return handler.GetType() == ztBITMAP_TYPE_ICO ? RESOURCE_ICON : RESOURCE_CURSOR;
}

void LogIf(bool verbose, const wchar_t* message)
{
    if (verbose)
        ztImageLogError(message);
}

// An entry's 8-bit size field: 0 stands for 256.
int EntrySize(unsigned char field)
{
    return field ? field : 256;
}

} // namespace

ztBMPHandler::ztBMPHandler()
{
    Identify(*this, bmpIdentity);
}

ztICOHandler::ztICOHandler()
{
    Identify(*this, icoIdentity);
}

ztCURHandler::ztCURHandler()
{
    Identify(*this, curIdentity);
}

ztANIHandler::ztANIHandler()
{
    Identify(*this, aniIdentity);
}

bool ztICOHandler::DoCanRead(ztInputStream& stream)
{
    IconDirectory dir;
    if (!Rewind(stream) || !ReadDirectory(stream, &dir))
        return false;
    // The type must match the handler, which is how the icon and cursor handlers tell apart files
    // of otherwise equal layout. An empty directory is refused, as it has nothing to load.
    return dir.reserved == 0 && dir.type == ResourceTypeOf(*this) && dir.count != 0;
}

int ztICOHandler::DoGetImageCount(ztInputStream& stream)
{
    IconDirectory dir;
    if (!Rewind(stream) || !ReadDirectory(stream, &dir))
        return 0;
    // Neither the reserved field nor the type is checked, so the number means something only for a
    // stream that DoCanRead accepts.
    return dir.count;
}

bool ztICOHandler::LoadFile(ztImage* image, ztInputStream& stream, bool verbose, int index)
{
    if (stream.IsSeekable() && stream.SeekI(0) == ztInvalidOffset)
        return false;
    return DoLoadFile(image, stream, verbose, index);
}

// Expects the stream at the start of the directory, since the later offset arithmetic counts from
// there. LoadFile sees to that when the stream can seek.
bool ztICOHandler::DoLoadFile(ztImage* image, ztInputStream& stream, bool verbose, int index)
{
    ztCHECK(image, false);
    IconDirectory dir;
    std::vector<unsigned char> entries;
    bool read = ReadDirectory(stream, &dir);
    if (read)
    {
        // The count is 16 bits wide, which bounds this allocation at 65535 entries. All entries
        // are read at once, so the choice below needs no seeking.
        entries.resize(size_t(dir.count) * ztICO_DIR_ENTRY_SIZE);
        stream.Read(entries.data(), entries.size());
        read = stream.LastRead() == entries.size();
    }
    if (!read)
    {
        LogIf(verbose, L"ICO: Error in reading the image file directory.");
        return false;
    }

    if (index == -1)
    {
        // The widest entry with the most colours; later entries win ties.
        int bestWidth = 0, bestColours = 0;
        for (int i = 0; i < dir.count; ++i)
        {
            const unsigned char* e = &entries[size_t(i) * ztICO_DIR_ENTRY_SIZE];
            const int width = EntrySize(e[0]);
            // A count of 0 ranks as 255, the top of the scale, because the field is 0 for images
            // of 256 colours or more. An entry declaring 16 colours therefore loses to one
            // declaring 0 at the same width.
            const int colours = e[2] ? e[2] : 255;
            // An entry takes over only if it is behind in neither width nor colours. Two equal
            // 32-pixel entries at 0 and 1 leave index at 1.
            if (width >= bestWidth && colours >= bestColours)
            {
                bestWidth = width;
                bestColours = colours;
                index = i;
            }
        }
    }
    // Also catches an empty directory, where the loop above leaves index at -1, and any other
    // negative index from the caller.
    if (index < 0 || index >= dir.count)
    {
        LogIf(verbose, L"ICO: Invalid icon index.");
        return false;
    }

    const unsigned char* entry = &entries[size_t(index) * ztICO_DIR_ENTRY_SIZE];
    const std::int64_t offset = ztBmpGet32(entry + 12);
    // The bytes read so far, which is the current position. With a 6-byte header and two 16-byte
    // entries it is 38, so an offset of 70 skips 32 bytes and an offset of 38 moves nothing.
    // Signed 64-bit values let the difference go negative for the backward seek.
    const std::int64_t consumed = std::int64_t(ztICO_DIR_HEADER_SIZE + entries.size());
    if (offset > consumed)
    {
        if (!ztBmpSkipForward(stream, std::uint64_t(offset - consumed)))
            return false;
    }
    else if (offset < consumed &&
             stream.SeekI(ztFileOffset(offset - consumed), ztFromCurrent) == ztInvalidOffset)
        return false;

    if (!LoadDib(image, stream, true, false))
        return false;
    // The two entry fields hold a hot spot only in a cursor file; in an icon they are planes and
    // bit count. A cursor file loaded through the icon handler gets no hot spot options.
    if ((m_type == ztBITMAP_TYPE_CUR || m_type == ztBITMAP_TYPE_ANI) && dir.type == RESOURCE_CURSOR)
    {
        image->SetOption(ztIMAGE_OPTION_CUR_HOTSPOT_X, int(ztBmpGet16(entry + 4)));
        image->SetOption(ztIMAGE_OPTION_CUR_HOTSPOT_Y, int(ztBmpGet16(entry + 6)));
    }
    return true;
}

bool ztICOHandler::SaveFile(ztImage* image, ztOutputStream& stream, bool verbose)
{
    ztCHECK(image, false);
    if (!image->IsOk())
    {
        LogIf(verbose, L"BMP: Couldn't save invalid image.");
        return false;
    }
    // The entry's 8-bit fields hold 1 to 256 (0 standing for 256).
    if (image->GetHeight() > 256)
    {
        LogIf(verbose, L"ICO: Image too tall for an icon.");
        return false;
    }
    if (image->GetWidth() > 256)
    {
        LogIf(verbose, L"ICO: Image too wide for an icon.");
        return false;
    }
    const std::uint16_t type = ResourceTypeOf(*this);
    const int width = image->GetWidth();
    const int height = image->GetHeight();

    // The colour image and the mask, made from a copy: the caller's image
    // keeps its pixels and options.
    ztImage colour = image->Copy();
    ztImage mask;
    if (colour.HasMask())
    {
        const unsigned char mr = colour.GetMaskRed(), mg = colour.GetMaskGreen(),
                            mb = colour.GetMaskBlue();
        // Must come before the Replace below, which turns the pixels of the mask colour black and
        // would make them indistinguishable from other black ones. A mask colour that is already
        // black needs no replacing.
        mask = colour.ConvertToMono(mr, mg, mb);
        if (mr || mg || mb)
            colour.Replace(mr, mg, mb, 0, 0, 0);
    }
    else
        mask.Create(width, height, true);
    if (!mask.IsOk())
    {
        LogIf(verbose, L"ICO: Error writing the image file!");
        return false;
    }
    // 8 bits needs the quantiser; true colour loses nothing meanwhile.
    const int colourFormat = ztBmpCanQuantize() ? ztBMP_8BPP : ztBMP_24BPP;
    colour.SetOption(ztIMAGE_OPTION_BMP_FORMAT, colourFormat);
    mask.SetOption(ztIMAGE_OPTION_BMP_FORMAT, ztBMP_1BPP_BW);

    // A dry run: the entry states the data size ahead of the data, so both images are first
    // written to a counter. This spares the real stream from having to seek back.
    ztCountingOutputStream counter;
    if (!SaveDib(&colour, counter, verbose, false, false) ||
        !SaveDib(&mask, counter, verbose, false, true))
    {
        LogIf(verbose, L"ICO: Error writing the image file!");
        return false;
    }

    unsigned char header[ztICO_DIR_HEADER_SIZE + ztICO_DIR_ENTRY_SIZE] = {};
    unsigned char* p = header;
    p = ztBmpPut16(p, 0);
    p = ztBmpPut16(p, type);
    // Always a single entry, whatever the source file held.
    p = ztBmpPut16(p, 1);
    *p++ = (unsigned char)(width & 0xFF);
    *p++ = (unsigned char)(height & 0xFF);
    *p++ = 0; // colour count: none below 256
    *p++ = 0;
    // The hot spot is read from the caller's image and defaults to the centre: 16, 16 for a 32 by
    // 32 image.
    if (type == RESOURCE_CURSOR)
    {
        const int hx = image->HasOption(ztIMAGE_OPTION_CUR_HOTSPOT_X)
                           ? image->GetOptionInt(ztIMAGE_OPTION_CUR_HOTSPOT_X)
                           : width / 2;
        const int hy = image->HasOption(ztIMAGE_OPTION_CUR_HOTSPOT_Y)
                           ? image->GetOptionInt(ztIMAGE_OPTION_CUR_HOTSPOT_Y)
                           : height / 2;
        p = ztBmpPut16(p, unsigned(hx));
        p = ztBmpPut16(p, unsigned(hy));
    }
    else
    {
        p = ztBmpPut16(p, 1);
        // The format constant itself is written as the bit count, so its numeric value matters to
        // the file.
        p = ztBmpPut16(p, colourFormat);
    }
    p = ztBmpPut32(p, std::uint32_t(counter.GetLength()));
    // With one entry, the data starts right after the header and that entry.
    ztBmpPut32(p, std::uint32_t(sizeof header));

    stream.Write(header, sizeof header);
    // These calls must match the counting pass in images, options and flags, or the size in the
    // entry would be wrong. A failure here can leave a partial file in the stream.
    if (stream.LastWrite() != sizeof header || !stream.IsOk() ||
        !SaveDib(&colour, stream, verbose, false, false) ||
        !SaveDib(&mask, stream, verbose, false, true))
    {
        LogIf(verbose, L"ICO: Error writing the image file!");
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Animated cursors wait for their decoder.

bool ztANIHandler::DoCanRead(ztInputStream&)
{
    return false;
}

int ztANIHandler::DoGetImageCount(ztInputStream&)
{
    // Differs from the 0 that ztICOHandler returns for an unreadable directory. Through
    // GetImageCount it arrives only for streams that can seek.
    return -1;
}

bool ztANIHandler::LoadFile(ztImage*, ztInputStream&, bool, int)
{
    return false;
}

bool ztANIHandler::SaveFile(ztImage*, ztOutputStream&, bool)
{
    return false;
}

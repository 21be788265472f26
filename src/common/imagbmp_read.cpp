// Reading device-independent bitmaps: the BMP file and the image and mask
// halves of an icon or cursor entry. Layouts follow Microsoft's
// BITMAPFILEHEADER / BITMAPINFOHEADER documentation; V4 and V5 headers are
// read as their 40-byte prefix (plus the channel masks they carry at the
// same place) and the rest of the header is skipped.
#include "zt/imagbmp.h"

#include "common/image_data.h"
#include "common/imagbmp_private.h"

#include "zt/stream.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{

enum DibCompression : std::uint32_t
{
    BI_RGB = 0,
    BI_RLE8 = 1,
    BI_RLE4 = 2,
    BI_BITFIELDS = 3
};

// One channel of a 16- or 32-bit pixel word.
struct ChannelMask
{
    std::uint32_t mask = 0;
    int shift = 0;
    int bits = 0;

    static ChannelMask From(std::uint32_t mask)
    {
        ChannelMask c;
        c.mask = mask;
        if (mask)
        {
            while (!(mask & (1u << c.shift)))
                ++c.shift;
            int high = 31;
            while (!(mask & (1u << high)))
                --high;
            c.bits = high - c.shift + 1;
        }
        return c;
    }
    // A 16-bit channel widened to 8 bits (narrowed when wider than 8).
    unsigned char Scaled(std::uint32_t word) const
    {
        const std::uint32_t v = (word & mask) >> shift;
        return (unsigned char)(bits <= 8 ? v << (8 - bits) : v >> (bits - 8));
    }
    unsigned char Truncated(std::uint32_t word) const
    {
        return (unsigned char)((word & mask) >> shift);
    }
};

struct DibInfo
{
    int width = 0;
    int height = 0; // rows stored; the image's height
    bool topDown = false;
    int bpp = 0;
    std::uint32_t compression = BI_RGB;
    int colours = 0;
    ChannelMask red, green, blue, alpha;
    std::uint32_t dataOffset = 0; // from the start of a BMP file
    bool isBmp = false;
    bool isMask = false;
    std::uint64_t consumed = 0; // bytes of the DIB read so far
};

// Reads whole fields, counting what it consumes so that the pixel data
// offset can be honoured without asking the stream for its position.
class FieldReader
{
public:
    FieldReader(ztInputStream& stream, DibInfo& info) : m_stream(stream), m_info(info) {}

    bool Read(void* buffer, size_t size)
    {
        const size_t got = Fill(buffer, size);
        return got == size;
    }
    // Reads up to size bytes, the count read.
    size_t Fill(void* buffer, size_t size)
    {
        m_stream.Read(buffer, size);
        const size_t got = m_stream.LastRead();
        m_info.consumed += got;
        return got;
    }
    bool Skip(std::uint64_t count)
    {
        if (!ztBmpSkipForward(m_stream, count))
            return false;
        m_info.consumed += count;
        return true;
    }
    ztInputStream& Stream() { return m_stream; }

private:
    ztInputStream& m_stream;
    DibInfo& m_info;
};

void LogIf(bool verbose, const wchar_t* message)
{
    if (verbose)
        ztImageLogError(message);
}

// Reads the colour table (or supplies the mask's black and white one) and
// attaches it to the image as its palette.
bool ReadColourTable(FieldReader& in, const DibInfo& info, unsigned char (*table)[3],
                     ztPalette* palette)
{
    if (info.isMask)
    {
        std::memset(table[1], 255, 3);
        return true;
    }
    std::vector<unsigned char> raw(size_t(info.colours) * 4);
    if (!in.Read(raw.data(), raw.size()))
        return false;
    unsigned char r[256], g[256], b[256];
    for (int i = 0; i < info.colours; ++i)
    {
        table[i][0] = r[i] = raw[size_t(i) * 4 + 2];
        table[i][1] = g[i] = raw[size_t(i) * 4 + 1];
        table[i][2] = b[i] = raw[size_t(i) * 4];
    }
    palette->Create(info.colours, r, g, b);
    return true;
}

class PixelDecoder
{
public:
    PixelDecoder(const DibInfo& info, const unsigned char (*table)[3], unsigned char* data,
                 unsigned char* alpha)
        : m_info(info), m_table(table), m_data(data), m_alpha(alpha)
    {
    }

    // The image line of stored row r.
    unsigned char* Line(int row) const
    {
        const int line = m_info.topDown ? row : m_info.height - 1 - row;
        return m_data + size_t(line) * size_t(m_info.width) * 3;
    }

    void DecodeRow(const unsigned char* src, int row)
    {
        unsigned char* dst = Line(row);
        const int width = m_info.width;
        switch (m_info.bpp)
        {
        case 1:
            for (int x = 0; x < width; ++x)
                Put(dst, x, (src[x >> 3] >> (7 - (x & 7))) & 1);
            break;
        case 4:
            for (int x = 0; x < width; ++x)
                Put(dst, x, (x & 1) ? src[x >> 1] & 0x0F : src[x >> 1] >> 4);
            break;
        case 8:
            for (int x = 0; x < width; ++x)
                Put(dst, x, src[x]);
            break;
        case 24:
            ztBmpSwapRedBlue(src, dst, size_t(width));
            break;
        case 16:
            for (int x = 0; x < width; ++x, src += 2, dst += 3)
            {
                const std::uint32_t w = ztBmpGet16(src);
                dst[0] = m_info.red.Scaled(w);
                dst[1] = m_info.green.Scaled(w);
                dst[2] = m_info.blue.Scaled(w);
            }
            break;
        case 32:
        {
            unsigned char* a = m_alpha ? m_alpha + size_t(dst - m_data) / 3 : nullptr;
            for (int x = 0; x < width; ++x, src += 4, dst += 3)
            {
                const std::uint32_t w = ztBmpGet32(src);
                dst[0] = m_info.red.Truncated(w);
                dst[1] = m_info.green.Truncated(w);
                dst[2] = m_info.blue.Truncated(w);
                if (a)
                {
                    a[x] = m_info.alpha.Truncated(w);
                    m_anyAlpha |= a[x] != 0;
                }
            }
            break;
        }
        }
    }

    // Run-length data: pairs of a count and a colour, or escapes. Pixels
    // past the end of a line are dropped rather than wrapped (writers pad
    // runs beyond the width), so an end of line always starts the next
    // one. Running out between two commands ends the bitmap; running out
    // inside one is truncated data.
    bool DecodeRle(FieldReader& in)
    {
        const bool rle4 = m_info.compression == BI_RLE4;
        int x = 0, row = 0;
        unsigned char pair[2];
        while (row < m_info.height)
        {
            const size_t got = in.Fill(pair, 2);
            if (got == 0)
                return true;
            if (got != 2)
                return false;
            if (pair[0] > 0)
            {
                for (int i = 0; i < pair[0]; ++i)
                    PutAt(x++, row, rle4 ? ((i & 1) ? pair[1] & 0x0F : pair[1] >> 4) : pair[1]);
            }
            else if (pair[1] == 0) // end of line
            {
                x = 0;
                ++row;
            }
            else if (pair[1] == 1) // end of bitmap
                return true;
            else if (pair[1] == 2) // delta
            {
                unsigned char d[2];
                if (!in.Read(d, 2))
                    return false;
                x += d[0];
                row += d[1];
            }
            else // absolute run, padded to an even number of bytes
            {
                const int count = pair[1];
                const size_t bytes = rle4 ? size_t(count + 1) / 2 : size_t(count);
                unsigned char run[256];
                if (!in.Read(run, bytes + (bytes & 1)))
                    return false;
                for (int i = 0; i < count; ++i)
                    PutAt(x++, row,
                          rle4 ? ((i & 1) ? run[i / 2] & 0x0F : run[i / 2] >> 4) : run[i]);
            }
            // Keeps x bounded however many runs overflow the line.
            if (x > m_info.width)
                x = m_info.width;
        }
        return true;
    }

    bool AnyAlpha() const { return m_anyAlpha; }

private:
    void Put(unsigned char* line, int x, int index) const
    {
        std::memcpy(line + size_t(x) * 3, m_table[index], 3);
    }
    void PutAt(int x, int row, int index) const
    {
        if (x < m_info.width && row < m_info.height)
            Put(Line(row), x, index);
    }

    const DibInfo& m_info;
    const unsigned char (*m_table)[3];
    unsigned char* m_data;
    unsigned char* m_alpha;
    bool m_anyAlpha = false;
};

// The bytes an uncompressed image needs after the pixel data offset; the
// final row's padding is not required.
std::uint64_t RequiredBytes(const DibInfo& info, size_t rowSize)
{
    return std::uint64_t(rowSize) * std::uint64_t(info.height - 1) +
           (std::uint64_t(info.width) * std::uint64_t(info.bpp) + 7) / 8;
}

// The bytes between the position and the end of a seekable stream, or -1
// when the stream cannot tell (filters over files report no length, so the
// end is found by seeking).
std::int64_t RemainingBytes(ztInputStream& stream)
{
    if (!stream.IsSeekable())
        return -1;
    const ztFileOffset here = stream.TellI();
    if (here == ztInvalidOffset)
        return -1;
    ztFileOffset end = stream.GetLength();
    if (end == ztInvalidOffset)
    {
        end = stream.SeekI(0, ztFromEnd);
        if (stream.SeekI(here) != here)
            return -1;
    }
    return end == ztInvalidOffset || end < here ? -1 : std::int64_t(end - here);
}

bool DoLoadDib(ztImage* image, FieldReader& in, DibInfo& info, bool verbose)
{
    // Indices beyond the file's entries read as black.
    unsigned char table[256][3] = {};
    ztPalette palette;
    if (info.bpp < 16 && !ReadColourTable(in, info, table, &palette))
        return false;

    if (info.isBmp && info.consumed < info.dataOffset && !in.Skip(info.dataOffset - info.consumed))
        return false;

    const bool compressed = info.compression == BI_RLE4 || info.compression == BI_RLE8;
    const size_t rowSize = (size_t(info.width) * size_t(info.bpp) + 31) / 32 * 4;
    if (!compressed)
    {
        // A file too short for its pixels is refused before the image is
        // allocated, so that a forged size costs no memory.
        const std::int64_t remaining = RemainingBytes(in.Stream());
        if (remaining >= 0 && std::uint64_t(remaining) < RequiredBytes(info, rowSize))
            return false;
    }

    if (!image->Create(info.width, info.height, false))
    {
        LogIf(verbose, L"BMP: Couldn't allocate memory.");
        return false;
    }
    if (palette.IsOk())
        image->SetPalette(palette);
    if (info.bpp == 32)
        image->SetAlpha();

    PixelDecoder decoder(info, table, image->GetData(), image->GetAlpha());
    bool ok = true;
    if (compressed)
    {
        // Runs may skip pixels, which keep colour 0.
        unsigned char* p = image->GetData();
        for (size_t i = 0, n = size_t(info.width) * size_t(info.height); i < n; ++i, p += 3)
            std::memcpy(p, table[0], 3);
        ok = decoder.DecodeRle(in);
    }
    else
    {
        // Whole blocks of rows per read; only the last row's padding may be
        // missing.
        const size_t dataSize = (size_t(info.width) * size_t(info.bpp) + 7) / 8;
        const int rowsPerBlock = int(std::max<size_t>(1, ztBMP_IO_BLOCK / rowSize));
        std::vector<unsigned char> block(size_t(std::min(rowsPerBlock, info.height)) * rowSize);
        for (int first = 0; first < info.height && ok; first += rowsPerBlock)
        {
            const int rows = std::min(rowsPerBlock, info.height - first);
            const size_t wanted = size_t(rows) * rowSize;
            const size_t got = in.Fill(block.data(), wanted);
            const bool lastBlock = first + rows == info.height;
            ok = got == wanted || (lastBlock && got >= wanted - rowSize + dataSize);
            for (int r = 0; r < rows && ok; ++r)
                decoder.DecodeRow(block.data() + size_t(r) * rowSize, first + r);
        }
    }

    image->SetMask(false);
    if (info.bpp == 32 && !decoder.AnyAlpha())
        image->ClearAlpha();
    const ztStreamError error = in.Stream().GetLastError();
    return ok && (error == ztSTREAM_NO_ERROR || error == ztSTREAM_EOF);
}

} // namespace

bool ztBmpSkipForward(ztInputStream& stream, std::uint64_t count)
{
    if (count == 0)
        return true;
    if (stream.IsSeekable() && count <= std::uint64_t(INT64_MAX))
        return stream.SeekI(ztFileOffset(count), ztFromCurrent) != ztInvalidOffset;
    unsigned char scratch[4096];
    while (count > 0)
    {
        const size_t chunk = count < sizeof scratch ? size_t(count) : sizeof scratch;
        stream.Read(scratch, chunk);
        if (stream.LastRead() != chunk)
            return false;
        count -= chunk;
    }
    return true;
}

bool ztBMPHandler::LoadDib(ztImage* image, ztInputStream& stream, bool verbose, bool isBmp)
{
    ztCHECK(image, false);
    DibInfo info;
    info.isBmp = isBmp;
    FieldReader in(stream, info);

    // 1. The file header (BMP only) and the information header.
    unsigned char header[ztBMP_FILE_HEADER_SIZE + ztBMP_INFO_HEADER_SIZE];
    unsigned char* p = header;
    if (isBmp)
    {
        if (!in.Read(header, ztBMP_FILE_HEADER_SIZE))
            return false;
        info.dataOffset = ztBmpGet32(header + 10);
        p = header + ztBMP_FILE_HEADER_SIZE;
    }
    if (!in.Read(p, ztBMP_INFO_HEADER_SIZE))
        return false;
    const std::uint32_t headerSize = ztBmpGet32(p);
    info.width = std::int32_t(ztBmpGet32(p + 4));
    std::int32_t height = std::int32_t(ztBmpGet32(p + 8));
    if (!isBmp)
        height /= 2; // the colour image and its mask

    // 2. Sizes: a row must hold a pixel and neither dimension may exceed
    // the format's 32767 (height stored negative for top-down rows).
    if (info.width < 1)
    {
        LogIf(verbose, L"DIB Header: Image width < 1 pixel for file.");
        return false;
    }
    if (info.width > 32767)
    {
        LogIf(verbose, L"DIB Header: Image width > 32767 pixels for file.");
        return false;
    }
    if (height == 0)
    {
        LogIf(verbose, L"DIB Header: Image height of 0 pixels for file.");
        return false;
    }
    if (height > 32767 || height < -32767)
    {
        LogIf(verbose, L"DIB Header: Image height > 32767 pixels for file.");
        return false;
    }
    info.topDown = height < 0;
    info.height = height < 0 ? -height : height;

    // 3.-5. Depth, compression and colours.
    info.bpp = ztBmpGet16(p + 14);
    if (info.bpp != 1 && info.bpp != 4 && info.bpp != 8 && info.bpp != 16 && info.bpp != 24 &&
        info.bpp != 32)
    {
        LogIf(verbose, L"DIB Header: Unknown bitdepth in file.");
        return false;
    }
    info.compression = ztBmpGet32(p + 16);
    if (info.compression > BI_BITFIELDS)
    {
        LogIf(verbose, L"DIB Header: Unknown encoding in file.");
        return false;
    }
    const std::int32_t xres = std::int32_t(ztBmpGet32(p + 24));
    const std::int32_t yres = std::int32_t(ztBmpGet32(p + 28));
    const std::uint32_t colours = ztBmpGet32(p + 32);
    if (info.bpp < 16)
    {
        // A table never holds more entries than the depth can index.
        const std::uint32_t most = 1u << info.bpp;
        info.colours = int(colours == 0 || colours > most ? most : colours);
    }
    if ((info.compression == BI_RLE4 && info.bpp != 4) ||
        (info.compression == BI_RLE8 && info.bpp != 8) ||
        (info.compression == BI_BITFIELDS && info.bpp != 16 && info.bpp != 32))
    {
        LogIf(verbose, L"DIB Header: Encoding doesn't match bitdepth.");
        return false;
    }

    // Channel masks: after a 40-byte header, or inside a V4/V5 header at
    // the same place; then whatever else the header holds is skipped.
    std::uint64_t headerRead = ztBMP_INFO_HEADER_SIZE;
    if (info.compression == BI_BITFIELDS)
    {
        unsigned char masks[12];
        if (!in.Read(masks, sizeof masks))
        {
            LogIf(verbose, L"Error in reading image DIB.");
            return false;
        }
        headerRead += sizeof masks;
        info.red = ChannelMask::From(ztBmpGet32(masks));
        info.green = ChannelMask::From(ztBmpGet32(masks + 4));
        info.blue = ChannelMask::From(ztBmpGet32(masks + 8));
    }
    else if (info.bpp == 16)
    {
        info.red = ChannelMask::From(0x7C00);
        info.green = ChannelMask::From(0x03E0);
        info.blue = ChannelMask::From(0x001F);
    }
    else if (info.bpp == 32)
    {
        info.red = ChannelMask::From(0x00FF0000);
        info.green = ChannelMask::From(0x0000FF00);
        info.blue = ChannelMask::From(0x000000FF);
        info.alpha = ChannelMask::From(0xFF000000);
    }
    if (headerSize > headerRead && !in.Skip(headerSize - headerRead))
    {
        LogIf(verbose, L"Error in reading image DIB.");
        return false;
    }

    // 6. The pixels.
    image->Destroy();
    if (!DoLoadDib(image, in, info, verbose))
    {
        // A partly decoded picture is no picture.
        image->Destroy();
        LogIf(verbose, L"Error in reading image DIB.");
        return false;
    }

    // 7. An icon's transparency: the 1-bit mask that follows.
    if (!isBmp)
    {
        DibInfo maskInfo = info;
        maskInfo.bpp = 1;
        maskInfo.compression = BI_RGB;
        maskInfo.colours = 2;
        maskInfo.isMask = true;
        maskInfo.isBmp = false;
        FieldReader maskIn(stream, maskInfo);
        ztImage mask;
        if (!DoLoadDib(&mask, maskIn, maskInfo, verbose))
        {
            image->Destroy();
            LogIf(verbose, L"ICO: Error in reading mask DIB.");
            return false;
        }
        image->SetMaskFromImage(mask, 255, 255, 255);
    }

    // 8. Resolution, from pixels per metre.
    image->SetOption(L"ResolutionUnit", 2);
    image->SetOption(L"ResolutionX", xres / 100);
    image->SetOption(L"ResolutionY", yres / 100);
    return true;
}

bool ztBMPHandler::LoadFile(ztImage* image, ztInputStream& stream, bool verbose, int)
{
    return LoadDib(image, stream, verbose, true);
}

bool ztBMPHandler::DoCanRead(ztInputStream& stream)
{
    unsigned char magic[2];
    stream.Read(magic, 2);
    return stream.LastRead() == 2 && magic[0] == 'B' && magic[1] == 'M';
}

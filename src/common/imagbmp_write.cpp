// Writing device-independent bitmaps: BMP files and the colour and mask
// halves of an icon entry. The output depth comes from the "ztBMP_FORMAT"
// option; the image itself is never changed.
#include "zt/imagbmp.h"

#include "common/image_data.h"
#include "common/imagbmp_private.h"

#include "zt/stream.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{

// Where each format's bits and palette come from: one row per format.
enum class PaletteSource
{
    // No colour table is written, because each pixel carries its own colour.
    None,
    // The quantiser supplies both the palette and a reduced copy of the pixels, and it is that
    // copy which gets written.
    Quantised,
    BlackWhite,
    // Entry i is the grey (i, i, i), so an index is itself a brightness.
    GreyRamp,
    Own
};

struct OutputFormat
{
    int format;
    int bits;
    PaletteSource palette;
    // Read for Quantised rows alone. It can be lower than the table size: 8 bits asks for 236
    // colours but still writes 256 entries.
    int maxColours; // for the quantiser
};

// There is no 24-bit row, since FormatOf falls back to that depth for a value not listed here. A
// new row needs a depth that PackRow handles.
const OutputFormat outputFormats[] = {
    {ztBMP_1BPP, 1, PaletteSource::Quantised, 2},
    {ztBMP_1BPP_BW, 1, PaletteSource::BlackWhite, 2},
    {ztBMP_4BPP, 4, PaletteSource::Quantised, 16},
    {ztBMP_8BPP, 8, PaletteSource::Quantised, 236},
    {ztBMP_8BPP_GREY, 8, PaletteSource::GreyRamp, 256},
    {ztBMP_8BPP_RED, 8, PaletteSource::GreyRamp, 256},
    {ztBMP_8BPP_PALETTE, 8, PaletteSource::Own, 256},
};

const OutputFormat& FormatOf(const ztImage& image)
{
    // Static because callers get a reference, and IndexLookup goes on holding it.
    static const OutputFormat trueColour = {ztBMP_24BPP, 24, PaletteSource::None, 0};
    // GetOptionInt gives 0 for a missing option too, so presence has to be tested separately.
    if (!image.HasOption(ztIMAGE_OPTION_BMP_FORMAT))
        return trueColour;
    const int value = image.GetOptionInt(ztIMAGE_OPTION_BMP_FORMAT);
    for (const OutputFormat& f : outputFormats)
        if (f.format == value)
            return f;
    return trueColour;
}

void LogIf(bool verbose, const wchar_t* message)
{
    if (verbose)
        ztImageLogError(message);
}

bool WriteAll(ztOutputStream& stream, const void* data, size_t size)
{
    // A short count and a stream error both count as failure.
    stream.Write(data, size);
    return stream.LastWrite() == size && stream.IsOk();
}

// Pixels per metre from the resolution options.
void ResolutionOf(const ztImage& image, std::int32_t* x, std::int32_t* y)
{
    int rx, ry;
    switch (ztImageHandler::GetResolutionFromOptions(image, &rx, &ry))
    {
    // The value is cut to whole dots per centimetre before scaling: 72 per inch gives 28.3, then
    // 28, then 2800 per metre, the same as the default below.
    case ztIMAGE_RESOLUTION_INCHES:
        *x = std::int32_t(rx * 0.39370078740157477) * 100;
        *y = std::int32_t(ry * 0.39370078740157477) * 100;
        break;
    case ztIMAGE_RESOLUTION_CM:
        *x = rx * 100;
        *y = ry * 100;
        break;
    default:
        *x = *y = 2800;
        break;
    }
}

// Maps a pixel to its palette index, remembering the last colour looked up
// since images rarely change colour from one pixel to the next.
class IndexLookup
{
public:
    IndexLookup(const OutputFormat& format, const ztPalette& palette)
        : m_format(format), m_palette(palette)
    {
    }

    int operator()(const unsigned char* rgb)
    {
        switch (m_format.format)
        {
        // Red alone decides: 127 gives index 0 and 128 gives index 1.
        case ztBMP_1BPP_BW:
            return rgb[0] >= 128 ? 1 : 0;
        // Weighted brightness, truncated: (100, 150, 200) gives 29.9 + 88.05 + 22.8 = 140.75, so
        // index 140.
        case ztBMP_8BPP_GREY:
            return int(0.299 * rgb[0] + 0.587 * rgb[1] + 0.114 * rgb[2]);
        case ztBMP_8BPP_RED:
            return rgb[0];
        default:
            // The flag is needed because m_last starts as black: without it a first black pixel
            // would seem already looked up and get index 0.
            if (!m_cached || std::memcmp(rgb, m_last, 3) != 0)
            {
                std::memcpy(m_last, rgb, 3);
                m_lastIndex = m_palette.GetPixel(rgb[0], rgb[1], rgb[2]);
                // A failed lookup becomes entry 0, so no negative number reaches the bit packing.
                if (m_lastIndex < 0)
                    m_lastIndex = 0;
                m_cached = true;
            }
            return m_lastIndex;
        }
    }

private:
    // Both members are references, so the format and the palette must outlive the lookup.
    const OutputFormat& m_format;
    const ztPalette& m_palette;
    unsigned char m_last[3] = {};
    int m_lastIndex = 0;
    bool m_cached = false;
};

// Packs one line of 3-byte pixels. At 1 and 4 bits it only ORs bits in, so the caller must zero
// the row first; padding is left to the caller at every depth.
void PackRow(const unsigned char* src, int width, int bits, IndexLookup& lookup, unsigned char* row)
{
    switch (bits)
    {
    case 24:
        ztBmpSwapRedBlue(src, row, size_t(width));
        break;
    case 8:
        for (int x = 0; x < width; ++x, src += 3)
            row[x] = (unsigned char)lookup(src);
        break;
    case 4:
        // The left pixel of a pair takes the high half of the byte: x = 4 goes to the top of
        // row[2], x = 5 to the bottom.
        for (int x = 0; x < width; ++x, src += 3)
            row[x >> 1] |= (unsigned char)((lookup(src) & 0x0F) << ((x & 1) ? 0 : 4));
        break;
    case 1:
        // The leftmost pixel is the top bit: x = 10 sets 0x80 >> 2 = 0x20 in row[1].
        for (int x = 0; x < width; ++x, src += 3)
            if (lookup(src) & 1)
                row[x >> 3] |= (unsigned char)(0x80 >> (x & 7));
        break;
    }
}

} // namespace

// The flags choose the parts written: isBmp adds the file header, isMask drops the info header and
// colour table, and the pixel rows always follow. On failure, bytes already sent stay in the
// stream.
bool ztBMPHandler::SaveDib(const ztImage* image, ztOutputStream& stream, bool verbose, bool isBmp,
                           bool isMask)
{
    ztCHECK(image, false);
    if (!image->IsOk())
    {
        LogIf(verbose, L"BMP: Couldn't save invalid image.");
        return false;
    }
    const OutputFormat& format = FormatOf(*image);
    if (format.palette == PaletteSource::Own && !image->HasPalette())
    {
        // Without the palette there are no indices to write.
        LogIf(verbose, L"BMP: ztImage doesn't have own ztPalette.");
        return false;
    }

    // The pixels written: the image, or its quantised copy.
    ztImage source = *image;
    ztPalette palette;
    if (format.palette == PaletteSource::Quantised)
    {
        if (!ztBmpQuantize(*image, format.maxColours, &palette, &source, verbose))
            return false;
    }
    else if (format.palette == PaletteSource::Own)
        palette = image->GetPalette();

    const int width = image->GetWidth();
    const int height = image->GetHeight();
    const int bits = format.bits;
    // 2, 16 or 256 entries for 1, 4 or 8 bits, whatever number of colours is really used.
    const size_t entries = bits < 24 ? size_t(1) << bits : 0;
    const size_t paletteBytes = entries * 4;
    // Bits are rounded up to bytes, then to a multiple of four as BMP requires: 10 pixels at 24
    // bits take 30 bytes, stored as 32.
    const size_t rowSize = ((size_t(bits) * size_t(width) + 7) / 8 + 3) / 4 * 4;
    const std::uint64_t imageSize = std::uint64_t(rowSize) * std::uint64_t(height);
    const std::uint64_t fileSize =
        ztBMP_FILE_HEADER_SIZE + ztBMP_INFO_HEADER_SIZE + paletteBytes + imageSize;
    // The size fields in the headers hold 32 bits, so the 64-bit total is tested before it is
    // narrowed.
    if (fileSize > 0xFFFFFFFFu)
    {
        LogIf(verbose, L"BMP: Couldn't write the file (Bitmap) header.");
        return false;
    }
    std::int32_t xres, yres;
    ResolutionOf(*image, &xres, &yres);

    unsigned char header[ztBMP_FILE_HEADER_SIZE + ztBMP_INFO_HEADER_SIZE] = {};
    // Both headers are filled through one advancing pointer, even when one of them is not written,
    // so the order of the puts fixes every field's position.
    unsigned char* p = header;
    p = ztBmpPut16(p, 0x4D42);
    p = ztBmpPut32(p, std::uint32_t(fileSize));
    p = ztBmpPut32(p, 0);
    // Offset from the start of the file to the first pixel row, past both headers and the table.
    p = ztBmpPut32(p,
                   std::uint32_t(ztBMP_FILE_HEADER_SIZE + ztBMP_INFO_HEADER_SIZE + paletteBytes));
    if (isBmp && !WriteAll(stream, header, ztBMP_FILE_HEADER_SIZE))
    {
        LogIf(verbose, L"BMP: Couldn't write the file (Bitmap) header.");
        return false;
    }
    p = ztBmpPut32(p, ztBMP_INFO_HEADER_SIZE);
    p = ztBmpPut32(p, std::uint32_t(width));
    // An icon entry declares the height of its colour and mask halves together, so 32 lines are
    // stored as 64.
    p = ztBmpPut32(p, std::uint32_t(isBmp ? height : 2 * height));
    p = ztBmpPut16(p, 1);
    p = ztBmpPut16(p, unsigned(bits));
    p = ztBmpPut32(p, 0);
    p = ztBmpPut32(p, std::uint32_t(imageSize));
    p = ztBmpPut32(p, std::uint32_t(xres));
    p = ztBmpPut32(p, std::uint32_t(yres));
    p = ztBmpPut32(p, std::uint32_t(entries));
    ztBmpPut32(p, 0);
    if (!isMask && !WriteAll(stream, header + ztBMP_FILE_HEADER_SIZE, ztBMP_INFO_HEADER_SIZE))
    {
        LogIf(verbose, L"BMP: Couldn't write the file (BitmapInfo) header.");
        return false;
    }

    if (entries && !isMask)
    {
        // Starting from zero leaves the fourth, reserved byte of each entry at 0.
        std::vector<unsigned char> table(paletteBytes, 0);
        for (size_t i = 0; i < entries; ++i)
        {
            unsigned char r = 0, g = 0, b = 0;
            switch (format.palette)
            {
            case PaletteSource::BlackWhite:
                r = g = b = i ? 255 : 0;
                break;
            case PaletteSource::GreyRamp:
                r = g = b = (unsigned char)i;
                break;
            default:
                // Entries the palette lacks stay black.
                if (!palette.GetRGB(int(i), &r, &g, &b))
                    r = g = b = 0;
                break;
            }
            // BMP table entries are stored blue first.
            table[i * 4] = b;
            table[i * 4 + 1] = g;
            table[i * 4 + 2] = r;
        }
        if (!WriteAll(stream, table.data(), table.size()))
        {
            LogIf(verbose, L"BMP: Couldn't write RGB color map.");
            return false;
        }
    }

    // Rows from the bottom line up, zero-padded, written in blocks.
    IndexLookup lookup(format, palette);
    const size_t dataBytes = (size_t(bits) * size_t(width) + 7) / 8;
    // A row longer than the block size still gets a block of its own.
    const int rowsPerBlock = int(std::max<size_t>(1, ztBMP_IO_BLOCK / rowSize));
    std::vector<unsigned char> block(size_t(std::min(rowsPerBlock, height)) * rowSize);
    const unsigned char* data = source.GetData();
    for (int line = height - 1; line >= 0;)
    {
        // The last block may be shorter: 10 lines at 4 per block go out as 4, 4 and 2.
        const int rows = std::min(rowsPerBlock, line + 1);
        for (int r = 0; r < rows; ++r, --line)
        {
            unsigned char* row = block.data() + size_t(r) * rowSize;
            // The buffer is reused between blocks. Rows below 8 bits are cleared whole because
            // PackRow ORs into them; wider rows overwrite their pixels, so only the padding needs
            // clearing.
            if (bits < 8)
                std::memset(row, 0, rowSize);
            else
                std::memset(row + dataBytes, 0, rowSize - dataBytes);
            PackRow(data + size_t(line) * size_t(width) * 3, width, bits, lookup, row);
        }
        if (!WriteAll(stream, block.data(), size_t(rows) * rowSize))
        {
            LogIf(verbose, L"BMP: Couldn't write data.");
            return false;
        }
    }
    return true;
}

bool ztBMPHandler::SaveFile(ztImage* image, ztOutputStream& stream, bool verbose)
{
    return SaveDib(image, stream, verbose, true, false);
}

// Writing BMP files: the header fields and row layout, each output format,
// and the refusals. The files are also left in the scratch folder, with the
// pixels they must decode to, for the Python-side check with Pillow.
#include "zt/imagbmp.h"
#include "zt/image.h"
#include "zt/mstream.h"

#include "../support/log_capture.h"
#include "support/image_files.h"
#include "support/image_helpers.h"
#include "support/scratch_dir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{

typedef std::vector<unsigned char> Bytes;

// Reads a little-endian value without checking bounds, so callers assert the file's size first.
// The top byte is widened before the shift because as an int a value of 128 or more would move
// into the sign bit.
std::uint32_t Get32(const Bytes& b, size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24);
}

// Leaves `file` and the RGB rows it must decode to in the scratch folder.
void LeaveForPythonCheck(const std::string& name, const Bytes& file, const Bytes& rgb)
{
    const wchar_t* root = _wgetenv(L"ZT_TEST_SCRATCH");
    // Without the variable the files go to the current folder. The name is widened one char at a
    // time, which suits plain ASCII names only.
    const std::wstring base =
        std::wstring(root ? root : L".") + L"\\imgout_" + std::wstring(name.begin(), name.end());
    WriteFileForTest(base, std::string(file.begin(), file.end()));
    WriteFileForTest(base + L".expected", std::string(rgb.begin(), rgb.end()));
}

ztImage WithFormat(ztImage image, int format)
{
    image.SetOption(ztIMAGE_OPTION_BMP_FORMAT, format);
    return image;
}

class BmpWrite : public ::testing::Test
{
protected:
    ImageHandlersScope handlers;
    ztTestLogScope log;
};

} // namespace

// Three pixels take 9 bytes, padded to 12, so the file is 54 + 12 = 66 bytes. The middle pixel is
// never set and is expected to be black.
TEST_F(BmpWrite, TrueColourHeaderAndPaddedRows)
{
    ztImage image(3, 1);
    image.SetRGB(0, 0, 1, 2, 3);
    image.SetRGB(2, 0, 7, 8, 9);
    const Bytes file = SaveToMemory(WithFormat(image, ztBMP_24BPP), ztBITMAP_TYPE_BMP);
    ASSERT_EQ(file.size(), 54u + 12u);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(Get32(file, 2), 66u);  // file size
    EXPECT_EQ(Get32(file, 10), 54u); // pixel data offset
    EXPECT_EQ(Get32(file, 14), 40u); // header size
    EXPECT_EQ(Get32(file, 18), 3u);
    EXPECT_EQ(Get32(file, 22), 1u);
    EXPECT_EQ(file[28], 24);
    EXPECT_EQ(Get32(file, 34), 12u); // image size
    // No resolution was set, and the value written is the one 72 per inch would give.
    EXPECT_EQ(Get32(file, 38), 2800u);
    EXPECT_EQ(Get32(file, 46), 0u); // no colour table
    EXPECT_EQ(Bytes(file.begin() + 54, file.end()), (Bytes{3, 2, 1, 0, 0, 0, 9, 8, 7, 0, 0, 0}));
}

// Unit 2 is per centimetre: 40 * 100 = 4000. Unit 1 is per inch, and a missing unit is treated the
// same way. Inches are first cut to whole pixels per centimetre and then multiplied: 72 / 2.54 is
// 28, giving 2800, and 300 / 2.54 is 118, giving 11800. Converting in one step would give 2834 and
// 11811.
TEST_F(BmpWrite, ResolutionInPixelsPerMetre)
{
    struct Case
    {
        int unit; // 0: no unit option
        int resolution;
        std::uint32_t perMetre;
    } const cases[] = {{2, 40, 4000}, {1, 72, 2800}, {0, 300, 11800}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.resolution);
        ztImage image(1, 1);
        if (c.unit)
            image.SetOption(L"ResolutionUnit", c.unit);
        image.SetOption(L"Resolution", c.resolution);
        const Bytes file = SaveToMemory(image, ztBITMAP_TYPE_BMP);
        // One pixel needs 3 bytes plus 1 of padding after the 54 header bytes.
        ASSERT_EQ(file.size(), 58u);
        EXPECT_EQ(Get32(file, 38), c.perMetre);
        EXPECT_EQ(Get32(file, 42), c.perMetre);
    }
}

// Saves one noisy image in each format, reads it back and compares it with pixels worked out here
// from the source. The palette is attached without changing the pixels, so the formats that don't
// use it must still follow the source colours.
TEST_F(BmpWrite, EachFormatReadsBackAsItsRule)
{
    const ztImage source = MakeNoiseImage(13, 9, 5);
    Bytes palR(5), palG(5), palB(5);
    // Five distinct colours, from (0, 255, 0) to (240, 55, 28), far fewer than the noise contains,
    // so the palette format really has to map pixels to entries.
    for (int i = 0; i < 5; ++i)
        palR[i] = (unsigned char)(i * 60), palG[i] = (unsigned char)(255 - i * 50),
        palB[i] = (unsigned char)(i * 7);
    ztImage paletted = source.Copy();
    paletted.SetPalette(ztPalette(5, palR.data(), palG.data(), palB.data()));

    struct Case
    {
        const char* name;
        int format;
        int bits;
        // Receives the whole pixel and not just one channel, because the grey and palette rules
        // need all three values to work out any of them.
        unsigned char (*expected)(const unsigned char* rgb, const ztPalette& palette, int channel);
    } const cases[] = {
        {"24bpp.bmp", ztBMP_24BPP, 24,
         [](const unsigned char* p, const ztPalette&, int c) { return p[c]; }},
        {"1bpp_bw.bmp", ztBMP_1BPP_BW, 1,
         [](const unsigned char* p, const ztPalette&, int)
         { return (unsigned char)(p[0] >= 128 ? 255 : 0); }},
        {"8bpp_grey.bmp", ztBMP_8BPP_GREY, 8,
         [](const unsigned char* p, const ztPalette&, int)
         { return (unsigned char)(int(0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2])); }},
        {"8bpp_red.bmp", ztBMP_8BPP_RED, 8,
         [](const unsigned char* p, const ztPalette&, int) { return p[0]; }},
        {"8bpp_palette.bmp", ztBMP_8BPP_PALETTE, 8,
         [](const unsigned char* p, const ztPalette& pal, int c)
         {
             // Uses the palette's own matching, so this checks that the saved file agrees with
             // GetPixel, not that the match itself is the best one.
             unsigned char rgb[3];
             pal.GetRGB(pal.GetPixel(p[0], p[1], p[2]), &rgb[0], &rgb[1], &rgb[2]);
             return rgb[c];
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const ztImage image = WithFormat(paletted, c.format);
        const Bytes file = SaveToMemory(image, ztBITMAP_TYPE_BMP);
        ASSERT_FALSE(file.empty());
        EXPECT_EQ(file[28], c.bits);
        // The table always has the full size for its depth, 2 entries at 1 bit and 256 at 8 bits,
        // even though the palette has just five colours.
        EXPECT_EQ(Get32(file, 46), c.bits < 24 ? 1u << c.bits : 0u);

        Bytes expected(size_t(13) * 9 * 3);
        const unsigned char* data = source.GetData();
        // i / 3 * 3 is the start of the pixel and i % 3 the channel: byte 7 belongs to the pixel
        // starting at 6, channel 1.
        for (size_t i = 0; i < expected.size(); ++i)
            expected[i] = c.expected(data + i / 3 * 3, paletted.GetPalette(), int(i % 3));
        const ztImage back = LoadFromMemory(file, ztBITMAP_TYPE_BMP);
        EXPECT_EQ(ColourBytes(back), expected);
        LeaveForPythonCheck(c.name, file, expected);
    }
    EXPECT_EQ(log.Messages(), std::vector<std::wstring>());
}

// Each refusal must come before the first header byte is written, so the stream's length stays 0.
// The quantising formats are given a palette, which shows that having one does not spare them the
// quantiser.
TEST_F(BmpWrite, RefusalsLeaveNothingHalfWritten)
{
    struct Case
    {
        int format;
        bool withPalette;
        const wchar_t* message;
    } const cases[] = {
        {ztBMP_8BPP_PALETTE, false, L"BMP: ztImage doesn't have own ztPalette."},
        {ztBMP_1BPP, true,
         L"BMP: Couldn't quantize the image: this build has no colour quantiser."},
        {ztBMP_4BPP, true,
         L"BMP: Couldn't quantize the image: this build has no colour quantiser."},
        {ztBMP_8BPP, true,
         L"BMP: Couldn't quantize the image: this build has no colour quantiser."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.format);
        // Needed because the whole message list is compared below, and the previous row has left
        // its own entry there.
        log.entries.clear();
        ztImage image = WithFormat(ztImage(4, 4), c.format);
        if (c.withPalette)
        {
            const unsigned char v[2] = {0, 255};
            image.SetPalette(ztPalette(2, v, v, v));
        }
        ztMemoryOutputStream out;
        EXPECT_FALSE(image.SaveFile(out, ztBITMAP_TYPE_BMP));
        EXPECT_EQ(out.GetLength(), 0);
        EXPECT_EQ(log.Messages(), std::vector<std::wstring>{c.message});
    }

    log.entries.clear();
    // The handler is called directly so that the message checked is its own and not one from
    // ztImage::SaveFile.
    ztBMPHandler handler;
    ztImage invalid;
    ztMemoryOutputStream out;
    EXPECT_FALSE(handler.SaveFile(&invalid, out));
    EXPECT_EQ(log.Messages(), std::vector<std::wstring>{L"BMP: Couldn't save invalid image."});
}

// Grey output needs other pixel values than the image holds, so the writer has to convert on the
// way out and leave the image's data, format option and mask as they were.
TEST_F(BmpWrite, SavingLeavesTheImageAlone)
{
    ztImage image = WithFormat(MakeNoiseImage(6, 5, 2), ztBMP_8BPP_GREY);
    image.SetMaskColour(1, 2, 3);
    const Bytes before = ColourBytes(image);
    ztMemoryOutputStream out;
    ASSERT_TRUE(image.SaveFile(out, ztBITMAP_TYPE_BMP));
    EXPECT_EQ(ColourBytes(image), before);
    EXPECT_EQ(image.GetOptionInt(ztIMAGE_OPTION_BMP_FORMAT), ztBMP_8BPP_GREY);
    EXPECT_TRUE(image.HasMask());
    EXPECT_EQ(image.GetType(), ztBITMAP_TYPE_BMP);
}

// A row of 1001 pixels is 3003 bytes plus one of padding, about 610 KB in all. No format is set,
// so the default one must keep every colour exactly.
TEST_F(BmpWrite, LargeImageRoundTrips)
{
    const ztImage image = MakeNoiseImage(1001, 203, 9);
    const ztImage back = LoadFromMemory(SaveToMemory(image, ztBITMAP_TYPE_BMP));
    EXPECT_EQ(ColourBytes(back), ColourBytes(image));
}

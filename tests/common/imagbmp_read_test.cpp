// Reading BMP files: files written by ImageMagick and Python compared byte
// for byte with Pillow's decoding, the format's corner cases on small
// hand-made files, and hostile headers that must fail cleanly.
#include "zt/imagbmp.h"
#include "zt/image.h"
#include "zt/mstream.h"
#include "zt/wfstream.h"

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

// Low byte first, as BMP stores its integers; bits above the sixteenth are dropped.
void Put16(Bytes& b, unsigned v)
{
    b.push_back((unsigned char)v);
    b.push_back((unsigned char)(v >> 8));
}

void Put32(Bytes& b, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back((unsigned char)(v >> (8 * i)));
}

// A BMP file laid out as the format's documentation gives it.
struct BmpLayout
{
    std::int32_t width = 2;
    std::int32_t height = 2;
    unsigned bpp = 24;
    // 0 is uncompressed, 1 is RLE8, 2 is RLE4 and 3 means bit-field masks.
    std::uint32_t compression = 0;
    std::uint32_t colours = 0;
    Bytes extra;              // bit-field masks, then the colour table
    Bytes pixels;             // as stored
    // Wider than the 32-bit field it fills, so -1 can serve as a marker without taking away a real
    // offset.
    std::int64_t offset = -1; // pixel data offset; -1: right after `extra`
};

// Writes a 14-byte file header and a 40-byte info header, hence the 54, then `extra` and `pixels`.
// The size fields come from the real data, but width, height, depth and colour count are written
// unchecked, so a test can claim more than the file holds. A negative height passes through the
// cast as two's complement.
Bytes MakeBmp(const BmpLayout& s)
{
    const std::uint32_t offset =
        s.offset >= 0 ? std::uint32_t(s.offset) : std::uint32_t(54 + s.extra.size());
    Bytes b = {'B', 'M'};
    Put32(b, std::uint32_t(54 + s.extra.size() + s.pixels.size()));
    Put32(b, 0);
    Put32(b, offset);
    Put32(b, 40);
    Put32(b, std::uint32_t(s.width));
    Put32(b, std::uint32_t(s.height));
    Put16(b, 1);
    Put16(b, s.bpp);
    Put32(b, s.compression);
    Put32(b, std::uint32_t(s.pixels.size()));
    // Pixels per metre, horizontal then vertical. The two values differ so that a swap would show.
    Put32(b, 3937);
    Put32(b, 2834);
    Put32(b, s.colours);
    Put32(b, 0);
    b.insert(b.end(), s.extra.begin(), s.extra.end());
    b.insert(b.end(), s.pixels.begin(), s.pixels.end());
    return b;
}

// A 2 x 2 24-bit file, rows padded to 8 bytes.
BmpLayout TwoByTwo()
{
    BmpLayout s;
    // Pixels are stored blue, green, red and the bottom row comes first: 1, 2, 3 is the bottom
    // left pixel and reads back as 3, 2, 1. Six bytes of colour need two of padding to reach a
    // multiple of four.
    s.pixels = {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0};
    return s;
}

class BmpRead : public ::testing::Test
{
protected:
    // Reads the bytes through a memory stream and stores the outcome in `loaded`. Each call
    // overwrites that flag, so it speaks for the latest load only.
    ztImage Load(const Bytes& bytes)
    {
        ztMemoryInputStream in(bytes.data(), bytes.size());
        ztImage image;
        loaded = image.LoadFile(in, ztBITMAP_TYPE_BMP);
        return image;
    }

    ImageHandlersScope handlers;
    ztTestLogScope log;
    bool loaded = false;
};

} // namespace

// A width of 13 pixels makes row padding matter at most depths: 2 bytes of data grow to 4 at 1
// bit, 7 to 8 at 4 bits, 13 to 16 at 8 bits and 39 to 40 at 24 bits. A reader that skipped the
// padding would shear the image.
TEST_F(BmpRead, IndependentFilesMatchPillow)
{
    const wchar_t* const names[] = {
        L"bmp3_1bpp",
        L"bmp3_4bpp",
        L"bmp3_8bpp",
        L"bmp3_8bpp_rle",
        L"bmp3_4bpp_rle",
        L"bmp3_24bpp",
        L"bmp3_32bpp",
        L"bmp_topdown",
        L"bmp4_24bpp",
        L"bmp5_24bpp",
        L"bmp5_16bpp_bitfields",
        L"bmp5_32bpp_bitfields",
    };
    for (const wchar_t* name : names)
    {
        SCOPED_TRACE(name);
        const std::wstring base = std::wstring(L"image\\bmp\\") + name;
        ztImage image;
        ASSERT_TRUE(image.LoadFile(TestDataPath(base + L".bmp"), ztBITMAP_TYPE_BMP));
        EXPECT_EQ(image.GetSize(), ztSize(13, 9));
        EXPECT_EQ(image.GetType(), ztBITMAP_TYPE_BMP);
        EXPECT_EQ(ColourBytes(image), ReadTestData(base + L".rgb"));
    }
    // The log is not cleared inside the loop, so this covers all the files at once.
    EXPECT_EQ(log.Messages(), std::vector<std::wstring>());
}

// The header's pixels per metre are divided by 100 and cut to whole numbers: 3937 gives 39 and
// 2834 gives 28. The unit option 2 accordingly means per centimetre.
TEST_F(BmpRead, PalettedFilesKeepTheirTableAndResolution)
{
    ztImage image;
    ASSERT_TRUE(image.LoadFile(TestDataPath(L"image\\bmp\\bmp3_4bpp.bmp")));
    ASSERT_TRUE(image.HasPalette());
    EXPECT_EQ(image.GetPalette().GetColoursCount(), 16);
    EXPECT_EQ(image.GetOptionInt(L"ResolutionUnit"), 2);

    BmpLayout s = TwoByTwo();
    const ztImage small = Load(MakeBmp(s));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(small.GetOptionInt(L"ResolutionX"), 39);
    EXPECT_EQ(small.GetOptionInt(L"ResolutionY"), 28);
    EXPECT_FALSE(small.HasPalette());
}

// Both files hold the same pixel bytes and differ only in the sign of the height, so the two
// results must be the same rows in opposite order.
TEST_F(BmpRead, NegativeHeightIsTopDown)
{
    BmpLayout s = TwoByTwo();
    const ztImage bottomUp = Load(MakeBmp(s));
    s.height = -2;
    const ztImage topDown = Load(MakeBmp(s));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(ColourBytes(bottomUp), (Bytes{9, 8, 7, 12, 11, 10, 3, 2, 1, 6, 5, 4}));
    EXPECT_EQ(ColourBytes(topDown), (Bytes{3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10}));
}

// The fourth byte of a pixel counts as alpha only if at least one pixel has it non-zero. Many
// files leave it at 0, and taking that literally would make the whole image transparent.
TEST_F(BmpRead, ThirtyTwoBitAlphaOnlyWhenAnyIsSet)
{
    BmpLayout s;
    s.width = 2;
    s.height = 1;
    s.bpp = 32;
    s.pixels = {10, 20, 30, 0, 40, 50, 60, 0};
    const ztImage opaque = Load(MakeBmp(s));
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(opaque.HasAlpha());
    EXPECT_EQ(ColourBytes(opaque), (Bytes{30, 20, 10, 60, 50, 40}));

    // Byte 7 is the fourth byte of the second pixel. Once it is set, the first pixel's 0 counts as
    // real alpha too.
    s.pixels[7] = 128;
    const ztImage translucent = Load(MakeBmp(s));
    ASSERT_TRUE(translucent.HasAlpha());
    EXPECT_EQ(AlphaBytes(translucent), (Bytes{0, 128}));
}

TEST_F(BmpRead, SixteenBitsWithoutBitFieldsAreFiveFiveFive)
{
    BmpLayout s;
    s.width = 1;
    s.height = 1;
    s.bpp = 16;
    // 0x7FFF sets all three five-bit fields to 31. Each is shifted up by three, giving 248; the
    // low bits are not filled in to reach 255. The last two bytes pad the row.
    s.pixels = {0xFF, 0x7F, 0, 0};
    EXPECT_EQ(ColourBytes(Load(MakeBmp(s))), (Bytes{248, 248, 248}));
}

// The pixel is 0x44332211 in little-endian order. The red mask 0x00FF0000 picks 0x33 and the blue
// mask 0x000000FF picks 0x11. An empty green mask has no set bit to derive a shift from and must
// simply yield 0. No mask covers 0x44, so it must not turn into alpha.
TEST_F(BmpRead, ZeroBitFieldMaskGivesZeroChannel)
{
    BmpLayout s;
    s.width = 1;
    s.height = 1;
    s.bpp = 32;
    s.compression = 3;
    s.extra = {0, 0, 0xFF, 0, /* green none */ 0, 0, 0, 0, 0xFF, 0, 0, 0};
    s.pixels = {0x11, 0x22, 0x33, 0x44};
    const ztImage image = Load(MakeBmp(s));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(ColourBytes(image), (Bytes{0x33, 0, 0x11}));
    EXPECT_FALSE(image.HasAlpha());
}

TEST_F(BmpRead, Rle8EndOfLineAfterAFullLineIsConsumed)
{
    BmpLayout s;
    s.width = 3;
    s.height = 2;
    s.bpp = 8;
    s.compression = 1;
    s.colours = 8;
    for (int i = 0; i < 8; ++i)
        s.extra.insert(s.extra.end(), {(unsigned char)i, 0, 0, 0});
    // A run of three pixels of index 5, end of line, three of index 7, end of bitmap. The first
    // run already fills the line of 3, so the end-of-line code after it must not advance by a
    // further line, or the second run would miss its row.
    s.pixels = {3, 5, 0, 0, 3, 7, 0, 1};
    const ztImage image = Load(MakeBmp(s));
    ASSERT_TRUE(loaded);
    // Blue holds the index; the first stored line is the bottom one.
    EXPECT_EQ(ColourBytes(image), (Bytes{0, 0, 7, 0, 0, 7, 0, 0, 7, 0, 0, 5, 0, 0, 5, 0, 0, 5}));
}

TEST_F(BmpRead, RleDeltaSkipsPixelsThatKeepColourZero)
{
    BmpLayout s;
    s.width = 4;
    s.height = 2;
    s.bpp = 4;
    s.compression = 2;
    s.colours = 3;
    // Colour 0 is 9, 9, 9 and not black, so skipped pixels that got colour 0 can be told from
    // memory that was only zeroed.
    s.extra = {9, 9, 9, 0, 1, 1, 1, 0, 2, 2, 2, 0};
    // Delta (1, 1) onto the top line, then two pixels alternating 1 and 2.
    s.pixels = {0, 2, 1, 1, 2, 0x12, 0, 1};
    const ztImage image = Load(MakeBmp(s));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(ColourBytes(image),
              (Bytes{9, 9, 9, 1, 1, 1, 2, 2, 2, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}));
}

// At 8 bits a count of 0 stands for 256 entries, and 1000000 is cut to 256. The pixel uses index
// 255, so the last entry must have been read: blue 255, green 1, red 2.
TEST_F(BmpRead, ColourCountZeroReadsAFullTableAndLargeCountsAreClamped)
{
    for (std::uint32_t count : {0u, 1000000u})
    {
        SCOPED_TRACE(count);
        BmpLayout s;
        s.width = 1;
        s.height = 1;
        s.bpp = 8;
        s.colours = count;
        for (int i = 0; i < 256; ++i)
            s.extra.insert(s.extra.end(), {(unsigned char)i, 1, 2, 0});
        s.pixels = {255, 0, 0, 0};
        const ztImage image = Load(MakeBmp(s));
        ASSERT_TRUE(loaded);
        EXPECT_EQ(ColourBytes(image), (Bytes{2, 1, 255}));
        EXPECT_EQ(image.GetPalette().GetColoursCount(), 256);
    }
}

TEST_F(BmpRead, OnlyTheFinalPaddingMayBeMissing)
{
    BmpLayout s = TwoByTwo();
    // 14 bytes lack only the two padding bytes of the last row, while 13 bytes also lose the final
    // colour byte.
    s.pixels.resize(14);
    EXPECT_TRUE(Load(MakeBmp(s)).IsOk());
    s.pixels.resize(13);
    EXPECT_FALSE(Load(MakeBmp(s)).IsOk());
    EXPECT_EQ(log.Messages().back(), L"Error in reading image DIB.");
}

TEST_F(BmpRead, PixelDataOffsetIsHonoured)
{
    BmpLayout s = TwoByTwo();
    // Four filler bytes move the pixels from 54 to 58. Reading straight on after the header would
    // take 0xEE as colour.
    s.extra = {0xEE, 0xEE, 0xEE, 0xEE};
    s.offset = 58;
    EXPECT_EQ(ColourBytes(Load(MakeBmp(s))), (Bytes{9, 8, 7, 12, 11, 10, 3, 2, 1, 6, 5, 4}));
}

TEST_F(BmpRead, HostileHeadersFailWithTheirMessage)
{
    struct Case
    {
        const char* what;
        // Each patch alters a fresh TwoByTwo, so a row names only what it breaks. The lambdas must
        // stay captureless to convert to this function pointer.
        void (*patch)(BmpLayout&);
        const wchar_t* message;
    };
    const Case cases[] = {
        {"width 40000", [](BmpLayout& s) { s.width = 40000; },
         L"DIB Header: Image width > 32767 pixels for file."},
        {"width 0", [](BmpLayout& s) { s.width = 0; },
         L"DIB Header: Image width < 1 pixel for file."},
        {"negative width", [](BmpLayout& s) { s.width = -3; },
         L"DIB Header: Image width < 1 pixel for file."},
        {"height 0", [](BmpLayout& s) { s.height = 0; },
         L"DIB Header: Image height of 0 pixels for file."},
        {"height 40000", [](BmpLayout& s) { s.height = 40000; },
         L"DIB Header: Image height > 32767 pixels for file."},
        {"height -40000", [](BmpLayout& s) { s.height = -40000; },
         L"DIB Header: Image height > 32767 pixels for file."},
        {"7 bits", [](BmpLayout& s) { s.bpp = 7; }, L"DIB Header: Unknown bitdepth in file."},
        {"compression 9", [](BmpLayout& s) { s.compression = 9; },
         L"DIB Header: Unknown encoding in file."},
        {"RLE8 at 24 bits", [](BmpLayout& s) { s.compression = 1; },
         L"DIB Header: Encoding doesn't match bitdepth."},
        {"bit fields at 8 bits", [](BmpLayout& s) { s.compression = 3, s.bpp = 8; },
         L"DIB Header: Encoding doesn't match bitdepth."},
        // 32767 x 32767 claimed over 16 bytes: refused before allocating.
        {"huge size, little data", [](BmpLayout& s) { s.width = s.height = 32767; },
         L"Error in reading image DIB."},
        {"truncated palette", [](BmpLayout& s) { s.bpp = 8, s.colours = 200, s.pixels.clear(); },
         L"Error in reading image DIB."},
        // Run-length data may be tiny for a large image; the pixel cap
        // (ztImage::MaxPixels, 2^28) still holds.
        {"RLE above the pixel cap",
         [](BmpLayout& s)
         {
             // 32767 * 8193 is 268460031, just over 2^28 = 268435456; one row fewer would fall
             // below it.
             s.width = 32767, s.height = 8193, s.bpp = 8, s.compression = 1, s.colours = 1;
             s.extra = {0, 0, 0, 0};
             s.pixels = {0, 1};
         },
         L"BMP: Couldn't allocate memory."},
        {"RLE cut inside a command",
         [](BmpLayout& s) {
             // The bytes 0, 5 announce five literal indices, but a single one follows.
             s.bpp = 8, s.compression = 1, s.colours = 1, s.extra = {0, 0, 0, 0},
             s.pixels = {0, 5, 0};
         },
         L"Error in reading image DIB."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        BmpLayout s = TwoByTwo();
        c.patch(s);
        log.entries.clear();
        const ztImage image = Load(MakeBmp(s));
        EXPECT_FALSE(loaded);
        EXPECT_FALSE(image.IsOk());
        ASSERT_FALSE(log.entries.empty());
        // Compares the first entry only, so the test does not depend on any further messages.
        EXPECT_EQ(log.entries.front().msg, c.message);
        EXPECT_EQ(log.entries.front().level, ztLOG_Error);
    }
}

// The bad depth is found after header bytes have been read, so the reader has to seek back. The
// stream can then be offered to another handler from the same place.
TEST_F(BmpRead, FailedLoadLeavesTheStreamWhereItWas)
{
    BmpLayout s = TwoByTwo();
    s.bpp = 7;
    const Bytes bytes = MakeBmp(s);
    ztMemoryInputStream in(bytes.data(), bytes.size());
    in.SeekI(0);
    ztImage image;
    EXPECT_FALSE(image.LoadFile(in, ztBITMAP_TYPE_BMP));
    EXPECT_EQ(in.TellI(), 0);
}

TEST_F(BmpRead, ForgedSizeInAFileIsRefusedBeforeAllocating)
{
    ScratchDir dir(L"bmp_forged");
    BmpLayout s = TwoByTwo();
    s.width = 32767;
    // 32767 * 8000 is 262136000 pixels, under the cap of 2^28, so the refusal must come from
    // comparing the claim with the 70 bytes in the file.
    s.height = 8000; // below the pixel cap, 786 MB of pixels claimed
    const Bytes bytes = MakeBmp(s);
    ASSERT_TRUE(WriteFileForTest(dir / L"forged.bmp", std::string(bytes.begin(), bytes.end())));
    {
        // The reader finds the end of the buffered file stream by seeking.
        ztFFileInputStream file(dir / L"forged.bmp");
        // Works on top of `file`, which is declared first and so outlives it. The enclosing block
        // closes both before the image is loaded by name.
        ztBufferedInputStream buffered(file);
        EXPECT_EQ(buffered.SeekI(0, ztFromEnd), ztFileOffset(bytes.size()));
    }
    ztImage image;
    EXPECT_FALSE(image.LoadFile(dir / L"forged.bmp", ztBITMAP_TYPE_BMP));
    // Loading by file name adds a second message with the path after the reader's own, and the
    // order is part of the check.
    EXPECT_EQ(log.Messages(), (std::vector<std::wstring>{L"Error in reading image DIB.",
                                                         L"Failed to load image from file \"" +
                                                             dir.Path() + L"\\forged.bmp\"."}));
}

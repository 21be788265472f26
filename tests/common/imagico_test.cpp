// Icons and cursors: files made by icotool compared with Pillow's and
// ImageMagick's decoding, entry selection, hot spots, and the icons and
// cursors the library writes (also left for the Python-side check).
#include "zt/imagbmp.h"
#include "zt/image.h"
#include "zt/mstream.h"

#include "../support/log_capture.h"
#include "support/image_files.h"
#include "support/image_helpers.h"
#include "support/scratch_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Holds encoded icon files and also decoded reference pixels at four bytes each.
typedef std::vector<unsigned char> Bytes;

// The log is captured in each test, so a successful load or save can be required to stay silent.
class IconFiles : public ::testing::Test
{
protected:
    ImageHandlersScope handlers;
    ztTestLogScope log;
};

// Opaque pixels match the reference exactly and transparent ones are the
// image's mask colour.
void ExpectMatchesRgba(const ztImage& image, const Bytes& rgba)
{
    // Guards the indexing below. A failed ASSERT leaves only this helper, and the calling test
    // goes on.
    ASSERT_EQ(rgba.size(), size_t(image.GetWidth()) * image.GetHeight() * 4);
    ASSERT_TRUE(image.HasMask());
    int mismatches = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
        {
            // Rows run from the top with four bytes a pixel: (2, 1) in a 16-wide image starts at
            // (16 + 2) * 4 = 72.
            const unsigned char* p = &rgba[(size_t(y) * image.GetWidth() + x) * 4];
            const bool transparent = p[3] == 0;
            const bool masked = image.GetRed(x, y) == image.GetMaskRed() &&
                                image.GetGreen(x, y) == image.GetMaskGreen() &&
                                image.GetBlue(x, y) == image.GetMaskBlue();
            // Checks both directions, so an opaque pixel that happens to have the mask colour
            // counts as wrong too. For transparent pixels the reference colour is ignored.
            // Counting gives one failure for the image instead of one per pixel.
            if (transparent != masked ||
                (!transparent && (image.GetRed(x, y) != p[0] || image.GetGreen(x, y) != p[1] ||
                                  image.GetBlue(x, y) != p[2])))
                ++mismatches;
        }
    EXPECT_EQ(mismatches, 0);
}

std::wstring IconPath(const wchar_t* name)
{
    return TestDataPath(std::wstring(L"image\\bmp\\") + name);
}

// An image with a mask colour on a diagonal.
ztImage MaskedImage(int width, int height)
{
    ztImage image = MakeNoiseImage(width, height, 3);
    // Moves any noise pixel that already has the mask colour one step away. This must come before
    // the diagonal is drawn; afterwards it would recolour the diagonal itself.
    image.Replace(10, 200, 30, 11, 200, 30);
    for (int i = 0; i < width && i < height; ++i)
        image.SetRGB(i, i, 10, 200, 30);
    image.SetMaskColour(10, 200, 30);
    return image;
}

// Leaves an icon or cursor and its RGBA pixels (alpha 0 where masked) in
// the scratch folder for the Python-side check.
void LeaveForPythonCheck(const std::wstring& name, const ztImage& image, ztBitmapType type)
{
    // Saved through the same path as the tests, with the expected pixels taken from the image in
    // memory and not from a reload.
    const Bytes file = SaveToMemory(image, type);
    Bytes rgba;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            rgba.insert(rgba.end(), {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y),
                                     (unsigned char)(image.IsTransparent(x, y) ? 0 : 255)});
    // Falls back to the current folder when the variable is not set.
    const wchar_t* root = _wgetenv(L"ZT_TEST_SCRATCH");
    const std::wstring base = std::wstring(root ? root : L".") + L"\\imgout_" + name;
    WriteFileForTest(base, std::string(file.begin(), file.end()));
    WriteFileForTest(base + L".expected", std::string(rgba.begin(), rgba.end()));
}

} // namespace

TEST_F(IconFiles, DefaultEntryIsTheWidestAndEachMatchesPillow)
{
    EXPECT_EQ(ztImage::GetImageCount(IconPath(L"multi.ico")), 2);
    ztImage image;
    ASSERT_TRUE(image.LoadFile(IconPath(L"multi.ico")));
    EXPECT_EQ(image.GetType(), ztBITMAP_TYPE_ICO);
    EXPECT_EQ(image.GetSize(), ztSize(32, 32));
    ExpectMatchesRgba(image, ReadTestData(L"image\\bmp\\multi_32.rgba"));

    // An explicit index overrides the choice of the widest. Entry 0 is the 16 x 16 one, so the
    // default above did not simply take the first.
    ASSERT_TRUE(image.LoadFile(IconPath(L"multi.ico"), ztBITMAP_TYPE_ICO, 0));
    EXPECT_EQ(image.GetSize(), ztSize(16, 16));
    ExpectMatchesRgba(image, ReadTestData(L"image\\bmp\\multi_16.rgba"));
    EXPECT_FALSE(image.HasOption(ztIMAGE_OPTION_CUR_HOTSPOT_X));
    EXPECT_EQ(log.Messages(), std::vector<std::wstring>());
}

TEST_F(IconFiles, IndexOutsideTheDirectoryFails)
{
    ztImage image;
    // The file has two entries, so 2 is the first index out of range.
    EXPECT_FALSE(image.LoadFile(IconPath(L"multi.ico"), ztBITMAP_TYPE_ICO, 2));
    ASSERT_FALSE(log.entries.empty());
    EXPECT_EQ(log.entries.front().msg, L"ICO: Invalid icon index.");
}

TEST_F(IconFiles, CursorHotSpotOnlyThroughTheCursorHandler)
{
    ztImage image;
    ASSERT_TRUE(image.LoadFile(IconPath(L"cursor.cur")));
    EXPECT_EQ(image.GetType(), ztBITMAP_TYPE_CUR);
    EXPECT_EQ(image.GetOptionInt(ztIMAGE_OPTION_CUR_HOTSPOT_X), 3);
    EXPECT_EQ(image.GetOptionInt(ztIMAGE_OPTION_CUR_HOTSPOT_Y), 5);
    ExpectMatchesRgba(image, ReadTestData(L"image\\bmp\\cursor.rgba"));

    const Bytes bytes = ReadTestData(L"image\\bmp\\cursor.cur");
    ztMemoryInputStream in(bytes.data(), bytes.size());
    // Calls the icon handler directly, past the registry's choice of the cursor handler.
    ztICOHandler icons;
    EXPECT_FALSE(icons.CanRead(in));
    ztImage viaIcon;
    // LoadFile accepts what CanRead has just refused, so the handler does not check the resource
    // type when loading. The hot spot is then left out, as only the cursor handler stores it.
    ASSERT_TRUE(icons.LoadFile(&viaIcon, in));
    EXPECT_FALSE(viaIcon.HasOption(ztIMAGE_OPTION_CUR_HOTSPOT_X));
}

TEST_F(IconFiles, SavedIconsRecordTheRealSizeAndReadBack)
{
    // The directory keeps each side in one byte, so 256 does not fit and is written as 0. 20 x 128
    // would expose swapped or squared sizes.
    struct Case
    {
        int width, height;
        unsigned char entryWidth, entryHeight;
    } const cases[] = {{16, 16, 16, 16}, {20, 128, 20, 128}, {256, 256, 0, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.height);
        const ztImage image = MaskedImage(c.width, c.height);
        const Bytes file = SaveToMemory(image, ztBITMAP_TYPE_ICO);
        // 22 bytes are the 6-byte header and one 16-byte directory entry. The image data follows
        // directly, hence the offset of 22 below, and the check keeps the indexing in range.
        ASSERT_GT(file.size(), 22u);
        EXPECT_EQ(file[2], 1); // icon
        EXPECT_EQ(file[4], 1); // one entry
        EXPECT_EQ(file[6], c.entryWidth);
        EXPECT_EQ(file[7], c.entryHeight);
        EXPECT_EQ(file[10], 1);  // planes
        EXPECT_EQ(file[12], 24); // true colour until the quantiser exists
        EXPECT_EQ(file[18], 22); // offset
        const ztImage back = LoadFromMemory(file);
        ASSERT_TRUE(back.IsOk());
        EXPECT_EQ(back.GetType(), ztBITMAP_TYPE_ICO);
        EXPECT_EQ(back.GetSize(), image.GetSize());
        ASSERT_TRUE(back.HasMask());
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
            {
                // MaskedImage masks just the diagonal. At 20 x 128 it ends at (19, 19), and the
                // rows below have no transparent pixel.
                const bool wasMasked = x == y;
                EXPECT_EQ(back.IsTransparent(x, y), wasMasked) << x << "," << y;
                // FAIL leaves the test at the first wrong pixel, which avoids thousands of
                // messages for the 256 x 256 case.
                if (!wasMasked && back.GetRed(x, y) != image.GetRed(x, y))
                    FAIL() << "pixel " << x << "," << y;
            }
    }
    // The caller's image keeps its pixels, mask and options.
    const ztImage image = MaskedImage(8, 8);
    ztMemoryOutputStream out;
    ASSERT_TRUE(image.SaveFile(out, ztBITMAP_TYPE_ICO));
    // (0, 0) lies on the diagonal, so 10 is the red of the mask colour. The format option must not
    // appear either: whatever the saver sets for itself stays off the caller's image.
    EXPECT_EQ(image.GetRed(0, 0), 10);
    EXPECT_FALSE(image.HasOption(ztIMAGE_OPTION_BMP_FORMAT));
    EXPECT_EQ(log.Messages(), std::vector<std::wstring>());
}

TEST_F(IconFiles, CursorsWriteTheirHotSpotOrTheCentre)
{
    ztImage image = MaskedImage(24, 20);
    Bytes file = SaveToMemory(image, ztBITMAP_TYPE_CUR);
    ASSERT_GT(file.size(), 22u);
    EXPECT_EQ(file[2], 2);
    // With no hot spot set the centre is used: 24 / 2 = 12 and 20 / 2 = 10. A cursor keeps the hot
    // spot in the bytes where an icon has planes and bit count.
    EXPECT_EQ(file[10], 12);
    EXPECT_EQ(file[12], 10);
    image.SetOption(ztIMAGE_OPTION_CUR_HOTSPOT_X, 7);
    image.SetOption(ztIMAGE_OPTION_CUR_HOTSPOT_Y, 2);
    file = SaveToMemory(image, ztBITMAP_TYPE_CUR);
    const ztImage back = LoadFromMemory(file);
    // Runs after the options are set, so the file left behind has the hot spot 7, 2 and not the
    // centre.
    LeaveForPythonCheck(L"cursor.cur", image, ztBITMAP_TYPE_CUR);
    LeaveForPythonCheck(L"icon.ico", MaskedImage(16, 16), ztBITMAP_TYPE_ICO);
    EXPECT_EQ(back.GetType(), ztBITMAP_TYPE_CUR);
    EXPECT_EQ(back.GetOptionInt(ztIMAGE_OPTION_CUR_HOTSPOT_X), 7);
    EXPECT_EQ(back.GetOptionInt(ztIMAGE_OPTION_CUR_HOTSPOT_Y), 2);
}

TEST_F(IconFiles, TooLargeForAnIcon)
{
    // 257 is one past the largest side, tried on each axis in turn so that each message is seen.
    struct Case
    {
        int width, height;
        const wchar_t* message;
    } const cases[] = {{16, 257, L"ICO: Image too tall for an icon."},
                       {257, 16, L"ICO: Image too wide for an icon."}};
    for (const Case& c : cases)
    {
        log.entries.clear();
        ztMemoryOutputStream out;
        EXPECT_FALSE(ztImage(c.width, c.height).SaveFile(out, ztBITMAP_TYPE_ICO));
        // The size is refused before anything is written, so the caller's stream stays empty.
        EXPECT_EQ(out.GetLength(), 0);
        EXPECT_EQ(log.Messages(), std::vector<std::wstring>{c.message});
    }
}

TEST_F(IconFiles, HostileDirectoriesFailCleanly)
{
    const Bytes good = ReadTestData(L"image\\bmp\\multi.ico");
    ASSERT_GT(good.size(), 100u);
    struct Case
    {
        const char* what;
        Bytes bytes;
    };
    // A header alone that announces 0xFFFF entries, with none of them following.
    Bytes manyEntries = {0, 0, 1, 0, 0xFF, 0xFF};
    // 38 bytes are the header and two entries of 16. Bytes 34 to 37 are the second entry's data
    // offset, which becomes 0x7F7F7F7F, far past the end.
    Bytes farOffset(good.begin(), good.begin() + 38);
    farOffset[34] = farOffset[35] = farOffset[36] = farOffset[37] = 0x7F;
    // Keeps the whole directory but only 62 bytes after it, so the failure comes while the image
    // is read.
    Bytes truncated(good.begin(), good.begin() + 100);
    Bytes hugeEntry = good;
    // The 32 x 32 entry's DIB claims 30000 pixels a side.
    const size_t dib = size_t(good[34] | (good[35] << 8) | (good[36] << 16));
    // 0x7530 is 30000. The height is written as 0xEA60, or 60000, because the DIB in an icon
    // counts the colour rows and the mask rows together.
    hugeEntry[dib + 4] = 0x30, hugeEntry[dib + 5] = 0x75;
    hugeEntry[dib + 8] = 0x60, hugeEntry[dib + 9] = 0xEA;
    const Case cases[] = {{"directory longer than the file", manyEntries},
                          {"entry beyond the end", farOffset},
                          {"truncated image", truncated},
                          {"huge entry", hugeEntry}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ztMemoryInputStream in(c.bytes.data(), c.bytes.size());
        ztImage image;
        // Index 1 picks the second entry, the one altered above. Loading entry 0 could succeed
        // without ever meeting the damage.
        EXPECT_FALSE(image.LoadFile(in, ztBITMAP_TYPE_ICO, 1));
        EXPECT_FALSE(image.IsOk());
    }
}

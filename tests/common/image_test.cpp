// ztImage: creation and its size checks, shared data and copy on write,
// pixel, alpha and mask access, options.
#include "zt/image.h"

#include "support/image_helpers.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>

// Runs each bad size through both Create overloads, the one that allocates and the one that takes
// the caller's pixels, because each must refuse it on its own. A refusal has to leave an invalid
// image that reports zero width.
TEST(Image, CreateRefusesHostileSizes)
{
    struct Case
    {
        int width, height;
    };
    // Products that wrap are the reason for these pairs. 65536 x 65536 is 2^32, which a 32-bit
    // product turns into 0, and INT_MIN x -1 comes out positive although both sides are negative.
    // 2^15 x (2^13 + 1) is 2^28 + 32768, just past MaxPixels.
    const Case cases[] = {
        {0, 1},
        {1, 0},
        {-1, 10},
        {10, -1},
        {INT_MIN, -1},
        {INT_MAX, INT_MAX},
        {65536, 65536},           // overflows 32 bits
        {1 << 15, (1 << 13) + 1}, // one row above the cap
        {INT_MAX, 2},
    };
    for (const Case& c : cases)
    {
        ztImage image;
        EXPECT_FALSE(image.Create(c.width, c.height)) << c.width << " x " << c.height;
        EXPECT_FALSE(image.IsOk());
        EXPECT_EQ(image.GetWidth(), 0);

        // Holds one pixel only, so accepting any of these sizes would describe far more memory
        // than there is. The final true marks it as static, which stops the image from freeing a
        // stack array.
        unsigned char pixel[3] = {1, 2, 3};
        EXPECT_FALSE(image.Create(c.width, c.height, pixel, true)) << c.width << " x " << c.height;
        EXPECT_FALSE(image.IsOk());
    }
    EXPECT_EQ(ztImage::MaxPixels, size_t(1) << 28);
}

// Covers who owns the pixels in three cases: allocated by the image, handed over to it, and only
// lent to it.
TEST(Image, CreateClearsToBlackAndAdoptsBuffers)
{
    ztImage image(4, 3);
    ASSERT_TRUE(image.IsOk());
    EXPECT_EQ(image.GetSize(), ztSize(4, 3));
    // 36 is 4 x 3 pixels at three bytes each.
    EXPECT_EQ(ColourBytes(image), std::vector<unsigned char>(36, 0));
    EXPECT_FALSE(image.HasAlpha());
    EXPECT_FALSE(image.HasMask());
    image.Clear(7);
    EXPECT_EQ(ColourBytes(image), std::vector<unsigned char>(36, 7));

    // Adopted buffers come from the C allocator and are freed with the image.
    unsigned char* data = static_cast<unsigned char*>(std::malloc(6));
    unsigned char* alpha = static_cast<unsigned char*>(std::malloc(2));
    std::memset(data, 9, 6);
    std::memset(alpha, 5, 2);
    ztImage adopted;
    ASSERT_TRUE(adopted.Create(2, 1, data, alpha));
    // The same pointer coming back shows that the buffer was taken over, not copied. The test must
    // therefore not free data or alpha itself.
    EXPECT_EQ(adopted.GetData(), data);
    EXPECT_EQ(adopted.GetAlpha(1, 0), 5);

    // Static buffers stay the caller's.
    unsigned char fixed[3] = {1, 2, 3};
    {
        // The inner scope destroys the image first, so the later look at fixed happens after any
        // release would have taken place.
        ztImage borrowed(1, 1, fixed, true);
        EXPECT_EQ(borrowed.GetRed(0, 0), 1);
    }
    EXPECT_EQ(fixed[2], 3);

    // A failed Create also gives up what the image held before. SetData differs here: when it
    // refuses a size, the old pixels stay.
    EXPECT_FALSE(adopted.Create(2, 2, nullptr, false));
    EXPECT_FALSE(adopted.IsOk());
}

TEST(Image, CopiesShareDataUntilOneIsWritten)
{
    ztImage a = MakeNoiseImage(3, 2);
    ztImage b = a;
    // Equal pointers prove the sharing, and also that asking for the data does not itself split
    // the two images.
    EXPECT_EQ(a.GetData(), b.GetData());
    EXPECT_TRUE(a == b);

    // The first write gives b its own buffer before the pixel changes, so a keeps its noise.
    b.SetRGB(0, 0, 1, 2, 3);
    EXPECT_NE(a.GetData(), b.GetData());
    EXPECT_EQ(b.GetRed(0, 0), 1);
    EXPECT_NE(ColourBytes(a), ColourBytes(b));

    // Copy separates the buffers at once, without waiting for a write.
    ztImage c = a.Copy();
    EXPECT_NE(c.GetData(), a.GetData());
    EXPECT_EQ(ColourBytes(c), ColourBytes(a));
}

TEST(Image, CloneKeepsMaskAlphaAndOptionsButNotType)
{
    ztImage a = MakeNoiseImage(2, 2, 3, true);
    a.SetMaskColour(1, 2, 3);
    a.SetOption(L"HotSpotX", 1);
    // The type is set before the assignment, so b shares it too until the write below splits them.
    a.SetType(ztBITMAP_TYPE_BMP);
    ztImage b = a;
    b.SetRGB(1, 1, 0, 0, 0); // forces the clone
    EXPECT_EQ(b.GetType(), ztBITMAP_TYPE_INVALID);
    EXPECT_EQ(a.GetType(), ztBITMAP_TYPE_BMP);
    EXPECT_TRUE(b.HasMask());
    EXPECT_EQ(b.GetMaskBlue(), 3);
    EXPECT_EQ(AlphaBytes(b), AlphaBytes(a));
    // Alpha needs its own buffer as well. With equal bytes but a shared plane, a later alpha write
    // to one image would show in the other.
    EXPECT_NE(b.GetAlpha(), a.GetAlpha());
    EXPECT_EQ(b.GetOptionInt(L"hotspotx"), 1);
}

// Reads outside give 0 or false and writes do nothing, so callers may pass unchecked coordinates.
TEST(Image, PositionsOutsideAreIgnored)
{
    ztImage image(3, 2);
    EXPECT_EQ(image.XYToIndex(2, 1), 5);
    // One point past each side. Each axis has to be checked separately: (3, 0) in a 3-wide image
    // works out as index 0 * 3 + 3 = 3, which is really pixel (0, 1).
    for (const ztPoint& p : {ztPoint(-1, 0), ztPoint(0, -1), ztPoint(3, 0), ztPoint(0, 2)})
    {
        EXPECT_EQ(image.XYToIndex(p.x, p.y), -1);
        image.SetRGB(p.x, p.y, 9, 9, 9);
        EXPECT_EQ(image.GetRed(p.x, p.y), 0);
        EXPECT_FALSE(image.IsTransparent(p.x, p.y));
    }
    EXPECT_EQ(ColourBytes(image), std::vector<unsigned char>(18, 0));
    EXPECT_EQ(ztImage().XYToIndex(0, 0), -1);
}

TEST(Image, SetRGBRectangle)
{
    ztImage image(4, 3);
    // Position, then size: this covers x 1 to 2 and y 1 to 2, so (3, 1) and (0, 0) stay black.
    image.SetRGB(ztRect(1, 1, 2, 2), 5, 6, 7);
    EXPECT_EQ(image.GetGreen(1, 1), 6);
    EXPECT_EQ(image.GetBlue(2, 2), 7);
    EXPECT_EQ(image.GetRed(0, 0), 0);
    EXPECT_EQ(image.GetRed(3, 1), 0);

    // Reaching past the edge changes nothing; the all-zero rectangle is
    // the whole image.
    image.SetRGB(ztRect(2, 0, 3, 1), 1, 1, 1);
    EXPECT_EQ(image.GetRed(2, 0), 0);
    image.SetRGB(ztRect(-1, 0, 2, 1), 1, 1, 1);
    EXPECT_EQ(image.GetRed(0, 0), 0);
    image.SetRGB(ztRect(), 8, 8, 8);
    EXPECT_EQ(ColourBytes(image), std::vector<unsigned char>(36, 8));
}

TEST(Image, SetDataKeepsMaskAndDropsAlphaAndOptions)
{
    ztImage image = MakeNoiseImage(2, 2, 1, true);
    image.SetMaskColour(4, 5, 6);
    image.SetOption(L"a", L"b");
    // From the C allocator because the image takes the buffer over; 12 bytes are 2 x 2 pixels of
    // three bytes.
    unsigned char* data = static_cast<unsigned char*>(std::calloc(12, 1));
    image.SetData(data);
    EXPECT_EQ(image.GetData(), data);
    EXPECT_FALSE(image.HasAlpha());
    EXPECT_FALSE(image.HasOption(L"a"));
    EXPECT_TRUE(image.HasMask());
    EXPECT_EQ(image.GetMaskGreen(), 5);

    unsigned char* wide = static_cast<unsigned char*>(std::calloc(3 * 5, 1));
    // The overload with a size also reshapes the image, from 2 x 2 to 5 x 1, and the mask survives
    // that too.
    image.SetData(wide, 5, 1);
    EXPECT_EQ(image.GetSize(), ztSize(5, 1));
    EXPECT_TRUE(image.HasMask());

    // A refused size leaves the image as it was (and the buffer the caller's).
    unsigned char stray[3];
    image.SetData(stray, 0, 1);
    EXPECT_EQ(image.GetData(), wide);
}

TEST(Image, AlphaPlane)
{
    ztImage image(2, 1);
    // Without a plane the answer is 0, the same as for a fully transparent pixel, so only HasAlpha
    // tells the two apart.
    EXPECT_EQ(image.GetAlpha(0, 0), 0);
    image.SetAlpha(1, 0, 9); // no plane: ignored
    EXPECT_FALSE(image.HasAlpha());
    image.InitAlpha();
    EXPECT_EQ(AlphaBytes(image), (std::vector<unsigned char>{255, 255}));
    image.SetAlpha(1, 0, 9);
    EXPECT_EQ(image.GetAlpha(1, 0), 9);
    // The threshold is exclusive: alpha 9 is transparent below 10 but not below 9.
    EXPECT_TRUE(image.IsTransparent(1, 0, 10));
    EXPECT_FALSE(image.IsTransparent(1, 0, 9));
    image.ClearAlpha();
    EXPECT_FALSE(image.HasAlpha());

    unsigned char fixed[2] = {1, 2};
    image.SetAlpha(fixed, true);
    EXPECT_EQ(image.GetAlpha(), fixed);
    // Must detach the static plane without freeing it, since it lives on the stack.
    image.ClearAlpha();
    EXPECT_EQ(fixed[1], 2);
}

TEST(Image, InitAlphaFromMaskSwitchesMaskOff)
{
    ztImage image(3, 1);
    image.SetRGB(1, 0, 10, 20, 30);
    image.SetMaskColour(10, 20, 30);
    EXPECT_TRUE(image.IsTransparent(1, 0));
    EXPECT_FALSE(image.IsTransparent(0, 0));
    // The mask becomes alpha: the pixel in the mask colour gets 0 and the others 255. The mask is
    // then switched off, so transparency is recorded in one place only.
    image.InitAlpha();
    EXPECT_EQ(AlphaBytes(image), (std::vector<unsigned char>{255, 0, 255}));
    EXPECT_FALSE(image.HasMask());
}

TEST(Image, OptionsIgnoreCaseAndKeepLatestSpelling)
{
    ztImage image;
    image.SetOption(L"MaxWidth", 100); // works before the image exists
    EXPECT_FALSE(image.IsOk());
    EXPECT_TRUE(image.HasOption(L"maxwidth"));
    EXPECT_EQ(image.GetOption(L"MAXWIDTH"), L"100");
    EXPECT_EQ(image.GetOptionInt(L"MaxWidth"), 100);

    // Another spelling replaces the value instead of adding a second option, so a look-up in any
    // case finds -7.
    image.SetOption(L"MAXwidth", L"-7");
    EXPECT_EQ(image.GetOptionInt(L"maxWidth"), -7);
    EXPECT_EQ(image.GetOption(L"Missing"), L"");
    EXPECT_EQ(image.GetOptionInt(L"Missing"), 0);
    image.SetOption(L"Text", L"abc");
    // Text that is no number reads as 0, just like a missing option. HasOption is the way to tell
    // absence from a real 0.
    EXPECT_EQ(image.GetOptionInt(L"Text"), 0);
}

TEST(Image, InvalidImageAnswersWithNothing)
{
    ztImage image;
    EXPECT_FALSE(image.IsOk());
    EXPECT_EQ(image.GetData(), nullptr);
    EXPECT_EQ(image.GetAlpha(), nullptr);
    EXPECT_FALSE(image.HasMask());
    // Operations that return an image pass the invalid state on, so a chain of them needs just one
    // IsOk check at its end.
    EXPECT_FALSE(image.Scale(2, 2).IsOk());
    EXPECT_FALSE(image.Rotate90().IsOk());
    EXPECT_FALSE(image.Blur(1).IsOk());
    EXPECT_FALSE(image.Copy().IsOk());
    EXPECT_EQ(image.CountColours(), 0u);
    // Writing to an invalid image is ignored and does not bring pixels into being.
    image.SetRGB(0, 0, 1, 1, 1);
    image.Clear(3);
    EXPECT_FALSE(image.IsOk());
}

TEST(Image, PaletteIsSharedByCopiesAndDroppedBySetData)
{
    const unsigned char red[2] = {0, 255}, green[2] = {0, 128}, blue[2] = {0, 64};
    const ztPalette palette(2, red, green, blue);
    ASSERT_TRUE(palette.IsOk());

    ztImage image(2, 2);
    EXPECT_FALSE(image.HasPalette());
    image.SetPalette(palette);
    ASSERT_TRUE(image.HasPalette());
    EXPECT_EQ(image.GetPalette(), palette);

    ztImage copy = image;
    // Writing to the copy, not to image, makes the palette pass through the clone.
    copy.SetRGB(0, 0, 1, 1, 1); // the clone keeps the palette
    EXPECT_TRUE(copy.HasPalette());
    EXPECT_EQ(copy.GetPalette().GetColoursCount(), 2);

    // New pixels drop the palette of image alone; the copy was split off earlier.
    image.SetData(static_cast<unsigned char*>(std::calloc(12, 1)));
    EXPECT_FALSE(image.HasPalette());
    EXPECT_FALSE(ztImage().HasPalette());
}

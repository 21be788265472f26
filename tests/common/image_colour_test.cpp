// ztImage colour work: grey, mono and disabled copies, replacement, HSV and
// hue rotation, alpha and mask conversions, histograms and unused colours.
#include "zt/image.h"
#include "zt/log.h"

#include "support/image_helpers.h"

#include <gtest/gtest.h>

#include <cmath>

// Three pixels cover the cases: an ordinary colour, the mask colour and white. Alpha must come
// through byte for byte, because only the colour channels are converted.
TEST(ImageColour, GreyscaleSkipsMaskAndKeepsAlpha)
{
    ztImage src(3, 1);
    src.SetRGB(0, 0, 200, 100, 50);
    src.SetRGB(1, 0, 10, 20, 30);
    src.SetRGB(2, 0, 255, 255, 255);
    src.SetMaskColour(10, 20, 30);
    src.InitAlpha(); // turns the mask into alpha
    // The mask is set a second time so that the image carries alpha and a mask together, which the
    // checks on alpha and on HasMask below both need.
    src.SetMaskColour(10, 20, 30);

    const ztImage grey = src.ConvertToGreyscale();
    // The sum is 59.8 + 58.7 + 5.7 = 124.2, so all three channels become 124.
    const int expected = int(std::lround(200 * 0.299 + 100 * 0.587 + 50 * 0.114));
    EXPECT_EQ(grey.GetRed(0, 0), expected);
    EXPECT_EQ(grey.GetGreen(0, 0), expected);
    EXPECT_EQ(grey.GetBlue(0, 0), expected);
    EXPECT_EQ(grey.GetRed(1, 0), 10); // the mask colour stays
    EXPECT_EQ(grey.GetBlue(1, 0), 30);
    // White is sensitive to rounding: the weights add up to 1, but a floating-point sum may land
    // just below 255, and cutting it off would then give 254.
    EXPECT_EQ(grey.GetRed(2, 0), 255);
    EXPECT_EQ(AlphaBytes(grey), AlphaBytes(src));
    EXPECT_TRUE(grey.HasMask());
    EXPECT_EQ(src.GetRed(0, 0), 200); // the source is untouched

    // With weights 1, 0, 0 the grey is the red byte alone, so green turns from 100 into 200.
    const ztImage weighted = src.ConvertToGreyscale(1.0, 0.0, 0.0);
    EXPECT_EQ(weighted.GetGreen(0, 0), 200);
}

TEST(ImageColour, MonoWhitensTheChosenColour)
{
    ztImage src(2, 1);
    src.SetRGB(1, 0, 255, 0, 0);
    // Pixel 0 was never set and is black, so it matches the chosen colour and turns white; red
    // does not match and turns black.
    const ztImage mono = src.ConvertToMono(0, 0, 0);
    EXPECT_EQ(ColourBytes(mono), (std::vector<unsigned char>{255, 255, 255, 0, 0, 0}));
    EXPECT_FALSE(mono.HasMask());

    src.SetMaskColour(0, 0, 0);
    // The mask colour is converted like a pixel. Black is the chosen colour here, so the mask
    // becomes white; in the next call red is chosen and the black mask stays black.
    EXPECT_EQ(src.ConvertToMono(0, 0, 0).GetMaskRed(), 255);
    EXPECT_EQ(src.ConvertToMono(255, 0, 0).GetMaskRed(), 0);
    EXPECT_TRUE(src.ConvertToMono(255, 0, 0).HasMask());
}

TEST(ImageColour, DisabledMovesTowardsTheBrightness)
{
    ztImage src(2, 1);
    src.SetRGB(0, 0, 0, 100, 255);
    src.SetRGB(1, 0, 1, 2, 3);
    src.SetMaskColour(1, 2, 3);
    const ztImage disabled = src.ConvertToDisabled(200);
    // Each channel keeps 0.4 of its distance from the brightness 200, cut to an integer: 0 gives
    // 120, 100 gives 160 and 255 gives 222.
    EXPECT_EQ(disabled.GetRed(0, 0), int(200 + (0 - 200) * 0.4));
    EXPECT_EQ(disabled.GetGreen(0, 0), int(200 + (100 - 200) * 0.4));
    EXPECT_EQ(disabled.GetBlue(0, 0), int(200 + (255 - 200) * 0.4));
    // The mask pixel is left alone; converted like the others, its red of 1 would have become 120.
    EXPECT_EQ(disabled.GetRed(1, 0), 1);
    EXPECT_EQ(src.GetRed(0, 0), 0);
}

TEST(ImageColour, ReplaceSwapsOneColour)
{
    ztImage image(3, 1);
    image.SetRGB(1, 0, 5, 5, 5);
    // The outer pixels are black because new pixels start at zero, so both match; the middle one
    // must not change.
    image.Replace(0, 0, 0, 9, 8, 7);
    EXPECT_EQ(ColourBytes(image), (std::vector<unsigned char>{9, 8, 7, 5, 5, 5, 9, 8, 7}));
}

TEST(ImageColour, HSVConversions)
{
    struct Case
    {
        unsigned char r, g, b;
        double h, s, v;
    };
    // Hue is a fraction of a full turn, so green is 1/3 and blue 2/3. Greys have no hue and report
    // 0. For (100, 50, 50) the saturation is (100 - 50) / 100 and the value 100 / 255.
    const Case cases[] = {
        {255, 255, 255, 0, 0, 1},
        {0, 0, 0, 0, 0, 0},
        {255, 0, 0, 0, 1, 1},
        {0, 255, 0, 1.0 / 3, 1, 1},
        {0, 0, 255, 2.0 / 3, 1, 1},
        {255, 0, 255, 5.0 / 6, 1, 1},
        {255, 255, 0, 1.0 / 6, 1, 1}, // a red-green tie goes to red
        {100, 50, 50, 0, 0.5, 100 / 255.0},
    };
    for (const Case& c : cases)
    {
        const ztImage::HSVValue hsv = ztImage::RGBtoHSV(ztImage::RGBValue(c.r, c.g, c.b));
        EXPECT_NEAR(hsv.hue, c.h, 1e-12) << int(c.r) << "," << int(c.g) << "," << int(c.b);
        EXPECT_NEAR(hsv.saturation, c.s, 1e-12);
        EXPECT_NEAR(hsv.value, c.v, 1e-12);
    }

    struct Back
    {
        double h, s, v;
        unsigned char r, g, b;
    };
    // Channels are cut off, not rounded: 0.5 * 255 = 127.5 gives 127, and 0.75 * 255 = 191.25
    // gives 191. Hue 1.0 is not folded back to 0, so it yields magenta where hue 0 yields red.
    const Back backs[] = {
        {0.5, 1, 1, 0, 255, 255},
        {0, 0, 0.5, 127, 127, 127},
        {0, 1, 1, 255, 0, 0},
        {0.25, 1, 1, 127, 255, 0},
        {0.75, 0.5, 1, 191, 127, 255},
        {1.0, 1, 1, 255, 0, 255}, // i = 6 takes the last case, with f = 0
    };
    for (const Back& c : backs)
    {
        const ztImage::RGBValue rgb = ztImage::HSVtoRGB(ztImage::HSVValue(c.h, c.s, c.v));
        EXPECT_EQ(rgb.red, c.r) << c.h;
        EXPECT_EQ(rgb.green, c.g) << c.h;
        EXPECT_EQ(rgb.blue, c.b) << c.h;
    }
}

TEST(ImageColour, RotateHueTurnsAndWraps)
{
    ztImage image(2, 1);
    image.SetRGB(0, 0, 255, 0, 0);
    image.SetRGB(1, 0, 0, 0, 255);
    // This copy is taken before the turn and must still be red after it, although RotateHue
    // changes its image in place.
    ztImage shared = image;
    image.RotateHue(0.5);
    EXPECT_EQ(image.GetRed(0, 0), 0);
    EXPECT_EQ(image.GetGreen(0, 0), 255);
    EXPECT_EQ(image.GetBlue(0, 0), 255);
    // Blue's hue 2/3 passes 1 and wraps to about 1/6.
    ztImage::HSVValue hsv = ztImage::RGBtoHSV(ztImage::RGBValue(0, 0, 255));
    // The expected hue is built with the same additions as a turn by 0.5. It lies at the border of
    // two sextants, where a tiny rounding difference can change a truncated byte, so red and green
    // are compared with this result and not with literals.
    hsv.hue = hsv.hue + 0.5 - 1;
    const ztImage::RGBValue wrapped = ztImage::HSVtoRGB(hsv);
    EXPECT_EQ(image.GetRed(1, 0), wrapped.red);
    EXPECT_EQ(image.GetGreen(1, 0), wrapped.green);
    EXPECT_EQ(image.GetBlue(1, 0), 0);
    EXPECT_EQ(shared.GetRed(0, 0), 255);
    image.RotateHue(-0.75); // cyan 0.5 - 0.75 wraps to 0.75
    EXPECT_EQ(image.GetRed(0, 0), 127);
    EXPECT_EQ(image.GetGreen(0, 0), 0);
    EXPECT_EQ(image.GetBlue(0, 0), 255);
}

TEST(ImageColour, ColourToAlphaUsesTheRedByte)
{
    ztImage image(2, 1);
    image.SetRGB(0, 0, 30, 1, 1);
    image.SetRGB(1, 0, 250, 1, 1);
    EXPECT_TRUE(image.ConvertColourToAlpha(9, 8, 7));
    // Alpha holds the old red bytes, so they must be read before the colour is overwritten;
    // afterwards every red is 9.
    EXPECT_EQ(AlphaBytes(image), (std::vector<unsigned char>{30, 250}));
    EXPECT_EQ(ColourBytes(image), (std::vector<unsigned char>{9, 8, 7, 9, 8, 7}));
    EXPECT_FALSE(ztImage().ConvertColourToAlpha(1, 1, 1));
}

TEST(ImageColour, AlphaToMask)
{
    ztImage image(3, 1);
    image.SetRGB(0, 0, 1, 0, 0); // takes the first candidate of the search
    image.InitAlpha();
    image.SetAlpha(1, 0, 127);
    image.SetAlpha(2, 0, 128);
    // The conversion uses up the alpha channel, so the second call with its own colour and
    // threshold needs a copy.
    ztImage copy = image;

    EXPECT_TRUE(image.ConvertAlphaToMask());
    EXPECT_FALSE(image.HasAlpha());
    EXPECT_TRUE(image.HasMask());
    // Pixel 0 already uses (1, 0, 0), so the search moves on to (2, 0, 0). The default threshold
    // lies between the two alphas: 127 becomes mask and 128 stays.
    EXPECT_EQ(image.GetMaskRed(), 2);
    EXPECT_EQ(image.GetRed(1, 0), 2);
    EXPECT_EQ(image.GetRed(2, 0), 0);
    EXPECT_FALSE(image.ConvertAlphaToMask()); // no alpha left

    // With threshold 200 both 127 and 128 fall below it, while the opaque first pixel keeps its
    // colour.
    EXPECT_TRUE(copy.ConvertAlphaToMask(5, 6, 7, 200));
    EXPECT_EQ(ColourBytes(copy), (std::vector<unsigned char>{1, 0, 0, 5, 6, 7, 5, 6, 7}));
}

TEST(ImageColour, MaskFromImage)
{
    ztImage image(2, 1);
    image.SetRGB(0, 0, 1, 0, 0);
    ztImage mask(2, 1);
    mask.SetRGB(1, 0, 255, 255, 255);
    // White pixels of the mask image mark the places to cover. The image uses (1, 0, 0) and black,
    // so the mask colour found is (2, 0, 0).
    EXPECT_TRUE(image.SetMaskFromImage(mask, 255, 255, 255));
    EXPECT_TRUE(image.HasMask());
    EXPECT_EQ(image.GetMaskRed(), 2);
    EXPECT_EQ(image.GetRed(1, 0), 2);
    EXPECT_EQ(image.GetRed(0, 0), 1);
    const ztLogNull quiet; // the refusal is logged; its text is checked elsewhere
    EXPECT_FALSE(image.SetMaskFromImage(ztImage(3, 1), 255, 255, 255));
}

TEST(ImageColour, HistogramCountsInOrderOfFirstUse)
{
    ztImage image(4, 1);
    image.SetRGB(0, 0, 9, 9, 9);
    image.SetRGB(2, 0, 9, 9, 9);
    image.SetRGB(3, 0, 1, 2, 3);
    ztImageHistogram histogram;
    histogram[42].value = 7; // emptied first
    // The distinct colours are (9, 9, 9), black and (1, 2, 3), indexed 0, 1 and 2 as they are met
    // from left to right.
    EXPECT_EQ(image.ComputeHistogram(histogram), 3u);
    EXPECT_GE(histogram.bucket_count(), 256u);
    const ztImageHistogramEntry grey = histogram[ztImageHistogram::MakeKey(9, 9, 9)];
    EXPECT_EQ(grey.index, 0u);
    EXPECT_EQ(grey.value, 2u);
    EXPECT_EQ(histogram[0].index, 1u);
    EXPECT_EQ(histogram[0].value, 1u);
    EXPECT_EQ(histogram[0x010203].index, 2u);
    EXPECT_EQ(ztImageHistogram::MakeKey(1, 2, 3), 0x010203u);
    unsigned char r = 0, g = 9, b = 9;
    // The start (9, 9, 9) is taken, so red steps on to 10 and the other channels stay.
    EXPECT_TRUE(histogram.FindFirstUnusedColour(&r, &g, &b, 9, 9, 9));
    EXPECT_EQ(r, 10);
    EXPECT_EQ(g, 9);
}

TEST(ImageColour, CountColoursStopsEarly)
{
    const ztImage image = MakeNoiseImage(20, 20, 9);
    const unsigned long all = image.CountColours();
    EXPECT_GT(all, 100u);
    // Counting ends once the limit is passed, so the result 11 means "more than 10" and not an
    // exact count.
    EXPECT_EQ(image.CountColours(10), 11u);
    EXPECT_EQ(ztImage(3, 3).CountColours(), 1u);
}

TEST(ImageColour, FirstUnusedColourCountsRedFastestAndNeverProposes255)
{
    ztImage image(256, 1);
    for (int x = 0; x < 256; ++x)
        image.SetRGB(x, 0, (unsigned char)x, 0, 0);
    unsigned char r = 99, g = 99, b = 99;
    ASSERT_TRUE(image.FindFirstUnusedColour(&r, &g, &b));
    EXPECT_EQ(r, 0); // red 0..254 are taken and 255 is skipped
    EXPECT_EQ(g, 1);
    EXPECT_EQ(b, 0);
    // A start colour that is itself unused comes back unchanged.
    ASSERT_TRUE(image.FindFirstUnusedColour(&r, &g, &b, 5, 0, 7));
    EXPECT_EQ(r, 5);
    EXPECT_EQ(b, 7);

    // Every colour with blue 254 in use: the search from there runs out.
    ztImage full(255, 255);
    // Red and green cover 0 to 254, the whole range the search proposes, so nothing is left at
    // blue 254 and no higher blue is tried.
    for (int y = 0; y < 255; ++y)
        for (int x = 0; x < 255; ++x)
            full.SetRGB(x, y, (unsigned char)x, (unsigned char)y, 254);
    {
        const ztLogNull quiet;
        EXPECT_FALSE(full.FindFirstUnusedColour(&r, &g, &b, 0, 0, 254));
    }

    unsigned char mr, mg, mb;
    // False says that the image has no mask of its own; the outputs still receive an unused
    // colour, here (0, 1, 0).
    EXPECT_FALSE(image.GetOrFindMaskColour(&mr, &mg, &mb));
    EXPECT_EQ(mg, 1);
    image.SetMaskColour(4, 5, 6);
    EXPECT_TRUE(image.GetOrFindMaskColour(&mr, &mg, &mb));
    EXPECT_EQ(mb, 6);
    EXPECT_FALSE(ztImage().GetOrFindMaskColour(&mr, &mg, &mb));
}

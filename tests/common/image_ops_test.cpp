// ztImage geometry: resampling against the formulas evaluated naively per
// pixel, the choice of algorithm by Scale, integer shrink, blur, rotation,
// and quarter turns, mirroring and cropping against ImageMagick's output.
#include "zt/image.h"

#include "support/image_helpers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

// Takes 64 bits so that a position can be limited before it is narrowed to an index from 0 to size
// - 1.
int Clamp(long long v, int size)
{
    return v < 0 ? 0 : v >= size ? size - 1 : int(v);
}

// The reference resamplers: each evaluates its defining formula directly
// for every destination pixel and channel (channel 3 is alpha).
int Channel(const ztImage& image, int x, int y, int c)
{
    // Channel 3 reads the alpha plane, so callers may ask for it only when the image has alpha.
    return c == 3 ? image.GetAlpha(x, y) : image.GetData()[image.XYToIndex(x, y) * 3 + c];
}

int BoxReference(const ztImage& src, int w, int h, int x, int y, int c)
{
    // Averages the source pixels around the mapped position. For 9 columns to 4 the scale is 2.25
    // and the half 1; x = 1 maps to column 2, the start is int(2 - 1.125 + 1) = 1 and the end 3,
    // so columns 1 to 3 are averaged.
    const double scaleX = double(src.GetWidth()) / w, scaleY = double(src.GetHeight()) / h;
    const int halfX = int(scaleX / 2), halfY = int(scaleY / 2);
    const int srcX = int(x * scaleX), srcY = int(y * scaleY);
    double sum = 0;
    int count = 0;
    for (int j = int(srcY - scaleY / 2 + 1); j <= srcY + halfY; ++j)
        for (int i = int(srcX - scaleX / 2 + 1); i <= srcX + halfX; ++i)
        {
            // Pixels outside are left out and not replaced by edge pixels, so windows at the
            // border average fewer values. The mapped pixel itself is inside, which keeps count
            // above zero.
            if (i < 0 || j < 0 || i >= src.GetWidth() || j >= src.GetHeight())
                continue;
            sum += Channel(src, i, j, c);
            ++count;
        }
    return int(sum / count);
}

int BilinearReference(const ztImage& src, int w, int h, int x, int y, int c)
{
    // Blends the four pixels around the mapped position. For 9 columns to 20 the factor is 0.45; x
    // = 3 maps to 1.35, so column 1 weighs 0.65 and column 2 weighs 0.35.
    const double hFactor = double(src.GetHeight()) / h, wFactor = double(src.GetWidth()) / w;
    const double sy = y * hFactor, sx = x * wFactor;
    const int y1 = int(sy), x1 = int(sx);
    // On the last row or column the second neighbour is the first one again; x = 18 of 20 maps to
    // 8.1, and there is no column 9.
    const int y2 = y1 == src.GetHeight() - 1 ? y1 : y1 + 1;
    const int x2 = x1 == src.GetWidth() - 1 ? x1 : x1 + 1;
    const double dy = sy - y1, dx = sx - x1;
    const double first = Channel(src, x1, y1, c) * (1 - dx) + Channel(src, x2, y1, c) * dx;
    const double second = Channel(src, x1, y2, c) * (1 - dx) + Channel(src, x2, y2, c) * dx;
    return int(first * (1 - dy) + second * dy);
}

double Cube(double v)
{
    // The cut at zero makes this a truncated power, from which Spline builds a curve that ends on
    // both sides.
    return v > 0 ? v * v * v : 0;
}

double Spline(double v)
{
    // The cubic B-spline: 4/6 at distance 0, 1/6 at distance 1 and 0 from distance 2 on. Even a
    // sample that hits a pixel exactly therefore mixes in its neighbours, so bicubic results are
    // slightly smoothed.
    return (Cube(v + 2) - 4 * Cube(v + 1) + 6 * Cube(v) - 4 * Cube(v - 1)) / 6;
}

int BicubicReference(const ztImage& src, int w, int h, int x, int y, int c)
{
    // The product is formed exactly in 64 bits and divided once. For 9 columns to 4, x = 1 gives 9
    // / 4 = 2.25.
    const double sy = double((long long)y * src.GetHeight()) / h;
    const double sx = double((long long)x * src.GetWidth()) / w;
    const double dy = sy - int(sy), dx = sx - int(sx);
    double sum = 0;
    // The spline reaches two pixels to each side, so offsets -1 to 2 cover each pixel that can
    // have weight.
    for (int k = -1; k <= 2; ++k)
        for (int i = -1; i <= 2; ++i)
        {
            const double py = sy + k, px = sx + i;
            // Positions off the image take the nearest edge pixel, so the weights still add up to
            // 1 at the border, unlike the box, which drops such pixels.
            const int row = py < 0 ? 0 : Clamp((long long)py, src.GetHeight());
            const int col = px < 0 ? 0 : Clamp((long long)px, src.GetWidth());
            sum += Channel(src, col, row, c) * (Spline(i - dx) * Spline(k - dy));
        }
    // Colours are rounded but alpha is cut off; treating them alike would make the exact
    // comparison fail by one.
    return c == 3 ? int(sum) : int(sum + 0.5);
}

// Arguments are the source, the destination width and height, then x, y and the channel.
typedef int (*Reference)(const ztImage&, int, int, int, int, int);

void ExpectMatchesReference(const ztImage& src, const ztImage& result, Reference reference)
{
    // A failed ASSERT leaves only this helper, so the calling test goes on. It also stops at the
    // first wrong pixel, which keeps a broken resampler from printing thousands of lines.
    ASSERT_TRUE(result.IsOk());
    const int w = result.GetWidth(), h = result.GetHeight();
    const int channels = src.HasAlpha() ? 4 : 3;
    ASSERT_EQ(result.HasAlpha(), src.HasAlpha());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < channels; ++c)
                ASSERT_EQ(Channel(result, x, y, c), reference(src, w, h, x, y, c))
                    << "at " << x << "," << y << " channel " << c << " of " << w << "x" << h;
}

ztImage FromRaw(int width, int height, const std::vector<unsigned char>& rgb,
                const std::vector<unsigned char>& grey)
{
    ztImage image(width, height, false);
    // Copies without checking lengths, so the caller must make sure that rgb holds width * height
    // * 3 bytes and grey a third of that.
    std::copy(rgb.begin(), rgb.end(), image.GetData());
    // Creates the alpha plane, which must exist before the next line copies into it.
    image.SetAlpha();
    std::copy(grey.begin(), grey.end(), image.GetAlpha());
    return image;
}

} // namespace

TEST(ImageResample, NearestUsesSixteenDotSixteenSteps)
{
    const ztImage src = MakeNoiseImage(7, 5, 2, true);
    for (const ztSize& size : {ztSize(3, 2), ztSize(7, 5), ztSize(10, 11), ztSize(1, 1)})
    {
        const ztImage result = src.ResampleNearest(size.x, size.y);
        ASSERT_EQ(result.GetSize(), size);
        // Steps are 16.16 fixed point and rounded down, so the last index stays inside the source.
        // For 7 columns to 3 the step is 458752 / 3 = 152917, which picks columns 0, 2 and 4.
        const long long xDelta = (7LL << 16) / size.x, yDelta = (5LL << 16) / size.y;
        for (int j = 0; j < size.y; ++j)
            for (int i = 0; i < size.x; ++i)
            {
                const int sx = int((i * xDelta) >> 16), sy = int((j * yDelta) >> 16);
                EXPECT_EQ(result.GetGreen(i, j), src.GetGreen(sx, sy));
                EXPECT_EQ(result.GetAlpha(i, j), src.GetAlpha(sx, sy));
            }
    }
}

TEST(ImageResample, EachQualityMatchesItsFormula)
{
    const ztImage src = MakeNoiseImage(9, 7, 5, true);
    // From 9x7 these sizes shrink both sides, keep one side, enlarge both, shrink one while
    // enlarging the other, and go down to a single pixel.
    const ztSize sizes[] = {ztSize(4, 3),  ztSize(3, 7), ztSize(2, 2),   ztSize(13, 11),
                            ztSize(20, 5), ztSize(1, 1), ztSize(3, 100), ztSize(6, 2)};
    for (const ztSize& s : sizes)
    {
        SCOPED_TRACE(testing::Message() << s.x << "x" << s.y);
        ExpectMatchesReference(src, src.ResampleBox(s.x, s.y), BoxReference);
        ExpectMatchesReference(src, src.ResampleBilinear(s.x, s.y), BilinearReference);
        ExpectMatchesReference(src, src.ResampleBicubic(s.x, s.y), BicubicReference);
    }
}

TEST(ImageResample, NearestDropsAlphaOfMaskedImages)
{
    ztImage src = MakeNoiseImage(4, 4, 2, true);
    EXPECT_TRUE(src.ResampleNearest(3, 3).HasAlpha());
    src.SetMaskColour(1, 2, 3);
    EXPECT_FALSE(src.ResampleNearest(3, 3).HasAlpha());
    EXPECT_TRUE(src.ResampleBox(3, 3).HasAlpha());
}

TEST(ImageResample, WideImagesDoNotOverflowTheSteps)
{
    // 70000 << 16 and 69999 * 70000 both overflow 32 bits.
    ztImage src(70000, 1);
    // Each pixel stores its own column number in three bytes, so a sample taken from the wrong
    // place shows in its colour.
    for (int x = 0; x < 70000; ++x)
        src.SetRGB(x, 0, (unsigned char)x, (unsigned char)(x >> 8), (unsigned char)(x >> 16));
    const ztImage nearest = src.ResampleNearest(7, 1);
    for (int i = 0; i < 7; ++i)
    {
        // 70000 / 7 is exactly 10000, so no rounding of the step is involved. Column 30000 is
        // 0x7530: red 0x30, green 0x75.
        const int expected = i * 10000;
        EXPECT_EQ(nearest.GetRed(i, 0), (unsigned char)expected);
        EXPECT_EQ(nearest.GetGreen(i, 0), (unsigned char)(expected >> 8));
    }
    struct Case
    {
        ztImage result;
        Reference reference;
    };
    const Case cases[] = {{src.ResampleBicubic(69999, 1), BicubicReference},
                          {src.ResampleBox(69999, 1), BoxReference},
                          {src.ResampleBilinear(69999, 1), BilinearReference},
                          {src.ResampleBox(3, 1), BoxReference}};
    for (const Case& c : cases)
    {
        ASSERT_TRUE(c.result.IsOk());
        const int w = c.result.GetWidth();
        // Checks only the ends and the middle, as the last columns have the largest products. For
        // a width of 3 the list shrinks to columns 0, 1 and 2.
        for (int x : {0, 1, w / 2, w - 2, w - 1})
            for (int ch = 0; ch < 3; ++ch)
                EXPECT_EQ(Channel(c.result, x, 0, ch), c.reference(src, w, 1, x, 0, ch))
                    << x << " of " << w;
    }

    // Rotation indexes the wide source in 64 bits too.
    ztPoint offset;
    // Angle 0 leaves each pixel in place, so the far end of the line can be compared directly; the
    // box is one larger each way.
    const ztImage turned = src.Rotate(0, ztPoint(0, 0), false, &offset);
    ASSERT_EQ(turned.GetSize(), ztSize(70001, 2));
    EXPECT_EQ(turned.GetGreen(69999, 0), src.GetGreen(69999, 0));
    EXPECT_EQ(turned.GetRed(69999, 0), src.GetRed(69999, 0));
}

TEST(ImageScale, NearestShrinksByWholeFactorsWhenTheyDivide)
{
    ztImage src(100, 100);
    src.SetRGB(0, 0, 100, 0, 0);
    src.SetRGB(1, 0, 200, 0, 0);
    src.SetRGB(0, 1, 0, 0, 0);
    src.SetRGB(1, 1, 104, 0, 0);
    // Both sides divide by 2, so the 2x2 block is averaged: 404 / 4 = 101, where picking the
    // nearest pixel would give 100.
    EXPECT_EQ(src.Scale(50, 50).GetRed(0, 0), (100 + 200 + 0 + 104) / 4);
    // 30 does not divide 100: nearest neighbour picks the top-left pixel.
    EXPECT_EQ(src.Scale(30, 30).GetRed(0, 0), 100);
}

TEST(ImageScale, HighQualityChoosesBoxOnlyWhenBothShrink)
{
    const ztImage src = MakeNoiseImage(12, 10, 7);
    struct Case
    {
        int w, h;
        bool box;
    };
    // Keeping a side does not count as shrinking it: 12x5 leaves the width at 12 and so goes to
    // bicubic, as does 18x6, which widens.
    for (const Case& c :
         {Case{6, 5, true}, Case{20, 15, false}, Case{18, 6, false}, Case{12, 5, false}})
    {
        const ztImage high = src.Scale(c.w, c.h, ztIMAGE_QUALITY_HIGH);
        const ztImage expected = c.box ? src.ResampleBox(c.w, c.h) : src.ResampleBicubic(c.w, c.h);
        EXPECT_EQ(ColourBytes(high), ColourBytes(expected)) << c.w << "x" << c.h;
    }
    EXPECT_EQ(ColourBytes(src.Scale(5, 4, ztIMAGE_QUALITY_BICUBIC)),
              ColourBytes(src.ResampleBicubic(5, 4)));
    EXPECT_EQ(ColourBytes(src.Scale(5, 4, ztIMAGE_QUALITY_BOX_AVERAGE)),
              ColourBytes(src.ResampleBox(5, 4)));
    // A value that names no quality gives an invalid image and not some default.
    EXPECT_FALSE(src.Scale(5, 4, ztImageResizeQuality(7)).IsOk());
}

TEST(ImageScale, SameSizeSharesAndBadSizesFail)
{
    const ztImage src = MakeNoiseImage(4, 4);
    EXPECT_TRUE(src.Scale(4, 4).IsSameAs(src));
    // Besides zero and negative sides, the last two ask for 2^40 and 2^31 pixels. The second is
    // just one more than a signed 32-bit integer holds.
    for (const ztSize& s :
         {ztSize(0, 4), ztSize(4, 0), ztSize(-3, 4), ztSize(1 << 20, 1 << 20), ztSize(1 << 30, 2)})
        for (int q = 0; q < 4; ++q)
            EXPECT_FALSE(src.Scale(s.x, s.y, ztImageResizeQuality(q)).IsOk()) << s.x << " " << q;
}

TEST(ImageScale, KeepsMaskAndScalesHotSpot)
{
    ztImage src = MakeNoiseImage(32, 32);
    src.SetMaskColour(1, 2, 3);
    src.SetOption(L"HotSpotX", 10);
    src.SetOption(L"HotSpotY", 31);
    // The hot spot scales the same way for each quality, cut to an integer: 10 * 16 / 32 = 5 and
    // 31 * 8 / 32 = 7.75, which gives 7.
    for (int q = 0; q < 4; ++q)
    {
        const ztImage result = src.Scale(16, 8, ztImageResizeQuality(q));
        EXPECT_TRUE(result.HasMask());
        EXPECT_EQ(result.GetMaskBlue(), 3);
        EXPECT_EQ(result.GetOptionInt(L"HotSpotX"), 5) << q;
        EXPECT_EQ(result.GetOptionInt(L"HotSpotY"), 7) << q;
    }
    // An image without a hot spot must not gain one by scaling.
    EXPECT_FALSE(MakeNoiseImage(4, 4).Scale(2, 2, ztIMAGE_QUALITY_HIGH).HasOption(L"HotSpotX"));
}

TEST(ImageShrink, AveragesBlocksSkippingMaskAndTransparentColour)
{
    ztImage src(4, 2);
    src.SetMaskColour(9, 9, 9);
    src.SetRGB(ztRect(0, 0, 2, 2), 9, 9, 9); // the left block is all mask
    src.SetRGB(2, 0, 10, 20, 30);
    src.SetRGB(3, 0, 9, 9, 9);
    src.SetRGB(2, 1, 20, 40, 60);
    src.SetRGB(3, 1, 30, 60, 90);
    const ztImage result = src.ShrinkBy(2, 2);
    ASSERT_EQ(result.GetSize(), ztSize(2, 1));
    // With no unmasked pixel to average, the block becomes the mask colour and so stays masked.
    EXPECT_EQ(result.GetRed(0, 0), 9);
    // The masked pixel is left out of both the sum and the divisor, so blue is 180 / 3 = 60 and
    // not 180 / 4.
    EXPECT_EQ(result.GetBlue(1, 0), (30 + 60 + 90) / 3);
    EXPECT_TRUE(result.HasMask());

    // Alpha: transparent pixels count but add no colour.
    ztImage alpha(2, 1);
    alpha.SetRGB(0, 0, 200, 200, 200);
    alpha.SetRGB(1, 0, 100, 100, 100);
    alpha.InitAlpha();
    alpha.SetAlpha(0, 0, 0);
    const ztImage shrunk = alpha.ShrinkBy(2, 1);
    // The transparent pixel adds nothing to the sum but still counts in the divisor, so the result
    // is 50, not 100 or 150.
    EXPECT_EQ(shrunk.GetRed(0, 0), 100 / 2);
    EXPECT_EQ(shrunk.GetAlpha(0, 0), 255 / 2);

    EXPECT_TRUE(src.ShrinkBy(1, 1).IsSameAs(src));
    EXPECT_FALSE(src.ShrinkBy(0, 1).IsOk());
    EXPECT_FALSE(src.ShrinkBy(5, 1).IsOk()); // nothing left of the width
    src.SetOption(L"HotSpotX", 3);
    EXPECT_EQ(src.ShrinkBy(2, 1).GetOptionInt(L"HotSpotX"), 1);
}

TEST(ImageBlur, RunningBoxExtendsLinesWithTheirEnds)
{
    ztImage src(5, 1);
    const unsigned char reds[5] = {10, 20, 30, 40, 250};
    for (int x = 0; x < 5; ++x)
        src.SetRGB(x, 0, reds[x], 0, 0);
    src.InitAlpha();
    // The first pixel is transparent yet counts in full in the expected reds below: colour is not
    // weighted by alpha, and alpha is blurred as a channel of its own.
    src.SetAlpha(0, 0, 0);

    // Radius 1: windows of 3, the ends repeated.
    const int expected1[5] = {(10 + 10 + 20) / 3, (10 + 20 + 30) / 3, (20 + 30 + 40) / 3,
                              (30 + 40 + 250) / 3, (40 + 250 + 250) / 3};
    const ztImage h1 = src.BlurHorizontal(1);
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(h1.GetRed(x, 0), expected1[x]) << x;
    EXPECT_EQ(h1.GetAlpha(0, 0), (0 + 0 + 255) / 3);

    // A radius beyond the line: every window is mostly end pixels.
    const ztImage h9 = src.BlurHorizontal(9);
    for (int x = 0; x < 5; ++x)
    {
        int sum = 0;
        // The index is held to 0 to 4, which repeats the ends; the window has 2 * 9 + 1 = 19
        // positions.
        for (int k = x - 9; k <= x + 9; ++k)
            sum += reds[k < 0 ? 0 : k > 4 ? 4 : k];
        EXPECT_EQ(h9.GetRed(x, 0), sum / 19) << x;
    }

    // A radius of INT_MAX neither hangs nor overflows: the windows are all
    // end pixels but for the line itself.
    const long long r = 2147483647;
    const ztImage huge = src.BlurHorizontal(int(r));
    // A clockwise turn of a line one pixel high puts column x in row x, so both directions share
    // the expected values.
    const ztImage hugeV = src.Rotate90().BlurVertical(int(r));
    for (int x = 0; x < 5; ++x)
    {
        // Counts the repeated ends instead of looping: r - x positions lie left of the line and x
        // + r - 4 right of it, which with its five pixels makes 2r + 1. The quotient is close to
        // 130; cut off, it gives 129 at x = 0 and 130 at x = 4.
        long long sum = (r - x) * reds[0] + (x + r - 4) * reds[4];
        for (int k = 0; k < 5; ++k)
            sum += reds[k];
        EXPECT_EQ(huge.GetRed(x, 0), sum / (2 * r + 1)) << x;
        EXPECT_EQ(hugeV.GetRed(0, x), sum / (2 * r + 1)) << x;
    }

    // The vertical blur of the transposed line gives the same values, and
    // Blur is the one after the other.
    const ztImage column = src.Rotate90();
    const ztImage v1 = column.BlurVertical(1);
    for (int y = 0; y < 5; ++y)
        EXPECT_EQ(v1.GetRed(0, y), expected1[y]) << y;
    const ztImage noise = MakeNoiseImage(6, 5, 3, true);
    // The horizontal pass comes first. Each pass cuts to whole bytes, so the other order could
    // give different values.
    EXPECT_EQ(ColourBytes(noise.Blur(2)), ColourBytes(noise.BlurHorizontal(2).BlurVertical(2)));
    EXPECT_EQ(AlphaBytes(noise.Blur(2)), AlphaBytes(noise.BlurHorizontal(2).BlurVertical(2)));
    EXPECT_EQ(ColourBytes(noise.Blur(0)), ColourBytes(noise));
    EXPECT_FALSE(noise.Blur(-1).IsOk());
}

TEST(ImageTurns, MatchImageMagickByteForByte)
{
    const std::vector<unsigned char> rgb = ReadTestData(L"image\\fixture_7x5.rgb");
    const std::vector<unsigned char> grey = ReadTestData(L"image\\fixture_7x5.gray");
    // 7 * 5 pixels make 105 colour and 35 alpha bytes. This must hold before FromRaw, which copies
    // whatever it is given.
    ASSERT_EQ(rgb.size(), 105u);
    ASSERT_EQ(grey.size(), 35u);
    const ztImage src = FromRaw(7, 5, rgb, grey);

    struct Case
    {
        const wchar_t* name;
        ztImage result;
    };
    const Case cases[] = {
        {L"rotate90_cw", src.Rotate90(true)},
        {L"rotate90_ccw", src.Rotate90(false)},
        {L"rotate180", src.Rotate180()},
        {L"mirror_h", src.Mirror(true)},
        {L"mirror_v", src.Mirror(false)},
        {L"crop_3x2_at_2_1", src.GetSubImage(ztRect(2, 1, 3, 2))},
    };
    for (const Case& c : cases)
    {
        // The name selects a pair of raw files, one for colour and one for alpha. They are
        // compared as plain byte sequences, so a turn in the wrong direction shows by the order of
        // the bytes.
        const std::wstring base = std::wstring(L"image\\") + c.name;
        EXPECT_EQ(ColourBytes(c.result), ReadTestData(base + L".rgb")) << c.name;
        EXPECT_EQ(AlphaBytes(c.result), ReadTestData(base + L".gray")) << c.name;
    }
}

TEST(ImageTurns, QuarterTurnsAcrossManyStrips)
{
    // Wider than several colour strips and more than one alpha strip.
    const ztImage src = MakeNoiseImage(150, 4, 8, true);
    const ztImage cw = src.Rotate90(true), ccw = src.Rotate90(false);
    ASSERT_EQ(cw.GetSize(), ztSize(4, 150));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 150; ++x)
        {
            // Clockwise, (x, y) goes to (height - 1 - y, x); counter-clockwise, to (y, width - 1 -
            // x). The top-left pixel thus lands at (3, 0) in one and at (0, 149) in the other.
            ASSERT_EQ(cw.GetGreen(3 - y, x), src.GetGreen(x, y)) << x << "," << y;
            ASSERT_EQ(cw.GetAlpha(3 - y, x), src.GetAlpha(x, y)) << x << "," << y;
            ASSERT_EQ(ccw.GetBlue(y, 149 - x), src.GetBlue(x, y)) << x << "," << y;
            ASSERT_EQ(ccw.GetAlpha(y, 149 - x), src.GetAlpha(x, y)) << x << "," << y;
        }
}

TEST(ImageTurns, QuarterTurnSizesMaskAndHotSpots)
{
    ztImage src(3, 2);
    src.SetRGB(0, 0, 1, 2, 3);
    src.SetMaskColour(7, 7, 7);
    // The hot spot (2, 0) is the top-right pixel and must follow the picture: to (1, 2) at the
    // bottom right clockwise, to (0, 0) counter-clockwise and to (0, 1) after a half turn.
    src.SetOption(L"HotSpotX", 2);
    src.SetOption(L"HotSpotY", 0);

    const ztImage cw = src.Rotate90(true);
    EXPECT_EQ(cw.GetSize(), ztSize(2, 3));
    EXPECT_EQ(cw.GetBlue(1, 0), 3); // top-left went to the top-right
    EXPECT_TRUE(cw.HasMask());
    EXPECT_EQ(cw.GetOptionInt(L"HotSpotX"), 2 - 1 - 0);
    EXPECT_EQ(cw.GetOptionInt(L"HotSpotY"), 2);

    const ztImage ccw = src.Rotate90(false);
    EXPECT_EQ(ccw.GetBlue(0, 2), 3);
    EXPECT_EQ(ccw.GetOptionInt(L"HotSpotX"), 0);
    EXPECT_EQ(ccw.GetOptionInt(L"HotSpotY"), 3 - 1 - 2);

    const ztImage half = src.Rotate180();
    EXPECT_EQ(half.GetBlue(2, 1), 3);
    EXPECT_EQ(half.GetOptionInt(L"HotSpotX"), 0);
    EXPECT_EQ(half.GetOptionInt(L"HotSpotY"), 1);
    EXPECT_TRUE(src.Mirror().HasMask());
    // Turning an image without alpha must not add any.
    EXPECT_FALSE(src.Rotate90().HasAlpha());
}

TEST(ImageRotate, ZeroAngleGrowsTheBoxByOne)
{
    const ztImage src = MakeNoiseImage(10, 10, 4);
    // Starts at values other than the expected (0, 0), so the check below fails if Rotate leaves
    // the offset alone.
    ztPoint offset(-5, -5);
    const ztImage result = src.Rotate(0, ztPoint(5, 5), false, &offset);
    EXPECT_EQ(result.GetSize(), ztSize(11, 11));
    EXPECT_EQ(offset, ztPoint(0, 0));
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            ASSERT_EQ(result.GetRed(x, y), src.GetRed(x, y));
    EXPECT_EQ(result.GetRed(10, 3), 0); // blank column, black without a mask
}

namespace
{

// The rotation evaluated directly per pixel, as a reference.
void ExpectRotationMatches(const ztImage& src, double angle, ztPoint centre, bool interpolating)
{
    // The offset is the position of the result's top-left pixel in source coordinates; without it
    // the result cannot be lined up with the source.
    ztPoint offset;
    const ztImage result = src.Rotate(angle, centre, interpolating, &offset);
    ASSERT_TRUE(result.IsOk());
    const double c = std::cos(-angle), s = std::sin(-angle);
    const int w = src.GetWidth(), h = src.GetHeight();
    const unsigned char blank[3] = {src.GetMaskRed(), src.GetMaskGreen(), src.GetMaskBlue()};
    for (int y = 0; y < result.GetHeight(); ++y)
        for (int x = 0; x < result.GetWidth(); ++x)
        {
            // Works backwards: each result pixel is moved into source coordinates and turned about
            // the centre to find where it came from. For a quarter turn the pixel right of the
            // centre comes from the one below it, so positive angles turn counter-clockwise on
            // screen.
            const double px = x + offset.x, py = y + offset.y;
            const double sx = centre.x + (px - centre.x) * c - (py - centre.y) * -s;
            const double sy = centre.y + (py - centre.y) * c + (px - centre.x) * -s;
            int expected[4];
            if (!interpolating)
            {
                // Takes the nearest source pixel; a position that rounds to outside gets the blank
                // colour and alpha 0.
                const long xs = std::lround(sx), ys = std::lround(sy);
                const bool inside = xs >= 0 && ys >= 0 && xs < w && ys < h;
                for (int ch = 0; ch < 4; ++ch)
                    expected[ch] = inside    ? Channel(src, int(xs), int(ys), ch)
                                   : ch == 3 ? 0
                                             : blank[ch];
            }
            else if (sx > -0.25 && sx < w - 0.75 && sy > -0.25 && sy < h - 0.75)
            {
                // Positions up to a quarter pixel beyond the outer pixel centres still count as
                // inside. There both neighbours become the same edge pixel: with 9 columns, 8.1
                // gives 8 and 8.
                long x1, x2, y1, y2;
                if (sx > 0 && sx < w - 1)
                    x1 = std::lround(std::floor(sx)), x2 = std::lround(std::ceil(sx));
                else
                    x1 = x2 = std::lround(sx);
                if (sy > 0 && sy < h - 1)
                    y1 = std::lround(std::floor(sy)), y2 = std::lround(std::ceil(sy));
                else
                    y1 = y2 = std::lround(sy);
                const long xs[4] = {x1, x2, x2, x1}, ys[4] = {y1, y1, y2, y2};
                double d[4];
                int exact = -1;
                for (int k = 0; k < 4; ++k)
                {
                    // Weights are one over the squared distance, so a sample 0.25 from one pixel
                    // and 0.75 from the other, on the same row, weighs them 16 to 16/9, or 9 to 1.
                    d[k] = (sx - xs[k]) * (sx - xs[k]) + (sy - ys[k]) * (sy - ys[k]);
                    if (exact < 0 && d[k] < 1e-10)
                        exact = k;
                }
                for (int ch = 0; ch < 4; ++ch)
                {
                    if (exact >= 0)
                    {
                        // A sample that practically hits a pixel takes it unchanged, since
                        // dividing by a distance near zero would give a huge or infinite weight.
                        expected[ch] = Channel(src, int(xs[exact]), int(ys[exact]), ch);
                        continue;
                    }
                    double sum = 0, weights = 0;
                    for (int k = 0; k < 4; ++k)
                    {
                        sum += (1 / d[k]) * Channel(src, int(xs[k]), int(ys[k]), ch);
                        weights += 1 / d[k];
                    }
                    expected[ch] = int(sum / weights);
                }
            }
            else
            {
                for (int ch = 0; ch < 4; ++ch)
                    expected[ch] = ch == 3 ? 0 : blank[ch];
            }
            for (int ch = 0; ch < 4; ++ch)
                ASSERT_EQ(Channel(result, x, y, ch), expected[ch])
                    << "at " << x << "," << y << " channel " << ch;
        }
}

} // namespace

TEST(ImageRotate, ArbitraryAnglesMatchTheInverseMapping)
{
    ztImage src = MakeNoiseImage(9, 6, 11, true);
    // The angles cover both directions, an obtuse turn and almost exactly a half turn, where
    // samples fall very close to whole pixels and reach the exact-hit branch.
    for (bool interpolating : {false, true})
        for (double angle : {0.3, -1.2, 2.5, 3.14159265358979})
        {
            SCOPED_TRACE(testing::Message() << angle << (interpolating ? " interpolating" : ""));
            ExpectRotationMatches(src, angle, ztPoint(4, 3), interpolating);
        }
    // With a mask set, the corners outside the source must take its colour instead of black; the
    // image still has alpha, which is 0 there.
    src.SetMaskColour(200, 100, 50);
    ExpectRotationMatches(src, 0.7, ztPoint(0, 0), true);
    EXPECT_TRUE(src.Rotate(0.7, ztPoint(0, 0)).HasMask());
}

TEST(ImageRotate, RefusesResultsBeyondTheCap)
{
    // A 30000-pixel line turned by 45 degrees needs a box of 4.5e8 pixels.
    const ztImage line(30000, 1);
    EXPECT_FALSE(line.Rotate(0.785398, ztPoint(0, 0)).IsOk());
    // Comparisons with NaN are false, so a plain "too large" test would let this angle through;
    // the refusal needs a check that NaN cannot satisfy.
    EXPECT_FALSE(line.Rotate(std::nan(""), ztPoint(0, 0)).IsOk());
    // Corners that land beyond the cap's range are refused before any
    // conversion to integers.
    EXPECT_FALSE(MakeNoiseImage(2, 2).Rotate(1.0, ztPoint(2000000000, 2000000000)).IsOk());
}

TEST(ImageSubImage, MustLieInside)
{
    const ztImage src = MakeNoiseImage(5, 4, 1, true);
    EXPECT_TRUE(src.GetSubImage(ztRect(0, 0, 5, 4)).IsOk());
    EXPECT_FALSE(src.GetSubImage(ztRect(1, 0, 5, 4)).IsOk()); // one column beyond the right
    EXPECT_FALSE(src.GetSubImage(ztRect(-1, 0, 2, 2)).IsOk());
    EXPECT_FALSE(src.GetSubImage(ztRect(0, 0, 0, 2)).IsOk());
    // x + width does not fit in an int here, so the bounds must be tested without forming that sum
    // in 32 bits.
    EXPECT_FALSE(src.GetSubImage(ztRect(2147483647, 0, 2, 2)).IsOk());
    const ztImage sub = src.GetSubImage(ztRect(1, 2, 3, 2));
    // Pixel (2, 1) of the part is (1 + 2, 2 + 1) = (3, 3) of the source.
    EXPECT_EQ(sub.GetGreen(2, 1), src.GetGreen(3, 3));
    EXPECT_EQ(sub.GetAlpha(0, 0), src.GetAlpha(1, 2));
}

TEST(ImagePaste, ClipsAndHonoursMasks)
{
    ztImage target(4, 3);
    ztImage tile(2, 2);
    tile.Clear(50);
    // Marks the top-left pixel of the tile, so that the checks can tell which of its pixels
    // arrived.
    tile.SetRGB(0, 0, 1, 1, 1);

    // Negative positions skip the first source columns and rows.
    ztImage clipped = target;
    clipped.Paste(tile, -1, -1);
    // At (-1, -1) only the tile's lower right pixel is visible, hence 50 and not the marker 1. At
    // (3, 2) below it is the other way round.
    EXPECT_EQ(clipped.GetRed(0, 0), 50);
    EXPECT_EQ(clipped.GetRed(1, 0), 0);
    EXPECT_EQ(target.GetRed(0, 0), 0); // the shared original is untouched
    clipped.Paste(tile, 3, 2);
    EXPECT_EQ(clipped.GetRed(3, 2), 1);

    // A masked source on an unmasked target copies only unmasked pixels.
    ztImage masked = tile;
    masked.SetMaskColour(1, 1, 1);
    ztImage onto(2, 2);
    onto.Clear(9);
    onto.Paste(masked, 0, 0);
    EXPECT_EQ(onto.GetRed(0, 0), 9);
    EXPECT_EQ(onto.GetRed(1, 1), 50);

    // Different mask colours on both sides: no colour is copied.
    ztImage otherMask(2, 2);
    otherMask.SetMaskColour(2, 2, 2);
    otherMask.Paste(masked, 0, 0);
    // The tile has 50 at this place, so the 0 shows that the colour was not copied.
    EXPECT_EQ(otherMask.GetRed(1, 1), 0);

    // An alpha source gives the target alpha.
    ztImage withAlpha = MakeNoiseImage(1, 1, 3, true);
    ztImage plain(2, 1);
    plain.Paste(withAlpha, 1, 0);
    ASSERT_TRUE(plain.HasAlpha());
    // The pixel that was not pasted over becomes opaque when the target gains alpha, so it looks
    // as before.
    EXPECT_EQ(plain.GetAlpha(0, 0), 255);
    EXPECT_EQ(plain.GetAlpha(1, 0), withAlpha.GetAlpha(0, 0));
    plain.Paste(withAlpha, 2147483647, 0); // far outside: nothing happens

    // Into itself, shifted: the source is the image as it was.
    ztImage self = MakeNoiseImage(4, 4, 6);
    // A separate copy of the pixels is needed because self is about to change.
    const ztImage before = self.Copy();
    self.Paste(self, 1, 1);
    for (int y = 1; y < 4; ++y)
        for (int x = 1; x < 4; ++x)
            ASSERT_EQ(self.GetRed(x, y), before.GetRed(x - 1, y - 1)) << x << "," << y;
    EXPECT_EQ(self.GetRed(0, 3), before.GetRed(0, 3));
}

TEST(ImageSize, PadsWithAColourOrANewMask)
{
    ztImage src(2, 2);
    src.Clear(40);
    const ztImage padded = src.Size(ztSize(4, 3), ztPoint(1, 1), 5, 6, 7);
    ASSERT_EQ(padded.GetSize(), ztSize(4, 3));
    // The 2x2 source covers columns 1 and 2 of rows 1 and 2, so (0, 0) and (3, 2) are padding.
    EXPECT_EQ(padded.GetGreen(0, 0), 6);
    EXPECT_EQ(padded.GetGreen(1, 1), 40);
    EXPECT_EQ(padded.GetGreen(2, 2), 40);
    EXPECT_EQ(padded.GetGreen(3, 2), 6);
    EXPECT_FALSE(padded.HasMask());

    // Without a colour the first unused one becomes the mask.
    const ztImage masked = src.Size(ztSize(3, 3), ztPoint(-1, 0));
    EXPECT_TRUE(masked.HasMask());
    // The source holds only (40, 40, 40), so the first candidate (1, 0, 0) is free. It serves both
    // as the mask and as the fill of the new area.
    EXPECT_EQ(masked.GetMaskRed(), 1);
    // Offset -1 cuts off the left source column; the right one lands in column 0, and the padding
    // starts at column 1.
    EXPECT_EQ(masked.GetRed(0, 0), 40);
    EXPECT_EQ(masked.GetRed(1, 0), 1);
    EXPECT_FALSE(src.Size(ztSize(0, 3), ztPoint()).IsOk());
}

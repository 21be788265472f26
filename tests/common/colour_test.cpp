// ztColour: storage, equality and the channel functions.
#include "zt/zt.h"

#include <gtest/gtest.h>

typedef ztColourBase::ChannelType Channel;

TEST(Colour, DefaultIsInvalidAndEqualToAnyInvalid)
{
    const ztColour c;
    EXPECT_FALSE(c.IsOk());
    EXPECT_EQ(c, ztColour());
    EXPECT_NE(c, ztColour(0, 0, 0, 0));
}

TEST(Colour, EqualityComparesAllFourChannels)
{
    EXPECT_EQ(ztColour(1, 2, 3), ztColour(1, 2, 3, 255));
    EXPECT_NE(ztColour(1, 2, 3, 254), ztColour(1, 2, 3, 255));
    EXPECT_NE(ztColour(1, 2, 3), ztColour(1, 2, 4));
}

TEST(Colour, PixelIsPaletteRelativeRgb)
{
    const ztColour c(0x12, 0x34, 0x56, 0x78);
    EXPECT_EQ(c.GetPixel(), 0x02563412u);
    EXPECT_EQ(c.GetRGB(), 0x563412u);
    EXPECT_EQ(c.GetRGBA(), 0x78563412u);
    ztColour d;
    d.Set(0x00ccbbaaUL);
    EXPECT_EQ(d, ztColour(0xaa, 0xbb, 0xcc));
    d.SetRGBA(0x01020304u);
    EXPECT_EQ(d, ztColour(4, 3, 2, 1));
}

struct ChannelCase
{
    Channel r, g, b;
    Channel er, eg, eb;
};

TEST(Colour, MakeGreyUsesFixedPointLuma)
{
    const ChannelCase cases[] = {
        {255, 255, 255, 255, 255, 255}, {0, 0, 0, 0, 0, 0},      {255, 0, 0, 76, 76, 76},
        {0, 255, 0, 149, 149, 149},     {0, 0, 255, 29, 29, 29},
    };
    for (const ChannelCase& c : cases)
    {
        Channel r = c.r, g = c.g, b = c.b;
        ztColourBase::MakeGrey(&r, &g, &b);
        EXPECT_EQ(r, c.er);
        EXPECT_EQ(g, c.eg);
        EXPECT_EQ(b, c.eb);
    }
}

TEST(Colour, MakeGreyWithWeightsRoundsAndClamps)
{
    struct Case
    {
        Channel r, g, b;
        double wr, wg, wb;
        Channel expected;
    } cases[] = {
        {100, 100, 100, 0.3, 0.3, 0.3, 90},
        {1, 0, 0, 0.5, 0, 0, 1},       // 0.5 rounds up
        {255, 255, 255, 1, 1, 1, 255}, // 765 would wrap without the clamp
        {200, 0, 0, -1, 0, 0, 0},      // negative weights clamp to 0
    };
    for (const Case& c : cases)
    {
        Channel r = c.r, g = c.g, b = c.b;
        ztColourBase::MakeGrey(&r, &g, &b, c.wr, c.wg, c.wb);
        EXPECT_EQ(r, c.expected);
        EXPECT_EQ(g, c.expected);
        EXPECT_EQ(b, c.expected);
    }
}

TEST(Colour, MakeMonoAndMakeDisabled)
{
    Channel r = 10, g = 20, b = 30;
    ztColourBase::MakeMono(&r, &g, &b, true);
    EXPECT_EQ(r + g + b, 765);
    ztColourBase::MakeMono(&r, &g, &b, false);
    EXPECT_EQ(r + g + b, 0);

    r = 0, g = 100, b = 255;
    ztColourBase::MakeDisabled(&r, &g, &b, 255);
    EXPECT_EQ(r, 153); // 255 - 255 * 0.4
    EXPECT_EQ(g, 193); // 255 - 155 * 0.4 = 193
    EXPECT_EQ(b, 255);
}

TEST(Colour, AlphaBlendSaturates)
{
    EXPECT_EQ(ztColourBase::AlphaBlend(255, 0, 0.5), 127);
    EXPECT_EQ(ztColourBase::AlphaBlend(200, 100, 0.0), 100);
    EXPECT_EQ(ztColourBase::AlphaBlend(200, 100, 1.0), 200);
    EXPECT_EQ(ztColourBase::AlphaBlend(255, 0, 2.0), 255);
    EXPECT_EQ(ztColourBase::AlphaBlend(0, 255, 2.0), 0);
}

TEST(Colour, ChangeLightnessTowardsBlackOrWhite)
{
    const struct
    {
        int ialpha;
        ChannelCase c;
    } cases[] = {
        {150, {200, 100, 0, 227, 177, 127}}, {100, {200, 100, 0, 200, 100, 0}},
        {50, {200, 100, 0, 100, 50, 0}},     {0, {200, 100, 1, 0, 0, 0}},
        {-5, {200, 100, 1, 0, 0, 0}},        {200, {1, 2, 3, 255, 255, 255}},
        {999, {1, 2, 3, 255, 255, 255}},
    };
    for (const auto& k : cases)
    {
        Channel r = k.c.r, g = k.c.g, b = k.c.b;
        ztColourBase::ChangeLightness(&r, &g, &b, k.ialpha);
        EXPECT_EQ(r, k.c.er) << k.ialpha;
        EXPECT_EQ(g, k.c.eg) << k.ialpha;
        EXPECT_EQ(b, k.c.eb) << k.ialpha;
    }
    EXPECT_EQ(ztColour(200, 100, 0, 10).ChangeLightness(150), ztColour(227, 177, 127, 255));
}

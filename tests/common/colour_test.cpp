// ztColour: storage, equality and the channel functions.
#include "zt/zt.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

typedef ztColourBase::ChannelType Channel;

TEST(Colour, DefaultIsInvalidAndEqualToAnyInvalid)
{
    const ztColour c;
    EXPECT_FALSE(c.IsOk());
    EXPECT_EQ(c, ztColour());
    // Validity is kept apart from the channels: four zeros make a valid, fully transparent black,
    // which differs from no colour.
    EXPECT_NE(c, ztColour(0, 0, 0, 0));
}

TEST(Colour, EqualityComparesAllFourChannels)
{
    // The three-channel constructor makes an opaque colour, so alpha 255 may be left out.
    EXPECT_EQ(ztColour(1, 2, 3), ztColour(1, 2, 3, 255));
    EXPECT_NE(ztColour(1, 2, 3, 254), ztColour(1, 2, 3, 255));
    EXPECT_NE(ztColour(1, 2, 3), ztColour(1, 2, 4));
}

TEST(Colour, PixelIsPaletteRelativeRgb)
{
    const ztColour c(0x12, 0x34, 0x56, 0x78);
    // Red is in the low byte and blue in the third, the COLORREF order. The top byte 0x02 is the
    // palette-relative mark of PALETTERGB, not alpha; the 0x78 of this colour appears just in
    // GetRGBA.
    EXPECT_EQ(c.GetPixel(), 0x02563412u);
    EXPECT_EQ(c.GetRGB(), 0x563412u);
    EXPECT_EQ(c.GetRGBA(), 0x78563412u);
    ztColour d;
    // The number is read low byte first as red, green, blue. Its zero top byte is not taken as
    // alpha, so the result is opaque, whereas SetRGBA does take alpha from there.
    d.Set(0x00ccbbaaUL);
    EXPECT_EQ(d, ztColour(0xaa, 0xbb, 0xcc));
    d.SetRGBA(0x01020304u);
    EXPECT_EQ(d, ztColour(4, 3, 2, 1));
}

// A triple of input channels and the triple expected after the call.
struct ChannelCase
{
    Channel r, g, b;
    Channel er, eg, eb;
};

TEST(Colour, MakeGreyUsesFixedPointLuma)
{
    // The pure colours follow the usual luma weights 0.299, 0.587 and 0.114, rounded down: 255 *
    // 0.587 = 149.685 gives 149. The three results add up to 254, so white staying 255 shows that
    // rounding comes after the sum.
    const ChannelCase cases[] = {
        {255, 255, 255, 255, 255, 255}, {0, 0, 0, 0, 0, 0},      {255, 0, 0, 76, 76, 76},
        {0, 255, 0, 149, 149, 149},     {0, 0, 255, 29, 29, 29},
    };
    for (const ChannelCase& c : cases)
    {
        // The function overwrites the channels through its pointers, so it works on copies of the
        // table row.
        Channel r = c.r, g = c.g, b = c.b;
        ztColourBase::MakeGrey(&r, &g, &b);
        EXPECT_EQ(r, c.er);
        EXPECT_EQ(g, c.eg);
        EXPECT_EQ(b, c.eb);
    }
}

TEST(Colour, MakeGreyWithWeightsRoundsAndClamps)
{
    // The weights are used as given and not scaled to a sum of one: 0.3 three times on 100 gives
    // 90.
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
    // A sum of 765 is possible only when all three channels are 255, and a sum of 0 only when all
    // are 0, so one comparison checks them all.
    EXPECT_EQ(r + g + b, 765);
    ztColourBase::MakeMono(&r, &g, &b, false);
    EXPECT_EQ(r + g + b, 0);

    r = 0, g = 100, b = 255;
    // Moves each channel 60 percent of the way to the brightness given last, so a channel already
    // there stays unchanged.
    ztColourBase::MakeDisabled(&r, &g, &b, 255);
    EXPECT_EQ(r, 153); // 255 - 255 * 0.4
    EXPECT_EQ(g, 193); // 255 - 155 * 0.4 = 193
    EXPECT_EQ(b, 255);
}

TEST(Colour, AlphaBlendSaturates)
{
    // The result is background + alpha * (foreground - background) with the fraction dropped:
    // 127.5 gives 127. An alpha of 2 would reach 510 or -255, which is held to 255 or 0.
    EXPECT_EQ(ztColourBase::AlphaBlend(255, 0, 0.5), 127);
    EXPECT_EQ(ztColourBase::AlphaBlend(200, 100, 0.0), 100);
    EXPECT_EQ(ztColourBase::AlphaBlend(200, 100, 1.0), 200);
    EXPECT_EQ(ztColourBase::AlphaBlend(255, 0, 2.0), 255);
    EXPECT_EQ(ztColourBase::AlphaBlend(0, 255, 2.0), 0);
}

TEST(Colour, ChangeLightnessTowardsBlackOrWhite)
{
    // 100 leaves the colour alone, 0 gives black and 200 white, and values outside are held to
    // those ends. At 150 a channel goes half way to white: 200 becomes 227.5, stored as 227. At 50
    // it is halved.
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
    // The form returning a colour does not carry alpha over: 10 comes back as 255.
    EXPECT_EQ(ztColour(200, 100, 0, 10).ChangeLightness(150), ztColour(227, 177, 127, 255));
}

// The text forms need the colour database for names.
class ColourText : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The database is a global that each test of this fixture creates for itself; finding one
        // already there would mean that an earlier test left it behind.
        ASSERT_EQ(ztTheColourDatabase, nullptr);
        ztTheColourDatabase = new ztColourDatabase;
    }
    void TearDown() override
    {
        delete ztTheColourDatabase;
        // The pointer must be reset as well as deleted: the next SetUp and the test without a
        // database both require null.
        ztTheColourDatabase = nullptr;
    }
};

// Cuts each wide character to one byte, which keeps ASCII text intact and is enough for the
// messages and comparisons here.
static std::string Narrow(const ztString& s)
{
    const std::wstring wide = s.ToStdWstring();
    return std::string(wide.begin(), wide.end());
}

TEST_F(ColourText, ParsesEveryFormOrFailsLeavingTheColourUnchanged)
{
    // Channels are clamped to 0..255, and alpha is a fraction scaled by 255 and rounded, so 0.5
    // becomes 127.5 and then 128. Not-a-number is refused, as clamping gives it no meaningful
    // value. A hex form needs exactly six hex digits: signs, blanks and "0x", which the C number
    // parsers accept, fail here.
    struct Case
    {
        const wchar_t* text;
        bool ok;
        int r, g, b, a;
    } cases[] = {
        {L"rgb(1,2,3)", true, 1, 2, 3, 255},
        {L"RGB( 1 , 2 , 3 )", true, 1, 2, 3, 255},
        {L"rgb(300, -5, 10)", true, 255, 0, 10, 255},
        {L"rgb(99999999999, -99999999999, 7)", true, 255, 0, 7, 255}, // clamped, no overflow
        {L"rgb(1,2)", false, 0, 0, 0, 0},
        // The plain form's closing parenthesis follows the last conversion,
        // which is all that has to succeed.
        {L"rgb(1,2,3", true, 1, 2, 3, 255},
        {L"rgb (1,2,3)", false, 0, 0, 0, 0},
        {L"rgbx(1,2,3)", false, 0, 0, 0, 0},
        {L"RGBA(1,2,3,0.5)", true, 1, 2, 3, 128},
        {L"rgba(1, 2, 3, 1 )", true, 1, 2, 3, 255},
        {L"rgba(1,2,3,0)", true, 1, 2, 3, 0},
        {L"rgba(1,2,3,2.5)", true, 1, 2, 3, 255},
        {L"rgba(1,2,3,-1)", true, 1, 2, 3, 0},
        {L"rgba(1,2,3,5e-1)", true, 1, 2, 3, 128},
        {L"RGBA(1,2,3,0.5", false, 0, 0, 0, 0},
        {L"rgba(1,2,3,)", false, 0, 0, 0, 0},
        {L"rgba(1,2,3,nan)", false, 0, 0, 0, 0},
        {L"rgba(1,2,3,NaN)", false, 0, 0, 0, 0},
        {L"rgba(1,2,3,0.5x)", false, 0, 0, 0, 0},
        {L"rgba(1,2,3)", false, 0, 0, 0, 0},
        {L"#12ab9F", true, 0x12, 0xab, 0x9f, 255},
        {L"#000000", true, 0, 0, 0, 255},
        {L"#12345", false, 0, 0, 0, 0},
        {L"#1234567", false, 0, 0, 0, 0},
        {L"#12345z", false, 0, 0, 0, 0},
        {L"#0x1234", false, 0, 0, 0, 0},
        {L"#+12345", false, 0, 0, 0, 0},
        {L"# 12345", false, 0, 0, 0, 0},
        {L"#-12345", false, 0, 0, 0, 0},
        {L"light gray", true, 192, 192, 192, 255},
        {L"LIGHT GREY", true, 192, 192, 192, 255},
        {L"Dark Slate Gray", true, 47, 79, 79, 255},
        {L"Orange", true, 204, 50, 50, 255},
        {L"no such colour", false, 0, 0, 0, 0},
        {L"", false, 0, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        // The starting colour matches none of the expected ones, so a failed parse that wrote even
        // one channel would be noticed.
        ztColour colour(9, 8, 7, 6);
        EXPECT_EQ(colour.Set(c.text), c.ok) << Narrow(c.text);
        if (c.ok)
            EXPECT_EQ(colour, ztColour(c.r, c.g, c.b, c.a)) << Narrow(c.text);
        else
            EXPECT_EQ(colour, ztColour(9, 8, 7, 6)) << Narrow(c.text);
        // A colour built from text has no earlier value to fall back on, so a failed parse leaves
        // it invalid.
        EXPECT_EQ(ztColour(c.text).IsOk(), c.ok) << Narrow(c.text);
    }
}

TEST_F(ColourText, SetReportsThisParseNotEarlierValidity)
{
    ztColour colour(L"red");
    ASSERT_TRUE(colour.IsOk());
    EXPECT_FALSE(colour.Set(L"unknown"));
    // After a failed Set the old red is still valid, so IsOk can't tell whether the text was
    // understood; the return value does.
    EXPECT_TRUE(colour.IsOk());
    EXPECT_EQ(colour, ztColour(255, 0, 0));
}

TEST(ColourTextWithoutDatabase, NamesFailButOtherFormsWork)
{
    ASSERT_EQ(ztTheColourDatabase, nullptr);
    EXPECT_FALSE(ztColour(L"red").IsOk());
    EXPECT_TRUE(ztColour(L"#ff0000").IsOk());
    // With no database to supply a name, the text falls through to the rgb form.
    EXPECT_EQ(ztColour(255, 0, 0).GetAsString(), L"rgb(255, 0, 0)");
}

TEST_F(ColourText, FormatsTheFirstFormTheFlagsAllow)
{
    const long name = ztCOLOUR_STRING_NAME, css = ztCOLOUR_STRING_CSS, html = ztCOLOUR_STRING_HTML;
    // The order is name, CSS, HTML. A name needs a known, opaque colour; half-transparent red
    // therefore goes on to CSS, where 128 / 255 is written as 0.502. HTML has no place for alpha
    // and drops it. When no allowed form fits, or the colour is invalid, the text is empty.
    struct Case
    {
        ztColour colour;
        long flags;
        const wchar_t* expected;
    } cases[] = {
        {ztColour(255, 0, 0), name | css, L"red"},
        {ztColour(255, 0, 0, 128), name | css, L"rgba(255, 0, 0, 0.502)"},
        {ztColour(1, 2, 3), name | css, L"rgb(1, 2, 3)"},
        {ztColour(1, 2, 3, 0), css, L"rgba(1, 2, 3, 0.000)"},
        {ztColour(192, 192, 192), name, L"light grey"},
        {ztColour(1, 2, 3), name, L""},
        {ztColour(255, 0, 0, 128), name | html, L"#FF0000"},
        {ztColour(171, 205, 239), html, L"#ABCDEF"},
        {ztColour(255, 0, 0), css | html, L"rgb(255, 0, 0)"},
        {ztColour(255, 0, 0), 0, L""},
        {ztColour(), css | html, L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Narrow(c.colour.GetAsString(c.flags)), Narrow(c.expected)) << Narrow(c.expected);
}

TEST_F(ColourText, EveryAlphaMatchesPrintfAndReadsBack)
{
    // Stops before 255, because an opaque colour is written in the rgb form without alpha.
    for (int a = 0; a < 255; a++)
    {
        const ztColour colour(10, 20, 30, static_cast<unsigned char>(a));
        char expected[64];
        std::snprintf(expected, sizeof(expected), "rgba(10, 20, 30, %.3f)", a / 255.0);
        const ztString text = colour.GetAsString(ztCOLOUR_STRING_CSS);
        EXPECT_EQ(Narrow(text), expected);
        // Three decimals are enough to recover alpha: the rounding error of at most 0.0005 becomes
        // about 0.13 after multiplying by 255, well under the half that would change the rounded
        // value.
        EXPECT_EQ(ztColour(text), colour) << expected;
    }
}

TEST_F(ColourText, HtmlAndCssFormsReadBack)
{
    // Steps of 17 reach both ends, as 15 * 17 = 255.
    for (int v = 0; v < 256; v += 17)
    {
        const ztColour colour(v, 255 - v, v / 2);
        EXPECT_EQ(ztColour(colour.GetAsString(ztCOLOUR_STRING_HTML)), colour);
        EXPECT_EQ(ztColour(colour.GetAsString(ztCOLOUR_STRING_CSS)), colour);
    }
}

TEST(ColourDatabase, FindsNamesInAnyCaseAndGrayForGrey)
{
    ztColourDatabase db;
    EXPECT_EQ(db.Find(L"light gray"), ztColour(192, 192, 192));
    // The spelling is accepted inside a longer name too, whereas "grayish" below is no entry and
    // gives an invalid colour.
    EXPECT_EQ(db.Find(L"MEDIUM GRAY"), ztColour(100, 100, 100));
    EXPECT_EQ(db.Find(L"gold"), ztColour(204, 127, 50));
    EXPECT_EQ(db.Find(L"YELLOW GREEN"), ztColour(153, 204, 50));
    EXPECT_FALSE(db.Find(L"grayish").IsOk());
    EXPECT_FALSE(db.Find(L"").IsOk());
}

TEST(ColourDatabase, FindNameComparesAllChannels)
{
    ztColourDatabase db;
    EXPECT_EQ(db.FindName(ztColour(255, 0, 0)), L"RED");
    // Alpha takes part in the comparison, so half-transparent red has no name, though its other
    // channels match.
    EXPECT_EQ(db.FindName(ztColour(255, 0, 0, 128)), L"");
    EXPECT_EQ(db.FindName(ztColour(1, 2, 3)), L"");
    EXPECT_EQ(db.FindName(ztColour()), L"");
}

TEST(ColourDatabase, AddColourInsertsOrReplacesUnderTheUpperCaseName)
{
    ztColourDatabase db;
    db.AddColour(L"my Colour", ztColour(1, 2, 3));
    EXPECT_EQ(db.Find(L"MY COLOUR"), ztColour(1, 2, 3));
    EXPECT_EQ(db.FindName(ztColour(1, 2, 3)), L"MY COLOUR");
    // The lower-case name meets the existing RED entry and replaces its value instead of adding a
    // second one.
    db.AddColour(L"red", ztColour(250, 0, 0));
    EXPECT_EQ(db.Find(L"Red"), ztColour(250, 0, 0));
    // The standard entries are still there after an early AddColour.
    EXPECT_EQ(db.Find(L"BLUE"), ztColour(0, 0, 255));
}

TEST(ColourDatabase, HoldsTheSeventyStandardNames)
{
    const wchar_t* names[] = {
        L"AQUAMARINE",
        L"BLACK",
        L"BLUE",
        L"BLUE VIOLET",
        L"BROWN",
        L"CADET BLUE",
        L"CORAL",
        L"CORNFLOWER BLUE",
        L"CYAN",
        L"DARK GREY",
        L"DARK GREEN",
        L"DARK OLIVE GREEN",
        L"DARK ORCHID",
        L"DARK SLATE BLUE",
        L"DARK SLATE GREY",
        L"DARK TURQUOISE",
        L"DIM GREY",
        L"FIREBRICK",
        L"FOREST GREEN",
        L"GOLD",
        L"GOLDENROD",
        L"GREY",
        L"GREEN",
        L"GREEN YELLOW",
        L"INDIAN RED",
        L"KHAKI",
        L"LIGHT BLUE",
        L"LIGHT GREY",
        L"LIGHT STEEL BLUE",
        L"LIME GREEN",
        L"LIGHT MAGENTA",
        L"MAGENTA",
        L"MAROON",
        L"MEDIUM AQUAMARINE",
        L"MEDIUM GREY",
        L"MEDIUM BLUE",
        L"MEDIUM FOREST GREEN",
        L"MEDIUM GOLDENROD",
        L"MEDIUM ORCHID",
        L"MEDIUM SEA GREEN",
        L"MEDIUM SLATE BLUE",
        L"MEDIUM SPRING GREEN",
        L"MEDIUM TURQUOISE",
        L"MEDIUM VIOLET RED",
        L"MIDNIGHT BLUE",
        L"NAVY",
        L"ORANGE",
        L"ORANGE RED",
        L"ORCHID",
        L"PALE GREEN",
        L"PINK",
        L"PLUM",
        L"PURPLE",
        L"RED",
        L"SALMON",
        L"SEA GREEN",
        L"SIENNA",
        L"SKY BLUE",
        L"SLATE BLUE",
        L"SPRING GREEN",
        L"STEEL BLUE",
        L"TAN",
        L"THISTLE",
        L"TURQUOISE",
        L"VIOLET",
        L"VIOLET RED",
        L"WHEAT",
        L"WHITE",
        L"YELLOW",
        L"YELLOW GREEN",
    };
    // Guards the list above, not the database: a name dropped from it by accident would otherwise
    // go unchecked.
    EXPECT_EQ(sizeof(names) / sizeof(names[0]), 70u);
    ztColourDatabase db;
    for (const wchar_t* name : names)
    {
        const ztColour c = db.Find(name);
        // Stops at the first missing name, since the checks below need a valid colour.
        ASSERT_TRUE(c.IsOk()) << Narrow(name);
        EXPECT_EQ(c.Alpha(), 255);
        // Every colour has a name that finds it again (aliases share one).
        EXPECT_EQ(db.Find(db.FindName(c)), c);
    }
}

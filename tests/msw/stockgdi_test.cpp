// Stock objects, the shared pen, brush and font lists, and their cleanup.
#include "zt/zt.h"
#include "zt/msw/gdiobject.h"

#include <windows.h>

#include <gtest/gtest.h>

// Every test starts as an application does and ends with its cleanup.
class StockGDI : public ::testing::Test
{
protected:
    // Set-up and clean-up run around each test of this fixture, so that stock objects and list
    // entries made by one test are not met by the next. The exact pen count checked further down
    // needs this.
    void SetUp() override { ztInitializeStockLists(); }
    void TearDown() override { ztGDICleanUp(); }
};

TEST_F(StockGDI, EachItemIsOneObjectUntilCleanup)
{
    const ztPen* pen = ztBLACK_PEN;
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(ztBLACK_PEN, pen);
    EXPECT_EQ(ztStockGDI::GetBrush(ztStockGDI::BRUSH_RED), ztRED_BRUSH);
    EXPECT_EQ(ztNORMAL_FONT, ztNORMAL_FONT);
    EXPECT_EQ(ztBLACK, ztBLACK);
    // An item of another kind is not there.
    EXPECT_EQ(ztStockGDI::GetPen(ztStockGDI::BRUSH_BLACK), nullptr);
    EXPECT_EQ(ztStockGDI::GetBrush(ztStockGDI::PEN_BLACK), nullptr);
    EXPECT_EQ(ztStockGDI::GetColour(ztStockGDI::CURSOR_CROSS), nullptr);
    // GetFont is reached through instance() because it is virtual, so that a replaced instance can
    // answer.
    EXPECT_EQ(ztStockGDI::instance().GetFont(ztStockGDI::COLOUR_RED), nullptr);
}

TEST_F(StockGDI, ColoursPensAndBrushes)
{
    struct ColourCase
    {
        const ztColour* colour;
        ztColour expected;
    } colours[] = {
        {ztBLACK, ztColour(0, 0, 0)},      {ztBLUE, ztColour(0, 0, 255)},
        {ztCYAN, ztColour(0, 255, 255)},   {ztGREEN, ztColour(0, 255, 0)},
        {ztYELLOW, ztColour(255, 255, 0)}, {ztLIGHT_GREY, ztColour(192, 192, 192)},
        {ztRED, ztColour(255, 0, 0)},      {ztWHITE, ztColour(255, 255, 255)},
    };
    for (const ColourCase& c : colours)
        EXPECT_EQ(*c.colour, c.expected);

    // A pen and a brush of one name share a colour and a style, so one row checks both. The dashed
    // pen has no brush and its row holds null.
    struct ShapeCase
    {
        const ztPen* pen;
        const ztBrush* brush; // the brush of the same name, if any
        ztColour colour;
        int style;
    } shapes[] = {
        {ztBLACK_PEN, ztBLACK_BRUSH, ztColour(0, 0, 0), ztSOLID},
        {ztBLACK_DASHED_PEN, nullptr, ztColour(0, 0, 0), ztSHORT_DASH},
        {ztBLUE_PEN, ztBLUE_BRUSH, ztColour(0, 0, 255), ztSOLID},
        {ztCYAN_PEN, ztCYAN_BRUSH, ztColour(0, 255, 255), ztSOLID},
        {ztGREEN_PEN, ztGREEN_BRUSH, ztColour(0, 255, 0), ztSOLID},
        {ztYELLOW_PEN, ztYELLOW_BRUSH, ztColour(255, 255, 0), ztSOLID},
        {ztGREY_PEN, ztGREY_BRUSH, ztColour(128, 128, 128), ztSOLID},
        {ztLIGHT_GREY_PEN, ztLIGHT_GREY_BRUSH, ztColour(192, 192, 192), ztSOLID},
        {ztMEDIUM_GREY_PEN, ztMEDIUM_GREY_BRUSH, ztColour(100, 100, 100), ztSOLID},
        {ztRED_PEN, ztRED_BRUSH, ztColour(255, 0, 0), ztSOLID},
        {ztTRANSPARENT_PEN, ztTRANSPARENT_BRUSH, ztColour(0, 0, 0), ztTRANSPARENT},
        {ztWHITE_PEN, ztWHITE_BRUSH, ztColour(255, 255, 255), ztSOLID},
    };
    for (const ShapeCase& c : shapes)
    {
        ASSERT_NE(c.pen, nullptr);
        EXPECT_EQ(c.pen->GetColour(), c.colour);
        EXPECT_EQ(c.pen->GetWidth(), 1);
        EXPECT_EQ(c.pen->GetStyle(), c.style);
        EXPECT_NE(ztGetHPEN(*c.pen), nullptr);
        if (c.brush)
        {
            EXPECT_EQ(c.brush->GetColour(), c.colour);
            EXPECT_EQ(c.brush->GetStyle(), c.style);
            EXPECT_NE(ztGetHBRUSH(*c.brush), nullptr);
        }
    }
}

TEST_F(StockGDI, FontsDeriveFromTheDefaultGuiFont)
{
    LOGFONTW lf;
    // The expected font is built straight from the system's LOGFONTW, so the comparison does not
    // rest on the stock font itself.
    ASSERT_TRUE(GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf));
    const ztFont system = ztCreateFontFromLOGFONT(lf);
    const ztFont* normal = ztNORMAL_FONT;
    ASSERT_TRUE(normal && normal->IsOk());
    EXPECT_EQ(*normal, system);
    EXPECT_GT(normal->GetPointSize(), 0);
    // The default size depends on the system, so the cases are stated relative to it: the small
    // font is one point below, for example 8 when the normal one has 9.
    const int size = normal->GetPointSize();

    struct Case
    {
        const ztFont* font;
        int size, family, style, weight;
    } cases[] = {
        {ztITALIC_FONT, size, 72, 93, 90},
        {ztSMALL_FONT, size - 1, 74, 90, 90},
        {ztSWISS_FONT, size, 74, 90, 90},
    };
    for (const Case& c : cases)
    {
        ASSERT_NE(c.font, nullptr);
        EXPECT_EQ(c.font->GetPointSize(), c.size);
        EXPECT_EQ(c.font->GetFamily(), c.family);
        EXPECT_EQ(c.font->GetStyle(), c.style);
        EXPECT_EQ(c.font->GetWeight(), c.weight);
        EXPECT_NE(ztGetHFONT(*c.font), nullptr);
    }
}

TEST_F(StockGDI, CursorsAreTheSystemOnes)
{
    // LoadCursorW with a null instance returns the shared system cursor, so equal handles show
    // that the stock cursor wraps that one and not a copy.
    EXPECT_EQ(ztGetHCURSOR(*ztCROSS_CURSOR), LoadCursorW(nullptr, IDC_CROSS));
    EXPECT_EQ(ztGetHCURSOR(*ztHOURGLASS_CURSOR), LoadCursorW(nullptr, IDC_WAIT));
    EXPECT_EQ(ztGetHCURSOR(*ztSTANDARD_CURSOR), LoadCursorW(nullptr, IDC_ARROW));
    EXPECT_EQ(ztCROSS_CURSOR->GetStockId(), ztCURSOR_CROSS);
}

namespace
{
// A port that takes its fonts from elsewhere.
class BigFontStock : public ztStockGDI
{
public:
    // Replaces the normal font alone. The other items go to the base class, which derives its
    // fonts from the normal font of the current instance.
    const ztFont* GetFont(Item item) override
    {
        if (item != FONT_NORMAL)
            return ztStockGDI::GetFont(item);
        // Hands out a pointer to a member, so this object has to outlive the use of the font.
        return &m_big;
    }

private:
    const ztFont m_big{30, ztFONTFAMILY_MODERN, ztFONTSTYLE_NORMAL, ztFONTWEIGHT_BOLD};
};
} // namespace

TEST_F(StockGDI, APortMayReplaceTheFontSource)
{
    BigFontStock port;
    // Installed before the first font look-up of this test, as fonts are kept once made. The swiss
    // font then takes its 30 points from the port and the small one gets 30 - 1 = 29.
    ztStockGDI::SetInstance(&port);
    EXPECT_EQ(ztNORMAL_FONT->GetPointSize(), 30);
    EXPECT_EQ(ztSWISS_FONT->GetPointSize(), 30);
    EXPECT_EQ(ztSMALL_FONT->GetPointSize(), 29);
    // The port is a local object, so it is taken out before it goes away. DeleteAll then drops the
    // fonts derived from it; without that the last check would get the kept swiss font of 30
    // points.
    ztStockGDI::SetInstance(nullptr);
    ztStockGDI::DeleteAll();
    EXPECT_NE(ztSWISS_FONT->GetPointSize(), 30);
}

TEST_F(StockGDI, ListsHandOutOneObjectPerAttributeSet)
{
    ASSERT_NE(ztThePenList, nullptr);
    ztPen* a = ztThePenList->FindOrCreatePen(ztColour(1, 2, 3), 2, ztPENSTYLE_DOT);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(ztThePenList->FindOrCreatePen(ztColour(1, 2, 3), 2, ztPENSTYLE_DOT), a);
    EXPECT_NE(ztThePenList->FindOrCreatePen(ztColour(1, 2, 3), 3, ztPENSTYLE_DOT), a);
    EXPECT_NE(ztThePenList->FindOrCreatePen(ztColour(1, 2, 3, 4), 2, ztPENSTYLE_DOT), a);
    EXPECT_NE(ztThePenList->FindOrCreatePen(ztColour(1, 2, 3), 2, ztPENSTYLE_SOLID), a);
    // The first pen plus one each for the changed width, alpha and style make 4; the repeated
    // request added nothing.
    EXPECT_EQ(ztThePenList->GetCount(), 4u);

    ztBrush* b = ztTheBrushList->FindOrCreateBrush(ztColour(4, 5, 6));
    ASSERT_NE(b, nullptr);
    // The style left out above defaults to solid, so naming it finds the same brush.
    EXPECT_EQ(ztTheBrushList->FindOrCreateBrush(ztColour(4, 5, 6), ztBRUSHSTYLE_SOLID), b);
    EXPECT_NE(ztTheBrushList->FindOrCreateBrush(ztColour(4, 5, 6), ztBRUSHSTYLE_CROSS_HATCH), b);

    ztFont* f = ztTheFontList->FindOrCreateFont(11, ztFONTFAMILY_ROMAN, ztFONTSTYLE_NORMAL,
                                                ztFONTWEIGHT_BOLD, false, L"Arial");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(ztTheFontList->FindOrCreateFont(11, ztFONTFAMILY_ROMAN, ztFONTSTYLE_NORMAL,
                                              ztFONTWEIGHT_BOLD, false, L"Arial"),
              f);
    // Just the fifth argument differs, and that is enough for another font.
    EXPECT_NE(ztTheFontList->FindOrCreateFont(11, ztFONTFAMILY_ROMAN, ztFONTSTYLE_NORMAL,
                                              ztFONTWEIGHT_BOLD, true, L"Arial"),
              f);
    EXPECT_EQ(f->GetWeight(), ztFONTWEIGHT_BOLD);
}

// Runs without the fixture because it calls the clean-up itself and looks at the state after it.
TEST(StockGDICleanUp, ReleasesStockObjectsListsAndDatabaseAndStartsAfresh)
{
    ztInitializeStockLists();
    ASSERT_NE(ztTheColourDatabase, nullptr);
    // Raw handles are kept because the objects behind them are about to be deleted. GetObjectType
    // answers 0 for a handle that is no longer valid, and the checks before the clean-up show that
    // the later 0 is a change.
    HGDIOBJ stockPen = ztGetHPEN(*ztRED_PEN);
    HGDIOBJ stockFont = ztGetHFONT(*ztNORMAL_FONT);
    HGDIOBJ listBrush = ztGetHBRUSH(*ztTheBrushList->FindOrCreateBrush(ztColour(7, 7, 7)));
    ASSERT_EQ(GetObjectType(stockPen), static_cast<DWORD>(OBJ_PEN));
    ASSERT_EQ(GetObjectType(stockFont), static_cast<DWORD>(OBJ_FONT));
    ASSERT_EQ(GetObjectType(listBrush), static_cast<DWORD>(OBJ_BRUSH));

    ztGDICleanUp();
    EXPECT_EQ(GetObjectType(stockPen), 0u);
    EXPECT_EQ(GetObjectType(stockFont), 0u);
    EXPECT_EQ(GetObjectType(listBrush), 0u);
    EXPECT_EQ(ztThePenList, nullptr);
    EXPECT_EQ(ztTheBrushList, nullptr);
    EXPECT_EQ(ztTheFontList, nullptr);
    EXPECT_EQ(ztTheColourDatabase, nullptr);

    // Stock colours still work without the database (a private one serves).
    EXPECT_EQ(*ztLIGHT_GREY, ztColour(192, 192, 192));
    // The colour look-up above made a stock object again, so this call has something to free and
    // the next has not.
    ztGDICleanUp();
    ztGDICleanUp(); // harmless when there is nothing left
}

TEST(StockGDICleanUp, CopiesOfStockObjectsOutliveTheCleanup)
{
    ztInitializeStockLists();
    // A copy by value and not the stock pointer, which must not be used after the clean-up.
    const ztPen copy = *ztBLUE_PEN;
    HGDIOBJ handle = ztGetHPEN(copy);
    ztGDICleanUp();
    // The copy shares the data, so the handle lives on with it.
    EXPECT_EQ(GetObjectType(handle), static_cast<DWORD>(OBJ_PEN));
    EXPECT_EQ(copy.GetColour(), ztColour(0, 0, 255));
}

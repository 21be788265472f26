// The wrap sizer with spacers and nested sizers.
#include "zt/wrapsizer.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
std::vector<ztRect> Rects(ztSizer& sizer)
{
    std::vector<ztRect> rects;
    for (ztSizerItemList::Node* node = sizer.GetChildren().GetFirst(); node; node = node->GetNext())
        rects.push_back(node->GetData()->GetRect());
    return rects;
}

// An item that is not a spacer, as a window would be: a sizer holding one.
ztSizer* Block(int width, int height)
{
    ztBoxSizer* block = new ztBoxSizer(ztHORIZONTAL);
    block->Add(width, height);
    return block;
}

class CountedBoxSizer : public ztBoxSizer
{
public:
    explicit CountedBoxSizer(int* destroyed) : ztBoxSizer(ztHORIZONTAL), m_destroyed(destroyed)
    {
        Add(40, 10);
    }
    ~CountedBoxSizer() override { ++*m_destroyed; }

private:
    int* m_destroyed;
};
} // namespace

TEST(WrapSizer, ItemsWrapWhenTheLineIsFull)
{
    struct
    {
        const char* name;
        int flags;
        std::vector<ztRect> expected;
    } cases[] = {
        {"plain", 0, {ztRect(0, 0, 40, 10), ztRect(40, 0, 40, 10), ztRect(0, 10, 40, 10)}},
        {"last item of each line extended",
         ztEXTEND_LAST_ON_EACH_LINE,
         {ztRect(0, 0, 40, 10), ztRect(40, 0, 60, 10), ztRect(0, 10, 100, 10)}},
    };
    for (const auto& c : cases)
    {
        ztWrapSizer sizer(ztHORIZONTAL, c.flags);
        for (int i = 0; i < 3; ++i)
            sizer.Add(40, 10);
        sizer.SetDimension(ztPoint(0, 0), ztSize(100, 50));
        EXPECT_EQ(Rects(sizer), c.expected) << c.name;
        // The proportions lent for the layout are given back.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(sizer.GetItem(i)->GetProportion(), 0) << c.name;
    }
}

TEST(WrapSizer, SpacersAtTheStartOfALineAreDropped)
{
    struct
    {
        const char* name;
        int flags;
        int spacer;           // width of the spacer between the second and third item
        int expectedThirdX;   // where the third item lands
        int expectedThirdRow; // on which line
    } cases[] = {
        {"spacer starting the second line is dropped", ztREMOVE_LEADING_SPACES, 30, 0, 1},
        {"kept without the flag", 0, 30, 30, 1},
        {"spacer inside a line is kept", ztREMOVE_LEADING_SPACES, 10, 90, 0},
    };
    for (const auto& c : cases)
    {
        ztWrapSizer sizer(ztHORIZONTAL, c.flags);
        sizer.Add(Block(40, 10));
        sizer.Add(Block(40, 10));
        sizer.Add(c.spacer, 0);
        ztSizerItem* third = sizer.Add(Block(c.spacer == 10 ? 10 : 40, 10));
        sizer.SetDimension(ztPoint(0, 0), ztSize(100, 50));
        EXPECT_EQ(third->GetRect().x, c.expectedThirdX) << c.name;
        EXPECT_EQ(third->GetRect().y, 10 * c.expectedThirdRow) << c.name;
    }
}

TEST(WrapSizer, MinimumFollowsTheOfferedWidth)
{
    ztWrapSizer* wrap = new ztWrapSizer(ztHORIZONTAL, 0);
    for (int i = 0; i < 3; ++i)
        wrap->Add(40, 10);
    // Told nothing, the minimum is the largest item.
    EXPECT_EQ(wrap->GetMinSize(), ztSize(40, 10));

    ztBoxSizer column(ztVERTICAL);
    ztSizerItem* item = column.Add(wrap, 0, ztEXPAND);
    ztSizerItem* below = column.Add(10, 10);
    column.SetDimension(ztPoint(0, 0), ztSize(100, 200));
    // Offered 100 pixels, the items need two lines: 80 and 40 wide.
    EXPECT_EQ(item->GetMinSize(), ztSize(80, 20));
    EXPECT_EQ(below->GetRect().y, 20);
    EXPECT_EQ(Rects(*wrap)[2], ztRect(0, 10, 40, 10));
}

TEST(WrapSizer, MinimumFromTheOtherDirection)
{
    ztWrapSizer sizer(ztHORIZONTAL, 0);
    for (int i = 0; i < 3; ++i)
        sizer.Add(40, 10);
    sizer.GetMinSize();
    // Two lines of height 10 fit in 20: the lines grow from 60 until the
    // three items take two lines.
    EXPECT_TRUE(sizer.InformFirstDirection(ztVERTICAL, 20, 100));
    EXPECT_EQ(sizer.CalcMin(), ztSize(80, 20));
    // One line only: all items in a row.
    EXPECT_TRUE(sizer.InformFirstDirection(ztVERTICAL, 15, 200));
    EXPECT_EQ(sizer.CalcMin(), ztSize(120, 10));
    // A result that does not fit what is available keeps the previous one.
    EXPECT_TRUE(sizer.InformFirstDirection(ztVERTICAL, 20, -110));
    EXPECT_EQ(sizer.CalcMin(), ztSize(120, 10));
    EXPECT_FALSE(sizer.InformFirstDirection(0, 20, 0));
}

TEST(WrapSizer, ItemsAreDestroyedOnceByTheWrapSizer)
{
    int destroyed = 0;
    {
        ztWrapSizer sizer(ztHORIZONTAL);
        sizer.Add(new CountedBoxSizer(&destroyed));
        sizer.Add(new CountedBoxSizer(&destroyed));
        sizer.Add(new CountedBoxSizer(&destroyed));
        sizer.SetDimension(ztPoint(0, 0), ztSize(100, 100));
        EXPECT_TRUE(sizer.Remove(1));
        EXPECT_EQ(destroyed, 1);
        sizer.SetDimension(ztPoint(0, 0), ztSize(50, 100));
    }
    EXPECT_EQ(destroyed, 3);
}

TEST(WrapSizer, EmptyAndHiddenItems)
{
    ztWrapSizer empty;
    EXPECT_EQ(empty.GetMinSize(), ztSize(0, 0));
    empty.SetDimension(ztPoint(0, 0), ztSize(10, 10));

    ztWrapSizer sizer;
    ztSizerItem* hidden = sizer.Add(500, 500);
    ztSizerItem* shown = sizer.Add(Block(20, 5));
    hidden->Show(false);
    EXPECT_EQ(sizer.GetMinSize(), ztSize(20, 5));
    sizer.SetDimension(ztPoint(3, 4), ztSize(10, 10));
    EXPECT_EQ(shown->GetRect().GetPosition(), ztPoint(3, 4));
}

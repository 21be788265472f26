// Sizer arithmetic with spacers and nested sizers: no windows involved.
#include "zt/sizer.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace
{
struct SpacerCase
{
    int main;       // minimum along the sizer
    int proportion; // share of the free space
};

// Main sizes of the spacers of a box sizer of the given orientation after a
// layout in (total × 50) or (50 × total).
std::vector<int> LayOutBox(int orient, int total, const std::vector<SpacerCase>& spacers)
{
    // Each spacer measures 10 across, well within the 50 given to the sizer, so only the main
    // direction is under pressure.
    ztBoxSizer sizer(orient);
    for (const SpacerCase& s : spacers)
    {
        // The main size is the width in a horizontal sizer and the height in a vertical one.
        if (orient == ztHORIZONTAL)
            sizer.Add(s.main, 10, s.proportion);
        else
            sizer.Add(10, s.main, s.proportion);
    }
    // Runs the layout at once, so the rectangles can be read straight after it.
    sizer.SetDimension(ztPoint(0, 0),
                       orient == ztHORIZONTAL ? ztSize(total, 50) : ztSize(50, total));
    std::vector<int> sizes;
    // Children come in the order they were added, so the result lines up with the spacers passed
    // in.
    for (ztSizerItemList::Node* node = sizer.GetChildren().GetFirst(); node; node = node->GetNext())
    {
        const ztRect rect = node->GetData()->GetRect();
        sizes.push_back(orient == ztHORIZONTAL ? rect.width : rect.height);
    }
    return sizes;
}

// A box sizer that reports its destruction.
class TrackedBoxSizer : public ztBoxSizer
{
public:
    // The counter is only pointed to and must outlive the sizer. It rises by one per destruction,
    // so a double delete shows as well as a missing one.
    explicit TrackedBoxSizer(int* destroyed, int orient = ztHORIZONTAL)
        : ztBoxSizer(orient), m_destroyed(destroyed)
    {
    }
    ~TrackedBoxSizer() override { ++*m_destroyed; }

private:
    int* m_destroyed;
};

// Plays the user data of an item and reports its end the same way, apart from that of the sizer it
// is attached to.
class TrackedData : public ztObject
{
public:
    explicit TrackedData(int* destroyed) : m_destroyed(destroyed) {}
    ~TrackedData() override { ++*m_destroyed; }

private:
    int* m_destroyed;
};

// A sizer whose height follows from the width it is offered, the way a
// wrapping sizer's does: it needs `area` pixels in all.
class AreaSizer : public ztBoxSizer
{
public:
    // A sizer without items counts as hidden: one spacer keeps it shown.
    explicit AreaSizer(int area) : ztBoxSizer(ztHORIZONTAL), m_area(area) { Add(1, 1); }
    // Accepts only a positive width; anything else is refused and leaves the minimum as it was,
    // which also keeps the division below from a zero divisor.
    bool InformFirstDirection(int direction, int size, int) override
    {
        if (direction != ztHORIZONTAL || size <= 0)
            return false;
        // Rounds the height up so that the area always fits: 2000 over a width of 100 gives 20,
        // while 2001 would give 21.
        m_min = ztSize(size, (m_area + size - 1) / size);
        return true;
    }
    // Returns the stored minimum, so the answer changes once a width has been offered.
    ztSize CalcMin() override { return m_min; }
    // The one spacer is there only to keep the sizer shown, so there is nothing to place.
    void RecalcSizes() override {}

private:
    int m_area;
    // In force until a width is offered.
    ztSize m_min{10, 10};
};
} // namespace

// --- box sizer: the distribution of the main size ---------------------------

struct BoxCase
{
    const char* name;
    int orient;
    int total;
    std::vector<SpacerCase> spacers;
    std::vector<int> expected;
};

// Fixed items take their minimum first and the rest is shared by proportion. In the first case 100
// - 10 leaves 90, or 45 for each of two. Shares round down and are taken from what is left: 10
// over three items gives 3, then 7 over two gives 3, and the last gets 4.
TEST(BoxSizer, DistributesTheMainSizeByProportion)
{
    // An item whose minimum exceeds its share becomes fixed, and the shares are worked out again.
    // In the last case 100 / 4 is 25, so 45 and 40 are fixed; 15 remain for two, and as 7 is below
    // 10 the first is fixed too, leaving 5.
    const BoxCase cases[] = {
        {"fixed then two proportional",
         ztHORIZONTAL,
         100,
         {{10, 0}, {20, 1}, {20, 1}},
         {10, 45, 45}},
        {"remainder goes to later items", ztHORIZONTAL, 10, {{0, 1}, {0, 1}, {0, 1}}, {3, 3, 4}},
        {"a proportional item too small for its share is fixed (60/40)",
         ztHORIZONTAL,
         100,
         {{60, 1}, {10, 1}},
         {60, 40}},
        {"degenerate: the space runs out", ztHORIZONTAL, 50, {{30, 0}, {30, 0}}, {30, 20}},
        {"degenerate: later fixed items get nothing",
         ztHORIZONTAL,
         50,
         {{30, 0}, {30, 0}, {10, 0}},
         {30, 20, 0}},
        {"degenerate: fixed items before proportional ones",
         ztHORIZONTAL,
         50,
         {{30, 1}, {30, 0}},
         {20, 30}},
        {"proportions 1 and 3", ztVERTICAL, 80, {{0, 1}, {0, 3}}, {20, 60}},
        {"vertical like horizontal", ztVERTICAL, 100, {{10, 0}, {20, 1}, {20, 1}}, {10, 45, 45}},
        {"a negative proportion counts as 0", ztHORIZONTAL, 100, {{10, -1}, {0, 1}}, {10, 90}},
        {"only negative proportions: all fixed", ztHORIZONTAL, 100, {{10, -5}, {20, -1}}, {10, 20}},
        {"proportions near the int limit share without overflow",
         ztHORIZONTAL,
         100000,
         {{0, INT_MAX}, {0, INT_MAX}},
         {50000, 50000}},
        {"several items fixed one after another",
         ztHORIZONTAL,
         100,
         {{10, 1}, {45, 1}, {40, 1}, {0, 1}},
         {10, 45, 40, 5}},
    };
    // When the minimums do not fit, fixed items are served before proportional ones: with 50
    // pixels the fixed 30 is kept and the proportional item, though first in the list, gets 20.
    // Two proportions of INT_MAX add up to more than an int holds, so the sum needs a wider type.
    for (const BoxCase& c : cases)
        EXPECT_EQ(LayOutBox(c.orient, c.total, c.spacers), c.expected) << c.name;
}

TEST(BoxSizer, MinimumKeepsTheProportions)
{
    struct
    {
        std::vector<SpacerCase> spacers;
        // In the first case 90 shared 1 to 2 gives 30 and 60, so both minimums hold; the plain sum
        // of 40 would leave the first item only 13. In the second, the fixed 10 is added to 2 ×
        // 20.
        int expectedMain;
    } cases[] = {
        {{{30, 1}, {10, 2}}, 90}, // 3 × max(30/1, 10/2)
        {{{10, 0}, {20, 1}, {20, 1}}, 50},
        {{{10, -3}, {20, 1}}, 30}, // the negative proportion is a fixed item
        {{}, 0},
    };
    for (const auto& c : cases)
    {
        ztBoxSizer sizer(ztHORIZONTAL);
        for (const SpacerCase& s : c.spacers)
            sizer.Add(s.main, 7, s.proportion);
        // Across the sizer the largest item counts, not the sum: 7 however many there are, and 0
        // with none.
        EXPECT_EQ(sizer.GetMinSize(), ztSize(c.expectedMain, c.spacers.empty() ? 0 : 7));
    }
}

TEST(BoxSizer, OwnMinimumRaisesTheComputedOne)
{
    ztBoxSizer sizer(ztVERTICAL);
    sizer.Add(20, 30);
    sizer.SetMinSize(10, 50);
    // The larger value wins in each direction by itself: width 20 from the spacer, height 50 from
    // the sizer's own minimum.
    EXPECT_EQ(sizer.GetMinSize(), ztSize(20, 50));
}

TEST(BoxSizer, PlacesItemsAcrossByFlagsAndBorder)
{
    // A vertical sizer 100 wide; each spacer is 20 × 10 with the flags below.
    struct
    {
        const char* name;
        int flags;
        int border;
        // Right aligned with border: 100 - 20 - 5 = 75. Centred: (100 - 20) / 2 = 40. Expanded
        // with 3 at each side: 100 - 6 = 94.
        ztRect expected;
    } cases[] = {
        {"default: left", 0, 0, ztRect(0, 0, 20, 10)},
        {"border on all sides", ztALL, 5, ztRect(5, 5, 20, 10)},
        {"right aligned with border", ztALL | ztALIGN_RIGHT, 5, ztRect(75, 5, 20, 10)},
        {"centred", ztALIGN_CENTRE_HORIZONTAL, 0, ztRect(40, 0, 20, 10)},
        {"legacy centre bit", ztCENTRE, 0, ztRect(40, 0, 20, 10)},
        {"vertical centring does not apply across a vertical sizer", ztALIGN_CENTRE_VERTICAL, 0,
         ztRect(0, 0, 20, 10)},
        {"expand", ztEXPAND, 0, ztRect(0, 0, 100, 10)},
        {"expand with left and right border", ztEXPAND | ztLEFT | ztRIGHT, 3, ztRect(3, 0, 94, 10)},
        {"bottom border only adds height", ztBOTTOM, 4, ztRect(0, 0, 20, 10)},
    };
    for (const auto& c : cases)
    {
        ztBoxSizer sizer(ztVERTICAL);
        // Proportion 0 keeps the height at 10 although the sizer is 200 high, so the cases differ
        // only in border and in placement across.
        ztSizerItem* item = sizer.Add(20, 10, 0, c.flags, c.border);
        sizer.SetDimension(ztPoint(0, 0), ztSize(100, 200));
        EXPECT_EQ(item->GetRect(), c.expected) << c.name;
    }
}

TEST(BoxSizer, ItemsFollowEachOtherFromThePosition)
{
    ztBoxSizer sizer(ztHORIZONTAL);
    // The border adds 2 on each side, so the item takes up 14 pixels along the sizer and its
    // rectangle starts 2 inside the sizer's position, at 9, 11.
    ztSizerItem* a = sizer.Add(10, 10, 0, ztALL, 2);
    // Without a border it starts right after the first item's 14 pixels, at 7 + 14 = 21. Its top
    // is 9 + 30 - 10 = 29.
    ztSizerItem* b = sizer.Add(20, 10, 1, ztALIGN_BOTTOM);
    sizer.SetDimension(ztPoint(7, 9), ztSize(100, 30));
    EXPECT_EQ(a->GetRect(), ztRect(9, 11, 10, 10));
    // 100 - 14 left for b, bottom-aligned in the 30 pixels.
    EXPECT_EQ(b->GetRect(), ztRect(21, 29, 86, 10));
    EXPECT_EQ(b->GetPosition(), ztPoint(21, 29));
}

TEST(BoxSizer, CrossSizeIsCutToTheSizer)
{
    ztBoxSizer sizer(ztHORIZONTAL);
    // Uncut, bottom alignment would put the item at 30 - 80 = -50, above the sizer. Cutting the
    // height to 30 first gives 0.
    ztSizerItem* item = sizer.Add(10, 80, 0, ztALIGN_BOTTOM);
    sizer.SetDimension(ztPoint(0, 0), ztSize(50, 30));
    EXPECT_EQ(item->GetRect(), ztRect(0, 0, 10, 30));
}

TEST(BoxSizer, HiddenItemTakesNoSpaceUnlessReserved)
{
    for (bool reserve : {false, true})
    {
        ztBoxSizer sizer(ztHORIZONTAL);
        sizer.Add(10, 10);
        // With the flag the hidden item keeps its 30 pixels: the minimum is 10 + 30 + 10 = 50 and
        // the last item starts at 40. Without it the values are 20 and 10.
        ztSizerItem* hidden = sizer.Add(30, 10, 0, reserve ? ztRESERVE_SPACE_EVEN_IF_HIDDEN : 0);
        ztSizerItem* last = sizer.Add(10, 10);
        hidden->Show(false);
        // IsShown tells whether the item takes part in the layout, so a hidden item that reserves
        // its space still answers true.
        EXPECT_EQ(hidden->IsShown(), reserve);
        EXPECT_EQ(sizer.GetMinSize(), ztSize(reserve ? 50 : 20, 10));
        sizer.SetDimension(ztPoint(0, 0), ztSize(100, 10));
        EXPECT_EQ(last->GetRect().x, reserve ? 40 : 10);
    }
}

TEST(BoxSizer, AddSpacerFollowsTheOrientation)
{
    ztBoxSizer vertical(ztVERTICAL);
    ztBoxSizer horizontal(ztHORIZONTAL);
    // Only the direction along the sizer gets the size; the other stays 0 so that the spacer does
    // not widen the sizer.
    EXPECT_EQ(vertical.AddSpacer(8)->GetSpacer(), ztSize(0, 8));
    EXPECT_EQ(horizontal.AddSpacer(8)->GetSpacer(), ztSize(8, 0));
    EXPECT_EQ(horizontal.AddStretchSpacer(2)->GetProportion(), 2);
}

TEST(BoxSizer, NestedSizerGetsItsRectangle)
{
    ztBoxSizer outer(ztVERTICAL);
    // Allocated with new because the outer sizer deletes the sizers nested in it.
    ztBoxSizer* inner = new ztBoxSizer(ztHORIZONTAL);
    ztSizerItem* left = inner->Add(10, 10, 1);
    ztSizerItem* right = inner->Add(10, 10, 1);
    outer.Add(20, 20);
    // Below the 20 of the spacer 80 pixels remain. The border of 5 on every side leaves 90 × 70 at
    // 5, 25, which the two inner items split into 45 each.
    outer.Add(inner, 1, ztEXPAND | ztALL, 5);
    outer.SetDimension(ztPoint(0, 0), ztSize(100, 100));
    EXPECT_EQ(inner->GetPosition(), ztPoint(5, 25));
    EXPECT_EQ(inner->GetSize(), ztSize(90, 70));
    // The height stays at 10: the inner items are not expanded across their sizer.
    EXPECT_EQ(left->GetRect(), ztRect(5, 25, 45, 10));
    EXPECT_EQ(right->GetRect(), ztRect(50, 25, 45, 10));
}

TEST(BoxSizer, ItemsAdaptingToTheCrossSizeTakeTheFreeSpace)
{
    // The area sizer needs 2000 pixels: offered a width of 100 it needs a
    // height of 20, which comes out of the free space of the vertical box.
    ztBoxSizer sizer(ztVERTICAL);
    // Expanding is what gives the nested sizer the full width of 100, from which its height
    // follows.
    ztSizerItem* adaptive = sizer.Add(new AreaSizer(2000), 0, ztEXPAND);
    ztSizerItem* stretch = sizer.Add(0, 0, 1);
    sizer.SetDimension(ztPoint(0, 0), ztSize(100, 100));
    EXPECT_EQ(adaptive->GetRect(), ztRect(0, 0, 100, 20));
    // 100 - 20 leaves 80. Had the layout used the starting minimum of 10, the spacer would have
    // received 90. Its width is 0 because it is not expanded.
    EXPECT_EQ(stretch->GetRect(), ztRect(0, 20, 0, 80));
}

// --- items -------------------------------------------------------------------

TEST(SizerItem, ShapedItemKeepsItsRatio)
{
    struct
    {
        const char* name;
        int flags;
        ztSize cell;
        // In the 100 × 100 cell the height becomes 100 / 2 = 50, and the spare 50 puts the item at
        // 25 when centred or 50 at the bottom. In the 100 × 20 cell the width becomes 20 × 2 = 40,
        // and the spare 60 gives 30 or 60.
        ztRect expected;
    } cases[] = {
        {"too tall: height cut", ztSHAPED, ztSize(100, 100), ztRect(0, 0, 100, 50)},
        {"too tall, centred vertically", ztSHAPED | ztALIGN_CENTER_VERTICAL, ztSize(100, 100),
         ztRect(0, 25, 100, 50)},
        {"too tall, bottom", ztSHAPED | ztALIGN_BOTTOM, ztSize(100, 100), ztRect(0, 50, 100, 50)},
        {"too wide: width cut", ztSHAPED, ztSize(100, 20), ztRect(0, 0, 40, 20)},
        {"too wide, centred", ztSHAPED | ztALIGN_CENTER_HORIZONTAL, ztSize(100, 20),
         ztRect(30, 0, 40, 20)},
        {"too wide, right", ztSHAPED | ztALIGN_RIGHT, ztSize(100, 20), ztRect(60, 0, 40, 20)},
        {"exact", ztSHAPED, ztSize(40, 20), ztRect(0, 0, 40, 20)},
    };
    for (const auto& c : cases)
    {
        // An item can be laid out by itself, without a sizer around it.
        ztSizerItem item(20, 10, 0, c.flags); // ratio 2
        EXPECT_FLOAT_EQ(item.GetRatio(), 2.0f);
        item.SetDimension(ztPoint(0, 0), c.cell);
        EXPECT_EQ(item.GetRect(), c.expected) << c.name;
    }
}

TEST(SizerItem, RatioThatIsNotPositiveMeansNotShaped)
{
    for (float ratio : {0.0f, -2.0f})
    {
        ztSizerItem item(20, 10, 0, ztSHAPED);
        // Overrides the ratio of 2 taken from the spacer's size. A ratio of 0 cannot be divided by
        // and a negative one would give a negative size, so the item fills the cell as if it were
        // not shaped.
        item.SetRatio(ratio);
        item.SetDimension(ztPoint(0, 0), ztSize(100, 100));
        EXPECT_EQ(item.GetRect(), ztRect(0, 0, 100, 100)) << ratio;
    }
}

TEST(SizerItem, ExtremeRatiosStayWithinTheIntRange)
{
    ztSizerItem wide(20, 10, 0, ztSHAPED);
    // The height, 100 / 1e30, comes down to 0. The matching width of 100 × 1e30 is far beyond an
    // int, and converting such a float is undefined behaviour, so it must never be converted.
    wide.SetRatio(1e30f);
    wide.SetDimension(ztPoint(0, 0), ztSize(100, 100));
    EXPECT_EQ(wide.GetRect(), ztRect(0, 0, 100, 0));

    ztSizerItem tall(20, 10, 0, ztSHAPED);
    // The reverse: the width comes down to 0, while 100 / 1e-30 is the value that would not fit.
    tall.SetRatio(1e-30f);
    tall.SetDimension(ztPoint(0, 0), ztSize(100, 100));
    EXPECT_EQ(tall.GetRect(), ztRect(0, 0, 0, 100));
}

TEST(SizerItem, SpacerRatioAndMinimum)
{
    // A height of 0 gives no quotient, so the ratio falls back to 1.
    ztSizerItem flat(30, 0);
    EXPECT_FLOAT_EQ(flat.GetRatio(), 1.0f);
    // The right side has no border, so 4 is added once to the width and twice to the height: 34 ×
    // 18.
    ztSizerItem item(30, 10, 0, ztLEFT | ztTOP | ztBOTTOM, 4);
    EXPECT_EQ(item.GetMinSize(), ztSize(30, 10));
    EXPECT_EQ(item.GetMinSizeWithBorder(), ztSize(34, 18));
    EXPECT_EQ(item.CalcMin(), ztSize(34, 18));
    // GetSize includes the border, unlike GetMinSize above.
    EXPECT_EQ(item.GetSize(), ztSize(34, 18));
    EXPECT_TRUE(item.IsSpacer());
    EXPECT_EQ(item.GetWindow(), nullptr);
    EXPECT_EQ(item.GetSizer(), nullptr);
    EXPECT_EQ(item.GetId(), -3);
}

TEST(SizerItem, BorderLargerThanTheAreaLeavesAnEmptyRectangle)
{
    ztSizerItem item(10, 10, 0, ztALL, 30);
    // Two borders of 30 exceed the 40 pixels by 20. The size stops at 0 instead of going negative,
    // while the position still moves in by the border.
    item.SetDimension(ztPoint(0, 0), ztSize(40, 40));
    EXPECT_EQ(item.GetRect(), ztRect(30, 30, 0, 0));
}

TEST(SizerItem, NestedSizerShapedTakesItsRatioFromTheMinimum)
{
    ztBoxSizer* nested = new ztBoxSizer(ztHORIZONTAL);
    nested->Add(30, 10);
    ztSizerItem item(nested, 0, ztSHAPED);
    // The ratio is read after the minimum has been calculated: 30 / 10 = 3.
    EXPECT_EQ(item.CalcMin(), ztSize(30, 10));
    EXPECT_FLOAT_EQ(item.GetRatio(), 3.0f);
}

TEST(SizerItem, FreeAndUserData)
{
    int dataDestroyed = 0, sizerDestroyed = 0;
    {
        ztSizerItem item(new TrackedBoxSizer(&sizerDestroyed), 0, 0, 0,
                         new TrackedData(&dataDestroyed));
        // Deletes the nested sizer but not the user data, which lives until the item itself is
        // destroyed. The emptied item counts as hidden and can be filled again, here with a
        // spacer.
        item.Free();
        EXPECT_EQ(sizerDestroyed, 1);
        EXPECT_FALSE(item.IsSizer());
        EXPECT_FALSE(item.IsShown());
        item.AssignSpacer(5, 6);
        EXPECT_EQ(item.GetSpacer(), ztSize(5, 6));
        EXPECT_EQ(dataDestroyed, 0);
    }
    EXPECT_EQ(dataDestroyed, 1);
}

TEST(SizerFlags, BuildsProportionFlagsAndBorder)
{
    // Each call adds to the flags already set, so the order does not matter unless two alignments
    // compete.
    const ztSizerFlags flags = ztSizerFlags(2).Expand().Border(ztLEFT).Centre();
    EXPECT_EQ(flags.GetProportion(), 2);
    EXPECT_EQ(flags.GetFlags(), ztEXPAND | ztLEFT | ztALIGN_CENTRE);
    EXPECT_EQ(flags.GetBorderInPixels(), 5);
    EXPECT_EQ(ztSizerFlags().DoubleBorder().GetBorderInPixels(), 10);
    // A later alignment replaces the earlier one: Right clears both centring directions.
    EXPECT_EQ(ztSizerFlags().Centre().Right().GetFlags(), ztALIGN_RIGHT);

    ztBoxSizer sizer(ztHORIZONTAL);
    // Twice the default border of 5, on the left and right only.
    ztSizerItem* item = sizer.Add(10, 10, ztSizerFlags(1).DoubleHorzBorder());
    EXPECT_EQ(item->GetFlag(), ztLEFT | ztRIGHT);
    EXPECT_EQ(item->GetBorder(), 10);
    EXPECT_EQ(item->GetProportion(), 1);
}

// --- list operations -------------------------------------------------------------

TEST(SizerList, InsertBeyondTheCountIsRefused)
{
    ztBoxSizer sizer(ztHORIZONTAL);
    // The index may equal the count, which appends, but not exceed it. In an empty sizer only 0 is
    // valid.
    EXPECT_EQ(sizer.Insert(1, 10, 10), nullptr);
    EXPECT_EQ(sizer.GetItemCount(), 0u);
    ztSizerItem* first = sizer.Insert(0, 10, 10);
    ztSizerItem* appended = sizer.Insert(1, 20, 10);
    // Goes in before the item at index 1, which moves to index 2.
    ztSizerItem* between = sizer.Insert(1, 30, 10);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(sizer.GetItem(0), first);
    EXPECT_EQ(sizer.GetItem(1), between);
    EXPECT_EQ(sizer.GetItem(2), appended);

    // A refused item stays the caller's.
    ztSizerItem mine(5, 5);
    // The item is on the stack, so a sizer that took it over would later delete memory that did
    // not come from new.
    EXPECT_EQ(sizer.Insert(9, &mine), nullptr);
    EXPECT_EQ(sizer.GetItemCount(), 3u);

    int destroyed = 0;
    TrackedBoxSizer nested(&destroyed);
    // A refused nested sizer is not deleted either. The count is 3, so 4 is the first index too
    // far.
    EXPECT_EQ(sizer.Insert(4, &nested), nullptr);
    EXPECT_EQ(destroyed, 0);
}

TEST(SizerList, PrependAndIndexesOutOfRange)
{
    ztBoxSizer sizer(ztVERTICAL);
    ztSizerItem* b = sizer.Add(1, 1);
    ztSizerItem* a = sizer.Prepend(2, 2);
    EXPECT_EQ(sizer.GetItem(0), a);
    EXPECT_EQ(sizer.GetItem(1), b);
    EXPECT_EQ(sizer.GetItem(2), nullptr);
    EXPECT_EQ(sizer.GetItem(-1), nullptr);
    // Index functions report a bad index through their result, with false or null, and leave the
    // list alone. With two items, 2 is the first one out of range.
    EXPECT_FALSE(sizer.Remove(2));
    EXPECT_FALSE(sizer.Detach(-1));
    EXPECT_FALSE(sizer.Show(5, false));
    EXPECT_FALSE(sizer.IsShown(5));
    ztSizerItem spare(1, 1);
    EXPECT_FALSE(sizer.Replace(size_t(2), &spare));
}

TEST(SizerList, DetachKeepsANestedSizerRemoveDeletesIt)
{
    int destroyed = 0;
    ztBoxSizer sizer(ztHORIZONTAL);
    TrackedBoxSizer* kept = new TrackedBoxSizer(&destroyed);
    TrackedBoxSizer* removed = new TrackedBoxSizer(&destroyed);
    sizer.Add(kept);
    sizer.Add(removed);
    sizer.Add(5, 5);

    // Removes the item but leaves the sizer to the caller; Remove below deletes it as well.
    EXPECT_TRUE(sizer.Detach(kept));
    EXPECT_EQ(destroyed, 0);
    EXPECT_FALSE(sizer.Detach(kept));
    EXPECT_TRUE(sizer.Remove(removed));
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(sizer.GetItemCount(), 1u);

    // The detached sizer goes back in and is detached by index this time, with the same outcome.
    sizer.Insert(0, kept);
    EXPECT_TRUE(sizer.Detach(0));
    EXPECT_EQ(destroyed, 1);
    // After the last detach nobody else owns the sizer, so the test has to delete it.
    delete kept;
    EXPECT_EQ(destroyed, 2);
}

TEST(SizerList, ReplaceSizerRecursivelyAndByIndex)
{
    int destroyed = 0;
    ztBoxSizer outer(ztHORIZONTAL);
    ztBoxSizer* middle = new ztBoxSizer(ztVERTICAL);
    TrackedBoxSizer* deep = new TrackedBoxSizer(&destroyed);
    middle->Add(deep, 3);
    outer.Add(middle);

    ztBoxSizer* replacement = new ztBoxSizer(ztHORIZONTAL);
    // Without the recursive flag only direct children are searched, and the sizer sits one level
    // deeper. The failed call does not take the replacement over, so it can be passed again.
    EXPECT_FALSE(outer.Replace(deep, replacement));
    EXPECT_TRUE(outer.Replace(deep, replacement, true));
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(middle->GetItem(0)->GetSizer(), replacement);
    // Only the sizer inside the item was exchanged; the item and its proportion of 3 remain.
    EXPECT_EQ(middle->GetItem(0)->GetProportion(), 3);

    ztSizerItem* spacer = new ztSizerItem(9, 9);
    // This form exchanges the whole item, and the earlier replacement goes with the old one.
    EXPECT_TRUE(middle->Replace(size_t(0), spacer));
    EXPECT_EQ(middle->GetItem(0), spacer);
    // The item is already in the list; taking it a second time would lead to a double delete.
    EXPECT_FALSE(middle->Replace(size_t(1), spacer));
}

TEST(SizerList, FindsItemsRecursivelyAndById)
{
    ztBoxSizer outer(ztHORIZONTAL);
    ztBoxSizer* a = new ztBoxSizer(ztVERTICAL);
    ztBoxSizer* b = new ztBoxSizer(ztVERTICAL);
    outer.Add(a);
    a->Add(b);
    ztSizerItem* deep = b->Add(1, 1);
    deep->SetId(42);

    EXPECT_EQ(outer.GetItem(b), nullptr);
    // Returns the item that holds b, which is in a's list, not an item inside b.
    EXPECT_EQ(outer.GetItem(b, true), a->GetItem(0));
    EXPECT_EQ(outer.GetItemById(42), nullptr);
    EXPECT_EQ(outer.GetItemById(42, true), deep);
    // The cast selects the overload for sizers. A spacer also reports a null sizer, so a plain
    // comparison would wrongly match the item in b.
    EXPECT_EQ(outer.GetItem(static_cast<ztSizer*>(nullptr), true), nullptr);
}

TEST(SizerList, ShowAndHideNestedSizers)
{
    ztBoxSizer outer(ztHORIZONTAL);
    ztBoxSizer* nested = new ztBoxSizer(ztHORIZONTAL);
    ztSizerItem* s1 = nested->Add(10, 10);
    ztSizerItem* s2 = nested->Add(10, 10);
    outer.Add(nested);
    outer.Add(5, 5);

    EXPECT_TRUE(outer.IsShown(nested));
    // Hiding a nested sizer hides its items, and a sizer counts as shown only while one of them
    // is. Its 20 pixels then drop out of the minimum, leaving the 5 × 5 spacer.
    EXPECT_TRUE(outer.Hide(nested));
    EXPECT_FALSE(s1->IsShown());
    EXPECT_FALSE(s2->IsShown());
    EXPECT_FALSE(outer.IsShown(nested));
    EXPECT_EQ(outer.GetMinSize(), ztSize(5, 5));

    EXPECT_TRUE(outer.Show(0));
    EXPECT_TRUE(outer.IsShown(0));
    // A sizer without items is never shown.
    ztBoxSizer* empty = new ztBoxSizer(ztVERTICAL);
    outer.Add(empty);
    EXPECT_FALSE(outer.IsShown(empty));
    ztBoxSizer stranger(ztVERTICAL);
    // A sizer that is not in the list answers false, just like a hidden one.
    EXPECT_FALSE(outer.IsShown(&stranger));
}

TEST(SizerList, SetItemMinSize)
{
    ztBoxSizer outer(ztHORIZONTAL);
    ztBoxSizer* nested = new ztBoxSizer(ztHORIZONTAL);
    ztBoxSizer* deeper = new ztBoxSizer(ztHORIZONTAL);
    deeper->Add(1, 1); // a sizer without shown items would take no space
    nested->Add(deeper);
    outer.Add(nested);
    outer.Add(5, 5);

    EXPECT_TRUE(outer.SetItemMinSize(deeper, 40, 30)); // found in a nested sizer
    EXPECT_EQ(deeper->GetMinSize(), ztSize(40, 30));
    EXPECT_TRUE(outer.SetItemMinSize(1, 7, 8)); // the spacer item
    EXPECT_EQ(outer.GetItem(1)->GetMinSize(), ztSize(7, 8));
    EXPECT_TRUE(outer.SetItemMinSize(0, ztSize(50, 1))); // the nested sizer's own minimum
    // Width: 50, the nested sizer's own minimum, which exceeds the 40 of the deeper one, plus 7
    // for the spacer. Height: the largest of 30, 1 and 8.
    EXPECT_EQ(outer.GetMinSize(), ztSize(57, 30));
    EXPECT_FALSE(outer.SetItemMinSize(2, 1, 1));
}

TEST(SizerList, ClearAndDestructionDeleteNestedSizersAndUserData)
{
    int sizers = 0, data = 0;
    {
        ztBoxSizer outer(ztHORIZONTAL);
        TrackedBoxSizer* nested = new TrackedBoxSizer(&sizers);
        // One piece of user data hangs on an item two levels down, the other on a direct child, so
        // clearing has to work through all levels.
        nested->Add(new TrackedBoxSizer(&sizers), 0, 0, 0, new TrackedData(&data));
        outer.Add(nested);
        outer.Add(1, 1, 0, 0, 0, new TrackedData(&data));
        outer.Clear();
        EXPECT_EQ(sizers, 2);
        EXPECT_EQ(data, 2);
        EXPECT_TRUE(outer.IsEmpty());
        // Clear leaves the sizer usable; the one added here dies with it, bringing the count to 3.
        outer.Add(new TrackedBoxSizer(&sizers));
    }
    EXPECT_EQ(sizers, 3);
}

TEST(SizerList, ContainingWindowReachesNestedSizers)
{
    // Any address serves: the sizers only pass the pointer on.
    ztWindow* window = reinterpret_cast<ztWindow*>(alignof(void*) * 16);
    ztBoxSizer outer(ztHORIZONTAL);
    ztBoxSizer* nested = new ztBoxSizer(ztHORIZONTAL);
    outer.Add(nested);
    ztBoxSizer* later = new ztBoxSizer(ztHORIZONTAL);
    outer.SetContainingWindow(window);
    // Added after the window was set, so the window has to be handed over on adding and not only
    // by SetContainingWindow.
    nested->Add(later);
    EXPECT_EQ(nested->GetContainingWindow(), window);
    EXPECT_EQ(later->GetContainingWindow(), window);
    // Null travels down like any other pointer, and the made-up address is gone before the sizers
    // are destroyed.
    outer.SetContainingWindow(nullptr);
    EXPECT_EQ(later->GetContainingWindow(), nullptr);
}

TEST(SizerFitting, NullWindowGivesTheDefaultSize)
{
    ztBoxSizer sizer(ztHORIZONTAL);
    EXPECT_EQ(sizer.ComputeFittingClientSize(nullptr), ztDefaultSize);
    EXPECT_EQ(sizer.ComputeFittingWindowSize(nullptr), ztDefaultSize);
    EXPECT_EQ(sizer.Fit(nullptr), ztDefaultSize);
    // No result to compare: the two calls only have to return without touching the null window.
    sizer.SetSizeHints(nullptr);
    sizer.FitInside(nullptr);
}

// --- grid sizers ------------------------------------------------------------------

TEST(GridSizer, RowsAndColumnsFromTheItemCount)
{
    struct
    {
        int rows, cols, items;
        // The open dimension is rounded up: 7 items in 3 columns need 3 rows, and 7 in 2 rows need
        // 4 columns. Five items in a 2 × 2 grid keep the 2 columns and grow to 3 rows.
        int expectedRows, expectedCols;
    } cases[] = {
        {0, 3, 7, 3, 3}, {2, 0, 7, 2, 4},
        {2, 2, 4, 2, 2}, {2, 2, 5, 3, 2}, // a full fixed grid grows by rows
        {0, 3, 0, 0, 3},
    };
    for (const auto& c : cases)
    {
        ztGridSizer sizer(c.rows, c.cols, 0, 0);
        for (int i = 0; i < c.items; ++i)
            sizer.Add(1, 1);
        // Impossible starting values, so that a result the call failed to write is noticed.
        int rows = -9, cols = -9;
        sizer.CalcRowsCols(rows, cols);
        EXPECT_EQ(rows, c.expectedRows) << c.rows << "x" << c.cols << " " << c.items;
        EXPECT_EQ(cols, c.expectedCols) << c.rows << "x" << c.cols << " " << c.items;
    }
    // Rows and columns cannot both be left open, so with no columns given the grid gets one row.
    // With 4 columns the row count stays 0, to be worked out from the items.
    EXPECT_EQ(ztGridSizer(0).GetRows(), 1);
    EXPECT_EQ(ztGridSizer(4).GetRows(), 0);
    EXPECT_EQ(ztGridSizer(0, 0, 0, 0).GetRows(), 1);
}

TEST(GridSizer, EqualCellsWithGaps)
{
    ztGridSizer sizer(3, 4, 6); // vgap 4, hgap 6
    std::vector<ztSizerItem*> items;
    // Widths run from 10 to 16, and the widest sets the width of every cell.
    for (int i = 0; i < 7; ++i)
        items.push_back(sizer.Add(10 + i, 5, 0, i == 6 ? ztEXPAND : ztALIGN_CENTRE));
    // Cell 16 × 5: 3 × 16 + 2 × 6 wide, 3 × 5 + 2 × 4 high.
    EXPECT_EQ(sizer.GetMinSize(), ztSize(60, 23));

    sizer.SetDimension(ztPoint(1, 2), ztSize(72, 38));
    // Cells are (72 - 12) / 3 = 20 wide and (38 - 8) / 3 = 10 high.
    EXPECT_EQ(items[0]->GetRect(), ztRect(1 + 5, 2 + 2, 10, 5));
    // Index 4 is the second column of the second row. A cell and its gap are 26 wide and 14 high;
    // centring adds (20 - 14) / 2 = 3 and (10 - 5) / 2 = 2, rounded down.
    EXPECT_EQ(items[4]->GetRect(), ztRect(1 + 26 + 3, 2 + 14 + 2, 14, 5));
    // The last row holds only the seventh item, expanded over its cell.
    EXPECT_EQ(items[6]->GetRect(), ztRect(1, 2 + 28, 20, 10));
}

TEST(GridSizer, CountsOfZeroGiveNoGrid)
{
    ztGridSizer sizer(2);
    sizer.Add(10, 10);
    sizer.SetRows(0);
    sizer.SetCols(0);
    // With neither count given the item has no cell, so it adds nothing to the minimum.
    EXPECT_EQ(sizer.GetMinSize(), ztSize(0, 0));
    sizer.SetDimension(ztPoint(0, 0), ztSize(100, 100)); // must not divide by zero
}

TEST(GridSizer, AlignmentInTheCell)
{
    struct
    {
        int flags;
        ztPoint expected;
    } cases[] = {
        {0, ztPoint(0, 0)},
        {ztALIGN_RIGHT, ztPoint(90, 0)},
        {ztALIGN_BOTTOM, ztPoint(0, 90)},
        {ztALIGN_CENTRE, ztPoint(45, 45)},
        {ztALIGN_RIGHT | ztALIGN_CENTRE_VERTICAL, ztPoint(90, 45)},
    };
    for (const auto& c : cases)
    {
        ztGridSizer sizer(1);
        ztSizerItem* item = sizer.Add(10, 10, 0, c.flags);
        // One item in one column has the whole area as its cell, leaving 90 spare pixels each way
        // and 45 when centred.
        sizer.SetDimension(ztPoint(0, 0), ztSize(100, 100));
        EXPECT_EQ(item->GetRect().GetPosition(), c.expected) << c.flags;
    }
}

TEST(FlexGridSizer, RowsAndColumnsTakeTheirLargestItem)
{
    ztFlexGridSizer sizer(2, 3, 4); // vgap 3, hgap 4
    sizer.Add(10, 5);
    sizer.Add(30, 8);
    sizer.Add(20, 12);
    sizer.Add(5, 5);
    // The columns hold widths 10, 20 and 30, 5, so they are 20 and 30 wide; the rows are 8 and 12
    // high. Each gap counts once between two cells.
    EXPECT_EQ(sizer.GetMinSize(), ztSize(20 + 4 + 30, 8 + 3 + 12));
    const ztArrayInt& widths = sizer.GetColWidths();
    const ztArrayInt& heights = sizer.GetRowHeights();
    ASSERT_EQ(widths.GetCount(), 2u);
    EXPECT_EQ(widths[0], 20);
    EXPECT_EQ(widths[1], 30);
    EXPECT_EQ(heights[0], 8);
    EXPECT_EQ(heights[1], 12);

    sizer.SetDimension(ztPoint(0, 0), sizer.GetMinSize());
    // The fourth item starts after the first column and row with their gaps: 20 + 4 and 8 + 3.
    EXPECT_EQ(sizer.GetItem(3)->GetRect(), ztRect(24, 11, 5, 5));
}

TEST(FlexGridSizer, RowOfHiddenItemsTakesNoSpaceAndNoGap)
{
    ztFlexGridSizer sizer(2, 10, 0);
    sizer.Add(10, 10);
    sizer.Add(10, 10);
    ztSizerItem* h1 = sizer.Add(10, 50);
    ztSizerItem* h2 = sizer.Add(10, 50);
    ztSizerItem* last = sizer.Add(10, 10);
    h1->Show(false);
    h2->Show(false);
    // 10 + 10 + 10: two shown rows and the single gap between them. Neither the 50 of the hidden
    // row nor a second gap is counted.
    EXPECT_EQ(sizer.GetMinSize(), ztSize(20, 30));
    // A row without shown items is marked with -1, which keeps it apart from a shown row of height
    // 0, since that one would still get its gap.
    EXPECT_EQ(sizer.GetRowHeights()[1], -1);
    sizer.SetDimension(ztPoint(0, 0), ztSize(20, 30));
    EXPECT_EQ(last->GetRect(), ztRect(0, 20, 10, 10));
}

TEST(FlexGridSizer, GrowableColumnsShareTheExtraSpace)
{
    struct
    {
        const char* name;
        // Proportions of the first and third columns; the middle one never grows and stays at 10.
        int p0, p2;
        ztFlexSizerGrowMode mode;
        int direction;
        std::vector<int> widths;
    } cases[] = {
        {"proportions 1 and 3", 1, 3, ztFLEX_GROWMODE_SPECIFIED, ztBOTH, {20, 10, 40}},
        {"all proportions 0: equal shares", 0, 0, ztFLEX_GROWMODE_SPECIFIED, ztBOTH, {30, 10, 30}},
        {"proportions only used in the specified mode",
         1,
         3,
         ztFLEX_GROWMODE_ALL,
         ztBOTH,
         {30, 10, 30}},
        {"not flexible and no growing", 1, 3, ztFLEX_GROWMODE_NONE, ztVERTICAL, {10, 10, 10}},
        {"not flexible but specified growth",
         1,
         3,
         ztFLEX_GROWMODE_SPECIFIED,
         ztVERTICAL,
         {20, 10, 40}},
        {"negative proportion counts as 0", -1, 3, ztFLEX_GROWMODE_SPECIFIED, ztBOTH, {10, 10, 50}},
    };
    for (const auto& c : cases)
    {
        ztFlexGridSizer sizer(3);
        // Expanded so that the width of each item shows the width of its column.
        for (int i = 0; i < 3; ++i)
            sizer.Add(10, 10, 0, ztEXPAND);
        sizer.AddGrowableCol(0, c.p0);
        sizer.AddGrowableCol(2, c.p2);
        sizer.SetNonFlexibleGrowMode(c.mode);
        sizer.SetFlexibleDirection(c.direction);
        sizer.SetDimension(ztPoint(0, 0), ztSize(70, 10)); // 40 extra pixels
        std::vector<int> widths;
        for (int i = 0; i < 3; ++i)
            widths.push_back(sizer.GetItem(i)->GetRect().width);
        // The 40 extra pixels split 1 to 3 as 10 and 30, giving 20 and 40. Equal shares give 30
        // each. With a proportion of -1 taken as 0, the third column gets all 40.
        EXPECT_EQ(widths, c.widths) << c.name;
    }
}

TEST(FlexGridSizer, GrowableRowsAndTheirBookkeeping)
{
    ztFlexGridSizer fixed(3, 1, 0, 0);
    // The row count is fixed at 3, so row 5 can never exist and is not recorded; row 2 is the last
    // valid one.
    fixed.AddGrowableRow(5);
    EXPECT_FALSE(fixed.IsRowGrowable(5));
    fixed.AddGrowableRow(2);
    EXPECT_TRUE(fixed.IsRowGrowable(2));
    fixed.RemoveGrowableRow(2);
    EXPECT_FALSE(fixed.IsRowGrowable(2));

    ztFlexGridSizer sizer(1);
    ztSizerItem* a = sizer.Add(10, 10, 0, ztEXPAND);
    ztSizerItem* b = sizer.Add(10, 10, 0, ztEXPAND);
    sizer.AddGrowableRow(1);
    sizer.AddGrowableCol(7); // beyond the columns: takes no part
    // The rows need 20 of the 50 pixels, and the extra 30 all go to the second: 10 + 30 = 40.
    sizer.SetDimension(ztPoint(0, 0), ztSize(10, 50));
    EXPECT_EQ(a->GetRect(), ztRect(0, 0, 10, 10));
    EXPECT_EQ(b->GetRect(), ztRect(0, 10, 10, 40));
}

TEST(FlexGridSizer, NonFlexibleDirectionIsUniform)
{
    ztFlexGridSizer sizer(2);
    sizer.Add(10, 5);
    sizer.Add(30, 8);
    sizer.SetFlexibleDirection(ztVERTICAL);
    // Columns are not flexible here, so both take the widest item: 2 × 30 = 60.
    EXPECT_EQ(sizer.GetMinSize(), ztSize(60, 8));
    sizer.SetFlexibleDirection(ztHORIZONTAL);
    sizer.Add(1, 20);
    // Now the columns are flexible, 10 + 30 = 40, and the rows are uniform. The third item opens a
    // second row 20 high, so both rows take 20.
    EXPECT_EQ(sizer.GetMinSize(), ztSize(40, 40));
}

// --- static box and standard buttons -------------------------------------------

namespace
{
// A static box sizer with fixed frame borders and no box window.
class FramedSizer : public ztStaticBoxSizer
{
public:
    FramedSizer() : ztStaticBoxSizer(nullptr, ztVERTICAL) {}

protected:
    // Stands in for the measurements of a real box: 15 at the top and 5 at the other three sides,
    // so the frame adds 10 to the width and 20 to the height.
    void GetBoxBorders(int* top, int* other) const override
    {
        *top = 15;
        *other = 5;
    }
};
} // namespace

TEST(StaticBoxSizer, ItemsSitInsideTheFrame)
{
    FramedSizer sizer;
    ztSizerItem* item = sizer.Add(40, 20, 1, ztEXPAND);
    EXPECT_EQ(sizer.GetMinSize(), ztSize(40 + 10, 20 + 20));
    // The item gets what is left inside the frame: it starts at 10 + 5, 20 + 15 and measures 90 ×
    // 60.
    sizer.SetDimension(ztPoint(10, 20), ztSize(100, 80));
    EXPECT_EQ(item->GetRect(), ztRect(15, 35, 90, 60));
    // The sizer's own rectangle is restored after the inner layout.
    EXPECT_EQ(sizer.GetPosition(), ztPoint(10, 20));
    EXPECT_EQ(sizer.GetSize(), ztSize(100, 80));
}

TEST(StdDialogButtonSizer, WithoutButtonsOnlyTheStretchSpacer)
{
    ztStdDialogButtonSizer sizer;
    EXPECT_EQ(sizer.GetOrientation(), ztHORIZONTAL);
    // Realize builds the list from the buttons set before it. With none set, the stretch spacer is
    // all that is added.
    sizer.Realize();
    ASSERT_EQ(sizer.GetItemCount(), 1u);
    EXPECT_TRUE(sizer.GetItem(0)->IsSpacer());
    EXPECT_EQ(sizer.GetItem(0)->GetProportion(), 1);
    EXPECT_EQ(sizer.GetItem(0)->GetFlag(), ztEXPAND);
}

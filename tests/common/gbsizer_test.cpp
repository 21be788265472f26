// The grid-bag sizer with spacers and nested sizers.
#include "zt/gbsizer.h"

#include <gtest/gtest.h>

TEST(GridBagSizer, EmptySizerIsOneEmptyCell)
{
    ztGridBagSizer sizer;
    // Even without items there is one cell, of the default empty size 10 by 20.
    EXPECT_EQ(sizer.GetMinSize(), ztSize(10, 20));
    sizer.SetEmptyCellSize(ztSize(3, 4));
    EXPECT_EQ(sizer.GetMinSize(), ztSize(3, 4));
}

TEST(GridBagSizer, RowsAndColumnsWithoutItemsTakeTheEmptyCellSize)
{
    ztGridBagSizer sizer;
    ASSERT_NE(sizer.Add(30, 40, ztGBPosition(0, 0)), nullptr);
    ASSERT_NE(sizer.Add(5, 6, ztGBPosition(2, 2)), nullptr);
    // Row and column 1 hold nothing; the last ones shrink to their item.
    EXPECT_EQ(sizer.GetMinSize(), ztSize(30 + 10 + 5, 40 + 20 + 6));
    EXPECT_EQ(sizer.GetCellSize(1, 1), ztSize(10, 20));
    // The width comes from column 0 and the height from row 2, although the cell itself is empty.
    EXPECT_EQ(sizer.GetCellSize(2, 0), ztSize(30, 6));
    // Rows and columns run from 0 to 2 here; an index outside gives ztDefaultSize.
    EXPECT_EQ(sizer.GetCellSize(3, 0), ztDefaultSize);
    EXPECT_EQ(sizer.GetCellSize(0, -1), ztDefaultSize);
    EXPECT_EQ(sizer.GetRows(), 3);
    EXPECT_EQ(sizer.GetCols(), 3);
}

TEST(GridBagSizer, FirstEmptyCellBetweenDiagonalItems)
{
    ztGridBagSizer sizer;
    sizer.Add(30, 40, ztGBPosition(0, 0));
    sizer.Add(5, 6, ztGBPosition(1, 1));
    // The search goes along a row before it moves down, so (0, 1) comes before (1, 0). Positions
    // are row first, then column.
    EXPECT_EQ(sizer.FindEmptyCell(), ztGBPosition(0, 1));
    EXPECT_EQ(sizer.FindItemAtPosition(ztGBPosition(1, 0)), nullptr);
}

TEST(GridBagSizer, SpanningItemGivesItsLastRowWhatItStillNeeds)
{
    ztGridBagSizer sizer;
    // The tall item needs 100 over two rows. Row 0 goes down to the 20 of the item ending in it,
    // which leaves 100 - 20 = 80 for row 1.
    sizer.Add(10, 100, ztGBPosition(0, 1), ztGBSpan(2, 1));
    sizer.Add(10, 20, ztGBPosition(0, 0));
    sizer.Add(10, 20, ztGBPosition(1, 0));
    EXPECT_EQ(sizer.GetMinSize(), ztSize(20, 100));
    EXPECT_EQ(sizer.GetCellSize(0, 0), ztSize(10, 20));
    EXPECT_EQ(sizer.GetCellSize(1, 0), ztSize(10, 80));
}

TEST(GridBagSizer, SpanningColumnsWithGapsAndPlacement)
{
    ztGridBagSizer sizer(4, 6); // vgap 4, hgap 6
    ztSizerItem* wide = sizer.Add(50, 10, ztGBPosition(0, 0), ztGBSpan(1, 2), ztEXPAND);
    ztSizerItem* a = sizer.Add(20, 10, ztGBPosition(1, 0));
    ztSizerItem* b = sizer.Add(10, 10, ztGBPosition(1, 1), ztDefaultSpan, ztALIGN_RIGHT);
    // The height is two rows of 10 and the gap of 4; the width is 20 + 6 + 24.
    EXPECT_EQ(sizer.GetMinSize(), ztSize(50, 24));
    // Columns: 25 each from the even split; column 0 shrinks to the item
    // ending there (20), and column 1 to what the wide item still needs
    // after column 0 and the gap (50 - 20 - 6).
    EXPECT_EQ(sizer.GetCellSize(0, 0), ztSize(20, 10));
    EXPECT_EQ(sizer.GetCellSize(0, 1), ztSize(24, 10));

    sizer.SetDimension(ztPoint(2, 3), ztSize(50, 24));
    // Covers both columns and the gap between them.
    EXPECT_EQ(wide->GetRect(), ztRect(2, 3, 50, 10));
    // Row 1 begins at 3 + 10 + 4 = 17.
    EXPECT_EQ(a->GetRect(), ztRect(2, 17, 20, 10));
    // Column 1 begins at 2 + 20 + 6 = 28 and is 24 wide; right alignment puts the 10 wide item at
    // its far end.
    EXPECT_EQ(b->GetRect(), ztRect(28 + 24 - 10, 17, 10, 10));
}

TEST(GridBagSizer, GrowableColumnTakesTheExtraSpace)
{
    ztGridBagSizer sizer;
    sizer.Add(10, 10, ztGBPosition(0, 0));
    ztSizerItem* grower = sizer.Add(10, 10, ztGBPosition(0, 1), ztDefaultSpan, ztEXPAND);
    sizer.AddGrowableCol(1);
    sizer.SetDimension(ztPoint(0, 0), ztSize(100, 10));
    // The columns need 20 of the 100, and all of the remaining 80 goes to column 1: 10 + 80 = 90.
    EXPECT_EQ(grower->GetRect(), ztRect(10, 0, 90, 10));
}

TEST(GridBagSizer, TakenCellsAreRefused)
{
    ztGridBagSizer sizer;
    ASSERT_NE(sizer.Add(10, 10, ztGBPosition(0, 0), ztGBSpan(2, 2)), nullptr);
    EXPECT_EQ(sizer.Add(10, 10, ztGBPosition(1, 1)), nullptr);
    EXPECT_EQ(sizer.GetItemCount(), 1u);

    ztSizerItem* other = sizer.Add(10, 10, ztGBPosition(0, 3));
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(sizer.SetItemSpan(0, ztGBSpan(2, 4))); // would reach (0, 3)
    // A refused change leaves the old span in place.
    EXPECT_EQ(sizer.GetItemSpan(0), ztGBSpan(2, 2));
    // Columns 0 to 2 stop just short of the other item in column 3. The item's own cells don't
    // count as taken.
    EXPECT_TRUE(sizer.SetItemSpan(0, ztGBSpan(3, 3)));
    // Cell (1, 0) now lies inside the 3 by 3 item.
    EXPECT_FALSE(sizer.SetItemPosition(1, ztGBPosition(1, 0)));
    EXPECT_TRUE(sizer.SetItemPosition(1, ztGBPosition(5, 5)));
    EXPECT_EQ(sizer.GetItemPosition(1), ztGBPosition(5, 5));
    // An index past the end gives marker values: position (-1, -1) and a span of one cell.
    EXPECT_EQ(sizer.GetItemPosition(7), ztGBPosition(-1, -1));
    EXPECT_EQ(sizer.GetItemSpan(7), ztGBSpan(1, 1));
    EXPECT_FALSE(sizer.SetItemPosition(7, ztGBPosition(9, 9)));

    // A refused nested sizer stays the caller's.
    ztBoxSizer nested(ztHORIZONTAL);
    // nested lives on the stack, so a sizer that kept and later deleted it would break the test.
    EXPECT_EQ(sizer.Add(&nested, ztGBPosition(0, 0)), nullptr);
}

TEST(GridBagSizer, IntersectionComparesCornerCells)
{
    // Covers rows 0 to 2 of column 1, with the corners (0, 1) and (2, 1).
    ztGBSizerItem tall(1, 1, ztGBPosition(0, 1), ztGBSpan(3, 1));
    EXPECT_TRUE(tall.Intersects(ztGBPosition(2, 1), ztDefaultSpan));
    EXPECT_TRUE(tall.Intersects(ztGBPosition(0, 0), ztGBSpan(1, 2)));
    EXPECT_FALSE(tall.Intersects(ztGBPosition(0, 2), ztGBSpan(3, 1)));
    // A row crossing the column without holding one of its corners.
    EXPECT_FALSE(tall.Intersects(ztGBPosition(1, 0), ztGBSpan(1, 3)));
}

TEST(GridBagSizer, NegativePositionIsRefused)
{
    ztGridBagSizer sizer;
    EXPECT_EQ(sizer.Add(10, 10, ztGBPosition(-1, 0)), nullptr);
    ztGBSizerItem item; // at (-1, -1)
    EXPECT_EQ(sizer.Add(&item), nullptr);
    EXPECT_TRUE(sizer.IsEmpty());
    sizer.Add(10, 10, ztGBPosition(0, 0));
    EXPECT_FALSE(sizer.SetItemPosition(0, ztGBPosition(0, -2)));
    // The refused move left the item at (0, 0), so no extra rows or columns appear.
    EXPECT_EQ(sizer.GetMinSize(), ztSize(10, 10));
}

TEST(GridBagSizer, ItemsWithoutPositionGoToTheFirstEmptyCell)
{
    ztGridBagSizer sizer;
    sizer.Add(1, 1, ztGBPosition(0, 0));
    ztSizerItem* next = sizer.Add(5, 5);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(sizer.GetItemPosition(1), ztGBPosition(0, 1));

    ztGridBagSizer full;
    // The search for a free cell covers a limited area, which a 10 by 10 item fills completely;
    // the cells beyond it aren't offered.
    full.Add(1, 1, ztGBPosition(0, 0), ztGBSpan(10, 10));
    EXPECT_EQ(full.FindEmptyCell(), ztGBPosition(-1, -1));
    EXPECT_EQ(full.Add(5, 5), nullptr);
}

TEST(GridBagSizer, GenericInsertionIsNotSupported)
{
    ztGridBagSizer sizer;
    // Calls through the base pick the overloads without a position, which are refused. Add(5, 5)
    // on the derived type, in contrast, looks for a free cell.
    ztSizer& base = sizer;
    EXPECT_EQ(base.Add(10, 10), nullptr);
    EXPECT_EQ(base.Prepend(10, 10), nullptr);
    EXPECT_EQ(base.Insert(0, 10, 10), nullptr);
    ztSizerItem plain(1, 1);
    EXPECT_EQ(base.Add(&plain), nullptr);
    EXPECT_TRUE(sizer.IsEmpty());

    sizer.Add(1, 1, ztGBPosition(0, 0));
    // A plain ztSizerItem has no grid position and is refused. size_t(0) makes the argument
    // clearly an index, where a bare 0 could also be a null pointer.
    EXPECT_FALSE(sizer.Replace(size_t(0), &plain));
    // The replacement brings its own position and doesn't inherit the old one. It passes to the
    // sizer, so the test doesn't delete it.
    EXPECT_TRUE(sizer.Replace(size_t(0), new ztGBSizerItem(2, 2, ztGBPosition(4, 4))));
    EXPECT_EQ(sizer.GetItemPosition(0), ztGBPosition(4, 4));
}

TEST(GridBagSizer, FindingItems)
{
    ztGridBagSizer sizer(10, 10);
    // data and nested are handed to the sizer with their items, so they come from the heap and
    // aren't deleted here.
    ztObject* data = new ztObject;
    ztBoxSizer* nested = new ztBoxSizer(ztVERTICAL);
    nested->Add(20, 20);
    ztSizerItem* a = sizer.Add(20, 20, ztGBPosition(0, 0), ztDefaultSpan, 0, 0, data);
    ztSizerItem* b = sizer.Add(nested, ztGBPosition(0, 1), ztGBSpan(2, 1));
    // The items need their rectangles before a search by point can find them.
    sizer.SetDimension(ztPoint(0, 0), sizer.GetMinSize());

    // b spans two rows, so it is found from its lower cell too.
    EXPECT_EQ(sizer.FindItemAtPosition(ztGBPosition(1, 1)), b);
    EXPECT_EQ(sizer.FindItemAtPosition(ztGBPosition(1, 0)), nullptr);
    EXPECT_EQ(sizer.FindItem(nested), b);
    EXPECT_EQ(sizer.FindItemWithData(data), a);
    EXPECT_EQ(sizer.GetItemPosition(nested), ztGBPosition(0, 1));
    // b sits at x = 30; the gap before it counts as b's as well as a's.
    EXPECT_EQ(sizer.FindItemAtPoint(ztPoint(5, 5)), a);
    // Column 0 ends at 20 and b starts at 30. A point in the gap matches both items, and the one
    // added first is returned.
    EXPECT_EQ(sizer.FindItemAtPoint(ztPoint(25, 5)), a);
    EXPECT_EQ(sizer.FindItemAtPoint(ztPoint(35, 5)), b);
    EXPECT_EQ(sizer.FindItemAtPoint(ztPoint(200, 200)), nullptr);
}

// Rectangle algebra on tables of cases: corner construction, union,
// intersection, inflation and containment, with their empty-rectangle rules.
#include "zt/zt.h"

#include <gtest/gtest.h>

#include <ostream>

// Found by argument-dependent lookup, so it has to sit in the same namespace as ztRect. gtest uses
// it to print the values of a failed EXPECT_EQ; without it a mismatch would be shown as raw bytes.
static std::ostream& operator<<(std::ostream& os, const ztRect& r)
{
    return os << "(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ")";
}

// The smaller x and y become the origin, and each extent is the difference plus one because both
// corners belong to the rectangle. For (5, 5) and (2, 9) that is x 2, y 5, width 5 - 2 + 1 = 4,
// height 9 - 5 + 1 = 5. Two equal corners therefore give a 1 x 1 rectangle, not an empty one.
TEST(Rect, FromCornersIncludesBothCornersWhicheverWayRound)
{
    struct Case
    {
        ztPoint p1, p2;
        ztRect expected;
    } cases[] = {
        {{5, 5}, {2, 9}, {2, 5, 4, 5}},     {{0, 0}, {0, 0}, {0, 0, 1, 1}},
        {{1, 2}, {4, 6}, {1, 2, 4, 5}},     {{4, 6}, {1, 2}, {1, 2, 4, 5}},
        {{-3, 4}, {3, -4}, {-3, -4, 7, 9}},
    };
    for (const Case& c : cases)
    {
        const ztRect r(c.p1, c.p2);
        EXPECT_EQ(r, c.expected) << c.p1.x << "," << c.p1.y << " " << c.p2.x << "," << c.p2.y;
        EXPECT_TRUE(r.Contains(c.p1));
        EXPECT_TRUE(r.Contains(c.p2));
    }
}

// The last column is x + width - 1, here 10 + 5 - 1 = 14, and the last row is 20 + 3 - 1 = 22. One
// zero extent is enough to make a rectangle empty.
TEST(Rect, EdgesAreInclusive)
{
    const ztRect r(10, 20, 5, 3);
    EXPECT_EQ(r.GetRight(), 14);
    EXPECT_EQ(r.GetBottom(), 22);
    EXPECT_EQ(r.GetBottomRight(), ztPoint(14, 22));
    EXPECT_TRUE(ztRect(0, 0, 0, 5).IsEmpty());
    EXPECT_TRUE(ztRect(0, 0, 5, 0).IsEmpty());
    EXPECT_FALSE(ztRect(0, 0, 1, 1).IsEmpty());
}

struct BinaryCase
{
    ztRect a, b, expected;
};

// The result takes the larger left and top. If either axis has no overlap, both extents become 0,
// but that position is kept. In the last row x overlaps over 3..4, yet top 20 lies below bottom 9,
// so the width is dropped as well.
TEST(Rect, IntersectKeepsTheOverlapOrCollapsesToZeroSize)
{
    const BinaryCase cases[] = {
        {{0, 0, 10, 10}, {5, 5, 10, 10}, {5, 5, 5, 5}},
        {{0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}},
        {{0, 0, 10, 10}, {20, 20, 5, 5}, {20, 20, 0, 0}}, // disjoint
        {{0, 0, 10, 10}, {10, 0, 5, 5}, {10, 0, 0, 0}},   // touching edges
        {{0, 0, 10, 10}, {3, 20, 2, 2}, {3, 20, 0, 0}},   // width positive, height not
    };
    for (const BinaryCase& c : cases)
    {
        EXPECT_EQ(ztRect(c.a).Intersect(c.b), c.expected) << c.a << " * " << c.b;
        // Testing the width alone is enough, because a failed intersection zeroes both extents
        // together.
        EXPECT_EQ(c.a.Intersects(c.b), c.expected.width != 0) << c.a << " * " << c.b;
    }
}

// Second row: left -5 and right 5 give width 11, top 0 and bottom 5 give height 6. An empty
// operand adds nothing, not even its position, so (100, 100) does not stretch the result.
TEST(Rect, UnionBoundsBothUnlessOneIsEmpty)
{
    const BinaryCase cases[] = {
        {{0, 0, 10, 10}, {5, 5, 10, 10}, {0, 0, 15, 15}},
        {{5, 5, 1, 1}, {-5, 0, 2, 2}, {-5, 0, 11, 6}},
        {{0, 0, 0, 0}, {7, 8, 9, 10}, {7, 8, 9, 10}},     // this empty: copy of the other
        {{7, 8, 9, 10}, {100, 100, 0, 5}, {7, 8, 9, 10}}, // other empty: unchanged
    };
    for (const BinaryCase& c : cases)
        EXPECT_EQ(ztRect(c.a).Union(c.b), c.expected) << c.a << " + " << c.b;
}

// With +, the empty rectangle at 20 still has a right edge of 20 + 0 - 1 = 19, so the bounds run
// 0..19 and the width is 20. With *, left is 20 and right is 9, which leaves 9 - 20 + 1 = -10.
TEST(Rect, OperatorsIgnoreTheEmptyRules)
{
    // The bounding rectangle includes an empty rectangle's position...
    EXPECT_EQ(ztRect(0, 0, 10, 10) + ztRect(20, 20, 0, 0), ztRect(0, 0, 20, 20));
    // ...and the intersection keeps a negative extent.
    EXPECT_EQ(ztRect(0, 0, 10, 10) * ztRect(20, 0, 5, 5), ztRect(20, 0, -10, 5));
    ztRect r(0, 0, 4, 4);
    r *= ztRect(2, 2, 4, 4);
    EXPECT_EQ(r, ztRect(2, 2, 2, 2));
    // The compound forms change r itself, so this step starts from (2, 2, 2, 2), whose right edge
    // 3 sets the final width of 4.
    r += ztRect(0, 0, 1, 1);
    EXPECT_EQ(r, ztRect(0, 0, 4, 4));
}

// Each side moves by dx or dy, so an extent changes by twice that: 5 + 2 * 2 = 9. An axis shrunk
// by more than its extent collapses to 0 at its middle, on its own: in the first row only the
// width collapses, to x = 6 / 2 = 3, and the height stays 4.
TEST(Rect, InflateGrowsBothSidesAndCollapsesOnOverShrink)
{
    struct Case
    {
        ztRect r;
        int dx, dy;
        ztRect expected;
    } cases[] = {
        {{0, 0, 6, 4}, -10, 0, {3, 0, 0, 4}},
        {{10, 10, 5, 5}, 2, 3, {8, 7, 9, 11}},
        {{10, 10, 5, 5}, -2, -2, {12, 12, 1, 1}},
        {{0, 0, 4, 4}, -2, -2, {2, 2, 0, 0}}, // exactly the extent: not collapsed
        {{0, 0, 7, 9}, -4, -5, {3, 4, 0, 0}}, // odd extents: centre by integer halves
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(ztRect(c.r).Inflate(c.dx, c.dy), c.expected) << c.r << " " << c.dx << "," << c.dy;
        EXPECT_EQ(ztRect(c.r).Deflate(-c.dx, -c.dy), c.expected);
    }
}

// Valid x runs 10..14 and valid y 20..22; the failing rows each step one past a single edge. An
// empty rectangle does not contain even its own origin.
TEST(Rect, ContainsPointsInsideTheInclusiveEdges)
{
    const ztRect r(10, 20, 5, 3);
    struct Case
    {
        int x, y;
        bool inside;
    } cases[] = {
        {10, 20, true}, {14, 22, true},  {15, 22, false}, {14, 23, false},
        {9, 20, false}, {10, 19, false}, {12, 21, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(r.Contains(c.x, c.y), c.inside) << c.x << "," << c.y;
    EXPECT_FALSE(ztRect(0, 0, 0, 0).Contains(0, 0));
}

TEST(Rect, ContainsRectangleByBothCorners)
{
    const ztRect outer(0, 0, 10, 10);
    EXPECT_TRUE(outer.Contains(ztRect(0, 0, 10, 10)));
    EXPECT_TRUE(outer.Contains(ztRect(2, 2, 3, 3)));
    // The origin fits, but the right edge is 2 + 9 - 1 = 10, one past outer's 9.
    EXPECT_FALSE(outer.Contains(ztRect(2, 2, 9, 3)));
    EXPECT_FALSE(outer.Contains(ztRect(-1, 0, 2, 2)));
}

// Centring adds half the spare room: 10 + (10 - 4) / 2 = 13 and 10 + (10 - 2) / 2 = 14. When 4 is
// passed as well, only x is centred and y stays 1.
TEST(Rect, CentreInAndOffset)
{
    EXPECT_EQ(ztRect(0, 0, 4, 2).CentreIn(ztRect(10, 10, 10, 10)), ztRect(13, 14, 4, 2));
    EXPECT_EQ(ztRect(1, 1, 4, 2).CentreIn(ztRect(10, 10, 10, 10), 4), ztRect(13, 1, 4, 2));
    EXPECT_EQ(ztRect(1, 2, 3, 4).Offset(ztPoint(10, -2)), ztRect(11, 0, 3, 4));
}

// A component of -1 means not given, and SetDefaults replaces just those. IncTo takes the larger
// value per component and DecTo the smaller, so (10, 2) becomes (10, 7) and then (6, 7).
TEST(PointAndSize, DefaultsFillOnlyWhatIsNotGiven)
{
    EXPECT_EQ(ztDefaultSize, ztSize(-1, -1));
    EXPECT_EQ(ztDefaultPosition, ztPoint(-1, -1));
    EXPECT_FALSE(ztDefaultSize.IsFullySpecified());
    ztSize s(-1, 20);
    s.SetDefaults(ztSize(5, 6));
    EXPECT_EQ(s, ztSize(5, 20));
    ztPoint p(3, -1);
    p.SetDefaults(ztPoint(7, 8));
    EXPECT_EQ(p, ztPoint(3, 8));

    ztSize a(10, 2);
    a.IncTo(ztSize(5, 7));
    EXPECT_EQ(a, ztSize(10, 7));
    a.DecTo(ztSize(6, 9));
    EXPECT_EQ(a, ztSize(6, 7));
    EXPECT_EQ(ztPoint(1, 2) + ztPoint(3, 4), ztPoint(4, 6));
    EXPECT_EQ(ztSize(6, 8) / 2, ztSize(3, 4));
}

TEST(RealPoint, ConvertsBothCoordinates)
{
    const ztRealPoint p(ztPoint(-3, 7));
    EXPECT_DOUBLE_EQ(p.x, -3.0);
    EXPECT_DOUBLE_EQ(p.y, 7.0);
}

/*
 * Drives the plain, sorted and owning arrays through their public calls and checks contents and
 * capacity after each step, since much of the contract is about when memory is taken or kept. The
 * int tests read contents back through a vector copy. The owning array is judged by two static
 * counters in its element type, so a copy too many or a missed delete shows up as a wrong balance.
 * Capacities are compared exactly, so a change to the growth rule must be carried into the
 * expected numbers here.
 */
#include "zt/array.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
int CompareInts(int a, int b)
{
    // Comparing instead of returning a - b keeps the sign right for values far apart, where the
    // subtraction would overflow.
    return a < b ? -1 : a > b ? 1 : 0;
}
// The plain array's Sort hands its callback pointers to elements, while the sorted array passes
// the values, hence two forms of one ordering.
int CompareIntPtrs(int* a, int* b)
{
    return CompareInts(*a, *b);
}

// Counts live instances so that ownership faults show as a wrong balance.
struct Counted
{
    // The counters are shared by all instances and tests, so a test that reads them must reset
    // both first. The declared copy constructor suppresses the implicit move, so moves are counted
    // as copies; assignment changes no count.
    static int s_constructed;
    static int s_destroyed;
    explicit Counted(int v = 0) : value(v) { s_constructed++; }
    Counted(const Counted& other) : value(other.value) { s_constructed++; }
    ~Counted() { s_destroyed++; }
    static int Live() { return s_constructed - s_destroyed; }
    int value;
};
int Counted::s_constructed = 0;
int Counted::s_destroyed = 0;

ztDECLARE_OBJARRAY(Counted, ArrayOfCounted);

std::vector<int> Contents(const ztArrayInt& a)
{
    return std::vector<int>(a.begin(), a.end());
}
} // namespace

TEST(Array, GrowsBySixteenThenByHalfThenDoubles)
{
    ztArrayInt a;
    EXPECT_EQ(a.GetCapacity(), 0u);
    std::vector<size_t> capacities;
    for (int i = 0; i < 30000; i++)
    {
        ASSERT_TRUE(a.Add(i));
        // Records a capacity just when it changes, so the vector lists the successive block sizes.
        // Halves round down: 81 grows by 40 to 121, and 6927 by 3463 to 10390.
        if (capacities.empty() || capacities.back() != a.GetCapacity())
            capacities.push_back(a.GetCapacity());
    }
    // Up to 8192 slots the step is half the capacity; beyond, the array
    // doubles (no fixed 4096 step), so appends stay amortised O(1).
    const std::vector<size_t> expected = {16,   24,   36,    54,    81,   121,  181,
                                          271,  406,  609,   913,   1369, 2053, 3079,
                                          4618, 6927, 10390, 20780, 41560};
    EXPECT_EQ(capacities, expected);
    EXPECT_EQ(a[29999], 29999);
}

TEST(Array, AddOfManyTakesTheLargerStep)
{
    ztArrayInt a;
    // A first request above 16 is met exactly. From then on the larger of step and request counts:
    // 40 + 50 = 90.
    ASSERT_TRUE(a.Add(7, 40));
    EXPECT_EQ(a.GetCapacity(), 40u);
    ASSERT_TRUE(a.Add(8, 50)); // 50 > the step of 20
    EXPECT_EQ(a.GetCapacity(), 90u);
    EXPECT_EQ(a.GetCount(), 90u);
    EXPECT_EQ(a[39], 7);
    EXPECT_EQ(a[40], 8);
}

TEST(Array, OverflowingSizesAreRefusedAndLeaveTheArrayAlone)
{
    ztArrayInt a;
    a.Add(1, 3);
    // This count fits in size_t, but its size in bytes does not. With size_t(-1) the count itself
    // wraps: 3 + size_t(-1) gives 2, which would look like a small array.
    const size_t huge = size_t(-1) / 2;
    EXPECT_FALSE(a.Add(5, huge));
    EXPECT_FALSE(a.Add(5, size_t(-1)));
    EXPECT_FALSE(a.Insert(5, 1, size_t(-1) - 1));
    EXPECT_FALSE(a.Grow(size_t(-1)));
    EXPECT_FALSE(a.SetCount(size_t(-1)));
    // With four-byte ints this count times the element size wraps to 4 bytes, so checking the
    // product after multiplying would let it through.
    EXPECT_FALSE(a.SetCount(size_t(-1) / sizeof(int) + 2));
    EXPECT_FALSE(a.reserve(size_t(-1)));
    EXPECT_EQ(Contents(a), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(a.GetCapacity(), 16u);
    // Zero is the refusal value. The request alone nearly fills the range of size_t at 8 bytes a
    // slot, and the 16 slots already held push it over; in the next call the existing capacity is
    // the large part.
    EXPECT_EQ(ztArrayGrowCapacity(16, size_t(-1) / 8, 8), 0u);
    EXPECT_EQ(ztArrayGrowCapacity(size_t(-1) / 16, 1, 8), 0u);
}

TEST(Array, InsertAtCountAppendsAndBeyondDoesNothing)
{
    ztArrayInt a;
    a.Add(1);
    a.Add(2);
    EXPECT_TRUE(a.Insert(3, 2));
    EXPECT_FALSE(a.Insert(4, 4));
    // The index is checked even when nothing is to be inserted: 4 lies beyond the count of 3.
    EXPECT_FALSE(a.Insert(4, 0, 0));
    EXPECT_TRUE(a.Insert(9, 1, 2));
    EXPECT_EQ(Contents(a), (std::vector<int>{1, 9, 9, 2, 3}));
}

TEST(Array, RemoveAtRefusesRangesOutsideTheArray)
{
    ztArrayInt a;
    for (int i = 0; i < 5; i++)
        a.Add(i);
    EXPECT_FALSE(a.RemoveAt(5));
    EXPECT_FALSE(a.RemoveAt(3, 3));
    // 1 + size_t(-1) wraps to 0, so a range check that adds index and count would accept this.
    EXPECT_FALSE(a.RemoveAt(1, size_t(-1)));
    EXPECT_TRUE(a.RemoveAt(1, 2));
    EXPECT_EQ(Contents(a), (std::vector<int>{0, 3, 4}));
    EXPECT_TRUE(a.Remove(3));
    EXPECT_FALSE(a.Remove(3));
    EXPECT_EQ(Contents(a), (std::vector<int>{0, 4}));
}

TEST(Array, IndexSearchesFromEitherEnd)
{
    ztArrayInt a;
    for (int v : {4, 2, 4, 3})
        a.Add(v);
    EXPECT_EQ(a.Index(4), 0);
    // Searching from the end still returns a position counted from the front.
    EXPECT_EQ(a.Index(4, true), 2);
    EXPECT_EQ(a.Index(7), ztNOT_FOUND);
    EXPECT_EQ(a.Index(7, true), ztNOT_FOUND);
}

TEST(Array, SetCountFillsExactlyAndNeverShrinks)
{
    ztArrayInt a;
    a.Add(1);
    // One element in 16 slots would normally grow to 24; SetCount takes exactly 20 instead.
    ASSERT_TRUE(a.SetCount(20, 5));
    EXPECT_EQ(a.GetCapacity(), 20u);
    EXPECT_EQ(a.GetCount(), 20u);
    EXPECT_EQ(a[0], 1);
    EXPECT_EQ(a[19], 5);
    ASSERT_TRUE(a.SetCount(3));
    EXPECT_EQ(a.GetCount(), 20u);
    // Leaves two elements, which Shrink then fits. Empty drops the elements but keeps the block,
    // while Clear releases it as well.
    a.RemoveAt(2, 18);
    a.Shrink();
    EXPECT_EQ(a.GetCapacity(), 2u);
    a.Empty();
    EXPECT_EQ(a.GetCapacity(), 2u);
    a.Clear();
    EXPECT_EQ(a.GetCapacity(), 0u);
    EXPECT_EQ(a.data(), nullptr);
}

TEST(Array, SortAndRangeForms)
{
    ztArrayInt a;
    const int values[] = {5, 3, 9, 1};
    ASSERT_TRUE(a.assign(values, values + 4));
    a.Sort(CompareIntPtrs);
    EXPECT_EQ(Contents(a), (std::vector<int>{1, 3, 5, 9}));
    const std::vector<int> more = {7, 8};
    ASSERT_TRUE(a.insert(a.begin() + 1, more.begin(), more.end()));
    EXPECT_EQ(Contents(a), (std::vector<int>{1, 7, 8, 3, 5, 9}));
    ztArrayInt copy(a);
    EXPECT_TRUE(copy == a);
    copy[0] = 2;
    EXPECT_EQ(a[0], 1);
}

TEST(SortedArray, InsertsInOrderAndFindsByBinarySearch)
{
    ztSortedArray<int> a(CompareInts);
    // Add returns the slot taken: 5 goes to 0, 1 pushes it up, and 3 lands between them at 1.
    EXPECT_EQ(a.Add(5), 0);
    EXPECT_EQ(a.Add(1), 0);
    EXPECT_EQ(a.Add(3), 1);
    EXPECT_EQ(std::vector<int>(a.begin(), a.end()), (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(a.Index(4), ztNOT_FOUND);
    EXPECT_EQ(a.Index(9), ztNOT_FOUND);
    EXPECT_EQ(a.Index(5), 2);
    EXPECT_EQ(a.IndexForInsert(4), 2u);
    EXPECT_EQ(a.IndexForInsert(0), 0u);
    EXPECT_EQ(a.IndexForInsert(6), 3u);
    // An equal element met by the search gives its own slot.
    EXPECT_EQ(a.Add(3), 1);
    EXPECT_EQ(std::vector<int>(a.begin(), a.end()), (std::vector<int>{1, 3, 3, 5}));
    EXPECT_TRUE(a.Remove(3));
    EXPECT_FALSE(a.Remove(4));
    EXPECT_EQ(a.GetCount(), 3u);
}

TEST(ObjArray, OwnsCopiesAndDeletesEachOnce)
{
    Counted::s_constructed = Counted::s_destroyed = 0;
    {
        ArrayOfCounted a;
        Counted original(4);
        ASSERT_TRUE(a.Add(original, 3));
        // Passing a pointer hands the object over without a copy; passing a reference, as above,
        // stores copies and leaves the original with the caller.
        a.Add(new Counted(8));
        ASSERT_TRUE(a.Insert(Counted(1), 0));
        EXPECT_EQ(a.GetCount(), 5u);
        EXPECT_EQ(a[0].value, 1);
        EXPECT_EQ(a[4].value, 8);
        EXPECT_EQ(Counted::Live(), 6); // five owned copies and the original

        // Found by address, not by value.
        EXPECT_EQ(a.Index(original), ztNOT_FOUND);
        EXPECT_EQ(a.Index(a[2]), 2);

        EXPECT_FALSE(a.RemoveAt(3, 5)); // refused: nothing deleted
        EXPECT_EQ(Counted::Live(), 6);
        EXPECT_TRUE(a.RemoveAt(1, 2));
        EXPECT_EQ(Counted::Live(), 4);

        // Detach gives ownership back, so the caller must delete. The array is left with 4 and 8.
        Counted* detached = a.Detach(0);
        EXPECT_EQ(detached->value, 1);
        delete detached;

        ArrayOfCounted copy(a);
        EXPECT_EQ(Counted::Live(), 5);
        copy[0].value = 42;
        EXPECT_EQ(a[0].value, 4);
        // Assignment deletes the two old copies and makes two new ones, so the balance stays at 5.
        copy = a;
        EXPECT_EQ(Counted::Live(), 5);
        copy.Empty();
        EXPECT_EQ(Counted::Live(), 3);
    }
    EXPECT_EQ(Counted::Live(), 0);
}

TEST(ObjArray, SortsByPointedToValues)
{
    ArrayOfCounted a;
    for (int v : {3, 1, 2})
        a.Add(Counted(v));
    // The elements are stored as pointers, so the callback receives pointers to pointers.
    a.Sort([](Counted** x, Counted** y) { return (*x)->value - (*y)->value; });
    EXPECT_EQ(a[0].value, 1);
    EXPECT_EQ(a[1].value, 2);
    EXPECT_EQ(a[2].value, 3);
}

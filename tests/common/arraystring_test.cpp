/*
 * Checks the string array and its sorted variant, then the split and join functions built on them.
 * Growth follows the same steps as the plain arrays, but Add returns the index of the first string
 * added, with size_t(-1) for failure. The expected lists are compared as standard wide strings,
 * made by two small helpers that build an array and read it back. Several tests carry one array
 * through many calls, so each expectation depends on the calls before it.
 */
#include "zt/arraystring.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
ztArrayString Make(std::initializer_list<const wchar_t*> texts)
{
    ztArrayString a;
    for (const wchar_t* text : texts)
        a.Add(text);
    return a;
}

std::vector<std::wstring> Texts(const ztArrayString& a)
{
    std::vector<std::wstring> texts;
    for (const ztString& s : a)
        texts.push_back(s.ToStdWstring());
    return texts;
}
} // namespace

TEST(ArrayString, GrowsLikeThePlainArrays)
{
    ztArrayString a;
    std::vector<size_t> capacities;
    for (int i = 0; i < 40; i++)
    {
        a.Add(L"x");
        if (capacities.empty() || capacities.back() != a.GetCapacity())
            capacities.push_back(a.GetCapacity());
    }
    EXPECT_EQ(capacities, (std::vector<size_t>{16, 24, 36, 54}));
    ztArrayString b;
    EXPECT_EQ(b.Add(L"y", 20), 0u); // a first request larger than 16 is met exactly
    EXPECT_EQ(b.GetCapacity(), 20u);
    // The result is the index of the first of the three new strings, that is the old count.
    EXPECT_EQ(b.Add(L"z", 3), 20u);
    EXPECT_EQ(b.GetCapacity(), 30u); // 20 + 20 / 2
}

TEST(ArrayString, OverflowingRequestsAreRefused)
{
    ztArrayString a = Make({L"a", L"b"});
    EXPECT_EQ(a.Add(L"c", size_t(-1)), size_t(-1));
    // Adding this count to 2 does not wrap, so the refusal has to come from the size of the block.
    EXPECT_EQ(a.Add(L"c", size_t(-1) / 16), size_t(-1));
    EXPECT_FALSE(a.Insert(L"c", 1, size_t(-1)));
    EXPECT_FALSE(a.Alloc(size_t(-1)));
    EXPECT_FALSE(a.SetCount(size_t(-1) / 8));
    EXPECT_FALSE(a.resize(size_t(-1)));
    EXPECT_EQ(Texts(a), (std::vector<std::wstring>{L"a", L"b"}));
}

TEST(ArrayString, InsertRemoveAndIndex)
{
    ztArrayString a = Make({L"one", L"two", L"three"});
    EXPECT_TRUE(a.Insert(L"zero", 0));
    EXPECT_TRUE(a.Insert(L"end", 4));
    // Five strings are present, so 5 would append and 6 lies beyond the end. The refusal leaves
    // the list as it was.
    EXPECT_FALSE(a.Insert(L"far", 6));
    EXPECT_TRUE(a.Insert(L"Two", 2, 2));
    EXPECT_EQ(Texts(a), (std::vector<std::wstring>{L"zero", L"one", L"Two", L"Two", L"two",
                                                   L"three", L"end"}));
    EXPECT_EQ(a.Index(L"two"), 4);
    // Ignoring case, the first match is the inserted "Two" at 2; from the end it is "two" at 4. A
    // match must cover the whole string, so "tw" finds nothing.
    EXPECT_EQ(a.Index(L"TWO", false), 2);
    EXPECT_EQ(a.Index(L"TWO", false, true), 4);
    EXPECT_EQ(a.Index(L"tw"), ztNOT_FOUND);
    EXPECT_EQ(a.Index(L"TWO"), ztNOT_FOUND);

    EXPECT_FALSE(a.RemoveAt(6, 2));
    EXPECT_TRUE(a.RemoveAt(2, 2));
    EXPECT_TRUE(a.Remove(L"end"));
    EXPECT_FALSE(a.Remove(L"end"));
    EXPECT_EQ(Texts(a), (std::vector<std::wstring>{L"zero", L"one", L"two", L"three"}));
}

TEST(ArrayString, AddingAnOwnElementSurvivesGrowth)
{
    ztArrayString a;
    a.Add(L"first");
    for (int i = 0; i < 15; i++)
        a.Add(L"filler");
    // The array has to be exactly full, or the next Add would not move the block and the case
    // would go unchecked.
    ASSERT_EQ(a.GetCount(), a.GetCapacity());
    a.Add(a[0], 2); // a reference into the block that is about to move
    // With 18 of 24 slots used the block stays put, but the shift moves "first" into slot 1, where
    // the argument refers. The text must be taken before the shift, or slot 0 would receive
    // "first".
    a.Insert(a[1], 0);
    EXPECT_EQ(a[0], ztString(L"filler"));
    EXPECT_EQ(a[17], ztString(L"first"));
    EXPECT_EQ(a[18], ztString(L"first"));
}

TEST(ArrayString, SortedArrayKeepsOrderAndSearchesBinary)
{
    ztSortedArrayString a;
    EXPECT_EQ(a.Add(L"pear"), 0u);
    EXPECT_EQ(a.Add(L"apple"), 0u);
    EXPECT_EQ(a.Add(L"fig"), 1u);
    EXPECT_EQ(a.Add(L"Zebra"), 0u); // case-sensitive: upper case first
    EXPECT_EQ(Texts(a), (std::vector<std::wstring>{L"Zebra", L"apple", L"fig", L"pear"}));
    EXPECT_EQ(a.Index(L"fig"), 2);
    EXPECT_EQ(a.Index(L"FIG", false), ztNOT_FOUND); // the case argument is not used
    EXPECT_EQ(a.Index(L"grape"), ztNOT_FOUND);
    // Lookup is a binary search over the built-in order, so a descending order here would make
    // later searches miss strings that are present.
    a.Sort([](const ztString& x, const ztString& y) { return y.compare(x); });
    a.Sort(true);
    EXPECT_EQ(a[0], ztString(L"Zebra")); // custom orders are refused
    EXPECT_TRUE(a.Remove(L"fig"));
    EXPECT_EQ(a.Index(L"pear"), 2);
}

TEST(ArrayString, SortOrders)
{
    ztArrayString a = Make({L"b", L"C", L"a"});
    a.Sort();
    EXPECT_EQ(Texts(a), (std::vector<std::wstring>{L"C", L"a", L"b"}));
    a.Sort(true);
    EXPECT_EQ(Texts(a), (std::vector<std::wstring>{L"b", L"a", L"C"}));
    a.Sort([](const ztString& x, const ztString& y) { return x.CmpNoCase(y); });
    EXPECT_EQ(Texts(a), (std::vector<std::wstring>{L"a", L"b", L"C"}));
    // The pointer form of the callback. All lengths are equal, so the comparison with swapped
    // arguments decides and gives descending order.
    a.Sort([](ztString* x, ztString* y)
           { return int(y->length()) - int(x->length()) + y->compare(*x); });
    EXPECT_EQ(Texts(a), (std::vector<std::wstring>{L"b", L"a", L"C"}));
}

TEST(ArrayString, CountCapacityAndEquality)
{
    ztArrayString a = Make({L"x"});
    EXPECT_TRUE(a.SetCount(3));
    EXPECT_EQ(a.GetCapacity(), 16u);
    EXPECT_TRUE(a.SetCount(1)); // never shrinks
    EXPECT_EQ(Texts(a), (std::vector<std::wstring>{L"x", L"", L""}));
    EXPECT_TRUE(a.Alloc(40));
    EXPECT_EQ(a.GetCapacity(), 40u);
    // Unlike SetCount, resize works both ways: it fills up to five with the given text, then cuts
    // back to four.
    a.resize(5, L"y");
    a.resize(4);
    EXPECT_EQ(Texts(a), (std::vector<std::wstring>{L"x", L"", L"", L"y"}));
    a.Shrink();
    EXPECT_EQ(a.GetCapacity(), 4u);

    ztArrayString b(a);
    EXPECT_TRUE(a == b);
    // Writing to the copy must not reach the source, even though both started from the same
    // strings.
    b[1] = L"changed";
    EXPECT_TRUE(a != b);
    EXPECT_EQ(a[1], ztString());
    b.resize(2);
    EXPECT_FALSE(a == b);

    a.Empty();
    EXPECT_EQ(a.GetCount(), 0u);
    EXPECT_EQ(a.GetCapacity(), 4u);
    a.Clear();
    EXPECT_EQ(a.GetCapacity(), 0u);
}

TEST(ArrayString, JoinAndSplit)
{
    // An empty text has no parts, while a trailing separator adds an empty one. The escape counts
    // just before a separator, so "a\\b" keeps its backslash; an escape of 0 turns the mechanism
    // off.
    const struct
    {
        const wchar_t* text;
        wchar_t escape;
        std::vector<std::wstring> parts;
    } cases[] = {
        {L"", 0, {}},
        {L"", L'\\', {}},
        {L"a,b,", 0, {L"a", L"b", L""}},
        {L"a,b,", L'\\', {L"a", L"b", L""}},
        {L",", L'\\', {L"", L""}},
        {L"a", L'\\', {L"a"}},
        {L"a\\,b", L'\\', {L"a,b"}},
        {L"a\\,b", 0, {L"a\\", L"b"}},
        {L"a\\b,c", L'\\', {L"a\\b", L"c"}},
        {L"x\\,", L'\\', {L"x,"}},
        {L"a,,b", L'\\', {L"a", L"", L"b"}},
        {L",,a,", L',', {L"", L"", L"a", L""}}, // escape == separator: no escape, no crash
    };
    for (const auto& c : cases)
    {
        const ztArrayString parts = ztSplit(c.text, L',', c.escape);
        EXPECT_EQ(Texts(parts), c.parts) << c.text;
    }

    ztArrayString one = Make({L"a,b"});
    // The separator inside the element is escaped, which lets the split below return one part
    // instead of two.
    EXPECT_EQ(ztJoin(one, L',', L'\\'), ztString(L"a\\,b"));
    EXPECT_EQ(Texts(ztSplit(ztJoin(one, L',', L'\\'), L',', L'\\')),
              (std::vector<std::wstring>{L"a,b"}));
    EXPECT_EQ(ztJoin(Make({L"a", L"", L"c,d"}), L';', 0), ztString(L"a;;c,d"));
    // Without an escape the comma in "c,d" can't be told from a separator, so this result would
    // split into four parts.
    EXPECT_EQ(ztJoin(Make({L"a", L"", L"c,d"}), L',', 0), ztString(L"a,,c,d"));
    EXPECT_EQ(ztJoin(ztArrayString(), L',', L'\\'), ztString());
}

TEST(ArrayString, JoinReservesTheExactLength)
{
    // A long first and last element once made the reservation
    // count * (first + last) / 2, far more than the result.
    ztArrayString a;
    a.Add(ztString(L'x', 5000));
    for (int i = 0; i < 1000; i++)
        a.Add(L"");
    a.Add(ztString(L',', 5000));
    const ztString joined = ztJoin(a, L',', L'\\');
    // 1002 elements need 1001 separators, and the 5000 commas double to 10000 when escaped, 16001
    // in all. The bound of twice the length leaves the string room for its own rounding.
    EXPECT_EQ(joined.length(), 5000u + 1001u + 10000u);
    EXPECT_LT(joined.capacity(), 2 * joined.length());
}

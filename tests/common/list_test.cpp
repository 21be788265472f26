/*
 * Exercises the linked list of object pointers, with its keys, ownership flag, sorting and
 * copying, and then the string list that keeps its own texts. The ListTest cases store Tracked
 * objects, whose constructor and destructor keep a shared live count. The fixture zeroes that
 * count before a test and expects zero after it, so a leak or a double delete fails the test even
 * if its own checks pass. Values and ValuesBackwards turn a list into a vector, one along each
 * link direction.
 */
#include "zt/list.h"

#include "zt/string.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A ztObject that counts live instances, to catch leaks and double deletes.
class Tracked : public ztObject
{
public:
    static int s_live;
    explicit Tracked(int v = 0) : value(v) { s_live++; }
    ~Tracked() override { s_live--; }
    int value;
};
int Tracked::s_live = 0;

// TearDown runs after the test body has returned, so lists and Tracked objects local to the body
// are already destroyed when the count is checked.
class ListTest : public testing::Test
{
protected:
    void SetUp() override { Tracked::s_live = 0; }
    void TearDown() override { EXPECT_EQ(Tracked::s_live, 0); }
};

// Expects Tracked data in each node, since the cast isn't checked. GetNext gives the base node
// type, hence the cast back to the list's own node.
std::vector<int> Values(const ztList& list)
{
    std::vector<int> values;
    for (ztList::Node* node = list.GetFirst(); node;
         node = static_cast<ztList::Node*>(node->GetNext()))
        values.push_back(static_cast<Tracked*>(node->GetData())->value);
    return values;
}

// Follows the previous links from the tail. A wrong back link would not show in a forward walk, so
// tests that relink nodes compare both results.
std::vector<int> ValuesBackwards(const ztList& list)
{
    std::vector<int> values;
    for (ztNodeBase* node = list.GetLast(); node; node = node->GetPrevious())
        values.push_back(static_cast<Tracked*>(node->GetData())->value);
    return values;
}

ztDECLARE_LIST(int, IntList);
} // namespace

TEST_F(ListTest, AppendAndInsertKeepBothDirectionsLinked)
{
    ztList list;
    list.DeleteContents(true);
    Tracked* two = new Tracked(2);
    ztList::Node* twoNode = list.Append(two);
    list.Append(new Tracked(4));
    // Insert puts the new item before the given node: 2, 4 becomes 1, 2, 4. Item(2) is then the 4,
    // so 3 lands before it, and the Insert without a node puts 0 at the front.
    list.Insert(twoNode, new Tracked(1));
    list.Insert(list.Item(2), new Tracked(3));
    list.Insert(new Tracked(0));
    EXPECT_EQ(Values(list), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(ValuesBackwards(list), (std::vector<int>{4, 3, 2, 1, 0}));
    EXPECT_EQ(list.GetCount(), 5u);
    EXPECT_EQ(list.IndexOf(two), 2);
    EXPECT_EQ(twoNode->IndexOf(), 2);
    // An index equal to the count is one past the end and gives null.
    EXPECT_EQ(list.Item(5), nullptr);
    // Tracked declares no class info of its own, so it reports that of ztObject.
    EXPECT_EQ(list[4]->GetClassInfo(), ztCLASSINFO(ztObject));
}

TEST_F(ListTest, ForeignNodesAreRefused)
{
    ztList a, b;
    Tracked x(1), y(2);
    ztList::Node* node = a.Append(&x);
    // The node belongs to a. If b accepted it, b would change links and a count that are not its
    // own, so insert, detach and delete must all fail and leave both lists as they were.
    EXPECT_EQ(b.Insert(node, &y), nullptr);
    EXPECT_EQ(b.DetachNode(node), nullptr);
    EXPECT_FALSE(b.DeleteNode(node));
    EXPECT_EQ(a.GetCount(), 1u);
    EXPECT_EQ(b.GetCount(), 0u);
    EXPECT_EQ(b.IndexOf(&x), -1);
}

TEST_F(ListTest, KeyTypesAreEnforced)
{
    ztList list;
    Tracked x;
    EXPECT_NE(list.Append(7L, &x), nullptr); // an empty keyless list takes the key type
    EXPECT_EQ(list.GetKeyType(), ztKEY_INTEGER);
    // The list now holds integer keys, so items without a key or with a string key are turned away
    // with null.
    EXPECT_EQ(list.Append(&x), nullptr);
    EXPECT_EQ(list.Append(L"seven", &x), nullptr);
    EXPECT_EQ(list.Insert(&x), nullptr);
    EXPECT_NE(list.Append(9, &x), nullptr);
    EXPECT_EQ(list.Find(9L)->GetKeyInteger(), 9);
    EXPECT_EQ(list.Find(8L), nullptr);
    // A key of the other type finds nothing, even though its text reads like the stored 9.
    EXPECT_EQ(list.Find(L"9"), nullptr);

    ztList names(ztKEY_STRING);
    names.Append(L"abc", &x);
    // Added after "abc" on purpose: a search that compared just the prefix would stop at index 0
    // instead of 1.
    names.Append(L"ab", &x);
    ASSERT_NE(names.Find(L"ab"), nullptr);
    EXPECT_STREQ(names.Find(L"ab")->GetKeyString(), L"ab");
    EXPECT_EQ(names.Find(L"ab")->IndexOf(), 1);
    EXPECT_EQ(names.Find(L"a"), nullptr);
    EXPECT_EQ(names.Find(7L), nullptr);
    const ztString key(L"a\0c", 3); // the key's own length counts, not its first NUL
    names.Append(key, &x);
    EXPECT_EQ(names.Find(key)->IndexOf(), 2);
    EXPECT_EQ(names.Find(ztString(L"a")), nullptr);
}

TEST_F(ListTest, DestroyFlagDecidesWhetherDataIsDeleted)
{
    {
        ztList owning;
        owning.DeleteContents(true);
        for (int i = 0; i < 5; i++)
            owning.Append(new Tracked(i));
        // Of 0 to 4 this deletes 0, leaving four alive. Index 1 is then the object 2, and deleting
        // that leaves 1, 3, 4.
        EXPECT_TRUE(owning.DeleteNode(owning.GetFirst()));
        EXPECT_EQ(Tracked::s_live, 4);
        EXPECT_TRUE(owning.DeleteObject(owning[1]));
        EXPECT_FALSE(owning.DeleteObject(nullptr));
        EXPECT_EQ(Tracked::s_live, 3);
        EXPECT_EQ(Values(owning), (std::vector<int>{1, 3, 4}));
    } // the destructor deletes the rest
    EXPECT_EQ(Tracked::s_live, 0);

    // These live on the stack, so the list must not delete them. The count has to stay at 2
    // through both Clear and the destructor.
    Tracked a(1), b(2);
    {
        ztList borrowing;
        borrowing.Append(&a);
        borrowing.Append(&b);
        borrowing.Clear();
        EXPECT_TRUE(borrowing.IsEmpty());
        borrowing.Append(&a);
    }
    EXPECT_EQ(Tracked::s_live, 2);
}

TEST_F(ListTest, DetachedAndDeletedNodesLeaveTheListConsistent)
{
    ztList list;
    list.DeleteContents(true);
    for (int i = 0; i < 6; i++)
        list.Append(new Tracked(i));

    // Detaching hands the node and its data to the caller, even though the list owns its contents.
    // Both are deleted by hand below, the data first because it is reached through the node.
    ztNodeBase* detached = list.DetachNode(list.Item(2));
    ASSERT_NE(detached, nullptr);
    EXPECT_EQ(detached->IndexOf(), -1);
    EXPECT_EQ(detached->GetList(), nullptr);
    EXPECT_EQ(list.GetCount(), 5u);
    delete static_cast<Tracked*>(detached->GetData());
    delete detached;

    // Deleting a node that is still linked detaches it (its data stay).
    Tracked* keep = static_cast<Tracked*>(list.Item(0)->GetData());
    delete list.Item(0);
    EXPECT_EQ(list.GetCount(), 4u);
    // Six were made and one was deleted after detaching. The object in keep still counts, as
    // deleting its node left it alone.
    EXPECT_EQ(Tracked::s_live, 5);
    delete keep;

    // The end node is not deleted: from 1, 3, 4, 5 the range from index 1 to index 3 removes 3 and
    // 4. A null end, as used below, runs through the last node.
    list.DeleteNodes(list.Item(1), list.Item(3));
    EXPECT_EQ(Values(list), (std::vector<int>{1, 5}));
    EXPECT_EQ(ValuesBackwards(list), (std::vector<int>{5, 1}));
    list.DeleteNodes(list.GetFirst(), nullptr);
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetFirst(), nullptr);
    EXPECT_EQ(list.GetLast(), nullptr);
}

TEST_F(ListTest, SortMovesDataAndLeavesKeys)
{
    ztList list;
    list.DeleteContents(true);
    const int values[] = {3, 1, 2};
    for (int i = 0; i < 3; i++)
        list.Append(long(10 + i), new Tracked(values[i]));
    // The comparison gets pointers to the data pointers, hence the extra dereference. A negative
    // result puts the first item earlier.
    list.Sort([](ztObject** a, ztObject** b)
              { return static_cast<Tracked*>(*a)->value - static_cast<Tracked*>(*b)->value; });
    EXPECT_EQ(Values(list), (std::vector<int>{1, 2, 3}));
    // Key 10 came with value 3 and now sits beside value 1, because Sort exchanges data between
    // nodes that stay in place.
    EXPECT_EQ(list.Item(0)->GetKeyInteger(), 10);
    EXPECT_EQ(list.Item(2)->GetKeyInteger(), 12);

    // Reverse moves keys along with the data, unlike Sort, so key 12 comes first together with
    // value 3.
    list.Reverse();
    EXPECT_EQ(Values(list), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(ValuesBackwards(list), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(list.Item(0)->GetKeyInteger(), 12);
}

TEST_F(ListTest, ForEachFirstThatLastThat)
{
    IntList list;
    int values[] = {1, 4, 6, 7};
    // Taken by reference, so the list stores the addresses of the array elements and not that of a
    // loop variable.
    for (int& v : values)
        list.Append(&v);
    // Static, so the lambda can use it without a capture. It is set by assignment because a static
    // initializer would run just once.
    static int sum;
    sum = 0;
    list.ForEach([](void* p) { sum += *static_cast<int*>(p); });
    EXPECT_EQ(sum, 18);
    auto even = [](void* p) { return int(*static_cast<int*>(p) % 2 == 0); };
    // Both 4 and 6 are even, so the two searches must stop at different elements.
    EXPECT_EQ(list.FirstThat(even), &values[1]);
    EXPECT_EQ(list.LastThat(even), &values[2]);
    EXPECT_EQ(list.FirstThat([](void* p) { return int(*static_cast<int*>(p) > 9); }), nullptr);
}

TEST_F(ListTest, CopySharesDataWithoutDeletingItTwice)
{
    ztList original(ztKEY_STRING);
    original.DeleteContents(true);
    original.Append(L"a", new Tracked(1));
    original.Append(L"b", new Tracked(2));
    {
        ztList copy(original);
        EXPECT_EQ(copy.GetKeyType(), ztKEY_STRING);
        EXPECT_EQ(copy.Find(L"b")->GetData(), original.Find(L"b")->GetData());
        // The copy holds the same data pointers. If Clear or the copy's destructor deleted them,
        // the count would drop to 0 and the original would be left with dangling pointers.
        copy.Clear();
    }
    EXPECT_EQ(Tracked::s_live, 2);
    EXPECT_EQ(Values(original), (std::vector<int>{1, 2}));
}

TEST(StringList, OwnsCopiesOfItsTexts)
{
    wchar_t text[] = L"pear";
    ztStringList list;
    EXPECT_TRUE(list.GetDeleteContents());
    list.Add(text);
    // A null text is stored as an empty string. With the Prepend below, the order becomes "apple",
    // "pear", "", "fig".
    list.Add(nullptr);
    list.Prepend(L"apple");
    list.Add(L"fig");
    // Changes the caller's buffer after the Add; the stored text must still read "pear".
    text[0] = L'b';
    EXPECT_STREQ(list.Item(1)->GetData(), L"pear");
    EXPECT_STREQ(list.Item(2)->GetData(), L"");
    EXPECT_TRUE(list.Member(L"fig"));
    EXPECT_TRUE(list.Member(list.Item(0)->GetData()));
    EXPECT_FALSE(list.Member(L"bear"));

    list.Sort();
    std::vector<std::wstring> sorted;
    for (ztNodeBase* node = list.GetFirst(); node; node = node->GetNext())
        sorted.push_back(static_cast<wchar_t*>(node->GetData()));
    EXPECT_EQ(sorted, (std::vector<std::wstring>{L"", L"apple", L"fig", L"pear"}));

    EXPECT_TRUE(list.Delete(L"fig"));
    EXPECT_FALSE(list.Delete(L"fig"));
    EXPECT_EQ(list.GetCount(), 3u);

    // With false the array holds the list's own pointers, so just the array is freed. With true
    // each text is a separate copy that the caller must free before the array.
    wchar_t** shared = list.ListToArray(false);
    EXPECT_EQ(shared[1], list.Item(1)->GetData());
    delete[] shared;
    wchar_t** copies = list.ListToArray(true);
    EXPECT_NE(copies[2], list.Item(2)->GetData());
    EXPECT_STREQ(copies[2], L"pear");
    for (size_t i = 0; i < list.GetCount(); i++)
        delete[] copies[i];
    delete[] copies;

    ztStringList copy(list);
    // Copying a string list duplicates the texts, whereas copying a ztList shares its data.
    EXPECT_NE(copy.Item(0)->GetData(), list.Item(0)->GetData());
    EXPECT_STREQ(copy.Item(2)->GetData(), L"pear");
}

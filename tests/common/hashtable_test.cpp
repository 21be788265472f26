#include "zt/hashtable.h"

#include "zt/string.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Counts its live instances in s_live, so a test can tell a deleted object from one merely taken
// out of a table. Only the int constructor raises the count, so instances have to be created
// through it.
class Tracked : public ztObject
{
public:
    static int s_live;
    explicit Tracked(int v = 0) : value(v) { s_live++; }
    ~Tracked() override { s_live--; }
    int value;
};
int Tracked::s_live = 0;

// Exposes the raw operations, which take the hash from the caller.
class RawTable : public ztHashTableBase
{
public:
    using ztHashTableBase::DoDelete;
    using ztHashTableBase::DoGet;
    using ztHashTableBase::DoPut;
    using ztHashTableBase::GetBucketLast;
};

class HashTableTest : public testing::Test
{
protected:
    void SetUp() override { Tracked::s_live = 0; }
    // Runs after the test body has returned, when its local tables are already destroyed, so it
    // also covers what their destructors must delete.
    void TearDown() override { EXPECT_EQ(Tracked::s_live, 0); }
};

// Returns the stored values in walking order. The cast is unchecked, so the table must hold
// nothing but Tracked objects. The loop ends on null, which leaves the cursor reset.
std::vector<int> Walk(ztHashTable& table)
{
    std::vector<int> values;
    table.BeginFind();
    while (ztHashTable::Node* node = table.Next())
        values.push_back(static_cast<Tracked*>(node->GetData())->value);
    return values;
}
} // namespace

// "abc" is 97 + 98 + 99 = 294. The long string sums to 40000 * 65535 = 2621400000, which becomes
// -1673567296 in 32 bits.
TEST(HashTableKey, MakeKeySumsCodeUnitsAsSigned32Bit)
{
    EXPECT_EQ(ztHashTableBase::MakeKey(L"abc"), 294);
    EXPECT_EQ(ztHashTableBase::MakeKey(L""), 0);
    EXPECT_EQ(ztHashTableBase::MakeKey(L"\xffff"), 65535);
    std::wstring big(40000, L'\xffff'); // 2621400000 wraps past 2^31
    EXPECT_EQ(ztHashTableBase::MakeKey(big.c_str()), long(2621400000LL - 4294967296LL));
}

// With 7 buckets the keys 3, 10 and 17 all land in bucket 3, so looking up 17 must search a filled
// chain and still miss. Duplicates leave in the order they came: a, then b.
TEST(HashTableBase, EqualKeysCoexistAndTheEarliestIsFound)
{
    RawTable table;
    ASSERT_TRUE(table.Create(ztKEY_INTEGER, 7));
    int a = 0, b = 0, c = 0;
    table.DoPut(3, 3, &a);
    table.DoPut(3, 3, &b);
    table.DoPut(10, 10, &c); // same bucket as 3
    EXPECT_EQ(table.GetCount(), 3u);
    EXPECT_EQ(table.DoGet(3, 3), &a);
    EXPECT_EQ(table.DoGet(10, 10), &c);
    EXPECT_EQ(table.DoGet(17, 17), nullptr);
    EXPECT_EQ(table.DoDelete(3, 3), &a);
    EXPECT_EQ(table.DoGet(3, 3), &b);
    EXPECT_EQ(table.DoDelete(3, 3), &b);
    EXPECT_EQ(table.DoDelete(3, 3), nullptr);
    EXPECT_EQ(table.DoDelete(10, 10), &c);
    EXPECT_EQ(table.GetCount(), 0u);
    EXPECT_EQ(table.GetBucketLast(3), nullptr);
    // A negative hash is taken as unsigned 32-bit: 4294967295 % 7 == 3.
    table.DoPut(-1, -1, &a);
    EXPECT_NE(table.GetBucketLast(3), nullptr);
    EXPECT_EQ(table.DoGet(-1, -1), &a);
}

// The code units of "key" sum to 329, so the entry sits in bucket 9. Once it is removed the bucket
// must go back to null, since a pointer left behind would refer to a deleted node.
TEST(HashTableBase, RemovingTheOnlyEntryEmptiesItsBucket)
{
    RawTable table;
    ASSERT_TRUE(table.Create(ztKEY_STRING, 10));
    int value = 0;
    const long hash = ztHashTableBase::MakeKey(L"key");
    table.DoPut(L"key", 3, hash, &value);
    EXPECT_NE(table.GetBucketLast(size_t(hash) % 10), nullptr);
    EXPECT_EQ(table.DoDelete(L"key", 3, hash), &value);
    EXPECT_EQ(table.GetBucketLast(size_t(hash) % 10), nullptr);
    EXPECT_EQ(table.GetCount(), 0u);
}

TEST(HashTableBase, StringKeysCompareByLengthAndText)
{
    RawTable table;
    ASSERT_TRUE(table.Create(ztKEY_STRING, 13));
    int ab = 0, ba = 0;
    // Same sum, same bucket: only the text tells them apart.
    table.DoPut(L"ab", 2, ztHashTableBase::MakeKey(L"ab"), &ab);
    table.DoPut(L"ba", 2, ztHashTableBase::MakeKey(L"ba"), &ba);
    EXPECT_EQ(table.DoGet(L"ba", 2, ztHashTableBase::MakeKey(L"ba")), &ba);
    EXPECT_EQ(table.DoGet(L"ab", 2, ztHashTableBase::MakeKey(L"ab")), &ab);
    // Same hash and same leading text, but a length of 3: the lookup must miss on length alone.
    EXPECT_EQ(table.DoGet(L"ab\0", 3, ztHashTableBase::MakeKey(L"ab")), nullptr);
    const ztString abKey(L"ab");
    EXPECT_EQ(table.DoGet(abKey, ztHashTableBase::MakeKey(abKey)), &ab);
    // Integer operations on a string table are refused.
    table.DoPut(5, 5, &ab);
    EXPECT_EQ(table.GetCount(), 2u);
    table.Destroy();
    EXPECT_EQ(table.GetSize(), 0u);
    // With no buckets left, a lookup has to return before it reduces the hash modulo a size of 0.
    EXPECT_EQ(table.DoGet(L"ab", 2, ztHashTableBase::MakeKey(L"ab")), nullptr);
}

TEST_F(HashTableTest, DeleteContentsOwnsTheObjects)
{
    ztHashTable table(ztKEY_INTEGER, 5);
    table.DeleteContents(true);
    for (int i = 0; i < 8; i++)
        table.Put(i, new Tracked(i));
    // Delete hands the object back instead of deleting it.
    ztObject* three = table.Delete(3);
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(Tracked::s_live, 8);
    delete three;
    // Deleting a node that is still in the table removes and destroys it.
    table.BeginFind();
    delete table.Next();
    EXPECT_EQ(table.GetCount(), 6u);
    EXPECT_EQ(Tracked::s_live, 6);
    table.Clear();
    EXPECT_EQ(Tracked::s_live, 0);
    EXPECT_EQ(table.GetCount(), 0u);
    EXPECT_EQ(table.Next(), nullptr); // the cursor did not keep a deleted node
    table.Put(1, new Tracked(1));     // left for the destructor
}

TEST_F(HashTableTest, NextWalksBucketsInOrderAndEntriesInInsertionOrder)
{
    ztHashTable table(ztKEY_INTEGER, 4);
    table.DeleteContents(true);
    for (int key : {5, 2, 1, 9, 6})
        table.Put(key, new Tracked(key));
    // Buckets: 1 = {5, 1, 9}, 2 = {2, 6}.
    EXPECT_EQ(Walk(table), (std::vector<int>{5, 1, 9, 2, 6}));
    // The end resets the cursor, so the next call starts over.
    ztHashTable::Node* first = table.Next();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(static_cast<Tracked*>(first->GetData())->value, 5);
}

// The keys fall into three buckets as {c, f}, {b, e} and {a, d, g}, so the deletions hit both the
// first and the last node of a chain. Next must therefore not rely on the node it returned last.
// Values 0, 2, 4 and 6 go, which leaves b, d and f.
TEST_F(HashTableTest, TheNodeJustReturnedMayBeDeleted)
{
    ztHashTable table(ztKEY_STRING, 3);
    table.DeleteContents(true);
    const wchar_t* keys[] = {L"a", L"b", L"c", L"d", L"e", L"f", L"g"};
    for (int i = 0; i < 7; i++)
        table.Put(keys[i], new Tracked(i));
    std::vector<int> seen;
    table.BeginFind();
    while (ztHashTable::Node* node = table.Next())
    {
        // Read before the delete, because the node takes its object with it.
        const int value = static_cast<Tracked*>(node->GetData())->value;
        seen.push_back(value);
        if (value % 2 == 0)
            delete node;
    }
    EXPECT_EQ(seen.size(), 7u);
    EXPECT_EQ(table.GetCount(), 3u);
    EXPECT_EQ(Tracked::s_live, 3);
    ASSERT_NE(table.Get(L"b"), nullptr);
    EXPECT_EQ(table.Get(L"c"), nullptr);
    EXPECT_EQ(static_cast<Tracked*>(table.Get(L"d"))->value, 3);
}

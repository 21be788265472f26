// The pool of automatic window identifiers. The pool is process-wide, so
// the cases reason from where it stands when they start and put back what
// they take.
#include "zt/windowid.h"

#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

TEST(WindowId, AutomaticIdentifiersCountUpFromTheNextFree)
{
    const int first = ztIdManager::ReserveId(1);
    const int second = ztIdManager::ReserveId(1);
    ASSERT_GE(first, ztID_AUTO_LOWEST);
    EXPECT_EQ(second, first + 1);
    const int block = ztIdManager::ReserveId(3);
    EXPECT_EQ(block, second + 1);
    EXPECT_EQ(ztIdManager::ReserveId(1), block + 3);
    ztIdManager::UnreserveId(first, 2);
    ztIdManager::UnreserveId(block, 4);
}

TEST(WindowId, FreedIdentifiersAreNotReusedBeforeTheRangeIsExhausted)
{
    const int id = ztIdManager::ReserveId(1);
    {
        ztWindowIDRef ref(id);
    } // the last reference frees it
    EXPECT_EQ(ztIdManager::ReserveId(1), id + 1);
    ztIdManager::UnreserveId(id + 1);
}

TEST(WindowId, IdentifiersOutsideTheAutomaticRangeAreNeverCounted)
{
    ztWindowIDRef ref(ztID_OK);
    EXPECT_EQ(ref.GetValue(), 5100);
    ref = 42;
    EXPECT_EQ(static_cast<int>(ref), 42);
    ztWindowIDRef copy(ref);
    EXPECT_EQ(copy, ref);
    EXPECT_EQ(ztWindowIDRef().GetValue(), ztID_NONE);
}

TEST(WindowId, StockIdentifiersHaveTheirValues)
{
    const struct
    {
        int id;
        int value;
    } cases[] = {{ztID_ANY, -1},
                 {ztID_NONE, -3},
                 {ztID_SEPARATOR, -2},
                 {ztID_OPEN, 5000},
                 {ztID_CLOSE, 5001},
                 {ztID_HELP, 5009},
                 {ztID_OK, 5100},
                 {ztID_CANCEL, 5101},
                 {ztID_CONTEXT_HELP, 5112},
                 {ztID_FILE9, 5059},
                 {ztID_STRIKETHROUGH, 5158},
                 {ztID_RESTORE_FRAME, 5206},
                 {ztID_AUTO_LOWEST, -32000},
                 {ztID_AUTO_HIGHEST, -2000}};
    for (const auto& c : cases)
        EXPECT_EQ(c.id, c.value);
}

// Runs last among the pool cases (gtest keeps file order): it uses up the
// fast path, after which freed identifiers are handed out again.
TEST(WindowId, ZExhaustedFastPathScansForTheLowestFreeRun)
{
    ztTestLogScope log;
    // Take everything the fast path has left.
    std::vector<int> held;
    for (;;)
    {
        const int id = ztIdManager::ReserveId(1);
        if (id == ztID_NONE)
            break;
        held.push_back(id);
    }
    ASSERT_GT(held.size(), 100u);

    // Every identifier is now reserved or in use: none is left, and the
    // failure was logged once, by the last attempt of the loop.
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries.back().msg, L"Out of window IDs.  Recommend shutting down application.");

    // Free a run of three and a single one below it: a block of three
    // takes the run, a single identifier the lowest hole.
    const int a = held[10], b = held[20];
    ztIdManager::UnreserveId(a);
    ztIdManager::UnreserveId(b, 3);
    EXPECT_EQ(ztIdManager::ReserveId(3), b);
    EXPECT_EQ(ztIdManager::ReserveId(1), a);

    // An identifier referenced by a window is not freed by UnreserveId.
    ztWindowIDRef ref(held[30]);
    ztIdManager::UnreserveId(held[30]);
    EXPECT_EQ(ztIdManager::ReserveId(1), ztID_NONE);
    ref = ztID_NONE; // the last reference frees it
    EXPECT_EQ(ztIdManager::ReserveId(1), held[30]);

    // 300 references go through the overflow map and all must go.
    {
        std::vector<std::unique_ptr<ztWindowIDRef>> refs;
        ztIdManager::UnreserveId(held[40]);
        ASSERT_EQ(ztIdManager::ReserveId(1), held[40]);
        for (int i = 0; i < 300; ++i)
            refs.emplace_back(new ztWindowIDRef(held[40]));
        for (int i = 0; i < 299; ++i)
            refs.pop_back();
        EXPECT_EQ(ztIdManager::ReserveId(1), ztID_NONE);
        refs.clear();
        EXPECT_EQ(ztIdManager::ReserveId(1), held[40]);
    }

    // An identifier that was never reserved is not counted by a reference.
    ztIdManager::UnreserveId(held[50]);
    {
        ztWindowIDRef unreserved(held[50]);
        EXPECT_EQ(ztIdManager::ReserveId(1), held[50]);
    }
    log.entries.clear();

    for (int id : held)
        ztIdManager::UnreserveId(id);
    // The pool recovers: the scan starts at the lowest identifier.
    EXPECT_EQ(ztIdManager::ReserveId(1), ztID_AUTO_LOWEST);
    ztIdManager::UnreserveId(ztID_AUTO_LOWEST);
}

// Accelerator tables: the native table made from the entries, and keys
// pressed in a window that the message loop turns into menu commands of the
// window or of one of its parents up to the top-level window.
#include "zt/accel.h"

#include "support/input_fixture.h"

namespace
{
const ztAcceleratorEntry kEntries[] = {
    {ztACCEL_CTRL, 'K', 1234}, {ztACCEL_NORMAL, ztK_F5, 1235},   {ztACCEL_SHIFT, ztK_F5, 1236},
    {ztACCEL_ALT, 'J', -2100}, {ztACCEL_CTRL, ztK_DELETE, 1237},
};

class AccelTest : public InputTest
{
protected:
    void SetUp() override
    {
        InputTest::SetUp();
        menu.Watch(top.get(), ztEVT_COMMAND_MENU_SELECTED);
        downs.Watch(win, ztEVT_KEY_DOWN);
    }

    std::vector<int> MenuIds() const
    {
        std::vector<int> ids;
        for (const ztCommandEvent& e : menu.events)
            ids.push_back(e.GetId());
        return ids;
    }

    ztEventRecorder<ztCommandEvent> menu;
    ztEventRecorder<ztKeyEvent> downs;
};
} // namespace

TEST_F(AccelTest, TableIsMadeOfTheEntriesWithAKey)
{
    EXPECT_FALSE(ztAcceleratorTable().IsOk());
    EXPECT_EQ(ztNullAcceleratorTable.GetHACCEL(), nullptr);
    EXPECT_FALSE(ztAcceleratorTable(0, kEntries).IsOk());
    EXPECT_FALSE(ztAcceleratorTable(-1, kEntries).IsOk());
    EXPECT_FALSE(ztAcceleratorTable(3, nullptr).IsOk());
    const ztAcceleratorEntry none[] = {{ztACCEL_CTRL, 0, 1}, {}};
    EXPECT_FALSE(ztAcceleratorTable(2, none).IsOk());

    ztAcceleratorTable table(5, kEntries);
    ASSERT_TRUE(table.IsOk());
    HACCEL handle = static_cast<HACCEL>(table.GetHACCEL());
    ACCEL native[8] = {};
    ASSERT_EQ(::CopyAcceleratorTableW(handle, native, 8), 5);
    EXPECT_EQ(native[0].fVirt, FVIRTKEY | FCONTROL);
    EXPECT_EQ(native[0].key, 'K');
    EXPECT_EQ(native[0].cmd, 1234);
    EXPECT_EQ(native[2].fVirt, FVIRTKEY | FSHIFT);
    EXPECT_EQ(native[2].key, VK_F5);
    EXPECT_EQ(native[3].fVirt, FVIRTKEY | FALT);
    EXPECT_EQ(static_cast<short>(native[3].cmd), -2100);
    EXPECT_EQ(native[4].key, VK_DELETE);

    // Copies share the native table.
    ztAcceleratorTable copy = table;
    EXPECT_EQ(copy.GetHACCEL(), table.GetHACCEL());
}

TEST_F(AccelTest, KeysOfTheTableBecomeMenuCommands)
{
    top->SetAcceleratorTable(ztAcceleratorTable(5, kEntries));
    struct Case
    {
        const char* what;
        WORD vk;
        std::initializer_list<WORD> modifiers;
        bool extended;
        int command; // 0: none, the key reaches the window
    };
    const Case cases[] = {
        {"Ctrl+K", 'K', {VK_CONTROL}, false, 1234},
        {"K alone", 'K', {}, false, 0},
        {"F5", VK_F5, {}, false, 1235},
        {"Shift+F5", VK_F5, {VK_SHIFT}, false, 1236},
        {"Alt+J, an automatic identifier", 'J', {VK_MENU}, false, -2100},
        {"Ctrl+Delete", VK_DELETE, {VK_CONTROL}, true, 1237},
        {"Ctrl+L", 'L', {VK_CONTROL}, false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        menu.events.clear();
        downs.events.clear();
        LoopPress(c.vk, c.modifiers, c.extended);
        if (c.command)
        {
            EXPECT_EQ(MenuIds(), std::vector<int>{c.command});
            // The key itself never reaches the window.
            for (const ztKeyEvent& e : downs.events)
                EXPECT_NE(e.GetRawKeyCode(), c.vk);
        }
        else
        {
            EXPECT_TRUE(menu.events.empty());
            ASSERT_FALSE(downs.events.empty());
            EXPECT_EQ(downs.events.back().GetRawKeyCode(), c.vk);
        }
    }
}

TEST_F(AccelTest, WindowTableComesBeforeItsParents)
{
    const ztAcceleratorEntry own[] = {{ztACCEL_CTRL, 'K', 1}};
    const ztAcceleratorEntry parents[] = {{ztACCEL_CTRL, 'K', 2}, {ztACCEL_CTRL, 'M', 3}};
    win->SetAcceleratorTable(ztAcceleratorTable(1, own));
    top->SetAcceleratorTable(ztAcceleratorTable(2, parents));
    LoopPress('K', {VK_CONTROL});
    LoopPress('M', {VK_CONTROL});
    // The child's command goes up to the top window as command events do.
    EXPECT_EQ(MenuIds(), (std::vector<int>{1, 3}));
    ASSERT_EQ(menu.events.size(), 2u);
    EXPECT_EQ(menu.events[0].GetEventObject(), win);
    EXPECT_EQ(menu.events[1].GetEventObject(), top.get());

    // An empty table translates nothing.
    top->SetAcceleratorTable(ztNullAcceleratorTable);
    menu.events.clear();
    LoopPress('M', {VK_CONTROL});
    EXPECT_TRUE(menu.events.empty());
}

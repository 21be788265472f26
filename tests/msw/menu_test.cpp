// Menus without a frame: radio groups, the native check and enable
// states, commands sent to the menu and to its invoking window, and the
// update-UI pass from a source handler.
#include "zt/menu.h"
#include "zt/toplevel.h"

#include "support/toplevel_fixture.h"

#include <vector>

namespace
{
enum
{
    ID_A = 201,
    ID_B,
    ID_C,
    ID_PLAIN,
    ID_CHECK
};
} // namespace

class MenuTest : public TopLevelTest
{
};

TEST_F(MenuTest, RadioGroupsKeepOneItemChecked)
{
    ztMenu menu;
    menu.AppendRadioItem(ID_A, L"A");
    menu.AppendRadioItem(ID_B, L"B");
    menu.AppendSeparator();
    menu.AppendRadioItem(ID_C, L"C"); // a group of its own
    EXPECT_TRUE(menu.IsChecked(ID_A));
    EXPECT_TRUE(menu.IsChecked(ID_C));
    menu.Check(ID_B, true);
    EXPECT_FALSE(menu.IsChecked(ID_A));
    EXPECT_TRUE(menu.IsChecked(ID_B));
    EXPECT_TRUE(menu.IsChecked(ID_C));
    HMENU hmenu = static_cast<HMENU>(menu.GetHMenu());
    EXPECT_FALSE(::GetMenuState(hmenu, ID_A, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_TRUE(::GetMenuState(hmenu, ID_B, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_EQ(::GetMenuItemCount(hmenu), 4);
    EXPECT_TRUE(::GetMenuState(hmenu, 2, MF_BYPOSITION) & MF_SEPARATOR);

    // Plain items cannot be checked.
    menu.Append(ID_PLAIN, L"Plain");
    menu.Check(ID_PLAIN, true);
    EXPECT_FALSE(menu.IsChecked(ID_PLAIN));
}

TEST_F(MenuTest, SendsCommandsToItselfThenToItsWindow)
{
    ztTopLevelWindow* win =
        new ztTopLevelWindow(nullptr, ztID_ANY, L"owner", ztPoint(0, 0), ztSize(100, 100));
    ztMenu menu;
    menu.Append(ID_PLAIN, L"Plain");
    menu.AppendCheckItem(ID_CHECK, L"Check");
    menu.SetInvokingWindow(win);
    EXPECT_EQ(menu.GetWindow(), win);

    std::vector<int> seen;
    win->Bind(ztEVT_COMMAND_MENU_SELECTED, [&](ztCommandEvent& e) { seen.push_back(e.GetId()); });
    EXPECT_TRUE(menu.SendEvent(ID_PLAIN));
    menu.Bind(
        ztEVT_COMMAND_MENU_SELECTED, [&](ztCommandEvent& e) { seen.push_back(-e.GetId()); },
        ID_CHECK);
    EXPECT_TRUE(menu.SendEvent(ID_CHECK, 1));
    EXPECT_EQ(seen, (std::vector<int>{ID_PLAIN, -ID_CHECK}));

    // Update-UI asks the source and applies the answers.
    win->Bind(
        ztEVT_UPDATE_UI, [](ztUpdateUIEvent& e) { e.Enable(false); }, ID_PLAIN);
    win->Bind(
        ztEVT_UPDATE_UI, [](ztUpdateUIEvent& e) { e.Check(true); }, ID_CHECK);
    menu.UpdateUI(win);
    EXPECT_FALSE(menu.IsEnabled(ID_PLAIN));
    EXPECT_TRUE(menu.IsChecked(ID_CHECK));
    EXPECT_TRUE(::GetMenuState(static_cast<HMENU>(menu.GetHMenu()), ID_PLAIN, MF_BYCOMMAND) &
                MF_GRAYED);
    menu.SetInvokingWindow(nullptr);
    delete win;
}

// Popup menus shown by windows: the system's modal menu loop is driven from
// a timer (keys posted to it, or the menu ended and its command posted the
// way the system does), and the choice is handled before PopupMenu returns.
#include "zt/menu.h"
#include "zt/window.h"

#include "support/window_fixture.h"

#include <functional>
#include <vector>

namespace
{
enum
{
    ID_FIRST = 301,
    ID_SECOND,
    ID_CHECK,
    ID_DISABLED
};

// Runs an action once the menu loop is going, and ends the menu after a
// while in any case, so that a test fails rather than hangs.
class MenuDriver
{
public:
    explicit MenuDriver(std::function<void()> action)
    {
        ms_action = std::move(action);
        m_timer = ::SetTimer(nullptr, 0, 50, &OnAction);
        m_watchdog = ::SetTimer(nullptr, 0, 3000, &OnWatchdog);
        ms_watchdogFired = false;
    }
    ~MenuDriver()
    {
        ::KillTimer(nullptr, m_timer);
        ::KillTimer(nullptr, m_watchdog);
        ms_action = nullptr;
    }
    static bool WatchdogFired() { return ms_watchdogFired; }

private:
    static void CALLBACK OnAction(HWND, UINT, UINT_PTR id, DWORD)
    {
        ::KillTimer(nullptr, id);
        if (ms_action)
        {
            auto action = std::move(ms_action);
            ms_action = nullptr;
            action();
        }
    }
    static void CALLBACK OnWatchdog(HWND, UINT, UINT_PTR id, DWORD)
    {
        ::KillTimer(nullptr, id);
        ms_watchdogFired = true;
        ::EndMenu();
    }

    UINT_PTR m_timer;
    UINT_PTR m_watchdog;
    static inline std::function<void()> ms_action;
    static inline bool ms_watchdogFired = false;
};

void PostKeys(HWND hwnd, std::initializer_list<WPARAM> keys)
{
    for (WPARAM key : keys)
    {
        ::PostMessageW(hwnd, WM_KEYDOWN, key, 1);
        ::PostMessageW(hwnd, WM_KEYUP, key, 0xc0000001);
    }
}

class PopupMenuTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        win = new ztWindow(top.get(), ztID_ANY, ztPoint(10, 10), ztSize(200, 150));
        menu.Append(ID_FIRST, L"&First");
        menu.Append(ID_SECOND, L"&Second");
        menu.AppendCheckItem(ID_CHECK, L"&Check");
        menu.Append(ID_DISABLED, L"&Disabled");
    }

    ztWindow* win = nullptr;
    ztMenu menu;
};
} // namespace

TEST_F(PopupMenuTest, TheChosenItemIsReturnedByItsKeyboardSelection)
{
    HWND hwnd = win->GetHWND();
    MenuDriver driver([hwnd] { PostKeys(hwnd, {VK_DOWN, VK_DOWN, VK_RETURN}); });
    EXPECT_EQ(win->GetPopupMenuSelectionFromUser(menu, 5, 5), ID_SECOND);
    EXPECT_FALSE(MenuDriver::WatchdogFired());
    EXPECT_EQ(ztCurrentPopupMenu, nullptr);
    EXPECT_EQ(menu.GetInvokingWindow(), nullptr);
}

TEST_F(PopupMenuTest, AMenuClosedWithoutAChoiceSelectsNothing)
{
    HWND hwnd = win->GetHWND();
    int commands = 0;
    win->Bind(ztEVT_COMMAND_MENU_SELECTED, [&](ztCommandEvent&) { ++commands; });
    MenuDriver driver([hwnd] { PostKeys(hwnd, {VK_ESCAPE}); });
    EXPECT_EQ(win->GetPopupMenuSelectionFromUser(menu), ztID_NONE);
    EXPECT_FALSE(MenuDriver::WatchdogFired());
    // The selection handlers are gone again.
    ::SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(ID_FIRST, 0), 0);
    EXPECT_EQ(commands, 1);
}

TEST_F(PopupMenuTest, ThePostedChoiceIsHandledBeforePopupMenuReturns)
{
    // Update-UI runs before the menu is shown.
    win->Bind(ztEVT_UPDATE_UI,
              [](ztUpdateUIEvent& e)
              {
                  if (e.GetId() == ID_DISABLED)
                      e.Enable(false);
              });
    std::vector<ztCommandEvent> chosen;
    win->Bind(ztEVT_COMMAND_MENU_SELECTED, [&](ztCommandEvent& e) { chosen.push_back(e); });

    HWND hwnd = win->GetHWND();
    ztMenu* shownMenu = nullptr;
    ztWindow* invoking = nullptr;
    bool disabledWhileShown = false;
    MenuDriver driver(
        [&]
        {
            shownMenu = ztCurrentPopupMenu;
            invoking = menu.GetInvokingWindow();
            disabledWhileShown = !menu.IsEnabled(ID_DISABLED);
            // What the system does when an item is clicked.
            ::EndMenu();
            ::PostMessageW(hwnd, WM_COMMAND, MAKEWPARAM(ID_CHECK, 0), 0);
        });
    EXPECT_TRUE(win->PopupMenu(&menu, ztPoint(20, 30)));
    EXPECT_EQ(shownMenu, &menu);
    EXPECT_EQ(invoking, win);
    EXPECT_TRUE(disabledWhileShown);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].GetId(), ID_CHECK);
    EXPECT_EQ(chosen[0].GetInt(), 1); // the check item was checked
    EXPECT_TRUE(menu.IsChecked(ID_CHECK));
    MSG msg;
    EXPECT_FALSE(::PeekMessageW(&msg, hwnd, WM_COMMAND, WM_COMMAND, PM_NOREMOVE));
}

TEST_F(PopupMenuTest, AMenuIsShownAtTheClientPositionInScreenCoordinates)
{
    RECT shown = {};
    MenuDriver driver(
        [&]
        {
            if (HWND popup = ::FindWindowW(L"#32768", nullptr))
                ::GetWindowRect(popup, &shown);
            ::EndMenu();
        });
    EXPECT_TRUE(win->PopupMenu(&menu, 15, 25));
    const ztPoint expected = win->ClientToScreen(ztPoint(15, 25));
    EXPECT_EQ(shown.left, expected.x);
    EXPECT_EQ(shown.top, expected.y);
    EXPECT_FALSE(win->PopupMenu(nullptr));
}

TEST_F(PopupMenuTest, AButtonClickWhileAMenuIsShownStillReachesTheButton)
{
    // A click notification has code 0 like a menu choice, but comes with
    // the control's handle.
    ztWindow* button = new ztWindow(win, 77);
    bool menuGotIt = false;
    menu.Bind(ztEVT_COMMAND_MENU_SELECTED, [&](ztCommandEvent&) { menuGotIt = true; });
    ztCurrentPopupMenu = &menu;
    ::SendMessageW(win->GetHWND(), WM_COMMAND, MAKEWPARAM(77, BN_CLICKED),
                   reinterpret_cast<LPARAM>(button->GetHWND()));
    EXPECT_EQ(ztCurrentPopupMenu, &menu);
    // A menu command goes to the menu, which is then no longer current.
    ::SendMessageW(win->GetHWND(), WM_COMMAND, MAKEWPARAM(ID_FIRST, 0), 0);
    EXPECT_TRUE(menuGotIt);
    EXPECT_EQ(ztCurrentPopupMenu, nullptr);
}

TEST_F(PopupMenuTest, MenuCharactersChooseTheItemOfTheirMnemonic)
{
    ztMenu* sub = new ztMenu;
    sub->Append(401, L"&Xylophone");
    sub->Append(402, L"&Yak");
    menu.AppendSubMenu(sub, L"&More");
    HWND hwnd = win->GetHWND();
    const LPARAM subMenu = reinterpret_cast<LPARAM>(sub->GetHMenu());
    const LPARAM topMenu = reinterpret_cast<LPARAM>(menu.GetHMenu());

    ztCurrentPopupMenu = &menu;
    const struct
    {
        wchar_t character;
        LPARAM hmenu;
        int item; // -1: no item, default processing answers
    } cases[] = {
        {L's', topMenu, 1},  {L'C', topMenu, 2},  {L'y', subMenu, 1},
        {L'x', topMenu, -1}, {L'q', subMenu, -1},
    };
    auto executes = [hwnd](wchar_t character, WORD kind, LPARAM hmenu)
    {
        const LRESULT answer =
            ::SendMessageW(hwnd, WM_MENUCHAR, MAKEWPARAM(character, kind), hmenu);
        return HIWORD(answer) == MNC_EXECUTE ? int(LOWORD(answer)) : -1;
    };
    for (const auto& c : cases)
        EXPECT_EQ(executes(c.character, MF_POPUP, c.hmenu), c.item) << char(c.character);
    // Not a popup menu: the system's business.
    EXPECT_EQ(executes(L's', MF_SYSMENU, topMenu), -1);
    ztCurrentPopupMenu = nullptr;
    EXPECT_EQ(executes(L's', MF_POPUP, topMenu), -1);
}

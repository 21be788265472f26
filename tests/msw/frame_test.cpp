// Frames: bars in the client area (origin, client size, bar positions),
// status texts with their stacks and widths, menu help in the status bar,
// menu commands and update-UI reaching the handlers, tool-bar commands,
// and full screen hiding the bars.
#include "zt/frame.h"
#include "zt/menu.h"
#include "zt/statusbar.h"
#include "zt/toolbar.h"

#include "support/toplevel_fixture.h"

#include <commctrl.h>
#include "zt/msw/winundef.h"

#include <string>
#include <vector>

namespace
{
// The ids run from 101 to 107. WM_COMMAND carries an id in the low word of wParam, so ids used
// here must fit in 16 bits.
enum
{
    ID_OPEN = 101,
    ID_WRAP,
    ID_LEFT,
    ID_RIGHT,
    ID_SUB,
    ID_TOOL,
    ID_TOGGLE
};

// Asks the native control, so a test sees the text on display and not the library's record of it.
// SB_GETTEXTW takes no buffer length: texts used with this helper must fit in 256 characters with
// the terminator.
std::wstring StatusFieldText(ztStatusBar* bar, int field)
{
    wchar_t text[256] = {};
    ::SendMessageW(bar->GetHWND(), SB_GETTEXTW, field, reinterpret_cast<LPARAM>(text));
    return text;
}

// Builds one File menu with a plain, a check, two radio and a submenu item. The radio items stand
// next to each other and so form one group. ID_LEFT has no help text. The caller passes the bar to
// SetMenuBar and must delete it only after another bar has replaced it.
ztMenuBar* NewMenuBar()
{
    ztMenu* file = new ztMenu;
    file->Append(ID_OPEN, L"&Open\tCtrl+O", L"Opens a file");
    file->AppendSeparator();
    file->AppendCheckItem(ID_WRAP, L"&Wrap", L"Wraps long lines");
    file->AppendRadioItem(ID_LEFT, L"&Left");
    file->AppendRadioItem(ID_RIGHT, L"&Right", L"Aligns right");
    ztMenu* sub = new ztMenu;
    sub->Append(ID_SUB, L"Deep", L"Deep inside");
    file->AppendSubMenu(sub, L"&More");
    ztMenuBar* bar = new ztMenuBar;
    bar->Append(file, L"&File");
    return bar;
}
} // namespace

// Gives each test a new frame of 500 by 400. It is created after the base class has set up and
// deleted before the base class tears down, so it lives wholly within that environment.
class FrameTest : public TopLevelTest
{
protected:
    void SetUp() override
    {
        TopLevelTest::SetUp();
        frame = new ztFrame(nullptr, ztID_ANY, L"frame", ztPoint(20, 20), ztSize(500, 400));
    }
    void TearDown() override
    {
        delete frame;
        TopLevelTest::TearDown();
    }
    ztFrame* frame = nullptr;
};

TEST_F(FrameTest, ToolBarAndStatusBarTakeTheirShareOfTheClientArea)
{
    int nativeW = 0, nativeH = 0;
    RECT rc;
    ::GetClientRect(frame->GetHWND(), &rc);
    // A client rectangle starts at 0, 0, so right and bottom are its width and height. They are
    // taken before any bar exists and serve as the reference for the sums below.
    nativeW = rc.right;
    nativeH = rc.bottom;
    EXPECT_EQ(frame->GetClientAreaOrigin(), ztPoint(0, 0));
    EXPECT_EQ(frame->GetClientSize(), ztSize(nativeW, nativeH));

    ztToolBar* tb = frame->CreateToolBar();
    ASSERT_NE(tb, nullptr);
    tb->AddTool(ID_TOOL, L"Tool");
    tb->Realize();
    frame->PositionToolBar();
    // The height is read only after Realize has built the buttons and the frame has placed the
    // bar.
    const int tbH = tb->GetSize().y;
    ASSERT_GT(tbH, 0);
    EXPECT_EQ(frame->GetClientAreaOrigin(), ztPoint(0, tbH));
    // The bar stays at the native top while the origin moves below it. With a bar 28 high the
    // origin is (0, 28) and the bar's position 0 - 28 = -28.
    EXPECT_EQ(tb->GetPosition(), ztPoint(0, -tbH)); // relative to the client origin
    EXPECT_EQ(tb->GetSize().x, nativeW);

    ztStatusBar* sb = frame->CreateStatusBar(2);
    ASSERT_NE(sb, nullptr);
    const int sbH = sb->GetSize().y;
    ASSERT_GT(sbH, 0);
    // With a native height of 360, a tool bar of 28 and a status bar of 22, 310 remain.
    EXPECT_EQ(frame->GetClientSize(), ztSize(nativeW, nativeH - tbH - sbH));
    RECT sbRect;
    ::GetWindowRect(sb->GetHWND(), &sbRect);
    // ScreenToClient knows nothing of the library's shifted origin, so the corner comes out in
    // native client coordinates, counted from above the tool bar.
    POINT corner = {sbRect.left, sbRect.top};
    ::ScreenToClient(frame->GetHWND(), &corner);
    EXPECT_EQ(ztPoint(corner.x, corner.y), ztPoint(0, nativeH - sbH));
    EXPECT_TRUE(frame->IsOneOfBars(tb));
    EXPECT_TRUE(frame->IsOneOfBars(sb));

    // The only other child fills what is left.
    ztWindow* content = new ztWindow(frame, ztID_ANY);
    // Adding a child does not resize the frame, so the size event is sent by hand to trigger the
    // layout.
    frame->SendSizeEvent();
    EXPECT_EQ(content->GetSize(), frame->GetClientSize());
    RECT contentRect;
    ::GetWindowRect(content->GetHWND(), &contentRect);
    corner = {contentRect.left, contentRect.top};
    ::ScreenToClient(frame->GetHWND(), &corner);
    EXPECT_EQ(ztPoint(corner.x, corner.y), ztPoint(0, tbH));
}

TEST_F(FrameTest, BottomToolBarLeavesTheOriginAndSitsAboveTheStatusBar)
{
    // The status bar is created first here, unlike in the test above, and still ends up below the
    // tool bar.
    ztStatusBar* sb = frame->CreateStatusBar();
    ztToolBar* tb = frame->CreateToolBar(ztTB_HORIZONTAL | ztTB_BOTTOM);
    tb->AddTool(ID_TOOL, L"Tool");
    tb->Realize();
    frame->PositionToolBar();
    RECT rc;
    ::GetClientRect(frame->GetHWND(), &rc);
    EXPECT_EQ(frame->GetClientAreaOrigin(), ztPoint(0, 0));
    EXPECT_EQ(frame->GetClientSize().y, rc.bottom - tb->GetSize().y - sb->GetSize().y);
    RECT tbRect;
    ::GetWindowRect(tb->GetHWND(), &tbRect);
    POINT corner = {tbRect.left, tbRect.top};
    ::ScreenToClient(frame->GetHWND(), &corner);
    // With a client height of 360, a status bar of 22 and a tool bar of 28, the tool bar's top is
    // at 310.
    EXPECT_EQ(corner.y, rc.bottom - sb->GetSize().y - tb->GetSize().y);
}

TEST_F(FrameTest, StatusTextsFieldsAndStacks)
{
    ztStatusBar* sb = frame->CreateStatusBar(3);
    ASSERT_EQ(sb->GetFieldsCount(), 3);
    // Without an index the text goes to field 0. The library's record and the native control are
    // both checked, since they could drift apart.
    frame->SetStatusText(L"zero");
    frame->SetStatusText(L"two", 2);
    EXPECT_EQ(sb->GetStatusText(0), L"zero");
    EXPECT_EQ(StatusFieldText(sb, 0), L"zero");
    EXPECT_EQ(StatusFieldText(sb, 2), L"two");

    frame->PushStatusText(L"pushed");
    EXPECT_EQ(StatusFieldText(sb, 0), L"pushed");
    frame->PopStatusText();
    EXPECT_EQ(StatusFieldText(sb, 0), L"zero");
    frame->PopStatusText(); // nothing pushed: stays
    EXPECT_EQ(sb->GetStatusText(0), L"zero");
    frame->SetStatusText(L"ignored", 7); // no such field
    EXPECT_EQ(sb->GetStatusText(7), L"");

    // A positive width is in pixels; a negative one is a share of what remains. If 384 pixels
    // remain after the first field, -1 gets 128 and -2 gets 256.
    const int widths[] = {100, -1, -2};
    frame->SetStatusWidths(3, widths);
    ztRect first, second, third;
    ASSERT_TRUE(sb->GetFieldRect(0, first));
    ASSERT_TRUE(sb->GetFieldRect(1, second));
    ASSERT_TRUE(sb->GetFieldRect(2, third));
    // The tolerances allow for pixels lost to borders and rounding. The one below is wider because
    // an error in the second width is doubled.
    EXPECT_NEAR(first.width, 100, 3);
    // The rest is shared one to two.
    EXPECT_NEAR(third.width, 2 * second.width, 6);
}

TEST_F(FrameTest, MenuHelpShowsInTheStatusBarAndRestoresTheText)
{
    frame->SetMenuBar(NewMenuBar());
    ztStatusBar* sb = frame->CreateStatusBar();
    frame->SetStatusText(L"Ready");

    // The first help text saves "Ready". Later ones replace each other without saving again, so
    // the end of help brings back "Ready" and not an earlier help text.
    frame->ShowMenuHelp(ID_OPEN);
    EXPECT_EQ(sb->GetStatusText(), L"Opens a file");
    frame->ShowMenuHelp(ID_SUB); // inside a submenu
    EXPECT_EQ(sb->GetStatusText(), L"Deep inside");
    // A separator has no help, so the field turns empty while the saved text stays saved.
    frame->ShowMenuHelp(ztID_SEPARATOR);
    EXPECT_EQ(sb->GetStatusText(), L"");
    frame->ShowMenuHelp(ID_WRAP);
    frame->DoGiveHelp(ztString(), false);
    EXPECT_EQ(sb->GetStatusText(), L"Ready");

    // A text written while the menu is open is kept at its end.
    frame->ShowMenuHelp(ID_OPEN);
    frame->SetStatusText(L"Written meanwhile");
    // The text set during help takes the place of the saved one, so ending help must not bring
    // "Ready" back over it.
    frame->DoGiveHelp(ztString(), false);
    EXPECT_EQ(sb->GetStatusText(), L"Written meanwhile");

    // An empty text comes back empty; a negative pane shows no help.
    frame->SetStatusText(ztString());
    frame->ShowMenuHelp(ID_OPEN);
    frame->DoGiveHelp(ztString(), false);
    // An empty text counts as saved. If it were taken for "nothing saved", the help text would
    // stay in the bar.
    EXPECT_EQ(sb->GetStatusText(), L"");
    frame->SetStatusBarPane(-1);
    frame->ShowMenuHelp(ID_OPEN);
    EXPECT_EQ(sb->GetStatusText(), L"");

    // The native highlight message goes the same way.
    frame->SetStatusBarPane(0);
    // WM_MENUSELECT carries the item id in the low word, flags in the high word and the native
    // menu in lParam, so the File menu's handle is needed.
    ztMenu* file = frame->GetMenuBar()->GetMenu(0);
    ::SendMessageW(frame->GetHWND(), WM_MENUSELECT, MAKEWPARAM(ID_RIGHT, MF_STRING),
                   reinterpret_cast<LPARAM>(file->GetHMenu()));
    EXPECT_EQ(sb->GetStatusText(), L"Aligns right");
    ::SendMessageW(frame->GetHWND(), WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    // Flags of 0xFFFF with a null menu are the system's sign that the menu has closed. The text
    // restored is the empty one set earlier.
    EXPECT_EQ(sb->GetStatusText(), L"");
}

TEST_F(FrameTest, MenuCommandsReachHandlersWithCheckStates)
{
    ztMenuBar* bar = NewMenuBar();
    frame->SetMenuBar(bar);
    EXPECT_EQ(::GetMenu(frame->GetHWND()), bar->GetHMenu());
    EXPECT_EQ(bar->GetFrame(), frame);

    std::vector<std::pair<int, int>> commands;
    frame->Bind(ztEVT_COMMAND_MENU_SELECTED,
                [&](ztCommandEvent& e) {
                    commands.push_back({e.GetId(), e.GetInt()});
                });

    // As the system sends them: WM_COMMAND with no control.
    ::SendMessageW(frame->GetHWND(), WM_COMMAND, MAKEWPARAM(ID_OPEN, 0), 0);
    ::SendMessageW(frame->GetHWND(), WM_COMMAND, MAKEWPARAM(ID_WRAP, 0), 0);
    ::SendMessageW(frame->GetHWND(), WM_COMMAND, MAKEWPARAM(ID_WRAP, 0), 0);
    ::SendMessageW(frame->GetHWND(), WM_COMMAND, MAKEWPARAM(ID_RIGHT, 0), 0);
    ::SendMessageW(frame->GetHWND(), WM_COMMAND, MAKEWPARAM(ID_RIGHT, 0), 0);
    ::SendMessageW(frame->GetHWND(), WM_COMMAND, MAKEWPARAM(ID_SUB, 0), 0);
    // Plain items carry -1, checkable ones their new state. ID_WRAP toggles, so two commands give
    // 1 and then 0. ID_RIGHT gives 1 twice, because choosing a checked radio item does not uncheck
    // it.
    EXPECT_EQ(commands, (std::vector<std::pair<int, int>>{{ID_OPEN, -1},
                                                          {ID_WRAP, 1},
                                                          {ID_WRAP, 0},
                                                          {ID_RIGHT, 1},
                                                          {ID_RIGHT, 1},
                                                          {ID_SUB, -1}}));
    // Radio groups: one checked, natively too.
    EXPECT_TRUE(bar->IsChecked(ID_RIGHT));
    EXPECT_FALSE(bar->IsChecked(ID_LEFT));
    HMENU file = static_cast<HMENU>(bar->GetMenu(0)->GetHMenu());
    // GetMenuState returns a set of flags, so the checked bit is masked out of it.
    EXPECT_TRUE(::GetMenuState(file, ID_RIGHT, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_FALSE(::GetMenuState(file, ID_LEFT, MF_BYCOMMAND) & MF_CHECKED);

    // Disabled items send nothing.
    commands.clear();
    bar->Enable(ID_OPEN, false);
    EXPECT_TRUE(::GetMenuState(file, ID_OPEN, MF_BYCOMMAND) & MF_GRAYED);
    ::SendMessageW(frame->GetHWND(), WM_COMMAND, MAKEWPARAM(ID_OPEN, 0), 0);
    // The system would not send a command for a grayed item, but this message was sent directly,
    // so the refusal has to come from the library.
    EXPECT_TRUE(commands.empty());

    // A handler on the menu itself comes first.
    bar->Enable(ID_OPEN, true);
    bar->GetMenu(0)->Bind(
        ztEVT_COMMAND_MENU_SELECTED,
        [&](ztCommandEvent&) {
            commands.push_back({0, 0});
        },
        ID_OPEN);
    EXPECT_TRUE(frame->ProcessCommand(ID_OPEN));
    // The menu's handler does not skip the event, so it stops there. The frame's handler, still
    // bound, would have added {101, -1}.
    EXPECT_EQ(commands, (std::vector<std::pair<int, int>>{{0, 0}}));
}

TEST_F(FrameTest, MenuUpdateUiReachesHandlersAndChangesItems)
{
    ztMenuBar* bar = NewMenuBar();
    frame->SetMenuBar(bar);
    frame->Bind(
        ztEVT_UPDATE_UI, [](ztUpdateUIEvent& e) { e.Enable(false); }, ID_OPEN);
    frame->Bind(
        ztEVT_UPDATE_UI, [](ztUpdateUIEvent& e) { e.Check(true); }, ID_WRAP);
    frame->Bind(
        ztEVT_UPDATE_UI, [](ztUpdateUIEvent& e) { e.SetText(L"Deeper"); }, ID_SUB);

    // Opening the menu updates it.
    HMENU file = static_cast<HMENU>(bar->GetMenu(0)->GetHMenu());
    ::SendMessageW(frame->GetHWND(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(file), 0);
    // The system sends WM_INITMENUPOPUP just before a popup opens. Only the File menu is named in
    // it, yet ID_SUB in the submenu is updated too.
    EXPECT_FALSE(bar->IsEnabled(ID_OPEN));
    EXPECT_TRUE(bar->IsChecked(ID_WRAP));
    EXPECT_EQ(bar->GetLabel(ID_SUB), L"Deeper");

    // The frame's update pass updates the menus, except from idle time.
    bar->Enable(ID_OPEN, true);
    // The item was enabled by hand, so a pass that reached the menus would show by disabling it
    // again. The idle pass leaves it enabled; the plain pass runs the handler.
    frame->UpdateWindowUI(ztUPDATE_UI_FROMIDLE);
    EXPECT_TRUE(bar->IsEnabled(ID_OPEN));
    frame->UpdateWindowUI();
    EXPECT_FALSE(bar->IsEnabled(ID_OPEN));
}

TEST_F(FrameTest, MenuItemsLabelsAndLookup)
{
    ztMenuBar* bar = NewMenuBar();
    frame->SetMenuBar(bar);
    EXPECT_EQ(bar->GetLabel(ID_OPEN), L"&Open\tCtrl+O");
    EXPECT_EQ(bar->FindItem(ID_OPEN)->GetItemLabelText(), L"Open");
    // A doubled ampersand stands for a real one, a single one marks the access key and is dropped,
    // and the text from the tab on is cut.
    EXPECT_EQ(ztMenuItem::GetLabelText(L"Save && &Quit\tAlt+Q"), L"Save & Quit");
    // The search by text ignores access keys and goes into submenus; -1 means that no item
    // matched.
    EXPECT_EQ(bar->GetMenu(0)->FindItem(ztString(L"Deep")), ID_SUB);
    EXPECT_EQ(bar->GetMenu(0)->FindItem(ztString(L"Nothing")), -1);
    ztMenu* owner = nullptr;
    ASSERT_NE(bar->FindItem(ID_SUB, &owner), nullptr);
    // The owner is the menu that holds the item directly, here the submenu, which still leads back
    // to the bar.
    EXPECT_NE(owner, bar->GetMenu(0));
    EXPECT_EQ(owner->GetMenuBar(), bar);

    bar->SetLabel(ID_OPEN, L"&Load");
    wchar_t text[64] = {};
    ::GetMenuStringW(static_cast<HMENU>(bar->GetMenu(0)->GetHMenu()), ID_OPEN, text, 64,
                     MF_BYCOMMAND);
    // The new label replaces the whole text. It has no tab part, so the old shortcut text is gone
    // from the native item as well.
    EXPECT_STREQ(text, L"&Load");
    bar->SetHelpString(ID_OPEN, L"Loads");
    EXPECT_EQ(bar->GetHelpString(ID_OPEN), L"Loads");
    EXPECT_EQ(bar->GetHelpString(999), L"");
    EXPECT_TRUE(bar->GetMenu(0)->Delete(ID_OPEN));
    EXPECT_EQ(bar->FindItem(ID_OPEN), nullptr);
    // The first Delete took the item out, so the second finds nothing and reports failure instead
    // of touching a dead item.
    EXPECT_FALSE(bar->GetMenu(0)->Delete(ID_OPEN));

    // Replacing the bar detaches the old one, which the program then owns.
    ztMenuBar* other = new ztMenuBar;
    frame->SetMenuBar(other);
    EXPECT_EQ(bar->GetFrame(), nullptr);
    EXPECT_EQ(::GetMenu(frame->GetHWND()), other->GetHMenu());
    // This must follow the replacement: before it, the frame would be left with a pointer to a
    // deleted bar.
    delete bar;
}

TEST_F(FrameTest, ToolCommandsAndToggles)
{
    ztToolBar* tb = frame->CreateToolBar();
    tb->AddTool(ID_TOOL, L"Tool", ztBitmap(), L"A tool");
    tb->AddSeparator();
    tb->AddCheckTool(ID_TOGGLE, L"Toggle");
    ASSERT_TRUE(tb->Realize());
    // A separator counts as a button: tool, separator and toggle make 3, and the toggle has
    // position 2, counted from 0.
    EXPECT_EQ(::SendMessageW(tb->GetHWND(), TB_BUTTONCOUNT, 0, 0), 3);
    EXPECT_EQ(tb->GetToolsCount(), 3u);
    EXPECT_EQ(tb->GetToolPos(ID_TOGGLE), 2);

    std::vector<std::pair<int, int>> commands;
    frame->Bind(ztEVT_COMMAND_MENU_SELECTED,
                [&](ztCommandEvent& e) {
                    commands.push_back({e.GetId(), e.GetInt()});
                });
    // As the control sends them to its parent.
    ::SendMessageW(frame->GetHWND(), WM_COMMAND, MAKEWPARAM(ID_TOOL, BN_CLICKED),
                   reinterpret_cast<LPARAM>(tb->GetHWND()));
    ::SendMessageW(tb->GetHWND(), TB_CHECKBUTTON, ID_TOGGLE, MAKELPARAM(TRUE, 0));
    ::SendMessageW(frame->GetHWND(), WM_COMMAND, MAKEWPARAM(ID_TOGGLE, BN_CLICKED),
                   reinterpret_cast<LPARAM>(tb->GetHWND()));
    // On a real click the control flips a check button before it notifies the parent, so the test
    // sets the native state first. The event then carries 1 for the toggle and -1 for the plain
    // tool.
    EXPECT_EQ(commands, (std::vector<std::pair<int, int>>{{ID_TOOL, -1}, {ID_TOGGLE, 1}}));
    EXPECT_TRUE(tb->GetToolState(ID_TOGGLE));

    tb->EnableTool(ID_TOOL, false);
    EXPECT_FALSE(::SendMessageW(tb->GetHWND(), TB_ISBUTTONENABLED, ID_TOOL, 0));
    commands.clear();
    // The click is reported straight to the tool bar, which must itself turn it down for a
    // disabled tool and send no event.
    EXPECT_FALSE(tb->OnLeftClick(ID_TOOL, false));
    EXPECT_TRUE(commands.empty());

    // Update-UI of tools through the frame's pass.
    frame->Bind(
        ztEVT_UPDATE_UI, [](ztUpdateUIEvent& e) { e.Enable(true); }, ID_TOOL);
    frame->Bind(
        ztEVT_UPDATE_UI, [](ztUpdateUIEvent& e) { e.Check(false); }, ID_TOGGLE);
    // This pass reverses both states left above: the disabled tool is enabled and the pressed
    // toggle released, in the library and in the control.
    frame->UpdateWindowUI();
    EXPECT_TRUE(tb->GetToolEnabled(ID_TOOL));
    EXPECT_FALSE(tb->GetToolState(ID_TOGGLE));
    EXPECT_FALSE(::SendMessageW(tb->GetHWND(), TB_ISBUTTONCHECKED, ID_TOGGLE, 0));
}

TEST_F(FrameTest, FullScreenHidesTheBarsAndShowsThemAgain)
{
    frame->SetMenuBar(NewMenuBar());
    ztStatusBar* sb = frame->CreateStatusBar();
    ztToolBar* tb = frame->CreateToolBar();
    tb->AddTool(ID_TOOL, L"Tool");
    tb->Realize();
    frame->Show();

    EXPECT_TRUE(frame->ShowFullScreen(true));
    // The result tells whether the state changed, so a repeated request returns false in either
    // direction.
    EXPECT_FALSE(frame->ShowFullScreen(true)); // no change
    EXPECT_FALSE(sb->IsShown());
    EXPECT_FALSE(tb->IsShown());
    // A menu bar is part of the native frame and not a child window, so it is hidden by detaching
    // its menu. The frame keeps its ztMenuBar meanwhile, and the same handle is attached again at
    // the end.
    EXPECT_EQ(::GetMenu(frame->GetHWND()), nullptr);
    EXPECT_TRUE(frame->ShowFullScreen(false));
    EXPECT_FALSE(frame->ShowFullScreen(false));
    EXPECT_TRUE(sb->IsShown());
    EXPECT_TRUE(tb->IsShown());
    EXPECT_EQ(::GetMenu(frame->GetHWND()), frame->GetMenuBar()->GetHMenu());
}

TEST_F(FrameTest, ToolBitmapsGoIntoTheImageList)
{
    ztToolBar* tb = frame->CreateToolBar();
    tb->AddTool(ID_TOOL, L"Picture", ztBitmap(16, 16));
    tb->AddTool(ID_TOGGLE, L"Text only");
    ASSERT_TRUE(tb->Realize());
    HIMAGELIST images =
        reinterpret_cast<HIMAGELIST>(::SendMessageW(tb->GetHWND(), TB_GETIMAGELIST, 0, 0));
    ASSERT_NE(images, nullptr);
    // The control reads cbSize to tell the structure's version, and dwMask picks the fields to
    // fill in. A result of -1 means that the button was not found.
    TBBUTTONINFOW info = {};
    info.cbSize = sizeof(info);
    info.dwMask = TBIF_IMAGE;
    ASSERT_NE(
        ::SendMessageW(tb->GetHWND(), TB_GETBUTTONINFOW, ID_TOOL, reinterpret_cast<LPARAM>(&info)),
        -1);
    // The first bitmap added takes image index 0.
    EXPECT_EQ(info.iImage, 0);
    ASSERT_NE(::SendMessageW(tb->GetHWND(), TB_GETBUTTONINFOW, ID_TOGGLE,
                             reinterpret_cast<LPARAM>(&info)),
              -1);
    // The structure is reused and held 0 from the first tool, so the control must have written
    // this value. Index 0 would show the first tool's picture on the text-only button.
    EXPECT_EQ(info.iImage, I_IMAGENONE);
}

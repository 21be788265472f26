// Dialogs loaded from dialog templates in the test executable's resources,
// and native windows the library did not create, wrapped as windows.
#include "zt/window.h"

#include "support/window_fixture.h"

// The templates are in the test executable, the application's module.
class NativeDialogTest : public WindowTest
{
};

TEST_F(NativeDialogTest, ADialogTemplateBecomesAWindowWithItsControlsAsChildren)
{
    ztWindow* dialog = new ztWindow;
    ASSERT_TRUE(dialog->LoadNativeDialog(top.get(), 1001));
    HWND hwnd = dialog->GetHWND();
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(dialog->GetParent(), top.get());
    EXPECT_EQ(ztFindWinFromHandle(hwnd), dialog);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_TRUE(dialog->IsSubclassed()); // the dialog manager's class

    ASSERT_EQ(dialog->GetChildren().GetCount(), 3u);
    ztWindow* button = dialog->FindWindow(10);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetHWND(), ::GetDlgItem(hwnd, 10));
    EXPECT_EQ(button->GetLabel(), L"Go");
    EXPECT_EQ(ztFindWinFromHandle(button->GetHWND()), button);
    ztWindow* edit = dialog->FindWindow(11);
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->HasFlag(ztVSCROLL));
    // The static text has no identifier of its own: an automatic one.
    ztWindow* label = dialog->GetChildren().GetLast()->GetData();
    EXPECT_EQ(label->GetLabel(), L"Label");
    EXPECT_LT(label->GetId(), 0);

    // The controls are the library's windows now: their messages are events.
    int sizes = 0;
    button->Bind(ztEVT_SIZE, [&](ztSizeEvent&) { ++sizes; });
    button->SetSize(60, 20);
    EXPECT_EQ(sizes, 1);
    delete dialog;
    EXPECT_FALSE(::IsWindow(hwnd));
}

TEST_F(NativeDialogTest, DialogTemplatesAreFoundByNameAndTheirControlsKeepTheirState)
{
    ztWindow dialog;
    ASSERT_TRUE(dialog.LoadNativeDialog(top.get(), L"ZTNAMEDDIALOG"));
    ztWindow* check = dialog.FindWindow(20);
    ASSERT_NE(check, nullptr);
    EXPECT_FALSE(check->IsEnabled());
    EXPECT_FALSE(dialog.LoadNativeDialog(top.get(), 1001)); // already has a window
}

TEST_F(NativeDialogTest, AMissingTemplateIsAnErrorWithoutAWindow)
{
    ztWindow dialog;
    EXPECT_FALSE(dialog.LoadNativeDialog(top.get(), 4242));
    EXPECT_EQ(dialog.GetHWND(), nullptr);
    EXPECT_EQ(dialog.GetParent(), nullptr);
    ASSERT_FALSE(log.entries.empty());
    EXPECT_EQ(log.entries.back().level, ztLOG_Error);
    EXPECT_EQ(log.entries.back().msg.rfind(L"Can't load dialog \"#4242\" from the resources", 0),
              0u)
        << log.entries.back().msg;
}

TEST_F(NativeDialogTest, OnlyUnmappedNativeWindowsAreWrapped)
{
    ztWindow* panel = new ztWindow(top.get(), ztID_ANY);
    EXPECT_EQ(top->CreateWindowFromHWND(top.get(), panel->GetHWND()), nullptr);
    EXPECT_EQ(top->CreateWindowFromHWND(top.get(), nullptr), nullptr);
    HWND native = ::CreateWindowExW(0, L"BUTTON", L"b", WS_CHILD, 0, 0, 10, 10, top->GetHWND(),
                                    reinterpret_cast<HMENU>(55), nullptr, nullptr);
    ztWindow* wrapped = top->CreateWindowFromHWND(top.get(), native);
    ASSERT_NE(wrapped, nullptr);
    EXPECT_EQ(wrapped->GetId(), 55);
    EXPECT_EQ(wrapped->GetParent(), top.get());
    EXPECT_FALSE(wrapped->IsShown());
}

// The caret follows the focus of its window: the native caret exists, at
// the caret's position and size, only while the window has the focus.
#include "zt/caret.h"

#include "support/input_fixture.h"

namespace
{
// The window and rectangle of this thread's native caret.
struct NativeCaret
{
    HWND window = nullptr;
    RECT rect = {};
};

NativeCaret CurrentCaret()
{
    GUITHREADINFO info = {};
    info.cbSize = sizeof(info);
    NativeCaret caret;
    if (::GetGUIThreadInfo(::GetCurrentThreadId(), &info))
    {
        caret.window = info.hwndCaret;
        caret.rect = info.rcCaret;
    }
    return caret;
}

class CaretTest : public InputTest
{
protected:
    void SetUp() override
    {
        InputTest::SetUp();
        other = new ztInputTestWindow(top.get(), 8, ztPoint(200, 30), ztSize(100, 100));
        win->SetFocus();
        Pump();
    }
    ztInputTestWindow* other = nullptr;
};
} // namespace

TEST_F(CaretTest, FollowsTheFocusOfItsWindow)
{
    ASSERT_EQ(::GetFocus(), hwnd);
    ztCaret* caret = new ztCaret(win, 2, 14);
    win->SetCaret(caret);
    EXPECT_EQ(win->GetCaret(), caret);
    EXPECT_TRUE(caret->IsOk());
    EXPECT_FALSE(caret->IsVisible());
    caret->Move(5, 7);
    caret->Show();
    EXPECT_TRUE(caret->IsVisible());

    NativeCaret native = CurrentCaret();
    EXPECT_EQ(native.window, hwnd);
    EXPECT_EQ(native.rect.left, 5);
    EXPECT_EQ(native.rect.top, 7);
    EXPECT_EQ(native.rect.right - native.rect.left, 2);
    EXPECT_EQ(native.rect.bottom - native.rect.top, 14);

    // The focus leaves: the native caret goes; the caret keeps its state.
    other->SetFocus();
    Pump();
    EXPECT_NE(CurrentCaret().window, hwnd);
    caret->Move(9, 11);
    caret->SetSize(3, 12);
    EXPECT_EQ(caret->GetPosition(), ztPoint(9, 11));
    EXPECT_EQ(caret->GetSize(), ztSize(3, 12));
    EXPECT_TRUE(caret->IsVisible());

    // Back: made again where it was moved meanwhile.
    win->SetFocus();
    Pump();
    native = CurrentCaret();
    EXPECT_EQ(native.window, hwnd);
    EXPECT_EQ(native.rect.left, 9);
    EXPECT_EQ(native.rect.top, 11);
    EXPECT_EQ(native.rect.right - native.rect.left, 3);
    EXPECT_EQ(native.rect.bottom - native.rect.top, 12);

    // Replacing the caret deletes the old one and its native caret.
    win->SetCaret(nullptr);
    EXPECT_EQ(CurrentCaret().window, nullptr);
}

TEST_F(CaretTest, BadSizesAreRefused)
{
    ztCaret caret;
    EXPECT_FALSE(caret.IsOk());
    EXPECT_FALSE(caret.Create(win, 0, 10));
    EXPECT_FALSE(caret.Create(nullptr, 2, 10));
    EXPECT_FALSE(caret.IsOk());
    ASSERT_TRUE(caret.Create(win, 2, 10));
    caret.SetSize(-1, 5);
    EXPECT_EQ(caret.GetSize(), ztSize(2, 10));
}

TEST_F(CaretTest, BlinkTimeIsTheSystemOne)
{
    const int before = ztCaret::GetBlinkTime();
    EXPECT_EQ(before, static_cast<int>(::GetCaretBlinkTime()));
    ztCaret::SetBlinkTime(before + 100);
    EXPECT_EQ(ztCaret::GetBlinkTime(), before + 100);
    ztCaret::SetBlinkTime(before);
    EXPECT_EQ(ztCaret::GetBlinkTime(), before);
}

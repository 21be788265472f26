// Tooltips: one tool per window on the process's tooltip control, the
// pointer's moves relayed to it by the message loop, and the text given
// when the control asks for it.
#include "zt/tooltip.h"

#include "support/input_fixture.h"

#include <commctrl.h>

namespace
{
// Counts the moves relayed to the tooltip control, by target window.
struct RelayCounter
{
    static inline WNDPROC previous = nullptr;
    static inline std::vector<HWND> relayed;

    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == TTM_RELAYEVENT && lParam)
        {
            const MSG* msg = reinterpret_cast<const MSG*>(lParam);
            if (msg->message == WM_MOUSEMOVE)
                relayed.push_back(msg->hwnd);
        }
        return ::CallWindowProcW(previous, hwnd, message, wParam, lParam);
    }
};

class ToolTipTest : public InputTest
{
protected:
    void SetUp() override
    {
        InputTest::SetUp();
        control = static_cast<HWND>(ztToolTip::MSWGetToolTipCtrl());
        ASSERT_NE(control, nullptr);
        RelayCounter::relayed.clear();
        RelayCounter::previous = reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(
            control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RelayCounter::Proc)));
    }
    void TearDown() override
    {
        ::SetWindowLongPtrW(control, GWLP_WNDPROC,
                            reinterpret_cast<LONG_PTR>(RelayCounter::previous));
        InputTest::TearDown();
    }

    // Queues a move over the window and delivers it as the main loop does.
    static void LoopMove(HWND target)
    {
        ::PostMessageW(target, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
        LoopPump();
    }

    // What the window answers when the control asks for the text.
    NMTTDISPINFOW AskText(ztWindow* target, LRESULT* handled = nullptr)
    {
        NMTTDISPINFOW info = {};
        info.hdr.hwndFrom = control;
        info.hdr.idFrom = reinterpret_cast<UINT_PTR>(target->GetHWND());
        info.hdr.code = TTN_GETDISPINFOW;
        const LRESULT rc = ::SendMessageW(target->GetHWND(), WM_NOTIFY, info.hdr.idFrom,
                                          reinterpret_cast<LPARAM>(&info));
        if (handled)
            *handled = rc;
        return info;
    }

    HWND control = nullptr;
};
} // namespace

TEST_F(ToolTipTest, EachWindowWithATipIsOneTool)
{
    const LRESULT before = ::SendMessageW(control, TTM_GETTOOLCOUNT, 0, 0);
    win->SetToolTip(L"tip");
    EXPECT_EQ(::SendMessageW(control, TTM_GETTOOLCOUNT, 0, 0), before + 1);
    win->SetToolTip(L"changed"); // the same tool
    EXPECT_EQ(::SendMessageW(control, TTM_GETTOOLCOUNT, 0, 0), before + 1);
    win->UnsetToolTip();
    EXPECT_EQ(::SendMessageW(control, TTM_GETTOOLCOUNT, 0, 0), before);
}

TEST_F(ToolTipTest, LoopRelaysMovesOverWindowsWithATip)
{
    auto* plain = new ztInputTestWindow(top.get(), 8, ztPoint(200, 30), ztSize(50, 50));
    win->SetToolTip(L"tip");
    LoopMove(hwnd);
    LoopMove(plain->GetHWND());
    EXPECT_EQ(RelayCounter::relayed, std::vector<HWND>{hwnd});

    // Inside a tab-traversal parent, whose dialog manager delivers the
    // move, the tip still sees it, once.
    auto* panel =
        new ztInputTestWindow(top.get(), 9, ztPoint(0, 150), ztSize(200, 100), ztTAB_TRAVERSAL);
    auto* inner = new ztInputTestWindow(panel, 10, ztPoint(5, 5), ztSize(50, 50));
    inner->SetToolTip(L"inner");
    panel->SetToolTip(L"panel");
    RelayCounter::relayed.clear();
    LoopMove(inner->GetHWND());
    EXPECT_EQ(RelayCounter::relayed, std::vector<HWND>{inner->GetHWND()});
}

TEST_F(ToolTipTest, WindowGivesItsTextWhenTheControlAsks)
{
    win->SetToolTip(L"one line");
    NMTTDISPINFOW info = AskText(win);
    ASSERT_NE(info.lpszText, nullptr);
    EXPECT_EQ(std::wstring(info.lpszText), L"one line");

    // Several lines: the control is given a width so that it breaks them.
    ::SendMessageW(control, TTM_SETMAXTIPWIDTH, 0, -1);
    win->SetToolTip(L"first\nsecond");
    info = AskText(win);
    ASSERT_NE(info.lpszText, nullptr);
    EXPECT_EQ(std::wstring(info.lpszText), L"first\nsecond");
    EXPECT_GT(::SendMessageW(control, TTM_GETMAXTIPWIDTH, 0, 0), 0);

    // Without a tip the window leaves the question unanswered.
    win->UnsetToolTip();
    EXPECT_EQ(AskText(win).lpszText, nullptr);
}

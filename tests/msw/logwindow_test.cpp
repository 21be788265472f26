/*
 * Checks logging into a text control, first with a bare target and then with a log window that
 * owns a frame and a menu. A log window makes itself the active target when constructed, writes
 * records to its text, passes them to the previous target unless told not to, and gives that
 * target its place back when deleted. Its frame has a life of its own: a normal close asks the log
 * window and at most hides the frame, while a forced one destroys it and leaves the log window
 * working without it.
 */
#include "zt/frame.h"
#include "zt/loggui.h"
#include "zt/menu.h"
#include "zt/textctrl.h"

#include "support/toplevel_fixture.h"

#include <string>

namespace
{

class LogWindowTest : public TopLevelTest
{
protected:
    static std::wstring Text(ztTextCtrl* text) { return text->GetValue().c_str(); }
};

// A log window that remembers what its frame went through.
class TracingLogWindow : public ztLogWindow
{
public:
    explicit TracingLogWindow(bool allowClose, bool passToOld = true)
        : ztLogWindow(nullptr, L"Log", false, passToOld), allowClose(allowClose)
    {
    }
    // The answer decides a normal close: true lets the frame be hidden, false leaves it on the
    // screen.
    bool OnFrameClose(ztFrame*) override
    {
        ++closeAsked;
        return allowClose;
    }
    // Counts real destruction only; hiding the frame must not get here.
    void OnFrameDelete(ztFrame*) override { ++deleted; }

    bool allowClose;
    int closeAsked = 0;
    int deleted = 0;
};

} // namespace

TEST_F(LogWindowTest, TextCtrlTargetAppendsFormattedLines)
{
    ztTopLevelWindow frame(nullptr, ztID_ANY, L"host");
    ztTextCtrl* text = new ztTextCtrl(&frame, ztID_ANY, ztString(), ztDefaultPosition,
                                      ztDefaultSize, ztTE_MULTILINE);
    ztLogTextCtrl target(text);
    target.LogRecord(ztLOG_Error, L"a", ztLogRecordInfo());
    target.LogRecord(ztLOG_Warning, L"b", ztLogRecordInfo());
    target.LogRecord(ztLOG_Message, L"c", ztLogRecordInfo());
    // Errors and warnings get a prefix and plain messages do not. No time stamp appears, and each
    // record ends its line.
    EXPECT_EQ(Text(text), L"Error: a\nWarning: b\nc\n");
}

TEST_F(LogWindowTest, ShowsMessagesAndPassesThemToThePreviousTarget)
{
    TracingLogWindow* window = new TracingLogWindow(true);
    EXPECT_EQ(ztLog::GetActiveTarget(), window);
    ztLogError(L"disk %s", L"full");
    ztLogMessage(L"saved");
    // Trace records are passed on but not written to the window, so "trace" is only in the second
    // list below.
    window->LogRecord(ztLOG_Trace, L"trace", ztLogRecordInfo());

    EXPECT_EQ(Text(window->GetTextCtrl()), L"Error: disk full\nsaved\n");
    // The previous target gets the bare texts; the "Error: " prefix belongs to the window's own
    // output.
    EXPECT_EQ(log.Messages(), (std::vector<std::wstring>{L"disk full", L"saved", L"trace"}));

    // Read before the delete, since the window cannot be asked afterwards.
    ztLog* previous = window->GetOldLog();
    delete window;
    EXPECT_EQ(ztLog::GetActiveTarget(), previous);
}

TEST_F(LogWindowTest, WithoutPassingThePreviousTargetGetsNothing)
{
    TracingLogWindow* window = new TracingLogWindow(true, false);
    ztLogWarning(L"only here");
    EXPECT_EQ(Text(window->GetTextCtrl()), L"Warning: only here\n");
    EXPECT_TRUE(log.entries.empty());
    delete window;
}

TEST_F(LogWindowTest, ClosingTheFrameHidesItOnlyWhenAllowed)
{
    // Each round needs a fresh window, because the counts start from zero and the frame may end up
    // hidden.
    for (bool allow : {true, false})
    {
        SCOPED_TRACE(allow);
        TracingLogWindow* window = new TracingLogWindow(allow);
        ztFrame* frame = window->GetFrame();
        window->Show();
        EXPECT_TRUE(frame->IsShown());
        frame->Close();
        EXPECT_EQ(window->closeAsked, 1);
        // With allow true the frame is hidden, with false it is still shown; either way it was
        // asked once.
        EXPECT_EQ(frame->IsShown(), !allow);
        // Hiding is no destruction: the frame is still there.
        App()->DeletePendingObjects();
        // The deletions just run would have destroyed a frame that was merely queued, so this
        // tells hiding from delayed destruction.
        EXPECT_EQ(window->GetFrame(), frame);
        EXPECT_EQ(window->deleted, 0);
        delete window;
    }
}

TEST_F(LogWindowTest, ForcedCloseDestroysTheFrameAndTellsTheLogWindow)
{
    // Built to refuse a close, which shows that a forced one goes ahead regardless.
    TracingLogWindow* window = new TracingLogWindow(false);
    window->GetFrame()->Close(true);
    // Destruction is put off until here, so the checks on the frame have to come after it.
    App()->DeletePendingObjects();
    EXPECT_EQ(window->deleted, 1);
    // The log window must drop its pointer, or the next message would be written to a destroyed
    // text control.
    EXPECT_EQ(window->GetFrame(), nullptr);
    // Without its frame the window still passes messages on.
    ztLogMessage(L"after");
    EXPECT_EQ(log.Messages(), std::vector<std::wstring>{L"after"});
    delete window;
}

TEST_F(LogWindowTest, TheFrameDoesNotKeepTheApplicationAlive)
{
    TracingLogWindow* window = new TracingLogWindow(true);
    // A log frame, even a hidden one, must not keep the program running after its last real window
    // has gone.
    EXPECT_FALSE(window->GetFrame()->ShouldPreventAppExit());
    delete window;
}

TEST_F(LogWindowTest, LogMenuSavesClearsAndCloses)
{
    TracingLogWindow* window = new TracingLogWindow(true);
    ztFrame* frame = window->GetFrame();
    ztMenuBar* bar = frame->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->GetMenuCount(), 1u);
    EXPECT_EQ(std::wstring(bar->GetMenuLabel(0).c_str()), L"&Log");

    struct Item
    {
        int id;
        const wchar_t* label;
        const wchar_t* help;
    };
    const Item items[] = {{ztID_SAVEAS, L"Save &As...", L"Save log contents to file"},
                          {ztID_CLEAR, L"C&lear", L"Clear the log contents"},
                          {ztID_CLOSE, L"&Close", L"Close this window"}};
    for (const Item& item : items)
    {
        ztMenuItem* found = bar->GetMenu(0)->FindItem(item.id);
        ASSERT_NE(found, nullptr) << item.id;
        EXPECT_EQ(std::wstring(found->GetItemLabel().c_str()), item.label);
        EXPECT_EQ(std::wstring(found->GetHelp().c_str()), item.help);
    }

    ztLogMessage(L"something");
    // Without text here, the check for an empty control after Clear would prove nothing.
    EXPECT_FALSE(window->GetTextCtrl()->GetValue().empty());
    ztCommandEvent clear(ztEVT_COMMAND_MENU_SELECTED, ztID_CLEAR);
    frame->GetEventHandler()->ProcessEvent(clear);
    EXPECT_TRUE(window->GetTextCtrl()->GetValue().empty());

    ztCommandEvent close(ztEVT_COMMAND_MENU_SELECTED, ztID_CLOSE);
    frame->GetEventHandler()->ProcessEvent(close);
    // The menu command goes through the same question as closing the frame itself, so OnFrameClose
    // can refuse it too.
    EXPECT_EQ(window->closeAsked, 1);
    delete window;
}

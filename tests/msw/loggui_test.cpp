/*
 * Checks how log records become something the user sees: records are collected, and a flush hands
 * them to a single-message or a multiple-message show, while status texts go straight to a status
 * bar. Most tests replace the two show hooks with a recorder, so titles, severities and texts can
 * be compared without a modal window. The later ones open the real dialog or message box, and
 * there a timer callback must be armed before the blocking call, since only it can read the window
 * and close it. The active target, verbosity and stamp format are shared by the whole process, so
 * tests that change them have to mind what the next test finds.
 */
#include "zt/apptrait.h"
#include "zt/frame.h"
#include "zt/statusbar.h"
#include "zt/loggui.h"

#include "support/toplevel_fixture.h"

#include <windows.h>
#include <commctrl.h>
#include "zt/msw/winundef.h"

#include <string>
#include <vector>

namespace
{

// What the GUI target would show, recorded instead of shown.
struct Shown
{
    // True when the multiple-message hook was called, false for the single-message one.
    bool dialog;
    std::wstring title;
    // The severity of the show as a whole, which picks the icon; the levels of the single messages
    // are in severities.
    ztLogLevel severity;
    std::vector<std::wstring> messages;
    // Parallel to messages for a dialog, and empty for a single message, whose hook gets just one
    // level.
    std::vector<ztLogLevel> severities;
};

// Overriding both show hooks lets Flush run its normal course and return at once, with one Shown
// added for each show.
class RecordingLogGui : public ztLogGui
{
public:
    std::vector<Shown> shown;

protected:
    void DoShowSingleLogMessage(const ztString& message, const ztString& title,
                                ztLogLevel severity) override
    {
        shown.push_back({false, title.c_str(), severity, {message.c_str()}, {}});
    }
    void DoShowMultipleLogMessages(const ztArrayString& messages,
                                   const std::vector<ztLogLevel>& severities,
                                   const std::vector<time_t>&, const ztString& title,
                                   ztLogLevel severity) override
    {
        // The times are not recorded, so these tests say nothing about them.
        Shown s{true, title.c_str(), severity, {}, severities};
        for (size_t i = 0; i < messages.GetCount(); ++i)
            s.messages.push_back(messages[i].c_str());
        shown.push_back(s);
    }
};

class LogGuiTest : public TopLevelTest
{
protected:
    void SetUp() override
    {
        TopLevelTest::SetUp();
        // Titles start with the display name, as in "Demo Error"; a fixed name keeps them
        // independent of the test program's own.
        App()->SetAppDisplayName(L"Demo");
    }
    void TearDown() override
    {
        // Verbosity is static and outlives the fixture, so a test that turned it on would change
        // the Info results of later ones.
        ztLog::SetVerbose(false);
        TopLevelTest::TearDown();
    }

    void Log(ztLogLevel level, const wchar_t* text)
    {
        // The record goes to gui directly and not through the active target, so gui need not be
        // installed.
        gui.LogRecord(level, text, ztLogRecordInfo(__FILE__, __LINE__, __func__, ""));
    }

    RecordingLogGui gui;
};

} // namespace

TEST_F(LogGuiTest, FlushShowsCollectionWithTitleAndIconOfMostSevereLevel)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<ztLogLevel, const wchar_t*>> logged;
        bool dialog;
        const wchar_t* title;
        ztLogLevel icon;
    };
    // The most severe message comes first in the third case and last in the fourth, so neither
    // position alone can give the right icon. With warning then error, the title is "Demo Error".
    const Case cases[] = {
        {"one error", {{ztLOG_Error, L"disk full"}}, false, L"Demo Error", ztLOG_Error},
        {"one message", {{ztLOG_Message, L"saved"}}, false, L"Demo Information", ztLOG_Message},
        {"warning and message",
         {{ztLOG_Warning, L"slow"}, {ztLOG_Message, L"done"}},
         true,
         L"Demo Warning",
         ztLOG_Warning},
        {"error after warning",
         {{ztLOG_Warning, L"slow"}, {ztLOG_Error, L"failed"}},
         true,
         L"Demo Error",
         ztLOG_Error},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // One target serves all the cases, so the shows of the previous case must go before the
        // count below.
        gui.shown.clear();
        std::vector<std::wstring> texts;
        for (const auto& entry : c.logged)
        {
            Log(entry.first, entry.second);
            texts.push_back(entry.second);
        }
        gui.Flush();
        // An assert, because the lines below index shown[0].
        ASSERT_EQ(gui.shown.size(), 1u);
        EXPECT_EQ(gui.shown[0].dialog, c.dialog);
        EXPECT_EQ(gui.shown[0].title, c.title);
        EXPECT_EQ(gui.shown[0].severity, c.icon);
        // The collection holds the bare messages: no prefixes, no times.
        EXPECT_EQ(gui.shown[0].messages, texts);
        // A flush empties the collection; otherwise the messages of this case would turn up in the
        // next.
        EXPECT_TRUE(gui.GetMessages().IsEmpty());
    }
}

TEST_F(LogGuiTest, DialogGetsTheSeverityOfEachMessage)
{
    Log(ztLOG_Error, L"a");
    Log(ztLOG_Warning, L"b");
    Log(ztLOG_Message, L"c");
    gui.Flush();
    ASSERT_EQ(gui.shown.size(), 1u);
    // The levels keep the order of logging and are not sorted by severity.
    EXPECT_EQ(gui.shown[0].severities,
              (std::vector<ztLogLevel>{ztLOG_Error, ztLOG_Warning, ztLOG_Message}));
}

TEST_F(LogGuiTest, InfoIsShownOnlyWhenVerbose)
{
    Log(ztLOG_Info, L"detail");
    gui.Flush();
    EXPECT_TRUE(gui.shown.empty());

    // The first record was dropped for good. Had it been kept until now, the next show would hold
    // "detail" twice and be a dialog.
    ztLog::SetVerbose(true);
    Log(ztLOG_Info, L"detail");
    gui.Flush();
    ASSERT_EQ(gui.shown.size(), 1u);
    // Info shares the title of plain messages.
    EXPECT_EQ(gui.shown[0].title, L"Demo Information");
    EXPECT_EQ(gui.shown[0].messages, std::vector<std::wstring>{L"detail"});
}

TEST_F(LogGuiTest, StatusDebugTraceAndFatalLevelsAreNeverCollected)
{
    // The casts give the four elements one type, which the braced list needs for the loop.
    for (ztLogLevel level : {ztLogLevel(ztLOG_Status), ztLogLevel(ztLOG_Debug),
                             ztLogLevel(ztLOG_Trace), ztLogLevel(8)})
        Log(level, L"not shown");
    EXPECT_TRUE(gui.GetMessages().IsEmpty());
    // Flushing an empty collection opens nothing, not even an empty dialog.
    gui.Flush();
    EXPECT_TRUE(gui.shown.empty());
}

TEST_F(LogGuiTest, NothingIsShownTwice)
{
    Log(ztLOG_Error, L"once");
    gui.Flush();
    // The first flush took the message and cleared the error state, so this one has nothing to
    // show.
    gui.Flush();
    EXPECT_EQ(gui.shown.size(), 1u);
    EXPECT_FALSE(gui.HasErrors());
}

TEST_F(LogGuiTest, RepeatNoticeIsCollectedWithTheRepeatedMessage)
{
    ztLog::SetRepetitionCounting(true);
    // The first record is collected and the next two are only counted, which gives the "2 times"
    // below.
    Log(ztLOG_Error, L"again");
    Log(ztLOG_Error, L"again");
    Log(ztLOG_Error, L"again");
    // The flush must add the pending notice before it shows anything: notice and message come in
    // one show, and the title stays that of the error.
    gui.Flush();
    ASSERT_EQ(gui.shown.size(), 1u);
    EXPECT_EQ(gui.shown[0].messages,
              (std::vector<std::wstring>{L"again", L"The previous message repeated 2 times."}));
    EXPECT_EQ(gui.shown[0].title, L"Demo Error");
}

TEST_F(LogGuiTest, FlushingWhileShowingIsSuspended)
{
    // A modal loop inside the show runs idle steps, which flush the active
    // target: the collection must not be shown again from inside.
    class Reentrant : public RecordingLogGui
    {
    protected:
        void DoShowSingleLogMessage(const ztString& m, const ztString& t, ztLogLevel s) override
        {
            RecordingLogGui::DoShowSingleLogMessage(m, t, s);
            // This record arrives while the first is being shown. It has to be kept for a later
            // flush, neither lost nor shown from in here.
            LogRecord(ztLOG_Error, L"during", ztLogRecordInfo());
            ztLog::FlushActive();
        }
    };
    Reentrant* target = new Reentrant;
    // SetActiveTarget hands back the previous target, which the caller then has to delete. The new
    // one is on the heap because the logging system takes it over.
    delete ztLog::SetActiveTarget(target);
    target->LogRecord(ztLOG_Error, L"first", ztLogRecordInfo());
    ztLog::FlushActive();
    // A nested flush that was not suspended would have shown "during" already, and shown it again
    // from inside that show without end.
    ASSERT_EQ(target->shown.size(), 1u);
    EXPECT_EQ(target->shown[0].messages, std::vector<std::wstring>{L"first"});
    // The outer show is over, so flushing works again. This show logs one more "during" from
    // inside, which just stays collected.
    ztLog::FlushActive();
    ASSERT_EQ(target->shown.size(), 2u);
    EXPECT_EQ(target->shown[1].messages, std::vector<std::wstring>{L"during"});
    // Last, because target must not be used once it is no longer the active target.
    log.Reinstall();
}

TEST_F(LogGuiTest, GuiTraitsCreateTheGuiTarget)
{
    ztGUIAppTraits traits;
    // The caller owns the created target, hence the unique_ptr.
    std::unique_ptr<ztLog> target(traits.CreateLogTarget());
    EXPECT_NE(dynamic_cast<ztLogGui*>(target.get()), nullptr);
}

// ---------------------------------------------------------------------------
// The real dialog and message box, closed from a timer.

namespace
{
// Returns the first log dialog in the list of top-level windows, or null while none is open, which
// the timer callback has to allow for.
ztLogDialog* FindLogDialog()
{
    for (auto* node = ztTopLevelWindows.GetFirst(); node; node = node->GetNext())
        if (ztLogDialog* dialog = dynamic_cast<ztLogDialog*>(node->GetData()))
            return dialog;
    return nullptr;
}

int ListRows(ztWindow* list)
{
    return ListView_GetItemCount(static_cast<HWND>(list->GetHWND()));
}

std::wstring ColumnTitle(ztWindow* list, int column)
{
    // Zeroed, so that a column that does not exist gives an empty title and not garbage.
    wchar_t buf[64] = {};
    LVCOLUMNW col = {};
    col.mask = LVCF_TEXT;
    col.pszText = buf;
    col.cchTextMax = 64;
    ::SendMessageW(static_cast<HWND>(list->GetHWND()), LVM_GETCOLUMNW, column,
                   reinterpret_cast<LPARAM>(&col));
    return buf;
}
} // namespace

TEST_F(LogGuiTest, SeveralMessagesAreShownInTheModalLogDialog)
{
    ztLogGui real;
    real.LogRecord(ztLOG_Warning, L"slow", ztLogRecordInfo());
    real.LogRecord(ztLOG_Message, L"done", ztLogRecordInfo());

    bool seen = false;
    std::wstring title, lastLabel;
    // No list can have -1 rows, so a callback that never got this far fails the check on rows.
    int rows = -1;
    std::wstring col0, col1;
    bool detailsHiddenAtFirst = false;
    ztTestLoopWatchdog watchdog;
    // Flush blocks until the dialog ends, so the callback must be waiting before it. It stores
    // what it sees in locals, which are checked once Flush has returned.
    ztTestLater close(
        [&]
        {
            ztLogDialog* dialog = FindLogDialog();
            if (!dialog)
                return;
            seen = true;
            title = dialog->GetTitle().c_str();
            // Has to be read before ShowDetails changes it.
            detailsHiddenAtFirst = !dialog->GetDetailsList()->IsShown();
            dialog->ShowDetails(true);
            rows = ListRows(dialog->GetDetailsList());
            col0 = ColumnTitle(dialog->GetDetailsList(), 0);
            col1 = ColumnTitle(dialog->GetDetailsList(), 1);
            // Ends the modal loop, which lets Flush return.
            dialog->EndModal(ztID_OK);
        });
    real.Flush();

    EXPECT_FALSE(ztTestLoopWatchdog::Fired());
    ASSERT_TRUE(seen);
    EXPECT_EQ(title, L"Demo Warning");
    EXPECT_TRUE(detailsHiddenAtFirst);
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(col0, L"Message");
    EXPECT_EQ(col1, L"Time");
    // Runs the deletions that were put off, so that nothing of the dialog is left for the next
    // test.
    App()->DeletePendingObjects();
}

TEST_F(LogGuiTest, OneMessageIsShownInAMessageBox)
{
    ztLogGui real;
    real.LogRecord(ztLOG_Error, L"disk full", ztLogRecordInfo());

    bool closed = false;
    std::wstring text;
    ztTestLoopWatchdog watchdog;
    // The box runs its own loop, which still dispatches the library's timer.
    ztTestLater close(
        [&]
        {
            // "#32770" is the system's window class for dialogs, message boxes included. The title
            // singles out this box.
            HWND box = ::FindWindowW(L"#32770", L"Demo Error");
            if (!box)
                return;
            wchar_t buf[256] = {};
            ::GetDlgItemTextW(box, 0xFFFF, buf, 256);
            text = buf;
            // Posted, not sent: the callback returns first, and the box then handles OK in its own
            // loop.
            closed = ::PostMessageW(box, WM_COMMAND, IDOK, 0) != FALSE;
        });
    real.Flush();
    EXPECT_TRUE(closed);
    EXPECT_EQ(text, L"disk full");
}

TEST_F(LogGuiTest, DialogTextHasOneStampedLinePerMessage)
{
    // With only the year as stamp, the expected lines are short and can be built exactly.
    ztLog::SetTimestamp(L"%Y");
    ztArrayString messages;
    messages.Add(L"first");
    messages.Add(L"second");
    const time_t t = 1000000000;
    struct tm local;
    // The expected stamp goes through local time too, so the test holds in any time zone.
    localtime_s(&local, &t);
    wchar_t year[16];
    wcsftime(year, 16, L"%Y", &local);

    ztLogDialog dialog(nullptr, messages, {ztLOG_Error, ztLOG_Message}, {t, t}, L"Demo Error",
                       ztLOG_Error);
    const std::wstring y = year;
    EXPECT_EQ(std::wstring(dialog.GetLogText().c_str()), y + L": first\n" + y + L": second\n");

    // With stamps off, the dialog still dates its lines and falls back to the full "%c" form.
    ztLog::DisableTimestamp();
    wchar_t full[128];
    wcsftime(full, 128, L"%c", &local);
    // The added 2 covers the colon and the space after the stamp.
    EXPECT_EQ(std::wstring(dialog.GetLogText().c_str()).substr(0, wcslen(full) + 2),
              std::wstring(full) + L": ");

    // Saving appends or overwrites.
    const wchar_t* scratch = _wgetenv(L"ZT_TEST_SCRATCH");
    if (!scratch)
        scratch = _wgetenv(L"TEMP");
    ASSERT_NE(scratch, nullptr);
    const std::wstring path = std::wstring(scratch) + L"\\loggui_save.txt";
    // false overwrites and true appends: two lines from the first save and two from the second
    // make the four counted below, whatever an earlier run left in the file.
    ASSERT_TRUE(dialog.SaveToFile(path.c_str(), false));
    ASSERT_TRUE(dialog.SaveToFile(path.c_str(), true));
    // Binary mode gives the bytes as they are, so the search for ": second\n" also shows that no
    // carriage return precedes the line feed.
    FILE* fp = _wfopen(path.c_str(), L"rb");
    ASSERT_NE(fp, nullptr);
    char buf[1024];
    size_t n = fread(buf, 1, sizeof(buf), fp);
    fclose(fp);
    const std::string saved(buf, n);
    size_t lines = 0;
    for (char ch : saved)
        lines += ch == '\n';
    EXPECT_EQ(lines, 4u);
    EXPECT_NE(saved.find(": second\n"), std::string::npos);
    _wremove(path.c_str());
    // The stamp format is shared by all targets, so it must not stay disabled for the tests that
    // follow.
    ztLog::SetTimestamp(L"%X");
}

TEST_F(LogGuiTest, StatusGoesToTheStatusBarOfTheGivenFrameOrTheTopWindow)
{
    ztFrame* top = new ztFrame(nullptr, ztID_ANY, L"top");
    top->CreateStatusBar();
    ztFrame* other = new ztFrame(nullptr, ztID_ANY, L"other");
    other->CreateStatusBar();
    ztFrame* bare = new ztFrame(nullptr, ztID_ANY, L"no status bar");
    App()->SetTopWindow(top);

    Log(ztLOG_Status, L"to the top window");
    EXPECT_EQ(std::wstring(top->GetStatusBar()->GetStatusText(0).c_str()), L"to the top window");

    ztLogRecordInfo info;
    // The frame travels as an integer, so the reader has to cast back to the very type that was
    // stored, a ztFrame pointer.
    info.StoreValue(ztLOG_KEY_FRAME, reinterpret_cast<std::uintptr_t>(other));
    gui.LogRecord(ztLOG_Status, L"to the other frame", info);
    EXPECT_EQ(std::wstring(other->GetStatusBar()->GetStatusText(0).c_str()), L"to the other frame");
    // A status text for a given frame must leave the top window's bar alone.
    EXPECT_EQ(std::wstring(top->GetStatusBar()->GetStatusText(0).c_str()), L"to the top window");

    ztLogRecordInfo toBare;
    toBare.StoreValue(ztLOG_KEY_FRAME, reinterpret_cast<std::uintptr_t>(bare));
    // This frame has no status bar: the call has to return normally, and the text must not end up
    // in the collection.
    gui.LogRecord(ztLOG_Status, L"dropped", toBare);

    // None of it is collected for the dialog.
    gui.Flush();
    EXPECT_TRUE(gui.shown.empty());
    // The application must not keep a pointer to a frame that is about to be deleted.
    App()->SetTopWindow(nullptr);
    delete bare;
    delete other;
    delete top;
}

TEST_F(LogGuiTest, DialogShowsTheSeverityIconAndActivatedRowsInAMessageBox)
{
    ztArrayString messages;
    messages.Add(L"first");
    messages.Add(L"second");
    ztLogDialog dialog(nullptr, messages, {ztLOG_Warning, ztLOG_Message}, {0, 0}, L"Demo Warning",
                       ztLOG_Warning);

    // The icon: a native static picture holding an icon.
    bool hasIcon = false;
    for (HWND child = ::GetWindow(static_cast<HWND>(dialog.GetHWND()), GW_CHILD); child;
         child = ::GetWindow(child, GW_HWNDNEXT))
    {
        // SS_ICON is one value of the type field and not a flag of its own, so the field is masked
        // and compared.
        if ((::GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
            hasIcon = ::SendMessageW(child, STM_GETICON, 0, 0) != 0;
    }
    EXPECT_TRUE(hasIcon);

    // Activating the second row shows its message.
    dialog.ShowDetails(true);
    HWND list = static_cast<HWND>(dialog.GetDetailsList()->GetHWND());
    std::wstring text;
    bool closed = false;
    ztTestLoopWatchdog watchdog;
    // The notification below does not return while the message box is open, so the callback that
    // closes it has to be armed first.
    ztTestLater close(
        [&]
        {
            HWND box = ::FindWindowW(L"#32770", L"Log message");
            if (!box)
                return;
            wchar_t buf[256] = {};
            ::GetDlgItemTextW(box, 0xFFFF, buf, 256);
            text = buf;
            closed = ::PostMessageW(box, WM_COMMAND, IDOK, 0) != FALSE;
        });
    NMITEMACTIVATE act = {};
    act.hdr.hwndFrom = list;
    act.hdr.idFrom = ::GetDlgCtrlID(list);
    act.hdr.code = LVN_ITEMACTIVATE;
    // Rows count from zero, so 1 is the row of "second".
    act.iItem = 1;
    ::SendMessageW(static_cast<HWND>(dialog.GetHWND()), WM_NOTIFY, act.hdr.idFrom,
                   reinterpret_cast<LPARAM>(&act));
    // SendMessageW returned only after the box had closed, so closed and text are final here.
    EXPECT_TRUE(closed);
    EXPECT_EQ(text, L"second");
}

TEST_F(LogGuiTest, CopyPutsTheLogTextOnTheClipboard)
{
    ztArrayString messages;
    messages.Add(L"first");
    messages.Add(L"second");
    ztLogDialog dialog(nullptr, messages, {ztLOG_Error, ztLOG_Message}, {0, 0}, L"Demo Error",
                       ztLOG_Error);
    ztCommandEvent copy(ztEVT_COMMAND_BUTTON_CLICKED, ztID_COPY);
    // Processing the button's event directly runs the copy without a click or a modal loop.
    dialog.GetEventHandler()->ProcessEvent(copy);

    std::wstring pasted;
    ASSERT_TRUE(::OpenClipboard(nullptr));
    if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT))
    {
        // The handle belongs to the clipboard: the text is copied while locked, and the handle is
        // unlocked but not freed.
        pasted = static_cast<const wchar_t*>(::GlobalLock(data));
        ::GlobalUnlock(data);
    }
    ::CloseClipboard();
    EXPECT_EQ(pasted, std::wstring(dialog.GetLogText().c_str()));
    // Copying must not log anything, such as a clipboard error.
    EXPECT_TRUE(log.entries.empty());
}

namespace
{
// The virtual destructor and the int give this base a size, so a base that follows it starts at a
// different address.
struct Mixin
{
    virtual ~Mixin() {}
    int unused = 0;
};
// The frame is not the first base: its address differs from the object's.
class MixedFrame : public Mixin, public ztFrame
{
public:
    MixedFrame() : ztFrame(nullptr, ztID_ANY, L"mixed") { CreateStatusBar(); }
};
} // namespace

TEST_F(LogGuiTest, StatusMacroFindsAFrameWhateverItsClassDerivesFrom)
{
    MixedFrame* frame = new MixedFrame;
    RecordingLogGui* active = new RecordingLogGui;
    // The macro logs through the active target, so a GUI target has to be installed here; the
    // fixture's gui would get nothing.
    delete ztLog::SetActiveTarget(active);
    // The macro has to convert to a ztFrame pointer before it stores the address as an integer.
    // The plain address of the object would lead to the Mixin part.
    ztLogStatus(frame, L"via the %s", L"macro");
    EXPECT_EQ(std::wstring(frame->GetStatusBar()->GetStatusText(0).c_str()), L"via the macro");
    log.Reinstall();
    delete frame;
}

// Text controls: plain and rich native classes, the value with non-ASCII
// text and line ends, typing, the maximum length and the text events.
#include "zt/textctrl.h"
#include "zt/uiactionsim.h"

#include "support/control_fixture.h"

#include <richedit.h>

#include <string>

namespace
{
std::wstring SystemDirectory()
{
    wchar_t dir[MAX_PATH] = {};
    ::GetSystemDirectoryW(dir, MAX_PATH);
    return dir;
}

} // namespace

using TextCtrlTest = ControlTest;

TEST_F(TextCtrlTest, PlainAndMultiLineStylesOnTheNativeEdit)
{
    ztTextCtrl* single = new ztTextCtrl(top.get(), ztID_ANY, L"one");
    EXPECT_EQ(ClassOf(single), L"EDIT");
    EXPECT_FALSE(single->IsRich());
    EXPECT_TRUE(StyleOf(single) & ES_AUTOHSCROLL);
    EXPECT_FALSE(StyleOf(single) & ES_MULTILINE);
    EXPECT_TRUE(ExStyleOf(single) & WS_EX_CLIENTEDGE);

    struct Row
    {
        long style;
        LONG_PTR native;
    };
    const Row rows[] = {
        {ztTE_MULTILINE, ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL},
        {ztTE_READONLY, ES_READONLY},
        {ztTE_PASSWORD, ES_PASSWORD},
        {ztTE_CENTRE, ES_CENTER},
        {ztTE_RIGHT, ES_RIGHT},
        {ztTE_NOHIDESEL, ES_NOHIDESEL},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.style);
        ztTextCtrl* text =
            new ztTextCtrl(top.get(), ztID_ANY, L"", ztDefaultPosition, ztDefaultSize, row.style);
        // Masking with the expected bits and then comparing requires all of them and ignores the
        // rest: a multi-line control without WS_VSCROLL would fail even with ES_MULTILINE set.
        EXPECT_EQ(StyleOf(text) & row.native, row.native);
    }
    ztTextCtrl* noScroll = new ztTextCtrl(top.get(), ztID_ANY, L"", ztDefaultPosition,
                                          ztDefaultSize, ztTE_MULTILINE | ztTE_NO_VSCROLL);
    EXPECT_FALSE(StyleOf(noScroll) & WS_VSCROLL);
}

TEST_F(TextCtrlTest, RichControlUsesTheNewestRichEditFromTheSystemDirectory)
{
    ztTextCtrl* rich =
        new ztTextCtrl(top.get(), ztID_ANY, L"rich", ztDefaultPosition, ztDefaultSize, ztTE_RICH);
    ASSERT_TRUE(rich->IsRich());
    EXPECT_EQ(rich->GetRichVersion(), 4);
    EXPECT_EQ(ClassOf(rich), L"RICHEDIT50W");
    EXPECT_EQ(rich->GetValue(), ztString(L"rich"));
    // A rich edit sends EN_CHANGE only if its event mask holds ENM_CHANGE, unlike the plain edit,
    // so the bit has to be set for changes to be noticed.
    EXPECT_TRUE(::SendMessageW(rich->GetHWND(), EM_GETEVENTMASK, 0, 0) & ENM_CHANGE);

    // GetModuleHandleW finds only a module that is already loaded and does not load it, so a
    // non-null result shows that the DLL was in use before this call.
    HMODULE module = ::GetModuleHandleW(L"msftedit.dll");
    ASSERT_NE(module, nullptr);
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(module, path, MAX_PATH);
    const std::wstring dir = SystemDirectory();
    // Compares just the first dir.size() characters and ignores case: for C:\Windows\System32 that
    // is 19 characters, and the file name after them is left out.
    EXPECT_EQ(_wcsnicmp(path, dir.c_str(), dir.size()), 0) << path;

    // URL detection asks for the newest rich edit and its link events.
    ztTextCtrl* urls =
        new ztTextCtrl(top.get(), ztID_ANY, L"", ztDefaultPosition, ztDefaultSize, ztTE_AUTO_URL);
    // Only ztTE_AUTO_URL was passed, so the control has to add both rich flags itself.
    EXPECT_TRUE(urls->HasFlag(ztTE_RICH2));
    EXPECT_TRUE(urls->HasFlag(ztTE_RICH));
    EXPECT_TRUE(::SendMessageW(urls->GetHWND(), EM_GETEVENTMASK, 0, 0) & ENM_LINK);
}

TEST_F(TextCtrlTest, NonAsciiTextRoundTrips)
{
    // The last character lies beyond U+FFFF and takes two wchar_t here, 0xD83D and 0xDE00, so the
    // round trip also covers surrogate pairs.
    const ztString text(L"Grüße, Ελληνικά, 日本語 \U0001F600");
    for (long style : {0L, long(ztTE_MULTILINE), long(ztTE_RICH)})
    {
        SCOPED_TRACE(style);
        ztTextCtrl* ctrl =
            new ztTextCtrl(top.get(), ztID_ANY, text, ztDefaultPosition, ztDefaultSize, style);
        EXPECT_EQ(ctrl->GetValue(), text);
        // Reads the native window directly, so that two conversion errors that cancel out between
        // setting and GetValue cannot hide.
        EXPECT_EQ(TextOf(ctrl->GetHWND()), std::wstring(text.wc_str()));
        ctrl->ChangeValue(L"ça");
        EXPECT_EQ(ctrl->GetValue(), ztString(L"ça"));
    }
}

TEST_F(TextCtrlTest, MultiLineValueHasSingleLineFeeds)
{
    for (long style : {long(ztTE_MULTILINE), long(ztTE_MULTILINE | ztTE_RICH)})
    {
        SCOPED_TRACE(style);
        ztTextCtrl* ctrl = new ztTextCtrl(top.get(), ztID_ANY, L"first\nsecond\nthird",
                                          ztDefaultPosition, ztSize(200, 100), style);
        EXPECT_EQ(ctrl->GetValue(), ztString(L"first\nsecond\nthird"));
        EXPECT_EQ(ctrl->GetNumberOfLines(), 3);
        EXPECT_EQ(ctrl->GetLineText(1), ztString(L"second"));
        EXPECT_EQ(ctrl->GetLineLength(2), 5);
        ctrl->AppendText(L"\nfourth");
        EXPECT_EQ(ctrl->GetValue(), ztString(L"first\nsecond\nthird\nfourth"));
        EXPECT_EQ(ctrl->GetNumberOfLines(), 4);
    }
    // The plain control holds the line ends as CR LF.
    ztTextCtrl* plain = new ztTextCtrl(top.get(), ztID_ANY, L"a\nb", ztDefaultPosition,
                                       ztDefaultSize, ztTE_MULTILINE);
    // The text goes in with 3 characters and the edit holds 4, since it breaks lines at CR LF.
    // GetValue has to undo this to give the single line feeds checked above.
    EXPECT_EQ(TextOf(plain->GetHWND()), L"a\r\nb");
}

TEST_F(TextCtrlTest, SetValueSendsOneEventAndChangeValueNone)
{
    for (long style : {0L, long(ztTE_MULTILINE), long(ztTE_RICH)})
    {
        SCOPED_TRACE(style);
        // The recorder belongs to the fixture and keeps its events from one style to the next, so
        // the counts below need an empty start.
        received.clear();
        ztTextCtrl* ctrl =
            new ztTextCtrl(top.get(), 700, L"initial", ztDefaultPosition, ztDefaultSize, style);
        EXPECT_TRUE(received.empty());
        ctrl->ChangeValue(L"quiet");
        EXPECT_TRUE(received.empty());
        ctrl->SetValue(L"loud");
        const auto updates = Of(ztEVT_COMMAND_TEXT_UPDATED);
        ASSERT_EQ(updates.size(), 1u);
        EXPECT_EQ(updates[0].string, ztString(L"loud"));
        EXPECT_EQ(updates[0].id, 700);
        EXPECT_EQ(updates[0].object, ctrl);
        // SetValue sends the event but leaves the control unmodified; typing does set the modified
        // state, as the next test checks.
        EXPECT_FALSE(ctrl->IsModified());
    }
}

TEST_F(TextCtrlTest, TypingSendsTextUpdatedToTheParent)
{
    for (long style : {0L, long(ztTE_RICH)})
    {
        SCOPED_TRACE(style);
        received.clear();
        ztTextCtrl* ctrl =
            new ztTextCtrl(top.get(), 701, L"", ztDefaultPosition, ztSize(200, 24), style);
        Focus(ctrl);
        // SendInput types into whatever window has the focus, so without it the text would go
        // elsewhere and the wait below would run through all its rounds.
        ASSERT_EQ(::GetFocus(), ctrl->GetHWND());
        Type(L"hé!");
        ASSERT_TRUE(PumpUntil([&] { return ctrl->GetValue() == ztString(L"hé!"); }))
            << ctrl->GetValue().wc_str();
        const auto updates = Of(ztEVT_COMMAND_TEXT_UPDATED);
        // One event for each character, carrying the whole text so far: "h", "hé", "hé!".
        ASSERT_EQ(updates.size(), 3u);
        EXPECT_EQ(updates[0].string, ztString(L"h"));
        EXPECT_EQ(updates[2].string, ztString(L"hé!"));
        EXPECT_EQ(updates[2].object, ctrl);
        EXPECT_TRUE(ctrl->IsModified());
        // Removed so that the next style starts without an earlier control of the same id.
        delete ctrl;
    }
}

TEST_F(TextCtrlTest, MaxLengthStopsTypingAndSendsMaxLen)
{
    ztTextCtrl* ctrl = new ztTextCtrl(top.get(), 702, L"", ztDefaultPosition, ztSize(200, 24));
    ctrl->SetMaxLength(3);
    Focus(ctrl);
    Type(L"abcde");
    // One refused key press each.
    PumpUntil([&] { return Of(ztEVT_COMMAND_TEXT_MAXLEN).size() >= 2; });
    // Of the five keys, a, b and c fill the limit. The d and e are refused, and each refusal sends
    // one event that carries the unchanged "abc".
    EXPECT_EQ(ctrl->GetValue(), ztString(L"abc"));
    const auto full = Of(ztEVT_COMMAND_TEXT_MAXLEN);
    ASSERT_EQ(full.size(), 2u);
    EXPECT_EQ(full[0].string, ztString(L"abc"));
    EXPECT_EQ(full[0].id, 702);
    EXPECT_EQ(full[0].object, ctrl);
}

TEST_F(TextCtrlTest, RichControlKeepsTheUsersMaxLength)
{
    // (This rich edit does not report the refused key presses.)
    ztTextCtrl* ctrl =
        new ztTextCtrl(top.get(), 704, L"", ztDefaultPosition, ztSize(200, 24), ztTE_RICH);
    ctrl->SetMaxLength(3);
    Focus(ctrl);
    Type(L"abcde");
    PumpUntil([&] { return ctrl->GetValue().length() >= 3; });
    // The wait ends at three characters, when d and e may still be queued. Delivering them lets a
    // limit that does not hold show up before the value is read.
    Pump();
    EXPECT_EQ(ctrl->GetValue(), ztString(L"abc"));
}

TEST_F(TextCtrlTest, WithoutUserLimitTheControlRaisesItsOwnLimit)
{
    ztTextCtrl* ctrl = new ztTextCtrl(top.get(), 703);
    ::SendMessageW(ctrl->GetHWND(), EM_LIMITTEXT, 2, 0);
    // The limit of 2 was set on the native window directly, not through SetMaxLength, so the
    // control knows of no user limit. EN_MAXTEXT must then make it raise the native limit and send
    // no event.
    Command(ctrl, EN_MAXTEXT);
    EXPECT_TRUE(Of(ztEVT_COMMAND_TEXT_MAXLEN).empty());
    EXPECT_GT(::SendMessageW(ctrl->GetHWND(), EM_GETLIMITTEXT, 0, 0), 2);
}

TEST_F(TextCtrlTest, SelectionAndEditing)
{
    ztTextCtrl* ctrl = new ztTextCtrl(top.get(), ztID_ANY, L"Hello world");
    // A range includes its start and excludes its end: 6 to 11 covers the five characters of
    // "world".
    ctrl->SetSelection(6, 11);
    long from = 0, to = 0;
    ctrl->GetSelection(&from, &to);
    EXPECT_EQ(from, 6);
    EXPECT_EQ(to, 11);
    EXPECT_EQ(ctrl->GetStringSelection(), ztString(L"world"));
    ctrl->Replace(0, 5, L"Howdy");
    EXPECT_EQ(ctrl->GetValue(), ztString(L"Howdy world"));
    // Each step works on the text left by the one before. After Replace it has 11 characters, and
    // removing 5 to 11 drops the space and "world".
    ctrl->Remove(5, 11);
    EXPECT_EQ(ctrl->GetValue(), ztString(L"Howdy"));
    EXPECT_EQ(ctrl->GetLastPosition(), 5);
    ctrl->SetInsertionPoint(2);
    EXPECT_EQ(ctrl->GetInsertionPoint(), 2);
    ctrl->SetEditable(false);
    EXPECT_TRUE(StyleOf(ctrl) & ES_READONLY);
    EXPECT_FALSE(ctrl->IsEditable());
}

TEST_F(TextCtrlTest, EnterIsSentOnlyWhenAskedFor)
{
    ztTextCtrl* plain = new ztTextCtrl(top.get(), 705);
    ztTextCtrl* enter =
        new ztTextCtrl(top.get(), 706, L"go", ztDefaultPosition, ztDefaultSize, ztTE_PROCESS_ENTER);
    // Dialog navigation asks with WM_GETDLGCODE whether a control wants keys such as Enter for
    // itself. Without DLGC_WANTALLKEYS, Enter stays with the dialog and its default button.
    EXPECT_FALSE(::SendMessageW(plain->GetHWND(), WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS);
    EXPECT_TRUE(::SendMessageW(enter->GetHWND(), WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS);
    ::SendMessageW(plain->GetHWND(), WM_CHAR, L'\r', 0);
    ::SendMessageW(enter->GetHWND(), WM_CHAR, L'\r', 0);
    const auto entered = Of(ztEVT_COMMAND_TEXT_ENTER);
    // Both controls got the same WM_CHAR, sent directly and so past any navigation; the single
    // event shows that the style alone decides.
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered[0].id, 706);
    EXPECT_EQ(entered[0].string, ztString(L"go"));
    EXPECT_EQ(enter->GetValue(), ztString(L"go"));
}

namespace
{
// What a rich edit sends its parent when the mouse acts over a URL.
LRESULT SendLink(ztWindow* parent, ztTextCtrl* text, UINT message, int x, int y, LONG start,
                 LONG end)
{
    ENLINK link = {};
    link.nmhdr.hwndFrom = text->GetHWND();
    link.nmhdr.idFrom = static_cast<UINT_PTR>(text->GetId());
    link.nmhdr.code = EN_LINK;
    link.msg = message;
    // The button state is set only for WM_LBUTTONDOWN, and the leftDown check in the next test
    // relies on exactly this.
    link.wParam = message == WM_LBUTTONDOWN ? MK_LBUTTON : 0;
    link.lParam = MAKELPARAM(x, y);
    link.chrg.cpMin = start;
    link.chrg.cpMax = end;
    // SendMessageW returns once the parent has dealt with the notification, so the result is the
    // parent's answer: non-zero tells a rich edit to skip the mouse message.
    return ::SendMessageW(parent->GetHWND(), WM_NOTIFY, link.nmhdr.idFrom,
                          reinterpret_cast<LPARAM>(&link));
}
} // namespace

TEST_F(TextCtrlTest, MouseOverADetectedUrlSendsTheUrlEvent)
{
    const wchar_t* value = L"see http://example.com/ now";
    ztTextCtrl* text = new ztTextCtrl(top.get(), 321, value, ztDefaultPosition, ztSize(300, 60),
                                      ztTE_MULTILINE | ztTE_AUTO_URL);
    ASSERT_TRUE(text->IsRich());
    EXPECT_TRUE(::SendMessageW(text->GetHWND(), EM_GETAUTOURLDETECT, 0, 0));

    struct Seen
    {
        ztEventType type;
        int id;
        long start;
        long end;
        ztEventType mouseType;
        ztPoint position;
        bool leftDown;
        ztObject* object;
    };
    std::vector<Seen> seen;
    // The parent hears of it too: the event is a command event.
    top->Bind(ztEVT_COMMAND_TEXT_URL,
              [&seen](ztTextUrlEvent& e)
              {
                  // The handler does not call Skip, so the event counts as handled and SendLink
                  // gets 1 back.
                  seen.push_back({e.GetEventType(), e.GetId(), e.GetURLStart(), e.GetURLEnd(),
                                  e.GetMouseEvent().GetEventType(),
                                  ztPoint(e.GetMouseEvent().GetX(), e.GetMouseEvent().GetY()),
                                  e.GetMouseEvent().LeftIsDown(), e.GetEventObject()});
              });

    struct Row
    {
        UINT message;
        const ztEventType& mouseType;
    };
    const Row rows[] = {
        {WM_MOUSEMOVE, ztEVT_MOTION},           {WM_LBUTTONDOWN, ztEVT_LEFT_DOWN},
        {WM_LBUTTONUP, ztEVT_LEFT_UP},          {WM_LBUTTONDBLCLK, ztEVT_LEFT_DCLICK},
        {WM_RBUTTONDOWN, ztEVT_RIGHT_DOWN},     {WM_RBUTTONUP, ztEVT_RIGHT_UP},
        {WM_RBUTTONDBLCLK, ztEVT_RIGHT_DCLICK},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.message);
        seen.clear();
        // Handled: the rich edit is told to leave the message alone.
        EXPECT_EQ(SendLink(top.get(), text, row.message, 12, 7, 4, 23), 1);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].type, ztEVT_COMMAND_TEXT_URL);
        EXPECT_EQ(seen[0].id, 321);
        EXPECT_EQ(seen[0].object, text);
        // "see " takes 4 characters and the URL 19, so the range runs from 4 to 23, the end
        // excluded.
        EXPECT_EQ(seen[0].start, 4);
        EXPECT_EQ(seen[0].end, 23);
        EXPECT_EQ(text->GetRange(seen[0].start, seen[0].end), ztString(L"http://example.com/"));
        EXPECT_EQ(seen[0].mouseType, row.mouseType);
        EXPECT_EQ(seen[0].position, ztPoint(12, 7));
        EXPECT_EQ(seen[0].leftDown, row.message == WM_LBUTTONDOWN);
    }

    // Messages the event does not cover reach nobody, and the rich edit
    // handles them itself.
    seen.clear();
    EXPECT_EQ(SendLink(top.get(), text, WM_MBUTTONDOWN, 1, 1, 4, 23), 0);
    EXPECT_TRUE(seen.empty());
}

TEST_F(TextCtrlTest, UnhandledUrlEventLetsTheRichEditHandleTheMouse)
{
    ztTextCtrl* text = new ztTextCtrl(top.get(), ztID_ANY, L"http://example.com/",
                                      ztDefaultPosition, ztDefaultSize, ztTE_AUTO_URL);
    // No handler is bound here, so the kind of notification that gave 1 in the test above gives 0.
    // The URL is the whole text, 0 to 19.
    EXPECT_EQ(SendLink(top.get(), text, WM_LBUTTONUP, 1, 1, 0, 19), 0);
}

TEST_F(TextCtrlTest, ClickOnADetectedUrlReachesTheParent)
{
    ztTextCtrl* text =
        new ztTextCtrl(top.get(), ztID_ANY, L"see http://example.com/ now", ztPoint(5, 5),
                       ztSize(300, 60), ztTE_MULTILINE | ztTE_AUTO_URL);
    // Simulated mouse input reaches only a window that is on the screen, and the fixture's window
    // starts hidden.
    top->Show();
    Pump();
    std::vector<ztEventType> mouseTypes;
    long start = -1, end = -1;
    top->Bind(ztEVT_COMMAND_TEXT_URL,
              [&](ztTextUrlEvent& e)
              {
                  // Moving the pointer over the URL can raise events too, so the types are
                  // collected, while start and end keep the range of the latest event.
                  mouseTypes.push_back(e.GetMouseEvent().GetEventType());
                  start = e.GetURLStart();
                  end = e.GetURLEnd();
              });
    // A rich edit fills in a POINTL passed as wParam and takes the character index as lParam,
    // where a plain edit returns packed coordinates. Character 10 lies within the URL's range of 4
    // to 23.
    POINTL corner = {};
    ::SendMessageW(text->GetHWND(), EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&corner), 10);
    ztUIActionSimulator sim;
    // The offset of (2, 4) leads from the character's top left corner into the character itself,
    // and the simulator needs the point in screen coordinates.
    sim.MouseMove(text->ClientToScreen(ztPoint(corner.x + 2, corner.y + 4)));
    sim.MouseClick();
    // The button release comes last in a click, so waiting for it also lets the press through
    // first.
    EXPECT_TRUE(
        PumpUntil([&] { return !mouseTypes.empty() && mouseTypes.back() == ztEVT_LEFT_UP; }));
    EXPECT_EQ(start, 4);
    EXPECT_EQ(end, 23);
    top->Hide();
}

// Dialogs: the memory template, modal loops and their return codes, the
// affirmative and escape buttons with Escape and the close button, the
// standard button sizer, the parent of a modal dialog, the text sizer and
// layout adaptation.
#include "zt/button.h"
#include "zt/dialog.h"
#include "zt/msw/evtloop.h"
#include "zt/sizer.h"
#include "zt/stattext.h"

#include "support/toplevel_fixture.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
// The buffer starts zeroed, so a failed call gives an empty string. Names longer than 63
// characters are cut.
std::wstring ClassNameOf(HWND hwnd)
{
    wchar_t name[64] = {};
    ::GetClassNameW(hwnd, name, 64);
    return name;
}

// Builds the event directly, so tests that use it need neither keyboard focus nor a message loop.
ztKeyEvent Key(int code, bool control = false)
{
    ztKeyEvent event(ztEVT_CHAR_HOOK);
    event.m_keyCode = code;
    event.SetControlDown(control);
    return event;
}

// The windows a sizer's items hold, in item order (spacers as null).
std::vector<int> ItemIds(ztSizer* sizer)
{
    std::vector<int> ids;
    for (auto* node = sizer->GetChildren().GetFirst(); node; node = node->GetNext())
    {
        ztWindow* win = node->GetData()->GetWindow();
        // A spacer holds no window and is entered as 0, which is why the expected orders further
        // down begin with 0.
        ids.push_back(win ? win->GetId() : 0);
    }
    return ids;
}

// WM_COMMAND carries the control's id in 16 bits, so only the low word of a toolkit id survives:
// -1 becomes 0xFFFF.
WORD NativeId(int id)
{
    return static_cast<WORD>(id);
}

// The button type is a number in the low style bits, not a set of flags, so it is masked out and
// compared whole. Testing a single bit would also match other button types.
bool IsDefaultButton(ztWindow* win)
{
    return (::GetWindowLongPtrW(win->GetHWND(), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
}
} // namespace

class DialogTest : public TopLevelTest
{
protected:
    // The fixed position and size are what the first test compares with GetRect. The caller
    // deletes the dialog.
    ztDialog* NewDialog(ztWindow* parent = nullptr, long style = ztDEFAULT_DIALOG_STYLE)
    {
        return new ztDialog(parent, ztID_ANY, L"A dialog", ztPoint(40, 40), ztSize(300, 200),
                            style);
    }
};

TEST_F(DialogTest, IsMadeFromTheMemoryTemplate)
{
    ztDialog* dlg = NewDialog();
    ASSERT_NE(dlg->GetHWND(), nullptr);
    // This is the system's own dialog class, which shows that the window was made by the dialog
    // manager.
    EXPECT_EQ(ClassNameOf(dlg->GetHWND()), L"#32770");
    const LONG_PTR style = StyleOf(dlg);
    // Comparing with the whole mask demands every bit. A test for non-zero would pass with just
    // one of them, and WS_CAPTION alone is made of two.
    EXPECT_EQ(style & (WS_POPUP | DS_MODALFRAME | WS_CAPTION | WS_SYSMENU),
              WS_POPUP | DS_MODALFRAME | WS_CAPTION | WS_SYSMENU);
    EXPECT_FALSE(style & (WS_THICKFRAME | WS_CHILD | WS_VISIBLE));
    EXPECT_EQ(dlg->GetTitle(), L"A dialog");
    EXPECT_EQ(dlg->GetRect(), ztRect(40, 40, 300, 200));
    EXPECT_TRUE(dlg->HasExtraStyle(ztWS_EX_BLOCK_EVENTS));
    EXPECT_TRUE(dlg->HasExtraStyle(ztTOPLEVEL_EX_DIALOG));
    EXPECT_FALSE(dlg->IsShown());
    EXPECT_FALSE(dlg->IsModal());

    // Without a position the system places it; only the size is applied.
    ztDialog* placed = new ztDialog(nullptr, ztID_ANY, L"x", ztDefaultPosition, ztSize(222, 111));
    EXPECT_EQ(placed->GetSize(), ztSize(222, 111));
    ztDialog* resizable = NewDialog(nullptr, ztDEFAULT_DIALOG_STYLE | ztRESIZE_BORDER);
    EXPECT_TRUE(StyleOf(resizable) & WS_THICKFRAME);
    delete resizable;
    delete placed;
    delete dlg;
}

TEST_F(DialogTest, ShowModalReturnsTheCodeOfEndModalAndDisablesOtherWindows)
{
    ztTopLevelWindow* frame =
        new ztTopLevelWindow(nullptr, ztID_ANY, L"main", ztPoint(0, 0), ztSize(200, 100));
    frame->Show();
    ztDialog* dlg = NewDialog(frame);
    ztTestLoopWatchdog watchdog;
    bool frameDisabled = false, modalInside = false;
    // ShowModal does not return until the dialog ends, so the state during the loop is recorded
    // from a delayed callback and checked afterwards.
    ztTestLater end(
        [&]
        {
            frameDisabled = !frame->IsThisEnabled();
            modalInside = dlg->IsModal();
            dlg->EndModal(1234);
        });
    EXPECT_EQ(dlg->ShowModal(), 1234);
    // Shows that EndModal ended the loop and not the watchdog. The other modal tests make the same
    // check where a wrong outcome could otherwise hang them.
    EXPECT_FALSE(ztTestLoopWatchdog::Fired());
    EXPECT_TRUE(frameDisabled);
    EXPECT_TRUE(modalInside);
    EXPECT_FALSE(dlg->IsModal());
    EXPECT_FALSE(dlg->IsShown());
    // The toolkit's own flag and the native state are separate, and both must be restored once the
    // loop is over.
    EXPECT_TRUE(frame->IsThisEnabled());
    EXPECT_TRUE(::IsWindowEnabled(frame->GetHWND()));
    delete dlg;
    delete frame;
}

TEST_F(DialogTest, ButtonsEscapeAndCloseEndTheModalLoop)
{
    struct Case
    {
        const char* what;
        long buttons;
        int escapeId;
        // 0 clicks OK, 1 presses Escape, 2 closes with the close button,
        // 3 presses Enter (the dialog manager's command of the default
        // button).
        int action;
        int expected;
    };
    // With ztID_ANY as escape id, Escape and the close button click Cancel if there is one,
    // otherwise the affirmative button, here OK. With no buttons at all, closing still ends the
    // loop with ztID_CANCEL. In the last row the Close button is clicked, yet the dialog ends with
    // ztID_CANCEL.
    const Case cases[] = {
        {"OK", ztOK | ztCANCEL, ztID_ANY, 0, ztID_OK},
        {"Enter", ztOK | ztCANCEL, ztID_ANY, 3, ztID_OK},
        {"Enter on Yes, the affirmative button", ztYES | ztNO, ztID_ANY, 3, ztID_YES},
        {"Escape", ztOK | ztCANCEL, ztID_ANY, 1, ztID_CANCEL},
        {"close button", ztOK | ztCANCEL, ztID_ANY, 2, ztID_CANCEL},
        {"Escape without Cancel emulates OK", ztOK, ztID_ANY, 1, ztID_OK},
        {"close without Cancel emulates OK", ztOK, ztID_ANY, 2, ztID_OK},
        {"closing with no buttons ends with Cancel", 0, ztID_ANY, 2, ztID_CANCEL},
        {"Escape to a chosen button", ztOK | ztCANCEL | ztCLOSE, ztID_CLOSE, 1, ztID_CANCEL},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ztDialog* dlg = NewDialog();
        std::vector<int> clicked;
        dlg->Bind(ztEVT_COMMAND_BUTTON_CLICKED,
                  [&](ztCommandEvent& e)
                  {
                      clicked.push_back(e.GetId());
                      // Without Skip the click would stop here, the dialog's own handler would not
                      // see it, and the loop would not end.
                      e.Skip();
                  });
        // The row with no buttons gets no sizer, so closing finds nothing to click.
        if (c.buttons)
            dlg->SetSizer(dlg->CreateStdDialogButtonSizer(c.buttons));
        dlg->SetEscapeId(c.escapeId);
        ztTestLoopWatchdog watchdog;
        ztTestLater act(
            [&]
            {
                if (c.action == 0)
                    dlg->EmulateButtonClickIfPresent(ztID_OK);
                else if (c.action == 1)
                {
                    ztKeyEvent escape = Key(27);
                    escape.SetEventObject(dlg);
                    dlg->GetEventHandler()->ProcessEvent(escape);
                }
                else if (c.action == 2)
                    ::SendMessageW(dlg->GetHWND(), WM_CLOSE, 0, 0);
                else
                {
                    // Finds the button that carries the native default style and sends its click
                    // command. This checks that the native style and the toolkit's idea of the
                    // default agree, as "Enter on Yes" needs the style on ztID_YES.
                    ztWindow* def = nullptr;
                    for (auto* node = dlg->GetChildren().GetFirst(); node; node = node->GetNext())
                    {
                        if (IsDefaultButton(node->GetData()))
                            def = node->GetData();
                    }
                    // A failed assertion leaves only this callback, not the whole test, and the
                    // modal loop goes on.
                    ASSERT_NE(def, nullptr);
                    ::SendMessageW(dlg->GetHWND(), WM_COMMAND,
                                   MAKEWPARAM(NativeId(def->GetId()), BN_CLICKED),
                                   reinterpret_cast<LPARAM>(def->GetHWND()));
                }
            });
        const int rc = dlg->ShowModal();
        EXPECT_FALSE(ztTestLoopWatchdog::Fired());
        EXPECT_EQ(rc, c.expected);
        // The return code is the same as for a click on Cancel, so only the recorded ids can tell
        // that the chosen button was the one clicked.
        if (c.escapeId == ztID_CLOSE)
        {
            EXPECT_EQ(clicked, std::vector<int>{ztID_CLOSE});
        }
        delete dlg;
    }
}

// With ztID_NONE there is no button to stand for Escape, so the click helper answers false and the
// key leaves the dialog shown. WM_CLOSE needs no button: after it the return code is ztID_CANCEL.
TEST_F(DialogTest, EscapeIdNoneIgnoresEscapeAndTheCloseButton)
{
    ztDialog* dlg = NewDialog();
    dlg->SetSizer(dlg->CreateStdDialogButtonSizer(ztOK | ztCANCEL));
    dlg->SetEscapeId(ztID_NONE);
    dlg->Show();
    EXPECT_FALSE(dlg->SendCloseButtonClickEvent());

    ztKeyEvent escape = Key(27);
    escape.SetEventObject(dlg);
    dlg->GetEventHandler()->ProcessEvent(escape);
    EXPECT_TRUE(dlg->IsShown());
    ::SendMessageW(dlg->GetHWND(), WM_CLOSE, 0, 0);
    EXPECT_EQ(dlg->GetReturnCode(), ztID_CANCEL);
    delete dlg;
}

// Code 27 is Escape and 13 is Enter. Control held down makes even 27 an ordinary key.
TEST_F(DialogTest, EscapeKeyIsEscapeWithoutModifiers)
{
    ztDialog* dlg = NewDialog();
    EXPECT_TRUE(dlg->IsEscapeKey(Key(27)));
    EXPECT_FALSE(dlg->IsEscapeKey(Key(27, true)));
    EXPECT_FALSE(dlg->IsEscapeKey(Key(13)));
    delete dlg;
}

// Apply transfers the data and leaves the dialog open, while OK transfers it again and hides the
// dialog. The counter therefore goes from 1 to 2.
TEST_F(DialogTest, ModelessDialogEndsByHidingWithTheCode)
{
    ztDialog* dlg = NewDialog();
    dlg->SetSizer(dlg->CreateStdDialogButtonSizer(ztOK | ztCANCEL | ztAPPLY));
    int transfers = 0;
    struct Counting : ztValidator
    {
        // Points to the test's local variable, so that clones add to the same total. The variable
        // must outlive the dialog, which is deleted before the test returns.
        int* count;
        explicit Counting(int* c) : count(c) {}
        ztObject* Clone() const override { return new Counting(count); }
        bool Validate(ztWindow*) override { return true; }
        bool TransferFromWindow() override
        {
            ++*count;
            return true;
        }
    };
    ztWindow* field = new ztWindow(dlg, ztID_ANY);
    // The validator passed in is a temporary, gone after this statement, so what stays with the
    // window has to be a clone.
    field->SetValidator(Counting(&transfers));
    dlg->Show();
    EXPECT_TRUE(dlg->EmulateButtonClickIfPresent(ztID_APPLY));
    EXPECT_TRUE(dlg->IsShown());
    EXPECT_EQ(transfers, 1);
    EXPECT_TRUE(dlg->EmulateButtonClickIfPresent(ztID_OK));
    EXPECT_FALSE(dlg->IsShown());
    EXPECT_EQ(dlg->GetReturnCode(), ztID_OK);
    EXPECT_EQ(transfers, 2);

    // Hidden or disabled buttons cannot be clicked; unknown ones neither.
    dlg->FindWindow(ztID_CANCEL)->Disable();
    EXPECT_FALSE(dlg->EmulateButtonClickIfPresent(ztID_CANCEL));
    EXPECT_FALSE(dlg->EmulateButtonClickIfPresent(4321));
    delete dlg;
}

TEST_F(DialogTest, StandardButtonSizerOrderDefaultAndAffirmative)
{
    struct Case
    {
        long flags;
        std::vector<int> order;
        int defaultId;
        int affirmative;
    };
    // The order of the items follows the sizer's own rule and not the flags: Cancel, OK, Help,
    // Apply still come out as OK, Cancel, Apply, Help. ztNO_DEFAULT moves the default to No, but
    // Yes remains the affirmative button.
    const Case cases[] = {
        {ztOK | ztCANCEL, {0, ztID_OK, ztID_CANCEL}, ztID_OK, ztID_OK},
        {ztCANCEL | ztOK | ztHELP | ztAPPLY,
         {0, ztID_OK, ztID_CANCEL, ztID_APPLY, ztID_HELP},
         ztID_OK,
         ztID_OK},
        {ztYES | ztNO, {0, ztID_YES, ztID_NO}, ztID_YES, ztID_YES},
        {ztYES | ztNO | ztNO_DEFAULT, {0, ztID_YES, ztID_NO}, ztID_NO, ztID_YES},
        {ztYES | ztNO | ztCANCEL, {0, ztID_YES, ztID_NO, ztID_CANCEL}, ztID_YES, ztID_YES},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.flags);
        ztDialog* dlg = NewDialog();
        ztStdDialogButtonSizer* sizer = dlg->CreateStdDialogButtonSizer(c.flags);
        dlg->SetSizer(sizer);
        EXPECT_EQ(ItemIds(sizer), c.order);
        EXPECT_EQ(dlg->GetAffirmativeId(), c.affirmative);
        for (int id : c.order)
        {
            // Skips the spacer, which has no button to look up.
            if (!id)
                continue;
            ztWindow* button = dlg->FindWindow(id);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->GetName(), L"button");
            // The stock label comes with the empty label.
            EXPECT_FALSE(button->GetLabel().empty());
            // Compared for every button, so a second default button fails as surely as a missing
            // one.
            EXPECT_EQ(IsDefaultButton(button), id == c.defaultId) << id;
        }
        delete dlg;
    }
}

TEST_F(DialogTest, SeparatedButtonSizerHasALineOrNothing)
{
    ztDialog* dlg = NewDialog();
    // Without button flags there is nothing to separate, and the result is null instead of an
    // empty sizer.
    EXPECT_EQ(dlg->CreateSeparatedButtonSizer(0), nullptr);
    ztSizer* sizer = dlg->CreateSeparatedButtonSizer(ztOK);
    ASSERT_NE(sizer, nullptr);
    ASSERT_EQ(sizer->GetChildren().GetCount(), 2u);
    // The line comes first as a window of its own, followed by the nested sizer with the buttons.
    EXPECT_TRUE(sizer->GetChildren().GetFirst()->GetData()->IsWindow());
    EXPECT_TRUE(sizer->GetChildren().GetLast()->GetData()->IsSizer());
    dlg->SetSizer(sizer);
    delete dlg;
}

TEST_F(DialogTest, TextSizerHasOneTextPerLine)
{
    ztDialog* dlg = NewDialog();
    ztSizer* sizer = dlg->CreateTextSizer(L"first\nsecond\n\nlast");
    std::vector<ztString> lines;
    for (auto* node = sizer->GetChildren().GetFirst(); node; node = node->GetNext())
        lines.push_back(node->GetData()->GetWindow()->GetLabel());
    // The text is split at each line break. The empty third line is kept as a text of one space,
    // so four items come out and the gap is not lost.
    EXPECT_EQ(lines, (std::vector<ztString>{L"first", L"second", L" ", L"last"}));
    dlg->SetSizer(sizer);
    delete dlg;
}

TEST_F(DialogTest, ParentForModalDialogSkipsUnusableWindows)
{
    ztTopLevelWindow* shown =
        new ztTopLevelWindow(nullptr, ztID_ANY, L"shown", ztPoint(0, 0), ztSize(100, 100));
    ztTopLevelWindow* hidden =
        new ztTopLevelWindow(nullptr, ztID_ANY, L"hidden", ztPoint(0, 0), ztSize(100, 100));
    shown->Show();
    ztWindow* child = new ztWindow(shown, ztID_ANY);
    // Makes the shown window the fallback for the hidden parent below.
    App()->SetTopWindow(shown);
    ztDialog* dlg = NewDialog();

    // A child is not used as it is; its top-level window becomes the parent.
    EXPECT_EQ(dlg->GetParentForModalDialog(child, 0), shown);
    EXPECT_EQ(dlg->GetParentForModalDialog(child, ztDIALOG_NO_PARENT), nullptr);
    // A hidden parent falls back to the active window or the top window.
    EXPECT_EQ(dlg->GetParentForModalDialog(hidden, 0), shown);
    // A transient window may not serve as parent, so the same fallback that worked above must now
    // be turned down.
    shown->SetExtraStyle(shown->GetExtraStyle() | ztWS_EX_TRANSIENT);
    EXPECT_NE(dlg->GetParentForModalDialog(hidden, 0), shown);
    // A dialog cannot be its own parent, so passing it has to give the same answer as passing
    // null.
    EXPECT_EQ(dlg->GetParentForModalDialog(dlg, 0), dlg->GetParentForModalDialog(nullptr, 0));
    // Cleared before the windows are deleted, so that the application does not keep a pointer to a
    // window that is gone.
    App()->SetTopWindow(nullptr);
    delete dlg;
    delete hidden;
    delete shown;
}

TEST_F(DialogTest, LayoutAdaptationScrollsContentTooLargeForTheDisplay)
{
    const ztSize display = ztGetClientDisplayRect().GetSize();
    ztDialog* dlg = NewDialog(nullptr, ztDEFAULT_DIALOG_STYLE | ztRESIZE_BORDER);
    ztBoxSizer* top = new ztBoxSizer(ztVERTICAL);
    // Taller than the display by 300 pixels, so the dialog cannot fit whatever the screen of the
    // machine running the test.
    ztWindow* huge = new ztWindow(dlg, ztID_ANY, ztDefaultPosition, ztSize(200, display.y + 300));
    top->Add(huge, 1, ztEXPAND);
    top->Add(dlg->CreateStdDialogButtonSizer(ztOK | ztCANCEL), 0, ztEXPAND);
    dlg->SetSizer(top);

    EXPECT_FALSE(dlg->CanDoLayoutAdaptation()); // off by default
    dlg->SetLayoutAdaptationMode(ztDIALOG_ADAPTATION_MODE_ENABLED);
    EXPECT_TRUE(dlg->CanDoLayoutAdaptation());
    // Showing the dialog is what triggers the adaptation. It happens once: afterwards
    // CanDoLayoutAdaptation answers false again because the work is done.
    dlg->Show();
    EXPECT_TRUE(dlg->GetLayoutAdaptationDone());
    EXPECT_FALSE(dlg->CanDoLayoutAdaptation());
    // Looked up by name, since the scrolled window is made during the adaptation and the test has
    // no pointer to it.
    ztWindow* scrolled = dlg->FindWindow(ztString(L"scrolledWindow"));
    ASSERT_NE(scrolled, nullptr);
    // The content was moved to another parent, not copied: the same window now sits inside the
    // scrolled one.
    EXPECT_EQ(huge->GetParent(), scrolled);
    // The buttons stay on the dialog, and the dialog fits the display.
    EXPECT_EQ(dlg->FindWindow(ztID_OK)->GetParent(), dlg);
    EXPECT_LT(dlg->GetSize().y, display.y);
    delete dlg;
}

TEST_F(DialogTest, WindowModalSendsTheClosedEvent)
{
    ztDialog* dlg = NewDialog();
    int closedWith = 0;
    dlg->Bind(ztEVT_WINDOW_MODAL_DIALOG_CLOSED,
              [&](ztWindowModalDialogEvent& e) { closedWith = e.GetReturnCode(); });
    ztTestLoopWatchdog watchdog;
    // The code given to EndModal has to arrive in the event, and by the time ShowWindowModal
    // returns.
    ztTestLater end([&] { dlg->EndModal(77); });
    dlg->ShowWindowModal();
    EXPECT_EQ(closedWith, 77);
    delete dlg;
}

TEST_F(DialogTest, DeletingAModalDialogEndsItsLoop)
{
    ztDialog* dlg = NewDialog();
    ztTestLoopWatchdog watchdog;
    // The dialog disappears while ShowModal is still running on it. The loop must stop and the
    // call return ztID_CANCEL. There is no delete at the end because the callback has already done
    // it.
    ztTestLater kill([&] { delete dlg; });
    EXPECT_EQ(dlg->ShowModal(), ztID_CANCEL);
    EXPECT_FALSE(ztTestLoopWatchdog::Fired());
}

TEST_F(DialogTest, TabMovesAmongTheButtonsAndFocusingTheDialogFocusesAChild)
{
    ztDialog* dlg = NewDialog();
    dlg->SetSizer(dlg->CreateStdDialogButtonSizer(ztOK | ztCANCEL));
    dlg->Show();
    ::SetActiveWindow(dlg->GetHWND());
    // The dialog passes the focus on to its first child that can take it, the OK button.
    dlg->SetFocus();
    ztWindow* ok = dlg->FindWindow(ztID_OK);
    ztWindow* cancel = dlg->FindWindow(ztID_CANCEL);
    EXPECT_EQ(ztWindow::FindFocus(), ok);
    EXPECT_FALSE(dlg->AcceptsFocus()); // its children do

    // Sent as an event, without a key press, so this covers the choice of the next control only.
    // The last test of the file goes through the real keyboard.
    ztNavigationKeyEvent tab;
    tab.SetDirection(true);
    tab.SetFromTab(true);
    tab.SetCurrentFocus(ok);
    tab.SetEventObject(ok);
    dlg->GetEventHandler()->ProcessEvent(tab);
    EXPECT_EQ(ztWindow::FindFocus(), cancel);
    delete dlg;
}

namespace
{
// One key going down or up, as the keyboard sends it.
void SendKey(WORD vk, bool down)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    // The scan code is filled in as well, as it would be for a physical key.
    input.ki.wScan = static_cast<WORD>(::MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    ::SendInput(1, &input, sizeof(INPUT));
}

// One key pressed and released, with Control held around it if asked.
void PressKey(WORD vk, bool control = false)
{
    // Control goes down before the key and up after it. Left down, it would still count as held
    // for the cases that follow.
    if (control)
        SendKey(VK_CONTROL, true);
    SendKey(vk, true);
    SendKey(vk, false);
    if (control)
        SendKey(VK_CONTROL, false);
}
} // namespace

TEST_F(DialogTest, EscapeAndEnterPressedInAModalDialogEndIt)
{
    // Each value is its own bit, so setups can be combined: the last case uses 4 | 8 = 12.
    enum Setup
    {
        kPlain = 0,
        kCancelIsTmpDefault = 1,
        kOkDisabled = 2,
        // The focused field wants every key, Enter included.
        kFieldWantsAllKeys = 4,
        kControlHeld = 8
    };
    struct Case
    {
        const char* what;
        WORD vk;
        int escapeId;
        int setup;
        int expected;
    };
    // 77 is the code of the timer that ends a dialog the key left open.
    const Case cases[] = {
        {"Escape clicks Cancel", VK_ESCAPE, ztID_ANY, kPlain, ztID_CANCEL},
        {"Escape ignored with no escape button", VK_ESCAPE, ztID_NONE, kPlain, 77},
        {"Enter clicks the default button", VK_RETURN, ztID_ANY, kPlain, ztID_OK},
        {"Enter clicks the temporary default", VK_RETURN, ztID_ANY, kCancelIsTmpDefault,
         ztID_CANCEL},
        {"Enter leaves a disabled default alone", VK_RETURN, ztID_ANY, kOkDisabled, 77},
        {"Enter goes to a field that wants it", VK_RETURN, ztID_ANY, kFieldWantsAllKeys, 77},
        {"Control+Enter clicks the default even there", VK_RETURN, ztID_ANY,
         kFieldWantsAllKeys | kControlHeld, ztID_OK},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ztDialog* dlg = NewDialog();
        ztBoxSizer* top = new ztBoxSizer(ztVERTICAL);
        // The focused field; a plain one wants neither Enter nor Escape.
        ztWindow* field = new ztWindow(dlg, ztID_ANY, ztDefaultPosition, ztSize(100, 30),
                                       (c.setup & kFieldWantsAllKeys) ? ztWANTS_CHARS : 0);
        top->Add(field);
        top->Add(dlg->CreateStdDialogButtonSizer(ztOK | ztCANCEL));
        dlg->SetSizer(top);
        dlg->SetEscapeId(c.escapeId);
        ztWindow* ok = dlg->FindWindow(ztID_OK);
        ztWindow* cancel = dlg->FindWindow(ztID_CANCEL);
        // The cases rely on OK being the default at the start; the setups then disable it or put
        // Cancel in front of it.
        ASSERT_EQ(dlg->GetDefaultItem(), ok);
        // Enter must not move on to Cancel when the default is disabled, so this case is expected
        // to run until the timer.
        if (c.setup & kOkDisabled)
            ok->Disable();
        std::vector<int> clicked;
        dlg->Bind(ztEVT_COMMAND_BUTTON_CLICKED,
                  [&](ztCommandEvent& e)
                  {
                      clicked.push_back(e.GetId());
                      e.Skip();
                  });

        ztTestLoopWatchdog watchdog;
        // Declared outside the callback that fills it, because the timer has to live on after that
        // callback returns.
        std::unique_ptr<ztTestLater> end;
        ztTestLater press(
            [&]
            {
                ::SetForegroundWindow(dlg->GetHWND());
                // SendInput delivers to whichever window has the keyboard focus, so the dialog is
                // brought to the front and the field focused before the key is pressed.
                field->SetFocus();
                // After the focus moved: a focused button is the temporary
                // default while it has the focus.
                if (c.setup & kCancelIsTmpDefault)
                    dlg->SetTmpDefaultItem(cancel);
                // This only queues the input. The modal loop handles it after the callback has
                // returned.
                PressKey(c.vk, (c.setup & kControlHeld) != 0);
                // Counted from the key, as showing the dialog may take longer;
                // hiding may too, so that this can come after the key
                // ended the dialog.
                end.reset(new ztTestLater(
                    [&]
                    {
                        if (dlg->IsShown())
                            dlg->EndModal(77);
                    },
                    500));
            });
        const int rc = dlg->ShowModal();
        EXPECT_FALSE(ztTestLoopWatchdog::Fired());
        EXPECT_EQ(rc, c.expected);
        // A dialog ended by the timer must have seen no click. Otherwise exactly one is expected,
        // from the button whose id is also the return code.
        if (c.expected == 77)
        {
            EXPECT_TRUE(clicked.empty());
        }
        else
        {
            EXPECT_EQ(clicked, std::vector<int>{c.expected});
        }
        delete dlg;
    }
}

TEST_F(DialogTest, TabPressedInADialogMovesTheFocusToTheNextControl)
{
    ztDialog* dlg = NewDialog();
    ztBoxSizer* top = new ztBoxSizer(ztVERTICAL);
    ztWindow* field = new ztWindow(dlg, ztID_ANY, ztDefaultPosition, ztSize(100, 30));
    top->Add(field);
    top->Add(dlg->CreateStdDialogButtonSizer(ztOK | ztCANCEL));
    dlg->SetSizer(top);
    dlg->Show();
    ::SetForegroundWindow(dlg->GetHWND());
    field->SetFocus();
    PressKey(VK_TAB);
    // The dialog is modeless and no loop is running, so the test pumps the messages itself. They
    // go through ProcessMessage so that the toolkit can treat Tab as navigation.
    ztGUIEventLoop loop;
    MSG msg;
    // PeekMessageW does not wait, so this ends as soon as the queue is empty.
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        loop.ProcessMessage(&msg);
    // The field was added before the buttons, so OK is the next control after it.
    EXPECT_EQ(ztWindow::FindFocus(), dlg->FindWindow(ztID_OK));
    delete dlg;
}

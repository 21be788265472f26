// Top-level windows: default sizes, native styles of each style family,
// creation coordinates, show/maximize/iconize states shown and hidden,
// icons, centring, transparency, the close button, full screen, focus
// memory, delayed destruction and the end of the program with its last
// window.
#include "zt/bitmap.h"
#include "zt/toplevel.h"

#include "zt/msw/gdiobject.h"

#include "support/toplevel_fixture.h"

#include <memory>
#include <string>

namespace
{
std::wstring ClassNameOf(HWND hwnd)
{
    wchar_t name[64] = {};
    ::GetClassNameW(hwnd, name, 64);
    return name;
}

// Makes a hidden frame in two steps, because the extra style has to be known before Create makes
// the native window. The caller deletes the frame, lets its parent do so, or calls Destroy and
// leaves it to the pending list.
ztTopLevelWindow* NewFrame(long style = ztDEFAULT_FRAME_STYLE, ztWindow* parent = nullptr,
                           const ztPoint& pos = ztPoint(50, 50),
                           const ztSize& size = ztSize(300, 200), long extra = 0)
{
    ztTopLevelWindow* win = new ztTopLevelWindow;
    win->SetExtraStyle(extra);
    win->Create(parent, ztID_ANY, L"frame", pos, size, style);
    return win;
}

ztIcon SquareIcon(int size)
{
    ztIcon icon;
    // The pixels don't matter to the tests, which look just at the size and at which icon comes
    // back.
    icon.CopyFromBitmap(ztBitmap(size, size));
    return icon;
}

// The primary display without the task bar, turned from edges into a position and a size.
ztRect WorkArea()
{
    RECT rc;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rc, 0);
    return ztRect(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
}
} // namespace

TEST(TopLevelDefaultSize, FollowsTheDisplayClientArea)
{
    struct Case
    {
        ztSize display;
        ztSize expected;
    };
    const Case cases[] = {
        {{1280, 1024}, {400, 250}}, {{1000, 700}, {300, 466}}, {{1024, 768}, {400, 250}},
        {{800, 600}, {300, 400}},   {{640, 480}, {240, 320}},  {{319, 201}, {319, 134}},
        {{300, 200}, {300, 200}},
    };
    // Traced from the table: displays 1024 wide and up get 400x250, while 1000x700 gets 300x466.
    // From there down to 319x201 the height is two thirds, rounded down: 466, 400, 320 and 134. A
    // display of 300x200 is used whole.
    for (const Case& c : cases)
        EXPECT_EQ(ztTopLevelWindowBase::GetDefaultSizeFor(c.display), c.expected)
            << c.display.x << "x" << c.display.y;
}

TEST_F(TopLevelTest, NativeStylesFollowEachStyleFamily)
{
    struct Case
    {
        const char* what;
        long style;
        long extra;
        // Bits that must all be on; exSet is the same for the extended style.
        LONG_PTR set;
        // Bits that must all be off; 0 here or in exClear checks nothing.
        LONG_PTR clear;
        LONG_PTR exSet;
        LONG_PTR exClear;
    };
    const Case cases[] = {
        {"default frame", ztDEFAULT_FRAME_STYLE, 0,
         WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME,
         WS_POPUP | WS_CHILD, 0, WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_APPWINDOW},
        {"default dialog style", ztDEFAULT_DIALOG_STYLE, 0, WS_CAPTION | WS_SYSMENU | WS_BORDER,
         WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_POPUP, 0, 0},
        {"no caption, no border", ztBORDER_NONE, 0, WS_POPUP, WS_CAPTION | WS_BORDER, 0, 0},
        {"raised border", ztCAPTION | ztRAISED_BORDER, 0, WS_CAPTION, WS_THICKFRAME,
         WS_EX_DLGMODALFRAME, 0},
        {"stay on top", ztCAPTION | ztSTAY_ON_TOP, 0, WS_CAPTION, 0, WS_EX_TOPMOST, 0},
        {"tool window", ztCAPTION | ztFRAME_TOOL_WINDOW, 0, WS_CAPTION, 0, WS_EX_TOOLWINDOW,
         WS_EX_APPWINDOW},
        {"context help", ztDEFAULT_FRAME_STYLE, ztFRAME_EX_CONTEXTHELP, WS_SYSMENU,
         WS_MINIMIZEBOX | WS_MAXIMIZEBOX, WS_EX_CONTEXTHELP, 0},
        {"tiny caption", ztTINY_CAPTION, 0, WS_CAPTION, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ztTopLevelWindow* win =
            NewFrame(c.style, nullptr, ztPoint(50, 50), ztSize(200, 100), c.extra);
        ASSERT_NE(win->GetHWND(), nullptr);
        const LONG_PTR style = StyleOf(win);
        const LONG_PTR ex = ExStyleOf(win);
        // The comparison with the full mask matters because WS_CAPTION is two bits, WS_BORDER
        // among them: a window with just a border would pass a plain nonzero test.
        EXPECT_EQ(style & c.set, c.set);
        EXPECT_EQ(style & c.clear, 0);
        EXPECT_EQ(ex & c.exSet, c.exSet);
        EXPECT_EQ(ex & c.exClear, 0);
        // Each round removes its window, since TearDown expects the number of top-level windows
        // from before the test.
        delete win;
    }
}

// Separates the library's parent from the native owner. The owner keeps a window above it and
// decides about the task-bar button, and just the floating style turns a parent into an owner.
TEST_F(TopLevelTest, OwnerComesFromFloatOnParentOrTheHiddenTaskBarParent)
{
    ztTopLevelWindow* parent = NewFrame();
    ztTopLevelWindow* floating = NewFrame(ztDEFAULT_FRAME_STYLE | ztFRAME_FLOAT_ON_PARENT, parent);
    ztTopLevelWindow* owned = NewFrame(ztDEFAULT_FRAME_STYLE, parent);
    ztTopLevelWindow* noTaskbar = NewFrame(ztDEFAULT_FRAME_STYLE | ztFRAME_NO_TASKBAR);

    EXPECT_EQ(::GetWindow(floating->GetHWND(), GW_OWNER), parent->GetHWND());
    // A child frame that is not floating has no owner but a task-bar button.
    EXPECT_EQ(::GetWindow(owned->GetHWND(), GW_OWNER), nullptr);
    EXPECT_TRUE(ExStyleOf(owned) & WS_EX_APPWINDOW);
    // Windows gives an owned window no task-bar button by default, so a frame without a parent
    // gets an invisible owner to keep it off the task bar.
    HWND hidden = ::GetWindow(noTaskbar->GetHWND(), GW_OWNER);
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(ClassNameOf(hidden), L"ztTLWHiddenParent");
    EXPECT_FALSE(::IsWindowVisible(hidden));

    EXPECT_EQ(floating->GetParent(), parent);
    EXPECT_TRUE(parent->GetChildren().Find(floating));
    // This one has no library parent, so the deletion of parent would not take it along.
    delete noTaskbar;
    delete parent; // with its owned frames
}

TEST_F(TopLevelTest, CreationCoordinatesAndSizes)
{
    // Never created natively; it serves just to call the coordinate calculation.
    ztTopLevelWindow probe;
    int x, y, w, h;
    const ztSize def = ztTopLevelWindowBase::GetDefaultSize();
    // With x given and y left at -1, x stays 50 and y becomes 200; both missing sizes take the
    // default.
    probe.MSWGetCreateWindowCoords(ztPoint(50, -1), ztSize(-1, -1), x, y, w, h);
    EXPECT_EQ(ztPoint(x, y), ztPoint(50, 200));
    EXPECT_EQ(ztSize(w, h), def);
    // A missing x makes both coordinates CW_USEDEFAULT and drops the given 50, because Windows
    // chooses the whole position once x is CW_USEDEFAULT. The sizes stay independent: width 120 is
    // kept and the height is the default.
    probe.MSWGetCreateWindowCoords(ztPoint(-1, 50), ztSize(120, -1), x, y, w, h);
    EXPECT_EQ(x, static_cast<int>(CW_USEDEFAULT));
    EXPECT_EQ(y, static_cast<int>(CW_USEDEFAULT));
    EXPECT_EQ(ztSize(w, h), ztSize(120, def.y));

    ztTopLevelWindow* atY =
        NewFrame(ztDEFAULT_FRAME_STYLE, nullptr, ztPoint(50, -1), ztDefaultSize);
    // The same rule seen on a real window: the calculated coordinates must reach the native one
    // unchanged.
    EXPECT_EQ(atY->GetPosition(), ztPoint(50, 200));
    EXPECT_EQ(atY->GetSize(), def);
    ztTopLevelWindow* sized =
        NewFrame(ztDEFAULT_FRAME_STYLE, nullptr, ztPoint(10, 10), ztSize(321, 222));
    EXPECT_EQ(sized->GetSize(), ztSize(321, 222));
    EXPECT_FALSE(sized->IsShown());
    EXPECT_FALSE(::IsWindowVisible(sized->GetHWND()));
    EXPECT_TRUE(sized->IsTopLevel());
    EXPECT_TRUE(ztTopLevelWindows.Find(sized));
    delete atY;
    delete sized;
}

TEST_F(TopLevelTest, HiddenWindowKeepsPendingMaximizeAndIconizeUntilShown)
{
    ztTopLevelWindow* win = NewFrame();
    win->Maximize();
    // The library already answers for the requested state while the native window is untouched,
    // since maximizing it natively would also make it visible.
    EXPECT_TRUE(win->IsMaximized());
    EXPECT_FALSE(::IsZoomed(win->GetHWND()));
    // Reported before showing: the maximized size.
    EXPECT_EQ(win->GetSize(), WorkArea().GetSize());
    // Taking the request back must bring the original size back as well, although nothing was ever
    // shown.
    win->Maximize(false);
    EXPECT_FALSE(win->IsMaximized());
    EXPECT_EQ(win->GetSize(), ztSize(300, 200));

    win->Iconize();
    EXPECT_TRUE(win->IsIconized());
    EXPECT_FALSE(::IsIconic(win->GetHWND()));
    // Show applies the waiting state, so the window appears iconized straight away.
    win->Show();
    EXPECT_TRUE(::IsIconic(win->GetHWND()));
    EXPECT_TRUE(win->IsIconized());
    // While iconized the size and position are the restored ones.
    EXPECT_EQ(win->GetSize(), ztSize(300, 200));
    EXPECT_EQ(win->GetPosition(), ztPoint(50, 50));
    win->Restore();
    EXPECT_FALSE(win->IsIconized());
    EXPECT_FALSE(::IsIconic(win->GetHWND()));

    // The window is visible now, so the request reaches the native window at once and does not
    // wait.
    win->Maximize();
    EXPECT_TRUE(::IsZoomed(win->GetHWND()));
    EXPECT_TRUE(win->IsMaximized());
    win->Restore();
    EXPECT_FALSE(win->IsMaximized());
    delete win;
}

TEST_F(TopLevelTest, MaximizeStyleShowsMaximizedAndIconizeEventsFollowTheState)
{
    ztTopLevelWindow* win = NewFrame(ztDEFAULT_FRAME_STYLE | ztMAXIMIZE);
    // The style counts as a pending maximize from creation on; Show then carries it out.
    EXPECT_TRUE(win->IsMaximized());
    win->Show();
    EXPECT_TRUE(::IsZoomed(win->GetHWND()));
    win->Restore();

    std::vector<bool> iconized;
    // Bound after Show and Restore, so the list holds just the two changes made below.
    win->Bind(ztEVT_ICONIZE, [&](ztIconizeEvent& e) { iconized.push_back(e.IsIconized()); });
    win->Iconize();
    win->Iconize(false);
    EXPECT_EQ(iconized, (std::vector<bool>{true, false}));
    delete win;
}

TEST_F(TopLevelTest, IconsTakeTheSystemSizes)
{
    ztTopLevelWindow* win = NewFrame();
    // Made in the exact sizes the system asks for, so that the window can hand them over without
    // scaling.
    const ztIcon small = SquareIcon(::GetSystemMetrics(SM_CXSMICON));
    const ztIcon big = SquareIcon(::GetSystemMetrics(SM_CXICON));
    ASSERT_TRUE(small.IsOk());
    ASSERT_TRUE(big.IsOk());
    ztIconBundle bundle;
    bundle.AddIcon(big);
    bundle.AddIcon(small);
    win->SetIcons(bundle);
    // Comparing handles proves that the native window holds this very icon and not a resized copy.
    EXPECT_EQ(reinterpret_cast<HICON>(::SendMessageW(win->GetHWND(), WM_GETICON, ICON_SMALL, 0)),
              ztGetHICON(small));
    EXPECT_EQ(reinterpret_cast<HICON>(::SendMessageW(win->GetHWND(), WM_GETICON, ICON_BIG, 0)),
              ztGetHICON(big));
    EXPECT_EQ(win->GetIcons().GetIconCount(), 2u);
    // The single icon is the big one, the first one added to the bundle.
    EXPECT_TRUE(win->GetIcon() == big);

    // The bundle: exact sizes, else the nearest larger, else the largest.
    EXPECT_TRUE(bundle.GetIcon(ztSize(20, 20)) == big);
    EXPECT_TRUE(bundle.GetIcon(ztSize(64, 64)) == big);
    EXPECT_TRUE(bundle.GetIcon(small.GetSize()) == small);
    // With the usual icons of 16 and 32 pixels, 20 falls between them: the larger one is chosen
    // above, but without a fallback there is no exact match and the icon is invalid.
    EXPECT_FALSE(bundle.GetIcon(ztSize(20, 20), ztIconBundle::FALLBACK_NONE).IsOk());
    delete win;
}

TEST_F(TopLevelTest, CentringOnScreenOnParentAndKeptOnTheDisplay)
{
    const ztRect work = WorkArea();
    ztTopLevelWindow* win =
        NewFrame(ztDEFAULT_FRAME_STYLE, nullptr, ztPoint(5, 5), ztSize(200, 100));
    // Centring uses the work area, so the task bar is left out: in a work area 1000 wide that
    // starts at 0, a window of 200 lands at x 400.
    win->Centre();
    EXPECT_EQ(win->GetPosition(),
              ztPoint(work.x + (work.width - 200) / 2, work.y + (work.height - 100) / 2));

    ztTopLevelWindow* parent =
        NewFrame(ztDEFAULT_FRAME_STYLE, nullptr, ztPoint(100, 100), ztSize(400, 300));
    ztTopLevelWindow* child =
        NewFrame(ztDEFAULT_FRAME_STYLE, parent, ztPoint(0, 0), ztSize(100, 50));
    // One direction only: x becomes 100 + (400 - 100) / 2 = 250, while y stays 0.
    child->CentreOnParent(ztHORIZONTAL);
    EXPECT_EQ(child->GetPosition(), ztPoint(100 + 150, 0));
    child->CentreOnParent();
    // Now y follows too: 100 + (300 - 50) / 2 = 225.
    EXPECT_EQ(child->GetPosition(), ztPoint(250, 225));
    // The flag overrides the parent, so the child is centred in the work area although it has one.
    child->Centre(ztBOTH | ztCENTRE_ON_SCREEN);
    EXPECT_EQ(child->GetPosition(),
              ztPoint(work.x + (work.width - 100) / 2, work.y + (work.height - 50) / 2));

    // A parent near the right edge: the child is pulled back on screen.
    parent->SetSize(work.GetRight() - 50, 100, 400, 300);
    child->SetSize(0, 0, 300, 50);
    child->CentreOnParent();
    // Plain centring would put x at GetRight() - 50 + (400 - 300) / 2, the last column of the work
    // area. Instead the child's right edge must meet the border exactly; the 1 is there because
    // GetRight() is the last column still inside.
    EXPECT_EQ(child->GetPosition().x + 300, work.GetRight() + 1);

    // Maximized windows are left alone.
    win->Maximize();
    // The window is still hidden, so a pending maximize is already enough to make Centre do
    // nothing.
    const ztPoint before = win->GetPosition();
    win->Centre();
    EXPECT_EQ(win->GetPosition(), before);
    delete parent;
    delete win;
}

TEST_F(TopLevelTest, TransparencyAndCloseButton)
{
    ztTopLevelWindow* win = NewFrame();
    EXPECT_TRUE(win->CanSetTransparent());
    ASSERT_TRUE(win->SetTransparent(128));
    EXPECT_TRUE(ExStyleOf(win) & WS_EX_LAYERED);
    BYTE alpha = 0;
    DWORD flags = 0;
    // Reads the opacity back from the system, which answers this call just for a layered window
    // whose attributes have been set.
    ASSERT_TRUE(::GetLayeredWindowAttributes(win->GetHWND(), nullptr, &alpha, &flags));
    EXPECT_EQ(alpha, 128);
    EXPECT_TRUE(flags & LWA_ALPHA);
    // Fully opaque needs no layering, so 255 removes the extended style again and doesn't just
    // store the value.
    EXPECT_TRUE(win->SetTransparent(255));
    EXPECT_FALSE(ExStyleOf(win) & WS_EX_LAYERED);

    HMENU menu = static_cast<HMENU>(win->MSWGetSystemMenu());
    ASSERT_NE(menu, nullptr);
    // GetMenuState returns a value with all bits set for a missing item, so a clear MF_GRAYED also
    // shows that the item exists.
    EXPECT_FALSE(::GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(win->EnableCloseButton(false));
    EXPECT_TRUE(::GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(win->EnableCloseButton(true));
    EXPECT_FALSE(::GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED);

    // Without the close box the item must be grayed from the start, with no call to
    // EnableCloseButton.
    ztTopLevelWindow* noClose = NewFrame(ztDEFAULT_FRAME_STYLE & ~ztCLOSE_BOX);
    HMENU noCloseMenu = static_cast<HMENU>(noClose->MSWGetSystemMenu());
    EXPECT_TRUE(::GetMenuState(noCloseMenu, SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED);
    win->RequestUserAttention(); // must not fail on a hidden window
    delete noClose;
    delete win;
}

TEST_F(TopLevelTest, FullScreenRemovesTheFrameAndRestoresIt)
{
    ztTopLevelWindow* win = NewFrame();
    win->Show();
    // Style and rectangle are taken before the change, as the measure for the way back.
    const LONG_PTR style = StyleOf(win);
    const ztRect rect = win->GetRect();
    std::vector<ztSize> sizes;
    win->Bind(ztEVT_SIZE,
              [&](ztSizeEvent& e)
              {
                  sizes.push_back(ztSize(e.GetWidth(), e.GetHeight()));
                  // Skipping lets the window's own size handling run as well, so that recording
                  // doesn't alter what is tested.
                  e.Skip();
              });

    EXPECT_TRUE(win->ShowFullScreen(true));
    EXPECT_TRUE(win->IsFullScreen());
    EXPECT_FALSE(StyleOf(win) & WS_CAPTION);
    EXPECT_FALSE(StyleOf(win) & WS_THICKFRAME);
    // The whole primary screen, task bar included, unlike WorkArea.
    const ztSize screen(::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    EXPECT_EQ(win->GetRect(), ztRect(ztPoint(0, 0), screen));
    ASSERT_FALSE(sizes.empty());
    // Changing style and size can send several size events, so just the last one has to carry the
    // final size. It equals the whole screen because no frame is left around the client area.
    EXPECT_EQ(sizes.back(), screen);

    EXPECT_TRUE(win->ShowFullScreen(false));
    EXPECT_FALSE(win->IsFullScreen());
    // Compares the frame bits alone, since other style bits are not part of this check.
    EXPECT_EQ(StyleOf(win) & (WS_CAPTION | WS_THICKFRAME), style & (WS_CAPTION | WS_THICKFRAME));
    EXPECT_EQ(win->GetRect(), rect);
    delete win;
}

TEST_F(TopLevelTest, FocusMemoryForgetsAChildReparentedAndDestroyed)
{
    ztTopLevelWindow* win = NewFrame();
    ztTopLevelWindow* other = NewFrame();
    ztWindow* first = new ztWindow(win, ztID_ANY, ztPoint(0, 0), ztSize(20, 20));
    ztWindow* second = new ztWindow(win, ztID_ANY, ztPoint(30, 0), ztSize(20, 20));
    win->Show();
    second->SetFocus();
    ASSERT_EQ(ztWindow::FindFocus(), second);

    ::SendMessageW(win->GetHWND(), WM_ACTIVATE, WA_INACTIVE, 0);
    // The message is sent by hand, which makes the window remember its focused child at a chosen
    // moment without another window taking over.
    EXPECT_EQ(win->GetLastFocus(), second);
    first->SetFocus();
    ::SendMessageW(win->GetHWND(), WM_ACTIVATE, WA_INACTIVE, 0);
    // Each deactivation replaces the remembered child, so first is now the one that the next steps
    // take away.
    EXPECT_EQ(win->GetLastFocus(), first);

    // Moved to another window and destroyed there: the memory reads null
    // and the next activation gives the focus to a child still inside.
    first->Reparent(other);
    delete first;
    EXPECT_EQ(win->GetLastFocus(), nullptr);
    ::SetFocus(nullptr);
    ::SendMessageW(win->GetHWND(), WM_ACTIVATE, WA_ACTIVE, 0);
    // With first gone, second is the only child left inside the window, so it is the one to get
    // the focus.
    EXPECT_EQ(ztWindow::FindFocus(), second);

    // A remembered child comes back at activation.
    ::SendMessageW(win->GetHWND(), WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_EQ(win->GetLastFocus(), second);
    ::SetFocus(nullptr);
    ::SendMessageW(win->GetHWND(), WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_EQ(ztWindow::FindFocus(), second);
    delete other;
    delete win;
}

TEST_F(TopLevelTest, DestroyHidesAtOnceAndDeletesAtIdle)
{
    ztTopLevelWindow* main = NewFrame();
    ztTopLevelWindow* second = NewFrame();
    main->Show();
    second->Show();
    // Turns null when the window is deleted, which lets the test ask about an object it must no
    // longer touch.
    ztWeakRef<ztWindow> watch(main);
    EXPECT_TRUE(main->Destroy());
    EXPECT_TRUE(main->Destroy()); // scheduled once
    // A second entry would make the idle step delete the same window twice, so repeated calls have
    // to leave just one.
    EXPECT_EQ(std::count(ztPendingDelete.begin(), ztPendingDelete.end(), main), 1);
    // It can hide at once because second is still on screen; the object itself lives on until
    // idle.
    EXPECT_FALSE(main->IsShown());
    EXPECT_TRUE(watch);

    // Idle processing empties the pending list, and that is where the deletion happens.
    App()->ProcessIdle();
    EXPECT_FALSE(watch);

    // The last window shown stays on screen until it goes.
    ztWeakRef<ztWindow> last(second);
    second->Destroy();
    // No other window is shown any more, so unlike main this one stays visible after Destroy.
    EXPECT_TRUE(second->IsShown());
    App()->ProcessIdle();
    EXPECT_FALSE(last);
}

TEST_F(TopLevelTest, CloseEventCanVetoTheDefaultDestroy)
{
    ztTopLevelWindow* win = NewFrame();
    bool veto = true;
    win->Bind(ztEVT_CLOSE_WINDOW,
              [&](ztCloseEvent& e)
              {
                  // Without a veto the event is skipped, which passes it on to the default
                  // handling that destroys the window.
                  if (veto && e.CanVeto())
                      e.Veto();
                  else
                      e.Skip();
              });
    ::SendMessageW(win->GetHWND(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(::IsWindow(win->GetHWND()));
    // A vetoed close must leave no trace: the native window is alive and nothing is scheduled.
    EXPECT_EQ(std::count(ztPendingDelete.begin(), ztPendingDelete.end(), win), 0);
    veto = false;
    ::SendMessageW(win->GetHWND(), WM_CLOSE, 0, 0);
    // Closing just schedules the deletion. TearDown empties the pending list before it counts
    // windows, so the test does not delete the window itself.
    EXPECT_EQ(std::count(ztPendingDelete.begin(), ztPendingDelete.end(), win), 1);
}

// Chains two closings through the loop. A timer closes first, idle deletes it, its destroy event
// starts the timer that closes second, and the loop must end once that window is gone too.
TEST_F(TopLevelTest, ProgramEndsWhenItsLastTopLevelWindowIsGone)
{
    ztTopLevelWindow* first = NewFrame();
    ztTopLevelWindow* second = NewFrame();
    first->Show();
    second->Show();
    App()->SetExitOnFrameDelete(true);

    // Twice the default time, since the run needs two timers and two idle deletions; Fired() tells
    // afterwards whether the loop had to be stopped.
    ztTestLoopWatchdog watchdog(10000);
    // The first window's deletion happens inside the running loop and does
    // not end it; the second window is closed only then.
    bool firstGoneWhileRunning = false;
    // Kept outside the handler because the timer has to live on after the handler returns in order
    // to fire.
    std::unique_ptr<ztTestLater> closeSecond;
    first->Bind(ztEVT_DESTROY,
                [&](ztWindowDestroyEvent& e)
                {
                    // An active loop exists just while one is running, so this shows that the
                    // deletion came from within MainLoop and not after it.
                    firstGoneWhileRunning = ztEventLoopBase::GetActive() != nullptr;
                    closeSecond.reset(new ztTestLater([&] { second->Close(); }));
                    e.Skip();
                });
    // Starts counting before MainLoop, but needs a running loop to deliver its tick, so first
    // closes inside the loop.
    ztTestLater closeFirst([&] { first->Close(); });
    App()->MainLoop();
    EXPECT_FALSE(ztTestLoopWatchdog::Fired());
    EXPECT_TRUE(firstGoneWhileRunning);
    EXPECT_EQ(ztTopLevelWindows.GetCount(), 0u);
    App()->SetExitOnFrameDelete(false);
}

TEST_F(TopLevelTest, DefaultLayoutSizesTheOnlyChildToTheClientArea)
{
    ztTopLevelWindow* win = NewFrame();
    ztWindow* only = new ztWindow(win, ztID_ANY);
    win->SetSize(400, 300);
    win->SendSizeEvent();
    // A single child fills the client area, although it was created without a size.
    EXPECT_EQ(only->GetSize(), win->GetClientSize());

    ztWindow* another = new ztWindow(win, ztID_ANY, ztPoint(1, 1), ztSize(5, 5));
    win->SetSize(350, 250);
    win->SendSizeEvent();
    EXPECT_EQ(another->GetSize(), ztSize(5, 5));
    // With two children the automatic layout stops: only keeps the size that fitted the 400x300
    // window, which no longer matches at 350x250.
    EXPECT_NE(only->GetSize(), win->GetClientSize());
    delete win;
}

TEST_F(TopLevelTest, RealActivationRestoresTheRememberedChild)
{
    // Activation by the system (Wine's own window management: no window
    // manager needed on the test display).
    ztTopLevelWindow* win = NewFrame();
    // Placed at x 400, clear of the first window, which ends at x 350.
    ztTopLevelWindow* other = NewFrame(ztDEFAULT_FRAME_STYLE, nullptr, ztPoint(400, 50));
    // An earlier sibling that never gets the focus. Without it, a window that just focused its
    // first child would pass as well.
    new ztWindow(win, ztID_ANY, ztPoint(0, 0), ztSize(20, 20));
    ztWindow* second = new ztWindow(win, ztID_ANY, ztPoint(30, 0), ztSize(20, 20));
    win->Show();
    other->Show();
    ::SetActiveWindow(win->GetHWND());
    second->SetFocus();
    ASSERT_EQ(ztWindow::FindFocus(), second);

    ::SetActiveWindow(other->GetHWND());
    EXPECT_EQ(::GetActiveWindow(), other->GetHWND());
    // Here the system's own deactivation fills the memory, where the focus memory test sends the
    // message itself.
    EXPECT_EQ(win->GetLastFocus(), second);
    ::SetActiveWindow(win->GetHWND());
    EXPECT_EQ(::GetActiveWindow(), win->GetHWND());
    // Nothing in the test set the focus again, so it must have come from the remembered child.
    EXPECT_EQ(ztWindow::FindFocus(), second);
    delete other;
    delete win;
}

TEST_F(TopLevelTest, DeletingAParentTakesItsPendingChildWindowsAtOnce)
{
    ztTopLevelWindow* parent = NewFrame();
    ztTopLevelWindow* child = NewFrame(ztDEFAULT_FRAME_STYLE, parent);
    ztTopLevelWindow* stranger = NewFrame();
    ztWeakRef<ztWindow> childRef(child);
    child->Destroy();
    stranger->Destroy();
    // Destroy has only scheduled the child, so the deletion that follows meets a window already on
    // the pending list.
    ASSERT_TRUE(childRef);
    delete parent;
    // The child goes with its parent and does not wait for idle. An entry left behind for it would
    // make TearDown's DeletePendingObjects delete it a second time.
    EXPECT_FALSE(childRef);
    // Only the parent's own windows went; the other still waits for idle.
    EXPECT_EQ(std::count(ztPendingDelete.begin(), ztPendingDelete.end(), stranger), 1);
}

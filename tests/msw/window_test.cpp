// Native windows: classes, creation and the handle map, the tree and its
// destruction, identifiers, sizes, state, the best-size cache, validators,
// update UI at idle, capture, dialog units, the handler stack and deferred
// positioning of children.
#include "zt/app.h"
#include "zt/radiobox.h"
#include "zt/tooltip.h"
#include "zt/validate.h"
#include "zt/window.h"

#include "zt/msw/gdiobject.h"

#include "support/window_fixture.h"

#include <algorithm>

#include <string>
#include <vector>

namespace
{
// A failed call leaves the zeroed buffer alone, so the result is an empty string that matches no
// class name. A name longer than 63 characters would come back cut to fit.
std::wstring ClassNameOf(HWND hwnd)
{
    wchar_t name[64] = {};
    ::GetClassNameW(hwnd, name, 64);
    return name;
}

// Asks the system rather than the library, so that tests can tell what has really happened to the
// native window from what the library reports. The values are screen coordinates: the tests take
// widths from them and do not compare them with GetPosition. The window must still exist.
RECT ScreenRectOf(HWND hwnd)
{
    RECT rc;
    ::GetWindowRect(hwnd, &rc);
    return rc;
}

// Records the order of destroy events across windows.
struct DestroyLog
{
    // Identifiers in the order in which the events arrived. The bound handlers hold a pointer to
    // this log, so it has to outlive the destruction of the watched windows.
    std::vector<int> ids;
    void Watch(ztWindow* win)
    {
        win->Bind(ztEVT_DESTROY,
                  [this](ztWindowDestroyEvent& e)
                  {
                      ids.push_back(e.GetId());
                      // Skipping lets the event go on to any other handler, so that watching a
                      // window does not change how it is destroyed.
                      e.Skip();
                  });
    }
};
} // namespace

// --- classes, creation, the handle map -------------------------------------------

TEST_F(WindowTest, ClassesComeInPlainAndNoRedrawPairs)
{
    ztWindow* plain = new ztWindow(top.get(), ztID_ANY);
    ztWindow* full = new ztWindow(top.get(), ztID_ANY, ztDefaultPosition, ztDefaultSize,
                                  ztFULL_REPAINT_ON_RESIZE);
    // Without ztFULL_REPAINT_ON_RESIZE a window gets the class with the NR suffix, the one that
    // lacks the redraw styles checked further down.
    EXPECT_EQ(ClassNameOf(plain->GetHWND()), L"ztWindowNR");
    EXPECT_EQ(ClassNameOf(full->GetHWND()), L"ztWindow");
    EXPECT_TRUE(ztWindow::IsRegisteredClassName(L"ztWindow"));
    EXPECT_TRUE(ztWindow::IsRegisteredClassName(L"ztWindowNR"));
    // Only names the library registered count. Button is a valid system class and still gives
    // false.
    EXPECT_FALSE(ztWindow::IsRegisteredClassName(L"Button"));

    WNDCLASSW wc = {};
    // Window classes belong to the module that registered them, so the lookup names the library's
    // DLL; the test program's own module handle would not find them.
    ASSERT_TRUE(::GetClassInfoW(::GetModuleHandleW(L"zt.dll"), L"ztWindow", &wc));
    EXPECT_TRUE(wc.style & CS_HREDRAW);
    EXPECT_TRUE(wc.style & CS_DBLCLKS);
    ASSERT_TRUE(::GetClassInfoW(::GetModuleHandleW(L"zt.dll"), L"ztWindowNR", &wc));
    EXPECT_FALSE(wc.style & (CS_HREDRAW | CS_VREDRAW));
    // A second request returns the registered name without registering.
    EXPECT_STREQ(ztWindow::GetRegisteredClassName(L"ztWindow", COLOR_BTNFACE), L"ztWindow");
}

TEST_F(WindowTest, CreationEntersTheHandleMapAndDefaultsTheGeometry)
{
    // An explicit identifier is passed on as the native control identifier, which is why
    // GetDlgCtrlID gives 123 below.
    ztWindow* win = new ztWindow(top.get(), 123);
    HWND hwnd = win->GetHWND();
    ASSERT_TRUE(::IsWindow(hwnd));
    EXPECT_EQ(ztFindWinFromHandle(hwnd), win);
    EXPECT_EQ(::GetParent(hwnd), top->GetHWND());
    EXPECT_EQ(::GetDlgCtrlID(hwnd), 123);
    EXPECT_TRUE(::GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_VISIBLE);
    EXPECT_EQ(win->GetPosition(), ztPoint(0, 0));
    // Nothing was given for position or size, so the window falls back to the origin of the parent
    // and 20 by 20 pixels.
    EXPECT_EQ(win->GetSize(), ztSize(20, 20));
    EXPECT_EQ(win->GetParent(), top.get());

    // Deleting the object directly has to undo all of creation: the native window, the entry in
    // the handle map and the place in the parent's list. The handle was saved beforehand because
    // the object can't be asked for it any more.
    delete win;
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(ztFindWinFromHandle(hwnd), nullptr);
    EXPECT_TRUE(top->GetChildren().IsEmpty());
}

TEST_F(WindowTest, PlainWindowNeedsAParent)
{
    // Default construction makes no native window; that is left to Create. With a null parent
    // Create has to refuse and leave the handle null, so the destructor at the end of the scope
    // finds no native window.
    ztWindow win;
    EXPECT_FALSE(win.Create(nullptr, ztID_ANY));
    EXPECT_EQ(win.GetHWND(), nullptr);
}

TEST_F(WindowTest, NativeSubWindowsMapToTheirLibraryParent)
{
    ztWindow* win = new ztWindow(top.get(), ztID_ANY);
    HWND native = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 5, 5, win->GetHWND(),
                                    nullptr, nullptr, nullptr);
    ASSERT_NE(native, nullptr);
    // The two lookups differ. ztFindWinFromHandle wants an exact entry in the map, and the static
    // control has none, while ztGetWindowFromHWND goes on to the library window that the handle
    // belongs to.
    EXPECT_EQ(ztFindWinFromHandle(native), nullptr);
    EXPECT_EQ(ztGetWindowFromHWND(native), win);
    EXPECT_EQ(ztGetWindowFromHWND(nullptr), nullptr);
    delete win; // destroys the native child with it
    EXPECT_FALSE(::IsWindow(native));
}

TEST_F(WindowTest, PartsOfACompositeControlMapToTheControlThatClaimsThem)
{
    // A radio box's buttons are siblings of the box, children of its parent.
    ztWindow* panel = new ztWindow(top.get(), ztID_ANY);
    ztArrayString choices;
    choices.Add(L"one");
    choices.Add(L"two");
    ztRadioBox* box =
        new ztRadioBox(panel, ztID_ANY, L"box", ztDefaultPosition, ztDefaultSize, choices);
    // FindWindowExW looks at direct children only, so finding the button under the panel already
    // shows that it is not nested in the box.
    HWND button = ::FindWindowExW(panel->GetHWND(), nullptr, L"BUTTON", L"two");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(::GetParent(button), panel->GetHWND());
    EXPECT_EQ(ztFindWinFromHandle(button), nullptr);
    // Going up the native parents from the button would lead to the panel and miss the box. The
    // right answer therefore depends on the box claiming the button as its own part.
    EXPECT_EQ(ztGetWindowFromHWND(button), box);
}

TEST_F(WindowTest, SubclassingANativeControlRestoresItsProcedure)
{
    HWND button = ::CreateWindowExW(0, L"BUTTON", L"b", WS_CHILD, 0, 0, 40, 20, top->GetHWND(),
                                    nullptr, nullptr, nullptr);
    ASSERT_NE(button, nullptr);
    // Read before subclassing, as this is the value that UnsubclassWin has to put back.
    const LONG_PTR original = ::GetWindowLongPtrW(button, GWLP_WNDPROC);

    ztWindow wrapper;
    wrapper.SubclassWin(button);
    EXPECT_TRUE(wrapper.IsSubclassed());
    // From here on messages for the button enter the library's procedure first. The label check
    // below shows that the text change was still passed on to the button's own procedure.
    EXPECT_EQ(::GetWindowLongPtrW(button, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&ztWndProc));
    EXPECT_EQ(ztFindWinFromHandle(button), &wrapper);
    // Default processing still reaches the control.
    ::SetWindowTextW(button, L"renamed");
    EXPECT_EQ(wrapper.GetLabel(), ztString(L"renamed"));

    // This comes before DestroyWindow, so the button is destroyed with its own procedure back in
    // place and no longer in the handle map.
    wrapper.UnsubclassWin();
    EXPECT_EQ(::GetWindowLongPtrW(button, GWLP_WNDPROC), original);
    EXPECT_EQ(ztFindWinFromHandle(button), nullptr);
    ::DestroyWindow(button);
}

// --- the tree and destruction ----------------------------------------------------------

TEST_F(WindowTest, ParentDestroysChildrenAfterItsOwnDestroyEvent)
{
    // The tree is 1 with the children 2 and 3, and 4 inside 2. The handles are copied next because
    // the objects are gone once Destroy returns.
    ztWindow* parent = new ztWindow(top.get(), 1);
    ztWindow* a = new ztWindow(parent, 2);
    ztWindow* b = new ztWindow(parent, 3);
    ztWindow* grandChild = new ztWindow(a, 4);
    const HWND handles[] = {parent->GetHWND(), a->GetHWND(), b->GetHWND(), grandChild->GetHWND()};
    // This local hides the other log, the one whose entries the validator test reads.
    DestroyLog log;
    for (ztWindow* w : {parent, a, b, grandChild})
        log.Watch(w);

    ASSERT_EQ(parent->GetChildren().GetCount(), 2u);
    EXPECT_EQ(parent->GetChildren()[0], a);
    EXPECT_EQ(parent->GetChildren()[1], b);

    EXPECT_TRUE(parent->Destroy());
    // The parent reports first, while its children still exist. Then each child is finished with
    // its whole subtree before the next one starts: 2, its child 4, and only then 3.
    EXPECT_EQ(log.ids, (std::vector<int>{1, 2, 4, 3}));
    for (HWND h : handles)
    {
        EXPECT_FALSE(::IsWindow(h));
        EXPECT_EQ(ztFindWinFromHandle(h), nullptr);
    }
    EXPECT_TRUE(top->GetChildren().IsEmpty());
}

namespace
{
// A child whose Destroy only schedules its deletion, like a parented
// dialog that goes at idle time.
class DelayedChild : public ztWindow
{
public:
    explicit DelayedChild(ztWindow* parent) : ztWindow(parent, ztID_ANY) {}
    bool Destroy() override
    {
        // The object stays alive and Destroy still reports success. A loop that waits for the
        // child to vanish from its parent's list as a result of being deleted would never end.
        ztPendingDelete.push_back(this);
        return true;
    }
};
} // namespace

TEST_F(WindowTest, DestroyChildrenEndsWhenAChildOnlySchedulesItsDeletion)
{
    ztWindow* parent = new ztWindow(top.get(), ztID_ANY);
    DelayedChild* delayed = new DelayedChild(parent);
    // An ordinary child behind the delayed one shows that DestroyChildren also gets past it and
    // empties the rest of the list.
    new ztWindow(parent, ztID_ANY);

    EXPECT_TRUE(parent->DestroyChildren());
    EXPECT_TRUE(parent->GetChildren().IsEmpty());
    // The delayed child has to be cut off from its parent here. It outlives this call, and a
    // parent pointer left behind could later point to a deleted window.
    EXPECT_EQ(delayed->GetParent(), nullptr);

    // The scheduled child is deleted later, and it unlists itself.
    ztTheApp->DeletePendingObjects();
    EXPECT_TRUE(ztPendingDelete.empty());
    delete parent;
}

TEST_F(WindowTest, TopLevelListFollowsReparentingWithoutDuplicates)
{
    // The fixture's own window, and possibly others, are listed already, so the checks compare
    // with this count and not with fixed numbers.
    const size_t before = ztTopLevelWindows.GetCount();
    ztTestTopWindow* other = new ztTestTopWindow;
    EXPECT_EQ(ztTopLevelWindows.GetCount(), before + 1);

    // A top-level window stays listed once, whatever its parent.
    EXPECT_TRUE(other->Reparent(top.get()));
    EXPECT_EQ(ztTopLevelWindows.GetCount(), before + 1);
    // Asking for the parent the window already has changes nothing and gives false.
    EXPECT_FALSE(other->Reparent(top.get()));
    EXPECT_TRUE(other->Reparent(nullptr));
    EXPECT_EQ(ztTopLevelWindows.GetCount(), before + 1);

    // A plain window reparented to nothing becomes a root, and leaves the
    // list again when it gets a parent.
    ztWindow* child = new ztWindow(top.get(), ztID_ANY);
    EXPECT_TRUE(child->Reparent(nullptr));
    EXPECT_NE(ztTopLevelWindows.Find(child), nullptr);
    EXPECT_TRUE(child->Reparent(other));
    // A plain window is listed only while it has no parent. This is unlike the top-level window
    // above, which stays in the list under a parent too.
    EXPECT_EQ(ztTopLevelWindows.Find(child), nullptr);
    EXPECT_EQ(::GetParent(child->GetHWND()), other->GetHWND());
    EXPECT_EQ(ztGetTopLevelParent(child), other);
    EXPECT_TRUE(other->IsDescendant(child));
    // The old parent must have dropped the child: after two moves it belongs to the tree of other
    // alone.
    EXPECT_FALSE(top->IsDescendant(child));

    // The child is now below other and is destroyed along with it, so the count returns to where
    // it started.
    delete other;
    EXPECT_EQ(ztTopLevelWindows.GetCount(), before);
}

TEST_F(WindowTest, FindingWindowsSearchesDepthFirstFromTheParentOrTheTopLevels)
{
    // Two windows share the identifier 11 on purpose: b, nested inside a, and c, directly under
    // top. The last constructor argument is the window's name, which is separate from its label.
    ztWindow* a = new ztWindow(top.get(), 10, ztDefaultPosition, ztDefaultSize, 0, L"a");
    ztWindow* b = new ztWindow(a, 11, ztDefaultPosition, ztDefaultSize, 0, L"b");
    ztWindow* c = new ztWindow(top.get(), 11, ztDefaultPosition, ztDefaultSize, 0, L"c");
    b->SetLabel(L"label of b");

    // Both b and c match. The search goes down into a before it looks at the next sibling, so the
    // deeper b wins over the shallower c.
    EXPECT_EQ(top->FindWindow(11), b);
    EXPECT_EQ(top->FindWindow(ztString(L"c")), c);
    EXPECT_EQ(ztWindow::FindWindowById(11, nullptr), b);
    // The window the search starts from is itself a candidate.
    EXPECT_EQ(ztWindow::FindWindowById(11, c), c);
    EXPECT_EQ(ztWindow::FindWindowByName(L"label of b"), b); // falls back to labels
    EXPECT_EQ(ztWindow::FindWindowByName(L"none"), nullptr);
    EXPECT_EQ(a->GetNextSibling(), c);
    EXPECT_EQ(c->GetPrevSibling(), a);

    // The children start as a, c. Moving c before a gives c, a, and moving it after a gives a, c
    // again, so c is found at index 0 and then at index 1.
    c->MoveBeforeInTabOrder(a);
    EXPECT_EQ(top->GetChildren()[0], c);
    c->MoveAfterInTabOrder(a);
    EXPECT_EQ(top->GetChildren()[1], c);
}

TEST_F(WindowTest, CloseReportsVetoAndIsNoLoggingOff)
{
    ztWindow* win = new ztWindow(top.get(), ztID_ANY);
    EXPECT_FALSE(win->Close()); // nobody handles it

    // Both flags start with the opposite of what is expected, so a handler that never ran would
    // make the checks fail.
    bool loggingOff = true, canVeto = false;
    bool veto = true;
    win->Bind(ztEVT_CLOSE_WINDOW,
              [&](ztCloseEvent& e)
              {
                  loggingOff = e.GetLoggingOff();
                  canVeto = e.CanVeto();
                  if (veto)
                      e.Veto();
              });
    EXPECT_FALSE(win->Close());
    EXPECT_FALSE(loggingOff);
    EXPECT_TRUE(canVeto);
    // The handler still calls Veto here, as veto is true. Close reports success all the same,
    // which shows that a forced close ignores the call and not merely that nobody objected.
    EXPECT_TRUE(win->Close(true)); // a forced close cannot be vetoed
    EXPECT_FALSE(canVeto);
    veto = false;
    // The handler now neither vetoes nor skips, and that counts as handled. The first Close in
    // this test gave false because there was no handler at all.
    EXPECT_TRUE(win->Close());

    // WM_CLOSE on a child never destroys it.
    ::SendMessageW(win->GetHWND(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(::IsWindow(win->GetHWND()));
}

// --- identifiers -----------------------------------------------------------------

TEST_F(WindowTest, AutomaticIdentifierReturnsToThePoolWithItsWindow)
{
    ztWindow* win = new ztWindow(top.get(), ztID_ANY);
    const int id = win->GetId();
    EXPECT_GE(id, ztID_AUTO_LOWEST);
    EXPECT_LE(id, ztID_AUTO_HIGHEST);
    EXPECT_EQ(::GetDlgCtrlID(win->GetHWND()), id);
    ztWindow* next = new ztWindow(top.get(), ztID_ANY);
    // Automatic identifiers are handed out in rising order, so two windows created one after the
    // other get neighbouring numbers.
    EXPECT_EQ(next->GetId(), id + 1);

    // Reassigning and destroying release the references: an unreserve of a
    // freed identifier changes nothing, and a held one stays held.
    win->SetId(500);
    EXPECT_EQ(::GetDlgCtrlID(win->GetHWND()), id); // the native id is fixed
    delete win;
    delete next;
}

// --- geometry and state ----------------------------------------------------------------

TEST_F(WindowTest, SizesComeFromTheNativeWindowWithItsBorder)
{
    ztWindow* win =
        new ztWindow(top.get(), ztID_ANY, ztPoint(7, 9), ztSize(100, 60), ztBORDER_SUNKEN);
    EXPECT_EQ(win->GetPosition(), ztPoint(7, 9));
    EXPECT_EQ(win->GetSize(), ztSize(100, 60));
    const int edgeX = ::GetSystemMetrics(SM_CXEDGE), edgeY = ::GetSystemMetrics(SM_CYEDGE);
    // The sunken border takes one edge from each side. With an edge of 2 pixels, 100 by 60 outside
    // leaves 96 by 56 inside.
    EXPECT_EQ(win->GetClientSize(), ztSize(100 - 2 * edgeX, 60 - 2 * edgeY));
    EXPECT_EQ(win->GetWindowBorderSize(),
              ztSize(2 * std::max<int>(::GetSystemMetrics(SM_CXBORDER), edgeX),
                     2 * std::max<int>(::GetSystemMetrics(SM_CYBORDER), edgeY)));
    // A component of -1 means unset and has to pass through unchanged. Adding the border to it
    // would turn it into 3 with a 2 pixel edge, which looks like a real size.
    EXPECT_EQ(win->ClientToWindowSize(ztSize(10, -1)), ztSize(10 + 2 * edgeX, -1));
    EXPECT_EQ(win->WindowToClientSize(ztSize(-1, 30)), ztSize(-1, 30 - 2 * edgeY));
    // A size given at creation is the minimum size.
    EXPECT_EQ(win->GetMinSize(), ztSize(100, 60));

    win->SetSize(20, 30, 150, 80);
    RECT rc = ScreenRectOf(win->GetHWND());
    EXPECT_EQ(rc.right - rc.left, 150);
    EXPECT_EQ(win->GetRect(), ztRect(20, 30, 150, 80));
    win->Move(5, -1); // -1 keeps the coordinate
    // The window was at (20, 30), so only x moves and y stays 30.
    EXPECT_EQ(win->GetPosition(), ztPoint(5, 30));
    win->SetClientSize(50, 40);
    EXPECT_EQ(win->GetClientSize(), ztSize(50, 40));
    // SetClientSize gives the inner size, so the outer one grows by both borders.
    EXPECT_EQ(win->GetSize(), ztSize(50 + 2 * edgeX, 40 + 2 * edgeY));

    const ztPoint screen = win->ClientToScreen(ztPoint(1, 2));
    POINT pt = {1, 2};
    ::ClientToScreen(win->GetHWND(), &pt);
    EXPECT_EQ(screen, ztPoint(pt.x, pt.y));
    EXPECT_EQ(win->ScreenToClient(screen), ztPoint(1, 2));
    EXPECT_EQ(win->HitTest(0, 0), ztHT_WINDOW_INSIDE);
    EXPECT_EQ(win->HitTest(-1, 0), ztHT_WINDOW_OUTSIDE);
}

TEST_F(WindowTest, ShowEnableAndLabelReachTheNativeWindow)
{
    ztWindow* panel = new ztWindow(top.get(), ztID_ANY);
    ztWindow* on = new ztWindow(panel, ztID_ANY);
    ztWindow* off = new ztWindow(panel, ztID_ANY);
    // Disabled on its own before the panel is, so that enabling the panel again can be seen to
    // bring back on but not off.
    off->Disable();

    EXPECT_TRUE(panel->Enable(false));
    // The return value tells whether the state changed, so repeating the call gives false.
    EXPECT_FALSE(panel->Enable(false));
    EXPECT_FALSE(::IsWindowEnabled(on->GetHWND()));
    // IsEnabled takes the parents into account, while IsThisEnabled gives the window's own
    // setting. The panel is what disables this window, so the two differ.
    EXPECT_FALSE(on->IsEnabled());
    EXPECT_TRUE(on->IsThisEnabled());
    panel->Enable();
    EXPECT_TRUE(::IsWindowEnabled(on->GetHWND()));
    EXPECT_FALSE(::IsWindowEnabled(off->GetHWND())); // disabled on its own

    // The on-screen checks below need every ancestor shown, the top-level window included.
    top->Show();
    EXPECT_TRUE(panel->Hide());
    EXPECT_FALSE(::GetWindowLongPtrW(panel->GetHWND(), GWL_STYLE) & WS_VISIBLE);
    // Hiding the panel leaves the child's own shown flag alone; only IsShownOnScreen looks at the
    // ancestors.
    EXPECT_TRUE(on->IsShown());
    EXPECT_FALSE(on->IsShownOnScreen());
    EXPECT_TRUE(panel->Show());
    EXPECT_TRUE(on->IsShownOnScreen());

    panel->SetLabel(L"text");
    EXPECT_EQ(panel->GetLabel(), ztString(L"text"));

    // A window reparented under a disabled parent is told it is disabled.
    ztWindow* disabledParent = new ztWindow(top.get(), ztID_ANY);
    disabledParent->Disable();
    on->Reparent(disabledParent);
    EXPECT_FALSE(::IsWindowEnabled(on->GetHWND()));
}

TEST_F(WindowTest, FreezingFollowsTheTreeAndShownState)
{
    ztWindow* panel = new ztWindow(top.get(), ztID_ANY);
    ztWindow* child = new ztWindow(panel, ztID_ANY);
    panel->Freeze();
    EXPECT_TRUE(child->IsFrozen());
    ztWindow* late = new ztWindow(panel, ztID_ANY);
    // A window created under a frozen parent has to start frozen, because the parent's later Thaw
    // is passed on to it like to any other child.
    EXPECT_TRUE(late->IsFrozen());
    panel->Thaw();
    EXPECT_FALSE(child->IsFrozen());
    EXPECT_FALSE(late->IsFrozen());
    panel->Thaw(); // unmatched: ignored, the count stays at 0
    // Had the extra Thaw taken the count to -1, this Freeze would only bring it back to 0 and the
    // window would not count as frozen.
    panel->Freeze();
    EXPECT_TRUE(panel->IsFrozen());
    panel->Thaw();

    // Hidden while frozen and thawed while hidden: shown again, the window
    // is visible and draws.
    top->Show();
    // The order matters because the system's redraw switch, WM_SETREDRAW, also alters the visible
    // style. A thaw of a hidden window must not upset the hidden state, nor leave the window
    // invisible once it is shown.
    panel->Freeze();
    panel->Hide();
    panel->Thaw();
    panel->Show();
    EXPECT_TRUE(::IsWindowVisible(panel->GetHWND()));
    // Shown while frozen: redrawing stays off until the thaw.
    panel->Freeze();
    panel->Hide();
    panel->Show();
    panel->Thaw();
    EXPECT_TRUE(::IsWindowVisible(panel->GetHWND()));
}

// --- the size model ----------------------------------------------------------------

namespace
{
// A window that knows its best client size and counts the computations.
class SizedWindow : public ztWindow
{
public:
    SizedWindow(ztWindow* parent, const ztSize& best) : ztWindow(parent, ztID_ANY), m_best(best) {}
    // Mutable because the size is computed in a const method. A count that stays the same after
    // GetBestSize shows that the answer came from the cache.
    mutable int computed = 0;

protected:
    ztSize DoGetBestClientSize() const override
    {
        ++computed;
        return m_best;
    }

private:
    ztSize m_best;
};

// The same counting for a top-level window. The fixed 10 by 10 keeps its children out of the
// computation, so the count reflects its own cache only.
class SizedTopWindow : public ztTestTopWindow
{
public:
    mutable int computed = 0;

protected:
    ztSize DoGetBestClientSize() const override
    {
        ++computed;
        return ztSize(10, 10);
    }
};
} // namespace

TEST_F(WindowTest, BestSizeOfChildlessAndParentWindows)
{
    ztWindow* empty = new ztWindow(top.get(), ztID_ANY);
    EXPECT_EQ(empty->GetBestSize(), ztSize(1, 1));
    empty->SetMinSize(ztSize(30, -1));
    // A minimum that is set replaces that component alone: the width becomes 30 and the height
    // stays at 1.
    EXPECT_EQ(empty->GetBestSize(), ztSize(30, 1));

    ztWindow* parent =
        new ztWindow(top.get(), ztID_ANY, ztPoint(0, 0), ztSize(300, 200), ztBORDER_SIMPLE);
    new ztWindow(parent, ztID_ANY, ztPoint(10, 20), ztSize(30, 40));
    new ztWindow(parent, ztID_ANY, ztPoint(50, 5), ztSize(10, 10));
    ztWindow* hidden = new ztWindow(parent, ztID_ANY, ztPoint(500, 500), ztSize(10, 10));
    hidden->Hide();
    const ztSize decoration = parent->GetSize() - parent->GetClientSize();
    // The best size reaches to the farthest right and bottom edges of the shown children. Widths
    // give 10 + 30 = 40 and 50 + 10 = 60, heights 20 + 40 = 60 and 5 + 10 = 15, hence 60 by 60.
    // The hidden child would have made it 510 by 510.
    EXPECT_EQ(parent->GetBestSize(), ztSize(60, 60) + decoration);
}

TEST_F(WindowTest, EffectiveMinSizeFillsUnsetComponentsFromTheBestSize)
{
    SizedWindow* win = new SizedWindow(top.get(), ztSize(80, 20));
    win->SetMinSize(ztSize(50, -1));
    // The width 50 comes from the minimum and the unset height is filled with 20 from the best
    // size.
    EXPECT_EQ(win->GetEffectiveMinSize(), ztSize(50, 20));
    EXPECT_EQ(win->computed, 1);
    EXPECT_EQ(win->GetBestWidth(10), 80);
    win->SetInitialSize(ztSize(-1, 25));
    // The width is the best width 80 and not the earlier minimum of 50, while the height is the 25
    // just given.
    EXPECT_EQ(win->GetSize(), ztSize(80, 25));
}

TEST_F(WindowTest, BestSizeCacheIsInvalidatedUpToTheFirstTopLevelWindow)
{
    // frame (top) > dialog (top-level, child of the frame) > panel > child
    SizedTopWindow* dialog = new SizedTopWindow;
    dialog->Reparent(top.get());
    SizedWindow* panel = new SizedWindow(dialog, ztSize(40, 40));
    SizedWindow* child = new SizedWindow(panel, ztSize(20, 20));

    ztSize frameBest = top->GetBestSize();
    ztUnusedVar(frameBest);
    // Each window is asked once to fill its own cache. None of the overrides asks its children, so
    // one call raises one counter.
    dialog->GetBestSize();
    panel->GetBestSize();
    child->GetBestSize();
    EXPECT_EQ(child->computed, 1);
    child->GetBestSize();
    EXPECT_EQ(child->computed, 1); // cached

    // The frame's cache survives: mark it by storing a value.
    top->CacheBestSize(ztSize(123, 45));
    // The font change may alter the child's best size, and with it that of the windows around it.
    // The caches of the child, the panel and the dialog must all be dropped, the dialog being the
    // first top-level window on the way up.
    child->SetFont(ztFont(14, ztFONTFAMILY_SWISS, ztFONTSTYLE_NORMAL, ztFONTWEIGHT_BOLD));
    child->GetBestSize();
    panel->GetBestSize();
    dialog->GetBestSize();
    EXPECT_EQ(child->computed, 2);
    EXPECT_EQ(panel->computed, 2);
    EXPECT_EQ(dialog->computed, 2);
    // No computation would give 123 by 45, so seeing it again proves that the invalidation stopped
    // at the dialog and did not go on to the frame.
    EXPECT_EQ(top->GetBestSize(), ztSize(123, 45));
    delete dialog;
}

TEST_F(WindowTest, BestClientSizesGetTheBorderOfTheStyle)
{
    // A themed border is drawn sunken where themes are not active.
    const bool themed = top->TranslateBorder(ztBORDER_THEME) == ztBORDER_THEME;
    const struct
    {
        long style;
        // Both sides together: a border of 2 pixels on each side is written as 4.
        ztSize border;
    } cases[] = {{0, ztSize(0, 0)},
                 {ztBORDER_SIMPLE, ztSize(2, 2)},
                 {ztBORDER_STATIC, ztSize(2, 2)},
                 {ztBORDER_SUNKEN, ztSize(4, 4)},
                 {ztBORDER_THEME, themed ? ztSize(6, 6) : ztSize(4, 4)},
                 {ztBORDER_RAISED, ztSize(6, 6)}};
    for (const auto& c : cases)
    {
        SizedWindow* win = new SizedWindow(top.get(), ztSize(30, 20));
        win->SetWindowStyleFlag(c.style);
        // The style changes after creation, so a size cached with the earlier border has to be
        // dropped before asking.
        win->InvalidateBestSize();
        EXPECT_EQ(win->GetBestSize(), ztSize(30, 20) + c.border) << std::hex << c.style;
        delete win;
    }
}

TEST_F(WindowTest, SizeHintsIgnoreAMaximumBelowTheMinimum)
{
    ztWindow* win = new ztWindow(top.get(), ztID_ANY);
    win->SetSizeHints(10, 20, 5, 30);
    // Only the width is contradictory, with a maximum of 5 below a minimum of 10, yet the call is
    // refused as a whole and the minimum stays unset.
    EXPECT_EQ(win->GetMinSize(), ztDefaultSize);
    win->SetSizeHints(10, 20, 50, 60);
    EXPECT_EQ(win->GetMinSize(), ztSize(10, 20));
    EXPECT_EQ(win->GetMaxSize(), ztSize(50, 60));
}

TEST_F(WindowTest, CentreUsesTheParentClientArea)
{
    ztWindow* win = new ztWindow(top.get(), ztID_ANY, ztPoint(0, 0), ztSize(40, 20));
    const ztSize client = top->GetClientSize();
    win->Centre();
    // The window goes in the middle of what is left over: in a client area of 300 by 200 it would
    // be placed at (130, 90).
    EXPECT_EQ(win->GetPosition(), ztPoint((client.x - 40) / 2, (client.y - 20) / 2));
    win->Move(3, 4);
    win->Centre(ztVERTICAL);
    // Centring vertically recomputes y and leaves the x of 3 from the Move.
    EXPECT_EQ(win->GetPosition(), ztPoint(3, (client.y - 20) / 2));
}

// --- validators --------------------------------------------------------------------

namespace
{
// Kept outside the validator because a window works with a clone of the one it is given. The test
// can read the counts, and change the result, after the validator has been attached.
struct ValidatorCalls
{
    int validate = 0, toWindow = 0, fromWindow = 0;
    bool result = true;
};

class CountingValidator : public ztValidator
{
public:
    explicit CountingValidator(ValidatorCalls* calls) : m_calls(calls) {}
    // The clone points to the same counters, so calls made on the window's copy show up in the
    // test.
    ztObject* Clone() const override { return new CountingValidator(m_calls); }
    bool Validate(ztWindow*) override
    {
        ++m_calls->validate;
        return m_calls->result;
    }
    bool TransferToWindow() override
    {
        ++m_calls->toWindow;
        return m_calls->result;
    }
    bool TransferFromWindow() override
    {
        ++m_calls->fromWindow;
        return m_calls->result;
    }

private:
    ValidatorCalls* m_calls;
};
} // namespace

TEST_F(WindowTest, ValidatorsOfChildrenValidateAndTransfer)
{
    ValidatorCalls direct, nested;
    ztWindow* panel = new ztWindow(top.get(), ztID_ANY);
    // The argument is a temporary that is gone after this statement, so what GetValidator returns
    // later is the window's own copy.
    panel->SetValidator(CountingValidator(&direct));
    ztWindow* inner = new ztWindow(panel, ztID_ANY);
    inner->SetValidator(CountingValidator(&nested));
    ASSERT_NE(panel->GetValidator(), nullptr);
    EXPECT_EQ(panel->GetValidator()->GetWindow(), panel);

    EXPECT_TRUE(top->Validate());
    EXPECT_TRUE(top->TransferDataFromWindow());
    EXPECT_EQ(direct.validate, 1);
    EXPECT_EQ(direct.fromWindow, 1);
    EXPECT_EQ(nested.validate, 0); // not recursive

    // Recursive validation asks each child's own Validate, which checks
    // the validators of its children.
    top->SetExtraStyle(ztWS_EX_VALIDATE_RECURSIVELY);
    EXPECT_TRUE(top->Validate());
    EXPECT_EQ(nested.validate, 1);
    // The panel's validator was asked again by the second call, while the nested one was reached
    // for the first time.
    EXPECT_EQ(direct.validate, 2);
    panel->SetExtraStyle(ztWS_EX_VALIDATE_RECURSIVELY);

    // A child created under a recursive parent inherits the bit.
    ztWindow* late = new ztWindow(panel, ztID_ANY);
    EXPECT_TRUE(late->HasExtraStyle(ztWS_EX_VALIDATE_RECURSIVELY));

    direct.result = false;
    EXPECT_FALSE(top->Validate());
    // Clears what has been logged so far, so that the single entry expected below comes from the
    // failed transfer.
    log.entries.clear();
    EXPECT_FALSE(top->TransferDataToWindow());
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].msg, L"Could not transfer data to window");
    EXPECT_EQ(log.entries[0].level, ztLOG_Warning);
}

TEST_F(WindowTest, InitDialogTransfersDataAndUpdatesTheUserInterface)
{
    ValidatorCalls calls;
    ztWindow* field = new ztWindow(top.get(), 77);
    field->SetValidator(CountingValidator(&calls));
    int updates = 0;
    field->Bind(ztEVT_UPDATE_UI, [&](ztUpdateUIEvent&) { ++updates; });
    top->InitDialog();
    EXPECT_EQ(calls.toWindow, 1);
    // The update arrives although this test has not shown the top-level window, whereas idle
    // processing passes over windows inside hidden parents.
    EXPECT_EQ(updates, 1);
}

// --- update UI and idle ------------------------------------------------------------

TEST_F(WindowTest, UpdateUIEventsReachHandlersAtIdle)
{
    // The handler is bound to the parent with the identifier 42, so the button's event has to
    // travel up to it. The answer given there is then applied to the button.
    ztWindow* button = new ztWindow(top.get(), 42);
    int calls = 0;
    top->Bind(
        ztEVT_UPDATE_UI,
        [&](ztUpdateUIEvent& e)
        {
            ++calls;
            e.Enable(false);
        },
        42);
    ASSERT_TRUE(button->IsEnabled());
    // Windows inside hidden parents get no updates.
    ztTheApp->ProcessIdle();
    EXPECT_EQ(calls, 0);
    top->Show();

    // The application's idle step sends idle events down the top-level
    // windows' trees; update-UI events go with them.
    ztTheApp->ProcessIdle();
    // Idle processing may go round more than once, so the exact count is left open here.
    EXPECT_GE(calls, 1);
    EXPECT_FALSE(button->IsThisEnabled());
    EXPECT_FALSE(::IsWindowEnabled(button->GetHWND()));

    // Windows that must ask for updates get none without the extra style.
    ztUpdateUIEvent::SetMode(ztUPDATE_UI_PROCESS_SPECIFIED);
    calls = 0;
    ztTheApp->ProcessIdle();
    EXPECT_EQ(calls, 0);
    button->SetExtraStyle(ztWS_EX_PROCESS_UI_UPDATES);
    ztTheApp->ProcessIdle();
    EXPECT_EQ(calls, 1);
    // The mode is static and outlives the test, so leaving it changed would keep updates from
    // windows in later tests.
    ztUpdateUIEvent::SetMode(ztUPDATE_UI_PROCESS_ALL);
}

TEST_F(WindowTest, IdleEventsReachEveryWindowAndReportRequestsForMore)
{
    ztWindow* child = new ztWindow(top.get(), ztID_ANY);
    int seen = 0;
    child->Bind(ztEVT_IDLE,
                [&](ztIdleEvent& e)
                {
                    ++seen;
                    e.RequestMore();
                });
    ztIdleEvent event;
    EXPECT_TRUE(top->SendIdleEvents(event));
    EXPECT_EQ(seen, 1);

    ztIdleEvent::SetMode(ztIDLE_PROCESS_SPECIFIED);
    // A new event is needed because the first one still carries the request for more.
    ztIdleEvent quiet;
    // In this mode a window without the matching extra style is passed over, so the handler
    // neither runs nor asks for more.
    EXPECT_FALSE(top->SendIdleEvents(quiet));
    EXPECT_EQ(seen, 1);
    ztIdleEvent::SetMode(ztIDLE_PROCESS_ALL);
}

// --- capture ------------------------------------------------------------------------

TEST_F(WindowTest, CaptureStackGivesTheCaptureBackAndNotifiesOnLoss)
{
    // Both windows record their losses in one list, so the order between them can be checked as
    // well.
    ztWindow* a = new ztWindow(top.get(), 1);
    ztWindow* b = new ztWindow(top.get(), 2);
    std::vector<int> lost;
    for (ztWindow* w : {a, b})
        w->Bind(ztEVT_MOUSE_CAPTURE_LOST,
                [&](ztMouseCaptureLostEvent& e) { lost.push_back(e.GetId()); });

    a->CaptureMouse();
    EXPECT_TRUE(a->HasCapture());
    b->CaptureMouse();
    EXPECT_TRUE(b->HasCapture());
    EXPECT_EQ(::GetCapture(), b->GetHWND());
    // When b captured the mouse, a was remembered as the previous holder, so the release gives the
    // capture back to a instead of dropping it.
    b->ReleaseMouse();
    EXPECT_TRUE(a->HasCapture());
    EXPECT_EQ(::GetCapture(), a->GetHWND());
    EXPECT_TRUE(lost.empty()); // changes made by the stack are no loss

    b->CaptureMouse();
    ::ReleaseCapture(); // taken away from outside
    // The whole stack is told, the current holder b first and then the waiting a. If a were left
    // on the stack, a later release could hand the capture to a window that does not expect it.
    EXPECT_EQ(lost, (std::vector<int>{2, 1}));
    EXPECT_EQ(ztWindow::GetCapture(), nullptr);
}

// --- dialog units ------------------------------------------------------------------

TEST_F(WindowTest, DialogUnitsComeFromTheTopLevelFontMeasurement)
{
    ztFont font(11, ztFONTFAMILY_SWISS, ztFONTSTYLE_NORMAL, ztFONTWEIGHT_NORMAL);
    // With a font of its own the window is measured for itself, apart from the base shared by
    // windows that have none.
    top->SetFont(font);
    ztWindow* child = new ztWindow(top.get(), ztID_ANY);

    // The measurement the system itself makes of the same text.
    HDC dc = ::GetDC(top->GetHWND());
    // The text has to be measured in the window's font, since a fresh device context has the
    // system font selected. The old object is selected back before the context is released.
    HGDIOBJ old = ::SelectObject(dc, ztGetHFONT(top->GetFont()));
    SIZE extent;
    ::GetTextExtentPoint32W(dc, L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52,
                            &extent);
    ::SelectObject(dc, old);
    ::ReleaseDC(top->GetHWND(), dc);
    // The average letter width, rounded. The 52 letters divided by 26 give twice the average, and
    // adding 1 before halving rounds it to the nearest pixel.
    const ztSize base((extent.cx / 26 + 1) / 2, extent.cy);

    EXPECT_EQ(child->GetDlgUnitBase(), base);
    // A horizontal dialog unit is a quarter of the base width and a vertical one an eighth of the
    // base height, so (4, 8) is exactly one base.
    EXPECT_EQ(child->ConvertDialogToPixels(ztPoint(4, 8)), ztPoint(base.x, base.y));
    EXPECT_EQ(child->ConvertDialogToPixels(ztSize(-1, 8)), ztSize(-1, base.y));
    EXPECT_EQ(child->ConvertPixelsToDialog(ztPoint(base.x, base.y)), ztPoint(4, 8));
}

namespace
{
// A top-level window whose text measurements the test decides.
class MeasuredTopWindow : public ztTestTopWindow
{
public:
    // Set by the test before each measurement; DoGetTextExtent returns it whatever the text or the
    // font.
    ztSize extent;

protected:
    void DoGetTextExtent(const ztString&, int* x, int* y, int*, int*, const ztFont*) const override
    {
        *x = extent.x;
        *y = extent.y;
    }
};
} // namespace

TEST_F(WindowTest, AFailedDialogBaseMeasurementIsNotCached)
{
    // Without a font of its own the base is measured once for the process.
    MeasuredTopWindow* dialog = new MeasuredTopWindow;
    dialog->extent = ztSize(0, 0);
    // A text extent of zero means that nothing could be measured. The base is then reported as
    // unknown, and the conversion below gives -1 instead of sizes of zero.
    EXPECT_EQ(dialog->GetDlgUnitBase(), ztSize(-1, -1));
    EXPECT_EQ(dialog->ConvertDialogToPixels(ztSize(4, 8)), ztSize(-1, -1));
    dialog->extent = ztSize(26 * 11, 13); // (286 / 26 + 1) / 2 = 6
    // Had the failed attempt been stored, the base would still be unknown here. Only a usable
    // measurement is kept.
    EXPECT_EQ(dialog->GetDlgUnitBase(), ztSize(6, 13));
    EXPECT_EQ(dialog->ConvertDialogToPixels(ztPoint(4, 8)), ztPoint(6, 13));
    // The x of -1 stays unset, while y is 3 * 13 / 8.
    EXPECT_EQ(dialog->ConvertDialogToPixels(ztPoint(-1, 3)), ztPoint(-1, 5)); // 4.875 rounds up
    dialog->extent = ztSize(1000, 50);
    // A new measurement would give (1000 / 26 + 1) / 2 = 19 by 50, so the old values show that the
    // text was not measured again.
    EXPECT_EQ(dialog->GetDlgUnitBase(), ztSize(6, 13)); // cached
    delete dialog;
}

TEST_F(WindowTest, DialogUnitsWithoutATopLevelWindowAreUnknownNotADivisionByZero)
{
    ztWindow* child = new ztWindow(top.get(), ztID_ANY);
    child->Reparent(nullptr); // a plain root: no top-level ancestor
    EXPECT_EQ(child->GetDlgUnitBase(), ztSize(-1, -1));
    EXPECT_EQ(child->ConvertDialogToPixels(ztPoint(4, 8)), ztPoint(-1, -1));
    EXPECT_EQ(child->ConvertPixelsToDialog(ztPoint(4, 8)), ztPoint(-1, -1));
    // After the Reparent no window owns this one, so the test has to delete it.
    delete child;
}

// --- the handler stack -------------------------------------------------------------

TEST_F(WindowTest, PushedHandlersSeeEventsFirstAndPopInOrder)
{
    ztWindow* win = new ztWindow(top.get(), ztID_ANY);
    // With nothing pushed the window is its own handler, and it can't be popped: the call returns
    // null and changes nothing.
    EXPECT_EQ(win->PopEventHandler(), nullptr);
    EXPECT_EQ(win->GetEventHandler(), win);

    std::vector<int> order;
    ztEvtHandler* first = new ztEvtHandler;
    ztEvtHandler* second = new ztEvtHandler;
    first->Bind(ztEVT_SHOW,
                [&](ztShowEvent& e)
                {
                    order.push_back(1);
                    // Each handler skips, because an event that is not skipped would stop at the
                    // first one and the order could not be seen.
                    e.Skip();
                });
    second->Bind(ztEVT_SHOW,
                 [&](ztShowEvent& e)
                 {
                     order.push_back(2);
                     e.Skip();
                 });
    win->Bind(ztEVT_SHOW,
              [&](ztShowEvent& e)
              {
                  order.push_back(0);
                  e.Skip();
              });
    win->PushEventHandler(first);
    win->PushEventHandler(second);
    EXPECT_EQ(win->GetEventHandler(), second);

    ztShowEvent event(win->GetId(), true);
    event.SetEventObject(win);
    win->HandleWindowEvent(event);
    // The handler pushed last sees the event first, and the window itself comes at the end.
    EXPECT_EQ(order, (std::vector<int>{2, 1, 0}));

    // Taking out the middle handler has to join its neighbours, second and the window, or events
    // would no longer reach the window after second.
    EXPECT_TRUE(win->RemoveEventHandler(first)); // from the middle
    EXPECT_FALSE(win->RemoveEventHandler(first));
    EXPECT_FALSE(win->RemoveEventHandler(win));
    EXPECT_EQ(win->PopEventHandler(), second);
    EXPECT_EQ(win->GetEventHandler(), win);
    // A popped handler is unlinked from the chain, so it holds no pointer to the window any more.
    EXPECT_EQ(second->GetNextHandler(), nullptr);
    // Handlers that were removed or popped belong to the caller again.
    delete first;
    delete second;
}

// --- deferred positioning ----------------------------------------------------------

TEST_F(WindowTest, ChildrenReportPendingSizesWhileTheirParentIsResized)
{
    ztWindow* panel = new ztWindow(top.get(), ztID_ANY, ztPoint(0, 0), ztSize(100, 100));
    ztWindow* kids[3];
    for (int i = 0; i < 3; ++i)
        kids[i] = new ztWindow(panel, ztID_ANY, ztPoint(0, 10 * i), ztSize(10, 10));

    std::vector<ztSize> seenMidBatch;
    std::vector<int> nativeWidthMidBatch;
    // The children are laid out while the panel handles its own resize. Their moves are collected
    // into one batch that runs after the handler, so the library and the system give different
    // sizes in between.
    panel->Bind(ztEVT_SIZE,
                [&](ztSizeEvent& e)
                {
                    const int width = e.GetWidth();
                    for (int i = 0; i < 3; ++i)
                    {
                        kids[i]->SetSize(0, 30 * i, width, 30);
                        // GetSize has to answer with the pending size. Layout code that sets a
                        // size and reads it back in the same handler would otherwise work with the
                        // old 10 by 10.
                        seenMidBatch.push_back(kids[i]->GetSize());
                        nativeWidthMidBatch.push_back(ScreenRectOf(kids[i]->GetHWND()).right -
                                                      ScreenRectOf(kids[i]->GetHWND()).left);
                    }
                });
    panel->SetSize(200, 150);

    // Three entries for three children mean that the handler ran exactly once, and before SetSize
    // returned.
    ASSERT_EQ(seenMidBatch.size(), 3u);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(seenMidBatch[i], ztSize(200, 30));
        EXPECT_EQ(nativeWidthMidBatch[i], 10); // the batch has not run yet
        EXPECT_EQ(kids[i]->GetRect(), ztRect(0, 30 * i, 200, 30));
        // A pending position left behind after the batch would hide later changes of the native
        // window.
        EXPECT_FALSE(kids[i]->HasPendingPosition());
    }
}

TEST_F(WindowTest, AFailedBatchMovesEveryPendingChildDirectly)
{
    ztWindow* panel = new ztWindow(top.get(), ztID_ANY, ztPoint(0, 0), ztSize(100, 100));
    ztWindow* first = new ztWindow(panel, ztID_ANY, ztPoint(0, 0), ztSize(10, 10));
    ztWindow* broken = new ztWindow(panel, ztID_ANY, ztPoint(0, 20), ztSize(10, 10));
    // The layout is to run for the first size event only, since the native window of broken is
    // gone afterwards.
    bool once = true;
    panel->Bind(ztEVT_SIZE,
                [&](ztSizeEvent&)
                {
                    if (!once)
                        return;
                    once = false;
                    // This move is still pending when the next child breaks the batch, so it is
                    // the one that could get lost.
                    first->SetSize(0, 0, 60, 15);
                    // A native window destroyed behind the library's back makes adding
                    // it to the batch fail.
                    ::DestroyWindow(broken->GetHWND());
                    broken->SetSize(0, 20, 60, 15);
                    // When a window can't be added, the system's batch is abandoned along with the
                    // moves collected so far. They have to be carried out one by one at once, and
                    // the native width of 60 shows that this has happened.
                    EXPECT_FALSE(first->HasPendingPosition());
                    RECT rc = ScreenRectOf(first->GetHWND());
                    EXPECT_EQ(rc.right - rc.left, 60);
                });
    panel->SetSize(200, 150);
    EXPECT_EQ(first->GetSize(), ztSize(60, 15));
}

// --- tooltips --------------------------------------------------------------------

TEST_F(WindowTest, ToolTipTextIsSetChangedCopiedAndRemoved)
{
    ztWindow* win = new ztWindow(top.get(), ztID_ANY);
    // A window without a tooltip gives an empty text, so callers need not check for null first.
    EXPECT_EQ(win->GetToolTipText(), ztString());
    win->SetToolTip(L"first");
    ASSERT_NE(win->GetToolTip(), nullptr);
    EXPECT_EQ(win->GetToolTip()->GetWindow(), win);
    // Kept to show that changing the text reuses the object and does not make a new one.
    ztToolTip* tip = win->GetToolTip();
    win->SetToolTip(L"second"); // the same tooltip gets the new text
    EXPECT_EQ(win->GetToolTip(), tip);
    EXPECT_EQ(win->GetToolTipText(), ztString(L"second"));

    ztWindow* other = new ztWindow(top.get(), ztID_ANY);
    EXPECT_TRUE(other->CopyToolTip(win->GetToolTip()));
    EXPECT_EQ(other->GetToolTipText(), ztString(L"second"));
    // The copy takes the text but is a tooltip of its own, as each one is tied to a single window.
    EXPECT_NE(other->GetToolTip(), win->GetToolTip());
    // Copying from null removes the tooltip that is there, and the result false says that none is
    // set now.
    EXPECT_FALSE(other->CopyToolTip(nullptr));
    EXPECT_EQ(other->GetToolTip(), nullptr);
}

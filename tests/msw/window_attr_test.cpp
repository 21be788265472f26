// Attributes and native styles of windows: the system defaults, inheritance
// by children, the native style bits of the library styles, size flags and
// the system notifications that travel down the tree.
#include "zt/app.h"
#include "zt/window.h"

#include "support/window_fixture.h"

#include <vector>

namespace
{
ztColour SysColour(int index)
{
    // A COLORREF keeps red in its lowest byte, so the value 0x00030201 gives red 1, green 2, blue
    // 3.
    const COLORREF c = ::GetSysColor(index);
    return ztColour(GetRValue(c), GetGValue(c), GetBValue(c));
}

// A child that takes its parent's colours too.
class ColourInheritingChild : public ztWindow
{
public:
    // A virtual call made while the base constructor runs does not reach this override. Objects of
    // this class must be default constructed first and then passed through Create.
    bool ShouldInheritColours() const override { return true; }
};
} // namespace

TEST_F(WindowTest, DefaultAttributesComeFromTheSystem)
{
    ztWindow* win = new ztWindow(top.get(), ztID_ANY);
    EXPECT_EQ(win->GetBackgroundColour(), SysColour(COLOR_BTNFACE));
    EXPECT_EQ(win->GetForegroundColour(), SysColour(COLOR_WINDOWTEXT));
    LOGFONTW lf;
    // GetObjectW returns the number of bytes it stored, zero on failure. Stock fonts belong to the
    // system and are not deleted.
    ASSERT_TRUE(::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf));
    EXPECT_EQ(win->GetFont().GetFaceName(), ztString(lf.lfFaceName));
    EXPECT_FALSE(win->UseBgCol());

    EXPECT_TRUE(win->SetBackgroundColour(ztColour(9, 8, 7)));
    // The result tells whether the colour changed, so setting the same one again gives false.
    EXPECT_FALSE(win->SetBackgroundColour(ztColour(9, 8, 7)));
    EXPECT_TRUE(win->UseBgCol());
    // A background colour of its own switches the theme off for the window.
    EXPECT_FALSE(win->GetThemeEnabled());
    // An invalid colour removes the window's own one. That counts as a change, hence true, and the
    // system colour applies again.
    EXPECT_TRUE(win->SetBackgroundColour(ztColour()));
    EXPECT_TRUE(win->GetThemeEnabled()); // back to the themed look
    EXPECT_EQ(win->GetBackgroundColour(), SysColour(COLOR_BTNFACE));

    ztString reason;
    EXPECT_FALSE(win->IsTransparentBackgroundSupported(&reason));
    EXPECT_EQ(reason, ztString(L"This platform does not support background transparency."));
}

TEST_F(WindowTest, ChildrenInheritTheFontAndOnlyWillingOnesTheColours)
{
    const ztFont font(13, ztFONTFAMILY_ROMAN, ztFONTSTYLE_ITALIC, ztFONTWEIGHT_NORMAL);
    ztWindow* parent = new ztWindow(top.get(), ztID_ANY);
    parent->SetFont(font);
    parent->SetForegroundColour(ztColour(200, 0, 0));
    parent->SetBackgroundColour(ztColour(0, 0, 200));

    ztWindow* plain = new ztWindow(parent, ztID_ANY);
    // Created in two steps, so that its own ShouldInheritColours answers.
    ColourInheritingChild* willing = new ColourInheritingChild;
    willing->Create(parent, ztID_ANY);
    // The font reaches a plain child, while the parent's red foreground does not.
    EXPECT_EQ(plain->GetFont(), parent->GetFont());
    EXPECT_EQ(plain->GetForegroundColour(), SysColour(COLOR_WINDOWTEXT));
    EXPECT_EQ(willing->GetForegroundColour(), ztColour(200, 0, 0));
    // The background is never inherited this way.
    EXPECT_EQ(willing->GetBackgroundColour(), SysColour(COLOR_BTNFACE));

    // A font of its own is kept.
    ztWindow* own = new ztWindow;
    // Set before the native window exists, so Create must not replace it with the parent's 13
    // point font.
    own->SetFont(ztFont(20, ztFONTFAMILY_SWISS, ztFONTSTYLE_NORMAL, ztFONTWEIGHT_BOLD));
    own->Create(parent, ztID_ANY);
    EXPECT_EQ(own->GetFont().GetPointSize(), 20);
}

TEST_F(WindowTest, VariantsScaleTheFont)
{
    ztWindow* win = new ztWindow(top.get(), ztID_ANY);
    win->SetFont(ztFont(12, ztFONTFAMILY_SWISS, ztFONTSTYLE_NORMAL, ztFONTWEIGHT_NORMAL));
    win->SetWindowVariant(ztWINDOW_VARIANT_SMALL);
    // The small variant takes three quarters of the size: 12 becomes 9.
    EXPECT_EQ(win->GetFont().GetPointSize(), 9);
    win->SetWindowVariant(ztWINDOW_VARIANT_LARGE);
    // The factor applies to the size already scaled down, not to the first one: 9 gives 11.25 and
    // so 11, where 12 would have given 15.
    EXPECT_EQ(win->GetFont().GetPointSize(), 11); // 5/4 of 9, rounded
}

TEST_F(WindowTest, LibraryStylesBecomeNativeStyles)
{
    const struct
    {
        long flags;
        unsigned long style;
        unsigned long exStyle;
    } cases[] = {
        {0, WS_CHILD | WS_CLIPCHILDREN, 0},
        {ztVSCROLL | ztHSCROLL, WS_CHILD | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL, 0},
        {ztBORDER_SIMPLE, WS_CHILD | WS_CLIPCHILDREN | WS_BORDER, 0},
        {ztBORDER_RAISED, WS_CHILD | WS_CLIPCHILDREN, WS_EX_DLGMODALFRAME},
        {ztBORDER_SUNKEN, WS_CHILD | WS_CLIPCHILDREN, WS_EX_CLIENTEDGE},
        {ztBORDER_STATIC, WS_CHILD | WS_CLIPCHILDREN, WS_EX_STATICEDGE},
        {ztTRANSPARENT_WINDOW, WS_CHILD | WS_CLIPCHILDREN, WS_EX_TRANSPARENT},
        {ztTAB_TRAVERSAL, WS_CHILD | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT},
    };
    ztWindow probe;
    for (const auto& c : cases)
    {
        unsigned long ex = 0xdead;
        EXPECT_EQ(probe.MSWGetStyle(c.flags, &ex), c.style) << std::hex << c.flags;
        EXPECT_EQ(ex, c.exStyle) << std::hex << c.flags;
    }
    // A themed border is the themed non-client drawing where themes are
    // active, a sunken edge elsewhere.
    unsigned long ex = 0xdead;
    EXPECT_EQ(probe.MSWGetStyle(ztBORDER_THEME, &ex), unsigned(WS_CHILD | WS_CLIPCHILDREN));
    EXPECT_EQ(ex, probe.TranslateBorder(ztBORDER_THEME) == ztBORDER_THEME ? 0u : WS_EX_CLIENTEDGE);

    // Changing the style later changes the native bits.
    ztWindow* win = new ztWindow(top.get(), ztID_ANY);
    win->SetWindowStyleFlag(ztBORDER_SUNKEN | ztVSCROLL);
    EXPECT_TRUE(::GetWindowLongPtrW(win->GetHWND(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    EXPECT_TRUE(::GetWindowLongPtrW(win->GetHWND(), GWL_STYLE) & WS_VSCROLL);
    EXPECT_TRUE(win->ToggleWindowStyle(ztHSCROLL));
    EXPECT_FALSE(win->ToggleWindowStyle(ztVSCROLL));
    EXPECT_FALSE(::GetWindowLongPtrW(win->GetHWND(), GWL_STYLE) & WS_VSCROLL);
    EXPECT_TRUE(::GetWindowLongPtrW(win->GetHWND(), GWL_STYLE) & WS_HSCROLL);
}

TEST_F(WindowTest, AControlParentMakesItsAncestorsControlParents)
{
    ztWindow* outer = new ztWindow(top.get(), ztID_ANY);
    ztWindow* inner = new ztWindow(outer, ztID_ANY);
    // Created last, when both ancestors already exist without the bit, so it has to be added to
    // them afterwards. The dialog manager enters a child's own children only if that child carries
    // it, so a gap at one level would cut off the Tab order.
    new ztWindow(inner, ztID_ANY, ztDefaultPosition, ztDefaultSize, ztTAB_TRAVERSAL);
    EXPECT_TRUE(::GetWindowLongPtrW(inner->GetHWND(), GWL_EXSTYLE) & WS_EX_CONTROLPARENT);
    EXPECT_TRUE(::GetWindowLongPtrW(outer->GetHWND(), GWL_EXSTYLE) & WS_EX_CONTROLPARENT);
    // Not the top-level window itself.
    EXPECT_FALSE(::GetWindowLongPtrW(top->GetHWND(), GWL_EXSTYLE) & WS_EX_CONTROLPARENT);
}

TEST_F(WindowTest, SizeFlagsChooseBestSizesAndForcedEvents)
{
    ztWindow* win = new ztWindow(top.get(), ztID_ANY, ztPoint(1, 2), ztSize(30, 40));
    win->SetMinSize(ztSize(55, 66)); // the best size of a childless window
    int sizeEvents = 0;
    win->Bind(ztEVT_SIZE,
              [&](ztSizeEvent& e)
              {
                  ++sizeEvents;
                  e.Skip();
              });
    win->SetSize(1, 2, 30, 40); // unchanged: nothing moves, no event
    EXPECT_EQ(sizeEvents, 0);
    // The same rectangle as before, but the flag forces the event.
    win->SetSize(1, 2, 30, 40, ztSIZE_FORCE_EVENT);
    EXPECT_EQ(sizeEvents, 1);
    // The width comes from the best size, 55, while the height is the given 25. This is a real
    // change of size and brings the count to 2.
    win->SetSize(-1, -1, -1, 25, ztSIZE_AUTO_WIDTH);
    EXPECT_EQ(win->GetSize(), ztSize(55, 25));
    win->SetSize(-1, -1, -1, -1, ztSIZE_AUTO);
    EXPECT_EQ(win->GetSize(), ztSize(55, 66));
    win->SendSizeEvent();
    // One forced event, two real changes of size and the explicit SendSizeEvent make four.
    EXPECT_EQ(sizeEvents, 4);
}

TEST_F(WindowTest, SystemColourChangesReachEveryChild)
{
    ztWindow* a = new ztWindow(top.get(), ztID_ANY);
    ztWindow* b = new ztWindow(a, ztID_ANY);
    std::vector<ztObject*> seen;
    // Windows sends this message to top-level windows alone, so the children depend on the library
    // to pass it down.
    for (ztWindow* w : {a, b})
        w->Bind(ztEVT_SYS_COLOUR_CHANGED,
                [&seen](ztSysColourChangedEvent& e)
                {
                    seen.push_back(e.GetEventObject());
                    e.Skip();
                });
    ::SendMessageW(top->GetHWND(), WM_SYSCOLORCHANGE, 0, 0);
    // The exact list shows that the parent comes before its child and that each is notified once.
    EXPECT_EQ(seen, (std::vector<ztObject*>{a, b}));
}

TEST_F(WindowTest, EndOfSessionQueriesTheApplication)
{
    bool loggingOff = false, canVeto = false;
    int ends = 0;
    ztTheApp->Bind(ztEVT_QUERY_END_SESSION,
                   [&](ztCloseEvent& e)
                   {
                       loggingOff = e.GetLoggingOff();
                       canVeto = e.CanVeto();
                       // The veto becomes the answer to the system: WM_QUERYENDSESSION returns 0,
                       // which refuses the end of the session.
                       e.Veto();
                   });
    ztTheApp->Bind(ztEVT_END_SESSION,
                   [&](ztCloseEvent& e)
                   {
                       ++ends;
                       canVeto = e.CanVeto();
                   });
    // The reason travels in the last parameter, and ENDSESSION_LOGOFF there is what makes
    // GetLoggingOff true.
    EXPECT_EQ(::SendMessageW(top->GetHWND(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), 0);
    EXPECT_TRUE(loggingOff);
    EXPECT_TRUE(canVeto);

    // The end itself goes to the application only from its top window and
    // only when the session really ends.
    ztAppBase* app = static_cast<ztAppBase*>(ztTheApp);
    ::SendMessageW(top->GetHWND(), WM_ENDSESSION, TRUE, 0);
    // The window has not been made the application's top window yet, so its message is not passed
    // on.
    EXPECT_EQ(ends, 0);
    app->SetTopWindow(top.get());
    ::SendMessageW(top->GetHWND(), WM_ENDSESSION, FALSE, 0);
    // FALSE means that the session goes on after all, so even the top window stays silent.
    EXPECT_EQ(ends, 0);
    ::SendMessageW(top->GetHWND(), WM_ENDSESSION, TRUE, 0);
    EXPECT_EQ(ends, 1);
    // Still true from the query until the end handler overwrote it: by then the end can no longer
    // be vetoed.
    EXPECT_FALSE(canVeto);
}

// Help texts kept by the help provider, and the help event of the window base.
#include "zt/cshelp.h"

#include "support/window_fixture.h"

namespace
{
// A simple provider that records where it was asked to show help.
class RecordingHelpProvider : public ztSimpleHelpProvider
{
public:
    bool ShowHelpAtPoint(ztWindowBase* window, const ztPoint& point,
                         ztHelpEvent::Origin origin) override
    {
        shownFor = window;
        shownAt = point;
        shownOrigin = origin;
        return answer;
    }

    bool answer = true;
    ztWindowBase* shownFor = nullptr;
    ztPoint shownAt{-100, -100};
    ztHelpEvent::Origin shownOrigin = ztHelpEvent::Origin_Unknown;
};

class HelpTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ASSERT_EQ(ztHelpProvider::Set(provider), nullptr);
    }
    void TearDown() override
    {
        EXPECT_EQ(ztHelpProvider::Set(nullptr), provider);
        delete provider;
        WindowTest::TearDown();
    }

    // Sends a help event to win and answers whether a handler skipped it.
    static bool SendHelp(ztWindow* win, const ztPoint& pos, ztHelpEvent::Origin origin)
    {
        ztHelpEvent event(ztEVT_HELP, win->GetId(), pos.x, pos.y, origin);
        event.SetEventObject(win);
        win->GetEventHandler()->ProcessEvent(event);
        return event.GetSkipped();
    }

    RecordingHelpProvider* provider = new RecordingHelpProvider;
};
} // namespace

TEST_F(HelpTest, WindowTextsComeBeforeIdentifierTexts)
{
    ztWindow* a = new ztWindow(top.get(), 700);
    ztWindow* b = new ztWindow(top.get(), 700);
    ztWindow* other = new ztWindow(top.get(), 701);
    EXPECT_EQ(a->GetHelpText(), L"");

    a->SetHelpTextForId(L"shared");
    a->SetHelpText(L"own");
    EXPECT_EQ(a->GetHelpText(), L"own");
    EXPECT_EQ(b->GetHelpText(), L"shared");
    EXPECT_EQ(other->GetHelpText(), L"");
    EXPECT_EQ(a->GetHelpTextAtPoint(ztPoint(1, 1), ztHelpEvent::Origin_Keyboard), L"own");

    // An empty text lets the identifier's text show through again.
    a->SetHelpText(L"");
    EXPECT_EQ(a->GetHelpText(), L"shared");
}

TEST_F(HelpTest, DestroyedWindowIsForgotten)
{
    ztWindow* win = new ztWindow(top.get(), ztID_ANY);
    win->SetHelpText(L"gone soon");
    const ztWindowBase* address = win;
    delete win;
    // A window built later at the same address starts without help.
    EXPECT_EQ(provider->GetHelp(address), L"");
}

TEST_F(HelpTest, WithoutProviderTextsAreNotKept)
{
    ztWindow* win = new ztWindow(top.get(), ztID_ANY);
    EXPECT_EQ(ztHelpProvider::Set(nullptr), provider);
    win->SetHelpText(L"lost");
    EXPECT_EQ(win->GetHelpText(), L"");
    EXPECT_TRUE(SendHelp(win, ztPoint(0, 0), ztHelpEvent::Origin_HelpButton));
    ztHelpProvider::Set(provider);
    EXPECT_EQ(win->GetHelpText(), L"");
}

TEST_F(HelpTest, HelpEventAsksTheProviderAtThePosition)
{
    ztWindow* win = new ztWindow(top.get(), ztID_ANY, ztPoint(20, 30), ztSize(100, 60));
    const ztPoint inside = win->ClientToScreen(ztPoint(10, 10));
    const ztPoint outside = win->ClientToScreen(ztPoint(150, 10));
    const ztPoint below =
        win->ClientToScreen(ztPoint(2 * win->GetCharWidth(), 60 + win->GetCharHeight()));
    struct Case
    {
        ztPoint pos;
        ztHelpEvent::Origin origin;
        ztPoint expected;
    };
    const Case cases[] = {
        {inside, ztHelpEvent::Origin_Keyboard, inside},
        // F1 with the mouse elsewhere: just below the window.
        {outside, ztHelpEvent::Origin_Keyboard, below},
        // Only the keyboard's position is replaced.
        {outside, ztHelpEvent::Origin_HelpButton, outside},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.origin);
        provider->shownFor = nullptr;
        EXPECT_FALSE(SendHelp(win, c.pos, c.origin));
        EXPECT_EQ(provider->shownFor, win);
        EXPECT_EQ(provider->shownAt, c.expected);
        EXPECT_EQ(provider->shownOrigin, c.origin);
    }

    // Help the provider could not show goes on to the next handler.
    provider->answer = false;
    EXPECT_TRUE(SendHelp(win, inside, ztHelpEvent::Origin_HelpButton));
}

TEST(SimpleHelpProvider, CannotShowHelpOnItsOwn)
{
    ztSimpleHelpProvider provider;
    EXPECT_FALSE(provider.ShowHelp(nullptr));
    EXPECT_FALSE(provider.ShowHelpAtPoint(nullptr, ztPoint(0, 0), ztHelpEvent::Origin_Keyboard));
    EXPECT_EQ(provider.GetHelp(nullptr), L"");
}

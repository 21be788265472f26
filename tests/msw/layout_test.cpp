// Constraint layout with real child windows: edges tied to the parent and
// to siblings, solved in any creation order, and constraints that outlive
// the windows they name.
#include "zt/layout.h"

#include "support/window_fixture.h"

namespace
{
class ConstraintTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        panel = new ztWindow(top.get(), ztID_ANY, ztPoint(0, 0), ztSize(200, 100));
        panel->SetSize(200, 100);
        ASSERT_EQ(panel->GetClientSize(), ztSize(200, 100));
    }

    ztWindow* Child(const ztRect& initial = ztRect(0, 0, 10, 10))
    {
        ztWindow* win = new ztWindow(panel, ztID_ANY);
        win->SetSize(initial);
        return win;
    }

    static ztRect Bounds(const ztWindow* win) { return win->GetRect(); }

    ztWindow* panel = nullptr;
};
} // namespace

TEST_F(ConstraintTest, EdgesFollowTheParentAndSiblings)
{
    ztWindow* a = Child();
    ztWindow* b = Child();
    ztWindow* c = Child(ztRect(0, 0, 10, 25));

    // a: 10 in from the top left, half the parent's width, 30 high.
    ztLayoutConstraints* ca = new ztLayoutConstraints;
    ca->left.SameAs(panel, ztLeft, 10);
    ca->top.SameAs(panel, ztTop, 10);
    ca->width.PercentOf(panel, ztWidth, 50);
    ca->height.Absolute(30);
    a->SetConstraints(ca);

    // b: right of a, up to 10 from the parent's right edge, as tall as a.
    ztLayoutConstraints* cb = new ztLayoutConstraints;
    cb->left.RightOf(a, 5);
    cb->top.SameAs(a, ztTop);
    cb->right.SameAs(panel, ztRight, 10);
    cb->height.SameAs(a, ztHeight);
    b->SetConstraints(cb);

    // c: centred below a, its height left as it is.
    ztLayoutConstraints* cc = new ztLayoutConstraints;
    cc->centreX.SameAs(panel, ztCentreX);
    cc->top.Below(a, 5);
    cc->width.Absolute(40);
    cc->height.AsIs();
    c->SetConstraints(cc);

    EXPECT_TRUE(panel->Layout());
    EXPECT_EQ(Bounds(a), ztRect(10, 10, 100, 30));
    EXPECT_EQ(Bounds(b), ztRect(115, 10, 75, 30));
    EXPECT_EQ(Bounds(c), ztRect(80, 45, 40, 25));
    EXPECT_EQ(cb->width.GetValue(), 75) << "derived from left and right";

    // The layout follows a new parent size.
    panel->SetSize(300, 100);
    panel->Layout();
    EXPECT_EQ(Bounds(a), ztRect(10, 10, 150, 30));
    EXPECT_EQ(Bounds(b), ztRect(165, 10, 125, 30));
    EXPECT_EQ(Bounds(c), ztRect(130, 45, 40, 25));

    // The best size holds every constrained child.
    ztLayoutConstraints* own = new ztLayoutConstraints;
    own->left.Absolute(0);
    own->top.Absolute(0);
    own->width.AsIs();
    own->height.AsIs();
    panel->SetConstraints(own);
    EXPECT_EQ(panel->GetBestSize(), ztSize(290, 70));
}

TEST_F(ConstraintTest, SiblingsMaySolveInAnyCreationOrder)
{
    // Each one depends on the one created after it.
    ztWindow* third = Child();
    ztWindow* second = Child();
    ztWindow* first = Child();
    struct Link
    {
        ztWindow* win;
        ztWindow* leftOf;
    } links[] = {{third, second}, {second, first}};
    for (const Link& link : links)
    {
        ztLayoutConstraints* c = new ztLayoutConstraints;
        c->left.RightOf(link.leftOf, 2);
        c->top.Absolute(0);
        c->width.Absolute(20);
        c->height.Absolute(20);
        link.win->SetConstraints(c);
    }
    ztLayoutConstraints* c = new ztLayoutConstraints;
    c->left.Absolute(1);
    c->top.Absolute(0);
    c->width.Absolute(20);
    c->height.Absolute(20);
    first->SetConstraints(c);

    panel->Layout();
    EXPECT_EQ(first->GetPosition().x, 1);
    EXPECT_EQ(second->GetPosition().x, 23);
    EXPECT_EQ(third->GetPosition().x, 45);
}

TEST_F(ConstraintTest, NestedWindowsFollowTheirParentsNewSize)
{
    ztWindow* inner = Child();
    ztWindow* grandChild = new ztWindow(inner, ztID_ANY);
    ztLayoutConstraints* ci = new ztLayoutConstraints;
    ci->left.Absolute(0);
    ci->top.Absolute(0);
    ci->right.SameAs(panel, ztRight);
    ci->bottom.SameAs(panel, ztBottom);
    inner->SetConstraints(ci);
    ztLayoutConstraints* cg = new ztLayoutConstraints;
    cg->left.Absolute(0);
    cg->top.Absolute(0);
    cg->width.PercentOf(inner, ztWidth, 25);
    cg->bottom.SameAs(inner, ztBottom, 4);
    grandChild->SetConstraints(cg);

    panel->Layout();
    EXPECT_EQ(Bounds(inner), ztRect(0, 0, 200, 100));
    // Against the size the parent is being given, not the one it had.
    EXPECT_EQ(Bounds(grandChild), ztRect(0, 0, 50, 96));
}

TEST_F(ConstraintTest, ConstraintsNamingADestroyedWindowKeepThePlace)
{
    ztWindow* anchor = Child(ztRect(0, 0, 50, 20));
    ztWindow* follower = Child();
    ztLayoutConstraints* c = new ztLayoutConstraints;
    c->left.RightOf(anchor, 10);
    c->top.Below(anchor);
    c->width.AsIs();
    c->height.AsIs();
    follower->SetConstraints(c);
    ASSERT_NE(anchor->GetConstraintsInvolvedIn(), nullptr);
    EXPECT_TRUE(anchor->GetConstraintsInvolvedIn()->Find(follower));

    panel->Layout();
    EXPECT_EQ(Bounds(follower), ztRect(60, 20, 10, 10));

    delete anchor;
    EXPECT_EQ(c->left.GetOtherWindow(), nullptr);
    EXPECT_EQ(c->left.GetRelationship(), ztAsIs);
    panel->Layout();
    EXPECT_EQ(Bounds(follower), ztRect(60, 20, 10, 10));

    // A constrained window that goes first leaves nothing behind either.
    ztWindow* other = Child();
    ztLayoutConstraints* co = new ztLayoutConstraints;
    co->left.SameAs(follower, ztLeft);
    other->SetConstraints(co);
    delete other;
    EXPECT_EQ(follower->GetConstraintsInvolvedIn()->GetCount(), 0u);

    // An edge tied after the constraints were handed over is not tracked:
    // once the window it names is gone the solver ignores it, and neither
    // the layout nor the destruction touches the dead window.
    ztWindow* late = Child(ztRect(30, 0, 10, 10));
    c->left.RightOf(late, 1);
    panel->Layout();
    EXPECT_EQ(follower->GetPosition().x, 41);
    delete late;
    panel->Layout();
    EXPECT_EQ(follower->GetPosition().x, 41) << "left where it was";
    delete follower;
}

TEST_F(ConstraintTest, UnsatisfiableConstraintsLeaveTheWindowAlone)
{
    // a and b each wait for the other, and c names a window that is not a
    // sibling: none can be solved, and the layout ends.
    ztWindow* a = Child(ztRect(1, 2, 3, 4));
    ztWindow* b = Child(ztRect(5, 6, 7, 8));
    ztWindow* c = Child(ztRect(9, 9, 9, 9));
    ztWindow* stranger = new ztWindow(top.get(), ztID_ANY);
    struct Tie
    {
        ztWindow* win;
        ztWindow* other;
    } ties[] = {{a, b}, {b, a}, {c, stranger}};
    for (const Tie& tie : ties)
    {
        ztLayoutConstraints* cons = new ztLayoutConstraints;
        cons->left.SameAs(tie.other, ztLeft);
        cons->top.Absolute(0);
        cons->width.Absolute(10);
        cons->height.Absolute(10);
        tie.win->SetConstraints(cons);
    }
    panel->Layout();
    EXPECT_EQ(Bounds(a), ztRect(1, 2, 3, 4));
    EXPECT_EQ(Bounds(b), ztRect(5, 6, 7, 8));
    EXPECT_EQ(Bounds(c), ztRect(9, 9, 9, 9));
    EXPECT_FALSE(a->GetConstraints()->AreSatisfied());
}

TEST_F(ConstraintTest, TwoKnownConstraintsOfADirectionGiveTheOtherTwo)
{
    struct Case
    {
        ztEdge known1;
        int value1;
        ztEdge known2;
        int value2;
    };
    const Case cases[] = {
        {ztLeft, 10, ztWidth, 30},    {ztRight, 40, ztWidth, 30},  {ztLeft, 10, ztRight, 40},
        {ztCentreX, 25, ztWidth, 30}, {ztLeft, 10, ztCentreX, 25}, {ztRight, 40, ztCentreX, 25},
    };
    ztWindow* win = Child();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.known1) * 10 + int(c.known2));
        ztLayoutConstraints cons;
        ztIndividualLayoutConstraint* horizontal[] = {&cons.left, &cons.right, &cons.width,
                                                      &cons.centreX};
        for (ztIndividualLayoutConstraint* ic : horizontal)
        {
            if (ic->GetMyEdge() == c.known1)
                ic->Absolute(c.value1);
            else if (ic->GetMyEdge() == c.known2)
                ic->Absolute(c.value2);
        }
        cons.top.Absolute(0);
        cons.height.Absolute(0);
        int changes = 0;
        EXPECT_TRUE(cons.SatisfyConstraints(win, &changes));
        EXPECT_EQ(changes, 8);
        EXPECT_EQ(cons.left.GetValue(), 10);
        EXPECT_EQ(cons.right.GetValue(), 40);
        EXPECT_EQ(cons.width.GetValue(), 30);
        EXPECT_EQ(cons.centreX.GetValue(), 25);
    }
}

// Sizers with real windows: placement, the window's size model, fitting,
// the containing-sizer links and destruction in either order.
#include "zt/sizer.h"

#include "zt/button.h"
#include "zt/statbox.h"

#include "support/window_fixture.h"

#include <algorithm>

namespace
{
// Fixture with one plain panel of 200 by 100 in the top window. Tests give it children and a
// sizer, then check positions after Layout(). Windows belong to their parent and are only linked
// to a sizer, while a sizer set on a window is deleted by it, so many tests check that these links
// are cleared in whichever order things go.
class SizerWindowTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        panel = new ztWindow(top.get(), ztID_ANY, ztPoint(0, 0), ztSize(200, 100));
    }

    // A child of the panel whose minimum size is `size`.
    ztWindow* Child(const ztSize& size, int id = ztID_ANY)
    {
        return new ztWindow(panel, id, ztDefaultPosition, size);
    }

    // Position and size in the parent's client coordinates, the ones a sizer works in.
    static ztRect Bounds(const ztWindow* win) { return ztRect(win->GetPosition(), win->GetSize()); }

    ztWindow* panel = nullptr;
};
} // namespace

TEST_F(SizerWindowTest, WindowItemsTakeTheirEffectiveMinimumAndAreLaidOut)
{
    ztWindow* fixed = Child(ztSize(30, 20));
    ztWindow* stretch = Child(ztSize(10, 10));
    ztBoxSizer* sizer = new ztBoxSizer(ztHORIZONTAL);
    sizer->Add(fixed, 0, ztALL, 5);
    sizer->Add(stretch, 1, ztEXPAND);
    panel->SetSizer(sizer);
    EXPECT_EQ(fixed->GetContainingSizer(), sizer);
    EXPECT_EQ(sizer->GetContainingWindow(), panel);
    // The fixed item needs 30 + 2 * 5 = 40 by 20 + 2 * 5 = 30, the other 10 by 10. Widths add up
    // along the box, and the larger height wins.
    EXPECT_EQ(sizer->GetMinSize(), ztSize(40 + 10, 30));

    panel->SetSize(200, 100);
    panel->Layout();
    EXPECT_EQ(Bounds(fixed), ztRect(5, 5, 30, 20));
    // The stretching item takes the width that is left, 200 - 40 = 160, and ztEXPAND gives it the
    // full height.
    EXPECT_EQ(Bounds(stretch), ztRect(40, 0, 160, 100));
}

TEST_F(SizerWindowTest, FixedMinSizeTakesTheCurrentSize)
{
    ztWindow* win = Child(ztDefaultSize);
    // Created with the default size and resized afterwards, so the minimum can only come from the
    // size at the time of Add().
    win->SetSize(44, 33);
    ztBoxSizer sizer(ztVERTICAL);
    ztSizerItem* item = sizer.Add(win, 0, ztFIXED_MINSIZE);
    EXPECT_EQ(win->GetMinSize(), ztSize(44, 33));
    EXPECT_EQ(item->GetMinSize(), ztSize(44, 33));
    EXPECT_FLOAT_EQ(item->GetRatio(), 44.0f / 33.0f);
    // The sizer lives on the stack, so the window is unlinked before the sizer goes.
    sizer.Detach(win);
}

TEST_F(SizerWindowTest, HiddenWindowTakesNoSpaceUnlessReserved)
{
    for (bool reserve : {false, true})
    {
        ztWindow* a = Child(ztSize(20, 10));
        ztWindow* hidden = Child(ztSize(30, 10));
        ztWindow* b = Child(ztSize(20, 10));
        ztBoxSizer* sizer = new ztBoxSizer(ztHORIZONTAL);
        sizer->Add(a);
        sizer->Add(hidden, 0, reserve ? ztRESERVE_SPACE_EVEN_IF_HIDDEN : 0);
        sizer->Add(b);
        panel->SetSizer(sizer);
        EXPECT_TRUE(sizer->Hide(hidden));
        EXPECT_FALSE(hidden->IsShown());
        // The sizer reports an item with reserved space as shown, although its window is hidden.
        EXPECT_EQ(sizer->IsShown(hidden), reserve);
        panel->Layout();
        // With the space kept, b starts at 20 + 30 = 50, otherwise right after a at 20.
        EXPECT_EQ(b->GetPosition().x, reserve ? 50 : 20);
        EXPECT_FALSE(hidden->IsShown()) << "reserving space does not show the window";
        // Drops the sizer first and then the windows, which leaves the panel empty for the second
        // round.
        panel->SetSizer(nullptr);
        panel->DestroyChildren();
    }
}

TEST_F(SizerWindowTest, DetachReplaceAndClearKeepTheBackPointersRight)
{
    ztWindow* a = Child(ztSize(10, 10));
    ztWindow* b = Child(ztSize(10, 10));
    ztWindow* c = Child(ztSize(10, 10));
    ztBoxSizer* outer = new ztBoxSizer(ztVERTICAL);
    ztBoxSizer* inner = new ztBoxSizer(ztHORIZONTAL);
    outer->Add(a);
    outer->Add(inner);
    inner->Add(b);
    panel->SetSizer(outer);
    EXPECT_EQ(b->GetContainingSizer(), inner);
    EXPECT_EQ(inner->GetContainingWindow(), panel);
    EXPECT_EQ(outer->GetItem(b), nullptr);
    // The nested search returns the item held by the inner sizer itself.
    EXPECT_EQ(outer->GetItem(b, true), inner->GetItem(0));

    // Replace searches nested sizers only when asked to.
    EXPECT_FALSE(outer->Replace(b, c));
    EXPECT_TRUE(outer->Replace(b, c, true));
    // The replaced window loses its link but is not destroyed; the child count at the end includes
    // it.
    EXPECT_EQ(b->GetContainingSizer(), nullptr);
    EXPECT_EQ(c->GetContainingSizer(), inner);

    // Detach lets the window live on without the sizer.
    EXPECT_TRUE(outer->Detach(a));
    EXPECT_EQ(a->GetContainingSizer(), nullptr);
    EXPECT_FALSE(outer->Detach(a));

    // Replacing the nested sizer's item deletes the nested sizer.
    EXPECT_TRUE(outer->Replace(size_t(0), new ztSizerItem(a)));
    EXPECT_EQ(a->GetContainingSizer(), outer);
    // c was in the nested sizer and is released, not destroyed, when that is deleted.
    EXPECT_EQ(c->GetContainingSizer(), nullptr);

    outer->Clear(false);
    EXPECT_EQ(a->GetContainingSizer(), nullptr);
    // a, b and c are all still children of the panel: Clear(false) removes items and leaves
    // windows alone.
    EXPECT_EQ(panel->GetChildren().GetCount(), 3u);
}

TEST_F(SizerWindowTest, ClearAndDeleteWindowsDestroyTheWindows)
{
    ztBoxSizer* sizer = new ztBoxSizer(ztVERTICAL);
    ztBoxSizer* inner = new ztBoxSizer(ztVERTICAL);
    sizer->Add(Child(ztSize(10, 10)));
    sizer->Add(inner);
    inner->Add(Child(ztSize(10, 10)));
    panel->SetSizer(sizer);
    // A child in no sizer, to show that only managed windows are deleted.
    ztWindow* kept = Child(ztSize(5, 5));

    sizer->DeleteWindows();
    EXPECT_EQ(panel->GetChildren().GetCount(), 1u);
    // The two items are the one that held a window and the nested sizer. The window in the nested
    // sizer was deleted as well, which leaves `kept` as the only child.
    EXPECT_EQ(sizer->GetItemCount(), 2u) << "the items stay, empty";
    EXPECT_FALSE(sizer->GetItem(0)->IsWindow());

    sizer->Add(Child(ztSize(10, 10)));
    // Removes the items and deletes the window added just above; the nested sizer goes with its
    // item.
    sizer->Clear(true);
    EXPECT_TRUE(sizer->IsEmpty());
    EXPECT_EQ(panel->GetChildren().GetCount(), 1u);
    EXPECT_EQ(panel->GetChildren().GetFirst()->GetData(), kept);
}

TEST_F(SizerWindowTest, DestroyingAWindowRemovesItsItem)
{
    ztWindow* doomed = Child(ztSize(10, 10));
    ztWindow* stays = Child(ztSize(10, 10));
    ztBoxSizer* sizer = new ztBoxSizer(ztHORIZONTAL);
    ztBoxSizer* inner = new ztBoxSizer(ztHORIZONTAL);
    sizer->Add(inner);
    inner->Add(doomed);
    sizer->Add(stays);
    panel->SetSizer(sizer);

    // The window sits in the nested sizer, not in the one set on the panel, so its own link to its
    // containing sizer is what finds the item to remove.
    doomed->Destroy();
    EXPECT_TRUE(inner->IsEmpty());
    panel->Layout();
    EXPECT_EQ(stays->GetPosition().x, 0) << "an empty nested sizer takes no space";
}

TEST_F(SizerWindowTest, DestroyingTheParentWithItsSizerAndChildren)
{
    ztWindow* parent = new ztWindow(top.get(), ztID_ANY);
    ztWindow* child = new ztWindow(parent, ztID_ANY, ztDefaultPosition, ztSize(10, 10));
    ztWindow* outsider = new ztWindow(top.get(), ztID_ANY, ztDefaultPosition, ztSize(10, 10));
    ztBoxSizer* sizer = new ztBoxSizer(ztVERTICAL);
    sizer->Add(child);
    sizer->Add(outsider); // not a child of the parent: survives it
    parent->SetSizer(sizer);

    // The panel-like parent goes with its sizer and its child; the link of `outsider` to that
    // sizer must be cleared, or it would point at a deleted object.
    parent->Destroy();
    EXPECT_EQ(outsider->GetContainingSizer(), nullptr);
    // Destroying it now must not touch the sizer that is already gone.
    outsider->Destroy();
}

TEST_F(SizerWindowTest, DeletingTheSizerFirstLeavesTheWindowsFree)
{
    ztWindow* a = Child(ztSize(10, 10));
    ztBoxSizer* sizer = new ztBoxSizer(ztVERTICAL);
    sizer->Add(a);
    panel->SetSizer(sizer);
    panel->SetSizer(nullptr); // deletes the old sizer
    EXPECT_EQ(a->GetContainingSizer(), nullptr);
    EXPECT_EQ(panel->GetSizer(), nullptr);
}

TEST_F(SizerWindowTest, SetItemMinSizeReachesTheWindow)
{
    ztWindow* a = Child(ztSize(10, 10));
    ztBoxSizer* outer = new ztBoxSizer(ztVERTICAL);
    ztBoxSizer* inner = new ztBoxSizer(ztVERTICAL);
    outer->Add(inner);
    inner->Add(a);
    panel->SetSizer(outer);
    // The window is found through the nested sizer, and its new minimum reaches both the window
    // and the outer sizer's own minimum.
    EXPECT_TRUE(outer->SetItemMinSize(a, 70, 40));
    EXPECT_EQ(a->GetMinSize(), ztSize(70, 40));
    EXPECT_EQ(outer->GetMinSize(), ztSize(70, 40));
    // The last argument asks for the nested search, as the window is not a direct item of the
    // outer sizer.
    EXPECT_TRUE(outer->Show(a, false, true));
    EXPECT_FALSE(a->IsShown());
}

TEST_F(SizerWindowTest, FitAndSizeHintsSizeTheClientAreaToTheMinimum)
{
    ztBoxSizer* sizer = new ztBoxSizer(ztVERTICAL);
    sizer->Add(Child(ztSize(120, 30)), 0, ztALL, 10);
    sizer->Add(Child(ztSize(60, 20)));
    panel->SetSizer(sizer);

    // Width is the larger of 120 + 2 * 10 and 60, so 140; height is 30 + 2 * 10 + 20 = 70.
    EXPECT_EQ(sizer->ComputeFittingClientSize(panel), ztSize(140, 70));
    EXPECT_EQ(sizer->ComputeFittingWindowSize(panel), panel->ClientToWindowSize(ztSize(140, 70)));
    const ztSize fitted = sizer->Fit(panel);
    EXPECT_EQ(fitted, panel->GetSize());
    EXPECT_EQ(panel->GetClientSize(), ztSize(140, 70));

    // Enlarged first, so that SetSizeHints has to shrink the panel back as well as set its
    // minimum.
    panel->SetSize(300, 300);
    sizer->SetSizeHints(panel);
    EXPECT_EQ(panel->GetClientSize(), ztSize(140, 70));
    EXPECT_EQ(panel->GetMinClientSize(), ztSize(140, 70));

    // A maximum size limits the fit of a child window.
    panel->SetMaxSize(ztSize(100, -1));
    // The width of 140 is cut to 100; -1 sets no limit, so the height stays 70.
    EXPECT_EQ(sizer->ComputeFittingClientSize(panel), ztSize(100, 70));
}

TEST_F(SizerWindowTest, FitTopLevelWindowAddsItsFrame)
{
    ztBoxSizer* sizer = new ztBoxSizer(ztVERTICAL);
    sizer->Add(new ztWindow(top.get(), ztID_ANY, ztDefaultPosition, ztSize(150, 90)));
    // The fixture's panel is a child of the top window outside this sizer, and is removed so that
    // only the sized window remains.
    panel->Destroy();
    top->SetSizer(sizer);
    const ztSize window = sizer->Fit(top.get());
    EXPECT_EQ(top->GetClientSize(), ztSize(150, 90));
    EXPECT_EQ(window, top->GetSize());
    // The window is larger than its client area by the frame, whose size depends on the system, so
    // only the direction is checked.
    EXPECT_GT(window.x, 150);
    EXPECT_GT(window.y, 90);
}

TEST_F(SizerWindowTest, FitInsideSetsTheVirtualSize)
{
    ztBoxSizer* sizer = new ztBoxSizer(ztVERTICAL);
    sizer->Add(Child(ztSize(500, 400)));
    panel->SetSizer(sizer);
    // Far smaller than the content, so the virtual size cannot come from the panel's own size.
    panel->SetSize(100, 100);
    sizer->FitInside(panel);
    EXPECT_EQ(panel->GetVirtualSize(), ztSize(500, 400));
}

TEST_F(SizerWindowTest, ShapedExpandingWindowFollowsTheKnownWidth)
{
    ztWindow* win = Child(ztSize(40, 20)); // ratio 2
    ztSizerItem item(win, 0, ztEXPAND | ztSHAPED);
    // The known width of 100 divided by the ratio 2 gives the height 50; -1 means that the space
    // in the other direction is not limited.
    EXPECT_TRUE(item.InformFirstDirection(ztHORIZONTAL, 100, -1));
    EXPECT_EQ(item.GetMinSize(), ztSize(100, 50));
    // The height may grow by at most the space left in the other direction:
    // from 20 by 10 to 30, which makes the width 60.
    item.SetMinSize(40, 20);
    EXPECT_TRUE(item.InformFirstDirection(ztHORIZONTAL, 100, 10));
    EXPECT_EQ(item.GetMinSize(), ztSize(60, 30));

    // An item with a proportion gets its size along the box from the sizer, so it does not adapt
    // its minimum here and returns false.
    ztSizerItem proportional(win, 1, ztEXPAND | ztSHAPED);
    EXPECT_FALSE(proportional.InformFirstDirection(ztHORIZONTAL, 100, -1));
}

TEST_F(SizerWindowTest, StaticBoxFramesItsItems)
{
    ztStaticBox* box = new ztStaticBox(panel, ztID_ANY, L"");
    ztWindow* inside = Child(ztSize(60, 30));
    ztStaticBoxSizer* sizer = new ztStaticBoxSizer(box, ztVERTICAL);
    EXPECT_EQ(box->GetContainingSizer(), sizer);
    sizer->Add(inside, 1, ztEXPAND);
    panel->SetSizer(sizer);

    // The box's own frame borders: the label's line at the top.
    for (const wchar_t* label : {L"", L"Group"})
    {
        SCOPED_TRACE(label);
        box->SetLabel(label);
        int top = 0, other = 0;
        box->GetBordersForSizer(&top, &other);
        ASSERT_GT(other, 0);
        ASSERT_GE(top, other);
        const ztSize min = sizer->GetMinSize();
        EXPECT_EQ(min.y, 30 + top + other);
        EXPECT_EQ(min.x, std::max(60 + 2 * other, box->GetBestSize().x));

        panel->SetSize(200, 100);
        panel->Layout();
        EXPECT_EQ(Bounds(box), ztRect(0, 0, 200, 100));
        EXPECT_EQ(Bounds(inside), ztRect(other, top, 200 - 2 * other, 100 - top - other));
    }

    sizer->ShowItems(false);
    EXPECT_FALSE(box->IsShown());
    EXPECT_FALSE(inside->IsShown());
}

TEST_F(SizerWindowTest, StaticBoxSizerCanMakeItsBox)
{
    ztStaticBoxSizer* sizer = new ztStaticBoxSizer(ztHORIZONTAL, panel, L"Options");
    ztStaticBox* box = sizer->GetStaticBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetParent(), panel);
    EXPECT_EQ(box->GetLabel(), L"Options");
    EXPECT_EQ(box->GetName(), L"groupBox");
    EXPECT_EQ(box->GetContainingSizer(), sizer);
    EXPECT_EQ(sizer->GetOrientation(), ztHORIZONTAL);
    delete sizer;
    EXPECT_TRUE(panel->GetChildren().IsEmpty());
}

TEST_F(SizerWindowTest, StaticBoxIsDeletedWithTheSizerUnlessDetached)
{
    ztStaticBox* box = new ztStaticBox(panel, ztID_ANY, L"a");
    ztStaticBox* kept = new ztStaticBox(panel, ztID_ANY, L"b");
    delete new ztStaticBoxSizer(box, ztHORIZONTAL);
    EXPECT_EQ(panel->GetChildren().GetCount(), 1u);

    ztStaticBoxSizer* sizer = new ztStaticBoxSizer(kept, ztHORIZONTAL);
    EXPECT_TRUE(sizer->Detach(kept));
    EXPECT_EQ(sizer->GetStaticBox(), nullptr);
    EXPECT_EQ(kept->GetContainingSizer(), nullptr);
    delete sizer;
    EXPECT_EQ(panel->GetChildren().GetCount(), 1u);

    // A box destroyed first leaves the sizer without one.
    ztStaticBox* early = new ztStaticBox(panel, ztID_ANY, L"c");
    ztStaticBoxSizer* orphan = new ztStaticBoxSizer(early, ztVERTICAL);
    early->Destroy();
    EXPECT_EQ(orphan->GetStaticBox(), nullptr);
    delete orphan;
}

TEST_F(SizerWindowTest, StandardButtonsAreOrderedByRole)
{
    auto button = [this](int id)
    { return new ztButton(panel, id, L"B", ztDefaultPosition, ztSize(30, 20)); };
    ztButton* help = button(ztID_HELP);
    ztButton* cancel = button(ztID_CANCEL);
    ztButton* ok = button(ztID_OK);
    ztButton* other = button(1234);
    ztStdDialogButtonSizer* sizer = new ztStdDialogButtonSizer;
    for (ztButton* b : {help, cancel, ok, other})
        sizer->AddButton(b);
    EXPECT_EQ(sizer->GetAffirmativeButton(), ok);
    EXPECT_EQ(sizer->GetCancelButton(), cancel);
    EXPECT_EQ(sizer->GetHelpButton(), help);
    EXPECT_EQ(sizer->GetNegativeButton(), nullptr);
    sizer->Realize();

    const int border = ok->ConvertDialogToPixels(ztPoint(2, 0)).x;
    ASSERT_GT(border, 0);
    ASSERT_EQ(sizer->GetItemCount(), 4u);
    EXPECT_TRUE(sizer->GetItem(0)->IsSpacer());
    EXPECT_EQ(sizer->GetItem(0)->GetProportion(), 1);
    const ztWindow* expected[] = {ok, cancel, help};
    for (int i = 0; i < 3; ++i)
    {
        ztSizerItem* item = sizer->GetItem(i + 1);
        EXPECT_EQ(item->GetWindow(), expected[i]) << i;
        EXPECT_EQ(item->GetFlag(), ztALIGN_CENTRE | ztLEFT | ztRIGHT);
        EXPECT_EQ(item->GetBorder(), border);
    }

    // The stretch spacer pushes the buttons to the right edge.
    panel->SetSizer(sizer);
    panel->SetSize(300, 40);
    panel->Layout();
    EXPECT_EQ(help->GetPosition().x + 30 + border, 300);
    EXPECT_EQ(ok->GetPosition().y, 10);
}

namespace
{
// A window laid out right to left, without a mirrored native window.
class RightToLeftWindow : public ztWindow
{
public:
    using ztWindow::ztWindow;
    // Changes only the direction the sizer asks for. The native window is not mirrored, so the
    // sizer has to compute the mirrored positions itself.
    ztLayoutDirection GetLayoutDirection() const override { return ztLayout_RightToLeft; }
};
} // namespace

TEST_F(SizerWindowTest, HorizontalBoxMirrorsInARightToLeftWindow)
{
    ztWindow* mirrored = new RightToLeftWindow(top.get(), ztID_ANY, ztPoint(0, 0), ztSize(200, 50));
    ztWindow* a = new ztWindow(mirrored, ztID_ANY, ztDefaultPosition, ztSize(30, 10));
    ztWindow* b = new ztWindow(mirrored, ztID_ANY, ztDefaultPosition, ztSize(20, 10));
    ztBoxSizer* sizer = new ztBoxSizer(ztHORIZONTAL);
    sizer->Add(a);
    sizer->Add(b);
    mirrored->SetSizer(sizer);
    mirrored->Layout();
    // Counted from the right edge: a starts at 200 - 30 = 170 and b at 170 - 20 = 150, both in
    // ordinary left-based coordinates.
    EXPECT_EQ(a->GetPosition(), ztPoint(170, 0));
    EXPECT_EQ(b->GetPosition(), ztPoint(150, 0));
}

TEST_F(SizerWindowTest, FitInsideTopLevelWindowStaysWithinItsMaximum)
{
    panel->Destroy();
    ztBoxSizer* sizer = new ztBoxSizer(ztVERTICAL);
    sizer->Add(new ztWindow(top.get(), ztID_ANY, ztDefaultPosition, ztSize(500, 400)));
    top->SetSizer(sizer);
    top->SetMaxSize(ztSize(300, -1));
    top->SetClientSize(100, 100);
    sizer->FitInside(top.get());
    // The maximum is set for the whole window while the virtual size is about the client area, so
    // the limit is converted first.
    const int maxClientWidth = top->WindowToClientSize(ztSize(300, -1)).x;
    ASSERT_LT(maxClientWidth, 300);
    // The content's width of 500 is cut to the converted maximum; the height has no limit and
    // stays 400.
    EXPECT_EQ(top->GetVirtualSize(), ztSize(maxClientWidth, 400));
}

// The window base: construction and creation, the window tree, destruction,
// shown, enabled and frozen state, and finding windows.
#include "zt/window.h"

#include "zt/app.h"
#include "zt/caret.h"
#include "zt/cshelp.h"
#include "zt/validate.h"

#include "private/windowsizer.h"

#include <algorithm>
#include <vector>

ztIMPLEMENT_ABSTRACT_CLASS(ztWindowBase, ztEvtHandler);

ztWindowList ztTopLevelWindows;
ztMenu* ztCurrentPopupMenu = nullptr;

// clang-format off
ztBEGIN_EVENT_TABLE(ztWindowBase, ztEvtHandler)
    ztEVT_CUSTOM(ztEVT_SIZE, ztID_ANY, ztWindowBase::InternalOnSize)
    ztEVT_CUSTOM(ztEVT_SYS_COLOUR_CHANGED, ztID_ANY, ztWindowBase::OnSysColourChanged)
    ztEVT_CUSTOM(ztEVT_INIT_DIALOG, ztID_ANY, ztWindowBase::OnInitDialog)
    ztEVT_CUSTOM(ztEVT_MIDDLE_DOWN, ztID_ANY, ztWindowBase::OnMiddleClick)
    ztEVT_CUSTOM(ztEVT_HELP, ztID_ANY, ztWindowBase::OnHelp)
ztEND_EVENT_TABLE()
// clang-format on

namespace
{
ztWindow* AsWindow(ztWindowBase* win)
{
    // The cast is unchecked: it relies on every window object really being a ztWindow.
    return static_cast<ztWindow*>(win);
}

bool IsInTopLevelList(const ztWindowBase* win)
{
    return ztTopLevelWindows.Find(static_cast<const ztWindow*>(win)) != nullptr;
}

// Keeps the list of top-level windows in step with the tree: a window is
// listed exactly once while it is top-level or has no parent.
void SyncTopLevelMembership(ztWindowBase* win)
{
    // Both conditions matter: a dialog with a parent is listed because it is top-level, and a
    // plain control without a parent is listed until it gets one.
    const bool belongs = win->IsTopLevel() || !win->GetParent();
    const bool listed = IsInTopLevelList(win);
    if (belongs && !listed)
        ztTopLevelWindows.Append(AsWindow(win));
    else if (!belongs && listed)
        ztTopLevelWindows.DeleteObject(AsWindow(win));
}
} // namespace

ztWindowBase::ztWindowBase()
    : m_windowId(ztID_ANY), m_parent(nullptr), m_minWidth(-1), m_minHeight(-1), m_maxWidth(-1),
      m_maxHeight(-1), m_eventHandler(this), m_windowValidator(nullptr), m_dropTarget(nullptr),
      m_caret(nullptr), m_tooltip(nullptr), m_constraints(nullptr),
      m_constraintsInvolvedIn(nullptr), m_constraintTargets(nullptr), m_windowSizer(nullptr),
      m_containingSizer(nullptr), m_autoLayout(false), m_isShown(true), m_isEnabled(true),
      m_isBeingDeleted(false), m_hasBgCol(false), m_hasFgCol(false), m_hasFont(false),
      m_inheritBgCol(false), m_inheritFgCol(false), m_inheritFont(false), m_windowStyle(0),
      m_exStyle(0), m_themeEnabled(false), m_backgroundStyle(ztBG_STYLE_ERASE),
      m_hasCustomPalette(false), m_virtualWidth(-1), m_virtualHeight(-1),
      m_windowVariant(ztWINDOW_VARIANT_NORMAL), m_bestSizeCache(ztDefaultSize), m_freezeCount(0)
{
}

bool ztWindowBase::CreateBase(ztWindowBase* parent, int winid, const ztPoint& pos,
                              const ztSize& size, long style, const ztString& name)
{
    ztUnusedVar(pos);
    if (winid == ztID_ANY)
        winid = ztIdManager::ReserveId(1);
    m_windowId = winid;
    m_windowStyle = style;
    // The initial size also becomes the minimum size. The list is consulted before
    // SyncTopLevelMembership runs below, so the exception covers just those windows that were
    // listed before this call.
    if (size != ztDefaultSize && !IsInTopLevelList(this))
        SetMinSize(size);
    SetName(name);
    // This sets the child's side of the link alone; the parent's list of children is filled by
    // AddChild. It must precede the membership update, which looks at the parent.
    m_parent = AsWindow(parent);
    SyncTopLevelMembership(this);
    return true;
}

bool ztWindowBase::CreateBase(ztWindowBase* parent, int winid, const ztPoint& pos,
                              const ztSize& size, long style, const ztValidator& validator,
                              const ztString& name)
{
    if (!CreateBase(parent, winid, pos, size, style, name))
        return false;
    SetValidator(validator);
    // The flag is copied once, at creation, so setting it on the parent later does not reach this
    // window from here.
    if (parent && parent->HasExtraStyle(ztWS_EX_VALIDATE_RECURSIVELY))
        SetExtraStyle(GetExtraStyle() | ztWS_EX_VALIDATE_RECURSIVELY);
    return true;
}

ztWindowBase::~ztWindowBase()
{
    ztObject* self = this;
    // A window deleted directly may still be waiting in the pending list; leaving it there would
    // have it deleted a second time.
    ztPendingDelete.erase(std::remove(ztPendingDelete.begin(), ztPendingDelete.end(), self),
                          ztPendingDelete.end());
    // The result is true just when the window was still listed. ztTopLevelWindowBase removes
    // itself and tells the application in its own destructor, so the application is not told again
    // here.
    if (ztTopLevelWindows.DeleteObject(AsWindow(this)))
    {
        // The application ends its main loop when the last one is gone.
        if (ztAppBase* app = dynamic_cast<ztAppBase*>(ztAppConsoleBase::GetInstance()))
            app->OnTopLevelWindowGone(AsWindow(this), ztTopLevelWindows.IsEmpty());
    }

    if (m_parent)
        m_parent->RemoveChild(this);

    delete m_caret;
    m_caret = nullptr;
    delete m_windowValidator;
    m_windowValidator = nullptr;

    DeleteRelatedConstraints();
    SetConstraints(nullptr);

    ztWindowSizerDetach(this);
    DoSetToolTip(nullptr);

    // The provider keys texts by address: a later window at the same
    // address must not inherit this one's help.
    if (ztHelpProvider* provider = ztHelpProvider::Get())
        provider->RemoveHelp(this);

    // Release the identifier last: the pool may hand it out again.
    m_windowId = ztID_NONE;
}

// --- destruction -----------------------------------------------------------

void ztWindowBase::SendDestroyEvent()
{
    // Both Destroy and the destructor of a top-level window can get here, and the event must go
    // out once. The flag is raised before the dispatch, so handlers already see IsBeingDeleted as
    // true and a nested call returns at once.
    if (m_isBeingDeleted)
        return;
    m_isBeingDeleted = true;
    ztWindowDestroyEvent event;
    event.SetId(GetId());
    event.SetEventObject(this);
    GetEventHandler()->ProcessEvent(event);
}

bool ztWindowBase::Destroy()
{
    // The event goes out while the object is still whole. After the delete below neither this
    // method nor the caller may touch the window.
    if (GetHandle())
        SendDestroyEvent();
    delete this;
    return true;
}

bool ztWindowBase::Close(bool force)
{
    ztCloseEvent event(ztEVT_CLOSE_WINDOW, GetId());
    event.SetEventObject(this);
    // Only a real end of the session is a logging off.
    event.SetLoggingOff(false);
    event.SetCanVeto(!force);
    // The answer is false when no handler took the event or when one vetoed it. The veto is read
    // from the local event, not from the window, which a handler may have destroyed by now.
    if (!HandleWindowEvent(event))
        return false;
    return !event.GetVeto();
}

bool ztWindowBase::DestroyChildren()
{
    // A child's Destroy may only schedule its deletion (a parented dialog
    // goes at idle time): walk a snapshot and detach what stays alive, so
    // the loop always ends.
    std::vector<ztWindow*> snapshot;
    snapshot.reserve(m_children.GetCount());
    for (auto* node = m_children.GetFirst(); node; node = node->GetNext())
        snapshot.push_back(node->GetData());

    for (ztWindow* child : snapshot)
    {
        // The lookup compares addresses alone, so a child that has already been deleted is not
        // dereferenced.
        if (!m_children.Find(child))
            continue; // already gone with an earlier sibling
        child->Destroy();
        if (m_children.Find(child))
        {
            // The survivor loses its parent here, and the membership update then puts it in the
            // top-level list, where searches without a parent can still reach it.
            RemoveChild(child);
            SyncTopLevelMembership(child);
        }
    }
    return true;
}

bool ztWindowBase::IsBeingDeleted() const
{
    for (const ztWindowBase* win = this; win; win = win->GetParent())
    {
        if (win->m_isBeingDeleted)
            return true;
        // The climb ends at the first top-level window, after checking it: a dialog does not count
        // as being deleted merely because its parent frame is.
        if (win->IsTopLevel())
            break;
    }
    return false;
}

// --- the tree ----------------------------------------------------------------

ztWindow* ztGetTopLevelParent(ztWindowBase* win)
{
    // The window itself is returned if it is top-level. The result is null for a null argument or
    // when the chain of parents ends without a top-level window.
    while (win && !win->IsTopLevel())
        win = win->GetParent();
    return AsWindow(win);
}

ztWindow* ztWindowBase::GetGrandParent() const
{
    return m_parent ? m_parent->GetParent() : nullptr;
}

ztWindow* ztWindowBase::GetMainWindowOfCompositeControl()
{
    return AsWindow(this);
}

void ztWindowBase::AddChild(ztWindowBase* child)
{
    ztCHECK_RET(child);
    // The child must not be in a list of children already: nothing here checks for duplicates or
    // takes it away from a former parent. Reparent does that removal first.
    m_children.Append(AsWindow(child));
    child->m_parent = AsWindow(this);
    SyncTopLevelMembership(child);
    // The newcomer gets a single Freeze however deep the parent's count is, because a parent
    // passes on just its first Freeze and its last Thaw. With a parent count of 3, the child
    // starts with 1.
    if (IsFrozen() && !child->IsTopLevel())
        child->Freeze();
}

void ztWindowBase::RemoveChild(ztWindowBase* child)
{
    ztCHECK_RET(child);
    // This gives back the one Freeze that a frozen parent had passed on; otherwise the child would
    // stay frozen under its next parent. A child being deleted is left alone.
    if (IsFrozen() && !child->m_isBeingDeleted && !child->IsTopLevel())
        child->Thaw();
    m_children.DeleteObject(AsWindow(child));
    // The top-level list is not updated here, so a caller that keeps the child alive must call
    // SyncTopLevelMembership afterwards.
    if (child->m_parent == this)
        child->m_parent = nullptr;
}

bool ztWindowBase::Reparent(ztWindowBase* newParent)
{
    ztWindowBase* oldParent = GetParent();
    if (newParent == oldParent)
        return false;

    // The enabled state includes the ancestors, so it is taken before the move and compared after
    // it. An enabled button moved from a disabled panel to an enabled one goes from false to true,
    // and is notified although its own flag never changed.
    const bool wasEnabled = IsEnabled();
    if (oldParent)
        oldParent->RemoveChild(this);
    if (newParent)
        newParent->AddChild(this);
    // With a null new parent AddChild does not run, so this is the call that lists the orphaned
    // window.
    SyncTopLevelMembership(this);

    const bool isEnabled = IsEnabled();
    if (isEnabled != wasEnabled)
        NotifyWindowOnEnableChange(isEnabled);
    return true;
}

bool ztWindowBase::IsDescendant(ztWindowBase* win) const
{
    while (win)
    {
        // The question is whether win lies inside this window, and a window counts as its own
        // descendant. This test precedes the top-level one, so a frame contains itself but not the
        // dialogs it owns.
        if (win == this)
            return true;
        if (win->IsTopLevel())
            return false;
        win = win->GetParent();
    }
    return false;
}

void ztWindowBase::DoMoveInTabOrder(ztWindow* win, int order)
{
    ztCHECK_RET(m_parent && win != this);
    ztWindowList& siblings = m_parent->GetChildren();
    auto* target = siblings.Find(win);
    // A window that is not a sibling is rejected before the list is touched, so this window cannot
    // lose its place.
    ztCHECK_RET(target);

    siblings.DeleteObject(AsWindow(this));
    // The node is looked up again because the removal changed the list. With siblings A, B, C,
    // moving C to A with order 0 gives C, A, B; any other order gives A, C, B.
    target = siblings.Find(win);
    if (order == 0)
        siblings.Insert(target, AsWindow(this));
    else if (target->GetNext())
        siblings.Insert(target->GetNext(), AsWindow(this));
    else
        siblings.Append(AsWindow(this));
}

ztWindow* ztWindowBase::DoGetSibling(int order) const
{
    if (!m_parent)
        return nullptr;
    // Siblings follow the order of the parent's list, the same one DoMoveInTabOrder rearranges.
    // The first and last child get null beyond their end.
    auto* node = m_parent->GetChildren().Find(static_cast<const ztWindow*>(this));
    if (!node)
        return nullptr;
    node = order == 0 ? node->GetPrevious() : node->GetNext();
    return node ? node->GetData() : nullptr;
}

// --- finding windows ---------------------------------------------------------

namespace
{
template <typename Match> ztWindow* FindInTree(const ztWindowBase* root, const Match& match)
{
    // The search is depth first and tests a window before its children, so among duplicates the
    // first in that order wins. Top-level children are searched too.
    if (match(root))
        return AsWindow(const_cast<ztWindowBase*>(root));
    for (auto* node = root->GetChildren().GetFirst(); node; node = node->GetNext())
    {
        if (ztWindow* found = FindInTree(node->GetData(), match))
            return found;
    }
    return nullptr;
}

template <typename Match> ztWindow* FindFromParentOrTop(const ztWindow* parent, const Match& match)
{
    if (parent)
        return FindInTree(parent, match);
    // Without a parent, each listed window's tree is searched in list order, and the first match
    // ends the search.
    for (auto* node = ztTopLevelWindows.GetFirst(); node; node = node->GetNext())
    {
        if (ztWindow* found = FindInTree(node->GetData(), match))
            return found;
    }
    return nullptr;
}
} // namespace

ztWindow* ztWindowBase::FindWindow(long winid) const
{
    return FindInTree(this, [winid](const ztWindowBase* w) { return w->GetId() == winid; });
}

ztWindow* ztWindowBase::FindWindow(const ztString& name) const
{
    return FindInTree(this, [&name](const ztWindowBase* w) { return w->GetName() == name; });
}

ztWindow* ztWindowBase::FindWindowById(long winid, const ztWindow* parent)
{
    return FindFromParentOrTop(parent,
                               [winid](const ztWindowBase* w) { return w->GetId() == winid; });
}

ztWindow* ztWindowBase::FindWindowByLabel(const ztString& label, const ztWindow* parent)
{
    return FindFromParentOrTop(parent,
                               [&label](const ztWindowBase* w) { return w->GetLabel() == label; });
}

ztWindow* ztWindowBase::FindWindowByName(const ztString& name, const ztWindow* parent)
{
    ztWindow* found = FindFromParentOrTop(parent, [&name](const ztWindowBase* w)
                                          { return w->GetName() == name; });
    // Labels are tried just when no name matches in the whole range, so a name deep in the tree
    // beats a label near its root.
    return found ? found : FindWindowByLabel(name, parent);
}

// --- shown, enabled, styles, frozen ----------------------------------------------

bool ztWindowBase::Show(bool show)
{
    // False tells the caller that nothing changed. Here the state is merely recorded.
    if (show == m_isShown)
        return false;
    m_isShown = show;
    return true;
}

bool ztWindowBase::IsShownOnScreen() const
{
    // A top-level window answers for itself: a shown dialog counts as on screen even if its parent
    // is hidden.
    return IsShown() && (IsTopLevel() || !m_parent || m_parent->IsShownOnScreen());
}

bool ztWindowBase::Enable(bool enable)
{
    // The window's own flag is compared, not IsEnabled, which would also be false under a disabled
    // parent.
    if (enable == m_isEnabled)
        return false;
    m_isEnabled = enable;
    NotifyWindowOnEnableChange(enable);
    return true;
}

bool ztWindowBase::IsEnabled() const
{
    for (const ztWindowBase* win = this; win; win = win->GetParent())
    {
        if (!win->m_isEnabled)
            return false;
        if (win->IsTopLevel())
            break;
    }
    return true;
}

void ztWindowBase::NotifyWindowOnEnableChange(bool enabled)
{
    DoEnable(enabled);
    OnEnabled(enabled);
    // A disabled top-level window's children follow their native owner.
    if (IsTopLevel() && !enabled)
        return;
    for (auto* node = m_children.GetFirst(); node; node = node->GetNext())
    {
        ztWindow* child = node->GetData();
        // A child disabled on its own account is skipped with its whole subtree, so it stays
        // disabled when the parent is enabled again.
        if (!child->IsTopLevel() && child->IsThisEnabled())
            child->NotifyWindowOnEnableChange(enabled);
    }
}

bool ztWindowBase::ToggleWindowStyle(int flag)
{
    long style = GetWindowStyleFlag();
    // With several bits in the flag, one set bit is enough to clear them all: style 5 with flag 6
    // becomes 1, and the result is false.
    const bool on = (style & flag) == 0;
    SetWindowStyleFlag(on ? style | flag : style & ~flag);
    return on;
}

void ztWindowBase::MakeModal(bool modal)
{
    if (!IsTopLevel())
        return;
    for (auto* node = ztTopLevelWindows.GetFirst(); node; node = node->GetNext())
    {
        ztWindow* win = node->GetData();
        // The loop changes the own flag of the other windows, and Enable carries the change down
        // to their children. Dialogs owned by this window are listed as well, so they are
        // included.
        if (win != this)
            win->Enable(!modal);
    }
}

void ztWindowBase::Freeze()
{
    // Calls nest, and just the step from 0 to 1 does any work: after two Freeze calls the first
    // Thaw merely lowers the count, and the second one thaws.
    if (m_freezeCount++ != 0)
        return;
    DoFreeze();
    for (auto* node = m_children.GetFirst(); node; node = node->GetNext())
    {
        if (!node->GetData()->IsTopLevel())
            node->GetData()->Freeze();
    }
}

void ztWindowBase::Thaw()
{
    // An unmatched Thaw is ignored so the count never goes negative and a
    // later Freeze still freezes.
    ztCHECK_RET(m_freezeCount > 0);
    if (--m_freezeCount != 0)
        return;
    // The order is the reverse of Freeze: the children thaw first, and this window resumes last.
    for (auto* node = m_children.GetFirst(); node; node = node->GetNext())
    {
        if (!node->GetData()->IsTopLevel())
            node->GetData()->Thaw();
    }
    DoThaw();
}

int ztWindowBase::AdjustForLayoutDirection(int x, int width, int widthTotal) const
{
    // Right-to-left layout mirrors the span: x 10 and width 30 in a total of 100 give 60, which
    // leaves the same gap of 10 on the right.
    return GetLayoutDirection() == ztLayout_RightToLeft ? widthTotal - x - width : x;
}

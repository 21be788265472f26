// The window base's side of event dispatch: the pushed handler stack,
// validators before the window's own handlers and propagation to the
// parent after them, validation and data transfer, update-UI and idle
// processing, and the handlers of the base's own event table.
#include "zt/window.h"

#include "zt/cshelp.h"
#include "zt/log.h"
#include "zt/tooltip.h"
#include "zt/validate.h"

#include "private/handlerstack.h"
#include "private/updateui.h"

// --- the handler stack ---------------------------------------------------------

void ztWindowBase::SetEventHandler(ztEvtHandler* handler)
{
    ztCHECK_RET(handler);
    // Only the entry point moves here; the links between the handlers are left to PushEventHandler
    // and PopEventHandler.
    m_eventHandler = handler;
}

void ztWindowBase::PushEventHandler(ztEvtHandler* handler)
{
    ztCHECK_RET(handler);
    // With nothing pushed, the head is the window itself. Pushing A and then B gives B -> A ->
    // window, so the newest handler sees an event first and the window ends the pushed part of the
    // chain. The window gets no back link to the handler above it, which is why the head is
    // compared with this.
    ztEvtHandler* head = GetEventHandler();
    handler->SetNextHandler(head);
    if (head != this)
        head->SetPreviousHandler(handler);
    // The new handler becomes the entry point only after its links are in place.
    SetEventHandler(handler);
}

ztEvtHandler* ztWindowBase::PopEventHandler(bool deleteHandler)
{
    ztEvtHandler* head = GetEventHandler();
    // Nothing is popped when no handler was pushed, when the head has a handler before it, or when
    // it leads nowhere. The stack is then left alone and nothing is deleted, even with
    // deleteHandler set.
    if (head == this || head->GetPreviousHandler() || !head->GetNextHandler())
        return nullptr;

    ztEvtHandler* next = head->GetNextHandler();
    // Both links are cut before the handler is deleted or handed back, so neither it nor the rest
    // of the stack points to the other.
    head->SetNextHandler(nullptr);
    if (next != this)
        next->SetPreviousHandler(nullptr);
    SetEventHandler(next);

    if (deleteHandler)
    {
        delete head;
        // Null is returned after a delete as well, so with deleteHandler the caller can't tell a
        // successful pop from a refused one.
        return nullptr;
    }
    return head;
}

bool ztWindowBase::RemoveEventHandler(ztEvtHandler* handler)
{
    if (!handler || handler == this)
        return false;
    // Removing the head has to move the window's entry point too, so it goes through
    // PopEventHandler. The handler is not deleted and stays with the caller.
    if (handler == GetEventHandler())
    {
        PopEventHandler(false);
        return true;
    }
    // The head was dealt with above, so the search starts one below it. It stops at the window:
    // handlers chained behind the window are not looked at.
    for (ztEvtHandler* h = GetEventHandler()->GetNextHandler(); h && h != this;
         h = h->GetNextHandler())
    {
        if (h == handler)
        {
            handler->Unlink();
            return true;
        }
    }
    return false;
}

bool ztWindowBase::HandleWindowEvent(ztEvent& event) const
{
    // Dispatch starts at the top of the handler stack, not at the window, so pushed handlers get
    // the event first.
    return GetEventHandler()->SafelyProcessEvent(event);
}

void ztPushEventHandlerOnWindow(ztWindow* win, ztEvtHandler* handler)
{
    if (win)
        win->PushEventHandler(handler);
}

void ztRemoveEventHandlerFromWindow(ztWindow* win, ztEvtHandler* handler)
{
    if (win)
        win->RemoveEventHandler(handler);
}

// --- before and after the window's own handlers -----------------------------------

bool ztWindowBase::TryBefore(ztEvent& event)
{
    // The validator sees the events of its own window first.
    if (m_windowValidator && event.GetEventObject() == this &&
        m_windowValidator->ProcessEventLocally(event))
        return true;
    return ztEvtHandler::TryBefore(event);
}

bool ztWindowBase::TryAfter(ztEvent& event)
{
    // From the destroy event on, nothing propagates to the parent: it may
    // be half destroyed itself.
    if (event.ShouldPropagate() && !HasExtraStyle(ztWS_EX_BLOCK_EVENTS) && !m_isBeingDeleted)
    {
        ztWindow* parent = GetParent();
        if (parent && !parent->IsBeingDeleted())
        {
            // The guard lives until the parent's ProcessEvent has returned, so it covers the whole
            // of the parent's handling.
            ztPropagateOnce once(event);
            return parent->GetEventHandler()->ProcessEvent(event);
        }
    }
    // Reached when the event doesn't propagate, when this window blocks it or is being deleted, or
    // when there is no parent that can still take it.
    return ztEvtHandler::TryAfter(event);
}

// --- validators -------------------------------------------------------------

void ztWindowBase::SetValidator(const ztValidator& validator)
{
    delete m_windowValidator;
    // The window keeps a clone of its own, which it deletes when the next validator is set; the
    // caller's object stays with the caller.
    m_windowValidator = static_cast<ztValidator*>(validator.Clone());
    if (m_windowValidator)
        m_windowValidator->SetWindow(this);
}

namespace
{
// One walk for validation and both transfers: the child's validator first,
// then, with recursive validation, the child's own children.
template <typename ValidatorStep, typename ChildStep>
bool WalkChildren(ztWindowBase* win, const ValidatorStep& validatorStep, const ChildStep& childStep)
{
    // The style is read anew at each level, because the child step calls the child's own method,
    // which comes back here. Grandchildren are therefore reached only if this window has the
    // style, and their children only if the child has it too.
    const bool recurse = win->HasExtraStyle(ztWS_EX_VALIDATE_RECURSIVELY);
    for (auto* node = win->GetChildren().GetFirst(); node; node = node->GetNext())
    {
        ztWindow* child = node->GetData();
        ztValidator* validator = child->GetValidator();
        // The first failure ends the walk: later siblings are not visited, and steps already done
        // are not undone. A child without a validator still has its own children walked when
        // recursing.
        if (validator && !validatorStep(validator))
            return false;
        if (recurse && !childStep(child))
            return false;
    }
    return true;
}
} // namespace

bool ztWindowBase::Validate()
{
    // The validators receive the window being validated, the parent of their control. This
    // window's own validator is not run here, only those of its children.
    ztWindow* self = static_cast<ztWindow*>(this);
    return WalkChildren(
        this, [self](ztValidator* v) { return v->Validate(self); },
        [](ztWindow* child) { return child->Validate(); });
}

bool ztWindowBase::TransferDataFromWindow()
{
    return WalkChildren(
        this, [](ztValidator* v) { return v->TransferFromWindow(); },
        [](ztWindow* child) { return child->TransferDataFromWindow(); });
}

bool ztWindowBase::TransferDataToWindow()
{
    return WalkChildren(
        this,
        [](ztValidator* v)
        {
            if (v->TransferToWindow())
                return true;
            // Only the step that failed logs. The levels above just pass the false on, so one
            // failed transfer gives one warning however deep it happened.
            ztLogWarning(L"Could not transfer data to window");
            return false;
        },
        [](ztWindow* child) { return child->TransferDataToWindow(); });
}

void ztWindowBase::InitDialog()
{
    ztInitDialogEvent event(GetId());
    event.SetEventObject(this);
    // Sent through the handler stack, so a pushed handler can act before OnInitDialog fills the
    // controls.
    GetEventHandler()->ProcessEvent(event);
}

void ztWindowBase::OnInitDialog(ztInitDialogEvent&)
{
    // The data goes in first, so update handlers see the controls already filled. A failed
    // transfer doesn't stop the update.
    TransferDataToWindow();
    UpdateWindowUI(ztUPDATE_UI_RECURSE);
}

// --- update UI and idle -----------------------------------------------------------

bool ztUpdateUIWindowIsEligible(ztWindowBase* win)
{
    if (ztUpdateUIEvent::GetMode() == ztUPDATE_UI_PROCESS_SPECIFIED &&
        !win->HasExtraStyle(ztWS_EX_PROCESS_UI_UPDATES))
        return false;
    // Windows inside hidden parents have nothing to show.
    ztWindow* parent = win->GetParent();
    // The parent's visibility counts, not the window's own: a hidden window in a visible parent
    // still gets its event, which is how an update handler can show it again.
    return win->IsTopLevel() || !parent || parent->IsShownOnScreen();
}

void ztWindowBase::UpdateWindowUI(long flags)
{
    ztUpdateUIEvent event(GetId());
    event.SetEventObject(this);
    // The enabled and shown states are applied only if some handler processed the event. The
    // recursion below goes on either way, with a fresh event for each child.
    if (GetEventHandler()->ProcessEvent(event))
        DoUpdateWindowUI(event);

    if (flags & ztUPDATE_UI_RECURSE)
    {
        for (auto* node = m_children.GetFirst(); node; node = node->GetNext())
            node->GetData()->UpdateWindowUI(flags);
    }
}

void ztWindowBase::DoUpdateWindowUI(ztUpdateUIEvent& event)
{
    // Only what the handler has set is applied; a state it didn't touch stays as it is.
    if (event.GetSetEnabled())
        Enable(event.GetEnabled());
    if (event.GetSetShown())
        Show(event.GetShown());
}

void ztWindowBase::OnInternalIdle()
{
    // No recurse flag is passed, because SendIdleEvents calls OnInternalIdle for each child
    // itself; recursing here would update deep windows many times over.
    if (ztUpdateUIEvent::CanUpdate(this))
        UpdateWindowUI(ztUPDATE_UI_FROMIDLE);
}

bool ztWindowBase::SendIdleEvents(ztIdleEvent& event)
{
    // Runs for every window reached, including those that the mode below leaves without an idle
    // event.
    OnInternalIdle();

    bool needMore = false;
    if (ztIdleEvent::GetMode() == ztIDLE_PROCESS_ALL || HasExtraStyle(ztWS_EX_PROCESS_IDLE))
    {
        // One event object serves the whole tree, so its event object is set again for each window
        // that receives it.
        event.SetEventObject(this);
        GetEventHandler()->SafelyProcessEvent(event);
        needMore = event.MoreRequested();
    }

    // A handler may destroy children: walk by taking the next node first.
    for (auto* node = m_children.GetFirst(); node;)
    {
        auto* next = node->GetNext();
        // The child is asked before needMore is looked at, so one window's request for more idle
        // time never cuts its siblings short.
        if (node->GetData()->SendIdleEvents(event))
            needMore = true;
        node = next;
    }
    return needMore;
}

// --- handlers of the base's table ----------------------------------------------

void ztWindowBase::OnSysColourChanged(ztSysColourChangedEvent& event)
{
    for (auto* node = m_children.GetFirst(); node; node = node->GetNext())
    {
        ztWindow* child = node->GetData();
        if (child->IsTopLevel())
            continue;
        // Each child gets its own event, so nothing one child's handlers do to it carries over to
        // the next.
        ztSysColourChangedEvent childEvent;
        childEvent.SetEventObject(child);
        child->GetEventHandler()->ProcessEvent(childEvent);
    }
    Refresh();
    event.Skip();
}

void ztWindowBase::OnMiddleClick(ztMouseEvent& event)
{
    // The information box of Control+Alt+middle click belongs to the common
    // utilities, which are not part of the library yet.
    event.Skip();
}

void ztWindowBase::OnHelp(ztHelpEvent& event)
{
    if (ztHelpProvider* provider = ztHelpProvider::Get())
    {
        ztPoint pos(event.GetX(), event.GetY());
        const ztHelpEvent::Origin origin = event.GetOrigin();
        // F1 carries the mouse position, which may be anywhere: the help
        // then appears just below the window instead.
        if (origin == ztHelpEvent::Origin_Keyboard &&
            !GetClientRect().Contains(ScreenToClient(pos)))
            pos = ClientToScreen(ztPoint(2 * GetCharWidth(), GetClientSize().y + GetCharHeight()));
        if (provider->ShowHelpAtPoint(this, pos, origin))
            return;
    }
    // Without a provider, or if it showed nothing, the event counts as unhandled and can go on to
    // the next handler.
    event.Skip();
}

// --- help texts -------------------------------------------------------------------

void ztWindowBase::SetHelpText(const ztString& text)
{
    // Without a provider the text is dropped; the window keeps no copy of it.
    if (ztHelpProvider* provider = ztHelpProvider::Get())
        provider->AddHelp(this, text);
}

void ztWindowBase::SetHelpTextForId(const ztString& text)
{
    if (ztHelpProvider* provider = ztHelpProvider::Get())
        provider->AddHelp(GetId(), text);
}

ztString ztWindowBase::GetHelpText() const
{
    ztHelpProvider* provider = ztHelpProvider::Get();
    return provider ? provider->GetHelp(this) : ztString();
}

ztString ztWindowBase::GetHelpTextAtPoint(const ztPoint&, ztHelpEvent::Origin) const
{
    // The base has one text for the whole window, so the point and the origin play no part.
    return GetHelpText();
}

// --- focus and navigation ----------------------------------------------------------

ztWindow* ztWindowBase::FindFocus()
{
    ztWindow* focus = DoFindFocus();
    return focus ? focus->GetMainWindowOfCompositeControl() : nullptr;
}

bool ztWindowBase::HasFocus() const
{
    ztWindow* focus = DoFindFocus();
    if (!focus)
        return false;
    // True both for the inner window that really holds the focus and for the composite control it
    // belongs to, whereas FindFocus reports only the latter.
    return focus == this || focus->GetMainWindowOfCompositeControl() == this;
}

bool ztWindowBase::DoNavigateIn(int flags)
{
    ztNavigationKeyEvent event;
    event.SetFlags(flags);
    ztWindow* focus = FindFocus();
    event.SetCurrentFocus(focus);
    // The event is handled by this window but names the focused one, so a handler knows where to
    // move from. Both are null when nothing has the focus.
    event.SetEventObject(focus);
    return GetEventHandler()->ProcessEvent(event);
}

bool ztWindowBase::Navigate(int flags)
{
    // Moving on from a window is the business of its parent; without one there is nowhere to go.
    ztWindow* parent = GetParent();
    return parent && parent->NavigateIn(flags);
}

bool ztWindowBase::HandleAsNavigationKey(const ztKeyEvent& event)
{
    // 9 is the Tab character. Ctrl+Tab gives FromTab, IsForward and WinChange; Shift+Tab gives
    // FromTab alone, which means backwards.
    if (event.GetKeyCode() != 9)
        return false;
    if (ztWindow* parent = GetParent())
    {
        int flags = ztNavigationKeyEvent::FromTab;
        if (!event.ShiftDown())
            flags |= ztNavigationKeyEvent::IsForward;
        if (event.ControlDown())
            flags |= ztNavigationKeyEvent::WinChange;
        parent->NavigateIn(flags);
    }
    // Tab counts as used up even if there is no parent or the focus didn't move.
    return true;
}

// --- popup menus and tooltips ------------------------------------------------------

bool ztWindowBase::PopupMenu(ztMenu* menu, int x, int y)
{
    ztCHECK(menu, false);
    // The menu's invoking window is set and reset here once menus exist.
    struct CurrentMenu
    {
        // Tied to a scope, so the global is cleared on every way out of DoPopupMenu.
        explicit CurrentMenu(ztMenu* m) { ztCurrentPopupMenu = m; }
        ~CurrentMenu() { ztCurrentPopupMenu = nullptr; }
    } current(menu);
    return DoPopupMenu(menu, x, y);
}

int ztWindowBase::DoGetPopupMenuSelectionFromUser(ztMenu& menu, int x, int y)
{
    // This value is what the caller gets if the menu closes without a choice.
    int selection = ztID_NONE;
    auto onSelected = [&selection](ztCommandEvent& event) { selection = event.GetId(); };
    // Does nothing on purpose: while bound, it takes the update events that reach this window, so
    // they change nothing.
    auto onUpdate = [](ztUpdateUIEvent&) {};
    Bind(ztEVT_COMMAND_MENU_SELECTED, onSelected);
    Bind(ztEVT_UPDATE_UI, onUpdate);
    PopupMenu(&menu, x, y);
    // Both handlers are unbound before returning, since onSelected refers to a local variable.
    // They are named so that Unbind gets the same objects as Bind.
    Unbind(ztEVT_UPDATE_UI, onUpdate);
    Unbind(ztEVT_COMMAND_MENU_SELECTED, onSelected);
    return selection;
}

void ztWindowBase::DoSetToolTip(ztToolTip* tip)
{
    // Without this test, setting the current tooltip again would delete it and then keep the dead
    // pointer.
    if (tip == m_tooltip)
        return;
    delete m_tooltip;
    // The window owns the tooltip from here on; null just removes the old one.
    m_tooltip = tip;
    if (m_tooltip)
        m_tooltip->SetWindow(static_cast<ztWindow*>(this));
}

void ztWindowBase::SetToolTip(const ztString& tip)
{
    if (m_tooltip)
        m_tooltip->SetTip(tip);
    else
        DoSetToolTip(new ztToolTip(tip));
}

ztString ztWindowBase::GetToolTipText() const
{
    return m_tooltip ? m_tooltip->GetTip() : ztString();
}

bool ztWindowBase::CopyToolTip(ztToolTip* tip)
{
    // A new tooltip is made from the text, so the two windows never share one. Null removes this
    // window's tooltip and makes the result false.
    DoSetToolTip(tip ? new ztToolTip(tip->GetTip()) : nullptr);
    return tip != nullptr;
}

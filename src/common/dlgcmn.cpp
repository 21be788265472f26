// The platform-independent dialog: affirmative and escape buttons,
// closing, the Escape key, the parent of a modal dialog, the standard
// button and text sizers, and layout adaptation.
#include "zt/dialog.h"

#include "zt/app.h"
#include "zt/button.h"
#include "zt/sizer.h"
#include "zt/statline.h"
#include "zt/stattext.h"

#include <algorithm>
#include <vector>

ztIMPLEMENT_ABSTRACT_CLASS(ztDialogBase, ztTopLevelWindow);
ztIMPLEMENT_DYNAMIC_CLASS(ztWindowModalDialogEvent, ztCommandEvent);

// Gives null when the event object is unset or is not a dialog, which GetReturnCode below turns
// into 0.
ztDialogBase* ztWindowModalDialogEvent::GetDialog() const
{
    return dynamic_cast<ztDialogBase*>(GetEventObject());
}

int ztWindowModalDialogEvent::GetReturnCode() const
{
    const ztDialogBase* dialog = GetDialog();
    return dialog ? dialog->GetReturnCode() : 0;
}

// clang-format off
ztBEGIN_EVENT_TABLE(ztDialogBase, ztTopLevelWindow)
    ztEVT_CUSTOM(ztEVT_COMMAND_BUTTON_CLICKED, ztID_ANY, ztDialogBase::OnButton)
    ztEVT_CUSTOM(ztEVT_CLOSE_WINDOW, ztID_ANY, ztDialogBase::OnCloseWindow)
    ztEVT_CUSTOM(ztEVT_CHAR_HOOK, ztID_ANY, ztDialogBase::OnCharHook)
ztEND_EVENT_TABLE()
// clang-format on

bool ztDialogBase::sm_layoutAdaptation = false;
ztDialogLayoutAdapter* ztDialogBase::sm_layoutAdapter = nullptr;

namespace
{
// The dialogs whose closing is under way: a close request arriving while
// one is handled (from a handler that closes again) is ignored.
std::vector<ztDialogBase*>& ClosingDialogs()
{
    static std::vector<ztDialogBase*> closing;
    return closing;
}

// Compares addresses only and never reads the object.
bool IsPendingDelete(const ztObject* object)
{
    return std::find(ztPendingDelete.begin(), ztPendingDelete.end(), object) !=
           ztPendingDelete.end();
}

// The standard adapter, installed until a program installs its own.
struct DefaultAdapterHolder
{
    ztStandardDialogLayoutAdapter adapter;
    DefaultAdapterHolder() { ztDialogBase::SetLayoutAdapter(&adapter); }
};
} // namespace

// By default OK is the affirmative button, and the escape id ztID_ANY lets
// SendCloseButtonClickEvent pick a button itself.
ztDialogBase::ztDialogBase()
    : m_returnCode(0), m_affirmativeId(ztID_OK), m_escapeId(ztID_ANY), m_layoutAdaptationLevel(3),
      m_layoutAdaptationDone(false), m_layoutAdaptationMode(ztDIALOG_ADAPTATION_MODE_DEFAULT)
{
    // Commands of a dialog's controls stop at the dialog.
    SetExtraStyle(GetExtraStyle() | ztWS_EX_BLOCK_EVENTS | ztTOPLEVEL_EX_DIALOG);
}

// Leaves the closing list, so that a later dialog created at the same address is not taken for one
// that is already closing.
ztDialogBase::~ztDialogBase()
{
    auto& closing = ClosingDialogs();
    closing.erase(std::remove(closing.begin(), closing.end(), this), closing.end());
}

// --- ending the dialog --------------------------------------------------------------

void ztDialogBase::EndDialog(int rc)
{
    // A modal dialog has to leave its modal loop through EndModal. A modeless one only records the
    // code and hides; it is not destroyed, so its owner can still read the return code or show it
    // again.
    if (IsModal())
        EndModal(rc);
    else
    {
        SetReturnCode(rc);
        Hide();
    }
}

// Data is transferred only after validation succeeds, and the dialog stays open if either step
// fails.
void ztDialogBase::AcceptAndClose()
{
    if (Validate() && TransferDataFromWindow())
        EndDialog(m_affirmativeId);
}

// Runs the dialog through ShowModal and then reports the end by an event, sent before this
// function returns. Handlers read the result through the event's GetReturnCode, which asks the
// dialog set here as the event object.
void ztDialogBase::ShowWindowModal()
{
    ShowModal();
    ztWindowModalDialogEvent event(ztEVT_WINDOW_MODAL_DIALOG_CLOSED, GetId());
    event.SetEventObject(this);
    HandleWindowEvent(event);
}

// Sends the click that a user's press would cause, with the button as event object. The result
// tells whether a visible, enabled button with this id was found, not whether a handler processed
// the event.
bool ztDialogBase::EmulateButtonClickIfPresent(int id)
{
    ztWindow* win = FindWindow(id);
    ztButton* button = dynamic_cast<ztButton*>(win);
    if (!button || !button->IsEnabled() || !button->IsShown())
        return false;
    ztCommandEvent event(ztEVT_COMMAND_BUTTON_CLICKED, id);
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
    return true;
}

// Picks the button that stands for closing and clicks it. ztID_NONE turns this off, ztID_ANY tries
// Cancel and then the affirmative button, and any other id is the only candidate. False means that
// no click was sent, and the caller decides what happens instead.
bool ztDialogBase::SendCloseButtonClickEvent()
{
    const int escapeId = GetEscapeId();
    switch (escapeId)
    {
    case ztID_NONE:
        return false;
    case ztID_ANY:
        // Without a Cancel button, closing means the affirmative one (a
        // dialog with just "OK" or "Close").
        return EmulateButtonClickIfPresent(ztID_CANCEL) ||
               EmulateButtonClickIfPresent(GetAffirmativeId());
    default:
        return EmulateButtonClickIfPresent(escapeId);
    }
}

bool ztDialogBase::IsEscapeKey(const ztKeyEvent& event) const
{
    // 27 is the code of the Escape character. With a modifier held, the key is left to other
    // handlers.
    return event.GetKeyCode() == 27 && !event.HasAnyModifiers();
}

// The key is consumed only if a button was clicked for it; otherwise it is skipped and goes on to
// normal handling.
void ztDialogBase::OnCharHook(ztKeyEvent& event)
{
    if (IsEscapeKey(event) && SendCloseButtonClickEvent())
        return;
    event.Skip();
}

// The order of the tests matters: if one id is both affirmative and escape, as in a dialog with
// just OK, the accepting branch with its validation wins. Apply validates and transfers but leaves
// the dialog open.
void ztDialogBase::OnButton(ztCommandEvent& event)
{
    const int id = event.GetId();
    if (id == GetAffirmativeId())
    {
        AcceptAndClose();
    }
    else if (id == ztID_APPLY)
    {
        if (Validate())
            TransferDataFromWindow();
    }
    else if (id == GetEscapeId() || (id == ztID_CANCEL && GetEscapeId() == ztID_ANY))
    {
        // The code is ztID_CANCEL even when the escape button has another id, so callers test one
        // value for a dismissed dialog. With the escape id set to ztID_NONE, a Cancel button does
        // not come here and its event is skipped.
        EndDialog(ztID_CANCEL);
    }
    else
    {
        event.Skip();
    }
}

// Turns a close request into a button click, or into a plain cancel if no button can take it. The
// dialog is ended rather than destroyed here.
void ztDialogBase::OnCloseWindow(ztCloseEvent&)
{
    auto& closing = ClosingDialogs();
    if (std::find(closing.begin(), closing.end(), this) != closing.end())
        return;
    closing.push_back(this);
    // False comes back only when no click was sent, so EndDialog is not called on a dialog that a
    // click handler has deleted.
    if (!SendCloseButtonClickEvent())
        EndDialog(ztID_CANCEL);
    // A handler of the click may have deleted the dialog: only the pointer
    // is compared here (the destructor leaves the list too).
    closing.erase(std::remove(closing.begin(), closing.end(), this), closing.end());
}

// --- the parent of a modal dialog -------------------------------------------------------

ztWindow* ztDialogBase::GetParentForModalDialog(ztWindow* parent, long style) const
{
    if (style & ztDIALOG_NO_PARENT)
        return nullptr;

    // Accepts a window only if it can outlive and visibly own the dialog. The pending-delete test
    // comes before the member calls because it needs nothing but the pointer.
    auto usable = [this](ztWindow* win) -> ztWindow*
    {
        if (!win || win == this || IsPendingDelete(win) || win->IsBeingDeleted() ||
            win->HasExtraStyle(ztWS_EX_TRANSIENT) || !win->IsShownOnScreen())
            return nullptr;
        return win;
    };

    // Candidates are tried from the most specific to the most general: the top-level window of the
    // given parent, that of the active window, then the application's top window. Null means the
    // dialog gets no parent.
    if (ztWindow* win = usable(ztGetTopLevelParent(parent)))
        return win;
    if (ztWindow* win = usable(ztGetTopLevelParent(ztGetActiveWindow())))
        return win;
    // The cast gives null when the running application object is not a ztAppBase, and then there
    // is no top window to ask.
    ztAppBase* app = dynamic_cast<ztAppBase*>(ztAppConsoleBase::GetInstance());
    return usable(app ? app->GetTopWindow() : nullptr);
}

// --- sizers ---------------------------------------------------------------------------------

ztSizer* ztDialogBase::CreateTextSizer(const ztString& message)
{
    // Small screens (below the VGA class) wrap the lines at the screen width.
    int widthMax = -1;
    const ztSize screen = ztGetDisplaySize();
    // A screen 320 wide gives a limit of 295; from 640 up the limit stays -1, which the overload
    // below takes as none.
    if (screen.x < 640)
        widthMax = screen.x - 25;
    return CreateTextSizer(message, widthMax);
}

// Builds a vertical column of static texts, children of this dialog. "a\n\nb" gives three: "a", a
// single space and "b". An empty message still gives one.
ztSizer* ztDialogBase::CreateTextSizer(const ztString& message, int widthMax)
{
    ztBoxSizer* sizer = new ztBoxSizer(ztVERTICAL);
    // Every line is one static text; an empty line keeps its height.
    size_t start = 0;
    for (;;)
    {
        const size_t end = message.find(L'\n', start);
        const ztString line =
            message.substr(start, end == ztString::npos ? ztString::npos : end - start);
        ztStaticText* text = new ztStaticText(this, ztID_ANY, line.empty() ? ztString(L" ") : line);
        if (widthMax > 0 && text->GetSize().x > widthMax)
            text->SetSize(widthMax, -1);
        sizer->Add(text);
        if (end == ztString::npos)
            break;
        start = end + 1;
    }
    return sizer;
}

// Creates the buttons whose bits are set in flags, then chooses the default button and the
// affirmative id. ztYES | ztNO | ztCANCEL creates Cancel, Yes and No in that order, makes Yes the
// default and ztID_YES affirmative.
ztStdDialogButtonSizer* ztDialogBase::CreateStdDialogButtonSizer(long flags)
{
    struct ButtonFlag
    {
        long flag;
        int id;
    };
    // The order of creation is the tab order.
    static const ButtonFlag kButtons[] = {
        {ztOK, ztID_OK},       {ztCANCEL, ztID_CANCEL}, {ztYES, ztID_YES},   {ztNO, ztID_NO},
        {ztAPPLY, ztID_APPLY}, {ztCLOSE, ztID_CLOSE},   {ztHELP, ztID_HELP},
    };

    ztStdDialogButtonSizer* sizer = new ztStdDialogButtonSizer;
    ztButton* ok = nullptr;
    ztButton* yes = nullptr;
    ztButton* no = nullptr;
    for (const ButtonFlag& entry : kButtons)
    {
        if (!(flags & entry.flag))
            continue;
        // An empty label: the stock label of the identifier.
        ztButton* button = new ztButton(this, entry.id, ztString(), ztDefaultPosition,
                                        ztDefaultSize, 0, ztDefaultValidator, L"button");
        sizer->AddButton(button);
        if (entry.id == ztID_OK)
            ok = button;
        else if (entry.id == ztID_YES)
            yes = button;
        else if (entry.id == ztID_NO)
            no = button;
    }

    // ztNO_DEFAULT moves the default to the No button; without such a button no default or focus
    // is set here. Otherwise OK is preferred to Yes.
    if (flags & ztNO_DEFAULT)
    {
        if (no)
        {
            no->SetDefault();
            no->SetFocus();
        }
    }
    else if (ztButton* def = ok ? ok : yes)
    {
        def->SetDefault();
        def->SetFocus();
    }

    // With neither OK nor Yes the affirmative id keeps its earlier value.
    if (flags & ztOK)
        SetAffirmativeId(ztID_OK);
    else if (flags & ztYES)
        SetAffirmativeId(ztID_YES);

    sizer->Realize();
    return sizer;
}

ztSizer* ztDialogBase::CreateButtonSizer(long flags)
{
    return CreateStdDialogButtonSizer(flags);
}

// Puts a static line above the button row. The line is created only after the row proves to have
// buttons, so a null result leaves no stray line in the dialog.
ztSizer* ztDialogBase::CreateSeparatedButtonSizer(long flags)
{
    ztSizer* buttons = CreateButtonSizer(flags);
    if (!buttons)
        return nullptr;
    if (buttons->GetChildren().GetCount() <= 1)
    {
        // The stretch spacer alone: no buttons, no row.
        delete buttons;
        return nullptr;
    }
    ztBoxSizer* sizer = new ztBoxSizer(ztVERTICAL);
    sizer->Add(new ztStaticLine(this, ztID_ANY), 0, ztEXPAND | ztBOTTOM, 5);
    sizer->Add(buttons, 0, ztEXPAND);
    return sizer;
}

// --- layout adaptation ------------------------------------------------------------------------

ztDialogLayoutAdapter* ztDialogBase::SetLayoutAdapter(ztDialogLayoutAdapter* adapter)
{
    // The previous adapter is handed back, not deleted, so the caller can restore or free it.
    ztDialogLayoutAdapter* old = sm_layoutAdapter;
    sm_layoutAdapter = adapter;
    return old;
}

bool ztDialogBase::CanDoLayoutAdaptation()
{
    static DefaultAdapterHolder s_default;
    // The dialog's own mode comes first: ENABLED works even with the global switch off, DISABLED
    // even with it on, and the default mode follows the switch. Adaptation also happens at most
    // once per dialog, and level 0 rules it out.
    const bool enabled =
        m_layoutAdaptationMode == ztDIALOG_ADAPTATION_MODE_ENABLED ||
        (sm_layoutAdaptation && m_layoutAdaptationMode != ztDIALOG_ADAPTATION_MODE_DISABLED);
    return enabled && !m_layoutAdaptationDone && m_layoutAdaptationLevel != 0 && sm_layoutAdapter &&
           sm_layoutAdapter->CanDoLayoutAdaptation(this);
}

bool ztDialogBase::DoLayoutAdaptation()
{
    if (!sm_layoutAdapter)
        return false;
    ztWindow* focus = FindFocus();
    const bool focusInside = focus && IsDescendant(focus);
    const bool done = sm_layoutAdapter->DoLayoutAdaptation(this);
    if (done)
    {
        m_layoutAdaptationDone = true;
        // Moving windows into the scrolling window can take the focus away.
        if (focusInside && FindFocus() != focus)
            focus->SetFocus();
    }
    return done;
}

// Adaptation is wanted when the larger of the sizer's minimum and the current size reaches the
// display in either direction. On a 1024 by 768 display a need of 500 by 800 qualifies, and so
// does exactly 768 high.
bool ztStandardDialogLayoutAdapter::CanDoLayoutAdaptation(ztDialogBase* dialog)
{
    ztSizer* sizer = dialog->GetSizer();
    if (!sizer)
        return false;
    const ztSize minSize = sizer->GetMinSize();
    const ztSize size = dialog->GetSize();
    const ztSize needed(std::max(minSize.x, size.x), std::max(minSize.y, size.y));
    const ztSize display = ztGetClientDisplayRect().GetSize();
    return needed.x >= display.x || needed.y >= display.y;
}

// Rebuilds the dialog as a scrolling content window above a fixed button row. Without a sizer
// nothing is touched and the result is false.
bool ztStandardDialogLayoutAdapter::DoLayoutAdaptation(ztDialogBase* dialog)
{
    ztSizer* sizer = dialog->GetSizer();
    if (!sizer)
        return false;

    // The content window: every item but the standard button row moves in.
    ztWindow* content = new ztWindow(dialog, ztID_ANY, ztDefaultPosition, ztDefaultSize,
                                     ztVSCROLL | ztHSCROLL | ztTAB_TRAVERSAL, L"scrolledWindow");
    ztBoxSizer* contentSizer = new ztBoxSizer(ztVERTICAL);
    ztBoxSizer* newTop = new ztBoxSizer(ztVERTICAL);
    std::vector<ztSizerItem*> moved;
    ztSizer* buttonRow = nullptr;
    // Items are collected first and moved later, since taking them out now would alter the list
    // being walked. Only a button row directly in the top sizer is recognized; one nested deeper
    // scrolls with its surroundings.
    for (auto* node = sizer->GetChildren().GetFirst(); node; node = node->GetNext())
    {
        ztSizerItem* item = node->GetData();
        if (item->IsSizer() && dynamic_cast<ztStdDialogButtonSizer*>(item->GetSizer()))
            buttonRow = item->GetSizer();
        else
            moved.push_back(item);
    }

    // Windows of the moved items change parent: the sizer items stay the
    // same objects, so flags and borders are kept.
    std::vector<ztWindow*> windows;
    // The content window is already a child of the dialog and must not be put into itself.
    // Top-level children and the buttons of the fixed row keep the dialog as parent. The list is
    // copied because reparenting changes the dialog's children.
    for (auto* node = dialog->GetChildren().GetFirst(); node; node = node->GetNext())
    {
        ztWindow* child = node->GetData();
        if (child == content || child->IsTopLevel())
            continue;
        if (buttonRow && child->GetContainingSizer() == buttonRow)
            continue;
        windows.push_back(child);
    }
    for (ztWindow* win : windows)
        win->Reparent(content);

    for (ztSizerItem* item : moved)
    {
        // The item is unlinked from the old sizer before the new one takes it, so that it never
        // belongs to two sizers.
        sizer->GetChildren().DeleteObject(item);
        contentSizer->Add(item);
    }
    if (buttonRow)
        sizer->Detach(buttonRow);

    // Proportion 1 gives the content all the spare height, while the button row with 0 keeps its
    // own.
    newTop->Add(content, 1, ztEXPAND);
    if (buttonRow)
        newTop->Add(buttonRow, 0, ztEXPAND | ztALL, 5);
    content->SetSizer(contentSizer);
    content->SetVirtualSize(contentSizer->GetMinSize());
    // The old top sizer is replaced here, so the moved items and the button row have to be out of
    // it by now.
    dialog->SetSizer(newTop, true);

    // Refit within the display.
    const ztSize display = ztGetClientDisplayRect().GetSize();
    ztSize size = newTop->GetMinSize();
    size = dialog->ClientToWindowSize(size);
    // Leaves 20 pixels of the display free each way: on 1024 by 768 the dialog is at most 1004 by
    // 748. The content window scrolls whatever no longer fits.
    size.x = std::min(size.x, display.x - 20);
    size.y = std::min(size.y, display.y - 20);
    dialog->SetSize(size);
    dialog->Layout();
    return true;
}

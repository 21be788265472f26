/*
 * Wraps the native edit control, or a rich edit when the style asks for one and it is available.
 * The text, selection and undo history live in the native window, and the methods mostly translate
 * calls into messages, with separate ones for rich controls where the plain ones fall short.
 * Multi-line text is converted to CR LF on the way in and back on the way out. Native change
 * notifications come through MSWCommand to SendUpdateEvent, which stays silent while the shared
 * suppression counter is not zero; code that sets text quietly raises the counter and must lower
 * it again.
 */
#include "zt/textctrl.h"

#include "zt/log.h"

#include "control_private.h"
#include "input_private.h"
#include "richedit.h"

#include <richedit.h>

#include <algorithm>
#include <string>

ztIMPLEMENT_DYNAMIC_CLASS(ztTextCtrl, ztControl)

namespace
{
// The commands of a rich control's context menu, in menu order; 0 is a
// separator.
struct ContextMenuItem
{
    UINT id;
    const wchar_t* label;
};

enum
{
    // Starts at 1 because 0 is taken twice: it marks a separator in the table, and TrackPopupMenu
    // returns it when the menu is closed without a choice.
    idUndo = 1,
    idRedo,
    idCut,
    idCopy,
    idPaste,
    idDelete,
    idSelectAll
};

const ContextMenuItem contextMenuItems[] = {
    {idUndo, L"&Undo"},     {idRedo, L"&Redo"}, {0, nullptr},
    {idCut, L"Cu&t"},       {idCopy, L"&Copy"}, {idPaste, L"&Paste"},
    {idDelete, L"&Delete"}, {0, nullptr},       {idSelectAll, L"Select &All"},
};

// The most text a control may hold when the user asked for no limit.
const LPARAM unlimitedLength = 0x7ffffffe;
} // namespace

// The suppression state is a counter, not a flag, so silent sections can nest and events resume
// only when the outermost one ends. A maximum length of 0 means the user set no limit.
ztTextCtrl::ztTextCtrl() : m_richVersion(0), m_maxLength(0), m_updatesSuppressed(0) {}

ztTextCtrl::ztTextCtrl(ztWindow* parent, int id, const ztString& value, const ztPoint& pos,
                       const ztSize& size, long style, const ztValidator& validator,
                       const ztString& name)
    : ztTextCtrl()
{
    Create(parent, id, value, pos, size, style, validator, name);
}

const wchar_t* ztTextCtrl::ChooseWindowClass(long style)
{
    // Reset first, so that a control created without ztTE_RICH leaves here with version 0.
    m_richVersion = 0;
    if (!(style & ztTE_RICH))
        return L"EDIT";

    const wchar_t* richClass = ztMSWGetRichEditClass(&m_richVersion);
    if (richClass)
        return richClass;

    // Shared by all text controls, so the failure is logged once per run and not for each control
    // that falls back to the plain edit.
    static bool s_errorLogged = false;
    if (!s_errorLogged)
    {
        s_errorLogged = true;
        ztLogError(L"Impossible to create a rich edit control, using simple text control "
                   L"instead. Please reinstall riched32.dll");
    }
    return L"EDIT";
}

bool ztTextCtrl::Create(ztWindow* parent, int id, const ztString& value, const ztPoint& pos,
                        const ztSize& size, long style, const ztValidator& validator,
                        const ztString& name)
{
    // URL detection needs the newest rich edit, which is a rich control.
    if (style & ztTE_AUTO_URL)
        style |= ztTE_RICH2;
    // The flags build on each other: ztTE_AUTO_URL brings ztTE_RICH2, which brings ztTE_RICH, the
    // only one ChooseWindowClass tests. The order of the two steps matters for that.
    if (style & ztTE_RICH2)
        style |= ztTE_RICH;

    if (!ztControl::Create(parent, id, pos, size, style, validator, name))
        return false;

    const wchar_t* windowClass = ChooseWindowClass(style);
    const ztString initial = IsMultiLine() ? ztMSWToCRLF(value) : value;
    // The native control may report a change while it takes its initial text; the program should
    // not get an update event for that.
    ++m_updatesSuppressed;
    const bool created = MSWCreateControl(windowClass, initial, pos, size);
    --m_updatesSuppressed;
    if (!created)
        return false;

    if (IsRich())
    {
        // A rich edit sends EN_CHANGE only if its event mask asks for it. Without this bit
        // MSWCommand would never hear of the user's typing.
        LPARAM mask = ENM_CHANGE;
        if (style & ztTE_AUTO_URL)
        {
            // EN_LINK needs its own mask bit; URL detection alone only marks the links.
            mask |= ENM_LINK;
            ::SendMessageW(m_hWnd, EM_AUTOURLDETECT, TRUE, 0);
            // Detection only looks at text that changes: the initial value
            // was there before it was turned on.
            if (!initial.empty())
            {
                ++m_updatesSuppressed;
                ::SetWindowTextW(m_hWnd, initial.wc_str());
                --m_updatesSuppressed;
            }
        }
        ::SendMessageW(m_hWnd, EM_SETEVENTMASK, 0, mask);
        // The rich edit's own limit is small; the user's limit replaces it.
        ::SendMessageW(m_hWnd, EM_EXLIMITTEXT, 0, unlimitedLength);
    }
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                   SWP_FRAMECHANGED | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
    return true;
}

bool ztTextCtrl::MSWOnNotify(int idCtrl, ztLPARAM lParam, ztLRESULT* result)
{
    const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
    ztCHECK(header, false);
    // Links are taken out here; the base class gets every other notification.
    if (header->code == EN_LINK && IsRich())
        return MSWOnLink(header, result);
    return ztControl::MSWOnNotify(idCtrl, lParam, result);
}

// Turns the mouse message over a link into a URL event. A return of false leaves the notification
// unanswered, while true means that the result has been filled in.
bool ztTextCtrl::MSWOnLink(const void* notification, ztLRESULT* result)
{
    const ENLINK* link = static_cast<const ENLINK*>(notification);
    if (link->msg == WM_SETCURSOR)
    {
        // A URL looks clickable.
        ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
        *result = TRUE;
        // The TRUE result stops the rich edit from putting its own cursor back over the hand.
        return true;
    }
    // The event covers the pointer's moves and the left and right buttons;
    // the rich edit deals with the rest itself.
    const ztEventTypeTag<ztMouseEvent>* type =
        link->msg <= WM_RBUTTONDBLCLK ? ztMSWInput::MouseEventTypeOf(link->msg, link->wParam)
                                      : nullptr;
    if (!type)
        return false;
    ztMouseEvent mouse(*type);
    InitMouseEvent(mouse, static_cast<short>(LOWORD(link->lParam)),
                   static_cast<short>(HIWORD(link->lParam)), link->wParam);
    // The event carries the link's character range, not its text; a handler can use the two
    // positions to fetch it.
    ztTextUrlEvent event(GetId(), mouse, link->chrg.cpMin, link->chrg.cpMax);
    event.SetEventObject(this);
    // Non-zero tells the rich edit that the message was dealt with.
    *result = ProcessCommand(event) ? 1 : 0;
    // True even if no handler took the event: the result of 0 then tells the rich edit to go on
    // with its normal processing.
    return true;
}

unsigned long ztTextCtrl::MSWGetStyle(long style, unsigned long* exStyle) const
{
    unsigned long msStyle = ztControl::MSWGetStyle(style, exStyle);
    if (style & ztTE_MULTILINE)
    {
        // ES_WANTRETURN makes Enter insert a line break in a dialog, where it would otherwise
        // press the default button.
        msStyle |= ES_MULTILINE | ES_WANTRETURN;
        if (!(style & ztTE_NO_VSCROLL))
            msStyle |= WS_VSCROLL;
        // Without wrapping, the text scrolls sideways.
        if (style & ztTE_DONTWRAP)
            msStyle |= ES_AUTOHSCROLL;
    }
    else
    {
        // Without this style a single-line control would accept only as much text as fits its
        // width.
        msStyle |= ES_AUTOHSCROLL;
    }
    if (style & ztTE_READONLY)
        msStyle |= ES_READONLY;
    if (style & ztTE_PASSWORD)
        msStyle |= ES_PASSWORD;
    if (style & ztTE_NOHIDESEL)
        msStyle |= ES_NOHIDESEL;
    if (style & ztTE_CENTRE)
        msStyle |= ES_CENTER;
    else if (style & ztTE_RIGHT)
        msStyle |= ES_RIGHT;
    return msStyle;
}

// --- the value ------------------------------------------------------------------------

ztString ztTextCtrl::GetValue() const
{
    // The native text of a multi-line control separates lines with CR LF, which callers do not get
    // to see.
    const ztString text = ztMSWGetWindowText(m_hWnd);
    return IsMultiLine() ? ztMSWFromCRLF(text) : text;
}

void ztTextCtrl::ChangeValue(const ztString& value)
{
    // Covers both messages, so the new text raises no event. Clearing the modified flag makes the
    // control count as unedited after a value set by the program.
    ++m_updatesSuppressed;
    const ztString text = IsMultiLine() ? ztMSWToCRLF(value) : value;
    ::SetWindowTextW(m_hWnd, text.wc_str());
    ::SendMessageW(m_hWnd, EM_SETMODIFY, FALSE, 0);
    --m_updatesSuppressed;
}

void ztTextCtrl::SetValue(const ztString& value)
{
    // The native controls disagree on whether setting the text notifies:
    // the native notifications are suppressed and exactly one event sent.
    ChangeValue(value);
    // The counter is back at its earlier level here, so the event goes out unless an outer section
    // is still suppressing.
    SendUpdateEvent();
}

void ztTextCtrl::DoWriteText(const ztString& text, bool sendEvent)
{
    const ztString native = IsMultiLine() ? ztMSWToCRLF(text) : text;
    // With sendEvent set, no event is sent from here: the control's own EN_CHANGE produces it
    // through MSWCommand. EM_REPLACESEL replaces the selection, or inserts at the caret if there
    // is none, and its TRUE makes the change undoable.
    if (!sendEvent)
        ++m_updatesSuppressed;
    ::SendMessageW(m_hWnd, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(native.wc_str()));
    if (!sendEvent)
        --m_updatesSuppressed;
}

void ztTextCtrl::WriteText(const ztString& text)
{
    DoWriteText(text, true);
}

void ztTextCtrl::AppendText(const ztString& text)
{
    // Moving the caret to the end also drops the selection, which WriteText would otherwise
    // overwrite.
    SetInsertionPointEnd();
    WriteText(text);
}

void ztTextCtrl::Replace(long from, long to, const ztString& value)
{
    SetSelection(from, to);
    WriteText(value);
}

ztString ztTextCtrl::GetRange(long from, long to) const
{
    const ztString text = ztMSWGetWindowText(m_hWnd);
    const long last = static_cast<long>(text.length());
    // Positions count in the native text, before line ends are converted. An end past the text is
    // cut back: with 6 characters, 4 to 10 gives the last two. An empty or reversed range gives an
    // empty string, and so does an end of -1, which has no special meaning here.
    if (from < 0 || from >= to || from > last)
        return ztString();
    const ztString part =
        text.substr(static_cast<size_t>(from), static_cast<size_t>(std::min(to, last) - from));
    return IsMultiLine() ? ztMSWFromCRLF(part) : part;
}

int ztTextCtrl::GetNumberOfLines() const
{
    // Counts lines as displayed, so a wrapped paragraph adds several; an empty control has one
    // line.
    return static_cast<int>(::SendMessageW(m_hWnd, EM_GETLINECOUNT, 0, 0));
}

int ztTextCtrl::GetLineLength(long lineNo) const
{
    // EM_LINELENGTH wants a character index, not a line number, so the line's first character is
    // looked up before. A line that does not exist has the index -1.
    const LRESULT index = ::SendMessageW(m_hWnd, EM_LINEINDEX, lineNo, 0);
    if (index < 0)
        return -1;
    return static_cast<int>(::SendMessageW(m_hWnd, EM_LINELENGTH, index, 0));
}

ztString ztTextCtrl::GetLineText(long lineNo) const
{
    const int len = GetLineLength(lineNo);
    if (len <= 0)
        return ztString();
    // EM_GETLINE reads the buffer size from the buffer's first word.
    std::wstring buffer(std::max<size_t>(static_cast<size_t>(len) + 1, 2), L'\0');
    // The size has to fit into one 16-bit word, hence the cap. For "abc" the length is 3, the
    // buffer has 4 characters and this word holds 4.
    buffer[0] = static_cast<wchar_t>(std::min<size_t>(buffer.size(), 0xffff));
    const LRESULT got =
        ::SendMessageW(m_hWnd, EM_GETLINE, lineNo, reinterpret_cast<LPARAM>(&buffer[0]));
    // EM_GETLINE does not end the text with a null, so its count decides how much is valid. It is
    // held to the measured length in case more comes back.
    const size_t count = std::min<size_t>(got > 0 ? static_cast<size_t>(got) : 0, len);
    ztString line(buffer.c_str(), count);
    // A rich control may hand back the line end too.
    while (!line.empty() && (line.Last() == L'\r' || line.Last() == L'\n'))
        line.RemoveLast();
    return line;
}

bool ztTextCtrl::IsModified() const
{
    return ::SendMessageW(m_hWnd, EM_GETMODIFY, 0, 0) != 0;
}

void ztTextCtrl::MarkDirty()
{
    ::SendMessageW(m_hWnd, EM_SETMODIFY, TRUE, 0);
}

void ztTextCtrl::DiscardEdits()
{
    ::SendMessageW(m_hWnd, EM_SETMODIFY, FALSE, 0);
}

void ztTextCtrl::SetEditable(bool editable)
{
    ::SendMessageW(m_hWnd, EM_SETREADONLY, !editable, 0);
    // The stored style follows the native state, so code that looks at the flag agrees with the
    // control.
    if (editable)
        m_windowStyle &= ~ztTE_READONLY;
    else
        m_windowStyle |= ztTE_READONLY;
}

void ztTextCtrl::SetMaxLength(unsigned long len)
{
    // Kept because EN_MAXTEXT must tell a limit of the user's, which is reported, from the
    // control's working limit, which is raised.
    m_maxLength = len;
    const LPARAM limit =
        len == 0 ? unlimitedLength : static_cast<LPARAM>(std::min<unsigned long>(len, 0x7ffffffe));
    // On a rich edit EM_LIMITTEXT cannot go beyond 64K characters; EM_EXLIMITTEXT takes the full
    // 32-bit value.
    if (IsRich())
        ::SendMessageW(m_hWnd, EM_EXLIMITTEXT, 0, limit);
    else
        ::SendMessageW(m_hWnd, EM_LIMITTEXT, static_cast<WPARAM>(limit), 0);
}

// --- positions and the selection -----------------------------------------------------

void ztTextCtrl::SetInsertionPoint(long pos)
{
    SetSelection(pos, pos);
}

void ztTextCtrl::SetInsertionPointEnd()
{
    const long last = GetLastPosition();
    SetSelection(last, last);
}

long ztTextCtrl::GetInsertionPoint() const
{
    long from = 0;
    // With text selected, this is the start of the selection, whichever end the caret is at.
    GetSelection(&from, nullptr);
    return from;
}

long ztTextCtrl::GetLastPosition() const
{
    return ::GetWindowTextLengthW(m_hWnd);
}

void ztTextCtrl::SetSelection(long from, long to)
{
    // -1 to -1 selects everything; a "to" of -1 runs to the end.
    if (from == -1 && to == -1)
    {
        // EM_SETSEL with a start of -1 merely removes the selection, so "everything" has to be
        // sent as 0 to -1.
        from = 0;
        to = -1;
    }
    if (IsRich())
    {
        CHARRANGE range = {from, to};
        ::SendMessageW(m_hWnd, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
    }
    else
    {
        ::SendMessageW(m_hWnd, EM_SETSEL, static_cast<WPARAM>(from), to);
    }
    ::SendMessageW(m_hWnd, EM_SCROLLCARET, 0, 0);
}

void ztTextCtrl::GetSelection(long* from, long* to) const
{
    long start = 0, end = 0;
    if (IsRich())
    {
        CHARRANGE range = {0, 0};
        ::SendMessageW(m_hWnd, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
        start = range.cpMin;
        end = range.cpMax;
    }
    else
    {
        // The positions come through pointers because the message's return value has only 16 bits
        // for each.
        DWORD s = 0, e = 0;
        ::SendMessageW(m_hWnd, EM_GETSEL, reinterpret_cast<WPARAM>(&s),
                       reinterpret_cast<LPARAM>(&e));
        start = static_cast<long>(s);
        end = static_cast<long>(e);
    }
    if (from)
        *from = start;
    if (to)
        *to = end;
}

ztString ztTextCtrl::GetStringSelection() const
{
    long from = 0, to = 0;
    GetSelection(&from, &to);
    return GetRange(from, to);
}

// --- clipboard and undo ----------------------------------------------------------------

void ztTextCtrl::Copy()
{
    ::SendMessageW(m_hWnd, WM_COPY, 0, 0);
}

void ztTextCtrl::Cut()
{
    ::SendMessageW(m_hWnd, WM_CUT, 0, 0);
}

void ztTextCtrl::Paste()
{
    ::SendMessageW(m_hWnd, WM_PASTE, 0, 0);
}

bool ztTextCtrl::CanUndo() const
{
    return ::SendMessageW(m_hWnd, EM_CANUNDO, 0, 0) != 0;
}

void ztTextCtrl::Undo()
{
    ::SendMessageW(m_hWnd, EM_UNDO, 0, 0);
}

void ztTextCtrl::Redo()
{
    // Only rich controls keep a redo history.
    if (IsRich())
        ::SendMessageW(m_hWnd, EM_REDO, 0, 0);
}

// --- notifications -----------------------------------------------------------------------

bool ztTextCtrl::SendUpdateEvent()
{
    // A suppressed change returns false, the same as an event that nobody handled.
    if (m_updatesSuppressed)
        return false;
    ztCommandEvent event(ztEVT_COMMAND_TEXT_UPDATED, GetId());
    event.SetString(GetValue());
    event.SetEventObject(this);
    return ProcessCommand(event);
}

bool ztTextCtrl::MSWCommand(unsigned short param, unsigned short)
{
    switch (param)
    {
    case EN_CHANGE:
        SendUpdateEvent();
        // The notification counts as dealt with even when the event was suppressed or not handled.
        return true;

    case EN_MAXTEXT:
    {
        // Without a limit of the user's, the control only reached its own
        // working limit: raise it and carry on.
        if (m_maxLength == 0)
        {
            const LRESULT current = ::SendMessageW(m_hWnd, EM_GETLIMITTEXT, 0, 0);
            // Each time the limit is reached it grows by 0x8000 characters, for example from
            // 0x7ffe to 0xfffe, and it stops at unlimitedLength.
            const LPARAM raised =
                std::min<LPARAM>(static_cast<LPARAM>(current) + 0x8000, unlimitedLength);
            if (IsRich())
                ::SendMessageW(m_hWnd, EM_EXLIMITTEXT, 0, raised);
            else
                ::SendMessageW(m_hWnd, EM_LIMITTEXT, static_cast<WPARAM>(raised), 0);
            return true;
        }
        // Here the limit is the user's own: it stays as it is and the program is told.
        ztCommandEvent event(ztEVT_COMMAND_TEXT_MAXLEN, GetId());
        event.SetString(GetValue());
        event.SetEventObject(this);
        ProcessCommand(event);
        return true;
    }

    default:
        return false;
    }
}

ztLRESULT ztTextCtrl::MSWWindowProc(ztUINT message, ztWPARAM wParam, ztLPARAM lParam)
{
    switch (message)
    {
    case WM_GETDLGCODE:
    {
        // The keys the control keeps from dialog navigation.
        ztLRESULT code = ztControl::MSWWindowProc(message, wParam, lParam);
        // Added to the base class's answer, not put in its place. Without it a dialog would use
        // Enter for its default button and the WM_CHAR case below would not see it.
        if (HasFlag(ztTE_PROCESS_ENTER))
            code |= DLGC_WANTALLKEYS;
        if (HasFlag(ztTE_PROCESS_TAB))
            code |= DLGC_WANTTAB;
        return code;
    }

    case WM_CHAR:
        if (wParam == L'\r' && HasFlag(ztTE_PROCESS_ENTER))
        {
            ztCommandEvent event(ztEVT_COMMAND_TEXT_ENTER, GetId());
            event.SetString(GetValue());
            event.SetEventObject(this);
            // A single-line control swallows Enter even when no handler takes it, since the native
            // edit would only beep. In a multi-line control an unhandled Enter goes on and inserts
            // a line break.
            if (ProcessCommand(event) || IsSingleLine())
                return 0;
        }
        break;

    case WM_CONTEXTMENU:
        if (IsRich())
        {
            // The casts to short keep the sign: coordinates are negative on a monitor left of or
            // above the primary one, and the keyboard's (-1, -1) must arrive intact.
            ShowRichContextMenu(static_cast<short>(LOWORD(lParam)),
                                static_cast<short>(HIWORD(lParam)));
            return 0;
        }
        break;

    default:
        break;
    }
    return ztControl::MSWWindowProc(message, wParam, lParam);
}

void ztTextCtrl::ShowRichContextMenu(int x, int y)
{
    // A menu from the keyboard comes at (-1, -1): show it at the caret.
    if (x == -1 && y == -1)
    {
        // The caret position is relative to the client area, while TrackPopupMenu expects screen
        // coordinates.
        POINT caret = {0, 0};
        ::GetCaretPos(&caret);
        ::ClientToScreen(m_hWnd, &caret);
        x = caret.x;
        y = caret.y;
    }

    // The selection and the editable state decide which items are greyed; Select All has no
    // condition and stays enabled.
    long from = 0, to = 0;
    GetSelection(&from, &to);
    const bool hasSelection = from != to;
    const bool editable = IsEditable();

    HMENU menu = ::CreatePopupMenu();
    if (!menu)
        return;
    for (const ContextMenuItem& item : contextMenuItems)
    {
        if (!item.id)
        {
            ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        bool enabled = true;
        switch (item.id)
        {
        case idUndo:
            enabled = editable && CanUndo();
            break;
        case idRedo:
            enabled = editable && ::SendMessageW(m_hWnd, EM_CANREDO, 0, 0) != 0;
            break;
        case idCut:
        case idDelete:
            enabled = editable && hasSelection;
            break;
        case idCopy:
            enabled = hasSelection;
            break;
        case idPaste:
            enabled = editable && ::SendMessageW(m_hWnd, EM_CANPASTE, 0, 0) != 0;
            break;
        default:
            break;
        }
        ::AppendMenuW(menu, MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED), item.id, item.label);
    }

    // TPM_RETURNCMD hands back the chosen id directly instead of sending WM_COMMAND, so these
    // small ids cannot be mistaken for the program's commands. A closed menu gives 0, which
    // matches no case below.
    const UINT chosen = static_cast<UINT>(
        ::TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, x, y, 0, m_hWnd, nullptr));
    ::DestroyMenu(menu);
    switch (chosen)
    {
    case idUndo:
        Undo();
        break;
    case idRedo:
        Redo();
        break;
    case idCut:
        Cut();
        break;
    case idCopy:
        Copy();
        break;
    case idPaste:
        Paste();
        break;
    case idDelete:
        ::SendMessageW(m_hWnd, WM_CLEAR, 0, 0);
        break;
    case idSelectAll:
        SelectAll();
        break;
    default:
        break;
    }
}

ztSize ztTextCtrl::DoGetBestSize() const
{
    const int charHeight = GetCharHeight();
    // The thickness of the sunken edge on two opposite sides.
    const int edge = 2 * ::GetSystemMetrics(SM_CYEDGE);
    const int lineHeight = charHeight + charHeight / 4;
    const int lines = IsMultiLine() ? 5 : 1;
    // For characters 7 wide and 16 high and an edge of 4, a line takes 16 + 4 = 20. That makes 109
    // by 26 for a single-line control and 109 by 106 for the five lines of a multi-line one.
    return ztSize(15 * GetCharWidth() + edge, lines * lineHeight + edge + 2);
}

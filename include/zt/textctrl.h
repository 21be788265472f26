// Text controls: single- and multi-line edit fields, plain or rich.
#ifndef ZT_TEXTCTRL_H
#define ZT_TEXTCTRL_H

#include "zt/control.h"

enum
{
    ztTE_NO_VSCROLL = 0x0002,
    ztTE_READONLY = 0x0010,
    ztTE_MULTILINE = 0x0020,
    ztTE_PROCESS_TAB = 0x0040,
    ztTE_RICH = 0x0080,
    ztTE_LEFT = 0x0000,
    ztTE_CENTRE = 0x0100,
    ztTE_CENTER = ztTE_CENTRE,
    ztTE_RIGHT = 0x0200,
    ztTE_PROCESS_ENTER = 0x0400,
    ztTE_PASSWORD = 0x0800,
    // Automatic URL detection; implies ztTE_RICH2.
    ztTE_AUTO_URL = 0x1000,
    ztTE_NOHIDESEL = 0x2000,
    ztTE_CHARWRAP = 0x4000,
    // The newest rich edit control; implies ztTE_RICH.
    ztTE_RICH2 = 0x8000,
    ztTE_WORDWRAP = 0x0001,
    ztTE_BESTWRAP = 0x0000,
    ztTE_DONTWRAP = ztHSCROLL
};

extern ZTDLLIMPEXP const wchar_t ztTextCtrlNameStr[];

// A mouse event over a URL that a text control with ztTE_AUTO_URL found in
// its text: the mouse event as the control saw it, and where the URL lies
// (character positions, end exclusive).
class ZTDLLIMPEXP ztTextUrlEvent : public ztCommandEvent
{
    ztDECLARE_EVENT_CLASS(ztTextUrlEvent);

public:
    ztTextUrlEvent() : m_start(0), m_end(0) {}
    ztTextUrlEvent(int winid, const ztMouseEvent& mouseEvent, long start, long end)
        : ztCommandEvent(ztEVT_COMMAND_TEXT_URL, winid), m_mouseEvent(mouseEvent), m_start(start),
          m_end(end)
    {
    }

    const ztMouseEvent& GetMouseEvent() const { return m_mouseEvent; }
    long GetURLStart() const { return m_start; }
    long GetURLEnd() const { return m_end; }

private:
    ztMouseEvent m_mouseEvent;
    long m_start;
    long m_end;
};

class ZTDLLIMPEXP ztTextCtrl : public ztControl
{
    ztDECLARE_DYNAMIC_CLASS_NO_COPY(ztTextCtrl);

public:
    ztTextCtrl();
    ztTextCtrl(ztWindow* parent, int id, const ztString& value = ztString(),
               const ztPoint& pos = ztDefaultPosition, const ztSize& size = ztDefaultSize,
               long style = 0, const ztValidator& validator = ztDefaultValidator,
               const ztString& name = ztTextCtrlNameStr);

    bool Create(ztWindow* parent, int id, const ztString& value = ztString(),
                const ztPoint& pos = ztDefaultPosition, const ztSize& size = ztDefaultSize,
                long style = 0, const ztValidator& validator = ztDefaultValidator,
                const ztString& name = ztTextCtrlNameStr);

    // --- the value ------------------------------------------------------------
    // Lines of a multi-line value end with a single '\n'.
    ztString GetValue() const;
    void SetValue(const ztString& value);
    // Like SetValue, without the text-updated event.
    void ChangeValue(const ztString& value);
    void Clear() { SetValue(ztString()); }
    void AppendText(const ztString& text);
    // Replaces the selection with text.
    void WriteText(const ztString& text);
    void Replace(long from, long to, const ztString& value);
    void Remove(long from, long to) { Replace(from, to, ztString()); }
    ztString GetRange(long from, long to) const;

    int GetNumberOfLines() const;
    int GetLineLength(long lineNo) const;
    ztString GetLineText(long lineNo) const;

    bool IsModified() const;
    void MarkDirty();
    void DiscardEdits();
    void SetModified(bool modified)
    {
        if (modified)
            MarkDirty();
        else
            DiscardEdits();
    }

    bool IsEditable() const { return !HasFlag(ztTE_READONLY); }
    void SetEditable(bool editable);
    bool IsMultiLine() const { return HasFlag(ztTE_MULTILINE); }
    bool IsSingleLine() const { return !IsMultiLine(); }
    bool IsRich() const { return m_richVersion != 0; }
    // 0 for a plain control, else the rich edit version in use (1, 2 or 4).
    int GetRichVersion() const { return m_richVersion; }

    // The user's maximum length in characters; 0 removes the limit.
    void SetMaxLength(unsigned long len);

    // --- positions and the selection -------------------------------------------
    // Positions are the native control's (a plain multi-line control
    // counts a line end as two characters).
    void SetInsertionPoint(long pos);
    void SetInsertionPointEnd();
    long GetInsertionPoint() const;
    long GetLastPosition() const;
    void SetSelection(long from, long to);
    void SelectAll() { SetSelection(-1, -1); }
    void GetSelection(long* from, long* to) const;
    ztString GetStringSelection() const;

    // --- clipboard and undo -----------------------------------------------------
    void Copy();
    void Cut();
    void Paste();
    bool CanUndo() const;
    void Undo();
    void Redo();

    unsigned long MSWGetStyle(long style, unsigned long* exStyle) const override;
    bool MSWCommand(unsigned short param, unsigned short id) override;
    bool MSWOnNotify(int idCtrl, ztLPARAM lParam, ztLRESULT* result) override;
    ztLRESULT MSWWindowProc(ztUINT message, ztWPARAM wParam, ztLPARAM lParam) override;

    // The text-updated event, unless updates are suppressed.
    bool SendUpdateEvent();

protected:
    ztSize DoGetBestSize() const override;
    ztBorder GetDefaultBorder() const override { return ztBORDER_SUNKEN; }

private:
    // The native window class for the style, loading a rich edit library
    // when needed; sets m_richVersion.
    const wchar_t* ChooseWindowClass(long style);
    void DoWriteText(const ztString& text, bool sendEvent);
    // The edit menu of a rich control, at a point on the screen.
    void ShowRichContextMenu(int x, int y);
    // A rich edit's report of the mouse over a detected URL.
    bool MSWOnLink(const void* enlink, ztLRESULT* result);

    int m_richVersion;
    // The maximum length the user asked for (0: none).
    unsigned long m_maxLength;
    // While positive, no text-updated events are sent.
    int m_updatesSuppressed;
};

#endif // ZT_TEXTCTRL_H

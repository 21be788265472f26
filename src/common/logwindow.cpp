// The log window: a frame of its own showing every message.
#include "zt/loggui.h"

#include "zt/frame.h"
#include "zt/menu.h"
#include "zt/textctrl.h"
#include "private/logui.h"

// The frame of a log window. Closing it only hides it (when the log window
// agrees); it never keeps the application alive.
class ztLogFrame : public ztFrame
{
public:
    ztLogFrame(ztWindow* parent, ztLogWindow* log, const ztString& title)
        : ztFrame(parent, ztID_ANY, title, ztDefaultPosition, ztSize(450, 340)), m_log(log)
    {
        m_text = new ztTextCtrl(this, ztID_ANY, ztString(), ztDefaultPosition, ztDefaultSize,
                                ztTE_MULTILINE | ztHSCROLL | ztTE_READONLY | ztTE_NOHIDESEL);

        ztMenu* menu = new ztMenu;
        menu->Append(ztID_SAVEAS, L"Save &As...", L"Save log contents to file");
        menu->Append(ztID_CLEAR, L"C&lear", L"Clear the log contents");
        menu->AppendSeparator();
        menu->Append(ztID_CLOSE, L"&Close", L"Close this window");
        ztMenuBar* bar = new ztMenuBar;
        bar->Append(menu, L"&Log");
        SetMenuBar(bar);

        Bind(ztEVT_COMMAND_MENU_SELECTED, &ztLogFrame::OnSave, this, ztID_SAVEAS);
        Bind(ztEVT_COMMAND_MENU_SELECTED, &ztLogFrame::OnClear, this, ztID_CLEAR);
        Bind(ztEVT_COMMAND_MENU_SELECTED, &ztLogFrame::OnCloseCommand, this, ztID_CLOSE);
        Bind(ztEVT_CLOSE_WINDOW, &ztLogFrame::OnClose, this);
    }
    ~ztLogFrame() override
    {
        if (m_log)
        {
            m_log->OnFrameDelete(this);
            m_log->FrameGone();
        }
    }

    // The log window is going away first.
    void ForgetLog() { m_log = nullptr; }

    bool ShouldPreventAppExit() const override { return false; }

    ztTextCtrl* GetTextCtrl() const { return m_text; }

private:
    void OnSave(ztCommandEvent&) { ztLogSaveContents(this, m_text->GetValue()); }
    void OnClear(ztCommandEvent&) { m_text->Clear(); }
    void OnCloseCommand(ztCommandEvent&) { Close(); }

    void OnClose(ztCloseEvent& event)
    {
        if (event.CanVeto() && m_log)
        {
            if (m_log->OnFrameClose(this))
                Show(false);
            event.Veto();
            return;
        }
        // A close that cannot be refused destroys the frame.
        event.Skip();
    }

    ztLogWindow* m_log;
    ztTextCtrl* m_text;
};

ztLogWindow::ztLogWindow(ztWindow* parent, const ztString& title, bool show, bool passToOld)
    : m_pLogFrame(nullptr)
{
    PassMessages(passToOld);
    m_pLogFrame = new ztLogFrame(parent, this, title);
    OnFrameCreate(m_pLogFrame);
    if (show)
        m_pLogFrame->Show();
}

ztLogWindow::~ztLogWindow()
{
    if (m_pLogFrame)
    {
        // The frame must not call back into a half-destroyed log window.
        m_pLogFrame->ForgetLog();
        delete m_pLogFrame;
    }
}

void ztLogWindow::Show(bool show)
{
    if (m_pLogFrame)
        m_pLogFrame->Show(show);
}

ztFrame* ztLogWindow::GetFrame() const
{
    return m_pLogFrame;
}

ztTextCtrl* ztLogWindow::GetTextCtrl() const
{
    return m_pLogFrame ? m_pLogFrame->GetTextCtrl() : nullptr;
}

void ztLogWindow::OnFrameCreate(ztFrame* frame)
{
    ztUnusedVar(frame);
}

bool ztLogWindow::OnFrameClose(ztFrame* frame)
{
    ztUnusedVar(frame);
    return true;
}

void ztLogWindow::OnFrameDelete(ztFrame* frame)
{
    ztUnusedVar(frame);
}

void ztLogWindow::DoLogTextAtLevel(ztLogLevel level, const ztString& msg)
{
    // Trace output is too much for a window; the previous target has it.
    if (level == ztLOG_Trace || !m_pLogFrame)
        return;
    m_pLogFrame->GetTextCtrl()->AppendText(msg + L"\n");
}

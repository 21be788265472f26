// The log dialog: several collected messages shown together.
#include "zt/loggui.h"

#include "zt/button.h"
#include "zt/sizer.h"
#include "zt/stattext.h"
#include "private/logui.h"

namespace
{
// Lies just above ztID_HIGHEST to keep clear of the stock identifiers used for the other buttons.
const int kDetailsId = ztID_HIGHEST + 1;
} // namespace

ztLogDialog::ztLogDialog(ztWindow* parent, const ztArrayString& messages,
                         const std::vector<ztLogLevel>& severities,
                         const std::vector<time_t>& times, const ztString& caption,
                         ztLogLevel severity)
    : ztDialog(parent, ztID_ANY, caption, ztDefaultPosition, ztDefaultSize,
               ztDEFAULT_DIALOG_STYLE | ztRESIZE_BORDER),
      m_messages(messages), m_severities(severities), m_times(times), m_detailsSizer(nullptr),
      m_list(nullptr), m_showingDetails(false)
{
    ztBoxSizer* top = new ztBoxSizer(ztVERTICAL);
    ztBoxSizer* row = new ztBoxSizer(ztHORIZONTAL);

    ztLogSeverityIcon* icon = new ztLogSeverityIcon;
    icon->Create(this, severity);
    row->Add(icon, 0, ztALL, 10);

    // The upper part shows the newest message; the full set is in the details list. Last() is
    // called only when there is a message.
    const ztString last = m_messages.IsEmpty() ? ztString() : m_messages.Last();
    row->Add(new ztStaticText(this, ztID_ANY, last), 1, ztALL | ztEXPAND, 10);

    ztBoxSizer* buttons = new ztBoxSizer(ztVERTICAL);
    ztButton* ok = new ztButton(this, ztID_OK, L"OK");
    ok->SetDefault();
    buttons->Add(ok, 0, ztBOTTOM | ztEXPAND, 5);
    buttons->Add(new ztButton(this, kDetailsId, L"&Details"), 0, ztEXPAND);
    row->Add(buttons, 0, ztALL, 10);
    top->Add(row, 0, ztEXPAND);

    // Has to come before the next line, because it creates m_detailsSizer.
    CreateDetails();
    top->Add(m_detailsSizer, 1, ztLEFT | ztRIGHT | ztBOTTOM | ztEXPAND, 10);
    // Hidden before the sizer is fitted, so the dialog opens at its small size. This agrees with
    // m_showingDetails starting as false.
    top->Show(m_detailsSizer, false);
    SetSizerAndFit(top);

    Bind(ztEVT_COMMAND_BUTTON_CLICKED, &ztLogDialog::OnOk, this, ztID_OK);
    Bind(ztEVT_COMMAND_BUTTON_CLICKED, &ztLogDialog::OnDetails, this, kDetailsId);
    Bind(ztEVT_COMMAND_BUTTON_CLICKED, &ztLogDialog::OnSave, this, ztID_SAVE);
    Bind(ztEVT_COMMAND_BUTTON_CLICKED, &ztLogDialog::OnCopy, this, ztID_COPY);
    Centre();
}

ztLogDialog::~ztLogDialog() {}

// Builds the hidden lower part: one row per message, with the Save and Copy buttons below. The
// controls are children of the dialog itself, and m_detailsSizer only groups them so that they can
// be shown or hidden together.
void ztLogDialog::CreateDetails()
{
    m_detailsSizer = new ztBoxSizer(ztVERTICAL);

    m_list = new ztLogReportList;
    m_list->Create(this, ztID_ANY, ztDefaultPosition, ztSize(450, 150));
    m_list->AddColumn(L"Message", 300);
    m_list->AddColumn(L"Time", 120);
    const ztString format = ztLog::GetTimestamp();
    for (size_t i = 0; i < m_messages.GetCount(); ++i)
    {
        // The severities and times may be shorter than the messages. A row without its own entry
        // counts as a plain message with time 0: with three messages and two severities, the third
        // row gets ztLOG_Message.
        const ztLogLevel severity = i < m_severities.size() ? m_severities[i] : ztLOG_Message;
        const time_t t = i < m_times.size() ? m_times[i] : 0;
        m_list->AppendRow(m_messages[i], ztLogFormatTime(format, t), severity);
    }
    m_list->onActivate = [this](size_t row)
    {
        // The row number comes from the control, so it is checked before it is used as an index.
        // Long messages cut off by the column can be read in full this way.
        if (row < m_messages.GetCount())
            ztLogShowMessageBox(this, m_messages[row], L"Log message", ztLOG_Message);
    };
    m_detailsSizer->Add(m_list, 1, ztEXPAND);

    ztBoxSizer* buttons = new ztBoxSizer(ztHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(new ztButton(this, ztID_SAVE, L"&Save..."), 0, ztTOP | ztRIGHT, 5);
    buttons->Add(new ztButton(this, ztID_COPY, L"&Copy"), 0, ztTOP, 5);
    m_detailsSizer->Add(buttons, 0, ztEXPAND);
}

ztWindow* ztLogDialog::GetDetailsList() const
{
    return m_list;
}

// Shows or hides the details and resizes the dialog to match. A call that changes nothing returns
// early and leaves the current size alone.
void ztLogDialog::ShowDetails(bool show)
{
    if (show == m_showingDetails)
        return;
    m_showingDetails = show;
    GetSizer()->Show(m_detailsSizer, show, true);
    // The dialog grows to hold the details and shrinks back without them.
    SetMinSize(ztDefaultSize);
    Fit();
    Layout();
}

// Builds the text used by saving and copying, one line per message, such as "<time>: <message>".
// It covers all messages whether or not the details are visible.
ztString ztLogDialog::GetLogText() const
{
    ztString format = ztLog::GetTimestamp();
    // With time stamps disabled the format is empty; the standard date and time format is used
    // here so that each line still has its time.
    if (format.empty())
        format = L"%c";
    ztString text;
    for (size_t i = 0; i < m_messages.GetCount(); ++i)
    {
        const time_t t = i < m_times.size() ? m_times[i] : 0;
        text += ztLogFormatTime(format, t) + L": " + m_messages[i] + L"\n";
    }
    return text;
}

bool ztLogDialog::SaveToFile(const ztString& path, bool append) const
{
    return ztLogWriteFile(path, GetLogText(), append);
}

void ztLogDialog::OnOk(ztCommandEvent& event)
{
    ztUnusedVar(event);
    // Ends the ShowModal loop that ztLogGui::DoShowMultipleLogMessages waits in.
    EndModal(ztID_OK);
}

void ztLogDialog::OnDetails(ztCommandEvent& event)
{
    ztUnusedVar(event);
    // m_showingDetails is changed inside ShowDetails, so the handler only asks for the opposite
    // state.
    ShowDetails(!m_showingDetails);
}

void ztLogDialog::OnSave(ztCommandEvent& event)
{
    ztUnusedVar(event);
    ztLogSaveContents(this, GetLogText());
}

void ztLogDialog::OnCopy(ztCommandEvent& event)
{
    ztUnusedVar(event);
    // ztLogGui::Flush empties its collection before it opens this dialog, so an error logged here
    // belongs to a new batch when that target is active.
    if (!ztLogCopyToClipboard(GetLogText()))
        ztLogError(L"Failed to copy dialog contents to the clipboard.");
}

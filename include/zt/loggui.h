// The log targets that need windows: a text control, a log window that
// shows every message in a frame of its own, and the GUI target that
// collects messages and shows them together when the log is flushed.
#ifndef ZT_LOGGUI_H
#define ZT_LOGGUI_H

#include "zt/dialog.h"
#include "zt/log.h"

#include <ctime>
#include <vector>

class ztTextCtrl;
class ztLogFrame;
class ztLogReportList;
class ztWindow;
class ztFrame;

// Appends every formatted message to a text control it borrows.
class ZTDLLIMPEXP ztLogTextCtrl : public ztLog
{
public:
    explicit ztLogTextCtrl(ztTextCtrl* text) : m_text(text) {}

protected:
    void DoLogText(const ztString& msg) override;

private:
    ztTextCtrl* m_text;
};

// The GUI default: errors, warnings and messages are collected and shown
// together at flush time, one in a message box, several in the log dialog.
class ZTDLLIMPEXP ztLogGui : public ztLog
{
public:
    ztLogGui();

    void Flush() override;

    // What has been collected and not shown yet.
    const ztArrayString& GetMessages() const { return m_aMessages; }
    bool HasErrors() const { return m_bErrors; }
    bool HasWarnings() const { return m_bWarnings; }

protected:
    void Clear();

    void DoLogRecord(ztLogLevel level, const ztString& msg, const ztLogRecordInfo& info) override;

    // The title of what Flush shows: "<application> Error", "... Warning" or
    // "... Information".
    ztString GetTitle() const;
    // The most severe level collected: ztLOG_Error, ztLOG_Warning or
    // ztLOG_Message; it chooses the icon.
    ztLogLevel GetSeverityIcon() const;

    // How one message and several messages are shown; a program (or a test,
    // where nothing may block) can show them another way.
    virtual void DoShowSingleLogMessage(const ztString& message, const ztString& title,
                                        ztLogLevel severity);
    virtual void DoShowMultipleLogMessages(const ztArrayString& messages,
                                           const std::vector<ztLogLevel>& severities,
                                           const std::vector<time_t>& times, const ztString& title,
                                           ztLogLevel severity);

    ztArrayString m_aMessages;
    std::vector<ztLogLevel> m_aSeverity;
    std::vector<time_t> m_aTimes;
    bool m_bErrors;
    bool m_bWarnings;
    bool m_bHasMessages;

private:
    // Status messages go to a frame's status bar, never to the collection.
    void DoLogStatus(const ztString& msg, const ztLogRecordInfo& info);
};

// Shows every message in a frame of its own with a read-only text control,
// and still passes them to the previous target when asked to.
class ZTDLLIMPEXP ztLogWindow : public ztLogInterposer
{
public:
    ztLogWindow(ztWindow* parent, const ztString& title, bool show = true, bool passToOld = true);
    ~ztLogWindow() override;

    void Show(bool show = true);
    // Null once the frame has been destroyed.
    ztFrame* GetFrame() const;

    // The frame's life: after creation; on close (true lets it hide); just
    // before it is destroyed.
    virtual void OnFrameCreate(ztFrame* frame);
    virtual bool OnFrameClose(ztFrame* frame);
    virtual void OnFrameDelete(ztFrame* frame);

    // The frame's text control (null without frame).
    ztTextCtrl* GetTextCtrl() const;

protected:
    void DoLogTextAtLevel(ztLogLevel level, const ztString& msg) override;

private:
    friend class ztLogFrame;
    void FrameGone() { m_pLogFrame = nullptr; }

    ztLogFrame* m_pLogFrame;
};

// The modal dialog of the GUI target: the last message with an OK button,
// and on demand the details, a list of every message with its time and
// buttons to save it to a file or copy it to the clipboard.
class ZTDLLIMPEXP ztLogDialog : public ztDialog
{
public:
    ztLogDialog(ztWindow* parent, const ztArrayString& messages,
                const std::vector<ztLogLevel>& severities, const std::vector<time_t>& times,
                const ztString& caption, ztLogLevel severity);
    ~ztLogDialog() override;

    // Shows or hides the details.
    void ShowDetails(bool show);
    bool AreDetailsShown() const { return m_showingDetails; }

    // The text saved and copied: one line per message, its time (the
    // time-stamp format, "%c" without one), ": " and the message.
    ztString GetLogText() const;

    // Writes GetLogText to the file; false when it cannot be written.
    bool SaveToFile(const ztString& path, bool append) const;

    // The details list (a native list view).
    ztWindow* GetDetailsList() const;

    void OnOk(ztCommandEvent& event);
    void OnDetails(ztCommandEvent& event);
    void OnSave(ztCommandEvent& event);
    void OnCopy(ztCommandEvent& event);

private:
    void CreateDetails();

    ztArrayString m_messages;
    std::vector<ztLogLevel> m_severities;
    std::vector<time_t> m_times;
    ztSizer* m_detailsSizer;
    ztLogReportList* m_list;
    bool m_showingDetails;
};

#endif // ZT_LOGGUI_H

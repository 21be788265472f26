// What the window log targets need from the native system: the list of
// the log dialog's details, the file selector, questions, message boxes
// and the clipboard.
#ifndef ZT_PRIVATE_LOGUI_H
#define ZT_PRIVATE_LOGUI_H

#include "zt/control.h"
#include "zt/log.h"

#include <ctime>
#include <functional>

// A list in report view with a small severity icon per row.
class ztLogReportList : public ztControl
{
public:
    bool Create(ztWindow* parent, int id, const ztPoint& pos, const ztSize& size);

    void AddColumn(const ztString& title, int width);
    void AppendRow(const ztString& first, const ztString& second, ztLogLevel severity);
    size_t GetRowCount() const;
    ztString GetItemText(size_t row, int column) const;

    // Called with the row double-clicked or chosen with Enter.
    std::function<void(size_t)> onActivate;

    unsigned long MSWGetStyle(long style, unsigned long* exStyle) const override;
    bool MSWOnNotify(int idCtrl, ztLPARAM lParam, ztLRESULT* result) override;
};

// The system's large icon of a severity (error, warning, else information).
class ztLogSeverityIcon : public ztControl
{
public:
    bool Create(ztWindow* parent, ztLogLevel severity);

    unsigned long MSWGetStyle(long style, unsigned long* exStyle) const override;

protected:
    ztSize DoGetBestSize() const override;
};

enum class ztLogAnswer
{
    Yes,
    No,
    Cancel
};

// The save-file selector for log files ("log.txt" proposed); false when
// the user cancelled.
bool ztLogChooseSaveFile(ztWindow* parent, ztString* path);

// A Yes/No/Cancel question owned by parent.
ztLogAnswer ztLogAsk(ztWindow* parent, const ztString& text, const ztString& caption);

// A modal message box with OK and the icon of the severity (error,
// warning, else information).
void ztLogShowMessageBox(ztWindow* parent, const ztString& text, const ztString& title,
                         ztLogLevel severity);

// Puts the text on the clipboard; false when it cannot be opened.
bool ztLogCopyToClipboard(const ztString& text);

// Sets the first field of the status bar of win when it is a frame with
// one; false otherwise.
bool ztLogSetStatusText(ztWindow* win, const ztString& text);

// What the log dialog and the log window share.

// t in local time with format through wcsftime; empty for an empty format.
ztString ztLogFormatTime(const ztString& format, time_t t);

// Asks for a file (and whether to append to an existing one) and writes
// text there; failures are logged as errors.
void ztLogSaveContents(ztWindow* parent, const ztString& text);

// Writes text to path, after what is there when append; false on failure.
bool ztLogWriteFile(const ztString& path, const ztString& text, bool append);

#endif // ZT_PRIVATE_LOGUI_H

// Saving log contents, shared by the log dialog and the log window.
#include "private/logui.h"

#include "zt/file.h"

#include <cwchar>

// An empty string comes back for an empty format, for a time that cannot be converted to local
// time, and for a result too long for the buffer.
ztString ztLogFormatTime(const ztString& format, time_t t)
{
    if (format.empty())
        return ztString();
    struct tm local;
    if (localtime_s(&local, &t) != 0)
        return ztString();
    // The capacity passed to wcsftime counts wide characters, not bytes, and must also cover the
    // terminator.
    wchar_t buffer[4096];
    if (std::wcsftime(buffer, sizeof(buffer) / sizeof(buffer[0]), format.c_str(), &local) == 0)
        return ztString();
    return ztString(buffer);
}

bool ztLogWriteFile(const ztString& path, const ztString& text, bool append)
{
    ztFile file;
    if (!file.Open(path, append ? ztFile::write_append : ztFile::write))
        return false;
    // A failed Close makes the save fail even when the write went through; after a failed write
    // this line does not call Close at all.
    return file.Write(text) && file.Close();
}

void ztLogSaveContents(ztWindow* parent, const ztString& text)
{
    ztString path;
    if (!ztLogChooseSaveFile(parent, &path))
        return;

    // Stays false for a new file, and only a Yes below sets it; Cancel leaves before anything is
    // opened.
    bool append = false;
    if (ztFile::Exists(path))
    {
        switch (ztLogAsk(parent,
                         ztString::Format(L"Append log to file '%s' (choosing [No] will "
                                          L"overwrite it)?",
                                          path),
                         L"Question"))
        {
        case ztLogAnswer::Yes:
            append = true;
            break;
        case ztLogAnswer::No:
            break;
        case ztLogAnswer::Cancel:
            return;
        }
    }
    if (!ztLogWriteFile(path, text, append))
        ztLogError(L"Can't save log contents to file.");
}

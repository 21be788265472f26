// ztFile: a C run-time file descriptor opened in binary mode with 64-bit
// positions; ztTempFile: a new version of a file written beside it and put
// in its place on commit.
#ifndef ZT_FILE_H
#define ZT_FILE_H

#include "zt/defs.h"
#include "zt/fileoffset.h"
#include "zt/fileops.h"
#include "zt/strconv.h"
#include "zt/string.h"

#include <cstddef>

class ZTDLLIMPEXP ztFile
{
public:
    enum OpenMode
    {
        read,
        write,
        read_write,
        write_append,
        write_excl
    };

    enum
    {
        fd_invalid = -1,
        fd_stdin,
        fd_stdout,
        fd_stderr
    };

    static bool Exists(const ztString& name);
    // Whether the file may be opened in the mode (read, write or both).
    static bool Access(const ztString& name, OpenMode mode);

    ztFile() {}
    ztFile(const ztString& fileName, OpenMode mode = read);
    // Takes ownership of an open descriptor.
    explicit ztFile(int fd) : m_fd(fd) {}
    ztFile(const ztFile&) = delete;
    ztFile& operator=(const ztFile&) = delete;
    ~ztFile();

    // Without overwrite the file must not exist yet.
    bool Create(const ztString& fileName, bool overwrite = false, int access = ztS_DEFAULT);
    bool Open(const ztString& fileName, OpenMode mode = read, int access = ztS_DEFAULT);
    bool Close();

    void Attach(int fd)
    {
        Close();
        m_fd = fd;
    }
    int Detach()
    {
        const int fd = m_fd;
        m_fd = fd_invalid;
        return fd;
    }
    int fd() const { return m_fd; }
    bool IsOpened() const { return m_fd != fd_invalid; }

    // The bytes read, 0 at the end, -1 on failure.
    std::ptrdiff_t Read(void* buffer, size_t count);
    // The bytes written, 0 on failure.
    size_t Write(const void* buffer, size_t count);
    // The text converted (an unconvertible text counts as empty); true when
    // every byte was written.
    bool Write(const ztString& str, const ztMBConv& conv = ztConvAuto());
    bool Flush();

    // The new position, ztInvalidOffset on failure.
    ztFileOffset Seek(ztFileOffset offset, ztSeekMode mode = ztFromStart);
    ztFileOffset SeekEnd(ztFileOffset offset = 0) { return Seek(offset, ztFromEnd); }
    ztFileOffset Tell() const;
    ztFileOffset Length() const;
    // True at the end, and when the end cannot be determined.
    bool Eof() const;

    ztFileKind GetKind() const { return ztGetFileKind(m_fd); }

    // The C run-time's errno of the last failure, 0 when none.
    bool Error() const { return m_lastError != 0; }
    int GetLastError() const { return m_lastError; }
    void ClearLastError() { m_lastError = 0; }

private:
    // Records the failure and returns the system error code for the log.
    unsigned long RecordError() const;

    int m_fd = fd_invalid;
    mutable int m_lastError = 0;
};

class ZTDLLIMPEXP ztTempFile
{
public:
    ztTempFile() {}
    explicit ztTempFile(const ztString& name) { Open(name); }
    ztTempFile(const ztTempFile&) = delete;
    ztTempFile& operator=(const ztTempFile&) = delete;
    // Discards the new version unless it was committed.
    ~ztTempFile();

    // Starts a new version of the file (the target may not exist yet).
    bool Open(const ztString& name);
    bool IsOpened() const { return m_file.IsOpened(); }

    ztFileOffset Length() const { return m_file.Length(); }
    ztFileOffset Seek(ztFileOffset offset, ztSeekMode mode = ztFromStart)
    {
        return m_file.Seek(offset, mode);
    }
    ztFileOffset Tell() const { return m_file.Tell(); }

    bool Write(const void* buffer, size_t count) { return m_file.Write(buffer, count) == count; }
    bool Write(const ztString& str, const ztMBConv& conv = ztConvAuto())
    {
        return m_file.Write(str, conv);
    }
    bool Flush() { return m_file.Flush(); }

    // Puts the new version in place of the target in one step: readers see
    // the old or the new content, never a missing file.
    bool Commit();
    // Drops the new version; the target is left as it was.
    void Discard();

    const ztString& GetTargetName() const { return m_target; }
    const ztString& GetTempName() const { return m_temp; }

private:
    ztString m_target;
    ztString m_temp;
    ztFile m_file;
};

#endif // ZT_FILE_H

// ztFile over the C run-time's descriptor functions.
#include "zt/file.h"

#include "zt/log.h"
#include "private/fileconv.h"
#include "private/fileplatform.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

namespace
{
// One call of _read or _write moves at most this many bytes (their count is
// an unsigned int); larger requests are split.
constexpr size_t kMaxChunk = static_cast<size_t>(INT_MAX) & ~size_t(0xFFFF);

int OpenFlags(ztFile::OpenMode mode, const ztString& name)
{
    switch (mode)
    {
    case ztFile::read:
        return _O_RDONLY;
    case ztFile::write:
        return _O_WRONLY | _O_CREAT | _O_TRUNC;
    case ztFile::read_write:
        return _O_RDWR;
    case ztFile::write_append:
        // _O_APPEND moves to the end before each write, so a Seek does not change where data
        // lands. This branch does not create the file, hence the check that it exists.
        if (ztFileExists(name))
            return _O_WRONLY | _O_APPEND;
        return _O_WRONLY | _O_CREAT | _O_TRUNC;
    case ztFile::write_excl:
        return _O_WRONLY | _O_CREAT | _O_EXCL;
    }
    // Reached only for a value that no case handles; Open then returns false before touching the
    // file system.
    return -1;
}

// The platform honours only the owner's read and write bits.
int PlatformPermissions(int access)
{
    int pmode = 0;
    if (access & ztS_IRUSR)
        pmode |= _S_IREAD;
    if (access & ztS_IWUSR)
        pmode |= _S_IWRITE;
    return pmode;
}

int SeekOrigin(ztSeekMode mode)
{
    switch (mode)
    {
    case ztFromCurrent:
        return SEEK_CUR;
    case ztFromEnd:
        return SEEK_END;
    case ztFromStart:
        break;
    }
    return SEEK_SET;
}

int OpenDescriptor(const ztString& name, int flags, int access)
{
    ztFilePlatform::ResetCrtSysError();
    // Binary mode keeps bytes and offsets exact. Text mode would drop carriage returns from CR LF
    // pairs, and Read would take the resulting short count for the end of the data. The
    // permissions matter only when the call creates the file.
    return _wopen(name.c_str(), flags | _O_BINARY, PlatformPermissions(access));
}
} // namespace

bool ztFile::Exists(const ztString& name)
{
    return ztFileExists(name);
}

bool ztFile::Access(const ztString& name, OpenMode mode)
{
    // Access bits of the run-time: 04 is readable, 02 writable, 06 both. Nothing is opened, so a
    // later Open can still fail.
    int how = 04;
    if (mode == write)
        how = 02;
    else if (mode == read_write)
        how = 06;
    return _waccess(name.c_str(), how) == 0;
}

ztFile::ztFile(const ztString& fileName, OpenMode mode)
{
    Open(fileName, mode, ztS_DEFAULT);
}

ztFile::~ztFile()
{
    Close();
}

unsigned long ztFile::RecordError() const
{
    // Saved first, before logging or another library call can overwrite errno.
    m_lastError = errno;
    return ztFilePlatform::SysErrorFromCrt(m_lastError);
}

bool ztFile::Create(const ztString& fileName, bool overwrite, int access)
{
    // With _O_EXCL an existing file makes the open fail, so the existence test and the creation
    // are one step.
    const int flags = _O_WRONLY | _O_CREAT | (overwrite ? _O_TRUNC : _O_EXCL);
    const int fd = OpenDescriptor(fileName, flags, access);
    if (fd == -1)
    {
        ztLogSysError(RecordError(), L"can't create file '%s'", fileName);
        return false;
    }
    // Reached only with a valid descriptor: a failed Create, like a failed Open, leaves the
    // current one in place.
    Attach(fd);
    return true;
}

bool ztFile::Open(const ztString& fileName, OpenMode mode, int access)
{
    const int flags = OpenFlags(mode, fileName);
    ztCHECK(flags != -1, false);
    const int fd = OpenDescriptor(fileName, flags, access);
    if (fd == -1)
    {
        ztLogSysError(RecordError(), L"can't open file '%s'", fileName);
        return false;
    }
    Attach(fd);
    return true;
}

bool ztFile::Close()
{
    if (!IsOpened())
        return true;
    const int fd = m_fd;
    // Forgotten before the close, whatever its outcome. The system may reuse the number for
    // another file, which a second _close would then hit.
    m_fd = fd_invalid;
    ztFilePlatform::ResetCrtSysError();
    if (_close(fd) == -1)
    {
        ztLogSysError(RecordError(), L"can't close file descriptor %d", fd);
        return false;
    }
    return true;
}

std::ptrdiff_t ztFile::Read(void* buffer, size_t count)
{
    if (!buffer || !IsOpened())
        return 0;
    char* out = static_cast<char*>(buffer);
    size_t total = 0;
    while (total < count)
    {
        // A request for 3221225472 bytes (3 GiB) asks for 2147418112 first and for the remaining
        // 1073807360 in the second round.
        const size_t ask = count - total < kMaxChunk ? count - total : kMaxChunk;
        ztFilePlatform::ResetCrtSysError();
        const int got = _read(m_fd, out + total, static_cast<unsigned>(ask));
        if (got == -1)
        {
            ztLogSysError(RecordError(), L"can't read from file descriptor %d", m_fd);
            // Bytes from earlier chunks are not reported, although the file position has already
            // moved past them.
            return -1;
        }
        total += static_cast<size_t>(got);
        // Fewer bytes than asked means the end of the file, or a pipe or console with no more data
        // for now; asking again could block.
        if (static_cast<size_t>(got) < ask)
            break;
    }
    return static_cast<std::ptrdiff_t>(total);
}

size_t ztFile::Write(const void* buffer, size_t count)
{
    if (!buffer || !IsOpened())
        return 0;
    const char* in = static_cast<const char*>(buffer);
    size_t total = 0;
    while (total < count)
    {
        const size_t ask = count - total < kMaxChunk ? count - total : kMaxChunk;
        ztFilePlatform::ResetCrtSysError();
        const int put = _write(m_fd, in + total, static_cast<unsigned>(ask));
        if (put == -1)
        {
            ztLogSysError(RecordError(), L"can't write to file descriptor %d", m_fd);
            return 0;
        }
        total += static_cast<size_t>(put);
        // A short write, as on a full disk, ends the loop without a log entry; callers notice it
        // by comparing the result with count.
        if (static_cast<size_t>(put) < ask)
            break;
    }
    return total;
}

bool ztFile::Write(const ztString& str, const ztMBConv& conv)
{
    const std::string bytes = ztFileText::Encode(str, conv);
    if (bytes.empty())
        return true;
    return Write(bytes.data(), bytes.size()) == bytes.size();
}

bool ztFile::Flush()
{
    // _commit forces the system's buffers to disk, which has no meaning for pipes and consoles, so
    // those count as flushed.
    if (!IsOpened() || GetKind() != ztFILE_KIND_DISK)
        return true;
    ztFilePlatform::ResetCrtSysError();
    if (_commit(m_fd) == -1)
    {
        ztLogSysError(RecordError(), L"can't flush file descriptor %d", m_fd);
        return false;
    }
    return true;
}

ztFileOffset ztFile::Seek(ztFileOffset offset, ztSeekMode mode)
{
    ztCHECK(IsOpened(), ztInvalidOffset);
    // Lets the result of a failed Tell or Length be passed straight in: it fails here without a
    // second log entry.
    if (mode == ztFromStart && offset == ztInvalidOffset)
        return ztInvalidOffset;
    ztFilePlatform::ResetCrtSysError();
    const ztFileOffset pos = _lseeki64(m_fd, offset, SeekOrigin(mode));
    if (pos == -1)
    {
        ztLogSysError(RecordError(), L"can't seek on file descriptor %d", m_fd);
        return ztInvalidOffset;
    }
    return pos;
}

ztFileOffset ztFile::Tell() const
{
    ztCHECK(IsOpened(), ztInvalidOffset);
    ztFilePlatform::ResetCrtSysError();
    const ztFileOffset pos = _telli64(m_fd);
    if (pos == -1)
    {
        ztLogSysError(RecordError(), L"can't get seek position on file descriptor %d", m_fd);
        return ztInvalidOffset;
    }
    return pos;
}

namespace
{
// Tell, seek to the end and back, without logging; -1 when any step fails.
ztFileOffset MeasureLength(int fd)
{
    const ztFileOffset here = _telli64(fd);
    if (here == -1)
        return -1;
    const ztFileOffset end = _lseeki64(fd, 0, SEEK_END);
    if (end == -1)
        return -1;
    // The seek back is skipped when the position was at the end already. At offset 100 of 250
    // bytes it is needed, or the next read would start at 250.
    if (end != here && _lseeki64(fd, here, SEEK_SET) == -1)
        return -1;
    return end;
}
} // namespace

ztFileOffset ztFile::Length() const
{
    ztCHECK(IsOpened(), ztInvalidOffset);
    ztFilePlatform::ResetCrtSysError();
    const ztFileOffset length = MeasureLength(m_fd);
    if (length == -1)
    {
        ztLogSysError(RecordError(), L"can't find length of file on file descriptor %d", m_fd);
        return ztInvalidOffset;
    }
    return length;
}

bool ztFile::Eof() const
{
    ztCHECK(IsOpened(), true);
    ztFilePlatform::ResetCrtSysError();
    const ztFileOffset here = _telli64(m_fd);
    // Skipped if the position is unknown, so that errno still describes the first failure when it
    // is recorded below.
    const ztFileOffset length = here == -1 ? -1 : MeasureLength(m_fd);
    if (here == -1 || length == -1)
    {
        ztLogSysError(RecordError(),
                      L"can't determine if the end of file is reached on descriptor %d", m_fd);
        // Failure counts as the end, so a loop that reads until Eof() stops instead of running
        // forever.
        return true;
    }
    // Compares positions and needs no prior read: an empty file is at its end at once, with 0 on
    // both sides.
    return here == length;
}

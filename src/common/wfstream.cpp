// File streams.
#include "zt/wfstream.h"

ztIMPLEMENT_ABSTRACT_CLASS(ztFileInputStream, ztInputStream);
ztIMPLEMENT_ABSTRACT_CLASS(ztFileOutputStream, ztOutputStream);
ztIMPLEMENT_ABSTRACT_CLASS(ztTempFileOutputStream, ztOutputStream);
ztIMPLEMENT_ABSTRACT_CLASS2(ztFileStream, ztFileInputStream, ztFileOutputStream);
ztIMPLEMENT_ABSTRACT_CLASS(ztFFileInputStream, ztInputStream);
ztIMPLEMENT_ABSTRACT_CLASS(ztFFileOutputStream, ztOutputStream);
ztIMPLEMENT_ABSTRACT_CLASS2(ztFFileStream, ztFFileInputStream, ztFFileOutputStream);

// ---------------------------------------------------------------------------
// ztFileInputStream

ztFileInputStream::ztFileInputStream() : m_file(nullptr), m_file_destroy(false) {}

// The stream owns the ztFile it creates here. A failed open still leaves a constructed object,
// with the failure kept in m_lasterror.
ztFileInputStream::ztFileInputStream(const ztString& fileName)
    : m_file(new ztFile(fileName, ztFile::read)), m_file_destroy(true)
{
    if (!m_file->IsOpened())
        m_lasterror = ztSTREAM_READ_ERROR;
}

// The caller's file is only borrowed: it must outlive the stream, and the destructor does not
// delete it.
ztFileInputStream::ztFileInputStream(ztFile& file) : m_file(&file), m_file_destroy(false) {}

// The ztFile wrapped around the descriptor belongs to the stream and is deleted with it.
ztFileInputStream::ztFileInputStream(int fd) : m_file(new ztFile(fd)), m_file_destroy(true) {}

ztFileInputStream::~ztFileInputStream()
{
    // The flag is also false after default construction. ztFileStream depends on that, since it
    // sets m_file itself and must be the only one to delete it.
    if (m_file_destroy)
        delete m_file;
}

ztFileOffset ztFileInputStream::GetLength() const
{
    return m_file->Length();
}

bool ztFileInputStream::IsOk() const
{
    // Both tests are needed, as the file can be closed without the stream recording an error.
    return ztStreamBase::IsOk() && m_file->IsOpened();
}

bool ztFileInputStream::IsSeekable() const
{
    return m_file->GetKind() == ztFILE_KIND_DISK;
}

size_t ztFileInputStream::OnSysRead(void* buffer, size_t size)
{
    // The count has to stay signed until the failure test; as a size_t, a negative result would
    // look like a huge successful read.
    const std::ptrdiff_t got = m_file->Read(buffer, size);
    if (got < 0)
    {
        m_lasterror = ztSTREAM_READ_ERROR;
        return 0;
    }
    // Only an empty read marks the end. With 10 bytes left and 100 requested, this call returns 10
    // without an error and the next one reports the end of file.
    m_lasterror = got == 0 ? ztSTREAM_EOF : ztSTREAM_NO_ERROR;
    return size_t(got);
}

ztFileOffset ztFileInputStream::OnSysSeek(ztFileOffset pos, ztSeekMode mode)
{
    return m_file->Seek(pos, mode);
}

ztFileOffset ztFileInputStream::OnSysTell() const
{
    return m_file->Tell();
}

// ---------------------------------------------------------------------------
// ztFileOutputStream

ztFileOutputStream::ztFileOutputStream() : m_file(nullptr), m_file_destroy(false) {}

ztFileOutputStream::ztFileOutputStream(const ztString& fileName)
    : m_file(new ztFile(fileName, ztFile::write)), m_file_destroy(true)
{
    if (!m_file->IsOpened())
        m_lasterror = ztSTREAM_WRITE_ERROR;
}

// Borrowed file: the destructor neither syncs nor deletes it, so the caller has to do both.
ztFileOutputStream::ztFileOutputStream(ztFile& file) : m_file(&file), m_file_destroy(false) {}

ztFileOutputStream::ztFileOutputStream(int fd) : m_file(new ztFile(fd)), m_file_destroy(true) {}

ztFileOutputStream::~ztFileOutputStream()
{
    if (m_file_destroy)
    {
        // Sync uses m_file and so must come before the delete. Called from a destructor, it runs
        // this class's version even if a derived class overrides it.
        Sync();
        delete m_file;
    }
}

void ztFileOutputStream::Sync()
{
    ztOutputStream::Sync();
    // The file may have been closed already through Close, and the destructor still calls Sync
    // afterwards.
    if (m_file->IsOpened())
        m_file->Flush();
}

bool ztFileOutputStream::Close()
{
    // A file the stream does not own is left open, and that counts as success.
    return m_file_destroy ? m_file->Close() : true;
}

ztFileOffset ztFileOutputStream::GetLength() const
{
    return m_file->Length();
}

bool ztFileOutputStream::IsOk() const
{
    return ztStreamBase::IsOk() && m_file->IsOpened();
}

bool ztFileOutputStream::IsSeekable() const
{
    return m_file->GetKind() == ztFILE_KIND_DISK;
}

size_t ztFileOutputStream::OnSysWrite(const void* buffer, size_t size)
{
    const size_t written = m_file->Write(buffer, size);
    // Success is judged by the file's error flag, not by comparing written with size. A write
    // without an error also resets an earlier m_lasterror.
    m_lasterror = m_file->Error() ? ztSTREAM_WRITE_ERROR : ztSTREAM_NO_ERROR;
    return written;
}

ztFileOffset ztFileOutputStream::OnSysSeek(ztFileOffset pos, ztSeekMode mode)
{
    return m_file->Seek(pos, mode);
}

ztFileOffset ztFileOutputStream::OnSysTell() const
{
    return m_file->Tell();
}

// ---------------------------------------------------------------------------
// ztTempFileOutputStream

ztTempFileOutputStream::ztTempFileOutputStream(const ztString& fileName)
    : m_file(new ztTempFile(fileName)), m_done(false)
{
    if (!m_file->IsOpened())
        m_lasterror = ztSTREAM_WRITE_ERROR;
}

ztTempFileOutputStream::~ztTempFileOutputStream()
{
    // Output that was never committed is dropped, so leaving early through a return or an
    // exception does not commit half-written data.
    if (!m_done)
        Discard();
    delete m_file;
}

bool ztTempFileOutputStream::Commit()
{
    // Set before the outcome is known, so the destructor will not call Discard after a Commit. If
    // the stream is not ok, the file's own Commit is never reached.
    m_done = true;
    return IsOk() && m_file->Commit();
}

void ztTempFileOutputStream::Discard()
{
    m_done = true;
    m_file->Discard();
}

ztFileOffset ztTempFileOutputStream::GetLength() const
{
    return m_file->Length();
}

size_t ztTempFileOutputStream::OnSysWrite(const void* buffer, size_t size)
{
    // The file's Write is used as success or failure here, so the result is either the full size
    // or 0, never a partial count. Once the stream is not ok, later writes fail without touching
    // the file.
    if (IsOk() && m_file->Write(buffer, size))
        return size;
    m_lasterror = ztSTREAM_WRITE_ERROR;
    return 0;
}

ztFileOffset ztTempFileOutputStream::OnSysSeek(ztFileOffset pos, ztSeekMode mode)
{
    return m_file->Seek(pos, mode);
}

ztFileOffset ztTempFileOutputStream::OnSysTell() const
{
    return m_file->Tell();
}

// ---------------------------------------------------------------------------
// ztFileStream

ztFileStream::ztFileStream(const ztString& fileName)
{
    // One file serves both sides; this class closes it.
    ztFile* file = new ztFile(fileName, ztFile::read_write);
    // Both bases were default-constructed with m_file_destroy false, so neither deletes the shared
    // file. Reading and writing also share its single position.
    ztFileInputStream::m_file = file;
    ztFileOutputStream::m_file = file;
    if (!file->IsOpened())
    {
        ztFileInputStream::m_lasterror = ztSTREAM_READ_ERROR;
        ztFileOutputStream::m_lasterror = ztSTREAM_WRITE_ERROR;
    }
}

ztFileStream::~ztFileStream()
{
    // Flushing needs the file, so it precedes the delete. The base destructors run after this body
    // and leave m_file alone because their destroy flags are false.
    ztFileOutputStream::Sync();
    delete ztFileInputStream::m_file;
    ztFileInputStream::m_file = nullptr;
    ztFileOutputStream::m_file = nullptr;
}

bool ztFileStream::IsOk() const
{
    // Trouble on either side makes the whole stream not ok.
    return ztFileOutputStream::IsOk() && ztFileInputStream::IsOk();
}

// ---------------------------------------------------------------------------
// ztFFileInputStream

ztFFileInputStream::ztFFileInputStream() : m_file(nullptr), m_file_destroy(false) {}

ztFFileInputStream::ztFFileInputStream(const ztString& fileName, const ztString& mode)
    : m_file(new ztFFile(fileName, mode)), m_file_destroy(true)
{
    if (!m_file->IsOpened())
        m_lasterror = ztSTREAM_READ_ERROR;
}

// Borrowed: the ztFFile must outlive the stream.
ztFFileInputStream::ztFFileInputStream(ztFFile& file) : m_file(&file), m_file_destroy(false) {}

ztFFileInputStream::ztFFileInputStream(FILE* file) : m_file(new ztFFile(file)), m_file_destroy(true)
{
}

ztFFileInputStream::~ztFFileInputStream()
{
    if (m_file_destroy)
        delete m_file;
}

ztFileOffset ztFFileInputStream::GetLength() const
{
    return m_file->Length();
}

bool ztFFileInputStream::IsOk() const
{
    return ztStreamBase::IsOk() && m_file->IsOpened();
}

bool ztFFileInputStream::IsSeekable() const
{
    return m_file->GetKind() == ztFILE_KIND_DISK;
}

size_t ztFFileInputStream::OnSysRead(void* buffer, size_t size)
{
    // A closed file reads as an end of file here, not as a read error.
    if (!m_file->IsOpened())
    {
        m_lasterror = ztSTREAM_EOF;
        return 0;
    }
    const size_t got = m_file->Read(buffer, size);
    // A count of 0 can mean the end or a failure, and Error tells them apart. Bytes that did
    // arrive are returned even if an error followed them.
    if (!got && m_file->Error())
    {
        m_lasterror = ztSTREAM_READ_ERROR;
        return 0;
    }
    // The end can be flagged together with data, without waiting for an empty read as
    // ztFileInputStream does.
    if (m_file->Eof())
        m_lasterror = ztSTREAM_EOF;
    return got;
}

ztFileOffset ztFFileInputStream::OnSysSeek(ztFileOffset pos, ztSeekMode mode)
{
    // This Seek only tells whether it worked, so the new position has to be fetched with Tell.
    return m_file->Seek(pos, mode) ? m_file->Tell() : ztInvalidOffset;
}

ztFileOffset ztFFileInputStream::OnSysTell() const
{
    return m_file->Tell();
}

// ---------------------------------------------------------------------------
// ztFFileOutputStream

ztFFileOutputStream::ztFFileOutputStream() : m_file(nullptr), m_file_destroy(false) {}

ztFFileOutputStream::ztFFileOutputStream(const ztString& fileName, const ztString& mode)
    : m_file(new ztFFile(fileName, mode)), m_file_destroy(true)
{
    if (!m_file->IsOpened() || m_file->Error())
        m_lasterror = ztSTREAM_WRITE_ERROR;
}

ztFFileOutputStream::ztFFileOutputStream(ztFFile& file) : m_file(&file), m_file_destroy(false) {}

ztFFileOutputStream::ztFFileOutputStream(FILE* file)
    : m_file(new ztFFile(file)), m_file_destroy(true)
{
}

ztFFileOutputStream::~ztFFileOutputStream()
{
    // Only an owned file is flushed and deleted; ztFFileStream leaves the flag false and does both
    // itself.
    if (m_file_destroy)
    {
        Sync();
        delete m_file;
    }
}

void ztFFileOutputStream::Sync()
{
    ztOutputStream::Sync();
    if (m_file->IsOpened())
        m_file->Flush();
}

bool ztFFileOutputStream::Close()
{
    return m_file_destroy ? m_file->Close() : true;
}

ztFileOffset ztFFileOutputStream::GetLength() const
{
    return m_file->Length();
}

bool ztFFileOutputStream::IsOk() const
{
    return ztStreamBase::IsOk() && m_file->IsOpened();
}

bool ztFFileOutputStream::IsSeekable() const
{
    return m_file->GetKind() == ztFILE_KIND_DISK;
}

size_t ztFFileOutputStream::OnSysWrite(const void* buffer, size_t size)
{
    size_t written = 0;
    if (m_file->IsOpened())
        written = m_file->Write(buffer, size);
    // The error is only ever set here, never cleared, so a later good write does not hide an
    // earlier failure. A closed file gives 0 bytes and a write error.
    if (!m_file->IsOpened() || m_file->Error())
        m_lasterror = ztSTREAM_WRITE_ERROR;
    return written;
}

ztFileOffset ztFFileOutputStream::OnSysSeek(ztFileOffset pos, ztSeekMode mode)
{
    return m_file->Seek(pos, mode) ? m_file->Tell() : ztInvalidOffset;
}

ztFileOffset ztFFileOutputStream::OnSysTell() const
{
    return m_file->Tell();
}

// ---------------------------------------------------------------------------
// ztFFileStream

ztFFileStream::ztFFileStream(const ztString& fileName, const ztString& mode)
{
    ztFFile* file = new ztFFile(fileName, mode);
    // As in ztFileStream, both sides use one file that neither base deletes.
    ztFFileInputStream::m_file = file;
    ztFFileOutputStream::m_file = file;
    if (!file->IsOpened())
    {
        ztFFileInputStream::m_lasterror = ztSTREAM_READ_ERROR;
        ztFFileOutputStream::m_lasterror = ztSTREAM_WRITE_ERROR;
    }
}

ztFFileStream::~ztFFileStream()
{
    // Flush first, while the file still exists, then delete it once through either pointer.
    ztFFileOutputStream::Sync();
    delete ztFFileInputStream::m_file;
    ztFFileInputStream::m_file = nullptr;
    ztFFileOutputStream::m_file = nullptr;
}

bool ztFFileStream::IsOk() const
{
    return ztFFileOutputStream::IsOk() && ztFFileInputStream::IsOk();
}

// File streams: byte streams over ztFile (descriptors), ztFFile (C library
// streams) and ztTempFile (a new version committed in one step).
#ifndef ZT_WFSTREAM_H
#define ZT_WFSTREAM_H

#include "zt/ffile.h"
#include "zt/file.h"
#include "zt/stream.h"

// Gives files the byte stream interface, with one family over ztFile and a parallel one over
// ztFFile. Reads, writes and seeks arrive through the OnSys hooks that each class overrides. A
// stream either owns its file wrapper or borrows the caller's, and m_file_destroy records which.
// The two-way classes inherit an input and an output half and send position and length queries to
// the input half, since both halves work on one file. The temporary-file stream differs in that
// its output replaces the target only on Commit.
class ZTDLLIMPEXP ztFileInputStream : public ztInputStream
{
public:
    // Opens the file for reading; a failed open shows as a read error.
    explicit ztFileInputStream(const ztString& fileName);
    // Reads through the caller's file, which must outlive the stream.
    explicit ztFileInputStream(ztFile& file);
    // Wraps the descriptor and owns the wrapper.
    explicit ztFileInputStream(int fd);
    ~ztFileInputStream() override;

    ztFileOffset GetLength() const override;
    bool Ok() const { return IsOk(); }
    bool IsOk() const override;
    bool IsSeekable() const override;
    ztFile* GetFile() const { return m_file; }

protected:
    // Names no file, so a derived class that uses it has to supply m_file and set the ownership
    // flag to match.
    ztFileInputStream();

    size_t OnSysRead(void* buffer, size_t size) override;
    ztFileOffset OnSysSeek(ztFileOffset pos, ztSeekMode mode) override;
    ztFileOffset OnSysTell() const override;

    ztFile* m_file;
    // Separates a wrapper the stream made itself, from a name or a descriptor, from a ztFile
    // passed by reference. Deleting a borrowed one would destroy an object that the caller still
    // owns.
    bool m_file_destroy;

    ztDECLARE_ABSTRACT_CLASS(ztFileInputStream);
    ztDECLARE_NO_COPY_CLASS(ztFileInputStream);
};

class ZTDLLIMPEXP ztFileOutputStream : public ztOutputStream
{
public:
    // Creates or truncates the file; a failed open shows as a write error.
    explicit ztFileOutputStream(const ztString& fileName);
    explicit ztFileOutputStream(ztFile& file);
    explicit ztFileOutputStream(int fd);
    ~ztFileOutputStream() override;

    void Sync() override;
    bool Close() override;
    ztFileOffset GetLength() const override;
    bool Ok() const { return IsOk(); }
    bool IsOk() const override;
    bool IsSeekable() const override;
    ztFile* GetFile() const { return m_file; }

protected:
    ztFileOutputStream();

    size_t OnSysWrite(const void* buffer, size_t size) override;
    ztFileOffset OnSysSeek(ztFileOffset pos, ztSeekMode mode) override;
    ztFileOffset OnSysTell() const override;

    ztFile* m_file;
    bool m_file_destroy;

    ztDECLARE_ABSTRACT_CLASS(ztFileOutputStream);
    ztDECLARE_NO_COPY_CLASS(ztFileOutputStream);
};

// Writes a new version of a file beside it; Commit (or Close) puts it in
// place, destruction without a commit throws it away.
class ZTDLLIMPEXP ztTempFileOutputStream : public ztOutputStream
{
public:
    explicit ztTempFileOutputStream(const ztString& fileName);
    ~ztTempFileOutputStream() override;

    // Closing is a commit, so code that only knows ztOutputStream also puts the new version in
    // place. The call is virtual, so an override of Commit changes Close as well.
    bool Close() override { return Commit(); }
    virtual bool Commit();
    virtual void Discard();

    ztFileOffset GetLength() const override;
    bool IsSeekable() const override { return true; }

protected:
    size_t OnSysWrite(const void* buffer, size_t size) override;
    ztFileOffset OnSysSeek(ztFileOffset pos, ztSeekMode mode) override;
    ztFileOffset OnSysTell() const override;

private:
    ztTempFile* m_file;
    bool m_done;

    ztDECLARE_ABSTRACT_CLASS(ztTempFileOutputStream);
    ztDECLARE_NO_COPY_CLASS(ztTempFileOutputStream);
};

// One file opened for reading and writing, shared by both sides.
class ZTDLLIMPEXP ztFileStream : public ztFileInputStream, public ztFileOutputStream
{
public:
    explicit ztFileStream(const ztString& fileName);
    ~ztFileStream() override;

    // Both bases declare IsOk, so a call on a ztFileStream would be ambiguous without this
    // override. The same holds for IsSeekable and GetLength.
    bool IsOk() const override;
    bool IsSeekable() const override { return ztFileInputStream::IsSeekable(); }
    ztFileOffset GetLength() const override { return ztFileInputStream::GetLength(); }
    size_t GetSize() const override { return ztFileInputStream::GetSize(); }

protected:
    // Overrides the hook of both halves, so a seek begun on the writing side lands here too. One
    // seek is enough because the halves share a file position: after a seek to 100, the next read
    // or write at file level starts at 100.
    ztFileOffset OnSysSeek(ztFileOffset pos, ztSeekMode mode) override
    {
        return ztFileInputStream::OnSysSeek(pos, mode);
    }
    ztFileOffset OnSysTell() const override { return ztFileInputStream::OnSysTell(); }

    ztDECLARE_ABSTRACT_CLASS(ztFileStream);
    ztDECLARE_NO_COPY_CLASS(ztFileStream);
};

class ZTDLLIMPEXP ztFFileInputStream : public ztInputStream
{
public:
    // The "b" in the default mode matters on Windows, where text mode translates line ends and the
    // bytes read would no longer match the file's offsets and length.
    explicit ztFFileInputStream(const ztString& fileName, const ztString& mode = L"rb");
    explicit ztFFileInputStream(ztFFile& file);
    // Wraps the C stream and owns the wrapper.
    explicit ztFFileInputStream(FILE* file);
    ~ztFFileInputStream() override;

    ztFileOffset GetLength() const override;
    bool Ok() const { return IsOk(); }
    bool IsOk() const override;
    bool IsSeekable() const override;
    ztFFile* GetFile() const { return m_file; }

protected:
    ztFFileInputStream();

    size_t OnSysRead(void* buffer, size_t size) override;
    ztFileOffset OnSysSeek(ztFileOffset pos, ztSeekMode mode) override;
    ztFileOffset OnSysTell() const override;

    ztFFile* m_file;
    bool m_file_destroy;

    ztDECLARE_ABSTRACT_CLASS(ztFFileInputStream);
    ztDECLARE_NO_COPY_CLASS(ztFFileInputStream);
};

class ZTDLLIMPEXP ztFFileOutputStream : public ztOutputStream
{
public:
    // The default mode "wb" creates the file or empties an existing one. Pass "ab" to append
    // instead.
    explicit ztFFileOutputStream(const ztString& fileName, const ztString& mode = L"wb");
    explicit ztFFileOutputStream(ztFFile& file);
    explicit ztFFileOutputStream(FILE* file);
    ~ztFFileOutputStream() override;

    void Sync() override;
    bool Close() override;
    ztFileOffset GetLength() const override;
    bool Ok() const { return IsOk(); }
    bool IsOk() const override;
    bool IsSeekable() const override;
    ztFFile* GetFile() const { return m_file; }

protected:
    ztFFileOutputStream();

    size_t OnSysWrite(const void* buffer, size_t size) override;
    ztFileOffset OnSysSeek(ztFileOffset pos, ztSeekMode mode) override;
    ztFileOffset OnSysTell() const override;

    ztFFile* m_file;
    bool m_file_destroy;

    ztDECLARE_ABSTRACT_CLASS(ztFFileOutputStream);
    ztDECLARE_NO_COPY_CLASS(ztFFileOutputStream);
};

class ZTDLLIMPEXP ztFFileStream : public ztFFileInputStream, public ztFFileOutputStream
{
public:
    // The default "w+b" allows reading and writing but empties an existing file on opening. Pass
    // "r+b" to keep its contents; that mode fails if the file does not exist.
    explicit ztFFileStream(const ztString& fileName, const ztString& mode = L"w+b");
    ~ztFFileStream() override;

    bool IsOk() const override;
    bool IsSeekable() const override { return ztFFileInputStream::IsSeekable(); }
    ztFileOffset GetLength() const override { return ztFFileInputStream::GetLength(); }
    size_t GetSize() const override { return ztFFileInputStream::GetSize(); }

protected:
    // As in ztFileStream, one seek through the input half serves both directions, and OnSysTell
    // reads the position from that same half so the two agree.
    ztFileOffset OnSysSeek(ztFileOffset pos, ztSeekMode mode) override
    {
        return ztFFileInputStream::OnSysSeek(pos, mode);
    }
    ztFileOffset OnSysTell() const override { return ztFFileInputStream::OnSysTell(); }

    ztDECLARE_ABSTRACT_CLASS(ztFFileStream);
    ztDECLARE_NO_COPY_CLASS(ztFFileStream);
};

#endif // ZT_WFSTREAM_H

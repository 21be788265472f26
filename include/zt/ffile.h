// ztFFile: a C library stream (FILE*) with its file name, 64-bit positions
// and whole-file reading.
#ifndef ZT_FFILE_H
#define ZT_FFILE_H

#include "zt/defs.h"
#include "zt/fileoffset.h"
#include "zt/fileops.h"
#include "zt/strconv.h"
#include "zt/string.h"

#include <cstddef>
#include <cstdio>

class ZTDLLIMPEXP ztFFile
{
public:
    ztFFile() {}
    // The mode string is that of fopen ("r", "w+b", ...).
    ztFFile(const ztString& filename, const ztString& mode = L"r");
    // Takes ownership of an open stream.
    explicit ztFFile(FILE* fp) : m_fp(fp) {}
    ztFFile(const ztFFile&) = delete;
    ztFFile& operator=(const ztFFile&) = delete;
    ~ztFFile();

    bool Open(const ztString& filename, const ztString& mode = L"r");
    bool Close();

    void Attach(FILE* fp, const ztString& name = ztString())
    {
        Close();
        m_fp = fp;
        m_name = name;
    }
    FILE* Detach()
    {
        FILE* fp = m_fp;
        m_fp = nullptr;
        return fp;
    }
    FILE* fp() const { return m_fp; }
    bool IsOpened() const { return m_fp != nullptr; }
    const ztString& GetName() const { return m_name; }

    // The number of bytes read or written.
    size_t Read(void* buffer, size_t count);
    size_t Write(const void* buffer, size_t count);
    bool Write(const ztString& str, const ztMBConv& conv = ztConvAuto());
    // From the current position to the end, converted with conv.
    bool ReadAll(ztString* str, const ztMBConv& conv = ztConvAuto());
    bool Flush();

    bool Seek(ztFileOffset offset, ztSeekMode mode = ztFromStart);
    bool SeekEnd(ztFileOffset offset = 0) { return Seek(offset, ztFromEnd); }
    ztFileOffset Tell() const;
    ztFileOffset Length() const;

    // The stream's end-of-file and error indicators.
    bool Eof() const;
    bool Error() const;

    ztFileKind GetKind() const { return ztGetFileKind(m_fp); }

private:
    FILE* m_fp = nullptr;
    ztString m_name;
};

#endif // ZT_FFILE_H

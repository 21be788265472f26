// ztFFile over the C library's stream functions.
#include "zt/ffile.h"

#include "zt/log.h"
#include "private/fileconv.h"
#include "private/fileplatform.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>

namespace
{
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

unsigned long CrtError()
{
    // Later library calls may overwrite errno, so this has to be evaluated right after the failing
    // one.
    return ztFilePlatform::SysErrorFromCrt(errno);
}
} // namespace

ztFFile::ztFFile(const ztString& filename, const ztString& mode)
{
    Open(filename, mode);
}

ztFFile::~ztFFile()
{
    Close();
}

bool ztFFile::Open(const ztString& filename, const ztString& mode)
{
    ztFilePlatform::ResetCrtSysError();
    FILE* fp = _wfopen(filename.c_str(), mode.c_str());
    if (!fp)
    {
        ztLogSysError(CrtError(), L"can't open file '%s'", filename);
        return false;
    }
    // The old stream is closed only once the new one is open, so a failed Open leaves the object
    // on its former file. The name changes after Close, because an error there must name the old
    // file.
    Close();
    m_fp = fp;
    m_name = filename;
    return true;
}

bool ztFFile::Close()
{
    if (!IsOpened())
        return true;
    FILE* fp = m_fp;
    // Cleared before fclose because the stream is unusable even when that fails; a second Close,
    // such as the destructor's, must find nothing left to close.
    m_fp = nullptr;
    ztFilePlatform::ResetCrtSysError();
    if (std::fclose(fp) != 0)
    {
        ztLogSysError(CrtError(), L"can't close file '%s'", m_name);
        return false;
    }
    return true;
}

size_t ztFFile::Read(void* buffer, size_t count)
{
    if (!buffer || !IsOpened())
        return 0;
    ztFilePlatform::ResetCrtSysError();
    const size_t got = std::fread(buffer, 1, count, m_fp);
    // A short count may just mean the end of the file; the error indicator tells the two apart.
    // Bytes read before an error are still returned.
    if (got < count && Error())
        ztLogSysError(CrtError(), L"Read error on file '%s'", m_name);
    return got;
}

size_t ztFFile::Write(const void* buffer, size_t count)
{
    if (!buffer || !IsOpened())
        return 0;
    ztFilePlatform::ResetCrtSysError();
    const size_t put = std::fwrite(buffer, 1, count, m_fp);
    if (put < count)
        ztLogSysError(CrtError(), L"Write error on file '%s'", m_name);
    return put;
}

bool ztFFile::Write(const ztString& str, const ztMBConv& conv)
{
    const std::string bytes = ztFileText::Encode(str, conv);
    if (bytes.empty())
        return true;
    return Write(bytes.data(), bytes.size()) == bytes.size();
}

bool ztFFile::ReadAll(ztString* str, const ztMBConv& conv)
{
    ztCHECK(str && IsOpened(), false);
    const ztFileOffset length = Length();
    // Positions are 64-bit, memory sizes are size_t: both must hold it.
    if (length < 0 || static_cast<std::uint64_t>(length) >= SIZE_MAX)
        return false;
    // Without the range check this cast could cut the value where size_t has 32 bits: 5 GiB would
    // become 1 GiB.
    const size_t size = static_cast<size_t>(length);

    // The error indicator sticks until cleared, and the check after the read must not see an older
    // failure.
    std::clearerr(m_fp);
    ztCharBuffer buffer(size);
    if (!buffer.data())
        return false;
    ztFilePlatform::ResetCrtSysError();
    // The size covers the whole file, but reading starts at the current position: from offset 100
    // of 250 bytes, got is 150, and only those bytes are decoded.
    const size_t got = size ? std::fread(buffer.data(), 1, size, m_fp) : 0;
    if (Error())
    {
        ztLogSysError(CrtError(), L"Read error on file '%s'", m_name);
        return false;
    }
    *str = ztFileText::Decode(buffer.data(), got, conv);
    return true;
}

bool ztFFile::Flush()
{
    if (!IsOpened())
        return true;
    ztFilePlatform::ResetCrtSysError();
    if (std::fflush(m_fp) != 0)
    {
        ztLogSysError(CrtError(), L"failed to flush the file '%s'", m_name);
        return false;
    }
    return true;
}

bool ztFFile::Seek(ztFileOffset offset, ztSeekMode mode)
{
    ztCHECK(IsOpened(), false);
    ztFilePlatform::ResetCrtSysError();
    if (_fseeki64(m_fp, offset, SeekOrigin(mode)) != 0)
    {
        ztLogSysError(CrtError(), L"Seek error on file '%s'", m_name);
        return false;
    }
    return true;
}

ztFileOffset ztFFile::Tell() const
{
    ztCHECK(IsOpened(), ztInvalidOffset);
    ztFilePlatform::ResetCrtSysError();
    const ztFileOffset pos = _ftelli64(m_fp);
    if (pos == -1)
    {
        ztLogSysError(CrtError(), L"Can't find current position in file '%s'", m_name);
        return ztInvalidOffset;
    }
    return pos;
}

// Measures by moving the position and putting it back: at offset 100 of 250 bytes it seeks to the
// end, reads 250 and returns to 100. A successful seek also clears the end-of-file indicator, so
// Eof() turns false until another read hits the end.
ztFileOffset ztFFile::Length() const
{
    ztCHECK(IsOpened(), ztInvalidOffset);
    ztFFile& self = const_cast<ztFFile&>(*this);
    const ztFileOffset here = Tell();
    if (here == ztInvalidOffset || !self.SeekEnd())
        return ztInvalidOffset;
    const ztFileOffset length = Tell();
    if (!self.Seek(here))
        return ztInvalidOffset;
    return length;
}

bool ztFFile::Eof() const
{
    ztCHECK(IsOpened(), false);
    // Set by a read that runs into the end, not by the position; seeking to the end leaves it
    // false.
    return std::feof(m_fp) != 0;
}

bool ztFFile::Error() const
{
    ztCHECK(IsOpened(), false);
    return std::ferror(m_fp) != 0;
}

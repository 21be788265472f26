// String streams: reading a string's UTF-8 form, and writing bytes that are
// converted to text and appended to a string.
#ifndef ZT_SSTREAM_H
#define ZT_SSTREAM_H

#include "zt/buffer.h"
#include "zt/membuf.h"
#include "zt/strconv.h"
#include "zt/stream.h"
#include "zt/string.h"

class ZTDLLIMPEXP ztStringInputStream : public ztInputStream
{
public:
    explicit ztStringInputStream(const ztString& s);

    ztFileOffset GetLength() const override { return ztFileOffset(m_len); }
    bool IsSeekable() const override { return true; }

protected:
    size_t OnSysRead(void* buffer, size_t size) override;
    ztFileOffset OnSysSeek(ztFileOffset pos, ztSeekMode mode) override;
    ztFileOffset OnSysTell() const override { return ztFileOffset(m_pos); }

private:
    ztString m_str;
    ztCharBuffer m_buf;
    size_t m_len;
    size_t m_pos;

    ztDECLARE_ABSTRACT_CLASS(ztStringInputStream);
    ztDECLARE_NO_COPY_CLASS(ztStringInputStream);
};

class ZTDLLIMPEXP ztStringOutputStream : public ztOutputStream
{
public:
    // Appends to *pString, or to a string of its own for null.
    explicit ztStringOutputStream(ztString* pString = nullptr, const ztMBConv& conv = ztConvUTF8);
    ~ztStringOutputStream() override;

    const ztString& GetString() const { return *m_str; }
    bool IsSeekable() const override { return true; }

protected:
    size_t OnSysWrite(const void* buffer, size_t size) override;
    ztFileOffset OnSysTell() const override { return m_pos; }

private:
    // How many bytes at the end of the run are the start of a character
    // that the next write may complete.
    size_t IncompleteTail(const char* bytes, size_t len) const;
    bool AppendConverted(const char* bytes, size_t len);

    ztString* m_str;
    ztString m_strInternal;
    ztMBConv* m_conv;
    bool m_convIsUTF8;
    ztMemoryBuffer m_unconv;
    ztFileOffset m_pos;

    ztDECLARE_ABSTRACT_CLASS(ztStringOutputStream);
    ztDECLARE_NO_COPY_CLASS(ztStringOutputStream);
};

#endif // ZT_SSTREAM_H

// zlib streams: inflating and deflating with raw deflate, zlib or gzip
// framing, and the filter factories that make them.
#ifndef ZT_ZSTREAM_H
#define ZT_ZSTREAM_H

#include "zt/membuf.h"
#include "zt/stream.h"
#include "zt/versioninfo.h"

struct z_stream_s;

enum
{
    ztZLIB_NO_HEADER = 0, // raw deflate
    ztZLIB_ZLIB = 1,
    ztZLIB_GZIP = 2,
    ztZLIB_AUTO = 3 // reading only: zlib or gzip, whichever the header says
};

class ZTDLLIMPEXP ztZlibInputStream : public ztFilterInputStream
{
public:
    explicit ztZlibInputStream(ztInputStream& stream, int flags = ztZLIB_AUTO);
    explicit ztZlibInputStream(ztInputStream* stream, int flags = ztZLIB_AUTO);
    ~ztZlibInputStream() override;

    ztFileOffset GetLength() const override { return ztInvalidOffset; }

    bool SetDictionary(const char* data, size_t datalen);
    bool SetDictionary(const ztMemoryBuffer& buf);

    static bool CanHandleGZip();

protected:
    size_t OnSysRead(void* buffer, size_t size) override;
    ztFileOffset OnSysTell() const override { return m_pos; }

private:
    void Init(int flags);

    unsigned char* m_z_buffer;
    size_t m_z_size;
    z_stream_s* m_inflate;
    ztFileOffset m_pos;

    ztDECLARE_ABSTRACT_CLASS(ztZlibInputStream);
    ztDECLARE_NO_COPY_CLASS(ztZlibInputStream);
};

class ZTDLLIMPEXP ztZlibOutputStream : public ztFilterOutputStream
{
public:
    // level -1 is zlib's default; 0-9 go to deflate as they are.
    explicit ztZlibOutputStream(ztOutputStream& stream, int level = -1, int flags = ztZLIB_ZLIB);
    explicit ztZlibOutputStream(ztOutputStream* stream, int level = -1, int flags = ztZLIB_ZLIB);
    ~ztZlibOutputStream() override;

    // A valid prefix ending on a byte boundary; only Close() writes the
    // final block and the trailer.
    void Sync() override;
    bool Close() override;
    ztFileOffset GetLength() const override { return m_pos; }

    bool SetDictionary(const char* data, size_t datalen);
    bool SetDictionary(const ztMemoryBuffer& buf);

    static bool CanHandleGZip();

protected:
    size_t OnSysWrite(const void* buffer, size_t size) override;
    ztFileOffset OnSysTell() const override { return m_pos; }

    void DoFlush(bool final);

private:
    void Init(int level, int flags);

    unsigned char* m_z_buffer;
    size_t m_z_size;
    z_stream_s* m_deflate;
    ztFileOffset m_pos;

    ztDECLARE_ABSTRACT_CLASS(ztZlibOutputStream);
    ztDECLARE_NO_COPY_CLASS(ztZlibOutputStream);
};

class ZTDLLIMPEXP ztZlibClassFactory : public ztFilterClassFactory
{
public:
    ztZlibClassFactory();

    ztFilterInputStream* NewStream(ztInputStream& stream) const override;
    ztFilterOutputStream* NewStream(ztOutputStream& stream) const override;
    ztFilterInputStream* NewStream(ztInputStream* stream) const override;
    ztFilterOutputStream* NewStream(ztOutputStream* stream) const override;

    const wchar_t* const*
    GetProtocols(ztStreamProtocolType type = ztSTREAM_PROTOCOL) const override;

    ztDECLARE_DYNAMIC_CLASS(ztZlibClassFactory);
};

class ZTDLLIMPEXP ztGzipClassFactory : public ztFilterClassFactory
{
public:
    ztGzipClassFactory();

    ztFilterInputStream* NewStream(ztInputStream& stream) const override;
    ztFilterOutputStream* NewStream(ztOutputStream& stream) const override;
    ztFilterInputStream* NewStream(ztInputStream* stream) const override;
    ztFilterOutputStream* NewStream(ztOutputStream* stream) const override;

    const wchar_t* const*
    GetProtocols(ztStreamProtocolType type = ztSTREAM_PROTOCOL) const override;

    ztDECLARE_DYNAMIC_CLASS(ztGzipClassFactory);
};

// "zlib" with the version numbers of the zlib linked into the library.
ZTDLLIMPEXP ztVersionInfo ztGetZlibVersionInfo();

#endif // ZT_ZSTREAM_H

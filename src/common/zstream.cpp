// zlib streams and their filter factories.
#include "zt/zstream.h"

#include "zt/log.h"
#include "zt/module.h"

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <new>

// Compresses and decompresses data on its way through a parent stream, and offers factories that
// find these streams by protocol, MIME type, encoding or file extension. Both stream classes share
// one pattern: Init allocates a work buffer and a zlib state, and the read or write routine moves
// data between caller, zlib state and parent through that buffer. If Init fails, the state pointer
// stays null and the stream carries an error. The output side holds compressed bytes back, so the
// data is complete only after Close, which the destructor also calls. The factories are static
// objects that ztUseFilterClasses puts into the list of filter factories.
ztIMPLEMENT_ABSTRACT_CLASS(ztZlibInputStream, ztFilterInputStream);
ztIMPLEMENT_ABSTRACT_CLASS(ztZlibOutputStream, ztFilterOutputStream);
ztIMPLEMENT_DYNAMIC_CLASS(ztZlibClassFactory, ztFilterClassFactory);
ztIMPLEMENT_DYNAMIC_CLASS(ztGzipClassFactory, ztFilterClassFactory);

namespace
{
constexpr size_t kZlibBlock = 16384;

// Window-bits values of zlib: negative for raw deflate, +16 for a gzip
// wrapper, +32 to detect a zlib or gzip header (zlib.h, inflateInit2).
constexpr int kRawBits = -MAX_WBITS;
// With the usual MAX_WBITS of 15, the four constants are -15, 15, 31 and 47.
constexpr int kZlibBits = MAX_WBITS;
constexpr int kGzipBits = MAX_WBITS + 16;
constexpr int kAutoBits = MAX_WBITS + 32;

// zlib sets msg only for some errors, so the bare code is the fallback: -5 without a message
// becomes "zlib error -5".
ztString ZlibMessage(const z_stream& zs, int err)
{
    if (zs.msg)
        return ztString::FromUTF8(zs.msg);
    return ztString::Format(L"zlib error %d", err);
}

// Asks the zlib loaded at run time, not the header compiled against. The numbers are compared as
// integers, so "1.2.11" passes, "1.1.4" does not, and a string that cannot be parsed counts as no
// support.
bool ZlibCanHandleGZip()
{
    int major = 0, minor = 0;
    if (std::sscanf(zlibVersion(), "%d.%d", &major, &minor) != 2)
        return false;
    return major > 1 || (major == 1 && minor > 1);
}
} // namespace

// ---------------------------------------------------------------------------
// ztZlibInputStream

ztZlibInputStream::ztZlibInputStream(ztInputStream& stream, int flags) : ztFilterInputStream(stream)
{
    Init(flags);
}

ztZlibInputStream::ztZlibInputStream(ztInputStream* stream, int flags) : ztFilterInputStream(stream)
{
    Init(flags);
}

bool ztZlibInputStream::CanHandleGZip()
{
    return ZlibCanHandleGZip();
}

// Called from both constructors. Each failure leaves m_inflate null and sets m_lasterror, and
// OnSysRead relies on that pair instead of a separate flag.
void ztZlibInputStream::Init(int flags)
{
    m_inflate = nullptr;
    m_z_buffer = static_cast<unsigned char*>(std::malloc(kZlibBlock));
    m_z_size = m_z_buffer ? kZlibBlock : 0;
    m_pos = 0;

    // Automatic detection needs the same zlib support as gzip. Without it, reading falls back to
    // plain zlib data, while an explicit request for gzip fails below.
    if (flags == ztZLIB_AUTO && !CanHandleGZip())
        flags = ztZLIB_ZLIB;
    if (flags == ztZLIB_GZIP && !CanHandleGZip())
    {
        ztLogError(L"Gzip not supported by this version of zlib");
        m_lasterror = ztSTREAM_READ_ERROR;
        return;
    }

    int bits;
    switch (flags)
    {
    case ztZLIB_NO_HEADER:
        bits = kRawBits;
        break;
    case ztZLIB_GZIP:
        bits = kGzipBits;
        break;
    case ztZLIB_AUTO:
        bits = kAutoBits;
        break;
    default:
        bits = kZlibBits;
        break;
    }

    // The parentheses zero the structure. zlib reads null allocator fields as a request for its
    // default allocators, so they must not hold garbage when inflateInit2 runs.
    m_inflate = new (std::nothrow) z_stream();
    if (m_inflate && m_z_buffer)
    {
        m_inflate->next_in = m_z_buffer;
        m_inflate->avail_in = 0;
        if (inflateInit2(m_inflate, bits) == Z_OK)
            return;
    }
    // Reached when an allocation or inflateInit2 failed. There is no zlib state to end, so the
    // structure is just deleted and the null pointer keeps the destructor from calling inflateEnd.
    delete m_inflate;
    m_inflate = nullptr;
    ztLogError(L"Can't initialize zlib inflate stream.");
    m_lasterror = ztSTREAM_READ_ERROR;
}

ztZlibInputStream::~ztZlibInputStream()
{
    if (m_inflate)
        inflateEnd(m_inflate);
    delete m_inflate;
    std::free(m_z_buffer);
}

// Decompresses until the request is filled, the compressed data ends or an error occurs. Bytes
// produced before an end or an error are still counted and returned, so a short result can come
// together with an error state.
size_t ztZlibInputStream::OnSysRead(void* buffer, size_t size)
{
    if (!m_inflate || !m_z_buffer)
        m_lasterror = ztSTREAM_READ_ERROR;
    if (!IsOk() || !size)
        return 0;

    // zlib counts in 32-bit units: a larger request is served in part.
    if (size > 0x7FFFFFFFu)
        size = 0x7FFFFFFFu;
    m_inflate->next_out = static_cast<Bytef*>(buffer);
    m_inflate->avail_out = uInt(size);

    while (m_inflate->avail_out > 0)
    {
        // The parent is read only when zlib has used up the previous block, because refilling
        // earlier would overwrite input that next_in still points to.
        if (m_inflate->avail_in == 0 && m_parent_i_stream->IsOk())
        {
            m_parent_i_stream->Read(m_z_buffer, m_z_size);
            m_inflate->next_in = m_z_buffer;
            m_inflate->avail_in = uInt(m_parent_i_stream->LastRead());
        }

        // Called even when the parent delivered nothing, since zlib may still hold output that did
        // not fit into the caller's previous buffer. If there is none, it answers Z_BUF_ERROR and
        // the loop ends below.
        const int err = inflate(m_inflate, Z_SYNC_FLUSH);
        if (err == Z_OK)
            continue;
        if (err == Z_STREAM_END)
        {
            // If the data ends exactly as the buffer fills, no EOF is set yet. The next read gets
            // Z_STREAM_END again with room left over and reports the end then.
            if (m_inflate->avail_out)
            {
                // Leave the parent just behind the compressed data, so that
                // whatever follows it (another member, an archive's next
                // entry) can still be read.
                if (m_inflate->avail_in)
                {
                    // The parent may have hit its own end while filling the block, so its state is
                    // cleared before the bytes go back. If the compressed data ends after 100
                    // bytes of a 300-byte block, 200 bytes are returned to it.
                    m_parent_i_stream->Reset();
                    m_parent_i_stream->Ungetch(m_inflate->next_in, m_inflate->avail_in);
                    m_inflate->avail_in = 0;
                }
                m_lasterror = ztSTREAM_EOF;
            }
            break;
        }
        m_lasterror = ztSTREAM_READ_ERROR;
        // Z_BUF_ERROR means that zlib could make no progress, here for lack of input. It is no
        // corruption, so it gets a message of its own, and only if the parent is at its end.
        if (err == Z_BUF_ERROR)
        {
            if (m_parent_i_stream->Eof())
                ztLogError(L"Can't read inflate stream: unexpected EOF in underlying stream.");
        }
        else
            ztLogError(L"Can't read from inflate stream: %s", ZlibMessage(*m_inflate, err));
        break;
    }

    const size_t done = size - m_inflate->avail_out;
    m_pos += ztFileOffset(done);
    return done;
}

// For raw deflate the dictionary can be set before the first read. With a zlib header, zlib
// accepts it only after inflate has met the header's request for one.
bool ztZlibInputStream::SetDictionary(const char* data, size_t datalen)
{
    ztCHECK(m_inflate && datalen <= 0xFFFFFFFFu, false);
    return inflateSetDictionary(m_inflate, reinterpret_cast<const Bytef*>(data), uInt(datalen)) ==
           Z_OK;
}

bool ztZlibInputStream::SetDictionary(const ztMemoryBuffer& buf)
{
    return SetDictionary(static_cast<const char*>(buf.GetData()), buf.GetDataLen());
}

// ---------------------------------------------------------------------------
// ztZlibOutputStream

ztZlibOutputStream::ztZlibOutputStream(ztOutputStream& stream, int level, int flags)
    : ztFilterOutputStream(stream)
{
    Init(level, flags);
}

ztZlibOutputStream::ztZlibOutputStream(ztOutputStream* stream, int level, int flags)
    : ztFilterOutputStream(stream)
{
    Init(level, flags);
}

bool ztZlibOutputStream::CanHandleGZip()
{
    return ZlibCanHandleGZip();
}

// Mirrors the input side: a failure leaves m_deflate null and sets m_lasterror, which OnSysWrite
// and DoFlush check first.
void ztZlibOutputStream::Init(int level, int flags)
{
    m_deflate = nullptr;
    m_z_buffer = static_cast<unsigned char*>(std::malloc(kZlibBlock));
    m_z_size = m_z_buffer ? kZlibBlock : 0;
    m_pos = 0;

    // Any level outside 0 to 9 selects zlib's default, so 12 does not mean 9. The factories pass
    // -1 for this purpose.
    if (level < 0 || level > 9)
        level = Z_DEFAULT_COMPRESSION;

    if (flags == ztZLIB_GZIP && !CanHandleGZip())
    {
        ztLogError(L"Gzip not supported by this version of zlib");
        m_lasterror = ztSTREAM_WRITE_ERROR;
        return;
    }
    const int bits = flags == ztZLIB_NO_HEADER ? kRawBits
                     : flags == ztZLIB_GZIP    ? kGzipBits
                                               : kZlibBits;

    m_deflate = new (std::nothrow) z_stream();
    if (m_deflate && m_z_buffer)
    {
        // The whole buffer starts as free output space. From here on, m_z_size - avail_out is the
        // number of compressed bytes waiting for the parent.
        m_deflate->next_out = m_z_buffer;
        m_deflate->avail_out = uInt(m_z_size);
        if (deflateInit2(m_deflate, level, Z_DEFLATED, bits, 8, Z_DEFAULT_STRATEGY) == Z_OK)
            return;
    }
    delete m_deflate;
    m_deflate = nullptr;
    ztLogError(L"Can't initialize zlib deflate stream.");
    m_lasterror = ztSTREAM_WRITE_ERROR;
}

ztZlibOutputStream::~ztZlibOutputStream()
{
    // Finishes the compressed data if the caller has not closed the stream. The free below matters
    // when Init failed after allocating the buffer, since Close releases it only together with a
    // zlib state.
    Close();
    std::free(m_z_buffer);
}

// Feeds the input to zlib and passes compressed blocks on as the buffer fills. Output usually
// stays in the buffer or inside zlib after the call, so a successful write does not mean that the
// parent has seen the data.
size_t ztZlibOutputStream::OnSysWrite(const void* buffer, size_t size)
{
    if (!m_deflate || !m_z_buffer)
        m_lasterror = ztSTREAM_WRITE_ERROR;
    if (!IsOk() || !size)
        return 0;

    // zlib counts in 32-bit units: larger writes go in several parts.
    constexpr size_t kMaxPart = 0x40000000u;
    const Bytef* in = static_cast<const Bytef*>(buffer);
    size_t left = size;
    while (left && IsOk())
    {
        const size_t part = left < kMaxPart ? left : kMaxPart;
        m_deflate->next_in = const_cast<Bytef*>(in);
        m_deflate->avail_in = uInt(part);
        while (m_deflate->avail_in > 0)
        {
            // The buffer must be emptied before deflate is called, because with no output space it
            // would return Z_BUF_ERROR, which counts as a failure below.
            if (m_deflate->avail_out == 0)
            {
                m_parent_o_stream->Write(m_z_buffer, m_z_size);
                if (m_parent_o_stream->LastWrite() != m_z_size)
                {
                    m_lasterror = ztSTREAM_WRITE_ERROR;
                    break;
                }
                m_deflate->next_out = m_z_buffer;
                m_deflate->avail_out = uInt(m_z_size);
            }
            const int err = deflate(m_deflate, Z_NO_FLUSH);
            if (err != Z_OK)
            {
                m_lasterror = ztSTREAM_WRITE_ERROR;
                ztLogError(L"Can't write to deflate stream: %s", ZlibMessage(*m_deflate, err));
                break;
            }
        }
        // avail_in is what zlib did not take, so after an error the count covers just the consumed
        // input. If 400 bytes of a 1000-byte part remain, 600 are added.
        const size_t done = part - m_deflate->avail_in;
        in += done;
        left -= done;
        // The caller's buffer is not valid after return, so no unread input may stay recorded in
        // the zlib state for a later flush to pick up.
        m_deflate->avail_in = 0;
    }

    const size_t done = size - left;
    m_pos += ztFileOffset(done);
    return done;
}

// Alternates between emptying the buffer into the parent and asking zlib for more. With final set,
// zlib also writes the end of the stream; otherwise Z_FULL_FLUSH brings the output to a byte
// boundary and writing can go on.
void ztZlibOutputStream::DoFlush(bool final)
{
    if (!m_deflate || !m_z_buffer)
        m_lasterror = ztSTREAM_WRITE_ERROR;
    if (!IsOk())
        return;

    int err = Z_OK;
    bool done = false;
    while (err == Z_OK || err == Z_STREAM_END)
    {
        // Comes before deflate so that zlib gets an empty buffer, and runs once more after the
        // last deflate call to deliver what that call produced.
        const size_t len = m_z_size - m_deflate->avail_out;
        if (len)
        {
            if (m_parent_o_stream->Write(m_z_buffer, len).LastWrite() != len)
            {
                m_lasterror = ztSTREAM_WRITE_ERROR;
                break;
            }
            m_deflate->next_out = m_z_buffer;
            m_deflate->avail_out = uInt(m_z_size);
        }
        if (done)
            break;
        err = deflate(m_deflate, final ? Z_FINISH : Z_FULL_FLUSH);
        // Free space left over means that zlib had nothing more to give. A completely filled
        // buffer may hide further output, so the same flush is repeated. A flush with nothing new
        // to do ends the loop through Z_BUF_ERROR without setting an error.
        done = m_deflate->avail_out != 0 || err == Z_STREAM_END;
    }
}

void ztZlibOutputStream::Sync()
{
    // Own data first: syncing the parent earlier would leave out the bytes still held here.
    DoFlush(false);
    m_parent_o_stream->Sync();
}

// Can be called again: the null m_deflate skips the finishing part the second time. Writing after
// Close fails, because OnSysWrite finds no zlib state.
bool ztZlibOutputStream::Close()
{
    if (m_deflate)
    {
        DoFlush(true);
        deflateEnd(m_deflate);
        delete m_deflate;
        m_deflate = nullptr;
        std::free(m_z_buffer);
        m_z_buffer = nullptr;
        m_z_size = 0;
    }
    // IsOk is part of the result so that a failed final flush is reported even when the base class
    // closes without trouble.
    return ztFilterOutputStream::Close() && IsOk();
}

// With a zlib header, zlib takes the dictionary only before the first data is compressed, and it
// refuses one for gzip output.
bool ztZlibOutputStream::SetDictionary(const char* data, size_t datalen)
{
    ztCHECK(m_deflate && datalen <= 0xFFFFFFFFu, false);
    return deflateSetDictionary(m_deflate, reinterpret_cast<const Bytef*>(data), uInt(datalen)) ==
           Z_OK;
}

bool ztZlibOutputStream::SetDictionary(const ztMemoryBuffer& buf)
{
    return SetDictionary(static_cast<const char*>(buf.GetData()), buf.GetDataLen());
}

// ---------------------------------------------------------------------------
// Factories

namespace
{
// One row per factory and protocol kind: the strings a factory answers to.
const wchar_t* const kNone[] = {nullptr};
const wchar_t* const kZlibMime[] = {L"application/x-deflate", nullptr};
const wchar_t* const kZlibEncoding[] = {L"deflate", nullptr};
const wchar_t* const kGzipProtocol[] = {L"gzip", nullptr};
const wchar_t* const kGzipMime[] = {L"application/gzip", L"application/x-gzip", nullptr};
const wchar_t* const kGzipEncoding[] = {L"gzip", nullptr};
const wchar_t* const kGzipExt[] = {L".gz", L".gzip", nullptr};

struct ProtocolTable
{
    const wchar_t* const* lists[4]; // by ztStreamProtocolType
};

const ProtocolTable kZlibProtocols = {{kNone, kZlibMime, kZlibEncoding, kNone}};
const ProtocolTable kGzipProtocols = {{kGzipProtocol, kGzipMime, kGzipEncoding, kGzipExt}};

// The cast turns a negative type into a large number, so one comparison covers both ends of the
// range. Unknown types get the empty list rather than null, and callers can walk to the
// terminating nullptr without a check.
const wchar_t* const* Lookup(const ProtocolTable& table, ztStreamProtocolType type)
{
    return unsigned(type) < 4 ? table.lists[type] : kNone;
}

// Created on first use, so it can be reached from static initialisation elsewhere. Registration
// and removal must go through this same object.
ztZlibClassFactory& ZlibFactory()
{
    static ztZlibClassFactory s_factory;
    return s_factory;
}

ztGzipClassFactory& GzipFactory()
{
    static ztGzipClassFactory s_factory;
    return s_factory;
}
} // namespace

ztZlibClassFactory::ztZlibClassFactory() {}

const wchar_t* const* ztZlibClassFactory::GetProtocols(ztStreamProtocolType type) const
{
    return Lookup(kZlibProtocols, type);
}

ztFilterInputStream* ztZlibClassFactory::NewStream(ztInputStream& stream) const
{
    // Reading detects the header, so this factory also opens gzip data when zlib supports it.
    // Writing has to commit to one format.
    return new ztZlibInputStream(stream, ztZLIB_AUTO);
}

ztFilterOutputStream* ztZlibClassFactory::NewStream(ztOutputStream& stream) const
{
    return new ztZlibOutputStream(stream, -1, ztZLIB_ZLIB);
}

ztFilterInputStream* ztZlibClassFactory::NewStream(ztInputStream* stream) const
{
    return new ztZlibInputStream(stream, ztZLIB_AUTO);
}

ztFilterOutputStream* ztZlibClassFactory::NewStream(ztOutputStream* stream) const
{
    return new ztZlibOutputStream(stream, -1, ztZLIB_ZLIB);
}

ztGzipClassFactory::ztGzipClassFactory() {}

const wchar_t* const* ztGzipClassFactory::GetProtocols(ztStreamProtocolType type) const
{
    return Lookup(kGzipProtocols, type);
}

ztFilterInputStream* ztGzipClassFactory::NewStream(ztInputStream& stream) const
{
    return new ztZlibInputStream(stream, ztZLIB_AUTO);
}

ztFilterOutputStream* ztGzipClassFactory::NewStream(ztOutputStream& stream) const
{
    // The gzip format is explicit here: this and the protocol table are what set the two factories
    // apart.
    return new ztZlibOutputStream(stream, -1, ztZLIB_GZIP);
}

ztFilterInputStream* ztGzipClassFactory::NewStream(ztInputStream* stream) const
{
    return new ztZlibInputStream(stream, ztZLIB_AUTO);
}

ztFilterOutputStream* ztGzipClassFactory::NewStream(ztOutputStream* stream) const
{
    return new ztZlibOutputStream(stream, -1, ztZLIB_GZIP);
}

// Can be called repeatedly, since factories already registered are skipped. Gzip is left out if
// zlib cannot handle it.
void ztUseFilterClasses()
{
    // Registered at the tail's end first so that the list reads zlib, gzip.
    if (ztZlibOutputStream::CanHandleGZip() && !GzipFactory().IsRegistered())
        GzipFactory().PushFront();
    if (!ZlibFactory().IsRegistered())
        ZlibFactory().PushFront();
}

// Registers the factories when the library's modules start and removes them
// when they are cleaned up; code running without modules gets them on the
// first look-up instead.
class ztStreamFilterModule : public ztModule
{
public:
    bool OnInit() override
    {
        ztUseFilterClasses();
        return true;
    }
    void OnExit() override
    {
        ZlibFactory().Remove();
        GzipFactory().Remove();
    }

    ztDECLARE_DYNAMIC_CLASS(ztStreamFilterModule);
};

ztIMPLEMENT_DYNAMIC_CLASS(ztStreamFilterModule, ztModule);

// ---------------------------------------------------------------------------

ztVersionInfo ztGetZlibVersionInfo()
{
    int major = 0, minor = 0, micro = 0;
    // All three numbers are needed: "1.2.11" gives 1, 2 and 11. Otherwise all are reset, so that a
    // partly parsed version is not reported.
    if (std::sscanf(zlibVersion(), "%d.%d.%d", &major, &minor, &micro) != 3)
        major = minor = micro = 0;
    return ztVersionInfo(L"zlib", major, minor, micro);
}

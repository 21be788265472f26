// String streams.
#include "zt/sstream.h"

#include "streamconv.h"

#include <algorithm>
#include <cstring>

ztIMPLEMENT_ABSTRACT_CLASS(ztStringInputStream, ztInputStream);
ztIMPLEMENT_ABSTRACT_CLASS(ztStringOutputStream, ztOutputStream);

// ---------------------------------------------------------------------------
// ztStringInputStream

ztStringInputStream::ztStringInputStream(const ztString& s) : m_str(s), m_len(0), m_pos(0)
{
    // An unconvertible string gives no bytes; the text ends at its first NUL.
    std::string bytes;
    if (ztStreamTextToBytes(ztConvUTF8, s.wc_str(), s.length(), &bytes))
    {
        m_len = std::strlen(bytes.c_str());
        m_buf = ztCharBuffer(bytes.data(), m_len);
    }
}

size_t ztStringInputStream::OnSysRead(void* buffer, size_t size)
{
    const size_t left = m_len - m_pos;
    if (size >= left)
    {
        if (!left)
        {
            m_lasterror = ztSTREAM_EOF;
            return 0;
        }
        size = left;
    }
    std::memcpy(buffer, m_buf.data() + m_pos, size);
    m_pos += size;
    return size;
}

ztFileOffset ztStringInputStream::OnSysSeek(ztFileOffset pos, ztSeekMode mode)
{
    ztFileOffset target;
    switch (mode)
    {
    case ztFromStart:
        target = pos;
        break;
    case ztFromCurrent:
        target = ztFileOffset(m_pos) + pos;
        break;
    case ztFromEnd:
        target = ztFileOffset(m_len) + pos;
        break;
    default:
        return ztInvalidOffset;
    }
    if (target < 0 || target > ztFileOffset(m_len))
        return ztInvalidOffset;
    m_pos = size_t(target);
    return target;
}

// ---------------------------------------------------------------------------
// ztStringOutputStream

namespace
{
// Bytes that a character may still need after the first one has arrived,
// for converters whose sequences the stream does not know in detail.
constexpr size_t kMaxHeldBytes = 3;

// The length of a UTF-8 sequence from its lead byte, 0 for a byte that
// cannot start one (RFC 3629).
size_t UTF8SequenceLength(unsigned char lead)
{
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}
} // namespace

ztStringOutputStream::ztStringOutputStream(ztString* pString, const ztMBConv& conv)
    : m_str(pString ? pString : &m_strInternal), m_conv(conv.Clone()),
      m_convIsUTF8(dynamic_cast<const ztMBConvStrictUTF8*>(&conv) != nullptr),
      m_pos(ztFileOffset(m_str->length()))
{
}

ztStringOutputStream::~ztStringOutputStream()
{
    delete m_conv;
}

size_t ztStringOutputStream::IncompleteTail(const char* bytes, size_t len) const
{
    if (!m_convIsUTF8)
        return 0;
    // Find the last lead byte within reach and check that the bytes after
    // it are continuations, fewer than the sequence needs.
    for (size_t back = 1; back <= std::min(len, kMaxHeldBytes); ++back)
    {
        const unsigned char c = static_cast<unsigned char>(bytes[len - back]);
        if ((c & 0xC0) == 0x80)
            continue;
        const size_t need = UTF8SequenceLength(c);
        return need > back ? back : 0;
    }
    return 0;
}

bool ztStringOutputStream::AppendConverted(const char* bytes, size_t len)
{
    return ztStreamBytesToText(*m_conv, bytes, len, m_str);
}

size_t ztStringOutputStream::OnSysWrite(const void* buffer, size_t size)
{
    if (!size)
        return 0;
    const char* bytes = static_cast<const char*>(buffer);
    size_t len = size;
    if (!m_unconv.IsEmpty())
    {
        if (!m_unconv.AppendData(buffer, size))
        {
            m_lasterror = ztSTREAM_WRITE_ERROR;
            return 0;
        }
        bytes = m_unconv;
        len = m_unconv.GetDataLen();
    }

    // Hold back only a character cut at the end of the write; anything that
    // does not convert otherwise is an error, reported on this write.
    size_t held = 0;
    bool converted = false;
    if (m_convIsUTF8)
    {
        held = IncompleteTail(bytes, len);
        converted = AppendConverted(bytes, len - held);
    }
    else
    {
        for (held = 0; held <= std::min(len, kMaxHeldBytes) && !converted; ++held)
            converted = AppendConverted(bytes, len - held);
        --held;
    }

    if (!converted)
    {
        m_unconv.Clear();
        m_lasterror = ztSTREAM_WRITE_ERROR;
        return 0;
    }
    if (held)
    {
        char tail[kMaxHeldBytes];
        std::memcpy(tail, bytes + len - held, held);
        m_unconv.Clear();
        m_unconv.AppendData(tail, held);
    }
    else
        m_unconv.Clear();
    m_pos += ztFileOffset(size);
    return size;
}

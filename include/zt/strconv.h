// Converters between wide (UTF-16) text and the byte encodings outside it.
#ifndef ZT_STRCONV_H
#define ZT_STRCONV_H

#include "zt/buffer.h"
#include "zt/defs.h"
#include "zt/encconv.h"
#include "zt/fontenc.h"

#include <cstddef>

class ztString;

// The result of a failed conversion, and the source length meaning "up to
// and including the NUL terminator".
constexpr size_t ztCONV_FAILED = static_cast<size_t>(-1);
constexpr size_t ztNO_LEN = static_cast<size_t>(-1);

enum ztBOM
{
    ztBOM_Unknown = -1, // not enough data to decide
    ztBOM_None = 0,
    ztBOM_UTF32BE,
    ztBOM_UTF32LE,
    ztBOM_UTF16BE,
    ztBOM_UTF16LE,
    ztBOM_UTF8
};

// A converter overrides either ToWChar/FromWChar or the older NUL-terminated
// pair MB2WC/WC2MB; the base class builds each pair from the other.
//
// Length conventions of ToWChar and FromWChar:
// - dst null: nothing is written, the result is the size needed.
// - srcLen ztNO_LEN: the source is NUL-terminated and the result counts the
//   terminator (one wide character, or GetMBNulLen() bytes).
// - explicit srcLen: exactly that many source units are converted, NULs
//   inside included, and no terminator is added.
// - the result counts output units; a destination too small is a failure.
class ZTDLLIMPEXP ztMBConv
{
public:
    virtual size_t ToWChar(wchar_t* dst, size_t dstLen, const char* src,
                           size_t srcLen = ztNO_LEN) const;
    virtual size_t FromWChar(char* dst, size_t dstLen, const wchar_t* src,
                             size_t srcLen = ztNO_LEN) const;
    // The number of zero bytes that end a string (1, 2 or 4), or
    // ztCONV_FAILED when it cannot be known.
    virtual size_t GetMBNulLen() const { return 1; }
    virtual size_t MB2WC(wchar_t* out, const char* in, size_t outLen) const;
    virtual size_t WC2MB(char* out, const wchar_t* in, size_t outLen) const;
    // A new converter of the same kind and options, in its initial state.
    virtual ztMBConv* Clone() const = 0;
    virtual ~ztMBConv();

    static size_t GetMaxMBNulLen() { return 4; }

    // Measure, allocate exactly (plus a terminator) and convert. On success
    // *outLen (when given) is the length without the terminator that a
    // ztNO_LEN source adds; on failure it is 0 and the buffer is null.
    ztWCharBuffer cMB2WC(const char* in, size_t inLen, size_t* outLen) const;
    ztCharBuffer cWC2MB(const wchar_t* in, size_t inLen, size_t* outLen) const;
    ztWCharBuffer cMB2WC(const char* in) const { return cMB2WC(in, ztNO_LEN, nullptr); }
    ztWCharBuffer cMB2WC(const ztScopedCharBuffer& in) const;
    ztCharBuffer cWC2MB(const wchar_t* in) const { return cWC2MB(in, ztNO_LEN, nullptr); }
    ztCharBuffer cWC2MB(const ztScopedWCharBuffer& in) const;
    // The same in this library's own wide text.
    ztWCharBuffer cMB2WX(const char* in) const { return cMB2WC(in); }
    ztCharBuffer cWX2MB(const wchar_t* in) const { return cWC2MB(in); }
    const wchar_t* cWC2WX(const wchar_t* in) const { return in; }
    const wchar_t* cWX2WC(const wchar_t* in) const { return in; }
};

// The C library's conversions for its current locale (mbsrtowcs and wcsrtombs).
class ZTDLLIMPEXP ztMBConvLibc : public ztMBConv
{
public:
    size_t MB2WC(wchar_t* out, const char* in, size_t outLen) const override;
    size_t WC2MB(char* out, const wchar_t* in, size_t outLen) const override;
    ztMBConv* Clone() const override { return new ztMBConvLibc; }
};

// UTF-7 (RFC 2152). Explicitly sized calls keep their state between calls so
// that a stream of pieces converts correctly; NUL-terminated calls do not.
class ZTDLLIMPEXP ztMBConvUTF7 : public ztMBConv
{
public:
    size_t ToWChar(wchar_t* dst, size_t dstLen, const char* src,
                   size_t srcLen = ztNO_LEN) const override;
    size_t FromWChar(char* dst, size_t dstLen, const wchar_t* src,
                     size_t srcLen = ztNO_LEN) const override;
    ztMBConv* Clone() const override { return new ztMBConvUTF7; }

    struct DecoderState
    {
        bool shifted = false;
        uint32_t accum = 0;
        unsigned bit = 0;
        unsigned char msb = 0;
        bool isLSB = false;
    };
    struct EncoderState
    {
        bool shifted = false;
        uint32_t accum = 0;
        unsigned bit = 0;
    };

private:
    mutable DecoderState m_stateDecoder;
    mutable EncoderState m_stateEncoder;
};

// UTF-8 that refuses every invalid sequence.
class ZTDLLIMPEXP ztMBConvStrictUTF8 : public ztMBConv
{
public:
    size_t ToWChar(wchar_t* dst, size_t dstLen, const char* src,
                   size_t srcLen = ztNO_LEN) const override;
    size_t FromWChar(char* dst, size_t dstLen, const wchar_t* src,
                     size_t srcLen = ztNO_LEN) const override;
    ztMBConv* Clone() const override { return new ztMBConvStrictUTF8; }
};

// UTF-8 that may map invalid bytes into characters (and back) instead of
// failing, so that any byte string survives a round trip.
class ZTDLLIMPEXP ztMBConvUTF8 : public ztMBConvStrictUTF8
{
public:
    enum
    {
        MAP_INVALID_UTF8_NOT = 0,
        MAP_INVALID_UTF8_TO_PUA = 1,
        MAP_INVALID_UTF8_TO_OCTAL = 2
    };

    explicit ztMBConvUTF8(int options = MAP_INVALID_UTF8_NOT) : m_options(options) {}

    size_t ToWChar(wchar_t* dst, size_t dstLen, const char* src,
                   size_t srcLen = ztNO_LEN) const override;
    size_t FromWChar(char* dst, size_t dstLen, const wchar_t* src,
                     size_t srcLen = ztNO_LEN) const override;
    ztMBConv* Clone() const override { return new ztMBConvUTF8(m_options); }

private:
    int m_options;
};

class ZTDLLIMPEXP ztMBConvUTF16Base : public ztMBConv
{
public:
    size_t GetMBNulLen() const override { return 2; }

protected:
    // The byte length of an explicitly sized or NUL-terminated UTF-16 source
    // (terminator included), or ztCONV_FAILED for an odd count.
    static size_t GetLength(const char* src, size_t srcLen);
};

class ZTDLLIMPEXP ztMBConvUTF16LE : public ztMBConvUTF16Base
{
public:
    size_t ToWChar(wchar_t* dst, size_t dstLen, const char* src,
                   size_t srcLen = ztNO_LEN) const override;
    size_t FromWChar(char* dst, size_t dstLen, const wchar_t* src,
                     size_t srcLen = ztNO_LEN) const override;
    ztMBConv* Clone() const override { return new ztMBConvUTF16LE; }
};

class ZTDLLIMPEXP ztMBConvUTF16BE : public ztMBConvUTF16Base
{
public:
    size_t ToWChar(wchar_t* dst, size_t dstLen, const char* src,
                   size_t srcLen = ztNO_LEN) const override;
    size_t FromWChar(char* dst, size_t dstLen, const wchar_t* src,
                     size_t srcLen = ztNO_LEN) const override;
    ztMBConv* Clone() const override { return new ztMBConvUTF16BE; }
};

class ZTDLLIMPEXP ztMBConvUTF32Base : public ztMBConv
{
public:
    size_t GetMBNulLen() const override { return 4; }

protected:
    static size_t GetLength(const char* src, size_t srcLen);
};

class ZTDLLIMPEXP ztMBConvUTF32LE : public ztMBConvUTF32Base
{
public:
    size_t ToWChar(wchar_t* dst, size_t dstLen, const char* src,
                   size_t srcLen = ztNO_LEN) const override;
    size_t FromWChar(char* dst, size_t dstLen, const wchar_t* src,
                     size_t srcLen = ztNO_LEN) const override;
    ztMBConv* Clone() const override { return new ztMBConvUTF32LE; }
};

class ZTDLLIMPEXP ztMBConvUTF32BE : public ztMBConvUTF32Base
{
public:
    size_t ToWChar(wchar_t* dst, size_t dstLen, const char* src,
                   size_t srcLen = ztNO_LEN) const override;
    size_t FromWChar(char* dst, size_t dstLen, const wchar_t* src,
                     size_t srcLen = ztNO_LEN) const override;
    ztMBConv* Clone() const override { return new ztMBConvUTF32BE; }
};

typedef ztMBConvUTF16LE ztMBConvUTF16;
typedef ztMBConvUTF32LE ztMBConvUTF32;

// A Windows code page, converted by the platform.
class ZTDLLIMPEXP ztMBConv_win32 : public ztMBConv
{
public:
    ztMBConv_win32(); // the ANSI code page
    explicit ztMBConv_win32(const char* charset);
    explicit ztMBConv_win32(ztFontEncoding encoding);
    explicit ztMBConv_win32(unsigned int codepage);

    size_t MB2WC(wchar_t* out, const char* in, size_t outLen) const override;
    size_t WC2MB(char* out, const wchar_t* in, size_t outLen) const override;
    size_t GetMBNulLen() const override;
    ztMBConv* Clone() const override { return new ztMBConv_win32(*this); }

    bool IsOk() const { return m_CodePage != -1; }
    int GetCodePage() const { return m_CodePage; }

private:
    int m_CodePage;
    mutable size_t m_minMBCharWidth = 0;
};

// One of the library's own 8-bit tables.
class ZTDLLIMPEXP ztMBConv_ztwin : public ztMBConv
{
public:
    explicit ztMBConv_ztwin(const char* name);
    explicit ztMBConv_ztwin(ztFontEncoding encoding);

    size_t MB2WC(wchar_t* out, const char* in, size_t outLen) const override;
    size_t WC2MB(char* out, const wchar_t* in, size_t outLen) const override;
    size_t GetMBNulLen() const override;
    ztMBConv* Clone() const override { return new ztMBConv_ztwin(*this); }

    bool IsOk() const { return m_ok; }

private:
    void Init(ztFontEncoding encoding);

    ztFontEncoding m_enc;
    ztEncodingConverter m2w;
    ztEncodingConverter w2m;
    bool m_ok;
};

// The converter for a charset name or an encoding number, with fallbacks.
class ZTDLLIMPEXP ztCSConv : public ztMBConv
{
public:
    explicit ztCSConv(const ztString& charset);
    explicit ztCSConv(const char* charset);
    explicit ztCSConv(ztFontEncoding encoding);
    ztCSConv(const ztCSConv& conv);
    ztCSConv& operator=(const ztCSConv& conv);
    ~ztCSConv() override;

    size_t ToWChar(wchar_t* dst, size_t dstLen, const char* src,
                   size_t srcLen = ztNO_LEN) const override;
    size_t FromWChar(char* dst, size_t dstLen, const wchar_t* src,
                     size_t srcLen = ztNO_LEN) const override;
    size_t GetMBNulLen() const override;
    ztMBConv* Clone() const override { return new ztCSConv(*this); }

    bool IsOk() const;
    ztFontEncoding GetEncoding() const { return m_encoding; }

private:
    void Clear();
    void SetName(const char* charset);
    void SetEncoding(ztFontEncoding encoding);
    void CreateConvIfNeeded();
    ztMBConv* DoCreate() const;

    char* m_name = nullptr;
    ztFontEncoding m_encoding = ztFONTENCODING_SYSTEM;
    ztMBConv* m_convReal = nullptr;
};

// Detects a byte-order mark on its first conversion and keeps its choice;
// without one it reads UTF-8 and falls back to an 8-bit encoding when the
// bytes are not UTF-8.
class ZTDLLIMPEXP ztConvAuto : public ztMBConv
{
public:
    explicit ztConvAuto(ztFontEncoding enc = ztFONTENCODING_DEFAULT);
    ztConvAuto(const ztConvAuto& other);
    ztConvAuto& operator=(const ztConvAuto&) = delete;
    ~ztConvAuto() override;

    size_t ToWChar(wchar_t* dst, size_t dstLen, const char* src,
                   size_t srcLen = ztNO_LEN) const override;
    size_t FromWChar(char* dst, size_t dstLen, const wchar_t* src,
                     size_t srcLen = ztNO_LEN) const override;
    size_t GetMBNulLen() const override;
    ztMBConv* Clone() const override { return new ztConvAuto(*this); }

    ztBOM GetBOM() const { return m_bomType; }

    static ztFontEncoding GetFallbackEncoding() { return ms_defaultMBEncoding; }
    static void SetFallbackEncoding(ztFontEncoding enc);
    static const char* GetBOMChars(ztBOM bom, size_t* count);
    static ztBOM DetectBOM(const char* src, size_t srcLen);

private:
    void InitFromBOM(ztBOM bomType) const;
    bool SkipBOM(const char** src, size_t* len) const;
    void DropConverter() const;

    static ztFontEncoding ms_defaultMBEncoding;

    mutable ztMBConv* m_conv = nullptr;
    ztFontEncoding m_encDefault;
    mutable ztBOM m_bomType = ztBOM_Unknown;
    mutable bool m_ownsConv = false;
    mutable bool m_consumedBOM = false;
};

// Conversions that never fail for non-null input: the narrow form tries
// ztConvLibc, strict UTF-8 and ISO-8859-1; the wide form ztConvLibc and UTF-8
// with invalid bytes as octal escapes. Null input gives a null buffer.
ZTDLLIMPEXP ztWCharBuffer ztSafeConvertMB2ZT(const char* s);
ZTDLLIMPEXP ztCharBuffer ztSafeConvertZT2MB(const wchar_t* s);

// The global converters. Each is created on first use and is never torn
// down by static destruction, so code running while the library unloads may
// still convert.
ZTDLLIMPEXP ztMBConv_win32& ztGet_ztConvLibc();
ZTDLLIMPEXP ztMBConvStrictUTF8& ztGet_ztConvUTF8();
ZTDLLIMPEXP ztMBConvUTF7& ztGet_ztConvUTF7();
ZTDLLIMPEXP ztCSConv& ztGet_ztConvLocal();
ZTDLLIMPEXP ztCSConv& ztGet_ztConvISO8859_1();
ZTDLLIMPEXP ztMBConvUTF32LE& ztGet_ztConvUTF32LE();
ZTDLLIMPEXP ztMBConvUTF32BE& ztGet_ztConvUTF32BE();

#define ztConvLibc ztGet_ztConvLibc()
#define ztConvUTF8 ztGet_ztConvUTF8()
#define ztConvUTF7 ztGet_ztConvUTF7()
#define ztConvLocal ztGet_ztConvLocal()
#define ztConvISO8859_1 ztGet_ztConvISO8859_1()
#define ztConvUTF32LE ztGet_ztConvUTF32LE()
#define ztConvUTF32BE ztGet_ztConvUTF32BE()

// Converters by role: narrow C strings, file names, and the user interface.
extern ZTDLLIMPEXP ztMBConv* ztConvCurrent;
extern ZTDLLIMPEXP ztMBConv* ztConvFileName;
extern ZTDLLIMPEXP ztMBConv* ztConvUI;

#endif // ZT_STRCONV_H

// UTF-7 (RFC 2152): ASCII with runs of base-64 encoded UTF-16.
#include "zt/strconv.h"

namespace
{

// Indexed by a 6-bit value; Base64Value is the inverse, and the two must agree.
const char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The value of a base-64 byte, or -1.
int Base64Value(unsigned char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

// Bytes that stand for themselves outside a shifted run.
bool IsDirectByte(unsigned char c)
{
    // Wider than what the encoder writes directly: a space or a line break is accepted here,
    // although FromWChar puts it in base-64.
    return c == 0 || c == '\t' || c == '\n' || c == '\r' || (c >= 0x20 && c <= 0x7E && c != '+');
}

// Characters the encoder writes as themselves (RFC 2152 set D, and NUL).
bool IsDirectlyEncoded(wchar_t c)
{
    if (c >= 0x80)
        return false;
    if ((c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9'))
        return true;
    switch (c)
    {
    case L'\0':
    case L'\'':
    case L'(':
    case L')':
    case L',':
    case L'-':
    case L'.':
    case L':':
    case L'?':
        return true;
    default:
        return false;
    }
}

} // namespace

size_t ztMBConvUTF7::ToWChar(wchar_t* dst, size_t dstLen, const char* src, size_t srcLen) const
{
    ztCHECK(src, ztCONV_FAILED);

    const bool terminated = srcLen == ztNO_LEN;
    DecoderState localState;
    // A terminated string is complete in itself and uses a local state. With an explicit length
    // the member state carries an open run over to the next call, so such calls on one object
    // depend on their order and must not overlap between threads.
    DecoderState& state = terminated ? localState : m_stateDecoder;
    const DecoderState saved = state;

    const unsigned char* p = reinterpret_cast<const unsigned char*>(src);
    const unsigned char* const end = terminated ? nullptr : p + srcLen;
    auto atEnd = [&](const unsigned char* q) { return !terminated && q == end; };

    size_t count = 0;
    auto put = [&](wchar_t c)
    {
        if (dst)
        {
            if (count == dstLen)
                return false;
            dst[count] = c;
        }
        ++count;
        return true;
    };
    // Puts back the state from the start of the call, so that the caller can repeat it with the
    // same bytes.
    auto fail = [&]()
    {
        state = saved;
        return ztCONV_FAILED;
    };

    while (!atEnd(p))
    {
        if (dst && count == dstLen)
            break;
        const unsigned char c = *p;

        // 1. Shifted mode.
        if (state.shifted)
        {
            const int value = Base64Value(c);
            if (value >= 0)
            {
                ++p;
                // Six bits come in per digit and a byte goes out once eight are there. In "+AOk-"
                // the digits 0, 14 and 36 give the bytes 0x00 and 0xE9, so the character 0x00E9,
                // with two zero bits left over.
                state.accum = (state.accum << 6) | static_cast<uint32_t>(value);
                state.bit += 6;
                if (state.bit >= 8)
                {
                    state.bit -= 8;
                    const unsigned char b = static_cast<unsigned char>(state.accum >> state.bit);
                    state.accum &= (1u << state.bit) - 1;
                    // The high byte comes first and waits in msb, possibly across calls, until the
                    // low byte completes the character.
                    if (!state.isLSB)
                    {
                        state.msb = b;
                        state.isLSB = true;
                    }
                    else
                    {
                        state.isLSB = false;
                        if (!put(static_cast<wchar_t>((state.msb << 8) | b)))
                            return fail();
                    }
                }
                continue;
            }
            // The run ends: only zero padding may be left over.
            if (state.isLSB || state.bit > 4 || state.accum)
                return fail();
            state.shifted = false;
            state.bit = 0;
            state.accum = 0;
            // A '-' only closes the run and is swallowed. Another byte that ends it stands for
            // itself and goes on to direct mode below.
            if (c == '-')
            {
                ++p;
                continue;
            }
        }

        // 2. Direct mode.
        if (c == '+')
        {
            // The meaning of '+' depends on the next byte: "+-" is a literal plus, while a base-64
            // digit opens a run. Without a next byte it cannot be decided, so the call fails.
            if (atEnd(p + 1) || (terminated && p[1] == 0))
                return fail();
            if (p[1] == '-')
            {
                if (!put(L'+'))
                    break;
                p += 2;
                continue;
            }
            if (Base64Value(p[1]) < 0)
                return fail();
            state.shifted = true;
            state.accum = 0;
            state.bit = 0;
            state.isLSB = false;
            ++p;
            continue;
        }
        if (!IsDirectByte(c))
            return fail();
        if (terminated && c == 0)
        {
            if (!put(L'\0'))
                return fail();
            return count;
        }
        if (!put(static_cast<wchar_t>(c)))
            break;
        ++p;
    }

    // A call that produced nothing only saw the start of a sequence: keep
    // the bytes for a later call with more of them.
    if (count == 0 && srcLen != 0)
        return fail();
    return count;
}

size_t ztMBConvUTF7::FromWChar(char* dst, size_t dstLen, const wchar_t* src, size_t srcLen) const
{
    ztCHECK(src, ztCONV_FAILED);

    const bool terminated = srcLen == ztNO_LEN;
    EncoderState localState;
    // As in ToWChar, only calls with an explicit length share the member state. They may leave a
    // run open, with up to 4 bits waiting in accum, for the next call to continue.
    EncoderState& state = terminated ? localState : m_stateEncoder;
    const EncoderState saved = state;

    const wchar_t* p = src;
    const wchar_t* const end = terminated ? nullptr : src + srcLen;

    size_t count = 0;
    bool full = false;
    auto put = [&](char c)
    {
        if (dst)
        {
            if (count == dstLen)
            {
                // Only notes the lack of room; the main loop tests the flag once per source
                // character, after all its output.
                full = true;
                return;
            }
            dst[count] = c;
        }
        ++count;
    };

    for (;;)
    {
        if (!terminated && p == end)
            break;
        const wchar_t c = *p;
        if (IsDirectlyEncoded(c))
        {
            if (state.shifted)
            {
                // Pads the waiting bits with zeros to a last digit. After 0x00E9 the 4 bits left
                // are 9, which becomes 36, the digit 'k', and then '-' closes the run. A
                // terminated string gets here at the latest with its NUL, which is written
                // directly.
                if (state.bit)
                    put(kBase64[(state.accum << (6 - state.bit)) & 0x3F]);
                put('-');
                state.shifted = false;
                state.accum = 0;
                state.bit = 0;
            }
            put(static_cast<char>(c));
        }
        else if (c == L'+' && !state.shifted)
        {
            put('+');
            put('-');
        }
        else
        {
            if (!state.shifted)
            {
                put('+');
                state.shifted = true;
                state.accum = 0;
                state.bit = 0;
            }
            // At most 4 bits are left from before, so accum holds no more than 20 here. Three
            // digits go out, or two when nothing was left over.
            state.accum = (state.accum << 16) | static_cast<uint16_t>(c);
            state.bit += 16;
            while (state.bit >= 6)
            {
                state.bit -= 6;
                put(kBase64[(state.accum >> state.bit) & 0x3F]);
            }
            state.accum &= (1u << state.bit) - 1;
        }
        if (full)
        {
            // A destination too small for the whole output is a failure.
            state = saved;
            return ztCONV_FAILED;
        }
        ++p;
        if (terminated && c == L'\0')
            break;
    }

    // Measuring must not change what a later call writes.
    if (!dst)
        state = saved;
    return count;
}

// ztMBConv_win32: Windows code pages through MultiByteToWideChar and
// WideCharToMultiByte, and the platform answers the converters ask for.
#include "zt/strconv.h"

#include "common/fontmap_table.h"
#include "common/strconv_private.h"

#include <windows.h>

#include <climits>
#include <cstring>
#include <cwchar>
#include <vector>

namespace
{

// MB_ERR_INVALID_CHARS is not accepted for this code page, so MB2WC leaves the flag out and checks
// the result by converting it back.
constexpr int kSymbolCodePage = 42;
// Code pages from here up (UTF-7, UTF-8, ISO-2022 ...) refuse the flags.
constexpr int kFirstFlaglessCodePage = 50000;

OSVERSIONINFOEXW GetVersionInfo()
{
    // Zeroed first: should the call fail, the version stays 0.0 and both flag tests below answer
    // no.
    OSVERSIONINFOEXW info{};
    // The size tells GetVersionExW that the larger EX structure was passed; the service pack
    // numbers exist only there.
    info.dwOSVersionInfoSize = sizeof(info);
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#endif
    ::GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&info));
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
    return info;
}

// MB_ERR_INVALID_CHARS works from Windows 2000 SP4 on.
bool CanUseInvalidCharsFlag()
{
    static const bool ok = []
    {
        const OSVERSIONINFOEXW v = GetVersionInfo();
        // Windows 2000 is 5.0, so service pack 3 fails the test and service pack 4 passes; XP is
        // 5.1 and passes on its minor number alone.
        return v.dwMajorVersion > 5 ||
               (v.dwMajorVersion == 5 && (v.dwMinorVersion > 0 || v.wServicePackMajor > 3));
    }();
    return ok;
}

// WC_NO_BEST_FIT_CHARS works from Windows 98 and Windows 2000 on.
bool CanUseNoBestFitFlag()
{
    static const bool ok = []
    {
        const OSVERSIONINFOEXW v = GetVersionInfo();
        // The 9x line has its own platform id: Windows 95 is 4.0 and fails, 98 is 4.10 and passes.
        // NT 4.0 goes to the test below, which needs 5.
        if (v.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS)
            return v.dwMajorVersion > 4 || (v.dwMajorVersion == 4 && v.dwMinorVersion >= 10);
        return v.dwMajorVersion >= 5;
    }();
    return ok;
}

// The platform counts in int. A larger size is clamped, since a plain cast could turn it negative.
int ToInt(size_t n)
{
    return n > static_cast<size_t>(INT_MAX) ? INT_MAX : static_cast<int>(n);
}

int CodePageOfEncoding(int encoding)
{
    return ztPrivate::CheckCodePage(ztPrivate::EncodingTableCodePage(encoding));
}

} // namespace

// Returns the code page itself if the system both accepts it and can describe it, otherwise -1.
// Negative input is caught first, because the cast to UINT would make it a huge number.
int ztPrivate::CheckCodePage(int codepage)
{
    if (codepage < 0)
        return -1;
    CPINFO info;
    if (!::IsValidCodePage(static_cast<UINT>(codepage)) ||
        !::GetCPInfo(static_cast<UINT>(codepage), &info))
        return -1;
    return codepage;
}

ztFontEncoding ztPrivate::GetSystemEncoding()
{
    const UINT acp = ::GetACP();
    // 1252 gives ztFONTENCODING_CP1250 + 2, so the encodings for 1250 to 1258 must stay
    // consecutive and in that order.
    if (acp >= 1250 && acp <= 1258)
        return static_cast<ztFontEncoding>(ztFONTENCODING_CP1250 + (acp - 1250));
    // The Windows code pages come before the ISO rows sharing a code page.
    for (int enc = ztFONTENCODING_CP437; enc <= ztFONTENCODING_CP1361; ++enc)
    {
        if (EncodingTableCodePage(enc) == static_cast<int>(acp))
            return static_cast<ztFontEncoding>(enc);
    }
    for (const EncodingRow& row : kEncodingRows)
    {
        if (row.codepage == static_cast<int>(acp))
            return row.encoding;
    }
    return ztFONTENCODING_SYSTEM;
}

ztMBConv_win32::ztMBConv_win32() : m_CodePage(CP_ACP) {}

// The name becomes an encoding, the encoding a code page from the table, and that is checked
// against the system. A result of -1 marks a converter whose MB2WC and WC2MB both fail.
ztMBConv_win32::ztMBConv_win32(const char* charset)
    : m_CodePage(CodePageOfEncoding(ztPrivate::CharsetNameToEncoding(charset)))
{
}

ztMBConv_win32::ztMBConv_win32(ztFontEncoding encoding) : m_CodePage(CodePageOfEncoding(encoding))
{
}

// The number is stored as given, without CheckCodePage; one the system does not know makes the
// conversions return ztCONV_FAILED.
ztMBConv_win32::ztMBConv_win32(unsigned int codepage) : m_CodePage(static_cast<int>(codepage)) {}

// Asks the platform once and keeps the width in m_minMBCharWidth, where 0 means not yet measured.
// A width other than 1, 2 or 4 is a failure and is not kept, so the next call asks again.
size_t ztMBConv_win32::GetMBNulLen() const
{
    if (m_minMBCharWidth == 0)
    {
        char buf[8];
        const int n = ::WideCharToMultiByte(static_cast<UINT>(m_CodePage), 0, L"", 1, buf,
                                            sizeof(buf), nullptr, nullptr);
        if (n != 1 && n != 2 && n != 4)
            return ztCONV_FAILED;
        m_minMBCharWidth = static_cast<size_t>(n);
    }
    return m_minMBCharWidth;
}

// A null out only measures: the platform gets a buffer size of 0 and returns the size needed.
// Measuring skips the round trip below, so for a code page without the flag a length does not yet
// prove the input valid.
size_t ztMBConv_win32::MB2WC(wchar_t* out, const char* in, size_t outLen) const
{
    ztCHECK(in && m_CodePage != -1, ztCONV_FAILED);
    // The platform's UTF-8 and UTF-7 are less strict than the library's.
    if (m_CodePage == CP_UTF8)
        return ztConvUTF8.MB2WC(out, in, outLen);
    if (m_CodePage == CP_UTF7)
        return ztConvUTF7.MB2WC(out, in, outLen);

    const bool strictFlag = m_CodePage != kSymbolCodePage && m_CodePage < kFirstFlaglessCodePage &&
                            CanUseInvalidCharsFlag();
    const UINT cp = static_cast<UINT>(m_CodePage);
    const int rc = ::MultiByteToWideChar(cp, strictFlag ? MB_ERR_INVALID_CHARS : 0, in, -1, out,
                                         out ? ToInt(outLen) : 0);
    if (rc == 0)
        return ztCONV_FAILED;

    if (!strictFlag && out)
    {
        // Without the flag invalid bytes are replaced silently: only a
        // faithful round trip proves the conversion.
        const int n = ::WideCharToMultiByte(cp, 0, out, -1, nullptr, 0, nullptr, nullptr);
        if (n <= 0)
            return ztCONV_FAILED;
        std::vector<char> back(static_cast<size_t>(n));
        ::WideCharToMultiByte(cp, 0, out, -1, back.data(), n, nullptr, nullptr);
        if (std::strcmp(back.data(), in) != 0)
            return ztCONV_FAILED;
    }
    // The input length of -1 makes the platform convert the terminating NUL too, so rc counts it:
    // "abc" gives 4 and 3 is returned.
    return static_cast<size_t>(rc - 1);
}

size_t ztMBConv_win32::WC2MB(char* out, const wchar_t* in, size_t outLen) const
{
    ztCHECK(in && m_CodePage != -1, ztCONV_FAILED);
    const bool noBestFit = m_CodePage < kFirstFlaglessCodePage && CanUseNoBestFitFlag();
    const UINT cp = static_cast<UINT>(m_CodePage);
    BOOL usedDefault = FALSE;
    const int rc =
        ::WideCharToMultiByte(cp, noBestFit ? WC_NO_BEST_FIT_CHARS : 0, in, -1, out,
                              out ? ToInt(outLen) : 0, nullptr, noBestFit ? &usedDefault : nullptr);
    if (rc == 0)
        return ztCONV_FAILED;
    if (noBestFit)
    {
        // A character the code page lacks was replaced by the default one. The loss counts as
        // failure, though out may already have been written.
        if (usedDefault)
            return ztCONV_FAILED;
    }
    else
    {
        // Without the flag a character may silently become another one.
        std::vector<char> temp;
        const char* bytes = out;
        // A measuring call leaves no bytes to check, so the text is converted once more into temp,
        // whose rc bytes include the NUL.
        if (!out)
        {
            temp.resize(static_cast<size_t>(rc));
            ::WideCharToMultiByte(cp, 0, in, -1, temp.data(), rc, nullptr, nullptr);
            bytes = temp.data();
        }
        const size_t len = MB2WC(nullptr, bytes, 0);
        if (len == ztCONV_FAILED)
            return ztCONV_FAILED;
        std::vector<wchar_t> back(len + 1);
        if (MB2WC(back.data(), bytes, len + 1) == ztCONV_FAILED ||
            std::wcscmp(back.data(), in) != 0)
            return ztCONV_FAILED;
    }
    return static_cast<size_t>(rc - 1);
}

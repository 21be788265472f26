// UTF-8 <-> UTF-16 through ztConvUTF8 against the platform's CP_UTF8
// conversions, on the same 10 MB of mixed text, each measured then converted
// as callers do.
#include "zt/strconv.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace
{

// Mostly ASCII with Latin, Cyrillic, CJK and emoji runs mixed in.
std::wstring MakeText(size_t bytesWanted)
{
    const wchar_t* const pieces[] = {
        L"The quick brown fox jumps over the lazy dog. ",
        L"na\x00EFve caf\x00E9 \x00FC\x00DF\x00E7 ",
        L"\x0416\x0438\x0437\x043D\x044C ",
        L"\x65E5\x672C\x8A9E\x306E\x6587\x7AE0 ",
        L"emoji \xD83D\xDE00\xD83D\xDE80 ",
        L"line\r\n",
    };
    std::wstring text;
    // The seed is fixed, so each run of the program converts the same text and its figures can be
    // compared with those of another run.
    unsigned seed = 13;
    size_t utf8 = 0;
    while (utf8 < bytesWanted)
    {
        seed = seed * 1103515245u + 12345u;
        // Picks 0 to 4 all give the ASCII sentence, about half of the pieces; 5 to 9 give pieces 1
        // to 5. A pick of 7, for example, takes index 3, the CJK run.
        const unsigned pick = (seed >> 16) % 10;
        const wchar_t* p = pieces[pick < 5 ? 0 : pick - 4];
        text += p;
        // With a null destination the call only returns the size needed. No source length is
        // passed, so the count includes the terminating NUL, which the - 1 takes off again.
        utf8 += ztConvUTF8.FromWChar(nullptr, 0, p) - 1;
    }
    return text;
}

// Keeps the shortest of seven calls, the one least disturbed by other work on the machine. Since f
// runs repeatedly, it must leave its input as it found it.
template <typename F> double BestSeconds(F f)
{
    double best = 1e9;
    for (int i = 0; i < 7; ++i)
    {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        const std::chrono::duration<double> d = std::chrono::steady_clock::now() - t0;
        best = std::min(best, d.count());
    }
    return best;
}

// Times per conversion (measuring pass included), best of several runs.
void Report(const char* name, double zt, double ref)
{
    std::printf("%s: zt=%.2fms ref=%.2fms ratio=%.2f\n", name, zt * 1e3, ref * 1e3, zt / ref);
}

} // namespace

int main()
{
    const std::wstring wide = MakeText(10 * 1000 * 1000);
    const int wideLen = static_cast<int>(wide.size());
    // An explicit source length makes the system count no terminator, so the string gets exactly
    // the size of the converted text.
    std::string utf8(static_cast<size_t>(WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLen,
                                                             nullptr, 0, nullptr, nullptr)),
                     '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLen, &utf8[0], static_cast<int>(utf8.size()),
                        nullptr, nullptr);

    // Both output buffers are allocated before any timing, so the figures cover conversion alone.
    std::vector<wchar_t> wbuf(wide.size() + 1);
    std::vector<char> cbuf(utf8.size() + 1);
    // Collects the converted lengths, so that the conversions have a result the program uses.
    size_t sink = 0;

    const double ztToWide = BestSeconds(
        [&]
        {
            // The first call measures, and its result bounds the second, which writes.
            const size_t n = ztConvUTF8.ToWChar(nullptr, 0, utf8.data(), utf8.size());
            sink += ztConvUTF8.ToWChar(wbuf.data(), n, utf8.data(), utf8.size());
        });
    const double refToWide = BestSeconds(
        [&]
        {
            const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(),
                                              static_cast<int>(utf8.size()), nullptr, 0);
            sink += static_cast<size_t>(MultiByteToWideChar(
                CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wbuf.data(), n));
        });
    const double ztFromWide = BestSeconds(
        [&]
        {
            const size_t n = ztConvUTF8.FromWChar(nullptr, 0, wide.data(), wide.size());
            sink += ztConvUTF8.FromWChar(cbuf.data(), n, wide.data(), wide.size());
        });
    const double refFromWide = BestSeconds(
        [&]
        {
            const int n =
                WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLen, nullptr, 0, nullptr, nullptr);
            sink += static_cast<size_t>(WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLen,
                                                            cbuf.data(), n, nullptr, nullptr));
        });

    Report("utf8_to_utf16_10MB", ztToWide, refToWide);
    Report("utf16_to_utf8_10MB", ztFromWide, refFromWide);
    // Reading the sum here keeps it alive; the exit status is 0 unless the sum is zero.
    return sink == 0;
}

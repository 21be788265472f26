// ztString against the C library: formatting, replacing, finding and
// comparing. One line per figure:
//   NAME: zt=<value><unit> ref=<value><unit> ratio=<zt/ref>
#include "zt/string.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cwchar>
#include <functional>
#include <string>

namespace
{
// Volatile, so the results added to it count as used and the measured calls cannot be removed.
volatile size_t g_sink;

// The best of several rounds of `iterations` calls, in nanoseconds per call.
double TimeRound(const std::function<void()>& body, int iterations)
{
    // Both sides go through std::function, so its call overhead is part of both figures and weighs
    // most on the shortest bodies.
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < iterations; ++i)
        body();
    const auto stop = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(stop - start).count() / iterations;
}

// zt and the reference in alternating rounds, so that a busy machine slows
// both alike; the best round of each counts.
void TimePair(const std::function<void()>& zt, const std::function<void()>& ref, int iterations,
              int rounds, double* ztTime, double* refTime)
{
    *ztTime = *refTime = 1e300;
    for (int r = 0; r < rounds; ++r)
    {
        *ztTime = std::min(*ztTime, TimeRound(zt, iterations));
        *refTime = std::min(*refTime, TimeRound(ref, iterations));
    }
}

void Report(const char* name, double zt, double ref, const char* unit, double scale)
{
    // The scale only affects the printed times: 1.0 leaves nanoseconds, 1e6 turns them into
    // milliseconds. The ratio is taken from the unscaled values.
    std::printf("%s: zt=%.1f%s ref=%.1f%s ratio=%.2f\n", name, zt / scale, unit, ref / scale, unit,
                zt / ref);
}

void BenchFormat()
{
    const int n = 20000;
    wchar_t buf[256];
    const ztString key(L"key");
    const wchar_t* name = L"boxes";

    // The lambdas capture buf, key and name by reference, so the rows are only usable while this
    // function's locals exist. The string objects go to Format as they are, while the C side needs
    // %ls and c_str().
    struct Row
    {
        const char* name;
        std::function<void()> zt;
        std::function<void()> ref;
    } rows[] = {
        {"Format \"%d\"", [&] { g_sink += ztString::Format(L"%d", 123456).length(); },
         [&] { g_sink += size_t(snwprintf(buf, 256, L"%d", 123456)); }},
        {"Format \"%s=%d\"", [&] { g_sink += ztString::Format(L"%s=%d", key, 42).length(); },
         [&] { g_sink += size_t(snwprintf(buf, 256, L"%ls=%d", key.c_str(), 42)); }},
        {"Format \"%.2f\"", [&] { g_sink += ztString::Format(L"%.2f", 3.14159).length(); },
         [&] { g_sink += size_t(snwprintf(buf, 256, L"%.2f", 3.14159)); }},
        {"Format \"%5.1f%%\"", [&] { g_sink += ztString::Format(L"%5.1f%%", 42.25).length(); },
         [&] { g_sink += size_t(snwprintf(buf, 256, L"%5.1f%%", 42.25)); }},
        {"Format \"%ls: %d items\"",
         [&] { g_sink += ztString::Format(L"%ls: %d items", name, 17).length(); },
         [&] { g_sink += size_t(snwprintf(buf, 256, L"%ls: %d items", name, 17)); }},
    };
    for (const Row& row : rows)
    {
        double zt, ref;
        TimePair(row.zt, row.ref, n, 31, &zt, &ref);
        Report(row.name, zt, ref, "ns", 1.0);
    }
}

ztString MakeText(size_t units)
{
    // Words of varying length with a frequent pattern to replace.
    static const wchar_t pattern[] = L"lorem ipsum dolor sit amet, consectetur ";
    // Counts the units without the terminating NUL, 40 for this pattern.
    const size_t plen = sizeof pattern / sizeof pattern[0] - 1;
    ztString s;
    s.reserve(units);
    // Only whole patterns are appended, and the rest is filled with x. For 1 << 20 units that
    // makes 26,214 patterns, or 1,048,560 units, and 16 units of filler.
    while (s.length() + plen <= units)
        s.append(pattern, plen);
    s.append(units - s.length(), L'x');
    return s;
}

void BenchReplace()
{
    const ztString small = MakeText(1 << 20);
    const ztString large = MakeText(10 << 20);
    auto replaceAll = [](const ztString& text)
    {
        // The closure refers to the caller's string, so the text passed in must outlive it; small
        // and large both do.
        return [&text]
        {
            // Replace changes the string, so each call works on its own copy, whose cost is
            // included in the figure. Every match grows from 5 units to 12.
            ztString s(text);
            g_sink += s.Replace(L"ipsum", L"IPSUM-LONGER", true);
        };
    };
    double t1, t10;
    // The two slots hold the same operation on different sizes: the large text takes the place of
    // zt and the small one that of the reference.
    TimePair(replaceAll(large), replaceAll(small), 1, 7, &t10, &t1);
    Report("Replace all, 10 MB vs 1 MB x10", t10, t1 * 10, "ms", 1e6);
}

void BenchFindCompare()
{
    const size_t units = 10 << 20;
    ztString a(L'a', units);
    // The only z is the last unit, so both searches have to scan the whole string, up to index
    // 10,485,759.
    a[units - 1] = L'z';
    const ztString b(a);
    const ztString c(a);
    double find, findRef;
    // wmemchr returns a pointer; subtracting the start gives an index like the one Find returns.
    TimePair([&] { g_sink += size_t(a.Find(L'z')); },
             [&] { g_sink += size_t(std::wmemchr(a.c_str(), L'z', a.length()) - a.c_str()); }, 3, 9,
             &find, &findRef);
    Report("Find of a character in 10 MB", find, findRef, "ms", 1e6);

    double cmp, cmpRef;
    // The strings are equal, so the comparison cannot stop early at a difference. It gives 0, and
    // the + 1 makes it add something to the sink.
    TimePair([&] { g_sink += size_t(b.compare(c) + 1); },
             [&] { g_sink += size_t(std::wmemcmp(b.c_str(), c.c_str(), units) + 1); }, 3, 9, &cmp,
             &cmpRef);
    Report("compare of two 10 MB strings", cmp, cmpRef, "ms", 1e6);
}
} // namespace

int main()
{
    BenchFormat();
    BenchReplace();
    BenchFindCompare();
    return 0;
}

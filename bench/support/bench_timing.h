// Timing and reporting shared by the benchmark programs. Every figure is the
// best of several runs, because the machines they run on are shared and a
// single run says more about the neighbours than about the code.
#pragma once

#include <chrono>
#include <cstdio>

namespace ztBench
{

// Seconds on the monotonic clock, for programs that time loops themselves.
inline double Seconds()
{
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

// The shortest of `runs` runs of `run`, in milliseconds.
template <typename F> double BestMilliseconds(F run, int runs = 5)
{
    double best = 1e300;
    for (int i = 0; i < runs; i++)
    {
        const double start = Seconds();
        run();
        const double took = (Seconds() - start) * 1e3;
        if (took < best)
            best = took;
    }
    return best;
}

// One figure in the form every benchmark prints:
// "NAME: zt=<value><unit> ref=<value><unit> ratio=<zt/ref>".
inline void Report(const char* name, double zt, double ref, const char* unit = "ms",
                   int ratioDigits = 2)
{
    std::printf("%s: zt=%.2f%s ref=%.2f%s ratio=%.*f\n", name, zt, unit, ref, unit, ratioDigits,
                zt / ref);
    std::fflush(stdout);
}

} // namespace ztBench

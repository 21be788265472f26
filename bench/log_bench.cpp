// The cost of a log call whose level is filtered out, against an empty
// function call.
#include "zt/log.h"
#include "support/bench_timing.h"

#include <cstdio>

namespace
{
using ztBench::Seconds;
__attribute__((noinline)) void EmptyFunction(int value)
{
    // Empty assembly that claims to read value and touch memory. With noinline above, it keeps the
    // compiler from removing the calls as having no effect.
    asm volatile("" : : "r"(value) : "memory");
}

template <typename F> double NanosecondsPerCall(F f, int calls)
{
    double best = 1e30;
    for (int round = 0; round < 5; ++round)
    {
        double start = Seconds();
        for (int i = 0; i < calls; ++i)
            f(i);
        double ns = (Seconds() - start) * 1e9 / calls;
        if (ns < best)
            best = ns;
    }
    return best;
}
} // namespace

int main()
{
    ztLog::SetLogLevel(ztLOG_Error);
    const int calls = 50000000;

    double zt = NanosecondsPerCall(
        [](int i)
        {
            ztLogInfo(L"value %d", i);
            // The memory clobber makes the compiler assume memory changed on each pass, so it
            // can't test the log level once and drop the loop.
            asm volatile("" ::: "memory");
        },
        calls);
    double ref = NanosecondsPerCall([](int i) { EmptyFunction(i); }, calls);

    std::printf("disabled_log_call: zt=%.2fns ref=%.2fns ratio=%.2f\n", zt, ref, zt / ref);
    // The extra cost per call against the budget of 5 ns.
    const double budget = 5.0;
    // Only the excess over the empty call is held against the budget: zt = 1.5 and ref = 1.0 give
    // 0.5 / 5.0 = 0.100. A log call faster than the empty one gives a negative ratio.
    std::printf("disabled_log_call_extra_vs_budget: zt=%.2fns ref=%.2fns ratio=%.3f\n", zt - ref,
                budget, (zt - ref) / budget);
    return 0;
}

// Cost of dispatching one command event through ProcessEvent, next to a
// virtual call and a std::function call doing the same work.
#include "zt/evthandler.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

namespace
{
volatile long g_sink = 0;

class StaticHandler : public ztEvtHandler
{
public:
    void OnButton(ztCommandEvent& event) { g_sink = g_sink + event.GetId(); }
    ztDECLARE_EVENT_TABLE();
};

// clang-format off
ztBEGIN_EVENT_TABLE(StaticHandler, ztEvtHandler)
    ztEVT_BUTTON(ztID_ANY, StaticHandler::OnButton)
ztEND_EVENT_TABLE()
// clang-format on

class Target
{
public:
    void OnButton(ztCommandEvent& event) { g_sink = g_sink + event.GetId(); }
};

// Passes propagating events to a parent the way windows do.
class ChildHandler : public ztEvtHandler
{
public:
    ztEvtHandler* parent = nullptr;

protected:
    bool TryAfter(ztEvent& event) override
    {
        if (parent && event.ShouldPropagate())
        {
            ztPropagateOnce once(event);
            return parent->ProcessEvent(event);
        }
        return ztEvtHandler::TryAfter(event);
    }
};

struct Callee
{
    virtual ~Callee() {}
    virtual void Call(ztCommandEvent& event) = 0;
};
struct CalleeImpl : Callee
{
    void Call(ztCommandEvent& event) override { g_sink = g_sink + event.GetId(); }
};

// Nanoseconds per call of body, the best of several runs.
template <typename Body> double NanosPerCall(Body body)
{
    const int iterations = 2000000;
    double best = 1e30;
    for (int run = 0; run < 7; run++)
    {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < iterations; i++)
            body();
        const auto stop = std::chrono::steady_clock::now();
        best = std::min(best, std::chrono::duration<double, std::nano>(stop - start).count() /
                                  iterations);
    }
    return best;
}

void Report(const char* name, double zt, double ref)
{
    std::printf("%s: zt=%.2fns ref=%.2fns ratio=%.2f\n", name, zt, ref, zt / ref);
}
} // namespace

int main()
{
    ztCommandEvent event(ztEVT_COMMAND_BUTTON_CLICKED, 1);

    // References: the same work through a virtual call and a std::function.
    Callee* volatile callee = new CalleeImpl;
    const double virtualCall = NanosPerCall([&] { callee->Call(event); });
    std::function<void(ztCommandEvent&)> function = [](ztCommandEvent& e)
    { g_sink = g_sink + e.GetId(); };
    std::function<void(ztCommandEvent&)>* volatile functionPtr = &function;
    const double functionCall = NanosPerCall([&] { (*functionPtr)(event); });

    StaticHandler staticHandler;
    const double staticTable = NanosPerCall([&] { staticHandler.ProcessEvent(event); });

    Target target;
    ztEvtHandler bound;
    bound.Bind(ztEVT_COMMAND_BUTTON_CLICKED, &Target::OnButton, &target);
    const double boundMethod = NanosPerCall([&] { bound.ProcessEvent(event); });

    // Child, parent, grandparent, great-grandparent: the third ancestor handles.
    ChildHandler levels[4];
    for (int n = 0; n < 3; n++)
        levels[n].parent = &levels[n + 1];
    levels[3].Bind(ztEVT_COMMAND_BUTTON_CLICKED, &Target::OnButton, &target);
    const double propagated = NanosPerCall(
        [&]
        {
            event.ResumePropagation(ztEVENT_PROPAGATE_MAX);
            levels[0].ProcessEvent(event);
        });

    // The same bound method with 200 bindings of other types beside it.
    ztEvtHandler crowded;
    for (int n = 0; n < 200; n++)
        crowded.Bind(ztNewEventType(), &Target::OnButton, &target);
    crowded.Bind(ztEVT_COMMAND_BUTTON_CLICKED, &Target::OnButton, &target);
    const double crowdedMethod = NanosPerCall([&] { crowded.ProcessEvent(event); });

    Report("dispatch_static_table_vs_virtual", staticTable, virtualCall);
    Report("dispatch_static_table_vs_std_function", staticTable, functionCall);
    Report("dispatch_bound_method_vs_virtual", boundMethod, virtualCall);
    Report("dispatch_bound_method_vs_std_function", boundMethod, functionCall);
    Report("dispatch_third_ancestor_vs_virtual", propagated, virtualCall);
    Report("dispatch_third_ancestor_vs_std_function", propagated, functionCall);
    Report("dispatch_200_unrelated_vs_0_bindings", crowdedMethod, boundMethod);

    delete callee;
    return 0;
}

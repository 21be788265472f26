// Layout cost of box sizers per item, at 1,000 and 10,000 items: the larger
// case against ten times the smaller one (linear growth gives a ratio near
// 1), and the heap allocations one RecalcSizes makes.
#include "zt/app.h"
#include "zt/init.h"
#include "zt/sizer.h"
#include "zt/window.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

namespace
{
// Allocations are made inside zt.dll, whose operator new comes from the C++
// run-time DLL; a replaced operator new in this program would not see them.
// The DLL's import of operator new is redirected to a counting one instead.
size_t g_allocations = 0;
typedef void* (*NewFunction)(size_t);
NewFunction g_realNew = nullptr;

void* CountingNew(size_t size)
{
    ++g_allocations;
    return g_realNew(size);
}

bool CountLibraryAllocations()
{
    auto* base = reinterpret_cast<unsigned char*>(::GetModuleHandleW(L"zt.dll"));
    if (!base)
        return false;
    auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
    auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& dir =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (auto* imp = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress);
         imp->Name; ++imp)
    {
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + imp->OriginalFirstThunk);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + imp->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++slots)
        {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                continue;
            auto* byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(byName->Name), "_Znwy") != 0)
                continue;
            DWORD old;
            ::VirtualProtect(&slots->u1.Function, sizeof(slots->u1.Function), PAGE_READWRITE, &old);
            g_realNew = reinterpret_cast<NewFunction>(slots->u1.Function);
            slots->u1.Function = reinterpret_cast<ULONG_PTR>(&CountingNew);
            ::VirtualProtect(&slots->u1.Function, sizeof(slots->u1.Function), old, &old);
            return true;
        }
    }
    return false;
}

double Seconds()
{
    static LARGE_INTEGER frequency = []
    {
        LARGE_INTEGER f;
        ::QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now;
    ::QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// A spacer of varied minimum, proportion, border and alignment.
void AddSpacer(ztSizer* sizer, int i)
{
    const int proportion = i % 3 == 0 ? 1 + i % 2 : 0;
    const int flags = (i % 4 == 0 ? ztEXPAND : ztALIGN_CENTRE) | (i % 5 == 0 ? ztALL : 0);
    sizer->Add(1 + i % 7, 1 + i % 5, proportion, flags, 1);
}

// A vertical box of horizontal rows, `perRow` spacers each.
ztBoxSizer* BuildNested(int items, int perRow)
{
    ztBoxSizer* outer = new ztBoxSizer(ztVERTICAL);
    for (int placed = 0; placed < items;)
    {
        ztBoxSizer* row = new ztBoxSizer(ztHORIZONTAL);
        for (int i = 0; i < perRow && placed < items; ++i, ++placed)
            AddSpacer(row, placed);
        outer->Add(row, 1, ztEXPAND);
    }
    return outer;
}

ztBoxSizer* BuildFlat(int items)
{
    ztBoxSizer* sizer = new ztBoxSizer(ztHORIZONTAL);
    for (int i = 0; i < items; ++i)
        AddSpacer(sizer, i);
    return sizer;
}

// The best time of several rounds of layouts, per item, in nanoseconds.
double NanosecondsPerItem(ztSizer* sizer, int items, const ztSize& area)
{
    const int layouts = 2000000 / items + 1;
    double best = 1e30;
    for (int round = 0; round < 7; ++round)
    {
        const double start = Seconds();
        for (int i = 0; i < layouts; ++i)
            sizer->SetDimension(ztPoint(0, 0), area);
        const double ns = (Seconds() - start) * 1e9 / (static_cast<double>(layouts) * items);
        if (ns < best)
            best = ns;
    }
    return best;
}

// A hidden top-level window of the library's own class to hold the
// windows laid out.
class BenchTopWindow : public ztWindow
{
public:
    BenchTopWindow()
    {
        CreateBase(nullptr, ztID_ANY, ztPoint(0, 0), ztDefaultSize, 0, L"bench");
        MSWCreate(MSWGetRegisteredClassName(), L"bench", ztPoint(0, 0), ztSize(800, 600),
                  WS_OVERLAPPEDWINDOW, 0);
    }
    bool IsTopLevel() const override { return true; }
};

// Rows of child windows, laid out through the parent's sizer; the
// per-item time includes moving each native window.
double WindowLayoutNanosecondsPerItem(ztWindow* parent, int items, int perRow)
{
    ztBoxSizer* outer = new ztBoxSizer(ztVERTICAL);
    for (int placed = 0; placed < items;)
    {
        ztBoxSizer* row = new ztBoxSizer(ztHORIZONTAL);
        for (int i = 0; i < perRow && placed < items; ++i, ++placed)
            row->Add(new ztWindow(parent, ztID_ANY, ztDefaultPosition, ztSize(1 + i % 7, 4)),
                     i % 3 == 0 ? 1 : 0, ztALIGN_CENTRE);
        outer->Add(row, 1, ztEXPAND);
    }
    parent->SetSizer(outer);
    double best = 1e30;
    for (int round = 0; round < 3; ++round)
    {
        // Alternate sizes so that every window really moves.
        const double start = Seconds();
        outer->SetDimension(ztPoint(0, 0), ztSize(5000 + round, 5000 + round));
        const double ns = (Seconds() - start) * 1e9 / items;
        if (ns < best)
            best = ns;
    }
    parent->SetSizer(nullptr);
    parent->DestroyChildren();
    return best;
}

void PrintLinearity(const char* name, double perItemSmall, double perItemLarge, int small,
                    int large)
{
    const double smallTotal = perItemSmall * small / 1000.0; // microseconds
    const double largeTotal = perItemLarge * large / 1000.0;
    const double ref = 10.0 * smallTotal;
    std::printf("%s: zt=%.1fus ref=%.1fus ratio=%.2f\n", name, largeTotal, ref, largeTotal / ref);
}
} // namespace

int main()
{
    const int small = 1000, large = 10000, perRow = 100;
    const ztSize area(100000, 100000);

    ztBoxSizer* nestedSmall = BuildNested(small, perRow);
    ztBoxSizer* nestedLarge = BuildNested(large, perRow);
    ztBoxSizer* flatSmall = BuildFlat(small);
    ztBoxSizer* flatLarge = BuildFlat(large);

    const double nestedSmallNs = NanosecondsPerItem(nestedSmall, small, area);
    const double nestedLargeNs = NanosecondsPerItem(nestedLarge, large, area);
    const double flatSmallNs = NanosecondsPerItem(flatSmall, small, area);
    const double flatLargeNs = NanosecondsPerItem(flatLarge, large, area);

    // Per-item figures against the 1,000-item case as the reference.
    std::printf("layout_nested_1000_per_item: zt=%.1fns ref=%.1fns ratio=%.2f\n", nestedSmallNs,
                nestedSmallNs, 1.0);
    std::printf("layout_nested_10000_per_item: zt=%.1fns ref=%.1fns ratio=%.2f\n", nestedLargeNs,
                nestedSmallNs, nestedLargeNs / nestedSmallNs);
    PrintLinearity("layout_nested_10000_vs_10x1000", nestedSmallNs, nestedLargeNs, small, large);
    std::printf("layout_flat_10000_per_item: zt=%.1fns ref=%.1fns ratio=%.2f\n", flatLargeNs,
                flatSmallNs, flatLargeNs / flatSmallNs);
    PrintLinearity("layout_flat_10000_vs_10x1000", flatSmallNs, flatLargeNs, small, large);

    // Allocations: one layout of the nested sizer runs one RecalcSizes per
    // row plus the outer one. A row of up to 64 items sizes them on the
    // stack; the reference figure is the one array per RecalcSizes that a
    // heap-allocated size array would cost.
    if (!CountLibraryAllocations())
    {
        std::printf("allocation counting unavailable\n");
        return 1;
    }
    // The counter must see an allocation the library makes.
    size_t before = g_allocations;
    delete new ztSizerItem(1, 1);
    if (g_allocations == before)
    {
        std::printf("allocation counting sees nothing\n");
        return 1;
    }

    const int recalcs = large / perRow + 1;
    before = g_allocations;
    nestedLarge->SetDimension(ztPoint(0, 0), area);
    const double nestedAllocs = static_cast<double>(g_allocations - before) / recalcs;

    ztBoxSizer* shortRows = BuildNested(large, 50);
    const int shortRecalcs = large / 50 + 1;
    before = g_allocations;
    shortRows->SetDimension(ztPoint(0, 0), area);
    const double shortAllocs = static_cast<double>(g_allocations - before) / shortRecalcs;

    std::printf("allocations_per_recalcsizes_rows_of_100: zt=%.2fallocs ref=%.2fallocs "
                "ratio=%.2f\n",
                nestedAllocs, 1.0, nestedAllocs / 1.0);
    std::printf("allocations_per_recalcsizes_rows_of_50: zt=%.2fallocs ref=%.2fallocs "
                "ratio=%.2f\n",
                shortAllocs, 1.0, shortAllocs / 1.0);

    // The same with windows: the native moves dominate.
    new ztApp;
    if (ztInitialize())
    {
        BenchTopWindow* top = new BenchTopWindow;
        const int windowsSmall = 1000, windowsLarge = 5000;
        const double smallNs = WindowLayoutNanosecondsPerItem(top, windowsSmall, perRow);
        const double largeNs = WindowLayoutNanosecondsPerItem(top, windowsLarge, perRow);
        std::printf("layout_windows_5000_per_item: zt=%.1fns ref=%.1fns ratio=%.2f\n", largeNs,
                    smallNs, largeNs / smallNs);
        delete top;
        ztUninitialize();
    }

    delete shortRows;
    delete nestedSmall;
    delete nestedLarge;
    delete flatSmall;
    delete flatLarge;
    return 0;
}

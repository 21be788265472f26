// Native windows through the library against raw Win32 in the same run:
// creating and destroying child windows, and dispatching mouse motion
// through the window procedure to a bound handler (with a count of the heap
// allocations made per message).
#include "zt/init.h"
#include "zt/window.h"

#include <windows.h>
#include "zt/msw/winundef.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
double Seconds()
{
    // The counter's frequency does not change while the system runs, so it is queried once, at the
    // first call.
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

// Returns the shortest round in seconds. f is called once per round and has to undo its own
// effects, as the window runs do by destroying what they create.
template <typename F> double BestSeconds(F f, int rounds)
{
    double best = 1e30;
    for (int round = 0; round < rounds; ++round)
    {
        const double start = Seconds();
        f();
        const double elapsed = Seconds() - start;
        if (elapsed < best)
            best = elapsed;
    }
    return best;
}

// --- counting heap allocations of the library and the C++ run time --------------

long g_allocations = 0;
// The functions that the import slots held before patching. They stay null until
// CountAllocationsOf finds the matching import, and one set serves both modules because only
// imports from msvcrt.dll are redirected.
void* (*g_realMalloc)(size_t) = nullptr;
void* (*g_realCalloc)(size_t, size_t) = nullptr;
void* (*g_realRealloc)(void*, size_t) = nullptr;

void* CountingMalloc(size_t n)
{
    ++g_allocations;
    return g_realMalloc(n);
}
void* CountingCalloc(size_t n, size_t m)
{
    ++g_allocations;
    return g_realCalloc(n, m);
}
// Every call counts as one allocation, even when the block is resized in place.
void* CountingRealloc(void* p, size_t n)
{
    ++g_allocations;
    return g_realRealloc(p, n);
}

// Points the module's import of a C run-time function at a replacement and
// returns the original.
void* PatchImport(HMODULE module, const char* function, void* replacement)
{
    // GetModuleHandleW gives null for a module that is not loaded; there is nothing to patch then.
    if (!module)
        return nullptr;
    auto* base = reinterpret_cast<BYTE*>(module);
    // A module handle is the address the image is loaded at, and the offsets in its headers are
    // relative to that address.
    auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
    auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& dir =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (!dir.VirtualAddress)
        return nullptr;
    for (auto* desc = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress);
         desc->Name; ++desc)
    {
        // DLL names are not case-sensitive and import tables spell them in varying case. Other
        // DLLs are passed over, even if they export a function of the same name.
        if (_stricmp(reinterpret_cast<const char*>(base + desc->Name), "msvcrt.dll") != 0)
            continue;
        // Two parallel tables: the first keeps the imported names, the second the addresses the
        // loader filled in. They advance together, so the slot always belongs to the name just
        // compared.
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + desc->OriginalFirstThunk);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + desc->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++slots)
        {
            // An import by ordinal has no name entry, and its value must not be used as an offset
            // to one.
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                continue;
            auto* byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(byName->Name), function) != 0)
                continue;
            // The address table may lie in read-only memory, so the page is made writable for the
            // exchange and its old protection put back afterwards.
            DWORD old;
            ::VirtualProtect(&slots->u1.Function, sizeof(void*), PAGE_READWRITE, &old);
            void* original = reinterpret_cast<void*>(slots->u1.Function);
            slots->u1.Function = reinterpret_cast<ULONG_PTR>(replacement);
            ::VirtualProtect(&slots->u1.Function, sizeof(void*), old, &old);
            return original;
        }
    }
    return nullptr;
}

// Call this once per module. A second call would find the counting functions in the slots and
// store them as the originals, and they would then call themselves without end. An import that is
// not found leaves its pointer unchanged.
void CountAllocationsOf(const wchar_t* moduleName)
{
    HMODULE module = ::GetModuleHandleW(moduleName);
    if (void* p = PatchImport(module, "malloc", reinterpret_cast<void*>(&CountingMalloc)))
        g_realMalloc = reinterpret_cast<void* (*)(size_t)>(p);
    if (void* p = PatchImport(module, "calloc", reinterpret_cast<void*>(&CountingCalloc)))
        g_realCalloc = reinterpret_cast<void* (*)(size_t, size_t)>(p);
    if (void* p = PatchImport(module, "realloc", reinterpret_cast<void*>(&CountingRealloc)))
        g_realRealloc = reinterpret_cast<void* (*)(void*, size_t)>(p);
}

// --- the raw side ------------------------------------------------------------------

// What the raw procedure does per motion message: the work the library does
// to describe the mouse (position, modifiers, time) and one handler call.
struct RawMotion
{
    int x, y;
    bool shift, control, alt, left;
    long time;
};

long g_sum = 0;

// Kept out of line, and the empty asm acts as a compiler memory barrier, so that the raw side
// really pays for one handler call per message.
__attribute__((noinline)) void RawHandler(const RawMotion& m)
{
    g_sum += m.x + m.y;
    asm volatile("" ::: "memory");
}

LRESULT CALLBACK RawProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_MOUSEMOVE)
    {
        RawMotion m;
        // Mouse coordinates are signed 16-bit values: the cast turns 0xFFFF into -1, where LOWORD
        // alone would give 65535.
        m.x = static_cast<short>(LOWORD(lParam));
        m.y = static_cast<short>(HIWORD(lParam));
        m.shift = (wParam & MK_SHIFT) != 0;
        m.control = (wParam & MK_CONTROL) != 0;
        m.left = (wParam & MK_LBUTTON) != 0;
        // The message's wParam has no flag for Alt, so the key state is asked for; a negative
        // result means the key is down.
        m.alt = ::GetKeyState(VK_MENU) < 0;
        m.time = ::GetMessageTime();
        RawHandler(m);
        return 0;
    }
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

// A hidden top-level parent of the library's own class.
class BenchTop : public ztWindow
{
public:
    // The native window is created without WS_VISIBLE and so stays hidden, though its children may
    // carry that style.
    BenchTop()
    {
        CreateBase(nullptr, ztID_ANY, ztPoint(0, 0), ztDefaultSize, 0, L"bench");
        MSWCreate(MSWGetRegisteredClassName(), L"bench", ztPoint(0, 0), ztSize(800, 600),
                  WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0);
    }
    bool IsTopLevel() const override { return true; }
};
} // namespace

int main()
{
    if (!ztInitialize())
        return 1;
    const int kChildren = 1000;
    const int kMessages = 100000;
    {
        // Lives in an inner block so that it is destroyed, with its remaining children, before
        // ztUninitialize runs.
        BenchTop top;
        HWND parent = top.GetHWND();

        // 1. Creating and destroying child windows.
        const double zt = BestSeconds(
            [&]
            {
                // The windows are not deleted one by one: the parent keeps track of them, and
                // DestroyChildren removes them inside the measured time.
                for (int i = 0; i < kChildren; ++i)
                    new ztWindow(&top, ztID_ANY);
                top.DestroyChildren();
            },
            5);
        unsigned long exStyle = 0;
        // Has no native window; it only supplies the style bits, so that the raw windows are
        // created with the library's own styles.
        ztWindow probe;
        const unsigned long style = probe.MSWGetStyle(0, &exStyle) | WS_VISIBLE;
        // A window class is looked up together with the module that registered it, so the raw
        // creation of ztWindowNR passes the handle of the library.
        HINSTANCE instance = ::GetModuleHandleW(L"zt.dll");
        const double ref = BestSeconds(
            [&]
            {
                std::vector<HWND> windows(kChildren);
                // For a child window the menu argument carries its identifier; these run from
                // -32000 to -31001, all different.
                for (int i = 0; i < kChildren; ++i)
                    windows[i] = ::CreateWindowExW(
                        exStyle, L"ztWindowNR", nullptr, style, 0, 0, 20, 20, parent,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(-32000 + i)), instance,
                        nullptr);
                for (HWND h : windows)
                    ::DestroyWindow(h);
            },
            5);
        std::printf("create_destroy_1000_children: zt=%.2fms ref=%.2fms ratio=%.2f\n", zt * 1e3,
                    ref * 1e3, zt / ref);

        // 2. Mouse motion through the window procedure to a bound handler.
        ztWindow* target = new ztWindow(&top, ztID_ANY, ztPoint(0, 0), ztSize(200, 200));
        long ztSum = 0;
        // The sum also shows, at the end, whether the handler was reached.
        target->Bind(ztEVT_MOTION, [&ztSum](ztMouseEvent& e) { ztSum += e.GetX() + e.GetY(); });

        WNDCLASSW wc = {};
        wc.lpfnWndProc = RawProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"ztBenchRaw";
        ::RegisterClassW(&wc);
        // Same parent, position and size as the library's window, so the two dispatch figures
        // differ mainly in their procedures.
        HWND raw = ::CreateWindowExW(0, L"ztBenchRaw", nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 200,
                                     200, parent, nullptr, wc.hInstance, nullptr);

        auto dispatch = [](HWND hwnd)
        {
            // The message is made by hand and never passes through the queue, so only dispatching
            // is measured. A zero wParam means no button or modifier is down.
            MSG msg = {};
            msg.hwnd = hwnd;
            msg.message = WM_MOUSEMOVE;
            for (int i = 0; i < kMessages; ++i)
            {
                // Successive messages differ in position, and all lie inside the 200 by 200
                // window. For i = 300, x is 300 & 127 = 44 and y is 300 >> 7 = 2.
                msg.lParam = MAKELPARAM(i & 127, (i >> 7) & 127);
                ::DispatchMessageW(&msg);
            }
        };
        HWND ztHwnd = target->GetHWND();
        dispatch(ztHwnd); // the enter event and first-use work happen once
        const double ztDispatch = BestSeconds([&] { dispatch(ztHwnd); }, 5);
        const double refDispatch = BestSeconds([&] { dispatch(raw); }, 5);
        std::printf("dispatch_100000_mousemove: zt=%.2fms ref=%.2fms ratio=%.2f\n",
                    ztDispatch * 1e3, refDispatch * 1e3, ztDispatch / refDispatch);

        // The same messages handed to the procedures directly: the library's
        // own share of the dispatch, without the system's.
        auto call = [](WNDPROC proc, HWND hwnd)
        {
            for (int i = 0; i < kMessages; ++i)
                proc(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(i & 127, (i >> 7) & 127));
        };
        WNDPROC ztProc = reinterpret_cast<WNDPROC>(&ztWndProc);
        const double ztCall = BestSeconds([&] { call(ztProc, ztHwnd); }, 5);
        const double refCall = BestSeconds([&] { call(RawProc, raw); }, 5);
        std::printf("call_100000_mousemove_procedure: zt=%.2fms ref=%.2fms ratio=%.2f\n",
                    ztCall * 1e3, refCall * 1e3, ztCall / refCall);

        // Patched only after all timings, so that the counting adds nothing to them. The C++ run
        // time is included because its operator new calls malloc.
        CountAllocationsOf(L"zt.dll");
        CountAllocationsOf(L"libstdc++-6.dll");
        // The count must see the library's allocations at all.
        g_allocations = 0;
        delete new ztWindow(&top, ztID_ANY);
        if (g_allocations == 0)
            std::printf("(allocation counting is not effective)\n");
        // Clears what the check above counted, leaving only the allocations of the dispatch that
        // follows.
        g_allocations = 0;
        dispatch(ztHwnd);
        const long ztAllocations = g_allocations;
        g_allocations = 0;
        dispatch(raw);
        const long refAllocations = g_allocations;
        // The raw side may make no allocation at all, so the ratio avoids dividing by zero: 1.0 if
        // neither side allocates, 1e9 if only the library does.
        std::printf("mousemove_heap_allocations_per_message: zt=%.3f ref=%.3f ratio=%.2f\n",
                    static_cast<double>(ztAllocations) / kMessages,
                    static_cast<double>(refAllocations) / kMessages,
                    refAllocations ? static_cast<double>(ztAllocations) / refAllocations
                                   : (ztAllocations ? 1e9 : 1.0));
        // No coordinate sent is negative and most are above zero, so a sum of 0 means the handler
        // did not receive them.
        if (ztSum == 0)
            std::printf("(no motion reached the handler)\n");
        ::DestroyWindow(raw);
    }
    ztUninitialize();
    return 0;
}

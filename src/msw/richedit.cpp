#include "richedit.h"

#include "zt/module.h"

#include <windows.h>
#include "zt/msw/winundef.h"

namespace
{
struct RichEditLibrary
{
    const wchar_t* dllName;
    const wchar_t* windowClass;
    int version;
};

// Newest first: the first one that loads is used.
const RichEditLibrary richEditLibraries[] = {
    {L"msftedit.dll", L"RICHEDIT50W", 4},
    {L"riched20.dll", L"RichEdit20W", 2},
    {L"riched32.dll", L"RICHEDIT", 1},
};

const size_t richEditLibraryCount = sizeof(richEditLibraries) / sizeof(richEditLibraries[0]);

// What loading each library gave: not tried yet, loaded, or failed (so
// that a missing library is not searched for again).
enum class LoadState
{
    NotTried,
    Loaded,
    Failed
};

struct RichEditState
{
    LoadState state[richEditLibraryCount] = {};
    HMODULE module[richEditLibraryCount] = {};
};

RichEditState& LoadedLibraries()
{
    static RichEditState s_state;
    return s_state;
}
} // namespace

// Frees the rich edit libraries at cleanup.
class ztRichEditModule : public ztModule
{
public:
    bool OnInit() override { return true; }
    void OnExit() override
    {
        RichEditState& st = LoadedLibraries();
        for (size_t i = 0; i < richEditLibraryCount; ++i)
        {
            if (st.module[i])
                ::FreeLibrary(st.module[i]);
            st.module[i] = nullptr;
            st.state[i] = LoadState::NotTried;
        }
    }

private:
    ztDECLARE_DYNAMIC_CLASS(ztRichEditModule);
};

ztIMPLEMENT_DYNAMIC_CLASS(ztRichEditModule, ztModule)

const wchar_t* ztMSWGetRichEditClass(int* version)
{
    RichEditState& st = LoadedLibraries();
    for (size_t i = 0; i < richEditLibraryCount; ++i)
    {
        if (st.state[i] == LoadState::NotTried)
        {
            // From the system directory only: a library of this name next
            // to the application or in the current directory is not
            // trusted.
            st.module[i] = ::LoadLibraryExW(richEditLibraries[i].dllName, nullptr,
                                            LOAD_LIBRARY_SEARCH_SYSTEM32);
            st.state[i] = st.module[i] ? LoadState::Loaded : LoadState::Failed;
        }
        if (st.state[i] == LoadState::Loaded)
        {
            if (version)
                *version = richEditLibraries[i].version;
            return richEditLibraries[i].windowClass;
        }
    }
    if (version)
        *version = 0;
    return nullptr;
}

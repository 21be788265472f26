/*
 * Finds the module this code is linked into from the address of one of its own functions, and
 * recognises windows whose class that module registered.
 */
#include "msw/mswmodule.h"

HMODULE ztMSWGetLibraryModule()
{
    static HMODULE module = nullptr;
    if (!module)
    {
        ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                 GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                             reinterpret_cast<LPCWSTR>(&ztMSWGetLibraryModule), &module);
    }
    return module;
}

bool ztMSWIsLibraryWindow(HWND hwnd)
{
    return reinterpret_cast<HMODULE>(::GetClassLongPtrW(hwnd, GCLP_HMODULE)) ==
           ztMSWGetLibraryModule();
}

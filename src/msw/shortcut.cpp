// Shell links (.lnk files) read through the shell's IShellLinkW.
#include "private/fileplatform.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

namespace
{
// Releases a COM interface pointer at the end of its scope.
template <typename T> class ComPtr
{
public:
    ComPtr() {}
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    ~ComPtr()
    {
        if (m_ptr)
            m_ptr->Release();
    }
    T** Out() { return &m_ptr; }
    T* operator->() const { return m_ptr; }

private:
    T* m_ptr = nullptr;
};

// COM is initialised for the call only when the thread has not done it.
class ComScope
{
public:
    ComScope() : m_result(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~ComScope()
    {
        if (SUCCEEDED(m_result))
            ::CoUninitialize();
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

private:
    HRESULT m_result;
};
} // namespace

bool ztFilePlatform::ResolveShortcut(const ztString& path, ztString* target, ztString* arguments)
{
    ComScope com;
    ComPtr<IShellLinkW> link;
    if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                  reinterpret_cast<void**>(link.Out()))))
        return false;
    ComPtr<IPersistFile> file;
    if (FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(file.Out()))))
        return false;
    if (FAILED(file->Load(path.c_str(), STGM_READ)))
        return false;

    // INFOTIPSIZE is the longest text a link field holds; no flags asks for
    // the long path with environment references expanded.
    wchar_t buffer[INFOTIPSIZE + 1] = {};
    if (FAILED(link->GetPath(buffer, INFOTIPSIZE, nullptr, 0)) || !buffer[0])
        return false;
    *target = buffer;
    if (arguments)
    {
        buffer[0] = L'\0';
        if (FAILED(link->GetArguments(buffer, INFOTIPSIZE)))
            buffer[0] = L'\0';
        *arguments = buffer;
    }
    return true;
}

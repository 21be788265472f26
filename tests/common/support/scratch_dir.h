// A fresh directory under %ZT_TEST_SCRATCH% for one test, removed with
// everything in it at the end, and byte-level file helpers that use only
// the C run time (never the library under test).
#ifndef ZT_TESTS_COMMON_SUPPORT_SCRATCH_DIR_H
#define ZT_TESTS_COMMON_SUPPORT_SCRATCH_DIR_H

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <direct.h>
#include <io.h>
#include <string>
#include <sys/stat.h>
#include <vector>

// Removes a tree with the C run time's enumeration.
inline void RemoveTreeForTest(const std::wstring& dir)
{
    _wfinddata64_t data;
    const intptr_t find = _wfindfirst64((dir + L"\\*").c_str(), &data);
    if (find != -1)
    {
        do
        {
            const std::wstring name = data.name;
            if (name == L"." || name == L"..")
                continue;
            const std::wstring child = dir + L"\\" + name;
            if (data.attrib & _A_SUBDIR)
                RemoveTreeForTest(child);
            else
            {
                _wchmod(child.c_str(), _S_IREAD | _S_IWRITE);
                _wremove(child.c_str());
            }
        } while (_wfindnext64(find, &data) == 0);
        _findclose(find);
    }
    _wrmdir(dir.c_str());
}

class ScratchDir
{
public:
    explicit ScratchDir(const std::wstring& name)
    {
        const wchar_t* root = _wgetenv(L"ZT_TEST_SCRATCH");
        m_path = std::wstring(root ? root : L".") + L"\\" + name;
        RemoveTreeForTest(m_path);
        _wmkdir(m_path.c_str());
    }
    ~ScratchDir() { RemoveTreeForTest(m_path); }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::wstring& Path() const { return m_path; }
    std::wstring operator/(const std::wstring& name) const { return m_path + L"\\" + name; }

    // The names in the directory, sorted, without "." and "..".
    std::vector<std::wstring> List() const
    {
        std::vector<std::wstring> names;
        _wfinddata64_t data;
        const intptr_t find = _wfindfirst64((m_path + L"\\*").c_str(), &data);
        if (find == -1)
            return names;
        do
        {
            const std::wstring name = data.name;
            if (name != L"." && name != L"..")
                names.push_back(name);
        } while (_wfindnext64(find, &data) == 0);
        _findclose(find);
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::wstring m_path;
};

// The whole content of a file, or "<missing>" when it cannot be opened.
inline std::string ReadFileForTest(const std::wstring& path)
{
    FILE* fp = _wfopen(path.c_str(), L"rb");
    if (!fp)
        return "<missing>";
    std::string bytes;
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, fp)) > 0)
        bytes.append(buffer, got);
    std::fclose(fp);
    return bytes;
}

inline bool WriteFileForTest(const std::wstring& path, const std::string& bytes)
{
    FILE* fp = _wfopen(path.c_str(), L"wb");
    if (!fp)
        return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), fp) == bytes.size();
    return std::fclose(fp) == 0 && ok;
}

inline bool PathExistsForTest(const std::wstring& path)
{
    return _waccess(path.c_str(), 0) == 0;
}

#endif // ZT_TESTS_COMMON_SUPPORT_SCRATCH_DIR_H

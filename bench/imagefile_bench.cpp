// Loading and saving a 24-bit 4000 x 3000 BMP file through ztImage,
// against reading and writing the same bytes with raw Win32 file calls.
// Best of several rounds after a warm-up, so both sides read from the
// system's file cache.
//
// The main references do the same memory and file work the library must:
// a load puts the bytes into newly allocated memory (an image is new
// memory, and its first touch of every page costs as much as the read),
// and a save writes a new version beside the target, flushes it to disk and
// renames it over the target (a failed save must never damage the old
// file). The "_plain" lines compare with a read into memory that is reused
// and a write straight over the target, for scale.
#include "zt/imagbmp.h"
#include "zt/image.h"
#include "zt/imagehandler.h"
#include "support/bench_timing.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
using ztBench::Report;
using ztBench::Seconds;

template <typename F> double BestMilliseconds(F f, int rounds = 7)
{
    f(); // warm-up
    double best = 1e30;
    for (int i = 0; i < rounds; ++i)
    {
        const double start = Seconds();
        f();
        const double ms = (Seconds() - start) * 1e3;
        if (ms < best)
            best = ms;
    }
    return best;
}

// Reads the whole file into `buffer` (allocated here when null); the size.
size_t RawRead(const std::wstring& name, unsigned char*& buffer)
{
    HANDLE file = ::CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 0;
    LARGE_INTEGER size;
    ::GetFileSizeEx(file, &size);
    if (!buffer)
        buffer = static_cast<unsigned char*>(std::malloc(size_t(size.QuadPart)));
    DWORD got = 0;
    const bool ok = buffer && ::ReadFile(file, buffer, DWORD(size.QuadPart), &got, nullptr) &&
                    got == DWORD(size.QuadPart);
    ::CloseHandle(file);
    return ok ? size_t(got) : 0;
}

bool RawWrite(const std::wstring& name, const unsigned char* bytes, size_t size, bool replace)
{
    const std::wstring target = replace ? name + L".new" : name;
    HANDLE file = ::CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD put = 0;
    bool ok = ::WriteFile(file, bytes, DWORD(size), &put, nullptr) && put == size;
    if (replace)
        ok = ::FlushFileBuffers(file) && ok;
    ::CloseHandle(file);
    if (replace)
        ok = ::MoveFileExW(target.c_str(), name.c_str(), MOVEFILE_REPLACE_EXISTING) && ok;
    return ok;
}

} // namespace

int main()
{
    ztImage::InitStandardHandlers();
    wchar_t dir[MAX_PATH];
    ::GetTempPathW(MAX_PATH, dir);
    const std::wstring source = std::wstring(dir) + L"zt_imagefile_bench.bmp";
    const std::wstring zt_target = std::wstring(dir) + L"zt_imagefile_bench_zt.bmp";
    const std::wstring raw_target = std::wstring(dir) + L"zt_imagefile_bench_raw.bmp";

    ztImage image(4000, 3000, false);
    unsigned char* data = image.GetData();
    for (size_t i = 0; i < size_t(4000) * 3000 * 3; ++i)
        data[i] = (unsigned char)(i * 2654435761u >> 24);
    if (!image.SaveFile(source, ztBITMAP_TYPE_BMP))
    {
        std::printf("could not write %ls\n", source.c_str());
        return 1;
    }

    const size_t fileSize = size_t(54) + size_t(4000) * 3000 * 3;
    ztImage loaded;
    const double ztLoad = BestMilliseconds([&] { loaded.LoadFile(source, ztBITMAP_TYPE_BMP); });
    size_t got = 0;
    const double rawLoad = BestMilliseconds(
        [&]
        {
            unsigned char* fresh = nullptr;
            got = RawRead(source, fresh);
            std::free(fresh);
        });
    unsigned char* bytes = static_cast<unsigned char*>(std::malloc(fileSize));
    const double plainLoad = BestMilliseconds([&] { RawRead(source, bytes); });
    if (!loaded.IsOk() || got != fileSize)
    {
        std::printf("load failed\n");
        return 1;
    }
    const double ztSave = BestMilliseconds([&] { image.SaveFile(zt_target, ztBITMAP_TYPE_BMP); });
    const double rawSave = BestMilliseconds([&] { RawWrite(raw_target, bytes, fileSize, true); });
    const double plainSave =
        BestMilliseconds([&] { RawWrite(raw_target, bytes, fileSize, false); });
    std::free(bytes);

    Report("bmp_load_24bit_4000x3000", ztLoad, rawLoad);
    Report("bmp_save_24bit_4000x3000", ztSave, rawSave);
    Report("bmp_load_24bit_4000x3000_plain", ztLoad, plainLoad);
    Report("bmp_save_24bit_4000x3000_plain", ztSave, plainSave);

    ::DeleteFileW(source.c_str());
    ::DeleteFileW(zt_target.c_str());
    ::DeleteFileW(raw_target.c_str());
    ztImage::CleanUpHandlers();
    return 0;
}

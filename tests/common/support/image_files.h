// Helpers for the image file tests: the handler registry filled for one
// test, test files by name, and images to and from memory.
#ifndef ZT_TESTS_COMMON_SUPPORT_IMAGE_FILES_H
#define ZT_TESTS_COMMON_SUPPORT_IMAGE_FILES_H

#include "zt/imagbmp.h"
#include "zt/image.h"
#include "zt/imagehandler.h"
#include "zt/mstream.h"

#include <cstdlib>
#include <string>
#include <vector>

// The BMP handler and every other handler of this build, removed again at
// the end of the scope.
class ImageHandlersScope
{
public:
    ImageHandlersScope()
    {
        ztImage::InitStandardHandlers();
        ztInitAllImageHandlers();
    }
    ~ImageHandlersScope() { ztImage::CleanUpHandlers(); }
    ImageHandlersScope(const ImageHandlersScope&) = delete;
    ImageHandlersScope& operator=(const ImageHandlersScope&) = delete;
};

inline std::wstring TestDataPath(const std::wstring& relative)
{
    const wchar_t* root = _wgetenv(L"ZT_TEST_DATA");
    return std::wstring(root ? root : L".") + L"\\" + relative;
}

inline std::vector<unsigned char> StreamBytes(const ztMemoryOutputStream& out)
{
    std::vector<unsigned char> bytes(size_t(out.GetLength()));
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// Writes `image` with the handler of `type` into memory; empty on failure.
inline std::vector<unsigned char> SaveToMemory(const ztImage& image, ztBitmapType type)
{
    ztMemoryOutputStream out;
    if (!image.SaveFile(out, type))
        return std::vector<unsigned char>();
    return StreamBytes(out);
}

inline ztImage LoadFromMemory(const std::vector<unsigned char>& bytes,
                              ztBitmapType type = ztBITMAP_TYPE_ANY, int index = -1)
{
    ztMemoryInputStream in(bytes.data(), bytes.size());
    ztImage image;
    image.LoadFile(in, type, index);
    return image;
}

#endif // ZT_TESTS_COMMON_SUPPORT_IMAGE_FILES_H

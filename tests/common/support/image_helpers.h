// Helpers for the image tests: deterministic fixtures, raw test data and
// byte-level views of an image.
#ifndef ZT_TESTS_COMMON_SUPPORT_IMAGE_HELPERS_H
#define ZT_TESTS_COMMON_SUPPORT_IMAGE_HELPERS_H

#include "zt/image.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// An image whose bytes follow a small linear congruential sequence, so that
// neighbouring pixels differ and every mapping error shows.
inline ztImage MakeNoiseImage(int width, int height, unsigned seed = 1, bool alpha = false)
{
    ztImage image(width, height, false);
    unsigned state = seed;
    auto next = [&]()
    {
        state = state * 1103515245u + 12345u;
        return (unsigned char)(state >> 16);
    };
    unsigned char* data = image.GetData();
    for (size_t i = 0; i < size_t(width) * height * 3; ++i)
        data[i] = next();
    if (alpha)
    {
        image.SetAlpha();
        for (size_t i = 0; i < size_t(width) * height; ++i)
            image.GetAlpha()[i] = next();
    }
    return image;
}

inline std::vector<unsigned char> ColourBytes(const ztImage& image)
{
    const unsigned char* data = image.GetData();
    return data ? std::vector<unsigned char>(data, data + size_t(image.GetWidth()) *
                                                              image.GetHeight() * 3)
                : std::vector<unsigned char>();
}

inline std::vector<unsigned char> AlphaBytes(const ztImage& image)
{
    const unsigned char* alpha = image.GetAlpha();
    return alpha ? std::vector<unsigned char>(alpha,
                                              alpha + size_t(image.GetWidth()) * image.GetHeight())
                 : std::vector<unsigned char>();
}

// Reads a file of tests/data whole; empty when it cannot be read.
inline std::vector<unsigned char> ReadTestData(const std::wstring& relative)
{
    const wchar_t* root = _wgetenv(L"ZT_TEST_DATA");
    std::vector<unsigned char> bytes;
    if (!root)
        return bytes;
    const std::wstring path = std::wstring(root) + L"\\" + relative;
    FILE* file = _wfopen(path.c_str(), L"rb");
    if (!file)
        return bytes;
    unsigned char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + got);
    std::fclose(file);
    return bytes;
}

#endif // ZT_TESTS_COMMON_SUPPORT_IMAGE_HELPERS_H

// ztImage throughput against ImageMagick's convert on the same 4000 x 3000
// picture. ImageMagick runs on the Linux side, so bench/image_bench.sh
// drives the run:
//   image_bench.exe --list            one line per figure: NAME<TAB>convert operation
//   image_bench.exe --write-source F  the source picture as raw RGB, for convert
//   image_bench.exe [NAME=SECONDS...] times zt and prints the figures, with
//                                     ImageMagick's seconds per operation
// Figures are source megapixels per second (higher is better); the ratio is
// zt / ImageMagick, so below 0.5 means more than twice as slow.
#include "zt/image.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>

namespace
{

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

struct Figure
{
    // Also the key main looks up among the NAME=SECONDS arguments, so it has to be free of '=' and
    // match the name given there exactly.
    const char* name;
    const char* convert; // the nearest ImageMagick operation
    std::function<ztImage(const ztImage&)> run;
};

// In the resize operations, '!' forces the exact size whatever the proportions. Blur_5 is set
// against a horizontal and then a vertical pass with a window of 2 * 5 + 1 = 11 pixels. Rotate is
// given radians and convert degrees: 0.3 * 180 / pi = 17.1887.
const Figure kFigures[] = {
    {"Rescale_1000x750_NEAREST", "-filter Box -resize 1000x750!",
     [](const ztImage& i) { return i.Scale(1000, 750, ztIMAGE_QUALITY_NEAREST); }},
    {"Rescale_1000x750_HIGH", "-filter Box -resize 1000x750!",
     [](const ztImage& i) { return i.Scale(1000, 750, ztIMAGE_QUALITY_HIGH); }},
    {"Rescale_1000x750_BICUBIC", "-filter Cubic -resize 1000x750!",
     [](const ztImage& i) { return i.Scale(1000, 750, ztIMAGE_QUALITY_BICUBIC); }},
    {"Rescale_1000x750_BOX_AVERAGE", "-filter Box -resize 1000x750!",
     [](const ztImage& i) { return i.Scale(1000, 750, ztIMAGE_QUALITY_BOX_AVERAGE); }},
    {"Rescale_8000x6000_NEAREST", "-filter Point -resize 8000x6000!",
     [](const ztImage& i) { return i.Scale(8000, 6000, ztIMAGE_QUALITY_NEAREST); }},
    {"Rescale_8000x6000_HIGH", "-filter Cubic -resize 8000x6000!",
     [](const ztImage& i) { return i.Scale(8000, 6000, ztIMAGE_QUALITY_HIGH); }},
    {"Rescale_8000x6000_BICUBIC", "-filter Cubic -resize 8000x6000!",
     [](const ztImage& i) { return i.Scale(8000, 6000, ztIMAGE_QUALITY_BICUBIC); }},
    {"Rescale_8000x6000_BOX_AVERAGE", "-filter Box -resize 8000x6000!",
     [](const ztImage& i) { return i.Scale(8000, 6000, ztIMAGE_QUALITY_BOX_AVERAGE); }},
    {"Blur_5",
     "-define convolve:scale=! -morphology Convolve Rectangle:11x1 -morphology Convolve "
     "Rectangle:1x11",
     [](const ztImage& i) { return i.Blur(5); }},
    {"Rotate90", "-rotate 90", [](const ztImage& i) { return i.Rotate90(true); }},
    {"Rotate_0.3rad", "-rotate 17.188733853924695",
     [](const ztImage& i) { return i.Rotate(0.3, ztPoint(kWidth / 2, kHeight / 2), false); }},
    {"Rotate_0.3rad_interpolating", "-rotate 17.188733853924695",
     [](const ztImage& i) { return i.Rotate(0.3, ztPoint(kWidth / 2, kHeight / 2), true); }},
};

// The same pseudo-random picture on both sides.
ztImage MakeSource()
{
    ztImage image(kWidth, kHeight, false);
    unsigned char* p = image.GetData();
    unsigned state = 12345;
    for (size_t i = 0; i < size_t(kWidth) * kHeight * 3; ++i)
    {
        // The fixed seed and unsigned wraparound give the same bytes in every run, so the picture
        // saved by --write-source is the one timed later. The byte comes from bits 16 to 23, as
        // the low bits of such a generator repeat in short cycles. The first state is 3554416254,
        // which gives 220.
        state = state * 1103515245u + 12345u;
        p[i] = (unsigned char)(state >> 16);
    }
    return image;
}

double SecondsOf(const std::function<ztImage(const ztImage&)>& run, const ztImage& source)
{
    double best = 1e30;
    for (int trial = 0; trial < 3; ++trial)
    {
        const auto start = std::chrono::steady_clock::now();
        const ztImage result = run(source);
        const auto stop = std::chrono::steady_clock::now();
        // A failed operation could return early and look fast, so it ends the program instead of
        // yielding a figure.
        if (!result.IsOk())
        {
            std::fprintf(stderr, "operation failed\n");
            std::exit(1);
        }
        const double seconds = std::chrono::duration<double>(stop - start).count();
        if (seconds < best)
            best = seconds;
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "--list") == 0)
    {
        for (const Figure& f : kFigures)
            std::printf("%s\t%s\n", f.name, f.convert);
        return 0;
    }
    const ztImage source = MakeSource();
    if (argc >= 3 && std::strcmp(argv[1], "--write-source") == 0)
    {
        // Binary mode matters on Windows, where text mode would write each byte of value 10 as two
        // bytes.
        FILE* file = std::fopen(argv[2], "wb");
        if (!file)
            return 1;
        const size_t bytes = size_t(kWidth) * kHeight * 3;
        const bool ok = std::fwrite(source.GetData(), 1, bytes, file) == bytes;
        // fclose comes first in the condition, so the file is closed even after a short write. Its
        // result counts too, since buffered bytes may be written only then.
        return std::fclose(file) == 0 && ok ? 0 : 1;
    }

    std::map<std::string, double> reference;
    for (int i = 1; i < argc; ++i)
    {
        // Splits at the first '=': Blur_5=1.5 stores 1.5 under Blur_5. Arguments without '=' are
        // ignored, a repeated name keeps its last value, and text that isn't a number becomes 0,
        // which the loop below treats as no reference.
        const char* eq = std::strchr(argv[i], '=');
        if (eq)
            reference[std::string(argv[i], size_t(eq - argv[i]))] = std::atof(eq + 1);
    }

    const double megapixels = double(kWidth) * kHeight / 1e6;
    for (const Figure& f : kFigures)
    {
        // The 12 source megapixels count whatever the size of the result: 0.5 s gives 24 MP/s, and
        // against a reference of 1.5 s (8 MP/s) the ratio is 3.00.
        const double zt = megapixels / SecondsOf(f.run, source);
        const auto ref = reference.find(f.name);
        if (ref == reference.end() || ref->second <= 0)
        {
            std::printf("%s: zt=%.1fMP/s ref=none ratio=none\n", f.name, zt);
            continue;
        }
        const double im = megapixels / ref->second;
        std::printf("%s: zt=%.1fMP/s ref=%.1fMP/s ratio=%.2f\n", f.name, zt, im, zt / im);
        std::fflush(stdout);
    }
    return 0;
}

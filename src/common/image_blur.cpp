// Box blur along one axis with running sums: each output pixel costs one
// subtraction and one addition per channel whatever the radius. Reads before
// the start of a line see its first pixel and reads past the end its last.
#include "common/image_pixels.h"

#include <algorithm>
#include <vector>

namespace
{

inline long long ClampLine(long long i, int size)
{
    if (i < 0)
        return 0;
    if (i >= size)
        return size - 1;
    return i;
}

// Integer division by the window size without a divide instruction per
// sample: a reciprocal estimate, corrected to the exact truncated quotient.
class WindowDivider
{
public:
    explicit WindowDivider(long long window) : m_window(window), m_inverse(1.0 / double(window)) {}

    unsigned char operator()(long long sum) const
    {
        long long q = (long long)(double(sum) * m_inverse);
        if (q * m_window > sum)
            --q;
        else if ((q + 1) * m_window <= sum)
            ++q;
        return (unsigned char)q;
    }

private:
    long long m_window;
    double m_inverse;
};

// The sum of the first window, offsets -radius..radius around position 0
// of a line of `count` samples read through `at`: reads before the start
// and past the end see the end samples, so they are counted, not walked,
// and a huge radius costs no more than the line itself.
template <typename At> long long InitialSum(At at, int count, int radius)
{
    const long long before = radius;
    const long long after = std::max(0LL, (long long)radius - (count - 1));
    long long sum = before * at(0) + after * at(count - 1);
    for (long long i = 0; i <= std::min<long long>(radius, count - 1); ++i)
        sum += at(i);
    return sum;
}

// Blurs one line of `count` samples of `channels` bytes each, `stride` bytes
// apart, from `in` to `out`.
void BlurLine(const unsigned char* in, unsigned char* out, int count, size_t stride, int channels,
              int radius)
{
    const WindowDivider divide(2LL * radius + 1);
    for (int c = 0; c < channels; ++c)
    {
        long long sum =
            InitialSum([&](long long i) { return in[size_t(i) * stride + c]; }, count, radius);
        out[c] = divide(sum);
        for (int i = 1; i < count; ++i)
        {
            sum -= in[size_t(ClampLine(i - 1LL - radius, count)) * stride + c];
            sum += in[size_t(ClampLine(i + (long long)radius, count)) * stride + c];
            out[size_t(i) * stride + c] = divide(sum);
        }
    }
}

// The vertical pass walks whole rows at a time, keeping one running sum per
// column and channel, so that memory is read in order.
void BlurColumns(const unsigned char* in, unsigned char* out, int width, int height, int channels,
                 int radius)
{
    const size_t rowBytes = size_t(width) * size_t(channels);
    const WindowDivider divide(2LL * radius + 1);
    std::vector<long long> sums(rowBytes, 0);
    auto row = [&](long long y) { return in + size_t(ClampLine(y, height)) * rowBytes; };

    // The first window: the reads before the start and past the end all
    // see the end rows, so they are counted, not walked; a huge radius
    // costs no more than the column itself.
    const long long before = radius;
    const long long after = std::max(0LL, (long long)radius - (height - 1));
    for (long long y = 0; y <= std::min<long long>(radius, height - 1); ++y)
    {
        const unsigned char* r = row(y);
        for (size_t i = 0; i < rowBytes; ++i)
            sums[i] += r[i];
    }
    for (size_t i = 0; i < rowBytes; ++i)
        sums[i] += before * row(0)[i] + after * row(height - 1)[i];
    for (int y = 0; y < height; ++y)
    {
        if (y > 0)
        {
            const unsigned char* leaving = row(y - 1LL - radius);
            const unsigned char* entering = row(y + (long long)radius);
            for (size_t i = 0; i < rowBytes; ++i)
                sums[i] += (long long)entering[i] - leaving[i];
        }
        unsigned char* o = out + size_t(y) * rowBytes;
        for (size_t i = 0; i < rowBytes; ++i)
            o[i] = divide(sums[i]);
    }
}

} // namespace

void ztImgBlurHorizontal(const ztImgSource& src, const ztImgTarget& dst, int radius)
{
    for (int y = 0; y < src.height; ++y)
    {
        const size_t row = size_t(y) * size_t(src.width);
        BlurLine(src.rgb + row * 3, dst.rgb + row * 3, src.width, 3, 3, radius);
        if (src.alpha && dst.alpha)
            BlurLine(src.alpha + row, dst.alpha + row, src.width, 1, 1, radius);
    }
}

void ztImgBlurVertical(const ztImgSource& src, const ztImgTarget& dst, int radius)
{
    BlurColumns(src.rgb, dst.rgb, src.width, src.height, 3, radius);
    if (src.alpha && dst.alpha)
        BlurColumns(src.alpha, dst.alpha, src.width, src.height, 1, radius);
}

// Resampling kernels: nearest neighbour, box average, bilinear, bicubic
// B-spline and the integer block shrink. Every per-column and per-row
// quantity (source index, box range, fractional offset, spline weights) is
// computed once into a table; the per-pixel loops only read tables, so the
// cost is proportional to the pixels touched and no index overflows.
#include "common/image_pixels.h"

#include <algorithm>
#include <vector>

namespace
{

inline size_t PixelIndex(int x, int y, int width)
{
    return size_t(y) * size_t(width) + size_t(x);
}

inline int ClampIndex(long long v, int size)
{
    if (v < 0)
        return 0;
    if (v >= size)
        return size - 1;
    return int(v);
}

// One axis of a box average: the inclusive source range of each destination
// position, already clipped to the source.
struct BoxRange
{
    int first, last;
};

std::vector<BoxRange> BoxRanges(int oldSize, int newSize)
{
    const double scale = double(oldSize) / newSize;
    const int half = int(scale / 2);
    std::vector<BoxRange> ranges(static_cast<size_t>(newSize));
    for (int d = 0; d < newSize; ++d)
    {
        const int src = int(d * scale);
        int first = int(src - scale / 2 + 1);
        int last = src + half;
        if (first < 0)
            first = 0;
        if (last > oldSize - 1)
            last = oldSize - 1;
        ranges[size_t(d)] = BoxRange{first, last};
    }
    return ranges;
}

// One axis of a bilinear sample: the two neighbours and the weight of the
// second.
struct LinearTap
{
    int i1, i2;
    double d;
};

std::vector<LinearTap> LinearTaps(int oldSize, int newSize)
{
    const double factor = double(oldSize) / newSize;
    std::vector<LinearTap> taps(static_cast<size_t>(newSize));
    for (int d = 0; d < newSize; ++d)
    {
        const double s = d * factor;
        const int i1 = ClampIndex(int(s), oldSize);
        const int i2 = i1 == oldSize - 1 ? i1 : ClampIndex(i1 + 1, oldSize);
        taps[size_t(d)] = LinearTap{i1, i2, s - int(s)};
    }
    return taps;
}

// The cubic B-spline: (cube(v + 2) - 4 cube(v + 1) + 6 cube(v) - 4 cube(v - 1)) / 6
// with cube(v) = v^3 for positive v and 0 otherwise.
inline double SplineCube(double v)
{
    return v > 0 ? v * v * v : 0.0;
}

inline double SplineWeight(double v)
{
    return (SplineCube(v + 2) - 4 * SplineCube(v + 1) + 6 * SplineCube(v) - 4 * SplineCube(v - 1)) /
           6;
}

// One axis of a bicubic sample: four clamped source indices, offsets -1..2
// from the truncated source position, and their spline weights.
struct CubicTaps
{
    int index[4];
    double weight[4];
};

std::vector<CubicTaps> CubicTable(int oldSize, int newSize)
{
    std::vector<CubicTaps> table(static_cast<size_t>(newSize));
    for (int d = 0; d < newSize; ++d)
    {
        // The product is exact in 64-bit integers; only the division is done
        // in doubles.
        const double s = double((long long)d * oldSize) / newSize;
        const double frac = s - int(s);
        CubicTaps& taps = table[size_t(d)];
        for (int k = -1; k <= 2; ++k)
        {
            const double at = s + k;
            taps.index[k + 1] = at < 0 ? 0 : ClampIndex((long long)at, oldSize);
            taps.weight[k + 1] = SplineWeight(k - frac);
        }
    }
    return table;
}

} // namespace

void ztImgResampleNearest(const ztImgSource& src, const ztImgTarget& dst)
{
    // 16.16 fixed-point steps, in 64 bits so that wide images cannot overflow
    // the shifted width.
    const unsigned long long xDelta = ((unsigned long long)src.width << 16) / dst.width;
    const unsigned long long yDelta = ((unsigned long long)src.height << 16) / dst.height;

    std::vector<size_t> columns(static_cast<size_t>(dst.width));
    unsigned long long x = 0;
    for (int i = 0; i < dst.width; ++i, x += xDelta)
        columns[size_t(i)] = size_t(x >> 16);

    const bool alpha = src.alpha && dst.alpha;
    unsigned long long y = 0;
    for (int j = 0; j < dst.height; ++j, y += yDelta)
    {
        const size_t srcRow = size_t(y >> 16) * size_t(src.width);
        const unsigned char* in = src.rgb + srcRow * 3;
        unsigned char* out = dst.rgb + PixelIndex(0, j, dst.width) * 3;
        for (int i = 0; i < dst.width; ++i)
        {
            const unsigned char* p = in + columns[size_t(i)] * 3;
            out[0] = p[0];
            out[1] = p[1];
            out[2] = p[2];
            out += 3;
        }
        if (alpha)
        {
            const unsigned char* ain = src.alpha + srcRow;
            unsigned char* aout = dst.alpha + PixelIndex(0, j, dst.width);
            for (int i = 0; i < dst.width; ++i)
                aout[i] = ain[columns[size_t(i)]];
        }
    }
}

void ztImgResampleBox(const ztImgSource& src, const ztImgTarget& dst)
{
    const std::vector<BoxRange> cols = BoxRanges(src.width, dst.width);
    const std::vector<BoxRange> rows = BoxRanges(src.height, dst.height);
    const bool alpha = src.alpha && dst.alpha;
    const size_t channels = alpha ? 4 : 3;

    // Sums are exact integers: the largest is 255 times the pixel cap, and
    // integer division gives the same truncated quotient as the doubles would.
    std::vector<unsigned long long> sums(size_t(dst.width) * channels);
    for (int y = 0; y < dst.height; ++y)
    {
        const BoxRange rowRange = rows[size_t(y)];
        unsigned char* out = dst.rgb + PixelIndex(0, y, dst.width) * 3;
        unsigned char* aout = alpha ? dst.alpha + PixelIndex(0, y, dst.width) : nullptr;
        const unsigned rowCount =
            rowRange.last >= rowRange.first ? unsigned(rowRange.last - rowRange.first + 1) : 0;

        if (rowCount == 1)
        {
            // Enlarging or shrinking by less than two: every box is a single
            // source row, and often a single pixel.
            const unsigned char* in = src.rgb + PixelIndex(0, rowRange.first, src.width) * 3;
            const unsigned char* ain =
                alpha ? src.alpha + PixelIndex(0, rowRange.first, src.width) : nullptr;
            for (int x = 0; x < dst.width; ++x)
            {
                const BoxRange c = cols[size_t(x)];
                if (c.first == c.last)
                {
                    const unsigned char* p = in + size_t(c.first) * 3;
                    out[3 * x] = p[0];
                    out[3 * x + 1] = p[1];
                    out[3 * x + 2] = p[2];
                    if (alpha)
                        aout[x] = ain[c.first];
                    continue;
                }
                unsigned long long r = 0, g = 0, b = 0, a = 0;
                for (int i = c.first; i <= c.last; ++i)
                {
                    r += in[3 * size_t(i)];
                    g += in[3 * size_t(i) + 1];
                    b += in[3 * size_t(i) + 2];
                    if (alpha)
                        a += ain[i];
                }
                const unsigned long long n = unsigned(c.last - c.first + 1);
                out[3 * x] = (unsigned char)(r / n);
                out[3 * x + 1] = (unsigned char)(g / n);
                out[3 * x + 2] = (unsigned char)(b / n);
                if (alpha)
                    aout[x] = (unsigned char)(a / n);
            }
            continue;
        }

        std::fill(sums.begin(), sums.end(), 0ULL);
        for (int j = rowRange.first; j <= rowRange.last; ++j)
        {
            const unsigned char* in = src.rgb + PixelIndex(0, j, src.width) * 3;
            const unsigned char* ain = alpha ? src.alpha + PixelIndex(0, j, src.width) : nullptr;
            unsigned long long* s = sums.data();
            for (int x = 0; x < dst.width; ++x, s += channels)
            {
                const BoxRange c = cols[size_t(x)];
                // 64 bits: a box row can be as wide as a row of 2^28 pixels.
                unsigned long long r = 0, g = 0, b = 0, a = 0;
                for (int i = c.first; i <= c.last; ++i)
                {
                    r += in[3 * size_t(i)];
                    g += in[3 * size_t(i) + 1];
                    b += in[3 * size_t(i) + 2];
                    if (alpha)
                        a += ain[i];
                }
                s[0] += r;
                s[1] += g;
                s[2] += b;
                if (alpha)
                    s[3] += a;
            }
        }
        const unsigned long long* s = sums.data();
        for (int x = 0; x < dst.width; ++x, s += channels)
        {
            const BoxRange c = cols[size_t(x)];
            const unsigned long long n =
                (unsigned long long)(c.last >= c.first ? c.last - c.first + 1 : 0) * rowCount;
            if (n == 0)
            {
                out[3 * x] = out[3 * x + 1] = out[3 * x + 2] = 0;
                if (alpha)
                    aout[x] = 0;
                continue;
            }
            out[3 * x] = (unsigned char)(s[0] / n);
            out[3 * x + 1] = (unsigned char)(s[1] / n);
            out[3 * x + 2] = (unsigned char)(s[2] / n);
            if (alpha)
                aout[x] = (unsigned char)(s[3] / n);
        }
    }
}

void ztImgResampleBilinear(const ztImgSource& src, const ztImgTarget& dst)
{
    const std::vector<LinearTap> cols = LinearTaps(src.width, dst.width);
    const std::vector<LinearTap> rows = LinearTaps(src.height, dst.height);
    const bool alpha = src.alpha && dst.alpha;

    for (int y = 0; y < dst.height; ++y)
    {
        const LinearTap ty = rows[size_t(y)];
        const size_t row1 = size_t(ty.i1) * size_t(src.width);
        const size_t row2 = size_t(ty.i2) * size_t(src.width);
        unsigned char* out = dst.rgb + PixelIndex(0, y, dst.width) * 3;
        for (int x = 0; x < dst.width; ++x)
        {
            const LinearTap tx = cols[size_t(x)];
            const size_t p11 = row1 + size_t(tx.i1), p21 = row1 + size_t(tx.i2);
            const size_t p12 = row2 + size_t(tx.i1), p22 = row2 + size_t(tx.i2);
            for (int c = 0; c < 3; ++c)
            {
                const double first =
                    src.rgb[3 * p11 + c] * (1 - tx.d) + src.rgb[3 * p21 + c] * tx.d;
                const double second =
                    src.rgb[3 * p12 + c] * (1 - tx.d) + src.rgb[3 * p22 + c] * tx.d;
                *out++ = (unsigned char)int(first * (1 - ty.d) + second * ty.d);
            }
            if (alpha)
            {
                const double first = src.alpha[p11] * (1 - tx.d) + src.alpha[p21] * tx.d;
                const double second = src.alpha[p12] * (1 - tx.d) + src.alpha[p22] * tx.d;
                dst.alpha[PixelIndex(x, y, dst.width)] =
                    (unsigned char)int(first * (1 - ty.d) + second * ty.d);
            }
        }
    }
}

namespace
{

// Two doubles in one SSE register; each lane is computed with exactly the
// scalar operations, so results are bit-identical to plain code.
typedef double Double2 __attribute__((vector_size(16)));

// Source rows converted to doubles (red, green, blue, alpha per pixel) for
// the bicubic kernel. Neighbouring destination rows share most of their
// four source rows, so a handful of converted rows is kept and reused.
class CubicRowCache
{
public:
    CubicRowCache(const ztImgSource& src, bool alpha) : m_src(src), m_alpha(alpha)
    {
        for (Slot& slot : m_slots)
            slot.values.resize(size_t(src.width) * 4);
    }

    // The converted rows for the four indices; the rows stay valid until
    // the next call.
    void Fetch(const int (&indices)[4], const double* (&rows)[4])
    {
        ++m_clock;
        for (int k = 0; k < 4; ++k)
        {
            Slot* found = nullptr;
            for (Slot& slot : m_slots)
                if (slot.row == indices[k])
                    found = &slot;
            if (!found)
            {
                // The least recently used slot is never one of this call's
                // rows: those were all stamped with the current clock.
                found = &m_slots[0];
                for (Slot& slot : m_slots)
                    if (slot.used < found->used)
                        found = &slot;
                Convert(indices[k], found->values.data());
                found->row = indices[k];
            }
            found->used = m_clock;
            rows[k] = found->values.data();
        }
    }

private:
    struct Slot
    {
        int row = -1;
        unsigned long long used = 0;
        std::vector<double> values;
    };

    void Convert(int row, double* out) const
    {
        const size_t first = size_t(row) * size_t(m_src.width);
        const unsigned char* in = m_src.rgb + first * 3;
        const unsigned char* a = m_alpha ? m_src.alpha + first : nullptr;
        for (int x = 0; x < m_src.width; ++x, in += 3, out += 4)
        {
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
            out[3] = a ? a[x] : 0;
        }
    }

    const ztImgSource& m_src;
    bool m_alpha;
    Slot m_slots[5];
    unsigned long long m_clock = 0;
};

// Evaluates the kernel for N neighbouring destination pixels at once: their
// sums are independent, so the processor overlaps N addition chains while
// each pixel's own taps are still added in the kernel's order.
template <int N>
void CubicPixels(const CubicTaps* tx, const CubicTaps& ty, const double* const (&rows)[4],
                 unsigned char* out, unsigned char* aout)
{
    Double2 rg[N], ba[N];
    for (int n = 0; n < N; ++n)
        rg[n] = ba[n] = Double2{0, 0};
    for (int k = 0; k < 4; ++k)
    {
        const double* line = rows[k];
        const double wy = ty.weight[k];
        for (int i = 0; i < 4; ++i)
        {
            for (int n = 0; n < N; ++n)
            {
                const double w = tx[n].weight[i] * wy;
                const Double2 wv = {w, w};
                const double* p = line + size_t(tx[n].index[i]) * 4;
                rg[n] += *reinterpret_cast<const Double2*>(p) * wv;
                ba[n] += *reinterpret_cast<const Double2*>(p + 2) * wv;
            }
        }
    }
    for (int n = 0; n < N; ++n)
    {
        out[3 * n] = (unsigned char)int(rg[n][0] + 0.5);
        out[3 * n + 1] = (unsigned char)int(rg[n][1] + 0.5);
        out[3 * n + 2] = (unsigned char)int(ba[n][0] + 0.5);
        if (aout)
            aout[n] = (unsigned char)int(ba[n][1]);
    }
}

} // namespace

void ztImgResampleBicubic(const ztImgSource& src, const ztImgTarget& dst)
{
    const std::vector<CubicTaps> cols = CubicTable(src.width, dst.width);
    const std::vector<CubicTaps> rows = CubicTable(src.height, dst.height);
    const bool alpha = src.alpha && dst.alpha;
    CubicRowCache cache(src, alpha);

    for (int y = 0; y < dst.height; ++y)
    {
        const CubicTaps& ty = rows[size_t(y)];
        const double* lines[4];
        cache.Fetch(ty.index, lines);
        unsigned char* out = dst.rgb + PixelIndex(0, y, dst.width) * 3;
        unsigned char* aout = alpha ? dst.alpha + PixelIndex(0, y, dst.width) : nullptr;
        int x = 0;
        for (; x + 4 <= dst.width; x += 4)
            CubicPixels<4>(&cols[size_t(x)], ty, lines, out + size_t(x) * 3,
                           aout ? aout + x : nullptr);
        for (; x < dst.width; ++x)
            CubicPixels<1>(&cols[size_t(x)], ty, lines, out + size_t(x) * 3,
                           aout ? aout + x : nullptr);
    }
}

void ztImgShrinkBy(const ztImgSource& src, const ztImgTarget& dst, int xf, int yf,
                   const ztImgRGB* mask)
{
    const bool alpha = !mask && src.alpha;
    for (int y = 0; y < dst.height; ++y)
    {
        for (int x = 0; x < dst.width; ++x)
        {
            unsigned long long r = 0, g = 0, b = 0, a = 0, count = 0;
            for (int j = 0; j < yf; ++j)
            {
                const size_t row = size_t(y) * size_t(yf) + size_t(j);
                for (int i = 0; i < xf; ++i)
                {
                    const size_t index = row * size_t(src.width) + size_t(x) * size_t(xf) + i;
                    const unsigned char* p = src.rgb + index * 3;
                    if (mask && p[0] == mask->r && p[1] == mask->g && p[2] == mask->b)
                        continue;
                    const unsigned pixelAlpha = alpha ? src.alpha[index] : 255;
                    ++count;
                    a += pixelAlpha;
                    if (pixelAlpha)
                    {
                        r += p[0];
                        g += p[1];
                        b += p[2];
                    }
                }
            }
            const size_t index = PixelIndex(x, y, dst.width);
            unsigned char* out = dst.rgb + index * 3;
            if (count == 0)
            {
                out[0] = mask ? mask->r : 0;
                out[1] = mask ? mask->g : 0;
                out[2] = mask ? mask->b : 0;
            }
            else
            {
                out[0] = (unsigned char)(r / count);
                out[1] = (unsigned char)(g / count);
                out[2] = (unsigned char)(b / count);
            }
            if (alpha && dst.alpha)
                dst.alpha[index] = count ? (unsigned char)(a / count) : 0;
        }
    }
}

// Turning images: quarter and half turns and mirror images by moving bytes,
// and rotation by an arbitrary angle by mapping every destination pixel back
// into the source.
#include "common/image_pixels.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

// Quarter turns read the source in vertical strips of this many columns, so
// that the destination rows being written stay in the cache while a strip is
// walked from top to bottom.
constexpr int kColourStripColumns = 21;
// Both strips cover nearly the same width in memory: 21 colour pixels of 3 bytes are 63 bytes, 64
// alpha samples are 64.
constexpr int kAlphaStripColumns = 64;

// Coordinates must already be inside the plane, since a negative one would wrap in size_t. The
// width is the row length of the plane being addressed, which for a turned image is the source
// height.
inline size_t PixelIndex(long long x, long long y, int width)
{
    return size_t(y) * size_t(width) + size_t(x);
}

// Bytes is the pixel size, 3 for colour and 1 for alpha. The strip width changes only the order of
// the copies, not the result. The planes must not overlap, because pixels are written while others
// are still to be read.
template <int Bytes>
void TurnPlane(const unsigned char* in, unsigned char* out, int width, int height, bool clockwise,
               int strip)
{
    // The destination is height x width.
    for (int x0 = 0; x0 < width; x0 += strip)
    {
        const int x1 = std::min(width, x0 + strip);
        for (int y = 0; y < height; ++y)
        {
            const unsigned char* p = in + PixelIndex(x0, y, width) * Bytes;
            for (int x = x0; x < x1; ++x, p += Bytes)
            {
                // In a source 3 wide and 2 high, pixel (0, 0) goes clockwise to column 1 of row 0,
                // the top right corner, and anticlockwise to column 0 of row 2, the bottom left.
                const size_t to = clockwise ? PixelIndex(height - 1 - y, x, height)
                                            : PixelIndex(y, width - 1 - x, height);
                unsigned char* q = out + to * Bytes;
                for (int b = 0; b < Bytes; ++b)
                    q[b] = p[b];
            }
        }
    }
}

template <int Bytes> void CopyPixel(const unsigned char* from, unsigned char* to)
{
    for (int b = 0; b < Bytes; ++b)
        to[b] = from[b];
}

// The two flags are independent: horizontally reverses the pixels within each row, flipRows
// reverses the order of the rows. Setting both gives the half turn. Source and destination must be
// separate buffers.
template <int Bytes>
void MirrorPlane(const unsigned char* in, unsigned char* out, int width, int height,
                 bool horizontally, bool flipRows)
{
    const size_t rowBytes = size_t(width) * Bytes;
    for (int y = 0; y < height; ++y)
    {
        const unsigned char* src = in + size_t(y) * rowBytes;
        unsigned char* dst = out + size_t(flipRows ? height - 1 - y : y) * rowBytes;
        // Without a reversal inside the row its bytes keep their order, so the row is copied in
        // one piece.
        if (!horizontally)
        {
            std::copy(src, src + rowBytes, dst);
            continue;
        }
        // Pixels move as whole units, which keeps red, green and blue in order; reversing the row
        // byte by byte would swap red and blue.
        for (int x = 0; x < width; ++x)
            CopyPixel<Bytes>(src + size_t(x) * Bytes, dst + size_t(width - 1 - x) * Bytes);
    }
}

} // namespace

// The destination must be src.height wide and src.width high; its own width and height are not
// consulted here.
void ztImgRotate90(const ztImgSource& src, const ztImgTarget& dst, bool clockwise)
{
    TurnPlane<3>(src.rgb, dst.rgb, src.width, src.height, clockwise, kColourStripColumns);
    if (src.alpha && dst.alpha)
        TurnPlane<1>(src.alpha, dst.alpha, src.width, src.height, clockwise, kAlphaStripColumns);
}

// Reversing both the columns and the rows equals a turn by 180 degrees, so no separate loop is
// needed.
void ztImgRotate180(const ztImgSource& src, const ztImgTarget& dst)
{
    MirrorPlane<3>(src.rgb, dst.rgb, src.width, src.height, true, true);
    if (src.alpha && dst.alpha)
        MirrorPlane<1>(src.alpha, dst.alpha, src.width, src.height, true, true);
}

// Exactly one of the two reversals is active: columns when horizontally is true, rows otherwise.
void ztImgMirror(const ztImgSource& src, const ztImgTarget& dst, bool horizontally)
{
    MirrorPlane<3>(src.rgb, dst.rgb, src.width, src.height, horizontally, !horizontally);
    if (src.alpha && dst.alpha)
        MirrorPlane<1>(src.alpha, dst.alpha, src.width, src.height, horizontally, !horizontally);
}

bool ztImgRotateBounds(int width, int height, double angle, double centreX, double centreY,
                       ztImgRotation* rotation)
{
    // The angle is in radians. Rows are numbered downwards, so after the negation a positive angle
    // turns the image anticlockwise as seen on screen.
    angle = -angle;
    const double c = std::cos(angle), s = std::sin(angle);
    // The forward turn from source to destination coordinates. ztImgRotate applies its inverse
    // with the same cosine and sine, so the two must be changed together.
    auto rotX = [&](double x, double y) { return centreX + (x - centreX) * c - (y - centreY) * s; };
    auto rotY = [&](double x, double y) { return centreY + (y - centreY) * c + (x - centreX) * s; };
    // The extremes of a turned rectangle always lie at its corners, so four points are enough to
    // find the box.
    const double xs[4] = {rotX(0, 0), rotX(0, height), rotX(width, 0), rotX(width, height)};
    const double ys[4] = {rotY(0, 0), rotY(0, height), rotY(width, 0), rotY(width, height)};
    const double minX = std::floor(*std::min_element(xs, xs + 4));
    const double minY = std::floor(*std::min_element(ys, ys + 4));
    const double maxX = std::ceil(*std::max_element(xs, xs + 4));
    const double maxY = std::ceil(*std::max_element(ys, ys + 4));

    // A non-finite angle or centre, or a box beyond the pixel cap, is refused
    // before any of it is converted to an integer.
    const double limit = double(ztIMAGE_MAX_PIXELS);
    if (!std::isfinite(minX) || !std::isfinite(minY) || !std::isfinite(maxX) ||
        !std::isfinite(maxY) || std::fabs(minX) > limit || std::fabs(minY) > limit ||
        std::fabs(maxX) > limit || std::fabs(maxY) > limit)
        return false;
    const long long x1 = (long long)minX, y1 = (long long)minY;
    // Both ends count, hence the 1: a 10 x 5 image turned by 0 around (0, 0) spans 0..10 and 0..5
    // and gives 11 x 6. The limit above keeps these differences far from overflow.
    const long long w = (long long)maxX - x1 + 1, h = (long long)maxY - y1 + 1;
    size_t pixels;
    // Only the verdict matters; the count is dropped. Passing it also means each side is at most
    // 2^28, so the conversions to int below lose nothing. On any failure *rotation stays
    // unchanged.
    if (!ztImgPlaneSizes(w, h, &pixels))
        return false;

    rotation->cosine = c;
    rotation->sine = s;
    rotation->centreX = centreX;
    rotation->centreY = centreY;
    rotation->x1 = x1;
    rotation->y1 = y1;
    rotation->width = int(w);
    rotation->height = int(h);
    return true;
}

namespace
{

// Rounds halves away from zero, as the nearest-pixel rule wants.
inline long long RoundHalfAway(double v)
{
    return (long long)std::round(v);
}

} // namespace

// Expects dst to have the width and height stored in rot. Walking the destination and looking back
// into the source writes every pixel exactly once, so the turned image has no holes.
void ztImgRotate(const ztImgSource& src, const ztImgTarget& dst, const ztImgRotation& rot,
                 bool interpolating, ztImgRGB blank)
{
    const int w = src.width, h = src.height;
    const bool alpha = src.alpha && dst.alpha;
    const double c = rot.cosine, ns = -rot.sine; // the inverse turn negates the sine
    const double cx = rot.centreX, cy = rot.centreY;

    // The terms of the inverse mapping that depend on one coordinate only;
    // adding them in the formula's order gives the same doubles as
    // evaluating it per pixel.
    std::vector<double> colCos(static_cast<size_t>(dst.width)), colSin(size_t(dst.width));
    for (int x = 0; x < dst.width; ++x)
    {
        // Column 0 of the destination lies at x1 in the rotated coordinates, which may be
        // negative, so the offset is added before the centre is taken away.
        const double px = double(x + rot.x1) - cx;
        colCos[size_t(x)] = px * c;
        colSin[size_t(x)] = px * ns;
    }

    for (int y = 0; y < dst.height; ++y)
    {
        const double py = double(y + rot.y1) - cy;
        const double rowSin = py * ns, rowCos = py * c;
        unsigned char* out = dst.rgb + PixelIndex(0, y, dst.width) * 3;
        unsigned char* aout = alpha ? dst.alpha + PixelIndex(0, y, dst.width) : nullptr;
        for (int x = 0; x < dst.width; ++x, out += 3)
        {
            const double sx = cx + colCos[size_t(x)] - rowSin;
            const double sy = cy + rowCos + colSin[size_t(x)];
            if (!interpolating)
            {
                // Halves move outwards: -0.5 becomes -1 and is blank, while -0.4 becomes 0 and
                // takes the edge pixel.
                const long long xs = RoundHalfAway(sx), ys = RoundHalfAway(sy);
                if (xs >= 0 && ys >= 0 && xs < w && ys < h)
                {
                    const size_t from = PixelIndex(xs, ys, w);
                    CopyPixel<3>(src.rgb + from * 3, out);
                    if (alpha)
                        aout[x] = src.alpha[from];
                }
                else
                {
                    out[0] = blank.r;
                    out[1] = blank.g;
                    out[2] = blank.b;
                    if (alpha)
                        aout[x] = 0;
                }
                continue;
            }

            // Positions up to a quarter pixel beyond the outermost pixel centres still count as
            // inside. For a width of 10, sx may run from just above -0.25 to just below 9.25.
            if (!(sx > -0.25 && sx < w - 0.75 && sy > -0.25 && sy < h - 0.75))
            {
                out[0] = blank.r;
                out[1] = blank.g;
                out[2] = blank.b;
                if (alpha)
                    aout[x] = 0;
                continue;
            }
            long long x1, x2, y1, y2;
            // Strictly between the outer centres there is a neighbour on both sides. In the
            // quarter pixel margin both collapse to the edge pixel, 9.2 to 9 and -0.2 to 0, so no
            // index leaves the source.
            if (sx > 0 && sx < w - 1)
            {
                x1 = RoundHalfAway(std::floor(sx));
                x2 = RoundHalfAway(std::ceil(sx));
            }
            else
                x1 = x2 = RoundHalfAway(sx);
            if (sy > 0 && sy < h - 1)
            {
                y1 = RoundHalfAway(std::floor(sy));
                y2 = RoundHalfAway(std::ceil(sy));
            }
            else
                y1 = y2 = RoundHalfAway(sy);

            auto dist = [&](long long px, long long py)
            { return (sx - px) * (sx - px) + (sy - py) * (sy - py); };
            // Squared distances to the four neighbours, going round from top left to top right,
            // bottom right and bottom left. The indices i1 to i4 follow the same order and must
            // stay paired with them.
            const double d1 = dist(x1, y1), d2 = dist(x2, y1), d3 = dist(x2, y2), d4 = dist(x1, y2);
            const size_t i1 = PixelIndex(x1, y1, w), i2 = PixelIndex(x2, y1, w),
                         i3 = PixelIndex(x2, y2, w), i4 = PixelIndex(x1, y2, w);
            // A sample practically on a pixel centre copies that pixel, as its weight 1 / d would
            // otherwise divide by zero or swamp the rest. The threshold applies to the square, so
            // it means a distance of 0.00001. The largest size_t marks no match and cannot be a
            // real index under the pixel cap.
            size_t exact = size_t(-1);
            if (d1 < 1e-10)
                exact = i1;
            else if (d2 < 1e-10)
                exact = i2;
            else if (d3 < 1e-10)
                exact = i3;
            else if (d4 < 1e-10)
                exact = i4;
            if (exact != size_t(-1))
            {
                CopyPixel<3>(src.rgb + exact * 3, out);
                if (alpha)
                    aout[x] = src.alpha[exact];
                continue;
            }
            // Nearer pixels weigh more, by the inverse squared distance. For sx 3.25 and sy 5 both
            // rows are 5, the weights are 16 for column 3 and about 1.78 for column 4, each twice,
            // which makes shares of 90 and 10 percent. Duplicates do no harm because total counts
            // them too.
            const double w1 = 1 / d1, w2 = 1 / d2, w3 = 1 / d3, w4 = 1 / d4;
            const double total = w1 + w2 + w3 + w4;
            for (int ch = 0; ch < 3; ++ch)
                out[ch] =
                    (unsigned char)int((w1 * src.rgb[i1 * 3 + ch] + w2 * src.rgb[i2 * 3 + ch] +
                                        w3 * src.rgb[i3 * 3 + ch] + w4 * src.rgb[i4 * 3 + ch]) /
                                       total);
            // Alpha is blended with the same weights but does not influence the colour, and both
            // are truncated.
            if (alpha)
                aout[x] = (unsigned char)int((w1 * src.alpha[i1] + w2 * src.alpha[i2] +
                                              w3 * src.alpha[i3] + w4 * src.alpha[i4]) /
                                             total);
        }
    }
}

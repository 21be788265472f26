// The pixel algorithms behind ztImage, on bare buffers: 24-bit RGB rows top
// to bottom with an optional parallel 8-bit alpha plane. They allocate
// nothing; the caller sizes the destination (see ztImgPlaneSizes) and owns
// every buffer, so the same code serves shared, adopted and static data.
#ifndef ZT_SRC_COMMON_IMAGE_PIXELS_H
#define ZT_SRC_COMMON_IMAGE_PIXELS_H

#include <cstddef>
#include <cstdint>

// The largest image accepted, in pixels: 2^28 pixels are 768 MiB of colour,
// far beyond any legitimate use in a 64-bit process yet small enough that
// every byte offset, index and 16.16 step fits comfortably in 64 bits.
constexpr size_t ztIMAGE_MAX_PIXELS = size_t(1) << 28;

struct ztImgSource
{
    int width;
    int height;
    const unsigned char* rgb;
    const unsigned char* alpha; // null when the image has none
};

struct ztImgTarget
{
    int width;
    int height;
    unsigned char* rgb;
    unsigned char* alpha; // null when no alpha is to be written
};

struct ztImgRGB
{
    unsigned char r, g, b;
};

// Validates a size given from outside and reports its pixel count: false for
// a dimension below 1, a product that overflows or one above the pixel cap.
bool ztImgPlaneSizes(long long width, long long height, size_t* pixels);

// Resampling. Each reads the whole source and writes every destination
// pixel, alpha only when both source and target carry a plane.
void ztImgResampleNearest(const ztImgSource& src, const ztImgTarget& dst);
void ztImgResampleBox(const ztImgSource& src, const ztImgTarget& dst);
void ztImgResampleBilinear(const ztImgSource& src, const ztImgTarget& dst);
void ztImgResampleBicubic(const ztImgSource& src, const ztImgTarget& dst);

// Averages xf x yf blocks into dst (src.width / xf x src.height / yf). With a
// mask colour, masked pixels are left out and a block of nothing but mask
// becomes the mask colour; the alpha plane is then ignored.
void ztImgShrinkBy(const ztImgSource& src, const ztImgTarget& dst, int xf, int yf,
                   const ztImgRGB* mask);

// Running box filter of 2 * radius + 1 pixels along rows or columns; lines
// are extended with their end pixels. dst has the source's size.
void ztImgBlurHorizontal(const ztImgSource& src, const ztImgTarget& dst, int radius);
void ztImgBlurVertical(const ztImgSource& src, const ztImgTarget& dst, int radius);

// Quarter and half turns and mirror images; dst has the turned size.
void ztImgRotate90(const ztImgSource& src, const ztImgTarget& dst, bool clockwise);
void ztImgRotate180(const ztImgSource& src, const ztImgTarget& dst);
void ztImgMirror(const ztImgSource& src, const ztImgTarget& dst, bool horizontally);

// Rotation by an arbitrary angle around a centre: first the geometry, then
// the pixels. ztImgRotateBounds fails when the result would exceed the cap.
struct ztImgRotation
{
    double cosine, sine; // of the negated angle
    double centreX, centreY;
    long long x1, y1; // top-left of the rotated bounding box
    int width, height;
};
bool ztImgRotateBounds(int width, int height, double angle, double centreX, double centreY,
                       ztImgRotation* rotation);
void ztImgRotate(const ztImgSource& src, const ztImgTarget& dst, const ztImgRotation& rotation,
                 bool interpolating, ztImgRGB blank);

// Hue, saturation and value in 0..1 and back.
void ztImgRGBtoHSV(unsigned char r, unsigned char g, unsigned char b, double* h, double* s,
                   double* v);
ztImgRGB ztImgHSVtoRGB(double h, double s, double v);

#endif // ZT_SRC_COMMON_IMAGE_PIXELS_H

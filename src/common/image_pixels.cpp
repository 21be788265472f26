// Size validation and the HSV colour model shared by the image code.
#include "common/image_pixels.h"

#include <cmath>

// The count is written only on success; a caller must not read *pixels after false.
bool ztImgPlaneSizes(long long width, long long height, size_t* pixels)
{
    // Has to come before the quotient test: height is its divisor, and a negative width or height
    // converted to unsigned would become a huge number.
    if (width < 1 || height < 1)
        return false;
    // Both factors are positive, so the quotient test detects any product
    // above the cap without computing an overflowing product.
    if ((unsigned long long)width > ztIMAGE_MAX_PIXELS / (unsigned long long)height)
        return false;
    *pixels = size_t(width) * size_t(height);
    return true;
}

void ztImgRGBtoHSV(unsigned char red, unsigned char green, unsigned char blue, double* hue,
                   double* saturation, double* value)
{
    const double r = red / 255.0, g = green / 255.0, b = blue / 255.0;

    // Ties go to red, then green: a later channel wins only when strictly
    // greater.
    enum
    {
        kRed,
        kGreen,
        kBlue
    } maxChannel = kRed;
    double max = r;
    if (g > max)
    {
        max = g;
        maxChannel = kGreen;
    }
    if (b > max)
    {
        max = b;
        maxChannel = kBlue;
    }
    double min = r;
    if (g < min)
        min = g;
    if (b < min)
        min = b;

    *value = max;
    const double delta = max - min;
    // Exact comparison works because equal bytes give equal doubles. Greys leave here with hue 0,
    // and black does too, so the division by max below never sees zero.
    if (delta == 0)
    {
        *hue = 0;
        *saturation = 0;
        return;
    }
    double h;
    // Hue is measured in sixths of the circle: red sits at 0, green at 2, blue at 4, and the other
    // two channels shift it by at most 1 either way.
    switch (maxChannel)
    {
    case kRed:
        h = (g - b) / delta;
        break;
    case kGreen:
        h = 2 + (b - r) / delta;
        break;
    default:
        h = 4 + (r - g) / delta;
        break;
    }
    h /= 6;
    // Only the red case can be negative. For 255, 0, 128 the shift is about -0.502, which gives
    // -0.084 and wraps to 0.916.
    if (h < 0)
        h += 1;
    *hue = h;
    *saturation = delta / max;
}

ztImgRGB ztImgHSVtoRGB(double hue, double saturation, double value)
{
    double r, g, b;
    if (saturation == 0)
        r = g = b = value;
    else
    {
        // The integer part of h6 picks the sector and f is the position within it. Hues from
        // ztImgRGBtoHSV stay below 1, so they give sectors 0 to 5.
        const double h6 = hue * 6;
        const double i = std::floor(h6);
        const double f = h6 - i;
        // In every sector one channel is value and one is p, the lowest level, while the third
        // falls along q or rises along t. Hue 0.25 with full saturation and value gives sector 1
        // and f 0.5, so the result is 127, 255, 0.
        const double p = value * (1 - saturation);
        const double q = value * (1 - saturation * f);
        const double t = value * (1 - saturation * (1 - f));
        switch (int(i))
        {
        case 0:
            r = value, g = t, b = p;
            break;
        case 1:
            r = q, g = value, b = p;
            break;
        case 2:
            r = p, g = value, b = t;
            break;
        case 3:
            r = p, g = q, b = value;
            break;
        case 4:
            r = t, g = p, b = value;
            break;
        default:
            r = value, g = p, b = q;
            break;
        }
    }
    // Truncates, so 127.5 becomes 127. Nothing is clamped: the inputs must already lie in 0..1.
    return ztImgRGB{(unsigned char)int(r * 255.0), (unsigned char)int(g * 255.0),
                    (unsigned char)int(b * 255.0)};
}

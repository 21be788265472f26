// Number helpers of the device contexts: every conversion of a double to
// a coordinate goes through these, so that out-of-range or not-a-number
// values never reach an int unclamped.
#ifndef ZT_PRIVATE_DCMATH_H
#define ZT_PRIVATE_DCMATH_H

#include "zt/colour.h"

#include <climits>
#include <cmath>

// Rounds to the nearest integer, halves away from zero; clamped to the
// int range, not-a-number gives 0.
inline int ztDCRound(double v)
{
    if (std::isnan(v))
        return 0;
    v = std::round(v);
    if (v <= double(INT_MIN))
        return INT_MIN;
    if (v >= double(INT_MAX))
        return INT_MAX;
    return int(v);
}

// Truncates towards zero, clamped like ztDCRound.
inline int ztDCTrunc(double v)
{
    if (std::isnan(v))
        return 0;
    if (v <= double(INT_MIN))
        return INT_MIN;
    if (v >= double(INT_MAX))
        return INT_MAX;
    return int(v);
}

// A 64-bit intermediate brought back to int.
inline int ztDCClampInt(long long v)
{
    return v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : int(v);
}

// Scales that make sense for a mapping: a zero, negative or infinite one
// would divide by zero or give GDI a zero extent.
inline bool ztDCIsUsableScale(double s)
{
    return std::isfinite(s) && s > 0;
}

// The colour of the concentric gradient at distance d from its centre:
// the initial colour there, the destination colour at or beyond the
// radius. A radius of 0 (a rectangle under two pixels) has no inside, so
// everything gets the destination colour.
inline unsigned char ztDCConcentricChannel(unsigned char initial, unsigned char dest,
                                           double gradient)
{
    return (unsigned char)ztDCTrunc(dest + (double(initial) - dest) * gradient / 100.0);
}

inline double ztDCConcentricGradient(double radius, double d)
{
    if (!(radius > 0))
        return 0;
    double g = (radius - d) * 100.0 / radius;
    return g < 0 ? 0 : g;
}

#endif // ZT_PRIVATE_DCMATH_H

// Arithmetic shared by the sizers: the conversions that must not overflow.
#ifndef ZT_SRC_COMMON_SIZER_MATH_H
#define ZT_SRC_COMMON_SIZER_MATH_H

#include <climits>
#include <cmath>
#include <cstdint>

// A real size truncated towards zero and clamped to the int range, so that
// a huge ratio or a NaN cannot produce an undefined conversion.
inline int ztSizerTruncate(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

inline int ztSizerClamp(int64_t value)
{
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

// A negative proportion would make the totals meaningless (and could bring
// a divisor to zero); it counts as a fixed-size item.
inline int ztSizerProportion(int proportion)
{
    return proportion > 0 ? proportion : 0;
}

#endif // ZT_SRC_COMMON_SIZER_MATH_H

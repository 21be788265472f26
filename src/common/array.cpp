#include "zt/array.h"

namespace
{
// The first block of an array, and the step while it is still tiny.
constexpr size_t ztARRAY_INITIAL_CAPACITY = 16;
// Up to this capacity an array grows by half of it; beyond, it doubles.
constexpr size_t ztARRAY_STEP_THRESHOLD = 8192;
} // namespace

size_t ztArrayGrowCapacity(size_t capacity, size_t needed, size_t elementSize)
{
    size_t increment;
    if (capacity == 0)
        increment = ztARRAY_INITIAL_CAPACITY;
    else if (capacity < ztARRAY_INITIAL_CAPACITY)
        increment = ztARRAY_INITIAL_CAPACITY;
    else if (capacity <= ztARRAY_STEP_THRESHOLD)
        increment = capacity / 2;
    else
        increment = capacity; // geometric: a fixed step would make n appends O(n^2)
    if (needed > increment)
        increment = needed;
    if (elementSize == 0 || !ztArraySizeFits(capacity, increment, elementSize))
        return 0;
    return capacity + increment;
}

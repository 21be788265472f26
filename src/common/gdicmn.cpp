/*
 * Integer rectangle arithmetic on a position plus an extent, where x + width and y + height lie
 * just outside the rectangle. The compound operators do the raw min/max work, while Union and
 * Intersect wrap them to deal with empty rectangles.
 */
#include "zt/gdicmn.h"

#include <algorithm>

const ztPoint ztDefaultPosition(-1, -1);
const ztSize ztDefaultSize(-1, -1);

ztRect::ztRect(const ztPoint& p1, const ztPoint& p2)
    : x(p1.x), y(p1.y), width(p2.x - p1.x), height(p2.y - p1.y)
{
    // The corners may come in either order: x 5 and 1 give width -4, turned into 4 with x = 1,
    // then 5 for columns 1 to 5.
    if (width < 0)
    {
        width = -width;
        x = p2.x;
    }
    if (height < 0)
    {
        height = -height;
        y = p2.y;
    }
    // Both corners are inside: the edges are inclusive.
    width++;
    height++;
}

// Shrinking by more than the whole extent collapses the side onto its
// centre instead of turning it inside out.
static void InflateAxis(int& pos, int& extent, int d)
{
    // The product is 64-bit so that doubling d cannot overflow. Extent 10 with d = -6 collapses
    // (10 < 12); d = -5 takes the other branch and also reaches 0.
    if (static_cast<long long>(extent) < -2LL * d)
    {
        pos += extent / 2;
        extent = 0;
    }
    else
    {
        pos -= d;
        extent += 2 * d;
    }
}

ztRect& ztRect::Inflate(int dx, int dy)
{
    InflateAxis(x, width, dx);
    InflateAxis(y, height, dy);
    return *this;
}

ztRect& ztRect::Intersect(const ztRect& r)
{
    *this *= r;
    // Disjoint rectangles leave a zero or negative extent. Both sides are zeroed, which lets
    // Intersects test the width alone.
    if (width <= 0 || height <= 0)
    {
        width = 0;
        height = 0;
    }
    return *this;
}

bool ztRect::Intersects(const ztRect& r) const
{
    return ztRect(*this).Intersect(r).width != 0;
}

ztRect& ztRect::Union(const ztRect& r)
{
    // Empty operands bypass +=, which would stretch the result to their position.
    if (IsEmpty())
        *this = r;
    else if (!r.IsEmpty())
        *this += r;
    return *this;
}

ztRect& ztRect::operator+=(const ztRect& r)
{
    const int left = std::min(x, r.x);
    const int top = std::min(y, r.y);
    // Uses the old x, so x is assigned only afterwards.
    width = std::max(x + width, r.x + r.width) - left;
    height = std::max(y + height, r.y + r.height) - top;
    x = left;
    y = top;
    return *this;
}

ztRect& ztRect::operator*=(const ztRect& r)
{
    const int left = std::max(x, r.x);
    const int top = std::max(y, r.y);
    width = std::min(x + width, r.x + r.width) - left;
    height = std::min(y + height, r.y + r.height) - top;
    x = left;
    y = top;
    return *this;
}

bool ztRect::Contains(int px, int py) const
{
    return px >= x && py >= y && py - y < height && px - x < width;
}

bool ztRect::Contains(const ztRect& r) const
{
    return Contains(r.x, r.y) && Contains(r.x + r.width - 1, r.y + r.height - 1);
}

ztRect ztRect::CentreIn(const ztRect& r, int dir) const
{
    const int horizontal = 4, vertical = 8;
    return ztRect(dir & horizontal ? r.x + (r.width - width) / 2 : x,
                  dir & vertical ? r.y + (r.height - height) / 2 : y, width, height);
}

// Integer and real geometry (points, sizes, rectangles) and the display
// queries every drawing and layout family passes around.
#ifndef ZT_GDICMN_H
#define ZT_GDICMN_H

#include "zt/defs.h"

// A position in pixels; -1 in a coordinate means "not given".
class ZTDLLIMPEXP ztPoint
{
public:
    int x;
    int y;

    ztPoint() : x(0), y(0) {}
    ztPoint(int xx, int yy) : x(xx), y(yy) {}

    bool IsFullySpecified() const { return x != -1 && y != -1; }
    // Fills in only the coordinates that are not given.
    void SetDefaults(const ztPoint& pt)
    {
        if (x == -1)
            x = pt.x;
        if (y == -1)
            y = pt.y;
    }

    ztPoint& operator+=(const ztPoint& p)
    {
        x += p.x;
        y += p.y;
        return *this;
    }
    ztPoint& operator-=(const ztPoint& p)
    {
        x -= p.x;
        y -= p.y;
        return *this;
    }
    ztPoint operator-() const { return ztPoint(-x, -y); }
};

inline bool operator==(const ztPoint& a, const ztPoint& b)
{
    return a.x == b.x && a.y == b.y;
}
inline bool operator!=(const ztPoint& a, const ztPoint& b)
{
    return !(a == b);
}
inline ztPoint operator+(ztPoint a, const ztPoint& b)
{
    return a += b;
}
inline ztPoint operator-(ztPoint a, const ztPoint& b)
{
    return a -= b;
}

// A size in pixels; -1 in a dimension means "not given".
class ZTDLLIMPEXP ztSize
{
public:
    int x; // the width
    int y; // the height

    ztSize() : x(0), y(0) {}
    ztSize(int w, int h) : x(w), y(h) {}

    int GetWidth() const { return x; }
    int GetHeight() const { return y; }
    int GetX() const { return x; }
    int GetY() const { return y; }
    void SetWidth(int w) { x = w; }
    void SetHeight(int h) { y = h; }
    void Set(int w, int h)
    {
        x = w;
        y = h;
    }

    bool IsFullySpecified() const { return x != -1 && y != -1; }
    void SetDefaults(const ztSize& size)
    {
        if (x == -1)
            x = size.x;
        if (y == -1)
            y = size.y;
    }
    // Each dimension grows (IncTo) or shrinks (DecTo) to the other's.
    void IncTo(const ztSize& s)
    {
        if (s.x > x)
            x = s.x;
        if (s.y > y)
            y = s.y;
    }
    void DecTo(const ztSize& s)
    {
        if (s.x < x)
            x = s.x;
        if (s.y < y)
            y = s.y;
    }
    void IncBy(int dx, int dy)
    {
        x += dx;
        y += dy;
    }
    void DecBy(int dx, int dy) { IncBy(-dx, -dy); }
    ztSize& Scale(double xscale, double yscale)
    {
        x = static_cast<int>(x * xscale);
        y = static_cast<int>(y * yscale);
        return *this;
    }

    ztSize& operator+=(const ztSize& s)
    {
        x += s.x;
        y += s.y;
        return *this;
    }
    ztSize& operator-=(const ztSize& s)
    {
        x -= s.x;
        y -= s.y;
        return *this;
    }
    ztSize& operator*=(int factor)
    {
        x *= factor;
        y *= factor;
        return *this;
    }
    ztSize& operator/=(int divisor)
    {
        x /= divisor;
        y /= divisor;
        return *this;
    }
};

inline bool operator==(const ztSize& a, const ztSize& b)
{
    return a.x == b.x && a.y == b.y;
}
inline bool operator!=(const ztSize& a, const ztSize& b)
{
    return !(a == b);
}
inline ztSize operator+(ztSize a, const ztSize& b)
{
    return a += b;
}
inline ztSize operator-(ztSize a, const ztSize& b)
{
    return a -= b;
}
inline ztSize operator*(ztSize a, int factor)
{
    return a *= factor;
}
inline ztSize operator/(ztSize a, int divisor)
{
    return a /= divisor;
}

// A point with real coordinates, for scaled and transformed drawing.
class ZTDLLIMPEXP ztRealPoint
{
public:
    double x;
    double y;

    ztRealPoint() : x(0.0), y(0.0) {}
    ztRealPoint(double xx, double yy) : x(xx), y(yy) {}
    explicit ztRealPoint(const ztPoint& pt) : x(pt.x), y(pt.y) {}
};

inline bool operator==(const ztRealPoint& a, const ztRealPoint& b)
{
    return a.x == b.x && a.y == b.y;
}
inline bool operator!=(const ztRealPoint& a, const ztRealPoint& b)
{
    return !(a == b);
}

// An integer rectangle. Its right and bottom edges are inclusive
// (x + width - 1, y + height - 1); zero width or height makes it empty.
class ZTDLLIMPEXP ztRect
{
public:
    int x;
    int y;
    int width;
    int height;

    ztRect() : x(0), y(0), width(0), height(0) {}
    ztRect(int xx, int yy, int w, int h) : x(xx), y(yy), width(w), height(h) {}
    ztRect(const ztPoint& pos, const ztSize& size)
        : x(pos.x), y(pos.y), width(size.x), height(size.y)
    {
    }
    explicit ztRect(const ztSize& size) : x(0), y(0), width(size.x), height(size.y) {}
    // The smallest rectangle holding both corners, whichever way round.
    ztRect(const ztPoint& topLeft, const ztPoint& bottomRight);

    int GetX() const { return x; }
    int GetY() const { return y; }
    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    void SetX(int xx) { x = xx; }
    void SetY(int yy) { y = yy; }
    void SetWidth(int w) { width = w; }
    void SetHeight(int h) { height = h; }

    ztPoint GetPosition() const { return ztPoint(x, y); }
    void SetPosition(const ztPoint& p)
    {
        x = p.x;
        y = p.y;
    }
    ztSize GetSize() const { return ztSize(width, height); }
    void SetSize(const ztSize& s)
    {
        width = s.x;
        height = s.y;
    }

    int GetLeft() const { return x; }
    int GetTop() const { return y; }
    int GetRight() const { return x + width - 1; }
    int GetBottom() const { return y + height - 1; }
    ztPoint GetTopLeft() const { return ztPoint(x, y); }
    ztPoint GetTopRight() const { return ztPoint(GetRight(), y); }
    ztPoint GetBottomLeft() const { return ztPoint(x, GetBottom()); }
    ztPoint GetBottomRight() const { return ztPoint(GetRight(), GetBottom()); }

    bool IsEmpty() const { return width <= 0 || height <= 0; }

    ztRect& Offset(int dx, int dy)
    {
        x += dx;
        y += dy;
        return *this;
    }
    ztRect& Offset(const ztPoint& pt) { return Offset(pt.x, pt.y); }

    ztRect& Inflate(int dx, int dy);
    ztRect& Inflate(int d) { return Inflate(d, d); }
    ztRect Inflated(int dx, int dy) const { return ztRect(*this).Inflate(dx, dy); }
    ztRect& Deflate(int dx, int dy) { return Inflate(-dx, -dy); }
    ztRect& Deflate(int d) { return Inflate(-d, -d); }
    ztRect Deflated(int dx, int dy) const { return ztRect(*this).Deflate(dx, dy); }

    ztRect& Intersect(const ztRect& r);
    ztRect Intersect(const ztRect& r) const { return ztRect(*this).Intersect(r); }
    bool Intersects(const ztRect& r) const;

    ztRect& Union(const ztRect& r);
    ztRect Union(const ztRect& r) const { return ztRect(*this).Union(r); }

    bool Contains(int px, int py) const;
    bool Contains(const ztPoint& pt) const { return Contains(pt.x, pt.y); }
    bool Contains(const ztRect& r) const;

    // A rectangle of this size centred in r along the given directions
    // (ztHORIZONTAL 4, ztVERTICAL 8, both by default).
    ztRect CentreIn(const ztRect& r, int dir = 4 | 8) const;

    // The bounding rectangle (+) and the intersection (*), both without the
    // special treatment of empty rectangles that Union and Intersect apply.
    ztRect& operator+=(const ztRect& r);
    ztRect& operator*=(const ztRect& r);
};

inline bool operator==(const ztRect& a, const ztRect& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
inline bool operator!=(const ztRect& a, const ztRect& b)
{
    return !(a == b);
}
inline ztRect operator+(ztRect a, const ztRect& b)
{
    return a += b;
}
inline ztRect operator*(ztRect a, const ztRect& b)
{
    return a *= b;
}

extern ZTDLLIMPEXP const ztPoint ztDefaultPosition; // (-1, -1)
extern ZTDLLIMPEXP const ztSize ztDefaultSize;      // (-1, -1)

// The primary display, queried from the system on every call.
ZTDLLIMPEXP void ztDisplaySize(int* width, int* height);
ZTDLLIMPEXP ztSize ztGetDisplaySize();
ZTDLLIMPEXP void ztDisplaySizeMM(int* width, int* height);
ZTDLLIMPEXP ztSize ztGetDisplaySizeMM();
// The display minus the task bar and other docked desktop bars.
ZTDLLIMPEXP void ztClientDisplayRect(int* x, int* y, int* width, int* height);
ZTDLLIMPEXP ztRect ztGetClientDisplayRect();
// Logical pixels per inch on both axes.
ZTDLLIMPEXP ztSize ztGetDisplayPPI();
// Bits per pixel of the display.
ZTDLLIMPEXP int ztDisplayDepth();
// True when the display shows more than two colours.
ZTDLLIMPEXP bool ztColourDisplay();

#endif // ZT_GDICMN_H

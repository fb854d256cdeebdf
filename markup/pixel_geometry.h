// Pixel rectangles, points and extents of the markup control, in the same
// layout as the platform's RECT, POINT and SIZE.
#pragma once

#include <climits>
#include <cstdint>

struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct PixelPoint {
    int x = 0;
    int y = 0;
};

struct TextExtent {
    int cx = 0;
    int cy = 0;
};

// Left and top edges are inside, right and bottom edges outside.
inline bool RectContains(const PixelRect& r, PixelPoint p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// Layout positions grow with text the control cannot show (rules, lines past
// the bottom); they saturate instead of wrapping.
inline int ClampToInt(std::int64_t v)
{
    return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
}

inline int AddClamped(int a, int b)
{
    return ClampToInt(static_cast<std::int64_t>(a) + b);
}

inline bool operator==(const PixelRect& a, const PixelRect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

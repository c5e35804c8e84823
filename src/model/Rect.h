#pragma once
// A rectangle of graphic pixels, character cells or canvas pixels, end
// exclusive: it holds x0 <= x < x1, y0 <= y < y1. Zones, highlights, copied
// areas, effect regions, fill bounds and damaged canvas areas are all Rects.
#include <algorithm>

constexpr int kCellSize = 8;  // pixels along each side of a character cell

struct Rect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    static Rect sized(int x, int y, int width, int height) { return {x, y, x + width, y + height}; }
    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    bool contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
    // The smallest rectangle holding both; an empty one adds nothing.
    Rect merged(const Rect& other) const {
        if (empty()) return other;
        if (other.empty()) return *this;
        return {std::min(x0, other.x0), std::min(y0, other.y0), std::max(x1, other.x1),
                std::max(y1, other.y1)};
    }
    // The part inside bounds; empty when they do not meet.
    Rect clipped(const Rect& bounds) const {
        return {std::max(x0, bounds.x0), std::max(y0, bounds.y0), std::min(x1, bounds.x1),
                std::min(y1, bounds.y1)};
    }
    // Of a rectangle of pixels (x0, y0 >= 0): the character cells it touches.
    Rect cells() const {
        if (empty()) return {};
        return {x0 / kCellSize, y0 / kCellSize, (x1 + kCellSize - 1) / kCellSize,
                (y1 + kCellSize - 1) / kCellSize};
    }
    // Of a rectangle of cells: the pixels they cover.
    Rect cellPixels() const {
        return {x0 * kCellSize, y0 * kCellSize, x1 * kCellSize, y1 * kCellSize};
    }
    // Every coordinate times factor (graphic pixels to zoomed canvas pixels).
    Rect scaled(int factor) const { return {x0 * factor, y0 * factor, x1 * factor, y1 * factor}; }
    bool operator==(const Rect& o) const {
        return x0 == o.x0 && y0 == o.y0 && x1 == o.x1 && y1 == o.y1;
    }
    bool operator!=(const Rect& o) const { return !(*this == o); }
};

#pragma once
// The drawing tools' shapes: a line between two pixels, and the rectangle and
// ellipse that fit the box with two opposite corners at them, outlined or
// filled. Shift constrains the pointer's corner.
#include <cstdint>
#include <vector>

#include "model/Rect.h"

enum class ShapeKind { Line, Rectangle, FilledRectangle, Ellipse, FilledEllipse };

// The far end of a constrained drag from (x0, y0) towards (x1, y1): a line
// keeps to the nearest of the eight 45-degree directions, a box becomes a
// square as wide as the drag's larger side, on the pointer's side.
void constrainShape(ShapeKind kind, int x0, int y0, int& x1, int& y1);

// The pixels of a shape, as a bit per pixel of its bounding box.
class ShapePixels {
public:
    // The shape from (x0, y0) to (x1, y1), both pixels included, in either
    // order.
    ShapePixels(ShapeKind kind, int x0, int y0, int x1, int y1);

    // The box around every pixel of the shape, end exclusive.
    const Rect& bounds() const { return box; }
    bool contains(int x, int y) const {
        return box.contains(x, y) && bits[index(x, y)] != 0;
    }
    // Calls visit(x, y) once for every pixel of the shape, row by row.
    template <typename Visit>
    void forEach(Visit visit) const {
        for (int y = box.y0; y < box.y1; ++y)
            for (int x = box.x0; x < box.x1; ++x)
                if (bits[index(x, y)]) visit(x, y);
    }

private:
    size_t index(int x, int y) const {
        return static_cast<size_t>(y - box.y0) * static_cast<size_t>(box.width()) +
               static_cast<size_t>(x - box.x0);
    }
    void set(int x, int y) {
        if (box.contains(x, y)) bits[index(x, y)] = 1;
    }
    void line(int x0, int y0, int x1, int y1);
    void ellipse();
    // Every row filled between its leftmost and rightmost pixel.
    void fillRows();

    Rect box;
    std::vector<uint8_t> bits;
};

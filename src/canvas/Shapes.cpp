#include "canvas/Shapes.h"

#include <algorithm>
#include <cstdlib>

#include "canvas/LineStepper.h"

void constrainShape(ShapeKind kind, int x0, int y0, int& x1, int& y1) {
    const int dx = x1 - x0, dy = y1 - y0;
    const int ax = std::abs(dx), ay = std::abs(dy);
    const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
    if (kind == ShapeKind::Line) {
        // tan 22.5 degrees is 0.414: nearer the axis than that, along it.
        if (ay * 1000 < ax * 414) {
            y1 = y0;
        } else if (ax * 1000 < ay * 414) {
            x1 = x0;
        } else {
            const int side = std::max(ax, ay);
            x1 = x0 + sx * side;
            y1 = y0 + sy * side;
        }
        return;
    }
    const int side = std::max(ax, ay);
    x1 = x0 + sx * side;
    y1 = y0 + sy * side;
}

ShapePixels::ShapePixels(ShapeKind kind, int x0, int y0, int x1, int y1)
    : box{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1) + 1, std::max(y0, y1) + 1},
      bits(static_cast<size_t>(box.width()) * static_cast<size_t>(box.height()), 0) {
    switch (kind) {
        case ShapeKind::Line: line(x0, y0, x1, y1); break;
        case ShapeKind::Rectangle:
            line(box.x0, box.y0, box.x1 - 1, box.y0);
            line(box.x0, box.y1 - 1, box.x1 - 1, box.y1 - 1);
            line(box.x0, box.y0, box.x0, box.y1 - 1);
            line(box.x1 - 1, box.y0, box.x1 - 1, box.y1 - 1);
            break;
        case ShapeKind::FilledRectangle: std::fill(bits.begin(), bits.end(), 1); break;
        case ShapeKind::Ellipse: ellipse(); break;
        case ShapeKind::FilledEllipse:
            ellipse();
            fillRows();
            break;
    }
}

void ShapePixels::line(int x0, int y0, int x1, int y1) {
    set(x0, y0);
    stepLine(x0, y0, x1, y1, [this](int x, int y) { set(x, y); });
}

// The ellipse touching every side of the box: its four quarters are stepped
// together from the middle rows outwards, the error of each step kept in
// whole numbers, so boxes of even and odd sizes both come out symmetric.
void ShapePixels::ellipse() {
    // A box one pixel wide or high holds a straight line.
    if (box.width() == 1 || box.height() == 1) {
        std::fill(bits.begin(), bits.end(), 1);
        return;
    }
    int64_t x0 = box.x0, x1 = box.x1 - 1, y0 = box.y0, y1 = box.y1 - 1;
    int64_t a = x1 - x0, b = y1 - y0;
    const int64_t b1 = b & 1;
    int64_t dx = 4 * (1 - a) * b * b, dy = 4 * (b1 + 1) * a * a;
    int64_t err = dx + dy + b1 * a * a;
    y0 += (b + 1) / 2;
    y1 = y0 - b1;
    const int64_t a8 = 8 * a * a, b8 = 8 * b * b;
    const auto put = [this](int64_t x, int64_t y) { set(static_cast<int>(x), static_cast<int>(y)); };
    do {
        put(x1, y0);
        put(x0, y0);
        put(x0, y1);
        put(x1, y1);
        const int64_t e2 = 2 * err;
        if (e2 <= dy) {
            ++y0;
            --y1;
            err += dy += a8;
        }
        if (e2 >= dx || 2 * err > dy) {
            ++x0;
            --x1;
            err += dx += b8;
        }
    } while (x0 <= x1);
    // A flat ellipse stops short of its ends: they are finished straight.
    while (y0 - y1 <= b) {
        put(x0 - 1, y0);
        put(x1 + 1, y0++);
        put(x0 - 1, y1);
        put(x1 + 1, y1--);
    }
}

void ShapePixels::fillRows() {
    for (int y = box.y0; y < box.y1; ++y) {
        int left = box.x1, right = box.x0 - 1;
        for (int x = box.x0; x < box.x1; ++x)
            if (bits[index(x, y)]) {
                left = std::min(left, x);
                right = x;
            }
        for (int x = left; x <= right; ++x) bits[index(x, y)] = 1;
    }
}

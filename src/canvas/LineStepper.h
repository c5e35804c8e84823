#pragma once
// The pixels a drag visits between two pointer positions: a line stepped one
// pixel at a time along its longer axis.
#include <cstdlib>

// Calls visit(x, y) for every pixel after (x0, y0) up to and including
// (x1, y1); nothing when they are the same pixel.
template <typename Visit>
void stepLine(int x0, int y0, int x1, int y1, Visit visit) {
    const int dx2 = 2 * std::abs(x1 - x0), dy2 = 2 * std::abs(y1 - y0);
    const int sx = x1 < x0 ? -1 : 1, sy = y1 < y0 ? -1 : 1;
    if (dx2 > dy2) {
        int err = dy2 - dx2 / 2;
        while (x0 != x1) {
            if (err >= 0) {
                y0 += sy;
                err -= dx2;
            }
            x0 += sx;
            err += dy2;
            visit(x0, y0);
        }
    } else {
        int err = dx2 - dy2 / 2;
        while (y0 != y1) {
            if (err >= 0) {
                x0 += sx;
                err -= dy2;
            }
            y0 += sy;
            err += dx2;
            visit(x0, y0);
        }
    }
}

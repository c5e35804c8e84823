/*
 * Clips a rectangle to the picture before writing, so the pixel loops need no bounds tests.
 */
#include "model/Pixmap.h"

#include <algorithm>

void Pixmap::fillRect(int x, int y, int rw, int rh, Rgb c) {
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + rw, w), y1 = std::min(y + rh, h);
    // Also ends zero or negative sizes before a row pointer is taken.
    if (x0 >= x1 || y0 >= y1) return;
    for (int yy = y0; yy < y1; ++yy) {
        uint8_t* p = &pixels[index(x0, yy)];
        for (int xx = x0; xx < x1; ++xx, p += 3) {
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
        }
    }
}

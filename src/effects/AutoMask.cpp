#include "effects/AutoMask.h"

#include "canvas/Fill.h"

void autoMask(Layer& frame) {
    Layer& mask = *frame.mask;
    const int w = frame.width, h = frame.height;
    // Start from the graphic's pixels, so that the fills stop at them.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) mask.setPixel(x, y, frame.pixel(x, y));
    // Flood the background from every border pixel; a seed that is already
    // set (graphic, or background an earlier seed reached) starts nothing.
    for (int x = 0; x < w; ++x) {
        floodFill(mask, x, 0);
        floodFill(mask, x, h - 1);
    }
    for (int y = 1; y <= h - 2; ++y) {
        floodFill(mask, 0, y);
        floodFill(mask, w - 1, y);
    }
    // The graphic itself is never masked out.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (frame.pixel(x, y)) mask.setPixel(x, y, 0);
}

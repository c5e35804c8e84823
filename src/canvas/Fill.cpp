/*
 * Floods outwards from the seed over clear pixels, breadth first, and only then writes to the
 * plane. The visited bytes first keep pixels from being queued twice, then serve as the list of
 * pixels to set, which a pattern thins out beforehand.
 */
#include "canvas/Fill.h"

#include <cstdint>
#include <vector>

namespace {

int wrap(int value, int period) {
    // The remainder keeps the sign of value: with period 8, -1 gives -1 and becomes 7, so the
    // pattern continues unbroken left of and above the seed.
    const int r = value % period;
    return r < 0 ? r + period : r;
}

}  // namespace

FillResult floodFill(Layer& plane, int x, int y, const Clipboard* pattern) {
    FillResult result;
    if (!plane.contains(x, y) || plane.pixel(x, y)) return result;
    if (pattern &&
        (!pattern->valid() || pattern->patternWidth() < 1 || pattern->patternHeight() < 1))
        return result;
    const int w = plane.width, h = plane.height;

    // Every pixel enters the queue at most once (the visited bytes see to
    // that), so a queue as long as the graphic has pixels can never overflow,
    // whatever the shape of the region: no wrapping and no lost entries.
    std::vector<uint8_t> visited(static_cast<size_t>(w) * h, 0);
    std::vector<uint16_t> queue(static_cast<size_t>(w) * h);
    size_t readIndex = 0, writeIndex = 0;
    result.filled = true;
    int minX = w, minY = h, maxX = 0, maxY = 0;

    auto push = [&](int px, int py) {
        // Marked on entry, not on removal, or a pixel with two queued neighbours would enter
        // twice.
        visited[static_cast<size_t>(py) * w + px] = 1;
        if (px < minX) minX = px;
        if (py < minY) minY = py;
        if (px > maxX) maxX = px;
        if (py > maxY) maxY = py;
        // One byte per coordinate, so the plane must not exceed 256 pixels either way: (10, 3)
        // packs to 778.
        queue[writeIndex++] = static_cast<uint16_t>(px + 256 * py);
    };
    auto consider = [&](int px, int py) {
        if (!visited[static_cast<size_t>(py) * w + px] && !plane.pixel(px, py)) push(px, py);
    };

    push(x, y);
    while (readIndex != writeIndex) {
        const int entry = queue[readIndex++];
        const int px = entry & 0xFF, py = entry >> 8;
        if (py > 0) consider(px, py - 1);
        if (py < h - 1) consider(px, py + 1);
        if (px > 0) consider(px - 1, py);
        if (px < w - 1) consider(px + 1, py);
    }

    // Marks are cleared only after the search has ended, since during it a cleared mark would let
    // the pixel be queued again.
    if (pattern) {
        const int pw = pattern->patternWidth(), ph = pattern->patternHeight();
        for (int yy = minY; yy <= maxY; ++yy)
            for (int xx = minX; xx <= maxX; ++xx)
                if (!pattern->patternPixel(wrap(xx - x, pw), wrap(yy - y, ph)))
                    visited[static_cast<size_t>(yy) * w + xx] = 0;
    }
    for (int yy = minY; yy <= maxY; ++yy)
        for (int xx = minX; xx <= maxX; ++xx)
            if (visited[static_cast<size_t>(yy) * w + xx]) plane.setPixel(xx, yy, 1);
    // The maxima are inclusive and Rect's far edges exclusive, hence the + 1. With a pattern these
    // are still the bounds of the whole region.
    result.bounds = {minX, minY, maxX + 1, maxY + 1};
    return result;
}

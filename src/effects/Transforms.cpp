#include "effects/Transforms.h"

#include <algorithm>

namespace {

// Writes newBit(x, y) for every pixel of the area into the scratch plane, then
// copies the area back into the plane. newBit reads the untouched plane.
template <class NewBit>
void remapPixels(Layer& plane, Layer& scratch, const Rect& a, NewBit newBit) {
    for (int y = a.y0; y < a.y1; ++y)
        for (int x = a.x0; x < a.x1; ++x) scratch.setPixel(x, y, newBit(x, y));
    for (int y = a.y0; y < a.y1; ++y)
        for (int x = a.x0; x < a.x1; ++x) plane.setPixel(x, y, scratch.pixel(x, y));
}

// The same for the attribute bytes of an area of cells.
template <class NewAttribute>
void remapAttributes(Layer& plane, Layer& scratch, const Rect& cells, NewAttribute newAttribute) {
    for (int r = cells.y0; r < cells.y1; ++r)
        for (int c = cells.x0; c < cells.x1; ++c) scratch.cellAttribute(c, r) = newAttribute(c, r);
    for (int r = cells.y0; r < cells.y1; ++r)
        for (int c = cells.x0; c < cells.x1; ++c)
            plane.cellAttribute(c, r) = scratch.cellAttribute(c, r);
}

// Where position pos of a line of extent positions starting at origin takes its
// content from after a move of step positions (forward: towards higher
// positions). -1 when the content is shifted in from outside.
int moveSource(int pos, int origin, int extent, int step, bool forward, bool shift) {
    int source = pos - origin + (forward ? -step : step);
    if (source < 0 || source >= extent) {
        if (shift) return -1;
        source = forward ? source + extent : source - extent;
    }
    return origin + source;
}

uint8_t swapInkAndPaper(uint8_t a) {
    return static_cast<uint8_t>((a & 0xC0) | ((a & 7) << 3) | ((a >> 3) & 7));
}

Rect rotate(bool clockwise, Layer& pix, Layer& attr, Layer& scratch, const TransformParams& p,
            const Rect& region) {
    const int x0 = region.x0, y0 = region.y0;
    const int s = std::min(region.x1 - region.x0, region.y1 - region.y0);
    // In coordinates relative to the square's corner, clockwise: new(u, v) =
    // old(v, s - 1 - u); anticlockwise: new(u, v) = old(s - 1 - v, u).
    if (p.pixels)
        remapPixels(pix, scratch, Rect{x0, y0, x0 + s, y0 + s}, [&](int x, int y) {
            const int u = x - x0, v = y - y0;
            return clockwise ? pix.pixel(x0 + v, y0 + s - 1 - u)
                             : pix.pixel(x0 + s - 1 - v, y0 + u);
        });
    const int cx0 = x0 / 8, cy0 = y0 / 8;
    if (p.attributes && (x0 + s) % 8 == 0 && (y0 + s) % 8 == 0) {
        // Both ends lie on cell boundaries, so x0 and y0 share their offset
        // within a cell and the square covers n x n cells.
        const int n = (x0 + s + 7) / 8 - cx0;
        remapAttributes(attr, scratch, Rect{cx0, cy0, cx0 + n, cy0 + n}, [&](int c, int r) {
            const int i = c - cx0, j = r - cy0;
            return clockwise ? attr.cellAttribute(cx0 + j, cy0 + n - 1 - i)
                             : attr.cellAttribute(cx0 + n - 1 - j, cy0 + i);
        });
    }
    return Rect{x0, y0, x0 + s, y0 + s}.cells();
}

Rect move(Transform kind, Layer& pix, Layer& attr, Layer& scratch, const TransformParams& p,
          const Rect& region, const Rect& cells) {
    const bool vertical = kind == Transform::MoveUp || kind == Transform::MoveDown;
    const bool forward = kind == Transform::MoveDown || kind == Transform::MoveRight;
    const int extent = vertical ? region.y1 - region.y0 : region.x1 - region.x0;
    const int origin = vertical ? region.y0 : region.x0;
    const int step = p.charStep ? 8 : 1;
    if (p.charStep ? extent <= 8 : extent < 2) return Rect{};

    // A one-pixel move is a pixel operation whatever the planes chosen.
    if (p.pixels || !p.charStep)
        remapPixels(pix, scratch, Rect{region.x0, region.y0, region.x1, region.y1},
                    [&](int x, int y) {
                        const int from =
                            moveSource(vertical ? y : x, origin, extent, step, forward, p.shift);
                        if (from < 0) return 0;
                        return vertical ? pix.pixel(x, from) : pix.pixel(from, y);
                    });
    if (p.attributes && p.charStep) {
        const int cellOrigin = vertical ? cells.y0 : cells.x0;
        const int cellExtent = vertical ? cells.y1 - cells.y0 : cells.x1 - cells.x0;
        remapAttributes(
            attr, scratch, Rect{cells.x0, cells.y0, cells.x1, cells.y1}, [&](int c, int r) {
                const int from =
                    moveSource(vertical ? r : c, cellOrigin, cellExtent, 1, forward, p.shift);
                if (from < 0) return kBlankAttribute;
                return vertical ? attr.cellAttribute(c, from) : attr.cellAttribute(from, r);
            });
    }
    return cells;
}

}  // namespace

Rect applyTransform(Transform kind, Layer& pix, Layer& attr, const TransformParams& p) {
    // Both planes belong to one frame and have its size; cut to the smaller anyway.
    const Rect region = p.region.clipped(
        {0, 0, std::min(pix.width, attr.width), std::min(pix.height, attr.height)});
    if (region.empty()) return Rect{};

    Layer scratch;
    scratch.init(pix.widthChars * 8, pix.heightChars * 8);
    const Rect cells = region.cells();
    const int x0 = region.x0, y0 = region.y0, x1 = region.x1, y1 = region.y1;
    const int cLast = cells.x1 - 1, rLast = cells.y1 - 1;

    switch (kind) {
        case Transform::Invert:
            if (p.pixels)
                remapPixels(pix, scratch, region, [&](int x, int y) { return !pix.pixel(x, y); });
            if (p.attributes)
                remapAttributes(attr, scratch, cells, [&](int c, int r) {
                    return swapInkAndPaper(attr.cellAttribute(c, r));
                });
            return cells;
        case Transform::FlipX:
            if (p.pixels)
                remapPixels(pix, scratch, region,
                            [&](int x, int y) { return pix.pixel(x0 + x1 - 1 - x, y); });
            if (p.attributes)
                remapAttributes(attr, scratch, cells, [&](int c, int r) {
                    return attr.cellAttribute(cells.x0 + cLast - c, r);
                });
            return cells;
        case Transform::FlipY:
            if (p.pixels)
                remapPixels(pix, scratch, region,
                            [&](int x, int y) { return pix.pixel(x, y0 + y1 - 1 - y); });
            if (p.attributes)
                remapAttributes(attr, scratch, cells, [&](int c, int r) {
                    return attr.cellAttribute(c, cells.y0 + rLast - r);
                });
            return cells;
        case Transform::RotateClockwise:
        case Transform::RotateAnticlockwise:
            return rotate(kind == Transform::RotateClockwise, pix, attr, scratch, p, region);
        case Transform::MoveLeft:
        case Transform::MoveRight:
        case Transform::MoveUp:
        case Transform::MoveDown: return move(kind, pix, attr, scratch, p, region, cells);
    }
    return Rect{};
}

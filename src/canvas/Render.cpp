#include "canvas/Render.h"

#include <algorithm>

#include "canvas/Palette.h"

namespace {

int attributeColourIndex(uint8_t attr, int bit) {
    const int bright = (attr >> 6) & 1;
    return bright * 8 + (bit ? (attr & 7) : ((attr >> 3) & 7));
}

int maskViewColourIndex(const Layer& frame, int x, int y) {
    return kMaskViewIndex[frame.mask->pixel(x, y) * 2 + frame.pixel(x, y)];
}

void putScaled(Pixmap& p, int scale, int x, int y, Rgb c) {
    if (scale == 1) p.set(x, y, c);
    else p.fillRect(x * scale, y * scale, scale, scale, c);
}

}  // namespace

Rgb pixelColour(const Layer& frame, bool maskView, const ZoneHighlight& zone, int x, int y) {
    const int index = (maskView && frame.mask)
                          ? maskViewColourIndex(frame, x, y)
                          : attributeColourIndex(frame.attributeAt(x, y), frame.pixel(x, y));
    return paletteColour(index, zone.contains(x, y));
}

void renderPreviewCells(Layer& frame, bool useMask, const ZoneHighlight& zone, const Rect& cells) {
    const Rect shown = cells.clipped({0, 0, frame.widthChars, frame.heightChars});
    const int col0 = shown.x0, row0 = shown.y0, col1 = shown.x1, row1 = shown.y1;
    for (int s = 0; s < 3; ++s) {
        Pixmap* p = frame.previews[s].get();
        if (!p) continue;
        for (int col = col0; col < col1; ++col)
            for (int row = row0; row < row1; ++row) {
                const uint8_t a = frame.cellAttribute(col, row);
                const int ink = attributeColourIndex(a, 1), paper = attributeColourIndex(a, 0);
                for (int x = col * 8; x < col * 8 + 8; ++x)
                    for (int y = row * 8; y < row * 8 + 8; ++y) {
                        if (!frame.contains(x, y)) continue;
                        const int index = frame.pixel(x, y) ? ink : paper;
                        putScaled(*p, s + 1, x, y, paletteColour(index, zone.contains(x, y)));
                    }
            }
    }
    if (!useMask || !frame.mask) return;
    Layer& mask = *frame.mask;
    for (int s = 0; s < 3; ++s) {
        Pixmap* p = mask.previews[s].get();
        if (!p) continue;
        for (int x = col0 * 8; x < col1 * 8; ++x)
            for (int y = row0 * 8; y < row1 * 8; ++y) {
                if (!frame.contains(x, y)) continue;
                putScaled(*p, s + 1, x, y,
                          paletteColour(maskViewColourIndex(frame, x, y), zone.contains(x, y)));
            }
    }
}

void renderPreviewPixel(Layer& frame, bool useMask, const ZoneHighlight& zone, int x, int y) {
    if (!frame.contains(x, y)) return;
    const Rgb c = pixelColour(frame, false, zone, x, y);
    for (int s = 0; s < 3; ++s)
        if (frame.previews[s]) putScaled(*frame.previews[s], s + 1, x, y, c);
    if (!useMask || !frame.mask) return;
    const Rgb m = pixelColour(frame, true, zone, x, y);
    for (int s = 0; s < 3; ++s)
        if (frame.mask->previews[s]) putScaled(*frame.mask->previews[s], s + 1, x, y, m);
}

void drawPixelBlocks(Pixmap& back, const Layer& frame, const ZoneHighlight& zone,
                     const BlockView& view, const Rect& pixels) {
    const int f = zoomFactor(view.zoomIndex);
    const bool grid = view.zoomIndex >= 4 && (view.pixelGrid || view.charGrid);
    const int pixelGridIndex = view.maskView ? kMaskPixelGridColour : kPixelGridColour;
    const int charGridIndex = view.maskView ? kMaskCharGridColour : kCharGridColour;
    const Rect shown = pixels.clipped({0, 0, frame.width, frame.height});
    const int x0 = shown.x0, y0 = shown.y0, x1 = shown.x1, y1 = shown.y1;
    for (int y = y0; y < y1; ++y) {
        const int by = (y - view.viewY / f) * f;
        const bool rowEdge = (y & 7) == 7;
        for (int x = x0; x < x1; ++x) {
            const int bx = (x - view.viewX / f) * f;
            const bool hi = zone.contains(x, y);
            back.fillRect(bx, by, f, f, pixelColour(frame, view.maskView, zone, x, y));
            if (!grid) continue;
            const bool colEdge = (x & 7) == 7;
            // Vertical line on the last column of the square, horizontal on its last row.
            int vertical = -1, horizontal = -1;
            int horizontalEnd = bx + f;
            if (view.pixelGrid && view.charGrid) {
                vertical = colEdge ? charGridIndex : pixelGridIndex;
                horizontal = rowEdge ? charGridIndex : pixelGridIndex;
                if (colEdge) horizontalEnd = bx + f - 1;
            } else if (view.pixelGrid) {
                vertical = horizontal = pixelGridIndex;
            } else {
                if (colEdge) vertical = charGridIndex;
                if (rowEdge) horizontal = charGridIndex;
            }
            if (vertical >= 0) back.fillRect(bx + f - 1, by, 1, f, paletteColour(vertical, hi));
            if (horizontal >= 0)
                back.fillRect(bx, by + f - 1, horizontalEnd - bx, 1, paletteColour(horizontal, hi));
        }
    }
}

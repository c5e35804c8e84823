#include "canvas/Render.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "canvas/Palette.h"

namespace {

constexpr uint8_t kFlashBit = 0x80;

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

Rgb transparencyColour(int x, int y, bool highlighted) {
    const bool light = ((x / kTransparencyCheck) + (y / kTransparencyCheck)) % 2 == 0;
    const uint8_t v = light ? (highlighted ? 51 : 204) : (highlighted ? 102 : 153);
    return Rgb{v, v, v};
}

Rgb pixelColour(const Layer& frame, bool maskView, const RenderView& shown, int x, int y) {
    const Layer& from = shown.source(frame, x, y);
    if (shown.showTransparency && !maskView && maskedOff(from, x, y))
        return transparencyColour(x, y, shown.highlighted(x, y));
    int index;
    if (maskView && from.mask) {
        index = maskViewColourIndex(from, x, y);
    } else {
        const uint8_t attr = from.attributeAt(x, y);
        int bit = from.pixel(x, y);
        // Ink and paper exchanged: the other of the two for every pixel.
        if (shown.flashSwapped && (attr & kFlashBit)) bit ^= 1;
        index = attributeColourIndex(attr, bit);
    }
    return paletteColour(index, shown.highlighted(x, y));
}

void renderPreview(const Layer& frame, bool maskView, const ZoneHighlight& zone, const Rect& cells,
                   Pixmap& preview, int scale) {
    renderPreview(frame, maskView, zoneOnly(zone), cells, preview, scale);
}

Pixmap renderPreview(const Layer& frame, bool maskView, const RenderView& shown, int scale) {
    Pixmap picture(frame.width * scale, frame.height * scale);
    renderPreview(frame, maskView, shown, {0, 0, frame.widthChars, frame.heightChars}, picture,
                  scale);
    return picture;
}

void renderPreview(const Layer& frame, bool maskView, const RenderView& shown, const Rect& cells,
                   Pixmap& preview, int scale) {
    const Rect pixels = cells.clipped({0, 0, frame.widthChars, frame.heightChars})
                            .cellPixels()
                            .clipped({0, 0, frame.width, frame.height})
                            .clipped({0, 0, preview.width() / scale, preview.height() / scale});
    if (pixels.empty()) return;
    const size_t rowBytes = static_cast<size_t>(pixels.width()) * scale * 3;
    for (int y = pixels.y0; y < pixels.y1; ++y) {
        // One screen row of the graphic row, then the same again for the
        // other rows of the scale.
        uint8_t* out = preview.row(y * scale) + static_cast<size_t>(pixels.x0) * scale * 3;
        uint8_t* p = out;
        for (int x = pixels.x0; x < pixels.x1; ++x) {
            const Rgb c = pixelColour(frame, maskView, shown, x, y);
            for (int i = 0; i < scale; ++i, p += 3) {
                p[0] = c.r;
                p[1] = c.g;
                p[2] = c.b;
            }
        }
        for (int i = 1; i < scale; ++i)
            std::memcpy(preview.row(y * scale + i) + static_cast<size_t>(pixels.x0) * scale * 3,
                        out, rowBytes);
    }
}

Pixmap renderPreview(const Layer& frame, bool maskView, const ZoneHighlight& zone, int scale) {
    Pixmap preview(frame.width * scale, frame.height * scale);
    renderPreview(frame, maskView, zone, {0, 0, frame.widthChars, frame.heightChars}, preview,
                  scale);
    return preview;
}

void renderPreviewCells(Layer& frame, bool useMask, const ZoneHighlight& zone, const Rect& cells) {
    for (int s = 0; s < 3; ++s)
        if (frame.previews[s]) renderPreview(frame, false, zone, cells, *frame.previews[s], s + 1);
    if (!useMask || !frame.mask) return;
    for (int s = 0; s < 3; ++s)
        if (frame.mask->previews[s])
            renderPreview(frame, true, zone, cells, *frame.mask->previews[s], s + 1);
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

namespace {

// The colours of one graphic row's squares in the rows of the screen: the
// rows above the horizontal grid line, and the row the line is on.
struct BlockRowColours {
    std::vector<uint32_t> inner, lined;
};

}  // namespace

void paintPixelBlocks(CanvasSurface& surface, const Layer& frame, const RenderView& shown,
                      const BlockView& view, const Rect& area) {
    const int f = zoomFactor(view.zoomIndex);
    const Rect canvas = area.clipped({0, 0, frame.width * f, frame.height * f});
    if (canvas.empty()) return;
    const bool grid = view.zoomIndex >= 4 && (view.pixelGrid || view.charGrid);
    const int pixelGridIndex = view.maskView ? kMaskPixelGridColour : kPixelGridColour;
    const int charGridIndex = view.maskView ? kMaskCharGridColour : kCharGridColour;
    // Kept from paint to paint: a paint allocates nothing once the first one
    // has sized them.
    static thread_local BlockRowColours rows;
    const int width = canvas.width();
    rows.inner.resize(static_cast<size_t>(width));
    rows.lined.resize(static_cast<size_t>(width));
    const int x0 = canvas.x0 / f, x1 = (canvas.x1 + f - 1) / f;
    const int y0 = canvas.y0 / f, y1 = (canvas.y1 + f - 1) / f;
    for (int y = y0; y < y1; ++y) {
        const bool rowEdge = (y & 7) == 7;
        // The horizontal line: every row with the pixel grid, a cell's last
        // row with the character grid alone.
        const bool lined = grid && (view.pixelGrid || rowEdge);
        for (int x = x0; x < x1; ++x) {
            // Canvas columns of the square, and the same as indexes into the rows.
            const int bx = x * f;
            const int from = std::max(bx, canvas.x0) - canvas.x0;
            const int to = std::min(bx + f, canvas.x1) - canvas.x0;
            const int last = bx + f - 1 - canvas.x0;  // the vertical line's column
            const bool hi = shown.highlighted(x, y);
            const uint32_t colour = packedRgb(pixelColour(frame, view.maskView, shown, x, y));
            std::fill(rows.inner.begin() + from, rows.inner.begin() + to, colour);
            if (!grid) continue;
            const bool colEdge = (x & 7) == 7;
            // Vertical line on the last column of the square, horizontal on its
            // last row. With both grids the character line wins where they cross
            // at a cell's corner; across a cell's bottom the line between
            // squares takes the colour of the horizontal line.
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
            const bool lastShown = last < to;
            if (vertical >= 0 && lastShown)
                rows.inner[last] = packedRgb(paletteColour(vertical, hi));
            if (!lined) continue;
            std::copy(rows.inner.begin() + from, rows.inner.begin() + to,
                      rows.lined.begin() + from);
            if (horizontal >= 0) {
                const int end = std::min(horizontalEnd, canvas.x1) - canvas.x0;
                if (from < end)
                    std::fill(rows.lined.begin() + from, rows.lined.begin() + end,
                              packedRgb(paletteColour(horizontal, hi)));
            }
        }
        // Screen rows of the square: the line, when there is one, on the last.
        const int top = std::max(y * f, canvas.y0);
        const int lineRow = lined ? y * f + f - 1 : y * f + f;
        const int innerEnd = std::min(lineRow, canvas.y1);
        if (top < innerEnd)
            surface.fillRows(rows.inner.data(), width, canvas.x0, top, innerEnd - top);
        if (lined && lineRow >= canvas.y0 && lineRow < canvas.y1)
            surface.fillRows(rows.lined.data(), width, canvas.x0, lineRow, 1);
    }
}

/*
 * Copies a zone of pixels with the attributes of its cells into a private Layer, and stamps that
 * block back into a plane. copy keeps the zone's offset inside its first cell; paste skips that
 * margin when it writes pixels and compares the offset with the target position to decide whether
 * attributes may follow.
 */
#include "canvas/Clipboard.h"

#include <algorithm>

void Clipboard::copy(const Layer& source, const Layer& attributes, const Rect& zone,
                     bool fromMask) {
    const int x0 = zone.x0, y0 = zone.y0, x1 = zone.x1, y1 = zone.y1;
    const Rect cells = zone.cells();
    const int cx0 = cells.x0, cy0 = cells.y0, cx1 = cells.x1, cy1 = cells.y1;
    layer_.release();
    // A zone from x 10 to 20 starts in cell 1, so the Layer is 20 - 8 = 12 wide with x offset 2.
    layer_.init(x1 - 8 * cx0, y1 - 8 * cy0);
    // Both offsets must be stored before the pixel loop, which reads them back through xOffset()
    // and yOffset().
    layer_.planes = x0 - 8 * cx0;     // x offset
    layer_.lastFrame = y0 - 8 * cy0;  // y offset
    for (int j = y0; j < y1; ++j)
        for (int i = x0; i < x1; ++i)
            if (source.pixel(i, j)) layer_.setPixel(i - x0 + xOffset(), j - y0 + yOffset(), 1);
    for (int cy = cy0; cy < cy1; ++cy)
        for (int cx = cx0; cx < cx1; ++cx)
            layer_.cellAttribute(cx - cx0, cy - cy0) = attributes.cellAttribute(cx, cy);
    fromMask_ = fromMask;
    valid_ = true;
}

Rect Clipboard::paste(Layer& plane, Layer& graphic, int x, int y, bool attributesAllowed) const {
    Rect changed;
    if (!valid_ || !plane.contains(x, y)) return changed;
    const int ox = xOffset(), oy = yOffset();
    const int cw = layer_.width, ch = layer_.height;
    // Columns that would pass the right edge: 10 columns pasted at x 250 of a 256-wide plane give
    // 4, so 6 are written.
    const int overX = std::max(0, x + (cw - ox) - plane.width);
    const int overY = std::max(0, y + (ch - oy) - plane.height);
    for (int j = oy; j < ch - overY; ++j)
        for (int i = ox; i < cw - overX; ++i)
            plane.setPixel(x + i - ox, y + j - oy, layer_.pixel(i, j));
    const int pastedW = cw - ox - overX, pastedH = ch - oy - overY;
    if (pastedW > 0 && pastedH > 0) changed = Rect::sized(x, y, pastedW, pastedH).cells();

    // Attributes only when the block lands with the alignment it was copied
    // with, so each copied cell covers exactly one cell of the graphic.
    if (attributesAllowed && !fromMask_ && x % 8 == ox && y % 8 == oy) {
        const int cx = x / 8, cy = y / 8;
        // Cells are cut against graphic separately from the pixels, which were cut against plane.
        const int overCX = std::max(0, cx + layer_.widthChars - graphic.widthChars);
        const int overCY = std::max(0, cy + layer_.heightChars - graphic.heightChars);
        const int cols = layer_.widthChars - overCX, rows = layer_.heightChars - overCY;
        for (int j = 0; j < rows; ++j)
            for (int i = 0; i < cols; ++i)
                graphic.cellAttribute(cx + i, cy + j) = layer_.cellAttribute(i, j);
        // Both rectangles count cells by now, so they can be merged.
        if (cols > 0 && rows > 0) changed = changed.merged({cx, cy, cx + cols, cy + rows});
    }
    return changed;
}

/*
 * Expands one row of 0xRRGGBB values into a picture of count identical rows, three bytes per
 * pixel, and hands it to the surface's blit in one call.
 */
#include "canvas/CanvasSurface.h"

void CanvasSurface::fillRows(const uint32_t* row, int width, int dstX, int dstY, int count) {
    if (width <= 0 || count <= 0) return;
    Pixmap rows(width, count);
    for (int y = 0; y < count; ++y) {
        uint8_t* out = rows.row(y);
        for (int x = 0; x < width; ++x, out += 3) {
            out[0] = static_cast<uint8_t>(row[x] >> 16);
            out[1] = static_cast<uint8_t>(row[x] >> 8);
            out[2] = static_cast<uint8_t>(row[x]);
        }
    }
    blit(rows, 0, 0, width, count, dstX, dstY);
}

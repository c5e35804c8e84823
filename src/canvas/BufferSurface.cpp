#include "canvas/BufferSurface.h"

#include <algorithm>

namespace {

uint32_t* rowOf(uint32_t* pixels, int stride, int y) {
    return reinterpret_cast<uint32_t*>(reinterpret_cast<unsigned char*>(pixels) +
                                       static_cast<size_t>(y) * stride);
}

}  // namespace

void BufferSurface::attach(uint32_t* buffer, int strideBytes, const Rect& area) {
    pixels = buffer;
    stride = strideBytes;
    shown = area;
    copiedAreas.clear();  // keeps its room: no allocation per paint
}

void BufferSurface::blit(const Pixmap& source, int srcX, int srcY, int width, int height, int dstX,
                         int dstY) {
    if (!pixels) return;
    // Keep to the part of the request inside the pixmap, then to the part of
    // that inside the buffer.
    if (srcX < 0) {
        width += srcX;
        dstX -= srcX;
        srcX = 0;
    }
    if (srcY < 0) {
        height += srcY;
        dstY -= srcY;
        srcY = 0;
    }
    width = std::min(width, source.width() - srcX);
    height = std::min(height, source.height() - srcY);
    const Rect to = Rect::sized(dstX, dstY, width, height).clipped(shown);
    if (to.empty()) return;
    const int sx = srcX + to.x0 - dstX, sy = srcY + to.y0 - dstY;
    for (int y = 0; y < to.height(); ++y) {
        const uint8_t* in = source.row(sy + y) + static_cast<size_t>(sx) * 3;
        uint32_t* out = rowOf(pixels, stride, to.y0 - shown.y0 + y) + (to.x0 - shown.x0);
        for (int x = 0; x < to.width(); ++x, in += 3)
            out[x] = (uint32_t{in[0]} << 16) | (uint32_t{in[1]} << 8) | in[2];
    }
    copiedAreas.push_back(to);
}

uint32_t BufferSurface::pixel(int x, int y) const {
    if (!pixels || !shown.contains(x, y)) return 0;
    return rowOf(pixels, stride, y - shown.y0)[x - shown.x0] & 0xFFFFFFu;
}

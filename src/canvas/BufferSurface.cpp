#include "canvas/BufferSurface.h"

#include <algorithm>
#include <cstring>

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
    remember(to);
}

void BufferSurface::fillRows(const uint32_t* row, int width, int dstX, int dstY, int count) {
    if (!pixels) return;
    const Rect to = Rect::sized(dstX, dstY, width, count).clipped(shown);
    if (to.empty()) return;
    const uint32_t* in = row + (to.x0 - dstX);
    const size_t bytes = static_cast<size_t>(to.width()) * sizeof(uint32_t);
    for (int y = to.y0; y < to.y1; ++y)
        std::memcpy(rowOf(pixels, stride, y - shown.y0) + (to.x0 - shown.x0), in, bytes);
    remember(to);
}

// A paint of blocks hands on its rows one run at a time: they are kept as
// one area, so that showing them is one rectangle, not hundreds.
void BufferSurface::remember(const Rect& to) {
    if (!copiedAreas.empty()) {
        Rect& last = copiedAreas.back();
        if (last.x0 == to.x0 && last.x1 == to.x1 && last.y1 == to.y0) {
            last.y1 = to.y1;
            return;
        }
    }
    copiedAreas.push_back(to);
}

uint32_t BufferSurface::pixel(int x, int y) const {
    if (!pixels || !shown.contains(x, y)) return 0;
    return rowOf(pixels, stride, y - shown.y0)[x - shown.x0] & 0xFFFFFFu;
}

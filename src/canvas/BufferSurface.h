#pragma once
// A canvas surface over a 32-bit pixel buffer owned by someone else (one
// 0x00RRGGBB word a pixel, rows stride bytes apart), the form the window
// system paints from: the canvas window wraps its kept screen image in one,
// so a paint converts only the pixels the editor hands on, straight into it.
#include <cstdint>
#include <vector>

#include "canvas/CanvasSurface.h"

class BufferSurface : public CanvasSurface {
public:
    // The buffer shows the canvas pixels of area; rows are stride bytes apart.
    // Forgets what was copied before.
    void attach(uint32_t* pixels, int strideBytes, const Rect& area);
    // Converts the part of the picture that falls inside both the pixmap and
    // the buffer, and remembers where it went.
    void blit(const Pixmap& source, int srcX, int srcY, int width, int height, int dstX,
              int dstY) override;
    // Copies the row straight into the buffer's rows.
    void fillRows(const uint32_t* row, int width, int dstX, int dstY, int count) override;

    // Where blits went since attach, in canvas pixels; areas that continue
    // the last one downwards are merged into it.
    const std::vector<Rect>& copied() const { return copiedAreas; }
    const Rect& area() const { return shown; }
    // The buffer's pixel at canvas pixel (x, y), as 0xRRGGBB; 0 outside it.
    uint32_t pixel(int x, int y) const;

private:
    void remember(const Rect& to);

    uint32_t* pixels = nullptr;
    int stride = 0;
    Rect shown;
    std::vector<Rect> copiedAreas;
};

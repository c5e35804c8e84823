#pragma once
// Where the canvas goes on screen, and which part of it is to be painted.
#include <cstdint>

#include "model/Pixmap.h"
#include "model/Rect.h"

// The canvas window's paint target. Coordinates dstX, dstY are canvas-window
// pixels (the zoomed graphic's own coordinates).
class CanvasSurface {
public:
    virtual ~CanvasSurface() = default;
    virtual void blit(const Pixmap& source, int srcX, int srcY, int width, int height, int dstX,
                      int dstY) = 0;
    // Puts one row of width 0xRRGGBB pixels into count rows, the first at
    // (dstX, dstY). A surface that keeps 32-bit pixels copies it straight in;
    // by default it goes through blit.
    virtual void fillRows(const uint32_t* row, int width, int dstX, int dstY, int count);
};

// A paint request: the visible part of the canvas (the scroll position and
// client size of the scrolled window, in canvas pixels) and the area of it
// the window system asked to have painted.
struct CanvasView {
    int viewX = 0;
    int viewY = 0;
    int clientWidth = 0;
    int clientHeight = 0;
    Rect damaged;  // canvas pixels

    Rect visible() const { return Rect::sized(viewX, viewY, clientWidth, clientHeight); }
};

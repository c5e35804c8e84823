#pragma once
// Rendering of a frame into pixmaps: the three previews of a Layer (scale 1,
// 2, 3) and zoomed pixel blocks with their grid lines in the back buffer.
#include "model/Layer.h"
#include "model/Pixmap.h"

// The selected zone as the renderer needs it: pixels x0 <= x < x1,
// y0 <= y < y1 are highlighted while closed is true.
struct ZoneHighlight {
    bool closed = false;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool contains(int x, int y) const {
        return closed && x >= x0 && x < x1 && y >= y0 && y < y1;
    }
};

// Colour of graphic pixel (x, y) of frame: from the cell's attribute, or in
// the mask view (maskView and frame has a mask) from the mask and plane bits.
Rgb pixelColour(const Layer& frame, bool maskView, const ZoneHighlight& zone, int x, int y);

// Re-renders cells col0 <= column < col1, row0 <= row < row1 into the
// previews of frame and, when useMask, the mask view into the mask's previews.
void renderPreviewCells(Layer& frame, bool useMask, const ZoneHighlight& zone, int col0, int row0,
                        int col1, int row1);
void renderPreviewPixel(Layer& frame, bool useMask, const ZoneHighlight& zone, int x, int y);

struct BlockView {
    int zoomIndex = 5;
    int viewX = 0;  // scroll position in screen pixels
    int viewY = 0;
    bool pixelGrid = true;
    bool charGrid = true;
    bool maskView = false;
};

// Paints graphic pixels x0 <= x < x1, y0 <= y < y1 of frame as zoomed squares
// with their grid lines into back, at (x - viewX / f) * f, (y - viewY / f) * f.
void drawPixelBlocks(Pixmap& back, const Layer& frame, const ZoneHighlight& zone,
                     const BlockView& view, int x0, int y0, int x1, int y1);

#pragma once
// Rendering of a frame into pixmaps: the three previews of a Layer (scale 1,
// 2, 3) and zoomed pixel blocks with their grid lines in the back buffer.
#include "model/Layer.h"
#include "model/Pixmap.h"
#include "model/Rect.h"

// The selected zone as the renderer needs it: the pixels of area are
// highlighted while closed is true.
struct ZoneHighlight {
    bool closed = false;
    Rect area;
    bool contains(int x, int y) const { return closed && area.contains(x, y); }
};

// Colour of graphic pixel (x, y) of frame: from the cell's attribute, or in
// the mask view (maskView and frame has a mask) from the mask and plane bits.
Rgb pixelColour(const Layer& frame, bool maskView, const ZoneHighlight& zone, int x, int y);

// Re-renders the cells into the previews of frame and, when useMask, the
// mask view into the mask's previews.
void renderPreviewCells(Layer& frame, bool useMask, const ZoneHighlight& zone, const Rect& cells);
void renderPreviewPixel(Layer& frame, bool useMask, const ZoneHighlight& zone, int x, int y);

struct BlockView {
    int zoomIndex = 5;
    int viewX = 0;  // scroll position in screen pixels
    int viewY = 0;
    bool pixelGrid = true;
    bool charGrid = true;
    bool maskView = false;
};

// Paints the graphic pixels of frame as zoomed squares with their grid lines
// into back, pixel (x, y) at ((x - viewX / f) * f, (y - viewY / f) * f).
void drawPixelBlocks(Pixmap& back, const Layer& frame, const ZoneHighlight& zone,
                     const BlockView& view, const Rect& pixels);

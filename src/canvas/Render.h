#pragma once
// Rendering of a frame: into the three previews of a Layer (scale 1, 2, 3),
// and as zoomed pixel blocks with their grid lines straight onto the canvas.
#include "canvas/CanvasSurface.h"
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

// Renders the pixels of cells of frame (the graphic, or when maskView the
// mask view) into preview, a picture of the frame at scale.
void renderPreview(const Layer& frame, bool maskView, const ZoneHighlight& zone, const Rect& cells,
                   Pixmap& preview, int scale);
// The whole frame so, in a new picture.
Pixmap renderPreview(const Layer& frame, bool maskView, const ZoneHighlight& zone, int scale);

// Re-renders the cells into the previews frame has and, when useMask, the
// mask view into those its mask has.
void renderPreviewCells(Layer& frame, bool useMask, const ZoneHighlight& zone, const Rect& cells);
void renderPreviewPixel(Layer& frame, bool useMask, const ZoneHighlight& zone, int x, int y);

struct BlockView {
    int zoomIndex = 5;
    bool pixelGrid = true;
    bool charGrid = true;
    bool maskView = false;
};

// Paints the canvas pixels of area (clipped to the frame) onto surface: the
// graphic pixels of frame as zoomed squares with their grid lines, pixel
// (x, y) at canvas pixel (x * f, y * f). The squares of one graphic row are
// the same in every screen row but the one their horizontal grid line is on,
// so a row is worked out once and handed to the surface as repeated rows.
void paintPixelBlocks(CanvasSurface& surface, const Layer& frame, const ZoneHighlight& zone,
                      const BlockView& view, const Rect& area);

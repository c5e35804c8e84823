#pragma once
// Rendering of a frame: into the three previews of a Layer (scale 1, 2, 3),
// and as zoomed pixel blocks with their grid lines straight onto the canvas.
// What the canvas shows beyond the frame's own pixels (the zone, the flash
// phase, a shape or paste in progress, the byte map's mark) is handed to the
// renderer as a RenderView: no frame is ever changed to show it.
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

// The frame as the canvas shows it.
struct RenderView {
    ZoneHighlight zone;
    // The second flash phase: flashing cells show ink and paper exchanged.
    bool flashSwapped = false;
    // A copy of the frame (same size, with a mask when the frame has one)
    // with a shape or paste drawn in: the cells of overlayCells are shown
    // from it instead of from the frame.
    const Layer* overlay = nullptr;
    Rect overlayCells;
    // The byte map's mark: these pixels take the other colours than the zone
    // gives them, highlighted outside it and plain inside.
    Rect mark;
    // With Use mask on: the masked-off pixels (paper, where the mask lets
    // the background through) show the grey checker of transparency, as the
    // Import preview and the animation over ground show them.
    bool showTransparency = false;

    bool highlighted(int x, int y) const { return zone.contains(x, y) != mark.contains(x, y); }
    // The planes pixel (x, y) of frame is shown from.
    const Layer& source(const Layer& frame, int x, int y) const {
        return overlay && overlayCells.contains(x / kCellSize, y / kCellSize) ? *overlay : frame;
    }
};

// The checker that stands for transparency: squares of kTransparencyCheck
// graphic pixels, light and dark grey.
constexpr int kTransparencyCheck = 4;
Rgb transparencyColour(int x, int y, bool highlighted);
// True when pixel (x, y) of frame is masked off: paper, with the mask bit set.
inline bool maskedOff(const Layer& frame, int x, int y) {
    return frame.mask && !frame.pixel(x, y) && frame.mask->pixel(x, y);
}

// Colour of graphic pixel (x, y) of frame: from the cell's attribute, or in
// the mask view (maskView and frame has a mask) from the mask and plane bits.
Rgb pixelColour(const Layer& frame, bool maskView, const RenderView& view, int x, int y);
// The frame with nothing over it but the zone.
inline RenderView zoneOnly(const ZoneHighlight& zone) {
    RenderView shown;
    shown.zone = zone;
    return shown;
}
inline Rgb pixelColour(const Layer& frame, bool maskView, const ZoneHighlight& zone, int x, int y) {
    return pixelColour(frame, maskView, zoneOnly(zone), x, y);
}

// Renders the pixels of cells of frame (the graphic, or when maskView the
// mask view) into preview, a picture of the frame at scale.
void renderPreview(const Layer& frame, bool maskView, const ZoneHighlight& zone, const Rect& cells,
                   Pixmap& preview, int scale);
// The whole frame so, in a new picture.
Pixmap renderPreview(const Layer& frame, bool maskView, const ZoneHighlight& zone, int scale);
// The same under a whole view (the frame strip's picture of the frame on show).
void renderPreview(const Layer& frame, bool maskView, const RenderView& shown, const Rect& cells,
                   Pixmap& preview, int scale);
Pixmap renderPreview(const Layer& frame, bool maskView, const RenderView& shown, int scale);

// Re-renders the cells into the previews frame has and, when useMask, the
// mask view into those its mask has. The editor keeps its previews pictures
// of the frame alone (no zone): it passes none.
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
void paintPixelBlocks(CanvasSurface& surface, const Layer& frame, const RenderView& shown,
                      const BlockView& view, const Rect& area);
inline void paintPixelBlocks(CanvasSurface& surface, const Layer& frame, const ZoneHighlight& zone,
                             const BlockView& view, const Rect& area) {
    paintPixelBlocks(surface, frame, zoneOnly(zone), view, area);
}

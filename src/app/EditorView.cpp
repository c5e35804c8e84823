// Previews, invalidating and painting the canvas, canvas geometry and the
// zoom and grid commands.
#include <algorithm>
#include <array>

#include "anim/FrameStrip.h"
#include "app/CommandIds.h"
#include "app/Editor.h"
#include "canvas/Palette.h"
#include "canvas/Render.h"

int Editor::factor() const { return zoomFactor(st.settings.view.Zoom); }

ZoneHighlight Editor::zoneHighlight() const {
    return ZoneHighlight{st.selectionState == ZoneState::Closed, st.selection};
}

RenderView Editor::renderView() const {
    RenderView shown;
    shown.zone = zoneHighlight();
    shown.flashSwapped = canvasFlashSwapped();
    if (overlayOnShow() && !overlay.cells.empty()) {
        shown.overlay = &overlay.planes;
        shown.overlayCells = overlay.cells;
    }
    shown.mark = byteMark;
    shown.showTransparency = st.useMask && !st.viewMask;
    return shown;
}

// The previews are pictures of the frame alone: the zone, the flash phase
// and the overlays are painted over them on the canvas.
void Editor::refreshPreviews(const Rect& cells) {
    if (!st.currentLayer) return;
    renderPreviewCells(*st.currentLayer, st.useMask, ZoneHighlight{}, cells);
}

void Editor::refreshPreviewPixel(int x, int y) {
    if (!st.currentLayer) return;
    renderPreviewPixel(*st.currentLayer, st.useMask, ZoneHighlight{}, x, y);
}

// Which previews of the current frame are on show: the canvas's at x1-x3 (in
// the mask's previews while the canvas shows the mask).
bool Editor::previewShown(bool maskPlane, int scale) const {
    const int zoom = st.settings.view.Zoom;
    const bool canvasShowsMask = st.viewMask && st.currentLayer->mask;
    return zoom <= 2 && scale == zoom + 1 && maskPlane == canvasShowsMask;
}

// Only the current frame of the graphic on show keeps previews, and of them
// only the one on show: a 256 x 192 plane's three come to 2 MB, and every
// edit redraws each one kept. Previews no longer shown are dropped; one newly
// shown is drawn whole.
void Editor::keepShownPreviews() {
    const auto drop = [](Layer& plane) {
        for (auto& p : plane.previews) p.reset();
    };
    for (const auto& document : st.documents) {
        if (!document) continue;
        for (Layer* frame = document->firstFrame.get(); frame; frame = frame->next.get()) {
            if (frame == st.currentLayer) continue;
            drop(*frame);
            if (frame->mask) drop(*frame->mask);
        }
    }
    if (!haveGraphic() || !st.currentLayer) return;
    Layer& frame = *st.currentLayer;
    for (Layer* plane : {&frame, frame.mask.get()}) {
        if (!plane) continue;
        const bool maskPlane = plane != &frame;
        for (int s = 0; s < 3; ++s) {
            auto& preview = plane->previews[s];
            if (!previewShown(maskPlane, s + 1)) {
                preview.reset();
            } else if (!preview) {
                preview = std::make_unique<Pixmap>(
                    renderPreview(frame, maskPlane, ZoneHighlight{}, s + 1));
            }
        }
    }
}

// The plane whose previews are on show at x1-x3.
Layer* Editor::shownPlane() const {
    if (st.viewMask && st.currentLayer->mask) return st.currentLayer->mask.get();
    return st.currentLayer;
}

// ---- Invalidating ----

void Editor::invalidatePixels(const Rect& pixels) {
    if (!haveGraphic()) return;
    const Rect area = pixels.scaled(factor()).clipped({0, 0, st.canvasWidth, st.canvasHeight});
    if (!area.empty()) ui.invalidateCanvas(area);
    if (st.settings.view.Frame_strip && st.currentFrame > 0) {
        refreshStripPicture(pixels);
        ui.refreshFrameStrip(st.currentFrame - 1);
    }
    ui.animationChanged();
}

void Editor::invalidateCells(const Rect& cells) { invalidatePixels(cells.cellPixels()); }

void Editor::invalidateAll() {
    if (!haveGraphic()) return;
    ui.invalidateCanvas({0, 0, st.canvasWidth, st.canvasHeight});
    if (st.settings.view.Frame_strip && st.currentFrame > 0) {
        refreshStripPicture({0, 0, st.graphicWidth, st.graphicHeight});
        ui.refreshFrameStrip(st.currentFrame - 1);
    }
    ui.animationChanged();
}

void Editor::showWholeFrame() {
    // The previews kept already are drawn again; those the frame newly shows
    // are drawn whole as they are made.
    refreshPreviews({0, 0, st.graphicWidthChars, st.graphicHeightChars});
    keepShownPreviews();
    invalidateAll();
}

void Editor::refreshStripPicture(const Rect& pixels) {
    const size_t current = static_cast<size_t>(st.currentFrame - 1);
    if (!st.currentLayer || current >= stripPictures.size()) return;
    Pixmap& picture = *stripPictures[current];
    const int scale = frameStripScale(st.graphicHeight);
    if (picture.width() != st.graphicWidth * scale || picture.height() != st.graphicHeight * scale)
        return;  // not yet the current frame's: the strip is handed a new one soon
    renderPreview(*st.currentLayer, false, stripView(), pixels.cells(), picture, scale);
}

// ---- Painting ----

// The canvas is the current frame as renderView() shows it. At x4 and above
// the area is painted as blocks. At x1-x3 it is copied from the preview, a
// picture of the frame alone, and what the view adds (zone, flashing cells in
// the second phase, overlay, mark) is painted over it as blocks.
void Editor::paint(CanvasSurface& surface, const CanvasView& view) {
    if (!haveGraphic() || !st.currentLayer) return;
    if (mapShown()) {
        paintMap(surface, view);
        return;
    }
    const Rect area =
        view.damaged.clipped(view.visible()).clipped({0, 0, st.canvasWidth, st.canvasHeight});
    if (area.empty()) return;
    const int zoom = st.settings.view.Zoom;
    const RenderView shown = renderView();
    BlockView blocks;
    blocks.zoomIndex = zoom;
    blocks.pixelGrid = st.settings.view.Pixel_grid;
    blocks.charGrid = st.settings.view.Character_grid;
    blocks.maskView = st.maskInUseAndViewed();
    // The previews are pictures of the frame alone: with the masked-off
    // pixels shown as transparency, the canvas is painted from the frame.
    if (zoom > 2 || shown.showTransparency) {
        paintPixelBlocks(surface, *st.currentLayer, shown, blocks, area);
    } else {
        if (!shownPlane()->previews[zoom]) keepShownPreviews();
        const Pixmap* preview = shownPlane()->previews[zoom].get();
        if (!preview) return;
        const Rect copied = area.clipped({0, 0, preview->width(), preview->height()});
        if (!copied.empty())
            surface.blit(*preview, copied.x0, copied.y0, copied.width(), copied.height(), copied.x0,
                         copied.y0);
        const int f = factor();
        const Rect flashing = shown.flashSwapped ? flashingCells().cellPixels() : Rect{};
        for (const Rect& pixels : {shown.zone.closed ? shown.zone.area : Rect{}, flashing,
                                   shown.overlayCells.cellPixels(), shown.mark}) {
            const Rect part = area.clipped(pixels.scaled(f));
            if (!part.empty()) paintPixelBlocks(surface, *st.currentLayer, shown, blocks, part);
        }
    }
    paintFirstCorner(surface, area, shown);
}

// While only the first corner of a zone is placed, its pixel's block shows
// in the highlight colours on the canvas (not in the pictures, which Export
// Image writes), under the byte map's mark.
void Editor::paintFirstCorner(CanvasSurface& surface, const Rect& area, const RenderView& shown) {
    if (st.selectionState != ZoneState::FirstCorner) return;
    const int x = st.selection.x0, y = st.selection.y0;
    if (!st.currentLayer->contains(x, y) || shown.mark.contains(x, y)) return;
    const int f = factor();
    const Rect block = Rect::sized(x * f, y * f, f, f).clipped(area);
    if (block.empty()) return;
    RenderView corner = shown;
    corner.zone = ZoneHighlight{true, Rect::sized(x, y, 1, 1)};
    const Rgb c = pixelColour(*st.currentLayer, st.maskInUseAndViewed(), corner, x, y);
    std::array<uint32_t, kMaxZoomFactor> row;
    row.fill(packedRgb(c));
    surface.fillRows(row.data(), block.width(), block.x0, block.y0, block.height());
}

// ---- Geometry ----

void Editor::fitCanvas() {
    // With no graphic open the canvas stays a single pixel whatever the zoom.
    st.canvasWidth = haveGraphic() ? factor() * st.graphicWidth : 1;
    st.canvasHeight = haveGraphic() ? factor() * st.graphicHeight : 1;
    ui.sizeCanvas(st.canvasWidth, st.canvasHeight);
}

void Editor::applyAutoZoom() {
    int& zoom = st.settings.view.Zoom;
    const GraphicSize area = ui.canvasArea();
    for (int i = 0; i < kZoomSteps; ++i)
        if (st.graphicWidth * zoomFactor(i) < area.width &&
            st.graphicHeight * zoomFactor(i) < area.height)
            zoom = i;
}

// Refits the canvas after a zoom change, keeping the graphic pixel at the top
// left corner of the view in place, and paints it all again.
void Editor::rescaleView(int oldZoom) {
    st.canvasWidth = haveGraphic() ? factor() * st.graphicWidth : 1;
    st.canvasHeight = haveGraphic() ? factor() * st.graphicHeight : 1;
    ui.rescaleCanvas(st.canvasWidth, st.canvasHeight, zoomFactor(oldZoom), factor());
    keepShownPreviews();
    invalidateAll();
}

void Editor::zoomOut() {
    if (st.settings.view.Zoom == 0) return;
    setZoom(cmd::ZoomFirst + st.settings.view.Zoom - 1);
}

void Editor::zoomIn() {
    if (st.settings.view.Zoom == kMaxZoom) return;
    setZoom(cmd::ZoomFirst + st.settings.view.Zoom + 1);
}

void Editor::zoomToFit() {
    if (!haveGraphic()) return;
    const GraphicSize area = ui.canvasAreaWithoutScrollBars();
    int fit = 0;
    for (int i = 0; i < kZoomSteps; ++i)
        if (st.graphicWidth * zoomFactor(i) <= area.width &&
            st.graphicHeight * zoomFactor(i) <= area.height)
            fit = i;
    setZoom(cmd::ZoomFirst + fit);
}

void Editor::setZoom(int id) {
    const int old = st.settings.view.Zoom;
    st.settings.view.Zoom = id - cmd::ZoomFirst;
    if (st.settings.view.Zoom != old) rescaleView(old);
}

// A notch of the wheel moves the view by one character cell at the current
// zoom; with Ctrl it zooms instead.
void Editor::wheel(int notches, bool sideways, bool zoom) {
    if (zoom) {
        for (int i = 0; i < notches; ++i) zoomIn();
        for (int i = 0; i > notches; --i) zoomOut();
        return;
    }
    if (!haveGraphic()) return;
    const int step = -notches * kCellSize * factor();
    ui.scrollCanvasBy(sideways ? step : 0, sideways ? 0 : step);
}

void Editor::togglePixelGrid() {
    bool& grid = st.settings.view.Pixel_grid;
    grid = !grid;
    if (st.settings.view.Zoom >= 4) invalidateAll();
}

void Editor::toggleCharGrid() {
    bool& grid = st.settings.view.Character_grid;
    grid = !grid;
    if (st.settings.view.Zoom >= 4) invalidateAll();
}

void Editor::toggleAutoZoom() {
    bool& autoZoom = st.settings.view.AutoZoom;
    autoZoom = !autoZoom;
}

// Previews, the redraw family, canvas geometry and the zoom and grid commands.
#include <algorithm>

#include "app/CommandIds.h"
#include "app/Editor.h"
#include "canvas/Palette.h"
#include "canvas/Render.h"

int Editor::factor() const { return zoomFactor(Zoom); }

ZoneHighlight Editor::zoneHighlight() const {
    ZoneHighlight z;
    z.closed = selectionState == 2;
    z.x0 = selection.x0;
    z.y0 = selection.y0;
    z.x1 = selection.x1;
    z.y1 = selection.y1;
    return z;
}

bool Editor::inZone(int x, int y) const { return zoneHighlight().contains(x, y); }

void Editor::refreshPreviews(int col0, int row0, int col1, int row1) {
    if (!currentLayer) return;
    renderPreviewCells(*currentLayer, useMask == 1, zoneHighlight(), col0, row0, col1, row1);
}

void Editor::refreshPreviewPixel(int x, int y) {
    if (!currentLayer) return;
    renderPreviewPixel(*currentLayer, useMask == 1, zoneHighlight(), x, y);
}

CanvasView Editor::fetchView() {
    view = ui.canvasView();
    return view;
}

// The plane whose previews are on show at x1-x3.
Layer* Editor::shownPlane() const {
    if (viewMask == 1 && currentLayer->mask) return currentLayer->mask.get();
    return currentLayer;
}

void Editor::drawBlocks(int x0, int y0, int x1, int y1) {
    BlockView bv;
    bv.zoomIndex = Zoom;
    bv.viewX = view.viewX;
    bv.viewY = view.viewY;
    bv.pixelGrid = Pixel_grid;
    bv.charGrid = Character_grid;
    bv.maskView = maskInUseAndViewed();
    drawPixelBlocks(backBuffer, *currentLayer, zoneHighlight(), bv, x0, y0, x1, y1);
}

// Copies the screen area of graphic pixels [x0, x1) x [y0, y1), cut to the
// visible part of the canvas, from the preview (x1-x3) or the back buffer.
void Editor::copyToSurface(CanvasSurface& surface, const Rect& px) {
    const int f = factor();
    int cx0 = std::max(px.x0 * f, view.viewX), cy0 = std::max(px.y0 * f, view.viewY);
    int cx1 = std::min({px.x1 * f, view.viewX + view.clientWidth, canvasWidth});
    int cy1 = std::min({px.y1 * f, view.viewY + view.clientHeight, canvasHeight});
    if (Zoom <= 2) {
        const Pixmap* preview = shownPlane()->previews[Zoom].get();
        if (!preview) return;
        cx1 = std::min(cx1, preview->width());
        cy1 = std::min(cy1, preview->height());
        if (cx0 < cx1 && cy0 < cy1) surface.blit(*preview, cx0, cy0, cx1 - cx0, cy1 - cy0, cx0, cy0);
        return;
    }
    const int ox = (view.viewX / f) * f, oy = (view.viewY / f) * f;
    cx1 = std::min(cx1, ox + backBuffer.width());
    cy1 = std::min(cy1, oy + backBuffer.height());
    if (cx0 < cx1 && cy0 < cy1)
        surface.blit(backBuffer, cx0 - ox, cy0 - oy, cx1 - cx0, cy1 - cy0, cx0, cy0);
}

void Editor::redrawCanvas(CanvasSurface& surface) {
    if (!haveGraphic() || !currentLayer) return;
    fetchView();
    const int f = factor();
    Rect r;
    r.x0 = view.viewX / f;
    r.y0 = view.viewY / f;
    r.x1 = std::min(graphicWidth, (view.viewX + view.clientWidth) / f + 1);
    r.y1 = std::min(graphicHeight, (view.viewY + view.clientHeight) / f + 1);
    if (Zoom >= 3) drawBlocks(r.x0, r.y0, r.x1, r.y1);
    copyToSurface(surface, r);
}

void Editor::redrawUpdateCells(CanvasSurface& surface) {
    if (!haveGraphic() || !currentLayer) return;
    fetchView();
    const Rect r{updateRect.x0 * 8, updateRect.y0 * 8, std::min(updateRect.x1 * 8, graphicWidth),
                 std::min(updateRect.y1 * 8, graphicHeight)};
    if (Zoom >= 3) drawBlocks(r.x0, r.y0, r.x1, r.y1);
    copyToSurface(surface, r);
}

void Editor::redrawUpdatePixels(CanvasSurface& surface) {
    if (!haveGraphic() || !currentLayer) return;
    fetchView();
    if (Zoom >= 3) drawBlocks(updateRect.x0, updateRect.y0, updateRect.x1, updateRect.y1);
    copyToSurface(surface, updateRect);
}

void Editor::redrawCell(CanvasSurface& surface, int column, int row) {
    if (!haveGraphic() || !currentLayer) return;
    fetchView();
    const Rect r{column * 8, row * 8, std::min(column * 8 + 8, graphicWidth),
                 std::min(row * 8 + 8, graphicHeight)};
    if (Zoom >= 3) drawBlocks(r.x0, r.y0, r.x1, r.y1);
    copyToSurface(surface, r);
}

void Editor::redrawPixel(CanvasSurface& surface, int x, int y) {
    if (!haveGraphic() || !currentLayer) return;
    fetchView();
    if (Zoom >= 3) drawBlocks(x, y, x + 1, y + 1);
    copyToSurface(surface, Rect{x, y, x + 1, y + 1});
}

void Editor::paint(CanvasSurface& surface) {
    if (paintSuppressed) return;
    redrawCanvas(surface);
}

// ---- Geometry ----

void Editor::fitCanvas() {
    // With no graphic open the canvas stays a single pixel whatever the zoom.
    canvasWidth = haveGraphic() ? factor() * graphicWidth : 1;
    canvasHeight = haveGraphic() ? factor() * graphicHeight : 1;
    paintSuppressed = true;
    ui.sizeCanvas(canvasWidth, canvasHeight);
    paintSuppressed = false;
}

void Editor::applyAutoZoom() {
    const CanvasView v = ui.canvasView();
    ui.checkMenuItem(cmd::ZoomFirst + Zoom, false);
    if (Zoom == kMaxZoom) ui.enableTool(cmd::ZoomIn, true);
    if (Zoom == 0) ui.enableTool(cmd::ZoomOut, true);
    for (int i = 0; i < kZoomSteps; ++i)
        if (graphicWidth * zoomFactor(i) < v.clientWidth &&
            graphicHeight * zoomFactor(i) < v.clientHeight)
            Zoom = i;
    ui.checkMenuItem(cmd::ZoomFirst + Zoom, true);
    if (Zoom == kMaxZoom) ui.enableTool(cmd::ZoomIn, false);
    if (Zoom == 0) ui.enableTool(cmd::ZoomOut, false);
}

// Refits the canvas after a zoom change, keeping the graphic pixel at the top
// left corner of the view in place.
void Editor::rescaleView(int oldZoom) {
    const CanvasView before = ui.canvasView();
    paintSuppressed = true;
    canvasWidth = haveGraphic() ? factor() * graphicWidth : 1;
    canvasHeight = haveGraphic() ? factor() * graphicHeight : 1;
    ui.sizeCanvas(canvasWidth, canvasHeight);
    const int of = zoomFactor(oldZoom), nf = factor();
    ui.scrollCanvas(nf * before.viewX / of, nf * before.viewY / of);
    paintSuppressed = false;
    redrawCanvas(ui.canvasSurface());
}

void Editor::zoomOut() {
    if (Zoom == 0) return;
    const int old = Zoom;
    ui.checkMenuItem(cmd::ZoomFirst + Zoom, false);
    --Zoom;
    ui.checkMenuItem(cmd::ZoomFirst + Zoom, true);
    if (Zoom == 0) ui.enableTool(cmd::ZoomOut, false);
    if (Zoom == kMaxZoom - 1) ui.enableTool(cmd::ZoomIn, true);
    rescaleView(old);
}

void Editor::zoomIn() {
    if (Zoom == kMaxZoom) return;
    const int old = Zoom;
    ui.checkMenuItem(cmd::ZoomFirst + Zoom, false);
    ++Zoom;
    ui.checkMenuItem(cmd::ZoomFirst + Zoom, true);
    if (Zoom == 1) ui.enableTool(cmd::ZoomOut, true);
    if (Zoom == kMaxZoom) ui.enableTool(cmd::ZoomIn, false);
    rescaleView(old);
}

void Editor::setZoom(int id) {
    const int old = Zoom;
    ui.checkMenuItem(cmd::ZoomFirst + Zoom, false);
    Zoom = id - cmd::ZoomFirst;
    ui.checkMenuItem(cmd::ZoomFirst + Zoom, true);
    if (Zoom == old) return;
    if (Zoom == 0) ui.enableTool(cmd::ZoomOut, false);
    if (old == 0) ui.enableTool(cmd::ZoomOut, true);
    if (Zoom == kMaxZoom) ui.enableTool(cmd::ZoomIn, false);
    if (old == kMaxZoom) ui.enableTool(cmd::ZoomIn, true);
    rescaleView(old);
}

void Editor::togglePixelGrid() {
    Pixel_grid = !Pixel_grid;
    ui.checkMenuItem(cmd::PixelGrid, Pixel_grid);
    if (Zoom >= 4) redrawCanvas(ui.canvasSurface());
}

void Editor::toggleCharGrid() {
    Character_grid = !Character_grid;
    ui.checkMenuItem(cmd::CharGrid, Character_grid);
    if (Zoom >= 4) redrawCanvas(ui.canvasSurface());
}

void Editor::toggleAutoZoom() {
    AutoZoom = !AutoZoom;
    ui.checkMenuItem(cmd::AutoZoom, AutoZoom);
}

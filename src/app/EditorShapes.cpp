// The drawing tools (line, rectangle, ellipse, outlined or filled), the paste
// ghost, and the overlay that shows either on the canvas before it is in the
// graphic.
#include <algorithm>

#include "app/CommandIds.h"
#include "app/Editor.h"
#include "canvas/Render.h"
#include "canvas/Shapes.h"

namespace {

ShapeKind shapeKind(Tool tool) {
    switch (tool) {
        case ToolRectangle: return ShapeKind::Rectangle;
        case ToolFilledRectangle: return ShapeKind::FilledRectangle;
        case ToolEllipse: return ShapeKind::Ellipse;
        case ToolFilledEllipse: return ShapeKind::FilledEllipse;
        default: return ShapeKind::Line;
    }
}

}  // namespace

// ---- The overlay ----

template <typename Draw>
void Editor::showOverlay(Draw draw) {
    if (!haveGraphic() || !st.currentLayer) return;
    Layer& frame = *st.currentLayer;
    // What the canvas shows now: the overlay's planes, or the frame's.
    const bool wasShown = overlayOnShow();
    const Rect oldCells = wasShown ? overlay.cells : Rect{};
    overlayShown.swap(overlay.graphic);
    overlayShownMask.swap(overlay.mask);
    // Copied into vectors kept from the last time: a drag step allocates
    // nothing.
    overlay.graphic = frame.cells;
    if (frame.mask) overlay.mask = frame.mask->cells;
    else overlay.mask.clear();
    overlay.frame = &frame;
    overlay.revision = st.currentDocument->revision;
    swapOverlay();
    const Rect pixels = draw();
    swapOverlay();
    overlay.cells = pixels.clipped({0, 0, frame.width, frame.height}).cells();
    static const std::vector<uint8_t> noMask;
    const std::vector<uint8_t>& frameMask = frame.mask ? frame.mask->cells : noMask;
    invalidateDifferences(wasShown ? overlayShown : frame.cells,
                          wasShown ? overlayShownMask : frameMask, oldCells.merged(overlay.cells));
}

void Editor::hideOverlay() {
    ghostX = ghostY = -1;
    if (!overlay.frame) return;
    if (overlayOnShow()) {
        static const std::vector<uint8_t> noMask;
        const Layer& frame = *st.currentLayer;
        overlayShown.swap(overlay.graphic);
        overlayShownMask.swap(overlay.mask);
        overlay.graphic = frame.cells;
        overlay.mask = frame.mask ? frame.mask->cells : noMask;
        invalidateDifferences(overlayShown, overlayShownMask, overlay.cells);
    }
    overlay.frame = nullptr;
}

void Editor::dropOverlay() {
    st.shape = ShapeDrag{};
    byteMark = Rect{};
    overlay.frame = nullptr;
    ghostX = ghostY = -1;
}

void Editor::drawingTool(int id) {
    if (!haveGraphic()) return;
    setCursorMode(kFirstShapeMode + id - cmd::LineTool);
}

// ---- Shapes ----

bool Editor::shapePointer(const PointerEvent& event, int x, int y) {
    ShapeDrag& shape = st.shape;
    const bool pressed = event.kind == PointerKind::LeftDown ||
                         event.kind == PointerKind::LeftDoubleClick ||
                         event.kind == PointerKind::RightDown ||
                         event.kind == PointerKind::RightDoubleClick;
    if (!shape.active) {
        if (!pressed || !isShapeTool(st.leftTool)) return false;
        shape.active = true;
        shape.tool = st.leftTool;
        shape.ink = event.kind == PointerKind::LeftDown || event.kind == PointerKind::LeftDoubleClick;
        shape.x0 = shape.x1 = x;
        shape.y0 = shape.y1 = y;
        shape.frame = st.currentLayer;
        showOverlay([this] { return drawShape(st.shape); });
        return true;
    }
    // The shape's own button still held: the far end follows the pointer.
    int x1 = x, y1 = y;
    if (event.shift) constrainShape(shapeKind(shape.tool), shape.x0, shape.y0, x1, y1);
    const bool moved = x1 != shape.x1 || y1 != shape.y1;
    shape.x1 = x1;
    shape.y1 = y1;
    if (shape.ink ? event.leftDown : event.rightDown) {
        if (moved) showOverlay([this] { return drawShape(st.shape); });
        return true;
    }
    // Let go (or the other button pressed alone): the shape goes in.
    commitShape();
    return true;
}

Rect Editor::drawShape(const ShapeDrag& shape) {
    const ShapePixels pixels(shapeKind(shape.tool), shape.x0, shape.y0, shape.x1, shape.y1);
    Layer& frame = *st.currentLayer;
    Layer& plane = editPlane();
    const int bit = shape.ink ? 1 : 0;
    pixels.forEach([&](int x, int y) {
        if (!frame.contains(x, y)) return;
        plane.setPixel(x, y, bit);
        afterPixelTool(x, y);
    });
    return pixels.bounds();
}

void Editor::commitShape() {
    const ShapeDrag shape = st.shape;
    st.shape = ShapeDrag{};
    hideOverlay();
    if (!haveGraphic() || !st.currentLayer || shape.frame != st.currentLayer) return;
    Edit edit(*this, EditPixels);
    drawShape(shape);
}

void Editor::cancelShape() {
    if (!st.shape.active) return;
    st.shape = ShapeDrag{};
    hideOverlay();
}

// ---- Paste and fill modes ----

void Editor::showPasteGhost(int x, int y) {
    if (!st.currentLayer || !st.currentLayer->contains(x, y) || !st.clipboard.valid()) {
        hideOverlay();
        return;
    }
    ghostX = x;
    ghostY = y;
    showOverlay([this, x, y] {
        return st.clipboard.paste(editPlane(), *st.currentLayer, x, y, !st.maskInUseAndViewed())
            .cellPixels();
    });
}

bool Editor::leaveToolMode() {
    const int mode = st.settings.view.Cursor_Mode;
    if (mode < 3 || mode > 5) return false;
    const int back = st.previousCursorMode;
    setCursorMode(back == 1 || back == 2 || back >= kFirstShapeMode ? back : 0);
    return true;
}

void Editor::rightClickOutsideCanvas() {
    cancelShape();
    leaveToolMode();
}

// ---- Painting the overlay ----

bool Editor::overlayOnShow() const {
    if (!overlay.frame || overlay.frame != st.currentLayer || !st.currentDocument ||
        overlay.revision != st.currentDocument->revision)
        return false;
    const Layer& frame = *st.currentLayer;
    const size_t maskSize = frame.mask ? frame.mask->cells.size() : 0;
    return overlay.graphic.size() == frame.cells.size() && overlay.mask.size() == maskSize;
}

// Only the pixels whose colour changes are painted again, so that a drag
// step at the largest zoom paints the two edges a moving corner shifts, not
// the whole shape: a cell whose attribute changed whole, else the box of its
// changed pixels in either plane.
void Editor::invalidateDifferences(const std::vector<uint8_t>& graphic,
                                   const std::vector<uint8_t>& mask, const Rect& cells) {
    const Layer& frame = *st.currentLayer;
    const Rect inside = cells.clipped({0, 0, frame.widthChars, frame.heightChars});
    const bool withMask = mask.size() == overlay.mask.size() && !mask.empty();
    const int f = factor();
    const Rect canvas{0, 0, st.canvasWidth, st.canvasHeight};
    const Rect graphicArea{0, 0, st.graphicWidth, st.graphicHeight};
    for (int row = inside.y0; row < inside.y1; ++row)
        for (int col = inside.x0; col < inside.x1; ++col) {
            const size_t at = static_cast<size_t>(row * frame.widthChars + col) * kCellBytes;
            Rect changed;
            if (graphic[at + 8] != overlay.graphic[at + 8]) {
                changed = {0, 0, 8, 8};
            } else {
                int left = 8, right = -1, top = 8, bottom = -1;
                for (int line = 0; line < 8; ++line) {
                    int bits = graphic[at + line] ^ overlay.graphic[at + line];
                    if (withMask) bits |= mask[at + line] ^ overlay.mask[at + line];
                    if (!bits) continue;
                    top = std::min(top, line);
                    bottom = line;
                    for (int x = 0; x < 8; ++x)
                        if (bits & (0x80 >> x)) {
                            left = std::min(left, x);
                            right = std::max(right, x);
                        }
                }
                if (bottom < 0) continue;
                changed = {left, top, right + 1, bottom + 1};
            }
            const Rect pixels = Rect::sized(col * 8 + changed.x0, row * 8 + changed.y0,
                                            changed.width(), changed.height())
                                    .clipped(graphicArea);
            const Rect area = pixels.scaled(f).clipped(canvas);
            if (!area.empty()) ui.invalidateCanvas(area);
        }
}

bool Editor::swapOverlay() {
    if (!overlayOnShow()) return false;
    Layer& frame = *st.currentLayer;
    frame.cells.swap(overlay.graphic);
    if (frame.mask) frame.mask->cells.swap(overlay.mask);
    return true;
}

Rect Editor::overlayCanvasArea() const {
    if (!overlay.frame || overlay.cells.empty()) return {};
    return overlay.cells.cellPixels()
        .clipped({0, 0, st.graphicWidth, st.graphicHeight})
        .scaled(factor())
        .clipped({0, 0, st.canvasWidth, st.canvasHeight});
}

// At x1-x3 the canvas is copied from the previews, which never hold the
// overlay: its cells are painted over them.
void Editor::paintOverlayAtSmallZoom(CanvasSurface& surface, const Rect& area) {
    const Rect part = area.clipped(overlayCanvasArea());
    if (part.empty() || !swapOverlay()) return;
    BlockView blocks;
    blocks.zoomIndex = st.settings.view.Zoom;
    blocks.maskView = st.maskInUseAndViewed();
    paintPixelBlocks(surface, *st.currentLayer, zoneHighlight(), blocks, part);
    swapOverlay();
}

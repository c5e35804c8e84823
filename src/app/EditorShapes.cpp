// The drawing tools (line, rectangle, ellipse, outlined or filled), the paste
// ghost, and the overlay that shows either on the canvas before it is in the
// graphic.
#include <algorithm>

#include "app/CommandIds.h"
#include "app/Editor.h"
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

namespace {

const std::vector<uint8_t> noMask;

// Copies the frame's planes into copy, a Layer of the same size: into the
// vectors it kept from the last time, so that a drag step allocates nothing.
void copyPlanes(const Layer& frame, Layer& copy) {
    copy.width = frame.width;
    copy.height = frame.height;
    copy.widthChars = frame.widthChars;
    copy.heightChars = frame.heightChars;
    copy.cells = frame.cells;
    if (!frame.mask) {
        copy.mask.reset();
        return;
    }
    if (!copy.mask) copy.mask = std::make_unique<Layer>();
    copyPlanes(*frame.mask, *copy.mask);
}

}  // namespace

template <typename Draw>
void Editor::showOverlay(Draw draw) {
    if (!haveGraphic() || !st.currentLayer) return;
    const Layer& frame = *st.currentLayer;
    Layer& planes = overlay.planes;
    // What the canvas shows now: the overlay's planes, or the frame's.
    const bool wasShown = overlayOnShow();
    const Rect oldCells = wasShown ? overlay.cells : Rect{};
    overlayShown.swap(planes.cells);
    if (planes.mask) overlayShownMask.swap(planes.mask->cells);
    else overlayShownMask.clear();
    copyPlanes(frame, planes);
    overlay.frame = &frame;
    overlay.revision = st.currentDocument->revision;
    const Rect pixels = draw(planes);
    overlay.cells = pixels.clipped({0, 0, frame.width, frame.height}).cells();
    const std::vector<uint8_t>& frameMask = frame.mask ? frame.mask->cells : noMask;
    invalidateDifferences(wasShown ? overlayShown : frame.cells,
                          wasShown ? overlayShownMask : frameMask, oldCells.merged(overlay.cells));
}

void Editor::hideOverlay() {
    ghostX = ghostY = -1;
    if (!overlay.frame) return;
    if (overlayOnShow()) {
        // The canvas goes back from the overlay's planes to the frame's: the
        // overlay becomes the frame as it is, and where it differs from what
        // was shown is painted again.
        Layer& planes = overlay.planes;
        overlayShown.swap(planes.cells);
        if (planes.mask) overlayShownMask.swap(planes.mask->cells);
        else overlayShownMask.clear();
        copyPlanes(*st.currentLayer, planes);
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
        showOverlay([this](Layer& copy) { return drawShape(st.shape, copy); });
        return true;
    }
    // The shape's own button still held: the far end follows the pointer.
    int x1 = x, y1 = y;
    if (event.shift) constrainShape(shapeKind(shape.tool), shape.x0, shape.y0, x1, y1);
    const bool moved = x1 != shape.x1 || y1 != shape.y1;
    shape.x1 = x1;
    shape.y1 = y1;
    if (shape.ink ? event.leftDown : event.rightDown) {
        if (moved) showOverlay([this](Layer& copy) { return drawShape(st.shape, copy); });
        return true;
    }
    // Let go (or the other button pressed alone): the shape goes in.
    commitShape();
    return true;
}

Rect Editor::drawShape(const ShapeDrag& shape, Layer& frame) {
    const ShapePixels pixels(shapeKind(shape.tool), shape.x0, shape.y0, shape.x1, shape.y1);
    Layer& plane = planeOf(frame);
    const int bit = shape.ink ? 1 : 0;
    pixels.forEach([&](int x, int y) {
        if (!frame.contains(x, y)) return;
        plane.setPixel(x, y, bit);
        applyAttributes(frame.attributeAt(x, y));
    });
    return pixels.bounds();
}

void Editor::commitShape() {
    const ShapeDrag shape = st.shape;
    st.shape = ShapeDrag{};
    hideOverlay();
    if (!haveGraphic() || !st.currentLayer || shape.frame != st.currentLayer) return;
    Edit edit(*this, EditPixels);
    drawShape(shape, *st.currentLayer);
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
    showOverlay([this, x, y](Layer& copy) {
        return st.clipboard.paste(planeOf(copy), copy, x, y, !st.maskInUseAndViewed()).cellPixels();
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
    const Layer& planes = overlay.planes;
    return planes.width == frame.width && planes.height == frame.height &&
           planes.cells.size() == frame.cells.size() && !planes.mask == !frame.mask &&
           (!frame.mask || planes.mask->cells.size() == frame.mask->cells.size());
}

// Only the pixels whose colour changes are painted again, so that a drag
// step at the largest zoom paints the two edges a moving corner shifts, not
// the whole shape: a cell whose attribute changed whole, else the box of its
// changed pixels in either plane.
void Editor::invalidateDifferences(const std::vector<uint8_t>& graphic,
                                   const std::vector<uint8_t>& mask, const Rect& cells) {
    const Layer& frame = *st.currentLayer;
    const std::vector<uint8_t>& overlaid = overlay.planes.cells;
    const std::vector<uint8_t>& overlaidMask =
        overlay.planes.mask ? overlay.planes.mask->cells : noMask;
    const Rect inside = cells.clipped({0, 0, frame.widthChars, frame.heightChars});
    const bool withMask = mask.size() == overlaidMask.size() && !mask.empty();
    const int f = factor();
    const Rect canvas{0, 0, st.canvasWidth, st.canvasHeight};
    const Rect graphicArea{0, 0, st.graphicWidth, st.graphicHeight};
    for (int row = inside.y0; row < inside.y1; ++row)
        for (int col = inside.x0; col < inside.x1; ++col) {
            const size_t at = static_cast<size_t>(row * frame.widthChars + col) * kCellBytes;
            Rect changed;
            if (graphic[at + 8] != overlaid[at + 8]) {
                changed = {0, 0, 8, 8};
            } else {
                int left = 8, right = -1, top = 8, bottom = -1;
                for (int line = 0; line < 8; ++line) {
                    int bits = graphic[at + line] ^ overlaid[at + line];
                    if (withMask) bits |= mask[at + line] ^ overlaidMask[at + line];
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

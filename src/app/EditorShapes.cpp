// The overlay: what a tool would do (a shape being dragged, the paste ghost),
// shown on the canvas before it is in the graphic; and leaving a tool mode.
#include <algorithm>

#include "app/CommandIds.h"
#include "app/Editor.h"
#include "app/GraphicTools.h"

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
    if (graphicTool) graphicTool->cancel();
    previewPending = false;
    byteMark = Rect{};
    overlay.frame = nullptr;
}

void Editor::drawingTool(int id) {
    if (!haveGraphic()) return;
    setCursorMode(kFirstShapeMode + id - cmd::LineTool);
}

void Editor::showToolPreview() {
    if (graphicTool)
        showOverlay([this](Layer& copy) { return graphicTool->drawPreview(copy); });
}

// ---- Leaving a tool ----

bool Editor::leaveToolMode() {
    const int mode = st.settings.view.Cursor_Mode;
    if (mode < 3 || mode > 5) return false;
    const int back = st.previousCursorMode;
    setCursorMode(back == 1 || back == 2 || back >= kFirstShapeMode ? back : 0);
    return true;
}

void Editor::rightClickOutsideCanvas() {
    if (graphicTool) graphicTool->cancel();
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

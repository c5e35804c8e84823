// Pointer tools and the keys of the canvas.
#include <algorithm>
#include <cstdio>

#include "app/Editor.h"
#include "canvas/Fill.h"
#include "canvas/LineStepper.h"
#include "canvas/Palette.h"

Layer& Editor::planeOf(Layer& frame) const {
    if (st.maskInUseAndViewed() && frame.mask) return *frame.mask;
    return frame;
}

Layer& Editor::editPlane() { return planeOf(*st.currentLayer); }

std::string Editor::statusReadout(int x, int y) const {
    const int a = st.currentLayer->attributeAt(x, y);
    char line[128];
    std::snprintf(line, sizeof line, "P:(%d, %d) - C:(%d, %d) - Attr: %d (I:%d P:%d B:%d F:%d)", x,
                  y, x / 8, y / 8, a, a & 7, (a >> 3) & 7, (a >> 6) & 1, a >> 7);
    return line;
}

namespace {
// Floor division, so that a pointer left of or above the canvas stays outside.
int floorDiv(int value, int divisor) {
    return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}
}  // namespace

void Editor::pointer(const PointerEvent& event) {
    if (!haveGraphic() || !st.currentLayer) return;
    if (mapShown()) {
        mapPointer(event);
        return;
    }
    if (event.kind == PointerKind::Leave) {
        // The paste ghost stays only under the pointer; a drag goes on.
        if (!st.shape.active) hideOverlay();
        return;
    }
    const int x = floorDiv(event.x, factor()), y = floorDiv(event.y, factor());
    // The read-out never reads a cell outside the graphic.
    if (st.currentLayer->contains(x, y)) {
        ui.setStatus(1, statusReadout(x, y));
        ui.setStatus(2, byteMapReadout(x, y));
    }
    showLegend(true);
    if (st.shape.active || isShapeTool(st.leftTool)) {
        shapePointer(event, x, y);
        return;
    }

    const bool samePlace = x == st.lastToolX && y == st.lastToolY;
    auto appliedAt = [this](int ax, int ay) {
        st.lastToolX = ax;
        st.lastToolY = ay;
    };
    if (event.leftDown) {
        const Tool tool = st.leftTool;
        if (event.kind == PointerKind::LeftDown || event.kind == PointerKind::LeftDoubleClick) {
            dragEditKey = EditHistory::nextId();
            Edit edit(*this, EditPixels, dragEditKey);
            applyTool(tool, x, y);
            appliedAt(x, y);
            st.drag = Drag::Left;
        } else if (!samePlace && toolTraits(tool).drags) {
            Edit edit(*this, EditPixels, dragEditKey);
            if (st.drag == Drag::Left) {
                applyToolLine(tool, x, y);
                appliedAt(x, y);
            } else if (st.lastToolX == -1) {
                st.lastToolX = x;
            } else {
                applyTool(tool, x, y);
                appliedAt(x, y);
                st.drag = Drag::Left;
            }
        }
    } else if (event.rightDown) {
        const Tool tool = st.rightTool;
        if (event.kind == PointerKind::RightDown || event.kind == PointerKind::RightDoubleClick) {
            dragEditKey = EditHistory::nextId();
            Edit edit(*this, EditPixels, dragEditKey);
            applyTool(tool, x, y);
            appliedAt(x, y);
            st.drag = Drag::Right;
        } else if (!samePlace && toolTraits(tool).drags) {
            Edit edit(*this, EditPixels, dragEditKey);
            if (st.drag == Drag::Right) applyToolLine(tool, x, y);
            else {
                applyTool(tool, x, y);
                st.drag = Drag::Right;
            }
            appliedAt(x, y);
        }
    } else {
        st.drag = Drag::None;
    }
    if (st.lastToolX == -1) st.lastToolX = x;
    // In paste mode the clipboard shows where a click would put it.
    if (st.leftTool == ToolPaste && !event.leftDown && !event.rightDown) {
        if (x != ghostX || y != ghostY || !overlay.frame) showPasteGhost(x, y);
    } else if (st.leftTool == ToolPaste && event.kind == PointerKind::LeftDown) {
        showPasteGhost(x, y);
    }
}

void Editor::applyToolLine(Tool tool, int x, int y) {
    stepLine(st.lastToolX, st.lastToolY, x, y, [&](int px, int py) { applyTool(tool, px, py); });
}

void Editor::applyAttributes(uint8_t& a) const {
    if (st.viewMask) return;
    const ColourSettings& c = st.settings.colours;
    if (c.Ink <= 7) a = static_cast<uint8_t>((a & 0xF8) | c.Ink);
    if (c.Paper <= 7) a = static_cast<uint8_t>((a & 0xC7) | (c.Paper << 3));
    if (c.Bright <= 1) a = static_cast<uint8_t>((a & 0xBF) | (c.Bright << 6));
    if (c.Flash <= 1) a = static_cast<uint8_t>((a & 0x7F) | (c.Flash << 7));
}

// A pixel tool worked on pixel (x, y): its cell takes the chosen attributes.
void Editor::afterPixelTool(int x, int y) { applyAttributes(st.currentLayer->attributeAt(x, y)); }

void Editor::applyTool(Tool tool, int x, int y) {
    // Points outside the graphic (a drag leaving the canvas) are skipped.
    if (!haveGraphic() || !st.currentLayer || !st.currentLayer->contains(x, y)) return;
    const uint8_t before = st.currentLayer->attributeAt(x, y);
    Layer* mask = st.currentLayer->mask.get();
    switch (tool) {
        case ToolSetPixel:
        case ToolResetPixel:
        case ToolTogglePixel: {
            Layer& plane = editPlane();
            const int bit = tool == ToolSetPixel     ? 1
                            : tool == ToolResetPixel ? 0
                                                     : !plane.pixel(x, y);
            plane.setPixel(x, y, bit);
            afterPixelTool(x, y);
            break;
        }
        case ToolSetAttributes:
            // In the mask view the left button toggles the mask...
            if (st.maskInUseAndViewed() && mask) mask->setPixel(x, y, !mask->pixel(x, y));
            afterPixelTool(x, y);
            break;
        case ToolGetAttributes:
            // ...and the right one the graphic.
            if (st.maskInUseAndViewed()) {
                st.currentLayer->setPixel(x, y, !st.currentLayer->pixel(x, y));
                afterPixelTool(x, y);
            } else {
                selectColour(Selector::Paper, (before >> 3) & 7);
                selectColour(Selector::Ink, before & 7);
                selectColour(Selector::Bright, (before >> 6) & 1);
                selectColour(Selector::Flash, before >> 7);
            }
            break;
        case ToolZone: zoneTool(x, y); break;
        case ToolCancel: leaveToolMode(); break;
        case ToolFill:
        case ToolPatternFill:
        case ToolPaste: applyClipboardTool(tool, x, y); break;
        case ToolLine:
        case ToolRectangle:
        case ToolFilledRectangle:
        case ToolEllipse:
        case ToolFilledEllipse:  // shapes go their own way (EditorShapes.cpp)
        case ToolNone: break;
    }
}

void Editor::applyClipboardTool(Tool tool, int x, int y) {
    if (tool == ToolPaste) {
        if (st.clipboard.valid())
            st.clipboard.paste(editPlane(), *st.currentLayer, x, y, !st.maskInUseAndViewed());
    } else {
        // The cells whose pixels the fill changes take the chosen attributes,
        // as under the pixel tools.
        Layer& plane = editPlane();
        fillBefore = plane.cells;
        const FillResult filled =
            floodFill(plane, x, y, tool == ToolPatternFill ? &st.clipboard : nullptr);
        const Rect cells = filled.cells();
        for (int row = cells.y0; row < cells.y1; ++row)
            for (int col = cells.x0; col < cells.x1; ++col) {
                const size_t at = static_cast<size_t>(row * plane.widthChars + col) * kCellBytes;
                if (!std::equal(plane.cells.begin() + static_cast<std::ptrdiff_t>(at),
                                plane.cells.begin() + static_cast<std::ptrdiff_t>(at + 8),
                                fillBefore.begin() + static_cast<std::ptrdiff_t>(at)))
                    applyAttributes(st.currentLayer->cellAttribute(col, row));
            }
    }
}

void Editor::zoneTool(int x, int y) {
    Rect& zone = st.selection;
    switch (st.selectionState) {
        case ZoneState::None:
            zone = {x, y, 0, 0};
            st.selectionState = ZoneState::FirstCorner;
            invalidatePixels(Rect::sized(x, y, 1, 1));  // the corner's mark
            break;
        case ZoneState::FirstCorner:
            zone = {std::min(zone.x0, x), std::min(zone.y0, y), std::max(zone.x0, x) + 1,
                    std::max(zone.y0, y) + 1};
            st.selectionState = ZoneState::Closed;
            invalidatePixels(zone);
            break;
        case ZoneState::Closed: {
            const Rect dropped = zone;
            st.selectionState = ZoneState::None;
            zone = Rect{};
            invalidatePixels(dropped);
            break;
        }
    }
    showLegend();
}

void Editor::key(int keyCode) {
    if (mapShown() && mapKey(keyCode)) return;
    switch (keyCode) {
        case kKeyEscape:
            // A shape in progress goes; else the paste and fill modes end.
            if (st.shape.active) cancelShape();
            else leaveToolMode();
            break;
        case '+': zoomIn(); break;
        case '-': zoomOut(); break;
        case '1': setCursorMode(0); break;
        case '2': setCursorMode(1); break;
        case '3': setCursorMode(2); break;
        default: break;
    }
}

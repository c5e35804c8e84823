// Pointer tools and the keys of the canvas.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/Editor.h"
#include "canvas/Palette.h"

Layer& Editor::editPlane() {
    if (maskInUseAndViewed() && currentLayer->mask) return *currentLayer->mask;
    return *currentLayer;
}

std::string Editor::statusReadout(int x, int y) const {
    const int a = currentLayer->attributeAt(x, y);
    char text[128];
    std::snprintf(text, sizeof text, "P:(%d, %d) - C:(%d, %d) - Attr: %d (I:%d P:%d B:%d F:%d)", x,
                  y, x / 8, y / 8, a, a & 7, (a >> 3) & 7, (a >> 6) & 1, a >> 7);
    return text;
}

void Editor::pointer(const PointerEvent& event) {
    if (!haveGraphic() || !currentLayer) return;
    const int f = factor();
    // Floor division, so a pointer left of or above the canvas stays outside.
    const int x = event.x >= 0 ? event.x / f : -((-event.x + f - 1) / f);
    const int y = event.y >= 0 ? event.y / f : -((-event.y + f - 1) / f);
    // The read-out never reads a cell outside the graphic.
    if (currentLayer->contains(x, y)) ui.setStatus(1, statusReadout(x, y));
    showLegend(true);

    const bool samePlace = x == lastToolX && y == lastToolY;
    if (event.leftDown) {
        if (event.kind == PointerKind::LeftDown || event.kind == PointerKind::LeftDoubleClick) {
            pushUndo(true);
            applyTool(leftTool, x, y);
            lastToolX = x;
            lastToolY = y;
            dragState = 1;
        } else if (!samePlace && rightTool != ToolCancel) {
            if (dragState == 1) {
                applyToolLine(leftTool, x, y);
                lastToolX = x;
                lastToolY = y;
            } else if (lastToolX == -1) {
                lastToolX = x;
            } else {
                applyTool(leftTool, x, y);
                lastToolX = x;
                lastToolY = y;
                dragState = 1;
            }
        }
    } else if (event.rightDown) {
        if (event.kind == PointerKind::RightDown || event.kind == PointerKind::RightDoubleClick) {
            const bool noUndo = rightTool == ToolZone || rightTool == ToolCancel ||
                                (rightTool == ToolGetAttributes && viewMask != 1);
            if (!noUndo) pushUndo(true);
            applyTool(rightTool, x, y);
            lastToolX = x;
            lastToolY = y;
            dragState = 2;
        } else if (!samePlace && rightTool != ToolZone && rightTool != ToolCancel) {
            if (dragState == 2) applyToolLine(rightTool, x, y);
            else {
                applyTool(rightTool, x, y);
                dragState = 2;
            }
            lastToolX = x;
            lastToolY = y;
        }
    } else {
        dragState = 0;
    }
    if (lastToolX == -1) lastToolX = x;
}

void Editor::applyToolLine(int tool, int x1, int y1) {
    int x0 = lastToolX, y0 = lastToolY;
    const int dx2 = 2 * std::abs(x1 - x0), dy2 = 2 * std::abs(y1 - y0);
    const int sx = x1 < x0 ? -1 : 1, sy = y1 < y0 ? -1 : 1;
    if (dx2 > dy2) {
        int err = dy2 - dx2 / 2;
        while (x0 != x1) {
            if (err >= 0) {
                y0 += sy;
                err -= dx2;
            }
            x0 += sx;
            err += dy2;
            applyTool(tool, x0, y0);
        }
    } else {
        int err = dx2 - dy2 / 2;
        while (y0 != y1) {
            if (err >= 0) {
                x0 += sx;
                err -= dy2;
            }
            y0 += sy;
            err += dx2;
            applyTool(tool, x0, y0);
        }
    }
}

void Editor::applyAttributes(uint8_t& a) const {
    if (viewMask != 0) return;
    if (Ink <= 7) a = static_cast<uint8_t>((a & 0xF8) | Ink);
    if (Paper <= 7) a = static_cast<uint8_t>((a & 0xC7) | (Paper << 3));
    if (Bright <= 1) a = static_cast<uint8_t>((a & 0xBF) | (Bright << 6));
    if (Flash <= 1) a = static_cast<uint8_t>((a & 0x7F) | (Flash << 7));
}

void Editor::redrawAfterTool(int x, int y, uint8_t attributeBefore) {
    CanvasSurface& surface = ui.canvasSurface();
    if (currentLayer->attributeAt(x, y) != attributeBefore) {
        refreshPreviews(x / 8, y / 8, x / 8 + 1, y / 8 + 1);
        redrawCell(surface, x / 8, y / 8);
    } else {
        refreshPreviewPixel(x, y);
        redrawPixel(surface, x, y);
    }
}

void Editor::applyTool(int tool, int x, int y) {
    // Points outside the graphic (a drag leaving the canvas) are skipped.
    if (!haveGraphic() || !currentLayer || !currentLayer->contains(x, y)) return;
    uint8_t& attribute = currentLayer->attributeAt(x, y);
    const uint8_t before = attribute;
    switch (tool) {
        case ToolSetPixel:
        case ToolResetPixel:
        case ToolTogglePixel: {
            Layer& plane = editPlane();
            const int bit = tool == ToolSetPixel ? 1 : tool == ToolResetPixel ? 0 : !plane.pixel(x, y);
            plane.setPixel(x, y, bit);
            currentDocument->modified = 1;
            applyAttributes(attribute);
            redrawAfterTool(x, y, before);
            break;
        }
        case ToolSetAttributes:
            if (maskInUseAndViewed() && currentLayer->mask)
                currentLayer->mask->setPixel(x, y, !currentLayer->mask->pixel(x, y));
            currentDocument->modified = 1;
            applyAttributes(attribute);
            redrawAfterTool(x, y, before);
            break;
        case ToolGetAttributes:
            if (maskInUseAndViewed()) {
                currentLayer->setPixel(x, y, !currentLayer->pixel(x, y));
                currentDocument->modified = 1;
                applyAttributes(attribute);
                redrawAfterTool(x, y, before);
            } else {
                const int a = attribute;
                selectColour(Selector::Paper, (a >> 3) & 7);
                selectColour(Selector::Ink, a & 7);
                selectColour(Selector::Bright, (a >> 6) & 1);
                selectColour(Selector::Flash, a >> 7);
            }
            break;
        case ToolZone:
            zoneTool(x, y);
            break;
        case ToolCancel:
            setCursorMode(previousCursorMode == 1 ? 1 : previousCursorMode == 2 ? 2 : 0);
            break;
        case ToolFill:
        case ToolPatternFill:
        case ToolPaste:
            applyClipboardTool(tool, x, y);
            break;
        default:
            break;
    }
}

void Editor::zoneTool(int x, int y) {
    switch (selectionState) {
        case 0:
            selection.x0 = x;
            selection.y0 = y;
            selectionState = 1;
            break;
        case 1: {
            const int fx = selection.x0, fy = selection.y0;
            selection.x0 = std::min(fx, x);
            selection.x1 = std::max(fx, x) + 1;
            selection.y0 = std::min(fy, y);
            selection.y1 = std::max(fy, y) + 1;
            selectionState = 2;
            updateRect = {selection.x0, selection.y0, selection.x1, selection.y1};
            refreshPreviews(selection.x0 / 8, selection.y0 / 8, (selection.x1 + 7) / 8,
                            (selection.y1 + 7) / 8);
            redrawUpdatePixels(ui.canvasSurface());
            break;
        }
        default:
            selectionState = 0;
            updateRect = {selection.x0, selection.y0, selection.x1, selection.y1};
            refreshPreviews(selection.x0 / 8, selection.y0 / 8, (selection.x1 + 7) / 8,
                            (selection.y1 + 7) / 8);
            redrawUpdatePixels(ui.canvasSurface());
            selection = Selection{};
            break;
    }
    showLegend();
}

void Editor::key(int keyCode) {
    switch (keyCode) {
        case '+': zoomIn(); break;
        case '-': zoomOut(); break;
        case '1': setCursorMode(0); break;
        case '2': setCursorMode(1); break;
        case '3': setCursorMode(2); break;
        default: break;
    }
}

// The program's clipboard, the paste and fill modes and tools, and Erase.
#include "app/Editor.h"
#include "canvas/Fill.h"

namespace {

// Commands 2036, 2037 and 2038: a second use of the same command leaves the
// mode as Cancel does; otherwise the mode is entered and a mode of 0-2 is
// remembered for Cancel (from one paste or fill mode straight to another
// keeps the older one).
void toggleToolMode(Editor& e, int tool, int mode) {
    if (e.leftTool == tool) {
        const int back = e.previousCursorMode;
        e.setCursorMode(back == 1 || back == 2 ? back : 0);
        return;
    }
    if (e.Cursor_Mode >= 0 && e.Cursor_Mode <= 2) e.previousCursorMode = e.Cursor_Mode;
    e.setCursorMode(mode);
}

}  // namespace

void Editor::copy() {
    if (!haveGraphic() || !currentLayer) return;
    const bool fromMask = maskInUseAndViewed() && currentLayer->mask;
    if (selectionState != 2) {
        selection = Selection{0, 0, graphicWidth, graphicHeight};
        selectionState = 0;
    }
    clipboard.copy(editPlane(), *currentLayer, selection.x0, selection.y0, selection.x1,
                   selection.y1, fromMask);
}

void Editor::pasteMode() {
    if (!haveGraphic() || !clipboard.valid()) return;
    toggleToolMode(*this, ToolPaste, 3);
}

void Editor::fillMode() {
    if (!haveGraphic()) return;
    toggleToolMode(*this, ToolFill, 4);
}

void Editor::texturedFillMode() {
    if (!haveGraphic() || !clipboard.valid()) return;
    toggleToolMode(*this, ToolPatternFill, 5);
}

void Editor::erase() {
    if (!haveGraphic() || !currentLayer) return;
    currentDocument->modified = 1;
    Layer& plane = editPlane();
    const bool maskViewed = maskInUseAndViewed();
    if (selectionState != 2) {
        selection = Selection{0, 0, graphicWidth, graphicHeight};
        selectionState = 0;
        if (Cursor_Mode == 1) ui.setStatus(0, "Toggle Pixel/Select zone");
    }
    pushUndo(true);
    const Selection& z = selection;
    if (pixelsAffected || maskViewed)
        for (int y = z.y0; y < z.y1; ++y)
            for (int x = z.x0; x < z.x1; ++x) plane.setPixel(x, y, 0);
    const int col0 = z.x0 / 8, row0 = z.y0 / 8, col1 = (z.x1 + 7) / 8, row1 = (z.y1 + 7) / 8;
    if (attributesAffected && !maskViewed)
        for (int row = row0; row < row1; ++row)
            for (int col = col0; col < col1; ++col) currentLayer->cellAttribute(col, row) = kBlankAttribute;
    updateRect = {col0, row0, col1, row1};
    refreshPreviews(col0, row0, col1, row1);
    redrawUpdateCells(ui.canvasSurface());
}

void Editor::applyClipboardTool(int tool, int x, int y) {
    if (!haveGraphic() || !currentLayer || !currentLayer->contains(x, y)) return;
    CellArea changed;
    if (tool == ToolPaste) {
        if (!clipboard.valid()) return;
        currentDocument->modified = 1;
        changed = clipboard.paste(editPlane(), *currentLayer, x, y, !maskInUseAndViewed());
    } else if (tool == ToolFill || tool == ToolPatternFill) {
        const FillResult fill =
            floodFill(editPlane(), x, y, tool == ToolPatternFill ? &clipboard : nullptr);
        if (!fill.filled) return;  // the seed was set already
        currentDocument->modified = 1;
        changed = fill.cells();
    } else {
        return;
    }
    if (!changed.empty()) refreshPreviews(changed.col0, changed.row0, changed.col1, changed.row1);
    redrawCanvas(ui.canvasSurface());
}

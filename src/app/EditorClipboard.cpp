// The program's clipboard, the paste and fill modes, and Erase.
#include "app/Editor.h"

// Copies, erases and selects parts of the current graphic, and switches the paste and fill tools
// on. Copy and erase both work on st.selection; when no zone is closed, zoneOrWholeFrame first
// sets it to the whole graphic. With a map shown, copy, cut and paste go to the map's own routines
// instead. Cut is copy then erase inside one outer Edit, so the Edit that erase opens only nests
// in it and the result is a single undo step.
void Editor::zoneOrWholeFrame() {
    if (st.selectionState == ZoneState::Closed) return;
    const bool cornerMarked = st.selectionState == ZoneState::FirstCorner;
    // Taken before st.selection is overwritten, since the marked corner is known only from there.
    const Rect corner = Rect::sized(st.selection.x0, st.selection.y0, 1, 1);
    st.selection = Rect{0, 0, st.graphicWidth, st.graphicHeight};
    st.selectionState = ZoneState::None;
    if (cornerMarked) invalidatePixels(corner);  // its mark goes
}

void Editor::copy() {
    if (!haveGraphic() || !st.currentLayer) return;
    if (mapShown()) {
        mapCopy(false);
        return;
    }
    const bool fromMask = st.maskInUseAndViewed() && st.currentLayer->mask;
    zoneOrWholeFrame();
    st.clipboard.copy(editPlane(), *st.currentLayer, st.selection, fromMask);
}

void Editor::pasteMode() {
    if (mapShown()) {
        mapPaste();
        return;
    }
    if (!haveGraphic() || !st.clipboard.valid()) return;
    toggleToolMode(ToolPaste, 3);
}

void Editor::fillMode() {
    if (!haveGraphic()) return;
    toggleToolMode(ToolFill, 4);
}

void Editor::texturedFillMode() {
    if (!haveGraphic() || !st.clipboard.valid()) return;
    toggleToolMode(ToolPatternFill, 5);
}

void Editor::selectAll() {
    if (!haveGraphic() || !st.currentLayer) return;
    if (st.selectionState == ZoneState::FirstCorner)
        invalidatePixels(Rect::sized(st.selection.x0, st.selection.y0, 1, 1));
    // Kept so that the outline of a zone already closed is painted away; in the other states
    // st.selection is not a zone on show.
    const Rect old = st.selectionState == ZoneState::Closed ? st.selection : Rect{};
    st.selection = Rect{0, 0, st.graphicWidth, st.graphicHeight};
    st.selectionState = ZoneState::Closed;
    if (!old.empty()) invalidatePixels(old);
    invalidatePixels(st.selection);
    setCursorMode(1);
}

void Editor::cut() {
    if (!haveGraphic() || !st.currentLayer) return;
    if (mapShown()) {
        mapCopy(true);
        return;
    }
    Edit edit(*this, EditPixels);
    copy();
    erase();
}

void Editor::erase() {
    if (!haveGraphic() || !st.currentLayer) return;
    Layer& plane = editPlane();
    const bool maskViewed = st.maskInUseAndViewed();
    if (st.selectionState != ZoneState::Closed) {
        zoneOrWholeFrame();
        if (st.settings.view.Cursor_Mode == 1) showLegend();
    }
    // Opened after the zone is settled, so the early return above leaves no edit behind, and
    // closed when the function ends, after the last attribute is written.
    Edit edit(*this, EditPixels);
    const Rect& zone = st.selection;
    if (st.settings.effects.pixelsAffected() || maskViewed)
        for (int y = zone.y0; y < zone.y1; ++y)
            for (int x = zone.x0; x < zone.x1; ++x) plane.setPixel(x, y, 0);
    const Rect cells = zone.cells();
    // With the mask viewed, its pixels are erased whatever the effects options say, and the
    // attributes stay as they are.
    if (st.settings.effects.attributesAffected() && !maskViewed)
        for (int row = cells.y0; row < cells.y1; ++row)
            for (int col = cells.x0; col < cells.x1; ++col)
                st.currentLayer->cellAttribute(col, row) = kBlankAttribute;
}

// The mask commands: Use mask, View mask and Auto mask.
#include "app/CommandIds.h"
#include "app/Editor.h"

void Editor::toggleUseMask() {
    if (!haveGraphic() || !currentLayer) {
        useMask = 0;
        ui.checkMenuItem(cmd::UseMask, false);
        return;
    }
    if (useMask == 0) {
        ui.checkMenuItem(cmd::UseMask, true);
        useMask = 1;
        currentDocument->layerCount = 2;
        // Every frame gets its mask plane; the previews are drawn frame by
        // frame with that frame made current for the refresh. Frames that kept
        // their mask from before are redrawn too: their mask view shows the
        // graphic's pixels, which may have changed while the mask was off.
        Layer* const editing = currentLayer;
        for (Layer* frame = currentDocument->firstFrame.get(); frame; frame = frame->next.get()) {
            if (!frame->mask) frame->mask = makeLayer(graphicWidth, graphicHeight, true);
            currentLayer = frame;
            refreshPreviews(0, 0, graphicWidthChars, graphicHeightChars);
        }
        currentLayer = editing;
    } else {
        // The planes stay linked to their frames and come back unchanged.
        ui.checkMenuItem(cmd::UseMask, false);
        ui.checkMenuItem(cmd::ViewMask, false);
        useMask = 0;
        viewMask = 0;
        currentDocument->layerCount = 1;
    }
    redrawCanvas(ui.canvasSurface());
}

void Editor::toggleViewMask() {
    if (!haveGraphic() || !currentLayer) {
        useMask = 0;
        viewMask = 0;
        ui.checkMenuItem(cmd::UseMask, false);
        ui.checkMenuItem(cmd::ViewMask, false);
        return;
    }
    if (useMask == 0) {
        viewMask = 0;
        ui.checkMenuItem(cmd::ViewMask, false);
        return;
    }
    viewMask = viewMask ? 0 : 1;
    ui.checkMenuItem(cmd::ViewMask, viewMask == 1);
    redrawCanvas(ui.canvasSurface());
}

// The mask becomes 1 on the background joined to the frame's border through
// clear pixels, and 0 on the graphic and in its enclosed holes.
void Editor::autoMask() {
    if (!haveGraphic() || !currentLayer || useMask != 1 || !currentLayer->mask) return;
    pushUndo(true);
    const int viewed = viewMask;
    viewMask = 1;  // so that the fills below work on the mask plane
    currentDocument->modified = 1;
    Layer& mask = *currentLayer->mask;
    const int w = graphicWidth, h = graphicHeight;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) mask.setPixel(x, y, currentLayer->pixel(x, y));
    // Seeds already set (graphic pixels, or background an earlier seed
    // reached) start nothing.
    for (int x = 0; x < w; ++x) {
        applyTool(ToolFill, x, 0);
        applyTool(ToolFill, x, h - 1);
    }
    for (int y = 1; y <= h - 2; ++y) {
        applyTool(ToolFill, 0, y);
        applyTool(ToolFill, w - 1, y);
    }
    viewMask = viewed;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (currentLayer->pixel(x, y)) mask.setPixel(x, y, 0);
    // The copy and the clearing changed mask pixels outside the fills' boxes.
    refreshPreviews(0, 0, graphicWidthChars, graphicHeightChars);
    redrawCanvas(ui.canvasSurface());
}

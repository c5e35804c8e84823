// Show flash: flashing cells on the canvas swap ink and paper every 0.32 s,
// as the machine shows them. The phase is one of the canvas's render inputs
// (RenderView); the previews, which Export Image writes and the frame strip
// shows, keep the first phase.
#include "app/CommandIds.h"
#include "app/Editor.h"

namespace {

constexpr uint8_t kFlashBit = 0x80;

}  // namespace

bool Editor::canvasFlashSwapped() const {
    return st.settings.view.Show_flash && flashSwappedNow && haveGraphic() && st.currentLayer &&
           !st.maskInUseAndViewed();
}

Rect Editor::flashingCells() const {
    Rect cells;
    if (!haveGraphic() || !st.currentLayer) return cells;
    const Layer& frame = *st.currentLayer;
    for (int row = 0; row < frame.heightChars; ++row)
        for (int col = 0; col < frame.widthChars; ++col)
            if (frame.cellAttribute(col, row) & kFlashBit)
                cells = cells.merged(Rect::sized(col, row, 1, 1));
    return cells;
}

void Editor::invalidateFlashingCells() {
    const Rect cells = flashingCells();
    if (cells.empty()) return;
    const Rect area =
        cells.cellPixels().scaled(factor()).clipped({0, 0, st.canvasWidth, st.canvasHeight});
    if (!area.empty()) ui.invalidateCanvas(area);
}

void Editor::toggleShowFlash() {
    bool& shown = st.settings.view.Show_flash;
    shown = !shown;
    ui.runFlashTimer(shown);
    flashSwappedNow = false;
    invalidateFlashingCells();
}

void Editor::flashTick() {
    if (!st.settings.view.Show_flash || !haveGraphic()) return;
    flashSwappedNow = !flashSwappedNow;
    invalidateFlashingCells();
}

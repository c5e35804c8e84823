// Show flash: flashing cells on the canvas swap ink and paper every 0.32 s,
// as the machine shows them. Only the canvas paint swaps them; the previews,
// which Export Image writes and the frame strip shows, keep the first phase.
#include "app/CommandIds.h"
#include "app/Editor.h"
#include "canvas/Render.h"

namespace {

constexpr uint8_t kFlashBit = 0x80;

// Ink and paper of every flashing cell exchanged; done twice, nothing changed.
void swapFlashingInkAndPaper(Layer& frame) {
    for (int row = 0; row < frame.heightChars; ++row)
        for (int col = 0; col < frame.widthChars; ++col) {
            uint8_t& a = frame.cellAttribute(col, row);
            if (a & kFlashBit)
                a = static_cast<uint8_t>((a & 0xC0) | ((a & 7) << 3) | ((a >> 3) & 7));
        }
}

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
    ui.checkMenuItem(cmd::ShowFlash, shown);
    ui.runFlashTimer(shown);
    flashSwappedNow = false;
    invalidateFlashingCells();
}

void Editor::flashTick() {
    if (!st.settings.view.Show_flash || !haveGraphic()) return;
    flashSwappedNow = !flashSwappedNow;
    invalidateFlashingCells();
}

// At x1-x3 the canvas is copied from the previews: the flashing cells in the
// area are drawn again over them, swapped.
void Editor::paintSwappedCells(CanvasSurface& surface, const Rect& area) {
    Layer& frame = *st.currentLayer;
    const int f = factor();
    const Rect cells = Rect{area.x0 / f, area.y0 / f, (area.x1 + f - 1) / f, (area.y1 + f - 1) / f}
                           .cells()
                           .clipped(flashingCells());
    if (cells.empty()) return;
    const ZoneHighlight zone = zoneHighlight();
    swapFlashingInkAndPaper(frame);
    for (int row = cells.y0; row < cells.y1; ++row)
        for (int col = cells.x0; col < cells.x1; ++col) {
            if (!(frame.cellAttribute(col, row) & kFlashBit)) continue;
            const Rect pixels =
                Rect::sized(col * 8, row * 8, 8, 8).clipped({0, 0, frame.width, frame.height});
            Pixmap cell(pixels.width() * f, pixels.height() * f);
            for (int y = pixels.y0; y < pixels.y1; ++y)
                for (int x = pixels.x0; x < pixels.x1; ++x)
                    cell.fillRect((x - pixels.x0) * f, (y - pixels.y0) * f, f, f,
                                  pixelColour(frame, false, zone, x, y));
            const Rect shown = pixels.scaled(f).clipped(area);
            if (!shown.empty())
                surface.blit(cell, shown.x0 - pixels.x0 * f, shown.y0 - pixels.y0 * f,
                             shown.width(), shown.height(), shown.x0, shown.y0);
        }
    swapFlashingInkAndPaper(frame);
}

void Editor::paintBlocksWithFlash(CanvasSurface& surface, const ZoneHighlight& zone,
                                  const BlockView& blocks, const Rect& area) {
    const bool swapped = canvasFlashSwapped();
    if (swapped) swapFlashingInkAndPaper(*st.currentLayer);
    paintPixelBlocks(surface, *st.currentLayer, zone, blocks, area);
    if (swapped) swapFlashingInkAndPaper(*st.currentLayer);
}

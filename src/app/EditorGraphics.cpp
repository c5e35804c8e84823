// The open graphics: slots, File-menu entries, window title, New, Close,
// Rename, Quit and switching between graphics.
#include <algorithm>

#include "app/CommandIds.h"
#include "app/Editor.h"
#include "app/MenuModel.h"

namespace {
const char* const kWarningCaption = "Warning";
}

// Drops a closed zone and takes its highlight out of the previews of the
// frame that is still current.
void Editor::dropZone() {
    if (selectionState == 2 && currentLayer) {
        selectionState = 0;
        refreshPreviews(selection.x0 / 8, selection.y0 / 8, (selection.x1 + 7) / 8,
                        (selection.y1 + 7) / 8);
    }
}

void Editor::registerGraphic(std::unique_ptr<Document> document) {
    if (documentCount >= kMaxGraphics) return;  // callers check the limit first
    dropZone();
    documents[documentCount] = std::move(document);
    currentIndex = documentCount;
    ++documentCount;
    ui.appendGraphicEntry(cmd::Quit + documentCount,
                          graphicEntryLabel(documentCount, documents[currentIndex]->name));
}

// Points the editor at the current slot's first frame and draws its previews.
void Editor::prepareOpened() {
    currentFrame = 1;
    currentDocument = documents[currentIndex].get();
    currentLayer = currentDocument->firstFrame.get();
    frameCount = currentDocument->frameCount;
    useMask = currentDocument->layerCount - 1;
    graphicWidth = currentLayer->width;
    graphicHeight = currentLayer->height;
    graphicWidthChars = currentLayer->widthChars;
    graphicHeightChars = currentLayer->heightChars;
    refreshPreviews(0, 0, graphicWidthChars, graphicHeightChars);
}

void Editor::showCurrentGraphic(bool justOpened, bool fromFile) {
    selectionState = 0;
    selection = Selection{};
    currentFrame = 1;
    currentDocument = documents[currentIndex].get();
    currentLayer = currentDocument->firstFrame.get();
    frameCount = currentDocument->frameCount;
    viewMask = 0;
    ui.checkMenuItem(cmd::ViewMask, false);
    useMask = currentDocument->layerCount - 1;
    ui.checkMenuItem(cmd::UseMask, currentDocument->layerCount == 2);
    graphicWidth = currentLayer->width;
    graphicHeight = currentLayer->height;
    graphicWidthChars = currentLayer->widthChars;
    graphicHeightChars = currentLayer->heightChars;
    if (justOpened && fromFile && AutoZoom) applyAutoZoom();
    fitCanvas();
    updateTitle();
    clearHistory();
    if (justOpened) refreshPreviews(0, 0, graphicWidthChars, graphicHeightChars);
    redrawCanvas(ui.canvasSurface());
}

void Editor::updateTitle() {
    if (!haveGraphic() || !currentDocument) {
        ui.setTitle(kProgramTitle);
        return;
    }
    std::string title = currentDocument->name;
    if (frameCount != 1)
        title += " - [" + std::to_string(currentFrame) + "/" + std::to_string(frameCount) + "]";
    ui.setTitle(title);
}

void Editor::relabelCurrentEntry() {
    ui.relabelGraphicEntry(cmd::GraphicFirst + currentIndex,
                           graphicEntryLabel(currentIndex + 1, currentDocument->name));
}

void Editor::selectGraphic(int id) {
    const int slot = id - cmd::GraphicFirst;
    if (slot < 0 || slot >= documentCount) return;
    currentIndex = slot;
    dropZone();
    showCurrentGraphic(false);
}

void Editor::newGraphic() {
    if (documentCount >= kMaxGraphics) {
        ui.showMessage(kLimitMessage, "Tilmora");
        return;
    }
    const auto size = ui.askNewSize(NewSize_x, NewSize_y);
    if (!size) return;
    const int number = nextNewNumber;
    if (++nextNewNumber == 100) nextNewNumber = 0;
    // The dialog's ranges keep the size within 1-256 x 1-192; clamp in case.
    const int w = std::max(1, std::min(size->width, kMaxWidth));
    const int h = std::max(1, std::min(size->height, kMaxHeight));
    registerGraphic(std::make_unique<Document>(w, h, false, number));
    showCurrentGraphic(true);
}

void Editor::closeGraphic() {
    if (!haveGraphic()) return;
    if (currentDocument->modified == 1 && Warn_closefile == 1 &&
        !ui.confirm("Unsaved work will be lost\nAre you sure?", kWarningCaption))
        return;
    // Drop every link into the graphic before it goes.
    currentDocument = nullptr;
    currentLayer = nullptr;
    clearHistory();
    for (int i = currentIndex; i < documentCount - 1; ++i) documents[i] = std::move(documents[i + 1]);
    documents[documentCount - 1].reset();
    --documentCount;
    if (documentCount == 0) {
        ui.removeGraphicEntry(cmd::GraphicFirst);
        currentIndex = 0;
        selectionState = 0;
        selection = Selection{};
        currentFrame = 0;
        frameCount = 0;
        graphicWidth = graphicHeight = 1;
        graphicWidthChars = graphicHeightChars = 1;
        fitCanvas();
        ui.setTitle(kProgramTitle);
        viewMask = 0;
        ui.checkMenuItem(cmd::ViewMask, false);
        useMask = 0;
        ui.checkMenuItem(cmd::UseMask, false);
        return;
    }
    for (int i = currentIndex; i < documentCount; ++i)
        ui.relabelGraphicEntry(cmd::GraphicFirst + i, graphicEntryLabel(i + 1, documents[i]->name));
    ui.removeGraphicEntry(cmd::GraphicFirst + documentCount);
    if (currentIndex == documentCount) --currentIndex;
    showCurrentGraphic(false);
}

void Editor::rename() {
    if (!haveGraphic()) return;
    const auto name = ui.askText("Enter new name", "Rename File", "");
    if (!name) return;
    currentDocument->name = *name;
    currentDocument->path.clear();
    updateTitle();
    // The entry follows the new name at once, so menu and title agree.
    relabelCurrentEntry();
}

void Editor::quit() { ui.requestClose(); }

bool Editor::mayClose() {
    if (!haveGraphic() || Warn_exitprogram == 0) return true;
    bool anyModified = false;
    for (int i = 0; i < documentCount; ++i) anyModified |= documents[i]->modified == 1;
    if (!anyModified) return true;
    return ui.confirm("All unsaved graphics will be lost\nAre you sure?", kWarningCaption);
}

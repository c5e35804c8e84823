// The open graphics: slots, File-menu entries, window title, New, Close,
// Rename, Quit and switching between graphics.
#include <algorithm>

#include "app/CommandIds.h"
#include "app/Editor.h"
#include "app/MenuModel.h"
#include "app/Texts.h"
#include "map/MapDocument.h"

bool Editor::refuseAnotherGraphic() {
    if (st.documentCount < kMaxGraphics) return false;
    ui.showMessage(text::kLimit, text::kProgram);
    return true;
}

// Drops a closed zone before another graphic comes on show (painted whole).
void Editor::dropZone() {
    if (st.selectionState == ZoneState::Closed && st.currentLayer)
        st.selectionState = ZoneState::None;
}

void Editor::registerGraphic(std::unique_ptr<Document> document) {
    if (st.documentCount >= kMaxGraphics) return;  // callers check the limit first
    dropZone();
    st.documents[st.documentCount] = std::move(document);
    st.currentIndex = st.documentCount;
    ++st.documentCount;
    ui.appendGraphicEntry(cmd::GraphicFirst + st.currentIndex,
                          graphicEntryLabel(st.documentCount, st.documents[st.currentIndex]->name));
}

// Points the editor at the current slot's first frame.
void Editor::pointAtFirstFrame() {
    st.currentFrame = 1;
    st.currentDocument = st.documents[st.currentIndex].get();
    st.currentLayer = st.currentDocument->firstFrame.get();
    st.frameCount = st.currentDocument->frameCount;
    st.useMask = st.currentDocument->layerCount == 2;
    st.graphicWidth = st.currentLayer->width;
    st.graphicHeight = st.currentLayer->height;
    st.graphicWidthChars = st.currentLayer->widthChars;
    st.graphicHeightChars = st.currentLayer->heightChars;
    // A map's canvas is the map at 1:1, a tile set's tiles across.
    if (const MapDocument* map = st.currentDocument->map.get()) {
        st.graphicWidth = map->map.width * map->tileSize.widthPixels();
        st.graphicHeight = map->map.height * map->tileSize.heightPixels();
        st.graphicWidthChars = map->map.width * map->tileSize.columns;
        st.graphicHeightChars = map->map.height * map->tileSize.rows;
    }
}

void Editor::showCurrentGraphic(bool justOpened, bool fromFile) {
    dropOverlay();
    ui.setStatus(1, "");  // the read-out was of the graphic shown before
    ui.setStatus(2, "");
    st.selectionState = ZoneState::None;
    st.selection = Rect{};
    pointAtFirstFrame();
    const auto frame = st.showAtFrame.find(st.currentDocument->id);
    if (frame != st.showAtFrame.end()) {
        st.currentFrame = std::max(1, std::min(frame->second, st.frameCount));
        st.currentLayer = st.currentDocument->frame(st.currentFrame);
        st.showAtFrame.erase(frame);
    }
    st.viewMask = false;
    if (justOpened && fromFile && st.settings.view.AutoZoom) applyAutoZoom();
    fitCanvas();
    updateTitle();
    keepShownPreviews();
    invalidateAll();
    updateFrameStrip();
    announce(change::Graphic);
    showMapParts();
}

void Editor::updateTitle() {
    if (!haveGraphic() || !st.currentDocument) {
        ui.setTitle(kProgramTitle);
        return;
    }
    std::string title = st.currentDocument->name;
    if (st.currentDocument->modified) title += '*';
    if (st.frameCount != 1)
        title +=
            " - [" + std::to_string(st.currentFrame) + "/" + std::to_string(st.frameCount) + "]";
    ui.setTitle(title);
}

void Editor::relabelCurrentEntry() {
    ui.relabelGraphicEntry(cmd::GraphicFirst + st.currentIndex,
                           graphicEntryLabel(st.currentIndex + 1, st.currentDocument->name));
}

void Editor::selectGraphic(int id) {
    const int slot = id - cmd::GraphicFirst;
    if (slot < 0 || slot >= st.documentCount) return;
    st.currentIndex = slot;
    dropZone();
    showCurrentGraphic(false);
}

void Editor::newGraphic() {
    if (refuseAnotherGraphic()) return;
    const auto size = ui.askNewSize(st.settings.view.NewSize_x, st.settings.view.NewSize_y);
    if (!size) return;
    // The next number whose name no open graphic has (a restored copy may
    // be called NEW01 too); with every one of the hundred in use, the next.
    int number = st.nextNewNumber;
    for (int tries = 0; tries < 100 && nameInUse(newGraphicName(number)); ++tries)
        number = (number + 1) % 100;
    st.nextNewNumber = (number + 1) % 100;
    // The dialog's ranges keep the size within 1-256 x 1-192; clamp in case.
    const int w = std::max(1, std::min(size->width, kMaxWidth));
    const int h = std::max(1, std::min(size->height, kMaxHeight));
    registerGraphic(std::make_unique<Document>(w, h, false, number));
    showCurrentGraphic(true);
}

void Editor::closeGraphic() {
    if (!haveGraphic()) return;
    if (refuseClosingTileSet()) return;
    if (st.currentDocument->modified && st.settings.warnings.Warn_closefile) {
        const std::string question =
            text::kCloseUnsavedPrefix + st.currentDocument->name + text::kCloseUnsavedSuffix;
        switch (ui.askSaveChanges(question, text::kWarning)) {
            case SaveAnswer::Cancel: return;
            case SaveAnswer::DontSave: break;
            case SaveAnswer::Save:
                if (!saveBeforeClosing()) return;
                break;
        }
    }
    // Drop every link into the graphic before it goes.
    st.currentDocument = nullptr;
    st.currentLayer = nullptr;
    updateFrameStrip();
    for (int i = st.currentIndex; i < st.documentCount - 1; ++i)
        st.documents[i] = std::move(st.documents[i + 1]);
    st.documents[st.documentCount - 1].reset();
    --st.documentCount;
    if (st.documentCount == 0) {
        ui.setStatus(1, "");
        ui.setStatus(2, "");
        ui.removeGraphicEntry(cmd::GraphicFirst);
        st.currentIndex = 0;
        st.selectionState = ZoneState::None;
        st.selection = Rect{};
        st.currentFrame = 0;
        st.frameCount = 0;
        st.graphicWidth = st.graphicHeight = 1;
        st.graphicWidthChars = st.graphicHeightChars = 1;
        fitCanvas();
        ui.setTitle(kProgramTitle);
        st.viewMask = false;
        st.useMask = false;
        showMapParts();
        announce(change::Graphic);
        return;
    }
    for (int i = st.currentIndex; i < st.documentCount; ++i)
        ui.relabelGraphicEntry(cmd::GraphicFirst + i,
                               graphicEntryLabel(i + 1, st.documents[i]->name));
    ui.removeGraphicEntry(cmd::GraphicFirst + st.documentCount);
    if (st.currentIndex == st.documentCount) --st.currentIndex;
    showCurrentGraphic(false);
}

void Editor::rename() {
    if (!haveGraphic()) return;
    const auto name = ui.askText(text::kRenamePrompt, text::kRenameCaption, "");
    if (!name) return;
    if (name->empty()) {
        ui.showMessage(text::kEmptyName, text::kRenameCaption);
        return;
    }
    // The title and the entry follow the new name at once, so menu and
    // title agree.
    Edit edit(*this, EditName);
    st.currentDocument->name = *name;
    st.currentDocument->path.clear();
}

bool Editor::nameInUse(const std::string& name) const {
    for (int i = 0; i < st.documentCount; ++i)
        if (st.documents[i] && st.documents[i]->name == name) return true;
    return false;
}

bool Editor::mayClose() {
    if (!haveGraphic() || !st.settings.warnings.Warn_exitprogram) return true;
    std::vector<int> unsaved;
    std::string names;
    for (int i = 0; i < st.documentCount; ++i) {
        if (!st.documents[i]->modified) continue;
        unsaved.push_back(i);
        names += st.documents[i]->name + '\n';
    }
    if (unsaved.empty()) return true;
    names.pop_back();
    const char* suffix =
        unsaved.size() > 1 ? text::kQuitUnsavedSuffixMany : text::kQuitUnsavedSuffix;
    switch (ui.askSaveChanges(text::kQuitUnsavedPrefix + names + suffix, text::kWarning)) {
        case SaveAnswer::Cancel: return false;
        case SaveAnswer::DontSave: return true;
        case SaveAnswer::Save: break;
    }
    // Each one is shown while it is saved, so that the Save dialog's name
    // is seen with its graphic; a failed or cancelled save stops the quit.
    for (int slot : unsaved) {
        if (st.currentIndex != slot) selectGraphic(cmd::GraphicFirst + slot);
        if (!saveBeforeClosing()) return false;
    }
    return true;
}

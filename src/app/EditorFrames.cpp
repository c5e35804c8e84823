// Undo and redo, and the sprite frame commands.
#include "app/CommandIds.h"
#include "app/Editor.h"

// ---- History ----

void Editor::pushUndo(bool clearRedo) {
    if (!haveGraphic() || !currentLayer) return;
    history.pushUndo(*currentLayer, currentDocument->layerCount, graphicWidth, graphicHeight,
                     clearRedo);
}

void Editor::clearHistory() { history.clear(); }

// Re-renders every cell of the current frame and redraws the canvas.
void Editor::showWholeFrame() {
    refreshPreviews(0, 0, graphicWidthChars, graphicHeightChars);
    redrawCanvas(ui.canvasSurface());
}

void Editor::undo() {
    if (haveGraphic() &&
        history.undo(*currentLayer, currentDocument->layerCount, graphicWidth, graphicHeight))
        showWholeFrame();
}

void Editor::redo() {
    if (haveGraphic() &&
        history.redo(*currentLayer, currentDocument->layerCount, graphicWidth, graphicHeight))
        showWholeFrame();
}

// ---- Frames ----

namespace {
constexpr int kMaxFrames = 32;
constexpr int kFrameBytesLimit = 41984;  // 17 bytes per cell of every frame
}

bool Editor::frameLimitReached() const {
    return frameCount == kMaxFrames ||
           (frameCount * 17 + 17) * graphicWidthChars * graphicHeightChars > kFrameBytesLimit;
}

// True (after telling the user) when no frame may be added.
bool Editor::refuseNewFrame() {
    if (!frameLimitReached()) return false;
    ui.showMessage("Max number of frames reached", "Tilmora");
    return true;
}

// Title, history, previews and canvas after another frame became current.
void Editor::finishFrameChange() {
    updateTitle();
    clearHistory();
    showWholeFrame();
}

namespace {
std::unique_ptr<Layer> blankFrame(const Document& document) {
    const Layer& first = *document.firstFrame;
    auto frame = makeLayer(first.width, first.height, true);
    if (document.layerCount == 2) frame->mask = makeLayer(first.width, first.height, true);
    return frame;
}
}  // namespace

void Editor::insertNextFrame() {
    if (!haveGraphic() || refuseNewFrame()) return;
    auto frame = blankFrame(*currentDocument);
    ++currentDocument->frameCount;
    ++frameCount;
    ++currentFrame;
    frame->next = std::move(currentLayer->next);
    currentLayer->next = std::move(frame);
    currentLayer = currentLayer->next.get();
    finishFrameChange();
}

void Editor::insertPreviousFrame() {
    if (!haveGraphic() || refuseNewFrame()) return;
    auto frame = blankFrame(*currentDocument);
    Layer* added = frame.get();
    if (currentFrame == 1) {
        frame->next = std::move(currentDocument->firstFrame);
        currentDocument->firstFrame = std::move(frame);
    } else {
        Layer* before = currentDocument->frame(currentFrame - 1);
        frame->next = std::move(before->next);
        before->next = std::move(frame);
    }
    ++currentDocument->frameCount;
    ++frameCount;
    currentLayer = added;
    finishFrameChange();
}

namespace {
// Takes frame n (1-based) out of the chain and hands it over.
std::unique_ptr<Layer> unlinkFrame(Document& document, int n) {
    std::unique_ptr<Layer>& link = n == 1 ? document.firstFrame : document.frame(n - 1)->next;
    std::unique_ptr<Layer> frame = std::move(link);
    link = std::move(frame->next);
    return frame;
}
}  // namespace

void Editor::moveFrame() {
    if (!haveGraphic() || frameCount <= 1) return;
    const long n = ui.askNumber("New frame position:", "Move frame", 1, 1, frameCount);
    if (n < 1 || n > frameCount) return;
    std::unique_ptr<Layer> frame = unlinkFrame(*currentDocument, currentFrame);
    std::unique_ptr<Layer>& link =
        n == 1 ? currentDocument->firstFrame : currentDocument->frame(static_cast<int>(n) - 1)->next;
    frame->next = std::move(link);
    link = std::move(frame);
    currentFrame = static_cast<int>(n);
    updateTitle();
}

void Editor::removeFrame() {
    if (!haveGraphic() || frameCount <= 1) return;
    if (Warn_spriteremove == 1 &&
        !ui.confirm("This action can't be reversed\nAre you sure?", "Warning"))
        return;
    const int k = currentFrame;
    std::unique_ptr<Layer> removed = unlinkFrame(*currentDocument, k);
    if (k == frameCount) {
        currentFrame = k - 1;
        currentLayer = currentDocument->frame(k - 1);
    } else {
        currentLayer = currentDocument->frame(k);
    }
    --frameCount;
    --currentDocument->frameCount;
    finishFrameChange();
    removed->release();
}

void Editor::selectPreviousFrame() {
    if (!haveGraphic()) return;
    currentFrame = currentFrame == 1 ? frameCount : currentFrame - 1;
    currentLayer = currentDocument->frame(currentFrame);
    finishFrameChange();
}

void Editor::selectNextFrame() {
    if (!haveGraphic()) return;
    if (currentFrame == frameCount) {
        currentFrame = 1;
        currentLayer = currentDocument->firstFrame.get();
    } else {
        ++currentFrame;
        currentLayer = currentLayer->next.get();
    }
    finishFrameChange();
}

void Editor::selectFrameNumber() {
    if (!haveGraphic() || frameCount <= 1) return;
    const long n = ui.askNumber("Go to frame:", "Select frame", 1, 1, frameCount);
    if (n < 1 || n > frameCount) return;
    clearHistory();
    currentFrame = static_cast<int>(n);
    currentLayer = currentDocument->frame(currentFrame);
    updateTitle();
    showWholeFrame();
}

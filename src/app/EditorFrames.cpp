// Undo and redo, and the sprite frame commands.
#include "app/CommandIds.h"
#include "app/Editor.h"
#include "app/Texts.h"

// ---- History ----

void Editor::pushUndo(bool clearRedo) {
    if (!haveGraphic() || !st.currentLayer) return;
    st.history.pushUndo(*st.currentLayer, st.currentDocument->layerCount, st.graphicWidth,
                        st.graphicHeight, clearRedo);
}

void Editor::clearHistory() { st.history.clear(); }

void Editor::undo() {
    if (haveGraphic() && st.history.undo(*st.currentLayer, st.currentDocument->layerCount,
                                         st.graphicWidth, st.graphicHeight))
        showWholeFrame();
}

void Editor::redo() {
    if (haveGraphic() && st.history.redo(*st.currentLayer, st.currentDocument->layerCount,
                                         st.graphicWidth, st.graphicHeight))
        showWholeFrame();
}

// ---- Frames ----

namespace {
constexpr int kMaxFrames = 32;
constexpr int kFrameBytesLimit = 41984;  // 17 bytes per cell of every frame
}  // namespace

bool Editor::frameLimitReached() const {
    return st.frameCount == kMaxFrames ||
           (st.frameCount * 17 + 17) * st.graphicWidthChars * st.graphicHeightChars >
               kFrameBytesLimit;
}

// True (after telling the user) when no frame may be added.
bool Editor::refuseNewFrame() {
    if (!frameLimitReached()) return false;
    ui.showMessage(text::kMaxFrames, text::kProgram);
    return true;
}

// Title, history, previews and canvas after another frame became current.
void Editor::finishFrameChange() {
    st.frameCount = st.currentDocument->frameCount;
    st.currentLayer = st.currentDocument->frame(st.currentFrame);
    updateTitle();
    clearHistory();
    showWholeFrame();
    updateFrameStrip();
}

void Editor::insertNextFrame() {
    if (!haveGraphic() || refuseNewFrame()) return;
    st.currentDocument->insertFrame(st.currentFrame + 1, st.currentDocument->blankFrame());
    ++st.currentFrame;
    finishFrameChange();
}

void Editor::insertPreviousFrame() {
    if (!haveGraphic() || refuseNewFrame()) return;
    st.currentDocument->insertFrame(st.currentFrame, st.currentDocument->blankFrame());
    finishFrameChange();
}

void Editor::moveFrame() {
    if (!haveGraphic() || st.frameCount <= 1) return;
    const long n =
        ui.askNumber(text::kMoveFramePrompt, text::kMoveFrameCaption, 1, 1, st.frameCount);
    if (n < 1 || n > st.frameCount) return;
    st.currentDocument->moveFrame(st.currentFrame, static_cast<int>(n));
    st.currentFrame = static_cast<int>(n);
    updateTitle();
    updateFrameStrip();
}

void Editor::removeFrame() {
    if (!haveGraphic() || st.frameCount <= 1) return;
    if (st.settings.warnings.Warn_spriteremove && !ui.confirm(text::kRemoveFrame, text::kWarning))
        return;
    std::unique_ptr<Layer> removed = st.currentDocument->unlinkFrame(st.currentFrame);
    if (st.currentFrame == st.frameCount) --st.currentFrame;
    finishFrameChange();
    removed->release();
}

void Editor::selectPreviousFrame() {
    if (!haveGraphic()) return;
    st.currentFrame = st.currentFrame == 1 ? st.frameCount : st.currentFrame - 1;
    finishFrameChange();
}

void Editor::selectNextFrame() {
    if (!haveGraphic()) return;
    st.currentFrame = st.currentFrame == st.frameCount ? 1 : st.currentFrame + 1;
    finishFrameChange();
}

void Editor::selectFrameNumber() {
    if (!haveGraphic() || st.frameCount <= 1) return;
    const long n =
        ui.askNumber(text::kSelectFramePrompt, text::kSelectFrameCaption, 1, 1, st.frameCount);
    if (n < 1 || n > st.frameCount) return;
    st.currentFrame = static_cast<int>(n);
    finishFrameChange();
}

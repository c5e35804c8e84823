// The sprite frame commands.
#include <algorithm>
#include <string>

#include "app/CommandIds.h"
#include "app/Editor.h"
#include "app/Texts.h"

namespace {
constexpr int kMaxFrames = 32;
constexpr int kFrameBytesLimit = 41984;  // 17 bytes per cell of every frame
}  // namespace

// The second test sizes the graphic as it would be with one more frame. At 32 x 24 cells, two
// frames give (34 + 17) * 768 = 39168, so a third may come; three give 68 * 768 = 52224, over the
// limit, so a fourth may not.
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

// Brings the editor's copies of the frame state back in line with the document. The count is read
// first, because the current number is then clamped to it and the layer looked up by the clamped
// number.
void Editor::finishFrameChange() {
    dropOverlay();
    const Document& document = *st.currentDocument;
    st.frameCount = document.frameCount;
    st.currentFrame = std::max(1, std::min(st.currentFrame, st.frameCount));
    st.currentLayer = document.frame(st.currentFrame);
    // Undo and redo may take the mask planes away or bring them back.
    const bool withMask = document.layerCount == 2;
    if (st.useMask != withMask) {
        st.useMask = withMask;
    }
    // The mask can stay on view only while the frame now current has one.
    if (st.viewMask && !(st.useMask && st.currentLayer->mask)) {
        st.viewMask = false;
    }
    updateTitle();
    showWholeFrame();
    updateFrameStrip();
    announce(change::Frame);
}

void Editor::insertNextFrame() {
    if (!haveGraphic() || refuseNewFrame()) return;
    Edit edit(*this, EditFrames);
    st.currentDocument->insertFrame(st.currentFrame + 1, st.currentDocument->blankFrame());
    // The blank frame becomes current: from frame 2 of 4 it goes in as 3, and 3 is then shown.
    ++st.currentFrame;
}

void Editor::insertPreviousFrame() {
    if (!haveGraphic() || refuseNewFrame()) return;
    Edit edit(*this, EditFrames);
    // The number stays as it is, so it now names the blank frame; the frame that was current moves
    // up by one.
    st.currentDocument->insertFrame(st.currentFrame, st.currentDocument->blankFrame());
}

void Editor::duplicateFrame() {
    if (!haveGraphic() || !st.currentLayer || refuseNewFrame()) return;
    Edit edit(*this, EditFrames);
    std::unique_ptr<Layer> copy = st.currentDocument->blankFrame();
    copy->cells = st.currentLayer->cells;
    // Mask cells are copied only when both layers have a mask to copy between.
    if (copy->mask && st.currentLayer->mask) copy->mask->cells = st.currentLayer->mask->cells;
    st.currentDocument->insertFrame(st.currentFrame + 1, std::move(copy));
    ++st.currentFrame;
}

void Editor::moveFrame() {
    if (!haveGraphic() || st.frameCount <= 1) return;
    const long n =
        ui.askNumber(text::kMoveFramePrompt + (" (1-" + std::to_string(st.frameCount) + "):"),
                     text::kMoveFrameCaption, 1, 1, st.frameCount);
    if (n < 1 || n > st.frameCount) return;
    Edit edit(*this, EditFrames);
    st.currentDocument->moveFrame(st.currentFrame, static_cast<int>(n));
    // The current number follows the moved frame, so the same picture stays on show.
    st.currentFrame = static_cast<int>(n);
}

// No question first: the removal can be undone.
void Editor::removeFrame() {
    if (!haveGraphic() || st.frameCount <= 1) return;
    Edit edit(*this, EditFrames);
    std::unique_ptr<Layer> removed = st.currentDocument->unlinkFrame(st.currentFrame);
    // This pointed at the frame just unlinked, so it is cleared before that frame goes.
    st.currentLayer = nullptr;
    // frameCount still holds the count before the removal. Removing 4 of 4 makes 3 current;
    // removing 2 of 4 keeps 2, now the former third frame.
    if (st.currentFrame == st.frameCount) --st.currentFrame;
    removed->release();
}

void Editor::selectPreviousFrame() {
    if (!haveGraphic()) return;
    // Wraps round: before frame 1 comes the last one.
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

/*
 * Keeps two linked chains of frame copies, newest at the head, each with its own count. An undo
 * moves the current frame onto the redo chain and takes its content from the undo head; a redo
 * does the reverse. The counts decide whether a head may be read, so they must change together
 * with the chains.
 */
#include "model/UndoHistory.h"

namespace {

void snapshotInto(std::unique_ptr<Layer>& chain, int& count, const Layer& frame, int layerCount,
                  int width, int height) {
    auto snap = makeLayer(width, height);
    if (layerCount == 2) snap->mask = makeLayer(width, height);
    copyPlane(frame, *snap, true);
    if (snap->mask && frame.mask) copyPlane(*frame.mask, *snap->mask, false);
    snap->next = std::move(chain);
    chain = std::move(snap);
    ++count;
}

void restoreFrom(const Layer& snap, Layer& frame, int layerCount) {
    copyPlane(snap, frame, true);
    if (layerCount == 2 && snap.mask && frame.mask) copyPlane(*snap.mask, *frame.mask, false);
}

void freeChain(std::unique_ptr<Layer>& chain, int& count) {
    if (chain) chain->release();
    chain.reset();
    count = 0;
}

// Takes the head off a chain and frees it.
void dropHead(std::unique_ptr<Layer>& chain, int& count) {
    std::unique_ptr<Layer> head = std::move(chain);
    chain = std::move(head->next);
    --count;
}

}  // namespace

void UndoHistory::pushUndo(const Layer& frame, int layerCount, int width, int height,
                           bool clearRedo) {
    if (clearRedo && redoCount_ > 0) freeChain(redoChain_, redoCount_);
    if (undoCount_ == kDepth) {
        // With kDepth 4 the loop takes two steps from the head to the third snapshot; cutting its
        // next frees the fourth, the oldest, and leaves room for the new one.
        Layer* third = undoChain_.get();
        for (int i = 1; i < kDepth - 1; ++i) third = third->next.get();
        third->next.reset();
        undoCount_ = kDepth - 1;
    }
    snapshotInto(undoChain_, undoCount_, frame, layerCount, width, height);
}

void UndoHistory::pushRedo(const Layer& frame, int layerCount, int width, int height) {
    snapshotInto(redoChain_, redoCount_, frame, layerCount, width, height);
}

bool UndoHistory::undo(Layer& frame, int layerCount, int width, int height) {
    if (undoCount_ <= 0) return false;
    // The current frame must be saved before restoreFrom overwrites it, or redo would have nothing
    // to return to.
    pushRedo(frame, layerCount, width, height);
    restoreFrom(*undoChain_, frame, layerCount);
    dropHead(undoChain_, undoCount_);
    return true;
}

bool UndoHistory::redo(Layer& frame, int layerCount, int width, int height) {
    if (redoCount_ <= 0) return false;
    // Passing false matters: clearing the redo side here would free the snapshot that the next
    // line reads.
    pushUndo(frame, layerCount, width, height, false);
    restoreFrom(*redoChain_, frame, layerCount);
    dropHead(redoChain_, redoCount_);
    return true;
}

void UndoHistory::clear() {
    freeChain(redoChain_, redoCount_);
    freeChain(undoChain_, undoCount_);
}

#pragma once
// Undo and redo of the frame being edited: snapshots of its plane (and mask
// pixels when the graphic uses a mask), four undo steps deep, newest first.
#include <memory>

#include "model/Layer.h"

class UndoHistory {
public:
    static constexpr int kDepth = 4;

    // Snapshot of frame into the undo side; clearRedo empties the redo side first.
    void pushUndo(const Layer& frame, int layerCount, int width, int height, bool clearRedo);
    void pushRedo(const Layer& frame, int layerCount, int width, int height);
    // Undo and redo restore into frame; false when there is nothing to do.
    bool undo(Layer& frame, int layerCount, int width, int height);
    bool redo(Layer& frame, int layerCount, int width, int height);
    void clear();

    int undoCount() const { return undoCount_; }
    int redoCount() const { return redoCount_; }

private:
    std::unique_ptr<Layer> undoChain_;
    std::unique_ptr<Layer> redoChain_;
    int undoCount_ = 0;
    int redoCount_ = 0;
};

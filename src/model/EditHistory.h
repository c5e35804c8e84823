#pragma once
// The undo history of one open graphic. Every change of the graphic is one
// step, kept as what changed, not as a copy of the whole graphic:
// - a cell step holds, for each changed cell of one frame (graphic or mask
//   plane), the cell's nine bytes as they are on the other side of the step;
// - a frames step holds the whole frame chain (with counts) as it is on the
//   other side, for changes of the frame list or of the mask planes;
// - a name step holds the other name and path;
// - a tiles step (a map) holds each changed tile's number on the other side;
// - a tile types step (a map) holds every tile's type on the other side.
// Undo and redo swap a step's bytes with the graphic's, so one copy serves
// both directions. Steps carry ids from one counter shared by every history,
// which orders them for the memory cap and marks the state last saved.
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "model/Layer.h"

struct Document;

class EditHistory {
public:
    struct CellChange {
        uint32_t key;  // cell index * 2 + plane (0 graphic, 1 mask)
        std::array<uint8_t, kCellBytes> bytes;
    };
    struct TileChange {
        uint32_t index;  // y * map width + x
        uint16_t tile;
    };
    enum class Kind { Cells, Frames, Name, Tiles, TileTypes };
    struct Step {
        uint64_t id = 0;
        Kind kind = Kind::Cells;
        // Cells: the frame changed (from 1). Frames, Name: the frame on show
        // on the other side of the step.
        int frame = 1;
        // A drag that may still add to this step; 0 for none.
        uint64_t mergeKey = 0;
        std::vector<CellChange> cells;  // sorted by key
        std::unique_ptr<Layer> chain;   // Frames: the other frame chain
        int frameCount = 0;
        int layerCount = 0;
        std::string name;  // Name: the other name and path
        std::string path;
        bool pathIsOwn = false;
        std::vector<TileChange> tiles;  // Tiles: sorted by index
        std::vector<uint8_t> tileTypes;  // TileTypes: the other types, per tile

        std::size_t bytes() const;
    };
    // What an undo or a redo changed.
    struct Applied {
        bool done = false;
        Kind kind = Kind::Cells;
        int frame = 1;  // the frame to show
        // Cells: the changed cells, in cells (end exclusive); Tiles: the
        // changed tiles, in tiles.
        int col0 = 0, row0 = 0, col1 = 0, row1 = 0;
    };

    // Records step on the undo side, empties the redo side and drops the
    // oldest steps past maxSteps. A step whose mergeKey is that of the newest
    // undo step (and whose frame is the same) joins it instead.
    void record(Step step, int maxSteps);

    // shownFrame: the frame on show now, which a frames or name step brings
    // back when it is applied again.
    Applied undo(Document& document, int shownFrame);
    Applied redo(Document& document, int shownFrame);

    int undoCount() const { return static_cast<int>(undo_.size()); }
    int redoCount() const { return static_cast<int>(redo_.size()); }
    std::size_t bytes() const { return bytes_; }

    // The id of the oldest step held (undo side first); 0 with none.
    uint64_t oldestId() const;
    // Drops the oldest step held; false when there is none.
    bool dropOldest();
    // Forgets every step; the save point stays where it is.
    void clear();

    // The save point: the graphic as it is now is what its file holds.
    void markSaved() { savedState_ = stateId(); }
    // No state of the history is what a file holds (a partial save, a
    // recovered graphic).
    void markNeverSaved() { savedState_ = kNever; }
    bool atSavePoint() const { return savedState_ == stateId(); }

    // A new id from the counter shared by every history.
    static uint64_t nextId();

private:
    static constexpr uint64_t kNever = ~uint64_t{0};
    uint64_t stateId() const { return undo_.empty() ? baseState_ : undo_.back().id; }
    Applied swapStep(Document& document, Step& step, int shownFrame);

    std::deque<Step> undo_;  // oldest first
    std::vector<Step> redo_;  // newest undo last; the next redo is back()
    std::size_t bytes_ = 0;
    // The state below the oldest undo step: its id (0 for the state the
    // graphic was opened in).
    uint64_t baseState_ = 0;
    uint64_t savedState_ = 0;
};

// A copy of a frame chain with its mask planes, without previews.
std::unique_ptr<Layer> copyFrameChain(const Layer* first);
// True when two chains hold the same frames, masks and bytes.
bool sameFrameChain(const Layer* a, const Layer* b);

// Drops the oldest steps of all these histories together until they hold at
// most cap bytes (or nothing is left to drop).
void trimHistories(const std::vector<EditHistory*>& histories, std::size_t cap);

/*
 * Records changes to a graphic or map as steps and applies them by swapping, so a step just undone
 * holds what redo needs. record adds to undo_ or joins a running drag; undo and redo move a step
 * between the two stacks, with swapStep doing the exchange on the document. The id of the newest
 * undo step names the current state, which is how the save point is recognised after any mix of
 * undo and redo. bytes_ follows the size of the steps held, and trimHistories uses it to keep
 * several histories under one cap.
 */
#include "model/EditHistory.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "map/MapDocument.h"
#include "model/Document.h"

namespace {

// Previews are left out of the sum; swapStep clears them from a chain before the step keeps it.
std::size_t chainBytes(const Layer* frame) {
    std::size_t total = 0;
    for (; frame; frame = frame->next.get()) {
        total += sizeof(Layer) + frame->cells.size();
        if (frame->mask) total += sizeof(Layer) + frame->mask->cells.size();
    }
    return total;
}

std::unique_ptr<Layer> copyPlaneOnly(const Layer& plane) {
    auto copy = std::make_unique<Layer>();
    copy->width = plane.width;
    copy->height = plane.height;
    copy->widthChars = plane.widthChars;
    copy->heightChars = plane.heightChars;
    copy->planes = plane.planes;
    copy->lastFrame = plane.lastFrame;
    copy->cells = plane.cells;
    return copy;
}

// lastFrame is left out: it is what a file said of its frame count, on
// whichever frame was read first, and no frame operation keeps it, so two
// chains that differ only by it (a frame moved among identical ones) hold the
// same graphic.
bool samePlane(const Layer& a, const Layer& b) {
    return a.width == b.width && a.height == b.height && a.cells == b.cells;
}

// A chain held by a step is not on show, so its previews would only take up memory that chainBytes
// does not count.
void dropPreviews(Layer* frame) {
    for (; frame; frame = frame->next.get()) {
        for (auto& p : frame->previews) p.reset();
        if (frame->mask)
            for (auto& p : frame->mask->previews) p.reset();
    }
}

// Raised before it is used, so the first id is 1 and 0 stays free to mean "no id yet", "no step"
// or the state a graphic was opened in.
uint64_t idCounter = 0;

}  // namespace

std::unique_ptr<Layer> copyFrameChain(const Layer* first) {
    std::unique_ptr<Layer> head;
    // link points at the pointer to fill next: first head, then the next of the frame just copied.
    // This keeps the order without a special case for the first frame, and a null chain gives a
    // null copy.
    std::unique_ptr<Layer>* link = &head;
    for (const Layer* frame = first; frame; frame = frame->next.get()) {
        *link = copyPlaneOnly(*frame);
        if (frame->mask) (*link)->mask = copyPlaneOnly(*frame->mask);
        link = &(*link)->next;
    }
    return head;
}

bool sameFrameChain(const Layer* a, const Layer* b) {
    for (; a && b; a = a->next.get(), b = b->next.get()) {
        // The negations compare whether each frame has a mask at all, so the next line can read
        // both masks once it knows that one exists.
        if (!samePlane(*a, *b) || !a->mask != !b->mask) return false;
        if (a->mask && !samePlane(*a->mask, *b->mask)) return false;
    }
    // Both chains must end together; one that is merely the beginning of the other is different.
    return !a && !b;
}

uint64_t EditHistory::nextId() { return ++idCounter; }

std::size_t EditHistory::Step::bytes() const {
    return sizeof(Step) + cells.capacity() * sizeof(CellChange) + chainBytes(chain.get()) +
           name.capacity() + path.capacity() + tiles.capacity() * sizeof(TileChange) +
           tileTypes.capacity();
}

void EditHistory::record(Step step, int maxSteps) {
    // A new change makes the undone steps unreachable. If the save point was among them it cannot
    // be matched again, because nextId does not hand out an id twice.
    for (const Step& dropped : redo_) bytes_ -= dropped.bytes();
    redo_.clear();
    if (step.mergeKey != 0 && !undo_.empty()) {
        Step& last = undo_.back();
        // A step that is the save point stays as it was written: a drag
        // that goes on after a save starts a step of its own.
        if (last.mergeKey == step.mergeKey && last.id != savedState_ && last.kind == Kind::Cells &&
            step.kind == Kind::Cells && last.frame == step.frame) {
            bytes_ -= last.bytes();
            // Cells the drag changed before keep the bytes they had when it
            // started; the new ones join in key order.
            std::vector<CellChange> merged;
            merged.reserve(last.cells.size() + step.cells.size());
            auto byKey = [](const CellChange& a, const CellChange& b) { return a.key < b.key; };
            // For equal keys set_union takes the element of the first range, so last must come
            // first. Keys 4, 10 joined with 10, 12 give 4, 10, 12, with the bytes of 10 from last;
            // undo then goes back to before the drag. Both inputs must be sorted by key.
            std::set_union(last.cells.begin(), last.cells.end(), step.cells.begin(),
                           step.cells.end(), std::back_inserter(merged), byKey);
            last.cells = std::move(merged);
            bytes_ += last.bytes();
            return;
        }
        if (last.mergeKey == step.mergeKey && last.id != savedState_ && last.kind == Kind::Tiles &&
            step.kind == Kind::Tiles) {
            bytes_ -= last.bytes();
            // Tiles the drag changed before keep the numbers they had when it
            // started.
            std::vector<TileChange> merged;
            merged.reserve(last.tiles.size() + step.tiles.size());
            auto byIndex = [](const TileChange& a, const TileChange& b) { return a.index < b.index; };
            // The older step comes first here too: a tile dragged over from 3 to 5 and then to 8
            // has 3 in last and 5 in step, and 3 is kept.
            std::set_union(last.tiles.begin(), last.tiles.end(), step.tiles.begin(),
                           step.tiles.end(), std::back_inserter(merged), byIndex);
            last.tiles = std::move(merged);
            bytes_ += last.bytes();
            return;
        }
    }
    if (step.id == 0) step.id = nextId();
    bytes_ += step.bytes();
    // At least one step is kept even for a maxSteps of 0 or less, so the change just recorded can
    // be undone.
    undo_.push_back(std::move(step));
    while (static_cast<int>(undo_.size()) > std::max(maxSteps, 1)) dropOldest();
}

EditHistory::Applied EditHistory::swapStep(Document& document, Step& step, int shownFrame) {
    Applied applied;
    applied.done = true;
    applied.kind = step.kind;
    switch (step.kind) {
        case Kind::Cells: {
            applied.frame = step.frame;
            Layer* frame = document.frame(step.frame);
            if (!frame) return applied;
            // The start values are the far edges, with col1 and row1 at 0, so the first changed
            // cell sets all four bounds. If no cell is changed, the rectangle stays empty.
            applied.col0 = frame->widthChars;
            applied.row0 = frame->heightChars;
            for (CellChange& change : step.cells) {
                // The lowest bit picks the plane and the rest is the cell index. Key 67 is cell 33
                // of the mask, whose bytes start at 297; in a frame 32 cells wide that is column
                // 1, row 1.
                Layer* plane = (change.key & 1) ? frame->mask.get() : frame;
                if (!plane) continue;
                const int index = static_cast<int>(change.key >> 1);
                uint8_t* bytes = &plane->cells[static_cast<std::size_t>(index) * kCellBytes];
                std::array<uint8_t, kCellBytes> now;
                std::memcpy(now.data(), bytes, kCellBytes);
                std::memcpy(bytes, change.bytes.data(), kCellBytes);
                change.bytes = now;
                const int col = index % frame->widthChars, row = index / frame->widthChars;
                applied.col0 = std::min(applied.col0, col);
                applied.row0 = std::min(applied.row0, row);
                applied.col1 = std::max(applied.col1, col + 1);
                applied.row1 = std::max(applied.row1, row + 1);
            }
            break;
        }
        case Kind::Frames: {
            // The counts travel with the chain, since adding or removing frames or masks changes
            // them as well. After the swap step.chain is the chain the document had until now.
            std::swap(document.firstFrame, step.chain);
            std::swap(document.frameCount, step.frameCount);
            std::swap(document.layerCount, step.layerCount);
            dropPreviews(step.chain.get());
            applied.frame = step.frame;
            // The frame to show was read first; the step now remembers the one being left, so
            // applying it the other way returns there.
            step.frame = shownFrame;
            break;
        }
        case Kind::Tiles: {
            applied.frame = step.frame;
            if (!document.map) return applied;
            TileMap& map = document.map->map;
            applied.col0 = map.width;
            applied.row0 = map.height;
            for (TileChange& change : step.tiles) {
                if (change.index >= map.tiles.size()) continue;
                std::swap(map.tiles[change.index], change.tile);
                const int x = static_cast<int>(change.index % static_cast<uint32_t>(map.width));
                const int y = static_cast<int>(change.index / static_cast<uint32_t>(map.width));
                applied.col0 = std::min(applied.col0, x);
                applied.row0 = std::min(applied.row0, y);
                applied.col1 = std::max(applied.col1, x + 1);
                applied.row1 = std::max(applied.row1, y + 1);
            }
            break;
        }
        case Kind::TileTypes:
            applied.frame = step.frame;
            if (document.map) std::swap(document.map->types.types, step.tileTypes);
            break;
        case Kind::Name:
            std::swap(document.name, step.name);
            std::swap(document.path, step.path);
            std::swap(document.pathIsOwn, step.pathIsOwn);
            applied.frame = step.frame;
            step.frame = shownFrame;
            break;
    }
    return applied;
}

EditHistory::Applied EditHistory::undo(Document& document, int shownFrame) {
    if (undo_.empty()) return {};
    Step step = std::move(undo_.back());
    undo_.pop_back();
    // The size is taken off before the swap and added after it, because the step may come back
    // larger or smaller, for example with a chain of three frames in place of one.
    bytes_ -= step.bytes();
    step.mergeKey = 0;  // a drag undone is over
    Applied applied = swapStep(document, step, shownFrame);
    bytes_ += step.bytes();
    redo_.push_back(std::move(step));
    return applied;
}

EditHistory::Applied EditHistory::redo(Document& document, int shownFrame) {
    if (redo_.empty()) return {};
    Step step = std::move(redo_.back());
    redo_.pop_back();
    bytes_ -= step.bytes();
    Applied applied = swapStep(document, step, shownFrame);
    bytes_ += step.bytes();
    undo_.push_back(std::move(step));
    return applied;
}

// Names the step that dropOldest would remove next, so trimHistories can compare histories before
// dropping anything.
uint64_t EditHistory::oldestId() const {
    if (!undo_.empty()) return undo_.front().id;
    if (!redo_.empty()) return redo_.front().id;
    return 0;
}

bool EditHistory::dropOldest() {
    if (!undo_.empty()) {
        // The dropped step's id becomes the name of the state below the remaining ones. If the
        // file was saved right after step 4 and step 4 is dropped, undoing everything left still
        // arrives at state 4 and counts as saved.
        baseState_ = undo_.front().id;
        bytes_ -= undo_.front().bytes();
        undo_.pop_front();
        return true;
    }
    if (!redo_.empty()) {
        // The furthest redo step goes; the ones before it stay reachable.
        bytes_ -= redo_.front().bytes();
        redo_.erase(redo_.begin());
        return true;
    }
    return false;
}

void EditHistory::clear() {
    // The current state's id must be taken before undo_ is emptied, or stateId would fall back to
    // the older base and the save point could be misjudged.
    baseState_ = stateId();
    undo_.clear();
    redo_.clear();
    bytes_ = 0;
}

void trimHistories(const std::vector<EditHistory*>& histories, std::size_t cap) {
    // Each turn adds up the sizes afresh and drops one step, from the history whose next step to
    // go has the lowest id. The ids share one counter, so they can be compared across graphics. A
    // single step larger than cap is dropped as well.
    for (;;) {
        std::size_t total = 0;
        EditHistory* oldest = nullptr;
        for (EditHistory* h : histories) {
            total += h->bytes();
            if (h->oldestId() != 0 && (!oldest || h->oldestId() < oldest->oldestId())) oldest = h;
        }
        if (total <= cap || !oldest || !oldest->dropOldest()) return;
    }
}

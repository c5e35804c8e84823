// Edits: what every change of a graphic goes through, and Undo and Redo.
#include <algorithm>
#include <cstring>

#include "app/CommandIds.h"
#include "app/Editor.h"
#include "map/MapDocument.h"

namespace {
// All histories together keep at most this much; the oldest steps go first.
constexpr std::size_t kHistoryMemoryCap = 64u << 20;
// Past this many changed cells an edit is drawn again as one area.
constexpr std::size_t kCellsDrawnOneByOne = 16;
}  // namespace


// An Edit on the stack brackets a change: the constructor copies what touches names, the
// destructor compares and records. The change has to happen while the object lives.
Editor::Edit::Edit(Editor& e, unsigned touches, uint64_t mergeKey) : editor(e) {
    editor.beginEdit(touches, mergeKey);
}

Editor::Edit::~Edit() { editor.endEdit(); }

// Copies the parts of the document named by touches, so that endEdit can find what changed by
// comparing. Code inside the edit need not report its changes, but a part not named in touches
// gets no undo step.
void Editor::beginEdit(unsigned touches, uint64_t mergeKey) {
    // A nested edit only deepens the open one: its touches and mergeKey are dropped, so the
    // outermost Edit must name everything the inner ones change.
    if (openEdit) {
        ++openEdit->depth;
        return;
    }
    auto edit = std::make_unique<OpenEdit>();
    edit->touches = touches;
    edit->mergeKey = mergeKey;
    if (haveGraphic() && st.currentDocument) {
        const Document& document = *st.currentDocument;
        edit->frame = st.currentFrame;
        edit->layer = st.currentLayer;
        // The copied chain holds the pixels and masks of every frame, so EditFrames takes the
        // place of EditPixels when both are given; endEdit chooses in the same order.
        if (touches & EditFrames) {
            edit->chain = copyFrameChain(document.firstFrame.get());
            edit->frameCount = document.frameCount;
            edit->layerCount = document.layerCount;
        } else if ((touches & EditPixels) && st.currentLayer) {
            edit->graphic = st.currentLayer->cells;
            edit->hadMask = st.currentLayer->mask != nullptr;
            if (edit->hadMask) edit->mask = st.currentLayer->mask->cells;
        }
        if ((touches & EditTiles) && document.map) edit->tiles = document.map->map.tiles;
        if ((touches & EditTileTypes) && document.map) edit->tileTypes = document.map->types.types;
        if (touches & EditName) {
            edit->name = document.name;
            edit->path = document.path;
            edit->pathIsOwn = document.pathIsOwn;
        }
    }
    openEdit = std::move(edit);
}

// Only the outermost end compares. Each close function records its own step and sets changed if
// its part differs; an edit that changed nothing leaves no step and does not mark the document.
void Editor::endEdit() {
    if (!openEdit) return;
    if (--openEdit->depth > 0) return;
    // Moving it out leaves openEdit null before the close functions run, so an Edit begun from
    // there would start afresh instead of nesting in one that is closing.
    std::unique_ptr<OpenEdit> edit = std::move(openEdit);
    if (!haveGraphic() || !st.currentDocument) return;
    bool changed = false;
    if (edit->touches & EditFrames) closeFramesEdit(*edit, changed);
    else if (edit->touches & EditPixels) closePixelEdit(*edit, changed);
    if (edit->touches & EditTiles) closeTilesEdit(*edit, changed);
    if (edit->touches & EditTileTypes) closeTileTypesEdit(*edit, changed);
    if (edit->touches & EditName) closeNameEdit(*edit, changed);
    if (!changed) return;
    Document& document = *st.currentDocument;
    // Read before noteChange, so the title is rewritten only when the modified state flips, not at
    // every edit.
    const bool wasModified = document.modified;
    document.noteChange();
    if (document.modified != wasModified) updateTitle();
    announce(change::Content);
}

namespace {

// The pixels of a cell that differ between two copies of it, in graphic
// pixels relative to the cell; the whole cell when its attribute differs.
Rect changedPixels(const uint8_t* before, const uint8_t* after, bool withAttribute) {
    // Byte 8 of a cell is its attribute, which colours all 64 pixels; bytes 0 to 7 are the pixel
    // rows.
    if (withAttribute && before[8] != after[8]) return {0, 0, 8, 8};
    Rect r;
    for (int row = 0; row < 8; ++row) {
        // Set bits mark the changed pixels, the leftmost being 0x80. From 0x3C to 0x18 gives 0x24:
        // left stops at 2, right at 5, and the row adds columns 2 up to, not including, 6. The
        // test for zero also keeps the two searches from running past the byte.
        const int bits = before[row] ^ after[row];
        if (!bits) continue;
        int left = 0;
        while (!(bits & (0x80 >> left))) ++left;
        int right = 7;
        while (!(bits & (0x80 >> right))) --right;
        r = r.merged({left, row, right + 1, row + 1});
    }
    return r;
}

}  // namespace

// Compares the frame with its copy cell by cell, stores the old bytes of each cell that differs,
// and draws again only the pixels that changed.
void Editor::closePixelEdit(OpenEdit& edit, bool& changed) {
    Layer* frame = edit.layer;
    // Old cells can be matched by index only in the same layer at the same size; otherwise nothing
    // is recorded here.
    if (!frame || frame != st.currentLayer || frame->cells.size() != edit.graphic.size()) return;
    EditHistory::Step step;
    step.kind = EditHistory::Kind::Cells;
    step.frame = edit.frame;
    step.mergeKey = edit.mergeKey;
    // What to draw again: each changed cell's changed pixels.
    std::vector<Rect> areas;
    const int cols = frame->widthChars;
    const Layer* mask = edit.hadMask ? frame->mask.get() : nullptr;
    const std::size_t cellCount = static_cast<std::size_t>(frame->cellCount());
    for (std::size_t i = 0; i < cellCount; ++i) {
        const std::size_t at = i * kCellBytes;
        Rect area;
        // Handles one plane of cell i, 0 for the graphic and 1 for the mask; both add to the same
        // area, so a cell changed in both is drawn once.
        const auto note = [&](const std::vector<uint8_t>& before, const uint8_t* now, int plane) {
            if (std::memcmp(&before[at], now, kCellBytes) == 0) return;
            EditHistory::CellChange change;
            // The plane is the key's lowest bit: cell 5 has key 10 in the graphic and 11 in the
            // mask.
            change.key = static_cast<uint32_t>(i * 2 + static_cast<std::size_t>(plane));
            std::memcpy(change.bytes.data(), &before[at], kCellBytes);
            step.cells.push_back(change);
            area = area.merged(changedPixels(&before[at], now, plane == 0));
        };
        note(edit.graphic, &frame->cells[at], 0);
        // The mask is compared only if it was there when the edit began, is still there and has
        // kept its size.
        if (mask && mask->cells.size() == edit.mask.size()) note(edit.mask, &mask->cells[at], 1);
        if (area.empty()) continue;
        // From cell index to pixels: with 32 columns, cell 35 is column 3 of row 1, so its corner
        // is at x 24, y 8.
        const int x = static_cast<int>(i % static_cast<std::size_t>(cols)) * 8;
        const int y = static_cast<int>(i / static_cast<std::size_t>(cols)) * 8;
        areas.push_back({x + area.x0, y + area.y0, x + area.x1, y + area.y1});
    }
    if (step.cells.empty()) return;
    changed = true;
    recordStep(std::move(step));

    // Up to 16 areas are drawn one by one; from 17 on, one rectangle round them all is drawn, at
    // the price of some unchanged pixels between them.
    if (areas.size() > kCellsDrawnOneByOne) {
        Rect all;
        for (const Rect& r : areas) all = all.merged(r);
        refreshPreviews(all.cells());
        invalidatePixels(all);
        return;
    }
    for (const Rect& r : areas) {
        // An attribute change always gives a full 8 by 8 area, so a single pixel here means that
        // no colour of the cell changed and one preview pixel is enough.
        if (r.x1 - r.x0 == 1 && r.y1 - r.y0 == 1) refreshPreviewPixel(r.x0, r.y0);
        else refreshPreviews(r.cells());
        invalidatePixels(r);
    }
}

// Compares the whole frame list with its copy. A difference is recorded as one step holding the
// entire old chain, which also covers frames added, removed, reordered or redrawn.
void Editor::closeFramesEdit(OpenEdit& edit, bool& changed) {
    Document& document = *st.currentDocument;
    if (document.frameCount == edit.frameCount && document.layerCount == edit.layerCount &&
        sameFrameChain(document.firstFrame.get(), edit.chain.get())) {
        // Nothing changed (a frame moved among identical ones), but the
        // frame on show may be another.
        if (st.currentFrame != edit.frame) finishFrameChange();
        return;
    }
    changed = true;
    // The frame on show may only have moved (Move frame): then its pictures
    // and the canvas stay as they are.
    const Layer* before = edit.chain.get();
    // Frames count from 1, so frame 3 is two steps along the old chain; before ends null if the
    // chain is shorter than that.
    for (int n = 1; before && n < edit.frame; ++n) before = before->next.get();
    const Layer* shown = document.frame(st.currentFrame);
    // The same Layer object is not proof enough, as its pixels may have been changed in place. Its
    // cells and mask must also equal the old copy, and the layer count must be unchanged.
    const bool sameFrameShown = shown && shown == edit.layer && before &&
                                document.layerCount == edit.layerCount &&
                                before->cells == shown->cells && !before->mask == !shown->mask &&
                                (!shown->mask || before->mask->cells == shown->mask->cells);
    EditHistory::Step step;
    step.kind = EditHistory::Kind::Frames;
    step.frame = edit.frame;
    // The step takes over the old chain, and before points into it, so sameFrameShown has to be
    // worked out before this.
    step.chain = std::move(edit.chain);
    step.frameCount = edit.frameCount;
    step.layerCount = edit.layerCount;
    recordStep(std::move(step));
    if (sameFrameShown) {
        // This path skips finishFrameChange, so the frame count, title and strip are brought up to
        // date here.
        st.frameCount = document.frameCount;
        updateTitle();
        updateFrameStrip();
    } else {
        finishFrameChange();
    }
}

// A map's edit: every tile that changed keeps its number from before, and
// the tiles round them are painted again.
void Editor::closeTilesEdit(OpenEdit& edit, bool& changed) {
    Document& document = *st.currentDocument;
    if (!document.map) return;
    const TileMap& map = document.map->map;
    // Tiles are matched by index, so a map whose tile count changed during the edit gets no step
    // here.
    if (map.tiles.size() != edit.tiles.size()) return;
    EditHistory::Step step;
    step.kind = EditHistory::Kind::Tiles;
    step.frame = edit.frame;
    step.mergeKey = edit.mergeKey;
    Rect area;
    for (std::size_t i = 0; i < map.tiles.size(); ++i) {
        if (map.tiles[i] == edit.tiles[i]) continue;
        step.tiles.push_back({static_cast<uint32_t>(i), edit.tiles[i]});
        const int x = static_cast<int>(i % static_cast<std::size_t>(map.width));
        const int y = static_cast<int>(i / static_cast<std::size_t>(map.width));
        area = area.merged(Rect::sized(x, y, 1, 1));
    }
    if (step.tiles.empty()) return;
    changed = true;
    recordStep(std::move(step));
    invalidateTiles(area);
}

// A map's tile types: the step keeps them all as they were, so Undo brings
// the old list back whole. Types past the end of a list are type 0, so lists
// that differ only by trailing zeros hold the same types.
void Editor::closeTileTypesEdit(OpenEdit& edit, bool& changed) {
    Document& document = *st.currentDocument;
    if (!document.map) return;
    const std::vector<uint8_t>& now = document.map->types.types;
    const std::vector<uint8_t>& before = edit.tileTypes;
    const std::size_t longer = std::max(now.size(), before.size());
    const auto typeAt = [](const std::vector<uint8_t>& types, std::size_t n) {
        return n < types.size() ? types[n] : uint8_t{0};
    };
    bool same = true;
    // For example, {1, 2} and {1, 2, 0} count as the same and leave no step, while {1, 2} and {1,
    // 2, 3} differ at index 2.
    for (std::size_t n = 0; n < longer && same; ++n) same = typeAt(now, n) == typeAt(before, n);
    if (same) return;
    changed = true;
    EditHistory::Step step;
    step.kind = EditHistory::Kind::TileTypes;
    step.frame = edit.frame;
    step.tileTypes = std::move(edit.tileTypes);
    recordStep(std::move(step));
    tileTypesChanged();
}

// Name, path and pathIsOwn are recorded together even if only one of them changed, so undo has the
// whole set to put back.
void Editor::closeNameEdit(OpenEdit& edit, bool& changed) {
    Document& document = *st.currentDocument;
    if (document.name == edit.name && document.path == edit.path &&
        document.pathIsOwn == edit.pathIsOwn)
        return;
    changed = true;
    EditHistory::Step step;
    step.kind = EditHistory::Kind::Name;
    step.frame = edit.frame;
    step.name = std::move(edit.name);
    step.path = std::move(edit.path);
    step.pathIsOwn = edit.pathIsOwn;
    recordStep(std::move(step));
    updateTitle();
    relabelCurrentEntry();
}

// Every close function ends here. Two limits apply: Undo_levels for this document's history, then
// the 64 MiB cap over all open documents, so an edit in one graphic can cost another its oldest
// steps.
void Editor::recordStep(EditHistory::Step step) {
    st.currentDocument->history.record(std::move(step), st.settings.history.Undo_levels);
    // The memory cap counts every open graphic's history.
    std::vector<EditHistory*> histories;
    for (int i = 0; i < st.documentCount; ++i) histories.push_back(&st.documents[i]->history);
    trimHistories(histories, kHistoryMemoryCap);
}

// ---- Undo and redo ----

void Editor::undo() { stepHistory(true); }
void Editor::redo() { stepHistory(false); }

// The history changes the document itself and reports what it touched; this function then only
// brings the display into line. It opens no Edit, since that would record the undo as a new step.
void Editor::stepHistory(bool back) {
    if (!haveGraphic() || !st.currentDocument) return;
    Document& document = *st.currentDocument;
    const EditHistory::Applied applied = back ? document.history.undo(document, st.currentFrame)
                                              : document.history.redo(document, st.currentFrame);
    // Nothing was left to undo or redo, so the document is not marked as changed.
    if (!applied.done) return;
    document.noteChange();
    announce(change::Content);
    switch (applied.kind) {
        case EditHistory::Kind::Cells:
            // A step made in another frame switches to that frame, so the user sees what was
            // undone; in the frame on show only the touched cells are drawn again.
            if (applied.frame != st.currentFrame) {
                st.currentFrame = applied.frame;
                finishFrameChange();
            } else {
                // These bounds count cells, not pixels, hence invalidateCells.
                const Rect cells{applied.col0, applied.row0, applied.col1, applied.row1};
                refreshPreviews(cells);
                invalidateCells(cells);
                updateTitle();
            }
            break;
        case EditHistory::Kind::Frames:
            // Taken without comparing: the list itself has changed, so even the same number may
            // now show another frame.
            st.currentFrame = applied.frame;
            finishFrameChange();
            break;
        case EditHistory::Kind::Name:
            updateTitle();
            relabelCurrentEntry();
            break;
        case EditHistory::Kind::Tiles:
            invalidateTiles({applied.col0, applied.row0, applied.col1, applied.row1});
            updateTitle();
            break;
        case EditHistory::Kind::TileTypes:
            updateTitle();
            tileTypesChanged();
            break;
    }
}

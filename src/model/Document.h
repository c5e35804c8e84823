#pragma once
// One open graphic: its name, file path, counts, modified flag and frame chain.
#include <cstdint>
#include <memory>
#include <string>

#include "model/EditHistory.h"
#include "model/Layer.h"

// A number for each graphic opened while the program runs, never given
// twice: what keeps track of graphics (recovery copies, cached plans) keys on
// it, since a closed graphic's address may be a new graphic's.
uint64_t newDocumentId();

// What makes a document a map (map/MapDocument.h): its tiles and which open
// graphic is its tile set. A map keeps a one-cell frame so that the frame
// chain is never empty; the editor shows and edits the map instead.
struct MapDocument;

struct Document {
    uint64_t id = newDocumentId();
    std::string name;
    std::string path;
    int layerCount = 1;  // 2 when every frame carries a mask plane
    int frameCount = 1;
    bool modified = false;
    // Counts the changes made to the graphic while it is open: every edit
    // adds one, so whoever keeps a copy (a recovery write, say) can tell
    // whether it is still current. Never saved.
    uint64_t revision = 0;
    // path is a file this graphic was read from or written to (an imported
    // picture's graphic has a path of its own choosing, not yet written).
    bool pathIsOwn = false;
    std::unique_ptr<Layer> firstFrame;
    // Every change since the graphic was opened, to undo and redo.
    EditHistory history;
    // Set for a map, null for a graphic.
    std::shared_ptr<MapDocument> map;
    bool isMap() const { return map != nullptr; }

    Document() = default;
    // A blank graphic of one frame named "NEW" and the two digits of number.
    Document(int width, int height, bool withMask, int number);

    // ---- Bookkeeping: every change, undo, redo, load and save goes through
    // these, so that modified, the save point and the revision agree. ----
    // The graphic changed (an edit, an undo, a redo): one more revision, and
    // modified unless the change came back to what the file holds.
    void noteChange();
    // What the graphic is now is what its file holds.
    void markSaved();
    // No file holds the graphic as it is (an import, a recovered copy, a
    // screen saved without its other frames or its mask).
    void markNeverSaved();

    // Frame n, counted from 1 along the chain; null past the end.
    Layer* frame(int n) const;

    // ---- The frame chain. Positions count from 1; frameCount follows. ----
    // A blank frame of the graphic's size, with a mask plane when the graphic
    // uses masks.
    std::unique_ptr<Layer> blankFrame() const;
    // Puts frame into the chain so that it becomes frame n (1 to frameCount + 1).
    void insertFrame(int n, std::unique_ptr<Layer> frame);
    // Takes frame n (1 to frameCount) out of the chain and hands it over.
    std::unique_ptr<Layer> unlinkFrame(int n);
    // Frame from becomes frame to; the others keep their order.
    void moveFrame(int from, int to);
};

std::string newGraphicName(int number);

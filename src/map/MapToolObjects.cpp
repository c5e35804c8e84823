/*
 * Turns pointer and key events, given in tiles, into edits of the map and the state kept in a
 * shared MapToolContext. Each tool keeps only its own drag state; the map, chosen tile, selection
 * and clipboard live in the context, so one tool's pick or selection is there for the next. Edits
 * go through the functions of MapTools.h, which drop whatever falls outside the map, so the tools
 * pass on raw pointer positions. Drawing, fill and paste change the map at once, while a rectangle
 * waits for the release and shows itself through its overlay until then.
 */
#include "map/MapToolObjects.h"

#include <cstdlib>

#include "canvas/CanvasClient.h"

namespace {

// Base of the tools. It holds the context by reference, so the context must outlive each tool made
// on it.
class MapTool : public ToolObject {
public:
    explicit MapTool(MapToolContext& context) : c(context) {}

protected:
    // The right button works as an eraser because tile 0 is the one a new map is filled with.
    int tileFor(const ToolPoint& p) const { return p.right ? 0 : c.chosenTile; }
    MapToolContext& c;
};

// Draws the tile under the pointer, and along the way from the last one
// while the button is held, so that a quick drag leaves no gaps.
class DrawTiles : public MapTool {
public:
    using MapTool::MapTool;
    void press(const ToolPoint& p) override {
        if (!c.map) return;
        drawTile(*c.map, p.x, p.y, tileFor(p));
        lastX = p.x;
        lastY = p.y;
        drawing = true;
    }
    void move(const ToolPoint& p, bool held) override {
        // Without a press on a map first, or after a cancel, a held move draws nothing, as lastX
        // and lastY would not be the start of this stroke.
        if (!c.map || !held || !drawing) return;
        const int tile = tileFor(p);
        int x = lastX, y = lastY;
        // Bresenham's line with dy kept negative, so that one error term serves both axes and all
        // directions. From (0, 0) to (3, 1), err starts at 2 and the tiles drawn are (0, 0), (1,
        // 0), (2, 1) and (3, 1).
        const int dx = std::abs(p.x - x), dy = -std::abs(p.y - y);
        const int sx = x < p.x ? 1 : -1, sy = y < p.y ? 1 : -1;
        int err = dx + dy;
        for (;;) {
            // The first tile was already drawn by the press or the last move; drawTile leaves it
            // alone when it is the same. Points outside the map are passed over, so a stroke may
            // leave the map and come back.
            drawTile(*c.map, x, y, tile);
            if (x == p.x && y == p.y) break;
            const int e2 = 2 * err;
            // Both tests use the e2 taken before either step, so one pass can move in x and y
            // together and give a diagonal step.
            if (e2 >= dy) {
                err += dy;
                x += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y += sy;
            }
        }
        // The next move starts where this one ended, which joins the pieces into one stroke.
        lastX = p.x;
        lastY = p.y;
    }
    void release(const ToolPoint&) override { drawing = false; }
    void cancel() override { drawing = false; }
    std::string legend() const override {
        return "Draw tiles: left button the chosen tile, right button tile 0";
    }

private:
    int lastX = 0, lastY = 0;
    bool drawing = false;
};

// A rectangle dragged out from the tile pressed; the map gets it when the
// button comes up.
class TileRectangle : public MapTool {
public:
    using MapTool::MapTool;
    void press(const ToolPoint& p) override {
        active = true;
        // The button is remembered from the press, and the release uses this rather than its own
        // point's button.
        right = p.right;
        x0 = x1 = p.x;
        y0 = y1 = p.y;
    }
    void move(const ToolPoint& p, bool held) override {
        if (!active || !held) return;
        x1 = p.x;
        y1 = p.y;
    }
    // After Escape or a cancel active is false, so the release that still follows leaves the map
    // as it was.
    void release(const ToolPoint& p) override {
        if (!active) return;
        active = false;
        x1 = p.x;
        y1 = p.y;
        if (c.map) rectangleOfTiles(*c.map, x0, y0, x1, y1, right ? 0 : c.chosenTile);
    }
    void cancel() override { active = false; }
    // Escape is taken only while a drag is under way; otherwise false tells the caller that the
    // key was not used.
    bool key(int code) override {
        if (code != kKeyEscape || !active) return false;
        active = false;
        return true;
    }
    // The corners may be dragged either way round, and the + 1 makes the end exclusive: a press at
    // 5 dragged to 2 frames 2 to 6, four tiles. A click without a drag frames one tile.
    ToolOverlay overlay() const override {
        ToolOverlay o;
        if (active)
            o.frames.push_back(
                {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1) + 1, std::max(y0, y1) + 1});
        return o;
    }
    std::string legend() const override {
        return "Rectangle of tiles: drag with the left button (the chosen tile) or the right "
               "(tile 0)";
    }

private:
    bool active = false, right = false;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// Works on the press alone, so it has no drag state and nothing to cancel.
class TileFill : public MapTool {
public:
    using MapTool::MapTool;
    void press(const ToolPoint& p) override {
        if (c.map) fillTiles(*c.map, p.x, p.y, tileFor(p));
    }
    std::string legend() const override {
        return "Fill: left click fills with the chosen tile, right click with tile 0";
    }
};

class PickTile : public MapTool {
public:
    using MapTool::MapTool;
    void press(const ToolPoint& p) override {
        // The bounds check must come first, since at() indexes the tiles without one.
        if (c.map && c.map->contains(p.x, p.y)) c.chosenTile = c.map->at(p.x, p.y);
    }
    std::string legend() const override { return "Pick: click a tile of the map to choose it"; }
};

// Drags out the block that Copy and Cut take.
class SelectBlock : public MapTool {
public:
    using MapTool::MapTool;
    // A press replaces the old selection at once with the single tile pressed.
    void press(const ToolPoint& p) override {
        active = true;
        x0 = p.x;
        y0 = p.y;
        select(p);
    }
    void move(const ToolPoint& p, bool held) override {
        if (active && held) select(p);
    }
    void release(const ToolPoint& p) override {
        if (!active) return;
        select(p);
        active = false;
    }
    // Escape drops the selection even after the drag has ended, whereas cancel ends only the drag
    // and keeps the block selected for Copy and Cut.
    bool key(int code) override {
        if (code != kKeyEscape || c.selection.empty()) return false;
        c.selection = Rect{};
        active = false;
        return true;
    }
    void cancel() override { active = false; }
    // The frame is drawn from the context, so it stays up after the release and also shows a
    // selection made before this tool was created.
    ToolOverlay overlay() const override {
        ToolOverlay o;
        if (!c.selection.empty()) o.frames.push_back(c.selection);
        return o;
    }
    std::string legend() const override {
        return "Select a block: drag over the tiles, then Copy or Cut";
    }

private:
    void select(const ToolPoint& p) {
        Rect r{std::min(x0, p.x), std::min(y0, p.y), std::max(x0, p.x) + 1, std::max(y0, p.y) + 1};
        // Clipping keeps the selection on the map when the drag runs past an edge: on a map 32
        // wide, a drag from 30 to 40 selects 30 to 32, two tiles.
        if (c.map) r = r.clipped({0, 0, c.map->width, c.map->height});
        c.selection = r;
    }
    bool active = false;
    int x0 = 0, y0 = 0;
};

// The block copied follows the pointer as a ghost; a left click puts it
// down (as often as wanted), Escape or the right button leaves.
class PasteBlock : public MapTool {
public:
    using MapTool::MapTool;
    void press(const ToolPoint& p) override {
        if (p.right) {
            // The tool only raises the flag and never lowers it; whoever acts on it has to clear
            // it.
            c.leave = true;
            return;
        }
        at(p);
        if (c.map && c.clipboard.width > 0) pasteBlock(*c.map, c.clipboard, p.x, p.y);
    }
    // Follows the pointer whether or not a button is held, since the ghost must show before the
    // click.
    void move(const ToolPoint& p, bool) override { at(p); }
    bool key(int code) override {
        if (code != kKeyEscape) return false;
        c.leave = true;
        return true;
    }
    void cancel() override { shown = false; }
    ToolOverlay overlay() const override {
        ToolOverlay o;
        // No ghost until the pointer has been seen, or it would appear at (0, 0); the next move
        // after a cancel brings it back.
        if (shown && c.clipboard.width > 0)
            o.ghost = Rect::sized(x, y, c.clipboard.width, c.clipboard.height);
        return o;
    }
    std::string legend() const override {
        return "Paste: left click puts the block down; Escape or the right button leaves";
    }

private:
    void at(const ToolPoint& p) {
        shown = true;
        x = p.x;
        y = p.y;
    }
    bool shown = false;
    int x = 0, y = 0;
};

}  // namespace

// Makes a fresh tool each time, so no drag carries over; what should last from one tool to the
// next has to be in the context.
std::unique_ptr<ToolObject> makeMapTool(MapToolKind kind, MapToolContext& context) {
    switch (kind) {
        case MapToolKind::Draw: return std::make_unique<DrawTiles>(context);
        case MapToolKind::Rectangle: return std::make_unique<TileRectangle>(context);
        case MapToolKind::Fill: return std::make_unique<TileFill>(context);
        case MapToolKind::Pick: return std::make_unique<PickTile>(context);
        case MapToolKind::Select: return std::make_unique<SelectBlock>(context);
        case MapToolKind::Paste: return std::make_unique<PasteBlock>(context);
    }
    // Reached only by a value that is none of the enumerators.
    return nullptr;
}

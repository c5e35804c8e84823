// The map view: the map painted from its tile set, the tile panel, the map
// tools (objects on the general tool interface) and the status read-out.
#include <algorithm>

#include "app/CommandIds.h"
#include "app/Editor.h"
#include "canvas/Palette.h"
#include "map/MapDocument.h"
#include "map/MapExport.h"
#include "map/MapRender.h"

namespace {

// Rounds down for negative values too, given a positive divisor. -1 by 8 gives -((1 + 7) / 8) =
// -1, where plain division gives 0 and would take a point just left of the map for its first
// column.
int floorDivide(int value, int divisor) {
    return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}

}  // namespace

// ---- What is on show ----

void Editor::showMapParts() {
    MapDocument* map = haveGraphic() ? currentMap() : nullptr;
    if (mapToolObject) mapToolObject->cancel();
    mapOverlayShown = ToolOverlay{};
    if (!map) {
        // Back from a map: the legend is the graphic tools' again.
        if (mapToolObject) showLegend();
        // runMapTool does nothing while this is null, so it is cleared together with the tool that
        // works through it.
        mapContext.map = nullptr;
        mapToolObject.reset();
        tilePanel.reset();
        ui.showTilePanel(nullptr);
        return;
    }
    mapContext.map = &map->map;
    // The selection is in the tiles of the map shown before, so it is emptied. The clipboard and
    // the chosen tile stay, which lets a block copied from one map be pasted into another.
    mapContext.selection = Rect{};
    // A paste under way does not carry over to another map; the tool used before it comes back.
    if (mapToolKind == MapToolKind::Paste) mapToolKind = mapToolBefore;
    chooseMapTool(mapToolKind);
    refreshTilePanel();
}

// Draws the whole panel picture anew with the chosen tile in it, so it must run after each change
// of that tile. With no map or no tile set the panel is taken away.
void Editor::refreshTilePanel() {
    const MapDocument* map = shownMap();
    const Document* graphic = map ? tileSetOf(*map) : nullptr;
    if (!graphic) {
        tilePanel.reset();
        ui.showTilePanel(nullptr);
        return;
    }
    const TileSetView view(*graphic, map->tileSize);
    // A tileCount of 0 sets no limit. With 64 tiles in the set, a count of 40 shows 40, while 0 or
    // 100 shows 64. The result is kept for tilePanelClick.
    tilePanelCount = map->tileCount > 0 ? std::min(map->tileCount, view.count()) : view.count();
    const TilePanelGeometry geometry = tilePanelGeometry(view, tilePanelCount);
    tilePanel = std::make_unique<Pixmap>(::tilePanelPicture(view, geometry, mapContext.chosenTile));
    // The picture stays owned by tilePanel; the window only gets a pointer to it, so it is told
    // whenever the picture is replaced or dropped.
    ui.showTilePanel(tilePanel.get());
}

void Editor::tilePanelClick(int x, int y) {
    const MapDocument* map = shownMap();
    const Document* graphic = map ? tileSetOf(*map) : nullptr;
    if (!graphic) return;
    const TileSetView view(*graphic, map->tileSize);
    // Uses the count of the last refresh, so that a click is matched to the layout that was drawn.
    // A negative result means no tile was hit.
    const int tile = tilePanelGeometry(view, tilePanelCount).tileAt(x, y);
    if (tile < 0) return;
    mapContext.chosenTile = tile;
    refreshTilePanel();
    ui.setStatus(1, "Tile " + std::to_string(tile) + " chosen (" +
                        map->types.nameOf(map->types.typeOf(tile)) + ")");
}

// ---- Tools ----

void Editor::chooseMapTool(MapToolKind kind) {
    if (mapToolObject) mapToolObject->cancel();
    // Noted only on entering Paste. Choosing Paste again must not make it its own predecessor, or
    // there would be no tool to go back to.
    if (kind == MapToolKind::Paste && mapToolKind != MapToolKind::Paste)
        mapToolBefore = mapToolKind;
    mapToolKind = kind;
    // A request to leave belongs to the tool being replaced; left set, it would end the new one at
    // its first event.
    mapContext.leave = false;
    mapToolObject = makeMapTool(kind, mapContext);
    ui.setStatus(0, mapToolObject->legend());
    if (mapOverlayShown != mapToolObject->overlay()) {
        // Covers the old and the new overlay, so the old one is wiped as well as the new one
        // drawn.
        invalidateTiles(mapOverlayShown.bounds().merged(mapToolObject->overlay().bounds()));
        mapOverlayShown = mapToolObject->overlay();
    }
}

void Editor::mapTool(int id) {
    if (!mapShown()) return;
    // The menu ids from MapDrawTool on must keep the order of MapToolKind, since the difference is
    // cast straight to a kind.
    chooseMapTool(static_cast<MapToolKind>(id - cmd::MapDrawTool));
}

// The pointer and key handlers reach the tool through here. The call runs inside an Edit, then
// whatever it changed in the overlay, the chosen tile or the wish to leave is acted on.
template <typename Call>
void Editor::runMapTool(Call call) {
    if (!mapToolObject || !mapContext.map) return;
    const int chosen = mapContext.chosenTile;
    {
        // Press, moves and release of one drag pass the same key; outside a drag it is 0. The
        // inner block ends the Edit before the follow-up work starts.
        Edit edit(*this, EditTiles, dragEditKey);
        call(*mapToolObject);
    }
    const ToolOverlay now = mapToolObject->overlay();
    if (now != mapOverlayShown) {
        invalidateTiles(mapOverlayShown.bounds().merged(now.bounds()));
        mapOverlayShown = now;
    }
    if (mapContext.chosenTile != chosen) refreshTilePanel();
    // Comes last, because it replaces the tool object used above.
    if (mapContext.leave) chooseMapTool(mapToolBefore);
}

void Editor::mapPointer(const PointerEvent& event) {
    const MapDocument* map = currentMap();
    if (!map) return;
    const int f = factor();
    // Canvas to map pixels first, then to tiles. At factor 2 with tiles 16 pixels wide, x = 70
    // gives 35 and then column 2; x = -1 gives column -1, which is off the map but still reaches
    // the tool.
    const int tx = floorDivide(floorDivide(event.x, f), map->tileSize.widthPixels());
    const int ty = floorDivide(floorDivide(event.y, f), map->tileSize.heightPixels());
    if (map->map.contains(tx, ty)) {
        const std::string readout = mapReadout(tx, ty);
        const size_t cut = readout.find(" · byte");
        ui.setStatus(1, readout.substr(0, cut));
        // " · " takes four bytes in UTF-8, so the second field starts at the word "byte".
        ui.setStatus(2, cut == std::string::npos ? "" : readout.substr(cut + 4));
    }
    ToolPoint p;
    p.x = tx;
    p.y = ty;
    p.shift = event.shift;
    switch (event.kind) {
        case PointerKind::LeftDown:
        case PointerKind::RightDown:
        case PointerKind::LeftDoubleClick:
        case PointerKind::RightDoubleClick: {
            // A second button pressed during a drag is ignored; the first one keeps the drag and
            // its key.
            if (st.drag != Drag::None) return;
            const bool right =
                event.kind == PointerKind::RightDown || event.kind == PointerKind::RightDoubleClick;
            st.drag = right ? Drag::Right : Drag::Left;
            dragEditKey = EditHistory::nextId();
            p.right = right;
            runMapTool([&](ToolObject& tool) { tool.press(p); });
            break;
        }
        case PointerKind::Motion: {
            const bool held = st.drag != Drag::None && (event.leftDown || event.rightDown);
            p.right = st.drag == Drag::Right;
            runMapTool([&](ToolObject& tool) { tool.move(p, held); });
            break;
        }
        case PointerKind::LeftUp:
        case PointerKind::RightUp:
            if (st.drag == Drag::None) return;
            // The side comes from the drag and not from the event, as the release of either button
            // ends it.
            p.right = st.drag == Drag::Right;
            runMapTool([&](ToolObject& tool) { tool.release(p); });
            st.drag = Drag::None;
            // Cleared only after the release has run, so that the release still shares the key of
            // its drag.
            dragEditKey = 0;
            break;
        case PointerKind::Leave: break;
    }
}

bool Editor::mapKey(int keyCode) {
    if (keyCode == kKeyEscape) {
        bool used = false;
        runMapTool([&](ToolObject& tool) { used = tool.key(keyCode); });
        return true;
    }
    // The graphic cursor modes mean nothing on a map.
    return keyCode == '1' || keyCode == '2' || keyCode == '3';
}

void Editor::mapCopy(bool cut) {
    MapDocument* map = currentMap();
    if (!map) return;
    // With nothing selected, the whole map is copied or cut.
    const Rect area = mapContext.selection.empty() ? Rect{0, 0, map->map.width, map->map.height}
                                                   : mapContext.selection;
    mapContext.clipboard = copyBlock(map->map, area);
    if (cut) {
        // The block is copied before this clears it to tile 0. A plain copy leaves the map alone
        // and needs no Edit.
        Edit edit(*this, EditTiles);
        clearBlock(map->map, area, 0);
    }
    ui.setStatus(0, std::to_string(mapContext.clipboard.width) + " x " +
                        std::to_string(mapContext.clipboard.height) + " tiles " +
                        (cut ? "cut" : "copied"));
}

void Editor::mapPaste() {
    if (!currentMap() || mapContext.clipboard.width == 0) return;
    // Paste works as a switch: asked for again, it returns to the tool used before.
    if (mapToolKind == MapToolKind::Paste) chooseMapTool(mapToolBefore);
    else chooseMapTool(MapToolKind::Paste);
}

// ---- The status read-out ----

std::string Editor::mapReadout(int x, int y) const {
    const MapDocument* map = currentMap();
    if (!map || !map->map.contains(x, y)) return "";
    const int tile = map->map.at(x, y);
    const Document* graphic = tileSetOf(*map);
    int count = map->tileCount;
    if (count == 0 && graphic) count = TileSetView(*graphic, map->tileSize).count();
    const int type = map->types.typeOf(tile);
    std::string text = "Tile (" + std::to_string(x) + ", " + std::to_string(y) + ") - screen " +
                       std::to_string(map->map.screenOf(x, y)) + " - tile " + std::to_string(tile) +
                       " type " + std::to_string(type) + " (" + map->types.nameOf(type) + ")";
    // The count is raised to take in the highest tile on the map: with 64 tiles in the set and a
    // tile 99 placed, 100 is passed.
    const MapCellByte where = locateMapCell(map->map, std::max(count, map->map.highestTile() + 1),
                                            MapOrder::Rows, MapBits::Auto, x, y);
    const std::string byte = mapCellText(where);
    if (!byte.empty()) text += " · " + byte;
    return text;
}

// ---- Painting ----

void Editor::invalidateTiles(const Rect& tiles) {
    const MapDocument* map = currentMap();
    if (!map || tiles.empty()) return;
    const int w = map->tileSize.widthPixels(), h = map->tileSize.heightPixels();
    // Screen numbers and outlines reach a little past their tiles.
    const Rect pixels{tiles.x0 * w, tiles.y0 * h, tiles.x1 * w, tiles.y1 * h};
    const int f = factor();
    // Tile (2, 1) of 16 x 16 pixels at factor 2 covers 64-96 by 32-64 on the canvas, and 62-98 by
    // 30-66 with the margin.
    const Rect area =
        Rect{pixels.x0 * f - 2, pixels.y0 * f - 2, pixels.x1 * f + 2, pixels.y1 * f + 2}.clipped(
            {0, 0, st.canvasWidth, st.canvasHeight});
    if (!area.empty()) ui.invalidateCanvas(area);
}

void Editor::paintMap(CanvasSurface& surface, const CanvasView& view) {
    const MapDocument* map = currentMap();
    if (!map) return;
    // Only what is damaged, in view and on the canvas is painted.
    const Rect area =
        view.damaged.clipped(view.visible()).clipped({0, 0, st.canvasWidth, st.canvasHeight});
    if (area.empty()) return;
    const Document* graphic = tileSetOf(*map);
    if (!graphic) return;
    const TileSetView tiles(*graphic, map->tileSize);
    MapRenderOptions options;
    options.factor = factor();
    options.tileGrid = tileGrid;
    options.screenBorders = screenBorders;
    options.tint = typeTint ? &map->types : nullptr;
    if (mapToolObject) options.overlay = mapToolObject->overlay();
    // Only pointed to, so the clipboard must not change while the map is being painted.
    options.ghost = &mapContext.clipboard;
    paintMapArea(surface, map->map, tiles, options, area);
}

// ---- View switches ----

void Editor::toggleTileGrid() {
    // The switch is kept even with no map on show, and the next map painted follows it.
    tileGrid = !tileGrid;
    if (mapShown()) invalidateAll();
}

void Editor::toggleScreenBorders() {
    screenBorders = !screenBorders;
    if (mapShown()) invalidateAll();
}

void Editor::toggleTypeTint() {
    typeTint = !typeTint;
    if (mapShown()) invalidateAll();
}

#pragma once
// The map view's pictures: the map drawn from its tile set at a zoom factor
// with the tile grid, the screen borders and numbers, a tint by tile type and
// what the tool on show adds, painted straight onto the canvas surface a
// part at a time; and the tile panel's picture of the tile set. The tile
// set is read at every paint, so a tile drawn on in its graphic shows at
// once.
#include <vector>

#include "canvas/CanvasSurface.h"
#include "canvas/ToolObject.h"
#include "map/MapTools.h"
#include "map/TileMap.h"
#include "map/TileSet.h"
#include "model/Pixmap.h"

struct MapRenderOptions {
    int factor = 1;             // canvas pixels per map pixel
    bool tileGrid = true;       // a line along the right and bottom of each tile (factor 3 up)
    bool screenBorders = true;  // screen edges and their numbers
    const TileTypes* tint = nullptr;   // tint each tile by its type; null: no tint
    ToolOverlay overlay;               // in tiles
    const TileBlock* ghost = nullptr;  // what overlay.ghost shows
};

// Colours of the map view, exposed for the tests.
constexpr uint32_t kTileGridColour = 0x505050;
constexpr uint32_t kScreenBorderColour = 0xEE4A00;
constexpr uint32_t kToolFrameColour = 0xFFFF00;
// The tint colour of a tile type (type 0 has none).
uint32_t tileTypeTint(int type);

// Paints area (canvas pixels, within the map's canvas) of the map.
void paintMapArea(CanvasSurface& surface, const TileMap& map, const TileSetView& view,
                  const MapRenderOptions& options, const Rect& area);

// The screen borders' width in canvas pixels at a factor.
int screenBorderWidth(int factor);

// The tile panel: tiles 0 .. count-1 at scale, perRow to a row, one pixel
// apart, the chosen one framed.
struct TilePanelGeometry {
    int count = 0;
    int perRow = 1;
    int scale = 2;
    int tileWidth = 8;  // pixels of a tile at 1:1
    int tileHeight = 8;
    int cellWidth() const { return tileWidth * scale + 1; }
    int cellHeight() const { return tileHeight * scale + 1; }
    int width() const { return perRow * cellWidth() + 1; }
    int height() const { return ((count + perRow - 1) / perRow) * cellHeight() + 1; }
    // The tile at panel pixel (x, y); -1 for none.
    int tileAt(int x, int y) const;
};
TilePanelGeometry tilePanelGeometry(const TileSetView& view, int count);
Pixmap tilePanelPicture(const TileSetView& view, const TilePanelGeometry& geometry, int chosen);

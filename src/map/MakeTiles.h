#pragma once
// Make tiles: a frame cut into tiles of a chosen size; the distinct tiles
// (pixels, attributes and mask alike) in order of first appearance become a
// new tile-set graphic and the map indexes them, so that the map drawn with
// its tiles is the frame again.
#include <memory>
#include <string>

#include "map/TileMap.h"
#include "map/TileSet.h"
#include "model/Document.h"
#include "model/Pixmap.h"

struct MadeTiles {
    std::unique_ptr<Document> graphic;  // the tile set; null on failure
    TileMap map;
    int tileCount = 0;  // distinct tiles (the graphic may hold blank places after them)
    std::string message;  // "768 cells → 143 tiles"
    std::string error;
};

// Cuts frame (with its mask plane when withMask) into tiles of size; cells
// of a last partial tile column or row past the frame's edge are blank. The
// map's screen is a whole display's worth of tiles.
MadeTiles makeTiles(const Layer& frame, bool withMask, TileSize size);

// "768 cells → 143 tiles"
std::string madeTilesMessage(int cells, int tiles);

// The map drawn with the tiles of view into a new frame (with a mask plane
// when the tile graphic has masks); null when it would be larger than a
// graphic may be. Tile numbers the set does not hold draw blank.
std::unique_ptr<Layer> drawMapFrame(const TileMap& map, const TileSetView& view);

// The whole map as a picture at 1:1, any size.
Pixmap renderMap(const TileMap& map, const TileSetView& view);

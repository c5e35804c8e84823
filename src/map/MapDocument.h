#pragma once
// A map open in the editor: its grid of tiles, the open graphic that is its
// tile set (by Document::id, so that a graphic closed and another opened in
// its place is never taken for it), the tile size and the tile types. It is
// the map part of a Document: maps sit in the same list as graphics and
// share their history, save point and title.
#include <cstdint>

#include "map/TileMap.h"
#include "map/TileSet.h"

struct MapDocument {
    TileMap map;
    TileSize tileSize;
    uint64_t tileSetId = 0;
    // Tiles of the set; 0: every tile the graphic holds.
    int tileCount = 0;
    TileTypes types;
};

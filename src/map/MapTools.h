#pragma once
// What the map view's tools do to a map: draw a tile, a rectangle of tiles,
// a flood fill, and copying and pasting a block. Each returns the tiles it
// changed as a rectangle (in tiles, end exclusive; empty when nothing
// changed), for the view to redraw and the history to keep.
#include <cstdint>
#include <vector>

#include "map/TileMap.h"
#include "model/Rect.h"

// Puts tile at (x, y); nothing outside the map.
Rect drawTile(TileMap& map, int x, int y, int tile);

// Fills the rectangle with corners (x0, y0) and (x1, y1), either way round,
// clipped to the map.
Rect rectangleOfTiles(TileMap& map, int x0, int y0, int x1, int y1, int tile);

// Gives tile to (x, y) and every tile joined to it across a side that was the
// same as it.
Rect fillTiles(TileMap& map, int x, int y, int tile);

// A copied block of tile numbers.
struct TileBlock {
    int width = 0;
    int height = 0;
    std::vector<uint16_t> tiles;  // width * height, rows top to bottom
};

// The tiles of area (clipped to the map).
TileBlock copyBlock(const TileMap& map, const Rect& area);
// Sets the tiles of area (clipped to the map) to tile, as Cut leaves them.
Rect clearBlock(TileMap& map, const Rect& area, int tile);
// Puts block with its top-left tile at (x, y); what falls outside is left out.
Rect pasteBlock(TileMap& map, const TileBlock& block, int x, int y);

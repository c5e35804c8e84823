#pragma once
// A map kept as a recovery copy: all a map document holds (its tiles and
// screens, the tile size, the number of tiles in the set, the tile types and
// their names) and where its tile set comes back from: the copy of the tile
// set beside it, when the tile set had changes of its own, else the tile
// set's file. The copy is text, one item a line; a copy that is damaged in
// any way is refused whole.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "map/TileMap.h"
#include "map/TileSet.h"

struct MapCopy {
    TileMap map;
    TileSize tileSize;
    int tileCount = 0;  // 0: every tile the graphic holds
    TileTypes types;
    // The tile set: the file name of its copy in the same folder ("3.tlm"),
    // and its own file; either may be "" (not both).
    std::string tileSetCopy;
    std::string tileSetPath;
};

std::vector<uint8_t> writeMapCopy(const MapCopy& copy);
// The copy written by writeMapCopy; nothing when bytes are not one.
std::optional<MapCopy> readMapCopy(const std::vector<uint8_t>& bytes);

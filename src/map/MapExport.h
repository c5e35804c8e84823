#pragma once
// The bytes a map is exported as, in the layouts engines read: tile numbers
// row by row over the whole map, or screen by screen (each screen's rows in
// turn, screens in reading order; an edge screen holds only the map's tiles
// inside it), one byte per tile, two (little-endian) for a set of more than
// 256 tiles, or two tiles per byte (high nibble first) for a set of at most
// 16; the tile types, a byte per tile; and the numbers a program needs.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "map/TileMap.h"
#include "map/TileSet.h"

enum class MapOrder { Rows, Screens };
// Bits per tile; Auto is 8, or 16 for a set of more than 256 tiles.
enum class MapBits { Auto, Four, Eight, Sixteen };

// The bits per tile bits asks for with a set of tileCount tiles.
int mapBitsPerTile(MapBits bits, int tileCount);

struct MapBytes {
    std::vector<uint8_t> bytes;
    std::string error;  // the refusal, for the user; nothing is written
};
// The map's tile numbers in order, at bits per tile. Refused: 4 bits for a
// set of more than 16 tiles, 8 bits for one of more than 256.
MapBytes mapBytes(const TileMap& map, int tileCount, MapOrder order, MapBits bits);

// The tiles 0 .. count-1 of view as a graphic of one tile-sized frame per
// tile (masks kept), so that the export that exists (Custom or any preset)
// writes them one tile after another. The chain may be longer than a
// graphic the editor opens: it is for exporting only.
std::unique_ptr<Document> tileFrames(const TileSetView& view, int count);

// The type of each of tileCount tiles, a byte each, in tile order.
std::vector<uint8_t> tileTypeBytes(const TileTypes& types, int tileCount);

// The numbers stated with the parts, NAME_ + name: MAP_WIDTH, MAP_HEIGHT,
// SCREEN_WIDTH, SCREEN_HEIGHT (tiles), SCREENS, TILES, TILE_BYTES (the bytes
// of one tile in the tiles part).
std::vector<std::pair<std::string, long>> mapConstants(const TileMap& map, int tileCount,
                                                       long tileBytes);

// Where tile (x, y) lies in the map part: its byte (from 0), its size in
// bytes (1 or 2) and, at 4 bits, which nibble; byte -1 outside the map.
struct MapCellByte {
    long byte = -1;
    int bytes = 1;
    bool nibble = false;      // 4 bits per tile
    bool highNibble = false;  // the high nibble holds it
};
MapCellByte locateMapCell(const TileMap& map, int tileCount, MapOrder order, MapBits bits, int x,
                          int y);
// "byte 37", "byte 37-38", "byte 37 high nibble"; "" outside the map.
std::string mapCellText(const MapCellByte& location);

#pragma once
// Saving a map as Tiled keeps it: the map (.tmx: orthogonal, right-down, CSV
// layer data) names its tile set (.tsx), whose image is a PNG drawn from the
// tile-set graphic at 1:1 and whose tiles carry their type as an int
// property "type"; the tile set also names the graphic's own .tlm file, from
// which attributes and masks come back exactly.
#include <string>

#include "files/ImageCodec.h"
#include "map/TileMap.h"
#include "map/TileSet.h"

// Properties of Tilmora's own in Tiled's files.
inline const char* const kGraphicProperty = "tilmora-graphic";   // tile set: the .tlm (a file)
inline const char* const kTypeNamesProperty = "tilmora-type-names";  // tile set: a line per type
inline const char* const kScreenWidthProperty = "tilmora-screen-width";    // map: tiles
inline const char* const kScreenHeightProperty = "tilmora-screen-height";  // map: tiles

// The files a map saved at path is kept in: the map itself, and beside it the
// tile set, its picture and its graphic, named after the map.
struct MapFileNames {
    std::string map;      // level.tmx
    std::string tileSet;  // level.tsx
    std::string picture;  // level.png
    std::string graphic;  // level.tlm
};
MapFileNames mapFileNames(const std::string& mapPath);

// The text of a .tmx of map, with tiles of size, whose tile set is the file
// tileSetSource (relative to the map).
std::string writeTmx(const TileMap& map, TileSize size, const std::string& tileSetSource);

// The text of a .tsx of the tiles of view, named name, whose picture (of
// pictureWidth x pictureHeight pixels, columns tiles to a row) and graphic
// are the files pictureSource and graphicSource (relative to the tile set).
struct TsxContent {
    std::string name;
    int count = 0;    // tiles
    int columns = 1;  // tiles to a row of the picture
    int pictureWidth = 0;
    int pictureHeight = 0;
    std::string pictureSource;
    std::string graphicSource;
};
std::string writeTsx(const TsxContent& content, TileSize size, const TileTypes& types);

// Saves map and its tile set (graphic cut into tiles of size, with types) as
// the four files of mapFileNames(mapPath); the picture is encoded by codec.
// The set holds tileCount tiles (0: every tile the graphic holds; a set made
// from a screen leaves blank places after its tiles). Each file is replaced
// safely. Returns "" or the message for the user.
std::string saveTiledMap(const std::string& mapPath, const TileMap& map, const Document& graphic,
                         TileSize size, const TileTypes& types, const ImageCodec& codec,
                         int tileCount = 0);

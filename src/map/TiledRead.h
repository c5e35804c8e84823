#pragma once
// Opening Tiled's maps: XML (.tmx with .tsx tile sets) and JSON (.tmj or
// .json with .tsj or .json tile sets), layer data as CSV or base64 (plain,
// zlib, gzip, zstd), tile sets external or embedded, infinite maps read as
// the box round their chunks. The first tile layer is the map; flipped and
// rotated tiles become tiles of their own, added to the set. A tile set
// that names Tilmora's own graphic (.tlm) takes its tiles from it; any other
// has its picture decoded by the image codec and fitted to cells as Import
// fits a picture. Either the whole map comes back or a message saying why
// not: nothing is ever half-read.
//
// The XML reader loads no DTD and expands no entity but XML's own five, so
// a map cannot make it read another file or grow without end.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "files/ImageCodec.h"
#include "map/TileMap.h"
#include "map/TileSet.h"
#include "model/Document.h"

// How the reader reaches the files a map names (tile sets, their pictures
// and graphics), each by a path joined to the folder of the file naming it.
struct MapFileAccess {
    std::function<bool(const std::string& path, std::vector<uint8_t>& out)> readFile;
    const ImageCodec* codec = nullptr;  // for tile-set pictures; none refuses them
};
// Files read from disk (each up to a limit), pictures decoded by codec.
MapFileAccess diskMapAccess(const ImageCodec* codec);

struct LoadedMap {
    TileMap map;
    std::unique_ptr<Document> graphic;  // the tile set; null when the map was refused
    TileSize tileSize;
    int tileCount = 0;  // tiles of the set, flipped copies included
    TileTypes types;
    std::string tileSetPath;  // the external tile set's file; "" when embedded
    std::string graphicPath;  // the .tlm the tiles came from as they are; "" otherwise
    std::string notice;       // what the user is told about a map that did open
    std::string error;        // why the map did not open
};

// Reads the map file path, whose bytes are given.
LoadedMap readTiledMap(const std::string& path, const std::vector<uint8_t>& bytes,
                       const MapFileAccess& access);
// Reads path through access, then readTiledMap.
LoadedMap loadTiledMap(const std::string& path, const MapFileAccess& access);

// True for the endings of map files: .tmx, .tmj, .json (any case).
bool isMapFileName(const std::string& path);

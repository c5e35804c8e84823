#pragma once
// A map: a grid of tile numbers on one tile set, divided into screens of a
// chosen size in tiles. Screens are numbered in reading order; screens at
// the right and bottom edges hold what is left of the map when its size is
// not a whole number of screens.
#include <cstdint>
#include <string>
#include <vector>

constexpr int kMaxMapSide = 1024;  // tiles either way

struct TileMap {
    int width = 0;   // tiles
    int height = 0;  // tiles
    int screenWidth = 1;   // tiles
    int screenHeight = 1;  // tiles
    std::vector<uint16_t> tiles;  // width * height tile numbers, rows top to bottom

    TileMap() = default;
    // A map of tile 0 everywhere; every side is kept within 1 .. kMaxMapSide.
    TileMap(int w, int h, int screenW, int screenH);

    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    int at(int x, int y) const { return tiles[static_cast<size_t>(y) * width + x]; }
    void set(int x, int y, int tile) {
        tiles[static_cast<size_t>(y) * width + x] = static_cast<uint16_t>(tile);
    }

    int screensAcross() const { return (width + screenWidth - 1) / screenWidth; }
    int screensDown() const { return (height + screenHeight - 1) / screenHeight; }
    int screenCount() const { return screensAcross() * screensDown(); }
    // The screen that holds tile (x, y), from 0.
    int screenOf(int x, int y) const {
        return y / screenHeight * screensAcross() + x / screenWidth;
    }
    // The highest tile number in the map (0 for an empty map).
    int highestTile() const;

    bool operator==(const TileMap& o) const {
        return width == o.width && height == o.height && screenWidth == o.screenWidth &&
               screenHeight == o.screenHeight && tiles == o.tiles;
    }
};

// The screen of a whole Spectrum display (256 x 192 pixels) in tiles of
// tileWidth x tileHeight pixels, e.g. 16 x 12 for 16 x 16 tiles.
int defaultScreenSide(int displayPixels, int tilePixels);

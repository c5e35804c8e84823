/*
 * Builds blank maps with their sides forced into range and works out figures about maps and
 * screens.
 */
#include "map/TileMap.h"

#include <algorithm>

namespace {
int side(int n) { return std::clamp(n, 1, kMaxMapSide); }
}  // namespace

// The tiles are sized from the clamped members, not the arguments, so width, height and tiles
// agree.
TileMap::TileMap(int w, int h, int screenW, int screenH)
    : width(side(w)),
      height(side(h)),
      screenWidth(side(screenW)),
      screenHeight(side(screenH)),
      tiles(static_cast<size_t>(width) * height, 0) {}

int TileMap::highestTile() const {
    return tiles.empty() ? 0 : *std::max_element(tiles.begin(), tiles.end());
}

// Rounds down but never below 1: 192 pixels of 32-pixel tiles give 6.
int defaultScreenSide(int displayPixels, int tilePixels) {
    return tilePixels > 0 ? std::max(1, displayPixels / tilePixels) : 1;
}

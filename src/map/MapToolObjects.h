#pragma once
// The map view's tools, one class each, on the general tool interface: draw
// tiles, a rectangle of tiles, a flood fill, pick a tile, select a block and
// paste a block. They work in tiles on the map of a MapToolContext that the
// editor keeps and points at the map on show.
#include <memory>

#include "canvas/ToolObject.h"
#include "map/MapTools.h"

struct MapToolContext {
    TileMap* map = nullptr;  // the map on show; null: the tools do nothing
    int chosenTile = 0;      // the left button's tile
    Rect selection;          // the block selected, in tiles; empty: none
    TileBlock clipboard;     // what Copy and Cut took; width 0: nothing yet
    // Set by a tool that is done (a paste left with Escape): the editor
    // goes back to the tool chosen before.
    bool leave = false;
};

enum class MapToolKind { Draw, Rectangle, Fill, Pick, Select, Paste };
constexpr int kMapToolKinds = 6;

std::unique_ptr<ToolObject> makeMapTool(MapToolKind kind, MapToolContext& context);

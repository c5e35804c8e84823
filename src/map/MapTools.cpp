/*
 * Edits a map tile by tile and reports the bounding rectangle of what really changed. Rectangle,
 * clear and paste all end in drawTile, which checks the bounds and skips tiles that already hold
 * the number, so an edit without effect reports an empty rectangle. The flood fill writes to the
 * map itself, having made the same checks first.
 */
#include "map/MapTools.h"

#include <algorithm>

namespace {
Rect whole(const TileMap& map) { return {0, 0, map.width, map.height}; }
}  // namespace

Rect drawTile(TileMap& map, int x, int y, int tile) {
    if (!map.contains(x, y) || map.at(x, y) == tile) return {};
    map.set(x, y, tile);
    return Rect::sized(x, y, 1, 1);
}

Rect rectangleOfTiles(TileMap& map, int x0, int y0, int x1, int y1, int tile) {
    // The corners are inclusive, hence the + 1 on the larger ones: 5 and 2 become 2 to 6, end
    // exclusive.
    const Rect area = Rect{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1) + 1,
                           std::max(y0, y1) + 1}
                          .clipped(whole(map));
    return clearBlock(map, area, tile);
}

Rect fillTiles(TileMap& map, int x, int y, int tile) {
    if (!map.contains(x, y)) return {};
    const int from = map.at(x, y);
    // Without this the fill would never end: a tile once painted would still match from and be
    // queued again.
    if (from == tile) return {};
    Rect changed;
    // An explicit stack instead of recursion, so a large area cannot exhaust the call stack.
    std::vector<std::pair<int, int>> todo{{x, y}};
    // Tiles are painted when they are pushed, not when popped, so each one enters the stack only
    // once.
    map.set(x, y, tile);
    while (!todo.empty()) {
        const auto [cx, cy] = todo.back();
        todo.pop_back();
        changed = changed.merged(Rect::sized(cx, cy, 1, 1));
        const std::pair<int, int> next[4] = {{cx - 1, cy}, {cx + 1, cy}, {cx, cy - 1}, {cx, cy + 1}};
        for (const auto& [nx, ny] : next)
            if (map.contains(nx, ny) && map.at(nx, ny) == from) {
                map.set(nx, ny, tile);
                todo.push_back({nx, ny});
            }
    }
    return changed;
}

TileBlock copyBlock(const TileMap& map, const Rect& area) {
    // Clipping makes at() valid for every tile read, and means the block can be smaller than the
    // area asked for.
    const Rect a = area.clipped(whole(map));
    TileBlock block;
    if (a.empty()) return block;
    block.width = a.width();
    block.height = a.height();
    block.tiles.reserve(static_cast<size_t>(block.width) * block.height);
    for (int y = a.y0; y < a.y1; ++y)
        for (int x = a.x0; x < a.x1; ++x) block.tiles.push_back(static_cast<uint16_t>(map.at(x, y)));
    return block;
}

Rect clearBlock(TileMap& map, const Rect& area, int tile) {
    const Rect a = area.clipped(whole(map));
    Rect changed;
    for (int y = a.y0; y < a.y1; ++y)
        for (int x = a.x0; x < a.x1; ++x)
            changed = changed.merged(drawTile(map, x, y, tile));
    return changed;
}

Rect pasteBlock(TileMap& map, const TileBlock& block, int x, int y) {
    Rect changed;
    for (int by = 0; by < block.height; ++by)
        for (int bx = 0; bx < block.width; ++bx)
            changed = changed.merged(
                drawTile(map, x + bx, y + by, block.tiles[static_cast<size_t>(by) * block.width + bx]));
    return changed;
}

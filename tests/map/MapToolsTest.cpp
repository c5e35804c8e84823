// The map view's tools on small maps drawn as rows of tile digits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "map/MapTools.h"

namespace {

TileMap mapOf(const std::vector<std::string>& rows) {
    TileMap map(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), 2, 2);
    for (int y = 0; y < map.height; ++y)
        for (int x = 0; x < map.width; ++x) map.set(x, y, rows[y][x] - '0');
    return map;
}

std::vector<std::string> rowsOf(const TileMap& map) {
    std::vector<std::string> rows;
    for (int y = 0; y < map.height; ++y) {
        std::string row;
        for (int x = 0; x < map.width; ++x) row += static_cast<char>('0' + map.at(x, y));
        rows.push_back(row);
    }
    return rows;
}

bool sameRect(const Rect& a, const Rect& b) {
    return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1;
}

TEST(MapTools, FillTakesTheTilesJoinedAcrossSides) {
    TileMap map = mapOf({"1100", "0101", "1111", "0010"});
    EXPECT_TRUE(sameRect(fillTiles(map, 0, 2, 7), Rect{0, 0, 4, 4}));
    EXPECT_EQ(rowsOf(map), (std::vector<std::string>{"7700", "0707", "7777", "0070"}));
    EXPECT_TRUE(fillTiles(map, 0, 2, 7).empty());  // already that tile
    EXPECT_TRUE(fillTiles(map, 9, 9, 1).empty());  // outside
}

TEST(MapTools, RectangleEitherWayRoundAndClipped) {
    TileMap map = mapOf({"000", "000", "000"});
    EXPECT_TRUE(sameRect(rectangleOfTiles(map, 2, 2, 1, 5, 4), Rect{1, 2, 3, 3}));
    EXPECT_EQ(rowsOf(map), (std::vector<std::string>{"000", "000", "044"}));
}

TEST(MapTools, CopyCutAndPasteABlock) {
    TileMap map = mapOf({"1230", "4560", "0000"});
    const TileBlock block = copyBlock(map, Rect{0, 0, 2, 2});
    EXPECT_EQ(block.tiles, (std::vector<uint16_t>{1, 2, 4, 5}));
    EXPECT_TRUE(sameRect(clearBlock(map, Rect{0, 0, 2, 2}, 0), Rect{0, 0, 2, 2}));
    // Pasted at the edge: what falls outside is left out.
    EXPECT_TRUE(sameRect(pasteBlock(map, block, 3, 1), Rect{3, 1, 4, 3}));
    EXPECT_EQ(rowsOf(map), (std::vector<std::string>{"0030", "0061", "0004"}));
    EXPECT_TRUE(sameRect(drawTile(map, 0, 0, 9), Rect{0, 0, 1, 1}));
    EXPECT_TRUE(drawTile(map, 0, 0, 9).empty());
}

}  // namespace

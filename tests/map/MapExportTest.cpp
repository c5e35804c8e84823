// The map's bytes in every order and width, the tile types, the constants
// and the byte that holds a cell.
#include <gtest/gtest.h>

#include <vector>

#include "export/ExportData.h"
#include "map/MakeTiles.h"
#include "map/MapExport.h"

namespace {

// A 5 x 3 map of 2 x 2 screens (the right and bottom screens cut short),
// tile numbers 0-14 in reading order.
TileMap numberedMap(int offset = 0) {
    TileMap map(5, 3, 2, 2);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) map.set(x, y, offset + y * 5 + x);
    return map;
}

using Bytes = std::vector<uint8_t>;

struct BytesCase {
    const char* name;
    int offset;  // added to every tile number
    int tileCount;
    MapOrder order;
    MapBits bits;
    Bytes want;
};

class MapBytesTable : public ::testing::TestWithParam<BytesCase> {};

TEST_P(MapBytesTable, WritesTheOrderAndWidth) {
    const BytesCase& c = GetParam();
    const MapBytes got = mapBytes(numberedMap(c.offset), c.tileCount, c.order, c.bits);
    EXPECT_EQ(got.error, "");
    EXPECT_EQ(got.bytes, c.want);
    // locateMapCell agrees with the bytes for every cell.
    const TileMap map = numberedMap(c.offset);
    for (int y = 0; y < map.height; ++y)
        for (int x = 0; x < map.width; ++x) {
            const MapCellByte at = locateMapCell(map, c.tileCount, c.order, c.bits, x, y);
            ASSERT_GE(at.byte, 0);
            int value = got.bytes[static_cast<size_t>(at.byte)];
            if (at.nibble) value = at.highNibble ? value >> 4 : value & 15;
            if (at.bytes == 2) value |= got.bytes[static_cast<size_t>(at.byte) + 1] << 8;
            EXPECT_EQ(value, map.at(x, y)) << x << "," << y;
        }
}

const Bytes kRows = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
// Screens: (0,1 / 5,6), (2,3 / 7,8), (4 / 9), then (10,11), (12,13), (14).
const Bytes kScreens = {0, 1, 5, 6, 2, 3, 7, 8, 4, 9, 10, 11, 12, 13, 14};

INSTANTIATE_TEST_SUITE_P(
    Maps, MapBytesTable,
    ::testing::Values(
        BytesCase{"RowsAuto", 0, 15, MapOrder::Rows, MapBits::Auto, kRows},
        BytesCase{"ScreensEight", 0, 15, MapOrder::Screens, MapBits::Eight, kScreens},
        BytesCase{"RowsFour", 0, 15, MapOrder::Rows, MapBits::Four,
                  {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xE0}},
        BytesCase{"ScreensFour", 0, 16, MapOrder::Screens, MapBits::Four,
                  {0x01, 0x56, 0x23, 0x78, 0x49, 0xAB, 0xCD, 0xE0}},
        BytesCase{"RowsSixteen", 0, 15, MapOrder::Rows, MapBits::Sixteen,
                  {0, 0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 8, 0, 9, 0, 10, 0, 11, 0, 12,
                   0, 13, 0, 14, 0}},
        BytesCase{"RowsAutoPast256", 250, 300, MapOrder::Rows, MapBits::Auto,
                  {250, 0, 251, 0, 252, 0, 253, 0, 254, 0, 255, 0, 0, 1, 1, 1, 2, 1, 3, 1, 4, 1,
                   5, 1, 6, 1, 7, 1, 8, 1}},
        BytesCase{"ScreensSixteen", 250, 300, MapOrder::Screens, MapBits::Auto,
                  {250, 0, 251, 0, 255, 0, 0, 1, 252, 0, 253, 0, 1, 1, 2, 1, 254, 0, 3, 1, 4, 1,
                   5, 1, 6, 1, 7, 1, 8, 1}}),
    [](const ::testing::TestParamInfo<BytesCase>& info) { return std::string(info.param.name); });

TEST(MapBytes, RefusesWidthsTooNarrowForTheSet) {
    const MapBytes four = mapBytes(numberedMap(), 17, MapOrder::Rows, MapBits::Four);
    EXPECT_TRUE(four.bytes.empty());
    EXPECT_EQ(four.error, "Four bits per tile hold 16 tiles; the tile set has 17.");
    const MapBytes eight = mapBytes(numberedMap(), 257, MapOrder::Rows, MapBits::Eight);
    EXPECT_TRUE(eight.bytes.empty());
    EXPECT_EQ(eight.error, "One byte per tile holds 256 tiles; the tile set has 257.");
}

TEST(MapBytes, ScreensOfAWholeNumberEqualRowsOfOneScreen) {
    TileMap map(4, 2, 4, 2);
    for (int i = 0; i < 8; ++i) map.tiles[static_cast<size_t>(i)] = static_cast<uint16_t>(7 - i);
    EXPECT_EQ(mapBytes(map, 8, MapOrder::Screens, MapBits::Auto).bytes,
              mapBytes(map, 8, MapOrder::Rows, MapBits::Auto).bytes);
}

TEST(MapBytes, TileTypesAByteEachInTileOrder) {
    TileTypes types;
    types.setType(1, 2);
    types.setType(3, 5);
    EXPECT_EQ(tileTypeBytes(types, 5), (Bytes{0, 2, 0, 5, 0}));
}

TEST(MapBytes, ConstantsNameTheSizes) {
    const auto constants = mapConstants(numberedMap(), 15, 32);
    const std::vector<std::pair<std::string, long>> want = {
        {"MAP_WIDTH", 5}, {"MAP_HEIGHT", 3}, {"SCREEN_WIDTH", 2}, {"SCREEN_HEIGHT", 2},
        {"SCREENS", 6},   {"TILES", 15},     {"TILE_BYTES", 32}};
    EXPECT_EQ(constants, want);
}

TEST(MapBytes, CellTexts) {
    const TileMap map = numberedMap();
    EXPECT_EQ(mapCellText(locateMapCell(map, 15, MapOrder::Rows, MapBits::Auto, 2, 1)), "byte 7");
    EXPECT_EQ(mapCellText(locateMapCell(map, 300, MapOrder::Rows, MapBits::Auto, 2, 1)),
              "byte 14-15");
    EXPECT_EQ(mapCellText(locateMapCell(map, 15, MapOrder::Rows, MapBits::Four, 2, 1)),
              "byte 3 low nibble");
    EXPECT_EQ(mapCellText(locateMapCell(map, 15, MapOrder::Rows, MapBits::Auto, 5, 0)), "");
}

// The tiles go through the export that exists one tile after another: the
// bytes of the tile frames are each tile's own export in turn.
TEST(MapBytes, TilesExportOneAfterAnother) {
    Document set(32, 16, true, 1);  // 2 x 1 tiles of 16x16 a frame, 2 frames
    set.insertFrame(2, set.blankFrame());
    for (int f = 1; f <= 2; ++f)
        for (size_t i = 0; i < set.frame(f)->cells.size(); ++i) {
            set.frame(f)->cells[i] = static_cast<uint8_t>(i * 7 + f);
            set.frame(f)->mask->cells[i] = static_cast<uint8_t>(i * 3 + f);
        }
    const TileSetView view(set, {2, 2});
    const std::unique_ptr<Document> frames = tileFrames(view, 3);
    ASSERT_EQ(frames->frameCount, 3);
    ExportSettings settings;
    const ExportPlan plan = planExport(*frames, settings);
    ASSERT_EQ(plan.error, "");
    std::vector<uint8_t> want;
    for (int n = 0; n < 3; ++n) {
        TileMap one(1, 1, 1, 1);
        one.set(0, 0, n);
        Document tile(16, 16, true, 1);
        const std::unique_ptr<Layer> drawn = drawMapFrame(one, view);
        tile.firstFrame->cells = drawn->cells;
        tile.firstFrame->mask->cells = drawn->mask->cells;
        const std::vector<uint8_t> bytes = renderPlan(planExport(tile, settings));
        want.insert(want.end(), bytes.begin(), bytes.end());
    }
    EXPECT_EQ(renderPlan(plan), want);
}

}  // namespace

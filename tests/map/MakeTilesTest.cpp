// Make tiles: a screen cut into tiles and drawn back from its map is the
// same screen, and the tile set holds each distinct tile once, in order of
// first appearance.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "map/MakeTiles.h"
#include "map/TileSet.h"
#include "model/Document.h"

namespace {

// A full screen of repeating patterns: the pixels repeat every 5 cells
// across and 3 down, the attributes every 4 diagonally, so that some tiles
// differ only by attribute; with a mask, the mask repeats every 7 cells.
Document patternedScreen(bool withMask) {
    Document doc(256, 192, withMask, 1);
    Layer& f = *doc.firstFrame;
    for (int r = 0; r < f.heightChars; ++r)
        for (int c = 0; c < f.widthChars; ++c) {
            uint8_t* cell = f.cell(c, r);
            for (int y = 0; y < 8; ++y)
                cell[y] = static_cast<uint8_t>(((c % 5) * 37 + (r % 3) * 11 + y * 5) & 0xFF);
            cell[8] = static_cast<uint8_t>(0x38 | ((c + r) % 4));
            if (withMask)
                for (int y = 0; y < 8; ++y)
                    f.mask->cell(c, r)[y] = static_cast<uint8_t>(c % 7 == 0 ? 0xF0 >> (y % 4) : 0);
        }
    return doc;
}

// The distinct tiles counted the obvious way.
size_t distinctTiles(const Layer& f, TileSize size, bool withMask) {
    std::set<std::string> seen;
    for (int r = 0; r < f.heightChars; r += size.rows)
        for (int c = 0; c < f.widthChars; c += size.columns) {
            std::string key;
            for (int y = 0; y < size.rows; ++y)
                for (int x = 0; x < size.columns; ++x) {
                    const uint8_t* cell = f.cell(c + x, r + y);
                    key.append(cell, cell + 9);
                    if (withMask) key.append(f.mask->cell(c + x, r + y), f.mask->cell(c + x, r + y) + 8);
                }
            seen.insert(key);
        }
    return seen.size();
}

struct MakeCase {
    int pixels;
    bool withMask;
};

class MakeTilesScreen : public ::testing::TestWithParam<MakeCase> {};

TEST_P(MakeTilesScreen, DrawsTheScreenBackExactly) {
    const MakeCase c = GetParam();
    const Document screen = patternedScreen(c.withMask);
    const TileSize size = *tileSizeFromPixels(c.pixels, c.pixels);
    const MadeTiles made = makeTiles(*screen.firstFrame, c.withMask, size);
    ASSERT_TRUE(made.graphic) << made.error;

    const size_t distinct = distinctTiles(*screen.firstFrame, size, c.withMask);
    EXPECT_EQ(made.tileCount, static_cast<int>(distinct));
    const int cells = (256 / c.pixels) * (192 / c.pixels);
    EXPECT_EQ(made.message, std::to_string(cells) + " cells → " + std::to_string(distinct) + " tiles");
    EXPECT_EQ(made.map.width, 256 / c.pixels);
    EXPECT_EQ(made.map.height, 192 / c.pixels);
    EXPECT_EQ(made.graphic->layerCount, c.withMask ? 2 : 1);

    const TileSetView view(*made.graphic, size);
    ASSERT_GE(view.count(), made.tileCount);
    const std::unique_ptr<Layer> back = drawMapFrame(made.map, view);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->cells, screen.firstFrame->cells);
    if (c.withMask) {
        ASSERT_TRUE(back->mask);
        EXPECT_EQ(back->mask->cells, screen.firstFrame->mask->cells);
    }
    // First appearance: reading the map row by row, every tile number is at
    // most one more than the highest before it.
    int highest = -1;
    for (const uint16_t t : made.map.tiles) {
        EXPECT_LE(t, highest + 1);
        highest = std::max(highest, static_cast<int>(t));
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, MakeTilesScreen,
                         ::testing::Values(MakeCase{8, false}, MakeCase{16, false},
                                           MakeCase{8, true}, MakeCase{16, true},
                                           MakeCase{32, false}));

TEST(MakeTiles, EveryCellDistinctSpillsIntoASecondFrame) {
    Document screen(256, 192, false, 1);
    Layer& f = *screen.firstFrame;
    for (int n = 0; n < f.cellCount(); ++n) {
        uint8_t* cell = f.cell(n % 32, n / 32);
        cell[0] = static_cast<uint8_t>(n & 0xFF);
        cell[1] = static_cast<uint8_t>(n >> 8);
    }
    const MadeTiles made = makeTiles(f, false, TileSize{1, 1});
    ASSERT_TRUE(made.graphic) << made.error;
    EXPECT_EQ(made.message, "768 cells → 768 tiles");
    EXPECT_EQ(made.graphic->frameCount, 2);
    EXPECT_EQ(made.graphic->firstFrame->width, 128);
    const std::unique_ptr<Layer> back = drawMapFrame(made.map, TileSetView(*made.graphic, {1, 1}));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->cells, f.cells);
}

TEST(MakeTiles, PartialTilesAtTheEdgeArePaddedBlank) {
    Document graphic(24, 8, false, 1);  // three cells across: 16x16 tiles cover 2 x 1
    Layer& f = *graphic.firstFrame;
    f.cell(2, 0)[3] = 0xFF;
    const MadeTiles made = makeTiles(f, false, TileSize{2, 2});
    ASSERT_TRUE(made.graphic) << made.error;
    EXPECT_EQ(made.map.width, 2);
    EXPECT_EQ(made.map.height, 1);
    EXPECT_EQ(made.tileCount, 2);
    const TileSetView view(*made.graphic, {2, 2});
    EXPECT_EQ(view.cell(1, 0, 0)[3], 0xFF);
    EXPECT_EQ(view.cell(1, 1, 1)[8], kBlankAttribute);
}

TEST(TileSetView, NumbersTilesOverTheGraphicThenItsNextFrames) {
    Document graphic(40, 24, false, 1);  // 2 x 1 tiles of 16x16 per frame; a cell left over
    graphic.insertFrame(2, graphic.blankFrame());
    graphic.frame(2)->cell(2, 0)[0] = 0xAA;
    const TileSetView view(graphic, {2, 2});
    EXPECT_EQ(view.count(), 4);
    EXPECT_EQ(view.place(3).frame, graphic.frame(2));
    EXPECT_EQ(view.place(3).column, 2);
    EXPECT_EQ(view.cell(3, 0, 0)[0], 0xAA);
    EXPECT_EQ(view.place(4).frame, nullptr);
    EXPECT_EQ(view.place(-1).frame, nullptr);
}

TEST(TileSize, ParsesWholeCellsUpTo32) {
    EXPECT_EQ(parseTileSize("16x16"), (TileSize{2, 2}));
    EXPECT_EQ(parseTileSize("8X32"), (TileSize{1, 4}));
    for (const char* bad : {"12x12", "40x8", "0x8", "x8", "8x", "8*8", "-8x8", "8x8x8", ""})
        EXPECT_FALSE(parseTileSize(bad)) << bad;
}

TEST(TileTypes, DefaultNamesAndNumbersPastThem) {
    TileTypes types;
    EXPECT_EQ(types.nameOf(0), "empty");
    EXPECT_EQ(types.nameOf(6), "custom");
    EXPECT_EQ(types.nameOf(7), "7");
    types.setType(4, 300);
    EXPECT_EQ(types.typeOf(4), 255);
    EXPECT_EQ(types.typeOf(3), 0);
    EXPECT_EQ(types.typeOf(99), 0);
}

}  // namespace

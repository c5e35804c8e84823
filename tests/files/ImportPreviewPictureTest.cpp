// The Import dialog's pictures: the zoom that fills the room, where a sheet's
// cut lines fall, and the lines drawn where they fall.
#include <gtest/gtest.h>

#include "files/ImportPreviewPicture.h"
#include "support/Pictures.h"

namespace {

TEST(ImportPreviewPicture, ZoomsToFillTheRoom) {
    struct Case {
        const char* what;
        int width, height, roomWidth, roomHeight, chosen;
        PreviewScale scale;
    };
    // A chosen zoom of 0 asks for the best fit, and a resulting zoom of 0 means shrunk by a
    // fraction. For the sprite, 520 / 16 is 32 and 392 / 16 is 24, so the smaller, 24, wins. The
    // wide sheet takes the room's width, and its height becomes 768 * 520 / 1024 = 390. A chosen
    // zoom may exceed the room, as 192 x 144 does in 100 x 100.
    const Case cases[] = {
        {"a sprite, the largest whole zoom", 16, 16, 520, 392, 0, {24, 384, 384}},
        {"a screen, twice", 256, 192, 520, 392, 0, {2, 512, 384}},
        {"a screen, a room a little too narrow for twice", 256, 192, 500, 392, 0, {1, 256, 192}},
        {"exactly the room", 520, 392, 520, 392, 0, {1, 520, 392}},
        {"a sheet wider than the room, shrunk to its width", 1024, 768, 520, 392, 0,
         {0, 520, 390}},
        {"a tall sheet, shrunk to its height", 100, 1000, 520, 392, 0, {0, 39, 392}},
        {"a line, at least a pixel high", 5000, 1, 100, 100, 0, {0, 100, 1}},
        {"a zoom chosen, whatever the room", 64, 48, 100, 100, 3, {3, 192, 144}},
        {"a zoom chosen for a sheet too large to show at it: filling instead", 2000, 1000, 520,
         392, 4, {0, 520, 260}},
        {"a room of nothing: 1:1 would not fit, a pixel", 8, 8, 0, 0, 0, {0, 1, 1}},
        {"no picture", 0, 0, 520, 392, 0, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        const PreviewScale got =
            previewScale(c.width, c.height, c.roomWidth, c.roomHeight, c.chosen);
        // The scale is compared as a whole, so the parts are printed by hand to show which one
        // differs.
        EXPECT_TRUE(got == c.scale) << c.what << ": zoom " << got.zoom << ", " << got.width
                                    << " x " << got.height;
    }
}

TEST(ImportPreviewPicture, CutLinesFallWhereFramesAreCut) {
    // Cells are 16 x 16 unless a size is set, which the first two cases rely on.
    SheetCut cells;
    cells.kind = SheetCut::Kind::Cell;
    SheetCut spaced = cells;
    // The step from cell to cell is 16 + 4 = 20, so on an 80 x 40 sheet columns start at 2, 22, 42
    // and 62 and rows at 2 and 22: eight cells.
    spaced.margin = 2;
    spaced.spacing = 4;
    SheetCut grid;
    grid.kind = SheetCut::Kind::Grid;
    grid.columns = 2;
    grid.rows = 1;
    SheetCut crop;
    // A crop is at most 256 x 192 and ends at the picture's edge. From (10, 20) in 300 x 200 the
    // right side is 10 + 256 = 266, while the bottom stops at 200 instead of 212.
    crop.kind = SheetCut::Kind::Crop;
    crop.left = 10;
    crop.top = 20;
    // Wider than the 64-pixel sheet, so not one whole cell fits and the answer is no cells, not a
    // partial one.
    SheetCut tooBig = cells;
    tooBig.width = 128;
    struct Case {
        const char* what;
        SheetCut cut;
        int width, height;
        std::size_t count;
        Rect first, last;
    };
    // A Rect is left, top, right, bottom, with the right and bottom just past the cell. Cells run
    // along a row before going down, so the last one is at the bottom right.
    const Case cases[] = {
        {"cells of 16x16", cells, 64, 32, 8, {0, 0, 16, 16}, {48, 16, 64, 32}},
        {"with margin and spacing", spaced, 80, 40, 8, {2, 2, 18, 18}, {62, 22, 78, 38}},
        {"a grid of 2x1", grid, 64, 32, 2, {0, 0, 32, 32}, {32, 0, 64, 32}},
        {"a crop, at most a screen", crop, 300, 200, 1, {10, 20, 266, 200}, {10, 20, 266, 200}},
    };
    for (const Case& c : cases) {
        const std::vector<Rect> got = sheetCutCells(c.cut, c.width, c.height);
        ASSERT_EQ(got.size(), c.count) << c.what;
        EXPECT_TRUE(got.front() == c.first) << c.what;
        EXPECT_TRUE(got.back() == c.last) << c.what;
    }
    EXPECT_TRUE(sheetCutCells(SheetCut{}, 64, 32).empty());
    EXPECT_TRUE(sheetCutCells(tooBig, 64, 32).empty());

    // Where they are shown: at a whole zoom, times the zoom; shrunk, in proportion.
    const std::vector<Rect> four = shownCells(sheetCutCells(cells, 64, 32), {4, 256, 128}, 64, 32);
    // Four cells fill a row, so index 4 begins the second row. Cell 1 is (16, 0, 32, 16) in the
    // picture, and each side is multiplied by 4.
    EXPECT_TRUE(four[1] == (Rect{64, 0, 128, 64}));
    EXPECT_TRUE(four[4] == (Rect{0, 64, 64, 128}));
    SheetCut big = cells;
    big.width = 256;
    big.height = 192;
    const PreviewScale shrunk = previewScale(1024, 768, 520, 392);
    const std::vector<Rect> shown = shownCells(sheetCutCells(big, 1024, 768), shrunk, 1024, 768);
    ASSERT_EQ(shown.size(), 16u);
    // The sheet is shown at 520 x 390, and edges round down: 256 * 520 / 1024 = 130, and 192 * 390
    // / 768 = 97.5 gives 97.
    EXPECT_TRUE(shown[1] == (Rect{130, 0, 260, 97}));
    EXPECT_TRUE(shown[15] == (Rect{390, 292, 520, 390}));

    // Which picture and cell a frame comes from.
    EXPECT_EQ(sheetPlace(cells, 64, 32, 9).picture, 1);
    // Each picture yields eight cells, so frame 9 is 1 * 8 + 1: the second cell of the second
    // picture, both counted from 0. Without a cut each picture is one frame.
    EXPECT_EQ(sheetPlace(cells, 64, 32, 9).cell, 1);
    EXPECT_EQ(sheetPlace(SheetCut{}, 64, 32, 3).picture, 3);
}

// Lines are drawn in a pair of colours, so a pixel on a line may have either; the tests do not
// depend on which one falls where.
bool isOneOf(Rgb c, const Rgb (&colours)[2]) {
    return (c.r == colours[0].r && c.g == colours[0].g && c.b == colours[0].b) ||
           (c.r == colours[1].r && c.g == colours[1].g && c.b == colours[1].b);
}

TEST(ImportPreviewPicture, DrawsTheSheetScaledWithItsLinesOver) {
    // Two columns of colour, the right one transparent in its lower half.
    const RgbaImage sheet = rgbaImage(
        32, 16, [](int x, int) { return x < 16 ? Rgb{0, 0, 200} : Rgb{0, 200, 0}; },
        [](int x, int y) { return x >= 16 && y >= 8; });
    // 100 / 32 allows 3 and 100 / 16 allows 6, so the zoom is 3 and picture column 16 begins at
    // shown column 48.
    const PreviewScale scale = previewScale(32, 16, 100, 100);
    ASSERT_EQ(scale.zoom, 3);
    Pixmap shown = shownPicture(sheet, FitOptions{}, scale);
    ASSERT_EQ(shown.width(), 96);
    EXPECT_EQ(shown.get(47, 5).b, 200);  // the last shown pixel of picture x 15
    EXPECT_EQ(shown.get(48, 5).g, 200);
    // Shown pixel (60, 40) is picture pixel (20, 13), inside the transparent quarter.
    EXPECT_EQ(shown.get(60, 40).r, shown.get(60, 40).b);  // a grey of the checker

    SheetCut cut;
    cut.kind = SheetCut::Kind::Cell;
    cut.width = cut.height = 16;
    // Draws into the pixmap itself, so it has to come after the picture's own colours are checked.
    // The last argument is the index of the chosen cell, which gets the other pair of colours.
    // Lines lie inside their cell: the first cell ends at 48, so its right edge is column 47.
    drawCutLines(shown, shownCells(sheetCutCells(cut, 32, 16), scale, 32, 16), 1);
    EXPECT_TRUE(isOneOf(shown.get(0, 20), kCutLineColours));     // left edge of the first
    EXPECT_TRUE(isOneOf(shown.get(47, 20), kCutLineColours));    // its right edge
    EXPECT_TRUE(isOneOf(shown.get(48, 20), kChosenCellColours));  // the second, looked at
    EXPECT_TRUE(isOneOf(shown.get(95, 47), kChosenCellColours));
    EXPECT_EQ(shown.get(20, 20).b, 200);  // inside: the picture
}

TEST(ImportPreviewPicture, AFittedFrameShowsItsMaskedOffPixelsAsTheChecker) {
    auto frame = makeLayer(8, 8);  // all paper
    frame->mask = makeLayer(8, 8);
    // A set mask pixel hides the picture there; the other 63 stay visible.
    frame->mask->setPixel(0, 0, 1);
    const PreviewScale scale = previewScale(8, 8, 24, 24);
    ASSERT_EQ(scale.zoom, 3);
    for (bool withMask : {true, false}) {
        const Pixmap shown = shownFrame(*frame, withMask, scale);
        ASSERT_EQ(shown.width(), 24);
        // The masked-off pixel's three shown pixels a checker grey; the next
        // the paper, as without the mask.
        const Rgb corner = shown.get(2, 2), next = shown.get(3, 3);
        // At zoom 3, (2, 2) is the last shown pixel of picture pixel (0, 0) and (3, 3) the first
        // of (1, 1). Both are paper, so they differ exactly when the mask is applied.
        const bool same = corner.r == next.r && corner.g == next.g && corner.b == next.b;
        EXPECT_EQ(same, !withMask);
        if (withMask) {
            // These are the checker's two greys; either will do.
            EXPECT_TRUE(corner.r == 0x90 || corner.r == 0xC0);
            EXPECT_EQ(corner.r, corner.b);
        }
    }
}

}  // namespace

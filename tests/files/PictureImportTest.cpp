// Pictures into frames: sprite sheets cut by cells or a grid, animations
// composed as a viewer shows them, the frame limit, and the refusals.
#include <gtest/gtest.h>

#include "FileTestSupport.h"
#include "files/FrameComposer.h"
#include "files/GraphicFiles.h"
#include "files/ImageImport.h"
#include "support/MemoryCodec.h"
#include "support/Pictures.h"
#include "support/ScratchDir.h"

namespace {

const Rgb kBlack{0, 0, 0}, kRed{215, 0, 0}, kGreen{0, 215, 0}, kBlue{0, 0, 215};
const Rgb kYellow{255, 255, 0};

// A sheet of three 16x16 sprites in a row, 2 pixels of margin round it and 2
// of spacing between: sprite k is a 4x4 block of colour k at (4k, 4k) inside
// its cell, drawn on transparency, with a black pixel at its cell's (15, 0).
const Rgb kSpriteColours[3] = {kRed, kGreen, kYellow};

bool spriteBlock(int k, int x, int y) { return x >= 4 * k && x < 4 * k + 4 && y >= 4 * k && y < 4 * k + 4; }

RgbaImage sheet() {
    const auto inCell = [](int x, int y, int& k, int& cx, int& cy) {
        if (y < 2 || y >= 18 || x < 2) return false;
        k = (x - 2) / 18;
        cx = (x - 2) % 18;
        cy = y - 2;
        return k < 3 && cx < 16;
    };
    return rgbaImage(
        56, 20,
        [&](int x, int y) {
            int k, cx, cy;
            if (!inCell(x, y, k, cx, cy)) return kBlue;  // margins and spacing
            return spriteBlock(k, cx, cy) ? kSpriteColours[k] : kBlack;
        },
        [&](int x, int y) {
            int k, cx, cy;
            if (!inCell(x, y, k, cx, cy)) return false;
            return !spriteBlock(k, cx, cy) && !(cx == 15 && cy == 0);
        });
}

class PictureImport : public ::testing::Test {
protected:
    ScratchDir dir;
    MemoryCodec codec;
    std::string addPictures(const std::string& name, std::vector<RgbaImage> pictures) {
        const std::string path = dir.path(name);
        filetest::writeFile(path, {'x'});
        codec.pictures[path] = std::move(pictures);
        return path;
    }
};

TEST_F(PictureImport, ASheetWithAlphaBecomesMaskedFrames) {
    const std::string path = addPictures("walk.png", {sheet()});
    for (const SheetCut::Kind kind : {SheetCut::Kind::Cell, SheetCut::Kind::Grid}) {
        ImportSettings settings;
        settings.sheet.kind = kind;
        settings.sheet.width = settings.sheet.height = 16;
        settings.sheet.columns = 3;
        settings.sheet.rows = 1;
        settings.sheet.margin = 2;
        settings.sheet.spacing = 2;
        LoadResult r = loadGraphic(path, &codec, settings);
        ASSERT_TRUE(r.document) << r.error;
        const Document& d = *r.document;
        EXPECT_EQ(d.name, "walk");
        ASSERT_EQ(d.frameCount, 3);
        EXPECT_EQ(d.layerCount, 2);
        for (int k = 0; k < 3; ++k) {
            const Layer& frame = *d.frame(k + 1);
            ASSERT_EQ(frame.width, 16);
            ASSERT_EQ(frame.height, 16);
            ASSERT_TRUE(frame.mask);
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x) {
                    const bool block = spriteBlock(k, x, y), dot = x == 15 && y == 0;
                    EXPECT_EQ(frame.pixel(x, y), block || dot ? 1 : 0) << k << ": " << x << "," << y;
                    EXPECT_EQ(frame.mask->pixel(x, y), block || dot ? 0 : 1)
                        << k << ": " << x << "," << y;
                }
            // The block's cell: its colour as ink on white paper (yellow is
            // bright); the dot's cell: black ink on white.
            const int ink = k == 0 ? 2 : k == 1 ? 4 : 6;
            EXPECT_EQ(frame.cellAttribute(k / 2, k / 2), ink + 56 + (k == 2 ? 64 : 0)) << k;
            EXPECT_EQ(frame.cellAttribute(1, 0), 56) << k;
        }
    }
}

TEST(FrameComposer, FramesAreComposedAsAViewerShowsThem) {
    // A 4x1 canvas. Frame 1 paints pixels 0-1 red and stays; frame 2 paints
    // pixel 2 green (its pixel 3 transparent) and is cleared afterwards;
    // frame 3 paints pixel 3 blue and is undone afterwards; frame 4 paints
    // nothing visible.
    const auto patch = [](std::vector<std::pair<Rgb, bool>> pixels, int left, FrameDisposal d) {
        const int w = static_cast<int>(pixels.size());
        return AnimationPatch{
            rgbaImage(
                w, 1, [&](int x, int) { return pixels[x].first; },
                [&](int x, int) { return !pixels[x].second; }),
            left, 0, d};
    };
    const std::vector<AnimationPatch> patches = {
        patch({{kRed, true}, {kRed, true}}, 0, FrameDisposal::Keep),
        patch({{kGreen, true}, {kBlue, false}}, 2, FrameDisposal::Clear),
        patch({{kBlue, true}}, 3, FrameDisposal::Restore),
        patch({{kBlue, false}}, 0, FrameDisposal::Keep),
    };
    const auto frames = composeAnimation(4, 1, patches);
    ASSERT_EQ(frames.size(), 4u);
    // What each pixel shows: '.' transparent, else the colour's letter.
    const auto show = [](const RgbaImage& f) {
        std::string s;
        for (int x = 0; x < 4; ++x) {
            const uint8_t* p = &f.rgba[x * 4];
            s += p[3] < 128 ? '.' : p[0] ? 'r' : p[1] ? 'g' : 'b';
        }
        return s;
    };
    EXPECT_EQ(show(frames[0]), "rr..");
    EXPECT_EQ(show(frames[1]), "rrg.");
    EXPECT_EQ(show(frames[2]), "rr.b");
    EXPECT_EQ(show(frames[3]), "rr..");
}

// Three frames of an animation whose background is its transparent colour:
// one frame each, the background masked.
TEST_F(PictureImport, AnAnimationGivesAFramePerFrame) {
    std::vector<RgbaImage> frames;
    for (int k = 0; k < 3; ++k)
        frames.push_back(rgbaImage(
            8, 8, [&](int, int) { return kSpriteColours[k]; },
            [&](int x, int y) { return x != k || y != k; }));
    const std::string path = addPictures("blink.gif", frames);
    LoadResult r = loadGraphic(path, &codec);
    ASSERT_TRUE(r.document) << r.error;
    ASSERT_EQ(r.document->frameCount, 3);
    EXPECT_EQ(r.document->layerCount, 2);
    for (int k = 0; k < 3; ++k) {
        const Layer& frame = *r.document->frame(k + 1);
        EXPECT_EQ(rowsOf(frame)[static_cast<size_t>(k)][static_cast<size_t>(k)], '#') << k;
        EXPECT_EQ(countSet(frame, 0, 0, 8, 8), 1) << k;
        EXPECT_EQ(countSet(*frame.mask, 0, 0, 8, 8), 63) << k;
    }
}

TEST_F(PictureImport, LargePicturesScaleWithTheirTransparency) {
    // 512x384, its left half transparent: scaled to 256x192, alpha with it.
    const std::string path = addPictures(
        "big.png", {rgbaImage(
                       512, 384, [](int, int) { return kRed; },
                       [](int x, int) { return x < 256; })});
    LoadResult r = loadGraphic(path, &codec);
    ASSERT_TRUE(r.document) << r.error;
    const Layer& frame = *r.document->firstFrame;
    EXPECT_EQ(frame.width, 256);
    EXPECT_EQ(countSet(*frame.mask, 0, 0, 128, 192), 128 * 192);
    EXPECT_EQ(countSet(*frame.mask, 128, 0, 128, 192), 0);
}

TEST(PictureImportLimits, FramesThatFitOneGraphic) {
    const struct {
        int w, h, count, fit;
    } cases[] = {
        {16, 16, 40, 32},   // the frame limit
        {16, 16, 5, 5},     //
        {256, 192, 10, 3},  // 768 cells: 3 x 768 x 17 bytes fit, 4 do not
        {64, 64, 40, 32},   // 64 cells: 38 would fit the file, 32 the graphic
        {128, 96, 40, 12},  // 192 cells
    };
    for (const auto& c : cases)
        EXPECT_EQ(framesThatFit(c.w, c.h, c.count), c.fit) << c.w << "x" << c.h;
}

TEST_F(PictureImport, TooManyFramesAreCutToThoseThatFit) {
    std::vector<RgbaImage> frames(40, opaquePicture(uniformImage(16, 16, kRed)));
    LoadResult r = loadGraphic(addPictures("long.gif", frames), &codec);
    ASSERT_TRUE(r.document) << r.error;
    EXPECT_EQ(r.document->frameCount, 32);
    EXPECT_EQ(framesFitQuestion(32, 40),
              "Only 32 of the 40 frames fit into one graphic. Import the first 32?");
}

TEST_F(PictureImport, ImpossibleCutsNameTheirValue) {
    const std::string path = addPictures("sheet.png", {sheet()});
    const struct {
        SheetCut::Kind kind;
        int a, b;
        const char* message;
    } cases[] = {
        {SheetCut::Kind::Cell, 12, 16, "The cell size 12x16 is not a multiple of 8"},
        {SheetCut::Kind::Cell, 264, 8, "The cell size 264x8 is larger than 256x192"},
        {SheetCut::Kind::Cell, 64, 16, "The picture of 56x20 holds no whole cell of 64x16"},
        {SheetCut::Kind::Grid, 0, 1, "The grid 0x1 has no cells"},
        {SheetCut::Kind::Grid, 60, 1, "The picture of 56x20 is too small for a grid of 60x1"},
    };
    for (const auto& c : cases) {
        ImportSettings settings;
        settings.sheet.kind = c.kind;
        settings.sheet.width = settings.sheet.columns = c.a;
        settings.sheet.height = settings.sheet.rows = c.b;
        LoadResult r = loadGraphic(path, &codec, settings);
        EXPECT_FALSE(r.document);
        EXPECT_EQ(r.error, c.message);
    }
    // A grid whose cells come out too large for a graphic.
    addPictures("wide.png", {opaquePicture(uniformImage(600, 8, kRed))});
    ImportSettings grid;
    grid.sheet.kind = SheetCut::Kind::Grid;
    LoadResult r = loadGraphic(dir.path("wide.png"), &codec, grid);
    EXPECT_EQ(r.error, "The grid 1x1 gives cells of 600x8, larger than 256x192");
}

}  // namespace

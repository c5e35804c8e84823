// Colour fitting of imported pictures, the image branch of the loader, and
// the Import and Export Image commands, with an in-memory image codec.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "FileTestSupport.h"
#include "files/GraphicFiles.h"
#include "files/ImageFit.h"
#include "support/EditorFixture.h"

namespace {

using filetest::readFile;
using filetest::ScratchDir;
using filetest::writeFile;

using ColourAt = std::function<Rgb(int x, int y)>;

RgbImage makeImage(int w, int h, const ColourAt& colour) {
    RgbImage image{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 3)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgb c = colour(x, y);
            uint8_t* p = &image.rgb[(static_cast<size_t>(y) * w + x) * 3];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
        }
    return image;
}

RgbImage uniform(int w, int h, Rgb c) {
    return makeImage(w, h, [c](int, int) { return c; });
}

int inkPixels(const Layer& layer, int column, int row) {
    int n = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) n += layer.pixel(column * 8 + x, row * 8 + y);
    return n;
}

// Ink pixels of one 4x4 quarter of cell (0, 0): 0 top-left .. 3 bottom-right.
int quarterInk(const Layer& layer, int quarter) {
    int n = 0;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) n += layer.pixel(4 * (quarter % 2) + x, 4 * (quarter / 2) + y);
    return n;
}

// ---- The fitting palette and the order of samples ----

TEST(ImageFit, PaletteFollowsTheSpectrumColourBits) {
    EXPECT_EQ(kFitPalette[0], (FitColour{28, 28, 28}));
    EXPECT_EQ(kFitPalette[1], (FitColour{28, 28, 200}));   // blue
    EXPECT_EQ(kFitPalette[2], (FitColour{200, 28, 28}));   // red
    EXPECT_EQ(kFitPalette[4], (FitColour{28, 200, 28}));   // green
    EXPECT_EQ(kFitPalette[6], (FitColour{200, 200, 28}));  // yellow
    EXPECT_EQ(kFitPalette[8], (FitColour{28, 28, 28}));
    EXPECT_EQ(kFitPalette[11], (FitColour{248, 28, 248}));
    EXPECT_EQ(kFitPalette[15], (FitColour{248, 248, 248}));
}

TEST(ImageFit, SamplesVisitQuartersThenBlocksThenPixels) {
    const std::pair<int, std::pair<int, int>> cases[] = {
        {0, {0, 0}}, {1, {1, 0}}, {2, {0, 1}}, {3, {1, 1}},  // first block
        {4, {2, 0}}, {8, {0, 2}}, {12, {2, 2}},              // blocks of the first quarter
        {16, {4, 0}}, {32, {0, 4}}, {48, {4, 4}},            // quarters
        {63, {7, 7}}, {45, {3, 6}},
    };
    for (const auto& [p, xy] : cases) {
        EXPECT_EQ(sampleOffsetX(p), xy.first) << "sample " << p;
        EXPECT_EQ(sampleOffsetY(p), xy.second) << "sample " << p;
    }
    bool seen[64] = {};
    for (int p = 0; p < 64; ++p) seen[sampleOffsetY(p) * 8 + sampleOffsetX(p)] = true;
    for (bool s : seen) EXPECT_TRUE(s);
}

// ---- distributeInk ----

TEST(DistributeInk, EmptyAndFullNeedNoSearch) {
    std::array<int, 12> targets{};
    targets.fill(-100000);  // nonsense targets would sway any search
    for (int size : {16, 4, 1}) {
        EXPECT_EQ(distributeInk(targets, 0, size, 0, 7), (std::array<int, 4>{0, 0, 0, 0}));
        EXPECT_EQ(distributeInk(targets, 4 * size, size, 0, 7),
                  (std::array<int, 4>{size, size, size, size}));
    }
}

TEST(DistributeInk, UniformGreySpreadsFromTheTopLeft) {
    std::array<int, 12> quarters;
    quarters.fill(16 * 128);
    EXPECT_EQ(distributeInk(quarters, 37, 16, 0, 7), (std::array<int, 4>{10, 9, 9, 9}));
}

TEST(DistributeInk, ALaterSplitMustBeBetterByMoreThan2000) {
    // Single pixels, one ink pixel to place. Pixels 1 and 2 are paper-black;
    // pixel 0 is mid grey and pixel 3 one step lighter. Putting the ink on
    // pixel 3 instead of 0 saves 1032 per step of lightness.
    auto targets = [](int lighter) {
        std::array<int, 12> t{};
        for (int ch = 0; ch < 3; ++ch) {
            t[ch * 4 + 0] = 114;
            t[ch * 4 + 1] = 28;
            t[ch * 4 + 2] = 28;
            t[ch * 4 + 3] = 114 + lighter;
        }
        return t;
    };
    EXPECT_EQ(distributeInk(targets(1), 1, 1, 0, 7), (std::array<int, 4>{1, 0, 0, 0}));
    EXPECT_EQ(distributeInk(targets(2), 1, 1, 0, 7), (std::array<int, 4>{0, 0, 0, 1}));
}

TEST(DistributeInk, CountsAlwaysAddUpAndFitTheParts) {
    uint32_t seed = 12345;
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (int round = 0; round < 200; ++round) {
        const int size = round % 3 == 0 ? 16 : round % 3 == 1 ? 4 : 1;
        std::array<int, 12> t;
        for (int& v : t) v = static_cast<int>(next() % 256) * size;
        const int n = static_cast<int>(next() % (4 * size + 1));
        const int paper = static_cast<int>(next() % 16), ink = static_cast<int>(next() % 16);
        const auto got = distributeInk(t, n, size, paper, ink);
        int sum = 0;
        for (int a : got) {
            EXPECT_GE(a, 0);
            EXPECT_LE(a, size);
            sum += a;
        }
        EXPECT_EQ(sum, n) << "round " << round;
    }
}

// ---- Cells ----

TEST(ImageFit, PureBlackCellIsBlackOnBlack) {
    const auto layer = importImage(uniform(8, 8, {0, 0, 0}));
    EXPECT_EQ(layer->cellAttribute(0, 0), 0);
    EXPECT_EQ(inkPixels(*layer, 0, 0), 0);
}

TEST(ImageFit, PureWhiteCellIsBrightWhiteInkOnBlack) {
    const auto layer = importImage(uniform(8, 8, {255, 255, 255}));
    EXPECT_EQ(layer->cellAttribute(0, 0), 71);
    EXPECT_EQ(inkPixels(*layer, 0, 0), 64);
}

TEST(ImageFit, UniformGreyIsDitheredWhiteOnBlack) {
    const auto layer = importImage(uniform(8, 8, {128, 128, 128}));
    EXPECT_EQ(layer->cellAttribute(0, 0), 7);
    EXPECT_EQ(inkPixels(*layer, 0, 0), 37);
    EXPECT_EQ(quarterInk(*layer, 0), 10);
    EXPECT_EQ(quarterInk(*layer, 1), 9);
    EXPECT_EQ(quarterInk(*layer, 2), 9);
    EXPECT_EQ(quarterInk(*layer, 3), 9);
    // Each level spreads evenly: no 2x2 block of a quarter is left without
    // ink nor filled while another has none.
    for (int by = 0; by < 8; by += 2)
        for (int bx = 0; bx < 8; bx += 2) {
            const int n = layer->pixel(bx, by) + layer->pixel(bx + 1, by) +
                          layer->pixel(bx, by + 1) + layer->pixel(bx + 1, by + 1);
            EXPECT_TRUE(n == 2 || n == 3) << "block at " << bx << "," << by << " has " << n;
        }
}

TEST(ImageFit, TwoColourCellSetsExactlyTheInkColouredPixels) {
    // Cell (1, 1) of a 16x16 picture: red and yellow in an irregular pattern;
    // the other cells stay plain blue.
    auto yellowAt = [](int x, int y) { return (x * 3 + y * 5 + x * y) % 7 < 3; };
    const auto layer = importImage(makeImage(16, 16, [&](int x, int y) {
        if (x < 8 || y < 8) return Rgb{20, 30, 190};
        return yellowAt(x, y) ? Rgb{210, 205, 10} : Rgb{190, 0, 35};
    }));
    EXPECT_EQ(layer->cellAttribute(1, 1), 6 + 8 * 2);  // paper red, ink yellow
    for (int y = 8; y < 16; ++y)
        for (int x = 8; x < 16; ++x)
            EXPECT_EQ(layer->pixel(x, y), yellowAt(x, y) ? 1 : 0) << x << "," << y;
    // A cell of one colour pairs it with black: blue ink everywhere on black.
    EXPECT_EQ(layer->cellAttribute(0, 0), 1);
    EXPECT_EQ(inkPixels(*layer, 0, 0), 64);
}

TEST(ImageFit, BrightCellsNeedMostNonBlackPixelsBright) {
    // Bright red everywhere but the first 16 samples (the top-left quarter),
    // which are normal red: 48 of 64 nearest a bright colour, so bright.
    const auto bright = importImage(makeImage(8, 8, [](int x, int y) {
        return x < 4 && y < 4 ? Rgb{200, 28, 28} : Rgb{250, 28, 28};
    }));
    EXPECT_EQ(bright->cellAttribute(0, 0) & 64, 64);
    // Black pixels do not count: 40 black, 10 bright red, 14 normal red is
    // not bright (10 is not more than half of 24).
    const auto normal = importImage(makeImage(8, 8, [](int x, int y) {
        const int i = y * 8 + x;
        return i < 40 ? Rgb{0, 0, 0} : i < 50 ? Rgb{250, 28, 28} : Rgb{200, 28, 28};
    }));
    EXPECT_EQ(normal->cellAttribute(0, 0) & 64, 0);
}

TEST(ImageFit, FarGreyInheritsThePreviousPixelsColour) {
    // (114, 114, 114) lies 22188 from every colour of the normal cube and
    // farther from the bright ones: no nearest colour, so each such pixel
    // takes the one before it. After a blue first pixel the whole cell counts
    // as blue; its error sum is huge, so it is mixed: blue with yellow, whose
    // blend matches the cell's sum (31 yellow pixels; 32 is as good, the
    // first wins). Had the grey pixels counted as black, black and white
    // would have been chosen.
    const auto blue = importImage(makeImage(8, 8, [](int x, int y) {
        return x == 0 && y == 0 ? Rgb{28, 28, 200} : Rgb{114, 114, 114};
    }));
    EXPECT_EQ(blue->cellAttribute(0, 0), 6 + 8 * 1);
    EXPECT_EQ(inkPixels(*blue, 0, 0), 31);

    // Without the blue pixel the first pixel keeps 0 (black), and so do the
    // rest: black mixed with white, 32 of each exactly.
    const auto grey = importImage(uniform(8, 8, {114, 114, 114}));
    EXPECT_EQ(grey->cellAttribute(0, 0), 7);
    EXPECT_EQ(inkPixels(*grey, 0, 0), 32);
}

TEST(ImageFit, PartialLastCellsRepeatThePixelsReadBeforeThem) {
    // 8x6: the cell's two missing lines. Every picture line is a different
    // colour; the bottom two lines of the cell must come out as the picture
    // would if it had those lines copied from the samples read just before.
    const ColourAt colour = [](int x, int y) {
        static const Rgb lines[6] = {{250, 28, 28}, {28, 250, 28}, {28, 28, 250},
                                     {250, 250, 28}, {28, 250, 250}, {250, 28, 250}};
        return x < 4 ? lines[y] : Rgb{28, 28, 28};
    };
    const auto cut = importImage(makeImage(8, 6, colour));
    EXPECT_EQ(cut->height, 6);
    // The same cell with the missing samples filled in by hand.
    Rgb full[8][8];
    Rgb last{};
    for (int p = 0; p < 64; ++p) {
        const int x = sampleOffsetX(p), y = sampleOffsetY(p);
        if (y < 6) last = colour(x, y);
        full[y][x] = last;
    }
    EXPECT_EQ(full[6][0], colour(3, 5));  // sample 40 follows sample 39 at (3, 5)
    const auto whole = importImage(makeImage(8, 8, [&](int x, int y) { return full[y][x]; }));
    EXPECT_EQ(cut->cells, whole->cells);
}

TEST(ImageFit, ImportedGraphicHasThePicturesSizeAndCells) {
    const auto layer = importImage(uniform(200, 150, {255, 255, 255}));
    EXPECT_EQ(layer->width, 200);
    EXPECT_EQ(layer->height, 150);
    EXPECT_EQ(layer->widthChars, 25);
    EXPECT_EQ(layer->heightChars, 19);
    EXPECT_TRUE(layer->previews[0]);
    for (int row = 0; row < 19; ++row)
        for (int column = 0; column < 25; ++column) ASSERT_EQ(layer->cellAttribute(column, row), 71);
}

TEST(ImageFit, SizeRuleKeepsProportionsWithin256x192) {
    struct Case {
        int w, h, fw, fh;
        bool rescale;
    };
    const Case cases[] = {
        {512, 384, 256, 192, true}, {1000, 300, 256, 76, true}, {300, 600, 96, 192, true},
        {200, 150, 200, 150, false}, {256, 192, 256, 192, false}, {257, 100, 256, 99, true},
        {400, 400, 192, 192, true},  {1000, 2, 256, 0, true},
    };
    for (const Case& c : cases) {
        const FittedSize got = fittedSize(c.w, c.h);
        EXPECT_EQ(got.width, c.fw) << c.w << "x" << c.h;
        EXPECT_EQ(got.height, c.fh) << c.w << "x" << c.h;
        EXPECT_EQ(got.rescale, c.rescale) << c.w << "x" << c.h;
    }
}

// ---- The loader's image branch ----

// Images kept in memory by path; scaling picks the nearest pixel. Saving
// records the picture.
class MemoryCodec : public ImageCodec {
public:
    std::map<std::string, RgbImage> images;
    mutable std::vector<std::pair<int, int>> rescales;
    mutable std::map<std::string, Pixmap> saved;
    bool failSaves = false;

    bool load(const std::string& path, RgbImage& out) const override {
        auto it = images.find(path);
        if (it == images.end()) return false;
        out = it->second;
        return true;
    }
    RgbImage rescale(const RgbImage& image, int width, int height) const override {
        rescales.emplace_back(width, height);
        return makeImage(width, height, [&](int x, int y) {
            const uint8_t* p =
                &image.rgb[(static_cast<size_t>(y * image.height / height) * image.width +
                            x * image.width / width) * 3];
            return Rgb{p[0], p[1], p[2]};
        });
    }
    bool save(const std::string& path, const Pixmap& picture) const override {
        if (failSaves) return false;
        saved.insert_or_assign(path, picture);
        return true;
    }
};

class ImageLoader : public ::testing::Test {
protected:
    ScratchDir dir;
    MemoryCodec codec;
    // The loader opens the file before the codec reads it, so one must exist.
    std::string addImage(const std::string& name, const RgbImage& image) {
        const std::string path = dir.path(name);
        writeFile(path, {'x'});
        codec.images[path] = image;
        return path;
    }
};

TEST_F(ImageLoader, ImageBecomesAGraphicToBeSavedBesideIt) {
    const std::string path = addImage("cat.png", uniform(16, 8, {255, 255, 255}));
    LoadResult r = loadGraphic(path, &codec);
    ASSERT_TRUE(r.document) << r.error;
    EXPECT_EQ(r.document->name, "cat");
    EXPECT_EQ(r.document->path, dir.path("cat.tlm"));
    EXPECT_EQ(r.document->modified, 0);
    EXPECT_EQ(r.document->layerCount, 1);
    EXPECT_EQ(r.document->frameCount, 1);
    const Layer& frame = *r.document->firstFrame;
    EXPECT_EQ(frame.width, 16);
    EXPECT_EQ(frame.height, 8);
    EXPECT_FALSE(frame.mask);
    EXPECT_FALSE(frame.next);
    EXPECT_EQ(frame.cellAttribute(1, 0), 71);
    EXPECT_TRUE(codec.rescales.empty());
}

TEST_F(ImageLoader, LargeImagesAreScaledToFit) {
    // Left half black, right half white, at 512x384: after halving, cells of
    // columns 0-15 are black, 16-31 white.
    const std::string path = addImage("Big.GIF", makeImage(512, 384, [](int x, int) {
        return x < 256 ? Rgb{0, 0, 0} : Rgb{255, 255, 255};
    }));
    LoadResult r = loadGraphic(path, &codec);
    ASSERT_TRUE(r.document) << r.error;
    ASSERT_EQ(codec.rescales.size(), 1u);
    EXPECT_EQ(codec.rescales[0], std::make_pair(256, 192));
    EXPECT_EQ(r.document->name, "Big");
    EXPECT_EQ(r.document->path, dir.path("Big.tlm"));
    EXPECT_EQ(r.document->firstFrame->width, 256);
    EXPECT_EQ(r.document->firstFrame->height, 192);
    EXPECT_EQ(r.document->firstFrame->cellAttribute(15, 23), 0);
    EXPECT_EQ(r.document->firstFrame->cellAttribute(16, 0), 71);
}

TEST_F(ImageLoader, UnreadableImagesAreRefused) {
    const std::string thin = addImage("thin.bmp", uniform(1000, 2, {255, 255, 255}));
    const std::string undecodable = dir.path("text.png");
    writeFile(undecodable, {'h', 'i'});
    const std::string good = addImage("good.jpg", uniform(8, 8, {0, 0, 0}));

    for (const std::string& path : {thin, undecodable}) {
        LoadResult r = loadGraphic(path, &codec);
        EXPECT_FALSE(r.document) << path;
        EXPECT_EQ(r.error, path + " is an invalid file!");
    }
    // Without a codec no image can be read at all.
    LoadResult none = loadGraphic(good, nullptr);
    EXPECT_FALSE(none.document);
    EXPECT_EQ(none.error, good + " is an invalid file!");
    // A missing file is missing, whatever its type.
    LoadResult missing = loadGraphic(dir.path("gone.png"), &codec);
    EXPECT_EQ(missing.error, dir.path("gone.png") + " doesn't exist!");
}

// ---- Import and Export Image through the editor ----

class ImageCommands : public EditorFixture {
protected:
    ScratchDir dir;
    MemoryCodec memory;
    void SetUp() override {
        codec = &memory;
        EditorFixture::SetUp();
    }
};

TEST_F(ImageCommands, ImportThenFastSaveWritesANativeFileBesideTheImage) {
    const std::string path = dir.path("cat.png");
    writeFile(path, {'x'});
    memory.images[path] = uniform(24, 16, {128, 128, 128});
    ui.pathAnswers.push_back(path);
    e().command(cmd::Import);
    ASSERT_TRUE(ui.messages.empty()) << ui.messages[0].text;
    ASSERT_EQ(st().documentCount, 1);
    EXPECT_EQ(ui.title, "cat");
    EXPECT_EQ(st().currentDocument->path, dir.path("cat.tlm"));
    EXPECT_EQ(st().settings.directories.ImportImagePath, dir.dir + "/");
    EXPECT_EQ(st().currentLayer->cellAttribute(2, 1), 7);

    e().command(cmd::FastSave);
    EXPECT_EQ(ui.pathRequests.size(), 1u);  // only Import's dialog
    EXPECT_EQ(readFile(dir.path("cat.tlm")).size(), 14u + 6 * 9);
    LoadResult back = loadGraphic(dir.path("cat.tlm"));
    ASSERT_TRUE(back.document) << back.error;
    EXPECT_EQ(back.document->firstFrame->cells, st().currentLayer->cells);
}

TEST_F(ImageCommands, ImportOfAnUndecodableImageOpensNothing) {
    const std::string path = dir.path("text.png");
    writeFile(path, {'h', 'i'});
    ui.pathAnswers.push_back(path);
    e().command(cmd::Import);
    EXPECT_EQ(st().documentCount, 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, path + " is an invalid file!");
    EXPECT_EQ(ui.messages[0].caption, "Warning!");
}

TEST_F(ImageCommands, ExportWritesTheCurrentFramesPreview) {
    e().command(cmd::ExportImage);  // no graphic: nothing at all
    EXPECT_TRUE(ui.pathRequests.empty());

    newGraphic(16, 8);
    e().command(cmd::InsertNextFrame);  // frame 2 is current
    st().currentLayer->setPixel(3, 2, 1);
    st().currentLayer->cellAttribute(1, 0) = 2 + 64;  // bright red ink
    refreshPreviews();
    release(5, 0);  // the pointer over the canvas: a last tool position
    const std::string path = dir.path("out.png");
    ui.pathAnswers.push_back(path);
    e().command(cmd::ExportImage);

    EXPECT_EQ(st().lastToolX, -1);
    ASSERT_EQ(ui.pathRequests.size(), 1u);
    const auto& request = ui.pathRequests[0];
    EXPECT_EQ(request.message, "Choose name and image format to save");
    EXPECT_EQ(request.directory, ".");
    EXPECT_EQ(request.fileName, "NEW01");
    EXPECT_TRUE(request.confirmOverwrite);
    EXPECT_EQ(request.filter,
              "PNG - Portable Network Graphic|*.png|BMP - Windows Bitmap|*.bmp|"
              "JPG - Joint Picture Experts Group|*.jpg|PCX - Zsoft Paintbrush|*.pcx|"
              "TIF - Tagged Image File Format|*.tif|XPM - X-Bitmap|*.xpm");
    EXPECT_EQ(st().settings.directories.ExportImagePath, dir.dir + "/");
    EXPECT_TRUE(ui.messages.empty());

    ASSERT_EQ(memory.saved.count(path), 1u);
    const Pixmap& picture = memory.saved.at(path);
    const Pixmap& preview = *st().currentDocument->frame(2)->previews[0];
    ASSERT_EQ(picture.width(), 16);
    ASSERT_EQ(picture.height(), 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_EQ(picture.get(x, y), preview.get(x, y));
    EXPECT_NE(picture.get(3, 2), picture.get(0, 0));  // the pixel set on frame 2
}

TEST_F(ImageCommands, FailedOrImpossibleExportsAreReported) {
    newGraphic(8, 8);
    ui.pathAnswers.push_back(std::nullopt);  // cancelled: nothing written
    e().command(cmd::ExportImage);
    EXPECT_TRUE(memory.saved.empty());
    EXPECT_EQ(st().settings.directories.ExportImagePath, ".");

    memory.failSaves = true;
    ui.pathAnswers.push_back(dir.path("noext"));
    e().command(cmd::ExportImage);
    codec = nullptr;
    start();
    newGraphic(8, 8);
    ui.pathAnswers.push_back(dir.path("x.png"));
    e().command(cmd::ExportImage);
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].text, "Saving " + dir.path("noext") + " failed!");
    EXPECT_EQ(ui.messages[0].caption, "Warning!");
    EXPECT_EQ(ui.messages[1].text, "Saving " + dir.path("x.png") + " failed!");
}

TEST_F(ImageCommands, ExportKeepsTheDirectoryWhenNotRemembering) {
    settings.directories.RememberExportImagePath = false;
    start();
    newGraphic(8, 8);
    ui.pathAnswers.push_back(dir.path("a.bmp"));
    e().command(cmd::ExportImage);
    EXPECT_EQ(st().settings.directories.ExportImagePath, ".");
    EXPECT_EQ(memory.saved.count(dir.path("a.bmp")), 1u);
}

}  // namespace

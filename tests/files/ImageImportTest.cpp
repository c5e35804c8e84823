// Opening a picture as a graphic through the loader, with an in-memory
// codec: its name and path, scaling of large pictures, and refusals.
#include <gtest/gtest.h>

#include "FileTestSupport.h"
#include "files/GraphicFiles.h"
#include "files/ImageImport.h"
#include "support/MemoryCodec.h"
#include "support/Pictures.h"
#include "support/ScratchDir.h"

namespace {

using filetest::writeFile;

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
    const std::string path = addImage("cat.png", uniformImage(16, 8, {255, 255, 255}));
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
    const std::string path = addImage("Big.GIF", rgbImage(512, 384, [](int x, int) {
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

// A PNG's first bytes, declaring width x height.
std::vector<uint8_t> pngHead(uint32_t width, uint32_t height) {
    std::vector<uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                  0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    for (uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(uint8_t(v >> shift));
    for (uint8_t b : {8, 2, 0, 0, 0, 0, 0, 0, 0}) bytes.push_back(b);
    return bytes;
}

// A picture refused before any decoder sees it says why.
TEST_F(ImageLoader, RefusalsBeforeDecodingSayWhy) {
    const std::string empty = dir.path("empty.png"), huge = dir.path("huge.png");
    writeFile(empty, {});
    writeFile(huge, pngHead(30000, 30000));
    codec.images[huge] = uniformImage(8, 8, {0, 0, 0});  // never asked for
    const struct {
        std::string path, error;
    } cases[] = {
        {empty, empty + " is an invalid file: it is empty"},
        {huge, huge + " is an invalid file: 30000 \u00d7 30000 pixels is beyond the "
                      "16384-pixel limit"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pictureFileProblem(c.path), c.error);
        const LoadResult r = loadGraphic(c.path, &codec);
        EXPECT_FALSE(r.document);
        EXPECT_EQ(r.error, c.error);
    }
    // Within the limit the decoder judges.
    writeFile(huge, pngHead(16384, 2));
    EXPECT_EQ(pictureFileProblem(huge), "");
}

TEST_F(ImageLoader, UnreadableImagesAreRefused) {
    const std::string thin = addImage("thin.bmp", uniformImage(1000, 2, {255, 255, 255}));
    const std::string undecodable = dir.path("text.png");
    writeFile(undecodable, {'h', 'i'});
    const std::string good = addImage("good.jpg", uniformImage(8, 8, {0, 0, 0}));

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

}  // namespace

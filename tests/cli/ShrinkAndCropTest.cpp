// A picture larger than 256 x 192 is shrunk to fit, and says so, in the
// Import dialog's preview and on tilmora-export's standard error; a crop
// takes a part of it at full size instead.
#include <gtest/gtest.h>

#include <sstream>

#include "../files/FileTestSupport.h"
#include "canvas/Render.h"
#include "cli/ExportCommand.h"
#include "files/GraphicFiles.h"
#include "files/ImportPreview.h"
#include "support/MemoryCodec.h"
#include "support/Pictures.h"
#include "support/ScratchDir.h"

namespace {

// 400 x 300: black, with a white 8 x 8 square at (200, 100).
RgbImage bigPicture() {
    return rgbImage(400, 300, [](int x, int y) {
        const bool square = x >= 200 && x < 208 && y >= 100 && y < 108;
        return square ? Rgb{255, 255, 255} : Rgb{0, 0, 0};
    });
}

// The white square at (8, 4) of frame, at full size, and black round it.
bool squareAt8(const Layer& frame) {
    const Pixmap p = renderPreview(frame, false, ZoneHighlight{}, 1);
    const Rgb white = p.get(8, 4);
    const Rgb black = p.get(7, 4);
    return white.r > 150 && black.r < 50 && p.get(15, 11).r == white.r &&
           p.get(16, 4).r == black.r && p.get(8, 12).r == black.r;
}

class ShrinkAndCrop : public ::testing::Test {
protected:
    ScratchDir dir;
    MemoryCodec codec;
    std::string picture = dir.path("big.png");
    void SetUp() override {
        // The file's header declares the picture's size, as a PNG's does;
        // the codec decodes it from memory.
        std::vector<uint8_t> head = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                     0,    0,   0,   13,  'I',  'H',  'D',  'R',
                                     0,    0,   1,   144, 0,    0,   1,   44,
                                     8,    2,   0,   0,   0,    0,   0,   0,   0};
        filetest::writeFile(picture, head);
        codec.images[picture] = bigPicture();
    }
};

TEST_F(ShrinkAndCrop, ThePreviewSaysItShrankThePicture) {
    std::vector<RgbaImage> decoded;
    ASSERT_TRUE(codec.loadPictures(picture, decoded));
    ImportPreview preview(picture, decoded, &codec);
    ImportSettings settings;
    preview.update(settings);
    ASSERT_TRUE(preview.graphic());
    EXPECT_EQ(preview.graphic()->firstFrame->width, 256);
    EXPECT_EQ(preview.scaled(), "scaled from 400 \u00d7 300 to 256 \u00d7 192");

    // A crop keeps the pixels as they are, and says nothing of scaling.
    settings.sheet.kind = SheetCut::Kind::Crop;
    settings.sheet.left = 192;
    settings.sheet.top = 96;
    preview.update(settings);
    ASSERT_TRUE(preview.graphic()) << preview.error();
    const Layer& frame = *preview.graphic()->firstFrame;
    EXPECT_EQ(frame.width, 208);  // what is left of the picture's 400 columns, at most 256
    EXPECT_EQ(frame.height, 192);
    EXPECT_EQ(preview.scaled(), "");
    EXPECT_TRUE(squareAt8(frame));

    settings.sheet.left = 400;
    preview.update(settings);
    EXPECT_EQ(preview.error(), "The crop at 400,96 lies outside the picture of 400x300");
}

TEST_F(ShrinkAndCrop, TheCommandLineSaysItShrankThePictureAndCrops) {
    std::ostringstream out, err;
    ASSERT_EQ(runExportCommand({picture, dir.path("a.tlm")}, out, err, &codec), kExitDone)
        << err.str();
    EXPECT_EQ(err.str(), "tilmora-export: " + picture +
                             ": scaled from 400 \u00d7 300 to 256 \u00d7 192 (--crop X,Y takes "
                             "a part at full size instead)\n");
    LoadResult a = loadGraphic(dir.path("a.tlm"));
    ASSERT_TRUE(a.document);
    EXPECT_EQ(a.document->firstFrame->width, 256);

    std::ostringstream out2, err2;
    ASSERT_EQ(runExportCommand({"--crop", "192,96", picture, dir.path("b.tlm")}, out2, err2,
                               &codec),
              kExitDone)
        << err2.str();
    EXPECT_EQ(err2.str(), "");
    LoadResult b = loadGraphic(dir.path("b.tlm"));
    ASSERT_TRUE(b.document);
    EXPECT_EQ(b.document->firstFrame->width, 208);
    EXPECT_TRUE(squareAt8(*b.document->firstFrame));

    std::ostringstream out3, err3;
    EXPECT_EQ(runExportCommand({"--crop", "1,2", "--sheet-cell", "16x16", picture,
                                dir.path("c.tlm")},
                               out3, err3, &codec),
              kExitUsage);
    EXPECT_NE(err3.str().find("--crop and a sprite sheet cut: choose one"), std::string::npos);
}

}  // namespace

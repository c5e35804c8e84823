// Image files through the toolkit: exact round trips of the lossless formats,
// format detection from the content, crisp scaling, refusal of files that are
// no images, and Import and Export Image in the real main window.
#include <wx/image.h>
#include <wx/log.h>

#include <filesystem>
#include <fstream>

#include "UiTestSupport.h"
#include "app/CommandIds.h"
#include "canvas/Render.h"
#include "files/ui/WxImageCodec.h"
#include "support/Pictures.h"
#include "support/ScratchDir.h"

namespace {

using namespace uitest;

// Every pixel a different colour, so a shifted or flipped row shows.
Pixmap testPicture(int w, int h) {
    return pixmap(w, h, [](int x, int y) {
        return Rgb{static_cast<uint8_t>(x * 17 + y), static_cast<uint8_t>(y * 23 + 5),
                   static_cast<uint8_t>((x * y * 7 + 90) & 0xFF)};
    });
}

void expectSamePixels(const Pixmap& want, const RgbImage& got, const std::string& what) {
    ASSERT_EQ(got.width, want.width()) << what;
    ASSERT_EQ(got.height, want.height()) << what;
    ASSERT_EQ(got.rgb.size(), static_cast<size_t>(want.width()) * want.height() * 3) << what;
    for (int y = 0; y < want.height(); ++y)
        for (int x = 0; x < want.width(); ++x)
            ASSERT_EQ(rgbAt(got, x, y), want.get(x, y)) << what << " at " << x << "," << y;
}

TEST(ImageCodec, LosslessFormatsRoundTripExactly) {
    ScratchDir folder;
    WxImageCodec codec;
    const Pixmap picture = testPicture(13, 7);
    for (const char* ext : {"png", "bmp", "pcx", "tif", "xpm"}) {
        const std::string path = folder.path(std::string("pic.") + ext);
        ASSERT_TRUE(codec.save(path, picture)) << ext;
        RgbImage back;
        ASSERT_TRUE(codec.load(path, back)) << ext;
        expectSamePixels(picture, back, ext);
    }
}

TEST(ImageCodec, GifIsWrittenWithAnExactPalette) {
    ScratchDir folder;
    WxImageCodec codec;
    const Rgb colours[4] = {{0, 0, 0}, {200, 0, 0}, {0, 200, 200}, {248, 248, 248}};
    const Pixmap picture = pixmap(16, 8, [&](int x, int y) { return colours[(x + y * 3) % 4]; });
    ASSERT_TRUE(codec.save(folder.path("few.gif"), picture));
    RgbImage back;
    ASSERT_TRUE(codec.load(folder.path("few.gif"), back));
    expectSamePixels(picture, back, "gif");
}

TEST(ImageCodec, FormatComesFromTheContentNotTheName) {
    ScratchDir folder;
    WxImageCodec codec;
    const Pixmap picture = testPicture(9, 9);
    ASSERT_TRUE(codec.save(folder.path("real.png"), picture));
    std::filesystem::copy_file(folder.path("real.png"), folder.path("named.bmp"));
    RgbImage back;
    ASSERT_TRUE(codec.load(folder.path("named.bmp"), back));
    expectSamePixels(picture, back, "PNG named .bmp");

    std::ofstream(folder.path("text.png")) << "this is no picture\n";
    RgbImage none;
    EXPECT_FALSE(codec.load(folder.path("text.png"), none));
    EXPECT_FALSE(codec.load(folder.path("missing.png"), none));
}

TEST(ImageCodec, TransparencyIsIgnored) {
    ScratchDir folder;
    wxImage image(2, 1);
    image.SetRGB(0, 0, 10, 20, 30);
    image.SetRGB(1, 0, 200, 100, 50);
    image.SetAlpha();
    image.SetAlpha(0, 0, 0);  // fully transparent: the colour underneath stays
    image.SetAlpha(1, 0, 128);
    ASSERT_TRUE(image.SaveFile(folder.path("alpha.png"), wxBITMAP_TYPE_PNG));
    RgbImage back;
    ASSERT_TRUE(WxImageCodec().load(folder.path("alpha.png"), back));
    ASSERT_EQ(back.rgb.size(), 6u);
    EXPECT_EQ(back.rgb, (std::vector<uint8_t>{10, 20, 30, 200, 100, 50}));
}

TEST(ImageCodec, ScalingPicksPixelsButAveragesWholeBlocks) {
    WxImageCodec codec;
    // An image whose channel ch at (x, y) is value(x, y, ch).
    auto image = [](int w, int h, auto value) {
        return rgbImage(w, h, [&](int x, int y) {
            return Rgb{static_cast<uint8_t>(value(x, y, 0)), static_cast<uint8_t>(value(x, y, 1)),
                       static_cast<uint8_t>(value(x, y, 2))};
        });
    };
    // Columns of black and white taken down from 6 to 4: each result pixel is
    // one of the picture's pixels, never a blend.
    const RgbImage stripes =
        codec.rescale(image(6, 3, [](int x, int, int) { return x % 2 ? 255 : 0; }), 4, 2);
    ASSERT_EQ(stripes.width, 4);
    ASSERT_EQ(stripes.height, 2);
    for (uint8_t v : stripes.rgb) EXPECT_TRUE(v == 0 || v == 255) << int(v);
    // Blocks of 2x2 pixels halved and doubled keep their colours exactly.
    auto blocks = [](int x, int y, int ch) { return (x / 2 * 40 + y / 2 * 90 + ch * 30) & 0xFF; };
    const RgbImage half = codec.rescale(image(8, 8, blocks), 4, 4);
    EXPECT_EQ(half.rgb,
              image(4, 4, [&](int x, int y, int ch) { return blocks(2 * x, 2 * y, ch); }).rgb);
    const RgbImage twice = codec.rescale(half, 8, 8);
    EXPECT_EQ(twice.rgb, image(8, 8, blocks).rgb);
    // Shrunk by an exact whole factor, each block of pixels becomes their
    // average: columns of black and white halved come out grey.
    const RgbImage halved =
        codec.rescale(image(8, 2, [](int x, int, int) { return x % 2 ? 255 : 0; }), 4, 1);
    for (uint8_t v : halved.rgb) EXPECT_NEAR(v, 128, 1);
}

TEST(ImageCodec, SavingWithoutAnExtensionFails) {
    ScratchDir folder;
    WxImageCodec codec;
    const Pixmap picture = testPicture(4, 4);
    EXPECT_FALSE(codec.save(folder.path("noext"), picture));
    EXPECT_FALSE(codec.save(folder.path("missing-folder/x.png"), picture));
}

// ---- In the main window ----

TEST(ImageWindow, ImportFitsThePictureAndExportWritesThePreview) {
    ScratchDir folder;
    // A 64x32 picture: a white left half, a grey right half.
    {
        wxImage picture(64, 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x)
                x < 32 ? picture.SetRGB(x, y, 255, 255, 255) : picture.SetRGB(x, y, 128, 128, 128);
        ASSERT_TRUE(picture.SaveFile(folder.path("halves.png"), wxBITMAP_TYPE_PNG));
    }
    TestFrame frame;
    {
        DialogScript dialogs;
        dialogs.file(folder.path("halves.png"));
        dialogs.importDialog();
        command(*frame, cmd::Import);
    }
    Editor& editor = frame->editor();
    ASSERT_EQ(editor.state().documentCount, 1);
    EXPECT_EQ(frame->GetTitle(), "halves*");  // in no file yet
    EXPECT_EQ(editor.state().currentDocument->path, folder.path("halves.tlm"));
    EXPECT_EQ(editor.state().currentLayer->cellAttribute(0, 0), 71);
    EXPECT_EQ(editor.state().currentLayer->cellAttribute(7, 3), 7);

    // Export the frame: the PNG holds the scale-1 preview exactly.
    {
        DialogScript dialogs;
        dialogs.file(folder.path("out.png"));
        command(*frame, cmd::ExportImage);
    }
    wxImage written;
    wxLogNull quiet;  // a failed read must fail the test, not open a log window
    ASSERT_TRUE(written.LoadFile(folder.path("out.png"), wxBITMAP_TYPE_PNG));
    const Pixmap preview = renderPreview(*editor.state().currentLayer, false, ZoneHighlight{}, 1);
    ASSERT_EQ(written.GetWidth(), preview.width());
    ASSERT_EQ(written.GetHeight(), preview.height());
    for (int y = 0; y < preview.height(); ++y)
        for (int x = 0; x < preview.width(); ++x) {
            const Rgb want = preview.get(x, y);
            ASSERT_EQ((Rgb{written.GetRed(x, y), written.GetGreen(x, y), written.GetBlue(x, y)}),
                      want)
                << x << "," << y;
        }
    EXPECT_EQ(editor.state().settings.directories.ExportImagePath, folder.dir + "/");

    // A name without an extension: the toolkit cannot choose a format.
    {
        DialogScript dialogs;
        dialogs.file(folder.path("plain"));
        dialogs.message("Saving " + folder.path("plain") + " failed!", "Warning!");
        command(*frame, cmd::ExportImage);
    }
    EXPECT_FALSE(std::filesystem::exists(folder.path("plain")));
}

TEST(ImageWindow, ATextFileNamedPngIsRefused) {
    ScratchDir folder;
    std::ofstream(folder.path("note.png")) << "not a picture";
    TestFrame frame;
    {
        DialogScript dialogs;
        dialogs.file(folder.path("note.png"));
        dialogs.message(folder.path("note.png") + " is an invalid file: not a picture this program reads",
                        "Warning!");
        command(*frame, cmd::Import);
    }
    EXPECT_EQ(frame->editor().state().documentCount, 0);
}

}  // namespace

// Import and Export Image through the editor, with an in-memory codec.
#include <gtest/gtest.h>

#include "FileTestSupport.h"
#include "files/GraphicFiles.h"
#include "support/EditorFixture.h"
#include "support/MemoryCodec.h"
#include "support/Pictures.h"
#include "support/ScratchDir.h"

namespace {

using filetest::readFile;
using filetest::writeFile;

// Only gives the tests their group name; the folder, codec and user interface they use come from
// the base fixture.
class ImageCommands : public EditorWithPictures {};

TEST_F(ImageCommands, ImportThenFastSaveWritesANativeFileBesideTheImage) {
    const std::string path = dir.path("cat.png");
    // The loader needs a file it can open, but the picture comes from codec.images under the same
    // path, so the content does not matter.
    writeFile(path, {'x'});
    codec.images[path] = uniformImage(24, 16, {128, 128, 128});
    ui.pathAnswers.push_back(path);
    e().command(cmd::Import);
    // The message text is evaluated only when the check fails, so messages[0] is not touched while
    // the list is empty.
    ASSERT_TRUE(ui.messages.empty()) << ui.messages[0].text;
    ASSERT_EQ(st().documentCount, 1);
    EXPECT_EQ(ui.title, "cat*");  // in no file yet
    EXPECT_EQ(st().currentDocument->path, dir.path("cat.tlm"));
    EXPECT_EQ(st().settings.directories.ImportImagePath, dir.dir + "/");
    // The last of the 3 x 2 cells. Mid grey becomes white ink (7) on black paper (0), dithered.
    EXPECT_EQ(st().currentLayer->cellAttribute(2, 1), 7);

    e().command(cmd::FastSave);
    EXPECT_EQ(ui.pathRequests.size(), 1u);  // only Import's dialog
    // 24x16 makes 6 cells of 9 bytes after the 14-byte header: 68 bytes.
    EXPECT_EQ(readFile(dir.path("cat.tlm")).size(), 14u + 6 * 9);
    EXPECT_EQ(ui.title, "cat");
    LoadResult back = loadGraphic(dir.path("cat.tlm"));
    ASSERT_TRUE(back.document) << back.error;
    EXPECT_EQ(back.document->firstFrame->cells, st().currentLayer->cells);
}

// Importing test.png suggests test.tlm: a file already there is not replaced
// by the first Fast Save without a question naming it; once written, the
// graphic's own file is saved without asking.
TEST_F(ImageCommands, FirstFastSaveOverAFileTheGraphicDidNotComeFromAsks) {
    const std::string picture = dir.path("test.png"), existing = dir.path("test.tlm");
    writeFile(picture, {'x'});
    writeFile(existing, {'o', 'l', 'd'});
    codec.images[picture] = uniformImage(16, 8, {0, 0, 0});
    ui.pathAnswers.push_back(picture);
    e().command(cmd::Import);
    ASSERT_EQ(st().currentDocument->path, existing);

    // Only this one answer is queued. The next Fast Save finds the queue empty, and the dialog
    // then counts as accepted.
    ui.confirmAnswers.push_back(false);
    e().command(cmd::FastSave);
    ASSERT_EQ(ui.confirmations.size(), 1u);
    EXPECT_EQ(ui.confirmations[0].text, existing + " already exists.\nReplace it?");
    EXPECT_EQ(readFile(existing), (std::vector<uint8_t>{'o', 'l', 'd'}));

    e().command(cmd::FastSave);  // OK this time
    // Asked a second time: declining must not make the existing file count as the graphic's own.
    EXPECT_EQ(ui.confirmations.size(), 2u);
    EXPECT_EQ(readFile(existing).size(), 14u + 2 * 9);
    e().command(cmd::FastSave);  // its own file now: no question
    EXPECT_EQ(ui.confirmations.size(), 2u);
}

TEST_F(ImageCommands, ImportOfAnUndecodableImageOpensNothing) {
    const std::string path = dir.path("text.png");
    // The file exists but the codec has no image for it, so the failure is one of decoding and not
    // of a missing file.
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
    // The edits above go straight to the layer, while the export takes its picture from the
    // preview, so the previews have to catch up first.
    refreshPreviews();
    release(5, 0);  // the pointer over the canvas: a last tool position
    const std::string path = dir.path("out.png");
    ui.pathAnswers.push_back(path);
    e().command(cmd::ExportImage);

    // The release above left a tool position; the export command must clear it to -1.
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

    // Stops the test here if nothing was saved, since at() below would throw.
    ASSERT_EQ(codec.saved.count(path), 1u);
    const Pixmap& picture = codec.saved.at(path);
    ASSERT_EQ(picture.width(), 16);
    ASSERT_EQ(picture.height(), 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_EQ(picture.get(x, y), stripColour(x, y));
    // Without this check, a picture left blank both on the canvas and in the export would pass the
    // loop above.
    EXPECT_NE(picture.get(3, 2), picture.get(0, 0));  // the pixel set on frame 2
}

TEST_F(ImageCommands, FailedOrImpossibleExportsAreReported) {
    newGraphic(8, 8);
    ui.pathAnswers.push_back(std::nullopt);  // cancelled: nothing written
    e().command(cmd::ExportImage);
    EXPECT_TRUE(codec.saved.empty());
    // A cancelled dialog must not change the remembered folder either.
    EXPECT_EQ(st().settings.directories.ExportImagePath, ".");

    codec.failSaves = true;
    ui.pathAnswers.push_back(dir.path("noext"));
    e().command(cmd::ExportImage);
    // The fixture's own codec object hides the base class's pointer of the same name, so the
    // pointer needs the qualified name. start() then builds an editor that has no codec, and with
    // it no document, hence the new graphic.
    EditorFixture::codec = nullptr;
    start();
    newGraphic(8, 8);
    ui.pathAnswers.push_back(dir.path("x.png"));
    e().command(cmd::ExportImage);
    // ui outlives the restart, so it holds the messages of both editors in order.
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].text, "Saving " + dir.path("noext") + " failed!");
    EXPECT_EQ(ui.messages[0].caption, "Warning!");
    EXPECT_EQ(ui.messages[1].text, "Saving " + dir.path("x.png") + " failed!");
}

TEST_F(ImageCommands, ExportKeepsTheDirectoryWhenNotRemembering) {
    // Set before start(), because the new editor takes its settings from the fixture when it
    // starts.
    settings.directories.RememberExportImagePath = false;
    start();
    newGraphic(8, 8);
    ui.pathAnswers.push_back(dir.path("a.bmp"));
    e().command(cmd::ExportImage);
    EXPECT_EQ(st().settings.directories.ExportImagePath, ".");
    // The image is still written; only remembering its folder is switched off.
    EXPECT_EQ(codec.saved.count(dir.path("a.bmp")), 1u);
}

}  // namespace

// Importing pictures through the editor: a drop opens the Import dialog with
// the last used settings chosen, frames beyond a graphic's limit are imported only after the
// user agrees, and an impossible cut is told and opens nothing.
#include <fstream>

#include "support/EditorFixture.h"
#include "support/Pictures.h"

namespace {

class ImportCommands : public EditorFixture {
protected:
    ScratchDir dir;
    MemoryCodec memory;
    void SetUp() override {
        codec = &memory;
        EditorFixture::SetUp();
    }
    std::string addPictures(const std::string& name, std::vector<RgbaImage> pictures) {
        const std::string path = dir.path(name);
        std::ofstream(path) << "x";
        memory.pictures[path] = std::move(pictures);
        return path;
    }
};

// A row of n 16x16 cells of red squares on transparency.
RgbaImage strip(int n) {
    return rgbaImage(
        16 * n, 16, [](int, int) { return Rgb{215, 0, 0}; },
        [](int x, int y) { return x % 16 < 4 || y < 4; });
}

// A picture opened in the window opens the Import dialog with the last used
// settings chosen; cancelled, it opens nothing.
TEST_F(ImportCommands, DropsOpenTheImportDialogWithTheLastUsedSettings) {
    settings.import.Import_sheet = 1;  // cells of 16x16
    settings.import.Import_method = "atkinson";
    start();
    const std::string walk = addPictures("walk.png", {strip(4)});
    ui.importAnswers.push_back(false);
    e().openDroppedFiles({walk});
    ASSERT_EQ(ui.importDialogs.size(), 1u);
    EXPECT_EQ(ui.importDialogs[0].sheet.kind, SheetCut::Kind::Cell);
    EXPECT_EQ(ui.importDialogs[0].fit.method, FitMethod::Atkinson);
    EXPECT_EQ(st().documentCount, 0);

    ui.importDialogs.clear();
    e().openDroppedFiles({walk});
    EXPECT_EQ(ui.importDialogs.size(), 1u);
    ASSERT_EQ(st().documentCount, 1);
    EXPECT_EQ(document().frameCount, 4);
    EXPECT_EQ(document().layerCount, 2);
    EXPECT_EQ(st().useMask, 1);
    EXPECT_EQ(ui.title, "walk* - [1/4]");  // in no file yet
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ImportCommands, FramesBeyondTheLimitNeedTheUsersConsent) {
    settings.import.Import_sheet = 1;
    start();
    const std::string path = addPictures("long.png", {strip(40)});
    ui.confirmAnswers.push_back(false);
    e().openDroppedFiles({path});
    EXPECT_EQ(st().documentCount, 0);
    ASSERT_EQ(ui.confirmations.size(), 1u);
    EXPECT_EQ(ui.confirmations[0].text,
              "Only 32 of the 40 frames fit into one graphic. Import the first 32?");
    EXPECT_EQ(ui.confirmations[0].caption, "Import");

    ui.confirmAnswers.push_back(true);
    e().openDroppedFiles({path});
    ASSERT_EQ(st().documentCount, 1);
    EXPECT_EQ(document().frameCount, 32);
}

TEST_F(ImportCommands, AnImpossibleCutIsToldAndOpensNothing) {
    settings.import.Import_sheet = 1;
    settings.import.Import_cellwidth = 64;
    settings.import.Import_cellheight = 64;
    start();
    e().openDroppedFiles({addPictures("small.png", {strip(2)})});
    EXPECT_EQ(st().documentCount, 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "The picture of 32x16 holds no whole cell of 64x64");
    EXPECT_EQ(ui.messages[0].caption, "Warning!");
}

// A picture too large to come whole from the decoder (a big photograph)
// still reaches the Import dialog, scaled to fit the screen.
TEST_F(ImportCommands, APictureTooLargeToComeWholeComesScaled) {
    struct ScaledOnly : MemoryCodec {
        bool loadPictures(const std::string&, std::vector<RgbaImage>&) const override {
            return false;
        }
        bool loadPicturesForImport(const std::string& path,
                                   std::vector<RgbaImage>& out) const override {
            std::vector<RgbaImage> whole;
            if (!MemoryCodec::loadPictures(path, whole)) return false;
            out = {scalePicture(*this, whole[0], 256, 192)};
            return true;
        }
    } scaledOnly;
    scaledOnly.images[dir.path("photo.jpg")] = uniformImage(512, 384, {0, 0, 215});
    std::ofstream(dir.path("photo.jpg")) << "x";
    codec = &scaledOnly;
    start();
    ui.pathAnswers.push_back(dir.path("photo.jpg"));
    e().command(cmd::Import);
    ASSERT_EQ(st().documentCount, 1);
    EXPECT_EQ(document().firstFrame->width, 256);
    EXPECT_EQ(document().firstFrame->cellAttribute(0, 0), 1);  // blue ink on black
}

}  // namespace

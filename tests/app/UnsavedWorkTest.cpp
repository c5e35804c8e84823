// Work that is not in a file must never look as if it were: an imported
// picture is unsaved until it is saved, a save in the middle of a drag marks
// the state it wrote, and a frame move that changes nothing records nothing.
#include <filesystem>
#include <fstream>

#include "files/Recovery.h"

#include "support/EditorFixture.h"
#include "support/Pictures.h"

namespace {

class UnsavedWork : public EditorFixture {
protected:
    ScratchDir dir;
    MemoryCodec memory;
    void SetUp() override {
        codec = &memory;
        EditorFixture::SetUp();
    }
    std::string addPicture(const std::string& name) {
        const std::string path = dir.path(name);
        std::ofstream(path) << "x";
        memory.pictures[path] = {rgbaImage(
            16, 16, [](int x, int) { return x < 8 ? Rgb{215, 215, 0} : Rgb{0, 0, 0}; },
            [](int, int) { return false; })};
        return path;
    }
    bool hasStar() { return ui.title.find('*') != std::string::npos; }
};

TEST_F(UnsavedWork, AnImportedPictureIsUnsavedUntilSaved) {
    const std::string picture = addPicture("scene.png");
    // Every way a picture comes in: dropped, named at the start, the Import
    // command through its dialog.
    e().openDroppedFiles({picture});
    ui.pathAnswers.push_back(picture);
    e().command(cmd::Import);
    ASSERT_EQ(st().documentCount, 2);
    for (int i = 0; i < 2; ++i) {
        e().command(cmd::GraphicFirst + i);
        EXPECT_TRUE(document().modified);
        EXPECT_TRUE(hasStar()) << ui.title;
    }

    ui.saveAnswers.push_back(SaveAnswer::Cancel);
    e().command(cmd::Close);
    ASSERT_EQ(ui.saveQuestions.size(), 1u);  // closing asks
    EXPECT_EQ(st().documentCount, 2);

    ui.saveAnswers.push_back(SaveAnswer::Cancel);
    EXPECT_FALSE(e().mayClose());
    ASSERT_EQ(ui.saveQuestions.size(), 2u);  // and so does quitting
    EXPECT_NE(ui.saveQuestions[1].text.find("scene\nscene\nSave them first?"), std::string::npos)
        << ui.saveQuestions[1].text;

    // Saved, it is in its file; undo cannot make it more saved than that.
    ui.pathAnswers.push_back(dir.path("scene.tlm"));
    e().command(cmd::Save);
    EXPECT_FALSE(document().modified);
    EXPECT_FALSE(hasStar()) << ui.title;
}

TEST_F(UnsavedWork, AnImportedPictureGetsARecoveryCopy) {
    const std::string root = dir.path("state/tilmora/recovery");
    settings.recovery.Recovery_seconds = 5;
    start();
    ASSERT_TRUE(e().startRecovery(root, 0));
    e().openDroppedFiles({addPicture("scene.png")});
    e().recoveryTick(10'000);
    e().flushRecovery();
    std::vector<RecoveryEntry> entries;
    for (const auto& folder : std::filesystem::directory_iterator(root)) {
        std::ifstream in(folder.path() / "index", std::ios::binary);
        entries = parseRecoveryIndex(std::string(std::istreambuf_iterator<char>(in), {}));
    }
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "scene");
}

TEST_F(UnsavedWork, ASaveInTheMiddleOfADragMarksWhatItWrote) {
    settings.warnings.Save_showdialog = 0;
    start();
    newGraphic(16, 16);
    ui.pathAnswers.push_back(dir.path("drag.tlm"));
    e().command(cmd::Save);  // the graphic has its own file now
    leftDown(0, 0);
    leftDrag(1, 0);
    e().command(cmd::FastSave);  // pixels 0 and 1 are in the file
    EXPECT_FALSE(document().modified);
    leftDrag(2, 0);
    leftDrag(3, 0);
    release(3, 0);
    EXPECT_TRUE(document().modified);
    EXPECT_TRUE(hasStar());

    e().command(cmd::Undo);  // back to what the file holds
    EXPECT_EQ(st().currentLayer->pixel(1, 0), 1);
    EXPECT_EQ(st().currentLayer->pixel(2, 0), 0);
    EXPECT_FALSE(document().modified);
    e().command(cmd::Redo);
    EXPECT_EQ(st().currentLayer->pixel(3, 0), 1);
    EXPECT_TRUE(document().modified);
    EXPECT_TRUE(hasStar());
    e().command(cmd::Undo);
    e().command(cmd::Undo);  // before the save: the file holds more than this
    EXPECT_EQ(st().currentLayer->pixel(0, 0), 0);
    EXPECT_TRUE(document().modified);
}

TEST_F(UnsavedWork, MovingAFrameAmongIdenticalFramesRecordsNothing) {
    newGraphic(16, 16);
    leftDown(0, 0);
    release(0, 0);
    e().command(cmd::DuplicateFrame);  // frames 1 and 2 alike; frame 2 on show
    ui.pathAnswers.push_back(dir.path("same.tlm"));
    e().command(cmd::Save);
    leftDown(5, 5);
    release(5, 5);
    e().command(cmd::Undo);  // one redo step waiting, at the save point
    ASSERT_EQ(document().history.redoCount(), 1);
    ASSERT_FALSE(document().modified);
    const int steps = document().history.undoCount();

    ui.numberAnswers.push_back(1);
    e().command(cmd::MoveFrame);  // frame 2 of 2 to position 1
    EXPECT_EQ(ui.numberPrompts.back(), "New frame position (1-2):");
    EXPECT_EQ(document().history.undoCount(), steps);
    EXPECT_EQ(document().history.redoCount(), 1);
    EXPECT_FALSE(document().modified);
    EXPECT_EQ(st().currentFrame, 1);
    EXPECT_NE(ui.title.find("[1/2]"), std::string::npos) << ui.title;
    EXPECT_FALSE(hasStar());
}

}  // namespace

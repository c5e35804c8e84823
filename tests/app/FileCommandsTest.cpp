// Load, Save, Fast Save, command-line files and dropped files, through the
// editor with real files in a scratch directory.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "files/GraphicFiles.h"
#include "support/EditorFixture.h"

namespace {

// Works on real files in a directory made afresh for each test. Dialogs are answered from queues
// in ui, so an answer must be pushed before the command that asks for it; an empty queue counts as
// Cancel.
class FileCommands : public EditorFixture {
protected:
    std::string dir;
    void SetUp() override {
        EditorFixture::SetUp();
        // mkdtemp writes the final name over the X characters, so the template has to be a
        // writable array and not a string literal.
        char templ[] = "/tmp/tilmora-files-XXXXXX";
        dir = mkdtemp(templ);
        // The closing slash lets the tests append names directly. It also matches the form in
        // which the editor stores its remembered directories, which are compared with dir below.
        dir += "/";
    }
    void TearDown() override { std::system(("rm -rf '" + dir + "'").c_str()); }

    // Leaves the graphic open and current after saving. Inserting a frame moves to it, so the
    // pixel at (1, 1) goes into the last frame. The result of the save is not checked here.
    std::string saveNew(const std::string& name, int w, int h, int frames = 1) {
        newGraphic(w, h);
        for (int i = 1; i < frames; ++i) e().command(cmd::InsertNextFrame);
        st().currentLayer->setPixel(1, 1, 1);
        ui.pathAnswers.push_back(dir + name);
        e().command(cmd::Save);
        return dir + name;
    }
    static std::string contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST_F(FileCommands, SaveRenamesAfterANativeFileButNotASnapshot) {
    const std::string tlm = saveNew("ship.tlm", 16, 16);
    EXPECT_EQ(ui.title, "ship");
    EXPECT_EQ(ui.entries[cmd::GraphicFirst], "1 - ship\tCtrl-1");
    EXPECT_EQ(st().currentDocument->path, tlm);
    EXPECT_EQ(ui.pathRequests.back().filter, "Tilmora graphic format (*.tlm)|*.tlm");
    EXPECT_EQ(st().settings.directories.SavePath, dir);

    // At 256 x 192 with one frame and no mask the snapshot format is offered first. Saving in it
    // leaves the graphic under its own name, so the title stays NEW02.
    saveNew("screen.scr", 256, 192);
    EXPECT_EQ(ui.title, "NEW02");
    EXPECT_EQ(ui.pathRequests.back().filter.rfind("SCReen memory snapshot", 0), 0u);
    EXPECT_EQ(ui.pathRequests.back().fileName, "NEW02");
    // 6144 bytes of pixels (256 x 192 / 8) and 768 attributes (32 x 24) make 6912.
    EXPECT_EQ(contents(dir + "screen.scr").size(), 6912u);
}

TEST_F(FileCommands, FastSaveAsksOnceThenSaysSaved) {
    newGraphic(16, 16);
    ui.pathAnswers.push_back(dir + "fast.tlm");
    // Without a path of its own the graphic goes through the Save dialog, which gives no "saved"
    // message. The second call writes to the path now kept and reports it.
    e().command(cmd::FastSave);
    EXPECT_EQ(ui.title, "fast");
    EXPECT_TRUE(ui.messages.empty());
    st().currentDocument->modified = 1;
    e().command(cmd::FastSave);
    EXPECT_EQ(ui.pathRequests.size(), 1u);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, dir + "fast.tlm saved");
    EXPECT_EQ(ui.messages[0].caption, "Tilmora");
    EXPECT_EQ(st().currentDocument->modified, 0);
    EXPECT_EQ(st().lastToolX, -1);
}

TEST_F(FileCommands, FailedSaveKeepsTheGraphicModifiedAndNamed) {
    newGraphic(16, 16);
    st().currentDocument->modified = 1;
    // A directory of that name makes the write fail whatever rights the user running the tests
    // has, which file permissions alone would not ensure for root.
    mkdir((dir + "taken.tlm").c_str(), 0755);  // a directory where the file should go
    ui.pathAnswers.push_back(dir + "taken.tlm");
    e().command(cmd::Save);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, "Warning!");
    EXPECT_EQ(ui.messages[0].text.rfind(dir + "taken.tlm", 0), 0u);
    EXPECT_EQ(st().currentDocument->modified, 1);
    // Name, path and title must not take on the chosen file until it has really been written.
    EXPECT_EQ(st().currentDocument->name, "NEW01");
    EXPECT_EQ(st().currentDocument->path, "");
    EXPECT_EQ(ui.title, "NEW01");
}

TEST_F(FileCommands, LoadRemembersTheDirectoryAndShowsTheGraphic) {
    const std::string path = saveNew("anim.tlm", 16, 16, 3);
    e().command(cmd::Close);
    ui.pathAnswers.push_back(path);
    e().command(cmd::Load);
    EXPECT_EQ(ui.title, "anim - [1/3]");
    EXPECT_EQ(st().settings.directories.OpenFilePath, dir);
    EXPECT_EQ(st().currentDocument->modified, 0);
    EXPECT_EQ(ui.pathRequests.back().message, "Select a graphic file");
    // Frame keys step through it.
    e().command(cmd::NextFrame);
    EXPECT_EQ(ui.title, "anim - [2/3]");
    // Pixel (1, 1) was drawn on frame 3 before saving: frame 3 shows it.
    e().command(cmd::NextFrame);
    EXPECT_EQ(st().currentLayer->pixel(1, 1), 1);

    // start() begins again from the fixture's settings, so the directory remembered by the first
    // editor is gone. With remembering off, the load leaves the path at ".".
    settings.directories.RememberOpenFilePath = false;
    start();
    ui.pathAnswers.push_back(path);
    e().command(cmd::Load);
    EXPECT_EQ(st().settings.directories.OpenFilePath, ".");
}

TEST_F(FileCommands, LoadFailureShowsTheReadersMessage) {
    ui.pathAnswers.push_back(dir + "missing.tlm");
    e().command(cmd::Load);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, dir + "missing.tlm doesn't exist!");
    EXPECT_EQ(st().documentCount, 0);
    // No entry for a graphic may be left behind by a load that failed.
    EXPECT_TRUE(ui.entries.empty());
}

// An empty file is refused with its reason, a screen snapshot too: there is
// nothing of a screen in it.
TEST_F(FileCommands, AnEmptyFileIsRefusedAndSaysWhy) {
    for (const char* name : {"empty.scr", "empty.tlm"}) {
        SCOPED_TRACE(name);
        // Opening the stream already creates the file; nothing is written, so it stays at zero
        // bytes.
        std::ofstream(dir + name, std::ios::binary).flush();
        // Both names run on the same ui, so the first one's message would otherwise be counted for
        // the second.
        ui.messages.clear();
        ui.pathAnswers.push_back(dir + name);
        e().command(cmd::Load);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, dir + name + " is an invalid file: it is empty");
        EXPECT_EQ(st().documentCount, 0);
    }
}

TEST_F(FileCommands, AScreenCutShortLoadsAndSaysSo) {
    std::ofstream(dir + "short.scr", std::ios::binary) << std::string(100, '\xFF');
    ui.pathAnswers.push_back(dir + "short.scr");
    e().command(cmd::Load);
    ASSERT_EQ(st().documentCount, 1);
    // The bytes that are there must still be used: the first byte of the file is the top row of
    // cell (0, 0).
    EXPECT_EQ(st().currentLayer->cell(0, 0)[0], 0xFF);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, dir + "short.scr holds 100 bytes, not the 6912 of a screen: "
                                         "the rest of the screen is left blank.");
    EXPECT_EQ(ui.messages[0].caption, "Warning!");
}

TEST_F(FileCommands, CommandLineSkipsUnreadableFilesAndShowsTheLast) {
    const std::string a = saveNew("a.tlm", 16, 16);
    const std::string b = saveNew("b.scr", 256, 192);
    e().command(cmd::Close);
    e().command(cmd::Close);
    // The object is assigned over, not replaced, so a reference to ui stays good. It clears the
    // messages and menu entries left by the two saves before the new editor starts.
    ui = FakeUi{};
    start();
    // The missing file stands in the middle to show that the files after it are still opened.
    e().openCommandLine({a, dir + "missing.tlm", b});
    EXPECT_EQ(st().documentCount, 2);
    EXPECT_EQ(ui.title, "b");
    EXPECT_EQ(ui.entries[cmd::GraphicFirst + 1], "2 - b\tCtrl-2");
    EXPECT_EQ(ui.messages.size(), 1u);
    // The first graphic is drawn when switched to.
    e().command(cmd::GraphicFirst);
    // At zoom x8 the graphic pixel (1, 1) set by saveNew starts at canvas point (8, 8).
    EXPECT_EQ(ui.surface.screen.get(1 * 8, 1 * 8), (Rgb{0, 0, 0}));
}

TEST_F(FileCommands, DropStopsAtTheLimit) {
    const std::string a = saveNew("a.tlm", 16, 16);
    for (int i = 0; i < 10; ++i) newGraphic(8, 8);
    ASSERT_EQ(st().documentCount, 11);
    // One saved and ten new graphics make 11, so the first copy of a takes the twelfth and last
    // place. The second meets the limit, and the third must not bring the message again.
    e().openDroppedFiles({dir + "missing.tlm", a, a, a});
    EXPECT_EQ(st().documentCount, 12);
    EXPECT_EQ(ui.title, "a");
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages.back().text, "Can't open more than 12 graphics");
    EXPECT_EQ(ui.messages.size(), 2u);  // the missing file's message and the limit, once
}

TEST_F(FileCommands, AutoZoomFitsAFileButNotANewGraphic) {
    const std::string a = saveNew("a.tlm", 256, 192);
    settings.view.AutoZoom = true;
    start();
    // The view's size is set before the file is opened, as the fit is worked out from it. x3 gives
    // 768 x 576, which fits in 800 x 600, while x4 would be 1024 wide.
    ui.view.clientWidth = 800;
    ui.view.clientHeight = 600;
    e().openCommandLine({a});
    EXPECT_EQ(st().settings.view.Zoom, 2);
}

// A snapshot holds one frame and no mask: such a graphic is offered the native
// format first, writing a snapshot asks, and the graphic stays modified.
TEST_F(FileCommands, SnapshotOfAGraphicWithFramesOrAMaskAsksAndStaysModified) {
    struct Case {
        int frames;
        bool mask;
        bool answer;
    } cases[] = {
        {3, false, true},
        {1, true, true},
        {2, true, false},
    };
    for (const Case& c : cases) {
        newGraphic(256, 192);
        for (int i = 1; i < c.frames; ++i) e().command(cmd::InsertNextFrame);
        if (c.mask) e().command(cmd::UseMask);
        // The frame count differs in every row, so each has a file name of its own. Otherwise the
        // exists check of the declined row could find a file written by an earlier one.
        const std::string path = dir + "screen" + std::to_string(c.frames) + ".scr";
        ui.confirmations.clear();
        // Queued before Save, as the question comes up while that command runs.
        ui.confirmAnswers.push_back(c.answer);
        ui.pathAnswers.push_back(path);
        e().command(cmd::Save);
        EXPECT_EQ(ui.pathRequests.back().filter.rfind("Tilmora graphic format", 0), 0u);
        ASSERT_EQ(ui.confirmations.size(), 1u);
        EXPECT_EQ(ui.confirmations[0].text,
                  "A screen snapshot holds one frame and no mask.\n"
                  "Save only frame 1, without its mask?");
        EXPECT_EQ(std::filesystem::exists(path), c.answer);
        if (c.answer) {
            EXPECT_TRUE(st().currentDocument->modified);  // on disk is not all of it
            // Fast Save to that path asks again.
            ui.confirmAnswers.push_back(false);
            e().command(cmd::FastSave);
            // One question from Save and one from Fast Save. The path was kept although the
            // graphic still counts as modified.
            EXPECT_EQ(ui.confirmations.size(), 2u);
        }
    }
}

}  // namespace

namespace {

// Save in the question before a close or quit: through the graphic's own
// file, or the Save dialog; a cancelled or failed save keeps everything open.
TEST_F(FileCommands, SaveBeforeClosingSavesOrKeepsTheGraphic) {
    // dialogAnswer is a name below dir, and nullopt means the dialog is cancelled. The directory
    // "missing" does not exist, so writing there fails.
    struct Case {
        const char* what;
        bool ownFile;
        std::optional<std::string> dialogAnswer;
        bool closed;
    } cases[] = {
        {"own file", true, std::nullopt, true},
        {"dialog", false, std::string("picked.tlm"), true},
        {"dialog cancelled", false, std::nullopt, false},
        {"save fails", false, std::string("missing/picked.tlm"), false},
    };
    for (const Case& c : cases) {
        // Runs in every row. For rows without a file of their own, New then puts a fresh graphic
        // on top, so Close acts on that one and the saved graphic stays open beneath it.
        const std::string own =
            saveNew(std::string("own") + std::to_string(c.ownFile) + ".tlm", 8, 8);
        if (!c.ownFile) e().command(cmd::New);  // a fresh graphic without a file
        ui.pathRequests.clear();
        ui.messages.clear();
        st().currentLayer->setPixel(2, 2, 1);
        // setPixel writes straight to the layer without marking the graphic, and Close asks only
        // about modified ones, so the flag is set by hand.
        document().modified = true;
        if (c.dialogAnswer) ui.pathAnswers.push_back(dir + *c.dialogAnswer);
        ui.saveAnswers.push_back(SaveAnswer::Save);
        const int before = st().documentCount;
        e().command(cmd::Close);
        // Compares a bool with a bool: exactly one graphic must have gone in the closing rows, and
        // none in the others.
        EXPECT_EQ(st().documentCount == before - 1, c.closed) << c.what;
        EXPECT_EQ(ui.pathRequests.size(), c.ownFile ? 0u : 1u) << c.what;
        if (c.ownFile) {
            // Read back from disk, since the graphic in memory would hold the pixel whether or not
            // the save had happened.
            const LoadResult reread = loadGraphic(own, nullptr);
            ASSERT_TRUE(reread.document) << c.what;
            EXPECT_EQ(reread.document->firstFrame->pixel(2, 2), 1) << c.what;
        } else if (c.closed) {
            EXPECT_TRUE(std::filesystem::exists(dir + *c.dialogAnswer)) << c.what;
        } else {
            EXPECT_TRUE(document().modified) << c.what;
        }
        // Closes whatever the row left open. The queue is set anew each time because an unmodified
        // graphic closes without taking an answer; pushing would pile up leftovers, and the clear
        // below removes the last.
        while (st().documentCount) {
            ui.saveAnswers = {SaveAnswer::DontSave};
            e().command(cmd::Close);
        }
        ui.saveAnswers.clear();
    }
}

TEST_F(FileCommands, SaveBeforeQuittingSavesEveryUnsavedGraphic) {
    const std::string first = saveNew("first.tlm", 8, 8);
    newGraphic(8, 8);  // NEW02: no file
    saveNew("third.tlm", 8, 8);
    // Starts on the first graphic, so that NEW02 being current afterwards can only come from
    // mayClose.
    e().command(cmd::GraphicFirst);
    st().documents[0]->modified = true;
    st().documents[0]->firstFrame->setPixel(3, 3, 1);
    st().documents[1]->modified = true;
    // The Save dialog of NEW02 cancelled: no quit, and NEW02 is on show.
    ui.saveAnswers = {SaveAnswer::Save, SaveAnswer::Save};
    EXPECT_FALSE(e().mayClose());
    EXPECT_EQ(st().currentIndex, 1);
    // One question covers all the unsaved graphics; third is not listed because it is unmodified.
    ASSERT_EQ(ui.saveQuestions.size(), 1u);
    EXPECT_EQ(ui.saveQuestions[0].text,
              "Unsaved work will be lost in:\nfirst\nNEW02\nSave them first?");
    // The graphics are saved in order, so first was already written when the dialog for NEW02 was
    // cancelled. It stays saved although the quit was called off.
    EXPECT_FALSE(st().documents[0]->modified);
    EXPECT_EQ(loadGraphic(first, nullptr).document->firstFrame->pixel(3, 3), 1);
    EXPECT_TRUE(st().documents[1]->modified);
    ui.pathAnswers.push_back(dir + "second.tlm");
    ui.saveAnswers.push_back(SaveAnswer::Save);
    // Only NEW02 is still modified, so the single path queued above is enough for this second
    // attempt.
    EXPECT_TRUE(e().mayClose());
    EXPECT_TRUE(std::filesystem::exists(dir + "second.tlm"));
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(st().documents[i]->modified) << i;
}

}  // namespace

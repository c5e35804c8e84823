// The editor's recovery copies: which graphics are written and when, when
// their copies go, and the start-up offer of copies an editor left behind.
#include <filesystem>
#include <fstream>

#include "files/NativeFormat.h"
#include "files/Recovery.h"
#include "support/EditorFixture.h"

namespace {

namespace fs = std::filesystem;

class RecoveryCommands : public EditorFixture {
protected:
    ScratchDir scratch;
    std::string root() const { return scratch.path("state/tilmora/recovery"); }

    void startWith(int seconds) {
        settings.recovery.Recovery_seconds = seconds;
        start();
    }
    std::string folder() {
        for (const auto& entry : fs::directory_iterator(root())) return entry.path().string();
        return "";
    }
    std::vector<RecoveryEntry> index() {
        std::ifstream in(folder() + "/index", std::ios::binary);
        return parseRecoveryIndex(std::string(std::istreambuf_iterator<char>(in), {}));
    }
    void tick(int64_t ms) {
        e().recoveryTick(ms);
        e().flushRecovery();
    }
    // A folder as an editor that was killed leaves it: its lock file held
    // by nobody, an index and the copies.
    void leaveDeadEditorsCopies(const std::vector<std::pair<RecoveryEntry, Document*>>& copies) {
        const std::string dead = root() + "/999-1";
        fs::create_directories(dead);
        std::ofstream(dead + "/lock");
        std::vector<RecoveryEntry> entries;
        for (const auto& [entry, document] : copies) {
            const auto bytes = writeNative(*document);
            std::ofstream(dead + "/" + entry.file, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
            entries.push_back(entry);
        }
        std::ofstream(dead + "/index") << recoveryIndexText(entries);
    }
};

TEST_F(RecoveryCommands, ModifiedGraphicsAreWrittenWhenDueAndGoWhenSavedClosedOrQuit) {
    startWith(30);
    ASSERT_TRUE(e().startRecovery(root(), 0));
    newGraphic(16, 8);
    newGraphic(8, 8);
    tick(1000);
    EXPECT_TRUE(index().empty());  // nothing modified yet

    e().command(cmd::Invert);  // the 8 x 8 graphic, NEW02
    tick(29000);
    EXPECT_TRUE(index().empty());  // not yet due
    tick(30000);
    auto entries = index();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, st().currentDocument->name);
    EXPECT_EQ(entries[0].originalPath, "");
    const std::string copy = folder() + "/" + entries[0].file;
    {
        std::ifstream in(copy, std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        LoadResult back = readNative(copy, bytes);
        ASSERT_TRUE(back.document);
        EXPECT_EQ(back.document->firstFrame->cells, st().currentDocument->firstFrame->cells);
    }

    // Unchanged since: not written again; changed: written at the next turn.
    fs::remove(copy);
    tick(60000);
    EXPECT_FALSE(fs::exists(copy));
    ++st().currentDocument->revision;
    tick(61000);
    EXPECT_FALSE(fs::exists(copy));
    tick(90000);
    EXPECT_TRUE(fs::exists(copy));

    // Saved: its copy goes at the next tick, due or not.
    ui.pathAnswers.push_back(scratch.path("small.tlm"));
    e().command(cmd::Save);
    tick(91000);
    EXPECT_TRUE(index().empty());
    EXPECT_FALSE(fs::exists(copy));

    // Closed without saving: the same.
    e().command(cmd::Invert);
    tick(120000);
    ASSERT_EQ(index().size(), 1u);
    ui.confirmAnswers.push_back(true);
    e().command(cmd::Close);
    tick(121000);
    EXPECT_TRUE(index().empty());

    // The editor ends normally: its folder goes.
    e().command(cmd::Invert);
    tick(150000);
    ASSERT_EQ(index().size(), 1u);
    const std::string mine = folder();
    editor.reset();
    EXPECT_FALSE(fs::exists(mine));
}

TEST_F(RecoveryCommands, OffNothingIsKept) {
    startWith(0);
    EXPECT_FALSE(e().startRecovery(root(), 0));
    newGraphic(8, 8);
    e().command(cmd::Invert);
    tick(1000000);
    EXPECT_FALSE(fs::exists(root()));
}

TEST_F(RecoveryCommands, AnUnwritableFolderIsToldOnceAndEditingGoesOn) {
    std::ofstream(scratch.path("state")) << "a file where the folder should be";
    startWith(1);
    EXPECT_FALSE(e().startRecovery(root(), 0));
    EXPECT_EQ(ui.status[0].rfind("Recovery copies can't be written: " + scratch.path("state"), 0),
              0u)
        << ui.status[0];
    newGraphic(8, 8);
    e().command(cmd::Invert);
    tick(5000);
    EXPECT_TRUE(st().currentDocument->modified);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(RecoveryCommands, LeftCopiesAreOfferedAndRestoredAsTheyWere) {
    Document ship(16, 8, true, 1);
    ship.firstFrame->setPixel(3, 2, 1);
    Document other(8, 8, false, 2);
    other.insertFrame(2, other.blankFrame());
    leaveDeadEditorsCopies({{RecoveryEntry{"1.tlm", "ship", "/home/u/ship.tlm", 1, 200000}, &ship},
                            {RecoveryEntry{"2.tlm", "NEW02", "", 2, 0}, &other}});
    ui.recoveryAnswers.push_back(RecoveryChoice::Restore);
    startWith(30);
    ASSERT_TRUE(e().startRecovery(root(), 0));
    ASSERT_EQ(ui.recoveryOffers.size(), 1u);
    const std::string& offer = ui.recoveryOffers[0].text;
    EXPECT_EQ(ui.recoveryOffers[0].caption, "Recover graphics");
    EXPECT_NE(offer.find("ship (/home/u/ship.tlm), 1970-01-0"), std::string::npos) << offer;
    EXPECT_NE(offer.find("NEW02 (never saved)"), std::string::npos) << offer;

    ASSERT_EQ(st().documentCount, 2);
    // The last one is shown, at the frame it showed.
    EXPECT_EQ(st().currentDocument->name, "NEW02");
    EXPECT_EQ(st().currentFrame, 2);
    const Document& restored = *st().documents[0];
    EXPECT_EQ(restored.name, "ship");
    EXPECT_EQ(restored.path, "/home/u/ship.tlm");
    EXPECT_TRUE(restored.modified);
    EXPECT_EQ(restored.layerCount, 2);
    EXPECT_EQ(restored.firstFrame->pixel(3, 2), 1);
    EXPECT_EQ(ui.entries[cmd::GraphicFirst], "1 - ship\tCtrl-1");
    // Now kept by this editor; the dead one's folder is gone.
    EXPECT_FALSE(fs::exists(root() + "/999-1"));
    EXPECT_EQ(index().size(), 2u);

    // Fast Save asks before replacing the file, which may have changed since.
    e().command(cmd::GraphicFirst);
    ui.confirmAnswers.push_back(false);
    std::ofstream(scratch.path("ship.tlm")) << "changed on disk";
    st().currentDocument->path = scratch.path("ship.tlm");
    e().command(cmd::FastSave);
    ASSERT_EQ(ui.confirmations.size(), 1u);
    EXPECT_EQ(ui.confirmations[0].text.rfind(scratch.path("ship.tlm"), 0), 0u);
}

TEST_F(RecoveryCommands, LaterKeepsTheCopiesAndDiscardDeletesThem) {
    Document graphic(8, 8, false, 1);
    leaveDeadEditorsCopies({{RecoveryEntry{"1.tlm", "g", "", 1, 0}, &graphic}});
    for (RecoveryChoice choice : {RecoveryChoice::Later, RecoveryChoice::Discard}) {
        ui.recoveryOffers.clear();
        ui.recoveryAnswers.push_back(choice);
        startWith(30);
        e().startRecovery(root(), 0);
        ASSERT_EQ(ui.recoveryOffers.size(), 1u);
        EXPECT_EQ(st().documentCount, 0);
        EXPECT_EQ(fs::exists(root() + "/999-1/1.tlm"), choice == RecoveryChoice::Later);
    }
    ui.recoveryOffers.clear();
    startWith(30);
    e().startRecovery(root(), 0);
    EXPECT_TRUE(ui.recoveryOffers.empty());
}

TEST_F(RecoveryCommands, APoliteStopLeavesTheUnsavedGraphicsForTheNextStart) {
    startWith(30);
    ASSERT_TRUE(e().startRecovery(root(), 0));
    newGraphic(16, 8);
    leftDown(3, 2);
    release(3, 2);   // changed a moment ago: no copy is due yet
    newGraphic(8, 8);  // unchanged: nothing to keep
    tick(1000);
    ASSERT_TRUE(index().empty());
    e().keepCopiesForNextStart();

    ui.recoveryAnswers.push_back(RecoveryChoice::Restore);
    startWith(30);
    ASSERT_TRUE(e().startRecovery(root(), 0));
    ASSERT_EQ(ui.recoveryOffers.size(), 1u);
    EXPECT_NE(ui.recoveryOffers[0].text.find("NEW01 (never saved)"), std::string::npos);
    EXPECT_EQ(ui.recoveryOffers[0].text.find("NEW02"), std::string::npos);
    ASSERT_EQ(st().documentCount, 1);
    EXPECT_EQ(st().currentLayer->pixel(3, 2), 1);
}

TEST_F(RecoveryCommands, APoliteStopWithNothingUnsavedLeavesNoFolder) {
    startWith(30);
    ASSERT_TRUE(e().startRecovery(root(), 0));
    newGraphic(16, 8);
    e().keepCopiesForNextStart();
    EXPECT_TRUE(fs::is_empty(root()));
}

// A graphic opened after another was closed may take its place in memory;
// its copy is its own all the same.
TEST_F(RecoveryCommands, AGraphicOpenedAfterAClosedOneGetsItsOwnCopy) {
    startWith(1);
    ASSERT_TRUE(e().startRecovery(root(), 0));
    for (int width : {16, 24}) {
        newGraphic(width, 8);
        leftDown(1, 1);
        release(1, 1);
        tick(width * 1000);
        const auto listed = index();
        ASSERT_EQ(listed.size(), 1u) << width;
        std::ifstream in(folder() + "/" + listed[0].file, std::ios::binary);
        const std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
        const LoadResult copy = readNative("copy", bytes);
        ASSERT_TRUE(copy.document);
        EXPECT_EQ(copy.document->firstFrame->width, width);
        e().command(cmd::Close);  // Don't save
    }
}

// Each restored graphic shows the frame it showed, and New skips the names
// the restored ones have.
TEST_F(RecoveryCommands, RestoredGraphicsKeepTheirFramesAndTheirNames) {
    Document first(8, 8, false, 1), second(8, 8, false, 2);
    for (Document* d : {&first, &second})
        for (int n = 2; n <= 3; ++n) d->insertFrame(n, d->blankFrame());
    leaveDeadEditorsCopies({{RecoveryEntry{"1.tlm", "NEW01", "", 2, 0}, &first},
                            {RecoveryEntry{"2.tlm", "NEW02", "", 3, 0}, &second}});
    ui.recoveryAnswers.push_back(RecoveryChoice::Restore);
    startWith(30);
    ASSERT_TRUE(e().startRecovery(root(), 0));
    ASSERT_EQ(st().documentCount, 2);
    EXPECT_EQ(st().currentFrame, 3);
    e().command(cmd::GraphicFirst);
    EXPECT_EQ(st().currentDocument->name, "NEW01");
    EXPECT_EQ(st().currentFrame, 2);
    EXPECT_EQ(ui.title, "NEW01* - [2/3]");
    e().command(cmd::GraphicFirst + 1);
    EXPECT_EQ(st().currentFrame, 1);  // shown once at its frame; then as any graphic

    newGraphic(8, 8);
    EXPECT_EQ(st().currentDocument->name, "NEW03");
}

}  // namespace

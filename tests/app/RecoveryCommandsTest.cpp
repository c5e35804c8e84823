// The editor's recovery copies: which graphics are written and when, when
// their copies go, and the start-up offer of copies an editor left behind.
#include <filesystem>
#include <fstream>

#include "files/NativeFormat.h"
#include "files/Recovery.h"
#include "map/MapCopy.h"
#include "map/MapDocument.h"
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

    // A 32 x 8 graphic of four one-cell tiles of their own papers, and a map
    // of 8 x 6 tiles (screens of 4 x 3) on it, shown.
    void newMapOnTiles() {
        newGraphic(32, 8);
        for (int c = 0; c < 4; ++c) plane().cell(c, 0)[8] = static_cast<uint8_t>((c * 2) << 3);
        NewMapRequest request;
        request.width = 8;
        request.height = 6;
        request.screenWidth = 4;
        request.screenHeight = 3;
        request.tileWidth = 8;
        request.tileHeight = 8;
        request.tileSet = 0;
        ui.newMapAnswers.push_back(request);
        e().command(cmd::NewMap);
        ASSERT_NE(e().shownMap(), nullptr);
    }
    // Draws the chosen tile (0: the first) at tile (tx, ty) of the map on show.
    void drawTile(int tx, int ty) {
        press(PointerKind::LeftDown, tx * 8 + 4, ty * 8 + 4, true, false);
        press(PointerKind::LeftUp, tx * 8 + 4, ty * 8 + 4, false, false);
    }
    // Tile 2 drawn at two places and tile 1 given type 5 on the map on show.
    void changeMap() {
        e().tilePanelClick(1 + 2 * 17 + 8, 1 + 8);  // the panel: a tile at scale 2, a pixel apart
        drawTile(1, 1);
        drawTile(6, 4);
        ui.tileTypeAnswers.push_back({0, 5, 0, 0});
        e().command(cmd::TileTypes);
    }
    const Document* restoredMap() {
        for (int i = 0; i < st().documentCount; ++i)
            if (st().documents[i]->isMap()) return st().documents[i].get();
        return nullptr;
    }
    const Document* tileSetOf(const Document& map) {
        for (int i = 0; i < st().documentCount; ++i)
            if (st().documents[i]->id == map.map->tileSetId) return st().documents[i].get();
        return nullptr;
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

// A map is kept as graphics are, with its tile set: a tile set with unsaved
// changes of its own has its own copy, and the map comes back on it.
TEST_F(RecoveryCommands, AModifiedMapComesBackOnItsTileSetsCopy) {
    startWith(30);
    ASSERT_TRUE(e().startRecovery(root(), 0));
    newMapOnTiles();
    changeMap();
    const TileMap drawn = e().shownMap()->map;
    tick(30000);
    auto entries = index();
    ASSERT_EQ(entries.size(), 2u);  // the tile set (never saved) and the map
    EXPECT_EQ(entries[0].isMap() + entries[1].isMap(), 1);
    e().keepCopiesForNextStart();  // the polite stop (SIGTERM, SIGHUP)

    ui.recoveryAnswers.push_back(RecoveryChoice::Restore);
    startWith(30);
    ASSERT_TRUE(e().startRecovery(root(), 0));
    ASSERT_EQ(ui.recoveryOffers.size(), 1u);
    EXPECT_NE(ui.recoveryOffers[0].text.find("MAP01 (never saved)"), std::string::npos);
    EXPECT_NE(ui.recoveryOffers[0].text.find("NEW01 (never saved)"), std::string::npos);
    ASSERT_EQ(st().documentCount, 2);
    const Document* map = restoredMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->name, "MAP01");
    EXPECT_TRUE(map->modified);
    EXPECT_EQ(map->map->map, drawn);
    EXPECT_EQ(map->map->map.at(1, 1), 2);
    EXPECT_EQ(map->map->types.typeOf(1), 5);
    EXPECT_EQ(map->map->types.nameOf(5), "deadly");
    // Its tile set is the restored copy of the graphic, modified too.
    const Document* tileSet = tileSetOf(*map);
    ASSERT_NE(tileSet, nullptr);
    EXPECT_EQ(tileSet->name, "NEW01");
    EXPECT_TRUE(tileSet->modified);
    EXPECT_EQ(tileSet->firstFrame->cell(2, 0)[8], 4 << 3);
    // The map is shown, with its star, and kept in this editor's folder.
    ASSERT_NE(e().shownMap(), nullptr);
    EXPECT_EQ(ui.title, "MAP01*");
    EXPECT_FALSE(fs::exists(root() + "/999-1"));
    EXPECT_EQ(index().size(), 2u);
}

// A tile set saved in its own file has no copy: the map's copy names the
// file, and the map comes back on the file read again.
TEST_F(RecoveryCommands, AModifiedMapOnASavedTileSetComesBackOnItsFile) {
    startWith(30);
    ASSERT_TRUE(e().startRecovery(root(), 0));
    newMapOnTiles();
    e().command(cmd::GraphicFirst);
    ui.pathAnswers.push_back(scratch.path("tiles.tlm"));
    e().command(cmd::Save);
    ASSERT_FALSE(document().modified);
    e().command(cmd::GraphicFirst + 1);
    changeMap();
    const TileMap drawn = e().shownMap()->map;
    tick(30000);
    auto entries = index();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_TRUE(entries[0].isMap());
    e().keepCopiesForNextStart();

    ui.recoveryAnswers.push_back(RecoveryChoice::Restore);
    startWith(30);
    ASSERT_TRUE(e().startRecovery(root(), 0));
    ASSERT_EQ(st().documentCount, 2);
    const Document* map = restoredMap();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->modified);
    EXPECT_EQ(map->map->map, drawn);
    EXPECT_EQ(map->map->types.typeOf(1), 5);
    const Document* tileSet = tileSetOf(*map);
    ASSERT_NE(tileSet, nullptr);
    EXPECT_EQ(tileSet->path, scratch.path("tiles.tlm"));
    EXPECT_FALSE(tileSet->modified);
    EXPECT_EQ(tileSet->firstFrame->cell(3, 0)[8], 6 << 3);
    EXPECT_EQ(ui.title, "MAP01*");

    // Its file gone, the map's copy stays for a later start, and says why.
    e().keepCopiesForNextStart();
    fs::remove(scratch.path("tiles.tlm"));
    ui.messages.clear();
    ui.recoveryAnswers.push_back(RecoveryChoice::Restore);
    startWith(30);
    ASSERT_TRUE(e().startRecovery(root(), 0));
    EXPECT_EQ(st().documentCount, 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].text.find("MAP01: its tile set " + scratch.path("tiles.tlm")),
              std::string::npos)
        << ui.messages[0].text;
}

// A map's copy follows the map: written when due, again when its tile set
// is saved (the tile set then comes back from its file), gone when the map
// is closed. A map and tile set made by Make tiles are kept from the start.
TEST_F(RecoveryCommands, AMapsCopyFollowsTheMapAndItsTileSet) {
    startWith(30);
    ASSERT_TRUE(e().startRecovery(root(), 0));
    newMapOnTiles();
    tick(30000);
    EXPECT_EQ(index().size(), 2u);  // a new map is modified; so is its never-saved tile set
    const auto mapCopy = [&]() -> std::optional<MapCopy> {
        for (const RecoveryEntry& entry : index()) {
            if (!entry.isMap()) continue;
            std::ifstream in(folder() + "/" + entry.file, std::ios::binary);
            return readMapCopy(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}));
        }
        return std::nullopt;
    };
    ASSERT_TRUE(mapCopy());
    EXPECT_NE(mapCopy()->tileSetCopy, "");
    // The tile set saved: its copy goes and the map's copy names its file, at once.
    e().command(cmd::GraphicFirst);
    ui.pathAnswers.push_back(scratch.path("tiles.tlm"));
    e().command(cmd::Save);
    tick(31000);
    ASSERT_EQ(index().size(), 1u);
    ASSERT_TRUE(mapCopy());
    EXPECT_EQ(mapCopy()->tileSetCopy, "");
    EXPECT_EQ(mapCopy()->tileSetPath, scratch.path("tiles.tlm"));
    // The map closed without saving: its copy goes.
    e().command(cmd::GraphicFirst + 1);
    e().command(cmd::Close);
    tick(32000);
    EXPECT_TRUE(index().empty());

    // Make tiles: both unsaved from the moment they open, so both are kept.
    e().command(cmd::GraphicFirst);
    ui.textAnswers.push_back("8x8");
    e().command(cmd::MakeTiles);
    ASSERT_EQ(st().documentCount, 3);
    tick(60000);
    const auto entries = index();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "tiles-tiles");
    EXPECT_EQ(entries[1].name, "tiles-map");
    EXPECT_TRUE(entries[1].isMap());
}

}  // namespace

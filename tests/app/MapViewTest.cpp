// Maps as documents of the editor: New map, the map view's tools, undo, the
// tile panel, painting from the tile set, Save and reopen, Make tiles.
#include <filesystem>

#include "app/MenuModel.h"
#include "map/MapDocument.h"
#include "map/MapRender.h"
#include "support/EditorFixture.h"

namespace {

// Paper colours of the tile set's four 8 x 8 tiles.
constexpr int kTilePaper[4] = {0, 2, 4, 6};

class MapView : public EditorWithPictures {
protected:
    // A 32 x 8 graphic of four one-cell tiles, each a paper colour of its
    // own, then a map of 8 x 6 tiles (screens of 4 x 3) on it.
    void newMapOnTiles() {
        newGraphic(32, 8);
        for (int c = 0; c < 4; ++c)
            plane().cell(c, 0)[8] = static_cast<uint8_t>(kTilePaper[c] << 3);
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
    }
    const MapDocument& map() { return *e().shownMap(); }
    int tile(int x, int y) { return map().map.at(x, y); }
    // Pointer events at the middle of tile (tx, ty).
    void at(PointerKind kind, int tx, int ty, bool left, bool right) {
        const int f = kZoom[st().settings.view.Zoom];
        e().pointer(PointerEvent{kind, (tx * 8 + 4) * f, (ty * 8 + 4) * f, left, right});
    }
    void leftDrag(std::initializer_list<std::pair<int, int>> tiles) {
        bool first = true;
        std::pair<int, int> last;
        for (const auto& t : tiles) {
            at(first ? PointerKind::LeftDown : PointerKind::Motion, t.first, t.second, true, false);
            first = false;
            last = t;
        }
        at(PointerKind::LeftUp, last.first, last.second, false, false);
    }
    void rightClick(int tx, int ty) {
        at(PointerKind::RightDown, tx, ty, false, true);
        at(PointerKind::RightUp, tx, ty, false, false);
    }
    void chooseTile(int n) {
        // Panel cells are a tile at scale 2 and a pixel apart.
        e().tilePanelClick(1 + n * 17 + 8, 1 + 8);
    }
    // The colour the canvas shows at map pixel (x, y).
    Rgb shown(int x, int y) {
        const int f = kZoom[st().settings.view.Zoom];
        return ui.surface.screen.get(x * f, y * f);
    }
    static Rgb paper(int n) { return kPaletteNormal[kTilePaper[n]]; }
};

TEST_F(MapView, NewMapJoinsTheListOnAnOpenGraphic) {
    newMapOnTiles();
    ASSERT_NE(e().shownMap(), nullptr);
    EXPECT_EQ(st().documentCount, 2);
    EXPECT_EQ(ui.newMapOffered, std::vector<std::string>{"NEW01"});
    EXPECT_EQ(ui.title, "MAP01*");
    EXPECT_EQ(ui.entries[cmd::GraphicFirst + 1], graphicEntryLabel(2, "MAP01"));
    EXPECT_EQ(st().canvasWidth, 64 * kZoom[st().settings.view.Zoom]);
    EXPECT_EQ(st().canvasHeight, 48 * kZoom[st().settings.view.Zoom]);
    ASSERT_NE(ui.tilePanel, nullptr);
    // Back to the graphic: the panel goes; to the map again: it comes back.
    e().command(cmd::GraphicFirst);
    EXPECT_EQ(ui.tilePanel, nullptr);
    EXPECT_EQ(ui.status[0].rfind("Draw tiles", 0), std::string::npos);
    EXPECT_EQ(e().shownMap(), nullptr);
    e().command(cmd::GraphicFirst + 1);
    EXPECT_NE(ui.tilePanel, nullptr);
}

TEST_F(MapView, CancelledOrImpossibleNewMapOpensNothing) {
    newGraphic(32, 8);
    e().command(cmd::NewMap);  // cancelled
    NewMapRequest odd;
    odd.tileWidth = 12;
    ui.newMapAnswers.push_back(odd);
    e().command(cmd::NewMap);
    EXPECT_EQ(st().documentCount, 1);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "A tile's sides are whole cells, 8 to 32 pixels.");
}

TEST_F(MapView, DragDrawsTheChosenTileAndUndoTakesTheWholeDrag) {
    newMapOnTiles();
    chooseTile(2);
    EXPECT_EQ(e().mapTools().chosenTile, 2);
    // A drag that skips tiles still leaves none out.
    leftDrag({{0, 0}, {3, 0}, {3, 2}});
    for (int x = 0; x <= 3; ++x) EXPECT_EQ(tile(x, 0), 2) << x;
    EXPECT_EQ(tile(3, 1), 2);
    EXPECT_EQ(tile(3, 2), 2);
    EXPECT_EQ(tile(4, 0), 0);
    EXPECT_EQ(document().history.undoCount(), 1);
    // The right button draws tile 0.
    rightClick(1, 0);
    EXPECT_EQ(tile(1, 0), 0);
    EXPECT_EQ(document().history.undoCount(), 2);
    e().command(cmd::Undo);
    EXPECT_EQ(tile(1, 0), 2);
    e().command(cmd::Undo);
    EXPECT_EQ(map().map.highestTile(), 0);
    e().command(cmd::Redo);
    EXPECT_EQ(tile(3, 2), 2);
}

TEST_F(MapView, RectangleFillAndPick) {
    newMapOnTiles();
    chooseTile(1);
    e().command(cmd::MapRectangleTool);
    EXPECT_EQ(ui.status[0].rfind("Rectangle of tiles", 0), 0u);
    at(PointerKind::LeftDown, 1, 1, true, false);
    at(PointerKind::Motion, 3, 2, true, false);
    // Until the button comes up the rectangle is only outlined.
    EXPECT_EQ(tile(2, 2), 0);
    at(PointerKind::LeftUp, 3, 2, false, false);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(tile(x, y), x >= 1 && x <= 3 && y >= 1 && y <= 2 ? 1 : 0) << x << "," << y;

    chooseTile(3);
    e().command(cmd::MapFillTool);
    at(PointerKind::LeftDown, 0, 0, true, false);
    at(PointerKind::LeftUp, 0, 0, false, false);
    EXPECT_EQ(tile(0, 0), 3);
    EXPECT_EQ(tile(7, 5), 3);
    EXPECT_EQ(tile(2, 2), 1);  // inside the rectangle, not joined

    e().command(cmd::MapPickTool);
    at(PointerKind::LeftDown, 2, 1, true, false);
    at(PointerKind::LeftUp, 2, 1, false, false);
    EXPECT_EQ(e().mapTools().chosenTile, 1);
    EXPECT_EQ(document().history.undoCount(), 2);  // picking changes no tile
    e().command(cmd::Undo);
    EXPECT_EQ(tile(0, 0), 0);
    EXPECT_EQ(tile(2, 2), 1);
}

TEST_F(MapView, CopyCutAndPasteWithGhostAndEscape) {
    newMapOnTiles();
    chooseTile(2);
    leftDrag({{0, 0}, {1, 0}});
    e().command(cmd::MapSelectTool);
    leftDrag({{0, 0}, {1, 1}});
    EXPECT_EQ(e().mapTools().selection.width(), 2);
    e().command(cmd::Cut);
    EXPECT_EQ(tile(0, 0), 0);
    EXPECT_EQ(e().mapTools().clipboard.width, 2);
    e().command(cmd::Paste);
    at(PointerKind::Motion, 5, 4, false, false);
    // The ghost shows where the block would land, over the map.
    const int f = kZoom[st().settings.view.Zoom];
    EXPECT_NE(ui.surface.screen.get(5 * 8 * f + 3, 4 * 8 * f + 3),
              ui.surface.screen.get(0 * 8 * f + 3, 3 * 8 * f + 3));
    EXPECT_EQ(tile(5, 4), 0);
    at(PointerKind::LeftDown, 5, 4, true, false);
    at(PointerKind::LeftUp, 5, 4, false, false);
    EXPECT_EQ(tile(5, 4), 2);
    EXPECT_EQ(tile(6, 4), 2);
    EXPECT_EQ(tile(5, 5), 0);
    e().key(kKeyEscape);
    EXPECT_EQ(ui.status[0].rfind("Select a block", 0), 0u);
    e().command(cmd::Undo);
    EXPECT_EQ(tile(5, 4), 0);
    e().command(cmd::Undo);
    EXPECT_EQ(tile(0, 0), 2);
}

TEST_F(MapView, PaintsFromTheTileSetAndFollowsItsEdits) {
    newMapOnTiles();
    chooseTile(1);
    leftDrag({{2, 1}});
    EXPECT_EQ(shown(2 * 8 + 1, 1 * 8 + 1), paper(1));
    EXPECT_EQ(shown(0 * 8 + 1, 1 * 8 + 1), paper(0));
    // Tile 1's paper changed in its graphic shows on the map at once.
    e().command(cmd::GraphicFirst);
    plane().cell(1, 0)[8] = 5 << 3;
    e().command(cmd::GraphicFirst + 1);
    EXPECT_EQ(shown(2 * 8 + 1, 1 * 8 + 1), kPaletteNormal[5]);
}

TEST_F(MapView, ScreenBordersAndGrid) {
    newMapOnTiles();
    e().command(cmd::ZoomFirst + 3);  // x4
    // The screen edge at tile column 4, the tile grid at the end of tile 0.
    EXPECT_EQ(packedRgb(ui.surface.screen.get(4 * 32, 20)), kScreenBorderColour);
    EXPECT_EQ(packedRgb(ui.surface.screen.get(31, 20)), kTileGridColour);
    e().command(cmd::TileGrid);
    EXPECT_EQ(ui.surface.screen.get(31, 20), paper(0));
}

TEST_F(MapView, StatusBarNamesTileScreenTypeAndByte) {
    newMapOnTiles();
    chooseTile(3);
    leftDrag({{5, 4}});
    at(PointerKind::Motion, 5, 4, false, false);
    EXPECT_EQ(ui.status[1], "Tile (5, 4) - screen 3 - tile 3 type 0 (empty)");
    EXPECT_EQ(ui.status[2], "byte 37");
}

TEST_F(MapView, GraphicCommandsLeaveTheMapAlone) {
    newMapOnTiles();
    const uint64_t revision = document().revision;
    for (int id : {cmd::Invert, cmd::FlipX, cmd::InsertNextFrame, cmd::UseMask, cmd::Erase})
        e().command(id);
    EXPECT_EQ(document().revision, revision);
    EXPECT_EQ(document().frameCount, 1);
}

TEST_F(MapView, TileSetOfAnOpenMapStaysOpen) {
    newMapOnTiles();
    e().command(cmd::GraphicFirst);
    e().command(cmd::Close);
    EXPECT_EQ(st().documentCount, 2);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "NEW01 is the tile set of the map MAP01: close the map first.");
    e().command(cmd::GraphicFirst + 1);
    e().command(cmd::Close);  // unsaved: the fake answers Don't save
    e().command(cmd::Close);
    EXPECT_EQ(st().documentCount, 0);
}

TEST_F(MapView, SavedMapReopensWithItsTiles) {
    newMapOnTiles();
    chooseTile(2);
    leftDrag({{0, 0}, {7, 5}});
    const TileMap drawn = map().map;
    ui.pathAnswers.push_back(dir.path("level"));
    e().command(cmd::Save);
    EXPECT_EQ(ui.title, "level");
    EXPECT_TRUE(std::filesystem::exists(dir.path("level.tmx")));
    EXPECT_TRUE(std::filesystem::exists(dir.path("level.tsx")));
    EXPECT_TRUE(std::filesystem::exists(dir.path("level.tlm")));
    EXPECT_EQ(codec.saved.count(dir.path("level.png")), 1u);
    // The tile set had no file: it is now the saved .tlm, and saved.
    EXPECT_EQ(st().documents[0]->path, dir.path("level.tlm"));
    EXPECT_FALSE(st().documents[0]->modified);
    // A change and its undo come back to the save point.
    leftDrag({{0, 5}});
    EXPECT_EQ(ui.title, "level*");
    e().command(cmd::Undo);
    EXPECT_EQ(ui.title, "level");

    e().command(cmd::Close);
    e().command(cmd::Close);
    ui.pathAnswers.push_back(dir.path("level.tmx"));
    e().command(cmd::OpenMap);
    ASSERT_NE(e().shownMap(), nullptr);
    EXPECT_EQ(map().map, drawn);
    EXPECT_EQ(st().documentCount, 2);
    EXPECT_EQ(ui.title, "level");
    EXPECT_EQ(tile(1, 1), 2);
    EXPECT_EQ(st().documents[0]->firstFrame->cell(2, 0)[8], kTilePaper[2] << 3);
    // (Away from screen 0's number in its top-left corner.)
    EXPECT_EQ(shown(12, 12), paper(2));

    // Recent files opens it as a map too.
    e().command(cmd::Close);
    e().command(cmd::Close);
    ASSERT_FALSE(ui.recentShown.empty());
    EXPECT_EQ(ui.recentShown[0], dir.path("level.tmx"));
    e().command(cmd::RecentFirst);
    ASSERT_NE(e().shownMap(), nullptr);
    EXPECT_EQ(map().map, drawn);
}

TEST_F(MapView, MakeTilesGivesATileSetAndAMapBothUnsaved) {
    newGraphic(256, 192);
    // Seven papers other than the blank cells' white: seven tiles and the blank one.
    for (int c = 0; c < 32; ++c) plane().cell(c, c % 24)[8] = static_cast<uint8_t>((c % 7) << 3);
    ui.textAnswers.push_back("8x8");
    e().command(cmd::MakeTiles);
    ASSERT_EQ(st().documentCount, 3);
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages.back().text, "768 cells → 8 tiles");
    EXPECT_TRUE(st().documents[1]->modified);
    EXPECT_TRUE(st().documents[2]->modified);
    EXPECT_EQ(ui.title, "NEW01-map*");
    ASSERT_NE(e().shownMap(), nullptr);
    EXPECT_EQ(map().map.width, 32);
    // The map draws the screen again.
    EXPECT_EQ(shown(8 * 3 + 1, 8 * 3 + 1), kPaletteNormal[3]);

    // No file holds either: a change undone leaves the map unsaved, and
    // closing either asks first.
    chooseTile(2);
    leftDrag({{0, 0}});
    e().command(cmd::Undo);
    EXPECT_EQ(ui.title, "NEW01-map*");
    EXPECT_TRUE(document().modified);
    ui.saveAnswers.push_back(SaveAnswer::Cancel);
    e().command(cmd::Close);
    EXPECT_EQ(ui.saveQuestions.size(), 1u);
    e().command(cmd::GraphicFirst + 1);
    EXPECT_EQ(ui.title, "NEW01-tiles*");
}

// A change of tile types is one undo step, from the save point like any
// other; the same types given again record nothing.
TEST_F(MapView, ATileTypesChangeIsOneUndoStep) {
    newMapOnTiles();
    ui.pathAnswers.push_back(dir.path("level"));
    e().command(cmd::Save);
    ASSERT_EQ(ui.title, "level");
    const int steps = document().history.undoCount();
    ui.tileTypeAnswers.push_back({0, 2, 5, 0});
    e().command(cmd::TileTypes);
    EXPECT_EQ(document().history.undoCount(), steps + 1);
    EXPECT_EQ(ui.title, "level*");
    ui.tileTypeAnswers.push_back({0, 2, 5, 0});
    e().command(cmd::TileTypes);
    e().command(cmd::TileTypes);  // cancelled
    EXPECT_EQ(document().history.undoCount(), steps + 1);

    e().command(cmd::Undo);
    EXPECT_EQ(map().types.typeOf(1), 0);
    EXPECT_EQ(map().types.typeOf(2), 0);
    EXPECT_EQ(ui.title, "level");
    // The dialog shows the types as they are again.
    e().command(cmd::TileTypes);
    EXPECT_EQ(ui.tileTypesShown, (std::vector<int>{0, 0, 0, 0}));
    e().command(cmd::Redo);
    EXPECT_EQ(map().types.typeOf(1), 2);
    EXPECT_EQ(map().types.typeOf(2), 5);
    EXPECT_EQ(ui.title, "level*");
    // Saved with the new types, which a reopened map has.
    e().command(cmd::FastSave);
    EXPECT_EQ(ui.title, "level");
    e().command(cmd::Close);
    e().command(cmd::Close);
    ui.pathAnswers.push_back(dir.path("level.tmx"));
    e().command(cmd::OpenMap);
    ASSERT_NE(e().shownMap(), nullptr);
    EXPECT_EQ(map().types.typeOf(2), 5);
}

TEST_F(MapView, TileTypesAreListedAndSet) {
    newMapOnTiles();
    ui.tileTypeAnswers.push_back({0, 2, 5, 0});
    e().command(cmd::TileTypes);
    EXPECT_EQ(ui.tileTypesShown, (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(map().types.typeOf(2), 5);
    chooseTile(2);
    EXPECT_EQ(ui.status[1], "Tile 2 chosen (deadly)");
    // The tint shows tile types over the tiles.
    chooseTile(1);
    leftDrag({{0, 0}});
    e().command(cmd::TintTypes);
    EXPECT_NE(shown(1, 1), paper(1));
}

}  // namespace

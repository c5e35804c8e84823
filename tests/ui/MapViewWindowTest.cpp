// The map view at the real window, with real mouse input through the X
// server: a new map from the Map menu, a tile chosen on the tile panel and
// drawn by a drag, a rectangle and a fill, undo, and the map saved and opened
// again.
#include <filesystem>

#include <wx/choice.h>
#include <wx/spinctrl.h>
#include <wx/uiaction.h>

#include "UiTestSupport.h"
#include "app/CommandIds.h"
#include "canvas/Palette.h"
#include "map/MapDocument.h"
#include "map/ui/TilePanelWindow.h"

using namespace uitest;

namespace {

// Papers of the tile set's four 8 x 8 tiles: black, red, green, yellow.
constexpr int kPaper[4] = {0, 2, 4, 6};

// Each test starts with a 32 x 8 graphic open and an 8 x 6 map drawn from its four tiles. The
// helpers take tile coordinates and tile numbers. Input goes through the simulator as real mouse
// events, so it takes effect only once events are pumped.
class MapAtTheWindow : public ::testing::Test {
protected:
    TestFrame frame;  // x8
    wxUIActionSimulator sim;

    void SetUp() override {
        {
            DialogScript dialogs;
            dialogs.newGraphic(32, 8);
            command(*frame, cmd::New);
        }
        Layer& tiles = *frame->editor().state().currentLayer;
        // Byte 8 of a cell follows its eight pixel rows and holds the colours, with the paper from
        // bit 3 up: tile 1 gets 2 << 3 = 16, red. The pixel rows stay clear, so each tile is one
        // flat colour that a single screen pixel can identify.
        for (int c = 0; c < 4; ++c) tiles.cell(c, 0)[8] = static_cast<uint8_t>(kPaper[c] << 3);
        DialogScript dialogs;
        // The answer is queued before the command runs, because the dialog opens inside it.
        dialogs.expect(
            "New map", [](wxDialog* d) { return d->GetTitle() == "New map"; },
            [](wxDialog* d) {
                std::vector<wxSpinCtrl*> spins;
                std::vector<wxChoice*> choices;
                for (wxWindow* child : d->GetChildren()) {
                    if (auto* s = dynamic_cast<wxSpinCtrl*>(child)) spins.push_back(s);
                    if (auto* c = dynamic_cast<wxChoice*>(child)) choices.push_back(c);
                }
                // The controls are told apart only by their order among the dialog's children, so
                // the counts are checked before any indexing. Cancelling ends the dialog with a
                // recorded failure.
                if (spins.size() != 4 || choices.size() != 2) {
                    ADD_FAILURE() << "the New map dialog's controls";
                    return static_cast<int>(wxID_CANCEL);
                }
                spins[0]->SetValue(8);  // map width
                spins[1]->SetValue(6);
                spins[2]->SetValue(4);  // screen width
                spins[3]->SetValue(3);
                choices[0]->SetSelection(0);  // 8 x 8
                EXPECT_EQ(choices[1]->GetString(0), "NEW01");
                choices[1]->SetSelection(0);
                return static_cast<int>(wxID_OK);
            });
        command(*frame, cmd::NewMap);
        pump(5);
    }

    // Looked up on every call, so it follows the map that is shown now, also after reopening. A
    // map must be shown, since the pointer is dereferenced unchecked.
    const MapDocument& map() { return *frame->editor().shownMap(); }
    // At x8 an 8-pixel tile covers 64 canvas pixels, and 40 lands inside it: tile (3, 2) gives
    // (232, 168).
    wxPoint tileOnCanvas(int tx, int ty) { return onCanvas(*frame, tx * 64 + 40, ty * 64 + 40); }
    // The list must not be empty; one entry makes a plain click. Events are pumped after each step
    // so that the press, the moves and the release are handled one by one.
    void dragOver(const std::vector<std::pair<int, int>>& tiles) {
        sim.MouseMove(tileOnCanvas(tiles[0].first, tiles[0].second));
        pump(3);
        sim.MouseDown();
        pump(3);
        for (size_t i = 1; i < tiles.size(); ++i) {
            sim.MouseMove(tileOnCanvas(tiles[i].first, tiles[i].second));
            pump(3);
        }
        sim.MouseUp();
        pump(5);
    }
    void clickTile(int tx, int ty) { dragOver({{tx, ty}}); }
    // Takes a tile number, not a colour number: 2 looks up kPaper[2] = 4, green.
    wxColour paper(int n) {
        const Rgb c = kPaletteNormal[kPaper[n]];
        return wxColour(c.r, c.g, c.b);
    }
    bool shows(int tx, int ty, int n) {
        return screenShows(*frame, tx * 64 + 40, ty * 64 + 40, paper(n));
    }
};

TEST_F(MapAtTheWindow, ChooseDrawRectangleFillUndoSaveAndReopen) {
    ASSERT_NE(frame->editor().shownMap(), nullptr);
    EXPECT_EQ(frame->GetTitle(), "MAP01*");
    // The same window is checked again after closing and reopening, so the panel has to be hidden
    // and shown, not rebuilt.
    TilePanelWindow* panel = frame->tilePanelWindow();
    ASSERT_TRUE(panel->IsShown());
    EXPECT_EQ(frame->canvasWindow()->GetSize(), wxSize(512, 384));
    // Every tile the test clicks is in view.
    ASSERT_GE(frame->canvasView().clientHeight, 4 * 64);

    // Tile 2 chosen by a click on the panel (tiles at x2, a pixel apart).
    sim.MouseMove(panel->ClientToScreen(wxPoint(1 + 2 * 17 + 8, 9)));
    pump(3);
    sim.MouseClick();
    ASSERT_TRUE(pumpUntil([&] { return frame->editor().mapTools().chosenTile == 2; }));

    // The pointer jumps from (0, 0) to (3, 0), so tiles 1 and 2 of the row are set only if the
    // tool joins the points.
    dragOver({{0, 0}, {3, 0}, {3, 2}});
    for (int x = 0; x <= 3; ++x) EXPECT_EQ(map().map.at(x, 0), 2) << x;
    EXPECT_EQ(map().map.at(3, 2), 2);
    EXPECT_TRUE(shows(2, 0, 2));

    command(*frame, cmd::MapRectangleTool);
    sim.MouseMove(panel->ClientToScreen(wxPoint(1 + 1 * 17 + 8, 9)));
    pump(3);
    sim.MouseClick();
    ASSERT_TRUE(pumpUntil([&] { return frame->editor().mapTools().chosenTile == 1; }));
    dragOver({{5, 3}, {6, 4}, {7, 5}});
    EXPECT_EQ(map().map.at(5, 3), 1);
    EXPECT_EQ(map().map.at(7, 5), 1);
    // Just left of the rectangle's first column, so it must stay tile 0.
    EXPECT_EQ(map().map.at(4, 3), 0);
    EXPECT_TRUE(shows(6, 4, 1));

    command(*frame, cmd::MapFillTool);
    sim.MouseMove(panel->ClientToScreen(wxPoint(1 + 3 * 17 + 8, 9)));
    pump(3);
    sim.MouseClick();
    ASSERT_TRUE(pumpUntil([&] { return frame->editor().mapTools().chosenTile == 3; }));
    clickTile(1, 3);
    EXPECT_EQ(map().map.at(1, 3), 3);
    EXPECT_EQ(map().map.at(0, 5), 3);
    // Reached from (1, 3) by way of (3, 3) and (4, 3), below the drawn column and then up its
    // right side.
    EXPECT_EQ(map().map.at(6, 0), 3);
    EXPECT_EQ(map().map.at(6, 4), 1);
    EXPECT_TRUE(shows(1, 3, 3));
    saveWindowScreenshot(*frame, buildDir() + "/screenshot-map.png");

    // Undo takes the fill away, one step.
    sim.Char('z', wxMOD_CONTROL);
    ASSERT_TRUE(pumpUntil([&] { return map().map.at(1, 3) == 0; }));
    EXPECT_TRUE(shows(1, 3, 0));
    EXPECT_EQ(map().map.at(6, 4), 1);
    // A copy, because the document behind map() is closed before the comparison.
    const TileMap drawn = map().map;

    // Saved, closed, and opened again.
    const std::string path = frame.dir() + "/level.tmx";
    {
        DialogScript dialogs;
        dialogs.file(path);
        command(*frame, cmd::Save);
    }
    EXPECT_EQ(frame->GetTitle(), "level");
    EXPECT_TRUE(std::filesystem::exists(frame.dir() + "/level.tsx"));
    EXPECT_TRUE(std::filesystem::exists(frame.dir() + "/level.png"));
    // Two documents are open, the map and the graphic its tiles came from, so it takes two closes
    // to reach zero.
    command(*frame, cmd::Close);
    command(*frame, cmd::Close);
    ASSERT_EQ(frame->editor().state().documentCount, 0);
    EXPECT_FALSE(panel->IsShown());
    {
        DialogScript dialogs;
        dialogs.file(path);
        command(*frame, cmd::OpenMap);
    }
    ASSERT_NE(frame->editor().shownMap(), nullptr);
    EXPECT_EQ(map().map.tiles, drawn.tiles);
    EXPECT_EQ(map().map.screenWidth, 4);
    EXPECT_EQ(map().map.screenHeight, 3);
    EXPECT_TRUE(panel->IsShown());
    // The graphic was closed too, so the red of tile 1 has to come from the saved files.
    EXPECT_TRUE(shows(6, 4, 1));
}

}  // namespace

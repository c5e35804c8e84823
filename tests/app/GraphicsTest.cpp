// Open graphics: slots, File-menu entries, title, New, Close, Rename, Quit.
#include "app/MenuModel.h"
#include "support/EditorFixture.h"

namespace {

using Graphics = EditorFixture;

// Sends command numbers and pointer events to the editor and reads the answers off a fake window:
// title, status fields, menu entries, messages and questions. Dialog answers are queued in the
// fake before the command that asks for them, and a rename with nothing queued counts as
// cancelled. Slots are numbered from 1 in the menu, while the commands and the documents array
// count from 0, so GraphicFirst + 1 picks slot 2. Tests that change a warning setting replace the
// fake window and call start() again before they go on.
TEST_F(Graphics, StartsWithNothingOpen) {
    EXPECT_EQ(ui.title, "Tilmora v1.20");
    EXPECT_EQ(ui.status[0], "Tilmora");
    EXPECT_EQ(ui.canvasW, 1);
    // Commands on the current graphic do nothing.
    for (int id : {cmd::Close, cmd::Rename, cmd::Save, cmd::FastSave, cmd::Undo, cmd::NextFrame})
        e().command(id);
    e().pointer(PointerEvent{PointerKind::LeftDown, 0, 0, true, false});
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(ui.pathRequests.empty());
    EXPECT_EQ(ui.status[1], "");
}

TEST_F(Graphics, SettingsFailureShowsInTheStatusBar) {
    // The last argument, false, brings up the failure text. This second editor writes to the same
    // fake window as the fixture's own.
    Editor failed(ui, Settings{}, nullptr, false);
    EXPECT_EQ(ui.status[0], "Tilmora.ini failed. Using defaults");
}

// A start-up report names the file and the reason, is shown whole as a
// notice, and the status bar keeps it while the pointer moves over the
// canvas, until the notice is dismissed.
TEST_F(Graphics, StartupReportStaysUntilDismissed) {
    const std::string report =
        "/home/u/.config/tilmora/Tilmora.ini, line 30: Export_preset given again; the last one "
        "holds";
    e().reportAtStart(report);
    ASSERT_EQ(ui.notices.size(), 1u);
    EXPECT_EQ(ui.notices[0], report);
    newGraphic(32, 32);
    // Motion over an open graphic would normally write to the status bar, so these moves try to
    // push the report out.
    for (int x : {3, 10, 20}) e().pointer(PointerEvent{PointerKind::Motion, x, 4, false, false});
    EXPECT_EQ(ui.status[0], report);
    e().dismissNotice();
    EXPECT_NE(ui.status[0], report);
    // Once dismissed, the report must not come back with the next move.
    e().pointer(PointerEvent{PointerKind::Motion, 5, 4, false, false});
    EXPECT_NE(ui.status[0], report);
}

TEST_F(Graphics, EntryLabelRule) {
    EXPECT_EQ(graphicEntryLabel(3, "NEW03"), "3 - NEW03\tCtrl-3");
    // Only ten digit keys exist: slot 10 takes Ctrl-0, and slots 11 and 12 get a label without a
    // key.
    EXPECT_EQ(graphicEntryLabel(10, "X"), "10 - X\tCtrl-0");
    EXPECT_EQ(graphicEntryLabel(11, "X"), "11 - X");
    EXPECT_EQ(graphicEntryLabel(12, "X"), "12 - X");
}

TEST_F(Graphics, NewNamesTheGraphicAndShowsIt) {
    newGraphic(32, 32);
    EXPECT_EQ(ui.title, "NEW01");
    EXPECT_EQ(ui.entries[cmd::GraphicFirst], "1 - NEW01\tCtrl-1");
    // Width in characters of 8 pixels: 32 / 8 = 4.
    EXPECT_EQ(st().graphicWidthChars, 4);
    EXPECT_EQ(st().currentFrame, 1);
    EXPECT_EQ(st().currentDocument->modified, 0);
    EXPECT_FALSE(e().commandState(cmd::UseMask).checked);
    EXPECT_FALSE(e().commandState(cmd::ViewMask).checked);
    // A new graphic is shown at 8 screen pixels to each of its own, which is also why pointer
    // positions further down are multiplied by 8.
    EXPECT_EQ(ui.canvasW, 32 * 8);
    // White paper everywhere on the canvas.
    EXPECT_EQ(ui.surface.screen.get(5, 5), (Rgb{200, 196, 200}));
}

TEST_F(Graphics, CancelledNewConsumesNoNumber) {
    // An empty optional stands for the size dialog being cancelled.
    ui.sizeAnswers.push_back(std::nullopt);
    e().command(cmd::New);
    EXPECT_EQ(st().documentCount, 0);
    newGraphic(8, 8);
    EXPECT_EQ(ui.title, "NEW01");
}

TEST_F(Graphics, NewNumbersWrapToZeroAfterNinetyNine) {
    // Each graphic is closed at once because only 12 fit. The number goes on counting across
    // closes, so the hundredth graphic is the one that wraps.
    for (int i = 1; i <= 99; ++i) {
        newGraphic(8, 8);
        e().command(cmd::Close);
    }
    newGraphic(8, 8);
    EXPECT_EQ(ui.title, "NEW00");
    e().command(cmd::Close);
    newGraphic(8, 8);
    EXPECT_EQ(ui.title, "NEW01");
}

TEST_F(Graphics, TwelveGraphicsThenTheLimitMessage) {
    for (int i = 0; i < 12; ++i) newGraphic(8, 8);
    EXPECT_EQ(ui.entries[cmd::GraphicFirst + 9], "10 - NEW10\tCtrl-0");
    EXPECT_EQ(ui.entries[cmd::GraphicFirst + 11], "12 - NEW12");
    // This answer is bait: a size dialog would take it from the queue, so finding it still there
    // proves the limit is checked first.
    ui.sizeAnswers.push_back(GraphicSize{8, 8});
    e().command(cmd::New);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Can't open more than 12 graphics");
    EXPECT_EQ(ui.messages[0].caption, "Tilmora");
    EXPECT_EQ(ui.sizeAnswers.size(), 1u);  // the dialog was never shown
    EXPECT_EQ(st().documentCount, 12);
}

// Slots ONE, TWO, SIX; closing TWO makes SIX current in slot 2; closing the
// last slot makes the one before current.
TEST_F(Graphics, CloseRelabelsAndPicksTheNextGraphic) {
    for (const char* name : {"ONE", "TWO", "SIX"}) {
        newGraphic(8, 8);
        // The name is set directly, without the rename command, so the entry checked below can
        // only read SIX if closing writes the labels anew.
        st().currentDocument->name = name;
    }
    e().command(cmd::GraphicFirst + 1);
    EXPECT_EQ(ui.title, "TWO");
    e().command(cmd::Close);
    EXPECT_EQ(ui.title, "SIX");
    EXPECT_EQ(ui.entries[cmd::GraphicFirst + 1], "2 - SIX\tCtrl-2");
    // SIX moved down from slot 3 to 2, and the entry it left must be gone from the menu, not just
    // blank.
    EXPECT_EQ(ui.entries.count(cmd::GraphicFirst + 2), 0u);
    EXPECT_TRUE(ui.confirmations.empty());  // nothing was modified

    e().command(cmd::Close);  // SIX was in the last slot
    EXPECT_EQ(ui.title, "ONE");
    e().command(cmd::Close);
    EXPECT_EQ(ui.title, "Tilmora v1.20");
    EXPECT_TRUE(ui.entries.empty());
    EXPECT_EQ(ui.canvasW, 1);
    EXPECT_EQ(st().documentCount, 0);
}

TEST_F(Graphics, CloseAsksOnlyForModifiedGraphics) {
    // The question needs both the warning switched on and a modified graphic. In the last two rows
    // one of these is lacking, so the graphic closes although Cancel is waiting in the queue.
    struct Case {
        int warn;
        bool modified;
        SaveAnswer answer;
        bool asked;
        bool closed;
    } cases[] = {
        {1, true, SaveAnswer::Cancel, true, false},
        {1, true, SaveAnswer::DontSave, true, true},
        {0, true, SaveAnswer::Cancel, false, true},
        {1, false, SaveAnswer::Cancel, false, true},
    };
    for (const auto& c : cases) {
        settings.warnings.Warn_closefile = c.warn;
        ui = FakeUi{};
        start();
        newGraphic(8, 8);
        st().currentDocument->modified = c.modified;
        // Queued for every row, asked or not: an unexpected question would take the Cancel and
        // leave the graphic open, which the count below would show.
        ui.saveAnswers.push_back(c.answer);
        e().command(cmd::Close);
        EXPECT_EQ(!ui.saveQuestions.empty(), c.asked);
        if (c.asked) {
            EXPECT_EQ(ui.saveQuestions[0].text,
                      "Unsaved work in NEW01 will be lost.\nSave it first?");
            EXPECT_EQ(ui.saveQuestions[0].caption, "Warning");
        }
        EXPECT_TRUE(ui.confirmations.empty());
        EXPECT_EQ(st().documentCount == 0, c.closed);
    }
}

TEST_F(Graphics, QuitNamesTheUnsavedGraphicsOnce) {
    newGraphic(8, 8);
    newGraphic(8, 8);
    newGraphic(8, 8);
    EXPECT_TRUE(e().mayClose());
    EXPECT_TRUE(ui.saveQuestions.empty());
    // First and third of three, so the text must list NEW01 and NEW03 and pass over NEW02.
    st().documents[0]->modified = 1;
    st().documents[2]->modified = 1;
    // One answer for each of the two mayClose calls: Cancel makes the first false, DontSave makes
    // the second true.
    ui.saveAnswers = {SaveAnswer::Cancel, SaveAnswer::DontSave};
    EXPECT_FALSE(e().mayClose());
    EXPECT_TRUE(e().mayClose());
    // One question per call, even with two graphics unsaved.
    ASSERT_EQ(ui.saveQuestions.size(), 2u);
    EXPECT_EQ(ui.saveQuestions[0].text,
              "Unsaved work will be lost in:\nNEW01\nNEW03\nSave them first?");
    EXPECT_TRUE(ui.pathRequests.empty());
    e().command(cmd::Quit);
    EXPECT_TRUE(ui.closeRequested);
    // Off: no question.
    settings.warnings.Warn_exitprogram = 0;
    ui = FakeUi{};
    start();
    newGraphic(8, 8);
    st().documents[0]->modified = 1;
    // Would make mayClose false if the question were asked after all.
    ui.saveAnswers.push_back(SaveAnswer::Cancel);
    EXPECT_TRUE(e().mayClose());
    EXPECT_TRUE(ui.saveQuestions.empty());
}

TEST_F(Graphics, RenameChangesNameAndForgetsThePath) {
    newGraphic(8, 8);
    // Stands in for a graphic that has been saved. The rename must empty the path, or the new name
    // would stay tied to the old file.
    st().currentDocument->path = "/tmp/x.tlm";
    ui.textAnswers.push_back(std::string("SHIP"));
    e().command(cmd::Rename);
    EXPECT_EQ(ui.title, "SHIP*");  // not saved under that name
    EXPECT_EQ(st().currentDocument->path, "");
    EXPECT_EQ(st().currentDocument->modified, 1);
    EXPECT_EQ(ui.entries[cmd::GraphicFirst], "1 - SHIP\tCtrl-1");
    e().command(cmd::Rename);  // cancelled
    EXPECT_EQ(ui.title, "SHIP*");
    // An empty string is an answer, unlike an empty queue, so it brings a message where the
    // cancelled rename was silent.
    ui.textAnswers.push_back(std::string());  // an empty name is refused
    e().command(cmd::Rename);
    EXPECT_EQ(st().currentDocument->name, "SHIP");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, "Rename File");
}

TEST_F(Graphics, ThePointerReadOutGoesWithItsGraphic) {
    newGraphic(16, 16);
    e().pointer(PointerEvent{PointerKind::Motion, 12 * 8, 3 * 8, false, false});
    // rfind with position 0 tests for a prefix only: whatever follows the coordinates is left
    // open.
    EXPECT_EQ(ui.status[1].rfind("P:(12, 3)", 0), 0u);
    newGraphic(8, 8);  // another graphic is shown
    EXPECT_EQ(ui.status[1], "");
    e().pointer(PointerEvent{PointerKind::Motion, 4 * 8, 4 * 8, false, false});
    // The 16 x 16 graphic comes back on show, and its earlier read-out must not return with it.
    e().command(cmd::Close);
    e().command(cmd::GraphicFirst);
    EXPECT_EQ(ui.status[1], "");
    e().command(cmd::Close);
    EXPECT_EQ(ui.status[1], "");
}

TEST_F(Graphics, TitleShowsTheFrameOfSeveral) {
    newGraphic(16, 16);
    st().currentDocument->name = "SHIP";
    // Two inserts make three frames with the last one current, and one step back gives 2 of 3. The
    // inserts also count as changes, hence the star.
    e().command(cmd::InsertNextFrame);
    e().command(cmd::InsertNextFrame);
    e().command(cmd::PreviousFrame);
    EXPECT_EQ(ui.title, "SHIP* - [2/3]");
}

TEST_F(Graphics, SwitchingAndNewDropTheZone) {
    newGraphic(16, 16);
    settings.view.Cursor_Mode = 1;
    cursorMode(1);
    // The two right clicks are opposite corners, so the zone covers (1, 1) to (3, 3) and the point
    // (2, 2) read below.
    rightDown(1, 1);
    rightDown(3, 3);
    ASSERT_EQ(st().selectionState, ZoneState::Closed);
    EXPECT_EQ(stripColour(2, 2), (Rgb{220, 216, 220}));  // highlighted
    newGraphic(8, 8);
    EXPECT_EQ(st().selectionState, ZoneState::None);
    // Going back does not restore the zone: it belongs to the editor's state and is not remembered
    // with the graphic.
    e().command(cmd::GraphicFirst);
    EXPECT_EQ(st().selectionState, ZoneState::None);
    EXPECT_EQ(stripColour(2, 2), (Rgb{200, 196, 200}));
}

}  // namespace

// Twelve open graphics of three masked frames would hold 2 MB of pictures per
// plane: only the current frame of the graphic on show keeps any, and only
// those on show (the canvas's at x1-x3, the mask's while it is viewed, the
// frame strip's).
TEST_F(Graphics, OnlyThePicturesOnShowAreKept) {
    // Lists the scales a plane holds a picture for, as digits: previews[0] is scale 1, so a
    // picture at x3 alone gives "3" and none gives an empty string.
    const auto kept = [](const Layer& plane) {
        std::string scales;
        for (int s = 0; s < 3; ++s)
            if (plane.previews[s]) scales += std::to_string(s + 1);
        return scales;
    };
    // Walks every frame of every open graphic and passes over the current layer, which the steps
    // check by themselves. Empty slots are null and a frame may have no mask, so both are tested
    // before use.
    const auto othersKeepNone = [&] {
        for (const auto& document : st().documents) {
            if (!document) continue;
            for (Layer* f = document->firstFrame.get(); f; f = f->next.get()) {
                if (f == st().currentLayer) continue;
                if (!kept(*f).empty() || (f->mask && !kept(*f->mask).empty())) return false;
            }
        }
        return true;
    };
    // The frame strip keeps pictures of its own (they show the zone), so
    // the previews kept are the canvas's alone, whether the strip shows or not.
    newGraphic(64, 64);  // the strip draws it at scale 1
    e().command(cmd::InsertNextFrame);
    // Gives the frames their masks. The steps below dereference the current one's mask, so this
    // has to come first.
    e().command(cmd::UseMask);
    newGraphic(16, 16);
    e().command(cmd::GraphicFirst);
    e().command(cmd::NextFrame);
    // The steps build on each other: zoom, mask view and strip stay as the step before left them.
    // ZoomFirst + 2 is x3, so viewing the mask next moves the "3" from the frame to the mask, and
    // viewing the frame again moves it back. ZoomFirst + 4 and + 5 are beyond x3 and keep nothing.
    struct Step {
        int command;
        const char *frame, *mask;
    } steps[] = {
        {cmd::ZoomFirst + 5, "", ""},  {cmd::ZoomFirst + 0, "1", ""}, {cmd::ZoomFirst + 2, "3", ""},
        {cmd::ViewMask, "", "3"},      {cmd::PreviousFrame, "", "3"}, {cmd::FrameStrip, "", "3"},
        {cmd::ViewMask, "3", ""},      {cmd::ZoomFirst + 4, "", ""},  {cmd::FrameStrip, "", ""},
        {cmd::ZoomFirst + 1, "2", ""},
    };
    for (const Step& step : steps) {
        e().command(step.command);
        // Names the command in a failure, since all steps share the same checks.
        SCOPED_TRACE(step.command);
        EXPECT_EQ(kept(plane()), step.frame);
        EXPECT_EQ(kept(*plane().mask), step.mask);
        EXPECT_TRUE(othersKeepNone());
    }
    // The zoom carries over to the other graphic, so its picture is made at x2 while the first
    // graphic gives its own up.
    e().command(cmd::GraphicFirst + 1);  // the 16 x 16 one, at x2 too
    EXPECT_EQ(kept(plane()), "2");
    EXPECT_TRUE(othersKeepNone());
    e().command(cmd::ZoomFirst + 4);
    EXPECT_EQ(kept(plane()), "");
}

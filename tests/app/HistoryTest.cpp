// Undo and redo: one history per open graphic, kept across frame and graphic
// changes, every change a step (frame operations and Use mask included), a
// save point, and limits on depth and memory.
#include <random>

#include "model/EditHistory.h"
#include "support/EditorFixture.h"

namespace {

// Drives the editor with pointer events and menu commands, then reads the layer, the counts of
// undo and redo steps, the window title and the painted screen to see what each step did. SetUp
// leaves a 16 x 16 graphic open, and st() and document() follow whichever graphic is current, so
// the helpers do too. A test that needs other settings changes them first, then calls start() and
// makes its own graphic. Answers to dialogs are queued in ui before the command that asks. The
// memory tests at the end use histories directly, without an editor.
class History : public EditorFixture {
protected:
    ScratchDir dir;
    void SetUp() override {
        EditorFixture::SetUp();
        newGraphic(16, 16);
    }
    // One edit: sets pixel (n, 0).
    void edit(int n, int y = 0) {
        leftDown(n, y);
        release(n, y);
    }
    // Counts row 0 of the current layer only, over the 16 columns that SetUp's graphic has. Pixels
    // drawn in other rows do not show in the count.
    int setPixels() {
        int count = 0;
        for (int x = 0; x < 16; ++x) count += st().currentLayer->pixel(x, 0);
        return count;
    }
    int undoCount() { return document().history.undoCount(); }
    int redoCount() { return document().history.redoCount(); }
    void undo() { e().command(cmd::Undo); }
    void redo() { e().command(cmd::Redo); }
};

TEST_F(History, DepthFollowsUndoLevels) {
    settings.history.Undo_levels = 4;
    start();
    newGraphic(16, 16);
    for (int i = 0; i < 5; ++i) edit(i);
    // One undo more than the limit of 4: the fifth finds nothing, so pixel 0 stays set and four
    // steps wait for redo.
    for (int i = 0; i < 5; ++i) undo();
    EXPECT_EQ(setPixels(), 1);  // the first edit can no longer be undone
    EXPECT_EQ(undoCount(), 0);
    EXPECT_EQ(redoCount(), 4);
}

TEST_F(History, TwoHundredAndFiftySixStepsByDefault) {
    for (int i = 0; i < 300; ++i) edit(i % 16, i / 16);
    EXPECT_EQ(undoCount(), 256);
}

TEST_F(History, RedoStopsWhereUndoStarted) {
    edit(0);
    undo();
    // Nothing is left to undo here. This call must not add to the redo side, or the two redos
    // below would not end at one step.
    undo();
    EXPECT_EQ(setPixels(), 0);
    redo();
    redo();
    EXPECT_EQ(setPixels(), 1);
    EXPECT_EQ(undoCount(), 1);
}

TEST_F(History, AnEditEmptiesTheRedoSide) {
    edit(0);
    edit(1);
    undo();
    // Takes the place of the undone edit(1), so the steps are now edit(0) and edit(2). The redo
    // that follows finds nothing and the undo after it takes back pixel 2, leaving only pixel 0.
    edit(2);
    redo();
    EXPECT_EQ(st().currentLayer->pixel(1, 0), 0);
    undo();
    EXPECT_EQ(setPixels(), 1);
    EXPECT_EQ(st().currentLayer->pixel(0, 0), 1);
}

TEST_F(History, ADragIsOneStep) {
    leftDown(0, 0);
    // The path weaves through rows 0 to 2, so the one step has to gather cells touched by many
    // pointer events.
    for (int x = 1; x < 16; ++x) leftDrag(x, x % 3);
    release(15, 0);
    EXPECT_EQ(undoCount(), 1);
    undo();
    EXPECT_EQ(setPixels(), 0);
}

TEST_F(History, AChangeOfNothingRecordsNothing) {
    edit(0);
    edit(0);  // the pixel is set already
    e().command(cmd::EffectsOptions);  // cancelled: no options, no change
    EXPECT_EQ(undoCount(), 1);
}

TEST_F(History, UndoRestoresAttributesAndShowsThem) {
    e().command(cmd::InkFirst + 2);
    edit(0);
    // The ink sits in the low three bits and the paper above them: 56 is paper 7 (7 * 8) with ink
    // 0, and ink 2 makes it 58.
    EXPECT_EQ(st().currentLayer->cellAttribute(0, 0), 56 - 0 + 2);
    undo();
    EXPECT_EQ(st().currentLayer->cellAttribute(0, 0), 56);
    // Reads the painted canvas too: an undo that restored the layer without repainting would fail
    // here.
    EXPECT_EQ(ui.surface.screen.get(0, 0), (Rgb{200, 196, 200}));
}

TEST_F(History, FrameChangesKeepItAndUndoGoesToTheFrameChanged) {
    edit(0);                               // frame 1
    e().command(cmd::InsertNextFrame);     // frame 2 appears
    edit(1);                               // frame 2
    e().selectFrameFromStrip(0);           // back to frame 1: not a step
    EXPECT_EQ(undoCount(), 3);
    // Frame 1 is showing, but the newest step belongs to frame 2. Undo has to switch there, where
    // the row is then empty because edit(1) was its only pixel.
    undo();
    EXPECT_EQ(st().currentFrame, 2);
    EXPECT_EQ(setPixels(), 0);
    undo();  // the inserted frame goes
    EXPECT_EQ(st().frameCount, 1);
    EXPECT_EQ(st().currentFrame, 1);
    EXPECT_EQ(setPixels(), 1);
    undo();
    EXPECT_EQ(setPixels(), 0);
    redo();
    redo();
    redo();
    EXPECT_EQ(st().frameCount, 2);
    EXPECT_EQ(st().currentFrame, 2);
    EXPECT_EQ(st().currentLayer->pixel(1, 0), 1);
}

TEST_F(History, EachGraphicKeepsItsOwn) {
    edit(0);
    newGraphic(8, 8);
    edit(1);
    e().command(cmd::GraphicFirst);
    EXPECT_EQ(undoCount(), 1);
    // Takes back pixel 0 of the first graphic only. Pixel 1 of the second is still set when that
    // graphic is shown again below.
    undo();
    EXPECT_EQ(setPixels(), 0);
    e().command(cmd::GraphicFirst + 1);
    EXPECT_EQ(st().currentLayer->pixel(1, 0), 1);
    undo();
    EXPECT_EQ(st().currentLayer->pixel(1, 0), 0);
}

TEST_F(History, RemovingAFrameAsksNothingAndCanBeUndone) {
    e().command(cmd::InsertNextFrame);
    edit(4);
    e().command(cmd::RemoveFrame);
    EXPECT_TRUE(ui.confirmations.empty());
    EXPECT_EQ(st().frameCount, 1);
    // The removal is the newest of three steps, after the insertion and the edit, so one undo
    // brings frame 2 back with its pixel and makes it current.
    undo();
    EXPECT_EQ(st().frameCount, 2);
    EXPECT_EQ(st().currentFrame, 2);
    EXPECT_EQ(st().currentLayer->pixel(4, 0), 1);
}

TEST_F(History, MovingAFrameCanBeUndone) {
    edit(0);
    e().command(cmd::InsertNextFrame);
    // The answer to the position that MoveFrame asks for, counted from 1. It has to be queued
    // before the command runs.
    ui.numberAnswers.push_back(1);
    e().command(cmd::MoveFrame);  // the blank frame goes first
    EXPECT_EQ(document().frame(1)->pixel(0, 0), 0);
    undo();
    EXPECT_EQ(document().frame(1)->pixel(0, 0), 1);
    EXPECT_EQ(st().currentFrame, 2);
}

TEST_F(History, UseMaskIsAStep) {
    edit(0);
    e().command(cmd::UseMask);
    e().command(cmd::ViewMask);
    // Viewing the mask is no step of its own, so this single undo takes back UseMask. The view
    // cannot outlast the mask it shows, and the layer count falls back to 1.
    undo();  // the mask goes off again, and the view with it
    EXPECT_FALSE(st().useMask);
    EXPECT_FALSE(st().viewMask);
    EXPECT_FALSE(e().commandState(cmd::UseMask).checked);
    EXPECT_EQ(document().layerCount, 1);
    EXPECT_EQ(setPixels(), 1);
    redo();
    EXPECT_TRUE(st().useMask);
    EXPECT_TRUE(e().commandState(cmd::UseMask).checked);
}

TEST_F(History, MaskPixelsComeBackWithTheMaskInUse) {
    e().command(cmd::UseMask);
    e().command(cmd::ViewMask);
    edit(3);  // draws on the mask plane
    EXPECT_EQ(st().currentLayer->mask->pixel(3, 0), 1);
    EXPECT_EQ(st().currentLayer->pixel(3, 0), 0);
    undo();
    EXPECT_EQ(st().currentLayer->mask->pixel(3, 0), 0);
    redo();
    EXPECT_EQ(st().currentLayer->mask->pixel(3, 0), 1);
}

TEST_F(History, RenameIsAStep) {
    ui.textAnswers.push_back(std::string("BALL"));
    e().command(cmd::Rename);
    EXPECT_EQ(document().name, "BALL");
    undo();
    EXPECT_EQ(document().name, "NEW01");
    // The name also stands in the menu of open graphics, which undo has to refresh along with the
    // document.
    EXPECT_EQ(ui.entries[cmd::GraphicFirst].find("NEW01") != std::string::npos, true);
}

TEST_F(History, UndoingToTheSavePointClearsModified) {
    edit(0);
    EXPECT_EQ(ui.title, "NEW01*");
    ui.pathAnswers.push_back(dir.path("a.tlm"));
    e().command(cmd::Save);
    EXPECT_FALSE(document().modified);
    EXPECT_EQ(ui.title, "a");
    edit(1);
    EXPECT_TRUE(document().modified);
    EXPECT_EQ(ui.title, "a*");
    undo();
    EXPECT_FALSE(document().modified);
    EXPECT_EQ(ui.title, "a");
    // The save point is a place in the history, here after one step. Standing at 0 steps or at 2
    // counts as modified, and only a return to 1 clears the mark, whichever side it is reached
    // from.
    undo();  // before the save: modified again
    EXPECT_TRUE(document().modified);
    redo();
    EXPECT_FALSE(document().modified);
    redo();
    EXPECT_TRUE(document().modified);
}

TEST_F(History, UndoingEverythingOfANewGraphicLeavesItUnmodified) {
    edit(0);
    edit(1);
    undo();
    undo();
    // A new graphic starts at a save point with no steps, although no file holds it yet.
    EXPECT_FALSE(document().modified);
    EXPECT_EQ(ui.title, "NEW01");
}

TEST_F(History, EveryEditCountsARevision) {
    const uint64_t before = document().revision;
    edit(0);
    edit(0);  // nothing changes
    undo();
    // The first edit and the undo add one each and the repeated edit adds none. Undo moves the
    // revision on, never back to an earlier number.
    EXPECT_EQ(document().revision, before + 2);
}

// The whole graphic, to compare states.
struct Shot {
    // An own copy of the frames, so later edits of the document cannot change a stored state. It
    // also makes a Shot movable but not copyable.
    std::unique_ptr<Layer> chain;
    int frameCount, layerCount;
};
Shot shot(const Document& d) { return {copyFrameChain(d.firstFrame.get()), d.frameCount, d.layerCount}; }
bool same(const Shot& s, const Document& d) {
    return s.frameCount == d.frameCount && s.layerCount == d.layerCount &&
           sameFrameChain(s.chain.get(), d.firstFrame.get());
}

// 300 random steps over two graphics, frames and frame operations: undoing
// them all and redoing them all passes through exactly the same graphics.
TEST_F(History, ThreeHundredStepsUndoAndRedoExactly) {
    // Far above the 300 steps, so the depth limit drops none of them.
    settings.history.Undo_levels = 10000;
    start();
    newGraphic(24, 16);
    newGraphic(16, 8);
    // A fixed seed gives the same sequence in every run, so a failure can be repeated.
    std::mt19937 random(7);
    struct Record {
        int graphic;
        Shot before, after;
    };
    std::vector<Record> steps;
    const int commands[] = {cmd::Invert, cmd::FlipX, cmd::RotateClockwise, cmd::MoveLeft,
                            cmd::InsertNextFrame, cmd::InsertPreviousFrame, cmd::RemoveFrame,
                            cmd::UseMask, cmd::AutoMask};
    while (steps.size() < 300) {
        const int graphic = static_cast<int>(random() % 2);
        e().command(cmd::GraphicFirst + graphic);
        if (random() % 4 == 0 && st().frameCount > 1)
            e().selectFrameFromStrip(static_cast<int>(random() % st().frameCount));
        // Taken after the graphic and frame are chosen, since choosing is no step and undo is
        // compared with exactly this state.
        Shot before = shot(document());
        const int undoBefore = undoCount();
        const int what = static_cast<int>(random() % 12);
        if (what < 3) {
            colours(static_cast<int>(random() % 8), 8, 2, 2);
            leftDown(static_cast<int>(random() % st().graphicWidth),
                     static_cast<int>(random() % st().graphicHeight));
            leftDrag(static_cast<int>(random() % st().graphicWidth),
                     static_cast<int>(random() % st().graphicHeight));
            release(0, 0);
        } else if (what == 11) {
            ui.numberAnswers.push_back(1 + static_cast<long>(random() % st().frameCount));
            e().command(cmd::MoveFrame);
        } else {
            e().command(commands[what - 3]);
        }
        // An equal count means no step was recorded. This holds only below the depth limit, where
        // a new step always raises the count.
        if (undoCount() == undoBefore) continue;  // nothing changed
        steps.push_back({graphic, std::move(before), shot(document())});
    }
    // Newest first over both graphics, which is also newest first within each one, as its own
    // history needs. The state is checked before the undo as well, to catch a change that leaked
    // in from the other graphic.
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
        e().command(cmd::GraphicFirst + it->graphic);
        ASSERT_TRUE(same(it->after, document()));
        undo();
        ASSERT_TRUE(same(it->before, document()));
    }
    for (const Record& step : steps) {
        e().command(cmd::GraphicFirst + step.graphic);
        redo();
        ASSERT_TRUE(same(step.after, document()));
    }
}

// The memory cap takes the oldest steps of all histories first.
TEST(HistoryMemory, TheCapDropsTheOldestStepsFirst) {
    Document a(16, 16, false, 1), b(16, 16, false, 2);
    auto step = [](int cells) {
        EditHistory::Step s;
        s.cells.resize(static_cast<size_t>(cells));
        for (int i = 0; i < cells; ++i) s.cells[static_cast<size_t>(i)].key = static_cast<uint32_t>(i);
        return s;
    };
    a.history.record(step(4), 100);  // oldest
    b.history.record(step(4), 100);
    a.history.record(step(4), 100);
    const std::size_t total = a.history.bytes() + b.history.bytes();
    // One byte too much for three steps of equal size, so dropping one is enough. The oldest is
    // the first of a; dropping the one of b would leave 2 and 0.
    trimHistories({&a.history, &b.history}, total - 1);
    EXPECT_EQ(a.history.undoCount(), 1);
    EXPECT_EQ(b.history.undoCount(), 1);
    // A cap of 0 empties both histories: not even the newest step is kept back.
    trimHistories({&a.history, &b.history}, 0);
    EXPECT_EQ(a.history.undoCount() + b.history.undoCount(), 0);
}

TEST(HistoryMemory, APixelCostsBytes) {
    Document d(256, 192, true, 1);
    EditHistory::Step s;
    s.cells.resize(1);
    d.history.record(std::move(s), 256);
    // One changed cell has to stay far below a copy of the picture, whose pixels alone take 256 *
    // 192 / 8 = 6144 bytes.
    EXPECT_LT(d.history.bytes(), 512u);
}

}  // namespace

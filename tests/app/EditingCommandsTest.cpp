// Zoom to fit, Select all, Cut, Duplicate frame and effects on every frame,
// through the editor.
#include <vector>

#include "support/EditorFixture.h"

namespace {

class EditingCommands : public EditorFixture {
protected:
    int undoCount() { return document().history.undoCount(); }
    // Every frame's cells, in order.
    std::vector<std::vector<uint8_t>> frames() {
        std::vector<std::vector<uint8_t>> all;
        for (const Layer* f = document().firstFrame.get(); f; f = f->next.get())
            all.push_back(f->cells);
        return all;
    }
};

// The canvas area is 500 x 300.
TEST_F(EditingCommands, ZoomToFitTakesTheLargestZoomThatShowsItAll) {
    struct Case {
        int w, h, factor;
    } cases[] = {
        {256, 192, 1},  // x2 would be 384 high
        {64, 48, 6},    // x8: 384 high
        {8, 8, 32},     // x40: 320 high
        {250, 10, 2},   // exactly as wide as the area
        {5, 6, 48},     // the largest zoom there is
    };
    for (const Case& c : cases) {
        newGraphic(c.w, c.h);
        e().command(cmd::ZoomIn);  // from wherever it was
        e().command(cmd::ZoomToFit);
        EXPECT_EQ(zoomFactor(st().settings.view.Zoom), c.factor) << c.w << "x" << c.h;
        EXPECT_EQ(ui.canvasW, c.w * c.factor);
        EXPECT_TRUE(e().commandState(cmd::ZoomFirst + st().settings.view.Zoom).checked);
    }
    // A graphic larger than the area at x1 stays at x1.
    ui.view.clientWidth = 100;
    newGraphic(256, 192);
    e().command(cmd::ZoomToFit);
    EXPECT_EQ(st().settings.view.Zoom, 0);
}

TEST_F(EditingCommands, SelectAllClosesTheWholeFrameAsTheZone) {
    newGraphic(24, 16);
    e().key('2');
    rightDown(3, 3);  // a first corner: dropped
    e().key('1');
    e().command(cmd::SelectAll);
    EXPECT_EQ(st().selectionState, ZoneState::Closed);
    EXPECT_EQ(st().selection.x0, 0);
    EXPECT_EQ(st().selection.y0, 0);
    EXPECT_EQ(st().selection.x1, 24);
    EXPECT_EQ(st().selection.y1, 16);
    EXPECT_EQ(st().settings.view.Cursor_Mode, 1);  // where the zone is seen and dropped
    EXPECT_EQ(ui.status[0], "Toggle Pixel/Discard selection");
    EXPECT_EQ(undoCount(), 0);
    EXPECT_FALSE(document().modified);
}

TEST_F(EditingCommands, CutCopiesThenErasesInOneUndoStep) {
    newGraphic(16, 16);
    plane().setPixel(2, 2, 1);
    plane().setPixel(12, 12, 1);
    plane().cellAttribute(0, 0) = 0x11;
    const std::vector<uint8_t> before = plane().cells;
    e().key('2');
    rightDown(0, 0);
    rightDown(7, 7);
    e().command(cmd::Cut);
    ASSERT_TRUE(st().clipboard.valid());
    EXPECT_EQ(st().clipboard.layer().width, 8);
    EXPECT_EQ(st().clipboard.layer().pixel(2, 2), 1);
    EXPECT_EQ(plane().pixel(2, 2), 0);
    EXPECT_EQ(plane().cellAttribute(0, 0), kBlankAttribute);
    EXPECT_EQ(plane().pixel(12, 12), 1);  // outside the zone
    EXPECT_EQ(undoCount(), 1);
    EXPECT_TRUE(document().modified);
    e().command(cmd::Undo);
    EXPECT_EQ(plane().cells, before);
    EXPECT_FALSE(document().modified);
    EXPECT_TRUE(st().clipboard.valid());  // the clipboard keeps what was cut
    // Nothing to erase: no step.
    newGraphic(8, 8);
    e().command(cmd::Cut);
    EXPECT_EQ(undoCount(), 0);
}

TEST_F(EditingCommands, DuplicateFrameCopiesTheFrameAndItsMaskAfterIt) {
    newGraphic(16, 8);
    e().command(cmd::InsertNextFrame);
    e().command(cmd::UseMask);
    e().command(cmd::PreviousFrame);
    const int stepsBefore = undoCount();
    plane().setPixel(5, 5, 1);
    plane().mask->setPixel(6, 6, 1);
    plane().cellAttribute(1, 0) = 0x2A;
    const auto before = frames();
    e().command(cmd::DuplicateFrame);
    EXPECT_EQ(st().frameCount, 3);
    EXPECT_EQ(st().currentFrame, 2);
    EXPECT_EQ(ui.title, "NEW01* - [2/3]");
    const Layer& copy = *document().frame(2);
    EXPECT_EQ(copy.cells, document().frame(1)->cells);
    ASSERT_TRUE(copy.mask);
    EXPECT_EQ(copy.mask->cells, document().frame(1)->mask->cells);
    EXPECT_NE(&copy, document().frame(1));
    EXPECT_EQ(undoCount(), stepsBefore + 1);
    e().command(cmd::Undo);
    EXPECT_EQ(frames(), before);
    EXPECT_EQ(st().frameCount, 2);
    e().command(cmd::Redo);
    EXPECT_EQ(st().frameCount, 3);
    EXPECT_EQ(document().frame(2)->cells, document().frame(1)->cells);
}

TEST_F(EditingCommands, DuplicateFrameStopsAtTheFrameLimit) {
    newGraphic(8, 8);
    for (int i = 1; i < 32; ++i) e().command(cmd::DuplicateFrame);
    EXPECT_EQ(st().frameCount, 32);
    EXPECT_TRUE(ui.messages.empty());
    const int steps = undoCount();
    e().command(cmd::DuplicateFrame);
    EXPECT_EQ(st().frameCount, 32);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Max number of frames reached");
    EXPECT_EQ(undoCount(), steps);
}

// The All frames option: a flip or a move changes every frame, as one step,
// and the frame on show stays.
TEST_F(EditingCommands, AllFramesEffectsChangeEveryFrameInOneStep) {
    newGraphic(16, 8);
    e().command(cmd::InsertNextFrame);
    e().command(cmd::InsertNextFrame);
    for (int n = 1; n <= 3; ++n) document().frame(n)->setPixel(n, 0, 1);
    e().command(cmd::SelectFrame);  // cancelled: stays on frame 3
    e().command(cmd::PreviousFrame);
    ASSERT_EQ(st().currentFrame, 2);
    const auto before = frames();
    const int steps = undoCount();

    // Where pixel (n, 0) of frame n goes.
    struct Case {
        int command;
        int (*x)(int n);
        int y;
    } cases[] = {
        {cmd::FlipX, [](int n) { return 15 - n; }, 0},
        {cmd::MoveRight, [](int n) { return n + 1; }, 0},
        {cmd::FlipY, [](int n) { return n; }, 7},
    };
    EffectsOptions every = st().settings.effects;
    every.allFrames = true;
    ui.effectsAnswers.push_back(every);
    e().command(cmd::EffectsOptions);
    ASSERT_TRUE(st().settings.effects.allFrames);
    for (const Case& c : cases) {
        e().command(c.command);
        for (int n = 1; n <= 3; ++n)
            EXPECT_EQ(document().frame(n)->pixel(c.x(n), c.y), 1) << c.command << " frame " << n;
        EXPECT_EQ(st().currentFrame, 2) << c.command;
        EXPECT_EQ(undoCount(), steps + 1) << c.command;
        e().command(cmd::Undo);
        EXPECT_EQ(frames(), before) << c.command;
        EXPECT_EQ(st().currentFrame, 2) << c.command;
    }
    // Off again: only the frame on show.
    every.allFrames = false;
    ui.effectsAnswers.push_back(every);
    e().command(cmd::EffectsOptions);
    e().command(cmd::FlipX);
    EXPECT_EQ(document().frame(2)->pixel(13, 0), 1);
    EXPECT_EQ(document().frame(1)->cells, before[0]);
    EXPECT_EQ(document().frame(3)->cells, before[2]);
}

}  // namespace

// Sprite frames: insert, move, remove, step through, and the frame limit.
#include "support/EditorFixture.h"

namespace {

// Runs the frame commands through the editor and checks the chain of layers that starts at
// firstFrame and is linked by next. Each frame carries a mark, one pixel in row 0 whose x is the
// frame's first number, so a frame can be told apart after its position changes. The marks are set
// straight on the layers and not by a command. Frames inserted after the marking stay blank and
// read as 0.
class Frames : public EditorFixture {
protected:
    // Marks frame n of the current graphic by setting pixel (n, 0) in it.
    void markFrames() {
        // Counting starts at 1 because column 0 is left clear: a mark of 0 has to mean a blank
        // frame. The readers below look at x 1 to 7, so an eighth frame would read as blank.
        int n = 1;
        for (Layer* l = st().currentDocument->firstFrame.get(); l; l = l->next.get(), ++n)
            l->setPixel(n, 0, 1);
    }
    // The marks along the chain, e.g. {2, 3, 4, 1}; 0 for a blank frame.
    std::vector<int> order() {
        std::vector<int> marks;
        for (Layer* l = st().currentDocument->firstFrame.get(); l; l = l->next.get()) {
            int mark = 0;
            for (int x = 1; x < 8; ++x)
                if (l->pixel(x, 0)) mark = x;
            marks.push_back(mark);
        }
        return marks;
    }
    // Reads currentLayer and not the chain, so it shows whether the layer being edited follows the
    // frame number.
    int currentMark() {
        for (int x = 1; x < 8; ++x)
            if (st().currentLayer->pixel(x, 0)) return x;
        return 0;
    }
    // Expects a new graphic, which already has one frame: the loop starts at 1, and frames(3)
    // inserts twice. The last frame is then current.
    void frames(int count) {
        for (int i = 1; i < count; ++i) e().command(cmd::InsertNextFrame);
        markFrames();
    }
};

TEST_F(Frames, LimitBySizeAndCount) {
    struct Case {
        int w, h, accepted;
    } cases[] = {{16, 16, 32}, {256, 192, 3}};
    for (const auto& c : cases) {
        ui = FakeUi{};
        start();
        newGraphic(c.w, c.h);
        // One frame plus 40 more would be 41, past both limits, so each case is bound to meet the
        // refusal.
        for (int i = 0; i < 40; ++i) e().command(cmd::InsertNextFrame);
        EXPECT_EQ(st().frameCount, c.accepted);
        EXPECT_EQ(st().currentDocument->frameCount, c.accepted);
        ASSERT_FALSE(ui.messages.empty());
        EXPECT_EQ(ui.messages.back().text, "Max number of frames reached");
        EXPECT_EQ(ui.messages.back().caption, "Tilmora");
    }
}

TEST_F(Frames, InsertNextAndPrevious) {
    newGraphic(16, 16);
    frames(3);
    // From frame 3 of 3 back to 2, so that the insert falls inside the chain and not at its end.
    e().command(cmd::PreviousFrame);  // frame 2 of 3
    e().command(cmd::InsertNextFrame);
    EXPECT_EQ(order(), (std::vector<int>{1, 2, 0, 3}));
    EXPECT_EQ(ui.title, "NEW01* - [3/4]");
    EXPECT_EQ(currentMark(), 0);
    e().command(cmd::SelectFrame);  // cancelled
    ui.numberAnswers.push_back(1);
    e().command(cmd::SelectFrame);
    e().command(cmd::InsertPreviousFrame);
    EXPECT_EQ(order(), (std::vector<int>{0, 1, 2, 0, 3}));
    EXPECT_EQ(st().currentFrame, 1);
    // Inserting before frame 1 replaces the head of the chain, and the new head must become the
    // current layer.
    EXPECT_EQ(st().currentLayer, st().currentDocument->firstFrame.get());
    EXPECT_EQ(st().currentDocument->modified, 1);  // a change like any other
}

TEST_F(Frames, InsertedFramesGetAMaskWhenTheGraphicUsesOne) {
    newGraphic(16, 16);
    // Layer count and mask are set by hand, which makes the graphic a masked one without the mask
    // command.
    st().currentDocument->layerCount = 2;
    st().currentLayer->mask = makeLayer(16, 16);
    e().command(cmd::InsertPreviousFrame);
    ASSERT_TRUE(st().currentLayer->mask);
    EXPECT_EQ(st().currentLayer->mask->width, 16);
}

TEST_F(Frames, MoveFirstToLast) {
    newGraphic(16, 16);
    frames(4);
    e().command(cmd::NextFrame);  // wraps to frame 1
    EXPECT_EQ(st().currentFrame, 1);
    ui.numberAnswers.push_back(4);
    const int blits = ui.surface.blits;
    e().command(cmd::MoveFrame);
    // Frame 1 goes to position 4 and the others close up. The current frame moves with it, so mark
    // 1 is still shown.
    EXPECT_EQ(order(), (std::vector<int>{2, 3, 4, 1}));
    EXPECT_EQ(st().currentFrame, 4);
    EXPECT_EQ(currentMark(), 1);
    EXPECT_EQ(ui.title, "NEW01* - [4/4]");
    EXPECT_EQ(ui.surface.blits, blits);  // nothing redrawn
}

TEST_F(Frames, RemoveLastAndFirst) {
    newGraphic(16, 16);
    frames(3);
    e().command(cmd::RemoveFrame);  // last of 3, without a question: it can be undone
    EXPECT_TRUE(ui.confirmations.empty());
    EXPECT_EQ(st().currentFrame, 2);
    EXPECT_EQ(currentMark(), 2);
    EXPECT_EQ(order(), (std::vector<int>{1, 2}));
    e().command(cmd::PreviousFrame);
    e().command(cmd::RemoveFrame);  // frame 1 of 2
    // With the first frame gone the number stays 1 and the next frame slides into it, hence mark
    // 2.
    EXPECT_EQ(st().currentFrame, 1);
    EXPECT_EQ(currentMark(), 2);
    EXPECT_EQ(ui.title, "NEW01*");
    const size_t asked = ui.confirmations.size();
    e().command(cmd::RemoveFrame);  // a single frame stays
    EXPECT_EQ(st().frameCount, 1);
    EXPECT_EQ(ui.confirmations.size(), asked);
}

TEST_F(Frames, RemoveWithoutWarning) {
    settings.warnings.Warn_spriteremove = 0;
    start();
    newGraphic(16, 16);
    frames(2);
    e().command(cmd::RemoveFrame);
    EXPECT_EQ(st().frameCount, 1);
    EXPECT_TRUE(ui.confirmations.empty());
}

TEST_F(Frames, StepsWrapBothWays) {
    newGraphic(16, 16);
    frames(3);
    EXPECT_EQ(st().currentFrame, 3);
    e().command(cmd::NextFrame);
    EXPECT_EQ(currentMark(), 1);
    e().command(cmd::PreviousFrame);
    EXPECT_EQ(currentMark(), 3);
    EXPECT_EQ(ui.title, "NEW01* - [3/3]");
}

TEST_F(Frames, ZoneSurvivesAndShowsOnTheNewFrame) {
    newGraphic(16, 16);
    frames(2);
    cursorMode(1);
    rightDown(0, 0);
    rightDown(3, 3);
    e().command(cmd::PreviousFrame);
    EXPECT_EQ(st().selectionState, ZoneState::Closed);
    // Point (2, 2) lies inside the zone from (0, 0) to (3, 3) and clear of the marks in row 0, so
    // it shows the highlight colour.
    EXPECT_EQ(stripColour(2, 2), (Rgb{220, 216, 220}));
}

}  // namespace

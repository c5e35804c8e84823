// The frame strip under the canvas: a picture of every frame, the current one
// marked, following every frame command and every edit; a click selects.
#include "support/EditorFixture.h"

namespace {

const Rgb kInkBlack{0, 0, 0};

class FrameStrip : public EditorFixture {
protected:
    // The strip's picture of frame index as the window would read it.
    const Pixmap& picture(int index) { return *ui.strip.pictures.at(index); }
};

TEST_F(FrameStrip, ShowsEveryFrameAndMarksTheCurrentOne) {
    EXPECT_TRUE(e().commandState(cmd::FrameStrip).checked);
    EXPECT_TRUE(ui.strip.shown);
    EXPECT_TRUE(ui.strip.pictures.empty());  // no graphic yet
    newGraphic(16, 24);
    ASSERT_EQ(ui.strip.pictures.size(), 1u);
    EXPECT_EQ(ui.strip.current, 0);
    EXPECT_EQ(ui.strip.scale, 2);  // small graphics at twice their size
    EXPECT_EQ(picture(0).width(), 32);
    EXPECT_EQ(picture(0).height(), 48);

    e().command(cmd::InsertNextFrame);
    e().command(cmd::InsertNextFrame);
    ASSERT_EQ(ui.strip.pictures.size(), 3u);
    EXPECT_EQ(ui.strip.current, 2);
    e().command(cmd::InsertPreviousFrame);  // a new frame 3 of 4
    ASSERT_EQ(ui.strip.pictures.size(), 4u);
    EXPECT_EQ(ui.strip.current, 2);
    e().command(cmd::RemoveFrame);
    ASSERT_EQ(ui.strip.pictures.size(), 3u);
    EXPECT_EQ(ui.strip.current, 2);

    // Large graphics at their own size.
    newGraphic(64, 64);
    EXPECT_EQ(ui.strip.scale, 1);
    EXPECT_EQ(picture(0).width(), 64);
}

TEST_F(FrameStrip, FollowsEditsOfTheCurrentFrameAndFrameMoves) {
    newGraphic(16, 16);
    e().command(cmd::InsertNextFrame);
    e().command(cmd::InsertNextFrame);  // frame 3 of 3 is current
    ui.stripRefreshes.clear();
    leftDown(1, 1);  // Set pixel
    release(1, 1);
    ASSERT_FALSE(ui.stripRefreshes.empty());
    EXPECT_EQ(ui.stripRefreshes.back(), 2);
    EXPECT_EQ(picture(2).get(2, 2), kInkBlack);  // pixel (1, 1) at scale 2
    EXPECT_EQ(picture(2).get(3, 3), kInkBlack);
    EXPECT_NE(picture(0).get(2, 2), kInkBlack);

    // Frame 3 moved to the front: its picture goes with it, and stays current.
    ui.numberAnswers.push_back(1);
    e().command(cmd::MoveFrame);
    EXPECT_EQ(ui.strip.current, 0);
    EXPECT_EQ(picture(0).get(2, 2), kInkBlack);
    EXPECT_NE(picture(2).get(2, 2), kInkBlack);

    // Undo moves it back, and the strip shows the frames in their order.
    const int shows = ui.stripShows;
    e().command(cmd::Undo);
    EXPECT_GT(ui.stripShows, shows);
    EXPECT_EQ(ui.strip.current, 2);
    EXPECT_EQ(picture(2).get(2, 2), kInkBlack);
    EXPECT_NE(picture(0).get(2, 2), kInkBlack);
    // Undo again takes the pixel away, and the strip hears of it.
    ui.stripRefreshes.clear();
    e().command(cmd::Undo);
    ASSERT_FALSE(ui.stripRefreshes.empty());
    EXPECT_NE(picture(2).get(2, 2), kInkBlack);
}

TEST_F(FrameStrip, AClickSelectsTheFrameAsSelectFrameDoes) {
    newGraphic(16, 16);
    e().command(cmd::InsertNextFrame);
    e().command(cmd::InsertNextFrame);
    leftDown(1, 1);
    release(1, 1);
    ASSERT_GT(st().currentDocument->history.undoCount(), 0);
    e().selectFrameFromStrip(0);
    EXPECT_EQ(st().currentFrame, 1);
    EXPECT_EQ(ui.title, "NEW01* - [1/3]");
    EXPECT_EQ(st().currentDocument->history.undoCount(), 3);  // kept across frames
    EXPECT_EQ(ui.strip.current, 0);
    // The frame left behind keeps its picture, edit included.
    EXPECT_EQ(picture(2).get(2, 2), kInkBlack);

    const int shows = ui.stripShows;
    for (int outside : {-1, 3, 40}) e().selectFrameFromStrip(outside);
    EXPECT_EQ(st().currentFrame, 1);
    EXPECT_EQ(ui.stripShows, shows);
}

TEST_F(FrameStrip, HiddenByItsCheckItemOrTheSettings) {
    newGraphic(16, 16);
    e().command(cmd::FrameStrip);
    EXPECT_FALSE(e().commandState(cmd::FrameStrip).checked);
    EXPECT_FALSE(ui.strip.shown);
    EXPECT_TRUE(ui.strip.pictures.empty());
    ui.stripRefreshes.clear();
    leftDown(1, 1);
    EXPECT_TRUE(ui.stripRefreshes.empty());  // a hidden strip is not redrawn
    e().command(cmd::FrameStrip);
    EXPECT_TRUE(ui.strip.shown);
    EXPECT_EQ(ui.strip.pictures.size(), 1u);

    settings.view.Frame_strip = false;
    ui = FakeUi{};
    start();
    EXPECT_FALSE(e().commandState(cmd::FrameStrip).checked);
    newGraphic(16, 16);
    EXPECT_FALSE(ui.strip.shown);
}

TEST_F(FrameStrip, ClosingTheLastGraphicEmptiesIt) {
    newGraphic(16, 16);
    e().command(cmd::InsertNextFrame);
    e().command(cmd::Close);
    EXPECT_TRUE(ui.strip.pictures.empty());
}

TEST(FrameStripGeometry, PictureUnderAPosition) {
    // Pictures of 32 pixels from x 4, 4 apart: 4-35, 40-71, 76-107.
    struct Case {
        int x, index;
    } cases[] = {{0, -1}, {3, -1}, {4, 0},  {35, 0},  {36, -1}, {39, -1},
                 {40, 1}, {71, 1}, {76, 2}, {107, 2}, {112, -1}};
    for (const Case& c : cases) EXPECT_EQ(frameStripIndexAt(c.x, 32, 3), c.index) << c.x;
}

}  // namespace

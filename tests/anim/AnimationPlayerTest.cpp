/*
 * Drives the player with made-up milliseconds, so no test waits on a real clock. Each player test
 * sets a frame count, moves time on with advance() or the step calls, then reads the frame, flash
 * phase or settings. Play position and flash phase run separately, which the pause test relies on.
 * The last test joins the player to a document and checks the pixels drawn.
 */
#include "anim/AnimationPlayer.h"

#include <gtest/gtest.h>

#include <vector>

#include "canvas/Palette.h"
#include "support/Documents.h"

namespace {

// Frames shown after each of count timer calls of ms milliseconds.
std::vector<int> framesOver(AnimationPlayer& p, int count, int ms) {
    std::vector<int> shown;
    for (int i = 0; i < count; ++i) {
        // The frame is read after the call, so the list leaves out frame 0 as shown at the start.
        p.advance(ms);
        shown.push_back(p.frame());
    }
    return shown;
}

// Ping-pong does not repeat its end frames: 3 frames cycle as 0 1 2 1 and 4 frames as 0 1 2 3 2 1.
// One frame, or none, stays at 0.
TEST(AnimationPlayerTest, PlaysEachFrameForItsTicksInTheChosenOrder) {
    struct Case {
        int frames, ticks;
        PlayOrder order;
        std::vector<int> shown;  // after each 20 ms (one tick)
    } cases[] = {
        {3, 1, PlayOrder::Loop, {1, 2, 0, 1, 2, 0}},
        {3, 2, PlayOrder::Loop, {0, 1, 1, 2, 2, 0}},
        {3, 1, PlayOrder::PingPong, {1, 2, 1, 0, 1, 2}},
        {4, 1, PlayOrder::PingPong, {1, 2, 3, 2, 1, 0}},
        {1, 1, PlayOrder::PingPong, {0, 0, 0}},
        {0, 1, PlayOrder::Loop, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frames << " frames, " << c.ticks << " ticks");
        AnimationPlayer p({c.ticks, 1, c.order, MaskView::Graphic});
        p.setFrameCount(c.frames);
        EXPECT_EQ(p.frame(), 0);
        EXPECT_EQ(framesOver(p, static_cast<int>(c.shown.size()), kMillisecondsPerTick), c.shown);
    }
}

TEST(AnimationPlayerTest, CountsTimeInWholeTicksAndKeepsTheRest) {
    AnimationPlayer p({2, 1, PlayOrder::Loop, MaskView::Graphic});
    p.setFrameCount(3);
    // 15 ms calls: ticks at 30 (1), 45 (2), 60 (3), 75 (3), 90 (4).
    EXPECT_EQ(framesOver(p, 6, 15), (std::vector<int>{0, 0, 1, 1, 1, 2}));
    // 90 ms is 4 ticks of 20 ms with 10 ms kept over, so a call that adds no time completes no
    // tick and reports no change.
    EXPECT_EQ(p.tick(), 4);
    EXPECT_FALSE(p.advance(0));
}

TEST(AnimationPlayerTest, PauseHoldsTheFrameButFlashKeepsBlinking) {
    AnimationPlayer p({1, 1, PlayOrder::Loop, MaskView::Graphic});
    p.setFrameCount(3);
    p.pause();
    EXPECT_FALSE(p.playing());
    bool changed = false;
    // The |= form runs advance() on every pass, where a short-circuiting || could skip ticks.
    for (int t = 0; t < kFlashTicks - 1; ++t) changed |= p.advance(kMillisecondsPerTick);
    EXPECT_FALSE(changed);
    EXPECT_FALSE(p.flashOn());
    EXPECT_TRUE(p.advance(kMillisecondsPerTick));  // tick 16: the flash phase turns
    EXPECT_TRUE(p.flashOn());
    EXPECT_EQ(p.frame(), 0);
    p.advance(kFlashTicks * kMillisecondsPerTick);
    EXPECT_FALSE(p.flashOn());
    p.togglePlay();
    EXPECT_TRUE(p.playing());
    // The 32 ticks spent paused are not made up: one tick after playing resumes, frame 0 gives way
    // to frame 1.
    EXPECT_TRUE(p.advance(kMillisecondsPerTick));
    EXPECT_EQ(p.frame(), 1);
}

TEST(AnimationPlayerTest, StepsPauseAndWalkTheOrderBothWays) {
    AnimationPlayer p({5, 1, PlayOrder::PingPong, MaskView::Graphic});
    p.setFrameCount(3);
    // These 3 of 5 ticks must not survive the steps, hence the check below that the tick is a
    // multiple of 5.
    p.advance(3 * kMillisecondsPerTick);  // within the first frame's time
    std::vector<int> forward, back;
    for (int i = 0; i < 5; ++i) {
        p.stepForward();
        forward.push_back(p.frame());
    }
    EXPECT_FALSE(p.playing());
    EXPECT_EQ(forward, (std::vector<int>{1, 2, 1, 0, 1}));
    for (int i = 0; i < 6; ++i) {
        p.stepBack();
        back.push_back(p.frame());
    }
    EXPECT_EQ(back, (std::vector<int>{0, 1, 2, 1, 0, 1}));  // before the start: the cycle's end
    EXPECT_EQ(p.tick() % 5, 0);                             // at the start of a frame's time
}

TEST(AnimationPlayerTest, SpeedAndOrderChangesKeepTheFrameShown) {
    AnimationPlayer p({4, 1, PlayOrder::PingPong, MaskView::Graphic});
    p.setFrameCount(4);
    for (int i = 0; i < 5; ++i) p.stepForward();  // 0 1 2 3 2 1: frame 1 on the way back
    ASSERT_EQ(p.frame(), 1);
    // Five steps of 4 ticks make 20 ticks, which at 10 ticks a frame would be the third place in
    // the cycle, frame 2. The position has to be rescaled to stay on frame 1.
    p.setTicksPerFrame(10);
    EXPECT_EQ(p.frame(), 1);
    EXPECT_EQ(p.settings().ticksPerFrame, 10);
    p.setOrder(PlayOrder::Loop);
    EXPECT_EQ(p.frame(), 1);
    // Ping-pong on its way back would go to frame 0 here; Loop goes up to 2.
    p.stepForward();
    EXPECT_EQ(p.frame(), 2);

    struct Case {
        double fps;
        int ticks;
    } speeds[] = {{50, 1}, {10, 5}, {6.25, 8}, {1, 50}, {200, 1}, {0, kMaxTicksPerFrame}};
    // Ticks are 50 divided by the rate, so 6.25 gives 8. At 200 the result is held at 1, and a
    // rate of 0 takes the longest frame time.
    for (const Case& c : speeds) {
        p.setFramesPerSecond(c.fps);
        EXPECT_EQ(p.settings().ticksPerFrame, c.ticks) << c.fps;
    }
    p.setTicksPerFrame(0);
    EXPECT_EQ(p.settings().ticksPerFrame, 1);
    p.setZoom(9);
    EXPECT_EQ(p.settings().zoom, kMaxPlaybackZoom);
    p.setZoom(0);
    EXPECT_EQ(p.settings().zoom, 1);
}

TEST(AnimationPlayerTest, FittingZoomIsTheLargestThatFits) {
    struct Case {
        int width, height, zoom;
    } cases[] = {{16, 16, 4}, {128, 96, 4}, {129, 96, 3}, {256, 192, 2},
                 {256, 8, 2}, {8, 192, 2},  {600, 10, 1}, {0, 0, 1}};
    // The tighter side decides: 512 / 129 rounds down to 3. A 16x16 picture would fit 24 times but
    // stops at 4, while one too wide, or empty, still gets 1.
    for (const Case& c : cases)
        EXPECT_EQ(fittingZoom(c.width, c.height, 512, 384), c.zoom) << c.width << "x" << c.height;
}

TEST(AnimationPlayerTest, PictureIsTheShownFrameAtTheZoomInTheFlashPhase) {
    auto doc = makeBlankDocument(8, 8, 2, false);
    Layer* second = doc->frame(2);
    second->setPixel(0, 0, 1);
    second->cellAttribute(0, 0) = 0x80 | (7 << 3) | 2;  // flashing red ink on white paper
    const Rgb red = paletteColour(2, false), white = paletteColour(7, false);

    AnimationPlayer p({1, 3, PlayOrder::Loop, MaskView::Graphic});
    p.setFrameCount(doc->frameCount);
    p.pause();
    // The player counts frames from 0 and the document from 1, so one step shows frame(2), the
    // layer drawn on above.
    p.stepForward();
    Pixmap shown = playerPicture(p, *doc);
    ASSERT_EQ(shown.width(), 24);
    ASSERT_EQ(shown.height(), 24);
    // At zoom 3 the set pixel (0, 0) covers 0 to 2 both ways, so (2, 2) is its last corner and (3,
    // 0) already belongs to the paper beside it.
    EXPECT_EQ(shown.get(2, 2), red);
    EXPECT_EQ(shown.get(3, 0), white);
    p.advance(kFlashTicks * kMillisecondsPerTick);
    shown = playerPicture(p, *doc);
    EXPECT_EQ(shown.get(2, 2), white);
    EXPECT_EQ(shown.get(3, 0), red);

    p.setFrameCount(0);
    EXPECT_EQ(playerPicture(p, *doc).width(), 0);
}

}  // namespace

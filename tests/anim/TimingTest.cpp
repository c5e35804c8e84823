/*
 * Checks the arithmetic that turns a running tick count into a frame and a flash phase. A tick is
 * divided into steps, a step is folded into the play order's cycle, and the speed conversions rest
 * on 50 ticks a second. Flash depends on the tick alone, not on the frame.
 */
#include "anim/Timing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The frames (from 1) shown at steps 0, 1, 2, ... for as many steps as expected holds.
std::string shownFrames(int frameCount, PlayOrder order, int steps) {
    std::string out;
    // Each frame adds its number without a separator, so the strings are unambiguous only up to 9
    // frames.
    for (int s = 0; s < steps; ++s) out += std::to_string(frameAtStep(s, frameCount, order) + 1);
    return out;
}

TEST(PlayOrderTest, FramesFollowTheOrderWithoutRepeatedEnds) {
    struct Case {
        int frames;
        PlayOrder order;
        int cycle;
        const char* shown;  // two cycles and a bit
    } cases[] = {
        {1, PlayOrder::Loop, 1, "1111"},
        {1, PlayOrder::PingPong, 1, "1111"},
        {2, PlayOrder::Loop, 2, "121212"},
        {2, PlayOrder::PingPong, 2, "121212"},
        {3, PlayOrder::Loop, 3, "1231231"},
        {3, PlayOrder::PingPong, 4, "123212321"},
        {5, PlayOrder::PingPong, 8, "12345432123454321"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        EXPECT_EQ(cycleSteps(c.frames, c.order), c.cycle);
        // The length of the expected string sets how many steps are compared. Ping-pong shows
        // neither end twice, so its cycle is 2n - 2 steps from two frames up: 8 for 5 frames.
        EXPECT_EQ(shownFrames(c.frames, c.order, static_cast<int>(std::string(c.shown).size())),
                  c.shown);
    }
    EXPECT_EQ(cycleSteps(0, PlayOrder::PingPong), 0);
}

TEST(PlayOrderTest, StepsBeforeTheStartCountBack) {
    EXPECT_EQ(frameAtStep(-1, 4, PlayOrder::Loop), 3);
    // The cycle of 4 frames is 6 steps, so -1 is the same as step 5, frame index 1, and -6 is step
    // 0.
    EXPECT_EQ(frameAtStep(-1, 4, PlayOrder::PingPong), 1);  // ... 3 2 | 1 2 3 4
    EXPECT_EQ(frameAtStep(-6, 4, PlayOrder::PingPong), 0);
}

TEST(FrameTimingTest, EachFrameStaysItsTicks) {
    // 3 ticks a frame, 3 frames ping-pong: 1 1 1 2 2 2 3 3 3 2 2 2 1 ...
    const int expected[] = {0, 0, 0, 1, 1, 1, 2, 2, 2, 1, 1, 1, 0, 0};
    for (int tick = 0; tick < 14; ++tick)
        EXPECT_EQ(frameAtTick(tick, 3, 3, PlayOrder::PingPong), expected[tick]) << tick;
    // The division must round down: tick -1 belongs to step -1, the last frame. Rounding towards
    // zero would give step 0.
    EXPECT_EQ(frameAtTick(-1, 3, 3, PlayOrder::Loop), 2);
    // A whole day of ticks still lands on the right frame.
    const int64_t day = int64_t{50} * 60 * 60 * 24;
    EXPECT_EQ(frameAtTick(day, 5, 7, PlayOrder::Loop), (day / 5) % 7);
}

TEST(FrameTimingTest, FramesPerSecondAndTicks) {
    struct Case {
        double fps;
        int ticks;
    } cases[] = {{50, 1}, {25, 2},  {12.5, 4},  {10, 5},  {8, 6},
                 {1, 50}, {200, 1}, {0.1, 250}, {0, 250}, {-3, 250}};
    // The result is 50 / fps, rounded and held to 1 to 250: 8 fps gives 6.25, so 6. Zero and
    // negative speeds take the slowest setting.
    for (const Case& c : cases) EXPECT_EQ(ticksForFramesPerSecond(c.fps), c.ticks) << c.fps;
    EXPECT_DOUBLE_EQ(framesPerSecond(4), 12.5);
    EXPECT_EQ(frameMilliseconds(4), 80);
}

TEST(FlashTest, InkAndPaperSwapEvery16Ticks) {
    const int64_t swappedFrom[] = {16, 48, 80};
    // Each start opens a swapped half of the 32-tick cycle; both its edges are checked.
    for (int64_t start : swappedFrom) {
        EXPECT_FALSE(flashSwapped(start - 1)) << start;
        EXPECT_TRUE(flashSwapped(start)) << start;
        EXPECT_TRUE(flashSwapped(start + 15)) << start;
        EXPECT_FALSE(flashSwapped(start + 16)) << start;
    }
    EXPECT_FALSE(flashSwapped(0));
}

}  // namespace

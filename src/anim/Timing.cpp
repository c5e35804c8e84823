/*
 * Folds steps and ticks into one cycle of the play order to find the frame on show, and turns a
 * frame rate into whole ticks.
 */
#include "anim/Timing.h"

#include <cmath>

int cycleSteps(int frameCount, PlayOrder order) {
    if (frameCount <= 0) return 0;
    if (order == PlayOrder::Loop || frameCount == 1) return frameCount;
    return 2 * frameCount - 2;
}

int frameAtStep(long step, int frameCount, PlayOrder order) {
    const int cycle = cycleSteps(frameCount, order);
    if (cycle == 0) return 0;
    long at = step % cycle;
    // % keeps the sign of step: in a ping-pong of 4 frames, step -1 becomes 5, which is frame 6 -
    // 5 = 1.
    if (at < 0) at += cycle;
    // Past the last frame a ping-pong turn walks back, leaving out both ends.
    return static_cast<int>(at < frameCount ? at : cycle - at);
}

int frameAtTick(int64_t tick, int ticksPerFrame, int frameCount, PlayOrder order) {
    if (ticksPerFrame < 1) ticksPerFrame = 1;
    int64_t step = tick / ticksPerFrame;
    if (tick < 0 && tick % ticksPerFrame != 0) --step;  // floor, so tick -1 is in step -1
    const int cycle = cycleSteps(frameCount, order);
    if (cycle == 0) return 0;
    // Reduced to one cycle before the cast, as long may have only 32 bits.
    return frameAtStep(static_cast<long>(step % cycle), frameCount, order);
}

int ticksForFramesPerSecond(double fps) {
    // Written as a negation so that NaN ends here too.
    if (!(fps > 0)) return kMaxTicksPerFrame;
    const double ticks = std::round(kTicksPerSecond / fps);
    if (ticks < 1) return 1;
    if (ticks > kMaxTicksPerFrame) return kMaxTicksPerFrame;
    return static_cast<int>(ticks);
}

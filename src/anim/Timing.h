#pragma once
// Time in an animation, counted as the real machine counts it: in ticks of
// its 50 Hz frame interrupt. A sprite shows each frame for a whole number of
// ticks, and cells with the FLASH bit swap ink and paper every 16 ticks.
#include <cstdint>

constexpr int kTicksPerSecond = 50;
constexpr int kMillisecondsPerTick = 1000 / kTicksPerSecond;
constexpr int kFlashTicks = 16;  // 0.32 s in each phase
constexpr int kMaxTicksPerFrame = 250;

// The order frames are shown in: 1, 2, ..., n, 1, 2, ... (Loop), or
// 1, 2, ..., n, n-1, ..., 2, 1, 2, ... (PingPong, the end frames shown once
// per turn).
enum class PlayOrder { Loop, PingPong };

// Steps before the order repeats: n for Loop, 2n - 2 for PingPong (1 for a
// single frame). 0 frames: 0.
int cycleSteps(int frameCount, PlayOrder order);

// The frame (counted from 0) shown at step (counted from 0; negative steps
// count back from the start) of an animation of frameCount frames.
int frameAtStep(long step, int frameCount, PlayOrder order);

// The frame shown at tick when each frame stays ticksPerFrame ticks.
int frameAtTick(int64_t tick, int ticksPerFrame, int frameCount, PlayOrder order);

// True in the ticks where flashing cells show ink and paper swapped: the
// second 16 ticks of every 32.
inline bool flashSwapped(int64_t tick) { return (tick / kFlashTicks) % 2 != 0; }

// Ticks per frame from frames per second, rounded to the nearest whole tick
// and kept within 1 to kMaxTicksPerFrame; and back.
int ticksForFramesPerSecond(double framesPerSecond);
inline double framesPerSecond(int ticksPerFrame) {
    return ticksPerFrame > 0 ? static_cast<double>(kTicksPerSecond) / ticksPerFrame : 0.0;
}
inline int frameMilliseconds(int ticksPerFrame) { return ticksPerFrame * kMillisecondsPerTick; }

/*
 * Keeps playback as a count of ticks and works out step and frame from it on demand. Changes of
 * speed or order read the step or frame under the old setting, then moveToStep finds the matching
 * position under the new one.
 */
#include "anim/AnimationPlayer.h"

#include <algorithm>

namespace {

// Rounds down where C++ division rounds towards zero. stepBack can take the position below 0: at 8
// ticks a frame, position -3 belongs to step -1, but -3 / 8 alone gives 0.
int64_t floorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if (a % b != 0 && (a < 0) != (b < 0)) --q;
    return q;
}

}  // namespace

AnimationPlayer::AnimationPlayer(PlaybackSettings settings) : current(settings) {
    setTicksPerFrame(settings.ticksPerFrame);
    setZoom(settings.zoom);
}

void AnimationPlayer::setFrameCount(int count) { frames = std::max(0, count); }

bool AnimationPlayer::advance(int64_t milliseconds) {
    if (milliseconds <= 0) return false;
    const int before = frame();
    const bool flashBefore = flashOn();
    spareMilliseconds += milliseconds;
    const int64_t ticks = spareMilliseconds / kMillisecondsPerTick;
    // The remainder waits for the next call, so short intervals are not lost.
    spareMilliseconds %= kMillisecondsPerTick;
    flashClock += ticks;
    if (running) position += ticks;
    return frame() != before || flashOn() != flashBefore;
}

int64_t AnimationPlayer::step() const { return floorDiv(position, current.ticksPerFrame); }

int AnimationPlayer::frame() const {
    return frameAtTick(position, current.ticksPerFrame, frames, current.order);
}

void AnimationPlayer::moveToStep(int64_t at) { position = at * current.ticksPerFrame; }

void AnimationPlayer::stepForward() {
    running = false;
    moveToStep(step() + 1);
}

void AnimationPlayer::stepBack() {
    running = false;
    moveToStep(step() - 1);
}

void AnimationPlayer::setTicksPerFrame(int ticks) {
    // Read before the divisor changes: position 17 at 8 ticks is step 2, and at 4 ticks becomes 8,
    // still step 2.
    const int64_t at = step();
    current.ticksPerFrame = std::clamp(ticks, 1, kMaxTicksPerFrame);
    moveToStep(at);
}

void AnimationPlayer::setFramesPerSecond(double fps) {
    setTicksPerFrame(ticksForFramesPerSecond(fps));
}

void AnimationPlayer::setOrder(PlayOrder order) {
    // The step that shows the same frame in the new order: in both orders
    // frame f is shown first at step f.
    const int shown = frame();
    current.order = order;
    moveToStep(shown);
}

void AnimationPlayer::setZoom(int zoom) { current.zoom = std::clamp(zoom, 1, kMaxPlaybackZoom); }

int fittingZoom(int width, int height, int areaWidth, int areaHeight) {
    if (width <= 0 || height <= 0) return 1;
    // The tighter side decides: 100 x 50 in 350 x 120 gives 3 and 2, so 2.
    return std::clamp(std::min(areaWidth / width, areaHeight / height), 1, kMaxPlaybackZoom);
}

Pixmap playerPicture(const AnimationPlayer& player, const Document& document) {
    if (player.frameCount() <= 0) return Pixmap(0, 0);
    const Layer* shown = document.frame(player.frame() + 1);
    if (!shown) return Pixmap(0, 0);
    return renderFrame(*shown, player.settings().view, player.flashOn(), player.settings().zoom);
}

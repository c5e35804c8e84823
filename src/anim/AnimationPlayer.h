#pragma once
// The state of the animation preview: where playback stands, how fast it
// goes, in which order and how it is drawn. The preview window only counts
// time and hands it over; which frame shows, and in which flash phase, is
// decided here.
#include <cstdint>

#include "anim/FrameRender.h"
#include "anim/Timing.h"
#include "model/Document.h"
#include "model/Pixmap.h"

// How an animation is played or exported.
struct PlaybackSettings {
    int ticksPerFrame = 8;  // 6.25 frames a second
    int zoom = 1;           // 1 to kMaxPlaybackZoom
    PlayOrder order = PlayOrder::Loop;
    MaskView view = MaskView::Graphic;
};

constexpr int kMaxPlaybackZoom = 4;

class AnimationPlayer {
public:
    explicit AnimationPlayer(PlaybackSettings settings = {});

    const PlaybackSettings& settings() const { return current; }

    // The number of frames of the graphic played; 0 when there is none.
    // The position in time is kept, so an edit does not restart playback.
    void setFrameCount(int count);
    int frameCount() const { return frames; }

    void play() { running = true; }
    void pause() { running = false; }
    void togglePlay() { running = !running; }
    bool playing() const { return running; }

    // Time passed, in milliseconds of the real clock. Flashing cells keep
    // blinking while paused, as the machine's do; the frames only move while
    // playing. True when the picture shown changed (frame or flash phase).
    bool advance(int64_t milliseconds);

    // One step of the order forward or back (pausing playback), to the start
    // of the next or previous frame's time.
    void stepForward();
    void stepBack();

    // The speed changes keep the frame shown.
    void setTicksPerFrame(int ticks);
    void setFramesPerSecond(double framesPerSecond);
    void setOrder(PlayOrder order);
    void setZoom(int zoom);
    void setView(MaskView view) { current.view = view; }

    // The frame shown (from 0), the step of the order it belongs to, and
    // whether flashing cells show ink and paper swapped.
    int frame() const;
    int64_t step() const;
    bool flashOn() const { return flashSwapped(flashClock); }
    int64_t tick() const { return position; }

private:
    void moveToStep(int64_t step);

    PlaybackSettings current;
    int frames = 0;
    bool running = true;
    int64_t position = 0;    // ticks of playback
    int64_t flashClock = 0;  // ticks since the preview started, paused or not
    int64_t spareMilliseconds = 0;
};

// The largest zoom (1 to kMaxPlaybackZoom) at which a graphic of width x
// height fits in area width x height pixels; at least 1.
int fittingZoom(int width, int height, int areaWidth, int areaHeight);

// The picture the player shows of document: the frame at its position in its
// view, flash phase and zoom. Empty (0 x 0) without frames.
Pixmap playerPicture(const AnimationPlayer& player, const Document& document);

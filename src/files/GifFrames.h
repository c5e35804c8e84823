#pragma once
// The frame settings of an animated GIF set after it was encoded: how long
// each picture is shown and what happens to it before the next is drawn.
// The toolkit's encoder gives every picture the same delay and leaves the
// disposal unspecified, so a picture with transparent pixels would let the
// pictures before it show through.
#include <cstdint>
#include <vector>

// The delay (in hundredths of a second) and the disposal method of every
// picture of gif, in order, from its graphic control blocks; a picture
// without one gets delay -1 and disposal 0. Empty when gif cannot be walked.
struct GifFrameControl {
    int delayHundredths = -1;
    int disposal = 0;
    bool transparent = false;
};
std::vector<GifFrameControl> gifFrameControls(const std::vector<uint8_t>& gif);

// Disposal method 2: the picture's area is cleared to the background (shown
// transparent by viewers) before the next picture is drawn.
constexpr int kGifRestoreToBackground = 2;

// Gives picture i the delay delaysHundredths[i] (when delaysHundredths is not
// empty) and, when restoreToBackground, disposal method 2 to every picture.
// False (gif unchanged) when gif cannot be walked, a picture has no graphic
// control block, or the number of delays is not the number of pictures.
bool setGifFrameControls(std::vector<uint8_t>& gif, const std::vector<int>& delaysHundredths,
                         bool restoreToBackground);

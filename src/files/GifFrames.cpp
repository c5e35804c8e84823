/*
 * Walks a GIF's blocks without decoding pixels and notes where each picture's graphic control
 * block lies. Both public functions start from that walk: one reads the settings at those offsets,
 * the other overwrites them in place, so the file's length and layout stay the same.
 */
#include "files/GifFrames.h"

#include <cstddef>

namespace {

constexpr uint8_t kExtension = 0x21;
constexpr uint8_t kGraphicControl = 0xF9;
constexpr uint8_t kImage = 0x2C;
constexpr uint8_t kTrailer = 0x3B;

// Skips a chain of data sub-blocks starting at at; false when it runs off.
bool skipSubBlocks(const std::vector<uint8_t>& gif, std::size_t& at) {
    while (at < gif.size()) {
        const std::size_t length = gif[at];
        ++at;
        if (length == 0) return true;
        // A length reaching past the end leaves at beyond the data; the loop then stops and
        // reports false.
        at += length;
    }
    return false;
}

std::size_t colourTableBytes(uint8_t packed) {
    // The low three bits give the table size as a power of two, three bytes a colour: packed 0xF7
    // gives 3 << 8 = 768 bytes.
    return (packed & 0x80) ? std::size_t{3} << ((packed & 7) + 1) : 0;
}

// Where each picture's graphic control block lies (the offset of its packed
// byte, 0 for a picture without one); false when gif cannot be walked.
bool findControls(const std::vector<uint8_t>& gif, std::vector<std::size_t>& controls) {
    if (gif.size() < 13 || gif[0] != 'G' || gif[1] != 'I' || gif[2] != 'F') return false;
    std::size_t at = 13 + colourTableBytes(gif[10]);
    // 0 can stand for "no control block" because the header occupies that offset.
    std::size_t pending = 0;
    while (at < gif.size()) {
        const uint8_t introducer = gif[at++];
        if (introducer == kTrailer) return true;
        if (introducer == kExtension) {
            if (at >= gif.size()) return false;
            const uint8_t label = gif[at++];
            // The size check keeps the packed byte and both delay bytes inside gif, so callers
            // index from the offset unchecked.
            if (label == kGraphicControl && at + 5 < gif.size() && gif[at] == 4) pending = at + 1;
            if (!skipSubBlocks(gif, at)) return false;
        } else if (introducer == kImage) {
            if (at + 9 > gif.size()) return false;
            at += 9 + colourTableBytes(gif[at + 8]);
            ++at;  // the LZW code size
            if (!skipSubBlocks(gif, at)) return false;
            controls.push_back(pending);
            // A control block applies to one picture only, so the next must bring its own.
            pending = 0;
        } else {
            return false;
        }
    }
    return false;  // no trailer
}

}  // namespace

std::vector<GifFrameControl> gifFrameControls(const std::vector<uint8_t>& gif) {
    std::vector<std::size_t> controls;
    if (!findControls(gif, controls)) return {};
    std::vector<GifFrameControl> frames;
    for (std::size_t at : controls) {
        GifFrameControl frame;
        if (at != 0) {
            // Packed 0x09 gives disposal 2 and transparent true; delay bytes 0x2C 0x01, low byte
            // first, give 300.
            frame.disposal = (gif[at] >> 2) & 7;
            frame.transparent = (gif[at] & 1) != 0;
            frame.delayHundredths = gif[at + 1] | (gif[at + 2] << 8);
        }
        frames.push_back(frame);
    }
    return frames;
}

bool setGifFrameControls(std::vector<uint8_t>& gif, const std::vector<int>& delaysHundredths,
                         bool restoreToBackground) {
    std::vector<std::size_t> controls;
    if (!findControls(gif, controls)) return false;
    if (!delaysHundredths.empty() && delaysHundredths.size() != controls.size()) return false;
    // Checked for all pictures before the first write, so a refusal leaves gif untouched.
    for (std::size_t at : controls)
        if (at == 0) return false;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const std::size_t at = controls[i];
        // Only bits 2 to 4 change, keeping the transparency flag: 0x05 becomes 0x09.
        if (restoreToBackground)
            gif[at] = static_cast<uint8_t>((gif[at] & ~0x1C) | (kGifRestoreToBackground << 2));
        if (!delaysHundredths.empty()) {
            int delay = delaysHundredths[i];
            if (delay < 0) delay = 0;
            if (delay > 0xFFFF) delay = 0xFFFF;
            gif[at + 1] = static_cast<uint8_t>(delay & 0xFF);
            gif[at + 2] = static_cast<uint8_t>(delay >> 8);
        }
    }
    return true;
}

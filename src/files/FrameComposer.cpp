/*
 * Draws an animation's patches in order onto one shared canvas, copies the canvas into the result
 * after each, and only then applies the patch's disposal, so every picture builds on those before
 * it. A patch whose buffer does not match its size is skipped and adds no picture.
 */
#include "files/FrameComposer.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

std::vector<RgbaImage> composeAnimation(int width, int height,
                                        const std::vector<AnimationPatch>& patches) {
    std::vector<RgbaImage> out;
    if (width <= 0 || height <= 0) return out;
    RgbaImage canvas{width, height, std::vector<uint8_t>(static_cast<std::size_t>(width) * height * 4)};
    for (const AnimationPatch& patch : patches) {
        const RgbaImage& image = patch.image;
        if (!holdsWholeRgba(image)) continue;
        // Taken before drawing, which overwrites what Restore must bring back; other disposals
        // avoid the copy.
        const RgbaImage before = patch.disposal == FrameDisposal::Restore ? canvas : RgbaImage{};
        const int x0 = std::max(0, patch.left), y0 = std::max(0, patch.top);
        const int x1 = std::min(width, patch.left + image.width);
        const int y1 = std::min(height, patch.top + image.height);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const uint8_t* from = &image.rgba[(static_cast<std::size_t>(y - patch.top) *
                                                       image.width +
                                                   (x - patch.left)) * 4];
                // Alpha is a switch, not a blend: 127 keeps the canvas pixel, 128 replaces all
                // four bytes, alpha included.
                if (from[3] < 128) continue;
                std::memcpy(&canvas.rgba[(static_cast<std::size_t>(y) * width + x) * 4], from, 4);
            }
        out.push_back(canvas);
        if (patch.disposal == FrameDisposal::Restore) {
            canvas = before;
        } else if (patch.disposal == FrameDisposal::Clear) {
            // Clears the whole clipped rectangle, even pixels the patch left alone.
            for (int y = y0; y < y1; ++y)
                std::memset(&canvas.rgba[(static_cast<std::size_t>(y) * width + x0) * 4], 0,
                            static_cast<std::size_t>(std::max(0, x1 - x0)) * 4);
        }
    }
    return out;
}

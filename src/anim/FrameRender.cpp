/*
 * Colours a frame pixel by pixel: animationPixel picks the colour for the view, and renderFrame
 * paints it as a block of scale by scale pixels, into a given Pixmap or a new one of the frame's
 * scaled size.
 */
#include "anim/FrameRender.h"

#include "canvas/Palette.h"
#include "canvas/Render.h"

namespace {

Rgb cellColour(const Layer& frame, bool flashOn, int x, int y, int bit) {
    const uint8_t attr = frame.attributeAt(x, y);
    // Swapping the bit swaps ink and paper: attribute 0xC7 gives a set pixel colour 15, and 8
    // while flashOn.
    if (flashOn && (attr & 0x80)) bit = !bit;
    const int bright = (attr >> 6) & 1;
    return paletteColour(bright * 8 + (bit ? (attr & 7) : ((attr >> 3) & 7)), false);
}

Rgb groundColour(int x, int y) {
    return ((x / kGroundCheck) + (y / kGroundCheck)) % 2 == 0 ? kGroundLight : kGroundDark;
}

}  // namespace

Rgb animationPixel(const Layer& frame, MaskView view, bool flashOn, int x, int y,
                   std::optional<Rgb> transparent) {
    if (view == MaskView::Mask && frame.mask)
        return pixelColour(frame, true, ZoneHighlight{}, x, y);
    const int bit = frame.pixel(x, y);
    // Only a clear pixel whose mask bit is set shows the ground; set pixels keep their ink
    // whatever the mask holds.
    if (view == MaskView::OverGround && frame.mask && !bit && frame.mask->pixel(x, y))
        return transparent ? *transparent : groundColour(x, y);
    return cellColour(frame, flashOn, x, y, bit);
}

void renderFrame(Pixmap& out, int left, int top, const Layer& frame, MaskView view, bool flashOn,
                 int scale, std::optional<Rgb> transparent) {
    if (scale < 1) scale = 1;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            const Rgb c = animationPixel(frame, view, flashOn, x, y, transparent);
            if (scale == 1) out.set(left + x, top + y, c);
            else out.fillRect(left + x * scale, top + y * scale, scale, scale, c);
        }
}

Pixmap renderFrame(const Layer& frame, MaskView view, bool flashOn, int scale,
                   std::optional<Rgb> transparent) {
    // Clamped here too, because the Pixmap's size is worked out before the other overload runs.
    if (scale < 1) scale = 1;
    Pixmap out(frame.width * scale, frame.height * scale);
    renderFrame(out, 0, 0, frame, view, flashOn, scale, transparent);
    return out;
}

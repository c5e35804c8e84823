#pragma once
// A frame as it looks while the sprite moves: flashing cells in their phase,
// and the mask plane shown, or used as a game uses it when it draws the
// sprite over the screen.
#include <optional>

#include "model/Layer.h"
#include "model/Pixmap.h"

// What a rendered frame shows.
//  Graphic:     the cells in their attribute colours, every pixel opaque.
//  Mask:        the mask view of the canvas (needs a mask plane; else Graphic).
//  OverGround:  the sprite drawn over a checked ground through its mask, as
//               a game draws it: screen = (screen AND mask) OR graphic. A
//               mask bit 1 lets the ground through where the graphic's pixel
//               is clear; a set graphic pixel is always ink. Without a mask
//               plane this is Graphic.
enum class MaskView { Graphic, Mask, OverGround };

// Side of one check of the ground, in graphic pixels, and its two colours.
constexpr int kGroundCheck = 4;
constexpr Rgb kGroundLight{204, 204, 204};
constexpr Rgb kGroundDark{153, 153, 153};

// The colour that stands for "transparent" in a picture with the mask used
// as transparency: no colour of the palette, so encoders can key it out.
constexpr Rgb kTransparentKey{255, 0, 128};

// Colour of graphic pixel (x, y) of frame; flashOn swaps ink and paper in
// cells with the FLASH bit. transparent: where the mask lets the ground
// through (OverGround only), this colour instead of the checks.
Rgb animationPixel(const Layer& frame, MaskView view, bool flashOn, int x, int y,
                   std::optional<Rgb> transparent = std::nullopt);

// Paints frame at scale (each graphic pixel a square of scale x scale) into
// out with its top-left corner at (left, top); what falls outside is clipped.
void renderFrame(Pixmap& out, int left, int top, const Layer& frame, MaskView view, bool flashOn,
                 int scale, std::optional<Rgb> transparent = std::nullopt);

// The frame alone, in a pixmap of its size times scale.
Pixmap renderFrame(const Layer& frame, MaskView view, bool flashOn, int scale,
                   std::optional<Rgb> transparent = std::nullopt);

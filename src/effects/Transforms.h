#pragma once
// The transform effects as pure operations on planes: invert, the two flips,
// the quarter turns of a square and the four moves. Pixels are read and written
// in one plane (the graphic or its mask), attribute bytes in another (always
// the graphic); both may be the same Layer. Every effect computes its result in
// a scratch Layer covering the whole cell grid and then copies it back over the
// region, so no source pixel is overwritten before it has been read.
#include "model/Layer.h"
#include "model/Rect.h"

enum class Transform {
    Invert,
    FlipX,
    FlipY,
    RotateClockwise,
    RotateAnticlockwise,
    MoveLeft,
    MoveRight,
    MoveUp,
    MoveDown,
};

struct TransformParams {
    Rect region;             // in graphic pixels
    bool pixels = true;      // change the pixel plane
    bool attributes = true;  // change the attribute bytes
    bool shift = false;      // moves fill the freed space instead of wrapping
    bool charStep = false;   // moves go 8 pixels and one attribute cell
};

// Runs one effect over params' region. Returns the cells to refresh; empty
// when the effect changed nothing (a move along an extent too short for its
// step).
//   - Rotations turn the square of side min(width, height) at the region's
//     top-left; attributes turn with it only when the square ends on a cell
//     boundary in both directions. The returned rectangle is the square's cells.
//   - Moves by one pixel move the pixels whatever params.pixels says and never
//     touch attributes; they do nothing on an extent below 2 pixels. Moves by
//     a character do nothing on an extent of 8 pixels or less.
// A region reaching beyond the pixel plane is cut to it.
Rect applyTransform(Transform kind, Layer& pixelPlane, Layer& attributePlane,
                    const TransformParams& params);
